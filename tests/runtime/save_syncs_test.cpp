// The actor records and the item lists as gameblocks: keys, order and float bits, what a
// load puts in place first, and counts from a save that do not fit the lists.
#include <bit>
#include <cstring>

#include "runtime/actor_records_sync.h"
#include "runtime/inventory.h"
#include "runtime/inventory_sync.h"
#include "state/gameblocks.h"
#include "tests/runtime/runtime_test_env.h"

namespace {

// Each test starts from an empty block store, blank actor records and zeroed item lists. Save and
// Load set saveLoadRequest, which the sync function reads to choose between writing blocks and
// reading them.
class SaveSyncs : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ClearGameBlockStore();
        for (ActorRecord* a : actorRecords) *a = ActorRecord{};
        std::memset(inventoryList, 0, sizeof inventoryList);
        std::memset(everOwnedList, 0, sizeof everOwnedList);
    }
    void TearDown() override {
        for (ActorRecord* a : actorRecords) *a = ActorRecord{};
        saveLoadRequest = saveLoadNone;
        RuntimeTest::TearDown();
    }
    static void Save(void (*sync)(int32_t)) {
        saveLoadRequest = saveLoadSave;
        // The store is cleared first, so gameBlockCount counts only this sync's blocks.
        ClearGameBlockStore();
        sync(0);
    }
    static void Load(void (*sync)(int32_t), int32_t newGame = 0) {
        saveLoadRequest = saveLoadLoad;
        // With newGame 1 the sync reads no blocks and puts start values in place instead, as the
        // tests below show.
        sync(newGame);
    }
};

TEST_F(SaveSyncs, ActorsAreNineFieldsEachInRecordOrder) {
    for (int32_t i = 0; i < actorCount; i++) {
        ActorRecord& a = *actorRecords[i];
        a.state = 1 + i;
        a.depth = 100 + i;
        a.zone = 200 + i;
        a.x = 320.5f + static_cast<float>(i);
        a.y = 400.25f;
        a.facing = i;
        a.keepInWalkMap = 1;
        a.scene = 300 + i;
        a.scriptMark = -1;
        a.walkSpeed = 110.681f;  // not saved
    }
    Save(SyncActorRecords);
    // There are 63 blocks: nine per record, in record order, so field f of record i sits at index
    // i*9 + f - 1.
    ASSERT_EQ(gameBlockCount, 63);
    EXPECT_EQ(gameBlockKeyBase, 0u);
    for (int32_t i = 0; i < actorCount; i++) {
        const ActorRecord& a = *actorRecords[i];
        // Floats are saved as their bit patterns, keepInWalkMap as 1, and a scriptMark of -1 as
        // 0xFFFFFFFF. walkSpeed has no field.
        const uint32_t values[9] = {static_cast<uint32_t>(a.state),
                                    static_cast<uint32_t>(a.depth),
                                    static_cast<uint32_t>(a.zone),
                                    std::bit_cast<uint32_t>(a.x),
                                    std::bit_cast<uint32_t>(a.y),
                                    static_cast<uint32_t>(a.facing),
                                    1,
                                    static_cast<uint32_t>(a.scene),
                                    0xFFFFFFFF};
        for (uint32_t f = 1; f <= 9; f++) {
            SCOPED_TRACE(testing::Message() << "record " << i << " field " << f);
            const GameBlock& b = saveBuffer.gameBlocks[i * 9 + f - 1];
            // Keys step by 256 per record and by 1 per field, counting fields from 1. For example,
            // record 2, field 3 is 0xCC2000 + 512 + 3 = 0xCC2203.
            EXPECT_EQ(b.key, 0xCC2000 + 256 * static_cast<uint32_t>(i) + f);
            EXPECT_EQ(b.key2, 0u);
            EXPECT_EQ(b.key3, 0u);
            EXPECT_EQ(b.value, values[f - 1]);
        }
    }
}

TEST_F(SaveSyncs, ALoadedActorStandsWhereItWasSaved) {
    playerActor.state = 2;  // walking
    playerActor.x = 123.456f;
    playerActor.y = 401.5f;
    playerActor.facing = 7;
    shipActor2.state = 9;
    shipActor2.scene = 501;
    Save(SyncActorRecords);
    // None of these fields is in the blocks, so a load must reset them rather than keep these
    // values.
    for (ActorRecord* a : actorRecords) {
        a->targetFacing = 4;
        a->walkSpeed = 50.0f;
        a->queuedWalk = 1;
        a->waypointCount = 3;
    }
    Load(SyncActorRecords);
    // The saved state 2 comes back as 1, and so does the ship's 9. Positions come back bit for
    // bit.
    EXPECT_EQ(playerActor.state, 1);
    EXPECT_EQ(std::bit_cast<uint32_t>(playerActor.x), std::bit_cast<uint32_t>(123.456f));
    EXPECT_EQ(std::bit_cast<uint32_t>(playerActor.y), std::bit_cast<uint32_t>(401.5f));
    EXPECT_EQ(playerActor.facing, 7);
    EXPECT_EQ(shipActor2.state, 1);
    EXPECT_EQ(shipActor2.scene, 501);
    for (ActorRecord* a : actorRecords) {
        EXPECT_EQ(a->targetFacing, -1);
        EXPECT_EQ(a->walkSpeed, 0.0f);  // the start-up state sets it again
        EXPECT_EQ(a->queuedWalk, 0);
        EXPECT_EQ(a->waypointCount, 0);
    }
    // A new game reads nothing: every record off.
    Load(SyncActorRecords, 1);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(playerActor.x, 0.0f);
    EXPECT_EQ(playerActor.targetFacing, -1);
}

TEST_F(SaveSyncs, ItemListsAreOneBlockPerEntry) {
    inventoryCount = 3;
    everOwnedCount = 2;
    for (int32_t i = 0; i < 100; i++) {
        inventoryList[i] = 0x72711 + i;
        everOwnedList[i] = 0x727A0 + i;
    }
    Save(SyncItemLists);
    // Three inventory entries and two ever-owned entries make five blocks; entries past the counts
    // are not written.
    ASSERT_EQ(gameBlockCount, 5);
    // Inventory keys count up from 0xCC3000 and ever-owned keys from 0xCC3100, by entry index.
    const GameBlock expected[] = {{0xCC3000, 0, 0, 0x72711},
                                  {0xCC3001, 0, 0, 0x72712},
                                  {0xCC3002, 0, 0, 0x72713},
                                  {0xCC3100, 0, 0, 0x727A0},
                                  {0xCC3101, 0, 0, 0x727A1}};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(saveBuffer.gameBlocks[i].key, expected[i].key);
        EXPECT_EQ(saveBuffer.gameBlocks[i].value, expected[i].value);
    }
    EXPECT_EQ(gameBlockKeyBase, 0u);
    // Entries beyond the counts are not part of the lists: a load leaves them empty.
    Load(SyncItemLists);
    EXPECT_EQ(inventoryList[2], 0x72713);
    EXPECT_EQ(inventoryList[3], 0);
    EXPECT_EQ(everOwnedList[1], 0x727A1);
    EXPECT_EQ(everOwnedList[2], 0);
    // A new-game load empties both lists.
    Load(SyncItemLists, 1);
    EXPECT_EQ(inventoryList[0], 0);
    EXPECT_EQ(everOwnedList[0], 0);
}

TEST_F(SaveSyncs, CountsFromASaveAreHeldToTheLists) {
    ClearGameBlockStore();
    // Makes 150 inventory-keyed blocks, more than the 100 entries a list holds. Each value 10000 +
    // i shows which entry it was read into.
    for (uint32_t i = 0; i < 150; i++) saveBuffer.gameBlocks[i] = {0xCC3000 + i, 0, 0, 10000 + i};
    gameBlockCount = 150;
    struct Case {
        int32_t inventory, everOwned;
        int32_t heldInventory, heldEverOwned;
    };
    // On load the counts are held to 0..100: 150 becomes 100, -3 becomes 0 and 101 becomes 100.
    // The last kept entry proves each block lands at its own index.
    for (const Case& c : {Case{150, -3, 100, 0}, Case{100, 101, 100, 100}, Case{7, 0, 7, 0}}) {
        SCOPED_TRACE(c.inventory);
        inventoryCount = c.inventory;
        everOwnedCount = c.everOwned;
        Load(SyncItemLists);
        EXPECT_EQ(inventoryCount, c.heldInventory);
        EXPECT_EQ(everOwnedCount, c.heldEverOwned);
        EXPECT_EQ(inventoryList[c.heldInventory - 1], 10000 + c.heldInventory - 1);
    }
    // The same holds a save's hand: no entry past the list is read.
    inventoryCount = 250;
    // With a count of 250, a save writes only 100 blocks and leaves the count at 100.
    Save(SyncItemLists);
    EXPECT_EQ(gameBlockCount, 100);
    EXPECT_EQ(inventoryCount, 100);
}

// A save whose panel starts past its list (an older or damaged one) would open on five empty
// slots: the load brings the first slot back onto the last five entries (0 for five or fewer).
// A first slot on an entry of the list stays, and a save keeps whatever it had.
TEST_F(SaveSyncs, ALoadedFirstSlotPastTheListComesBackOntoIt) {
    struct Case {
        int32_t count, savedFirstSlot, loadedFirstSlot;
    };
    // For 7 items, a first slot of 12 or 7 lands on 7 - 5 = 2, 6 is on the list and stays, and -1
    // goes to 0. For 3 items any first slot past the list gives 0. For 100 items, 150 gives 95.
    const Case cases[] = {
        {7, 12, 2}, {7, 7, 2}, {7, 6, 6}, {7, 2, 2}, {7, 0, 0}, {7, -1, 0},
        {3, 5, 0},  {3, 3, 0}, {3, 2, 2}, {0, 4, 0}, {0, 0, 0}, {100, 150, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, first slot " << c.savedFirstSlot);
        for (int32_t i = 0; i < 100; i++) inventoryList[i] = 10000 + i;
        inventoryCount = c.count;
        everOwnedCount = 0;
        inventoryFirstSlot = c.savedFirstSlot;
        Save(SyncItemLists);
        EXPECT_EQ(inventoryFirstSlot, c.savedFirstSlot) << "a save changes nothing";
        Load(SyncItemLists);
        EXPECT_EQ(inventoryFirstSlot, c.loadedFirstSlot);
        ASSERT_EQ(inventoryCount, c.count);
        if (c.count > 0) {
            // After the load, the first slot indexes an entry that still holds its own value.
            EXPECT_EQ(inventoryList[inventoryFirstSlot], 10000 + inventoryFirstSlot);
        }
    }
}

}  // namespace
