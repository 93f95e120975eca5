// The two item lists as gameblocks: one per entry, the index as id, under 0xCC3000
// (inventoryList) and 0xCC3100 (everOwnedList).
#pragma once
#include <cstdint>

constexpr uint32_t inventoryKeyBase = 0xCC3000;
constexpr uint32_t everOwnedKeyBase = 0xCC3100;

// On a load both lists are emptied first. The counts are story words restored before
// this runs; they are held to 0-100 (and kept so) before any entry is touched. A loaded
// inventoryFirstSlot outside the list is brought back onto it: below 0 to 0, past the end
// onto the last five entries.
void SyncItemLists(int32_t newGame);
