// Scene 111, the memorizer room: the cover and its button, the hero's reach for the
// MEMORIZER, the grate and the GUN, and the click carried in from room 110.
#include <gtest/gtest.h>

#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/inventory.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/vent_maze_words.h"
#include "tests/scenes/base_rooms_env.h"

namespace {

constexpr int32_t Line(int32_t n) {
    return LineKeyOf(111, n);
}

TEST(MemorizerRoom, TheButtonOpensAndClosesTheCover) {
    struct Case {
        const char* what;
        int32_t cover;
        int32_t stepAfter;
        ResourceNumber sound;  // 0: nothing happens
    };
    const Case cases[] = {
        {"closed", 0, 1, coverOpenSound},
        {"open", 37, -1, coverCloseSound},
        {"moving", 20, 0, 0},
        {"emptied", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseRoomsGame game;
        game.EnterScene(111, {{"memorizerCoverFrame", c.cover}}, 112);
        game.RunUntilIdle();
        game.Arrive(0x204, 8);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(memorizerCoverStep, c.stepAfter);
        if (c.sound == 0) {
            EXPECT_FALSE(game.Played(coverButtonSound));
            continue;
        }
        EXPECT_TRUE(game.Played(c.sound));
        EXPECT_TRUE(game.Played(coverButtonSound));
        const int32_t start = gameClock;
        game.RunUntil([] { return memorizerCoverStep == 0; }, 100, "the cover to stop");
        EXPECT_EQ(memorizerCoverFrame, c.stepAfter > 0 ? 37 : 0);
        EXPECT_NEAR(GameTimeDiff(gameClock, start), 36 * 0xCCC, 2 * BaseRoomsGame::frameUnits);
    }
}

TEST(MemorizerRoom, TheReachTakesTheMemorizer) {
    struct Case {
        const char* what;
        bool owned;
        bool taken;
    };
    const Case cases[] = {{"not owned", false, true}, {"owned already", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseRoomsGame game;
        game.EnterScene(111, {{"memorizerCoverFrame", 37}}, 112);
        if (c.owned) AddInventoryItem(itemMemorizer);
        game.RunUntilIdle();
        game.Arrive(0x104, 9);
        EXPECT_EQ(walkAction, 0x404);
        game.RunFrames(2);
        EXPECT_EQ(memorizerReachStep, 1);
        EXPECT_EQ(playerActor.state, 0);
        const std::vector<DLREC> reach = game.SpritesDrawn(memorizerReachSprite);
        ASSERT_EQ(reach.size(), 1u);
        EXPECT_EQ(reach[0].alphaNo, static_cast<ResourceNumber>(memorizerReachAlpha));
        game.RunUntil([] { return memorizerReachStep == -1; }, 100, "the turn of the reach");
        EXPECT_EQ(memorizerReachFrame, 30);
        if (c.taken) {
            EXPECT_EQ(movingItem, itemMemorizer);
            EXPECT_EQ(movingItemX, 305);
            EXPECT_EQ(movingItemY, 310);
            EXPECT_EQ(memorizerCoverFrame, -1);
            EXPECT_TRUE(game.Played(memorizerTakenSound));
        } else {
            EXPECT_EQ(movingItem, 0);
            EXPECT_EQ(memorizerCoverFrame, 37);
        }
        game.RunUntil([] { return memorizerReachStep == 0; }, 100, "the reach to end");
        EXPECT_NE(playerActor.state, 0);
    }
}

TEST(MemorizerRoom, WithAnItemHeldOnlyTheGesture) {
    BaseRoomsGame game;
    game.EnterScene(111, {{"memorizerCoverFrame", 37}}, 112);
    game.RunUntilIdle();
    FirstChapterGame::Hold(itemBlueRing);
    game.Arrive(0x104, 9);
    EXPECT_EQ(walkAction, 0x304);
    game.RunUntil([] { return walkAction == 0; }, 200, "the gesture");
    EXPECT_EQ(memorizerReachStep, 0);
    EXPECT_EQ(memorizerCoverFrame, 37);
    EXPECT_EQ(heldItem, itemBlueRing);
}

TEST(MemorizerRoom, TheGrate) {
    {
        BaseRoomsGame game;
        game.EnterScene(111, {{"gunCharged", 1}}, 112);
        game.RunUntilIdle();
        FirstChapterGame::Hold(itemGun);
        currentLine = Line(4);
        game.Arrive(0x103, 1);
        EXPECT_EQ(currentLine, 0) << "line 0 ends the line shown";
        ASSERT_EQ(game.cutscenes.size(), 1u);
        EXPECT_EQ(game.cutscenes[0].value, 3);
        EXPECT_TRUE(game.TextsDrawn().empty()) << "nothing else that frame";
        EXPECT_EQ(walkAction, 0) << "back from the vents the hero stands on the grate's zone";
    }
    {
        BaseRoomsGame game;
        game.EnterScene(111, {}, 112);
        game.RunUntilIdle();
        FirstChapterGame::Hold(itemGun);
        game.Arrive(0x103, 1);
        EXPECT_EQ(currentLine, Line(104));
        EXPECT_EQ(walkAction, 0);
        EXPECT_TRUE(game.cutscenes.empty());
    }
    {
        BaseRoomsGame game;
        game.EnterScene(111, {}, 112);
        game.RunUntilIdle();
        game.Arrive(0x103, 1);
        game.RunUntil([] { return currentLine == Line(103); }, 200, "the rattle's turning point");
        EXPECT_EQ(game.SoundsOf(grateRattleSound).size(), 1u);
        game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
    }
    {
        BaseRoomsGame game;
        game.EnterScene(111, {{"ventGrateBurned", 1}}, 112);
        game.RunUntilIdle();
        game.Arrive(0x103, 1);
        EXPECT_EQ(nextScene, 209);
    }
}

// From 110 through entrance 1 with the cover clicked through the glass.
TEST(MemorizerRoom, AClickCarriedInFromTheRobotRoom) {
    BaseRoomsGame game;
    entryPoint = 1;
    arrivalHotspot = 14;
    game.EnterScene(111, {}, 110);
    EXPECT_EQ(playerActor.x, 473.0f);
    EXPECT_EQ(playerActor.y, 354.0f);
    EXPECT_EQ(playerActor.facing, 5);
    game.RunFrames(1);
    EXPECT_EQ(walkAction, 0x104) << "hotspot 14 clicked in the first frame";
}

TEST(MemorizerRoom, TheDoorOpensForTheHero) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 110);
    EXPECT_EQ(memorizerRoomDoorFrame, 1);
    game.RunUntilIdle();
    game.StandStill(7, 4);
    EXPECT_EQ(memorizerRoomDoorStep, 1);
    EXPECT_TRUE(game.Played(slidingDoorOpenSound));
    walkAction = 7;
    game.RunUntil([] { return walkAction == 8; }, 100, "the door to open");
    EXPECT_EQ(memorizerRoomDoorFrame, 20);
    game.RunUntil([] { return currentScene == 112; }, 200, "the way to 112");
}

}  // namespace
