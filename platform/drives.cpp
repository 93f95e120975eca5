// Drive table: set entries, else mapped drives read from the host file system.
#include "platform/drives.h"

#include <sys/statvfs.h>

#include <cstring>
#include <mutex>

#include "platform/files.h"
#include "platform/platform_internal.h"

static std::mutex driveMutex;
// Marks which letters A..Z have an entry in driveTable; a letter without one falls back to its
// mapped host folder.
static bool driveSet[26];
static PlatDriveInfo driveTable[26];

// Maps a root's first character to 0..25 without regard to case ("c:\" and "C:\" both give 2); a
// null root or a non-letter gives -1.
static int DriveIndex(const char* root) {
    if (!root) return -1;
    char c = root[0];
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

// The entry for a drive: the table's, or one made from its mapped folder.
static bool DriveEntry(int d, PlatDriveInfo* out) {
    {
        std::lock_guard<std::mutex> hold(driveMutex);
        if (driveSet[d]) {
            *out = driveTable[d];
            return true;
        }
    }
    // The lock ended with the block above, so the folder look-up and statvfs below run without
    // holding driveMutex.
    char folder[PLAT_MAX_PATH];
    if (!PlatGetDriveFolder(static_cast<char>('A' + d), folder, sizeof folder)) return false;
    *out = PlatDriveInfo{};
    out->type = dtFixed;
    out->sectorsPerCluster = 8;
    out->bytesPerSector = 512;
    out->labelReadable = true;
    struct statvfs vfs {};
    // When statvfs fails the drive still counts as fixed, but spaceReadable stays false, so
    // PlatGetDiskFreeSpace fails for it.
    if (statvfs(folder, &vfs) == 0) {
        // Counts use a fixed 4096-byte cluster (8 sectors of 512 bytes, as set above) and are
        // capped at UINT32_MAX; 100 GiB free gives 26214400 clusters.
        uint64_t cluster = 4096;
        uint64_t freeBytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
        uint64_t totalBytes = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
        out->freeClusters = static_cast<uint32_t>(
            freeBytes / cluster > UINT32_MAX ? UINT32_MAX : freeBytes / cluster);
        out->totalClusters = static_cast<uint32_t>(
            totalBytes / cluster > UINT32_MAX ? UINT32_MAX : totalBytes / cluster);
        out->spaceReadable = true;
    }
    return true;
}

void PlatSetDrive(char letter, const PlatDriveInfo* info) {
    char root[2] = {letter, 0};
    int d = DriveIndex(root);
    if (d < 0) return;
    std::lock_guard<std::mutex> hold(driveMutex);
    // A null info clears the flag, so later look-ups go back to the mapped folder.
    driveSet[d] = info != nullptr;
    if (info) {
        driveTable[d] = *info;
        // Forces a terminating zero, so the strlen in PlatGetVolumeLabel stays inside the 33-byte
        // label.
        driveTable[d].label[sizeof driveTable[d].label - 1] = 0;
    }
}

int PlatGetDriveType(const char* root) {
    int d = DriveIndex(root);
    PlatDriveInfo info;
    // A bad root, or a letter with neither an entry nor a mapped folder, counts as dtNoRoot.
    if (d < 0 || !DriveEntry(d, &info)) return dtNoRoot;
    return info.type;
}

bool PlatGetDiskFreeSpace(const char* root, uint32_t* sectorsPerCluster, uint32_t* bytesPerSector,
                          uint32_t* freeClusters, uint32_t* totalClusters) {
    int d = DriveIndex(root);
    PlatDriveInfo info;
    // An entry set with type dtNoRoot fails like a missing drive, whatever its spaceReadable says.
    if (d < 0 || !DriveEntry(d, &info) || !info.spaceReadable || info.type == dtNoRoot)
        return false;
    // Any output pointer may be null; only the others are filled.
    if (sectorsPerCluster) *sectorsPerCluster = info.sectorsPerCluster;
    if (bytesPerSector) *bytesPerSector = info.bytesPerSector;
    if (freeClusters) *freeClusters = info.freeClusters;
    if (totalClusters) *totalClusters = info.totalClusters;
    return true;
}

bool PlatGetVolumeLabel(const char* root, char* buf, size_t size) {
    int d = DriveIndex(root);
    PlatDriveInfo info;
    if (d < 0 || !DriveEntry(d, &info) || !info.labelReadable || info.type == dtNoRoot)
        return false;
    size_t length = std::strlen(info.label);
    // Room is needed for the zero as well: a 5-character label needs size 6. With a null or small
    // buffer nothing is copied.
    if (!buf || length + 1 > size) return false;
    std::memcpy(buf, info.label, length + 1);
    return true;
}

void PlatResetDrives() {
    std::lock_guard<std::mutex> hold(driveMutex);
    // Only the flags are cleared; the old table contents stay but are no longer read.
    for (int d = 0; d < 26; ++d) driveSet[d] = false;
}
