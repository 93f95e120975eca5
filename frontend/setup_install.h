// The work behind the set-up screen's pages: the level repair, the fresh install, the
// reinstall, one copy step a frame, the registry values, the program-group step and the
// uninstall. Only the table's files, THEQUIL.INI, the checked install folder and the program
// group are ever removed.
#pragma once
#include <cstdint>

// A folder text below a drive: not empty, no empty, "." or ".." component (components are
// separated by '\'), none of : * ? " < > / | and no control character.
bool SetupFolderTextUsable(const char* folder);
// An install path read back from the registry: a drive letter, ":\" and a usable folder text.
bool InstallPathUsable(const char* path);

// Enter case, an install found with a bad level: only the level-0 files stay; level 0 is
// recorded.
void RepairInstallLevel();
// Install on page 2: the folder made, the copy started (page 3), or the folder error.
void StartFreshInstall();
// Install on page 11: the files of the old level that the new one lacks removed (all of the
// level when it is chosen again), the copy started.
void StartReinstall();
// One step of the copy on page 3: at most one 64 KB chunk or one skipped row.
void CopyStep();
// One frame of page 4.
void ProgramGroupStep();
// Page 13.
void Uninstall();

// Closes the copy's files, if open (tests).
void CloseCopyFiles();
