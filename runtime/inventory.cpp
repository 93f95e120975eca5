/*
 * Keeps the inventory and the list of items ever owned, fixed arrays of inventoryListSize whose
 * counts live elsewhere, plus the item in the cursor (heldItem) and the one flying to or from the
 * list (movingItem). Counts go through Bound before indexing, since a saved count may lie outside
 * the arrays. Taking, picking up and removing an item first puts any held or flying item back into
 * the list with PutItemsBack.
 */
#include "runtime/inventory.h"

#include <algorithm>
#include <cstring>

#include "engine/sound.h"
#include "runtime/conversation_words.h"
#include "runtime/scene_runner_words.h"

int32_t inventoryList[inventoryListSize];
int32_t everOwnedList[inventoryListSize];
std::string heldItemName;
int32_t itemTakenTime;

namespace {

// A count as an index bound: a count from a save may lie outside 0..100.
int32_t Bound(int32_t count) {
    return std::clamp(count, 0, inventoryListSize);
}

int32_t FindIn(const int32_t* list, int32_t count, int32_t item) {
    const int32_t n = Bound(count);
    for (int32_t i = 0; i < n; ++i)
        if (list[i] == item) return i;
    return -1;
}

int32_t AddTo(int32_t* list, int32_t& count, int32_t item) {
    // Refuses items below firstListedItem (0 among them), duplicates and a count that is negative
    // or full; 1 when added.
    if (item < firstListedItem || FindIn(list, count, item) >= 0) return 0;
    if (count < 0 || count >= inventoryListSize) return 0;
    list[count++] = item;
    return 1;
}

// The held and flying items back into the list (each refused when 0 or listed).
void PutItemsBack() {
    AddInventoryItem(heldItem);
    AddInventoryItem(movingItem);
    movingItem = heldItem = itemReturning = 0;
}

bool ShowingAnItem() {
    // While a conversation shows an item, returning is refused.
    return conversation != 0 && showItemState != 0;
}

}  // namespace

int32_t GetInventorySlotX(int32_t item) {
    if (inventoryPanelState == 0) return -1;
    const int32_t n = Bound(inventoryCount);
    // Only visible slots count: with first slot 4, an item at index 6 gives inventorySlotXs[2]; -1
    // with the panel closed or the item out of view.
    for (int32_t i = 0; i < inventorySlotCount; ++i) {
        const int64_t index = int64_t{inventoryFirstSlot} + i;  // any first slot a save held
        if (index >= 0 && index < n && inventoryList[index] == item) return inventorySlotXs[i];
    }
    return -1;
}

int32_t FindInventoryItem(int32_t item) {
    return FindIn(inventoryList, inventoryCount, item);
}

int32_t ReplaceInventoryItem(int32_t oldItem, int32_t newItem) {
    const int32_t i = FindInventoryItem(oldItem);
    if (i < 0) return 0;
    inventoryList[i] = newItem;
    return 1;
}

int32_t AddInventoryItem(int32_t item) {
    return AddTo(inventoryList, inventoryCount, item);
}

int32_t AddEverOwnedItem(int32_t item) {
    return AddTo(everOwnedList, everOwnedCount, item);
}

int32_t HasItem(int32_t item) {
    if (item == 0) return 0;
    return item == heldItem || item == movingItem || FindInventoryItem(item) >= 0;
}

int32_t HasEverOwnedItem(int32_t item) {
    return FindIn(everOwnedList, everOwnedCount, item) >= 0;
}

int32_t ReturnHeldItem() {
    if (ShowingAnItem() || (heldItem == 0 && movingItem == 0)) return 0;
    // Animated return: the item becomes the flying one with itemReturning set, and a sound panned
    // by movingItemX plays, the memorizer with its own unpanned sound.
    const int32_t item = heldItem != 0 ? heldItem : movingItem;
    itemReturning = 1;
    if (item == memorizerItemId)
        PlaySoundEffect(returnMemorizerSound, 0, -1, 0, soundOnce);
    else
        PlaySoundEffect(returnItemSound, 0, -1, PanFromItemX(movingItemX), soundOnce);
    movingItem = item;
    heldItem = cursorShape = 0;
    inventoryIconFlash = itemHandChanged = 1;
    return 1;
}

// Immediate return with no sound; 0 when an item is shown or nothing is out.
int32_t ReturnHeldItemsNow() {
    if (ShowingAnItem() || (heldItem == 0 && movingItem == 0)) return 0;
    PutItemsBack();
    cursorShape = 0;
    inventoryIconFlash = itemHandChanged = 1;
    return 1;
}

int32_t RemoveInventoryItem(int32_t item) {
    const bool showedHeldItem = cursorShape == heldItem;
    // Putting items back first lets an item in hand be found and removed as well.
    PutItemsBack();
    if (showedHeldItem) cursorShape = 0;
    const int32_t i = FindInventoryItem(item);
    if (i < 0) return 0;
    RemoveInventoryEntryAt(i);
    inventoryFirstSlot = 0;
    return 1;
}

// Unlike RemoveInventoryItem, leaves held items and the scroll position alone.
int32_t EraseInventoryEntry(int32_t item) {
    const int32_t i = FindInventoryItem(item);
    if (i < 0) return 0;
    RemoveInventoryEntryAt(i);
    return 1;
}

void PickUpItemFrom(int32_t item, int32_t x, int32_t y) {
    PutItemsBack();
    cursorShape = 0;
    if (FindInventoryItem(item) >= 0) return;
    movingItemX = x;
    movingItemY = y;
    movingItem = item;
    heldItemName.clear();
    itemHandChanged = 1;
}

void TakeItemInHand(int32_t item) {
    PutItemsBack();
    cursorShape = 0;
    if (FindInventoryItem(item) >= 0) return;
    heldItem = cursorShape = item;
    heldItemName.clear();
    itemHandChanged = 1;
}

void RemoveInventoryEntryAt(int32_t index) {
    const int32_t n = Bound(inventoryCount);
    if (index < 0 || index >= n) return;
    // Example: count 5, index 1 moves the three entries after it down; the old last cell keeps its
    // value.
    std::memmove(inventoryList + index, inventoryList + index + 1,
                 sizeof(int32_t) * static_cast<size_t>(n - index - 1));
    inventoryCount = n - 1;
}

int32_t PanFromItemX(int32_t x) {
    // trunc((x + 1) * 6000 / 641 - 3000), the division exact before the truncation.
    return static_cast<int32_t>(((static_cast<int64_t>(x) + 1) * 6000 - 3000 * 641) / 641);
}

void ResetInventoryLists() {
    std::memset(inventoryList, 0, sizeof inventoryList);
    std::memset(everOwnedList, 0, sizeof everOwnedList);
    heldItemName.clear();
    itemTakenTime = 0;
}
