/*
 * Feeds fuzz bytes to the settings-file reader and the save-slot header code, then checks the
 * globals they leave. Each entry writes the bytes as a file with FuzzPutFile and calls the readers
 * and writers in the order the game uses them. Any broken rule is reported through FuzzCheck under
 * "state". The settings entry clears the read flag and slot numbers first. It also requires that
 * writing the settings and reading them again reproduce fileSettings byte for byte.
 */
#include "tests/state/state_fuzz_entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/cutscene_settings.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "platform/files.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "state/slot_files.h"
#include "tests/support/fuzz_support.h"

namespace {

void Check(bool ok, const char* what) {
    FuzzCheck(ok, "state", what);
}

bool InRange(int32_t v, int32_t low, int32_t high) {
    return v >= low && v <= high;
}

// Checks the ranges the settings globals must keep, whatever the file held. aviPath must end
// inside its buffer and, when nonempty, end in a backslash. The three volumes must lie in
// -10000..0, aviPlayMode must be 1, 2 or 4, and the slot numbers must lie in 0..9999.
void CheckSettings() {
    // strnlen stops at the buffer size, so a result equal to aviPathSize means no terminator was
    // found within the buffer.
    const size_t path = strnlen(aviPath, aviPathSize);
    Check(path < aviPathSize, "aviPath has no end");
    Check(path == 0 || aviPath[path - 1] == '\\', "aviPath does not end in a backslash");
    Check(InRange(musicVolume, -10000, 0) && InRange(soundVolume, -10000, 0) &&
              InRange(aviVolume, -10000, 0),
          "a volume out of range");
    Check(aviPlayMode == 1 || aviPlayMode == 2 || aviPlayMode == 4, "aviPlayMode");
    Check(InRange(aviColors, 0, 2) && InRange(aviCharDelayMs, 0, 100), "a film setting");
    Check(InRange(lastUsedGameSlot, 0, 9999) && InRange(lastUsedCD, 0, 9999) &&
              InRange(filesGameSlot, 0, 9999),
          "a slot out of range");
    Check(InRange(startWithMenu, 0, 1) && InRange(footsteps, 0, 1) && InRange(walkerDumb, 0, 1),
          "a flag");
}

}  // namespace

int FuzzSettingsFile(const uint8_t* data, size_t size) {
    FuzzPutFile("THEQUIL.INI", data, size);
    // Zeroing the slot numbers and settingsFileRead makes ReadSettings start as on a new run, so
    // earlier inputs leave nothing behind.
    lastUsedGameSlot = filesGameSlot = loadSlot = 0;
    settingsFileRead = 0;
    ReadSettings();
    CheckSettings();
    // What is written reads back the same.
    WriteSettings();
    // A copy is taken after WriteSettings. The second ReadSettings must reproduce it exactly, so
    // anything that does not survive the write and read shows up as "the file values changed".
    const FileSettings first = fileSettings;
    settingsFileRead = 0;
    ReadSettings();
    CheckSettings();
    Check(std::memcmp(&first, &fileSettings, sizeof first) == 0, "the file values changed");
    // Left cleared so the next input, or the next test, starts as a new run.
    settingsFileRead = 0;
    return 0;
}

int FuzzSlotHeaders(const uint8_t* data, size_t size) {
    // Slot 1 gets the first half of the bytes, which is empty for a one-byte input. Slot 2 is
    // removed so CopySaveSlot below copies into an absent slot.
    FuzzPutFile("QUIL000.SAV", data, size);
    FuzzPutFile("QUIL001.SAV", data, size / 2);
    PlatRemoveFile("QUIL002.SAV");
    const int32_t count = ReadSlotHeaders(0);
    Check(InRange(count, 0, 2), "headers counted");
    for (int i = 0; i < 2; i++) {
        GameHeader& h = slotHeaders[i];
        char text[saveTimeTextSize];
        FormatSaveTime(h.timeStamp, text);
        Check(std::strlen(text) < sizeof text, "save time text");
        // Both headers are marked edited. WriteSlotDescriptions then runs once with shiftHeld set
        // and once with it cleared, on whatever the headers hold.
        h.descriptionEdited = 1;
    }
    shiftHeld = 1;
    WriteSlotDescriptions(0);
    shiftHeld = 0;
    // The screen shows the descriptions of signed headers: they must end.
    for (const GameHeader& h : slotHeaders)
        Check(std::memcmp(h.signature, "QUIL", 4) != 0 || h.description[63] == 0,
              "a description without its end");
    WriteSlotDescriptions(0);
    CopySaveSlot(0, 2);
    // The thumbnails are released before returning so the next input starts without them.
    FreeSlotThumbnails();
    return 0;
}
