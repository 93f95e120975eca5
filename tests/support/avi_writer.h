// Tiny AVI films for tests: uncompressed 16-bit (5-5-5) or 24-bit video whose pixels encode
// the frame number, and PCM sound whose samples are a ramp, so any decoded pixel or sample
// can be traced back to its frame or sample number. Long films stay small as 8-bit paletted
// video run-length coded (RLE8), each frame coded against the one before.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AviFilmLayout {
    int width = 64, height = 8;
    int bitsPerPixel = 16;  // 16 (5-5-5), 24 or 8 (paletted); 0: no video stream
    int frames = 10;
    int fps = 15;
    int audioRate = 22050;  // 0: no audio stream
    int audioChannels = 2;
    int audioBits = 16;    // 16 signed or 8 unsigned
    int audioSamples = 0;  // 0: the length of the video
    // Pixel (x, y) of frame n as 0x00RRGGBB (8-bit video: the palette index), and sample i of
    // channel ch; empty: the patterns below.
    std::function<uint32_t(int frame, int x, int y)> pixel;
    std::function<int16_t(int64_t i, int ch)> sample;
    // 8-bit video, instead of `pixel`: fills the frame's palette indices, rows top-down.
    std::function<void(int frame, std::vector<uint8_t>* indices)> indices;
    // 8-bit video: the colours 0x00RRGGBB (at most 256), and whether the frames are RLE8
    // coded (then a key frame every `keyInterval` frames, the others only what changed).
    std::vector<uint32_t> palette;
    bool rle8 = false;
    int keyInterval = 1;
};

// The colour of pixel (x, y) of frame n as 8-bit channels: red = n * 8 (frame number in the
// top 5 bits), green = y * 8, blue = x * 8 (both modulo 256), so 5-bit channels are exact.
uint32_t AviFixturePixel(int frame, int x, int y);  // 0x00RRGGBB

// The 16-bit sample of channel `ch` at sample i: a ramp (i * 7 + ch * 1000) in 16 bits.
int16_t AviFixtureSample(int64_t i, int ch);

// The whole file in memory; WriteAviFilm writes it to a host path (false on failure).
std::vector<uint8_t> BuildAviFilm(const AviFilmLayout& layout);
bool WriteAviFilm(const std::string& hostPath, const AviFilmLayout& layout);
