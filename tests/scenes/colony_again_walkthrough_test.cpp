// The colony's return road played on from what its first pass really leaves: from the secret
// chambers' passage (the chambers found, the RIPPER's talk had, the PAGER'S CARD held beside
// what the first arrival gives) through the first pass to film 8, the city to the takeoff's
// step 7, film 5 into the return arrival, and the return road to the OBJECT. The TILES are
// not in the hero's hands then: the road fetches them from his own chamber, whose lock takes
// the NOTEBOOK with the diary's star map; RITA's crystal topic is the one thing written, as
// the demo maker writes it before its save. As the demo maker plays it: on the whole
// generated set, a message a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/cutscene.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/rita_conversation_words.h"
#include "platform/window.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/inventory.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/own_chamber_words.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tools/play/city_road.h"
#include "tools/play/colony_first_pass_road.h"
#include "tools/play/colony_return_road.h"

#include "runtime/conversation_words.h"

namespace {

// What the hero holds in the passage: the first arrival's things and the PAGER'S CARD.
const std::vector<int32_t> heldInThePassage = {itemBiocontainer9, itemScrewdriver, itemSecretSign,
                                               itemRobotHand, itemPagersCard};

// Frames until `done`, each film on the way cut short with Esc, as the maker's steps between
// its recordings run them.
bool SkipFilmsUntil(SceneHarness& game, const std::function<bool()>& done, int limit) {
    for (int n = 0; n < limit; n++) {
        if (done()) return true;
        if (currentCutscene != nullptr && cutsceneState > 0 && cutsceneState < 1000)
            game.PressKey(vkEscape);
        else
            game.RunFrames(1);
    }
    return false;
}

// On the first night, with the door of the hero's chamber shut again: his card opens it, the
// cabinet's lock is opened (its tiles set up, scrambled) and shut unsolved, and he is back in
// the corridor with the tiles kept as they were drawn.
TEST(ColonyAgainWalkthrough, TheOwnChamberLockSetUpOnTheFirstNight) {
    SceneHarness game(AsTheDemoMaker(4));
    AddInventoryItem(itemPersonalCard);
    game.EnterScene(350, {}, 301);
    ASSERT_EQ(ownChamberLockerSetUp, 0);
    ASSERT_TRUE(colony_return_road::TheOwnChamberLockSetUp(game)) << game.failure;
    EXPECT_EQ(currentScene, 350);
    EXPECT_EQ(ownChamberLockerSetUp, 1);
    EXPECT_EQ(ownChamberLockerOpen, 0);
    EXPECT_EQ(IsLockerSolved(2, ownChamberLockerCells), 0);
    std::vector<int32_t> tiles(ownChamberLockerCells, ownChamberLockerCells + 9);
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), 0), 1) << "one hole";
    EXPECT_EQ(ownChamberCabinetFrame, 0) << "the cabinet stays shut";
    EXPECT_TRUE(HasItem(itemPersonalCard));
    // Opened again, the lock shows the same tiles.
    game.RunFrames(10);
    ASSERT_TRUE(colony_return_road::TheOwnChamberLockSetUp(game)) << game.failure;
    EXPECT_EQ(std::vector<int32_t>(ownChamberLockerCells, ownChamberLockerCells + 9), tiles);
    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges) order.push_back(c.to);
    EXPECT_EQ(order, (std::vector<int32_t>{350, 351, 350, 351, 350}));
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

TEST(ColonyAgainWalkthrough, FromThePassageThroughTheCityToTheObject) {
    SceneHarness game(AsTheDemoMaker(4, false));
    for (int32_t item : heldInThePassage) AddInventoryItem(item);
    game.EnterScene(325, {{"secretChambersStage", 2}}, 324);

    ASSERT_TRUE(colony_first_pass::FromThePassageToFilm8(game, [] {})) << game.failure;
    ASSERT_TRUE(city_road::FromTheArrivalToTheTakeoff(game, [] {})) << game.failure;
    ASSERT_EQ(currentScene, 408);
    ASSERT_NE(demoPartOver, 0) << "the takeoff's step 7";

    // What the first pass and the city leave: the star map in the NOTEBOOK, no TILES, the
    // crystal still in the body and RITA's crystal topic not offered yet.
    EXPECT_TRUE(HasItem(itemNotebook153));
    EXPECT_FALSE(HasItem(itemNotebook152));
    EXPECT_FALSE(HasItem(itemTiles150));
    EXPECT_TRUE(HasItem(itemBiocontainer9));
    EXPECT_EQ(ritaTopicCrystal, 0);
    EXPECT_EQ(diaryDrawingShown, 0);

    // As the maker takes save 7: the part over cleared as a load clears it, the topic written,
    // film 5, whose chain ends in the return arrival.
    demoPartOver = 0;
    colony_return_road::TheCrystalTopicWritten();
    EXPECT_TRUE(HasItem(itemBiocontainer1));
    EXPECT_FALSE(HasItem(itemBiocontainer9));
    EXPECT_EQ(ritaTopicCrystal, 2);
    PlayCutscene(5);
    ASSERT_TRUE(SkipFilmsUntil(
        game, [] { return currentScene == 301 && returnArrivalFrame >= 1; }, 600))
        << "films 5 and 6 and the return arrival";

    size_t reached = 0;
    const std::vector<std::function<void()>> checks = {
        [] {
            EXPECT_EQ(currentScene, 301);
            EXPECT_EQ(conversation, 0) << "JESSICA's talk over";
        },
        [] { EXPECT_EQ(currentScene, 312); },
        [] { EXPECT_EQ(conversation, 0) << "the PREACHER's news asked"; },
        [] {
            EXPECT_EQ(currentScene, 351);
            EXPECT_EQ(ownChamberTilesTaken, 0);
        },
        [] {
            EXPECT_EQ(IsLockerSolved(2, ownChamberLockerCells), 1);
            EXPECT_EQ(ownChamberTilesTaken, 1);
            EXPECT_TRUE(HasItem(itemTiles150));
        },
        [] { EXPECT_EQ(currentScene, 301); },
        [] { EXPECT_EQ(currentScene, 321); },
        [] { EXPECT_EQ(currentScene, 322); },
        [] { EXPECT_EQ(currentScene, 325); },
        [] { EXPECT_EQ(currentScene, 325) << "the NOTEBOOK held already"; },
        [] {
            EXPECT_EQ(currentScene, 328);
            EXPECT_EQ(conversation, ritaConversationId) << "her crystal topic at the table";
        },
        [] {
            EXPECT_EQ(currentScene, 329);
            EXPECT_EQ(diaryDrawingShown, 101) << "revealed by RITA's talk";
            EXPECT_TRUE(HasItem(itemCrystalCone)) << "handed over in her talk";
        },
        [] { EXPECT_EQ(diaryPage, 5); },
        [] { EXPECT_EQ(tilePuzzleState, 1); },
        [] {
            EXPECT_EQ(currentScene, 328);
            EXPECT_FALSE(HasItem(itemCrystalCone));
        },
        [] {
            EXPECT_TRUE(heldItem == itemObject || HasItem(itemObject));
            EXPECT_NE(demoPartOver, 0);
        },
    };
    const Milestone keep = [&] {
        ASSERT_LT(reached, checks.size());
        SCOPED_TRACE("milestone " + std::to_string(reached));
        checks[reached++]();
    };
    ASSERT_TRUE(colony_return_road::ToThePreachersRoom(game, keep)) << game.failure;
    ASSERT_TRUE(colony_return_road::ToTheSecretChambers(game, keep)) << game.failure;
    ASSERT_TRUE(colony_return_road::IntoTheDiary(game, keep)) << game.failure;
    ASSERT_TRUE(colony_return_road::TheTilesAndTheObject(game, keep)) << game.failure;
    EXPECT_EQ(reached, checks.size());
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

}  // namespace
