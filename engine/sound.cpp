// Sound effects and their 32 channels.
#include "engine/sound.h"

#include <algorithm>
#include <cstring>

#include "engine/devices.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "platform/sound.h"
#include "platform/threads.h"

// Only indices below soundChannelsInUse are searched for a sound; the array is zeroed at start, so
// every buffer starts null and every heard state idle.
SoundChannel soundChannels[soundChannelCount];
int32_t soundChannelsInUse;

int32_t soundVolume;
int32_t appliedSoundVolume;

// Both start as soundUnchanged, so the first playResSound sees no ramp unless a caller set one.
int32_t nextSoundPanTarget = soundUnchanged;
int32_t nextSoundVolumeTarget = soundUnchanged;
ResourceNumber nextSoundWaitFor;
int32_t nextSoundRewind;

// Stays -1 after any call that uses no channel, because playResSound sets it before its early
// returns.
int32_t lastSoundDuration;
int32_t channelRampPending;
int32_t soundDemoTime;

namespace {

// Keeps a summed volume in the device's range: a channel at -8000 with soundVolume -5000 gives
// -13000, which becomes -10000.
int32_t ClampVolume(int32_t volume) {
    return std::clamp(volume, -10000, 0);
}

// soundUnchanged (-11111) lies below -10000, so it reads as no target while every real volume or
// pan counts as one.
bool HasTarget(int32_t target) {
    return target >= -10000;
}

// The player's volume is added on the buffer, not stored: a channel volume of -2000 with
// soundVolume -1000 plays at -3000.
void SetChannelVolume(SoundChannel& ch, int32_t volume) {
    PlatSetSoundVolume(ch.buffer, ClampVolume(volume + soundVolume));
}

// Only the buffer, sound, start time and heard state are reset; FillChannel sets the remaining
// fields when the channel is reused.
void EmptyChannel(SoundChannel& ch) {
    if (ch.buffer) PlatReleaseSoundBuffer(ch.buffer);
    ch.buffer = nullptr;
    ch.sound = 0;
    ch.startTime = 0;
    ch.heard = heardIdle;
}

// Where the heard play stands at `now`: a sound played once ends (back at its start, as a
// device's), a looped one wraps. Pure: only the channel's calls move the play itself.
int32_t HeardAt(const SoundChannel& ch, uint32_t now, uint32_t* frame) {
    *frame = ch.heardFrame;
    // Idle and waiting plays do not move with time, so they come back unchanged with their stored
    // frame.
    if (ch.heard != heardOnce && ch.heard != heardLooped) return ch.heard;
    // A sound with no frames is treated as ended, which also keeps the modulo below from dividing
    // by zero.
    if (ch.frames == 0) {
        *frame = 0;
        return heardIdle;
    }
    // The elapsed ticks are read as milliseconds: 500 ticks at 22050 frames a second from frame 0
    // gives 11025; unsigned subtraction keeps a wrapped tick count correct, and 64 bits keep the
    // product from overflowing.
    const uint64_t at = ch.heardFrame + uint64_t(now - ch.heardSince) * ch.rate / 1000;
    if (at < ch.frames) {
        *frame = uint32_t(at);
        return ch.heard;
    }
    // A looped play of 10000 frames that has reached 11025 stands at frame 1025.
    if (ch.heard == heardLooped) {
        *frame = uint32_t(at % ch.frames);
        return ch.heard;
    }
    *frame = 0;
    return heardIdle;
}

// The heard play brought up to now before a call changes it.
void CatchUpHeard(SoundChannel& ch, uint32_t now) {
    // Run before a rate or position change, so the time already played is counted at the old rate.
    ch.heard = HeardAt(ch, now, &ch.heardFrame);
    ch.heardSince = now;
}

// The status flags of a channel's buffer: in demo time as heard, else the device's (0 when the
// device cannot tell).
uint32_t ChannelStatus(const SoundChannel& ch) {
    // Demo time answers from the heard play on the game's tick count, so the device's timing never
    // reaches scripts.
    if (soundDemoTime) {
        uint32_t frame;
        switch (HeardAt(ch, GameTickCount(), &frame)) {
            case heardOnce:
                return ssPlaying;
            case heardLooped:
                return ssPlaying | ssLooping;
            default:
                return 0;
        }
    }
    uint32_t status = 0;
    // A failed status query reads as idle.
    if (PlatFailed(PlatGetSoundStatus(ch.buffer, &status))) return 0;
    return status;
}

// The first channel in use that holds the sound, or -1.
int FindChannel(ResourceNumber sound) {
    // Sound 0 is rejected first because an emptied channel also holds sound 0 and would otherwise
    // match.
    if (sound == 0) return -1;
    for (int i = 0; i < soundChannelsInUse; i++) {
        if (soundChannels[i].sound == sound) return i;
    }
    return -1;
}

// A channel for a sound that none holds: the next unused index, an empty or broken channel,
// else the idle channel started earliest. -1 when all 32 are playing.
int ChooseNewChannel() {
    // Indices at or past soundChannelsInUse have never held a sound, so the next one is taken
    // while any remain.
    if (soundChannelsInUse < soundChannelCount) return soundChannelsInUse;
    // First pass: a channel with no buffer, or whose device status fails, is reused before any
    // working one.
    for (int i = 0; i < soundChannelCount; i++) {
        uint32_t status;
        if (!soundChannels[i].buffer ||
            PlatFailed(PlatGetSoundStatus(soundChannels[i].buffer, &status))) {
            return i;
        }
    }
    // Second pass: the non-playing channel with the earliest startTime; startTime is renewed on
    // every request, so this is the least recently requested idle sound.
    int best = -1;
    for (int i = 0; i < soundChannelCount; i++) {
        if (ChannelStatus(soundChannels[i]) & ssPlaying) continue;
        if (best < 0 || soundChannels[i].startTime < soundChannels[best].startTime) best = i;
    }
    return best;
}

// Loads the sound into channel i. False when the request is to be dropped.
bool FillChannel(int i, ResourceNumber sound) {
    // Each false return drops the request silently; only the FatalError paths report.
    if (!PlatSoundDeviceExists()) return false;  // devices released: nothing to play on
    uint32_t size = 0;
    const uint8_t* data = GetResource(sound, &size);
    if (!data) return false;
    SoundHeader header;
    // The size is checked before the header is copied, so a short resource is never read past.
    if (size < sizeof header) {
        FatalError("Invalid Sound Format");
        return false;
    }
    std::memcpy(&header, data, sizeof header);
    // A sound with fewer than two bytes of PCM is dropped without an error.
    if (header.pcmBytes < 2) return false;
    // size is at least 16 here, so size - sizeof header cannot wrap; a pcmBytes past the
    // resource's end is refused.
    if ((header.format & 0x0F) != 1 || header.channels == 0 || header.sampleRate == 0 ||
        header.pcmBytes > size - sizeof header) {
        FatalError("Invalid Sound Format");
        return false;
    }
    uint16_t bits = (header.format & 0x80) ? 8 : 16;
    // Bytes per frame: 2 channels of 16 bits give 4, so 22050 Hz makes 88200 bytes a second.
    uint16_t align = uint16_t(header.channels * bits / 8);
    PlatWaveFormat format{header.channels, header.sampleRate, bits, align,
                          uint32_t(align) * header.sampleRate};
    PlatSoundBuffer* buffer = nullptr;
    PlatResult r = PlatCreateSoundBuffer(&format, header.pcmBytes,
                                         sbStatic | sbVolume | sbPan | sbFrequency, &buffer);
    // Running out of buffer memory drops the sound instead of stopping the game.
    if (r == prOutOfMemory) return false;
    if (PlatFailed(r)) {
        FatalError("Create Sound Buffer Failed (%08lx)\n", (unsigned long)r);
        return false;
    }
    void *p1, *p2;
    uint32_t n1, n2;
    r = PlatLockSoundBuffer(buffer, 0, header.pcmBytes, &p1, &n1, &p2, &n2);
    if (PlatFailed(r)) {
        PlatReleaseSoundBuffer(buffer);
        FatalError("Lock Sound Buffer Failed (%08lx)\n", (unsigned long)r);
        return false;
    }
    const uint8_t* pcm = data + sizeof header;
    std::memcpy(p1, pcm, n1);
    // The lock can return the range in two parts; the second is copied only while both together
    // stay within the PCM data.
    if (p2 && n2 && n1 + n2 <= header.pcmBytes) std::memcpy(p2, pcm + n1, n2);
    r = PlatUnlockSoundBuffer(buffer, p1, n1, p2, n2);
    if (PlatFailed(r)) {
        PlatReleaseSoundBuffer(buffer);
        FatalError("Unlock Sound Buffer Failed (%08lx)\n", (unsigned long)r);
        return false;
    }
    // i is either a channel already counted or the next unused index from ChooseNewChannel, so the
    // count grows by at most one.
    if (i == soundChannelsInUse) soundChannelsInUse++;
    SoundChannel& ch = soundChannels[i];
    ch.buffer = buffer;
    ch.sound = sound;
    ch.volume = 0;
    SetChannelVolume(ch, 0);
    // -1 makes any positive requested frequency differ, so the first one is always applied.
    ch.frequency = -1;
    ch.pan = 0;
    ch.pcmBytes = header.pcmBytes;
    // 65536 units a second: 88200 bytes at 88200 bytes a second gives a length of 65536.
    ch.length = int32_t(uint64_t(header.pcmBytes) * 65536 / format.bytesPerSec);
    // A sound shorter than 20 ms counts as ended from its start.
    uint32_t fiftieth = format.bytesPerSec / 50;
    // At 88200 bytes a second a fiftieth is 1764 bytes, so an 88200-byte sound counts as ended
    // from position 86436.
    ch.nearEnd = header.pcmBytes > fiftieth ? header.pcmBytes - fiftieth : 0;
    // loopStateOnce differs from every loop argument, so the first request after a fill always
    // starts the buffer.
    ch.loopState = loopStateOnce;
    ch.frames = header.pcmBytes / align;
    ch.rate = header.sampleRate;
    ch.heard = heardIdle;
    ch.heardWaitFor = 0;
    ch.heardSince = GameTickCount();
    ch.heardFrame = 0;
    return true;
}

// Starts a held-back channel from where its buffer stands.
void StartWaitingChannel(SoundChannel& ch) {
    PlatPlaySound(ch.buffer, ch.loopState > 0);
    // With waitFor cleared, UpdateSoundChannels stops examining the channel.
    ch.waitFor = 0;
}

}  // namespace

void (*soundEffectListener)(ResourceNumber sound, int32_t volume, int32_t frequency, int32_t pan,
                            int32_t loop);

void PlaySoundEffect(ResourceNumber sound, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t loop) {
    // The listener runs before the lock and before any check, so it sees calls that are later
    // dropped.
    if (soundEffectListener) soundEffectListener(sound, volume, frequency, pan, loop);
    // The sound service touches the same channels from the sound thread, so every change happens
    // under this lock.
    PlatLockSound();
    playResSound(sound, volume, frequency, pan, loop);
    PlatUnlockSound();
}

void playResSound(ResourceNumber sound, int32_t volume, int32_t frequency, int32_t pan,
                  int32_t loop) {
    // The one-shot options are taken and reset before any early return, so even a dropped call
    // uses them up.
    int32_t panTarget = nextSoundPanTarget;
    int32_t volumeTarget = nextSoundVolumeTarget;
    ResourceNumber waitFor = nextSoundWaitFor;
    int32_t rewind = nextSoundRewind;
    nextSoundPanTarget = soundUnchanged;
    nextSoundVolumeTarget = soundUnchanged;
    nextSoundWaitFor = 0;
    nextSoundRewind = 0;
    lastSoundDuration = -1;

    if (soundAvailable != 1) return;
    // The sound argument is ignored; all 32 channels are emptied and none counts as in use.
    if (loop == soundReleaseAll) {
        for (SoundChannel& ch : soundChannels) EmptyChannel(ch);
        soundChannelsInUse = 0;
        return;
    }
    const uint32_t now = GameTickCount();
    // Each looping channel is caught up to now before its heard play goes idle, keeping the
    // demo-time record in step with the stop.
    if (loop == soundStopLooping) {
        for (int i = 0; i < soundChannelsInUse; i++) {
            SoundChannel& ch = soundChannels[i];
            if (ch.buffer && (ChannelStatus(ch) & ssLooping)) {
                PlatStopSound(ch.buffer);
                CatchUpHeard(ch, now);
                ch.heard = heardIdle;
                ch.loopState = loopStateOnce;  // a later loop request starts it again
            }
        }
        return;
    }
    // A change of the player's volume is applied on the next call; channels ramping their volume
    // are skipped because the channel pass sets their volume itself.
    if (soundVolume != appliedSoundVolume) {
        appliedSoundVolume = soundVolume;
        for (SoundChannel& ch : soundChannels) {
            if (ch.buffer && !HasTarget(ch.volumeTarget)) SetChannelVolume(ch, ch.volume);
        }
    }
    // A call with sound 0 only applies the volume change above.
    if (sound == 0) return;
    if (ResourceType(sound) != rtSound) {
        FatalError("playResSound: resType <> rtSound (%d.%d.%d)", ResourceGroup(sound),
                   ResourceType(sound), ResourceIndex(sound));
        return;
    }

    // A sound already held by a channel is replayed from its buffer without reloading.
    int i = FindChannel(sound);
    if (i < 0) {
        i = ChooseNewChannel();
        if (i < 0) return;
        // The chosen channel is emptied first, so if the fill fails it is left holding no sound.
        EmptyChannel(soundChannels[i]);
        if (!FillChannel(i, sound)) return;
    }
    SoundChannel& ch = soundChannels[i];
    lastSoundDuration = ch.length;
    ch.panTarget = panTarget;
    ch.volumeTarget = volumeTarget;
    ch.waitFor = waitFor;
    if (HasTarget(panTarget) || HasTarget(volumeTarget) || waitFor != 0) channelRampPending = 1;
    // Renewed on every request, which is what ChooseNewChannel's recycling order reads.
    ch.startTime = gameClock;

    // Stop-and-rewind acts only once; repeated requests do nothing until another loop state is
    // set, and volume, frequency and pan are ignored.
    if (loop == soundStopRewind) {
        if (ch.loopState != soundStopRewind) {
            ch.loopState = soundStopRewind;
            PlatStopSound(ch.buffer);
            PlatSetSoundPosition(ch.buffer, 0);
            ch.heard = heardIdle;
            ch.heardFrame = 0;
            ch.heardSince = now;
        }
        return;
    }
    if (volume >= -10000 && volume != ch.volume) {
        ch.volume = volume;
        SetChannelVolume(ch, volume);
    }
    if (frequency > 0 && frequency != ch.frequency) {
        ch.frequency = frequency;
        PlatSetSoundFrequency(ch.buffer, uint32_t(frequency));
        CatchUpHeard(ch, now);
        ch.rate = uint32_t(frequency);
    }
    if (pan >= -10000 && pan != ch.pan) {
        ch.pan = pan;
        // The stored pan keeps the caller's value while the device gets at most 10000.
        PlatSetSoundPan(ch.buffer, std::min(pan, 10000));
    }
    if (rewind) {
        PlatSetSoundPosition(ch.buffer, 0);
        CatchUpHeard(ch, now);
        ch.heardFrame = 0;
    }
    // A channel still waiting takes this call's wait target.
    if (ch.heard == heardWaiting) ch.heardWaitFor = waitFor;  // as the device's wait
    // Looped requests repeat without restarting: after loop 1 the state is 1, so a second loop-1
    // call skips this; a play-once request sets loopStateOnce, so every loop-0 call starts the
    // sound again.
    if (loop >= 0 && loop != ch.loopState) {
        // A held-back channel is not started here; the channel pass starts it when its awaited
        // sound ends.
        if (ch.waitFor == 0) PlatPlaySound(ch.buffer, loop > 0);
        ch.loopState = loop > 0 ? loop : loopStateOnce;
        CatchUpHeard(ch, now);
        ch.heard = waitFor != 0 ? heardWaiting : loop > 0 ? heardLooped : heardOnce;
        ch.heardWaitFor = waitFor;
    }
}

// Looping is tested first, so a looping sound reads 2 even though it also reports playing.
int32_t GetSoundStatus(ResourceNumber sound) {
    PlatLockSound();
    int32_t result = 0;
    int i = FindChannel(sound);
    if (i >= 0 && soundChannels[i].buffer) {
        const uint32_t status = ChannelStatus(soundChannels[i]);
        if (status & ssLooping) {
            result = 2;
        } else if (status & ssPlaying) {
            result = 1;
        }
    }
    PlatUnlockSound();
    return result;
}

// A waiting play becomes heard at this call's tick count once its awaited sound is not heard or
// has no buffer; an awaited sound that no channel holds keeps it waiting.
void StartHeardWaits() {
    const uint32_t now = GameTickCount();
    for (int i = 0; i < soundChannelsInUse; i++) {
        SoundChannel& ch = soundChannels[i];
        if (!ch.buffer || ch.heard != heardWaiting || ch.heardWaitFor == 0) continue;
        const int a = FindChannel(ch.heardWaitFor);
        if (a < 0) continue;  // waits on, as the device's
        uint32_t frame;
        if (soundChannels[a].buffer && HeardAt(soundChannels[a], now, &frame) != heardIdle)
            continue;
        ch.heard = ch.loopState > 0 ? heardLooped : heardOnce;
        ch.heardWaitFor = 0;
        ch.heardSince = now;
    }
}

void UpdateSoundChannels() {
    // The flag is cleared up front and set again by every channel that still needs a pass, so the
    // pass stops running once all ramps and waits are done.
    if (!channelRampPending) return;
    channelRampPending = 0;
    for (int i = 0; i < soundChannelsInUse; i++) {
        SoundChannel& ch = soundChannels[i];
        if (!HasTarget(ch.panTarget) && !HasTarget(ch.volumeTarget) && ch.waitFor == 0) continue;
        // A channel without a buffer drops its ramps and wait.
        if (!ch.buffer) {
            ch.panTarget = ch.volumeTarget = soundUnchanged;
            ch.waitFor = 0;
            continue;
        }
        if (ch.waitFor != 0) {
            int a = FindChannel(ch.waitFor);
            // Without setting the flag the wait is looked at again only after some other call sets
            // it.
            if (a < 0) continue;  // keeps waiting, without hurrying the thread
            SoundChannel& awaited = soundChannels[a];
            // An awaited channel that is itself waiting has not played yet, so this one waits
            // another pass.
            if (awaited.waitFor != 0) {
                channelRampPending = 1;
                continue;
            }
            uint32_t status = 0;
            // The awaited sound is over or unreadable, so the held-back one starts now.
            if (!awaited.buffer || PlatFailed(PlatGetSoundStatus(awaited.buffer, &status)) ||
                !(status & ssPlaying)) {
                StartWaitingChannel(ch);
                continue;
            }
            // A looping awaited sound never reaches its end, so the wait goes on.
            if (status & ssLooping) {
                channelRampPending = 1;
                continue;
            }
            uint32_t position = 0;
            // Before nearEnd the wait goes on; at or past it, or when the position cannot be read,
            // the held-back sound starts.
            if (!PlatFailed(PlatGetSoundPosition(awaited.buffer, &position, nullptr)) &&
                position < awaited.nearEnd) {
                channelRampPending = 1;
                continue;
            }
            StartWaitingChannel(ch);
            continue;
        }
        uint32_t status = 0, position = 0;
        // A ramp ends when its channel stops or its position cannot be read; the targets are
        // cleared so the channel is skipped from then on.
        if (PlatFailed(PlatGetSoundStatus(ch.buffer, &status)) || !(status & ssPlaying) ||
            PlatFailed(PlatGetSoundPosition(ch.buffer, &position, nullptr)) ||
            position >= ch.pcmBytes) {
            ch.panTarget = ch.volumeTarget = soundUnchanged;
            continue;
        }
        if (HasTarget(ch.panTarget)) {
            // Linear in play position: pan 0 ramping to 10000 stands at 5000 halfway through the
            // data; 64 bits keep the product from overflowing.
            int64_t pan = ch.pan + int64_t(ch.panTarget - ch.pan) * position / ch.pcmBytes;
            PlatSetSoundPan(ch.buffer, int32_t(std::clamp<int64_t>(pan, -10000, 10000)));
        }
        if (HasTarget(ch.volumeTarget)) {
            int64_t volume =
                ch.volume + int64_t(ch.volumeTarget - ch.volume) * position / ch.pcmBytes;
            PlatSetSoundVolume(ch.buffer, ClampVolume(int32_t(volume) + soundVolume));
        }
        channelRampPending = 1;
    }
}

// Buffers are not released here, only forgotten.
void ClearSoundChannels() {
    for (SoundChannel& ch : soundChannels) {
        ch.sound = 0;
        ch.startTime = 0;
        ch.heard = heardIdle;
    }
    soundChannelsInUse = 0;
}

// The in-use count is kept; with sound 0 FindChannel no longer matches these channels, and
// ChooseNewChannel reuses them once the count is full.
void ReleaseSoundChannelBuffers() {
    for (SoundChannel& ch : soundChannels) {
        if (ch.buffer) PlatReleaseSoundBuffer(ch.buffer);
        ch.buffer = nullptr;
        ch.sound = 0;
    }
}
