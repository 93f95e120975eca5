/*
 * Lists the plain files of the current folder whose names match a pattern with * and ?, ignoring
 * case, together with their sizes, sorted by name.
 */
#include "tunemelt/file_search.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

bool MatchPattern(const char* pattern, const char* name) {
    if (*pattern == 0) return *name == 0;
    if (*pattern == '*') {
        // A star tries every tail of the name, the empty tail last. For example, "*.SNC" matches
        // "song.snc" once the tail is ".snc".
        for (const char* rest = name;; rest++) {
            if (MatchPattern(pattern + 1, rest)) return true;
            if (*rest == 0) return false;
        }
    }
    if (*name == 0) return false;
    if (*pattern != '?' && std::toupper(static_cast<unsigned char>(*pattern)) !=
                               std::toupper(static_cast<unsigned char>(*name))) {
        return false;
    }
    return MatchPattern(pattern + 1, name + 1);
}

std::vector<FoundFile> FindFiles(const char* pattern) {
    std::vector<FoundFile> found;
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;  // hidden
        std::error_code typeError;
        // Symbolic links are skipped even when they point at a plain file.
        if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
        if (!MatchPattern(pattern, name.c_str())) continue;
        std::error_code sizeError;
        auto size = entry.file_size(sizeError);
        // A size that cannot be read counts as 0.
        found.push_back({name, sizeError ? 0 : static_cast<int64_t>(size)});
    }
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}
