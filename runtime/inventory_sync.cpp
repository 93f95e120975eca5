#include "runtime/inventory_sync.h"

#include <algorithm>
#include <cstring>

#include "runtime/inventory.h"
#include "state/gameblocks.h"
#include "state/save_request.h"

namespace {

void SyncList(uint32_t keyBase, int32_t (&list)[inventoryListSize], int32_t& count) {
    count = std::clamp(count, 0, inventoryListSize);
    gameBlockKeyBase = keyBase;
    for (int32_t i = 0; i < count; i++) SyncGameBlock(static_cast<uint32_t>(i), list[i]);
    gameBlockKeyBase = 0;
}

}  // namespace

void SyncItemLists(int32_t newGame) {
    if (saveLoadRequest != saveLoadSave) {
        std::memset(inventoryList, 0, sizeof inventoryList);
        std::memset(everOwnedList, 0, sizeof everOwnedList);
    }
    if (newGame) return;
    SyncList(inventoryKeyBase, inventoryList, inventoryCount);
    SyncList(everOwnedKeyBase, everOwnedList, everOwnedCount);
    // A loaded panel whose first slot lies outside the list would show empty slots: before
    // the list it opens on its start, past its end on its last five entries (as after an item
    // came back).
    if (saveLoadRequest == saveLoadSave) return;
    if (inventoryFirstSlot < 0)
        inventoryFirstSlot = 0;
    else if (inventoryFirstSlot > 0 && inventoryFirstSlot >= inventoryCount)
        inventoryFirstSlot = std::max(inventoryCount - inventorySlotCount, 0);
}
