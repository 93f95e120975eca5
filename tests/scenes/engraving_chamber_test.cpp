// Scene 116, the engraving chamber: the hand's touches at the floating stone, the plate with
// its diagram, the push that needs the button held, the TILES, and the way back from 118.
#include <gtest/gtest.h>

#include "items/inventory_objects_words.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/tile_puzzle_words.h"
#include "tests/scenes/base_rooms_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

// Key of line n in scene 116, compared with what the game said and with currentLine.
constexpr int32_t Line(int32_t n) {
    return LineKeyOf(116, n);
}

// The hero in the chamber, standing in zone 2 before the stone facing it, with `action`
// waiting.
void TouchAt(BaseRoomsGame& game, int32_t action) {
    game.Arrive(action, 5);
}

TEST(EngravingChamber, TheTouchMorphsTheStone) {
    BaseRoomsGame game;
    game.EnterScene(116, {}, 115);
    game.RunUntilIdle();
    // Action 0x102 is the touch on the floating stone; after one frame the hand sprite is drawn at
    // the hero's depth.
    TouchAt(game, 0x102);
    game.RunFrames(1);
    EXPECT_EQ(playerActor.state, 0) << "the hand is drawn in the hero's place";
    const std::vector<DLREC> hand = game.SpritesDrawn(touchSprite);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0].alphaNo, static_cast<ResourceNumber>(touchAlpha));
    EXPECT_EQ(hand[0].Z, playerActor.depth);
    game.RunUntil([] { return floatingStoneMorph != 0; }, 60, "the hand's contact");
    // The clock and frame are taken when the hand first sets floatingStoneMorph, so the morph's
    // duration and its sound are counted from there.
    const int32_t start = gameClock;
    const int morphFrame = game.frame;
    game.RunUntil([] { return stonePlateState == 2; }, 60, "the morph");
    const int32_t took = GameTimeDiff(gameClock, start);
    // The morph takes about 30 steps of 0x888: between 29 × 2184 = 63336 and 31 × 2184 = 67704
    // units, plus one frame because the end is only seen at a frame boundary.
    EXPECT_GE(took, 29 * 0x888);
    EXPECT_LE(took, 31 * 0x888 + BaseRoomsGame::frameUnits);
    EXPECT_EQ(plateFrame, 0);
    EXPECT_EQ(floatingStoneFrame, -1);
    EXPECT_EQ(floatingStoneMorph, 0);
    EXPECT_TRUE(game.Said(Line(32)));
    // Exactly one morph sound is recorded from the morph's first frame on.
    EXPECT_EQ(game.SoundsOf(morphSound, morphFrame).size(), 1u);
    game.RunUntilIdle();
    EXPECT_NE(playerActor.state, 0);
}

TEST(EngravingChamber, TheDiagramIsTakenAndThePlateReforms) {
    BaseRoomsGame game;
    game.EnterScene(116, {{"stonePlateState", 2}, {"floatingStoneFrame", -1}, {"plateFrame", 0}},
                    115);
    game.RunUntilIdle();
    // With the plate formed (state 2), action 0x202 takes its diagram: the STONE PLATE flies from
    // (385,275), the plate sprite goes, and its re-forming waits at frame 10 with step -1.
    TouchAt(game, 0x202);
    game.RunUntil([] { return movingItem != 0; }, 60, "the diagram to fly");
    EXPECT_EQ(movingItem, itemStonePlate);
    EXPECT_EQ(movingItemX, 385);
    EXPECT_EQ(movingItemY, 275);
    EXPECT_EQ(plateFrame, -1);
    EXPECT_EQ(plateReformFrame, 10);
    EXPECT_EQ(plateReformStep, -1);
    EXPECT_TRUE(game.Played(diagramTakenSound));
    EXPECT_TRUE(game.Said(Line(33)));
    const int32_t taken = gameClock;
    // The flight is landed at once, so only the plate's re-forming timer is left to wait for.
    FirstChapterGame::LandFlights();
    game.RunUntil([] { return plateReformFrame < 10; }, 200, "the plate to re-form");
    // Re-forming begins 0x30000 units (3 × 65536) after the taking, give or take two frames of
    // polling.
    EXPECT_GE(GameTimeDiff(gameClock, taken), 0x30000);
    EXPECT_LE(GameTimeDiff(gameClock, taken), 0x30000 + 2 * BaseRoomsGame::frameUnits);
    game.RunUntil([] { return plateReformStep == 0; }, 200, "the plate at rest");
    EXPECT_EQ(plateFrame, 0);
}

// One push: limitBefore is platePushLimit on entry, and state and line are the plate state and
// line expected at the end.
struct PushCase {
    const char* what;
    int32_t limitBefore, easy;
    int holdFrames;  // the button held this long after the contact (0: released at once)
    int32_t state, line;
};

// The push: the limit alternates 3 -> 8 -> 3; released before frame 54 the plate slips back
// (line 36 under limit 8, 34 under limit 3), unless in easy mode; held past 54 it runs on.
TEST(EngravingChamber, ThePush) {
    const PushCase cases[] = {
        {"released at frame 20, first push", 3, 0, 20, 2, 36},
        {"released at frame 20, second push", 8, 0, 20, 2, 34},
        {"held past 54", 3, 0, 62, 3, 35},
        {"easy mode, released at once", 3, 1, 0, 3, 35},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.what);
        BaseRoomsGame game;
        game.EnterScene(116,
                        {{"stonePlateState", 2},
                         {"floatingStoneFrame", -1},
                         {"plateFrame", 0},
                         {"stonePlateLaid", 1},
                         {"platePushLimit", c.limitBefore},
                         {"easyMode", c.easy}},
                        115);
        game.RunUntilIdle();
        TouchAt(game, 0x302);
        // Taking the push action disables dragging at once.
        EXPECT_EQ(dragDisabled, 1);
        int x = 0, y = 0;
        // The point where the button is held, taken from the scene's layout; the case stops if the
        // layout has none.
        ASSERT_TRUE(game.LayoutPoint(116, 2, 10, &x, &y));
        game.RunUntil([] { return platePushStep == 1; }, 60, "the push to start");
        // Each push flips the limit between 3 and 8 as it starts.
        EXPECT_EQ(platePushLimit, c.limitBefore == 3 ? 8 : 3);
        // With holdFrames 0 nothing is held, so only easy mode carries the plate through.
        if (c.holdFrames > 0) game.HoldLeft(x, y, c.holdFrames);
        game.RunUntil([] { return platePushStep != 1; }, 200, "the push to end or slip");
        if (c.state == 2) {
            EXPECT_EQ(platePushStep, -1);
            // A slip shows as a last plateMovesSound record with loop 2; then the plate runs back
            // to frame 0 with step 0.
            const std::vector<RecordedSound> stop = game.SoundsOf(plateMovesSound);
            ASSERT_FALSE(stop.empty());
            EXPECT_EQ(stop.back().loop, 2) << "the plate's sound stops";
            game.RunUntil([] { return platePushStep == 0; }, 200, "the plate back at rest");
            EXPECT_EQ(plateFrame, 0);
        } else {
            // Carried through, the plate ends on its last frame, 69, and the gives-way sound has
            // played.
            EXPECT_EQ(plateFrame, 69);
            EXPECT_TRUE(game.Played(plateGivesWaySound));
        }
        EXPECT_EQ(stonePlateState, c.state);
        EXPECT_TRUE(game.Said(Line(c.line)));
    }
}

TEST(EngravingChamber, TheTilesAreTaken) {
    BaseRoomsGame game;
    // State 3 with the plate at frame 69 is the opened plate, where hotspot 8 is the TILES (see
    // TheHotspots).
    game.EnterScene(116, {{"stonePlateState", 3}, {"floatingStoneFrame", -1}, {"plateFrame", 69}},
                    115);
    game.RunUntilIdle();
    game.ClickHotspot(8);
    game.RunUntil([] { return movingItem != 0; }, 200, "the TILES to fly");
    EXPECT_EQ(movingItem, itemTiles109);
    EXPECT_EQ(movingItemX, 290);
    EXPECT_EQ(movingItemY, 277);
    // Taking the TILES sets the plate state to 0 and hides the plate.
    EXPECT_EQ(stonePlateState, 0);
    EXPECT_EQ(plateFrame, -1);
}

// Back from the close-up the gesture that took the hero there only draws back.
TEST(EngravingChamber, BackFromTheCloseUpTheGestureDrawsBack) {
    BaseRoomsGame game;
    game.EnterScene(116, {}, 115);
    game.RunUntilIdle();
    game.ClickHotspot(9);
    game.RunUntil([] { return nextScene == 118; }, 300, "the engraving's gesture");
    game.RunUntil([] { return currentScene == 118; }, 5, "the close-up");
    // Records are cleared so that sceneChanges holds only what follows the return from 118.
    game.ClearRecords();
    game.EnterScene(116, {}, 118);
    // Entering from 118 gives the hero the engraving's action 0x206 again; it must run to its end
    // without leading back to 118.
    EXPECT_EQ(walkAction, 0x206);
    game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
    for (const RecordedSceneChange& c : game.sceneChanges) EXPECT_NE(c.to, 118);
    EXPECT_NE(playerActor.state, 0);
}

TEST(EngravingChamber, ZoneThreeLeadsBackButNotTheStepIn) {
    BaseRoomsGame game;
    game.EnterScene(116, {}, 115);
    // Entering from 115 does not by itself send the hero back; only standing still in zone 3
    // afterwards does, within one frame.
    game.RunFrames(40);
    EXPECT_EQ(currentScene, 116) << "the step in from 115 stays in the chamber";
    game.StandStill(3, 2);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 115);
}

TEST(EngravingChamber, TheHotspots) {
    BaseRoomsGame game;
    game.EnterScene(116, {}, 115);
    // Entering from 115, the hero steps in at (462,398).
    ExpectSteppedIn(462, 398, 4);
    EXPECT_EQ(musicTheme, 3101) << "theme 15";
    game.RunUntilIdle();
    // Fields as the plate rows below show: hotspot, name, cursor, walk-to point, facing and
    // action; every row is checked with the hero at (400,420).
    const HotspotRow rows[] = {
        {1, "", nullptr, -1, -1},
        {4, "RING", nullptr, 0, 0},
        {6, "WALL", nullptr, 0, 0, -1, 0, 6},
        {7, "", &cursorArrowRight, 500, 406, 11, 0},
        {8, "", nullptr, -1, -1},
        {9, "ENGRAVING", nullptr, 335, 377, 6, 0x206},
        {10, "FLOATING STONE", nullptr, 429, 384, 5, 0x102, 31},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 400, 420);
    // The plate: its diagram taken, or pushed once the hero has it.
    floatingStoneFrame = -1;
    plateFrame = 0;
    CheckHotspotRow(game, {10, "PLATE WITH SYMBOLS", nullptr, 429, 384, 5, 0x202}, 400, 420);
    AddInventoryItem(itemStonePlate);
    CheckHotspotRow(game, {10, "PLATE WITH SYMBOLS", nullptr, 429, 384, 5, 0x302}, 400, 420);
    RemoveInventoryItem(itemStonePlate);
    stonePlateLaid = 1;
    // Without the plate in the list, stonePlateLaid 1 alone still gives the push 0x302.
    CheckHotspotRow(game, {10, "PLATE WITH SYMBOLS", nullptr, 429, 384, 5, 0x302}, 400, 420);
    plateFrame = 1;
    // Once the plate moves (frame 1) hotspot 10 is gone; hotspot 8 becomes the TILES only at frame
    // 69, not at 68.
    CheckHotspotRow(game, {10, "", nullptr, -1, -1}, 400, 420);
    plateFrame = 68;
    CheckHotspotRow(game, {8, "", nullptr, -1, -1}, 400, 420);
    plateFrame = 69;
    CheckHotspotRow(game, {8, "TILES", nullptr, 335, 377, 5, 0x106}, 400, 420);
}

// With the STONE PLATE on the cursor (out of the list) the plate is pushed, not taken again:
// the hero walks to (429,384) facing 5 with action 0x302.
TEST(EngravingChamber, ThePlateOnTheCursorStartsAPush) {
    BaseRoomsGame game;
    game.EnterScene(116, {{"stonePlateState", 2}, {"floatingStoneFrame", -1}, {"plateFrame", 0}},
                    115);
    game.RunUntilIdle();
    ASSERT_LT(FindInventoryItem(itemStonePlate), 0);
    // The plate is put on the cursor without being in the list, and the hero's destination and
    // walk action are cleared so that the click's effect is all that shows.
    heldItem = cursorShape = itemStonePlate;
    PlacePlayer(400, 420, 0);
    playerActor.destX = playerActor.destY = 0;
    walkAction = 0;
    game.RunFrames(1);
    int x = 0, y = 0;
    // The plate's point in the current zone map, so the click lands on hotspot 10.
    ASSERT_TRUE(game.LayoutPoint(116, zoneMapIndex, 10, &x, &y));
    game.ClickAt(x, y);
    EXPECT_EQ(walkAction, 0x302);
    EXPECT_EQ(playerActor.destX, 429);
    EXPECT_EQ(playerActor.destY, 384);
    EXPECT_EQ(playerActor.destFacing, 5);
}

// The chamber's glow runs frames 1 to 14 and round again.
TEST(EngravingChamber, TheGlowRunsFrames1To14) {
    struct Step {
        int32_t from, to;
    };
    BaseRoomsGame game;
    game.EnterScene(116, {}, 115);
    // Two steps: 13 goes to 14, and 14 wraps to 1 rather than 0.
    for (const Step& s : {Step{13, 14}, Step{14, 1}}) {
        chamberGlowFrame = s.from;
        // The timer is set one unit in the past so that the next frame advances the glow.
        chamberGlowTimer = GameTimeAdd(gameClock, -1);
        game.RunFrames(1);
        EXPECT_EQ(chamberGlowFrame, s.to) << s.from;
    }
}

// Pushed to frame 54 the plate plays 116.8.3 at volume 0, pan -1000.
TEST(EngravingChamber, ThePointOfNoReturnSound) {
    BaseRoomsGame game;
    game.EnterScene(116,
                    {{"stonePlateState", 2},
                     {"floatingStoneFrame", -1},
                     {"plateFrame", 53},
                     {"platePushLimit", 8}},
                    115);
    game.RunUntilIdle();
    // The push is set directly at frame 53 with step 1; the timer at the current clock lets the
    // held frame advance it to 54.
    stonePlateState = 2;
    plateFrame = 53;
    platePushStep = 1;
    game.ClearRecords();
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(116, 2, 4, &x, &y));
    platePushTimer = gameClock;
    game.HoldLeft(x, y, 1);
    const std::vector<RecordedSound> sounds = game.SoundsOf(plateGivesWaySound);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].volume, 0);
    EXPECT_EQ(sounds[0].pan, -1000);
}

// One step of the push from a given frame: past the limit and short of frame 54 the plate
// slips unless the button is held or the game is easy; past 68 it is done.
TEST(EngravingChamber, ThePushStepByStep) {
    // A single push step: the limit in force, the starting frame, whether the button is held,
    // easyMode, and then the push step, plate state and line (0 for none) expected after it.
    struct Case {
        int32_t limit, from;
        bool held;
        int32_t easy;
        int32_t step, state, line;
    };
    const Case cases[] = {
        {8, 7, false, 0, 1, 2, 0},   {8, 8, false, 0, -1, 2, 36}, {3, 2, false, 0, 1, 2, 0},
        {3, 3, false, 0, -1, 2, 34}, {4, 4, false, 0, -1, 2, 34}, {5, 5, false, 0, -1, 2, 36},
        {8, 52, true, 0, 1, 2, 0},   {8, 8, false, 1, 1, 2, 0},   {8, 52, false, 0, -1, 2, 36},
        {8, 53, false, 0, 1, 2, 0},  {8, 67, false, 0, 1, 2, 0},  {8, 68, false, 0, 0, 3, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " from " + std::to_string(c.from));
        BaseRoomsGame game;
        game.EnterScene(116,
                        {{"stonePlateState", 2},
                         {"floatingStoneFrame", -1},
                         {"plateFrame", c.from},
                         {"platePushLimit", c.limit},
                         {"easyMode", c.easy}},
                        115);
        game.RunUntilIdle();
        stonePlateState = 2;
        plateFrame = c.from;
        platePushStep = 1;
        // currentLine is cleared so that a line spoken on this step is the only one seen.
        currentLine = 0;
        game.ClearRecords();
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(116, 2, 4, &x, &y));
        platePushTimer = gameClock;  // one step a frame
        if (c.held)
            game.HoldLeft(x, y, 1);  // held for the step to 53, released after it
        else
            game.RunFrames(1);
        // A held step is read back from plateFrame, so the sound check below covers however far
        // the plate got.
        const int32_t steps = c.held ? plateFrame - c.from : 1;
        EXPECT_EQ(plateFrame, c.from + steps);
        EXPECT_EQ(platePushStep, c.step);
        EXPECT_EQ(stonePlateState, c.state);
        EXPECT_EQ(currentLine, c.line == 0 ? 0 : Line(c.line));
        // The gives-way sound plays only on the step that crosses from below 54 to 54 or beyond:
        // from 53 it plays, but not from 52 unheld or from 67.
        EXPECT_EQ(game.Played(plateGivesWaySound), c.from < 54 && c.from + steps >= 54);
    }
}

// The floating stone, the plate and its re-forming at 381; the glow's first
// frame at 0 and its current one at 1.
TEST(EngravingChamber, EachSpriteAtItsDepth) {
    BaseRoomsGame game;
    game.EnterScene(116, {}, 115);
    game.RunUntilIdle();
    chamberGlowFrame = 6;
    // The glow timer is set well ahead, so frame 6 stays for the drawing check.
    chamberGlowTimer = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{116, 1, 30, 381}, {116, 4, 1, 0}, {116, 4, 6, 1}});
    // The second draw has the stone gone, the plate at frame 0 and its re-forming at frame 5, held
    // there by a timer far ahead.
    floatingStoneFrame = -1;
    stonePlateState = 2;
    plateFrame = 0;
    plateReformFrame = 5;
    plateReformStep = -1;
    plateReformTimer = GameTimeAdd(gameClock, 0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{116, 2, 0, 381}, {116, 3, 5, 381}});
}

// The engraving: gesture 1 facing 6 held 0x2000; at its turning point the close-up.
TEST(EngravingChamber, TheEngravingsGesture) {
    BaseRoomsGame game;
    game.EnterScene(116, {}, 115);
    game.RunUntilIdle();
    ArriveForGesture(game, {0x206, 1, 6, 0x2000});
    // The gesture may already have switched scenes when ArriveForGesture returns, so either
    // nextScene or currentScene may show 118.
    EXPECT_TRUE(nextScene == 118 || currentScene == 118);
}

}  // namespace
