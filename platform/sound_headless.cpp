// The sound device and its buffers. Every backend keeps its buffers here; without a
// real-time audio device (headless) a playing buffer's cursor follows the tick count,
// with one (SDL) the device's callback moves it while mixing.
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/sound_mixer.h"

// voice.data points into data, so data must keep its size for the buffer's life or the mixer would
// read freed memory. The primary buffer gets no data, so its voice has zero frames.
struct PlatSoundBuffer {
    MixVoice voice;
    std::vector<uint8_t> data;
    PlatWaveFormat format{};
    uint32_t flags = 0;
    bool primary = false;
    // Without an audio device the cursor is worked out from where and when it last
    // changed, so many small reads add up to the same place as one large one.
    uint32_t anchorTick = 0;
    // Both anchor fields are set together. anchorPosition is in 32.32 frames like voice.position,
    // and anchorTick is in PlatTickCount units, which CatchUp treats as milliseconds.
    uint64_t anchorPosition = 0;
    // The span handed out by a lock: written back to the buffer at unlock, so the
    // mixer never reads memory the caller is writing.
    std::vector<uint8_t> lockScratch;
    // The byte offset the lock started at. Unlock writes the first span back from here and the
    // second span from byte 0.
    uint32_t lockOffset = 0;
    // Only one lock per buffer at a time: a second lock fails with prInvalidArgs until unlock
    // clears this.
    bool isLocked = false;
};

namespace {

std::mutex soundMutex;  // guards everything below; the audio callback takes it too
bool deviceExists = false;
// Set only when the backend's openAudio hook succeeded. While it is false, CatchUp works cursors
// out from the clock; while it is true, it leaves them to PlatMixSoundDevice.
bool audioLive = false;  // a real-time device moves the cursors
// Owns every buffer, the primary included. PlatReleaseSoundDevice deletes them all, so every
// handle a caller holds ends then.
std::vector<PlatSoundBuffer*> buffers;
struct Injection {
    PlatResult result = prOk;
    int count = 0;
} injections[soCount];
uint32_t shortLockBytes = 0;  // 0: none pending

constexpr uint32_t maxBufferBytes = 64u << 20;

// Each call uses up one injected count. For example, after PlatInjectSoundFailure(soLock, r, 2)
// the next two locks return r and the third goes on. Callers treat prOk as no failure. The caller
// must hold soundMutex.
PlatResult Injected(int op) {
    Injection& in = injections[op];
    if (in.count <= 0) return prOk;
    in.count--;
    return in.result;
}

// Brings a buffer's cursor up to now when no audio device moves it.
void CatchUp(PlatSoundBuffer* b) {
    uint32_t now = PlatTickCount();
    MixVoice& v = b->voice;
    uint32_t total = VoiceFrames(v);
    if (!audioLive && v.playing && total > 0) {
        // Casting the difference to uint32_t keeps the elapsed time right across a wrap of the
        // tick counter. For example, at 22050 Hz, 1 ms gives whole 22050: 22 frames, with 50/1000
        // of a frame kept as the fraction.
        uint64_t whole = uint64_t(uint32_t(now - b->anchorTick)) * v.frequency;
        uint64_t frames = whole / 1000;
        uint64_t fraction = ((whole % 1000) << 32) / 1000;
        // Wrapping a looping voice modulo total keeps the step small. Capping a one-shot voice at
        // total makes AdvanceVoice reach the end, so the voice stops and rewinds.
        if (v.looping) {
            frames %= total;
        } else if (frames > total) {
            frames = total;
        }
        // The position is recomputed from the anchor on every call, not added to the last result.
        // So rounding never builds up over many small reads.
        v.position = b->anchorPosition;
        AdvanceVoice(v, (frames << 32) + fraction);
        // While playing, the anchor stays put. It moves only when the voice is idle, has just
        // ended on its own, or a live device moves it.
        if (v.playing) return;
    }
    b->anchorTick = now;
    b->anchorPosition = v.position;
}

// After a change of play state, position or rate: the cursor goes on from here.
void Reanchor(PlatSoundBuffer* b) {
    b->anchorTick = PlatTickCount();
    b->anchorPosition = b->voice.position;
}

// Only blockAlign is checked against the other fields, not bytesPerSec. For example, stereo 16-bit
// needs blockAlign 4.
bool ValidFormat(const PlatWaveFormat* f) {
    if (!f) return false;
    if (f->channels < 1 || f->channels > 2) return false;
    if (f->bitsPerSample != 8 && f->bitsPerSample != 16) return false;
    if (f->samplesPerSec < 100 || f->samplesPerSec > 100000) return false;
    if (f->blockAlign != f->channels * f->bitsPerSample / 8) return false;
    return true;
}

// The caller must hold soundMutex.
void ReleaseAllLocked() {
    for (PlatSoundBuffer* b : buffers) delete b;
    buffers.clear();
}

}  // namespace

PlatResult PlatCreateSoundDevice() {
    bool openAudio = false;
    {
        std::lock_guard<std::mutex> hold(soundMutex);
        // The injection is checked before the exists test, so an injected failure applies even
        // when the device already exists.
        if (PlatResult r = Injected(soCreateDevice)) return r;
        if (deviceExists) return prOk;
        // True only when a backend with an openAudio hook is installed. Without one the device
        // exists with no audio, and cursors follow the clock.
        openAudio = platBackendHooks && platBackendHooks->openAudio;
    }
    // The audio device is opened outside our lock: its callback takes it.
    bool live = openAudio && platBackendHooks->openAudio();
    // A hook that fails leaves no device.
    if (openAudio && !live) return prNoDriver;
    std::lock_guard<std::mutex> hold(soundMutex);
    deviceExists = true;
    audioLive = live;
    return prOk;
}

void PlatReleaseSoundDevice() {
    bool closeAudio = false;
    {
        std::lock_guard<std::mutex> hold(soundMutex);
        ReleaseAllLocked();
        closeAudio = audioLive;
        deviceExists = false;
        audioLive = false;
    }
    // closeAudio runs after the lock is dropped, since the audio callback needs the same mutex.
    if (closeAudio && platBackendHooks && platBackendHooks->closeAudio) {
        platBackendHooks->closeAudio();
    }
}

bool PlatSoundDeviceExists() {
    std::lock_guard<std::mutex> hold(soundMutex);
    return deviceExists;
}

// Keeps no state. It only checks that the device exists and uses up an injection.
PlatResult PlatSetSoundExclusive() {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!deviceExists) return prInvalidArgs;
    return Injected(soSetExclusive);
}

PlatResult PlatCreatePrimarySoundBuffer(PlatSoundBuffer** out) {
    if (!out) return prInvalidArgs;
    *out = nullptr;
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!deviceExists) return prInvalidArgs;
    if (PlatResult r = Injected(soCreatePrimary)) return r;
    PlatSoundBuffer* b = new PlatSoundBuffer;
    b->primary = true;
    // The primary buffer is fixed to the mixer's output: 16-bit stereo at 22050 Hz gives
    // blockAlign 4 and 88200 bytes per second.
    b->format = {2, mixOutputRate, 16, 4, 4 * mixOutputRate};
    buffers.push_back(b);
    *out = b;
    return prOk;
}

PlatResult PlatSetSoundFormat(PlatSoundBuffer* b, const PlatWaveFormat* f) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || !b->primary || !ValidFormat(f)) return prInvalidArgs;
    if (PlatResult r = Injected(soSetFormat)) return r;
    // Only records the format. The mixer keeps producing mixOutputRate output whatever is set
    // here.
    b->format = *f;
    return prOk;
}

PlatResult PlatCreateSoundBuffer(const PlatWaveFormat* f, uint32_t bytes, uint32_t flags,
                                 PlatSoundBuffer** out) {
    if (!out) return prInvalidArgs;
    *out = nullptr;
    std::lock_guard<std::mutex> hold(soundMutex);
    // bytes need not be a multiple of blockAlign; VoiceFrames drops the partial frame. For
    // example, 10 bytes at align 4 make 2 frames.
    if (!deviceExists || !ValidFormat(f) || bytes < f->blockAlign) return prInvalidArgs;
    if (PlatResult r = Injected(soCreateBuffer)) return r;
    if (bytes > maxBufferBytes) return prOutOfMemory;
    // nothrow new plus the bad_alloc catch turn a failed allocation into prOutOfMemory instead of
    // an exception.
    PlatSoundBuffer* b = new (std::nothrow) PlatSoundBuffer;
    if (!b) return prOutOfMemory;
    try {
        b->data.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        delete b;
        return prOutOfMemory;
    }
    b->format = *f;
    b->flags = flags;
    b->voice.data = b->data.data();
    b->voice.bytes = bytes;
    b->voice.channels = f->channels;
    b->voice.bitsPerSample = f->bitsPerSample;
    b->voice.frequency = f->samplesPerSec;
    Reanchor(b);
    buffers.push_back(b);
    *out = b;
    return prOk;
}

// A pointer not in the list, such as one already released, is ignored.
void PlatReleaseSoundBuffer(PlatSoundBuffer* b) {
    if (!b) return;
    std::lock_guard<std::mutex> hold(soundMutex);
    for (size_t i = 0; i < buffers.size(); i++) {
        if (buffers[i] == b) {
            buffers.erase(buffers.begin() + long(i));
            delete b;
            return;
        }
    }
}

PlatResult PlatLockSoundBuffer(PlatSoundBuffer* b, uint32_t offset, uint32_t bytes, void** p1,
                               uint32_t* n1, void** p2, uint32_t* n2) {
    if (!p1 || !n1) return prInvalidArgs;
    *p1 = nullptr;
    *n1 = 0;
    if (p2) *p2 = nullptr;
    if (n2) *n2 = 0;
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || b->primary || b->isLocked) return prInvalidArgs;
    uint32_t size = uint32_t(b->data.size());
    // bytes may not exceed size, so the wrapped span never reaches the offset: second = bytes -
    // (size - offset) is at most offset.
    if (offset >= size || bytes == 0 || bytes > size) return prInvalidArgs;
    if (PlatResult r = Injected(soLock)) return r;
    // A short lock is used up only by a lock that passes validation and injection.
    if (shortLockBytes) {
        if (bytes > shortLockBytes) bytes = shortLockBytes;
        shortLockBytes = 0;
    }
    // For example, with size 1000, offset 900 and bytes 300: first is 100 and second is 200, taken
    // from the start of the buffer.
    uint32_t first = bytes < size - offset ? bytes : size - offset;
    uint32_t second = bytes - first;
    // A caller that passes no p2 or n2 may only lock a range that does not wrap.
    if (second && (!p2 || !n2)) return prInvalidArgs;
    // The scratch holds the current contents, so bytes the caller leaves alone are written back
    // unchanged.
    b->lockScratch.resize(bytes);
    std::memcpy(b->lockScratch.data(), b->data.data() + offset, first);
    if (second) std::memcpy(b->lockScratch.data() + first, b->data.data(), second);
    b->lockOffset = offset;
    b->isLocked = true;
    *p1 = b->lockScratch.data();
    *n1 = first;
    if (second) {
        *p2 = b->lockScratch.data() + first;
        *n2 = second;
    }
    return prOk;
}

PlatResult PlatUnlockSoundBuffer(PlatSoundBuffer* b, void* p1, uint32_t n1, void* p2, uint32_t n2) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || !b->isLocked) return prNotLocked;
    uint8_t* scratch = b->lockScratch.data();
    uint32_t size = uint32_t(b->data.size());
    uint32_t first = size - b->lockOffset;
    // Only the pointers the lock handed out are accepted, and n1 may be shorter than the span. In
    // the 900/300 example, unlock(scratch, 100, scratch+100, 200) writes 100 bytes at 900 and 200
    // bytes at 0.
    bool fits = p1 == scratch && n1 <= b->lockScratch.size() && n1 <= first;
    // A second span is accepted only after a whole first span, starting right after it.
    if (n2) fits = fits && p2 == scratch + n1 && n1 == first && n1 + n2 <= b->lockScratch.size();
    // The lock ends even on bad arguments or an injected failure; the scratch is then dropped and
    // the buffer stays as it was.
    b->isLocked = false;
    if (!fits) return prInvalidArgs;
    if (PlatResult r = Injected(soUnlock)) return r;
    std::memcpy(b->data.data() + b->lockOffset, scratch, n1);
    if (n2) std::memcpy(b->data.data(), scratch + n1, n2);
    return prOk;
}

PlatResult PlatPlaySound(PlatSoundBuffer* b, bool looped) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b) return prInvalidArgs;
    if (PlatResult r = Injected(soPlay)) return r;
    // Catching up first means a one-shot voice that has already ended restarts from 0. On a buffer
    // that is already playing, this call only changes looping.
    CatchUp(b);
    b->voice.playing = true;
    b->voice.looping = looped;
    Reanchor(b);
    return prOk;
}

PlatResult PlatStopSound(PlatSoundBuffer* b) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b) return prInvalidArgs;
    // Stopping freezes the position reached so far, because CatchUp runs before playing is
    // cleared.
    CatchUp(b);
    b->voice.playing = false;
    Reanchor(b);
    return prOk;
}

PlatResult PlatSetSoundPosition(PlatSoundBuffer* b, uint32_t offset) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || b->primary || offset >= b->data.size()) return prInvalidArgs;
    CatchUp(b);
    // The offset rounds down to a frame start. For example, at align 4, offset 10 plays from byte
    // 8.
    SetVoiceBytePosition(b->voice, offset);
    Reanchor(b);
    return prOk;
}

PlatResult PlatGetSoundPosition(PlatSoundBuffer* b, uint32_t* playCursor, uint32_t* writeCursor) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b) return prInvalidArgs;
    if (PlatResult r = Injected(soGetPosition)) return r;
    CatchUp(b);
    uint32_t play = b->primary ? 0 : VoiceBytePosition(b->voice);
    uint32_t size = uint32_t(b->data.size());
    // The write cursor runs 10 ms ahead of the play cursor while playing.
    uint32_t lead = b->voice.playing
                        ? b->format.bytesPerSec / 100 / b->format.blockAlign * b->format.blockAlign
                        : 0;
    if (playCursor) *playCursor = play;
    // On the primary buffer, size is 0, so both cursors read 0.
    if (writeCursor) *writeCursor = size ? (play + lead) % size : 0;
    return prOk;
}

PlatResult PlatGetSoundStatus(PlatSoundBuffer* b, uint32_t* status) {
    if (!status) return prInvalidArgs;
    *status = 0;
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b) return prInvalidArgs;
    if (PlatResult r = Injected(soGetStatus)) return r;
    // Catching up first means a one-shot voice that has reached its end reports 0.
    CatchUp(b);
    if (b->voice.playing) *status = ssPlaying | (b->voice.looping ? uint32_t(ssLooping) : 0u);
    return prOk;
}

PlatResult PlatSetSoundVolume(PlatSoundBuffer* b, int32_t volume) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || volume < -10000 || volume > 0) return prInvalidArgs;
    // Volume does not move the cursor, so no CatchUp is needed; the mixer reads the new value on
    // its next pass.
    b->voice.volume = volume;
    return prOk;
}

PlatResult PlatSetSoundPan(PlatSoundBuffer* b, int32_t pan) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || pan < -10000 || pan > 10000) return prInvalidArgs;
    b->voice.pan = pan;
    return prOk;
}

PlatResult PlatSetSoundFrequency(PlatSoundBuffer* b, uint32_t hz) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || b->primary) return prInvalidArgs;
    if (hz == 0) hz = b->format.samplesPerSec;  // 0: back to the recorded rate
    if (hz < 100 || hz > 100000) return prInvalidArgs;
    // Time already passed counts at the old rate; the new rate applies from the reanchor on.
    CatchUp(b);
    b->voice.frequency = hz;
    Reanchor(b);
    return prOk;
}

PlatResult PlatGetSoundVolume(PlatSoundBuffer* b, int32_t* volume) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || !volume) return prInvalidArgs;
    *volume = b->voice.volume;
    return prOk;
}

PlatResult PlatGetSoundPan(PlatSoundBuffer* b, int32_t* pan) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || !pan) return prInvalidArgs;
    *pan = b->voice.pan;
    return prOk;
}

PlatResult PlatGetSoundFrequency(PlatSoundBuffer* b, uint32_t* hz) {
    std::lock_guard<std::mutex> hold(soundMutex);
    if (!b || !hz) return prInvalidArgs;
    *hz = b->voice.frequency;
    return prOk;
}

void PlatInjectSoundFailure(int op, PlatResult result, int count) {
    std::lock_guard<std::mutex> hold(soundMutex);
    // An op out of range is ignored. A count of 0 or less turns the injection off.
    if (op < 0 || op >= soCount) return;
    injections[op].result = result;
    injections[op].count = count;
}

void PlatInjectShortSoundLock(uint32_t bytes) {
    std::lock_guard<std::mutex> hold(soundMutex);
    shortLockBytes = bytes;
}

void PlatResetSound() {
    PlatReleaseSoundDevice();
    std::lock_guard<std::mutex> hold(soundMutex);
    for (Injection& in : injections) in = Injection{};
    shortLockBytes = 0;
}

void PlatMixSoundDevice(int16_t* out, int frames) {
    // The list is kept per thread and reused so the callback does not allocate. The mutex is held
    // for the whole mix, so API calls wait for it to finish.
    static thread_local std::vector<MixVoice*> voices;
    std::lock_guard<std::mutex> hold(soundMutex);
    voices.clear();
    for (PlatSoundBuffer* b : buffers) {
        if (!b->primary && b->voice.playing) voices.push_back(&b->voice);
    }
    MixVoices(voices.data(), int(voices.size()), out, frames);
}
