// The ship's rooms with BLOOM's booth: the hibernation room 501, its booth error and its
// booth console.
#include <gtest/gtest.h>

#include <cstdint>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/late/cryo_booth_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/hibernation_room.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "scenes/late/ship_rooms.h"
#include "scenes/shared/idioms.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/ship_env.h"
#include "tests/scenes/walk_area_rows.h"
#include "tests/support/scene_harness/conversation_driver.h"

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/ship_computer_conversation_words.h"
#include "runtime/scene_runner_words.h"
#include "scenes/late/character_switch_words.h"

namespace {

// Builds the room's sound resource 501.8.n. The tests count its calls: 501.8.5 as the console
// beep, 501.8.1 as the ambience, 501.8.2 at the lid button and 501.8.3 as BLOOM lies down.
constexpr ResourceNumber RoomSound(uint32_t n) {
    return MakeResourceNumber(501, 8, n);
}
// One 33 ms frame in clock units, where 65536 units make a second: 33 * 65536 / 1000 truncates to
// 2162. The timing checks allow a frame or two of this on top of the expected wait.
constexpr int32_t frameUnits = 33 * 65536 / 1000;

// Run step for scenes 503 and 512. It returns 0 and does nothing else, so passing through those
// scenes runs no room code of theirs.
int32_t StandIn() {
    return 0;
}
void EnterStandIn(int32_t) {}

// A ship harness preset with the scenes the room passes through; every scene test here builds one.
class RoomGame : public ShipHarness {
public:
    RoomGame() : ShipHarness(Options()) {}
    static HarnessOptions Options() {
        // Scenes 503 and 512 are registered with EnterStandIn and StandIn, so entering 501 from
        // them, or leaving 501 for 503, runs these empty functions.
        return {.scenes = {501, 503, 504, 511, 512, 515, 516},
                .registerScenes = [](SceneRegistry& r) {
                    for (const int32_t scene : {503, 512})
                        RegisterScene(r, scene, EnterStandIn, StandIn);
                }};
    }
    // Runs frames until the room is left (the runner has moved on).
    void RunUntilLeft(int limit) {
        RunUntil([] { return currentScene != 501 || nextScene != 501; }, limit, "the room left");
    }
    // True when any recorded display held exactly this text. The scan stops at the first match.
    bool TextSeen(const std::string& text) const {
        for (const RecordedDisplay& d : displays)
            for (const std::string& t : d.texts)
                if (t == text) return true;
        return false;
    }
};

// ---- The booth's error.

TEST(BoothError, ByTheWiresAndTheTank) {
    // One row of the error table: the red and blue wire plugs, the tank slot frame, the slot's
    // fullness and the expected error code.
    struct Case {
        int32_t red, blue, slot, full, error;
    };
    constexpr int32_t none = 0, empty = 0, full = 1;
    // For example, both plugs at 0 with slot 18 gives 0 with a full tank and 4 with an empty one.
    // Slot 11 holding nothing gives 2, and red plug 1 in that case gives 1. The constants none and
    // empty are both 0; they differ only in which slot they describe.
    for (const Case c : {Case{0, 0, 18, full, 0}, Case{0, 0, 11, none, 2}, Case{0, 0, 18, empty, 4},
                         Case{1, 0, 11, none, 1}, Case{0, 1, 18, full, 3}, Case{3, 4, 18, empty, 0},
                         Case{2, 2, 18, empty, 2}, Case{2, 2, 18, full, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.red << " " << c.blue << " " << c.slot << " " << c.full);
        EXPECT_EQ(BoothErrorOf(c.red, c.blue, c.slot, c.full), c.error);
    }
}

TEST(BoothError, TheConsoleShowsItInTheBrightHalfAndBeepsEveryThirdBlink) {
    RoomGame game;
    // Arrives from 516 with redWirePlug 1 and the console already open.
    game.EnterScene(501, {{"redWirePlug", 1}, {"boothConsoleOpen", 1}}, 516);
    // Standing in zone 1 keeps the console open; the console test below shows that standing in
    // zone 5 closes it.
    game.StandInZone(1);
    std::vector<int32_t> beepsAt;
    // Stops once eight blinks are counted, with 300 frames as the bound.
    for (int i = 0; i < 300 && boothErrorBlinkCount < 8; i++) {
        // Takes the call count before the frame, so a rise after the frame marks a beep in that
        // frame, logged with the blink count reached.
        const size_t before = game.Calls(RoomSound(5)).size();
        // Keeps the error from before the frame. A frame that turns it from nonzero to zero or
        // below is a dark half, where the text must be gone.
        const int32_t shown = boothError;
        game.RunFrames(1);
        if (game.Calls(RoomSound(5)).size() > before) beepsAt.push_back(boothErrorBlinkCount);
        const auto texts = game.TextsOf("LOAD SENSOR ERR!");
        // A positive error is the bright half: exactly one text, placed 8 right of and 149 below
        // the console's corner.
        if (boothError > 0) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].x1, boothConsoleX + 8);
            EXPECT_EQ(texts[0].y1, boothConsoleY + 149);
        } else if (shown != 0) {
            EXPECT_TRUE(texts.empty());
        }
    }
    // Beeps fall on blinks 1, 4 and 7, that is every third blink counting from the first.
    EXPECT_EQ(beepsAt, (std::vector<int32_t>{1, 4, 7}));
}

// A damaged save's error at either end blinks without overflowing and comes back to the wires'.
TEST(BoothError, ASavedErrorAtTheExtremesComesBackToTheWires) {
    // The two ends of int32_t, where one more step of the blink would overflow.
    for (int32_t saved : {INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(saved);
        RoomGame game;
        game.EnterScene(501, {{"boothError", saved}, {"boothConsoleOpen", 1}}, 516);
        game.StandInZone(1);
        game.RunFrames(40);
        // After 40 frames the error is back within -4 to 4: the table's codes 0 to 4 and their
        // negatives.
        EXPECT_GE(boothError, -4);
        EXPECT_LE(boothError, 4);
    }
}

// ---- The room.

TEST(HibernationRoom, ArrivingWithTheCrewArmsTheirPatience) {
    RoomGame game;
    // Arriving from 503 with sequence 70 starts phase 2; the cover frame 11 is put back to 2 on
    // entry.
    game.EnterScene(501, {{"hibernationSequence", 70}, {"maintCoverFrame", 11}}, 503);
    EXPECT_EQ(shipPhase, 2);
    // The first wait is 25 game seconds from arrival.
    EXPECT_EQ(crewPatienceDeadline, gameSeconds + 25);
    EXPECT_EQ(maintCoverFrame, 2);
    // Idle past the deadline: the crew's reminder talk.
    crewPatienceDeadline = gameSeconds - 1;
    game.RunFrames(1);
    EXPECT_EQ(crewWarned, 1);
    EXPECT_EQ(hibernationSequence, 301);
    EXPECT_NE(conversation, 0);
    EXPECT_EQ(conversation, shipCrewConversationId);
    // Clearing the conversation stands for the talk ending. The next frame then rearms the wait at
    // 20 seconds.
    conversation = 0;  // the talk over
    game.RunFrames(1);
    EXPECT_EQ(hibernationSequence, 0);
    EXPECT_EQ(crewPatienceDeadline, gameSeconds + 20);
    // The second expiry: the crew walks up, and the scan's fade leads into the booth.
    crewPatienceDeadline = gameSeconds - 1;
    game.RunFrames(1);
    // The deadline is cleared to 0, so no third expiry follows. Sequence 401, with input locked,
    // runs the crew's walk and scan.
    EXPECT_EQ(crewPatienceDeadline, 0);
    EXPECT_EQ(hibernationSequence, 401);
    EXPECT_EQ(inputLocked, 1);
    // Allows up to 400 frames for the scan to hand over to the booth scene 516.
    game.RunUntil([] { return nextScene == 516; }, 400, "the scan");
    EXPECT_TRUE(game.TextSeen("BROOM!!"));
    EXPECT_EQ(cryoSequence, 500);
}

TEST(HibernationRoom, AClickOnTheOpenDoorBringsTheCrewInTheNextFrame) {
    RoomGame game;
    // A deadline of 5000 against a clock of 1000 seconds leaves 4000 seconds, so only the click
    // can end the wait.
    game.EnterScene(501, {{"crewPatienceDeadline", 5000}, {"crewWarned", 0}}, 512);
    gameSeconds = 1000;
    // Lets the door open first; here a frame above 12 counts as open.
    game.RunUntilIdle();
    ASSERT_GT(hibernationDoorFrame, 12);
    game.ClickHotspot(1);
    // The click sets the deadline to 1, far below the clock's 1000, so it expires on the next
    // frame instead of walking the hero into the cabin.
    EXPECT_EQ(crewPatienceDeadline, 1);
    EXPECT_NE(walkAction, 3) << "not into the cabin";
    game.RunFrames(1);
    EXPECT_EQ(hibernationSequence, 301);
}

TEST(HibernationRoom, AClickEndsTheCrewsLastWaitAndTheAmbienceRunsOut) {
    RoomGame game;
    // Entering with sequence 800 leaves the player actor in state 0.
    game.EnterScene(501, {{"hibernationSequence", 800}}, 512);
    EXPECT_EQ(playerActor.state, 0);
    game.RunFrames(1);
    // Sequence 803 waiting five seconds ahead: the crew's last wait.
    hibernationSequence = 803;
    hibernationSequenceTime = GameTimeAdd(gameClock, 5 * 65536);
    const int from = game.frame;
    game.ClickAt(320, 100);
    // After the click the remaining wait is under one second, down from five.
    EXPECT_LT(GameTimeDiff(hibernationSequenceTime, gameClock), 65536) << "the wait cut short";
    EXPECT_EQ(hibernationSequence, 0);
    EXPECT_EQ(deckSequence, 300);
    EXPECT_EQ(shipEventStep, 1);
    EXPECT_EQ(shipPhase, 4);
    bool ranOut = false;
    // Looks for a once-only play of 501.8.1 among the calls made from the click on.
    for (const RecordedSound& s : game.Calls(RoomSound(1), from))
        if (s.loop == soundOnce) ranOut = true;
    EXPECT_TRUE(ranOut) << "501.8.1 played once more in the frame the room was left";
    game.RunFrames(2);
    EXPECT_EQ(currentScene, 503);
}

TEST(HibernationRoom, TheCrewsLastWordsHandBackTheSwitch) {
    struct Case {
        int32_t playerScene;  // where the played hero stands
        bool ranOut;          // 501.8.1 played once more
    };
    for (const Case c : {Case{503, true}, Case{501, false}}) {
        SCOPED_TRACE(c.playerScene);
        RoomGame game;
        game.EnterScene(501, {}, 512);
        game.RunUntilIdle();
        // Sequence 505 is due now, and the locks a sequence holds are set by hand, so one frame
        // runs the step that hands the switch back.
        hibernationSequence = 505;
        hibernationSequenceTime = gameClock;
        // The played hero's scene decides the ambience: in 503 the sound 501.8.1 plays once more,
        // in 501 it does not.
        playerActor.scene = c.playerScene;
        inputLocked = 1;
        sequenceActive = 1;
        inventoryEnabled = 0;
        const int from = game.frame;
        game.RunFrames(1);
        EXPECT_EQ(hibernationSequence, 0);
        EXPECT_EQ(switchStep, 4);
        // The switch time is a quarter second ahead, 65536 / 4 = 16384 units, within one frame's
        // 2162 units of slack.
        EXPECT_NEAR(GameTimeDiff(switchTime, gameClock), 65536 / 4, frameUnits);
        EXPECT_EQ(game.Calls(ShipSound(8), from).size(), 1u);
        EXPECT_EQ(inputLocked, 0);
        EXPECT_EQ(sequenceActive, 0);
        EXPECT_EQ(inventoryEnabled, 1);
        bool ranOut = false;
        for (const RecordedSound& s : game.Calls(RoomSound(1), from))
            if (s.loop == soundOnce) ranOut = true;
        EXPECT_EQ(ranOut, c.ranOut);
    }
}

TEST(HibernationRoom, TheBackgroundChangesOnceThePhasesBegin) {
    for (const int32_t phase : {0, 1, 4}) {
        SCOPED_TRACE(phase);
        RoomGame game;
        // Phase 0 keeps background 0; phases 1 and 4 choose background 1.
        game.EnterScene(501, {{"shipPhase", phase}}, 512);
        EXPECT_EQ(backgroundIndex, phase > 0 ? 1 : 0);
        game.RunFrames(1);
        // After one frame the loop sprite 501.7.2 is drawn only when the phase is 0.
        EXPECT_EQ(game.Sprites(MakeResourceNumber(501, 7, 2)).empty(), phase > 0)
            << "the loop shows on background 0 only";
    }
}

// The cabin lamp 501.7.7 (depth 249) is lit (frame 1) whenever the cabin stands at level C
// (elevatorLevel 501), whoever called it; dark (frame 0) at the other levels.
TEST(HibernationRoom, TheCabinLampShowsTheCabinAtLevelC) {
    struct Case {
        int32_t level, lamp;
    };
    for (const Case c : {Case{501, 1}, Case{503, 0}, Case{509, 0}}) {
        SCOPED_TRACE(c.level);
        RoomGame game;
        game.EnterScene(501, {}, 512);
        // Set after entry, so the frame that follows draws the lamp for this level.
        elevatorLevel = c.level;
        game.RunFrames(1);
        const auto lamp = game.Sprites(MakeResourceNumber(501, 7, 7));
        ASSERT_EQ(lamp.size(), 1u);
        EXPECT_EQ(lamp[0].fr, c.lamp);
        EXPECT_EQ(lamp[0].Z, 249);
    }
}

TEST(HibernationRoom, TheCrewsMalfunctionWarningEndsTheGame) {
    RoomGame game;
    game.EnterScene(501, {{"hibernationSequence", 903}}, 512);
    // Step 903 is due at once, so a single frame reaches the game-over line.
    hibernationSequenceTime = gameClock;
    game.RunFrames(1);
    // This is the same game-over value the malfunction chain below ends on.
    EXPECT_EQ(gameOverLine, 0x10012e);
}

TEST(HibernationRoom, TheRackGivesTheEmptyTank) {
    RoomGame game;
    game.EnterScene(501, {}, 512);
    game.RunUntilIdle();
    const int from = game.frame;
    // 0x105 matches the empty gas tank's row in the hotspot table below, and that row's walk point
    // (245, 345) lies in walk zone 5, so standing there completes the action.
    walkAction = 0x105;
    game.StandInZone(5);
    game.RunFrames(1);
    // The tank leaves the rack in that same frame.
    EXPECT_EQ(rackEmptyTank, 0);
    const auto calls = game.Calls(MakeResourceNumber(155, 8, 10), from);
    ASSERT_EQ(calls.size(), 1u);
    // The pickup sound 155.8.10 plays exactly once, panned for screen x 239.
    EXPECT_EQ(calls[0].pan, PanFromScreenX(239));
    game.RunUntil([] { return Holding(itemEmptyGasTank); }, 200, "the tank on the cursor");
}

// Where a tank has been taken from the rack its place is nothing to the player: no label, and a
// click there is a click on the floor before the rack, so the hero walks to it.
TEST(HibernationRoom, TheRacksEmptyPlacesAreMuted) {
    for (const int zone : {7, 8}) {
        SCOPED_TRACE(zone);
        RoomGame game;
        // BLOOM, with both rack places emptied, entered from scene 1.
        game.EnterScene(501, {{"activeCharacter", 1}, {"rackEmptyTank", 0}, {"rackFullTank", 0}},
                        1);
        int x = 0, y = 0;
        // The helper checks the zone against the given walk point and reports, through x and y,
        // the point it clicked.
        CheckMutedZone(game, zone, 353, 325, &x, &y);
        EXPECT_EQ(playerActor.destX, x) << "the hero walks to the click";
        EXPECT_EQ(playerActor.destY, y);
    }
}

TEST(HibernationRoom, BloomLiesDownAtTheOpenLid) {
    RoomGame game;
    // Set before entry so the room is built for BLOOM. It is a global that later tests read, so
    // the test puts it back at the end.
    activeCharacter = 1;
    // Lid frame 30 is the fully open end.
    game.EnterScene(501, {{"boothLidFrame", 30}}, 512);
    game.RunUntilIdle();
    const int from = game.frame;
    // Walk action 1 is the booth's action; its walk point (190, 279) lies in zone 1, so standing
    // there completes it.
    walkAction = 1;
    game.StandInZone(1);
    game.RunFrames(1);
    EXPECT_EQ(game.Calls(RoomSound(3), from).size(), 1u);
    game.RunUntil([] { return nextScene == 516; }, 200, "the booth");
    EXPECT_TRUE(game.TextSeen("YOU LIE DOWN IN THE BOOTH"));
    activeCharacter = 0;
}

TEST(HibernationRoom, ASleeperShutsTheLid) {
    RoomGame game;
    activeCharacter = 0;
    game.EnterScene(501, {{"boothLidFrame", 30}}, 512);
    // The partner already in the booth scene 516 counts as the sleeper, so the next frame shuts
    // the lid to 0 and stops it.
    partnerActor.scene = 516;
    game.RunFrames(1);
    EXPECT_EQ(boothLidFrame, 0);
    EXPECT_EQ(boothLidDir, 0);
}

// A damaged save's lid frame and direction: the lid moves a frame at a time from within 0-30
// and stops at its end.
TEST(HibernationRoom, ADamagedSavesLidStepsFromWithinItsRange) {
    struct Case {
        int32_t frame, dir, end;
    };
    // A positive direction, even INT32_MAX, or a positive 5 starting from frame INT32_MAX, opens
    // the lid to 30. A negative direction, even INT32_MIN, shuts it to 1. Frame -3 with direction
    // 2 also ends at 30.
    for (const Case& c : {Case{5, INT32_MAX, 30}, Case{INT32_MAX, 5, 30}, Case{INT32_MIN, -7, 1},
                          Case{20, INT32_MIN, 1}, Case{-3, 2, 30}}) {
        SCOPED_TRACE(c.frame);
        RoomGame game;
        game.EnterScene(501, {{"boothLidFrame", c.frame}, {"boothLidDir", c.dir}}, 512);
        // Runs until the lid stops, 300 frames at most.
        game.RunUntil([] { return boothLidDir == 0; }, 300, "the lid at its end");
        EXPECT_EQ(boothLidFrame, c.end);
    }
}

// The lid a sleeper left at 0 opens all the way once the sleeper has gone; a shutting lid
// stops at 1.
TEST(HibernationRoom, TheLidOpensFromWhereASleeperLeftIt) {
    RoomGame game;
    activeCharacter = 1;
    game.EnterScene(501, {{"boothLidFrame", 0}, {"boothLidDir", 1}}, 512);
    // The partner in 511 is away from the booth, so no sleeper holds the lid shut.
    partnerActor.scene = 511;
    game.RunUntil([] { return boothLidDir == 0; }, 200, "the lid still");
    EXPECT_EQ(boothLidFrame, 30);
    boothLidDir = -1;
    game.RunUntil([] { return boothLidDir == 0; }, 200, "the lid still");
    // Shutting stops at 1, not 0; frame 0 is reached only when a sleeper shuts the lid.
    EXPECT_EQ(boothLidFrame, 1);
    activeCharacter = 0;
}

TEST(BoothConsole, OpensAtItsPlaceAndGivesItsButtonsByOffsets) {
    RoomGame game;
    game.EnterScene(501, {{"boothConsoleOpen", 1}}, 516);
    game.StandInZone(1);
    // The console's corner on opening; every probe below is an offset from it.
    EXPECT_EQ(boothConsoleX, 245);
    EXPECT_EQ(boothConsoleY, 20);
    // The buttons are bands of dy offsets; each band's first and last row give its
    // hotspot, the rows just outside give none.
    struct Band {
        int first, last, hotspot;
    };
    // Each band covers 15 rows. The gaps between bands are 4, 4, 20 and 3 rows (42 to 45, 61 to
    // 64, 80 to 99, 115 to 117).
    for (const Band b : {Band{27, 41, 51}, Band{46, 60, 52}, Band{65, 79, 53}, Band{100, 114, 54},
                         Band{118, 132, 55}}) {
        struct Row {
            int dy, hotspot;
        };
        // Five probes per band: the row before, the first, the middle, the last and the row after.
        // For the band 27 to 41 the middle is (27 + 41) / 2 = 34.
        for (const Row r :
             {Row{b.first - 1, -1}, Row{b.first, b.hotspot}, Row{(b.first + b.last) / 2, b.hotspot},
              Row{b.last, b.hotspot}, Row{b.last + 1, -1}}) {
            SCOPED_TRACE(testing::Message() << "dy " << r.dy);
            game.Hover(245 + 50, 20 + r.dy);
            EXPECT_EQ(cursorHotspot, r.hotspot);
        }
    }
    // The close mark: both offsets past 170.
    struct Case {
        int dx, dy, hotspot;
    };
    // 171 on both axes is the mark's first point. 170 on either axis misses, and so does dx 50, dy
    // 90, which lies in the gap between the third and fourth bands.
    for (const Case c : {Case{171, 171, 56}, Case{195, 195, 56}, Case{170, 180, -1},
                         Case{180, 170, -1}, Case{50, 90, -1}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        game.Hover(245 + c.dx, 20 + c.dy);
        EXPECT_EQ(cursorHotspot, c.hotspot);
    }
    // Programme 2 chosen and chosen again; the lid opens from its button.
    game.ClickAt(295, 70);
    EXPECT_EQ(boothChoice, 2);
    // A second click on the chosen programme clears the choice to 0.
    game.ClickAt(295, 70);
    EXPECT_EQ(boothChoice, 0);
    // dy 105 lies in the 100 to 114 band, hotspot 54, which sets the lid opening and plays
    // 501.8.2.
    game.ClickAt(295, 125);
    EXPECT_EQ(boothLidDir, 1);
    EXPECT_EQ(game.Calls(RoomSound(2)).size(), 1u);
    // dy 120 is in the 118 to 132 band, hotspot 55. While the lid still moves the direction stays
    // 1.
    game.ClickAt(295, 140);
    EXPECT_EQ(boothLidDir, 1) << "the lid's buttons wait while it moves";
    // Away from the booth it closes.
    game.StandInZone(5);
    game.RunFrames(1);
    EXPECT_EQ(boothConsoleOpen, 0);
}

// ---- The maintenance panel.

constexpr ResourceNumber panelMap = MakeResourceNumber(501, 4, 11);

// The panel open beside the booth, its cover open and its tank slot empty.
void OpenPanel(RoomGame& game, const std::vector<std::pair<std::string, int32_t>>& given = {}) {
    // These are the defaults for an open panel. Given pairs are appended after them, and the
    // remark test relies on its given wireRemarkDone 0 taking the place of the default 1.
    std::vector<std::pair<std::string, int32_t>> words = {{"maintPanelOpen", 1},
                                                          {"maintCoverFrame", 11},
                                                          {"wireRemarkDone", 1},
                                                          {"tankSlotFrame", 11}};
    words.insert(words.end(), given.begin(), given.end());
    // Entered from 516, then standing in zone 1 beside the booth.
    game.EnterScene(501, words, 516);
    game.StandInZone(1);
}
void ClickPanel(RoomGame& game, int zone) {
    // Clicks a zone of the panel's map 501.4.11, placed at the panel's current position.
    game.ClickWindowZone(panelMap, zone, maintPanelX, maintPanelY);
}
// True when room line number line was said at or after frame from. Earlier lines are ignored, so a
// test can check a single click.
bool Said(const RoomGame& game, int32_t line, int from) {
    for (const RecordedValue& v : game.lines)
        if (v.value == static_cast<int32_t>(SceneLineKey(501, line)) && v.frame >= from)
            return true;
    return false;
}

TEST(MaintenancePanel, AnOccupiedMicroslotRefusesTheSecondWireUnlessAJackIsIn) {
    // 0 leaves the left microslot plain; 10167 has a jack standing in it.
    for (const int32_t jack : {0, 10167}) {
        SCOPED_TRACE(jack);
        RoomGame game;
        // The blue end in the left microslot (through the jack when one is in), the red end
        // on the cursor.
        OpenPanel(game, {{"blueWirePlug", jack == 0 ? 2 : 4},
                         {"redWirePlug", 1},
                         {"heldWire", 1},
                         {"leftMicroslotJack", jack}});
        const int from = game.frame;
        // Zone 2 is the left microslot, already holding the blue end.
        ClickPanel(game, 2);
        if (jack == 0) {
            EXPECT_TRUE(Said(game, 621, from));
            EXPECT_EQ(heldWire, 1) << "the end stays on the cursor";
            EXPECT_EQ(redWirePlug, 1);
        } else {
            EXPECT_EQ(heldWire, 0);
            // With the jack the red end goes in as plug 3, beside the blue end.
            EXPECT_EQ(redWirePlug, 3);
            // The blue wire taken and plugged again goes in through the jack.
            ClickPanel(game, 2);
            EXPECT_EQ(heldWire, 2);
            ClickPanel(game, 2);
            // The blue end goes back in as 4, through the jack, and red stays at 3.
            EXPECT_EQ(blueWirePlug, 4);
            EXPECT_EQ(redWirePlug, 3);
        }
    }
}

// Either Y-MICROJACK goes into an empty microslot, and a click there gives back the same one.
TEST(MaintenancePanel, AMicroslotGivesBackTheJackPutIn) {
    for (const uint32_t n : {10167u, 10168u}) {
        SCOPED_TRACE(n);
        // Jacks are held as resource numbers 0.7.n, here 0.7.10167 and 0.7.10168.
        const auto jack = static_cast<int32_t>(MakeResourceNumber(0, 7, n));
        RoomGame game;
        OpenPanel(game, {{"redWirePlug", 1}, {"blueWirePlug", 1}});
        game.Hold(jack);
        ClickPanel(game, 2);
        // The jack leaves the cursor as the slot takes it.
        EXPECT_EQ(heldItem, 0);
        EXPECT_EQ(leftMicroslotJack, jack) << "taken in";
        ClickPanel(game, 2);
        // The same jack comes back to the cursor within 200 frames.
        game.RunUntil([jack] { return Holding(jack); }, 200, "the same jack back on the cursor");
        EXPECT_EQ(leftMicroslotJack, 0);
    }
}

TEST(MaintenancePanel, TheFirstWireTakenIsRemarkedOnAndARightClickDropsIt) {
    RoomGame game;
    OpenPanel(game, {{"wireRemarkDone", 0}});
    int from = game.frame;
    ClickPanel(game, 2);  // the red wire in the left microslot
    EXPECT_EQ(heldWire, 1);
    EXPECT_EQ(redWirePlug, 1);
    game.RunFrames(1);
    EXPECT_TRUE(Said(game, 601, from));
    // A right click anywhere drops the held end, which stays loose at plug 1.
    game.RightClick(300, 100);
    EXPECT_EQ(heldWire, 0) << "dropped";
    EXPECT_EQ(redWirePlug, 1) << "and loose";
    from = game.frame;
    game.RunFrames(60);
    ClickPanel(game, 4);  // taken again from the loose wire
    EXPECT_EQ(heldWire, 1);
    game.RunFrames(2);
    EXPECT_FALSE(Said(game, 601, from)) << "said once";
}

TEST(MaintenancePanel, TheLockWantsAKeyAndTheKeyCallsTheCrewWhileTheyWait) {
    RoomGame game;
    // Cover frame 2 leaves the lock, zone 3, to be clicked.
    OpenPanel(game, {{"maintCoverFrame", 2}});
    gameSeconds = 1000;
    const int from = game.frame;
    ClickPanel(game, 3);
    EXPECT_TRUE(Said(game, 631, from));
    EXPECT_EQ(lockRefusalDone, 1);
    AddInventoryItem(itemMaintenanceKey165);
    game.Hold(itemMaintenanceKey165);
    // The crew is waiting, with the deadline 20 seconds ahead.
    crewPatienceDeadline = gameSeconds + 20;
    ClickPanel(game, 3);
    // Using the key sets the deadline to 1, below the clock of 1000, so the crew comes on the next
    // frame, as with the door click. The cover does not start moving.
    EXPECT_EQ(crewPatienceDeadline, 1);
    EXPECT_EQ(maintCoverDir, 0);
    EXPECT_FALSE(Holding(itemMaintenanceKey165)) << "the key flies back";
}

// ---- The cryo booth 516.

TEST(CryoBooth, TheCrewsScanInPhaseTwoFindsTheImplant) {
    RoomGame game;
    // Programme 3 in phase 2 starts sequence 501 on entry.
    game.EnterScene(516, {{"boothChoice", 3}, {"shipPhase", 2}}, 501);
    const int32_t start = gameClock;
    EXPECT_EQ(cryoSequence, 501);
    game.RunUntil([] { return gameOverLine != 0; }, 400, "the game over");
    EXPECT_EQ(gameOverLine, 0x10012f);
    const int32_t units = GameTimeDiff(gameClock, start);
    // Game over comes between 5 s (327680 units) and 5 s plus about two frames.
    EXPECT_GE(units, 5 * 65536);
    EXPECT_LE(units, 5 * 65536 + 2 * 2163);
}

TEST(CryoBooth, InOtherPhasesTheHumEndsAfterFiveSecondsUnlessTheBoothIsLeft) {
    RoomGame game;
    game.EnterScene(516, {{"boothChoice", 3}, {"shipPhase", 4}}, 501);
    // Phase 4 starts sequence 505 instead.
    EXPECT_EQ(cryoSequence, 505);
    game.RunUntil([] { return cryoSequence == 0; }, 400, "the hum's end");
    // The hum 516.8.1 is last played once-only, which ends its loop.
    EXPECT_EQ(game.Calls(MakeResourceNumber(516, 8, 1)).back().loop, soundOnce);
    game.EnterScene(516, {{"boothChoice", 3}, {"shipPhase", 4}}, 501);
    // Leaving for 501 cancels the sequence within two frames.
    nextScene = 501;
    game.RunFrames(2);
    EXPECT_EQ(cryoSequence, 0) << "leaving cancels it";
}

TEST(CryoBooth, ProgrammeTwoMakesThePlayerWaitAndGettingOutWithdrawsTheRequest) {
    RoomGame game;
    game.EnterScene(516, {{"boothChoice", 2}, {"shipPhase", 2}, {"computerMessage", 7}}, 501);
    // Programme 2 in phase 2 moves the phase to 21 on entry.
    EXPECT_EQ(shipPhase, 21);
    // Hotspot 1 gets the hero out: the phase goes back to 2 and the computer's message 7 is
    // cleared.
    game.ClickHotspot(1);
    EXPECT_EQ(shipPhase, 2);
    EXPECT_EQ(computerMessage, 0);
    game.RunUntil([] { return nextScene == 501; }, 200, "the way out");
}

TEST(CryoBooth, ProgrammeOneInPhaseFivePostsOneRequest) {
    RoomGame game;
    game.EnterScene(516, {{"boothChoice", 1}, {"shipPhase", 5}, {"computerMessage", 0}}, 501);
    // Programme 1 starts sequence 130 along with the computer's talk.
    EXPECT_EQ(cryoSequence, 130);
    // Clearing the conversation ends the talk, so the sequence can move on.
    conversation = 0;
    game.RunFrames(5);
    // After five frames the sequence is at 120 and request 7 is posted once, with nothing queued
    // behind it.
    EXPECT_EQ(cryoSequence, 120);
    EXPECT_EQ(computerMessage, 7);
    EXPECT_EQ(computerMessageQueued, 0) << "not queued a second time";
}

TEST(CryoBooth, TheCrewsScanWithoutAProgrammeFindsTheImplant) {
    RoomGame game;
    // No programme chosen, with the scan sequence 500 already running.
    game.EnterScene(516, {{"boothChoice", 0}, {"cryoSequence", 500}, {"shipPhase", 2}}, 501);
    const int32_t start = gameClock;
    game.RunUntil([] { return gameOverLine != 0; }, 400, "the game over");
    EXPECT_EQ(gameOverLine, 0x10012f);
    const int32_t units = GameTimeDiff(gameClock, start);
    // The wait is three seconds here, against five for programme 3.
    EXPECT_GE(units, 3 * 65536);
    EXPECT_LE(units, 3 * 65536 + 2 * frameUnits);
}

TEST(CryoBooth, TheComputersTalkLetsTheHeroOut) {
    RoomGame game;
    ConversationDriver talk(game);
    game.EnterScene(516, {{"boothChoice", 1}, {"shipPhase", 2}}, 501);
    // Programme 1 in phase 2 opens the ship computer's talk on entry.
    EXPECT_EQ(conversation, shipComputerConversationId);
    EXPECT_EQ(cryoSequence, 130);
    // Clicks through the talk's lines, up to 300, to reach its menu.
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{4010, 4020}));
    // 4020 is the choice that ends the talk and leads out to 501.
    talk.Choose(4020);
    EXPECT_EQ(conversation, 0);
    game.RunUntil([] { return nextScene == 501; }, 200, "the way out");
    EXPECT_TRUE(game.TextSeen("YOU LIE DOWN IN THE BOOTH"));
    EXPECT_EQ(cryoSequence, 0);
    EXPECT_EQ(gameOverLine, 0);
}

TEST(CryoBooth, GoingOnWithTheFullTankFreezesTheHero) {
    RoomGame game;
    ConversationDriver talk(game);
    game.EnterScene(
        516, {{"boothChoice", 1}, {"shipPhase", 2}, {"tankSlotFrame", 18}, {"tankSlotFull", 1}},
        501);
    ASSERT_GE(talk.ClickThrough(300), 0);
    // With a full tank in slot 18, choice 4010 goes on with the freeze.
    talk.Choose(4010);
    EXPECT_EQ(conversation, 0);
    const int32_t ended = gameClock;
    // The tint begins two seconds after the talk ends, within three frames.
    game.RunUntil([] { return cyanTintStep != 0; }, 200, "the tint");
    EXPECT_EQ(inputLocked, 1);
    EXPECT_GE(GameTimeDiff(gameClock, ended), 2 * 65536);
    EXPECT_LE(GameTimeDiff(gameClock, ended), 2 * 65536 + 3 * frameUnits);
    const int32_t tinted = gameClock;
    game.RunUntil([] { return gameOverLine != 0; }, 300, "the game over");
    EXPECT_EQ(gameOverLine, 0x100130);
    EXPECT_EQ(nextScene, 1) << "to the main menu at once: the flash is skipped";
    EXPECT_EQ(cyanTintStep, 0);
    // Game over comes three seconds after the tint began, within two frames.
    EXPECT_GE(GameTimeDiff(gameClock, tinted), 3 * 65536);
    EXPECT_LE(GameTimeDiff(gameClock, tinted), 3 * 65536 + 2 * frameUnits);
}

TEST(ComputerRequests, AreNotPostedTwiceAndAQueuedOneMovesUp) {
    struct Case {
        int32_t message, queued, code, message2, queued2;
    };
    // Columns: message and queue before, the code posted, then message and queue after. A code
    // already shown or already queued changes nothing. A different code behind message 5 is
    // queued. An empty message with 7 queued takes 7 up and empties the queue.
    for (const Case c : {Case{0, 0, 7, 7, 0}, Case{7, 0, 7, 7, 0}, Case{5, 0, 7, 5, 7},
                         Case{5, 7, 7, 5, 7}, Case{0, 7, 7, 7, 0}, Case{6, 0, 6, 6, 0}}) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.queued << " " << c.code);
        // These are plain globals, set directly with no scene running.
        computerMessage = c.message;
        computerMessageQueued = c.queued;
        PostComputerRequest(c.code);
        EXPECT_EQ(computerMessage, c.message2);
        EXPECT_EQ(computerMessageQueued, c.queued2);
    }
}

TEST(ShipRoomsSmoke, EachRoomRunsAfterALoad) {
    RoomGame game;
    for (const int32_t scene : {501, 504, 511, 515, 516}) {
        SCOPED_TRACE(scene);
        // Records are cleared so each scene's checks see only its own frames.
        game.ClearRecords();
        // Entered with no words, as after a load.
        game.EnterScene(scene);
        game.RunFrames(200);
        EXPECT_TRUE(game.fatalErrors.empty());
        size_t most = 0;
        // The largest number of records in any single display, which must stay at 100 or below.
        for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
        EXPECT_LE(most, 100u);
    }
}

TEST(ShipRoomsData, TheHibernationRoomsWalkTargetsLieInTheirZones) {
    struct Target {
        int x, y, zone;
    };
    RoomGame game;
    game.EnterScene(501, {}, 516);
    // All zones are enabled so each point reports its own zone.
    for (uint8_t& z : disabledZones) z = 0;
    for (const Target t : {Target{190, 279, 1}, Target{316, 240, 3}, Target{364, 247, 4},
                           Target{245, 345, 5}, Target{487, 300, 6}}) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone);
    }
}

// The crew's call finds BLOOM's booth in error: entered in 900 the second crewman stands at
// (488, 300, facing 10); a murmur (1 s), then 2.5 s, then the walk to the booth at (178, 314,
// facing 4), 2 s, 2 s more and the game over, with the input locked all along.
TEST(HibernationRoom, TheMalfunctionChainWalksTheCrewmanToTheBoothAndEndsTheGame) {
    RoomGame game;
    game.EnterScene(501, {{"hibernationSequence", 900}}, 512);
    const int32_t start = gameClock;
    EXPECT_NEAR(shipActor2.x, 488, 2);
    EXPECT_NEAR(shipActor2.y, 300, 2);
    EXPECT_EQ(shipActor2.facing, 10);
    EXPECT_EQ(playerActor.state, 0);
    game.RunUntil([] { return hibernationSequence == 902; }, 400, "the walk to the booth");
    // A 1 s murmur plus 2.5 s gives 3.5 s, or 229376 units, allowed two frames of about 2200
    // either way.
    EXPECT_NEAR(GameTimeDiff(gameClock, start), 7 * 65536 / 2, 2 * 2200);
    EXPECT_EQ(shipActor2.destX, 178);
    EXPECT_EQ(shipActor2.destY, 314);
    EXPECT_EQ(shipActor2.destFacing, 4);
    EXPECT_EQ(inputLocked, 1);
    game.RunUntil([] { return gameOverLine != 0; }, 400, "the game over");
    // 3.5 s plus 2 s and 2 s more gives 7.5 s, or 491520 units, allowed four frames either way.
    EXPECT_NEAR(GameTimeDiff(gameClock, start), 15 * 65536 / 2, 4 * 2200);
    EXPECT_EQ(gameOverLine, 0x10012e);
    EXPECT_EQ(inputLocked, 1);
}

// ---- The hibernation room's tables.

TEST(HibernationRoom, SetsItsWalkArea) {
    RoomGame game;
    game.EnterScene(501, {}, 512);
    // Compares the walk area set on entry with these seven floats and twelve integers.
    ExpectWalkArea({35900.3f, 3426.02f, -10174.7f, -7965.85f, 9012.9f, -1172.56f, 1017.5f},
                   {411, 255, 410, 288, 289, 305, 256, 302, 353, 325, 429, 309});
}

// The room's sprites: frame and depth, each drawn once, with the words that show it.
TEST(HibernationRoom, EachSpriteAtItsDepth) {
    const struct {
        // Each row holds the words to set, the sprite index under 501.7, and the expected frame
        // and depth.
        std::vector<std::pair<std::string, int32_t>> words;
        int32_t index, frame, depth;
    } rows[] = {
        {{}, 50, 1, 481},
        {{}, 50, 2, 481},
        {{}, 50, 3, 248},
        {{}, 1, 0, 0},  // the elevator door, shut
        {{{"boothSleeperVariant", 1}}, 6, 1, 2},
        {{{"shipPhase", 3}, {"boothSleeperVariant", 0}}, 8, 1, 2},  // nobody's scene 0, phase 3
        {{}, 2, 1, 10},                                             // the loop, on background 0
        {{{"rackEmptyTank", 1}}, 3, 1, 481},
        {{{"rackFullTank", 1}}, 3, 2, 481},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "501.7." << r.index << " frame " << r.frame);
        RoomGame game;
        // Entered from scene 1; the partner's scene 0 keeps the partner out of this room.
        game.EnterScene(501, r.words, 1);
        partnerActor.scene = 0;
        // The words are set again after entry, so the drawn frame sees the row's values even where
        // entering sets them itself.
        for (const auto& [word, value] : r.words) game.Word(word) = value;
        game.RunFrames(1);
        int found = 0;
        // Counts this index's sprites that show the row's frame. Exactly one must be drawn, and at
        // the row's depth.
        for (const DLREC& s : game.Sprites(MakeResourceNumber(501, 7, r.index)))
            if (s.fr == r.frame) {
                found++;
                EXPECT_EQ(s.Z, r.depth);
            }
        EXPECT_EQ(found, 1);
    }
}

// The room's hotspots as BLOOM meets them (WALKER's 4 and 5 are his booth's), the door shut
// and held open, the console by the phase.
TEST(HibernationRoom, EachHotspotsLabelAndWalk) {
    struct Row {
        std::vector<std::pair<std::string, int32_t>> words;
        bool doorOpen;
        HotspotRow row;
    };
    // Rows with this pair play as BLOOM. The others rely on activeCharacter being 0, which BLOOM's
    // tests put back.
    const std::pair<std::string, int32_t> bloom = {"activeCharacter", 1};
    const Row rows[] = {
        {{bloom}, false, {1, "ELEVATOR", nullptr, 364, 247, 5, 4}},
        {{bloom}, true, {1, "", &cursorArrowLeft, 316, 240, 5, 3}},
        {{bloom}, false, {2, "CRYO-BOOTH", nullptr, 190, 279, 6, 1}},
        {{}, false, {2, "BLOOM'S BOOTH", nullptr, 190, 279, 6, 1}},
        {{bloom}, false, {3, "CRYO-BOOTH", nullptr, 0, 0, -1, 0, 3}},
        {{}, false, {3, "CRYO-BOOTH", nullptr, 0, 0, -1, 0, 31}},
        {{bloom}, false, {4, "PANEL", nullptr, 190, 279, 6, 0x201}},
        {{bloom}, false, {5, "SCREEN", nullptr, 190, 279, 6, 0x101}},
        {{}, false, {5, "BLOOM'S BOOTH", nullptr, 190, 279, 6, 1}},
        {{bloom}, false, {6, "SLOTS", nullptr, 245, 345, 9, 5}},
        {{bloom, {"rackEmptyTank", 1}}, false, {7, "GAS TANK", nullptr, 245, 345, 9, 0x105}},
        {{bloom, {"rackFullTank", 1}}, false, {8, "GAS TANK", nullptr, 245, 345, 10, 0x205}},
        {{bloom}, false, {9, "CONSOLE", nullptr, 487, 300, 10, 0x106}},
        {{bloom, {"shipPhase", 5}}, false, {9, "CONSOLE", nullptr, 487, 300, 10, 0x306}},
        {{bloom, {"shipPhase", 1}}, false, {9, "CONSOLE", nullptr, 0, 0, -1, 0, 12}},
    };
    for (const Row& r : rows) {
        RoomGame game;
        game.EnterScene(501, r.words, 1);
        if (r.doorOpen) {
            // Door frame 19, with its time ten seconds ahead, holds the door open through the
            // check.
            hibernationDoorFrame = 19;
            hibernationDoorTime = GameTimeAdd(gameClock, 10 * 65536);  // held open
        }
        // Each row is checked with the point (353, 325) given to the helper.
        CheckHotspotRow(game, r.row, 353, 325);
    }
}

// From the cabin the hero is placed at the door (316, 240) and walks on to (364, 247) to face
// 11 there; out of the booth he stands before it at (190, 279) facing 6.
TEST(HibernationRoom, EachWayInPlacesThePlayer) {
    {
        RoomGame game;
        game.EnterScene(501, {}, 512);
        // The hero stands within 6 px of the door, while the walk on to (364, 247) is set only as
        // the destination.
        EXPECT_NEAR(playerActor.x, 316, 6);
        EXPECT_NEAR(playerActor.y, 240, 6);
        EXPECT_EQ(playerActor.destX, 364);
        EXPECT_EQ(playerActor.destY, 247);
        EXPECT_EQ(playerActor.destFacing, 11);
    }
    RoomGame game;
    game.EnterScene(501, {}, 516);
    // Placed exactly before the booth, with no walk.
    EXPECT_EQ(playerActor.x, 190.0f);
    EXPECT_EQ(playerActor.y, 279.0f);
    EXPECT_EQ(playerActor.facing, 6);
}

// The room's loop 501.7.2 runs frames 1 to 30 and round again, a frame every 1/15 s.
TEST(HibernationRoom, TheLoopRunsThirtyFramesAtFifteenASecond) {
    RoomGame game;
    game.EnterScene(501, {}, 1);
    // Frame 20 is due now, so the check starts mid-loop and must wrap from 30 back to 1.
    hibernationLoopFrame = 20;
    hibernationLoopTime = gameClock;
    // 4369 units a frame is 65536 / 15 truncated, one fifteenth of a second.
    ExpectAnimation(game, {MakeResourceNumber(501, 7, 2), 30, 1, 4369});
}

}  // namespace
