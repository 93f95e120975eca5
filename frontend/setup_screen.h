// Scene 51, the set-up screen: the screen the program opens on in set-up mode. It installs the
// game from the disc folder into a folder on a drive at one of four install levels, registers
// it and makes its program group; when the game is installed already it starts it, reinstalls
// it at another level or uninstalls it. setupState is the page; the file, registry and group
// work behind the pages is in setup_install.cpp.
//
// The set-up's path text is setupPathText (engine/winmain.h): the folder typed on page 2
// (below the chosen drive), the install path read from the registry on pages 11-14, and the
// folder the shut-down starts the installed game from.
#pragma once
#include <cstddef>
#include <cstdint>

#include "frontend/setup_words.h"

// The KB each install level needs: 1. Minimal to 4. Complete.
constexpr int32_t installLevelCount = 4;
constexpr int32_t installLevelSizes[installLevelCount] = {61440, 71680, 153600, 225280};

constexpr size_t setupTextSize = 256;
constexpr size_t driveLabelSize = 32;  // "C:  100.0 Mb" and more
constexpr int32_t maxFolderTextLength = 123;

extern int32_t installDrive;            // 0..25 for A..Z, -1 none chosen or found
extern int32_t neededKB;                // KB the chosen level needs (page 2) or adds (page 11)
extern int32_t setupRow;                // the row of installedFileTable the copy is at
extern int32_t copySource, copyTarget;  // -2 no file open, -1 failed, 0 open
extern char neededText[setupTextSize];
extern char driveLabels[26][driveLabelSize];
extern char targetDriveText[setupTextSize];
extern char setupStatusText[setupTextSize];  // first status line of pages 3 and 4
extern char setupErrorText[setupTextSize];   // second status line; a copy with one stops
extern char copyPercentText[setupTextSize];

// The registry key of the install and its three subkeys.
extern const char* const setupRegistryKey;  // "Software\Tarnvale - The Quil"
extern const char* const installTypeKey;
extern const char* const cd1PathKey;
extern const char* const cd2PathKey;

// The closing message of a fresh install, which leaves through FatalError.
extern const char* const setupInstalledMessage;

// The enter case of scene 51.
void EnterSetupScreen(int32_t scene);
// The scene script of scene 51. 0.
int32_t SetupScreen();
// The set-up's chapter tick: the first of the game tick's chapter ticks; it does nothing.
void SetupChapterTick();

// The panel texts (pages 1, 5, 11, 12 and 14).
extern const char* const setupAgreementText;
extern const char* const setupInstalledText;
extern const char* const setupAlreadyInstalledText;
extern const char* const setupUninstallWarningText;
extern const char* const setupFilesRemainedText;

// The plain globals back to their values at start, files closed (tests).
void ResetSetupScreen();
