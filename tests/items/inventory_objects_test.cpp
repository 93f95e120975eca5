// The inventory objects: their ids and words, the icon animation against the clock, where
// an icon is drawn (slot, cursor, flight) with or without its mask, the data reader's icon
// by the card inside, every label (the cards' too), and the exact path of a flight.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "items/inventory_objects.h"
#include "items/inventory_panel.h"
#include "items/item_uses_words.h"
#include "items/memorizer_texts.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/sentence_line.h"
#include "state/gameblocks.h"
#include "state/save_request.h"
#include "state/story_state.h"
#include "tests/runtime/items_test_env.h"

namespace {

constexpr int32_t testScene = 902;

class InventoryObjects : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // The current and the next scene are both set to 902.
        currentScene = nextScene = testScene;
        memorizerTexts = initialMemorizerTexts;
        // The second card starts with the new-game label, which the label test reads as "A CARD".
        std::strcpy(memorizerTexts.secondCardLabel, newGameCardLabel);
        // 100000 is more than the largest lag in the animation cases (24577), so gameClock minus a
        // lag stays positive.
        gameClock = 100000;
    }
    void TearDown() override {
        memorizerTexts = initialMemorizerTexts;
        ResetInventoryPanel();
        ItemsTest::TearDown();
    }

    // One pass, as in a presented frame of its own.
    static void Pass() {
        // Each pass counts as a presented frame and starts from an empty display list, so Drawn
        // sees only the records of this pass.
        ++framesPresented;
        displayListCount = 0;
        UpdateInventoryObjects();
    }
    static int Index(int32_t id) {
        for (int i = 0; i < inventoryObjectCount; i++)
            if (inventoryObjects[i].id == id) return i;
        // After the failure is recorded it returns index 0, so the caller still touches a real
        // object and the test runs on.
        ADD_FAILURE() << "no object " << id;
        return 0;
    }
    // This is a reference through the object's iconFrame pointer, so writing to it changes the
    // variable the object points at; for the stone plate that is stonePlateIconFrame.
    static int32_t& Frame(int32_t id) { return *inventoryObjects[Index(id)].iconFrame; }
    static int32_t& Time(int32_t id) { return itemIconTimes[Index(id)]; }
    // The records of this pass that show the item's icon (by its own id or, for the data
    // reader, any reader's).
    static std::vector<DLREC> Drawn(int32_t id) {
        std::vector<DLREC> found;
        for (int i = 0; i < displayListCount; i++)
            if (displayList[i].op == opSprite &&
                displayList[i].no == static_cast<ResourceNumber>(id))
                found.push_back(displayList[i]);
        return found;
    }
    // Panel state 1 with the first slot at 0 puts the listed items in view; 392 is the slot row
    // that later appears as the icon's y.
    static void OpenPanelOn(const std::vector<int32_t>& items) {
        SetList(items);
        inventoryPanelState = 1;
        inventoryFirstSlot = 0;
        panelIconY = 392;
    }
};

TEST_F(InventoryObjects, AreSeventySevenConstantsInAscendingOrder) {
    int constants = 0;
    // Only the inventory-object constants whose value is a sprite with an index strictly between
    // 10000 and 11000 are counted. Each one must be a resource, have a name that starts with
    // "item" and match an object.
    for (int32_t i = 0; i < storyWordCount; i++) {
        const StoryWord& w = storyWords[i];
        const auto n = static_cast<ResourceNumber>(w.value);
        const bool icon =
            ResourceType(n) == rtSprite && ResourceIndex(n) > 10000 && ResourceIndex(n) < 11000;
        if (w.owner != StoryOwner::inventoryObjects || w.wordClass != swConstant || !icon) continue;
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(w.resource);
        EXPECT_EQ(std::string(w.name).substr(0, 4), "item");
        EXPECT_NE(FindInventoryObject(w.value), nullptr);
        ++constants;
    }
    // Every object must be matched by exactly one such word, so the count equals
    // inventoryObjectCount.
    EXPECT_EQ(constants, inventoryObjectCount);
    EXPECT_EQ(itemBiocontainer1, 0x72711);
    EXPECT_EQ(itemSecCard, 0x727BC);
    // Ascending ids are checked pair by pair over the whole table.
    for (int i = 1; i < inventoryObjectCount; i++)
        EXPECT_LT(inventoryObjects[i - 1].id, inventoryObjects[i].id);
    EXPECT_EQ(inventoryObjects[Index(itemStonePlate)].iconFrame, &stonePlateIconFrame);
}

TEST_F(InventoryObjects, FramesAreSavedAndTimersStartAfresh) {
    // Every frame starts at 1 and every timer at 0.
    for (const InventoryObject& o : inventoryObjects) EXPECT_EQ(*o.iconFrame, 1);
    for (int32_t t : itemIconTimes) EXPECT_EQ(t, 0);

    Frame(itemGun) = 17;
    stonePlateIconFrame = 4;
    Time(itemGun) = 12345;
    // Save first, reset after, so the frames the load brings back (17 and 4) can only come from
    // the saved block.
    saveLoadRequest = saveLoadSave;
    ClearGameBlockStore();
    SyncStoryState();
    // The reset sets the frame back to 1, as the next check shows, and proves the load really
    // restores it.
    ResetStoryState();
    EXPECT_EQ(Frame(itemGun), 1);
    // The timer is dirtied after the reset, so a 0 after the load must come from
    // ClearTransientState and not from anything saved.
    Time(itemGun) = 999;
    saveLoadRequest = saveLoadLoad;
    SyncStoryState();
    ClearTransientState();
    // The request is cleared so that later syncs neither save nor load.
    saveLoadRequest = saveLoadNone;
    EXPECT_EQ(Frame(itemGun), 17);
    EXPECT_EQ(stonePlateIconFrame, 4);
    EXPECT_EQ(Time(itemGun), 0);
    EXPECT_EQ(itemGun, 0x72779);  // the ids keep their values
}

TEST_F(InventoryObjects, AnIconStepsTwentyFramesASecondAndCatchesUpOnlyALittle) {
    struct Case {
        const char* name;
        // A lag is in clock ticks. With 8192 ticks to an eighth of a second, 0.375 s is 24576
        // ticks. A lag of 12107 moves the icon four frames and 24576 moves it eight. A lag of
        // 24577 is past the limit and moves it only one.
        int32_t item, lag, frame, after;  // lag: clock - timer (-1: the timer at 0)
    };
    const Case cases[] = {
        {"starting: a frame at once", itemBlade, -1, 5, 6},
        {"0.18 s late: four", itemBlade, 12107, 5, 9},
        {"0.375 s late: eight", itemBlade, 24576, 5, 13},
        {"later than that: one", itemBlade, 24577, 5, 6},
        {"after 29: 0", itemGun, -1, 29, 0},
        {"a tarot card: 30", itemTarotCard146, -1, 29, 30},
        {"a tarot card after 30: 0", itemTarotCard146, -1, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hoveredItem = c.item;
        Frame(c.item) = c.frame;
        // A timer of 0 counts as not started, and the first pass moves one frame at once;
        // otherwise the timer is set lag ticks behind the clock.
        Time(c.item) = c.lag < 0 ? 0 : gameClock - c.lag;
        Pass();
        EXPECT_EQ(Frame(c.item), c.after);
    }
    // No longer hovered: the timer stops, the frame stays.
    hoveredItem = 0;
    Frame(itemBlade) = 7;
    Time(itemBlade) = 500;
    Pass();
    EXPECT_EQ(Time(itemBlade), 0);
    EXPECT_EQ(Frame(itemBlade), 7);
}

TEST_F(InventoryObjects, TheThirdBiocontainerAnimatesWhileItShowsInThePanel) {
    // The third biocontainer is not hovered; it animates only because the open panel shows it,
    // while the gun animates because it is hovered.
    OpenPanelOn({itemBiocontainer9, itemGun});
    hoveredItem = itemGun;
    Frame(itemBiocontainer9) = 3;
    Frame(itemGun) = 3;
    for (int i = 1; i <= 4; i++) {
        Pass();
        // 0xCCC + 1 = 3277 ticks is just over a twentieth of a second, so each later pass moves
        // one frame. The first pass starts the timer and moves one frame at once. Four passes take
        // both icons from 3 to 7.
        gameClock += 0xCCC + 1;
    }
    EXPECT_EQ(Frame(itemBiocontainer9), 7);
    EXPECT_EQ(Frame(itemGun), 7);
    inventoryPanelState = 0;  // out of sight it rests
    Pass();
    EXPECT_EQ(Frame(itemBiocontainer9), 7);
}

TEST_F(InventoryObjects, AnIconIsDrawnInItsSlotOrAtTheCursor) {
    OpenPanelOn({itemBlade, itemMask, itemGun});
    hoveredItem = itemGun;
    Pass();
    std::vector<DLREC> gun = Drawn(itemGun);
    ASSERT_EQ(gun.size(), 1u);
    // A slot icon has slot depth, sits at the slot position (x 303, y 392 for the third slot here)
    // and has no mask (alphaNo 0). The hover label goes to the sentence line.
    EXPECT_EQ(gun[0].Z, slotIconDepth);
    EXPECT_EQ(gun[0].x1, 303);
    EXPECT_EQ(gun[0].y1, 392);
    EXPECT_EQ(gun[0].alphaNo, 0u);
    EXPECT_EQ(sentenceText, "GUN");
    EXPECT_EQ(Drawn(itemBlade).size(), 1u);

    // On the cursor, or flying: at the moving point, with the mask, never also in a slot.
    hoveredItem = 0;
    movingItemX = 100;
    movingItemY = 200;
    // The loop tries each word in turn, with the other set to 0. The cursor shape and the flying
    // item must each draw the icon once, at the moving point, at cursor depth. The mask sprite's
    // number is the id plus 2000 and it uses the same frame as the icon.
    for (int32_t* word : {&cursorShape, &movingItem}) {
        cursorShape = movingItem = 0;
        *word = itemGun;
        Pass();
        gun = Drawn(itemGun);
        ASSERT_EQ(gun.size(), 1u);
        EXPECT_EQ(gun[0].Z, cursorIconDepth);
        EXPECT_EQ(gun[0].x1, 100);
        EXPECT_EQ(gun[0].y1, 200);
        EXPECT_EQ(gun[0].alphaNo, static_cast<ResourceNumber>(itemGun + 2000));
        EXPECT_EQ(gun[0].alphaFr, gun[0].fr);
    }

    // Held but not the cursor shape: in its slot, not animating.
    cursorShape = movingItem = 0;
    heldItem = itemGun;
    // The frame is saved before the pass, so the check after it shows that holding alone does not
    // animate.
    const int32_t frame = Frame(itemGun);
    Pass();
    gun = Drawn(itemGun);
    ASSERT_EQ(gun.size(), 1u);
    EXPECT_EQ(gun[0].Z, slotIconDepth);
    EXPECT_EQ(Frame(itemGun), frame);
    // A held item that is not hovered writes its label to heldItemName.
    EXPECT_EQ(heldItemName, "GUN");

    // Hovered and held: the hover label; the held name stays.
    heldItemName = "BEFORE";
    hoveredItem = itemGun;
    Pass();
    EXPECT_EQ(heldItemName, "BEFORE");
    EXPECT_EQ(sentenceText, "GUN");

    // The third biocontainer has no mask at the cursor.
    heldItem = hoveredItem = 0;
    cursorShape = itemBiocontainer9;
    Pass();
    // At the cursor the third biocontainer gets alphaNo 0 where other icons get the plus-2000
    // mask.
    ASSERT_EQ(Drawn(itemBiocontainer9).size(), 1u);
    EXPECT_EQ(Drawn(itemBiocontainer9)[0].alphaNo, 0u);
}

TEST_F(InventoryObjects, TheDataReaderShowsTheCardInside) {
    struct Case {
        int32_t card, sprite;
    };
    const Case cases[] = {
        {itemMarshallsCard, 0x727BA},
        {itemPreachersCard, 0x727BA},
        {itemPersonalCard, 0x727B9},
        {itemGamblersCard, 0x727B9},
        {itemPagersCard, 0x727BB},
        {itemNecklace, 0x72799},
        {0, 0x72799},
    };
    // The data reader is both held and the cursor shape and the panel stays closed, so its icon is
    // the only record of each pass.
    heldItem = cursorShape = itemDataReader137;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        dataReaderCard = c.card;
        Pass();
        ASSERT_EQ(displayListCount, 1);
        EXPECT_EQ(displayList[0].no, static_cast<ResourceNumber>(c.sprite));
        // The mask follows whichever sprite the card chose, always 2000 above it, and the frame is
        // the reader's own.
        EXPECT_EQ(displayList[0].alphaNo, static_cast<ResourceNumber>(c.sprite + 2000));
        EXPECT_EQ(displayList[0].fr, Frame(itemDataReader137));
    }
    // In a slot it has no mask to change.
    heldItem = cursorShape = 0;
    OpenPanelOn({itemDataReader137});
    dataReaderCard = itemMarshallsCard;
    Pass();
    ASSERT_EQ(displayListCount, 1);
    // In a slot the sprite still follows the card inside; only the mask stays off.
    EXPECT_EQ(displayList[0].no, 0x727BAu);
    EXPECT_EQ(displayList[0].alphaNo, 0u);
}

TEST_F(InventoryObjects, TheTwoCardsAreCalledByTheirLabels) {
    OpenPanelOn({itemACard, itemCardFromHall});
    hoveredItem = itemCardFromHall;
    Pass();
    // Right after a new game both cards carry the "A CARD" label.
    EXPECT_EQ(sentenceText, "A CARD");  // both, after a new game
    // The hall card's label is read from memorizerTexts at each pass, so changing it changes the
    // next hover text.
    std::strcpy(memorizerTexts.secondCardLabel, "SECURITY CARD");
    Pass();
    EXPECT_EQ(sentenceText, "SECURITY CARD");
    hoveredItem = 0;
    heldItem = itemACard;
    Pass();
    EXPECT_EQ(heldItemName, "A CARD");
    EXPECT_STREQ(InventoryObjectLabel(itemTiles150), "TILES");
    // An id that belongs to no object gives an empty label rather than null.
    EXPECT_STREQ(InventoryObjectLabel(0x70000), "");
}

// Every object by its number, its word and its label, hovered in the panel and held.
TEST_F(InventoryObjects, EveryObjectIsCalledByItsLabel) {
    struct Row {
        int32_t k, id;
        const char* label;
    };
    const Row rows[] = {
        {1, itemBiocontainer1, "BIOCONTAINER"},
        {2, itemMemorizer, "MEMORIZER"},
        {7, itemScrewdriver, "SCREWDRIVER"},
        {8, itemBiocontainer8, "BIOCONTAINER"},
        {9, itemBiocontainer9, "BIOCONTAINER"},
        {101, itemGlowingLens, "GLOWING LENS"},
        {102, itemBlade, "BLADE"},
        {103, itemACard, "A CARD"},
        {104, itemCardFromHall, "CARD FROM HALL"},
        {105, itemGun, "GUN"},
        {106, itemJammer, "JAMMER"},
        {107, itemNecklace, "NECKLACE"},
        {108, itemStonePlate, "STONE PLATE"},
        {109, itemTiles109, "TILES"},
        {110, itemGunLoad, "GUN LOAD"},
        {111, itemRedRing, "RED RING"},
        {112, itemGreenRing, "GREEN RING"},
        {113, itemBlueRing, "BLUE RING"},
        {114, itemCyanRing, "CYAN RING"},
        {115, itemRobotHand, "ROBOT HAND"},
        {116, itemMask, "MASK"},
        {117, itemOxygenTank, "OXYGEN TANK"},
        {118, itemCrystalCone, "CRYSTAL CONE"},
        {119, itemSecretSign, "SECRET SIGN"},
        {120, itemPersonalCard, "PERSONAL CARD"},
        {121, itemRolex, "ROLEX"},
        {122, itemCSMModel, "C.S.M. MODEL"},
        {123, itemGamblersCard, "GAMBLER'S CARD"},
        {124, itemGoldenRing, "GOLDEN RING"},
        {125, itemSilverDollar, "SILVER DOLLAR"},
        {126, itemHalfACard, "HALF A CARD"},
        {127, itemBloodSample1, "BLOOD SAMPLE #1"},
        {128, itemBloodSample2, "BLOOD SAMPLE #2"},
        {129, itemBloodSample3, "BLOOD SAMPLE #3"},
        {130, itemBloodSample4, "BLOOD SAMPLE #4"},
        {131, itemOtherHalf, "OTHER HALF"},
        {132, itemMessage, "MESSAGE"},
        {133, itemPagersCard, "PAGER'S CARD"},
        {134, itemFuse, "FUSE"},
        {135, itemFreezer, "FREEZER"},
        {136, itemPager, "PAGER"},
        {137, itemDataReader137, "DATA READER"},
        {138, itemImplant138, "IMPLANT"},
        {139, itemMarshallsCard, "MARSHALL'S CARD"},
        {140, itemMarshallsPaper, "MARSHALL'S PAPER"},
        {141, itemTrackingImplant, "TRACKING IMPLANT"},
        {142, itemImplant142, "IMPLANT"},
        {143, itemSketch, "SKETCH"},
        {144, itemImplantGun, "IMPLANT GUN"},
        {145, itemTarotCard145, "TAROT CARD"},
        {146, itemTarotCard146, "TAROT CARD"},
        {147, itemTarotCard147, "TAROT CARD"},
        {148, itemPreachersCard, "PREACHER'S CARD"},
        {149, itemPsiComm, "PSI COMM"},
        {150, itemTiles150, "TILES"},
        {151, itemObject, "OBJECT"},
        {152, itemNotebook152, "NOTEBOOK"},
        {153, itemNotebook153, "NOTEBOOK"},
        {154, itemHolomaskControl, "HOLOMASK CONTROL"},
        {155, itemImplantCard, "IMPLANT CARD"},
        {156, itemSpecialImplant, "SPECIAL IMPLANT"},
        {157, itemWithImplant, "WITH IMPLANT"},
        {158, itemCutter158, "CUTTER"},
        {159, itemStdCard, "STD.CARD"},
        {160, itemCommunicator160, "COMMUNICATOR"},
        {161, itemCommunicator161, "COMMUNICATOR"},
        {162, itemCutter162, "CUTTER"},
        {163, itemEmptyGasTank, "EMPTY GAS TANK"},
        {164, itemFullGasTank, "FULL GAS TANK"},
        {165, itemMaintenanceKey165, "MAINTENANCE KEY"},
        {166, itemMaintenanceKey166, "MAINTENANCE KEY"},
        {167, itemYMicrojack167, "Y-MICROJACK"},
        {168, itemYMicrojack168, "Y-MICROJACK"},
        {169, itemDataReader169, "DATA READER"},
        {170, itemDataReader170, "DATA READER"},
        {171, itemDataReader171, "DATA READER"},
        {172, itemSecCard, "SEC.CARD"},
    };
    // The card labels are set to their own names so that rows 103 and 104 read as listed.
    std::strcpy(memorizerTexts.firstCardLabel, "A CARD");
    std::strcpy(memorizerTexts.secondCardLabel, "CARD FROM HALL");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        // Each id is 0x70000 + 10000 plus the row's number.
        EXPECT_EQ(r.id, 0x70000 + 10000 + r.k);
        // The held item from the previous row is cleared first, so only the hover sets the
        // sentence line.
        heldItem = 0;
        hoveredItem = r.id;
        Pass();
        EXPECT_EQ(sentenceText, r.label);
        hoveredItem = 0;
        heldItem = r.id;
        Pass();
        EXPECT_EQ(heldItemName, r.label);
    }
}

TEST_F(InventoryObjects, AFlightBackHalvesTheWayEachEighthOfASecond) {
    std::vector<int32_t> pans, loops;
    // The listener lambda captures nothing, so it reaches this test's vectors through a static
    // array.
    static std::vector<int32_t>* heard[2];
    heard[0] = &pans;
    heard[1] = &loops;
    soundEffectListener = [](ResourceNumber sound, int32_t, int32_t, int32_t pan, int32_t loop) {
        // Only the return sound is recorded, so any other effect played during the flight is
        // ignored.
        if (sound != static_cast<ResourceNumber>(returnItemSound)) return;
        heard[0]->push_back(pan);
        heard[1]->push_back(loop);
    };
    SetList({itemBlade});
    movingItem = itemGun;
    // The item flies back toward the list, where it lands after the blade.
    itemReturning = 1;
    movingItemX = 320;
    movingItemY = 200;
    movingItemTime = gameClock;
    struct Step {
        int32_t x, y;
    };
    // Each eighth of a second (8192 ticks) covers half of the gap that is left: x gains 128, 64,
    // 32 and y gains 108, 54, 27. Each step resets movingItemTime to the clock.
    for (const Step& at : {Step{448, 308}, Step{512, 362}, Step{544, 389}}) {
        gameClock += 8192;
        FlyMovingItem();
        EXPECT_EQ(movingItemX, at.x);
        EXPECT_EQ(movingItemY, at.y);
        EXPECT_EQ(movingItemTime, gameClock);
    }
    // Each step that moves plays the return sound with a pan that follows the item and a loop
    // value of -1.
    EXPECT_EQ(pans, (std::vector<int32_t>{1202, 1801, 2101}));
    EXPECT_EQ(loops, (std::vector<int32_t>{-1, -1, -1}));
    gameClock += 8192;
    // The arrival step plays no sound; only the three moving steps did.
    FlyMovingItem();  // within 32 pixels: it arrives
    EXPECT_EQ(movingItem, 0);
    EXPECT_EQ(List(), (std::vector<int32_t>{itemBlade, itemGun}));
    // The arrival step adds no pan, so the count stays at three.
    EXPECT_EQ(pans.size(), 3u);
    // The listener is cleared so the next test records nothing.
    soundEffectListener = nullptr;
}

TEST_F(InventoryObjects, AFlightToTheCursorEndsInTheHand) {
    cursorX = 103;
    cursorY = 300;
    movingItem = itemGun;
    movingItemX = movingItemY = 100;
    movingItemTime = gameClock;
    gameClock += 8192;
    FlyMovingItem();
    EXPECT_EQ(movingItemX, 101);  // a quarter of 3 is nothing: a pixel
    // Toward the cursor each step covers a quarter of the gap: y moves 200 / 4 = 50.
    EXPECT_EQ(movingItemY, 150);
    cursorShape = 2;  // a shape below 3 gives way to the item
    helpPage = 4;
    // At most 20 steps, so a flight that never arrives fails the checks instead of looping
    // forever.
    for (int i = 0; i < 20 && movingItem != 0; i++) {
        gameClock += 8192;
        FlyMovingItem();
    }
    EXPECT_EQ(movingItem, 0);
    EXPECT_EQ(heldItem, itemGun);
    EXPECT_EQ(cursorShape, itemGun);
    // On arrival the item becomes the held item and the cursor shape, and the non-zero help page
    // is set to 91.
    EXPECT_EQ(helpPage, 91);

    // A shape a script set (3 or more) stays; so does a help page of 0.
    heldItem = 0;
    movingItem = itemBlade;
    cursorShape = 3;
    helpPage = 0;
    gameClock += 8192;
    FlyMovingItem();
    EXPECT_EQ(heldItem, itemBlade);
    EXPECT_EQ(cursorShape, 3);
    EXPECT_EQ(helpPage, 0);
}

}  // namespace
