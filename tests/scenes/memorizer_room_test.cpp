// Scene 111, the memorizer room: the cover and its button, the hero's reach for the
// MEMORIZER, the grate and the GUN, and the click carried in from room 110.
#include <gtest/gtest.h>

#include <utility>

#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_maze_words.h"
#include "tests/scenes/base_rooms_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

// Turns a line number of scene 111 into the key that currentLine holds, using LineKeyOf, so
// Line(104) can be compared directly with currentLine.
constexpr int32_t Line(int32_t n) {
    return LineKeyOf(111, n);
}

// Each case enters with memorizerCoverFrame preset and arrives with action 0x204 and 8, which
// match the BUTTON row in TheHotspots. A closed cover (0) starts opening and an open one (37)
// starts closing. A cover caught mid-way (20) or emptied (-1) ignores the press and does not even
// play the button sound.
TEST(MemorizerRoom, TheButtonOpensAndClosesTheCover) {
    struct Case {
        const char* what;
        int32_t cover;
        // The cover's step right after the press: 1 while opening, -1 while closing, 0 when no
        // motion starts.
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
        // The last argument names the scene the hero comes from, here 112.
        game.EnterScene(111, {{"memorizerCoverFrame", c.cover}}, 112);
        game.RunUntilIdle();
        // Arrive completes the walk within the call, so walkAction is already cleared and the
        // cover's step is already set when the checks run.
        game.Arrive(0x204, 8);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(memorizerCoverStep, c.stepAfter);
        if (c.sound == 0) {
            EXPECT_FALSE(game.Played(coverButtonSound));
            // With no motion begun there is nothing to time, so the case ends here.
            continue;
        }
        EXPECT_TRUE(game.Played(c.sound));
        EXPECT_TRUE(game.Played(coverButtonSound));
        // Timing starts after the press and ends when the step falls back to 0. The final frame is
        // then 37 after opening and 0 after closing.
        const int32_t start = gameClock;
        game.RunUntil([] { return memorizerCoverStep == 0; }, 100, "the cover to stop");
        EXPECT_EQ(memorizerCoverFrame, c.stepAfter > 0 ? 37 : 0);
        // The expected span is 36 intervals of 0xCCC each. The clock only moves in whole frames,
        // so two frame units of slack are allowed.
        EXPECT_NEAR(GameTimeDiff(gameClock, start), 36 * 0xCCC, 2 * BaseRoomsGame::frameUnits);
    }
}

// With the cover open (37), arriving with 0x104 and 9 turns the walk into action 0x404. Two frames
// later reach step 1 is set, the hero's state is 0 and one reach sprite is drawn. The reach turns
// at frame 30, and the MEMORIZER is taken only if the hero does not own it yet.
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
        // The item is added before the room settles, so ownership is already set by the time the
        // reach turns.
        if (c.owned) AddInventoryItem(itemMemorizer);
        game.RunUntilIdle();
        game.Arrive(0x104, 9);
        EXPECT_EQ(walkAction, 0x404);
        // Two frames are needed before action 0x404 has started the reach.
        game.RunFrames(2);
        EXPECT_EQ(memorizerReachStep, 1);
        // The hero's state stays 0 for the whole reach and is nonzero again only after step 0
        // (checked at the end).
        EXPECT_EQ(playerActor.state, 0);
        const std::vector<DLREC> reach = game.SpritesDrawn(memorizerReachSprite);
        ASSERT_EQ(reach.size(), 1u);
        EXPECT_EQ(reach[0].alphaNo, static_cast<ResourceNumber>(memorizerReachAlpha));
        game.RunUntil([] { return memorizerReachStep == -1; }, 100, "the turn of the reach");
        EXPECT_EQ(memorizerReachFrame, 30);
        // Taking launches the MEMORIZER as movingItem from (305, 310) and sets the cover to -1.
        // That is the emptied state, which the button test shows ignores presses.
        if (c.taken) {
            EXPECT_EQ(movingItem, itemMemorizer);
            EXPECT_EQ(movingItemX, 305);
            EXPECT_EQ(movingItemY, 310);
            EXPECT_EQ(memorizerCoverFrame, -1);
            EXPECT_TRUE(game.Played(memorizerTakenSound));
        } else {
            // If the item is already owned, nothing flies and the cover keeps frame 37.
            EXPECT_EQ(movingItem, 0);
            EXPECT_EQ(memorizerCoverFrame, 37);
        }
        game.RunUntil([] { return memorizerReachStep == 0; }, 100, "the reach to end");
        EXPECT_NE(playerActor.state, 0);
    }
}

// The reach steps every 0xA3D: from its first frame 12 it turns at the 19th step (past 30).
TEST(MemorizerRoom, TheReachStepsEvery0xA3D) {
    BaseRoomsGame game;
    game.EnterScene(111, {{"memorizerCoverFrame", 37}}, 112);
    game.RunUntilIdle();
    game.Arrive(0x104, 9);
    // The reach must stop exactly on frame 12, its first frame, so that the timed stretch below
    // starts from a known point; the wait is bounded at 20 frames.
    game.RunUntil([] { return memorizerReachFrame >= 12; }, 20, "the reach");
    EXPECT_EQ(memorizerReachFrame, 12);
    const int32_t start = gameClock;
    game.RunUntil([] { return memorizerReachStep == -1; }, 100, "the turn of the reach");
    // Starting from frame 12, the 19th step gives 12 + 19 = 31, the first count past 30. That
    // makes 19 * 0xA3D, with one frame unit of slack.
    EXPECT_NEAR(GameTimeDiff(gameClock, start), 19 * 0xA3D, BaseRoomsGame::frameUnits);
}

// Holding the blue ring, the same arrival gives action 0x304 instead of 0x404. A gesture plays
// until walkAction returns to 0, but no reach starts, the cover stays at 37 and the ring stays in
// hand.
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

// Four fresh games: a charged GUN held, an uncharged GUN held, empty hands, and a burned grate.
TEST(MemorizerRoom, TheGrate) {
    {
        BaseRoomsGame game;
        game.EnterScene(111, {{"gunCharged", 1}}, 112);
        game.RunUntilIdle();
        FirstChapterGame::Hold(itemGun);
        // A line is already showing so that the test can see the cutscene start clear it.
        currentLine = Line(4);
        game.Arrive(0x103, 1);
        EXPECT_EQ(currentLine, 0) << "line 0 ends the line shown";
        ASSERT_EQ(game.cutscenes.size(), 1u);
        // Exactly one cutscene is requested, with value 3.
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
        // Once the grate is burned it becomes an exit, and arriving requests scene 209.
        game.EnterScene(111, {{"ventGrateBurned", 1}}, 112);
        game.RunUntilIdle();
        game.Arrive(0x103, 1);
        EXPECT_EQ(nextScene, 209);
    }
}

// From 110 through entrance 1 with the cover clicked through the glass.
TEST(MemorizerRoom, AClickCarriedInFromTheRobotRoom) {
    BaseRoomsGame game;
    // These are set before EnterScene. Entrance 1 puts the hero at (473, 354) facing 5, and
    // hotspot 14 (the COVER) is clicked on the first frame, which gives its action 0x104.
    entryPoint = 1;
    arrivalHotspot = 14;
    game.EnterScene(111, {}, 110);
    EXPECT_EQ(playerActor.x, 473.0f);
    EXPECT_EQ(playerActor.y, 354.0f);
    EXPECT_EQ(playerActor.facing, 5);
    game.RunFrames(1);
    EXPECT_EQ(walkAction, 0x104) << "hotspot 14 clicked in the first frame";
}

// Coming from 110, the door starts at frame 1. Standing still in zone 7 with 4 starts it opening
// and plays its sound. Action 7 then holds the hero until the door reaches frame 20, where it
// becomes action 8 and leads on to scene 112.
TEST(MemorizerRoom, TheDoorOpensForTheHero) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 110);
    EXPECT_EQ(memorizerRoomDoorFrame, 1);
    game.RunUntilIdle();
    game.StandStill(7, 4);
    EXPECT_EQ(memorizerRoomDoorStep, 1);
    EXPECT_TRUE(game.Played(slidingDoorOpenSound));
    // Set by hand so that the waiting branch runs without a click.
    walkAction = 7;
    game.RunUntil([] { return walkAction == 8; }, 100, "the door to open");
    EXPECT_EQ(memorizerRoomDoorFrame, 20);
    game.RunUntil([] { return currentScene == 112; }, 200, "the way to 112");
}

// Every hotspot of the room, with the door shut and the cover closed, then the states that
// change a label or an exit.
TEST(MemorizerRoom, TheHotspots) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 112);
    game.RunUntilIdle();
    // The door is forced shut (frame 1) so that hotspot 5 reads DOOR with action 7; frame 20 turns
    // it into an exit further down.
    memorizerRoomDoorFrame = 1;
    // Each row gives the id, label, cursor, walk target, and then two values in the reverse order
    // of Arrive's arguments. For example, 8 and 0x204 on the BUTTON match Arrive(0x204, 8). Rows
    // with action 0 end with the line of their remark.
    const HotspotRow rows[] = {
        {1, "", nullptr, -1, -1},
        {7, "", nullptr, -1, -1},
        {8, "", nullptr, -1, -1},
        {12, "", nullptr, -1, -1},
        {2, "SCREEN", nullptr, 418, 344, 1, 5},
        {3, "GRATE", nullptr, 521, 363, 1, 0x103},
        {4, "SCREEN", nullptr, 380, 339, 2, 0, 4},
        {5, "DOOR", nullptr, 256, 316, 4, 7},
        {6, "GLASS", nullptr, 162, 342, 5, 6},
        {9, "BUTTON", nullptr, 283, 335, 8, 0x204},
        {10, "CONSOLE", nullptr, 380, 339, 1, 0, 10},
        {11, "CIRCLE", nullptr, 0, 0, -1, 0, 11},
        {13, "PIPES", nullptr, 521, 363, 1, 0, 13},
        {14, "COVER", nullptr, 283, 335, 9, 0x104},
    };
    // Every row is checked with the hero standing at (300, 400).
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 300, 400);
    // The circle's remark turns the hero to (432, 413): from (428, 430) to facing 2, from
    // (436, 430) to facing 3.
    for (const auto& [x, facing] : {std::pair{428, 2}, std::pair{436, 3}}) {
        // These two points lie just left and just right of x 432 and pin down where the turn
        // switches facing.
        CheckHotspotRow(game, {11, "CIRCLE", nullptr, 0, 0, -1, 0, 11}, x, 430);
        // The facing may sit in targetFacing or already in facing, depending on whether the turn
        // finished within the frame.
        EXPECT_TRUE(playerActor.targetFacing == facing || playerActor.facing == facing) << x;
    }

    // A burned grate and a fully open cover change only the labels of hotspots 3 and 14; their
    // targets and actions stay the same.
    ventGrateBurned = 1;
    memorizerCoverFrame = 37;
    const HotspotRow changed[] = {
        {3, "VENTILATION GRATE", nullptr, 521, 363, 1, 0x103},
        {14, "MEMORIZER", nullptr, 283, 335, 9, 0x104},
    };
    for (const HotspotRow& r : changed) CheckHotspotRow(game, r, 300, 400);
    // Frame 36 is one short of fully open and still reads COVER; only 37 shows MEMORIZER.
    memorizerCoverFrame = 36;
    CheckHotspotRow(game, {14, "COVER", nullptr, 283, 335, 9, 0x104}, 300, 400);

    // Standing in zone 7 keeps the door open.
    memorizerRoomDoorFrame = 20;
    // With the door at 20 and the hero at (256, 316), hotspot 5 becomes an exit with the left
    // arrow, target (241, 311) and action 8.
    CheckHotspotRow(game, {5, "", &cursorArrowLeft, 241, 311, 4, 8}, 256, 316);
    // At frame 19 the door is a plain DOOR again, with action 7.
    memorizerRoomDoorFrame = 19;
    CheckHotspotRow(game, {5, "DOOR", nullptr, 256, 316, 4, 7}, 300, 400);
}

// The exit to 110 takes the near door unless the hero stands left of x 236 or below y 372.
// Zones 1, 7, 8 and 12 are no hotspots: the room clears the hotspot id, so nothing is labelled
// and a click there starts no action.
TEST(MemorizerRoom, FourZonesAreInert) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 112);
    game.RunUntilIdle();
    // Each inert zone is checked with the hero at (300, 400).
    for (int zone : {1, 7, 8, 12}) {
        int x = 0, y = 0;
        CheckMutedZone(game, zone, 300, 400, &x, &y);
    }
}

// The point (236, 372) is the corner where the near way (entry 1, target (521, 363), 10) is still
// chosen. One pixel left (235) or one pixel lower (373) switches to entry 2, target (329, 465),
// 11.
TEST(MemorizerRoom, TheExitToTheRobotRoomByWhereTheHeroStands) {
    struct Case {
        int32_t x, y;
        int32_t toX, toY, facing, entry;
    };
    const Case cases[] = {
        {236, 372, 521, 363, 10, 1},
        {235, 372, 329, 465, 11, 2},
        {236, 373, 329, 465, 11, 2},
        {450, 340, 521, 363, 10, 1},
    };
    BaseRoomsGame game;
    game.EnterScene(111, {}, 112);
    game.RunUntilIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Reset for each case so that the entry read after the click comes from this case alone.
        entryPoint = 0;
        CheckHotspotRow(game, {15, "", &cursorArrowRight, c.toX, c.toY, c.facing, 3}, c.x, c.y);
        EXPECT_EQ(entryPoint, c.entry);
    }
    // Busy, the click does nothing.
    PlacePlayer(450, 340, 0);
    playerActor.destX = 0;
    // With playerBusy set, the click must write neither walkAction nor destX, so both are zeroed
    // first to show any write.
    playerBusy = 1;
    walkAction = 0;
    game.ClickHotspot(15);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(playerActor.destX, 0);
}

// Each row gives the scene left, the entry point, the position, the facing, a flag and the door
// frame expected afterwards. Only the row from 112 opens with the door at 20; all others leave it
// at 1.
TEST(MemorizerRoom, WhereTheHeroComesIn) {
    const EntranceRow rows[] = {
        {110, 1, 473, 354, 5, true, 1},   {110, 2, 210, 421, 4, true, 1},
        {112, 0, 241, 311, 10, true, 20}, {209, 0, 521, 363, 7, false, 1},
        {207, 0, 521, 363, 7, false, 1},
    };
    // The preset door frame 9 and step 1 must be overwritten by entering. After each entrance the
    // hero is active, the door step is 0 and music theme 1 is playing.
    CheckEntrances([] { return BaseRoomsGame(); }, 111,
                   {{"memorizerRoomDoorFrame", 9}, {"memorizerRoomDoorStep", 1}}, rows,
                   &memorizerRoomDoorFrame,
                   [] {
                       EXPECT_NE(playerActor.state, 0);
                       EXPECT_EQ(memorizerRoomDoorStep, 0);
                       EXPECT_EQ(musicTheme, 1);
                   });
}

TEST(MemorizerRoom, ArrivalsThatSayOrLeave) {
    struct Case {
        int32_t action;
        int32_t broadcast;
        int32_t line;       // said, 0 none
        int32_t nextScene;  // requested, 111 none
    };
    const Case cases[] = {
        {3, 0, 0, 110}, {5, 0, 5, 111}, {6, 0, 6, 111}, {6, 1, 61, 111}, {8, 0, 0, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        BaseRoomsGame game;
        game.EnterScene(111, {{"broadcastSeen", c.broadcast}}, 112);
        game.RunUntilIdle();
        game.Arrive(c.action, 4);
        EXPECT_EQ(walkAction, 0);
        // A line of 0 means nothing is said, so currentLine stays 0.
        EXPECT_EQ(currentLine, c.line == 0 ? 0 : Line(c.line));
        EXPECT_EQ(nextScene, c.nextScene);
    }
}

// Action 7 waits in zone 7 until the door is fully open, then walks on with action 8.
TEST(MemorizerRoom, AtTheShutDoorTheHeroWaitsForIt) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 110);
    game.RunUntilIdle();
    // The arrival keeps action 7, so the hero waits instead of walking on.
    game.Arrive(7, 4);
    EXPECT_EQ(walkAction, 7);
    // Frame 19 with no step leaves the door just short of open, so the wait must hold for another
    // frame.
    memorizerRoomDoorFrame = 19;
    memorizerRoomDoorStep = 0;
    game.RunFrames(1);
    EXPECT_EQ(walkAction, 7);
    // At frame 20 the wait ends with action 8 and a walk to (241, 311) facing 5.
    memorizerRoomDoorFrame = 20;
    game.RunFrames(1);
    EXPECT_EQ(walkAction, 8);
    EXPECT_EQ(playerActor.destX, 241);
    EXPECT_EQ(playerActor.destY, 311);
    EXPECT_EQ(playerActor.destFacing, 5);
}

// The foreground object stands before the hero unless he is right of x 182 and above y 393.
TEST(MemorizerRoom, TheForegroundObject) {
    struct Case {
        float x, y;
        int32_t depth, frame;
    };
    // (183, 392) is the last point that gives depth 393 and frame 1. One step left to 182, or down
    // to 393, gives depth 481 and frame 2.
    const Case cases[] = {
        {183, 392, 393, 1},
        {182, 392, 481, 2},
        {183, 393, 481, 2},
        {400, 350, 393, 1},
    };
    BaseRoomsGame game;
    game.EnterScene(111, {}, 112);
    game.RunUntilIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // The position is set directly, and one frame lets the room redraw the object for it.
        playerActor.x = c.x;
        playerActor.y = c.y;
        game.RunFrames(1);
        const std::vector<DLREC> drawn = game.SpritesDrawn(memorizerRoomForeground);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].Z, c.depth);
        EXPECT_EQ(drawn[0].fr, c.frame);
    }
}

// The machine's schedule: steps 0x8000 apart but for the pauses after these counters.
TEST(MemorizerRoom, TheMachinesSchedule) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 112);
    // The sprite's counter is stepped through with a default spacing of 0x8000; the lambda gives
    // the exceptions by the counter value just reached.
    CheckMachineSchedule(game,
                         {&memorizerRoomMachineFrame, &memorizerRoomMachineTimer,
                          static_cast<ResourceNumber>(memorizerRoomMachineSprite), 32, 0x8000},
                         [](int32_t after) {
                             int32_t delay =
                                 0;  // from the clock of the step; 0: the previous time + 0x8000
                             if (after == 5 || after == 24) delay = 0x20000;
                             if (after == 10) delay = 0x48000;
                             // Counters 11 to 23 step quickly, 0x199A apart, while 5, 10, 24 and
                             // 30 are followed by long pauses.
                             if (after >= 11 && after <= 23) delay = 0x199A;
                             if (after == 30) delay = 0x38000;
                             return delay;
                         });
}

// The first ambient sounds after entering: the first group 0x40000 + r ahead, the second
// 0xA0000 + r, with one r = (clock << 4) AND 0x1F000 for both.
TEST(MemorizerRoom, TheFirstAmbientSoundsAfterEntering) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 112);
    // Because r is at most 0x1F000, the first group falls at most 0x40000 + 0x1F000 ahead. The
    // lower bound allows 0x2000 below 0x40000.
    const int32_t first = GameTimeDiff(memorizerRoomSoundTime, gameClock);
    EXPECT_GT(first, 0x40000 - 0x2000);
    EXPECT_LE(first, 0x40000 + 0x1F000);
    // Both groups share one r, so their gap is exactly 0xA0000 - 0x40000 = 0x60000.
    EXPECT_EQ(GameTimeDiff(memorizerRoomSoundTime2, memorizerRoomSoundTime), 0xA0000 - 0x40000);
}

// The room's two ambient groups.
TEST(MemorizerRoom, Ambience) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 112);
    // Both groups are checked on the same game. They differ in sound, in the count argument (3 and
    // 2), in the fifth argument (0 and -1000) and in the span argument (0xA0000 and 0xF0000).
    CheckAmbientGroup(
        game, {&memorizerRoomSoundTime, static_cast<ResourceNumber>(baseAmbienceSound), 3, -1000, 0,
               0xA0000, 0x7F000});
    CheckAmbientGroup(game, {&memorizerRoomSoundTime2, static_cast<ResourceNumber>(machineSound), 2,
                             -1000, -1000, 0xF0000, 0x7F000});
}

// The cover with an item held: gesture 5 facing 9; the grate: gesture 1 facing 1; both held
// 0x2000.
TEST(MemorizerRoom, TheGesturesFacings) {
    BaseRoomsGame game;
    game.EnterScene(111, {{"memorizerCoverFrame", 37}}, 112);
    game.RunUntilIdle();
    FirstChapterGame::Hold(itemBlueRing);
    // Holding the ring at the open cover gives a gesture instead of the reach, and it must end
    // before the next arrival.
    ArriveForGesture(game, {0x104, 5, 9, 0x2000});
    game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
    FirstChapterGame::EmptyHands();
    ArriveForGesture(game, {0x103, 1, 1, 0x2000});
    EXPECT_EQ(currentLine, Line(103));
}

// The burned glass, the door, the machine (its counter + 1) and the burned grate at 0; the
// cover at 394.
TEST(MemorizerRoom, EachSpriteAtItsDepth) {
    BaseRoomsGame game;
    // broadcastSeen and ventGrateBurned are both set so that the burned glass and the burned grate
    // are drawn.
    game.EnterScene(111, {{"broadcastSeen", 1}, {"ventGrateBurned", 1}}, 112);
    game.RunUntilIdle();
    // Counter 8 with its timer 0x100000 ahead cannot step this frame, so the machine shows frame
    // 9.
    memorizerRoomMachineFrame = 8;
    memorizerRoomMachineTimer = GameTimeAdd(gameClock, 0x100000);
    // The cover is parked at 20 with no step, so it draws frame 20 at depth 394.
    memorizerCoverFrame = 20;
    memorizerCoverStep = 0;
    game.RunFrames(1);
    ExpectDrawn(game, {{111, 8, 1, 0},
                       {111, 1, memorizerRoomDoorFrame, 0},
                       {111, 2, 9, 0},
                       {111, 3, 20, 394},
                       {111, 7, 1, 0}});
}

// The sliding door opens and closes on the left, pan -2000.
TEST(MemorizerRoom, TheDoorsSoundsOnTheLeft) {
    BaseRoomsGame game;
    game.EnterScene(111, {}, 110);
    game.RunUntilIdle();
    // Records are cleared so that each door sound can be checked as played exactly once.
    game.ClearRecords();
    game.StandInZone(7);
    game.RunFrames(1);
    // Entering zone 7 plays sound 2 of scene 111 at pan -2000.
    ExpectPlayedOnce(game, MakeResourceNumber(111, rtSound, 2), 0, -2000);
    // The door must be fully open before the hero steps out to zone 5, which plays the closing
    // sound 3.
    game.RunUntil([] { return memorizerRoomDoorFrame == 20; }, 60, "the door to open");
    game.StandInZone(5);
    game.RunFrames(1);
    ExpectPlayedOnce(game, MakeResourceNumber(111, rtSound, 3), 0, -2000);
}

}  // namespace
