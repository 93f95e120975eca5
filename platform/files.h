// Files and folders by the game's own paths.
//
// A game path such as "S\ENG\FONT.RES", "..\SAVE\QUIL001.SAV" or
// "C:\THEQUIL.INI" is mapped to a host path: backslashes become slashes, a
// drive letter maps to the folder configured for it (C: to a per-user folder,
// never the file-system root), a path without a drive is taken from the
// current folder, and each component is matched to what is on disk without
// regard to case (through a cached directory index). ".." never climbs above
// the root it starts from. A path that begins with '/' is a host path already
// (the program's own folder); only its case is resolved.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int PLAT_MAX_PATH = 1024;

// Folder that drive `letter` ('A'..'Z', any case) maps to; nullptr or ""
// unmaps it. A drive without a folder cannot be opened. The file-system root
// is refused (false), so no drive reaches the whole host.
bool PlatSetDriveFolder(char letter, const char* hostFolder);
bool PlatGetDriveFolder(char letter, char* out, size_t size);  // false when unmapped

// Per-user folder for configuration (registry store, C: drive folder).
void PlatSetUserFolder(const char* hostFolder);
const char* PlatUserFolder();

// Maps a game path to a host path. Components that exist are given their case
// on disk; the rest are kept as typed. False when the path names an unmapped
// drive, is empty, or does not fit.
bool PlatMapPath(const char* gamePath, char* hostPath, size_t size);

// Opens a file with fopen modes ("rb", "wb", "at", ...); nullptr on failure.
std::FILE* PlatOpenFile(const char* gamePath, const char* mode);
// The size of an open file, -1 when it cannot be told; the position is left at the start.
int64_t PlatStreamSize(std::FILE* file);

bool PlatFileExists(const char* gamePath);    // a file (not a folder)
bool PlatFolderExists(const char* gamePath);  // a folder
int64_t PlatFileSize(const char* gamePath);   // -1 when not a readable file
bool PlatRemoveFile(const char* gamePath);
// Renames a file, replacing `to` when it exists (used to put files written to
// a temporary name in place).
bool PlatRenameFile(const char* from, const char* to);

// Folder results: pfFailed, pfOk, pfExists (PlatCreateFolder only).
enum PlatFolderResult { pfFailed = 0, pfOk = 1, pfExists = 2 };
int PlatCreateFolder(const char* gamePath);
bool PlatRemoveFolder(const char* gamePath);  // only an empty folder

// The current folder against which paths without a drive are taken.
// Starts as the process's working folder.
bool PlatChangeFolder(const char* gamePath);
void PlatGetCurrentFolder(char* hostPath, size_t size);

// Folder listing with a pattern: "FOLDER\*.*", "*.SNC", "QUIL???.SAV".
// '*' and '?' match without regard to case; "*.*" matches every name. Folder
// listings include "." and "..".
struct PlatFindData {
    char name[260];
    bool isFolder;
    uint64_t size;
};
struct PlatFind;
PlatFind* PlatFindFirst(const char* gamePattern, PlatFindData* out);  // nullptr: none or error
bool PlatFindNext(PlatFind* find, PlatFindData* out);
void PlatFindClose(PlatFind* find);

// Forgets the cached directory index (after files changed behind our back).
void PlatForgetFileIndex();

// ---- Set-up mode. While limited, every change (an open for writing or update, a creation,
// rename or deletion) is refused, as in a read-only folder, unless the path lies in the
// per-user folder or a folder named with PlatAllowChangesIn; links are followed before the
// comparison. Turning the limit on or off forgets the named folders.
void PlatLimitChanges(bool on);
bool PlatAllowChangesIn(const char* gameFolder);  // false when it cannot be mapped
// True when the path (followed through its links) lies in the per-user folder.
bool PlatInUserFolder(const char* gamePath);
// Gives the file `to` the execute permission of `from`: execute for whoever may read `to` when
// `from` is executable, else for none. False when either is missing or `to` may not change.
bool PlatCopyExecutePermission(const char* from, const char* to);

// ---- Failure injection, for tests only (tests run as root, where permissions
// cannot make a folder unwritable or a disk full). PlatResetForTests and
// PlatClearFileFailures forget every injected failure.
//
// Opens for writing or update (a mode with 'w', 'a' or '+') of any file under
// `gameFolder` (mapped now; the folder itself and all below it) give nullptr,
// as for a read-only folder. Each call adds one folder. False when the folder
// cannot be mapped.
bool PlatInjectWriteOpenFailure(const char* gameFolder);
// A disk that fills up: after `skip` opens for writing or update that go
// through untouched, each of the next `count` such opens gives a file that
// takes its first `bytes` bytes and fails every write after them (fwrite
// short, ferror set, or fclose gives EOF when the bytes were still buffered).
void PlatInjectShortWrite(int64_t bytes, int count = 1, int skip = 0);
// A read error (not the end of the file): each of the next `count` files
// opened for reading only gives its first `bytes` bytes, then every read fails
// with ferror set and feof clear.
void PlatInjectReadError(int64_t bytes, int count = 1);
// Opens for reading only of the file `gamePath` (or of any file under it, for a
// folder) give nullptr, as for a file whose permissions refuse reading; the file
// still exists. False when the path cannot be mapped.
bool PlatInjectReadOpenFailure(const char* gamePath);
void PlatClearFileFailures();
