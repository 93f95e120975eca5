// The idle pass: its order, the game frame, save and load, the cutscene frame
// and the frame statistics.
#include <cstring>
#include <vector>

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/game_clock.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/film.h"
#include "tests/engine/shell_test_env.h"
#include "tests/support/avi_writer.h"

namespace {

class MainLoopTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        OpenDevices();
        calls.clear();
        sceneResult = 1;
        sceneCount = saveCount = 0;
        typedSeen.clear();
        shellHooks.runScene = FakeScene;
        shellHooks.saveGame = FakeSave;
    }
    static std::vector<int32_t> typedSeen;
    static std::vector<const char*> calls;
    static int32_t sceneResult, sceneCount, saveCount;
    static int32_t FakeScene() {
        calls.push_back("scene");
        ++sceneCount;
        typedSeen.push_back(typedChar);
        gameClock += 1024;  // 64 frames a second
        return sceneResult;
    }
    static int32_t FakeSave() {
        calls.push_back("save");
        ++saveCount;
        return 0x1234;
    }
};
std::vector<int32_t> MainLoopTest::typedSeen;
std::vector<const char*> MainLoopTest::calls;
int32_t MainLoopTest::sceneResult, MainLoopTest::sceneCount, MainLoopTest::saveCount;

TEST_F(MainLoopTest, NegativeSceneResultIsAFatalErrorAndShowsNothing) {
    sceneResult = -3;
    EXPECT_TRUE(IdlePass());
    EXPECT_NE(ErrorLog().find("MAIN LOOP ERR.CODE -3"), std::string::npos);
    EXPECT_EQ(framesPresented, 0);
    EXPECT_EQ(closingAfterError, 1);
    IdlePass();  // from now on only messages are pumped
    EXPECT_EQ(sceneCount, 1);
}

TEST_F(MainLoopTest, FramesArePresentedOnlyForPositiveResults) {
    sceneResult = 0;
    IdlePass();
    EXPECT_EQ(framesPresented, 0);
    sceneResult = 1;
    uint32_t before = platPrimaryUpdates;
    IdlePass();
    EXPECT_EQ(framesPresented, 1);
    EXPECT_GT(platPrimaryUpdates, before);
}

TEST_F(MainLoopTest, LoadWaitsForAPendingSceneChange) {
    *shellHooks.saveLoadRequest = 1;
    currentScene = 4;
    nextScene = 5;
    IdlePass();
    EXPECT_EQ(saveCount, 0);
    EXPECT_EQ(*shellHooks.saveLoadRequest, 1);
    nextScene = 0;  // a scene below 1: the load runs at once
    IdlePass();
    EXPECT_EQ(saveCount, 1);
    EXPECT_EQ(saveResultLine, 0x1234);
    EXPECT_EQ(*shellHooks.saveLoadRequest, 0);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_STREQ(calls[calls.size() - 2], "save");  // before the frame of the same pass
}

TEST_F(MainLoopTest, EscapeSaveReturnsToTheMenuWithoutALine) {
    *shellHooks.saveLoadRequest = 2;
    escapePressed = 2;
    currentScene = nextScene = 40;
    IdlePass();
    EXPECT_EQ(nextScene, 1);
    EXPECT_EQ(saveResultLine, 0);
    EXPECT_EQ(escapePressed, 0);
}

TEST_F(MainLoopTest, OneTypedCharacterIsPoppedPerFrame) {
    for (int c = 'a'; c < 'a' + 3; ++c) HandleInputMessage(msgChar, c, 0);
    for (int i = 0; i < 4; ++i) IdlePass();
    EXPECT_EQ(typedSeen, (std::vector<int32_t>{'a', 'b', 'c', 0}));
    EXPECT_EQ(typedChar, 0);
}

TEST_F(MainLoopTest, QuitPostsACloseAndDropsTheStatisticsWithoutShift) {
    IdlePass();
    IdlePass();
    IdlePass();
    quitRequest = 1;
    IdlePass();
    EXPECT_EQ(framesPresented, 0);
    PlatMessage m;
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    EXPECT_EQ(m.message, msgClose);
}

TEST_F(MainLoopTest, FrameRatesCountFromTheFirstFullWindow) {
    for (int i = 0; i < 63; ++i) IdlePass();
    EXPECT_EQ(frameTime64, 0x10000000);
    EXPECT_EQ(frameTime128, 0x20000000);
    for (int i = 0; i < 65; ++i) IdlePass();
    EXPECT_EQ(framesPresented, 128);
    EXPECT_EQ(frameTime64, 64 * 1024);
    EXPECT_EQ(frameTime128, 128 * 1024);
}

// The exit statistics' frame windows on a clock that a load restarts (the frame count with it)
// and that demo time steps on a count of its own: a window across either gives no figure, and
// the marks start again where the clock went on from.
TEST_F(MainLoopTest, FrameWindowsStartAgainWhereTheClockIsRestored) {
    shellHooks.runScene = [] {
        UpdateGameClock();
        return 1;
    };
    platClockStepMs = 16;
    auto run = [](int passes) {
        for (int i = 0; i < passes; ++i) {
            PlatLoopPass();
            IdlePass();
        }
    };
    auto frames = [](int count, uint32_t ms) {
        return static_cast<int32_t>(count * ms * 65536 / 1000);
    };
    run(300);
    const int32_t hostWindow = frameTime128;
    EXPECT_NEAR(hostWindow, frames(128, 16), 2);
    EXPECT_NEAR(frameTime64, frames(64, 16), 2);

    // A load 44 frames after the last mark: the clock goes on from 4096, the frames from 0.
    RestartGameClock(4096);
    gameClock = 4096;
    framesPresented = 0;
    run(127);
    EXPECT_EQ(frameTime128, hostWindow) << "no window complete since the load";
    run(1);
    // The load's own pass is the first frame, on the restored clock.
    EXPECT_GE(frameTime128, frames(127, 16) - 2);
    EXPECT_LE(frameTime128, frames(128, 16) + 2);
    EXPECT_GE(frameTime64, frames(63, 16) - 2);
    EXPECT_LE(frameTime64, frames(64, 16) + 2);
    const int32_t afterLoad = frameTime128;

    // Demo time 30 frames into the next window: that window gives no figure, the next one
    // counts demo time's steps.
    run(30);
    demoRecordFile = PlatOpenFile("QDMO001.SAV", "wb");
    ASSERT_NE(demoRecordFile, nullptr);
    demoState = demoRecording;
    run(98);
    EXPECT_EQ(framesPresented, 256);
    EXPECT_EQ(frameTime128, afterLoad) << "the window across demo time's start";
    run(128);
    EXPECT_NEAR(frameTime128, frames(128, kDemoStepMs), 2);
    EXPECT_NEAR(frameTime64, frames(64, kDemoStepMs), 2);
    demoState = demoNone;
    CloseDemoFile();
    platClockStepMs = 0;
}

TEST_F(MainLoopTest, BusyBackBufferSkipsAndALostOneEndsAtOnce) {
    backBuffer->busyCount = 1;
    EXPECT_TRUE(IdlePass());
    EXPECT_EQ(sceneCount, 0);
    EXPECT_EQ(endedAtOnce, 0);
    backBuffer->failLock = prSurfaceLost;
    EXPECT_FALSE(IdlePass());
    EXPECT_FALSE(PlatDisplayExists());
    EXPECT_EQ(endedAtOnce, 1);  // main() reports a failure whatever WinMain returns
}

TEST_F(MainLoopTest, InactiveWindowRunsNoFrame) {
    windowActive = 0;
    IdlePass();
    EXPECT_EQ(sceneCount, 0);
}

TEST_F(MainLoopTest, CutsceneFrameVolumeKeysAreClamped) {
    cutsceneState = 1000;  // over: only the hand-back runs
    aviVolume = -2800;
    struct Case {
        int32_t* step;
        int32_t value;
        int32_t want;
    } cases[] = {{&aviVolumeStep, -500, -3000},
                 {&soundVolumeStep, -1, -3000},
                 {&musicVolumeStep, 500, -2500},
                 {&aviVolumeStep, 500, -2000}};
    for (const Case& c : cases) {
        *c.step = c.value;
        IdlePass();
        EXPECT_EQ(aviVolume, c.want);
        EXPECT_EQ(aviVolumeStep | soundVolumeStep | musicVolumeStep, 0);
    }
    aviVolume = -500;
    aviVolumeStep = 500;
    musicVolumeStep = -500;  // the music step wins over the film step
    IdlePass();
    EXPECT_EQ(aviVolume, -1000);
    EXPECT_EQ(sceneCount, 0);
}

// A begun film: the first cutscene frame blacks the screen and starts the film, whose pictures
// then come 90 rows down; its end adds 1000 and closes it in the same pass.
TEST_F(MainLoopTest, TheFirstCutsceneFrameStartsTheFilm) {
    AviFilmLayout layout;
    layout.frames = 6;
    layout.audioRate = 0;
    ASSERT_TRUE(WriteAviFilm(root + "/FILM.AVI", layout));
    PlatFilm* probe = nullptr;
    if (PlatFilmOpen("FILM.AVI", &probe) == prNotSupported) GTEST_SKIP() << "no film decoder";
    PlatFilmClose(probe);
    PlatUseVirtualClock(true);
    ASSERT_EQ(PlatFillSurface(primarySurface, nullptr, 0xFFFF, bfWait), prOk);
    ASSERT_EQ(BeginCutscene("FILM.AVI", 901), 1);
    IdlePass();
    EXPECT_EQ(cutsceneFirstFrame, 0);
    uint16_t corner;
    std::memcpy(&corner, primarySurface->pixels, 2);
    EXPECT_EQ(corner, 0);  // above the film: black
    int32_t passes = 0;
    bool pictureShown = false;  // a pixel of the film's rows, which start 90 rows down
    while (cutsceneState < 1000 && passes < 200) {
        PlatStepVirtualTicks(20);
        IdlePass();
        for (int y = 90; y < 106; y++) {
            for (int x = 0; x < 64; x++) {
                uint16_t p;
                std::memcpy(&p, primarySurface->pixels + y * primarySurface->pitch + 2 * x, 2);
                pictureShown = pictureShown || p != 0;
            }
        }
        passes++;
    }
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(cutsceneState, 1901);
    EXPECT_EQ(currentCutscene, nullptr);
    EXPECT_EQ(sceneCount, 0);
}

TEST_F(MainLoopTest, SkippedTrailerEndsTheProgram) {
    trailerMode = 1;
    cutsceneState = 7;  // no film record: the player has nothing open
    escapePressed = 1;
    shiftHeld = 1;
    IdlePass();
    EXPECT_GE(cutsceneState, 1000);
    EXPECT_EQ(quitRequest, 1);
    EXPECT_EQ(shiftHeld, 0);
    EXPECT_EQ(escapePressed, 0);
}

// Demo time in the idle pass: while a demo is recorded, or played with its file open, each
// pass is one 33 ms step of the game clock whatever the host's clock step, and the headless
// clock steps 33 ms with it; outside demo time both follow the host's step, and the clock goes
// into demo time and out of it without a jump. Going in (and only that) starts the game's
// draws again.
TEST_F(MainLoopTest, ADemoRunsOnFixedStepsAtAnyHostStep) {
    static std::vector<int32_t> clocks;
    static int drawsRestarted = 0;
    shellHooks.demoTimeStarts = [] { drawsRestarted++; };
    shellHooks.runScene = [] {
        UpdateGameClock();
        clocks.push_back(gameClock);
        return 1;
    };
    struct Case {
        uint32_t hostStep;
        int32_t state;  // demoRecording or demoPlaying
    } cases[] = {{16, demoRecording}, {20, demoPlaying}, {33, demoRecording}, {50, demoPlaying}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostStep);
        drawsRestarted = 0;
        platClockStepMs = c.hostStep;
        const int32_t hostUnits = static_cast<int32_t>(c.hostStep * 65536 / 1000);
        // Runs `passes` passes; each clock step and host step must lie in its range.
        auto run = [&](int passes, int32_t leastUnits, int32_t mostUnits, uint32_t hostMs) {
            for (int pass = 0; pass < passes; ++pass) {
                const uint32_t host = PlatTickCount();
                const int32_t before = gameClock;
                clocks.clear();
                PlatLoopPass();
                IdlePass();
                ASSERT_EQ(clocks.size(), 1u);
                const int32_t d = GameTimeDiff(gameClock, before);
                EXPECT_GE(d, leastUnits) << "pass " << pass;
                EXPECT_LE(d, mostUnits) << "pass " << pass;
                if (pass > 0) {
                    EXPECT_EQ(PlatTickCount() - host, hostMs) << "pass " << pass;
                }
            }
        };
        run(4, hostUnits - 66, hostUnits + 66, c.hostStep);
        if (c.state == demoPlaying) {
            // One event, far off: it waits while the demo plays.
            EngineEnvWriteFile(
                root + "/QDMO001.SAV",
                std::string("\x00\xFF\xFF\xFF\x00\x02\x00\x00", 8) + std::string(8, '\0'));
            demoRecordFile = PlatOpenFile("QDMO001.SAV", "rb");
        } else {
            demoRecordFile = PlatOpenFile("QDMO001.SAV", "wb");
        }
        ASSERT_NE(demoRecordFile, nullptr);
        demoState = c.state;
        EXPECT_EQ(drawsRestarted, 0);
        run(1, 0, hostUnits + 66, c.hostStep);  // in from the host's time
        EXPECT_EQ(drawsRestarted, 1);
        run(20, 2162, 2163, 33);
        EXPECT_TRUE(DemoClockOn());
        // Esc hands a played demo over; F6 ends a recording.
        if (c.state == demoPlaying) DemoKeyDown(vkEscape);
        demoState = demoNone;
        run(1, 0, 2163, 33);  // out again from the demo's time
        run(4, hostUnits - 66, hostUnits + 66, c.hostStep);
        EXPECT_FALSE(DemoClockOn());
        EXPECT_EQ(drawsRestarted, 1);
        CloseDemoFile();
    }
}

TEST_F(MainLoopTest, DemoListOfMissingFilesStillDrawsEveryFrame) {
    EngineEnvWriteFile(root + "/QUILDEMO.LST", "5\n6\n");
    demoState = demoListPending;
    IdlePass();  // reads the list
    for (int i = 0; i < 10; ++i) IdlePass();
    EXPECT_GE(sceneCount, 10);
    EXPECT_EQ(demoState, demoPlaying);
}

}  // namespace
