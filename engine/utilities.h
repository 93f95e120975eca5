// Thin file, drive, registry and program operations for start-up, the
// enter-scene switch and the set-up screen. Each reports success by its result
// and never shows or logs an error. Folder paths are game paths without a
// trailing separator.
#pragma once
#include <cstddef>
#include <cstdint>

// Free kilobytes of a fixed or remote drive ("C:\"), capped at 1,000,000,000;
// -1 for any other drive type or when the free space cannot be read.
int32_t GetDriveFreeKB(const char* root);

// The buffer is preset to "err" ("" when size <= 3), then gets the volume
// label. Nonzero on success; on failure the preset stays.
int GetVolumeLabel(const char* root, char* buf, size_t size);

int ChangeFolder(const char* folder);  // nonzero on success
int CreateFolder(const char* folder);  // 1 created, 2 already there, 0 failed
int RemoveFolder(const char* folder);  // only an empty folder; nonzero on success
int RemoveFile(const char* path);      // nonzero on success

// Deletes every file in the folder (subfolders are left alone), then tries to
// remove the folder itself. 1 once the folder could be listed; 0 when it
// cannot be listed, and 0 without touching anything for a drive root or the
// file-system root.
int DeleteFolderContents(const char* folder);

// True for a folder that must never be emptied: empty, the file-system root or
// the folder a drive letter maps to, however the path is spelled.
bool IsDriveOrFileSystemRoot(const char* folder);

// 1 when the path's length is at least 1 and below the buffer size, else 0
// (and the buffer is left alone).
int GetWindowsFolder(char* buf, size_t size);
int GetShortPath(const char* longPath, char* buf, size_t size);

// Starts a program with an explicit argument vector (argv[0] is its own name,
// the vector ends with nullptr); never through a shell. 1 when it started.
int RunProgram(const char* program, const char* const* argv);

// The buffer is cleared, then gets the default value of the key under
// HKEY_LOCAL_MACHINE, or, when that cannot be read, under HKEY_CURRENT_USER.
// 1 on success.
int ReadRegistryString(const char* keyPath, char* buf, size_t size);

// Sets the default value of the key under HKEY_LOCAL_MACHINE (creating the
// key). The registry's error code, 0 on success.
int WriteRegistryString(const char* keyPath, const char* text);

// Deletes the key under HKEY_LOCAL_MACHINE. The registry's error code.
int DeleteRegistryKey(const char* keyPath);

// The user's Start-menu programs folder. The buffer is preset to "1a2s3d4f".
// 1 on success.
int GetProgramsFolder(char* buf, size_t size);

// Closes open Explorer windows: nothing to do on the host.
void CloseExplorerWindows();

// Makes the program groups that SETUP.INI in the Windows folder describes, through the
// platform's own converter in place of "grpconv -o" (nothing is started). 1 on success.
int ConvertProgramGroups();
// Gives the copy `to` the execute permission of `from`. 1 on success.
int CopyExecutePermission(const char* from, const char* to);
// 1 when the folder lies in the per-user folder.
int IsInUserFolder(const char* folder);
// Set-up mode changes nothing outside the per-user folder and the folders named here. 1 when
// the folder could be named.
int AllowChangesIn(const char* folder);
