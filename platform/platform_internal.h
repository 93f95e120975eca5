// Shared by the platform's own files only.
#pragma once
#include <cstdio>
#include <string>

// Back to a fresh state (PlatResetForTests and PlatInit).
void PlatResetFiles(const std::string& currentFolder);
void PlatResetDrives();
void PlatResetMessageBoxes();
void PlatResetWindow();
void PlatResetDisplay();
void PlatResetRunControls(bool fromEnvironment);

// Host path helpers.
std::string PlatAbsoluteHostPath(const std::string& path);  // made absolute, no trailing '/'
bool PlatMakeHostFolders(const std::string& path);          // like mkdir -p

// Game path to host path (see files.h); the file lock is taken inside.
bool PlatMapToHost(const char* gamePath, std::string* host);
// The folder part of a host path ("/a/b/c" -> "/a/b").
std::string PlatHostParent(const std::string& host);
// Drops the cached index of a host folder after we changed it.
void PlatForgetFolderIndex(const std::string& hostFolder);
// fopen of a host path as PlatOpenFile makes it, with the failures tests inject.
std::FILE* PlatOpenHostFile(const std::string& host, const char* mode);

// False for a change (write, creation, rename, deletion) of a host path that set-up mode's
// limit refuses (files.h, PlatLimitChanges).
bool PlatChangeAllowed(const std::string& host);

// Case-insensitive wildcard match with '*' and '?' ("*.*" matches every name).
bool PlatWildcardMatch(const char* pattern, const char* name);
