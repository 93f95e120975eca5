// The inventory lists and the held item: the inventory of the hero being
// played, the other hero's list, and the small routines that scripts, the
// sentence line, the conversations and the tick use to change them. The panel,
// the icons and their flights are the inventory pass's.
#pragma once
#include <cstdint>
#include <string>

#include "runtime/inventory_words.h"

constexpr int32_t inventoryListSize = 100;
constexpr int32_t inventorySlotCount = 5;
constexpr int32_t firstListedItem = 10000;  // the list routines refuse smaller ids

// Item k's id: its icon sprite, group 0, type 7, index 10000 + k.
constexpr int32_t ItemId(int32_t k) {
    return 0x70000 + 10000 + k;
}
// The items the runtime itself tells apart (the item words are the items' own).
constexpr int32_t memorizerItemId = ItemId(2);
constexpr int32_t thirdBiocontainerItemId = ItemId(9);
constexpr int32_t bladeItemId = ItemId(102);
constexpr int32_t implantGunItemId = ItemId(144);

// Entries from inventoryCount (everOwnedCount) on are not part of a list. Both
// lists are saved by the save engine, outside the story block.
extern int32_t inventoryList[inventoryListSize];
extern int32_t everOwnedList[inventoryListSize];  // the inventory of the hero not played

inline constexpr int16_t inventorySlotXs[inventorySlotCount] = {169, 236, 303, 370, 437};

extern std::string heldItemName;  // label of the held item for the sentence line
extern int32_t itemTakenTime;     // gameClock when an item was last taken out of the panel

// x of the open panel's slot that shows the item, or -1 (panel closed, or the
// item not in one of the five slots from inventoryFirstSlot).
int32_t GetInventorySlotX(int32_t item);
// Index of the item's entry in inventoryList, or -1.
int32_t FindInventoryItem(int32_t item);
// The old item's entry takes the new item, in place. 0 when the old one is not listed.
int32_t ReplaceInventoryItem(int32_t oldItem, int32_t newItem);
// Appends the item; 0 for an id below 10000, an item already listed or a full list.
int32_t AddInventoryItem(int32_t item);
// The same on everOwnedList: the item goes to the other hero.
int32_t AddEverOwnedItem(int32_t item);
// 1 when the item is held, flying or listed in the inventory.
int32_t HasItem(int32_t item);
// 1 when the other hero carries it.
int32_t HasEverOwnedItem(int32_t item);
// The held (or flying) item flies back to the inventory icon, with its sound.
// 0 when nothing is held or flying, or while a conversation shows an item.
int32_t ReturnHeldItem();
// The held and flying items go straight back into the list; the same condition.
int32_t ReturnHeldItemsNow();
// Puts the held and flying items back, then removes the item and shows the panel
// from its start. 1 when the item was listed.
int32_t RemoveInventoryItem(int32_t item);
// Removes the item's entry only. 1 when it was listed.
int32_t EraseInventoryEntry(int32_t item);
// Puts the held and flying items back; an item not in the inventory then flies
// from (x, y) to the cursor.
void PickUpItemFrom(int32_t item, int32_t x, int32_t y);
// Puts the held and flying items back; an item not in the inventory is then put
// on the cursor at once.
void TakeItemInHand(int32_t item);

// Removes entry `index` of inventoryList: later entries move down by one.
void RemoveInventoryEntryAt(int32_t index);
// Pan of a sound made at screen column x: about -3000 at the left edge, +3000 at the right.
int32_t PanFromItemX(int32_t x);

// Both lists, the names and itemTakenTime empty (tests).
void ResetInventoryLists();
