// The resource directory RESDIR.DAT: reading it at start-up and searching it.
#include <cstring>

#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/memory.h"
#include "engine/resource.h"
#include "engine/resource_internal.h"
#include "platform/files.h"

// Loads the resource directory file into one table of entries plus two parallel per-entry tables,
// the loaded block and its last-use time, which the cache and loaders share as globals.
// ReadResourceDirectory opens the file and drops any old tables and blocks; ReadDirectoryFile then
// sizes, reads, zero-pads and, when keyed, unscrambles it. InitResource runs this at start-up and
// then calls the game-state hook. SearchResourceDirectory binary-searches by number, so the
// entries must be sorted ascending.
uint16_t resourceError;
ResourceHooks resourceHooks;

ResourceDirEntry* resourceDirectory;
int32_t resourceCount;
int32_t languageNumber;
char languageFolder[4] = "ENG";
ResourceNumber lastResourceNumber;
int32_t lastResourceIndex;

uint8_t** resourceBlocks;
int32_t* resourceLastUse;
int32_t loadedResourceCount;

namespace {

constexpr int minDirectoryEntries = 10;
// Each entry's starting last-use time: the largest int32, which the cache's unsigned cutoff test
// never counts as old.
constexpr int32_t neverUsed = 0x7FFFFFFF;

// Blocks go first, since FreeResourceBlocks walks resourceBlocks over resourceCount; with the
// count at zero a later search finds nothing.
void FreeDirectory() {
    FreeResourceBlocks();
    FreeMemory(resourceDirectory);
    FreeMemory(resourceBlocks);
    FreeMemory(resourceLastUse);
    resourceDirectory = nullptr;
    resourceBlocks = nullptr;
    resourceLastUse = nullptr;
    resourceCount = 0;
    loadedResourceCount = 0;
}

// Reads the open directory file of `length` bytes into fresh tables; 0 on failure.
int ReadDirectoryFile(std::FILE* file, int64_t length) {
    int64_t count = length / static_cast<int64_t>(sizeof(ResourceDirEntry));
    // Only whole entries count, and fewer than ten fail; the upper bound keeps the int32 count and
    // the table sizes in range.
    if (count < minDirectoryEntries || count > INT32_MAX / 8) return 0;

    // The whole file is kept (trailing bytes too) so that the directory unscrambler, which
    // runs over length / 4 words, always sees the same words.
    auto* directory = static_cast<ResourceDirEntry*>(AllocMemory(static_cast<size_t>(length)));
    auto* blocks =
        static_cast<uint8_t**>(AllocMemory(static_cast<size_t>(count) * sizeof(uint8_t*)));
    auto* lastUse =
        static_cast<int32_t*>(AllocMemory(static_cast<size_t>(count) * sizeof(int32_t)));
    if (directory == nullptr || blocks == nullptr || lastUse == nullptr) {
        FreeMemory(directory);
        FreeMemory(blocks);
        FreeMemory(lastUse);
        resourceError = resErrNoMemory;
        return 0;
    }
    std::fseek(file, 0, SEEK_SET);
    size_t want = static_cast<size_t>(length);
    size_t got = std::fread(directory, 1, want, file);
    // Every whole entry must have been read; a short trailing part is zero-filled below.
    if (got < static_cast<size_t>(count) * sizeof(ResourceDirEntry)) {
        FreeMemory(directory);
        FreeMemory(blocks);
        FreeMemory(lastUse);
        resourceError = resErrRead;
        return 0;
    }
    if (got < want) std::memset(reinterpret_cast<uint8_t*>(directory) + got, 0, want - got);
    for (int64_t i = 0; i < count; i++) {
        blocks[i] = nullptr;
        lastUse[i] = neverUsed;
    }

    // Published only after every check, so a failure leaves the empty state FreeDirectory made.
    resourceDirectory = directory;
    resourceBlocks = blocks;
    resourceLastUse = lastUse;
    resourceCount = static_cast<int32_t>(count);
    loadedResourceCount = 0;
    // Runs only when the key slot's first or fourth word differs from the placeholder.
    if (directoryKeySlot[0] != directoryKeyPlaceholder[0] ||
        directoryKeySlot[3] != directoryKeyPlaceholder[3]) {
        UnscrambleResourceBlock(reinterpret_cast<uint32_t*>(directory),
                                static_cast<uint32_t>(length / 4), directoryKeySlot[0],
                                directoryKeySlot[1], directoryKeySlot[2], directoryKeySlot[3]);
    }
    return 1;
}

}  // namespace

int ReadResourceDirectory() {
    SoundLockScope lock;
    std::FILE* file = PlatOpenFile("RESDIR.DAT", "rb");
    if (file == nullptr) {
        resourceError = resErrOpen;
        return 0;
    }
    int64_t length = StreamFileSize(file);
    // Dropped only once the file has opened: an open failure keeps the old directory, a failed
    // read leaves none.
    FreeDirectory();
    int ok = length >= 0 ? ReadDirectoryFile(file, length) : 0;
    std::fclose(file);
    return ok;
}

void InitResource() {
    UpdateGameClock();
    // Not positive, so the cache's purge measures its windows from resourceClock.
    purgeReferenceTime = -1;
    if (!ReadResourceDirectory()) {
        FatalError("InitResource (RESDIR.DAT)");
        return;
    }
    if (resourceHooks.initGameState != nullptr) resourceHooks.initGameState();
}

int SearchResourceDirectory(ResourceNumber number) {
    lastResourceNumber = number;
    lastResourceIndex = 0;
    int32_t low = 0;
    int32_t high = resourceCount;
    while (low < high) {
        // Half-open search: with five entries and the match at index 3, the middles are 2, 4, then
        // 3.
        int32_t middle = low + (high - low) / 2;
        ResourceNumber found = resourceDirectory[middle].number;
        if (found == number) {
            lastResourceIndex = middle;
            return middle;
        }
        if (found > number) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    resourceError = resErrNotFound;
    return -1;
}

int64_t StreamFileSize(std::FILE* file) {
    return PlatStreamSize(file);
}

void ReleaseResources() {
    SoundLockScope lock;
    FreeDirectory();
    CloseResourceLibraries();
}
