// Stand-in until the film decoder is built: no film opens.
#include "platform/film.h"

// The openers clear *out when given one, so a caller that ignores prNotSupported still holds a
// null pointer.
PlatResult PlatFilmOpen(const char*, PlatFilm** out) {
    if (out) *out = nullptr;
    return prNotSupported;
}
void PlatFilmClose(PlatFilm*) {}
int PlatFilmStreamCount(PlatFilm*) {
    return 0;
}
PlatResult PlatFilmGetStreamInfo(PlatFilm*, int, PlatFilmStreamInfo*) {
    return prNotSupported;
}
// -1 means no mapping: no film ever opens here, so no stream has samples or times to convert.
int32_t PlatFilmSampleToTime(PlatFilm*, int, int32_t) {
    return -1;
}
int32_t PlatFilmTimeToSample(PlatFilm*, int, int32_t) {
    return -1;
}
PlatResult PlatFilmOpenDecoder(PlatFilm*, int, int, uint32_t, uint32_t, uint32_t,
                               PlatFilmDecoder** out) {
    if (out) *out = nullptr;
    return prNotSupported;
}
PlatResult PlatFilmDecodeFrame(PlatFilmDecoder*, int32_t, uint8_t*, int) {
    return prNotSupported;
}
void PlatFilmCloseDecoder(PlatFilmDecoder*) {}
// Both counts are zeroed when their pointers are given, so a caller adding them up gains nothing.
PlatResult PlatFilmReadAudio(PlatFilm*, int, int32_t, int32_t, void*, uint32_t, int32_t* bytesRead,
                             int32_t* samplesRead) {
    if (bytesRead) *bytesRead = 0;
    if (samplesRead) *samplesRead = 0;
    return prNotSupported;
}
