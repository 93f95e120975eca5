// Memory blocks for the resource cache and the film player, with an
// optional budget so tests can make an allocation fail.
#pragma once
#include <cstddef>
#include <cstdint>

// A block of at least `bytes` bytes (zero bytes gives a valid block), or nullptr
// when the host has none or the budget would be exceeded.
void* PlatAlloc(size_t bytes);

// Gives a block back. False (nothing freed) for nullptr or a block this layer
// did not hand out.
bool PlatFree(void* block);

// Limit on the bytes held at once; PLAT_NO_BUDGET removes the limit.
constexpr size_t PLAT_NO_BUDGET = SIZE_MAX;
void PlatSetMemoryBudget(size_t bytes);
size_t PlatMemoryInUse();

// A snapshot like the system's memory status (the exit statistics print it).
struct PlatMemoryStatus {
    uint32_t load;  // percent in use
    uint64_t totalPhys, availPhys;
    uint64_t totalPage, availPage;
    uint64_t totalVirtual, availVirtual;
};
void PlatGetMemoryStatus(PlatMemoryStatus* out);
