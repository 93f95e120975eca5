// Fixed memory blocks for the resource cache and the cutscene player.
#pragma once
#include <cstddef>

// A block of the given size, or nullptr when the system has none left
// (the caller reports or purges and retries).
void* AllocMemory(size_t size);

// Gives a block back; a failed release is the fatal error "GlobalFree error".
// nullptr is ignored.
void FreeMemory(void* block);
