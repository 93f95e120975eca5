/*
 * Defines every film-player setting with its default value, and ResetCutsceneSettings writes those
 * same values back. The initializers and the reset body repeat the same numbers, so a changed
 * default has to be changed in both places.
 */
#include "engine/cutscene_settings.h"

int32_t aviColors = 0;
int32_t aviPlayMode = 4;
int32_t aviVolume = 0;
int32_t playVideoOnly = 0;
int32_t aviInitialSoundReadSamples = 22050;
int32_t aviInitialSoundWaitMs = 323;
int32_t aviIncrementalReadSamples = -1;
int32_t aviIncrementalReadWaitMs = -10;
int32_t aviCharDelayMs = 20;
int32_t aviSubtitlesOn = 1;
int32_t cutsceneSpeed = 1000;
int32_t subtitleHoldMs = 4000;
int32_t subtitleLineParam = 80;
char aviPath[aviPathSize];

void ResetCutsceneSettings() {
    aviColors = 0;
    aviPlayMode = 4;
    aviVolume = 0;
    playVideoOnly = 0;
    aviInitialSoundReadSamples = 22050;
    aviInitialSoundWaitMs = 323;
    aviIncrementalReadSamples = -1;
    aviIncrementalReadWaitMs = -10;
    aviCharDelayMs = 20;
    aviSubtitlesOn = 1;
    cutsceneSpeed = 1000;
    subtitleHoldMs = 4000;
    subtitleLineParam = 80;
    // Clearing the first byte is enough to make the folder prefix an empty string.
    aviPath[0] = 0;
}
