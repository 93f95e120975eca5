// The chambers played through the game's own input path, in an easy game: the corridor from
// the cavern with the PERSONAL and GAMBLER'S CARDs (the three card locks), the hero's own
// chamber (the locker skipped, the TILES, the first rest through its film); and the secret
// chambers from 325: the NOTEBOOK of the photograph chamber, the sensor wall opened by the
// PAGER'S CARD, RITA's talk at the notebook table (the crystal handed back, the drawing
// revealed), the diary (the star map, the tiles laid by clicks and right clicks, the crystal set
// on the drawing), the flash, the light and the OBJECT.
#include <gtest/gtest.h>

#include <vector>

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/notebook_table_words.h"
#include "scenes/colony/own_chamber_words.h"
#include "scenes/colony/second_chamber_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/sensor_wall_words.h"
#include "state/save_request.h"
#include "tests/scenes/colony_walk.h"
#include "tests/scenes/diary_tiles.h"
#include "tests/support/scene_harness/conversation_driver.h"

#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber lockerPanelMap = MakeResourceNumber(318, rtZoneMap, 20);
constexpr int32_t lockerDone = 10;

using Walk = ColonyWalk;

TEST(ChambersWalkthrough, TheCorridorAndTheOwnChamber) {
    Walk game({301, 350, 351});
    easyMode = 1;
    AddInventoryItem(itemPersonalCard);
    AddInventoryItem(itemGamblersCard);
    AddInventoryItem(itemNotebook153);
    game.EnterScene(301, {}, 321);

    game.ClickWhenIdle(3);
    game.WaitForScene(350);

    // 352's lock takes the GAMBLER'S CARD.
    game.TakeFromPanel(itemGamblersCard);
    game.ClickWhenIdle(3);
    game.RunUntil([] { return corridorDoor352Frame == 16; }, 600, "352's door open");
    game.RightClickItemBack();
    // 353's refuses the PERSONAL CARD.
    game.TakeFromPanel(itemPersonalCard);
    game.ClickWhenIdle(4);
    game.RunUntil([] { return currentLine == LineKeyOf(350, 22); }, 600, "the refusal");
    EXPECT_EQ(corridorDoor353Frame, 1);
    // 351's, the hero's own, takes it; in through the doorway.
    game.ClickWhenIdle(2);
    game.RunUntil([] { return corridorDoor351Frame == 16; }, 600, "351's door open");
    game.RightClickItemBack();
    game.ClickWhenIdle(6);
    game.WaitForScene(351);

    // The cabinet's lock, skipped with the NOTEBOOK's key; DONE; the TILES.
    game.RunFrames(2);
    game.ClickHotspot(10);
    game.RunUntil([] { return ownChamberLockerOpen != 0; }, 100, "the cabinet's lock");
    game.AcceptOffer();
    game.RunUntil([] { return IsLockerSolved(2, ownChamberLockerCells) != 0; }, 200, "solved");
    game.ClickWindowZone(lockerPanelMap, lockerDone, ownChamberLockerPanelX,
                         ownChamberLockerPanelY);
    game.RunUntil([] { return ownChamberCabinetFrame == 15; }, 200, "the cabinet open");
    EXPECT_EQ(ownChamberLockerOpen, 0);
    game.ClickHotspot(4);
    EXPECT_EQ(ownChamberTilesTaken, 1);
    game.RightClickItemBack();
    EXPECT_TRUE(HasItem(itemTiles150));

    // The first rest: the film, and back in the chamber.
    game.ClickHotspot(5);
    game.RunUntil([&game] { return !game.cutscenes.empty(); }, 200, "the film");
    EXPECT_EQ(game.cutscenes.back().value, 16);
    game.WaitForScene(351);
    game.RunFrames(5);
    EXPECT_EQ(currentScene, 351);
    game.Finish({301, 350, 351, 351});
}

TEST(ChambersWalkthrough, TheSecretChambersAndTheDiary) {
    Walk game({325, 326, 327, 328, 329});
    ConversationDriver talk(game);
    easyMode = 1;
    AddInventoryItem(itemPagersCard);
    AddInventoryItem(itemTiles150);
    AddInventoryItem(itemBiocontainer1);  // RITA keeps the crystal for now
    game.EnterScene(325,
                    {{"secretChambersStage", 2},
                     {"doctorAcquaintanceLevel", 1},
                     {"ritaTopicCrystal", 2},
                     {"ritaTopicStep", 3}},
                    324);

    // 326: the NOTEBOOK on the shelf.
    game.ClickWhenIdle(1);
    game.WaitForScene(326);
    game.ClickWhenIdle(17);
    game.RunUntil([] { return heldItem == itemNotebook152; }, 600, "NOTEBOOK 152");
    game.RunUntilIdle();
    game.RightClickItemBack();
    game.ClickWhenIdle(1);
    game.WaitForScene(325);

    // 325: the door to 327 opens for the hero in front of it.
    game.ClickWhenIdle(2);
    game.RunUntil([] { return chamberDoorFrame == 16 && !IsActorBusy(playerActor); }, 600,
                  "the door to 327 open");
    game.ClickHotspot(2);
    game.WaitForScene(327);

    // 327: the BOOK pulled, the PAGER'S CARD on the SENSOR, through the WALL.
    game.ClickWhenIdle(7);
    game.RunUntil([] { return shelfBookFrame == 29; }, 600, "the book pulled");
    game.TakeFromPanel(itemPagersCard);
    game.ClickWhenIdle(2);
    game.RunUntil([] { return sensorWallActive != 0; }, 600, "the sensor");
    game.RunUntilIdle();
    game.RightClickItemBack();
    game.ClickWhenIdle(10);
    game.WaitForScene(328);

    // 328: RITA's talk at once, clicked through: the crystal in its cone handed back (it flies
    // into the hand), the diary's drawing revealed.
    ASSERT_EQ(conversation, ritaConversationId);
    ASSERT_GE(talk.ClickThrough(600), 0);
    EXPECT_TRUE(talk.Ended());
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{2061, 2062, 2063}));
    EXPECT_EQ(diaryDrawingShown, 101);
    game.RunUntil([] { return heldItem == itemCrystalCone; }, 200, "the cone in hand");
    game.RightClickItemBack();
    EXPECT_TRUE(HasItem(itemCrystalCone));

    // 328: the diary on the table.
    game.ClickWhenIdle(2);
    game.WaitForScene(329);

    // 329: the pages to 5, back to the star map for the NOTEBOOK.
    for (int page = 1; page <= 5; page++) game.ClickHotspot(5);
    EXPECT_EQ(diaryPage, 5);
    for (int page = 4; page >= 1; page--) game.ClickHotspot(4);
    EXPECT_EQ(diaryPage, 1);
    game.TakeFromPanel(itemNotebook152);
    game.ClickAt(150, 300);
    EXPECT_EQ(heldItem, itemNotebook153);
    game.RightClickItemBack();
    EXPECT_TRUE(HasItem(itemNotebook153));
    EXPECT_FALSE(HasItem(itemNotebook152));
    for (int page = 2; page <= 5; page++) game.ClickHotspot(5);
    game.RunFrames(1);

    // The TILES on the drawing, the tiles laid by clicks and right clicks.
    game.TakeFromPanel(itemTiles150);
    game.ClickAt(500, 300);
    ASSERT_EQ(tilePuzzleState, 1);
    for (const TilePlacement& p : diarySolution) PlaceTile(game, p);

    // The crystal RITA handed back, set on the drawing.
    game.TakeFromPanel(itemCrystalCone);
    EXPECT_EQ(heldItem, itemCrystalCone);
    game.Hover(320, 200);
    game.ClickAt(510, 210);
    EXPECT_EQ(tilePuzzleState, 2);
    game.WaitForScene(328, 100);

    // The light; the OBJECT's take under way before the demo part ends, caught after it.
    game.RunUntil([] { return lightBeamFrame >= 100; }, 400, "the light near its wrap");
    game.ClickWhenIdle(5);
    game.RunUntil([] { return playerActor.state == 0 && gesture2Step != 0; }, 200,
                  "the take's gesture");
    EXPECT_EQ(demoPartOver, 0);
    game.RunUntil([] { return lightBeamRunning == 0; }, 200, "the OBJECT taken");
    EXPECT_EQ(demoPartOver, 1);
    game.FlyHome();
    EXPECT_TRUE(heldItem == itemObject || HasItem(itemObject));
    game.Finish({325, 326, 325, 327, 328, 329, 328});
}

}  // namespace
