// One step of a playing film: the audio refill, the frame choice and the picture copied
// into the film surface by the play mode.
#include <algorithm>
#include <cstring>

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/devices.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/film.h"
#include "platform/sound.h"
#include "platform/threads.h"

namespace {

// A refill is skipped while fewer than this many bytes lie free between the write position and the
// play position. This keeps each lock-and-copy reasonably large.
constexpr uint32_t minRefillBytes = 8000;

// Compares tick counts in a way that survives wraparound. The difference is read as signed, so
// with tick 0xFFFFFFF0 and now 0x10 the difference is 0x20 and the tick counts as reached.
bool Reached(uint32_t now, uint32_t tick) {
    return int32_t(now - tick) >= 0;
}

// Writes n bytes (soundScratch, or silence when `silent`) at musicWritePos.
bool WriteMusic(uint32_t n, bool silent) {
    // A lock that spans the end of the ring returns two regions; n1 bytes go to the first and n2
    // to the second.
    void *p1, *p2;
    uint32_t n1, n2;
    if (PlatFailed(PlatLockSoundBuffer(musicBuffer, musicWritePos, n, &p1, &n1, &p2, &n2)))
        return false;
    // A short lock leaves musicWritePos where it was, so the caller's byte count and the ring
    // position never drift apart.
    if (n1 + n2 != n) {
        PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2);
        return false;
    }
    if (silent) {
        std::memset(p1, 0, n1);
        if (n2) std::memset(p2, 0, n2);
    } else {
        std::memcpy(p1, soundScratch, n1);
        if (n2) std::memcpy(p2, soundScratch + n1, n2);
    }
    if (PlatFailed(PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2))) return false;
    // The write position only advances after a successful unlock and wraps at the buffer size.
    musicWritePos = (musicWritePos + n) % musicBufferBytes;
    return true;
}

// Free space is the distance from musicWritePos forward to the play cursor, taken modulo the
// buffer size. For example, play 1000 and write 5000 gives a negative difference, which is raised
// by musicBufferBytes. The sound lock is held throughout, so the sound service cannot move
// musicWritePos meanwhile.
void RefillAudio(Cutscene* c) {
    uint32_t play = 0;
    PlatLockSound();
    if (!musicBuffer || PlatFailed(PlatGetSoundPosition(musicBuffer, &play, nullptr))) {
        PlatUnlockSound();
        return;
    }
    int64_t free = int64_t(play) - int64_t(musicWritePos);
    if (free < 0) free += musicBufferBytes;
    if (free >= minRefillBytes) {
        uint32_t room = uint32_t(std::min<int64_t>(free, soundScratchBytes));
        int32_t bytes = 0, samples = 0;
        PlatResult r =
            PlatFilmReadAudio(c->file, c->audioStream, c->nextSample, aviIncrementalReadSamples,
                              soundScratch, room, &bytes, &samples);
        if (!PlatFailed(r) && bytes > 0) {
            // Clamped to what fits, then rounded down to whole 4-byte sample frames, which is the
            // 16-bit stereo block of the music format.
            bytes = std::min<int32_t>(bytes, int32_t(room)) & ~3;
            if (WriteMusic(uint32_t(bytes), false)) {
                musicBytesLeft -= std::min(musicBytesLeft, uint32_t(bytes));
                c->nextSample += samples;
                // Schedules the next refill from the amount of sound handed over so far. For
                // example, with 44100 samples written that is 2000 ms of sound, so the next refill
                // is due 990 ms after startTick.
                c->nextRefill = c->startTick + uint32_t(int64_t(c->nextSample) * 1000 / 22050) -
                                1010;  // read again about a second before the sound runs out
            }
        } else if (c->nextSample >= c->audioLength) {
            // The film's sound is over: silence instead of the buffer's old sound looping.
            WriteMusic(uint32_t(free - 4) & ~3u, true);
        }
    }
    PlatUnlockSound();
}

int BytesPerPixel(const PlatSurface* s) {
    return s->format.bitsPerPixel / 8;
}

// Rounded-up average of two rows, per colour channel.
void AverageRows(uint8_t* out, const uint8_t* a, const uint8_t* b, int width, int bytes,
                 bool is555) {
    // The 16-bit path handles two pixels per 32-bit word. Each pixel is shifted right by one, bits
    // that slid across a channel boundary are masked off, and the two halves are added. The low
    // bit is put back when either input had it, so the result rounds up: channel values 3 and 4
    // give 1 + 2 + 1 = 4.
    if (bytes == 2) {
        uint32_t half = is555 ? 0x3DEF3DEF : 0x7BEF7BEF;
        uint32_t low = is555 ? 0x04210421 : 0x08210821;
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            uint32_t p, q;
            std::memcpy(&p, a + x * 2, 4);
            std::memcpy(&q, b + x * 2, 4);
            uint32_t v = (p >> 1 & half) + (q >> 1 & half) + ((p | q) & low);
            std::memcpy(out + x * 2, &v, 4);
        }
        if (x < width) {  // an odd last pixel
            uint32_t p = uint32_t(a[x * 2] | a[x * 2 + 1] << 8);
            uint32_t q = uint32_t(b[x * 2] | b[x * 2 + 1] << 8);
            uint32_t v =
                (p >> 1 & half & 0xFFFF) + (q >> 1 & half & 0xFFFF) + ((p | q) & low & 0xFFFF);
            out[x * 2] = uint8_t(v);
            out[x * 2 + 1] = uint8_t(v >> 8);
        }
        return;
    }
    for (int x = 0; x < width; x++) {
        uint32_t p = 0, q = 0;
        std::memcpy(&p, a + x * bytes, 3);
        std::memcpy(&q, b + x * bytes, 3);
        // The same halving is applied per byte on the low three bytes, which covers 24 and 32
        // bits. For example, channel values 200 and 101 give 100 + 50 + 1 = 151.
        uint32_t v = (p >> 1 & 0x7F7F7F) + (q >> 1 & 0x7F7F7F) + ((p | q) & 0x010101);
        std::memcpy(out + x * bytes, &v, size_t(bytes));  // 32 bits: the top byte is 0
    }
}

// The picture must be exactly what the surface was made for before any byte is copied.
bool PictureFits(const Cutscene* c, const PlatFilmPicture& p, int bytes, int pitch) {
    // A single failed check leaves the surface untouched, so a picture of the wrong size or depth
    // can never overrun the surface or read past its own bits.
    return p.bits && p.width == c->width && p.height == c->videoHeight &&
           p.bitsPerPixel == bytes * 8 && p.stride >= c->rowBytes &&
           uint64_t(p.imageBytes) >= uint64_t(p.stride) * uint64_t(p.height) &&
           pitch >= c->rowBytes && c->surface->height >= c->surfaceHeight &&
           c->surface->width >= c->width;
}

void CopyPicture(const Cutscene* c, const PlatFilmPicture& p, uint8_t* dst, int pitch) {
    // Picks the 555 masks for averaging when the surface's green mask is 0x03E0, and the other
    // 16-bit masks otherwise.
    const bool is555 = c->surface->format.greenMask == 0x03E0;
    const int bytes = BytesPerPixel(c->surface);
    const size_t rowBytes = size_t(c->rowBytes);
    for (int k = 0; k < p.height; k++) {
        // Picture rows are stored last-first, so display row k is read from the bottom end.
        const uint8_t* row = p.bits + size_t(p.height - 1 - k) * size_t(p.stride);  // bottom-up
        switch (c->playMode) {
            // Mode 1 fills only the even surface lines and leaves the odd ones as they were.
            case 1:
                std::memcpy(dst + size_t(2 * k) * pitch, row, rowBytes);
                break;
            case 2:
                std::memcpy(dst + size_t(2 * k) * pitch, row, rowBytes);
                std::memcpy(dst + size_t(2 * k + 1) * pitch, row, rowBytes);
                break;
            case 4:
                std::memcpy(dst + size_t(2 * k + 1) * pitch, row, rowBytes);
                if (k > 0) {
                    const uint8_t* above = row + p.stride;
                    AverageRows(dst + size_t(2 * k) * pitch, above, row, c->width, bytes, is555);
                }
                break;
            // Any other mode copies one picture row to one surface line.
            default:
                std::memcpy(dst + size_t(k) * pitch, row, rowBytes);
                break;
        }
    }
}

}  // namespace

// Audio is refilled at most once per update, and only after an update that decoded a frame, so
// decoding and refilling take turns. A film with no video stream instead refills on every call.
int32_t UpdateCutscene(Cutscene* c) {
    if (!c || !c->playing) return 0;
    uint32_t now = PlatTickCount();      // the sound plays in the host's time
    uint32_t filmNow = GameTickCount();  // the pictures follow demo time in a demo

    // Without video no frame is ever decoded: the sound is kept fed on every update.
    bool mayRefill = c->decoded || c->videoStream < 0;
    c->decoded = 0;
    if (mayRefill && c->audioStream >= 0 && Reached(now, c->nextRefill)) RefillAudio(c);
    if (c->videoStream < 0) return 0;

    int32_t frame;
    if (c->speed > 0) {
        // Film time is game milliseconds since the start plus fromTime, scaled by speed. For
        // example, 500 ms elapsed, fromTime 0 and speed 500 gives t = 250.
        int64_t t = int64_t(int32_t(filmNow - c->filmStartTick)) + c->fromTime;
        if (c->speed != 1000) t = t * c->speed / 1000;
        // Nothing is done until film time moves past the last frame choice.
        if (t <= c->lastTime) return 0;
        c->lastTime = int32_t(t);
        frame = PlatFilmTimeToSample(c->file, c->videoStream, c->lastTime);
    } else {
        frame = c->currentFrame + 1;
    }
    // A time that maps to the frame already shown, or to an earlier one, yields no new picture.
    if (frame <= c->currentFrame) return 0;

    // The frame is recorded before decoding, so a failed decode is not retried for the same frame
    // number.
    c->currentFrame = frame;
    PlatFilmPicture picture;
    if (PlatFailed(PlatFilmGetFrame(c->frameDecoder, frame, &picture))) {
        // A decode failure counts as the film's end only when an end is to be reported. Then the
        // frame becomes -1 and both start ticks restart from now.
        if (c->reportEnd) {
            c->currentFrame = -1;
            c->startTick = now;
            c->filmStartTick = filmNow;
        }
        return 0;
    }
    // The black fill is retried on each decoded frame until it succeeds once.
    if (PlatFailed(c->clearPending))
        c->clearPending = PlatFillSurface(c->surface, nullptr, 0, bfWait);
    uint8_t* pixels = nullptr;
    int pitch = 0;
    if (PlatFailed(PlatLockSurface(c->surface, nullptr, bfWait, &pixels, &pitch))) return 0;
    bool fits = PictureFits(c, picture, BytesPerPixel(c->surface), pitch);
    if (fits) CopyPicture(c, picture, pixels, pitch);
    // The surface is unlocked whether or not the picture was copied. Only a copied picture sets
    // decoded and returns 1.
    PlatUnlockSurface(c->surface);
    if (!fits) return 0;
    c->decoded = 1;
    return 1;
}
