// The one routine for unrecoverable errors, and the error log ERROR.LOG.
#pragma once
#include <cstddef>
#include <cstdint>

// Large enough for every text the game makes here, the exit statistics
// (about 350 characters) included; only longer texts are cut.
constexpr size_t kErrorTextSize = 1024;
constexpr size_t kScratchTextSize = 260;

extern char errorText[kErrorTextSize];      // the last error's text; also the exit box's text
extern char scratchText[kScratchTextSize];  // scratch text for short formatted parts
extern int32_t closingAfterError;           // set by the first error that closes the program

// Formats the message, appends it to ERROR.LOG and, unless /noerr is given,
// marks the program as closing and asks the window to close. Always returns.
// An empty format gives the goodbye text instead of an error.
void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats the message and appends it, with a line end, to ERROR.LOG as FatalError does, for
// a fault the game survives: the program goes on and closingAfterError is left alone.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
