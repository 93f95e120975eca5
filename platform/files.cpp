// File and folder operations on game paths.
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform_internal.h"

// False when the game path cannot be mapped or the host path has no status.
static bool Stat(const char* gamePath, std::string* host, struct stat* st) {
    return PlatMapToHost(gamePath, host) && stat(host->c_str(), st) == 0;
}

std::FILE* PlatOpenFile(const char* gamePath, const char* mode) {
    std::string host;
    if (!mode || !PlatMapToHost(gamePath, &host)) return nullptr;
    bool writes = std::strpbrk(mode, "wa+") != nullptr;
    // A write open on a folder, or on a path PlatChangeAllowed refuses, fails before the file is
    // touched.
    if (writes) {
        struct stat st {};
        if (stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
        if (!PlatChangeAllowed(host)) return nullptr;
    }
    std::FILE* f = PlatOpenHostFile(host, mode);
    // Writing may create a file, so the parent's cached index is forgotten and later look-ups by
    // case see the new name.
    if (f && writes) PlatForgetFolderIndex(PlatHostParent(host));
    // A folder opens for reading on the host; the game never reads one as a file (the
    // descriptor's own status, no second look-up of the path).
    struct stat st {};
    // A wrapped test stream has no descriptor (fileno below 0), so its status comes from stat on
    // the path instead.
    const bool known =
        f && !writes && (fileno(f) >= 0 ? fstat(fileno(f), &st) : stat(host.c_str(), &st)) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

int64_t PlatStreamSize(std::FILE* file) {
    if (!file) return -1;
    struct stat st {};
    const int fd = fileno(file);
    // For a regular file the size comes from fstat and the stream is rewound, leaving the same
    // position as the seek path below.
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
        return static_cast<int64_t>(st.st_size);
    }
    // A file with no descriptor of its own (the test failures' wrapper): by seeking.
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return length;
}

bool PlatFileExists(const char* gamePath) {
    std::string host;
    struct stat st {};
    return Stat(gamePath, &host, &st) && S_ISREG(st.st_mode);
}

bool PlatFolderExists(const char* gamePath) {
    std::string host;
    struct stat st {};
    return Stat(gamePath, &host, &st) && S_ISDIR(st.st_mode);
}

int64_t PlatFileSize(const char* gamePath) {
    std::string host;
    struct stat st {};
    if (!Stat(gamePath, &host, &st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool PlatRemoveFile(const char* gamePath) {
    std::string host;
    struct stat st {};
    // Folders are refused here; PlatRemoveFolder deals with them.
    if (!Stat(gamePath, &host, &st) || S_ISDIR(st.st_mode) || !PlatChangeAllowed(host))
        return false;
    if (unlink(host.c_str()) != 0) return false;
    PlatForgetFolderIndex(PlatHostParent(host));
    return true;
}

bool PlatRenameFile(const char* from, const char* to) {
    std::string hostFrom, hostTo;
    struct stat st {};
    // Only the source must exist and not be a folder; the destination only has to map, and rename
    // replaces it when it exists.
    if (!Stat(from, &hostFrom, &st) || S_ISDIR(st.st_mode)) return false;
    if (!PlatMapToHost(to, &hostTo)) return false;
    if (!PlatChangeAllowed(hostFrom) || !PlatChangeAllowed(hostTo)) return false;
    if (std::rename(hostFrom.c_str(), hostTo.c_str()) != 0) return false;
    // Both parents' indexes are forgotten, since the name leaves one folder and appears in the
    // other.
    PlatForgetFolderIndex(PlatHostParent(hostFrom));
    PlatForgetFolderIndex(PlatHostParent(hostTo));
    return true;
}

int PlatCreateFolder(const char* gamePath) {
    std::string host;
    if (!PlatMapToHost(gamePath, &host)) return pfFailed;
    struct stat st {};
    // An existing folder gives pfExists; an existing file of that name gives pfFailed.
    if (stat(host.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? pfExists : pfFailed;
    if (!PlatChangeAllowed(host)) return pfFailed;
    if (mkdir(host.c_str(), 0777) != 0) return pfFailed;
    PlatForgetFolderIndex(PlatHostParent(host));
    return pfOk;
}

bool PlatRemoveFolder(const char* gamePath) {
    std::string host;
    struct stat st {};
    if (!Stat(gamePath, &host, &st) || !S_ISDIR(st.st_mode) || !PlatChangeAllowed(host))
        return false;
    if (rmdir(host.c_str()) != 0) return false;
    // The removed folder's own index is forgotten as well as its parent's, so no cached listing of
    // it outlives it.
    PlatForgetFolderIndex(host);
    PlatForgetFolderIndex(PlatHostParent(host));
    return true;
}

// A sorted snapshot of the matching entries, taken when the search starts; next is the index
// PlatFindNext returns from.
struct PlatFind {
    std::vector<PlatFindData> entries;
    size_t next = 0;
};

PlatFind* PlatFindFirst(const char* gamePattern, PlatFindData* out) {
    if (!gamePattern || !out) return nullptr;
    std::string path = gamePattern;
    size_t cut = path.find_last_of("\\/");
    std::string folder, pattern;
    if (cut == std::string::npos) {
        // "*.SNC" or "C:*.SNC": the current folder (of that drive).
        bool drive = path.size() >= 2 && path[1] == ':';
        folder = drive ? path.substr(0, 2) + "." : std::string(".");
        pattern = drive ? path.substr(2) : path;
    } else {
        // The folder keeps its trailing separator; a bare root "\" or "C:\" gets "." added so it
        // maps as that root folder: "C:\*.*" lists "C:\.".
        folder = path.substr(0, cut + 1);
        if (folder.size() == 1 || (folder.size() == 3 && folder[1] == ':')) folder += ".";
        pattern = path.substr(cut + 1);
    }
    std::string host;
    // An empty pattern, as in "SAVE\", finds nothing.
    if (pattern.empty() || !PlatMapToHost(folder.c_str(), &host)) return nullptr;
    DIR* dir = opendir(host.c_str());
    if (!dir) return nullptr;
    PlatFind* find = new PlatFind;
    while (struct dirent* e = readdir(dir)) {
        size_t length = std::strlen(e->d_name);
        // Names too long for PlatFindData.name (259 characters and the zero) are skipped rather
        // than cut.
        if (length >= sizeof out->name || !PlatWildcardMatch(pattern.c_str(), e->d_name)) continue;
        PlatFindData data{};
        std::memcpy(data.name, e->d_name, length + 1);
        struct stat st {};
        std::string full = host;
        if (full != "/") full.push_back('/');
        full.append(e->d_name, length);
        // When stat fails the entry is still listed, as a file of size 0.
        if (stat(full.c_str(), &st) == 0) {
            data.isFolder = S_ISDIR(st.st_mode);
            data.size = data.isFolder ? 0 : static_cast<uint64_t>(st.st_size);
        }
        find->entries.push_back(data);
    }
    closedir(dir);
    // Sorted by byte value, so the order does not depend on readdir: "B" comes before "a".
    std::sort(find->entries.begin(), find->entries.end(),
              [](const PlatFindData& a, const PlatFindData& b) {
                  return std::strcmp(a.name, b.name) < 0;
              });
    // The first match goes straight to out; with no match the handle is freed and nullptr
    // returned, so callers close only non-null handles.
    if (!PlatFindNext(find, out)) {
        delete find;
        return nullptr;
    }
    return find;
}

bool PlatFindNext(PlatFind* find, PlatFindData* out) {
    if (!find || find->next >= find->entries.size()) return false;
    *out = find->entries[find->next++];
    return true;
}

void PlatFindClose(PlatFind* find) {
    delete find;
}
