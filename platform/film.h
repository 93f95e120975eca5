// Films: AVI files with their streams, a frame decoder into a surface's pixel
// format, and the audio read as 22050 Hz 16-bit stereo.
#pragma once
#include <cstdint>

#include "platform/result.h"

struct PlatFilm;
struct PlatFilmDecoder;

constexpr int PLAT_FILM_MAX_STREAMS = 20;

enum PlatFilmStreamKind { fkOther = 0, fkVideo = 1, fkAudio = 2 };

struct PlatFilmStreamInfo {
    int kind;        // PlatFilmStreamKind
    int32_t start;   // first sample (video: frame)
    int32_t length;  // samples (video: frames); audio samples are 4-byte frames
    uint32_t rate;   // samples per second = rate / scale
    uint32_t scale;
    int width, height;  // video only
};

// Opens a film by game path; prNotFound / prGeneric on failure.
PlatResult PlatFilmOpen(const char* gamePath, PlatFilm** out);
void PlatFilmClose(PlatFilm* film);

// Streams are numbered from 0; at most PLAT_FILM_MAX_STREAMS.
int PlatFilmStreamCount(PlatFilm* film);
PlatResult PlatFilmGetStreamInfo(PlatFilm* film, int stream, PlatFilmStreamInfo* out);
int32_t PlatFilmSampleToTime(PlatFilm* film, int stream, int32_t sample);  // ms
int32_t PlatFilmTimeToSample(PlatFilm* film, int stream, int32_t ms);

// Frame decoder for pictures of `bitsPerPixel` (16, 24, 32) with the masks:
// 16 bits 5-6-5 (0xF800, 0x07E0, 0x001F) or 5-5-5 (0x7C00, 0x03E0, 0x001F);
// 24 and 32 bits 0xFF0000, 0x00FF00, 0x0000FF. Others give prNotSupported.
PlatResult PlatFilmOpenDecoder(PlatFilm* film, int stream, int bitsPerPixel, uint32_t redMask,
                               uint32_t greenMask, uint32_t blueMask, PlatFilmDecoder** out);

// A decoded picture, owned by the decoder until its next frame or its close. Rows are
// stored bottom-up: `bits` is the picture's bottom row, each row `stride` bytes after the
// one below it (stride = width x bytes per pixel rounded up to 4).
struct PlatFilmPicture {
    const uint8_t* bits;
    int width, height;
    int bitsPerPixel;
    int stride;
    uint32_t imageBytes;  // stride x height
};
// The picture of video frame `frame`; prNotFound past the end of the video.
PlatResult PlatFilmGetFrame(PlatFilmDecoder* d, int32_t frame, PlatFilmPicture* out);
void PlatFilmCloseDecoder(PlatFilmDecoder* d);

// Reads audio from `firstSample`: `count` 4-byte samples (count < 0: as many as
// convenient), at most `bufBytes` bytes. Gives the bytes and samples read.
PlatResult PlatFilmReadAudio(PlatFilm* film, int stream, int32_t firstSample, int32_t count,
                             void* buf, uint32_t bufBytes, int32_t* bytesRead,
                             int32_t* samplesRead);
