// Drives and volume information, from a table the platform fills at start
// (every mapped drive letter) and tests can set.
#pragma once
#include <cstddef>
#include <cstdint>

enum PlatDriveType {
    dtUnknown = 0,
    dtNoRoot = 1,  // no such drive
    dtRemovable = 2,
    dtFixed = 3,
    dtRemote = 4,
    dtCdRom = 5,
    dtRamDisk = 6,
};

struct PlatDriveInfo {
    int type;  // PlatDriveType
    uint32_t sectorsPerCluster;
    uint32_t bytesPerSector;
    uint32_t freeClusters;
    uint32_t totalClusters;
    bool spaceReadable;  // false: the free space cannot be read
    bool labelReadable;  // false: the volume label cannot be read
    char label[33];
};

// Sets the entry of a drive letter; nullptr removes it. When no entry was set
// the free space of a mapped drive is read from the host's file system.
void PlatSetDrive(char letter, const PlatDriveInfo* info);

// `root` is a drive root such as "C:\" (only its first letter counts).
int PlatGetDriveType(const char* root);
bool PlatGetDiskFreeSpace(const char* root, uint32_t* sectorsPerCluster, uint32_t* bytesPerSector,
                          uint32_t* freeClusters, uint32_t* totalClusters);
// Copies the label when it fits with its terminating zero; false otherwise.
bool PlatGetVolumeLabel(const char* root, char* buf, size_t size);
