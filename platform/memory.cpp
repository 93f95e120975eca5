// Memory blocks with an optional budget.
#include "platform/memory.h"

#include <sys/sysinfo.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

static std::mutex memoryMutex;
// Holds the size asked for with each live block, so PlatFree subtracts exactly what PlatAlloc
// added and rejects pointers not handed out here.
static std::unordered_map<void*, size_t> liveBlocks;
static size_t bytesInUse = 0;
static size_t memoryBudget = PLAT_NO_BUDGET;

void* PlatAlloc(size_t bytes) {
    std::lock_guard<std::mutex> hold(memoryMutex);
    // Two tests so nothing wraps: with budget 100 and 80 in use, 30 bytes fails as 80 > 70; 200
    // bytes fails on the first test before 100 - 200 is computed.
    if (bytes > memoryBudget || bytesInUse > memoryBudget - bytes) return nullptr;
    // malloc(0) may return null, so a zero request takes one byte while 0 is counted.
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) return nullptr;
    liveBlocks[block] = bytes;
    bytesInUse += bytes;
    return block;
}

bool PlatFree(void* block) {
    if (!block) return false;
    std::lock_guard<std::mutex> hold(memoryMutex);
    auto it = liveBlocks.find(block);
    if (it == liveBlocks.end()) return false;
    bytesInUse -= it->second;
    liveBlocks.erase(it);
    std::free(block);
    return true;
}

void PlatSetMemoryBudget(size_t bytes) {
    std::lock_guard<std::mutex> hold(memoryMutex);
    memoryBudget = bytes;
}

size_t PlatMemoryInUse() {
    std::lock_guard<std::mutex> hold(memoryMutex);
    return bytesInUse;
}

void PlatGetMemoryStatus(PlatMemoryStatus* out) {
    *out = PlatMemoryStatus{};
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return;
    uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    out->totalPhys = info.totalram * unit;
    out->availPhys = info.freeram * unit;
    out->totalPage = info.totalswap * unit;
    out->availPage = info.freeswap * unit;
    out->totalVirtual = out->totalPhys + out->totalPage;
    out->availVirtual = out->availPhys + out->availPage;
    // Percent of physical memory not free: 25 of 100 units free gives 75; load stays 0 when the
    // total is unknown.
    if (out->totalPhys)
        out->load = static_cast<uint32_t>(100 - out->availPhys * 100 / out->totalPhys);
}
