// The life-support room 507 and its console: the readouts and their diagnostics, the lock and
// the cover, the wires and the spark, the shutdown programme with its requests to the ship
// computer, the door, the crew's call and the leave case.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"
#include "scenes/late/cockpit_words.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/shared/idioms.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/screen_test_support.h"
#include "tests/scenes/ship_env.h"
#include "tests/scenes/walk_area_rows.h"
#include "tests/support/scene_harness/conversation_driver.h"

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/ship_computer_conversation_words.h"
#include "runtime/scene_runner_words.h"

namespace {

// Drives room 507 through a harness that enters it from the deck (503) or from scene 1. The
// harness sets the game's words, runs frames and reads back the recorded display lists, sound
// calls and spoken lines. LifeSupportGame adds the console's own probes: clicks on zones of the
// close-up, readouts and wires windows, text lookup by position at the readouts' depth, the
// lit-button check, and a frame with the programme's times written just before it is drawn.
// Globals such as lifeSupportConsoleState, coverFrame or computerMessage are read and written
// directly between frames, and a change made that way is seen by the scene at the next RunFrames.
// Each test, or each case of a table, builds its own LifeSupportGame.
constexpr Ramp white = whiteRamp, green = greenRamp, amber = amberRamp, red = redRamp,
               yellow = yellowRamp;
// The crew's call text is compared against this whole ramp; the names above are the shared ramps
// under shorter names.
constexpr Ramp announcement = {0x1020, 0x2040, 0x3880, 0x48A0, 0x58E0, 0x7100, 0x8140, 0x9960,
                               0xA9A0, 0xC1E0, 0xD200, 0xEA40, 0xFA80, 0xFAC1, 0xFB24, 0xFBA6};

// Room 507's sprites are resources 507.7.n and its sounds 507.8.n, which is how the comments below
// write them; the three window hit maps are 507.4.n.
constexpr ResourceNumber RoomSprite(uint32_t n) {
    return MakeResourceNumber(507, 7, n);
}
constexpr ResourceNumber RoomSound(uint32_t n) {
    return MakeResourceNumber(507, 8, n);
}
constexpr ResourceNumber closeUpMap = MakeResourceNumber(507, 4, 30);
constexpr ResourceNumber readoutsMap = MakeResourceNumber(507, 4, 10);
constexpr ResourceNumber wiresMap = MakeResourceNumber(507, 4, 20);
constexpr int buttonB = 3, buttonA = 4, buttonC = 5;  // zones of the readouts screen
// A point (dx, dy) of the close-up's map is hovered at the screen point (60 + dx, 90 + dy).
constexpr int32_t panelX = 60, panelY = 90;           // the close-up's corner
// Timing checks use this as one frame of slack: 65536 units make a second, so 33 ms is about 2163
// units.
constexpr int32_t frameUnits = 2200;  // a 33 ms frame of the clock, and a little more

// Registered for the deck (503) and the cockpit (504), so the room's exits to them have a scene to
// go to; it does nothing and returns 0.
int32_t StandIn() {
    return 0;
}
void EnterStandIn(int32_t) {}

using Words = std::vector<std::pair<std::string, int32_t>>;

// Harness for room 507 with scenes 503 and 504 loaded beside it. Its helpers turn window-zone
// numbers into clicks and read the last recorded frame's texts and sprites.
class LifeSupportGame : public ShipHarness {
public:
    LifeSupportGame() : ShipHarness(Options()) {}
    // Loads scenes 503, 504 and 507, but registers only 503 and 504 here, each with the empty
    // entry function and StandIn.
    static HarnessOptions Options() {
        return {.scenes = {503, 504, 507}, .registerScenes = [](SceneRegistry& r) {
                    for (const int32_t scene : {503, 504})
                        RegisterScene(r, scene, EnterStandIn, StandIn);
                }};
    }
    // The room entered from the deck with the console's close-up open; one more frame places
    // the readouts and the wires.
    void OpenConsole(const Words& given = {}) {
        // The caller's words are appended after the open panel and are applied with it on entry.
        // This lets a test set the console state, phase, wire flags or cover before the first
        // frame draws.
        Words words = {{"lifeSupportPanelOpen", 1}};
        words.insert(words.end(), given.begin(), given.end());
        EnterScene(507, words, 503);
        RunFrames(1);
    }
    // Each click turns a zone of a window's map into a point and adds that window's screen corner.
    // The lock is zone 2 of the close-up, placed at the lifeSupportPanel corner.
    void ClickButton(int zone) { ClickWindowZone(readoutsMap, zone, readoutsX, readoutsY); }
    void ClickWire(int zone) { ClickWindowZone(wiresMap, zone, wiresX, wiresY); }
    void ClickLock() { ClickWindowZone(closeUpMap, 2, lifeSupportPanelX, lifeSupportPanelY); }
    // The last frame's text at a point of the readouts screen.
    const DLREC* TextAt(int32_t dx, int32_t dy, std::string* text) const {
        // One static record serves every call. The returned pointer stays valid but is overwritten
        // by the next successful TextAt, so a caller must read it before calling again.
        static DLREC found;
        // Matches the text's top-left corner exactly, relative to the readouts window, and only at
        // depth 10112; the first match in Texts() order wins.
        for (const auto& [t, r] : Texts())
            if (r.x1 == readoutsX + dx && r.y1 == readoutsY + dy && r.Z == 10112) {
                found = r;
                *text = t;
                return &found;
            }
        // nullptr when no text starts at that point; the tests turn this into an ASSERT failure
        // before using the text.
        return nullptr;
    }
    bool Shows(const std::string& text) const { return !TextsOf(text).empty(); }
    // The last frame holds a text with `part` in it (a label inside the sentence line).
    bool ShowsPart(const std::string& part) const {
        for (const auto& [text, record] : Texts())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    // A line counts only if it is one of room 507's lines, keyed by SceneLineKey, and was recorded
    // at or after frame `from`. This way lines from earlier clicks in the same test are not
    // counted.
    bool Said(int32_t line, int from) const {
        for (const RecordedValue& v : lines)
            if (v.value == static_cast<int32_t>(SceneLineKey(507, line)) && v.frame >= from)
                return true;
        return false;
    }
    // One frame with both programme times set as the console would have set them, so that
    // no second turns between the writing and the drawing.
    void FrameWithPlan(int32_t start, int32_t duration) {
        // If gameSeconds changes during the frame, the times were written against the old second
        // and the drawn clock would be off by one. So it writes them again against the new second,
        // up to three tries.
        for (int tries = 0; tries < 3; tries++) {
            const int32_t before = gameSeconds;
            plannedShutdownTime = gameSeconds + start;
            plannedShutdownEnd = plannedShutdownTime + duration;
            RunFrames(1);
            if (gameSeconds == before) return;
        }
        // A second turning on all three tries fails the test instead of looping on.
        ADD_FAILURE() << "the second kept turning";
    }
    bool ButtonLit(int32_t frameNo) const {
        // A button counts as lit when a frame of the sprite 507.7.10 with that frame number is
        // drawn at depth 10115.
        for (const DLREC& r : Sprites(RoomSprite(10)))
            if (r.fr == frameNo && r.Z == 10115) return true;
        return false;
    }
};

// ---- The readouts.

TEST(LifeSupportReadouts, TheDiagnosticsLineFollowsTheTwoWires) {
    struct Case {
        int32_t link, confirm;
        const char* text;
        Ramp ramp;
        const char* active;  // the first reading
    };
    // The life-sign link decides the readings: once it is cut they read unknown whatever the
    // confirm wire. The confirm wire alone only turns the diagnostics yellow and keeps ACTIVE: 4,
    // and both cut give the amber unknown failure.
    for (const Case& c : {Case{0, 0, "DIAGNOSTICS: OK", green, "ACTIVE: 4"},
                          Case{1, 0, "DIAGNOSTICS: input link broken", red, "ACTIVE: unknown"},
                          Case{0, 1, "DIAGNOSTICS: unconfirmed input", yellow, "ACTIVE: 4"},
                          Case{1, 1, "DIAGNOSTICS: unknown failure", amber, "ACTIVE: unknown"}}) {
        SCOPED_TRACE(c.text);
        LifeSupportGame game;
        game.OpenConsole({{"lifeSignsLinkCut", c.link}, {"lifeSignsConfirmCut", c.confirm}});
        std::string text;
        // (3, 56) is the diagnostics line under the life-sign heading at (3, 16), whose three
        // readings stand at 26, 36 and 46.
        const DLREC* line = game.TextAt(3, 56, &text);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(RampOf(*line), c.ramp);
        EXPECT_EQ(line->fr, 209);
        ASSERT_NE(game.TextAt(3, 26, &text), nullptr);
        EXPECT_EQ(text, c.active);
        // The radiation's line below its readings, its wires whole.
        ASSERT_NE(game.TextAt(355, 154, &text), nullptr);
        EXPECT_EQ(text, "DIAGNOSTICS: OK");
    }
}

TEST(LifeSupportReadouts, TheReadingsChangeAbovePhaseFive) {
    struct Case {
        int32_t phase;
        const char* active;
        const char* deceased;
        const char* airE;
        const char* taravahE;
    };
    // Phase 5 still shows the early readings and 6 shows the late ones, so the switch lies at
    // shipPhase above 5.
    for (const Case& c :
         {Case{5, "ACTIVE: 4", "DECEASED: /", "LEVEL E - nominal", "LEVEL E - HIGH 107% RMA"},
          Case{6, "ACTIVE: 2", "DECEASED: 2", "LEVEL E - methane levels HIGH",
               "LEVEL E - nominal 102% RMA"}}) {
        SCOPED_TRACE(c.phase);
        LifeSupportGame game;
        game.OpenConsole({{"shipPhase", c.phase}});
        std::string text;
        ASSERT_NE(game.TextAt(3, 16, &text), nullptr);
        EXPECT_EQ(text, "LIFE SIGN READINGS>");
        const DLREC* heading = game.TextAt(3, 16, &text);
        EXPECT_EQ(RampOf(*heading), white);
        ASSERT_NE(game.TextAt(3, 26, &text), nullptr);
        EXPECT_EQ(text, c.active);
        ASSERT_NE(game.TextAt(3, 46, &text), nullptr);
        EXPECT_EQ(text, c.deceased);
        ASSERT_NE(game.TextAt(3, 140, &text), nullptr);
        EXPECT_EQ(text, c.airE);
        ASSERT_NE(game.TextAt(175, 140, &text), nullptr);
        EXPECT_EQ(text, c.taravahE);
        // The grav gen's RPM reads the same in both phases.
        ASSERT_NE(game.TextAt(170, 46, &text), nullptr);
        EXPECT_EQ(text, "RPM: 840000");
    }
}

TEST(LifeSupportReadouts, TheMessageBoxIsAHalfShadedRectangle) {
    LifeSupportGame game;
    // State 30 is the idle console from which a programme is started; its message box is a filled
    // rectangle at depth 10113.
    game.OpenConsole({{"lifeSupportConsoleState", 30}});
    bool found = false;
    for (const DLREC& r : game.displays.back().records)
        if (r.op == opFilledRect && r.Z == 10113) {
            found = true;
            EXPECT_EQ(r.mode, 1);
        }
    EXPECT_TRUE(found);
}

// ---- The lock and the cover.

TEST(LifeSupportLock, TheKeyOpensTheCoverAndTheWiresReactOnlyWhenItIsOpen) {
    LifeSupportGame game;
    game.OpenConsole();
    // Entered with the cover shut: frame 5 is shut and frame 2 is open, as the loop below waits
    // for.
    EXPECT_EQ(coverFrame, 5);
    bool coverDrawn = false;  // the shut cover over the wiring, frame 5 at depth 10139
    for (const DLREC& r : game.Sprites(RoomSprite(30))) coverDrawn |= r.fr == 5 && r.Z == 10139;
    EXPECT_TRUE(coverDrawn);
    int from = game.frame;
    game.ClickLock();
    EXPECT_TRUE(game.Said(282, from)) << "no key";
    AddInventoryItem(itemMaintenanceKey165);
    game.Hold(itemMaintenanceKey165);
    from = game.frame;
    game.ClickLock();
    // gameClock at the key's insertion is the origin for the cover's delay measured below.
    const int32_t inserted = gameClock;
    EXPECT_EQ(keyInLock, itemMaintenanceKey165);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(coverTarget, 2);
    const auto keyIn = game.Calls(RoomSound(8), from);
    ASSERT_EQ(keyIn.size(), 1u);
    // The key's sound pans from -2000 towards 1000.
    EXPECT_EQ(keyIn[0].pan, -2000);
    EXPECT_EQ(keyIn[0].panTarget, 1000);
    // While the cover moves the wires are mute.
    int wx = 0, wy = 0;
    ASSERT_TRUE(game.WindowPoint(wiresMap, 4, &wx, &wy));
    // The loop advances only through Hover, one frame per pass. Until the cover reaches frame 2,
    // the wire's point gives no hotspot (-1). The 2 s bound stops a cover that never opens from
    // looping for ever.
    while (coverFrame != 2) {
        game.Hover(wiresX + wx, wiresY + wy);
        if (coverFrame != 2) {
            EXPECT_EQ(cursorHotspot, -1);
        }
        ASSERT_LT(GameTimeDiff(gameClock, inserted), 2 * 65536);
    }
    const int32_t took = GameTimeDiff(gameClock, inserted);
    // Half a second (32768) passes before the first step, then three steps of 3640 take the cover
    // from frame 5 to 2. The arrival therefore falls after 32768 + 7280 = 40048 and by 32768 +
    // 10920 + frameUnits = 45888.
    EXPECT_GT(took, 32768 + 2 * 3640);
    EXPECT_LE(took, 32768 + 3 * 3640 + frameUnits);
    game.Hover(wiresX + wx, wiresY + wy);
    // Once the cover is open, zone 4 of the wires map is hotspot 64, that is 60 plus the zone.
    EXPECT_EQ(cursorHotspot, 64);
    // The key taken: the cover starts 0.375 s later, and the key is on the cursor at frame 5.
    game.ClickLock();
    const int32_t taken = gameClock;
    EXPECT_EQ(coverTarget, 5);
    ASSERT_EQ(game.Calls(RoomSound(9)).size(), 1u);
    EXPECT_EQ(game.Calls(RoomSound(9))[0].pan, -2000);
    game.RunUntil([] { return coverFrame != 2; }, 60, "the cover to move");
    // 24576 units is 0.375 s; the cover's first move after the key is taken lands within a frame
    // of that.
    EXPECT_GT(GameTimeDiff(gameClock, taken), 24576);
    EXPECT_LE(GameTimeDiff(gameClock, taken), 24576 + frameUnits);
    // The key stays in the lock while the cover closes and only reaches the cursor when the cover
    // is back at frame 5.
    EXPECT_EQ(keyInLock, itemMaintenanceKey165);
    game.RunUntil([] { return coverFrame == 5; }, 60, "the cover to shut");
    EXPECT_EQ(keyInLock, 0);
    EXPECT_TRUE(Holding(itemMaintenanceKey165));
}

// The cover steps once per 3640 clock units and catches up: a frame that finds its step time
// a little over two steps past moves it three frames at once.
TEST(LifeSupportLock, TheCoverStepsEvery3640UnitsAndCatchesUp) {
    LifeSupportGame game;
    game.OpenConsole({{"keyInLock", itemMaintenanceKey165}});
    coverTarget = 2;
    coverStepTime = GameTimeAdd(gameClock, -5800);  // about 8000 units late at the next frame
    game.RunFrames(1);
    // About 8000 late: steps fall due at 0, 3640 and 7280 units past, so three steps take the
    // cover from 5 to 2 in a single frame.
    EXPECT_EQ(coverFrame, 2);
    coverTarget = 5;
    coverStepTime = GameTimeAdd(gameClock, -3000);  // about 5200 late: two steps
    game.RunFrames(1);
    // About 5200 late: steps fall due at 0 and 3640, so two steps take the cover from 2 to 4.
    EXPECT_EQ(coverFrame, 4);
}

// The close-up's hit test covers 520 x 300 from its corner: its last row and column are its
// own (80 + zone, or -1 where no zone lies); the room's hotspots lie outside it.
TEST(LifeSupportLock, TheCloseUpCoversItsWholeRectangle) {
    LifeSupportGame game;
    game.OpenConsole();
    // The three points are on the last row, the last column and the far corner of the 520 x 300
    // rectangle.
    for (const auto& [dx, dy] : {std::pair{10, 299}, std::pair{519, 250}, std::pair{519, 299}}) {
        SCOPED_TRACE(testing::Message() << dx << ", " << dy);
        // The expected hotspot comes from the map itself, so a point in no zone must give -1 and
        // not a room hotspot lying behind the close-up.
        const int32_t zone = GetZoneAt(closeUpMap, dx, dy);
        game.Hover(panelX + dx, panelY + dy);
        EXPECT_EQ(cursorHotspot, zone > 0 ? 80 + zone : -1);
    }
}

TEST(LifeSupportLock, TheCloseMarkClosesTheCloseUp) {
    LifeSupportGame game;
    game.OpenConsole();
    // Zone 1 of the close-up is its close mark. The click shuts the panel at once and plays
    // 507.8.6, while the window flags clear only on the next frame.
    game.ClickWindowZone(closeUpMap, 1, panelX, panelY);
    EXPECT_EQ(lifeSupportPanelOpen, 0);
    EXPECT_EQ(game.Calls(RoomSound(6)).size(), 1u);
    game.RunFrames(1);
    EXPECT_EQ(readoutsShown, 0);
    EXPECT_EQ(wiresShown, 0);
}

TEST(LifeSupportLock, ADamagedSavesLockAndSparkGiveNothingBack) {
    LifeSupportGame game;
    // With an unknown number in the lock, the cover closing puts no item on the cursor. The spark
    // word at 50 is cleared with no spark sprite drawn.
    game.OpenConsole(
        {{"keyInLock", 12345}, {"coverFrame", 4}, {"coverTarget", 5}, {"consoleSparkFrame", 50}});
    game.RunUntil([] { return coverFrame == 5; }, 60, "the cover to shut");
    EXPECT_EQ(keyInLock, 0);
    EXPECT_EQ(heldItem, 0) << "no item made from a saved number";
    EXPECT_EQ(consoleSparkFrame, 0);
    EXPECT_TRUE(game.Sprites(RoomSprite(31)).empty());
}

// ---- The wires.

TEST(LifeSupportWires, ACutterCutsTheLifeSignLinkWithASpark) {
    LifeSupportGame game;
    // Cover open at frame 2 so the wires react to the cutter.
    game.OpenConsole({{"coverFrame", 2}});
    AddInventoryItem(itemCutter158);
    game.Hold(itemCutter158);
    int from = game.frame;
    game.ClickWire(4);  // hotspot 64
    EXPECT_EQ(lifeSignsLinkCut, 1);
    EXPECT_TRUE(Holding(itemCutter158)) << "the cutter stays on the cursor";
    game.RunFrames(1);
    const auto spark = game.Calls(RoomSound(7), from);
    ASSERT_EQ(spark.size(), 1u);
    EXPECT_EQ(spark[0].pan, -1437);
    const std::vector<DLREC> drawn = game.Sprites(RoomSprite(31));
    ASSERT_EQ(drawn.size(), 1u);
    // The spark sprite 507.7.31 is drawn at 190, 225 at depth 10129, with 507.7.32 as its alpha.
    EXPECT_EQ(screen_test::AddedAt(drawn[0]).x, 190);
    EXPECT_EQ(screen_test::AddedAt(drawn[0]).y, 225);
    EXPECT_EQ(drawn[0].Z, 10129);
    EXPECT_EQ(drawn[0].alphaNo, static_cast<ResourceNumber>(RoomSprite(32)));
    bool overlay = false;
    // Frame 2 of the wire overlay 507.7.20 is the cut life-sign link.
    for (const DLREC& r : game.Sprites(RoomSprite(20))) overlay |= r.fr == 2;
    EXPECT_TRUE(overlay) << "the cut wire's frame";
    // The spark is waited out so the next click on the wires is not caught in it.
    game.RunUntil([] { return consoleSparkFrame == 0; }, 30, "the spark's end");
    // Again: a broken wire. Another item on an intact wire: its remark or the default reply.
    from = game.frame;
    game.ClickWire(4);
    EXPECT_TRUE(game.Said(60, from));
    game.RunFrames(40);
    AddInventoryItem(itemMaintenanceKey166);
    game.Hold(itemMaintenanceKey166);
    from = game.frame;
    game.ClickWire(8);  // hotspot 68
    game.RunFrames(2);
    EXPECT_EQ(lifeSignsConfirmCut, 0);
    bool answered = game.Said(62, from);
    for (const RecordedValue& v : game.lines)
        if (v.frame >= from && (v.value >> 22) == 0) answered = true;  // the default reply
    EXPECT_TRUE(answered);
}

TEST(LifeSupportWires, EachWireHasItsLabelFlagOverlayAndSparkPoint) {
    struct Case {
        int32_t hotspot;
        const char* label;
        const char* flag;
        int32_t overlay;
        int32_t sparkX, sparkY;  // from the close-up's corner, plus 75
    };
    // Hotspots 63 to 75 are zones 3 to 15 of the wires map. Every red wire sets a ...LinkCut flag
    // and every blue wire a ...ConfirmCut flag.
    const Case cases[] = {
        {63, "RED WIRE", "mainComputerLinkCut", 3, 310, 215},
        {64, "RED WIRE", "lifeSignsLinkCut", 2, 205, 210},
        {65, "RED WIRE", "taravahLinkCut", 4, 384, 219},
        {66, "BLUE WIRE", "taravahConfirmCut", 10, 421, 217},
        {67, "BLUE WIRE", "mainComputerConfirmCut", 9, 338, 216},
        {68, "BLUE WIRE", "lifeSignsConfirmCut", 8, 241, 213},
        {69, "RED WIRE", "gravGenLinkCut", 5, 205, 247},
        {70, "BLUE WIRE", "gravGenConfirmCut", 11, 241, 249},
        {71, "RED WIRE", "radiationLinkCut", 6, 301, 249},
        {72, "BLUE WIRE", "radiationConfirmCut", 12, 338, 253},
        {73, "RED WIRE", "airLinkCut", 7, 384, 248},
        {74, "BLUE WIRE", "airConfirmCut", 13, 421, 254},
        {75, "RED WIRE", "authorisationLinkCut", 14, 364, 203},
    };
    LifeSupportGame game;
    // Phase 2 with the cover open. One game serves all thirteen cases, so every flag is zeroed
    // before each click.
    game.OpenConsole({{"coverFrame", 2}, {"shipPhase", 2}});
    AddInventoryItem(itemCutter162);
    game.Hold(itemCutter162);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        int wx = 0, wy = 0;
        ASSERT_TRUE(game.WindowPoint(wiresMap, c.hotspot - 60, &wx, &wy));
        game.Hover(wiresX + wx, wiresY + wy);
        EXPECT_EQ(cursorHotspot, c.hotspot);
        EXPECT_TRUE(game.ShowsPart(c.label));
        // Zeroing every flag first lets the check after the click see that exactly one flag, the
        // clicked wire's, was set.
        for (const Case& other : cases) game.Word(other.flag) = 0;
        game.ClickWire(c.hotspot - 60);
        for (const Case& other : cases) {
            EXPECT_EQ(game.Word(other.flag), other.hotspot == c.hotspot ? 1 : 0) << other.flag;
        }
        game.RunFrames(1);
        // The spark's point for the wire is set by the next frame.
        EXPECT_EQ(consoleSparkX, c.sparkX);
        EXPECT_EQ(consoleSparkY, c.sparkY);
        EXPECT_EQ(game.Sprites(RoomSprite(31)).size(), 1u) << "the spark";
        std::vector<int32_t> overlays;
        for (const DLREC& r : game.Sprites(RoomSprite(20))) overlays.push_back(r.fr);
        // Only the just-cut wire's overlay frame is drawn, because every other flag was zeroed
        // before the click.
        EXPECT_EQ(overlays, std::vector<int32_t>{c.overlay});
        game.RunUntil([] { return consoleSparkFrame == 0; }, 30, "the spark's end");
    }
}

TEST(LifeSupportReadouts, EverySystemsHeadingReadingsAndDiagnosticsStandInPlace) {
    struct System {
        const char* heading;
        int32_t x, y;
        std::vector<const char*> early, late;  // phase 5 or lower; above 5
        int32_t diagnosticsX, diagnosticsY;
        const char* link;
    };
    const std::vector<const char*> levelsUnknown = {"LEVEL A - unknown", "LEVEL B - unknown",
                                                    "LEVEL C - unknown", "LEVEL D - unknown",
                                                    "LEVEL E - unknown", "LEVEL F - unknown"};
    const System systems[] = {
        {"LIFE SIGN READINGS>",
         3,
         16,
         {"ACTIVE: 4", "PASSIVE: 6", "DECEASED: /"},
         {"ACTIVE: 2", "PASSIVE: 6", "DECEASED: 2"},
         3,
         56,
         "lifeSignsLinkCut"},
        {"AIR LEVELS>",
         3,
         90,
         {"LEVEL A - nominal", "LEVEL B - nominal", "LEVEL C - nominal", "LEVEL D - nominal",
          "LEVEL E - nominal", "LEVEL F - nominal"},
         {"LEVEL A - nominal", "LEVEL B - nominal", "LEVEL C - nominal", "LEVEL D - nominal",
          "LEVEL E - methane levels HIGH", "LEVEL F - nominal"},
         3,
         160,
         "airLinkCut"},
        {"TARAVAH SATURATION>",
         175,
         90,
         {"LEVEL A - nominal 98% RMA", "LEVEL B - nominal 97% RMA", "LEVEL C - nominal 98% RMA",
          "LEVEL D - nominal 101% RMA", "LEVEL E - HIGH 107% RMA", "LEVEL F - HIGH 105% RMA"},
         {"LEVEL A - nominal 98% RMA", "LEVEL B - nominal 97% RMA", "LEVEL C - nominal 98% RMA",
          "LEVEL D - nominal 101% RMA", "LEVEL E - nominal 102% RMA", "LEVEL F - nominal 103% RMA"},
         175,
         160,
         "taravahLinkCut"},
        {"INTERNAL GRAV GEN>",
         170,
         16,
         {"STATUS: nominal", "MAINTAINING: 1G", "RPM: 840000"},
         {"STATUS: nominal", "MAINTAINING: 1G", "RPM: 840000"},
         170,
         56,
         "gravGenLinkCut"},
        {"MAIN COMPUTER>",
         355,
         16,
         {"SQE: 1%", "SMNA: uses 105% SQ", "MLPU: 2% capabilities", "CT: incomparable pattern",
          "SET: 1Ared spectrum"},
         {"SQE: 1%", "SMNA: uses 105% SQ", "MLPU: 2% capabilities", "CT: incomparable pattern",
          "SET: 1Ared spectrum"},
         355,
         76,
         "mainComputerLinkCut"},
        {"RADIATION>",
         355,
         104,
         {"BUFFER 1: 55% capacity", "BUFFER 2: 56% capacity", "BUFFER 3: initializing",
          "BUFFER 4: initializing"},
         {"BUFFER 1: 76% capacity", "BUFFER 2: 80% capacity", "BUFFER 3: 34% capacity",
          "BUFFER 4: 49% capacity"},
         355,
         154,
         "radiationLinkCut"},
    };
    // Index-aligned with systems: a cut red link replaces every reading of that system with
    // unknown, whatever the phase.
    const std::vector<const char*> unknown[] = {
        {"ACTIVE: unknown", "PASSIVE: unknown", "DECEASED: unknown"},
        levelsUnknown,
        levelsUnknown,
        {"STATUS: unknown", "MAINTAINING: unknown", "RPM: unknown"},
        {"SQE: unknown", "SMNA: unknown", "MLPU: unknown", "CT: unknown", "SET: unknown"},
        {"BUFFER 1: unknown", "BUFFER 2: unknown", "BUFFER 3: unknown", "BUFFER 4: unknown"},
    };
    // Four games: phases 5 and 6, each with all six red links whole or all cut.
    for (const int32_t phase : {5, 6}) {
        for (const bool cut : {false, true}) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << (cut ? ", red wires cut" : ""));
            Words words = {{"shipPhase", phase}};
            // Only the six systems' links are set; the authorisation wire is left alone.
            for (const System& s : systems) words.push_back({s.link, cut ? 1 : 0});
            LifeSupportGame game;
            game.OpenConsole(words);
            for (size_t i = 0; i < std::size(systems); i++) {
                const System& s = systems[i];
                SCOPED_TRACE(s.heading);
                std::string text;
                ASSERT_NE(game.TextAt(s.x, s.y, &text), nullptr);
                EXPECT_EQ(text, s.heading);
                const std::vector<const char*>& lines = cut         ? unknown[i]
                                                        : phase > 5 ? s.late
                                                                    : s.early;
                for (size_t n = 0; n < lines.size(); n++) {
                    // Readings run down from the heading in 10-pixel steps. For example, AIR
                    // LEVELS at y 90 has its six levels at 100 to 150 and its diagnostics at 160.
                    const int32_t dy = s.y + 10 * static_cast<int32_t>(n + 1);
                    ASSERT_NE(game.TextAt(s.x, dy, &text), nullptr) << "line " << n + 1;
                    EXPECT_EQ(text, lines[n]);
                }
                ASSERT_NE(game.TextAt(s.diagnosticsX, s.diagnosticsY, &text), nullptr);
                EXPECT_EQ(text, cut ? "DIAGNOSTICS: input link broken" : "DIAGNOSTICS: OK");
            }
        }
    }
}

// A wire or the lock clicked with the wrong item lets that item's default reply answer; with
// nothing held the scene's own line answers (62 for a wire, 282 for the lock).
TEST(LifeSupportWires, TheWrongItemGetsTheDefaultReplyAndNothingHeldTheLine) {
    struct Case {
        bool lock;
        int32_t held;  // 0: nothing
        int32_t line;
        bool said;
    };
    // With nothing held the scene's line answers. A wrong item gets that item's default reply
    // instead, so the scene's line must not be said.
    for (const Case c : {Case{false, 0, 62, true}, Case{false, itemMaintenanceKey166, 62, false},
                         Case{true, 0, 282, true}, Case{true, itemCutter158, 282, false}}) {
        SCOPED_TRACE(testing::Message() << c.line << " holding " << c.held);
        LifeSupportGame game;
        // Cover open so the wire at zone 8 reacts.
        game.OpenConsole({{"coverFrame", 2}});
        if (c.held != 0) {
            AddInventoryItem(c.held);
            game.Hold(c.held);
        }
        const int from = game.frame;
        if (c.lock)
            game.ClickLock();
        else
            game.ClickWire(8);  // hotspot 68, intact
        // Two frames for the answer to be recorded.
        game.RunFrames(2);
        EXPECT_EQ(game.Said(c.line, from), c.said);
    }
}

// ---- The shutdown programme.

TEST(LifeSupportProgramme, AProgrammeIsChosenInTheComputersMenusAndConfirmed) {
    LifeSupportGame game;
    // Idle state 30 in phase 2, where no authorisation is asked.
    game.OpenConsole({{"lifeSupportConsoleState", 30}, {"shipPhase", 2}});
    EXPECT_TRUE(game.ButtonLit(6)) << "C lit";
    EXPECT_FALSE(game.ButtonLit(3));
    // C starts a programme: 30 becomes 31, the life-sign warning, with A and B lit.
    game.ClickButton(buttonC);
    EXPECT_EQ(lifeSupportConsoleState, 31);
    game.RunFrames(1);
    EXPECT_TRUE(game.Shows("ATTENTION: active life signs detected."));
    EXPECT_TRUE(game.ButtonLit(4) && game.ButtonLit(3));
    ConversationDriver talk(game);
    // B moves to 32, and a frame later the console is at 33 with the ship computer's conversation
    // open on the start menu.
    game.ClickButton(buttonB);
    game.RunFrames(1);
    EXPECT_EQ(lifeSupportConsoleState, 33);
    EXPECT_EQ(conversation, shipComputerConversationId);
    talk.ClickThrough(400);
    talk.Choose(2220);
    game.RunUntil([] { return lifeSupportConsoleState == 34; }, 30, "the duration's menu");
    // The start is written as an offset from gameSeconds: choice 2220 gives 600 s.
    EXPECT_EQ(plannedShutdownTime - gameSeconds, 600);
    talk.ClickThrough(400);
    talk.Choose(2430);
    game.RunUntil([] { return lifeSupportConsoleState == 35; }, 30, "the summary");
    EXPECT_EQ(plannedShutdownEnd - plannedShutdownTime, 3600);
    EXPECT_EQ(conversation, 0);
    // Both times are rewritten on a frame where the second does not turn, so the summary's clock
    // texts are exact.
    game.FrameWithPlan(600, 3600);
    // The duration line reads 1:10:00, which is the end's distance from now, 600 + 3600 = 4200 s,
    // and not the 3600 s of the duration alone.
    EXPECT_TRUE(game.Shows("Time of shutdown: 0:10:00"));
    EXPECT_TRUE(game.Shows("Duration of shutdown: 1:10:00"));
    // Confirmed outside phase 5: 36, 37, then the countdown.
    shipDeathDeadline = 0;
    game.ClickButton(buttonB);
    // Outside phase 5, states 36 and 37 pass within five frames because no authorisation is asked.
    game.RunUntil([] { return lifeSupportConsoleState == 10; }, 5, "the countdown");
    // The countdown's deadline takes the planned start.
    EXPECT_EQ(gravShutdownDeadline, plannedShutdownTime);
    EXPECT_EQ(shutdownConfirmCount, 1);
    // 240 s from the confirmation, with one second of slack for gameSeconds turning in the frames
    // since.
    EXPECT_GE(shipDeathDeadline, gameSeconds + 239);
    EXPECT_LE(shipDeathDeadline, gameSeconds + 240);
    // A second programme leaves the crew's deadline alone.
    shipDeathDeadline = gameSeconds + 100;
    lifeSupportConsoleState = 35;
    game.FrameWithPlan(900, 60);
    game.ClickButton(buttonB);
    game.RunUntil([] { return lifeSupportConsoleState == 10; }, 5, "the countdown");
    EXPECT_EQ(shutdownConfirmCount, 2);
    EXPECT_EQ(shipDeathDeadline, gameSeconds + 100);
}

// The first confirmed programme moves the crew's deadline to at least 240 s from now: an
// earlier one (or none) becomes now + 240, a later one stays.
TEST(LifeSupportProgramme, TheFirstConfirmationKeepsALaterCrewDeadline) {
    struct Case {
        int32_t before, after;  // seconds from now; 0: no deadline
    };
    for (const Case c :
         {Case{0, 240}, Case{100, 240}, Case{239, 240}, Case{241, 241}, Case{1000, 1000}}) {
        SCOPED_TRACE(c.before);
        LifeSupportGame game;
        game.OpenConsole({{"lifeSupportConsoleState", 30}, {"shipPhase", 2}});
        lifeSupportConsoleState = 35;  // a programme chosen
        game.FrameWithPlan(600, 60);
        // Set after the planned frame so it counts from the same second as the check.
        shipDeathDeadline = c.before == 0 ? 0 : gameSeconds + c.before;
        game.ClickButton(buttonB);
        game.RunUntil([] { return lifeSupportConsoleState == 10; }, 5, "the countdown");
        EXPECT_EQ(shutdownConfirmCount, 1);
        // after - 1 allows for the second turning during the up to five frames before state 10.
        EXPECT_GE(shipDeathDeadline - gameSeconds, c.after - 1);
        EXPECT_LE(shipDeathDeadline - gameSeconds, c.after);
    }
}

TEST(LifeSupportProgramme, TheCountdownShowsItsTimeAndItsLastSeconds) {
    LifeSupportGame game;
    // Countdown state 10 with both life-sign wires cut.
    game.OpenConsole(
        {{"lifeSupportConsoleState", 10}, {"lifeSignsLinkCut", 1}, {"lifeSignsConfirmCut", 1}});
    // 3725 s remaining reads 1:02:05 (3600 + 120 + 5).
    game.FrameAt(gravShutdownDeadline, 3725);
    EXPECT_TRUE(game.Shows("Ship's 1G maintenance field will"));
    bool time = false;
    for (const auto& [text, r] : game.Texts()) time |= text.find("1:02:05") != std::string::npos;
    EXPECT_TRUE(time);
    EXPECT_TRUE(game.ButtonLit(4)) << "A lit";
    // A goes out at 59 s: with 60 remaining it is still lit, with 59 it is not.
    game.FrameAt(gravShutdownDeadline, 60);
    EXPECT_TRUE(game.ButtonLit(4)) << "A lit while more than 59 s remain";
    game.FrameAt(gravShutdownDeadline, 59);
    EXPECT_FALSE(game.ButtonLit(4));
    game.FrameAt(gravShutdownDeadline, 30);
    // Within the last minute the text switches to a warning with a plain count of seconds.
    EXPECT_TRUE(game.Shows("WARNING>>"));
    EXPECT_TRUE(game.Shows("be shut down in seconds> 30"));
    EXPECT_FALSE(game.ButtonLit(4));
}

TEST(LifeSupportProgramme, APlannedStartUnderAMinuteAwayDropsTheProgramme) {
    struct Case {
        int32_t state, afterAMinute;  // the state a start 60 s away leads to
    };
    // Each state is first given a start 60 s away, which is kept (37 goes on to the countdown 10).
    // It is then given 59 s away, which drops the programme back to idle 30.
    for (const Case c : {Case{34, 34}, Case{35, 35}, Case{37, 10}}) {
        SCOPED_TRACE(c.state);
        LifeSupportGame game;
        game.OpenConsole({{"lifeSupportConsoleState", 30}, {"shipPhase", 2}});
        lifeSupportConsoleState = c.state;
        game.FrameWithPlan(60, 600);
        EXPECT_EQ(lifeSupportConsoleState, c.afterAMinute);
        lifeSupportConsoleState = c.state;
        game.FrameWithPlan(59, 600);
        EXPECT_EQ(lifeSupportConsoleState, 30);
        // The extra frame shows the drop also clears the grav deadline that state 37 had set
        // through the countdown.
        game.RunFrames(1);
        EXPECT_EQ(gravShutdownDeadline, 0);
    }
}

// The ship computer's answer, as its screen gives it: the state by the code, and the queued
// request moved up.
void Answer(bool accept) {
    // Code 5 is the abort of a countdown and code 6 a programme's authorisation. Accepting 5
    // returns to idle 30 and refusing keeps the countdown 10; accepting 6 advances the state by
    // one and refusing returns to 30.
    const int32_t code = computerMessage;
    if (code == 5) lifeSupportConsoleState = accept ? 30 : 10;
    if (code == 6) lifeSupportConsoleState = accept ? lifeSupportConsoleState + 1 : 30;
    computerMessage = computerMessageQueued;
    computerMessageQueued = 0;
}

TEST(LifeSupportProgramme, InPhaseFiveTheComputerAuthorisesTheProgrammeAndItsAbort) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        LifeSupportGame game;
        game.OpenConsole({{"lifeSupportConsoleState", 30}, {"shipPhase", 5}});
        lifeSupportConsoleState = 35;
        // Phase 5: confirming with B posts request 6 and waits at state 36.
        game.FrameWithPlan(600, 600);
        game.ClickButton(buttonB);
        game.RunFrames(5);
        EXPECT_EQ(lifeSupportConsoleState, 36);
        EXPECT_EQ(computerMessage, 6);
        // The request is posted into computerMessage once, and not again into the queue on later
        // frames.
        EXPECT_EQ(computerMessageQueued, 0) << "posted once";
        EXPECT_TRUE(game.Shows("Waiting for proper authorisation."));
        // Accepting makes 36 into 37, from which the console runs on to the countdown 10 within
        // the two frames.
        Answer(accept);
        game.RunFrames(2);
        EXPECT_EQ(computerMessage, 0);
        if (!accept) {
            EXPECT_EQ(lifeSupportConsoleState, 30);
            continue;
        }
        EXPECT_EQ(lifeSupportConsoleState, 10);
        EXPECT_EQ(gravShutdownDeadline, plannedShutdownTime);
        // A in the countdown asks to abort it.
        game.ClickButton(buttonA);
        EXPECT_EQ(lifeSupportConsoleState, 20);
        game.RunFrames(3);
        EXPECT_EQ(computerMessage, 5);
        EXPECT_EQ(computerMessageQueued, 0);
        // The abort is first refused, which goes back to 10 and asks again, and then accepted,
        // which goes to idle 30 with the deadline cleared.
        for (const bool abortAccepted : {false, true}) {
            if (!abortAccepted) {
                Answer(false);
                game.RunFrames(1);
                EXPECT_EQ(lifeSupportConsoleState, 10);
                // The click puts the console back at 20, and the frame lets it post request 5
                // again for the next Answer.
                game.ClickButton(buttonA);
                game.RunFrames(1);
                continue;
            }
            Answer(true);
            game.RunFrames(1);
            EXPECT_EQ(lifeSupportConsoleState, 30);
            EXPECT_EQ(gravShutdownDeadline, 0);
        }
    }
}

TEST(LifeSupportProgramme, TheCountdownWithdrawsOnlyTheConsolesOwnRequests) {
    struct Case {
        int32_t message, queued, message2, queued2;
    };
    // Codes 5 and 6 are cleared in whichever slot they sit, with nothing moved up: {5, 7} leaves 7
    // queued behind an empty current slot, and {6, 5} empties both. Other codes such as 3 or 7 are
    // left.
    for (const Case c : {Case{5, 7, 0, 7}, Case{7, 6, 7, 0}, Case{6, 5, 0, 0}, Case{3, 7, 3, 7}}) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.queued);
        LifeSupportGame game;
        game.OpenConsole({{"lifeSupportConsoleState", 10}, {"shipPhase", 5}});
        computerMessage = c.message;
        computerMessageQueued = c.queued;
        game.RunFrames(1);
        EXPECT_EQ(computerMessage, c.message2);
        EXPECT_EQ(computerMessageQueued, c.queued2);
    }
}

TEST(LifeSupportProgramme, ARequestOverTheCutAuthorisationWireLosesTheGame) {
    LifeSupportGame game;
    // An abort request (state 20) in phase 5 with the authorisation wire cut.
    game.OpenConsole({{"lifeSupportConsoleState", 20},
                      {"shipPhase", 5},
                      {"authorisationLinkCut", 1},
                      {"computerMessage", 0}});
    const int32_t asked = gameClock;
    // On entry nothing is posted to the computer, and a sequence runs instead.
    EXPECT_EQ(computerMessage, 0) << "nothing posted";
    EXPECT_EQ(sequenceActive, 1);
    game.RunUntil([] { return lifeSupportConsoleState == 50; }, 90, "the severed connection");
    const int32_t took = GameTimeDiff(gameClock, asked);
    // Two seconds (131072 units) after entry, give or take a frame, the console reaches state 50,
    // the severed connection.
    EXPECT_GE(took, 2 * 65536 - frameUnits);
    EXPECT_LE(took, 2 * 65536 + frameUnits);
    // A game-over line is pending and falls due two seconds after state 50 is reached.
    EXPECT_EQ(pendingGameOverLine, 0x100136);
    EXPECT_EQ(GameTimeDiff(gameOverTime, gameClock), 2 * 65536);
    EXPECT_EQ(computerMessage, 0);
    game.RunFrames(1);
    EXPECT_TRUE(game.Shows("WARNING>> Connection is severed."));
}

TEST(LifeSupportProgramme, OnlyLitButtonsReactAndBsPlaceActsAsC) {
    LifeSupportGame game;
    game.OpenConsole({{"lifeSupportConsoleState", 30}, {"shipPhase", 2}});
    // A is unlit at idle: the state does not change and no click sound 507.8.10 plays.
    game.ClickButton(buttonA);
    EXPECT_EQ(lifeSupportConsoleState, 30) << "A unlit";
    EXPECT_TRUE(game.Calls(RoomSound(10)).empty());
    // At idle, B's button acts as C: 30 becomes 31.
    game.ClickButton(buttonB);
    EXPECT_EQ(lifeSupportConsoleState, 31);
    // In phase 10 C no longer starts a programme.
    lifeSupportConsoleState = 30;
    // In phase 10, C no longer starts a programme; the frame lets the console see the new phase
    // before the click.
    shipPhase = 10;
    game.RunFrames(1);
    game.ClickButton(buttonC);
    EXPECT_EQ(lifeSupportConsoleState, 30);
}

TEST(LifeSupportProgramme, EachStartDelayAndDurationOfTheMenus) {
    struct Case {
        int32_t delayChoice, delay;        // the start delay's position and its seconds
        int32_t durationChoice, duration;  // the duration's position and its seconds
    };
    for (const Case c : {Case{2210, 180, 2410, 60}, Case{2220, 600, 2420, 600},
                         Case{2230, 1800, 2430, 3600}, Case{2240, 3600, 2440, 0}}) {
        SCOPED_TRACE(c.delayChoice);
        LifeSupportGame game;
        // Starting at 32 lets the console open the start menu (33) by itself, without the warning
        // or a click on B.
        game.OpenConsole({{"lifeSupportConsoleState", 32}, {"shipPhase", 2}});
        ConversationDriver talk(game);
        game.RunUntil([] { return lifeSupportConsoleState == 33; }, 5, "the start's menu");
        talk.ClickThrough(400);
        talk.Choose(c.delayChoice);
        game.RunUntil([] { return lifeSupportConsoleState == 34; }, 30, "the duration's menu");
        EXPECT_EQ(plannedShutdownTime - gameSeconds, c.delay);
        talk.ClickThrough(400);
        talk.Choose(c.durationChoice);
        game.RunUntil([] { return lifeSupportConsoleState == 35; }, 30, "the summary");
        if (c.duration != 0) {
            EXPECT_EQ(plannedShutdownEnd - plannedShutdownTime, c.duration);
        } else {
            // A duration of 0 in the table marks the open-ended choice, whose end is an absolute
            // time and not start plus duration.
            EXPECT_EQ(plannedShutdownEnd, 2520000) << "until the arrival at Draco";
        }
    }
}

TEST(LifeSupportProgramme, EachLitButtonMovesTheProgramme) {
    struct Case {
        int32_t state, phase, button, after;
    };
    // Each case gives a state, a click on a zone and the state after. For example, A in the
    // countdown asks for an abort (20) in phase 5 but stops it outright (30) outside phase 5, and
    // B at 51 or 52 returns to idle.
    const Case cases[] = {
        {31, 2, buttonA, 30}, {34, 2, buttonA, 30}, {35, 2, buttonA, 30}, {36, 5, buttonA, 30},
        {10, 5, buttonA, 20}, {10, 2, buttonA, 30}, {20, 5, buttonA, 10}, {31, 2, buttonB, 32},
        {35, 2, buttonB, 36}, {51, 2, buttonB, 30}, {52, 2, buttonB, 30}, {30, 6, buttonC, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", zone " << c.button);
        LifeSupportGame game;
        game.OpenConsole({{"lifeSupportConsoleState", 30}, {"shipPhase", c.phase}});
        lifeSupportConsoleState = c.state;
        // A programme 600 s away, over the one-minute limit that would drop it, so the summary and
        // countdown states hold.
        plannedShutdownTime = gameSeconds + 600;
        plannedShutdownEnd = gameSeconds + 1200;
        // The countdown state also needs its deadline.
        if (c.state == 10) gravShutdownDeadline = gameSeconds + 600;
        // One frame so the console draws its lit buttons for the state set above before the click.
        game.RunFrames(1);
        const int from = game.frame;
        game.ClickButton(c.button);
        EXPECT_EQ(lifeSupportConsoleState, c.after);
        // A clicks with 507.8.10; B and C make no sound of their own.
        EXPECT_EQ(game.Calls(RoomSound(10), from).size(), c.button == buttonA ? 1u : 0u);
    }
}

TEST(LifeSupportProgramme, TheWarningFollowsTheLifeSignWires) {
    struct Case {
        int32_t link, confirm;
        const char* first;  // the warning's first words
    };
    // The life-sign link decides the warning: with only the confirm wire cut, it still reports
    // active life signs.
    for (const Case c : {Case{0, 0, "ATTENTION: active life signs detected."},
                         Case{0, 1, "ATTENTION: active life signs detected."},
                         Case{1, 0, "ATTENTION: life readings input severed."},
                         Case{1, 1, "ATTENTION: Life readings system suffered"}}) {
        SCOPED_TRACE(c.first);
        LifeSupportGame game;
        game.OpenConsole({{"lifeSupportConsoleState", 31},
                          {"shipPhase", 2},
                          {"lifeSignsLinkCut", c.link},
                          {"lifeSignsConfirmCut", c.confirm}});
        // Matched as a part, since the warning's text goes on past these first words.
        EXPECT_TRUE(game.ShowsPart(c.first));
    }
}

TEST(LifeSupportReadouts, TheLampTogglesOnceASecond) {
    LifeSupportGame game;
    game.OpenConsole();
    auto lit = [&game] {
        for (const DLREC& r : game.Sprites(RoomSprite(10)))
            if (r.fr == 2) return true;
        return false;
    };
    std::vector<int32_t> toggles;
    bool was = lit();
    // 130 frames of about 2163 units are some 4.3 s, which is enough for at least three toggles.
    for (int i = 0; i < 130; i++) {
        game.RunFrames(1);
        if (lit() != was) toggles.push_back(gameClock);
        was = lit();
    }
    ASSERT_GE(toggles.size(), 3u);
    for (size_t i = 1; i < toggles.size(); i++) {
        // Each toggle comes one second (65536 units) after the last, late by at most a frame.
        EXPECT_GE(GameTimeDiff(toggles[i], toggles[i - 1]), 65536);
        EXPECT_LE(GameTimeDiff(toggles[i], toggles[i - 1]), 65536 + frameUnits);
    }
}

// ---- The room.

TEST(LifeSupportRoom, FromTheDeckTheDoorStandsOpenAtOnce) {
    LifeSupportGame game;
    game.EnterScene(507, {}, 503);
    game.RunFrames(1);
    // Frame 19 is the open door, reached with no opening run and no door sound, and the doorway's
    // walk zone 4 is enabled.
    EXPECT_EQ(lifeSupportDoorFrame, 19);
    EXPECT_TRUE(game.Calls(MakeResourceNumber(104, 8, 1)).empty()) << "no door sound";
    EXPECT_EQ(disabledZones[4], 0);
}

TEST(LifeSupportRoom, TheCrewsCallSendsTheSecondCrewmanToTheCockpit) {
    LifeSupportGame game;
    // Entered at step 210 of the hibernation call.
    game.EnterScene(507, {{"hibernationCallStep", 210}}, 503);
    const int32_t entered = gameClock;
    // The second crewman is placed at the console's stand, 344, 336, facing 9.
    EXPECT_NEAR(shipActor2.x, 344, 2);
    EXPECT_NEAR(shipActor2.y, 336, 2);
    EXPECT_EQ(shipActor2.facing, 9);
    game.RunFrames(1);
    EXPECT_EQ(lifeSupportDoorFrame, 0) << "shut, though the crew came from the deck";
    // The doorway's walk zone is disabled while the door is shut.
    EXPECT_NE(disabledZones[4], 0);
    const auto call = game.TextsOf("All personnel report to the hibernation room.");
    ASSERT_EQ(call.size(), 1u);
    // Centred on x 320 within rounding.
    EXPECT_NEAR((call[0].x1 + call[0].x2) / 2, 320, 2) << "centred";
    EXPECT_EQ(call[0].y1, 25);
    EXPECT_EQ(call[0].Z, 10256);
    EXPECT_EQ(RampOf(call[0]), announcement);
    // The crewman starts his walk 1.5 s after entry (98304 units). He reaches the cockpit 3.5 s
    // after that, leaving cockpitSequence at 220 and the call step cleared.
    game.RunUntil([] { return hibernationCallStep == 211; }, 90, "the crewman's walk");
    EXPECT_NEAR(GameTimeDiff(gameClock, entered), 3 * 65536 / 2, frameUnits);
    EXPECT_TRUE(IsActorBusy(shipActor2)) << "walking to the door";
    const int32_t walked = gameClock;
    game.RunUntil([] { return nextScene == 504; }, 200, "the cockpit");
    EXPECT_NEAR(GameTimeDiff(gameClock, walked), 7 * 65536 / 2, frameUnits);
    EXPECT_EQ(cockpitSequence, 220);
    EXPECT_EQ(hibernationCallStep, 0);
}

TEST(LifeSupportRoom, EnteringInPhaseFiveFindsAShutdownProgrammed) {
    LifeSupportGame game;
    // Phase 5 with no deadline: entry programmes a shutdown 10000 s ahead and puts the console in
    // its countdown.
    game.EnterScene(507, {{"shipPhase", 5}, {"gravShutdownDeadline", 0}}, 503);
    EXPECT_EQ(lifeSupportConsoleState, 10);
    EXPECT_EQ(gravShutdownDeadline - gameSeconds, 10000);
    lifeSupportPanelOpen = 1;
    game.FrameAt(gravShutdownDeadline, 10000);
    // 10000 s is 2 h 46 min 40 s; the text is accepted with or without a leading space.
    EXPECT_TRUE(game.Shows(" be shut down in> 2:46:40") || game.Shows("be shut down in> 2:46:40"));
    // Once programmed, a second entry leaves it.
    game.EnterScene(507, {{"lifeSupportConsoleState", 30}, {"gravShutdownDeadline", 0}}, 503);
    EXPECT_EQ(lifeSupportConsoleState, 30);
    EXPECT_EQ(gravShutdownDeadline, 0);
}

TEST(LifeSupportRoom, TheConsoleOpensOnArrivalAndTheDoorOpensAtItsFront) {
    LifeSupportGame game;
    game.EnterScene(507, {}, 503);
    // Clicking the console walks the hero to it, and on arrival the panel opens with 507.8.5.
    game.RunUntilIdle();
    game.ClickHotspot(1);
    game.RunUntil([] { return lifeSupportPanelOpen == 1; }, 300, "the console");
    EXPECT_EQ(game.Calls(RoomSound(5)).size(), 1u);
    // Closing the close-up; the door then shuts behind, back to frame 0.
    game.ClickWindowZone(closeUpMap, 1, panelX, panelY);
    game.RunUntil([] { return lifeSupportDoorFrame == 0; }, 100, "the door to shut behind");
    game.RunUntilIdle();
    // The door hotspot walks to its front and opens the door (dir 1) up to frame 19; the open
    // doorway's hotspot then leads out to 503.
    game.ClickHotspot(2);
    game.RunUntil([] { return lifeSupportDoorDir == 1; }, 300, "the door to open");
    game.RunUntil([] { return lifeSupportDoorFrame == 19; }, 100, "the open door");
    game.ClickHotspot(2);
    game.RunUntil([] { return nextScene == 503; }, 300, "the way out");
}

// Arriving at the door's front (walk action 5) opens it while its frame is below 10: a shut
// door opens, a closing one below frame 10 turns back; from frame 10 on nothing changes.
TEST(LifeSupportRoom, ArrivingAtTheDoorOpensItOnlyBelowFrameTen) {
    struct Case {
        int32_t frame, dir, after;
    };
    for (const Case c : {Case{0, 0, 1}, Case{5, -1, 1}, Case{6, -1, 1}, Case{9, -1, 1},
                         Case{10, -1, -1}, Case{12, -1, -1}, Case{18, -1, -1}, Case{9, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " dir " << c.dir);
        LifeSupportGame game;
        game.EnterScene(507, {}, 503);
        PlacePlayer(309, 282, 0);  // the door's front spot, zone 5
        game.RunFrames(1);
        ASSERT_EQ(playerActor.zone, 5);
        lifeSupportDoorFrame = c.frame;
        lifeSupportDoorDir = c.dir;
        lifeSupportDoorTime = gameClock + 10 * 65536;  // no step in this frame
        walkAction = 5;
        game.RunFrames(1);
        // The walk action is consumed whether or not the door turned.
        EXPECT_EQ(walkAction, 0);
        // The frame itself does not move, since the step time lies 10 s ahead; only the direction
        // can change.
        EXPECT_EQ(lifeSupportDoorFrame, c.frame);
        EXPECT_EQ(lifeSupportDoorDir, c.after);
    }
}

TEST(LifeSupportRoom, LeavingRunsTheLoopOutAndStopsTheSecond) {
    LifeSupportGame game;
    game.EnterScene(507, {}, 503);
    // Entry starts 507.8.11 twice: once looped at full volume, and once with loop -1 at -3000,
    // panned 2000.
    const auto started = game.Calls(RoomSound(11));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].volume, -3000);
    EXPECT_EQ(started[1].pan, 2000);
    EXPECT_EQ(started[1].loop, -1);
    game.RunFrames(5);
    const int from = game.frame;
    // Setting nextScene starts the leave case on the next frames.
    nextScene = 503;
    game.RunFrames(2);
    const auto loop = game.Calls(RoomSound(1), from);
    ASSERT_FALSE(loop.empty());
    // The looped 507.8.1 is switched to play once while fading to -3000, and 507.8.11 is stopped
    // and rewound.
    EXPECT_EQ(loop[0].loop, soundOnce);
    EXPECT_EQ(loop[0].volumeTarget, -3000);
    const auto second = game.Calls(RoomSound(11), from);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].loop, soundStopRewind);
}

TEST(LifeSupportRoom, RunsAfterALoadWithItsCloseUpOpen) {
    LifeSupportGame game;
    // Entered with no scene to come from, with the close-up open in the warning state 31.
    game.EnterScene(507, {{"lifeSupportPanelOpen", 1}, {"lifeSupportConsoleState", 31}});
    game.RunFrames(200);
    EXPECT_TRUE(game.fatalErrors.empty());
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    // Over 200 frames, no frame draws more than 120 records.
    EXPECT_LE(most, 120u);
}

// A click on the HARDWARE walks the hero to y 376 and, on arrival, he says line 3 ("Err...
// Really impressive peace of hardware."), not the purifiers' line 4.
TEST(LifeSupportRoom, ArrivingAtTheHardwareSaysTheHardwareRemark) {
    LifeSupportGame game;
    game.EnterScene(507, {}, 503);
    game.RunUntilIdle();
    const int from = game.frame;
    game.ClickHotspot(33);
    // The click sets walk action 6, with y 376 as the hardware's stand.
    EXPECT_EQ(walkAction, 6);
    EXPECT_EQ(playerActor.destY, 376);
    game.RunUntil([] { return walkAction == 0; }, 300, "the arrival at the hardware");
    // One frame after the arrival for the line to be recorded.
    game.RunFrames(1);
    EXPECT_TRUE(game.Said(3, from));
    EXPECT_FALSE(game.Said(4, from));
}

// Each walk action fires on arrival in the walk zone of its number and is cleared: 3 opens
// the console (sound 507.8.5), 4 leaves for the deck 503, 5 opens the shut door, 6 says the
// hardware remark, line 3.
TEST(LifeSupportRoom, WalkActionsFireInTheirZones) {
    struct Row {
        int32_t action, x, y;
        bool (*done)(const LifeSupportGame&, int);
    };
    const Row rows[] = {
        {3, 344, 336,
         [](const LifeSupportGame& g, int from) {
             return lifeSupportPanelOpen == 1 && g.Calls(RoomSound(5), from).size() == 1;
         }},
        {4, 306, 269, [](const LifeSupportGame&, int) { return nextScene == 503; }},
        {5, 309, 282, [](const LifeSupportGame&, int) { return lifeSupportDoorDir == 1; }},
        {6, 200, 376,
         [](const LifeSupportGame& g, int from) { return g.Said(3, from) && !g.Said(4, from); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.action);
        LifeSupportGame game;
        game.EnterScene(507, {}, 503);
        // The player is placed inside the action's own walk zone, as the ASSERT checks, so the
        // action fires without a walk.
        PlacePlayer(r.x, r.y, 0);
        game.RunFrames(1);
        ASSERT_EQ(playerActor.zone, r.action);
        // The door case needs a shut door whose step is not yet due.
        if (r.action == 5) {
            lifeSupportDoorFrame = 0;
            lifeSupportDoorDir = 0;
            lifeSupportDoorTime = gameClock + 10 * 65536;
        }
        const int from = game.frame;
        walkAction = r.action;
        // Two frames for the action to fire and its result to be recorded.
        game.RunFrames(2);
        EXPECT_EQ(walkAction, 0);
        EXPECT_TRUE(r.done(game, from));
    }
}

TEST(LifeSupportRoom, ItsWalkTargetsLieInTheirZones) {
    struct Target {
        int x, y, zone;
    };
    LifeSupportGame game;
    game.EnterScene(507, {}, 503);
    // Every walk zone is enabled, so the shut door's disabled doorway does not hide zone 4.
    for (uint8_t& z : disabledZones) z = 0;
    for (const Target t : {Target{344, 336, 3}, Target{306, 269, 4}, Target{309, 282, 5},
                           Target{200, 376, 6}, Target{520, 376, 6}}) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone);
    }
    EXPECT_TRUE(IsLineWalkable(344, 336, 309, 282)) << "from the console to the door";
    EXPECT_TRUE(IsLineWalkable(309, 282, 306, 269)) << "into the doorway";
}

// ---- The room's tables.

TEST(LifeSupportRoom, SetsItsWalkAreaAndStartsItsTwoLoops) {
    LifeSupportGame game;
    game.EnterScene(507, {}, 503);
    ExpectWalkArea({-1173.42f, 224.873f, 405.347f, -461.51f, 431.325f, 157.483f, 231.25f},
                   {311, 288});
    const auto loop = game.Calls(RoomSound(1));
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(loop[0].loop, soundLooped);
    EXPECT_EQ(loop[0].volume, 0);
    EXPECT_EQ(loop[0].pan, 0);
    const auto second = game.Calls(RoomSound(11));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].loop, soundLooped);
    EXPECT_EQ(second[0].volume, 0);
    EXPECT_EQ(second[1].loop, -1);
    EXPECT_EQ(second[1].volume, -3000);
    EXPECT_EQ(second[1].pan, 2000);
}

// The overlay 507.7.50 lies in front at 481; the door and both machines at 0.
TEST(LifeSupportRoom, EachSpriteAtItsDepth) {
    LifeSupportGame game;
    // Entered from scene 1, not from the deck.
    game.EnterScene(507, {}, 1);
    game.RunFrames(1);
    const struct {
        uint32_t index;
        int32_t frame, depth;
    } rows[] = {{50, 1, 481}, {1, 0, 0}, {2, -1, 0}, {3, -1, 0}};  // frame -1: any
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        const auto sprites = game.Sprites(RoomSprite(r.index));
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].Z, r.depth);
        if (r.frame >= 0) {
            EXPECT_EQ(sprites[0].fr, r.frame);
        }
    }
}

// The machines' sound: 507.8.2 or 507.8.3 at full volume, panned 3000, every 0.5 to 2 s.
TEST(LifeSupportRoom, TheMachinesSoundEveryHalfToTwoSeconds) {
    LifeSupportGame game;
    game.EnterScene(507, {}, 1);
    // The group is timed by lifeSupportSoundTime and draws on two sounds from 507.8.2.
    CheckAmbientGroup(game, {&lifeSupportSoundTime, RoomSound(2), 2, 0, 3000, 32768, 98304});
}

TEST(LifeSupportRoom, TheHotspots) {
    // A stand on the floor from which each hotspot's name, cursor and walk are checked.
    const int32_t standX = 400, standY = 360;
    struct Row {
        bool doorOpen;
        HotspotRow row;
    };
    const Row rows[] = {
        {false, {1, "CONSOLE", nullptr, 344, 336, 9, 3}},
        {false, {3, "CONSOLE", nullptr, 344, 336, 9, 3}},
        {false, {2, "DOOR", nullptr, 309, 282, 3, 5}},
        {true, {2, "", &cursorArrowUp, 306, 269, 3, 4}},
        {false, {4, "PIPES", nullptr, 0, 0, -1, 0, 4}},
        {false, {33, "HARDWARE", nullptr, standX, 376, 9, 6}},
    };
    for (const Row& r : rows) {
        LifeSupportGame game;
        game.EnterScene(507, {}, 1);
        for (uint8_t& z : disabledZones) z = 0;
        ASSERT_GT(GetWalkZoneAt(standX, standY), 0) << "the stand lies on the floor";
        if (r.doorOpen) {
            lifeSupportDoorFrame = 19;
            lifeSupportDoorTime = GameTimeAdd(gameClock, 10 * 65536);  // held open
        }
        CheckHotspotRow(game, r.row, standX, standY);
    }
}

// The machines: the loop 507.7.2 runs frames 1 to 53, a frame every 5461 units, every 3276
// while a burst runs; the burst 507.7.3 runs frames 0 to 20, a frame every 4369 units.
TEST(LifeSupportRoom, TheMachinesRunAtTheirPaces) {
    LifeSupportGame game;
    game.EnterScene(507, {}, 1);
    // The burst is pushed 100 s away so the loop runs alone from frame 40 at its plain pace.
    lifeSupportBurstCount = 0;
    lifeSupportBurstTime = GameTimeAdd(gameClock, 100 * 65536);
    lifeSupportLoopFrame = 40;
    lifeSupportLoopTime = gameClock;
    ExpectAnimation(game, {RoomSprite(2), 53, 1, 5461});
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "the loop in a burst" : "the burst");
        // A count of 1000 keeps a burst running for the whole check, with the loop and the burst
        // both starting on the same clock.
        lifeSupportBurstCount = 1000;
        lifeSupportBurstFrame = 10;
        lifeSupportLoopFrame = 30;
        lifeSupportBurstTime = lifeSupportLoopTime = gameClock;
        if (loop)
            ExpectAnimation(game, {RoomSprite(2), 53, 1, 3276});
        else
            ExpectAnimation(game, {RoomSprite(3), 20, 0, 4369});
    }
}

}  // namespace
