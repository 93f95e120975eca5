// The program's entry: switches, program-name modes, registry, the one
// running copy, the window, the devices, the start-up chain, the main loop and
// the ordered shut-down with its statistics box.
#pragma once
#include <cstddef>
#include <cstdint>

// Room for any path the platform can map, with "QUILCD" and a separator added.
// (The film folder aviPath is the cutscene player's setting.)
constexpr size_t kShellPathSize = 1024;

extern char installFolder[kShellPathSize];  // base folder of data files and cutscenes
// The program's folder, or the /path word, with its final separator: the folder the set-up
// was started from. Set once at start-up.
extern char baseFolder[kShellPathSize];
extern char cd1Path[kShellPathSize];  // candidate paths of the game discs
extern char cd2Path[kShellPathSize];
extern char setupPathText[kShellPathSize];  // set-up screen: the folder of the game to start
extern int32_t installType;                 // 0..3; -1 none in the registry; -2 bad value
extern int32_t driveFreeKB[26];             // set-up mode: free KB of drives A..Z, -1 others
extern int32_t windowActive;                // 1 while active with the devices set up
extern uint32_t sessionEndTick;             // tick count at the end; 0 until set
extern uint32_t savedAutorunPolicy;         // 0x10000 or more: nothing saved

extern const char* const kWindowClassName;  // "Tarnvale: The Quil"

// The program's main function: 1 after a normal run, 0 when start-up stops
// early, the last message's parameter when the back buffer cannot be locked.
int32_t WinMain(const char* commandTail);

// Start-up steps, in order (WinMain runs them; tests run them one by one).
// Switches, program name, folders and the registry: false when the registry
// check stops the program.
bool ReadStartupSettings(const char* commandTail);
// The one running copy, the window and the devices: false to stop early.
bool OpenGameWindow();
// Autorun, set-up drives, the game, colour tables, resources, sound thread.
void StartGame();
// The ordered shut-down after the quit message; returns 1.
int32_t ShutDownProgram();

// 0: save the user's autorun policy and switch autorun off; 1: write it back.
void SetAutorunPolicy(int mode);
// Writes the saved policy back once (shut-down, window destroyed, early exit).
void RestoreAutorunPolicy();

// Every word of the shell back to its state at program start (tests).
void ResetShellState();
