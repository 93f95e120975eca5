/*
 * Writes a file whole under a temporary name and renames it over the target only when every write
 * and the close succeeded; on any failure the temporary file is deleted and the old file stays.
 */
#include "state/replace_file.h"

#include "platform/files.h"

std::FILE* OpenReplacement(const char* path, const char* mode, char* temporary, size_t size) {
    const int length = std::snprintf(temporary, size, "%s.TMP", path);
    // A failed or truncated name opens nothing, so no file is left behind under a cut-off name.
    if (length < 0 || static_cast<size_t>(length) >= size) return nullptr;
    return PlatOpenFile(temporary, mode);
}

ReplaceResult FinishReplacement(std::FILE* file, const char* temporary, const char* path,
                                bool written) {
    ReplaceResult result = written && !std::ferror(file) ? rrOk : rrWriteFailed;
    if (std::fclose(file) != 0) result = rrWriteFailed;
    if (result == rrOk && !PlatRenameFile(temporary, path)) result = rrRenameFailed;
    if (result != rrOk) PlatRemoveFile(temporary);
    return result;
}
