// The one routine for unrecoverable errors, and the error log ERROR.LOG.
#pragma once
#include <cstdint>

extern int32_t closingAfterError;  // set by the first error that closes the program

// Formats the message, appends it to ERROR.LOG and, unless /noerr is given,
// marks the program as closing and asks the window to close. Always returns.
void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
