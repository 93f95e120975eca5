// Demo time: a demo recorded through the game's own path (F5 in the quick-load corner under
// /enablerecorddemo, F6) at one step of the headless clock plays back at another to the same
// milestones; and a demo handed over by Esc leaves the clock where it stood, so a timer set
// during the demo comes when its time does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/demo.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "frontend/main_menu_words.h"
#include "platform/window.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "runtime/screen_effects.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/robot_room_words.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tools/play/first_chapter_road.h"

namespace {

// A slot with no save: its load is a new game, and its demo file is the test's own.
constexpr int32_t demoSlot = 42;

// What a demo's play reached: the scenes entered in turn and the items held at its end.
struct Milestones {
    std::vector<int32_t> scenes;
    std::vector<int32_t> items;
};

void NoteScene(Milestones& m) {
    if (m.scenes.empty() || m.scenes.back() != currentScene) m.scenes.push_back(currentScene);
}

std::vector<int32_t> Items() {
    return std::vector<int32_t>(inventoryList, inventoryList + inventoryCount);
}

// Where each frame's scene goes while a play is watched.
Milestones* watched = nullptr;

HarnessOptions Recorder(uint32_t frameMs) {
    HarnessOptions o = AsTheDemoMaker(4, false);
    o.frameMs = frameMs;
    o.switches = "/enablerecorddemo";
    o.eachFrame = [] {
        if (watched != nullptr && saveLoadRequest == 0 && currentScene > 100) NoteScene(*watched);
    };
    return o;
}

// Recorded at 50 ms a frame outside demo time, played back at 16: the new game's first rooms
// up to the medical room, scene by scene, with the same items in the end.
TEST(DemoTime, ARecordingMadeAtOneStepPlaysBackAtAnother) {
    Milestones recorded;
    std::string demo;  // the file the recording wrote
    {
        SceneHarness game(Recorder(50));
        game.RunUntil([] { return currentScene == 1 && menuFadeStep == 0; }, 600, "the main menu");
        // The slot typed into the quick-load corner, F5 there: the recording starts with the
        // load (F5 stays down: its release would be recorded before the load).
        game.Hover(5, 5);
        for (char digit : std::to_string(demoSlot)) game.PressKey(digit, digit);
        game.PressKey(vkF5, 0, false);
        ASSERT_EQ(demoState, demoRecording);
        game.RunUntil([] { return saveLoadRequest == 0 && currentScene == 101; }, 100,
                      "the new game's load");
        ASSERT_TRUE(DemoClockOn());
        watched = &recorded;
        ASSERT_TRUE(first_road::IntoTheMedicalRoom(game, [] {})) << game.failure;
        watched = nullptr;
        recorded.items = Items();
        ASSERT_TRUE(EndTheRecording(game));
        EXPECT_FALSE(DemoClockOn());
        std::ifstream in(game.Folder() + "/QDMO042.SAV", std::ios::binary);
        demo.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GE(recorded.scenes.size(), 3u);

    Milestones played;
    SceneHarness game(Recorder(16));
    game.RunUntil([] { return currentScene == 1 && menuFadeStep == 0; }, 600, "the main menu");
    ASSERT_GE(demo.size(), 160u);
    std::ofstream(game.Folder() + "/QDMO042.SAV", std::ios::binary) << demo;
    game.Hover(5, 5);  // where the recording's pointer stood when its load came
    PlayBackOffAListOfItsOwn(game, demoSlot);
    bool playing = false;
    game.RunUntil(
        [&] {
            if (demoRecordFile != nullptr && saveLoadRequest == 0 && currentScene > 100) {
                playing = true;
                watched = &played;
            }
            if (playing && demoRecordFile == nullptr) {
                watched = nullptr;
                played.items = Items();
                return true;
            }
            return false;
        },
        40000, "the demo played out");
    EXPECT_EQ(played.scenes, recorded.scenes);
    EXPECT_EQ(played.items, recorded.items);
    EXPECT_EQ(closingAfterError, 0) << errorText;
}

// D1 from the DEMO button, handed over by Esc once the ring lock is open under fire: the
// drone's death, set for 10 s later during the demo, comes at the first frame past its time
// on the clock that goes on from the demo's without a jump.
TEST(DemoTime, EscHandsOverAndATimerSetDuringTheDemoComesWhenItsTimeDoes) {
    // As the list's test plays it at 33 ms a frame (the same draws before the demo).
    HarnessOptions o;
    o.demoParts = true;
    o.record = false;
    SceneHarness game(o);
    game.RunUntil([] { return currentScene == 1 && menuFadeStep == 0; }, 600, "the main menu");
    game.ClickHotspot(1);
    game.RunUntil([] { return menuPage == 2 && subFadeStep == 0; }, 60, "the new-game page");
    game.ClickAt(480, 260);
    ASSERT_EQ(demoState, demoListPending);
    ASSERT_GT(game.RunUntil(
                  [] {
                      return currentDemoNumber == 10000 && demoRecordFile != nullptr &&
                             pendingGameOverLine == ringDroneDeathLine;
                  },
                  40000, "the ring lock opened under fire"),
              0);
    const int32_t deadline = gameOverTime;
    game.RunFrames(30);
    ASSERT_EQ(pendingGameOverLine, ringDroneDeathLine);
    ASSERT_TRUE(DemoClockOn());

    int32_t before = gameClock;
    game.PressKey(vkEscape, 0, false);
    EXPECT_EQ(demoState, demoNone) << "Esc hands the game over";
    EXPECT_FALSE(DemoClockOn());
    int frames = 0;
    while (pendingGameOverLine != 0 && frames < 600) {
        const int32_t d = GameTimeDiff(gameClock, before);
        EXPECT_GE(d, 0) << "frame " << frames << " after the hand-over";
        EXPECT_LE(d, 2 * 2163) << "frame " << frames << " after the hand-over";
        EXPECT_LE(GameTimeDiff(gameClock, deadline), 0) << "the death is late";
        before = gameClock;
        game.RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(pendingGameOverLine, 0) << "the death never came";
    EXPECT_EQ(gameOverLine, ringDroneDeathLine);
    EXPECT_GT(GameTimeDiff(gameClock, deadline), 0) << "the death came early";
    EXPECT_GT(frames, 30) << "the death came at once";
    EXPECT_EQ(closingAfterError, 0) << errorText;
}

// What scripts read of the music and the sounds after one frame.
struct HeardFrame {
    ResourceNumber playing, queued;
    int32_t theme, piecesPlayed, pieceIndex, soundStatus;
    bool operator==(const HeardFrame&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HeardFrame& f) {
    return out << "{playing " << f.playing << ", queued " << f.queued << ", theme " << f.theme
               << ", pieces " << f.piecesPlayed << ", index " << f.pieceIndex << ", sound "
               << f.soundStatus << "}";
}

// 110 recorded from its own save's load with the sound thread running, on a host whose passes
// take 20 to 80 ms (drawn from `hostSeed`): theme 155 asked for, and the lever's sound played
// once every 20 frames. What each frame of the recording read.
std::vector<HeardFrame> HeardInDemoTime(uint32_t hostSeed) {
    auto host = std::make_shared<SlowHost>();
    host->Seed(hostSeed);
    HarnessOptions o;
    o.scenes = {110};
    o.soundThread = true;
    o.passMs = [host] { return host->PassMs(); };
    SceneHarness game(o);
    game.EnterScene(110);
    game.RunFrames(30);  // the host's own music meanwhile, at its own pace
    // The save the recording starts from holds the same music words in every round.
    medleyPart = previousMedleyPart = earlierMedleyPart = medleyPiecesLeft = 0;
    savedMusicTheme = 1;
    std::vector<HeardFrame> frames;
    if (!RecordFromTheLoadOf(game, demoSlot, "music in demo time", 110)) return frames;
    EXPECT_TRUE(DemoClockOn());
    SetMusicTheme(155);
    for (int frame = 0; frame < 150; ++frame) {
        if (frame % 20 == 0) PlaySoundEffect(robotRoomLeverSound, 0, -1, 0, soundOnce);
        game.RunFrames(1);
        frames.push_back({playingMusic, queuedMusic.load(), musicTheme, themePiecesPlayed,
                          themePieceIndex, GetSoundStatus(robotRoomLeverSound)});
    }
    CloseDemoFile();
    demoState = demoNone;
    return frames;
}

// The music's pieces and the sounds' ends follow demo time while a demo records or plays, not
// the host's audio: two recordings on hosts of other paces read the same, frame by frame, as
// the pieces played move theme 155 on to 154 and the medley (1).
TEST(DemoTime, TheMusicAndTheSoundsFollowDemoTimeWhateverTheHost) {
    const std::vector<HeardFrame> first = HeardInDemoTime(7);
    const std::vector<HeardFrame> second = HeardInDemoTime(4242);
    ASSERT_EQ(first.size(), 150u);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "frame " << i;
    std::vector<int32_t> themes;
    for (const HeardFrame& f : first)
        if (themes.empty() || themes.back() != f.theme) themes.push_back(f.theme);
    EXPECT_EQ(themes, (std::vector<int32_t>{155, 154, 1}));
    // The lever's sound lasts 250 ms: heard 33 to 231 ms after each request, 7 frames of 20.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].soundStatus, i % 20 < 7 ? 1 : 0) << "frame " << i;
}

}  // namespace
