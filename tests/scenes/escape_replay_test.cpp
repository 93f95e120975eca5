// The escape recorded as the demo maker records the third part (from the load of save 6, each
// message in a frame of its own, on through films 4, 10 and 11 into the colony) and played back
// from a list: from the Random state the play had after the load the game's state is the same
// frame by frame; from others the replay still reaches the colony's first arrival.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/demo.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "runtime/actors.h"
#include "runtime/game_tick.h"
#include "runtime/random.h"
#include "runtime/screen_effects.h"
#include "scenes/first/vent_drones.h"
#include "state/save_request.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/source_commit.h"
#include "tools/play/escape_road.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t slot = 43;  // no file of the set has it

// What decides where the drones, the robot and the hero are.
struct State {
    int32_t clock, scene, drone1[3], drone2[3], droneTimer, robot[4], robotTimer, fields;
    int32_t heroX, heroY, busy, walk, cursor, clicks;
    uint16_t random;
    int32_t shift;
    bool operator==(const State&) const = default;
};

State Now() {
    return State{.clock = gameClock,
                 .scene = currentScene,
                 .drone1 = {drone1X, drone1Y, drone1Heading},
                 .drone2 = {drone2X, drone2Y, drone2Heading},
                 .droneTimer = droneStepTimer,
                 .robot = {maintenanceRobotX, maintenanceRobotY, maintenanceRobotHeading,
                           maintenanceRobotRoute},
                 .robotTimer = maintenanceRobotStepTimer,
                 .fields = forceField1 * 1000 + forceField2 * 100 + forceField3 * 10 + forceField4,
                 .heroX = static_cast<int32_t>(playerActor.x * 16),
                 .heroY = static_cast<int32_t>(playerActor.y * 16),
                 .busy = IsActorBusy(playerActor) ? 1 : 0,
                 .walk = walkAction,
                 .cursor = cursorX * 1000 + cursorY,
                 .clicks = leftClickCount,
                 .random = randomState,
                 .shift = randomShift};
}

std::string Text(const State& s) {
    char t[300];
    std::snprintf(t, sizeof t,
                  "clock %d scene %d drones %d,%d h%d / %d,%d h%d timer %d robot %d,%d h%d r%d "
                  "timer %d fields %04d hero %d,%d busy %d walk %d cursor %d clicks %d random %u",
                  s.clock, s.scene, s.drone1[0], s.drone1[1], s.drone1[2], s.drone2[0], s.drone2[1],
                  s.drone2[2], s.droneTimer, s.robot[0], s.robot[1], s.robot[2], s.robot[3],
                  s.robotTimer, s.fields, s.heroX, s.heroY, s.busy, s.walk, s.cursor, s.clicks,
                  s.random);
    return t;
}

// The frames after the part's load, in the play (recording) or the replay.
struct Trace {
    std::vector<State> frames;
    bool on = false;
    bool Loaded(bool replay) const {
        return saveLoadRequest == 0 && currentScene == 117 &&
               (replay ? currentDemoNumber == slot && demoRecordFile != nullptr
                       : demoState == demoRecording);
    }
};

// The clock over the load's frame and the seven after it, with a load of `slot` requested
// before the next frame (a recording started first, when `record`).
std::vector<int32_t> ClockAfterALoad(SceneHarness& game, int32_t slot, bool record) {
    if (record) StartDemoRecording(slot);
    loadSlot = slot;
    memorySnapshot = 0;
    saveLoadRequest = saveLoadLoad;
    std::vector<int32_t> clock;
    for (int i = 0; i < 8; i++) {
        game.RunFrames(1);
        clock.push_back(gameClock);
    }
    if (record) {
        game.Hover(330, 240);  // an event at the end: its replay runs as long
        game.PressKey(vkF6, 0, false);
        CloseDemoFile();
    }
    return clock;
}

// A load frees every resource block, and the frames after it load them from disk. A load
// while a demo is recorded and the same load in its replay run the same clock: the notice
// shown while recording adds no load of its own, and in demo time a block read from disk
// holds the clock no more than one found in memory. Outside demo time the same load runs on
// the headless clock's own step.
TEST(DemoRecording, ALoadWhileRecordingRunsTheClockOfItsReplay) {
    constexpr int32_t saved = 44;
    SceneHarness game({.scenes = {101}, .frameMs = 20, .record = false});
    game.EnterScene(101);
    game.RunFrames(5);
    memorySnapshot = 0;
    saveSlot = saved;
    saveLoadRequest = saveLoadSave;
    ASSERT_GT(game.RunUntil([] { return saveLoadRequest == 0; }, 10, "the save"), 0);
    const std::vector<int32_t> plain = ClockAfterALoad(game, saved, false);
    const std::vector<int32_t> recorded = ClockAfterALoad(game, saved, true);
    for (size_t i = 1; i < plain.size(); i++) {
        EXPECT_NEAR(GameTimeDiff(plain[i], plain[i - 1]), 20 * 65.536, 66) << "plain, frame " << i;
        EXPECT_NEAR(GameTimeDiff(recorded[i], recorded[i - 1]), 33 * 65.536, 1)
            << "recorded, frame " << i;
    }

    // The replay: the list's entry opens the file and asks for the load; the clock from the
    // frame that carries it out.
    PlayBackOffAListOfItsOwn(game, saved);
    ASSERT_GT(game.RunUntil([] { return currentDemoNumber == saved && saveLoadRequest != 0; }, 10,
                            "the entry's load asked for"),
              0);
    std::vector<int32_t> replayed;
    for (int i = 0; i < 8; i++) {
        game.RunFrames(1);
        replayed.push_back(gameClock);
    }
    EXPECT_EQ(replayed, recorded);
}

// Save 6 copied into `slot`, the game at the main menu.
void SaveSixInTheSlot(SceneHarness& game) {
    ASSERT_GT(game.RunUntil([] { return currentScene == 1; }, 600, "the main menu"), 0);
    const std::string save6 = game.Folder() + "/QUIL006.SAV";
    ASSERT_TRUE(fs::exists(save6));
    char name[24];
    std::snprintf(name, sizeof name, "/QUIL%03d.SAV", static_cast<int>(slot));
    fs::remove(game.Folder() + name);
    fs::copy_file(save6, game.Folder() + name);
    // The cursor where a demo's last move leaves it, as the part before leaves it for the
    // replay: what it points at shows, and a label's font loaded from disk holds the clock.
    game.Hover(330, 240);
}

// The escape's stages from the aliens' talk in 117 to the colony's first arrival in 301.
bool TheEscapeToTheColony(SceneHarness& game) {
    const auto none = [] {};
    bool discAsked = false;
    return escape_road::TheAliensTalk(game, none) && escape_road::EscapeIntoTheVents(game, none) &&
           escape_road::ThroughTheVentsTo103(game, none) &&
           escape_road::TheNecklaceOff(game, none) &&
           escape_road::TheRobotAtItsStation(game, none) &&
           escape_road::IntoTheContainer(game, none) &&
           escape_road::IntoTheColony(game, none, &discAsked) &&
           game.Check(discAsked, "the second disc asked for and OK clicked");
}

// A Random state: its 16-bit word and the shift of its next draw.
struct RandomState {
    uint16_t state;
    int32_t shift;
};

// The escape recorded as the demo maker records a part, from the load of save 6 to the colony's
// first arrival, and played back off a list of its own, each replay from the load of the save:
// - from the Random state the play had after the load, the drones, the robot, the hero and the
//   clock are where they were in every frame up to film 4;
// - from four other Random states, one a run in turn (an animation drawn otherwise loads other
//   pictures in other frames, and a load's hold of the clock can cross a millisecond the play's did
//   not, so the clock, and with it the comm.link's handshake, runs apart) each replay still reaches
//   301 with no game over and no fatal error, before the file runs out.
TEST(EscapeReplay, TheRecordedEscapeReplaysToTheColonyFromOtherRandomStates) {
    Trace played, replayed;
    Trace* tracing = nullptr;
    bool replay = false;
    const RandomState* from = nullptr;  // the Random state a replay starts from
    HarnessOptions o;
    o.demoParts = true;
    o.oneMessageAFrame = true;
    o.record = false;
    o.eachFrame = [&] {
        if (tracing == nullptr) return;
        if (!tracing->on && tracing->Loaded(replay)) {
            tracing->on = true;
            if (from != nullptr) {
                randomState = from->state;
                randomShift = from->shift;
            }
        }
        if (tracing->on) tracing->frames.push_back(Now());
    };
    SceneHarness game(o);
    ASSERT_NO_FATAL_FAILURE(SaveSixInTheSlot(game));
    tracing = &played;
    ASSERT_TRUE(StartDemoRecording(slot));
    loadSlot = slot;
    memorySnapshot = 0;
    saveLoadRequest = saveLoadLoad;
    ASSERT_GT(
        game.RunUntil([] { return saveLoadRequest == 0 && currentScene == 117; }, 300, "the load"),
        0);
    ASSERT_TRUE(TheEscapeToTheColony(game)) << game.failure;
    tracing = nullptr;
    // Films 4, 10 and 11 follow the container: the replay's input waits for them, the play's
    // does not. The frames compared end where film 4 begins.
    size_t film4 = 0;
    while (film4 < played.frames.size() && played.frames[film4].scene != 5) film4++;
    ASSERT_TRUE(EndTheRecording(game)) << game.failure;
    const auto frames = static_cast<int>(played.frames.size());

    // A replay off the list from the load of the save, until 301 or a game over.
    const auto Replay = [&](Trace& trace) {
        game.Hover(330, 240);
        trace = Trace{};
        replay = true;
        tracing = &trace;
        PlayBackOffAListOfItsOwn(game, slot);
        game.RunUntil([&] { return trace.on; }, 300, "the replay's load");
        game.RunUntil([] { return currentScene == 301 || gameOverLine != 0; }, frames + 300,
                      "the replay in the colony");
        tracing = nullptr;
        EXPECT_EQ(currentScene, 301);
        EXPECT_EQ(gameOverLine, 0);
        EXPECT_TRUE(demoRecordFile != nullptr) << "the colony before the file ran out";
        EXPECT_EQ(closingAfterError, 0) << errorText;
        // The list would start the demo again once its file ran out.
        demoState = demoNone;
        CloseDemoFile();
    };

    {
        SCOPED_TRACE("from the Random state of the play");
        const RandomState same{played.frames[0].random, played.frames[0].shift};
        from = &same;
        Replay(replayed);
        ASSERT_GE(replayed.frames.size(), film4);
        size_t first = film4;
        for (size_t i = 0; i < film4 && first == film4; i++) {
            State a = played.frames[i], b = replayed.frames[i];
            a.random = b.random = 0;  // a draw for the looks may come a frame apart
            a.shift = b.shift = 0;
            if (!(a == b)) first = i;
        }
        for (size_t i = first >= 5 ? first - 5 : 0; first < film4 && i < first + 5; i++)
            std::printf("frame %zu\n  played   %s\n  replayed %s\n", i,
                        Text(played.frames[i]).c_str(), Text(replayed.frames[i]).c_str());
        EXPECT_EQ(first, film4) << "the replay leaves the play at frame " << first << " of "
                                << film4;
    }
    // One of the four a run, the next with each commit (QUIL_EVERY_VARIANT=1: all four).
    constexpr RandomState others[] = {{7, 7}, {1234, 2}, {40503, 3}, {100, 4}};
    for (int i = 0; i < 4; i++) {
        if (!VariantThisRun(i, 4)) continue;
        const RandomState& other = others[i];
        SCOPED_TRACE("from Random " + std::to_string(other.state) + ", shift " +
                     std::to_string(other.shift));
        from = &other;
        Trace trace;
        Replay(trace);
        EXPECT_NE(trace.frames.at(0).random, played.frames[0].random);
    }
}

// The escape played as the demo maker plays it, a message a frame, from the load of save 6 on
// from two Random states: the colony's first arrival with no game over.
TEST(EscapeWalkthrough, AsTheDemoMakerPlaysIt) {
    for (const RandomState& r : {RandomState{4, 0}, RandomState{40503, 5}}) {
        SCOPED_TRACE("Random from " + std::to_string(r.state));
        SceneHarness game(AsTheDemoMaker(r.state, false));
        ASSERT_NO_FATAL_FAILURE(SaveSixInTheSlot(game));
        loadSlot = slot;
        memorySnapshot = 0;
        saveLoadRequest = saveLoadLoad;
        ASSERT_GT(game.RunUntil([] { return saveLoadRequest == 0 && currentScene == 117; }, 300,
                                "the load"),
                  0);
        randomState = r.state;
        randomShift = r.shift;
        ASSERT_TRUE(TheEscapeToTheColony(game)) << game.failure;
        EXPECT_EQ(gameOverLine, 0);
        EXPECT_EQ(closingAfterError, 0) << errorText;
    }
}

}  // namespace
