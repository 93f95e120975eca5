// Set-up mode's limit on changes: writes, creations, renames and deletions only inside the
// per-user folder and the folders the set-up names. Paths are compared after their links are
// followed, so a link cannot lead a change out of an allowed folder.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform_internal.h"

namespace {

std::mutex limitMutex;
bool limited = false;
std::vector<std::string> allowedFolders;  // resolved host folders

// The host path with the links of its longest existing part followed.
std::string Resolved(const std::string& host) {
    std::string prefix = host, rest;
    while (true) {
        char buf[PATH_MAX];
        if (realpath(prefix.c_str(), buf)) {
            std::string out = buf;
            if (!rest.empty()) out += (out == "/" ? "" : "/") + rest;
            return out;
        }
        size_t slash = prefix.find_last_of('/');
        if (slash == std::string::npos || prefix == "/") return host;
        const std::string last = prefix.substr(slash + 1);
        rest = rest.empty() ? last : last + "/" + rest;
        prefix = slash == 0 ? "/" : prefix.substr(0, slash);
    }
}

bool Inside(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    if (folder == "/") return true;
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

bool InUserFolder(const std::string& resolved) {
    const std::string user = PlatUserFolder();
    return !user.empty() && Inside(resolved, Resolved(user));
}

}  // namespace

void PlatLimitChanges(bool on) {
    std::lock_guard<std::mutex> hold(limitMutex);
    limited = on;
    allowedFolders.clear();
}

bool PlatAllowChangesIn(const char* gameFolder) {
    std::string host;
    if (!PlatMapToHost(gameFolder, &host)) return false;
    std::string resolved = Resolved(host);
    std::lock_guard<std::mutex> hold(limitMutex);
    allowedFolders.push_back(resolved);
    return true;
}

bool PlatInUserFolder(const char* gamePath) {
    std::string host;
    return PlatMapToHost(gamePath, &host) && InUserFolder(Resolved(host));
}

bool PlatChangeAllowed(const std::string& host) {
    {
        std::lock_guard<std::mutex> hold(limitMutex);
        if (!limited) return true;
    }
    const std::string resolved = Resolved(host);
    if (InUserFolder(resolved)) return true;
    std::lock_guard<std::mutex> hold(limitMutex);
    for (const std::string& folder : allowedFolders)
        if (Inside(resolved, folder)) return true;
    return false;
}

bool PlatCopyExecutePermission(const char* from, const char* to) {
    std::string hostFrom, hostTo;
    struct stat source {
    }, target{};
    if (!PlatMapToHost(from, &hostFrom) || !PlatMapToHost(to, &hostTo) ||
        stat(hostFrom.c_str(), &source) != 0 || stat(hostTo.c_str(), &target) != 0 ||
        !S_ISREG(target.st_mode) || !PlatChangeAllowed(hostTo))
        return false;
    // Execute for those who may read the copy when the source has it at all, else for none.
    mode_t mode = target.st_mode & 07777 & ~mode_t{0111};
    if (source.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) mode |= (mode & 0444) >> 2;
    return (mode == (target.st_mode & 07777)) || chmod(hostTo.c_str(), mode) == 0;
}
