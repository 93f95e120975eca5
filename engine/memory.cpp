/*
 * Wraps the platform allocator; a failed release of a non-null block is fatal.
 */
#include "engine/memory.h"

#include "engine/fatal_error.h"
#include "platform/memory.h"

void* AllocMemory(size_t size) {
    return PlatAlloc(size);
}

void FreeMemory(void* block) {
    if (block == nullptr) return;
    if (!PlatFree(block)) FatalError("GlobalFree error");
}
