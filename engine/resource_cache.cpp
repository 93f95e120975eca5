// The resource cache: fetch by number, age purge when memory runs short, free all.
#include <cstring>

#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/memory.h"
#include "engine/resource.h"
#include "engine/resource_internal.h"

int32_t purgeReferenceTime;
int32_t resourceLoadedFromDisk;
ResourceNumber localizedMissList[maxLocalizedMisses];
int32_t localizedMissCount;
int32_t resourceQuiet;

namespace {

constexpr uint32_t purgeWindowStart = 0x4000000;  // 1024 seconds of game time
constexpr uint32_t purgeWindowEnd = 0x100;        // 1/256 second

// Frees every loaded block last used before `cutoff` (unsigned comparison); returns how many.
int32_t FreeBlocksUsedBefore(uint32_t cutoff) {
    int32_t freed = 0;
    for (int32_t i = 0; i < resourceCount; i++) {
        if (resourceBlocks[i] == nullptr) continue;
        if (static_cast<uint32_t>(resourceLastUse[i]) >= cutoff) continue;
        FreeMemory(resourceBlocks[i]);
        resourceBlocks[i] = nullptr;
        loadedResourceCount--;
        freed++;
        RunResourceSoundService();
    }
    return freed;
}

// FetchResource with the entry's index handed back (-1 when the number is not in the
// directory), so that callers need not trust lastResourceIndex after the sound service ran.
uint8_t* FetchResourceAt(ResourceNumber number, int* indexOut) {
    int index = SearchResourceDirectory(number);
    *indexOut = index;
    resourceLoadedFromDisk = 0;
    if (index < 0) return nullptr;

    RunResourceSoundService();
    resourceLastUse[index] = resourceClock;
    if (resourceBlocks[index] != nullptr) return resourceBlocks[index];

    resourceLoadedFromDisk = 1;
    uint32_t window = purgeWindowStart;
    int64_t reference = purgeReferenceTime > 0 ? purgeReferenceTime : resourceClock;
    int32_t quota = loadedResourceCount / 5;
    int32_t freed = 0;
    for (;;) {
        // The sound service may have searched for its music since: a library failure must
        // name this resource.
        lastResourceNumber = number;
        lastResourceIndex = index;
        uint8_t* block = LoadResourceEntry(&resourceDirectory[index]);
        if (block != nullptr) {
            resourceBlocks[index] = block;
            loadedResourceCount++;
            return block;
        }
        if (resourceError != resErrNoMemory || window <= purgeWindowEnd) return nullptr;
        // Purge rounds: free blocks older than a window that halves each round, until a fifth
        // of the blocks has gone or the window is down to its end.
        do {
            while (window > reference && window > 0) window /= 2;
            uint32_t cutoff = static_cast<uint32_t>(reference - window);
            window /= 2;
            freed += FreeBlocksUsedBefore(cutoff);
        } while (window > purgeWindowEnd && freed < quota);
    }
}

void ReportUnloadable(ResourceNumber number, int index) {
    const ResourceDirEntry& entry = resourceDirectory[index];
    char name[sizeof entry.name + 1];
    std::memcpy(name, entry.name, sizeof entry.name);
    name[sizeof entry.name] = 0;
    FatalError("Error in GetResource(%d.%d.%d) %s %d bytes\n", ResourceGroup(number),
               ResourceType(number), ResourceIndex(number), name, static_cast<int>(entry.size));
}

bool InLocalizedMissList(ResourceNumber number) {
    for (int32_t i = 0; i < localizedMissCount; i++) {
        if (localizedMissList[i] == number) return true;
    }
    return false;
}

}  // namespace

uint8_t* FetchResource(ResourceNumber number) {
    SoundLockScope lock;
    int index;
    return FetchResourceAt(number, &index);
}

uint8_t* GetResource(ResourceNumber number, uint32_t* sizeOut) {
    SoundLockScope lock;
    UpdateGameClock();

    uint8_t* block = nullptr;
    int index = -1;
    if (languageNumber != 0 && ResourceType(number) == rtLocalized &&
        !InLocalizedMissList(number)) {
        block = FetchResourceAt(number + 1000 * static_cast<uint32_t>(languageNumber), &index);
        if (block == nullptr && localizedMissCount < maxLocalizedMisses) {
            localizedMissList[localizedMissCount++] = number;
        }
    }
    if (block == nullptr) {
        block = FetchResourceAt(number, &index);
        if (block == nullptr) {
            if (index >= 0) {
                ReportUnloadable(number, index);
            } else if (!resourceQuiet) {
                FatalError("Error in GetResource(%d.%d.%d) Resource not defined!\n",
                           ResourceGroup(number), ResourceType(number), ResourceIndex(number));
            }
        }
    }
    resourceQuiet = 0;

    if (resourceLoadedFromDisk && block != nullptr && !DemoClockOn()) {
        // The time spent loading is not game time: go on one unit after the clock's value
        // before the load. In demo time the clock moves by its frame steps only, so a load
        // (which the cache's past decides, not the demo) must not move it.
        HoldGameClock(1);
        UpdateGameClock();
    }
    if (sizeOut != nullptr) *sizeOut = block != nullptr ? resourceDirectory[index].size : 0;
    return block;
}

void FreeResourceBlocks() {
    for (int32_t i = 0; i < resourceCount; i++) {
        FreeMemory(resourceBlocks[i]);
        resourceBlocks[i] = nullptr;
    }
    loadedResourceCount = 0;
}

void FreeAllResources() {
    SoundLockScope lock;
    FreeResourceBlocks();
    purgeReferenceTime = 0;
    for (int library = 1; library < 100; library++) CloseResourceLibrary(library);
}

void DumpResourceTimes() {
    if (resourceHooks.debugPrint == nullptr) return;
    char line[64];
    std::snprintf(line, sizeof line, "resFreeTime = %08X",
                  static_cast<unsigned>(purgeReferenceTime));
    resourceHooks.debugPrint(line);
    for (int32_t i = 0; i < resourceCount; i++) {
        if (resourceBlocks[i] == nullptr) continue;
        std::snprintf(line, sizeof line, "RESNO=%08X TIME=%08X%c",
                      static_cast<unsigned>(resourceDirectory[i].number),
                      static_cast<unsigned>(resourceLastUse[i]),
                      resourceLastUse[i] == purgeReferenceTime ? '*' : ' ');
        resourceHooks.debugPrint(line);
    }
}
