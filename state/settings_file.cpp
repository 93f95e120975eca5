#include "state/settings_file.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/cutscene_settings.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "platform/files.h"
#include "state/replace_file.h"
#include "state/settings.h"

FileSettings fileSettings = {4, 20, 1, 0, 0, 0, 1, 0};
int32_t settingsFileRead = 0;
SettingsHooks settingsHooks;

void ResetSettingsHooks() {
    settingsHooks = {};
}

namespace {

enum SettingCheck {
    scPath,           // text; a backslash is appended
    scAny,            // any value
    scFlag,           // nonzero becomes 1
    scPlayMode,       // only 1, 2 or 4
    scColors,         // only 0, 1 or 2
    scCharDelay,      // only 0 to 100
    scVolume,         // clamped to -10000 to 0
    scSlot,           // 0 to 9999, otherwise 0
    scLastSlot,       // as scSlot, also into lastUsedGameSlot and loadSlot
    scStartWithMenu,  // as scFlag; 1 when the file has no such line
};

constexpr int32_t noDefault = INT32_MIN;  // the value is kept

struct SettingKey {
    const char* key;
    int32_t* value;  // the file value of a doubled setting
    SettingCheck check;
    int32_t defaultValue;
};

// The file's lines, in the order they are written.
const SettingKey settingKeys[] = {
    {"AviPath", nullptr, scPath, noDefault},
    {"AviPlayMode", &fileSettings.aviPlayMode, scPlayMode, 4},
    {"AviColors", &aviColors, scColors, 0},
    {"AviCharDelayMs", &fileSettings.aviCharDelayMs, scCharDelay, 20},
    {"AviSubtitlesOn", &fileSettings.aviSubtitlesOn, scFlag, 1},
    {"AviInitialSoundReadSamples", &aviInitialSoundReadSamples, scAny, 22050},
    {"AviInitialSoundWaitMs", &aviInitialSoundWaitMs, scAny, 323},
    {"AviIncrementalReadSamples", &aviIncrementalReadSamples, scAny, -1},
    {"AviIncrementalReadWaitMs", &aviIncrementalReadWaitMs, scAny, -10},
    {"PlayedAvisMask", &playedAvisMask, scAny, 0},
    {"MusicVolume", &fileSettings.musicVolume, scVolume, 0},
    {"SoundVolume", &fileSettings.soundVolume, scVolume, 0},
    {"AviVolume", &fileSettings.aviVolume, scVolume, 0},
    {"LastUsedGameSlot", &fileSettings.lastUsedGameSlot, scLastSlot, 0},
    {"LastUsedCD", &lastUsedCD, scSlot, 1},
    {"AutoincrementGameSlot", &fileSettings.autoincrementGameSlot, scFlag, 1},
    {"FilesGameSlot", &filesGameSlot, scSlot, noDefault},
    {"Footsteps", &footsteps, scFlag, 1},
    {"WalkerDumb", &walkerDumb, scFlag, 1},
    {"PlayVideoOnly", &playVideoOnly, scFlag, 0},
    {"StartWithMenu", &startWithMenu, scStartWithMenu, 0},
    {"ShowStatusAndIcon", &showStatusAndIcon, scFlag, 1},
};
static_assert(sizeof settingKeys / sizeof settingKeys[0] == 22);

constexpr int settingsLineChars = 124;  // a longer line is read in pieces

bool startWithMenuInFile;     // the file read had a StartWithMenu line
int32_t startWithMenuAsRead;  // what ReadSettings left; trailer mode writes it back

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool SameKey(const char* key, const char* text, size_t length) {
    if (std::strlen(key) != length) return false;
    for (size_t i = 0; i < length; i++)
        if (Lower(key[i]) != Lower(text[i])) return false;
    return true;
}

// A decimal integer after optional blanks and a sign; reading stops at the first
// non-digit and no digits give 0. Saturates to the 32-bit range.
int32_t ParseSettingValue(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) text++;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; text++)
        if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (*text - '0');
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// As written, with a backslash appended when it does not end with one; cut to fit.
void SetAviPath(const char* text) {
    constexpr size_t limit = aviPathSize - 1;
    size_t length = strnlen(text, limit);
    const bool ends = length > 0 && text[length - 1] == '\\';
    if (!ends && length == limit) length--;
    std::snprintf(aviPath, sizeof aviPath, "%.*s%s", static_cast<int>(length), text,
                  ends ? "" : "\\");
}

void ReadSetting(const SettingKey& s, const char* text) {
    if (s.check == scPath) {
        SetAviPath(text);
        return;
    }
    const int32_t v = ParseSettingValue(text);
    int32_t& value = *s.value;
    switch (s.check) {
        case scPath:
            break;
        case scAny:
            value = v;
            break;
        case scFlag:
            value = v != 0;
            break;
        case scPlayMode:
            if (v == 1 || v == 2 || v == 4) value = v;
            break;
        case scColors:
            if (v >= 0 && v <= 2) value = v;
            break;
        case scCharDelay:
            if (v >= 0 && v <= 100) value = v;
            break;
        case scVolume:
            value = v < -10000 ? -10000 : v > 0 ? 0 : v;
            break;
        case scSlot:
            value = v >= 0 && v <= 9999 ? v : 0;
            break;
        case scLastSlot:
            value = lastUsedGameSlot = loadSlot = v >= 0 && v <= 9999 ? v : 0;
            break;
        case scStartWithMenu:
            value = v != 0;
            startWithMenuInFile = true;
            break;
    }
}

void ReadSettingsLine(char* line) {
    // Up to two trailing control characters go ("\r\n" files read fine).
    for (int i = 0; i < 2; i++) {
        const size_t length = std::strlen(line);
        if (length > 0 && static_cast<unsigned char>(line[length - 1]) < 32) line[length - 1] = 0;
    }
    const char* equals = std::strchr(line, '=');
    if (!equals || !equals[1]) return;
    for (const SettingKey& s : settingKeys) {
        if (SameKey(s.key, line, static_cast<size_t>(equals - line))) {
            ReadSetting(s, equals + 1);
            return;
        }
    }
}

std::FILE* OpenSettingsForReading() {
    // Appending creates the file empty when it is missing.
    if (std::FILE* probe = PlatOpenFile("THEQUIL.INI", "at")) {
        std::fclose(probe);
        return PlatOpenFile("THEQUIL.INI", "rt");
    }
    if (std::FILE* file = PlatOpenFile("C:\\THEQUIL.INI", "rt")) return file;
    return PlatOpenFile("THEQUIL.INI", "rt");
}

bool WriteSettingsTo(const char* path) {
    char temporary[PLAT_MAX_PATH];
    std::FILE* file = OpenReplacement(path, "wt", temporary, sizeof temporary);
    if (!file) return false;
    bool written = true;
    for (const SettingKey& s : settingKeys) {
        int result;
        if (s.check == scPath) {
            result = std::fprintf(file, "%s=%s\n", s.key, aviPath);
        } else {
            // Trailer mode turns the menu off for its own run only.
            const int32_t value =
                s.check == scStartWithMenu && trailerMode ? startWithMenuAsRead : *s.value;
            result = std::fprintf(file, "%s=%d\n", s.key, value);
        }
        if (result < 0) written = false;
    }
    FinishReplacement(file, temporary, path, written);
    return true;
}

}  // namespace

void SetDefaultSettings() {
    for (const SettingKey& s : settingKeys)
        if (s.defaultValue != noDefault) *s.value = s.defaultValue;
}

void ApplyFileSettings() {
    aviPlayMode = fileSettings.aviPlayMode;
    aviCharDelayMs = fileSettings.aviCharDelayMs;
    aviSubtitlesOn = fileSettings.aviSubtitlesOn;
    musicVolume = fileSettings.musicVolume;
    soundVolume = fileSettings.soundVolume;
    aviVolume = fileSettings.aviVolume;
    autoincrementGameSlot = fileSettings.autoincrementGameSlot;
}

void CaptureLiveSettings() {
    fileSettings.aviPlayMode = aviPlayMode;
    fileSettings.aviCharDelayMs = aviCharDelayMs;
    fileSettings.aviSubtitlesOn = aviSubtitlesOn;
    fileSettings.musicVolume = musicVolume;
    fileSettings.soundVolume = soundVolume;
    fileSettings.aviVolume = aviVolume;
    fileSettings.autoincrementGameSlot = autoincrementGameSlot;
    fileSettings.lastUsedGameSlot = lastUsedGameSlot;
    if (settingsHooks.sessionAvisMask) playedAvisMask |= settingsHooks.sessionAvisMask();
}

void ReadSettings() {
    if (settingsFileRead) return;
    settingsFileRead = 1;
    SetDefaultSettings();
    aviPath[0] = 0;
    startWithMenuInFile = false;
    std::FILE* file = OpenSettingsForReading();
    if (file) {
        char line[settingsLineChars + 1];
        while (std::fgets(line, sizeof line, file)) ReadSettingsLine(line);
        std::fclose(file);
        startWithMenu = startWithMenuInFile ? startWithMenu : 1;
        ApplyFileSettings();
    }
    startWithMenuAsRead = startWithMenu;
}

void WriteSettings() {
    // Only a run that read the file writes it, so values never set from it cannot
    // replace the player's.
    if (!settingsFileRead) return;
    CaptureLiveSettings();
    if (!WriteSettingsTo("THEQUIL.INI")) WriteSettingsTo("C:\\THEQUIL.INI");
}
