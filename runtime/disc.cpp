/*
 * Finds where data files and films are read from, using a table of installed files, and decides
 * whether a requested film or loaded scene can go ahead or must wait on the insert-disc screen.
 * Lookups scan the table until a match or the end row whose discMask is 0. A miss returns that end
 * row, which is neither disc-only nor listed. installType picks the onHardDisk column.
 * FindGameDisc reads the tag file under discPath and swaps between cd1Path and cd2Path.
 * PlayCutscene and CheckDiscForScene use it and, when the disc is missing, fill the pending-disc
 * words and set nextScene to the insert-disc screen.
 */
#include "runtime/disc.h"

#include <strings.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/switches.h"
#include "engine/winmain.h"
#include "platform/files.h"
#include "platform/threads.h"
#include "runtime/music_themes.h"
#include "state/save_request.h"
#include "state/settings.h"

namespace {

constexpr char discFolder[] = "QUILCD\\";
constexpr int32_t cutsceneScreen = 5;
constexpr int32_t insertDiscScreen = 8;

// Non-film rows store 0, so number 0 matches the first row (a listed disc-1 file) rather than the
// end row.
const InstalledFile* RowOfCutscene(int32_t number) {
    const InstalledFile* row = installedFileTable;
    while (row->discMask != 0 && row->cutscene != static_cast<uint32_t>(number)) ++row;
    return row;
}

// The match ignores case; a null name never matches and yields the end row.
const InstalledFile* RowOfName(const char* name) {
    const InstalledFile* row = installedFileTable;
    while (row->discMask != 0 && (name == nullptr || strcasecmp(row->name, name) != 0)) ++row;
    return row;
}

// On the hard disk at this install level (a level outside 0-3 counts as not).
bool OnHardDisk(const InstalledFile* row) {
    // installType indexes onHardDisk, so the range check keeps the read inside the array. Example:
    // DTHLASER.AVI at level 0 has onHardDisk[0] = 0, so it is read from the disc.
    return installType >= 0 && installType <= 3 && row->onHardDisk[installType] != 0;
}

bool OnDiscOnly(const InstalledFile* row) {
    // The end row has mask 0 and is never disc-only, so unknown names and films fall back to
    // installFolder.
    return row->discMask != 0 && !OnHardDisk(row);
}

// discPath stays null until the first caller needs it; every path builder and disc search runs
// this first.
void UseFirstDiscPathIfNone() {
    if (discPath == nullptr) discPath = cd1Path;
}

// out := first + second, or "" when that does not fit.
void SetPrefix(char* out, size_t outSize, const char* first, const char* second) {
    if (out == nullptr || outSize == 0) return;
    size_t a = std::strlen(first), b = std::strlen(second);
    // The terminator needs one more byte: with lengths 3 and 7, outSize must be at least 11, and
    // at 10 the result is "".
    if (a + b >= outSize) {
        out[0] = 0;
        return;
    }
    std::memcpy(out, first, a);
    // Copying b + 1 bytes brings the second string's terminator along.
    std::memcpy(out + a, second, b + 1);
}

void RequestCutscene(int32_t number) {
    cutsceneToPlay = number;
    nextScene = cutsceneScreen;
}

}  // namespace

// The end row must stay last with discMask 0, or every search runs past the table. Example:
// QUIL101.RES is on the hard disk from level 2 up, TRAILER.AVI (film 15) only at level 3.
InstalledFile installedFileTable[installedFileCount] = {
    {"THEQUIL.EXE", 0, 1, {1, 1, 1, 1}, 0},    {"RESDIR.DAT", 0, 1, {1, 1, 1, 1}, 0},
    {"MANUAL.DOC", 0, 1, {1, 1, 1, 1}, 0},     {"QUIL005.SAV", 0, 1, {1, 1, 1, 1}, 0},
    {"QUIL006.SAV", 0, 1, {1, 1, 1, 1}, 0},    {"QUIL007.SAV", 0, 1, {1, 1, 1, 1}, 0},
    {"QUIL008.SAV", 0, 1, {1, 1, 1, 1}, 0},    {"QUIL009.SAV", 0, 1, {1, 1, 1, 1}, 0},
    {"QUIL010.SAV", 0, 1, {1, 1, 1, 1}, 0},    {"QUILDEMO.LST", 0, 1, {1, 1, 1, 1}, 0},
    {"QDMO005.SAV", 0, 1, {1, 1, 1, 1}, 0},    {"QDMO006.SAV", 0, 1, {1, 1, 1, 1}, 0},
    {"QDMO007.SAV", 0, 1, {1, 1, 1, 1}, 0},    {"QDMO008.SAV", 0, 1, {1, 1, 1, 1}, 0},
    {"QDMO009.SAV", 0, 1, {1, 1, 1, 1}, 0},    {"QDMO010.SAV", 0, 1, {1, 1, 1, 1}, 0},
    {"QUIL001.RES", 0, 1, {1, 1, 1, 1}, 0},    {"QUIL002.RES", 0, 1, {0, 1, 1, 1}, 0},
    {"QUIL101.RES", 0, 1, {0, 0, 1, 1}, 0},    {"TRAILER.AVI", 0, 1, {0, 0, 0, 1}, 15},
    {"DTHLASER.AVI", 0, 1, {0, 1, 1, 1}, 903}, {"-----------", 0, 0, {0, 0, 0, 0}, 0},
};
char* discPath;
int32_t pendingDiscCutscene;
int32_t neededDiscMask;
int32_t discWaitReason;
int32_t pendingDiscLoadSlot;
int32_t pendingDiscSnapshot;
int32_t discTagReads;
int32_t lastCutscene;

// In set-up or no-disc mode the prefix is always empty (the current folder).
void GetFilePathPrefix(const char* fileName, char* out, size_t outSize) {
    if (setupMode || noDiscMode) {
        SetPrefix(out, outSize, "", "");
        return;
    }
    UseFirstDiscPathIfNone();
    if (OnDiscOnly(RowOfName(fileName)))
        SetPrefix(out, outSize, discPath, discFolder);
    else
        SetPrefix(out, outSize, installFolder, "");
}

// Unlike GetFilePathPrefix, setupMode does not force the current folder here.
void GetCutscenePathPrefix(int32_t number, char* out, size_t outSize) {
    UseFirstDiscPathIfNone();
    if (!noDiscMode && OnDiscOnly(RowOfCutscene(number)))
        SetPrefix(out, outSize, discPath, discFolder);
    else
        SetPrefix(out, outSize, installFolder, "");
}

int32_t IsCutsceneListed(int32_t number) {
    return RowOfCutscene(number)->discMask != 0 ? 1 : 0;
}

int32_t ReadDiscTag(const char* drivePath) {
    // Counted before the null check, so failed calls are counted too.
    ++discTagReads;
    if (drivePath == nullptr) return 0;
    std::string path = std::string(drivePath) + "QUILCD.TAG";
    std::FILE* file = PlatOpenFile(path.c_str(), "rb");
    if (file == nullptr) return 0;
    // Only the first byte matters; an empty file gives EOF and so 0.
    int byte = std::fgetc(file);
    std::fclose(file);
    if (byte == '1') return 1;
    if (byte == '2') return 2;
    return 0;
}

int32_t FindGameDisc(int32_t mask) {
    UseFirstDiscPathIfNone();
    // A mask with neither bit 0 nor bit 1 (bit 8 alone, say) counts as found without reading any
    // tag.
    if (noDiscMode || (mask & 3) == 0) return 1;
    // Two attempts, one per drive. Example: discPath = cd1Path, disc 2 in the second drive, mask
    // 2: attempt 0 reads 0 and swaps to cd2Path, attempt 1 reads 2 and keeps cd2Path. After two
    // misses discPath is back where it started.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int32_t disc = ReadDiscTag(discPath);
        if ((disc == 1 && (mask & 1)) || (disc == 2 && (mask & 2))) {
            lastUsedCD = disc;
            return 1;
        }
        discPath = discPath == cd1Path ? cd2Path : cd1Path;
    }
    return 0;
}

void PlayCutscene(int32_t number) {
    if (noDiscMode) {
        RequestCutscene(number);
        return;
    }
    UseFirstDiscPathIfNone();
    const InstalledFile* row = RowOfCutscene(number);
    // Starts at once when the row names no disc (this includes unlisted films via the end row),
    // when the film is on the hard disk, or when its disc is found.
    if ((row->discMask & 3) == 0 || OnHardDisk(row) || FindGameDisc(row->discMask)) {
        RequestCutscene(number);
        return;
    }
    neededDiscMask = row->discMask;
    pendingDiscCutscene = number;
    discWaitReason = 1;
    nextScene = insertDiscScreen;
}

int32_t CheckDiscForScene(int32_t scene) {
    UseFirstDiscPathIfNone();
    // Scenes below 300 need disc 1, later ones disc 2; install level 3 needs no disc. The load's
    // slot and snapshot are kept for the insert-disc screen, and the load request is cleared.
    int32_t mask = scene < 300 ? 1 : 2;
    if (installType == 3 || FindGameDisc(mask)) return 1;
    neededDiscMask = mask;
    discWaitReason = 2;
    pendingDiscLoadSlot = loadSlot;
    pendingDiscSnapshot = memorySnapshot;
    saveLoadRequest = saveLoadNone;
    nextScene = insertDiscScreen;
    return 0;
}

void ReleaseDiscFiles() {
    // Only install levels 0 and 1 keep disc streams open.
    if (noDiscMode || installType > 1) return;
    SetMusicTheme(0);
    // The sound lock stops the sound thread from reading streams while they close.
    PlatLockSound();
    StopMusic();
    for (int library = 100; library <= 254; ++library) {
        if (libraryStreams[library] == nullptr) continue;
        // A music stream that belongs to a library closes with that library and is not passed to
        // CloseResource below.
        if (libraryStreams[library] == musicStream) musicStream = nullptr;
        CloseResourceLibrary(library);
    }
    CloseResource(musicStream);
    musicStream = nullptr;
    streamFromLibrary = 0;
    if (installType < 1) CloseResourceLibrary(2);
    PlatUnlockSound();
}

void ResetDiscState() {
    // Every row, the end row included, loses its copy mark.
    for (InstalledFile& row : installedFileTable) row.copyMark = 0;
    discPath = nullptr;
    pendingDiscCutscene = neededDiscMask = discWaitReason = 0;
    pendingDiscLoadSlot = pendingDiscSnapshot = 0;
    discTagReads = 0;
    lastCutscene = 0;
}
