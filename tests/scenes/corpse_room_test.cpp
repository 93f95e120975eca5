// Scene 102, the alien corpse room: the necklace drives the hero back, the card door, the
// ring and the gun, the first silent entry's music, and a click carried in from 103.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/music.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"
#include "scenes/first/corpse_room.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/scenes.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

// Builds the key of line n in scene 102's table through LineKeyOf. Tests compare it with
// `game.Said` and with the values recorded in `game.lines`. For example, Line(5) is the
// locked-door remark.
constexpr int32_t Line(int32_t n) {
    return LineKeyOf(102, n);
}

// Tells ClickWindow where the corpse close-up lives: pointers to the room's open flag and position
// words, plus the window's zone map. This lets the harness find window zone 3, the ring, while
// `corpseRoomCorpseOpen` is 1.
const CloseUpWindow corpseWindow{.open = &corpseRoomCorpseOpen,
                                 .x = &corpseRoomCorpseX,
                                 .y = &corpseRoomCorpseY,
                                 .zoneMap = static_cast<ResourceNumber>(corpseRoomCorpseZones)};

TEST(CorpseRoom, TheNoiseDrivesTheHeroBackToTheWakeUpRoom) {
    FirstChapterGame game;
    // The necklace starts at level 28000 with its noise time set to now, so the scene reacts on
    // its first frames.
    game.EnterScene(102, {{"necklaceNoiseLevel", 28000}, {"necklaceNoiseTime", gameClock}}, 104);
    game.RunUntil([] { return walkAction == 2; }, 60, "the push back");
    EXPECT_EQ(necklaceNoiseLevel, noisePeakLevel);
    EXPECT_EQ(playerActor.destX, exitToWakeRoomX);
    EXPECT_EQ(playerActor.destY, exitToWakeRoomY);
    ASSERT_FALSE(game.lines.empty());
    EXPECT_GE(game.lines.back().value, Line(101));
    EXPECT_LE(game.lines.back().value, Line(103));
    EXPECT_EQ(lineY, 100);
    EXPECT_EQ(lineX, cursorX + 10000) << "centred on the cursor's x";
    // 300 frames give the walk time to reach the exit and change the scene.
    game.RunUntil([] { return currentScene == 101; }, 300, "the way back to 101");
    EXPECT_EQ(game.sceneChanges.back().from, 102);
}

// With the necklace sounding, neither hotspot 9 (the passage down) nor hotspot 5 (the open door)
// may offer an exit cursor or start its walk.
TEST(CorpseRoom, ThePassageAndTheOpenDoorAreInertWhileTheNecklaceIsActive) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceNoiseTime", gameClock}}, 104);
    game.RunFrames(2);
    // Entering from 104 leaves the door fully open, at frame 20, so hotspot 5 would be an exit if
    // the necklace allowed it.
    ASSERT_EQ(corpseRoomDoorFrame, 20);
    game.StandInZone(10);
    for (int hotspot : {9, 5}) {
        SCOPED_TRACE(hotspot);
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(102, 2, hotspot, &x, &y));
        game.Hover(x, y);
        EXPECT_NE(cursorShape, cursorArrowDown);  // no exit offered
        EXPECT_NE(cursorShape, cursorArrowLeft);
        // 77 is a sentinel. A passage click would overwrite `entryPoint` with 1, 2 or 3, so
        // finding 77 afterwards proves no exit was chosen.
        entryPoint = 77;
        game.ClickAt(x, y);
        // 7 is the passage's action and 0x0A the door exit's, as set in the hotspot and passage
        // tests below.
        EXPECT_NE(walkAction, 7);
        EXPECT_NE(walkAction, 0x0A);
        EXPECT_EQ(entryPoint, 77);
    }
}

TEST(CorpseRoom, ACardOpensTheDoorButTheHeroPassesOnlyWhenSilent) {
    // necklaceState 1 is the silent case used by every other test here. With 0 the door still
    // opens, but the hero only waits at it.
    for (int32_t necklace : {1, 0}) {
        SCOPED_TRACE(necklace);
        FirstChapterGame game;
        game.EnterScene(102, {{"necklaceState", necklace}, {"necklaceNoiseTime", gameClock}}, 101);
        // Twenty frames let the entry settle before the card is put in hand.
        game.RunFrames(20);
        AddInventoryItem(itemCardFromHall);
        FirstChapterGame::Hold(itemCardFromHall);
        game.ClearRecords();
        // The hero arrives at the sensor with action 1 while holding the hall card.
        game.Arrive(1, 3);
        // The card starts the door, which must reach frame 20, fully open, within 200 frames
        // whichever necklace state is set.
        game.RunUntil([] { return corpseRoomDoorFrame == 20; }, 200, "the door to open");
        EXPECT_TRUE(game.Played(cardAcceptedSound));
        EXPECT_TRUE(game.Played(doorOpenSound));
        if (necklace == 1) {
            game.RunUntil([] { return currentScene == 104; }, 200, "the way into 104");
        } else {
            game.RunFrames(60);
            EXPECT_EQ(currentScene, 102);
            // Action 0x101 is the hero waiting at the sensor. Without silence it never turns into
            // the 0x0A walk through the door.
            EXPECT_EQ(walkAction, 0x101) << "the hero waits at the door";
        }
    }
}

// The door to 104 runs from frame 1 (closed) to 20 (open): only at 20 is it the exit, and only
// then does the hero waiting at the sensor (action 0x101) walk through to (109, 302).
TEST(CorpseRoom, TheDoorLetsTheHeroThroughOnlyAtFrame20) {
    // One case per door frame: the sentence text expected when hovering the door, and whether it
    // counts as the exit.
    struct Case {
        int32_t frame;
        const char* label;
        bool exit;
    };
    // At frame 19 the hotspot still reads "DOOR" with the plain cursor. Only at frame 20 does it
    // lose its label and show the left arrow.
    const Case cases[] = {{19, "DOOR", false}, {20, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        FirstChapterGame game;
        game.EnterScene(102, {{"necklaceState", 1}}, 101);
        game.RunUntilIdle();
        game.StandInZone(1);  // at the sensor: the door holds
        // Setting the step to 0 stops the door animating, so it keeps the frame forced here. The
        // check after the frame confirms this.
        corpseRoomDoorFrame = c.frame;
        corpseRoomDoorStep = 0;
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(102, 2, 5, &x, &y));
        sentenceText.clear();
        // Cleared so that a non-exit case reads 0, not a shape left from an earlier hover.
        cursorShape = 0;
        game.Hover(x, y);
        EXPECT_EQ(sentenceText, c.label);
        EXPECT_EQ(cursorShape, c.exit ? cursorArrowLeft : 0);
        // The destination is cleared so any nonzero value after the frame comes from a new walk
        // through the door.
        playerActor.destX = playerActor.destY = 0;
        // The hero is put in the waiting state. At frame 20 one frame turns it into action 0x0A
        // with a walk to (109, 302); at 19 it stays 0x101.
        walkAction = 0x101;
        game.RunFrames(1);
        EXPECT_EQ(corpseRoomDoorFrame, c.frame);
        EXPECT_EQ(walkAction, c.exit ? 0x0A : 0x101);
        EXPECT_EQ(playerActor.destX, c.exit ? 109 : 0);
        EXPECT_EQ(playerActor.destY, c.exit ? 302 : 0);
    }
}

// Zone 10 holds the door open. Moving the hero to zone 6 sets the door's step to -1 at once, plays
// the close sound and runs the door back to frame 1.
TEST(CorpseRoom, TheDoorClosesWhenTheHeroLeavesItsZones) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 104);
    game.StandInZone(10);
    game.RunFrames(2);
    EXPECT_EQ(corpseRoomDoorFrame, 20);
    EXPECT_FALSE(game.Played(doorCloseSound));
    game.StandInZone(6);
    game.RunFrames(1);
    EXPECT_EQ(corpseRoomDoorStep, -1);
    EXPECT_TRUE(game.Played(doorCloseSound));
    game.RunUntil([] { return corpseRoomDoorFrame == 1; }, 60, "the door to close");
}

// The door sensor (action 1, zone 1) while the door is shut (frame 1): nothing held says line
// 5 (locked), another item says nothing; both clear the action. While the door is open (frame
// 20) the action waits.
TEST(CorpseRoom, TheSensorWithoutACard) {
    struct Case {
        const char* what;
        int32_t frame, held;
        bool locked;
        int32_t actionAfter;
    };
    const Case cases[] = {
        {"shut, nothing held", 1, 0, true, 0},
        {"shut, a blade held", 1, itemBlade, false, 0},
        {"open, nothing held", 20, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        game.EnterScene(102, {{"necklaceState", 1}}, 101);
        game.RunUntilIdle();
        corpseRoomDoorFrame = c.frame;
        corpseRoomDoorStep = 0;
        // Hands are emptied first so each case holds only its own item, if any.
        FirstChapterGame::EmptyHands();
        if (c.held != 0) FirstChapterGame::Hold(c.held);
        noUseCountdown = 0;
        // Recorded lines are cleared so `Said` sees only what this arrival produces.
        game.ClearRecords();
        game.Arrive(1, 3);
        EXPECT_EQ(game.Said(Line(5)), c.locked);
        EXPECT_EQ(walkAction, c.actionAfter);
        // Without a card the sensor never moves the door, whether shut or open.
        EXPECT_EQ(corpseRoomDoorFrame, c.frame);
    }
}

TEST(CorpseRoom, TheRing) {
    struct Case {
        const char* what;
        int32_t held;
        int32_t line;
        bool ringTaken;
    };
    const Case cases[] = {
        {"BLADE", itemBlade, 263, true},
        {"SCREWDRIVER", itemScrewdriver, 266, false},
        {"a card", itemACard, 267, false},
        {"nothing", 0, 265, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        game.EnterScene(102, {{"necklaceState", 1}}, 101);
        // The corpse window is opened from zone 6, and one frame is run so its zones are live
        // before the click on zone 3.
        game.StandInZone(6);
        corpseRoomCorpseOpen = 1;
        game.RunFrames(1);
        if (c.held != 0) FirstChapterGame::Hold(c.held);
        game.ClickWindow(corpseWindow, 3);
        EXPECT_TRUE(game.Said(Line(c.line))) << c.line;
        EXPECT_EQ(corpseRoomRingTaken, c.ringTaken ? 1 : 0);
        // A taken ring goes straight into the hand as the cyan ring item.
        EXPECT_EQ(heldItem == itemCyanRing, c.ringTaken);
        if (c.ringTaken) {
            // FindInventoryItem returning 0 or more shows the blade went back into the inventory
            // rather than being used up.
            EXPECT_GE(FindInventoryItem(itemBlade), 0) << "the blade went straight back";
            EXPECT_TRUE(game.Played(pickUpSoundRing));
        }
    }
}

TEST(CorpseRoom, TheGunFliesToTheCursorOnce) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        FirstChapterGame game;
        game.EnterScene(102, {{"necklaceState", 1}}, 101);
        if (owned) AddInventoryItem(itemGun);
        // Action 0x0D is the GUN hotspot's, as in the hotspot table.
        game.Arrive(0x0D, 6);
        // Either line marks the point of the gesture where the scene decides between taking the
        // gun and refusing it.
        game.RunUntil([&] { return game.Said(Line(91)) || game.Said(Line(92)); }, 200,
                      "the gesture's turning point");
        EXPECT_EQ(game.Said(Line(92)), owned);
        EXPECT_EQ(corpseRoomGunTaken, owned ? 0 : 1);
        if (!owned) {
            // The gun starts its flight towards the cursor from (333, 303).
            EXPECT_EQ(movingItem, itemGun);
            EXPECT_EQ(movingItemX, 333);
            EXPECT_EQ(movingItemY, 303);
            EXPECT_TRUE(game.Played(pickUpSoundGun));
        }
    }
}

TEST(CorpseRoom, TheFirstSilentEntryMovesTheMedleyToItsSeventhPart) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 101);
    ASSERT_EQ(corpseRoomMusicDone, 1) << "the game's own entry made the switch";
    // Once more, on fresh words, through the case itself.
    corpseRoomMusicDone = 0;
    medleyPart = 3;
    previousMedleyPart = 2;
    earlierMedleyPart = 1;
    EnterScene102(102);
    // The medley moves to part 7 and the older parts shift down one place: previous becomes 3,
    // earlier becomes 2.
    EXPECT_EQ(medleyPart, 7);
    EXPECT_EQ(previousMedleyPart, 3);
    EXPECT_EQ(earlierMedleyPart, 2);
    // The number of pieces left is randomised somewhere from 10 to 19 inclusive.
    EXPECT_GE(medleyPiecesLeft, 10);
    EXPECT_LE(medleyPiecesLeft, 19);
    // The theme memory is reset to -1 and nothing is queued, so the next piece is picked fresh.
    EXPECT_EQ(lastMusicTheme, -1);
    EXPECT_EQ(queuedMusic.load(), 0u);
    // A second entry changes nothing; nor does one with the necklace sounding.
    const int32_t pieces = medleyPiecesLeft;
    lastMusicTheme = 1;
    // The done flag is still 1 here, so this entry is skipped.
    EnterScene102(102);
    // With the flag cleared, a noise level of 20000 alone blocks the switch.
    corpseRoomMusicDone = 0;
    necklaceNoiseLevel = 20000;
    EnterScene102(102);
    EXPECT_EQ(medleyPart, 7);
    EXPECT_EQ(previousMedleyPart, 3);
    EXPECT_EQ(medleyPiecesLeft, pieces);
    EXPECT_EQ(lastMusicTheme, 1);
}

// Hotspot 11, the left exit, is live only when the hero stands at x 260 or more. From zone 9 the
// cursor finds no hotspot at all.
TEST(CorpseRoom, TheLeftExitShowsOnlyRightOfX260) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 101);
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(102, 2, 11, &x, &y));
    game.StandInZone(9);  // left of x 260
    ASSERT_LT(playerActor.x, 260);
    game.Hover(x, y);
    EXPECT_EQ(cursorHotspot, 0);
    game.StandInZone(6);
    ASSERT_GE(playerActor.x, 260);
    game.Hover(x, y);
    EXPECT_EQ(cursorHotspot, 11);
    EXPECT_EQ(cursorShape, cursorArrowLeft);
}

TEST(CorpseRoom, AClickCarriedFromTheCorridorWalksOnAtOnce) {
    FirstChapterGame game;
    // Set before entering from 103, these carry a corpse click made in the corridor: entry 1
    // places the hero, and arrival hotspot 6 is acted on at once.
    entryPoint = 1;
    arrivalHotspot = 6;
    game.EnterScene(102, {{"necklaceState", 1}}, 103);
    // Entry 1 from 103 places the hero at (276, 361), as in TheEntrances. The tolerance of 3
    // allows a step already taken.
    EXPECT_NEAR(playerActor.x, 276, 3);
    EXPECT_NEAR(playerActor.y, 361, 3);
    // The carried click becomes action 6 with the corpse's walk target (355, 293), and
    // `arrivalHotspot` is consumed to 0.
    EXPECT_EQ(walkAction, 6);
    EXPECT_EQ(playerActor.destX, 355);
    EXPECT_EQ(playerActor.destY, 293);
    EXPECT_EQ(arrivalHotspot, 0);
}

TEST(CorpseRoom, ThePassageDownPicksItsWalkAndEntranceByTheHerosZone) {
    // The walk faces 8 and waits with action 7; `entryPoint` 0 means unchanged.
    struct Case {
        // Fields: the hero's zone, the walk target expected, the `entryPoint` the click sets, and
        // whether the click walks at all.
        int zone;
        int32_t x, y;  // 0: the hero's own position
        int32_t entry;
        bool walks;
    };
    // Zones 1, 9 and 10 walk to (276, 361) and set entry 3. Zones 2, 3, 6, 8 and 13 walk to (357,
    // 369) with entry 1. Zones 4 and 5 walk to (315, 364) with entry 2. Zones 11 and 12 do
    // nothing, and zone 7 acts where it stands.
    const Case cases[] = {
        {1, 276, 361, 3, true}, {9, 276, 361, 3, true},  {10, 276, 361, 3, true},
        {2, 357, 369, 1, true}, {3, 357, 369, 1, true},  {6, 357, 369, 1, true},
        {8, 357, 369, 1, true}, {13, 357, 369, 1, true}, {4, 315, 364, 2, true},
        {5, 315, 364, 2, true}, {11, 0, 0, 0, false},    {12, 0, 0, 0, false},
        {7, 0, 0, 0, true},  // last: its action fires where he stands
    };
    // One game serves every case, so zone 7 must come last: its action fires and may leave the
    // scene.
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Cleared so a non-walking zone is seen to leave the action at 0.
        walkAction = 0;
        game.StandInZone(c.zone);
        ASSERT_EQ(playerActor.zone, c.zone);
        // The hero's own spot is kept for zone 7, where the scene may start a zero-length walk
        // onto it.
        const int32_t ownX = static_cast<int32_t>(playerActor.x);
        const int32_t ownY = static_cast<int32_t>(playerActor.y);
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(102, 2, 9, &x, &y));
        game.Hover(x, y);
        EXPECT_EQ(cursorShape, cursorArrowDown);
        // The same 77 sentinel as above: a case with entry 0 must leave it untouched.
        entryPoint = 77;
        playerActor.destX = playerActor.destY = 0;
        game.ClickAt(x, y);
        EXPECT_EQ(entryPoint, c.entry == 0 ? 77 : c.entry);
        if (!c.walks) {
            EXPECT_EQ(walkAction, 0);
            EXPECT_EQ(playerActor.destX, 0);
            continue;
        }
        EXPECT_EQ(walkAction, 7);
        if (c.x == 0) {  // already there: no walk, or one onto his own spot
            if (playerActor.destX != 0) {
                EXPECT_EQ(playerActor.destX, ownX);
                EXPECT_EQ(playerActor.destY, ownY);
            }
            continue;
        }
        EXPECT_EQ(playerActor.destX, c.x);
        EXPECT_EQ(playerActor.destY, c.y);
        EXPECT_EQ(playerActor.destFacing, 8);
    }
}

TEST(CorpseRoom, TheHotspots) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 101);
    // Each row gives a hotspot number, its sentence text and expected cursor (null for the
    // default), then the values CheckHotspotRow compares after clicking it. The rows for 7 and 4
    // carry a remark line in their last field.
    const HotspotRow rows[] = {
        {3, "", &cursorArrowUp, 423, 236, 3, 2},
        {4, "MELTED WALLS", nullptr, 0, 0, -1, 0, 401},
        {5, "DOOR", nullptr, 131, 305, 4, 1},
        {6, "ALIEN CORPSE", nullptr, 355, 293, 7, 6, 61},
        {7, "ALARM", nullptr, 0, 0, -1, 0, 17},  // before the broadcast
        {8, "BROKEN LIGHTS", nullptr, 0, 0, -1, 0, 18},
        {10, "ALIEN BODY", nullptr, 393, 343, 11, 8},
        {11, "", &cursorArrowLeft, 131, 305, 4, 0},
        {12, "GUN", nullptr, 374, 323, 6, 0x0D},
    };
    // Every row is checked with the hero at (300, 330).
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 300, 330);
    // The corpse from zone 6 itself: no remark.
    CheckHotspotRow(game, {6, "ALIEN CORPSE", nullptr, -1, -1, -1, 6}, 355, 293);
    broadcastSeen = 1;
    CheckHotspotRow(game, {7, "ALARM", nullptr, 0, 0, -1, 0, 16}, 300, 330);
    // The fully open door is the exit to 104 (the hero at its sensor keeps it open).
    corpseRoomDoorFrame = 20;
    corpseRoomDoorStep = 0;
    CheckHotspotRow(game, {5, "", &cursorArrowLeft, 109, 302, 4, 0x0A}, 131, 305);
}

TEST(CorpseRoom, TheEntrances) {
    struct Case {
        int32_t from, entry, x, y, facing;
    };
    // Each case gives the scene left, `entryPoint`, and the expected position and facing. From
    // 103, entry 0 lands on the same spot as entry 2.
    const Case cases[] = {
        {101, 0, 428, 236, 8}, {104, 0, 109, 302, 11}, {103, 1, 276, 361, 2},
        {103, 3, 357, 369, 3}, {103, 2, 315, 364, 2},  {103, 0, 315, 364, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " entry " << c.entry);
        FirstChapterGame game;
        // `entryPoint` must be set before EnterScene, because the entry code reads it.
        entryPoint = c.entry;
        game.EnterScene(102, {{"necklaceState", 1}}, c.from);
        ExpectSteppedIn(c.x, c.y, c.facing);
    }
}

TEST(CorpseRoom, ThePulseStepsThirteenTimesASecondAndTheAnimationRestsThreeToSixSeconds) {
    FirstChapterGame game;
    game.EnterScene(102, {}, 101);
    game.RunFrames(1);
    // Before the broadcast the pulse steps at 0x13B1 through frames 0-9.
    corpseRoomPulseFrame = 9;
    const int32_t due = GameTimeAdd(gameClock, 1);
    corpseRoomPulseTime = due;
    game.RunFrames(1);
    EXPECT_EQ(corpseRoomPulseFrame, 0);
    // The next step is 0x13B1 (5041) units after the old due time, not after the current clock. At
    // 65536 units a second that gives about 13 steps a second without drift.
    EXPECT_EQ(corpseRoomPulseTime, GameTimeAdd(due, 0x13B1));
    // After frame 10 the occasional animation rests at 0 for 0x30000 + RandomMixed (0x30000).
    int32_t shortest = 0x7FFFFFFF, longest = 0;
    // Forty-eight samples of the random rest are enough to see both its low and high ends.
    for (int i = 0; i < 48; i++) {
        // Frame 10 with a due time one unit ahead makes the next frame end the animation and draw
        // a new rest.
        corpseRoomBlinkFrame = 10;
        corpseRoomBlinkTime = GameTimeAdd(gameClock, 1);
        game.RunFrames(1);
        EXPECT_EQ(corpseRoomBlinkFrame, 0);
        const int32_t rest = GameTimeDiff(corpseRoomBlinkTime, gameClock);
        shortest = std::min(shortest, rest);
        longest = std::max(longest, rest);
    }
    // 0x30000 is three seconds and 0x60000 six. The 0x300 slack covers the frame's own time.
    // Requiring a shortest rest below 0x39000 and a longest above 0x57000 shows the random part
    // really spreads.
    EXPECT_GE(shortest, 0x30000 - 0x300);
    EXPECT_LT(shortest, 0x30000 + 0x9000);
    EXPECT_LT(longest, 0x60000 + 0x300);
    EXPECT_GT(longest, 0x30000 + 0x27000);
}

// The card swipe at the sensor (gesture 3 facing 3, 0x2000) with its two sounds on the left;
// the corpse (gesture 1 facing 7, held 3 s) opening its window at (80, 153); the gun (gesture
// 1 facing 6, no hold); the exits and the wall body's window at (432, 213).
TEST(CorpseRoom, ArrivalsAndTheirGestures) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 101);
    game.RunUntilIdle();
    // The generic card is held so the sensor's swipe gesture runs.
    FirstChapterGame::Hold(itemACard);
    game.ClearRecords();
    ArriveForGesture(game, {1, 3, 3, 0x2000});
    // Door step 1 means the swipe started the door opening.
    EXPECT_EQ(corpseRoomDoorStep, 1);
    // The swipe's sounds are resource 6 of scene 101 and resource 1 of scene 104, each played once
    // with the same two trailing arguments.
    ExpectPlayedOnce(game, MakeResourceNumber(101, rtSound, 6), 0, -10000);
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 1), 0, -10000);
    // After the swipe the hero waits in action 0x101, facing or turning to 4.
    game.RunUntil([] { return walkAction == 0x101; }, 200, "the swipe's end");
    EXPECT_TRUE(playerActor.facing == 4 || playerActor.targetFacing == 4);
    FirstChapterGame::EmptyHands();
    walkAction = 0;
    game.RunUntilIdle();

    // The corpse gesture, held three seconds (3 × 65536 units), opens the close-up window.
    ArriveForGesture(game, {6, 1, 7, 3 * 65536});
    EXPECT_EQ(corpseRoomCorpseOpen, 1);
    game.RunFrames(1);
    // Sprite 12 of scene 102 is the corpse window, drawn at (80, 153).
    const auto corpse = game.SpritesDrawn(MakeResourceNumber(102, rtSprite, 12));
    ASSERT_FALSE(corpse.empty());
    EXPECT_EQ(corpse[0].x1, 80);
    EXPECT_EQ(corpse[0].y1, 153);
    // The window is closed by hand so the gesture can end and the action return to 0.
    corpseRoomCorpseOpen = 0;
    game.RunUntil([] { return walkAction == 0; }, 300, "the gesture's end");

    ArriveForGesture(game, {0x0D, 1, 6, 0});
    EXPECT_EQ(corpseRoomGunTaken, 1);
    game.RunUntil([] { return walkAction == 0; }, 300, "the gesture's end");
    // The gun's flight is landed and the hand emptied so the next arrival starts clean.
    FirstChapterGame::LandFlights();
    FirstChapterGame::EmptyHands();

    // Hotspot 10's action 8 opens the wall body's window at once and clears the action.
    game.Arrive(8);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(corpseRoomWallBodyOpen, 1);
    game.RunFrames(1);
    ExpectDrawn(game, {{102, 11, 1, 10110}});
    const auto wall = game.SpritesDrawn(MakeResourceNumber(102, rtSprite, 11));
    ASSERT_FALSE(wall.empty());
    EXPECT_EQ(wall[0].x1, 432);
    EXPECT_EQ(wall[0].y1, 213);
    // The three exits lead elsewhere: action 2 to 101, 7 to 103 and 0x0A to 104.
    ExpectWaysOut(game, {{2, 101}, {7, 103}, {0x0A, 104}});
}

// The foreground at 481; the door, the things on the floor, the spark and the pulse at 0; the
// hum light at 481 and 0; the occasional animation at 1.
TEST(CorpseRoom, EachSpriteAtItsDepth) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 101);
    game.RunFrames(1);
    // Each animated element is put in a visible state, with its next step 0x100000 units (sixteen
    // seconds) away, so the checked frame draws them as set.
    baseHumPhase = 1;
    baseHumTime = GameTimeAdd(gameClock, 0x100000);
    corpseRoomSpark = 1;
    corpseRoomSparkTime = GameTimeAdd(gameClock, 0x100000);
    corpseRoomPulseFrame = 4;
    corpseRoomPulseTime = GameTimeAdd(gameClock, 0x100000);
    corpseRoomBlinkFrame = 5;
    corpseRoomBlinkTime = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{102, 50, 1, 481},
                       {102, 1, 1, 0},
                       {102, 2, 1, 0},
                       {102, 2, 2, 0},
                       {102, 2, 3, 0},
                       {102, 4, 1, 481},
                       {102, 4, 2, 0},
                       {102, 3, 1, 0},
                       {102, 5, 4, 0},
                       {102, 6, 5, 1}});
}

}  // namespace
