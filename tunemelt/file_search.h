// Directory search in the current folder: plain files whose names match a pattern with * and ?,
// without regard to case, sorted by name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FoundFile {
    std::string name;
    int64_t size;
};

bool MatchPattern(const char* pattern, const char* name);
std::vector<FoundFile> FindFiles(const char* pattern);
