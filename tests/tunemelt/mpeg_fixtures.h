// MPEG audio fixtures: a bit writer, a Layer I frame writer, packed music files, PSNR and
// helpers that run the standard encoders and a reference decoder when they are installed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct BitWriter {
    std::vector<uint8_t> bytes;
    int bitCount = 0;
    void Put(uint32_t value, int n);
};

// One Layer I frame given in the subband domain: allocation per channel and subband (0-14),
// scale-factor index, and the raw sample codes of the 12 slots.
struct Layer1Frame {
    int id = 1;
    int samplingIndex = 0;
    int bitRateIndex = 14;
    int mode = 3;
    int modeExtension = 0;
    int padding = 0;
    int protection = 1;  // 1: no CRC
    int allocation[2][32] = {};
    int scaleIndex[2][32] = {};
    int codes[12][2][32] = {};
};
std::vector<uint8_t> WriteLayer1Frame(const Layer1Frame& frame);

// A test stream made by our own small Layer I encoder: each subband below `subbands` carries a
// slow deterministic tone in the subband domain. Two channels unless mode is 3.
std::vector<uint8_t> MakeLayer1Stream(int frames, int mode, int samplingIndex, int bitRateIndex,
                                      int subbands, uint32_t seed, int id = 1);

// Packed music file: the two 16-byte headers and the MPEG data.
std::vector<uint8_t> MakePackedFile(const std::vector<uint8_t>& mpeg, int sampleRate, int channels,
                                    uint32_t pcmBytes, int resourceType = 8);

double Psnr(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int* maxError);

std::vector<uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data);
std::vector<int16_t> BytesToSamples(const uint8_t* data, size_t count);

bool ToolAvailable(const char* tool);
// Runs a shell command; true when it exits with 0.
bool RunCommand(const std::string& command);
// Decodes an MPEG file with ffmpeg's floating-point decoder into 16-bit PCM.
bool ReferenceDecode(const std::string& mpegPath, std::vector<int16_t>* pcm);
std::string TempDirectory(const std::string& name);
