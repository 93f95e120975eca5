// The settings the film player reads. The engine owns them; the settings file and the save
// engine (above the engine) read and write them here.
#pragma once
#include <cstdint>

constexpr int aviPathSize = 260;

extern int32_t aviColors;      // film depth: 0 = 16 bits, 1 = 24, 2 = 32 (lowered when refused)
extern int32_t aviPlayMode;    // line mode of the picture; every film start sets 4
extern int32_t aviVolume;      // music-buffer volume during films, raised to -3000 at a start
extern int32_t playVideoOnly;  // 1: the film's sound is not used
extern int32_t aviInitialSoundReadSamples;  // read before the start (< 0: as convenient)
extern int32_t aviInitialSoundWaitMs;       // > 0: first refill this long after the start
extern int32_t aviIncrementalReadSamples;   // read per refill (< 0: as convenient)
extern int32_t aviIncrementalReadWaitMs;    // kept for the settings file; the player ignores it
extern int32_t aviCharDelayMs;              // subtitle typing: ms per character (0..100)
extern int32_t aviSubtitlesOn;              // 1: films show their subtitles
extern int32_t cutsceneSpeed;               // thousandths of real time; <= 0: a frame an update
extern int32_t subtitleHoldMs;     // hold time the cutscene screen gives every subtitle line
extern int32_t subtitleLineParam;  // the spare value the cutscene screen hands every subtitle line
extern char aviPath[aviPathSize];  // folder prefix of films (no-disc mode, 2nd try)

// Every value above back to its default (aviPath emptied).
void ResetCutsceneSettings();
