// The chambers played through the game's own input path, in an easy game: the corridor from
// the cavern with the PERSONAL and GAMBLER'S CARDs (the three card locks), the hero's own
// chamber (the locker skipped, the TILES, the first rest through its film); and the secret
// chambers from 325: the NOTEBOOK of the photograph chamber, the sensor wall opened by the
// PAGER'S CARD, the notebook table and its diary (the star map, the tiles laid by clicks and
// right clicks, the crystal out of its biocontainer), the flash, the light and the OBJECT.
#include <gtest/gtest.h>

#include <vector>

#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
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
#include "tools/play/colony_return_road.h"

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
    easyMode = 1;
    AddInventoryItem(itemPagersCard);
    AddInventoryItem(itemTiles150);
    AddInventoryItem(itemBiocontainer1);
    game.EnterScene(325,
                    {{"secretChambersStage", 2},
                     {"doctorAcquaintanceLevel", 1},
                     {"ritaTopicCrystal", 2},
                     {"ritaTopicStep", 3}},
                    324);

    ASSERT_TRUE(colony_return_road::IntoTheDiary(game, [] {}));
    EXPECT_TRUE(HasItem(itemNotebook153));
    EXPECT_FALSE(HasItem(itemNotebook152));
    EXPECT_EQ(diaryDrawingShown, 101) << "revealed by RITA's talk";

    // The tiles and the crystal out of its biocontainer; the OBJECT's take under way before
    // the demo part ends, caught after it.
    ASSERT_TRUE(colony_return_road::TheTilesAndTheObject(game, [] {}));
    EXPECT_TRUE(HasItem(itemBiocontainer1));
    EXPECT_EQ(demoPartOver, 1);
    game.Finish({325, 326, 325, 327, 328, 329, 328});
}

// The colony's return road as the fourth demo part plays it: from the return arrival (with what
// the first pass gives the hero) through JESSICA's and the PREACHER's talks, past the church,
// the plaza and RITA's door to the secret chambers, RITA's crystal at the notebook table, the
// diary, and the OBJECT taken as the light first wraps.
TEST(ChambersWalkthrough, TheReturnFromTheArrivalToTheObject) {
    Walk game({301, 311, 312, 315, 321, 322, 324, 325, 326, 327, 328, 329});
    for (int32_t item : {itemBiocontainer1, itemPagersCard, itemTiles150}) AddInventoryItem(item);
    game.EnterScene(301,
                    {{"cutsceneReturnScene", 408},
                     {"colonySetUpDone", 1},
                     {"secretChambersStage", 2},
                     {"ritaTopicCrystal", 2}},
                    5);
    ASSERT_TRUE(colony_return_road::ToThePreachersRoom(game, [] {}));
    ASSERT_TRUE(colony_return_road::ToTheSecretChambers(game, [] {}));
    ASSERT_TRUE(colony_return_road::IntoTheDiary(game, [] {}));
    EXPECT_EQ(diaryDrawingShown, 101) << "revealed by RITA's talk";
    ASSERT_TRUE(colony_return_road::TheTilesAndTheObject(game, [] {}));
    EXPECT_EQ(demoPartOver, 1);
    game.Finish({301, 312, 311, 301, 321, 315, 322, 324, 325, 326, 325, 327, 328, 329, 328});
}

}  // namespace
