// The settings file THEQUIL.INI: 22 lines "Key=value", read once per run at start-up and
// written at exit (neither in set-up mode). Seven settings exist twice: the file value
// (what the file holds and what a load re-applies) and the live value the game uses.
#pragma once
#include <cstddef>
#include <cstdint>

struct FileSettings {
    int32_t aviPlayMode;
    int32_t aviCharDelayMs;
    int32_t aviSubtitlesOn;
    int32_t musicVolume;
    int32_t soundVolume;
    int32_t aviVolume;
    int32_t autoincrementGameSlot;
    int32_t lastUsedGameSlot;
};
extern FileSettings fileSettings;

extern int32_t settingsFileRead;  // 1 once ReadSettings has run in this run (tests clear it)

// What the settings need of the layers above. A null entry gives 0.
struct SettingsHooks {
    int32_t (*sessionAvisMask)();  // the cutscenes seen in this run (the cutscene screen's)
};
extern SettingsHooks settingsHooks;
void ResetSettingsHooks();

// Reads THEQUIL.INI (current folder, created empty when missing; else C:\THEQUIL.INI) on
// its first call of the run; later calls do nothing.
void ReadSettings();
// Writes THEQUIL.INI (current folder, else C:\) whole under a temporary name and renames
// it into place; when nothing can be written the old file stays, and nothing is reported.
// Nothing is written in a run where ReadSettings has not run.
void WriteSettings();
// Every setting back to its default (file values for the doubled ones; not aviPath,
// filesGameSlot, lastUsedGameSlot or loadSlot).
void SetDefaultSettings();
// The seven file values into the live ones.
void ApplyFileSettings();
// The seven live values and lastUsedGameSlot into the file values; the cutscenes seen in
// this run into playedAvisMask.
void CaptureLiveSettings();
