// Demo list reading, recording through the window procedure and playback
// through the input handler.
#include <vector>

#include "engine/cutscene.h"
#include "engine/game_clock.h"
#include "tests/engine/shell_test_env.h"

namespace {

std::vector<int32_t> cutscenesAsked;
void RecordCutscene(int32_t number) {
    cutscenesAsked.push_back(number);
}

class DemoTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        cutscenesAsked.clear();
        shellHooks.playCutscene = RecordCutscene;
    }
    void WriteList(const std::string& text) { EngineEnvWriteFile(root + "/QUILDEMO.LST", text); }
    void WriteDemo(int number, const std::vector<DemoInputEvent>& events, size_t extraBytes = 0) {
        std::string bytes;
        for (const DemoInputEvent& e : events) {
            for (uint32_t v : {e.time, e.message, e.wparam, e.lparam})
                for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
        }
        bytes.append(extraBytes, '\x7f');
        char name[32];
        std::snprintf(name, sizeof name, "/QDMO%03d.SAV", number);
        EngineEnvWriteFile(root + name, bytes);
    }
    // Steps playback as the main loop would, with the load carried out at once.
    void Step() {
        DemoStep();
        *shellHooks.saveLoadRequest = 0;
    }
};

TEST_F(DemoTest, ListLines) {
    struct Case {
        const char* line;
        int32_t want;
    } cases[] = {{"12abc", 12},
                 {"-5", -5},
                 {"", 0},
                 {"10001\n", 10001},
                 {"007", 7},
                 {"x9", 0},
                 {"99999999999999999", 999999999}};
    for (const Case& c : cases) EXPECT_EQ(ParseDemoListLine(c.line), c.want) << c.line;

    WriteList("12abc\n-5\n\n10001\n");
    demoState = demoListPending;
    ReadDemoList();
    ASSERT_EQ(demoListCount, 4);
    EXPECT_EQ(demoList[0], 12);
    EXPECT_EQ(demoList[1], -5);
    EXPECT_EQ(demoList[2], 0);
    EXPECT_EQ(demoList[3], 10001);
    EXPECT_EQ(demoState, demoPlaying);
    EXPECT_EQ(demoListIndex, -1);
}

TEST_F(DemoTest, MissingOrEmptyListEndsPlayback) {
    demoState = demoListPending;
    EXPECT_TRUE(DemoStep());
    EXPECT_EQ(demoState, demoNone);
    WriteList("");
    demoState = demoListPending;
    EXPECT_FALSE(DemoStep());  // the pass goes on with its frame
    EXPECT_EQ(demoState, demoNone);
}

TEST_F(DemoTest, CutsceneEntriesAndStepping) {
    WriteList("10001\n10003\n10000\n");
    WriteDemo(10000, {});
    demoState = demoListPending;
    Step();
    EXPECT_EQ(cutscenesAsked, std::vector<int32_t>{1});
    EXPECT_EQ(currentDemoNumber, 10001);
    DemoKeyDown(vkBack);  // back from the first entry: the last one
    EXPECT_EQ(demoStepBack, 1);
    Step();
    EXPECT_EQ(currentDemoNumber, 10000);  // demo number 10000, QDMO10000.SAV
    EXPECT_EQ(loadSlot, 10000);
    EXPECT_NE(demoRecordFile, nullptr);
    EXPECT_EQ(demoStepBack, 0);
}

TEST_F(DemoTest, SpaceSkipsAFilmEntryOnlyWhileItsFilmPlays) {
    WriteList("10002\n4\n");
    demoState = demoListPending;
    Step();
    cutsceneState = 2;
    DemoKeyDown(vkSpace);
    EXPECT_EQ(escapePressed, 1);
    escapePressed = 0;
    // The film over and handed back: its follow-up may be the menu, where Esc quits.
    demoState = demoPlaying;
    cutsceneState = 1002;
    DemoKeyDown(vkSpace);
    EXPECT_EQ(escapePressed, 0);
    cutsceneState = 0;
    currentDemoNumber = 4;
    DemoKeyDown(vkSpace);
    EXPECT_EQ(escapePressed, 0);
}

TEST_F(DemoTest, RecordedEventsReplayToTheSameRawInput) {
    OpenDevices();
    playTimeBase = 3;
    ASSERT_TRUE(StartDemoRecording(7));
    struct Input {
        int32_t clock;
        uint32_t message, wparam, lparam;
    } inputs[] = {
        {1000, msgMouseMove, 0, 40 | (50u << 16)},
        {2000, msgLButtonDown, 1, 0},
        {2000, msgLButtonUp, 0, 0},
        {9000, msgMouseMove, 0, 300 | (200u << 16)},
        {9500, msgKeyDown, 'S', 0},
        {9800, msgChar, 's', 0},
        {70000, msgRButtonDown, 2, 0},
    };
    for (const Input& in : inputs) {
        gameClock = in.clock;
        MainWindowProc(in.message, in.wparam, in.lparam);
    }
    MainWindowProc(msgPaint, 0, 0);       // not an input message: not recorded
    MainWindowProc(msgKeyDown, vkF6, 0);  // stops the recording, not recorded itself
    EXPECT_EQ(demoState, demoNone);
    MainWindowProc(msgMouseMove, 0, 0);  // the next message closes the file
    EXPECT_EQ(demoRecordFile, nullptr);
    EXPECT_EQ(EngineEnvReadFile(root + "/QDMO007.SAV").size(), 7u * 16);

    int32_t recordedMouseX = 300, recordedMouseY = 200;
    ResetInputState();
    WriteList("7\n");
    demoState = demoListPending;
    Step();  // list read, demo 7 opened, its load requested
    EXPECT_EQ(loadSlot, 7);
    gameClock = 0;
    for (int pass = 0; pass < 40 && demoRecordFile; ++pass) {
        Step();
        gameClock += 4096;
    }
    EXPECT_EQ(rawMouseX, recordedMouseX);
    EXPECT_EQ(rawMouseY, recordedMouseY);
    EXPECT_EQ(rawLeftClick, 1);
    EXPECT_EQ(rawPressX, 40);
    EXPECT_EQ(rawRightDown, 1);
    EXPECT_EQ(saveLoadKey, 1);
    EXPECT_EQ(charQueue[0], 's');
    EXPECT_EQ(demoState, demoPlaying);
}

TEST_F(DemoTest, OneEventPerPassAndTruncatedFilesEndAtTheLastWholeRecord) {
    WriteDemo(3, {{1, msgMouseMove, 0, 5}, {1, msgMouseMove, 0, 6}, {1, msgMouseMove, 0, 7}}, 9);
    WriteList("3\n");
    demoState = demoListPending;
    Step();
    gameClock = 1 << 20;  // every event is due
    Step();
    EXPECT_EQ(rawMouseX, 5);
    Step();
    EXPECT_EQ(rawMouseX, 6);
    Step();
    EXPECT_EQ(rawMouseX, 7);
    EXPECT_TRUE(DemoStep());  // the 9 stray bytes: the demo ends
    EXPECT_EQ(demoRecordFile, nullptr);
}

// Recorded at the play time the window procedure sees (the clock of the frame before), an
// event is replayed in the pass that sees the same play time, not one before: play time is
// the clock in 1/1024 s plus the save's whole seconds.
TEST_F(DemoTest, AnEventIsReplayedOnceThePlayTimeReachesItsTime) {
    playTimeBase = 2;
    WriteDemo(4, {{2 * 1024 + 100, msgMouseMove, 0, 11}});
    WriteList("4\n");
    demoState = demoListPending;
    Step();  // the list read, the demo's load requested and carried out
    playTimeBase = 2;
    gameClock = 100 * 64 - 1;
    Step();
    EXPECT_EQ(rawMouseX, 0) << "a unit before its time";
    gameClock = 100 * 64;
    Step();
    EXPECT_EQ(rawMouseX, 11);
}

TEST_F(DemoTest, PlaybackWaitsForFilmsAndLoads) {
    WriteDemo(2, {{1, msgMouseMove, 0, 9}});
    WriteList("2\n");
    demoState = demoListPending;
    DemoStep();
    EXPECT_EQ(*shellHooks.saveLoadRequest, 1);
    gameClock = 1 << 20;
    DemoStep();  // the load is still pending
    EXPECT_EQ(rawMouseX, 0);
    *shellHooks.saveLoadRequest = 0;
    cutsceneToPlay = 4;
    DemoStep();
    EXPECT_EQ(rawMouseX, 0);
    cutsceneToPlay = 0;
    DemoStep();
    EXPECT_EQ(rawMouseX, 9);
}

TEST_F(DemoTest, FailedRecordingStopsWithoutAMessage) {
    demoState = demoRecording;  // no file open
    MainWindowProc(msgKeyDown, 'A', 0);
    EXPECT_EQ(demoState, demoNone);
}

}  // namespace
