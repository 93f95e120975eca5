// Scene 103, the bodies corridor: the grate's sequences for the vent view, the climb down,
// the things of 102 clicked from here, and the shaft after the broadcast.
#include <gtest/gtest.h>

#include "runtime/echoes.h"
#include "runtime/screen_aids_words.h"
#include "scenes/first/bodies_corridor_words.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_objects_words.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

TEST(BodiesCorridor, TheGrateSequencesHandBackToTheVents) {
    struct Case {
        int32_t exit;
        ResourceNumber sound;
        int32_t next;
    };
    // Each exit pairs the grate sound its sequence must play with the vent scene it returns to:
    // exit 1 plays the rising sound and goes to 243, exit 2 plays the falling one and goes to 244.
    const Case cases[] = {{1, grateRisingSound, 243}, {2, grateFallingSound, 244}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit);
        FirstChapterGame game;
        // An echo slot is filled before entering, so the check right after entry shows that coming
        // into 103 from 243 with a grate exit empties it.
        echoSlots[3].sound = MakeResourceNumber(243, rtSound, 1);
        game.EnterScene(103, {{"ventGrateExit", c.exit}}, 243);
        EXPECT_EQ(echoSlots[3].sound, 0u) << "echoes cleared";
        EXPECT_EQ(corpseRoomGunTaken, 1);
        // Entering consumes the exit: ventGrateExit reads back as 0 straight after EnterScene.
        EXPECT_EQ(ventGrateExit, 0);
        int wait = 0;
        // Frames are counted until the sound plays, capped at 60 so a missing sound fails instead
        // of looping forever; on every frame before it, the hero stays hidden (state 0) and input
        // stays locked.
        for (; !game.Played(c.sound) && wait < 60; wait++) {
            ASSERT_EQ(playerActor.state, 0) << "hidden";
            ASSERT_EQ(inputLocked, 1);
            game.RunFrames(1);
        }
        // At 33 ms a frame the wait must fall between 950 and 1100 ms, which allows 29 to 33
        // frames: 28 frames give only 924 ms, and 34 frames give 1122 ms.
        EXPECT_GE(wait * 33, 950) << "a second of stillness first";
        ExpectPlayedOnce(game, c.sound, 0, 2000);
        EXPECT_LE(wait * 33, 1100);
        // The scene change gets up to 80 more frames; once it happens, both the input lock and
        // sequenceActive must be cleared.
        game.RunUntil([] { return currentScene != 103; }, 80, "the way back into the vents");
        EXPECT_EQ(currentScene, c.next);
        EXPECT_EQ(inputLocked, 0);
        EXPECT_EQ(sequenceActive, 0);
    }
}

// The grate's sequence frame and step go into a save: a load brings back the values saved
// (frame 25, step -1 falling), not those of the moment.
TEST(BodiesCorridor, TheGrateSequenceIsKeptInASave) {
    FirstChapterGame game;
    game.EnterScene(102, {}, 101);
    // The saved values differ from the ones set to 0 between save and load, so only a restore from
    // slot 6 can bring back 25 and -1.
    bodiesCorridorGrateFrame = 25;
    bodiesCorridorGrateStep = -1;
    SaveToSlot(6);
    bodiesCorridorGrateFrame = 0;
    bodiesCorridorGrateStep = 0;
    LoadFromSlot(6);
    EXPECT_EQ(bodiesCorridorGrateFrame, 25);
    EXPECT_EQ(bodiesCorridorGrateStep, -1);
}

TEST(BodiesCorridor, TheHeroClimbsDownFromTheGrate) {
    FirstChapterGame game;
    game.EnterScene(103, {{"ventGrateExit", 0}}, 243);
    EXPECT_NEAR(playerActor.x, 382, 2);
    EXPECT_NEAR(playerActor.y, 320, 2);
    EXPECT_EQ(playerActor.facing, 6);
    game.RunFrames(2);
    // Two frames after the hero appears near (382, 320) facing 6, his walk target is set to (292,
    // 320) facing 8.
    EXPECT_EQ(playerActor.destX, 292);
    EXPECT_EQ(playerActor.destY, 320);
    EXPECT_EQ(playerActor.destFacing, 8);
}

TEST(BodiesCorridor, ThingsOfTheCorpseRoomAreClickedThere) {
    struct Case {
        int32_t hotspot, carried, entry;
    };
    // Each row gives the hotspot clicked here, the hotspot number carried into 102 through
    // arrivalHotspot, and the entry point used there; only hotspot 8 enters at 3.
    const Case cases[] = {{1, 5, 1}, {3, 6, 1}, {8, 10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        FirstChapterGame game;
        game.EnterScene(103, {}, 102);
        game.RunFrames(30);
        game.StandInZone(1);
        game.ClickHotspot(c.hotspot);
        EXPECT_EQ(arrivalHotspot, c.carried);
        EXPECT_EQ(entryPoint, c.entry);
        // Each of these clicks sets walk action 0x0B; the test then allows up to 300 frames for
        // the scene to become 102.
        EXPECT_EQ(walkAction, 0x0B);
        game.RunUntil([] { return currentScene == 102; }, 300, "the walk into 102");
    }
}

TEST(BodiesCorridor, TheShaftOpensOnlyAfterTheBroadcast) {
    for (int32_t seen : {0, 1}) {
        SCOPED_TRACE(seen);
        FirstChapterGame game;
        game.EnterScene(103, {{"broadcastSeen", seen}}, 102);
        game.RunFrames(30);
        game.StandInZone(1);
        int x = 0, y = 0;
        // The hovered point comes from the layout (103, 2, 6); the cursor must be the right arrow
        // there only when broadcastSeen is 1.
        ASSERT_TRUE(game.LayoutPoint(103, 2, 6, &x, &y));
        game.Hover(x, y);
        EXPECT_EQ(cursorShape == cursorArrowRight, seen == 1);
        game.ClickHotspot(11);
        // Clicking the grate sets walk action 3 after the broadcast, which leads to 243, and walk
        // action 1 before it, which ends with the grate's line said instead.
        EXPECT_EQ(walkAction, seen ? 3 : 1);
        game.RunUntil([] { return walkAction == 0; }, 300, "the walk to the grate");
        // The change may still be pending when walkAction returns to 0, so a match in either
        // currentScene or nextScene counts.
        EXPECT_EQ(currentScene == 243 || nextScene == 243, seen == 1);
        EXPECT_EQ(game.Said(LineKeyOf(103, 11)), seen == 0) << "the grate's line before";
    }
}

TEST(BodiesCorridor, TheHotspots) {
    FirstChapterGame game;
    game.EnterScene(103, {}, 102);
    const HotspotRow rows[] = {
        {1, "DOOR", nullptr, 335, 374, 9, 0x0B},
        {3, "ALIEN BODY", nullptr, 335, 374, 9, 0x0B},
        {6, "", nullptr, -1, -1},  // no exit before the broadcast
        {7, "DOOR", nullptr, 263, 294, 3, 5, 71},
        {8, "ALIEN BODY", nullptr, 269, 374, 8, 0x0B},
        {10, "ALIEN BODY", nullptr, 344, 320, 8, 0x101, 61},
        {11, "VENTILATION GRATE", nullptr, 348, 320, 0, 1},
        {20, "BROKEN LIGHTS", nullptr, 0, 0, -1, 0, 20},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 320, 345);
    // After the broadcast, hotspot 6 turns from a blank row into an exit with the right arrow, and
    // hotspot 11 becomes VENTILATION SHAFT; both use walk action 3 and end at (460, 320).
    broadcastSeen = 1;
    CheckHotspotRow(game, {6, "", &cursorArrowRight, 460, 320, 0, 3}, 320, 345);
    CheckHotspotRow(game, {11, "VENTILATION SHAFT", &cursorArrowRight, 460, 320, 0, 3}, 320, 345);
}

TEST(BodiesCorridor, ThePassageUpPicksItsWalkAndEntranceByTheHerosZone) {
    struct Case {
        int zone;
        int32_t x, facing, entry;  // the walk ends at y 374
    };
    // The hero's zone decides where the walk ends on x, the facing, and the entry point for 102.
    // Zones 2 and 5 end at 301 with entry 2, zones 4 and 7 at 269 with entry 3, and zones 1, 3 and
    // 11 at 335 with entry 1.
    const Case cases[] = {
        {2, 301, 9, 2}, {5, 301, 9, 2}, {4, 269, 8, 3},  {7, 269, 8, 3},
        {1, 335, 9, 1}, {3, 335, 9, 1}, {11, 335, 9, 1},
    };
    FirstChapterGame game;
    game.EnterScene(103, {}, 102);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        game.StandInZone(c.zone);
        ASSERT_EQ(playerActor.zone, c.zone);
        // entryPoint is cleared before each check, so the value read afterwards can only have been
        // set by this click.
        entryPoint = 0;
        CheckHotspotRow(game, {2, "", &cursorArrowDown, c.x, 374, c.facing, 0x0B},
                        static_cast<int32_t>(playerActor.x), static_cast<int32_t>(playerActor.y));
        EXPECT_EQ(entryPoint, c.entry);
    }
}

TEST(BodiesCorridor, TheEntrancesFromTheCorpseRoom) {
    struct Case {
        int32_t entry, x, facing;  // the step in from y 374
    };
    // Each entry point from 102 maps to a step-in x and facing at y 374; entry 0 behaves like
    // entry 2, at 301 facing 3.
    const Case cases[] = {{1, 269, 2}, {3, 335, 3}, {2, 301, 3}, {0, 301, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        FirstChapterGame game;
        entryPoint = c.entry;
        game.EnterScene(103, {}, 102);
        ExpectSteppedIn(c.x, 374, c.facing);
    }
}

TEST(BodiesCorridor, TheBouncingAnimationStepsTenTimesASecond) {
    FirstChapterGame game;
    game.EnterScene(103, {}, 102);
    game.RunFrames(1);
    bodiesCorridorBounceFrame = 3;
    bodiesCorridorBounceStep = 1;
    // The due time lies one unit ahead, so the next frame's clock passes it. The step then adds
    // 0x199A (a tenth of 65536) to the due time itself, not to the clock.
    const int32_t due = GameTimeAdd(gameClock, 1);
    bodiesCorridorBounceTime = due;
    game.RunFrames(1);
    EXPECT_EQ(bodiesCorridorBounceFrame, 4);
    EXPECT_EQ(bodiesCorridorBounceTime, GameTimeAdd(due, 0x199A));
}

TEST(BodiesCorridor, ArrivalsAtTheGrateTheHotDoorAndTheShotAlien) {
    FirstChapterGame game;
    game.EnterScene(103, {}, 102);
    game.RunFrames(2);
    CheckArrivals(game, 103, 0, {{1, 11, 0, 0}, {5, 72, 0, 0}});
    // The shot alien: gesture 1 facing 8, held 3 s; its window opens at the turning point,
    // 200 x 200 at (432, 213).
    ArriveForGesture(game, {0x101, 1, 8, 3 * 65536});
    EXPECT_EQ(bodiesCorridorWindowOpen, 1);
    game.RunFrames(1);
    // The window's sprite 11 is drawn with frame 1 at depth 10110 and frame 3 at depth 10111.
    ExpectDrawn(game, {{103, 11, 1, 10110}, {103, 11, 3, 10111}});
    const auto window = game.SpritesDrawn(MakeResourceNumber(103, rtSprite, 11));
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(window[0].x1, 432);
    EXPECT_EQ(window[0].y1, 213);
}

// Before the broadcast, with the hum sounding and the hero behind the pillar: the foreground at
// 481, the hum light at 9900 and 0, the ring and gun of 102 at 3, the animations at 0.
TEST(BodiesCorridor, EachSpriteAtItsDepth) {
    FirstChapterGame game;
    game.EnterScene(103, {}, 102);
    game.RunFrames(2);
    PlacePlayer(320, 320, 0);
    baseHumPhase = 1;
    // Due times are set 0x100000 units ahead (16 s at 65536 a second), so no animation steps
    // during the checked frame and the frames set here are the ones drawn.
    baseHumTime = GameTimeAdd(gameClock, 0x100000);
    bodiesCorridorBounceFrame = 3;
    bodiesCorridorBounceTime = GameTimeAdd(gameClock, 0x100000);
    bodiesCorridorLoopFrame = 4;
    bodiesCorridorLoopTime = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{103, 50, 1, 481},
                       {103, 2, 1, 9900},
                       {103, 2, 2, 0},
                       {103, 4, 1, 3},
                       {103, 4, 2, 3},
                       {103, 1, 3, 0},
                       {103, 5, 4, 0}});
    // In front of the pillar the hum light's first frame is at 0 and no foreground is drawn.
    PlacePlayer(320, 340, 0);
    // At y 340 the hum light's first frame moves to depth 0, and sprite 50, drawn at depth 481
    // before, is not drawn at all.
    game.RunFrames(1);
    ExpectDrawn(game, {{103, 2, 1, 0}});
    EXPECT_TRUE(game.SpritesDrawn(MakeResourceNumber(103, rtSprite, 50)).empty());
}

}  // namespace
