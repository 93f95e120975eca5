// PCM byte order, the output health query and the RIFF/WAVE header writer.
#pragma once
#include <cstdint>

extern int pcmBytesPerSample;
extern int pcmSwapBytes;

void SetPcmByteOrder(int bitsPerSample);
int ConvertPcmByteOrder(uint8_t* buffer, int byteCount);
int GetPcmOutputError();
int PutLittleEndian(uint8_t* destination, int n, uint32_t value);

extern uint8_t waveHeader[44];
// fd is an open file descriptor.
int WriteWaveHeader(int fd, int sampleRate, int channels, int bitsPerSample, int encoding);
int UpdateWaveHeader(int fd, int dataBytes);
