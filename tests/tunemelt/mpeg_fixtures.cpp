/*
 * Builds MPEG audio test data and compares decoded output. BitWriter packs values most significant
 * bit first; WriteLayer1Frame uses it to serialize a Layer1Frame's header, allocations, scale
 * factors and sample codes, then zero-pads to the length the bitrate table gives. MakeLayer1Stream
 * fills frames with deterministic sine codes and concatenates them, and MakePackedFile puts a
 * 32-byte header in front of such a stream. ReferenceDecode runs ffmpeg through the shell and
 * turns its raw output into samples with BytesToSamples, so Psnr can compare them with the decoder
 * under test.
 */
#include "tests/tunemelt/mpeg_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

// Writes the low n bits of value, highest first. A zero byte is appended whenever bitCount sits on
// a byte boundary, so the last byte may be partly filled; e.g. Put(5, 3) on an empty writer gives
// one byte 0xA0 and bitCount 3.
void BitWriter::Put(uint32_t value, int n) {
    for (int i = n - 1; i >= 0; i--) {
        if (bitCount % 8 == 0) bytes.push_back(0);
        if ((value >> i) & 1) bytes.back() |= static_cast<uint8_t>(0x80 >> (bitCount % 8));
        bitCount++;
    }
}

// Rows are selected by id (0, then 1) and columns by bitRateIndex; indexes 0 and 15 give 0.
static const int layer1Rates[2][16] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}};
static const int rateUnits[2][3] = {{441, 480, 320}, {882, 960, 640}};

std::vector<uint8_t> WriteLayer1Frame(const Layer1Frame& f) {
    BitWriter w;
    // Header fields in stream order: 12 sync ones, id, layer bits 3 (Layer I), protection,
    // bitrate, sampling, padding, a zero private bit, mode, mode extension, then four zero bits.
    w.Put(0xFFF, 12);
    w.Put(f.id, 1);
    w.Put(3, 2);
    w.Put(f.protection, 1);
    w.Put(f.bitRateIndex, 4);
    w.Put(f.samplingIndex, 2);
    w.Put(f.padding, 1);
    w.Put(0, 1);
    w.Put(f.mode, 2);
    w.Put(f.modeExtension, 2);
    w.Put(0, 4);
    // With protection 0, 16 bits are reserved for the CRC and are written as zeros.
    if (f.protection == 0) w.Put(0, 16);
    int channels = f.mode == 3 ? 1 : 2;
    // In joint stereo (mode 1), subbands from the bound upward carry one allocation and one set of
    // codes for both channels; mode extensions 0 to 3 give bounds 4, 8, 12 and 16.
    int bound = f.mode == 1 ? 4 * (f.modeExtension + 1) : 32;
    for (int sb = 0; sb < 32; sb++) {
        for (int ch = 0; ch < (sb < bound ? channels : 1); ch++) w.Put(f.allocation[ch][sb], 4);
    }
    for (int sb = 0; sb < 32; sb++) {
        for (int ch = 0; ch < channels; ch++) {
            // Above the bound, both channels' scale factors are written, but only when channel 0's
            // shared allocation is nonzero.
            int a = f.allocation[sb < bound ? ch : 0][sb];
            if (a) w.Put(f.scaleIndex[ch][sb], 6);
        }
    }
    for (int s = 0; s < 12; s++) {
        for (int sb = 0; sb < 32; sb++) {
            for (int ch = 0; ch < (sb < bound ? channels : 1); ch++) {
                int a = f.allocation[ch][sb];
                // An allocation of a stores each code in a + 1 bits.
                if (a) w.Put(f.codes[s][ch][sb], a + 1);
            }
        }
    }
    // Frame length in bytes, in 4-byte slots; e.g. id 1, index 14 (448), sampling 0: 240 * 448 /
    // 882 = 121 slots, 484 bytes, plus 4 when padded.
    int length = 4 * (240 * layer1Rates[f.id][f.bitRateIndex] / rateUnits[f.id][f.samplingIndex]) +
                 4 * f.padding;
    // If the coded bits overflow the frame, an empty vector is returned and the caller drops that
    // frame from the stream.
    if (static_cast<int>(w.bytes.size()) > length) return {};
    w.bytes.resize(length, 0);
    return w.bytes;
}

std::vector<uint8_t> MakeLayer1Stream(int frames, int mode, int samplingIndex, int bitRateIndex,
                                      int subbands, uint32_t seed, int id) {
    std::vector<uint8_t> out;
    uint32_t state = seed;
    // Linear congruential generator that drops the low 8 bits; the same seed always yields the
    // same stream.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    double phase[2][32] = {};
    double speed[2][32];
    int channels = mode == 3 ? 1 : 2;
    for (int ch = 0; ch < 2; ch++) {
        // Speeds fall in 0.05 to 1.249 radians per slot. They are drawn for both channels even in
        // mono, so later draws do not depend on mode.
        for (int sb = 0; sb < 32; sb++) speed[ch][sb] = 0.05 + (next() % 1000) / 1000.0 * 1.2;
    }
    for (int n = 0; n < frames; n++) {
        Layer1Frame f;
        f.id = id;
        f.mode = mode;
        // Joint stereo cycles through all four bounds across frames; padding is set on frames 1,
        // 4, 7, and so on.
        f.modeExtension = mode == 1 ? n % 4 : 0;
        f.samplingIndex = samplingIndex;
        f.bitRateIndex = bitRateIndex;
        f.padding = n % 3 == 1;
        int bound = mode == 1 ? 4 * (f.modeExtension + 1) : 32;
        for (int sb = 0; sb < subbands; sb++) {
            // Mono gets 7- or 5-bit codes, stereo 5- or 3-bit codes, with more bits below subband
            // 8.
            int a = channels == 1 ? (sb < 8 ? 6 : 4) : (sb < 8 ? 4 : 2);
            for (int ch = 0; ch < channels; ch++) {
                f.allocation[ch][sb] = (sb < bound || ch == 0) ? a : 0;
                f.scaleIndex[ch][sb] = 6 + sb / 2 + ch + (next() % 3);
            }
            if (sb >= bound && channels == 2) f.allocation[1][sb] = a;
            for (int s = 0; s < 12; s++) {
                for (int ch = 0; ch < channels; ch++) {
                    int c = sb >= bound ? 0 : ch;
                    phase[c][sb] += speed[c][sb];
                    // Codes are centred on half = 2^a - 1 with amplitude 0.9 * half, so they fit
                    // in a + 1 bits; e.g. a = 4 gives 15 ± at most 14.
                    int half = (1 << a) - 1;
                    f.codes[s][ch][sb] =
                        half + static_cast<int>(std::lround(0.9 * half * std::sin(phase[c][sb])));
                }
            }
        }
        std::vector<uint8_t> bytes = WriteLayer1Frame(f);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// The MPEG data starts at byte 32. Header bytes not set here stay zero, and multi-byte fields are
// little-endian.
std::vector<uint8_t> MakePackedFile(const std::vector<uint8_t>& mpeg, int sampleRate, int channels,
                                    uint32_t pcmBytes, int resourceType) {
    std::vector<uint8_t> file(32 + mpeg.size(), 0);
    std::copy(mpeg.begin(), mpeg.end(), file.begin() + 32);
    file[0] = 'R';
    file[1] = 'E';
    file[2] = 'S';
    uint32_t number = (7u << 22) | (static_cast<uint32_t>(resourceType) << 16) | 3u;
    uint32_t dataSize = 16 + pcmBytes;
    for (int i = 0; i < 4; i++) {
        file[4 + i] = static_cast<uint8_t>(number >> (8 * i));
        file[8 + i] = static_cast<uint8_t>(dataSize >> (8 * i));
        file[20 + i] = static_cast<uint8_t>(pcmBytes >> (8 * i));
    }
    file[16] = static_cast<uint8_t>(sampleRate);
    file[17] = static_cast<uint8_t>(sampleRate >> 8);
    file[18] = 1;
    file[19] = static_cast<uint8_t>(channels);
    return file;
}

double Psnr(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int* maxError) {
    size_t n = std::min(a.size(), b.size());
    double sum = 0;
    int worst = 0;
    for (size_t i = 0; i < n; i++) {
        int d = a[i] - b[i];
        sum += static_cast<double>(d) * d;
        worst = std::max(worst, std::abs(d));
    }
    if (maxError) *maxError = worst;
    if (n == 0) return 0;
    if (sum == 0) return 999;
    // A mean squared error of 1 gives about 90.3 dB. Identical inputs return 999 instead of
    // infinity, and empty input returns 0.
    return 10 * std::log10(32767.0 * 32767.0 / (sum / n));
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

std::vector<int16_t> BytesToSamples(const uint8_t* data, size_t count) {
    std::vector<int16_t> samples(count / 2);
    for (size_t i = 0; i < samples.size(); i++) {
        // Little-endian byte pairs; an odd trailing byte is dropped.
        samples[i] = static_cast<int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    return samples;
}

bool RunCommand(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

bool ToolAvailable(const char* tool) {
    // The shell's command -v succeeds only when the tool is found, so this reports whether it is
    // on PATH.
    return RunCommand(std::string("command -v ") + tool + " >/dev/null 2>&1");
}

bool ReferenceDecode(const std::string& mpegPath, std::vector<int16_t>* pcm) {
    std::string out = mpegPath + ".ref.raw";
    std::string codec = "mp2float";
    std::vector<uint8_t> head = ReadWholeFile(mpegPath);
    // Bits 1 and 2 of byte 1 hold the layer field, where 3 means Layer I. This assumes the file
    // starts with a frame header.
    if (head.size() > 2 && ((head[1] >> 1) & 3) == 3) codec = "mp1float";
    // Writes raw little-endian 16-bit samples next to the input file, the order BytesToSamples
    // reads.
    if (!RunCommand("ffmpeg -v error -nostdin -y -c:a " + codec + " -f mp3 -i '" + mpegPath +
                    "' -f s16le '" + out + "'")) {
        return false;
    }
    std::vector<uint8_t> bytes = ReadWholeFile(out);
    *pcm = BytesToSamples(bytes.data(), bytes.size());
    return true;
}

std::string TempDirectory(const std::string& name) {
    // The process id keeps concurrent test runs apart, and leftovers from an earlier run are
    // removed first.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tunemelt_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
