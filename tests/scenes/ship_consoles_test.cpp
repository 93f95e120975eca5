// The ship's rooms of the consoles: the ship computer's screen 515 with its requests, report
// and map; the cockpit 504 with the crewman's two passages; the vitrifax room 511 with its
// close-up and the hibernation's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/cockpit_words.h"
#include "scenes/late/cryo_booth_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_computer_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "scenes/late/vitrifax_room_words.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/ship_env.h"
#include "tests/scenes/walk_area_rows.h"
#include "tests/support/scene_harness/conversation_driver.h"

#include "items/bloom_conversation_words.h"
#include "items/conversation_trees_words.h"
#include "items/ship_computer_conversation_words.h"
#include "runtime/scene_runner_words.h"

namespace {

// StandIn and EnterStandIn form the do-nothing pair that Options registers for scenes 502, 503 and
// 514: the entry ignores its argument and the handler returns 0. These rooms can then serve as
// origins and destinations of the tested rooms without acting on their own.
int32_t StandIn() {
    return 0;
}
void EnterStandIn(int32_t) {}

// One 33 ms frame in game-time units, where 65536 is one second: 33 * 65536 / 1000 = 2162 after
// integer division. The timing checks below use it as a tolerance of about one frame.
constexpr int32_t frameUnits = 33 * 65536 / 1000;

// A ship harness that loads the six rooms these tests cross, plus three helpers that search what
// the harness recorded. These are the recorded display lists, with their texts, and the lines that
// were said.
class ConsoleGame : public ShipHarness {
public:
    ConsoleGame() : ShipHarness(Options()) {}
    // Only 502, 503 and 514 get the do-nothing pair. 504, 511 and 515 are the rooms under test.
    static HarnessOptions Options() {
        return {.scenes = {502, 503, 504, 511, 514, 515}, .registerScenes = [](SceneRegistry& r) {
                    for (const int32_t scene : {502, 503, 514})
                        RegisterScene(r, scene, EnterStandIn, StandIn);
                }};
    }
    // Scans every recorded display from frame `from` on and looks for an exact match among its
    // texts. A partial match does not count.
    bool TextSeen(const std::string& text, int from = 0) const {
        for (const RecordedDisplay& d : displays)
            if (d.frame >= from)
                for (const std::string& t : d.texts)
                    if (t == text) return true;
        return false;
    }
    // The last frame's text rows at a depth in a font, joined by spaces.
    std::string TextAt(int depth, int font) const {
        // Reads only the last recorded display. Its texts run parallel to its records, so
        // d.texts[i] belongs to d.records[i]. For example, two text rows "A" and "B" at depth 22
        // in font 200 give "A B". With no display recorded, or no matching row, the result is "".
        std::string joined;
        if (displays.empty()) return joined;
        const RecordedDisplay& d = displays.back();
        for (size_t i = 0; i < d.records.size(); i++) {
            const DLREC& r = d.records[i];
            if ((r.op != opText && r.op != opTextInBox) || r.Z != depth || r.fr != font) continue;
            if (!joined.empty()) joined += " ";
            joined += d.texts[i];
        }
        return joined;
    }
    // A line counts when its recorded value equals SceneLineKey(scene, line), cast to int32_t, and
    // it was recorded at or after frame `from`. Passing the frame taken before a click therefore
    // ignores lines said earlier.
    bool Said(int32_t scene, int32_t line, int from = 0) const {
        for (const RecordedValue& v : lines)
            if (v.value == static_cast<int32_t>(SceneLineKey(scene, line)) && v.frame >= from)
                return true;
        return false;
    }
};

// ---- The ship computer's screen.

constexpr ResourceNumber ScreenSprite(uint32_t n) {
    // Sheet 515.7 of the screen. The tests below use frame 1 for the map, 2 for the report, 3 for
    // the alert lamp and 4 for the request panel.
    return MakeResourceNumber(515, 7, n);
}
// One point inside each answer button. ThePanelsTextsLampAndButtonEdges checks the ranges: accept
// x 393-476, deny x 489-546, both y 248-272.
constexpr int acceptX = 430, denyX = 515, buttonY = 260;

// The screen reached from the vitrifax room in phase 5 (the report and the messages shown).
void EnterFromVitrifax(ConsoleGame& game, std::vector<std::pair<std::string, int32_t>> words) {
    // shipPhase 5 goes first in the word list, ahead of the caller's words. Fixing gameSeconds at
    // 1000 gives the deadlines and phantomCallTime in the answer cases a known base. The hover at
    // (320, 120) lies above both the request panel (y 201-277) and the report (y 398-468).
    words.insert(words.begin(), {"shipPhase", 5});
    game.EnterScene(515, words, 511);
    gameSeconds = 1000;
    game.Hover(320, 120);
}

// Each request code must put its sentence at depth 22 in font 200 and draw the panel sprite
// exactly once. Codes 0x101 to 0x103 read the same as 1 to 3. The grav.gen. deadline is set 600 s
// ahead, which code 5 shows as 0:10:00.
TEST(ShipComputerScreen, ShowsEachRequestsText) {
    struct Case {
        int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {1, "Elevator requested from level C"},
        {0x101, "Elevator requested from level C"},
        {2, "Elevator requested from level D"},
        {0x102, "Elevator requested from level D"},
        {3, "Elevator requested from level E"},
        {0x103, "Elevator requested from level E"},
        {4, "Early awakening requested for all hibernated crewmembers"},
        {5, "Authorisation requested to abort shutdown of grav.gen. in 0:10:00"},
        {7, "Request for hibernation of crewmember at pod 9 has arrived"},
    };
    ConsoleGame game;
    EnterFromVitrifax(game, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        computerMessage = c.code;
        game.FrameAt(gravShutdownDeadline, 600);
        EXPECT_EQ(game.TextAt(22, 200), c.text);
        EXPECT_EQ(game.Sprites(ScreenSprite(4)).size(), 1u);
    }
}

// Each case gets a fresh game. The case sets its words and pending death, then answers with one
// click, then checks the words and the pending death again. The expectations span codes 1 to 7 and
// 0x101 to 0x103. When `seconds` is 0 the game-over time is not checked.
TEST(ShipComputerScreen, AnswersEachRequest) {
    using Words = std::vector<std::pair<std::string, int32_t>>;
    struct Case {
        const char* name;
        int32_t code;
        bool accept;
        Words before, after;
        int32_t pendingBefore, pendingAfter;  // pendingGameOverLine
        int32_t seconds;                      // the death's delay, when the answer sets one
    };
    const Case cases[] = {
        {"a call from C accepted",
         1,
         true,
         {},
         {{"switchStep", 0x65}, {"elevatorState", 0x65}},
         0,
         0,
         0},
        {"a call from D denied",
         2,
         false,
         {{"elevatorState", 0x67}},
         {{"elevatorState", 0}},
         0,
         0,
         0},
        {"the early awakening accepted", 4, true, {}, {}, 0, 0x100134, 60},
        {"the early awakening over a pending death", 4, true, {}, {}, 0x100137, 0x100137, 0},
        {"the early awakening denied", 4, false, {}, {}, 0, 0, 0},
        {"an abort accepted",
         5,
         true,
         {{"lifeSupportConsoleState", 20}},
         {{"lifeSupportConsoleState", 30}},
         0,
         0,
         0},
        {"an abort denied",
         5,
         false,
         {{"lifeSupportConsoleState", 20}},
         {{"lifeSupportConsoleState", 10}},
         0,
         0,
         0},
        {"a shutdown accepted",
         6,
         true,
         {{"lifeSupportConsoleState", 36}, {"plannedShutdownTime", 5000}},
         {{"lifeSupportConsoleState", 37}},
         0,
         0,
         0},
        {"a shutdown denied",
         6,
         false,
         {{"lifeSupportConsoleState", 36}, {"plannedShutdownTime", 5000}},
         {{"lifeSupportConsoleState", 30}},
         0,
         0,
         0},
        {"pod 9 accepted with no shutdown",
         7,
         true,
         {{"cryoSequence", 120}},
         {{"cryoSequence", 0}, {"shipPhase", 6}, {"shipTransition", 0x6e}},
         0,
         0,
         0},
        {"pod 9 accepted with a shutdown after the crew wakes",
         7,
         true,
         {{"cryoSequence", 120}, {"gravShutdownDeadline", 1500}, {"shipDeathDeadline", 1400}},
         {{"cryoSequence", 0}, {"shipPhase", 6}, {"shipTransition", 0x6e}},
         0,
         0,
         0},
        {"pod 9 accepted with a shutdown in time",
         7,
         true,
         {{"cryoSequence", 120}, {"gravShutdownDeadline", 1300}, {"shipDeathDeadline", 1400}},
         {{"cryoSequence", 0}, {"shipPhase", 6}, {"shipTransition", 0}},
         0,
         0,
         0},
        {"pod 9 denied",
         7,
         false,
         {{"cryoSequence", 120}},
         {{"cryoSequence", 0}, {"shipPhase", 5}},
         0,
         0,
         0},
        // A call nobody made brings the crew, whatever death was pending.
        {"an unasked call accepted",
         0x102,
         true,
         {},
         {{"elevatorState", 0x65}},
         0x100134,
         0x100135,
         5},
        {"an unasked call denied",
         0x103,
         false,
         {{"elevatorState", 2}, {"phantomCallTime", 1002}},
         {{"elevatorState", 0}, {"phantomCallTime", 1005}},
         0,
         0,
         0},
        {"an unasked call denied late",
         0x101,
         false,
         {{"elevatorState", 2}, {"phantomCallTime", 1009}},
         {{"elevatorState", 0}, {"phantomCallTime", 1009}},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleGame game;
        EnterFromVitrifax(game, {});
        // The case's words are written after the scene's entry has run, so the entry cannot
        // overwrite them.
        for (const auto& [name, value] : c.before) game.Word(name) = value;
        pendingGameOverLine = c.pendingBefore;
        // The game-over time starts 100 s ahead. A case that sets a new delay must bring it to
        // about `seconds` from now, within one frame. For example, the accepted early awakening
        // brings it to 60 s.
        gameOverTime = GameTimeAdd(gameClock, 100 * 65536);
        computerMessage = c.code;
        // Request 4 waits in the queue. After any answer it must become the current request and
        // leave the queue empty.
        computerMessageQueued = 4;
        game.ClickAt(c.accept ? acceptX : denyX, buttonY);
        for (const auto& [name, value] : c.after) EXPECT_EQ(game.Word(name), value) << name;
        EXPECT_EQ(pendingGameOverLine, c.pendingAfter);
        if (c.seconds != 0) {
            EXPECT_NEAR(GameTimeDiff(gameOverTime, gameClock), c.seconds * 65536, frameUnits);
        }
        EXPECT_EQ(computerMessage, 4) << "the queue moves up";
        EXPECT_EQ(computerMessageQueued, 0);
    }
}

// Accepting request 5 moves the queued 7 up. Its pod-9 sentence must already be drawn one frame
// after the click. The deadline is set only so that request 5 has a countdown to show.
TEST(ShipComputerScreen, TheSecondRequestShowsInTheNextFrame) {
    ConsoleGame game;
    EnterFromVitrifax(game, {{"computerMessage", 5}, {"computerMessageQueued", 7}});
    gravShutdownDeadline = gameSeconds + 600;
    game.ClickAt(acceptX, buttonY);
    game.RunFrames(1);
    EXPECT_EQ(game.TextAt(22, 200), "Request for hibernation of crewmember at pod 9 has arrived");
}

// The countdown is plannedShutdownTime minus the current seconds, written as H:MM:SS: 3725 s is 1
// h 2 min 5 s, shown as 1:02:05. At 59 s the text is drawn one last time. The request then lapses
// the same way a denial does: lifeSupportConsoleState goes from 36 to 30, and the queued 7 moves
// up.
TEST(ShipComputerScreen, AShutdownRequestCountsDownAndExpiresBelowAMinute) {
    ConsoleGame game;
    EnterFromVitrifax(
        game,
        {{"computerMessage", 6}, {"lifeSupportConsoleState", 36}, {"plannedShutdownTime", 100000}});
    computerMessageQueued = 7;
    game.FrameAt(plannedShutdownTime, 3725);
    EXPECT_EQ(game.TextAt(22, 200), "Authorisation requested for shutdown of grav.gen. in 1:02:05");
    EXPECT_EQ(computerMessage, 6);
    game.FrameAt(plannedShutdownTime, 59);
    EXPECT_EQ(game.TextAt(22, 200), "Authorisation requested for shutdown of grav.gen. in 0:00:59")
        << "shown once more";
    EXPECT_EQ(lifeSupportConsoleState, 30);
    EXPECT_EQ(computerMessage, 7) << "the queue moves up";
    EXPECT_EQ(computerMessageQueued, 0);
}

TEST(ShipComputerScreen, TheReportRefusesToCloseUntilPhaseSeven) {
    ConsoleGame game;
    EnterFromVitrifax(game, {});
    EXPECT_EQ(dnaAlertOn, 1);
    EXPECT_EQ(game.TextAt(22, 208).rfind("Emergency event: DNA-Scan pattern matching The Quil.", 0),
              0u);
    int from = game.frame;
    game.ClickAt(540, 452);
    EXPECT_TRUE(game.Said(515, 22, from));
    EXPECT_EQ(dnaAlertOn, 1);
    shipPhase = 7;
    game.ClickAt(540, 452);
    EXPECT_EQ(dnaAlertOn, 0);
    game.RunFrames(1);
    EXPECT_TRUE(game.Sprites(ScreenSprite(2)).empty());
}

// Records the frame indices at which the lamp sprite appears or disappears over 130 frames. Three
// or more toggles must occur, each 30 or 31 frames after the last. At 33 ms a frame that is about
// once a second.
TEST(ShipComputerScreen, TheAlertLampBlinksOnceASecond) {
    ConsoleGame game;
    EnterFromVitrifax(game, {});
    std::vector<int> toggles;
    bool wasLit = !game.Sprites(ScreenSprite(3)).empty();
    for (int i = 0; i < 130; i++) {
        game.RunFrames(1);
        const bool lit = !game.Sprites(ScreenSprite(3)).empty();
        if (lit != wasLit) toggles.push_back(i);
        wasLit = lit;
    }
    ASSERT_GE(toggles.size(), 3u);
    for (size_t i = 1; i < toggles.size(); i++) {
        EXPECT_GE(toggles[i] - toggles[i - 1], 30);
        EXPECT_LE(toggles[i] - toggles[i - 1], 31);
    }
}

// Entered from the cargo bay, the screen disables the inventory and shows neither the report, the
// lamp, the request panel nor any request text, even with computerMessage 1 pending. Only the map
// pages respond.
TEST(ShipComputerScreen, FromTheCargoBayOnlyTheMap) {
    ConsoleGame game;
    game.EnterScene(515, {{"shipPhase", 5}, {"computerMessage", 1}, {"inventoryEnabled", 1}}, 502);
    game.RunFrames(3);
    EXPECT_EQ(inventoryEnabled, 0);
    for (const uint32_t n : {2u, 3u, 4u}) EXPECT_TRUE(game.Sprites(ScreenSprite(n)).empty()) << n;
    EXPECT_EQ(game.TextAt(22, 200), "");
    // LEVEL D's tab shows its page.
    const size_t clicks = game.Calls(MakeResourceNumber(515, 8, 1)).size();
    // Hotspot 3 is level D's tab. The click must switch to page 2 and play one click sound panned
    // at 10000, and page 2's base frames 1 and 4 must be drawn.
    game.ClickHotspot(3);
    EXPECT_EQ(computerPage, 2);
    EXPECT_EQ(game.Calls(MakeResourceNumber(515, 8, 1)).size(), clicks + 1);
    EXPECT_EQ(game.Calls(MakeResourceNumber(515, 8, 1)).back().pan, 10000);
    game.RunFrames(1);
    std::vector<int32_t> frames;
    for (const DLREC& r : game.Sprites(ScreenSprite(1))) frames.push_back(r.fr);
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 4}));
    // The way out gives the inventory back as it was.
    game.ClickHotspot(20);
    EXPECT_EQ(nextScene, 502);
    EXPECT_EQ(inventoryEnabled, 1);
    EXPECT_NE(playerActor.state, 0) << "shown again";
}

// Page 2's cockpit entry is zone 6 of zone map 515.4.3. The blip 515.8.2 plays once per change of
// hovered entry, panned by the cursor's x, and not once per frame. Hovering away and back counts
// as a new change and blips again.
TEST(ShipComputerScreen, HoveringAnEntryRaisesItsTopicAndBlipsOncePerChange) {
    ConsoleGame game;
    game.EnterScene(
        515, {{"computerPage", 0}, {"bloomTopicCockpit", 0}, {"bloomTopicEquipment", 2}}, 502);
    game.ClickHotspot(3);
    ASSERT_EQ(computerPage, 2);
    const ResourceNumber blip = MakeResourceNumber(515, 8, 2);
    auto blips = [&] { return game.Calls(blip).size(); };
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(515, 3, 6, &x, &y));
    game.Hover(x, y);  // the cockpit
    EXPECT_EQ(bloomTopicCockpit, 1);
    ASSERT_EQ(blips(), 1u);
    EXPECT_EQ(game.Calls(blip).back().pan, PanFromScreenX(x));
    game.RunFrames(3);
    EXPECT_EQ(blips(), 1u) << "one blip per entry";
    int x2 = 0, y2 = 0;
    ASSERT_TRUE(game.LayoutPoint(515, 3, 7, &x2, &y2));
    game.Hover(x2, y2);  // the equipment storage
    EXPECT_EQ(blips(), 2u);
    EXPECT_EQ(bloomTopicEquipment, 2) << "a topic already raised stays";
    game.Hover(600, 240);  // off the entries
    game.Hover(x2, y2);
    EXPECT_EQ(blips(), 3u);
    EXPECT_EQ(computerHoverEntry, 27);
}

// Every entry of the three map pages: the sheet 515.7.1 shows the page's two base frames at
// depth 0 and the hovered entry's highlight at depth 1; the entry's number is kept and its
// room's topic of BLOOM's talk raised (none for six of them). Level E's DNA scan room raises
// the same topic as level D's.
TEST(ShipComputerScreen, EachMapEntryHighlightsAndRaisesItsRoomsTopic) {
    // Page p (1 level C, 2 level D, 3 level E): its tab's hotspot id, its base frames; its
    // zone map is 515.4.(p + 1).
    const int tabs[] = {1, 3, 2};
    // Base frames of page p are p - 1 and p + 2, so level D's page draws 1 and 4.
    const int32_t baseFrames[][2] = {{0, 3}, {1, 4}, {2, 5}};
    struct Entry {
        int32_t page;
        int zone;
        int32_t highlight, number;
        const char* topic;  // "" none
    };
    // In the table the highlight frames run 6 to 22 in order. The entry number has the page as its
    // tens digit and the zone's last digit as its units, so level D's zones 10 and 11 give 20 and
    // 21.
    const Entry entries[] = {
        {1, 4, 6, 14, ""},
        {1, 5, 7, 15, "bloomTopicHibernationChamber"},
        {1, 6, 8, 16, "bloomTopicHangar"},
        {2, 4, 9, 24, ""},
        {2, 5, 10, 25, ""},
        {2, 6, 11, 26, "bloomTopicCockpit"},
        {2, 7, 12, 27, "bloomTopicEquipment"},
        {2, 8, 13, 28, "bloomTopicComputerRoom"},
        {2, 9, 14, 29, "bloomTopicLifeSupport"},
        {2, 10, 15, 20, "bloomTopicStorage"},
        {2, 11, 16, 21, "bloomTopicDnaScan"},
        {3, 4, 17, 34, ""},
        {3, 5, 18, 35, ""},
        {3, 6, 19, 36, ""},
        {3, 7, 20, 37, "bloomTopicUnmarkedRoom"},
        {3, 8, 21, 38, "bloomTopicSecurityRoom"},
        {3, 9, 22, 39, "bloomTopicDnaScan"},
    };
    const std::string topics[] = {"bloomTopicHibernationChamber",
                                  "bloomTopicHangar",
                                  "bloomTopicCockpit",
                                  "bloomTopicEquipment",
                                  "bloomTopicComputerRoom",
                                  "bloomTopicLifeSupport",
                                  "bloomTopicStorage",
                                  "bloomTopicDnaScan",
                                  "bloomTopicUnmarkedRoom",
                                  "bloomTopicSecurityRoom"};
    ConsoleGame game;
    game.EnterScene(515, {}, 502);
    for (const Entry& e : entries) {
        SCOPED_TRACE(testing::Message() << "page " << e.page << " zone " << e.zone);
        // The entries are grouped by page, so a tab is clicked only when the page changes.
        if (computerPage != e.page) game.ClickHotspot(tabs[e.page - 1]);
        ASSERT_EQ(computerPage, e.page);
        // Every topic is zeroed before each hover. The only topic left at 1 can then be the one
        // that this entry raised.
        for (const std::string& t : topics) game.Word(t) = 0;
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(515, e.page + 1, e.zone, &x, &y));
        game.Hover(x, y);
        EXPECT_EQ(computerHoverEntry, e.number);
        std::vector<int32_t> base, lit;
        // Depth 0 holds the page's base frames and any other depth holds the highlight.
        for (const DLREC& r : game.Sprites(ScreenSprite(1)))
            (r.Z == 0 ? base : lit).push_back(r.fr);
        const int32_t* pageBase = baseFrames[e.page - 1];
        EXPECT_EQ(base, (std::vector<int32_t>{pageBase[0], pageBase[1]}));
        EXPECT_EQ(lit, (std::vector<int32_t>{e.highlight}));
        for (const std::string& t : topics) EXPECT_EQ(game.Word(t), t == e.topic ? 1 : 0) << t;
    }
}

// Checks the request panel's and the report's fonts, their colour ramps, the lamp's depth and the
// exact edges of each button. A request (code 4) is pending so the amber text is present.
TEST(ShipComputerScreen, ThePanelsTextsLampAndButtonEdges) {
    ConsoleGame game;
    EnterFromVitrifax(game, {{"computerMessage", 4}});
    game.RunFrames(1);
    // The report in font 208 with the red ramp, the request in font 200 with the amber one.
    const auto rampAt = [&game](int font) {
        const RecordedDisplay& d = game.displays.back();
        for (const DLREC& r : d.records)
            if ((r.op == opText || r.op == opTextInBox) && r.Z == 22 && r.fr == font)
                return RampOf(r);
        return Ramp{};
    };
    EXPECT_EQ(rampAt(208), redRamp);
    EXPECT_EQ(rampAt(200), amberRamp);
    // The lit alert lamp lies at depth 99.
    game.RunUntil([&game] { return !game.Sprites(ScreenSprite(3)).empty(); }, 40, "the lamp");
    EXPECT_EQ(game.Sprites(ScreenSprite(3))[0].Z, 99);
    // Accept x 393-476, deny x 489-546, both y 248-272; the rest of the panel (x 88-551,
    // y 201-277) is mute. The report's button x 462-623, y 442-464; the rest of the report
    // (x 298-628, y 398-468) is 21.
    struct Point {
        int x, y;
        int32_t hotspot;
    };
    // Each button's two corners are inside. One pixel past an edge is hotspot -1 on the request
    // panel and hotspot 21 on the report.
    for (const Point p :
         {Point{393, 248, 41}, Point{476, 272, 41}, Point{392, 260, -1}, Point{430, 247, -1},
          Point{489, 248, 42}, Point{546, 272, 42}, Point{547, 260, -1}, Point{515, 273, -1},
          Point{462, 442, 22}, Point{623, 464, 22}, Point{461, 450, 21}, Point{540, 441, 21},
          Point{624, 450, 21}, Point{540, 465, 21}}) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        game.Hover(p.x, p.y);
        EXPECT_EQ(cursorHotspot, p.hotspot);
    }
}

// Entering from the vitrifax room disables the inventory. The way out (hotspot 20) returns to 511
// and sets it back to 1.
TEST(ShipComputerScreen, LeavingRestoresTheInventoryAndTheSwitchKeepsIt) {
    ConsoleGame game;
    EnterFromVitrifax(game, {{"inventoryEnabled", 1}});
    EXPECT_EQ(inventoryEnabled, 0);
    game.ClickHotspot(20);
    EXPECT_EQ(nextScene, 511);
    EXPECT_EQ(inventoryEnabled, 1);
}

// ---- The cockpit.

TEST(Cockpit, TheGasLeakAlarmEndsTheGame) {
    // With cockpitSequence 100 the cockpit opens with the hero hidden and input locked. About 1.5
    // s later the sequence reaches 101 and a crewman starts walking.
    ConsoleGame game;
    game.EnterScene(504, {{"cockpitSequence", 100}}, 503);
    const int32_t start = gameClock;
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(inputLocked, 1);
    game.RunUntil([] { return cockpitSequence == 101; }, 200, "the walk");
    EXPECT_NEAR(GameTimeDiff(gameClock, start), 3 * 65536 / 2, frameUnits + 2);
    EXPECT_TRUE(IsActorBusy(shipActor1));
    const int from = game.frame + 1;
    // Every display between that step and the crewman's arrival in walk zone 1 (sequence 102) must
    // carry "Gas leak?!".
    game.RunUntil([] { return cockpitSequence == 102; }, 600, "zone 1");
    EXPECT_EQ(shipActor1.zone, 1);
    for (const RecordedDisplay& d : game.displays) {
        if (d.frame < from || d.frame >= game.frame) continue;
        EXPECT_NE(std::find(d.texts.begin(), d.texts.end(), "Gas leak?!"), d.texts.end())
            << d.frame;
    }
    const int32_t reached = gameClock;
    game.RunUntil([] { return gameOverLine != 0; }, 400, "the game over");
    EXPECT_EQ(gameOverLine, 0x10012B);
    EXPECT_NEAR(GameTimeDiff(gameClock, reached), 11 * 65536 / 2, 2 * frameUnits);
    EXPECT_EQ(inputLocked, 1);
}

// With cockpitSequence 220, entered from 507, runs until the scene changes or 400 frames pass. It
// notes the first and last time "Everything set..." is on screen.
TEST(Cockpit, TheCrewsCallSendsTheGameToTheDeck) {
    ConsoleGame game;
    game.EnterScene(504, {{"cockpitSequence", 220}}, 507);
    const int32_t start = gameClock;
    int32_t first = -1, last = -1;
    for (int i = 0; i < 400 && nextScene == 504; i++) {
        game.RunFrames(1);
        if (!game.TextsOf("Everything set...").empty()) {
            if (first < 0) first = GameTimeDiff(gameClock, start);
            last = GameTimeDiff(gameClock, start);
        }
    }
    // A step acts in the first frame past its time; the line shows from the frame after.
    EXPECT_GE(first, 65536);
    EXPECT_LE(first, 65536 + 2 * frameUnits + 2);
    EXPECT_GE(last, 2 * 65536 - frameUnits);
    EXPECT_LE(last, 2 * 65536 + 2 * frameUnits + 2);
    // About 5.5 s in, the game goes to the deck (503), sets deckSequence to 230 and clears
    // cockpitSequence.
    EXPECT_EQ(nextScene, 503);
    EXPECT_GE(GameTimeDiff(gameClock, start), 11 * 65536 / 2);
    EXPECT_LE(GameTimeDiff(gameClock, start), 11 * 65536 / 2 + 2 * frameUnits + 2);
    EXPECT_EQ(deckSequence, 230);
    EXPECT_EQ(cockpitSequence, 0);
}

TEST(Cockpit, EachConsoleIsRemarkedOnInItsZoneAndTheWayOutLeadsToTheDeck) {
    struct Case {
        int hotspot;
        int32_t action;  // its walk zone
        int32_t line;
    };
    for (const Case c :
         {Case{1, 3, 1}, Case{2, 1, 2}, Case{3, 5, 3}, Case{4, 9, 4}, Case{5, 4, 5}}) {
        SCOPED_TRACE(c.hotspot);
        ConsoleGame game;
        game.EnterScene(504, {}, 503);
        game.RunUntilIdle();
        game.ClickHotspot(c.hotspot);
        EXPECT_EQ(walkAction, c.action);
        const int from = game.frame;
        game.Arrive(walkAction);
        EXPECT_TRUE(game.Said(504, c.line, from));
    }
    ConsoleGame game;
    game.EnterScene(504, {}, 503);
    game.RunUntilIdle();
    // The way out sets walk action 8 and leads to scene 503. On the way the cockpit's loop 504.8.1
    // must be called once more to play once with volume target -3000.
    game.ClickHotspot(7);
    EXPECT_EQ(walkAction, 8);
    game.RunUntil([] { return currentScene == 503; }, 300, "the deck");
    bool ranOut = false;
    for (const RecordedSound& s : game.Calls(MakeResourceNumber(504, 8, 1)))
        if (s.loop == soundOnce && s.volumeTarget == -3000) ranOut = true;
    EXPECT_TRUE(ranOut) << "the cockpit's loop runs out";
}

// Sprite 504.7.2 must be drawn exactly once in each of 260 frames. The test counts how many frames
// each frame index was held: at about 30 frames a second, 15 frames is 0.5 s, 60 is 2 s and 2 is
// 1/15 s.
TEST(Cockpit, TheDisplayHoldsAtItsFrames) {
    ConsoleGame game;
    game.EnterScene(504, {}, 503);
    std::vector<int32_t> shown;  // frames that showed, frame by frame
    for (int i = 0; i < 260; i++) {
        game.RunFrames(1);
        const auto sprites = game.Sprites(MakeResourceNumber(504, 7, 2));
        ASSERT_EQ(sprites.size(), 1u);
        shown.push_back(sprites[0].fr);
    }
    auto held = [&](int32_t f) { return std::count(shown.begin(), shown.end(), f); };
    EXPECT_NEAR(held(5), 15, 1) << "0.5 s";
    EXPECT_NEAR(held(17), 60, 2) << "2 s";
    EXPECT_NEAR(held(10), 2, 1) << "1/15 s";
}

// ---- The vitrifax room.

constexpr ResourceNumber vitrifaxMap = MakeResourceNumber(511, 4, 10);

// Enters from 514 and waits for the entry to settle. The hero is put in walk zone 4, where the
// vitrifax hotspot walks to, and the close-up is opened and drawn for one frame.
void OpenVitrifax(ConsoleGame& game, std::vector<std::pair<std::string, int32_t>> words = {}) {
    game.EnterScene(511, words, 514);
    game.RunUntilIdle();
    game.StandInZone(4);
    vitrifaxPanelOpen = 1;
    game.RunFrames(1);
}

// The table expects transition 0x82 only when all of these hold: the phase is 4, both cuts are 1,
// and a shutdown is due no later than second 1400. So 1300 and 1400 give 0x82, while 0, 1401,
// 1500, phase 5 or either cut at 0 give 0x78.
TEST(VitrifaxRoom, TheHibernationEndsByTheConsolesWork) {
    // The crew wakes at second 1400; the shutdown is due at `shutdown` (0: none).
    struct Case {
        int32_t shutdown, phase, red, blue, transition;
    };
    for (const Case c :
         {Case{1300, 4, 1, 1, 0x82}, Case{1400, 4, 1, 1, 0x82}, Case{0, 4, 1, 1, 0x78},
          Case{1401, 4, 1, 1, 0x78}, Case{1500, 4, 1, 1, 0x78}, Case{1300, 5, 1, 1, 0x78},
          Case{1300, 4, 0, 1, 0x78}, Case{1300, 4, 1, 0, 0x78}}) {
        SCOPED_TRACE(testing::Message()
                     << c.shutdown << " " << c.phase << " " << c.red << " " << c.blue);
        ConsoleGame game;
        OpenVitrifax(
            game,
            {{"shipPhase", c.phase}, {"lifeSignsLinkCut", c.red}, {"lifeSignsConfirmCut", c.blue}});
        gameSeconds = 1000;
        shipDeathDeadline = 1400;
        gravShutdownDeadline = c.shutdown;
        const int from = game.frame;
        // Zone 2 of the close-up starts vitrifaxSequence 1, closes the window and locks input. It
        // also starts one sound, 511.8.1, panning from -2000 to 3000 with volume target -1585.
        game.ClickWindowZone(vitrifaxMap, 2, vitrifaxPanelX, vitrifaxPanelY);
        EXPECT_EQ(vitrifaxSequence, 1);
        EXPECT_EQ(vitrifaxPanelOpen, 0);
        EXPECT_EQ(inputLocked, 1);
        const auto starts = game.Calls(MakeResourceNumber(511, 8, 1), from);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].pan, -2000);
        EXPECT_EQ(starts[0].panTarget, 3000);
        EXPECT_EQ(starts[0].volumeTarget, -1585);
        const int32_t clicked = gameClock;
        // The talk opens about 2.5 s after the click. The transition is read only once the
        // sequence has returned to 0 after choice 2010.
        game.RunUntil([] { return conversation != 0; }, 200, "the talk");
        EXPECT_NEAR(GameTimeDiff(gameClock, clicked), 5 * 65536 / 2, frameUnits + 2);
        EXPECT_EQ(sequenceActive, 1);
        ConversationDriver talk(game);
        ASSERT_GE(talk.ClickThrough(300), 0);
        talk.Choose(2010);
        game.RunUntil([] { return vitrifaxSequence == 0; }, 600, "the talk's end");
        EXPECT_EQ(shipTransition, c.transition);
    }
}

// Entered from scene 5 with lastCutscene 20, the room clears the input lock, the running sequence,
// both request slots, the elevator state and the open window, and sets shipPhase to 10.
TEST(VitrifaxRoom, AfterTheRescueTheStartOnlyRemarks) {
    ConsoleGame game;
    lastCutscene = 20;
    inputLocked = 1;
    sequenceActive = 1;
    game.EnterScene(511,
                    {{"computerMessage", 5},
                     {"computerMessageQueued", 7},
                     {"elevatorState", 0x67},
                     {"vitrifaxPanelOpen", 1},
                     {"shipPhase", 0}},
                    5);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(computerMessage, 0);
    EXPECT_EQ(computerMessageQueued, 0);
    EXPECT_EQ(elevatorState, 0);
    EXPECT_EQ(vitrifaxPanelOpen, 0);
    EXPECT_EQ(shipPhase, 10);
    EXPECT_EQ(playerActor.scene, 511);
    game.StandInZone(4);
    vitrifaxPanelOpen = 1;
    game.RunFrames(1);
    const int from = game.frame;
    game.ClickWindowZone(vitrifaxMap, 2, vitrifaxPanelX, vitrifaxPanelY);
    EXPECT_TRUE(game.Said(511, 52, from));
    EXPECT_EQ(vitrifaxSequence, 0);
    EXPECT_EQ(vitrifaxPanelOpen, 1);
    lastCutscene = 0;
}

TEST(VitrifaxRoom, TheCloseUpDragsWithinItsBoundsAndClosesAwayFromTheVitrifax) {
    ConsoleGame game;
    OpenVitrifax(game);
    // A spot of the picture with no button on it.
    const int gripX = 60, gripY = 20;
    // The grip must fall on zone 0 so that the press drags the window instead of pressing a
    // button.
    ASSERT_EQ(GetZoneAt(vitrifaxMap, gripX, gripY), 0);
    // Dragging towards the screen's corners clamps the window's corner to x 8-454 and y 8-387.
    game.Drag(vitrifaxPanelX + gripX, vitrifaxPanelY + gripY, 0, 0, 10);
    EXPECT_EQ(vitrifaxPanelX, 8);
    EXPECT_EQ(vitrifaxPanelY, 8);
    game.Drag(8 + gripX, 8 + gripY, 639, 479, 10);
    EXPECT_EQ(vitrifaxPanelX, 454);
    EXPECT_EQ(vitrifaxPanelY, 387);
    // The hero walks off while the window is dragged: it closes where it was.
    WalkPlayerTo(379, 306, 2);
    game.Drag(454 + gripX, 387 + gripY, 100 + gripX, 387 + gripY, 200);
    EXPECT_EQ(vitrifaxPanelOpen, 0);
    EXPECT_NE(playerActor.zone, 4);
    EXPECT_GT(vitrifaxPanelX, 100) << "closed before the drag's end";
}

// The room's hotspots: the way out walks straight down to y 426 (facing 8) for walk action 1,
// the vitrifax to (204, 370, facing 5) for 4, the console to (379, 306, facing 2) for 5; the
// junk has no label and is remarked on at once (line 3).
TEST(VitrifaxRoom, TheHotspots) {
    // Every row is checked from the stand point (480, 360).
    ConsoleGame game;
    game.EnterScene(511, {}, 514);
    game.RunUntilIdle();
    const int32_t standX = 480, standY = 360;
    const HotspotRow rows[] = {
        {1, "", &cursorArrowDown, standX, 426, 8, 1},
        {2, "VITRIFAX", nullptr, 204, 370, 5, 4},
        {3, "", nullptr, 0, 0, -1, 0, 3},
        {4, "CONSOLE", nullptr, 379, 306, 2, 5},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, standX, standY);
}

// A click on the junk turns the hero towards (576, 355) and says line 3: from (379, 306) that
// is right and a little down (facing 11), from (100, 355) straight right (facing 0).
TEST(VitrifaxRoom, TheJunkTurnsTheHeroTowardsItAndIsRemarkedOn) {
    // A hero already at the junk's height faces straight right (0), and one up and to the left of
    // it faces 11. The turn must be done within 30 frames.
    struct Case {
        int32_t x, y, facing;
    };
    for (const Case c : {Case{379, 306, 11}, Case{100, 355, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ConsoleGame game;
        game.EnterScene(511, {}, 514);
        game.RunUntilIdle();
        // The hero starts facing 6, so both cases need a turn.
        PlacePlayer(c.x, c.y, 6);
        game.RunFrames(1);
        const int from = game.frame;
        game.ClickHotspot(3);
        EXPECT_EQ(playerActor.targetFacing, c.facing);
        EXPECT_TRUE(game.Said(511, 3, from));
        game.RunFrames(30);
        EXPECT_EQ(playerActor.facing, c.facing);
    }
}

// Every walk target used by the two rooms' hotspots must lie in the walk zone its action names.
// All disabled zones are cleared first so that a disabled zone still reports its number. A zone of
// 0 would only ask for some floor.
TEST(ShipConsolesData, WalkTargetsLieInTheirZones) {
    struct Target {
        int32_t scene;
        int x, y, zone;
    };
    ConsoleGame game;
    for (const Target t :
         {Target{504, 431, 277, 3}, Target{504, 223, 348, 1}, Target{504, 574, 338, 5},
          Target{504, 303, 315, 9}, Target{504, 464, 279, 4}, Target{504, 504, 397, 8},
          Target{511, 281, 426, 1}, Target{511, 60, 426, 1}, Target{511, 204, 370, 4},
          Target{511, 379, 306, 5}}) {
        SCOPED_TRACE(testing::Message() << t.scene << " (" << t.x << "," << t.y << ")");
        game.EnterScene(t.scene, {}, 1);
        for (uint8_t& z : disabledZones) z = 0;
        if (t.zone == 0)
            EXPECT_NE(GetWalkZoneAt(t.x, t.y), 0) << "on the floor";
        else
            EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone);
    }
}

// ---- The cockpit's and the vitrifax room's tables.

TEST(ShipConsolesData, EachRoomSetsItsWalkArea) {
    // Per room, the seven floats and the point list handed to ExpectWalkArea. The vitrifax room
    // has no points.
    const struct {
        int32_t scene;
        float area[7];
        std::vector<uint16_t> points;
    } rows[] = {
        {504,
         {-1473.04f, 2476.02f, 9159.63f, -1779.6f, 9435.11f, 1589.09f, 2497.5f},
         {335, 325, 426, 295, 547, 350}},
        {511, {-11099.5f, 1365.22f, -4605.9f, -1804.4f, -4590.23f, 1334.02f, 1850.0f}, {}},
    };
    ConsoleGame game;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene);
        game.EnterScene(r.scene, {}, 1);
        ExpectWalkArea(r.area, r.points);
    }
}

TEST(Cockpit, TheHotspots) {
    ConsoleGame game;
    game.EnterScene(504, {}, 503);
    game.RunUntilIdle();
    const HotspotRow rows[] = {
        {1, "CONSOLE-1", nullptr, 431, 277, 1, 3},  {2, "CONSOLE-2", nullptr, 223, 348, 3, 1},
        {3, "CONSOLE-3", nullptr, 574, 338, 3, 5},  {4, "CONSOLE-4", nullptr, 303, 315, 3, 9},
        {5, "CONSOLE-5", nullptr, 464, 279, 1, 4},  {6, "MAIN SCREEN", nullptr, 0, 0, -1, 0, 6},
        {7, "", &cursorArrowDown, 504, 397, 10, 8},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 426, 295);
}

// The cockpit's two animations lie at depth 0 at the screen's corner; from the deck the hero
// steps in at (504, 397) facing 4.
TEST(Cockpit, TheAnimationsLieAtDepthZeroAndTheDecksWayInStepsIn) {
    // Entering from the deck places the hero within 6 px of (504, 397), facing 4. Both animation
    // sprites are then drawn once, at depth 0.
    ConsoleGame game;
    game.EnterScene(504, {}, 503);
    EXPECT_NEAR(playerActor.x, 504, 6);
    EXPECT_NEAR(playerActor.y, 397, 6);
    EXPECT_EQ(playerActor.facing, 4);
    game.RunFrames(1);
    for (const int32_t index : {1, 2}) {
        const auto sprites = game.Sprites(MakeResourceNumber(504, 7, index));
        ASSERT_EQ(sprites.size(), 1u) << index;
        EXPECT_EQ(sprites[0].Z, 0) << index;
    }
}

// The cockpit's first animation runs frames 1 to 60 a frame every 1/15 s, and after 60 it
// starts again at 1 after a pause of 1 to 3 s.
TEST(Cockpit, TheLoopRunsSixtyFramesThenPausesOneToThreeSeconds) {
    ConsoleGame game;
    game.EnterScene(504, {}, 503);
    // Starting mid-loop at frame 31, the animation must step through frames 1 to 60 at 4369 units
    // a frame, which is 65536 / 15, or 1/15 s.
    cockpitLoopFrame = 31;
    cockpitLoopTime = gameClock;
    ExpectAnimation(game, {MakeResourceNumber(504, 7, 1), 60, 1, 4369}, 70);
    int32_t shortest = INT32_MAX, longest = INT32_MIN;
    // Twelve times the loop is forced to its last frame and one frame is run. Each time it must
    // wrap to frame 1 and move its next time ahead by a pause. The shortest pause may fall a frame
    // short of 1 s, and the longest must pass 2 s without passing 3 s.
    for (int draw = 0; draw < 12; draw++) {
        cockpitLoopFrame = 60;
        cockpitLoopTime = gameClock;
        game.RunFrames(1);
        ASSERT_EQ(cockpitLoopFrame, 1);
        const int32_t pause = GameTimeDiff(cockpitLoopTime, gameClock);
        shortest = std::min(shortest, pause);
        longest = std::max(longest, pause);
    }
    EXPECT_GE(shortest, 65536 - frameUnits);
    EXPECT_LE(longest, 3 * 65536);
    EXPECT_GT(longest, 2 * 65536) << "the pause's random part";
}

}  // namespace
