// The escape recorded as the demo maker records the third part (from the load of save 6, each
// message in a frame of its own) and played back from a list: the game's state frame by frame
// after the load is the same in the play and in its replay.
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
#include "scenes/first/vent_drones.h"
#include "state/save_request.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tests/support/scene_harness/scene_harness.h"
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

// The clock over the frames after a load of `slot` (recorded as a demo, when `record`).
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
        game.PressKey(vkF6, 0, false);
        CloseDemoFile();
    }
    return clock;
}

// A load frees every resource block, and each block the frames after it load from disk holds
// the clock a unit on. The notice shown while a demo is recorded must not add a load of its
// own, or the recording's clock runs ahead of its replay's (which shows no notice).
TEST(DemoRecording, ALoadWhileRecordingRunsTheClockOfAPlainLoad) {
    constexpr int32_t saved = 44;
    SceneHarness game({.scenes = {101}, .record = false});
    game.EnterScene(101);
    game.RunFrames(5);
    memorySnapshot = 0;
    saveSlot = saved;
    saveLoadRequest = saveLoadSave;
    ASSERT_GT(game.RunUntil([] { return saveLoadRequest == 0; }, 10, "the save"), 0);
    const std::vector<int32_t> plain = ClockAfterALoad(game, saved, false);
    const std::vector<int32_t> recorded = ClockAfterALoad(game, saved, true);
    EXPECT_EQ(recorded, plain);
}

// The escape recorded as the demo maker records a part, from the load of save 6, and played
// back from a list from the Random state the play had after the load: the drones, the robot,
// the hero and the clock are where they were in every frame up to film 4. (From another Random
// state they are not: an animation drawn otherwise loads another picture from disk in another
// frame, whose hold of the clock can cross a millisecond that the play's did not.)
TEST(EscapeReplay, TheRecordedEscapeReplaysFrameForFrameFromTheSameRandom) {
    Trace played, replayed;
    Trace* tracing = nullptr;
    bool replay = false;
    HarnessOptions o;
    o.demoParts = true;
    o.oneMessageAFrame = true;
    o.record = false;
    o.eachFrame = [&] {
        if (tracing == nullptr) return;
        if (!tracing->on && tracing->Loaded(replay)) {
            tracing->on = true;
            // The replay goes on from the Random state the play had after its load.
            if (replay) {
                randomState = played.frames[0].random;
                randomShift = played.frames[0].shift;
            }
        }
        if (tracing->on) tracing->frames.push_back(Now());
    };
    SceneHarness game(o);
    ASSERT_GT(game.RunUntil([] { return currentScene == 1; }, 600, "the main menu"), 0);
    const std::string save6 = game.Folder() + "/QUIL006.SAV";
    ASSERT_TRUE(fs::exists(save6));
    char name[24];
    std::snprintf(name, sizeof name, "/QUIL%03d.SAV", static_cast<int>(slot));
    fs::remove(game.Folder() + name);
    fs::copy_file(save6, game.Folder() + name);

    // The cursor where the demo's last move leaves it, as the part before leaves it for the
    // replay: what it points at shows, and a label's font loaded from disk holds the clock.
    game.Hover(330, 240);
    tracing = &played;
    ASSERT_TRUE(StartDemoRecording(slot));
    loadSlot = slot;
    memorySnapshot = 0;
    saveLoadRequest = saveLoadLoad;
    ASSERT_GT(
        game.RunUntil([] { return saveLoadRequest == 0 && currentScene == 117; }, 300, "the load"),
        0);
    const auto none = [] {};
    ASSERT_TRUE(escape_road::TheAliensTalk(game, none));
    ASSERT_TRUE(escape_road::EscapeIntoTheVents(game, none));
    ASSERT_TRUE(escape_road::ThroughTheVentsTo103(game, none));
    ASSERT_TRUE(escape_road::TheNecklaceOff(game, none));
    ASSERT_TRUE(escape_road::TheRobotAtItsStation(game, none));
    ASSERT_TRUE(escape_road::IntoTheContainer(game, none));
    // Films 4, 10 and 11 follow: the replay's input waits for them, the play's does not. The
    // frames compared end where film 4 begins.
    size_t stop = played.frames.size();
    while (stop > 0 && played.frames[stop - 1].scene == 5) stop--;
    ASSERT_TRUE(EndTheRecording(game)) << game.failure;
    tracing = nullptr;

    replay = true;
    tracing = &replayed;
    PlayBackOffAListOfItsOwn(game, slot);
    game.RunUntil([&] { return replayed.frames.size() >= played.frames.size(); },
                  static_cast<int>(played.frames.size()) + 12000, "the replay");
    tracing = nullptr;

    ASSERT_GE(replayed.frames.size(), stop);
    const size_t n = stop;
    size_t first = n;
    for (size_t i = 0; i < n && first == n; i++) {
        State a = played.frames[i], b = replayed.frames[i];
        a.random = b.random = 0;  // a draw for the looks may come a frame apart
        a.shift = b.shift = 0;
        if (!(a == b)) first = i;
    }
    if (first < n) {
        for (size_t i = first >= 5 ? first - 5 : 0; i < std::min(n, first + 5); i++)
            std::printf("frame %zu\n  played   %s\n  replayed %s\n", i,
                        Text(played.frames[i]).c_str(), Text(replayed.frames[i]).c_str());
    }
    EXPECT_EQ(first, n) << "the replay leaves the play at frame " << first << " of " << n;
    std::printf("frames: played %zu, replayed %zu\n  last played   %s\n  last replayed %s\n",
                played.frames.size(), replayed.frames.size(), Text(played.frames.back()).c_str(),
                Text(replayed.frames.back()).c_str());
}

}  // namespace
