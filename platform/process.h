// The program itself and starting other programs. Programs are started with
// an explicit argument vector, never through a shell.
#pragma once
#include <cstddef>
#include <cstdint>

// Full file name of the running program. Set from argv[0] at start-up
// (QUIL_PROGRAM_NAME overrides it, e.g. "SETUP.EXE" to run set-up mode);
// tests can set any name.
void PlatSetProgramFileName(const char* path);
bool PlatGetProgramFileName(char* buf, size_t size);

// Starts `program` (a game path; "NAME.EXE" also finds a host program "name"
// beside it) with argv[0..n-1] (argv ends with nullptr; argv[0] is the
// program's own name), in the platform's current folder (PlatChangeFolder).
// Returns a process id above 0, or 0 when it did not start.
int PlatStartProgram(const char* program, const char* const* argv);
// Waits for a started program; false when it cannot be waited for.
bool PlatWaitProgram(int pid, int* exitCode);

// The Windows folder as a game path ("C:\WINDOWS", which the platform creates at start in
// the per-user folder); tests may name another (nullptr: the default).
bool PlatGetWindowsFolder(char* buf, size_t size);
void PlatSetWindowsFolder(const char* gamePath);
// The host has no short names: the path is copied as given when it fits.
bool PlatGetShortPath(const char* path, char* buf, size_t size);

// A hook for a process that ends through exit() while the program still runs, without its
// own shut-down: the X library ends the program so when the display's connection is lost.
// The hook runs once, at that exit; nullptr takes it away (the shut-down has begun).
void PlatOnExitWithoutShutDown(void (*hook)());

// Calls that would change system-wide settings: no-ops on the host.
enum PlatPriority { ppNormal = 0, ppHigh = 1, ppTimeCritical = 2 };
void PlatSetProcessPriority(int priority);
void PlatSetThreadPriority(int priority);
void PlatCloseExplorerWindows();
void PlatSetAutorunPolicy(uint32_t value);
