// A film file opened through the platform's film service: its streams listed, frames decoded
// in two pixel formats (forwards, skipping and back) and sound read in pieces.
#include "fuzz/fuzz_env.h"
#include "platform/film.h"

namespace {

void Pictures(PlatFilm* film, int stream, int bits, uint32_t r, uint32_t g, uint32_t b) {
    PlatFilmDecoder* decoder = nullptr;
    if (PlatFilmOpenDecoder(film, stream, bits, r, g, b, &decoder) != prOk) return;
    // Frames are asked for out of order, twice over (2) and far past the end (100000). A frame
    // that fails to decode is skipped.
    for (int32_t frame : {0, 1, 4, 2, 2, 100000}) {
        PlatFilmPicture picture;
        if (PlatFilmGetFrame(decoder, frame, &picture) != prOk) continue;
        // Reading the picture's last byte makes an imageBytes larger than the decoded buffer show
        // up as an out-of-bounds read. volatile keeps the read from being dropped.
        volatile uint8_t corner = picture.bits[picture.imageBytes - 1];  // inside its bytes
        (void)corner;
    }
    PlatFilmCloseDecoder(decoder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteHostFile(FuzzEngine() + "/FILM.AVI", Bytes(data, data + size));
    PlatFilm* film = nullptr;
    if (PlatFilmOpen("FILM.AVI", &film) != prOk) return 0;
    for (int i = 0; i < PlatFilmStreamCount(film); ++i) {
        PlatFilmStreamInfo info;
        if (PlatFilmGetStreamInfo(film, i, &info) != prOk) continue;
        // The conversion results are discarded; only the calls are exercised.
        PlatFilmSampleToTime(film, i, 1000);
        PlatFilmTimeToSample(film, i, 1000);
        if (info.kind == fkVideo) {
            // 16-bit pixels use 5-6-5 RGB masks, then 24-bit pixels use 8-8-8.
            Pictures(film, i, 16, 0xF800, 0x07E0, 0x001F);
            Pictures(film, i, 24, 0xFF0000, 0x00FF00, 0x0000FF);
        } else if (info.kind == fkAudio) {
            static uint8_t buffer[8192];
            int32_t bytes = 0, samples = 0;
            PlatFilmReadAudio(film, i, 0, 500, buffer, sizeof buffer, &bytes, &samples);
            PlatFilmReadAudio(film, i, 300, -1, buffer, sizeof buffer, &bytes, &samples);
        }
    }
    PlatFilmClose(film);
    return 0;
}
