// The inventory lists and the held item: adding, finding and removing entries,
// the panel slots, putting items back, and the return flight with its sound.
#include "runtime/inventory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/conversation_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "tests/runtime/items_test_env.h"

namespace {

using InventoryLists = ItemsTest;
using ::testing::ElementsAre;

// Four fixed ids reused by every test below; lens comes last in several lists so that removals can
// show the order of the later entries is kept.
constexpr int32_t blade = ItemId(102);
constexpr int32_t gun = ItemId(105);
constexpr int32_t ring = ItemId(111);
constexpr int32_t lens = ItemId(101);

// Ids below 10000 are refused (9999 and 0 return 0) and 10000 is the first one taken; a second add
// of the same id returns 0 and leaves the list as it was, and accepted ids are appended in call
// order.
TEST_F(InventoryLists, AddRefusesSmallIdsDuplicatesAndAFullList) {
    EXPECT_EQ(AddInventoryItem(9999), 0);
    EXPECT_EQ(AddInventoryItem(0), 0);
    EXPECT_EQ(AddInventoryItem(10000), 1);
    EXPECT_EQ(AddInventoryItem(blade), 1);
    EXPECT_EQ(AddInventoryItem(blade), 0);
    EXPECT_THAT(List(), ElementsAre(10000, blade));

    // Fills the list with fresh ids from ItemId(200) upward until inventoryCount reaches
    // inventoryListSize; the ASSERT stops the test at the first refused add, and the count checked
    // below shows the size is 100.
    for (int32_t k = 200; inventoryCount < inventoryListSize; ++k)
        ASSERT_EQ(AddInventoryItem(ItemId(k)), 1);
    EXPECT_EQ(AddInventoryItem(gun), 0);  // the 101st
    EXPECT_EQ(inventoryCount, 100);

    // The ever-owned list is kept apart: gun, refused by the full inventory, is taken here once,
    // while blade, which is in the inventory, is not reported as ever owned.
    EXPECT_EQ(AddEverOwnedItem(gun), 1);
    EXPECT_EQ(AddEverOwnedItem(gun), 0);
    EXPECT_EQ(HasEverOwnedItem(gun), 1);
    EXPECT_EQ(HasEverOwnedItem(blade), 0);
    EXPECT_EQ(everOwnedCount, 1);
}

// Positions are zero-based, so ring is found at index 2 of {blade, gun, ring, lens}, and an id
// that is not listed gives -1.
TEST_F(InventoryLists, FindReplaceAndRemoveKeepTheOrder) {
    SetList({blade, gun, ring, lens});
    EXPECT_EQ(FindInventoryItem(ring), 2);
    EXPECT_EQ(FindInventoryItem(ItemId(1)), -1);
    // The replacement takes gun's own index, so the order is unchanged; the second call returns 0
    // once gun is no longer listed and leaves the list alone.
    EXPECT_EQ(ReplaceInventoryItem(gun, ItemId(110)), 1);
    EXPECT_EQ(ReplaceInventoryItem(gun, blade), 0);
    EXPECT_THAT(List(), ElementsAre(blade, ItemId(110), ring, lens));

    // Erasing closes the gap and the later entries move up in order; erasing an id that is already
    // gone returns 0.
    EXPECT_EQ(EraseInventoryEntry(blade), 1);
    EXPECT_EQ(EraseInventoryEntry(blade), 0);
    EXPECT_THAT(List(), ElementsAre(ItemId(110), ring, lens));
    // With three entries the first slot is 2; after the last entry is removed only indices 0 and 1
    // are left, and the check below expects the first slot back at 0.
    inventoryFirstSlot = 2;
    EXPECT_EQ(RemoveInventoryItem(lens), 1);  // the last entry
    EXPECT_THAT(List(), ElementsAre(ItemId(110), ring));
    EXPECT_EQ(inventoryFirstSlot, 0);
}

// On the open panel the slots lie 67 pixels apart from 169, so x = 169 + 67 × (index −
// inventoryFirstSlot): blade at index 5 gives 169 + 67 × 2 = 303, and indices left of the first
// slot or a closed panel give -1.
TEST_F(InventoryLists, SlotsOfTheOpenPanel) {
    SetList({ItemId(1), ItemId(2), ItemId(7), ItemId(8), ItemId(9), blade, gun});
    inventoryFirstSlot = 3;
    inventoryPanelState = 0;
    EXPECT_EQ(GetInventorySlotX(blade), -1);  // closed
    inventoryPanelState = 1;
    EXPECT_EQ(GetInventorySlotX(blade), 303);
    EXPECT_EQ(GetInventorySlotX(ItemId(8)), 169);
    EXPECT_EQ(GetInventorySlotX(gun), 370);
    EXPECT_EQ(GetInventorySlotX(ItemId(7)), -1);  // scrolled out on the left

    // Erasing drops the count to 6, so index 6 lies past the end and is not matched even after gun
    // is written back into it.
    EraseInventoryEntry(gun);  // the place where it was shows nothing
    EXPECT_EQ(GetInventorySlotX(gun), -1);
    inventoryList[6] = gun;  // an entry beyond the count is no entry
    EXPECT_EQ(GetInventorySlotX(gun), -1);

    // The offset still uses the raw first slot: ItemId(1) at index 0 gives 169 + 67 × (0 − (−2)) =
    // 303, while an id of 0 gives -1 because only indices from 0 up to the count are searched.
    inventoryFirstSlot = -2;  // a first slot from a bad save: only real entries count
    inventoryList[0] = ItemId(1);
    EXPECT_EQ(GetInventorySlotX(ItemId(1)), 303);
    EXPECT_EQ(GetInventorySlotX(0), -1);
    inventoryFirstSlot = INT32_MAX;  // nothing past the last index either
    EXPECT_EQ(GetInventorySlotX(ItemId(1)), -1);
}

// A count of 250 is held to the list size of 100: index 99 is still searched, an add is refused as
// if the list were full, and removing index 99 leaves 99 entries instead of 249. A negative
// ever-owned count finds nothing and adds nothing.
TEST_F(InventoryLists, CountsOutsideTheListAreBounded) {
    inventoryCount = 250;
    inventoryList[99] = blade;
    EXPECT_EQ(FindInventoryItem(blade), 99);
    EXPECT_EQ(AddInventoryItem(gun), 0);
    RemoveInventoryEntryAt(99);
    EXPECT_EQ(inventoryCount, 99);
    everOwnedCount = -5;
    EXPECT_EQ(HasEverOwnedItem(blade), 0);
    EXPECT_EQ(AddEverOwnedItem(blade), 0);
}

// HasItem matches the held item, any listed item and the flying item, whether it is flying out
// (itemReturning 0) or flying back (1).
TEST_F(InventoryLists, HasItemHeldFlyingOrListed) {
    SetList({ring});
    heldItem = blade;
    EXPECT_EQ(HasItem(blade), 1);
    EXPECT_EQ(HasItem(ring), 1);
    EXPECT_EQ(HasItem(gun), 0);
    for (int32_t returning : {0, 1}) {
        movingItem = gun;
        itemReturning = returning;
        EXPECT_EQ(HasItem(gun), 1) << returning;
    }
    heldItem = movingItem = 0;
    // With the hand and the flight both empty, an id of 0 must not match either of them.
    EXPECT_EQ(HasItem(0), 0);  // no item is no item owned
}

// RemoveInventoryItem first appends the held item to the list and clears the hand and the cursor;
// this happens even when the item to remove is not listed and the call returns 0.
TEST_F(InventoryLists, RemovePutsTheHeldItemBackEvenWhenNotListed) {
    SetList({ring});
    heldItem = cursorShape = blade;
    EXPECT_EQ(RemoveInventoryItem(gun), 0);
    EXPECT_THAT(List(), ElementsAre(ring, blade));
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(cursorShape, 0);

    // A cursor a script chose stays.
    heldItem = gun;
    // The cursor is cleared only when it shows the held item; here the held gun and then the
    // returning lens are appended in that order, ring is removed, and the flight is cleared.
    cursorShape = cursorArrowLeft;
    movingItem = lens;
    itemReturning = 1;
    EXPECT_EQ(RemoveInventoryItem(ring), 1);
    EXPECT_THAT(List(), ElementsAre(blade, gun, lens));
    EXPECT_EQ(cursorShape, cursorArrowLeft);
    EXPECT_EQ(movingItem, 0);
    EXPECT_EQ(itemReturning, 0);
}

// TakeItemInHand first puts the held blade back; ring is already listed, so nothing is taken into
// the hand and itemHandChanged stays 0.
TEST_F(InventoryLists, TakeItemInHandAndPickUp) {
    SetList({ring});
    heldItem = cursorShape = blade;
    TakeItemInHand(ring);  // already listed: stays there, nothing held
    EXPECT_THAT(List(), ElementsAre(ring, blade));
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(cursorShape, 0);
    EXPECT_EQ(itemHandChanged, 0);

    heldItemName = "RING";
    TakeItemInHand(gun);
    EXPECT_EQ(heldItem, gun);
    EXPECT_EQ(cursorShape, gun);
    EXPECT_EQ(heldItemName, "");
    EXPECT_EQ(itemHandChanged, 1);

    itemHandChanged = 0;
    // The held gun is put back into the list, and the lens starts flying out (itemReturning 0)
    // from the given point; it is not added to the list yet.
    PickUpItemFrom(lens, 120, 340);  // the gun goes back, the lens flies to the cursor
    EXPECT_THAT(List(), ElementsAre(ring, blade, gun));
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(cursorShape, 0);
    EXPECT_EQ(movingItem, lens);
    EXPECT_EQ(itemReturning, 0);
    EXPECT_EQ(movingItemX, 120);
    EXPECT_EQ(movingItemY, 340);
    EXPECT_EQ(itemHandChanged, 1);

    // The lens still in flight is added to the list, and because blade is already listed nothing
    // new starts flying.
    PickUpItemFrom(blade, 1, 2);  // listed: nothing flies
    EXPECT_EQ(movingItem, 0);
    EXPECT_THAT(List(), ElementsAre(ring, blade, gun, lens));
}

// The pan follows trunc((x + 1) × 6000 / 641 − 3000): at x 639 that is 640 × 6000 / 641 = 5990.64,
// minus 3000 gives 2990.64, which truncates to 2990; the memorizer item uses its own sound and
// gets a pan of 0.
TEST_F(InventoryLists, ReturnHeldItemFliesBackWithItsSound) {
    struct Case {
        int32_t item;
        int32_t movingX;
        int32_t sound;
        int32_t pan;
    } cases[] = {
        {memorizerItemId, 600, returnMemorizerSound, 0},
        {blade, 320, returnItemSound, 4},    // trunc(321 * 6000 / 641 - 3000)
        {blade, 0, returnItemSound, -2990},  // trunc(-2990.64)
        {blade, 639, returnItemSound, 2990},
    };
    // Each case starts with no sound channels in use, so the sound of the return must be the only
    // channel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movingX);
        ClearSoundChannels();
        heldItem = cursorShape = c.item;
        movingItem = itemReturning = inventoryIconFlash = itemHandChanged = 0;
        movingItemX = c.movingX;
        // The held item becomes the flying item on its way back, the hand and the cursor are
        // cleared, the icon flashes, and the sound is played once at volume 0.
        EXPECT_EQ(ReturnHeldItem(), 1);
        EXPECT_EQ(movingItem, c.item);
        EXPECT_EQ(itemReturning, 1);
        EXPECT_EQ(heldItem, 0);
        EXPECT_EQ(cursorShape, 0);
        EXPECT_EQ(inventoryIconFlash, 1);
        EXPECT_EQ(itemHandChanged, 1);
        const SoundChannel* channel = ChannelOf(c.sound);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->volume, 0);
        EXPECT_EQ(channel->pan, c.pan);
        EXPECT_EQ(channel->loopState, loopStateOnce);
        EXPECT_EQ(soundChannelsInUse, 1);
    }

    // A flying item is sent back too; nothing held or flying: nothing happens.
    heldItem = 0;
    // An item already flying out is turned around without being put into the hand; with nothing
    // held and nothing flying, the call returns 0.
    movingItem = gun;
    itemReturning = 0;
    EXPECT_EQ(ReturnHeldItem(), 1);
    EXPECT_EQ(movingItem, gun);
    EXPECT_EQ(itemReturning, 1);
    movingItem = 0;
    EXPECT_EQ(ReturnHeldItem(), 0);
}

// While a conversation is running with showItemState set, both return routines refuse, leaving the
// hand, the cursor and the sound channels untouched.
TEST_F(InventoryLists, NothingGoesBackWhileAConversationShowsAnItem) {
    conversation = 77;
    showItemState = 1;
    heldItem = cursorShape = blade;
    EXPECT_EQ(ReturnHeldItem(), 0);
    EXPECT_EQ(ReturnHeldItemsNow(), 0);
    EXPECT_EQ(heldItem, blade);
    EXPECT_EQ(cursorShape, blade);
    EXPECT_EQ(soundChannelsInUse, 0);

    // ReturnHeldItemsNow skips the flight: the held blade and then the flying gun go straight into
    // the list, every piece of hand and flight state is cleared, no sound is played, and a second
    // call finds nothing to return.
    showItemState = 0;  // the conversation shows nothing: straight back, no sound
    movingItem = gun;
    EXPECT_EQ(ReturnHeldItemsNow(), 1);
    EXPECT_THAT(List(), ElementsAre(blade, gun));
    EXPECT_EQ(heldItem | movingItem | cursorShape | itemReturning, 0);
    EXPECT_EQ(inventoryIconFlash, 1);
    EXPECT_EQ(itemHandChanged, 1);
    EXPECT_EQ(soundChannelsInUse, 0);
    EXPECT_EQ(ReturnHeldItemsNow(), 0);
}

}  // namespace
