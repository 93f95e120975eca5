// Gameblocks: moving single values and byte fields between variables and the
// store. Each sync saves when saveLoadRequest is 2 and loads otherwise, and does
// nothing at all while closingAfterError is set.
#pragma once
#include <cstdint>
#include "state/save_buffer.h"

// Set when a save ran out of room; a save with it set must not be written.
extern int32_t gameBlocksRefused;

// Empties the store for a new save: every gameblock zeroed, none in use, no refusal.
void ClearGameBlockStore();

// One registry entry under its own three-word key.
void SyncSavedVariable(uint32_t key, uint32_t key2, uint32_t key3, int32_t& variable);
// One numbered value under {gameBlockKeyBase + id, 0, 0}.
void SyncGameBlock(uint32_t id, int32_t& variable);
// The same for a float, carried as its bit pattern.
void SyncGameBlockFloat(uint32_t id, float& variable);
// A field of `size` bytes as a chain: a head {gameBlockKeyBase + id, size, 8 bytes}
// and continuations {0, 12 bytes}.
void SyncGameBlockData(uint32_t id, void* field, int32_t size);

// Gameblocks a chain of `size` bytes takes.
constexpr int64_t GameBlockDataBlocks(int32_t size) {
    return size <= 8 ? 1 : 1 + (static_cast<int64_t>(size) - 8 + 11) / 12;
}
