// Game paths to host paths, with a cached index of folder entries for the
// case-insensitive lookup of every component.
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/platform_internal.h"

namespace {

// Snapshot of one host folder's entries: `names` owns the strings, `exact` and `folded` hold
// indexes into `names`, and `modified` is the folder's time stamp when read, which ResolveName
// compares with a fresh stat to decide whether a missed name means the folder has changed.
struct FolderIndex {
    std::vector<std::string> names;
    // Each name as it is, and each name folded to lower case with the first entry that folds
    // to it: a look-up is two hash probes, not a walk over the folder.
    std::unordered_map<std::string, size_t> exact, folded;
    struct timespec modified;
};

// Guards userFolder, driveFolders, currentFolder and folderIndex; MapLocked and the helpers it
// calls expect the caller to hold it already.
std::mutex pathMutex;
std::string userFolder;
// One absolute host folder per drive letter, indexed by letter - 'a'; empty means the drive is not
// mapped. PlatSetDriveFolder never stores "/" here.
std::string driveFolders[26];
// An absolute host path that game paths without a drive or leading '/' are taken against;
// PlatChangeFolder replaces it only with an existing directory.
std::string currentFolder = "/";
std::unordered_map<std::string, FolderIndex> folderIndex;
// Once the cache holds this many folders, ResolveName drops all of them before adding the next
// one, rather than evicting a single folder.
constexpr size_t maxIndexedFolders = 4096;

// ASCII only: bytes outside 'A'..'Z', including every byte of a multi-byte UTF-8 character, are
// left as they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

std::string Folded(std::string name) {
    for (char& c : name) c = Lower(c);
    return name;
}

// Neither failure path (not a directory, or cannot be opened) touches `out`. "." and ".." are left
// out.
bool ReadFolder(const std::string& folder, FolderIndex* out) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    out->names.clear();
    out->exact.clear();
    out->folded.clear();
    // The time stamp is taken before the entries are read, so a change made during the read leaves
    // a newer time on disk and forces a reread later.
    out->modified = st.st_mtim;
    while (struct dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
            out->names.push_back(e->d_name);
    }
    closedir(dir);
    // emplace keeps the first index for a key: with "Readme" and "README" both present, "readme"
    // resolves to whichever one readdir returned first.
    for (size_t i = 0; i < out->names.size(); ++i) {
        out->exact.emplace(out->names[i], i);
        out->folded.emplace(Folded(out->names[i]), i);
    }
    return true;
}

// An exact match wins over a folded one, so with "a" and "A" both present each resolves to itself.
// The returned pointer points into `index.names` and is valid only until that index is erased or
// replaced.
const std::string* FindName(const FolderIndex& index, const std::string& name) {
    auto same = index.exact.find(name);
    if (same != index.exact.end()) return &index.names[same->second];
    auto folded = index.folded.find(Folded(name));
    return folded != index.folded.end() ? &index.names[folded->second] : nullptr;
}

// The entry of `folder` named `name` in any case; `name` itself when none.
std::string ResolveName(const std::string& folder, const std::string& name) {
    // A cached hit returns without touching the disk. A miss checks whether the folder has changed
    // before rereading it. For example, a file "Save.dat" created after caching makes a look-up of
    // "SAVE.DAT" miss, the time stamp then differs, and the reread finds "Save.dat".
    auto it = folderIndex.find(folder);
    if (it != folderIndex.end()) {
        if (const std::string* n = FindName(it->second, name)) return *n;
        struct stat st {};
        // The folder is gone: its entry is dropped and the name passes through unchanged.
        if (stat(folder.c_str(), &st) != 0) {
            folderIndex.erase(it);
            return name;
        }
        // An unchanged folder is trusted unless it changed within the last
        // seconds, where a coarse file-system clock could hide a change.
        bool unchanged = st.st_mtim.tv_sec == it->second.modified.tv_sec &&
                         st.st_mtim.tv_nsec == it->second.modified.tv_nsec;
        // The miss stands only when the time stamp is identical and more than two seconds old; the
        // name is then returned as given, for instance for a file about to be created.
        if (unchanged && std::time(nullptr) - st.st_mtim.tv_sec > 2) return name;
        folderIndex.erase(it);
    }
    FolderIndex fresh;
    // A folder that cannot be read is not cached, so the next look-up tries again.
    if (!ReadFolder(folder, &fresh)) return name;
    // When the limit is reached, the whole cache is cleared.
    if (folderIndex.size() >= maxIndexedFolders) folderIndex.clear();
    // The reference refers to the map's stored copy, so the pointer from FindName stays valid
    // until it is copied on the next line.
    auto& slot = folderIndex[folder] = std::move(fresh);
    if (const std::string* n = FindName(slot, name)) return *n;
    return name;
}

// Appends the first `count` parts with exactly one '/' between each: "/" with {a,b} gives "/a/b",
// "/g" with {x} gives "/g/x", and an empty root with no parts gives "/".
std::string Join(const std::string& root, const std::vector<std::string>& parts, size_t count) {
    std::string out = root;
    for (size_t i = 0; i < count; ++i) {
        if (out.empty() || out.back() != '/') out += '/';
        out += parts[i];
    }
    return out.empty() ? "/" : out;
}

// The mapped drive whose folder holds `host`, or -1.
int DriveOf(const std::string& host) {
    // The longest mapped folder that is `host` itself or a prefix of it ending at a '/'. With
    // c="/g" and d="/g/cd", "/g/cd/x" belongs to d, but "/g/cdx" belongs to c, because the
    // character after "/g/cd" is 'x' and not '/'.
    int best = -1;
    size_t bestLength = 0;
    for (int d = 0; d < 26; ++d) {
        const std::string& f = driveFolders[d];
        if (f.empty()) continue;
        bool inside = host == f || (host.size() > f.size() && host.compare(0, f.size(), f) == 0 &&
                                    host[f.size()] == '/');
        if (inside && f.size() > bestLength) {
            best = d;
            bestLength = f.size();
        }
    }
    return best;
}

// Components of `host` below `root` (host lies inside root).
std::vector<std::string> Below(const std::string& root, const std::string& host) {
    std::vector<std::string> parts;
    // Skips the root and the '/' after it; for "/" only the leading slash is skipped. Empty
    // components from "//" are dropped, and host == root gives no parts.
    size_t i = root == "/" ? 1 : root.size() + 1;
    while (i < host.size()) {
        size_t j = host.find('/', i);
        if (j == std::string::npos) j = host.size();
        if (j > i) parts.push_back(host.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

// Four forms are handled: a host path starting with '/', "X:" with a drive letter, a drive-rooted
// "\x", and a relative path. The form chooses the root and the starting components; then each
// remaining component is resolved in turn.
bool MapLocked(const char* gamePath, std::string* host) {
    if (!gamePath || !*gamePath) return false;
    std::string path = gamePath;
    // This test comes before backslashes become '/', so only a literal leading '/' marks a host
    // path. "\dir" turns into "/dir" afterwards and takes the drive-rooted branch below.
    bool hostPath = path[0] == '/';
    for (char& c : path)
        if (c == '\\') c = '/';

    std::string root;
    std::vector<std::string> parts;
    size_t rest = 0;
    if (hostPath) {
        root = "/";
    } else if (path.size() >= 2 && path[1] == ':' &&
               ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        int d = Lower(path[0]) - 'a';
        root = driveFolders[d];
        if (root.empty()) return false;
        rest = 2;
        bool rooted = path.size() > 2 && path[2] == '/';
        // "X:name", with no separator after the colon, continues from the current folder when that
        // folder lies on drive X; otherwise it starts at the drive's root.
        if (!rooted && DriveOf(currentFolder) == d) parts = Below(root, currentFolder);
    } else if (path[0] == '/') {
        int d = DriveOf(currentFolder);
        // A drive-rooted path uses the drive of the current folder, or C: when the current folder
        // lies on no mapped drive.
        root = d >= 0 ? driveFolders[d] : driveFolders['c' - 'a'];
        if (root.empty()) return false;
    } else {
        // A relative path starts from the current folder's components, whose case is already
        // correct on disk. The root is that folder's drive, or the host root when the current
        // folder is on no drive.
        int d = DriveOf(currentFolder);
        root = d >= 0 ? driveFolders[d] : std::string("/");
        parts = Below(root, currentFolder);
    }

    size_t resolved = parts.size();  // components already on disk with their case
    size_t i = rest;
    // `<=` also processes the text after the last separator. An empty piece from a doubled or
    // trailing separator is skipped below.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".") continue;
        // ".." never climbs above the root: "C:\..\x" maps to the C: folder plus "/x".
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            if (resolved > parts.size()) resolved = parts.size();
            continue;
        }
        if (resolved == parts.size()) {
            // Each component is matched without regard to case against the host folder built so
            // far. With root "/g/c", "C:\SAVE\GAME1.SAV" can therefore reach
            // "/g/c/save/game1.sav".
            part = ResolveName(Join(root, parts, parts.size()), part);
            ++resolved;
        }
        parts.push_back(part);
    }
    *host = Join(root, parts, parts.size());
    return true;
}

}  // namespace

// Purely lexical: symbolic links are not followed, and ".." at "/" stays at "/". A relative path
// is taken against the process's working folder, and the result is "" when getcwd fails.
std::string PlatAbsoluteHostPath(const std::string& path) {
    std::string out = path;
    if (out.empty() || out[0] != '/') {
        char cwd[PLAT_MAX_PATH];
        if (!getcwd(cwd, sizeof cwd)) return std::string();
        out = std::string(cwd) + "/" + out;
    }
    // Drop "." and ".." lexically and the trailing '/'.
    std::vector<std::string> parts = Below("/", out);
    std::vector<std::string> kept;
    for (auto& p : parts) {
        if (p == ".") continue;
        if (p == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(p);
    }
    return Join("/", kept, kept.size());
}

bool PlatMakeHostFolders(const std::string& path) {
    std::string abs = PlatAbsoluteHostPath(path);
    if (abs.empty()) return false;
    // Creates each prefix in turn. A prefix that already exists as a directory is accepted. Any
    // other failure returns false at once, and folders made before it are left in place.
    for (size_t i = 1; i <= abs.size(); ++i) {
        if (i == abs.size() || abs[i] == '/') {
            std::string part = abs.substr(0, i);
            if (mkdir(part.c_str(), 0777) != 0) {
                struct stat st {};
                if (stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
            }
        }
    }
    return true;
}

// "/a" and a name with no '/' both give "/".
std::string PlatHostParent(const std::string& host) {
    size_t slash = host.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return host.substr(0, slash);
}

void PlatForgetFolderIndex(const std::string& hostFolder) {
    std::lock_guard<std::mutex> hold(pathMutex);
    folderIndex.erase(hostFolder);
}

bool PlatMapToHost(const char* gamePath, std::string* host) {
    std::lock_guard<std::mutex> hold(pathMutex);
    return MapLocked(gamePath, host);
}

// Backtracking match: on a mismatch after a '*', the star takes one more name character and
// matching resumes there. Tracing "a*c" on "abxc": 'c' fails against 'b' and then 'x', then
// matches the final 'c'. '?' matches any one character, and trailing stars match nothing. "*.*" is
// a special case that also matches names with no '.'.
bool PlatWildcardMatch(const char* pattern, const char* name) {
    if (std::strcmp(pattern, "*.*") == 0) return true;
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && Lower(*pattern) == Lower(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

// The letter is folded to lower case. A null or empty folder unmaps the drive. The whole host root
// "/" is refused, as is a path that cannot be made absolute.
bool PlatSetDriveFolder(char letter, const char* hostFolder) {
    char l = Lower(letter);
    if (l < 'a' || l > 'z') return false;
    std::lock_guard<std::mutex> hold(pathMutex);
    if (!hostFolder || !*hostFolder) {
        driveFolders[l - 'a'].clear();
        return true;
    }
    std::string abs = PlatAbsoluteHostPath(hostFolder);
    if (abs.empty() || abs == "/") return false;
    driveFolders[l - 'a'] = abs;
    return true;
}

// Copies the folder with its NUL; when the drive is unmapped or the folder does not fit, returns
// false and leaves `out` untouched.
bool PlatGetDriveFolder(char letter, char* out, size_t size) {
    char l = Lower(letter);
    if (l < 'a' || l > 'z') return false;
    std::lock_guard<std::mutex> hold(pathMutex);
    const std::string& f = driveFolders[l - 'a'];
    if (f.empty() || f.size() + 1 > size) return false;
    std::memcpy(out, f.c_str(), f.size() + 1);
    return true;
}

void PlatSetUserFolder(const char* hostFolder) {
    std::lock_guard<std::mutex> hold(pathMutex);
    userFolder = hostFolder ? PlatAbsoluteHostPath(hostFolder) : std::string();
}

const char* PlatUserFolder() {
    return userFolder.c_str();
}

// `size` must leave room for the terminating NUL; otherwise returns false and leaves `hostPath`
// untouched.
bool PlatMapPath(const char* gamePath, char* hostPath, size_t size) {
    std::string host;
    if (!PlatMapToHost(gamePath, &host) || host.size() + 1 > size) return false;
    std::memcpy(hostPath, host.c_str(), host.size() + 1);
    return true;
}

// Mapping and the directory check happen under one hold of the lock, so the current folder used
// for mapping cannot change before it is replaced.
bool PlatChangeFolder(const char* gamePath) {
    std::lock_guard<std::mutex> hold(pathMutex);
    std::string host;
    if (!MapLocked(gamePath, &host)) return false;
    struct stat st {};
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    currentFolder = host;
    return true;
}

void PlatGetCurrentFolder(char* hostPath, size_t size) {
    if (!size) return;
    std::lock_guard<std::mutex> hold(pathMutex);
    // Truncates to size - 1 bytes and always terminates with NUL.
    size_t n = currentFolder.size() < size - 1 ? currentFolder.size() : size - 1;
    std::memcpy(hostPath, currentFolder.c_str(), n);
    hostPath[n] = 0;
}

void PlatForgetFileIndex() {
    std::lock_guard<std::mutex> hold(pathMutex);
    folderIndex.clear();
}

// Failure injections and the change limit are reset first, outside the lock. Then every drive, the
// user folder and the cache are cleared. The current folder falls back to "/" when it cannot be
// made absolute.
void PlatResetFiles(const std::string& folder) {
    PlatClearFileFailures();
    PlatLimitChanges(false);
    std::lock_guard<std::mutex> hold(pathMutex);
    for (auto& d : driveFolders) d.clear();
    userFolder.clear();
    folderIndex.clear();
    currentFolder = PlatAbsoluteHostPath(folder);
    if (currentFolder.empty()) currentFolder.push_back('/');
}
