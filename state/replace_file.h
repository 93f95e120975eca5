// Files written whole under a temporary name in the same folder and renamed over the
// old file only when complete, so a failed write never destroys the file it replaces.
#pragma once
#include <cstddef>
#include <cstdio>

// Opens "<path>.TMP" for writing ("wb" or "wt"); its name goes into `temporary`.
// nullptr when it cannot be opened.
std::FILE* OpenReplacement(const char* path, const char* mode, char* temporary, size_t size);

enum ReplaceResult {
    rrOk,
    rrWriteFailed,   // a write or the close failed: the old file is kept
    rrRenameFailed,  // written, but could not be put in place: the old file is kept
};
// Closes the file and, when every write succeeded (`written`) and the close did too,
// renames it over `path`; otherwise removes the temporary file.
ReplaceResult FinishReplacement(std::FILE* file, const char* temporary, const char* path,
                                bool written);
