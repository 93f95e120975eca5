// The first rooms played through from a new game at normal difficulty into the medical room
// with every item they give.
#include <gtest/gtest.h>

#include "runtime/game_tick.h"
#include "runtime/screen_effects.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"

namespace {

const CloseUpWindow caseWindow{.open = &wakeRoomCaseOpen,
                               .x = &wakeRoomCaseX,
                               .y = &wakeRoomCaseY,
                               .zoneMap = static_cast<ResourceNumber>(wakeRoomCaseZones)};
const CloseUpWindow alienWindow{.open = &wakeRoomAlienWindowOpen,
                                .x = &wakeRoomAlienWindowX,
                                .y = &wakeRoomAlienWindowY,
                                .zoneMap = static_cast<ResourceNumber>(wakeRoomAlienZones)};
const CloseUpWindow corpseWindow{.open = &corpseRoomCorpseOpen,
                                 .x = &corpseRoomCorpseX,
                                 .y = &corpseRoomCorpseY,
                                 .zoneMap = static_cast<ResourceNumber>(corpseRoomCorpseZones)};
const CloseUpWindow touchScreen{.open = &medRoomControlsOpen,
                                .x = &medRoomControlsX,
                                .y = &medRoomControlsY,
                                .zoneMap = static_cast<ResourceNumber>(medRoomControlsZones)};

TEST(FirstChapterWalkthrough, FromANewGameIntoTheMedicalRoom) {
    FirstChapterGame game;
    game.NewGame();
    size_t mostRecords = 0;
    auto checkFrames = [&] {
        for (const RecordedDisplay& d : game.displays)
            mostRecords = std::max(mostRecords, d.records.size());
        game.ClearRecords();
    };

    // 1. The screwdriver from the case.
    game.ClickHotspot(10);
    game.RunUntil([] { return wakeRoomCaseOpen != 0; }, 300, "the case to open");
    game.ClickWindow(caseWindow, 2);
    ASSERT_EQ(heldItem, itemScrewdriver);
    game.ClickWindow(caseWindow, 4);
    checkFrames();

    // 2. The alien's pocket cut open, and A CARD out of it.
    game.ClickWhenIdle(2);
    game.RunUntil([] { return wakeRoomAlienWindowOpen != 0; }, 300, "the alien's window");
    game.ClickWindow(alienWindow, 8);
    ASSERT_EQ(wakeRoomPocketState, 1);
    game.RightClickItemBack();
    game.ClickWindow(alienWindow, 8);
    ASSERT_EQ(heldItem, itemACard);
    game.RightClickItemBack();
    game.ClickWindow(alienWindow, 1);
    checkFrames();

    // 3. Out to 102 with the necklace active: the card from the corpse, pushed back by the noise.
    game.ClickWhenIdle(14);
    game.RunUntil([] { return currentScene == 102; }, 300, "the way into 102");
    game.ClickWhenIdle(6);
    game.RunUntil([] { return corpseRoomCorpseOpen != 0; }, 300, "the corpse's window");
    game.ClickWindow(corpseWindow, 1);
    ASSERT_EQ(heldItem, itemCardFromHall);
    game.RightClickItemBack();
    game.RunUntil([] { return currentScene == 101; }, 600, "the push back into 101");
    game.RunUntil([] { return necklaceNoiseLevel == 0; }, 600, "the noise to stop");
    checkFrames();

    // 4. The security card silences the necklace; the gun; the card door to 104.
    FirstChapterGame::Hold(itemCardFromHall);
    game.ClickWhenIdle(15);
    game.RunUntil([] { return necklaceState == 1 && walkAction == 0; }, 400, "the card gesture");
    game.RightClickItemBack();
    game.ClickWhenIdle(14);
    game.RunUntil([] { return currentScene == 102; }, 300, "the way into 102");
    game.ClickWhenIdle(12);
    game.RunUntil([] { return corpseRoomGunTaken != 0; }, 300, "the gun");
    FirstChapterGame::LandFlights();
    FirstChapterGame::Hold(itemCardFromHall);
    game.ClickWhenIdle(5);
    game.RunUntil([] { return currentScene == 104; }, 600, "the way into 104");
    checkFrames();

    // 5. The medical card, the touch screen and a blade.
    FirstChapterGame::Hold(itemACard);
    game.ClickWhenIdle(6);
    game.RunUntil([] { return medRoomScreenOn != 0 && walkAction == 0; }, 400, "the screen");
    game.RightClickItemBack();
    game.ClickWhenIdle(20);
    game.RunUntil([] { return medRoomControlsOpen != 0; }, 300, "the touch screen");
    for (int zone : {1, 2, 7}) {
        game.ClickWindow(touchScreen, zone);
        game.RunUntil([] { return medRoomArmStep == 0; }, 100, "the arm to stop");
    }
    game.ClickWindow(touchScreen, 9);
    ASSERT_EQ(medRoomControlsOpen, 0);
    game.ClickWhenIdle(3);
    game.RunUntil([] { return medRoomBladeTaken != 0; }, 400, "a blade");
    FirstChapterGame::LandFlights();
    game.RunUntilIdle();
    checkFrames();

    EXPECT_EQ(currentScene, 104);
    EXPECT_EQ(necklaceState, 1);
    EXPECT_EQ(medRoomControlState, 4);
    EXPECT_STREQ(firstChapterHooks.firstCardLabel, "MED CARD");
    EXPECT_STREQ(firstChapterHooks.secondCardLabel, "SECURITY CARD");
    for (int32_t item :
         {itemNecklace, itemScrewdriver, itemACard, itemCardFromHall, itemGun, itemBlade}) {
        EXPECT_TRUE(HasItem(item)) << std::hex << item;
    }
    EXPECT_EQ(gameOverLine, 0);
    EXPECT_EQ(pendingGameOverLine, 0);
    EXPECT_TRUE(game.fatalErrors.empty());
    EXPECT_LE(mostRecords, 100u);
}

}  // namespace
