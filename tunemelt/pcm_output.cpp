/*
 * Prepares decoded PCM for a file. SetPcmByteOrder records whether this host needs samples
 * rewritten little-endian, and ConvertPcmByteOrder does so. WriteWaveHeader writes a 44-byte
 * RIFF/WAVE header with a zero data size, which UpdateWaveHeader later patches in place.
 */
#include "tunemelt/pcm_output.h"

#include <unistd.h>

#include <cstring>

int pcmBytesPerSample = 2;
int pcmSwapBytes = 0;

uint8_t waveHeader[44] = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                          'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                          1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,   2,
                          0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};

void SetPcmByteOrder(int bitsPerSample) {
    uint32_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    pcmBytesPerSample = bitsPerSample == 8 ? 1 : 2;
    // The first byte of a uint32_t holding 1 is 0 only on a big-endian host; 8-bit samples never
    // need swapping.
    pcmSwapBytes = (first == 0 && bitsPerSample > 8) ? 1 : 0;
}

int ConvertPcmByteOrder(uint8_t* buffer, int byteCount) {
    if (!pcmSwapBytes) return byteCount;
    int samples = byteCount / pcmBytesPerSample;
    for (int i = 0; i < samples; i++) {
        uint16_t value;
        std::memcpy(&value, buffer + 2 * i, 2);
        buffer[2 * i] = static_cast<uint8_t>(value);
        buffer[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
    // An odd trailing byte is dropped from the count.
    return 2 * samples;
}

int GetPcmOutputError() {
    return 0;
}

int PutLittleEndian(uint8_t* destination, int n, uint32_t value) {
    for (int i = 0; i < n; i++) destination[i] = static_cast<uint8_t>(value >> (8 * i));
    return n;
}

static int WriteAll(int fd, const uint8_t* data, int count) {
    int done = 0;
    while (done < count) {
        ssize_t n = write(fd, data + done, count - done);
        // A failed or zero-length write ends the loop, and the short count tells the caller.
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int WriteWaveHeader(int fd, int sampleRate, int channels, int bitsPerSample, int encoding) {
    int tag;
    if (encoding == 0) {
        tag = 1;
    } else if (encoding == 10) {
        tag = 7;
    } else {
        // Other encodings write nothing and return 0.
        return 0;
    }
    PutLittleEndian(waveHeader + 4, 4, 36);
    PutLittleEndian(waveHeader + 20, 2, tag);
    PutLittleEndian(waveHeader + 22, 2, channels);
    PutLittleEndian(waveHeader + 24, 4, sampleRate);
    // For example, 8000 Hz, one channel and 8 bits give 8000 bytes a second and 1 byte a frame.
    PutLittleEndian(waveHeader + 28, 4, (sampleRate * channels * bitsPerSample + 7) / 8);
    PutLittleEndian(waveHeader + 32, 2, (channels * bitsPerSample + 7) / 8);
    PutLittleEndian(waveHeader + 34, 2, bitsPerSample);
    PutLittleEndian(waveHeader + 40, 4, 0);
    return WriteAll(fd, waveHeader, 44) == 44 ? 1 : 0;
}

int UpdateWaveHeader(int fd, int dataBytes) {
    // The RIFF size is the data plus the 36 header bytes after the size field.
    PutLittleEndian(waveHeader + 4, 4, dataBytes + 36);
    PutLittleEndian(waveHeader + 40, 4, dataBytes);
    // Needs a seekable descriptor; the write position is put back after the rewrite.
    off_t end = lseek(fd, 0, SEEK_CUR);
    if (end < 0 || lseek(fd, 0, SEEK_SET) < 0) return 0;
    int written = WriteAll(fd, waveHeader, 44);
    lseek(fd, end, SEEK_SET);
    return written == 44 ? 1 : 0;
}
