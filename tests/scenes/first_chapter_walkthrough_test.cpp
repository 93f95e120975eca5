// The first rooms played through from a new game at normal difficulty into the medical room
// with every item they give.
#include <gtest/gtest.h>

#include "runtime/game_tick.h"
#include "runtime/screen_effects.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/chapter_stages.h"
#include "tests/scenes/first_chapter_env.h"

namespace {

TEST(FirstChapterWalkthrough, FromANewGameIntoTheMedicalRoom) {
    FirstChapterGame game;
    game.NewGame();
    RunRecords run{game};
    PlayIntoTheMedicalRoom(game, run);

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
    EXPECT_TRUE(run.errors.empty());
    EXPECT_LE(run.mostRecords, 100u);
}

}  // namespace
