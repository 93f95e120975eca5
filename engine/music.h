// Music streaming: each piece is a sound resource of 22050 Hz 16-bit stereo PCM, read a
// little at a time into the looping 4-second music buffer. Game code only writes requests
// (switchMusic, queuedMusic, musicFadeMs, musicVolume, musicVolumeRamp); the sound service
// carries them out. Times are tick counts in milliseconds: the host's, in demo time the game's
// own (MusicNow).
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>

#include "engine/resource.h"
#include "engine/sound.h"

constexpr uint32_t musicBytesPerSecond = 88200;
constexpr uint32_t soundScratchBytes = 176400;  // 2 s

// Requests. The game thread's music selector writes queuedMusic and musicFadeMs
// without the sound lock while the sound thread reads and clears them, so both are
// atomic words, each read and written with one relaxed load or store.
extern ResourceNumber switchMusic;               // switch to this piece at once (0 = none)
extern std::atomic<ResourceNumber> queuedMusic;  // play when the current piece ends, or at once
extern std::atomic<int32_t> musicFadeMs;  // fade the playing piece out over this many ms (0 none)
static_assert(std::atomic<ResourceNumber>::is_always_lock_free &&
              std::atomic<int32_t>::is_always_lock_free);
extern int32_t musicVolume;      // the player's music volume, -10000..0
extern int32_t musicVolumeRamp;  // pending change of musicRampOffset, 1/100 dB per ms
extern uint32_t musicRampTick;   // tick of the ramp's last step; 0 = starts next pass
// Where the gradual change goes: added to musicVolume on the buffer, never above 0. The
// player's setting (and so the settings file) never moves with a script's ramp.
extern int32_t musicRampOffset;

// Streamer state.
extern ResourceNumber playingMusic;  // the piece being streamed (0 = none)
extern std::FILE* musicStream;       // at the next PCM byte to queue
extern SoundHeader musicHeader;
extern uint32_t musicBytesLeft;      // PCM bytes not yet queued
extern uint32_t musicWritePos;       // offset of the next write in the music buffer
extern uint32_t musicBufferedUntil;  // tick at which the queued audio runs out; 0 = none
extern int32_t appliedMusicVolume;   // the volume last set on the music buffer
extern int32_t musicFadeDuration;    // ms, 0 = no fade
extern uint32_t musicFadeStart;      // tick
extern int32_t musicFadeOffset;      // added to musicVolume: 0 falling to -2000, then -10000
extern uint8_t soundScratch[soundScratchBytes];

// Stops the buffer at position 0 and clears the write position, the queued time, the fade,
// the gradual change and musicFadeMs. Keeps playingMusic and musicStream.
void StopMusic();

// A script's gradual change of the music: `change` hundredths of a dB more (or less) for
// the ramp, started at the next pass; under the sound lock.
void ShiftMusicVolume(int32_t change);
// A load or a new game: the ramp and its offset back to 0.
void ClearMusicRampOffset();

// Queues the next bytes of the playing piece: 1 when data was queued, else 0.
int32_t FeedMusic(uint32_t bytes);

// Milliseconds of queued audio still ahead of `now` (0 when nothing is queued).
int32_t MusicAhead(uint32_t now);

// The streamer's clock: the host's tick count; in demo time the game's (GameTickCount), on
// which the queue is counted as it is fed instead of read off the device's cursor.
uint32_t MusicNow();
