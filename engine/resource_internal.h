// Shared helpers of the resource modules (not for game code).
#pragma once
#include <cstdint>
#include <cstdio>

#include "engine/resource.h"
#include "platform/threads.h"

// Holds the sound lock for a scope: the resource manager's state is shared with the sound
// service, which runs on the sound thread and inside fetches.
struct SoundLockScope {
    SoundLockScope() { PlatLockSound(); }
    ~SoundLockScope() { PlatUnlockSound(); }
    SoundLockScope(const SoundLockScope&) = delete;
    SoundLockScope& operator=(const SoundLockScope&) = delete;
};

inline void RunResourceSoundService() {
    if (resourceHooks.runSoundService != nullptr) resourceHooks.runSoundService();
}

// True when the entry carries the scramble marker (empty name, second byte 0xB6).
inline bool EntryIsScrambled(const ResourceDirEntry& entry) {
    return entry.name[0] == 0 && static_cast<uint8_t>(entry.name[1]) == scrambleMarker;
}

// The text the directory key slot holds while there is no key (first and fourth word checked).
extern const uint32_t directoryKeyPlaceholder[4];

// Unscrambles a loaded block of a marked entry in place (whole 32-bit words only).
void UnscrambleEntryData(const ResourceDirEntry& entry, uint8_t* block, uint32_t size);

// Size of the open library file, measured when it was opened (-1: unknown).
extern int64_t libraryFileSizes[maxLibraries];

// Opens library file `library` (prefix + "QUIL%03d.RES" into libraryPath); a failure is the
// fatal error "ResLib ..." and gives nullptr. `sizeOut` receives the file size.
std::FILE* OpenLibraryFile(int library, int64_t* sizeOut);

// Size of an open file from its end, the position put back at the start; -1 on failure.
int64_t StreamFileSize(std::FILE* file);

// Frees every loaded block (the tables stay).
void FreeResourceBlocks();
