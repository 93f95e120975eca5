/*
 * Wraps the platform's file, drive, registry and program calls into small integer results. Most
 * functions only turn a platform bool into 1 or 0. The buffer fillers either write the text whole
 * or, through CopyText, cut it and keep it terminated. Emptying a folder first resolves it through
 * the host path mapping and refuses roots, and registry reads try the machine hive before the
 * user's. No state is kept between calls.
 */
#include "engine/utilities.h"

#include <cstring>
#include <string>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/program_groups.h"
#include "platform/registry.h"

namespace {

// Copies as much of text as fits, always terminated (when size > 0).
void CopyText(char* buf, size_t size, const char* text) {
    if (size == 0) return;
    size_t n = std::strlen(text);
    // For example, size 4 and "hello" leave "hel".
    if (n >= size) n = size - 1;
    std::memcpy(buf, text, n);
    buf[n] = 0;
}

// Copies text whole when 1 <= length < size; 1 on success, else 0.
int CopyWhole(char* buf, size_t size, const char* text) {
    size_t n = std::strlen(text);
    if (n < 1 || n >= size) return 0;
    std::memcpy(buf, text, n + 1);
    return 1;
}

// Resolves "." and ".." and drops repeated and trailing slashes of a host path.
std::string NormalHostPath(const char* path) {
    // Empty and "." parts are dropped and ".." removes the last part, so "/a//b/./../c/" becomes
    // "/a/c" and ".." alone gives "/".
    std::string out;
    const char* p = path;
    while (*p) {
        while (*p == '/') ++p;
        const char* start = p;
        while (*p && *p != '/') ++p;
        std::string part(start, p);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            size_t slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
            continue;
        }
        out += '/';
        out += part;
    }
    return out.empty() ? "/" : out;
}

}  // namespace

bool IsDriveOrFileSystemRoot(const char* folder) {
    // An empty folder counts as a root.
    if (folder[0] == 0) return true;
    char host[PLAT_MAX_PATH];
    // A folder that cannot be mapped counts as a root, so nothing gets deleted.
    if (!PlatMapPath(folder, host, sizeof host)) return true;
    std::string path = NormalHostPath(host);
    if (path == "/") return true;
    // Compares the path with the folder of every drive letter from A to Z, both normalised.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        char drive[PLAT_MAX_PATH];
        if (PlatGetDriveFolder(letter, drive, sizeof drive) && drive[0] != 0 &&
            NormalHostPath(drive) == path)
            return true;
    }
    return false;
}

int32_t GetDriveFreeKB(const char* root) {
    int type = PlatGetDriveType(root);
    if (type != dtFixed && type != dtRemote) return -1;
    uint32_t sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
    if (!PlatGetDiskFreeSpace(root, &sectorsPerCluster, &bytesPerSector, &freeClusters,
                              &totalClusters))
        return -1;
    // The product is taken in double so it cannot overflow 32 bits, and the cap keeps it within
    // int32.
    double kb = static_cast<double>(freeClusters) * sectorsPerCluster * bytesPerSector / 1024.0;
    if (kb > 1000000000.0) kb = 1000000000.0;
    return static_cast<int32_t>(kb);
}

int GetVolumeLabel(const char* root, char* buf, size_t size) {
    // A size of 3 or less gets "" because "err" with its terminator needs 4 bytes.
    CopyText(buf, size, size <= 3 ? "" : "err");
    char label[64];
    // The platform gets the smaller of size and the 64-byte local buffer.
    if (size == 0 || !PlatGetVolumeLabel(root, label, size < sizeof label ? size : sizeof label))
        return 0;
    CopyText(buf, size, label);
    return 1;
}

int ChangeFolder(const char* folder) {
    return PlatChangeFolder(folder) ? 1 : 0;
}

int CreateFolder(const char* folder) {
    switch (PlatCreateFolder(folder)) {
        case pfOk:
            return 1;
        case pfExists:
            return 2;
        default:
            return 0;
    }
}

int RemoveFolder(const char* folder) {
    return PlatRemoveFolder(folder) ? 1 : 0;
}

int RemoveFile(const char* path) {
    return PlatRemoveFile(path) ? 1 : 0;
}

int DeleteFolderContents(const char* folder) {
    if (IsDriveOrFileSystemRoot(folder)) return 0;
    std::string pattern = std::string(folder) + "\\*.*";
    PlatFindData entry;
    PlatFind* find = PlatFindFirst(pattern.c_str(), &entry);
    if (find == nullptr) return 0;
    do {
        // A host file name with a backslash ("..\x") would be read as a path: leave it.
        if (entry.isFolder || std::strchr(entry.name, '\\') != nullptr) continue;
        std::string path = std::string(folder) + "\\" + entry.name;
        PlatRemoveFile(path.c_str());
    } while (PlatFindNext(find, &entry));
    PlatFindClose(find);
    // Its result and the file removals' results are ignored, so 1 only says that the folder was
    // listed.
    PlatRemoveFolder(folder);
    return 1;
}

int GetWindowsFolder(char* buf, size_t size) {
    char path[PLAT_MAX_PATH];
    if (!PlatGetWindowsFolder(path, sizeof path)) return 0;
    // CopyWhole leaves buf untouched when the path is empty or does not fit.
    return CopyWhole(buf, size, path);
}

int GetShortPath(const char* longPath, char* buf, size_t size) {
    char path[PLAT_MAX_PATH];
    if (!PlatGetShortPath(longPath, path, sizeof path)) return 0;
    return CopyWhole(buf, size, path);
}

int RunProgram(const char* program, const char* const* argv) {
    return PlatStartProgram(program, argv) > 0 ? 1 : 0;
}

int ReadRegistryString(const char* keyPath, char* buf, size_t size) {
    if (size == 0) return 0;
    // Cleared before each read so that a partial result from the first hive never remains.
    std::memset(buf, 0, size);
    if (PlatRegReadString(hkLocalMachine, keyPath, nullptr, buf, size) == regOk) return 1;
    std::memset(buf, 0, size);
    if (PlatRegReadString(hkCurrentUser, keyPath, nullptr, buf, size) == regOk) return 1;
    std::memset(buf, 0, size);
    return 0;
}

int WriteRegistryString(const char* keyPath, const char* text) {
    int err = PlatRegCreateKey(hkLocalMachine, keyPath);
    // The value is written only once the key exists or has been created.
    if (err != regOk) return err;
    return PlatRegWriteString(hkLocalMachine, keyPath, nullptr, text);
}

int DeleteRegistryKey(const char* keyPath) {
    return PlatRegDeleteKey(hkLocalMachine, keyPath);
}

int GetProgramsFolder(char* buf, size_t size) {
    // The preset stays on any failure below.
    CopyText(buf, size, "1a2s3d4f");
    if (size == 0) return 0;
    char path[PLAT_MAX_PATH];
    if (PlatRegReadString(hkCurrentUser,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                          "Programs", path, sizeof path) != regOk)
        return 0;
    // A path that does not fit whole is refused rather than cut.
    if (std::strlen(path) >= size) return 0;
    CopyText(buf, size, path);
    return 1;
}

void CloseExplorerWindows() {
    PlatCloseExplorerWindows();
}

int ConvertProgramGroups() {
    return PlatConvertProgramGroups() ? 1 : 0;
}

int CopyExecutePermission(const char* from, const char* to) {
    return PlatCopyExecutePermission(from, to) ? 1 : 0;
}

int IsInUserFolder(const char* folder) {
    return PlatInUserFolder(folder) ? 1 : 0;
}

int AllowChangesIn(const char* folder) {
    return PlatAllowChangesIn(folder) ? 1 : 0;
}
