/*
 * Drives RunScene through the SceneRunnerTest fixture and checks what scene scripts saw or what
 * the runner left in the engine's globals. Most tests register RecordingScript, which copies the
 * input globals into `seen` once per tick, so `seen[i]` is the i-th tick since Enter. Input goes
 * through Move, Press and Release, and each Frame steps the virtual clock before running. The last
 * group registers enter, script and leave callbacks that append to `calls`, which shows the order
 * of a scene change. `seen`, `consumeDrag`, `calls` and `leaveResult` are shared by all tests and
 * reset in SetUp.
 */
#include "runtime/scene_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/game_clock.h"
#include "engine/switches.h"
#include "engine/zone_map.h"
#include "runtime/scene_runner_words.h"
#include "tests/runtime/scene_runner_test_env.h"

namespace {

// What the scene script saw, frame by frame.
struct Seen {
    // The fields are filled in the brace order of RecordingScript, so a new field must be added in
    // the same place in both.
    int32_t leftClick, x, y, hotspot, drag, parkedLeftClick, held;
};
// Indexes count ticks from the latest clear, which is why the drag cases clear it before each
// Enter.
std::vector<Seen> seen;
bool consumeDrag;  // the script accepts a drag it sees running

// Each call appends one snapshot and returns 0. When consumeDrag is set and a drag is running, it
// sets dragConsumed, which the drag tests see as the release click being dropped.
int32_t RecordingScript() {
    seen.push_back(
        {leftClick, cursorX, cursorY, cursorHotspot, dragState, parkedLeftClick, leftButtonHeld});
    if (consumeDrag && dragState == 1) dragConsumed = 1;
    return 0;
}

// Scenes 50 and 150 share a colour and a script, so only their numbers differ. 50 lies below the
// drag threshold of 100 and 150 above it.
class RunSceneTest : public SceneRunnerTest {
protected:
    void SetUp() override {
        SceneRunnerTest::SetUp();
        seen.clear();
        consumeDrag = false;
        for (int scene : {50, 150}) {
            AddScene(scene, 0x1234);
            RegisterScene(registry, scene, nullptr, RecordingScript);
        }
        // Install has to follow AddScene, or the scenes' resources never reach root.
        Install();
    }
    // Press at (100, 200), move to (300, 200), release: one frame after each.
    void PressMoveRelease() {
        // Together with Enter's own tick this gives four snapshots: [0] entry, [1] pressed, [2]
        // moved, [3] released.
        Move(100, 200);
        Press();
        Frame();
        Move(300, 200);
        Frame();
        Release();
        Frame();
    }
};

TEST_F(RunSceneTest, ClickBelowScene100IsReportedAtThePressPoint) {
    ASSERT_EQ(Enter(50), 1);
    PressMoveRelease();
    ASSERT_EQ(seen.size(), 4u);
    // A 200-pixel move with the button held still starts no drag below scene 100.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(seen[i].drag, 0) << i;
    EXPECT_EQ(seen[2].x, 300);
    EXPECT_EQ(seen[2].hotspot, 2);
    EXPECT_EQ(seen[3].leftClick, 1);
    EXPECT_EQ(seen[3].x, 100);
    EXPECT_EQ(seen[3].y, 200);
    // (100, 200) halves to (50, 100), and the hotspot map puts zone 9 at x 50 of row 100. The move
    // target (300, 200) lands in zone 2.
    EXPECT_EQ(seen[3].hotspot, 9);  // the zone at half resolution (50, 100)
    Frame();
    EXPECT_EQ(seen.back().leftClick, 0);  // consumed
}

TEST_F(RunSceneTest, AMoveWithTheButtonHeldAbove99StartsADrag) {
    struct Case {
        const char* what;
        bool consume;
        int32_t click;
    } cases[] = {{"not consumed", false, 1}, {"consumed", true, 0}};
    for (const Case& c : cases) {
        // Each case re-enters scene 150, because Enter sets currentScene to 0 first.
        seen.clear();
        consumeDrag = c.consume;
        ASSERT_EQ(Enter(150), 1) << c.what;
        PressMoveRelease();
        ASSERT_EQ(seen.size(), 4u) << c.what;
        EXPECT_EQ(seen[1].held, 1) << c.what;
        EXPECT_EQ(seen[2].drag, 1) << c.what;
        EXPECT_EQ(seen[2].leftClick, 0) << c.what;
        EXPECT_EQ(seen[2].x, 100) << c.what;  // back at the press point for the frame
        // The hint time is cleared at the end of the case so the next case starts without it.
        EXPECT_NE(dragHintTime, 0) << c.what;
        EXPECT_EQ(seen[3].drag, 0) << c.what;
        EXPECT_EQ(seen[3].leftClick, c.click) << c.what;
        EXPECT_EQ(seen[3].x, 100) << c.what;
        dragHintTime = 0;
    }
}

TEST_F(RunSceneTest, AMoveWithTheButtonUpStartsNoDrag) {
    ASSERT_EQ(Enter(150), 1);
    Move(100, 200);
    Press();
    // Press and release both arrive before the frame, so the button is already up when the cursor
    // moves later.
    Release();
    Frame();
    EXPECT_EQ(seen.back().leftClick, 1);
    Move(300, 200);
    Frame();
    // A second frame after the move shows that no drag starts late.
    Frame();
    EXPECT_EQ(dragState, 0);
    EXPECT_EQ(seen.back().drag, 0);
    EXPECT_EQ(seen.back().x, 300);
}

TEST_F(RunSceneTest, InputLockParksTheClickForTheTick) {
    ASSERT_EQ(Enter(150), 1);
    // With input locked, the click reaches the script only as parkedLeftClick.
    inputLocked = 1;
    Move(100, 200);
    Press();
    Release();
    Frame();
    EXPECT_EQ(seen.back().leftClick, 0);
    EXPECT_EQ(seen.back().parkedLeftClick, 1);
    EXPECT_EQ(parkedLeftClick, 0);  // cleared after the tick
    Frame();
    EXPECT_EQ(seen.back().parkedLeftClick, 0);
}

TEST_F(RunSceneTest, NextSceneBelowOneFreezesTheFrames) {
    ASSERT_EQ(Enter(150), 1);
    nextScene = 0;
    // Below 1 the runner returns 0 and skips the tick. `seen` keeps only Enter's entry.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(seen.size(), 1u);  // no tick
    // Setting nextScene back to the current scene is enough to resume, and that frame returns 1.
    nextScene = 150;             // as a load would
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(seen.size(), 2u);
}

// Selects background index 1 and asks for a reload. The reload shows on the frame after the one
// that asked.
int32_t ChangingPicture() {
    backgroundIndex = 1;
    reloadBackground = 1;
    return 0;
}

TEST_F(RunSceneTest, AReloadShowsTheNewPictureNextFrame) {
    fixture.Add(MakeResourceNumber(150, rtBackground, 1), PlainBackgroundImage(640, 480, 0x5555));
    Install();
    ASSERT_EQ(Enter(150), 1);
    EXPECT_EQ(screen->At(10, 10), 0x1234);
    // Replacing sceneScript directly bypasses the registered RecordingScript for this one frame.
    sceneScript = ChangingPicture;
    EXPECT_EQ(Frame(), 0);
    sceneScript = RecordingScript;
    // RecordingScript is restored so the reload frame does not ask again.
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(screen->At(10, 10), 0x5555);
    EXPECT_EQ(sceneRunner.backgroundId, MakeResourceNumber(150, rtBackground, 1));
}

TEST_F(RunSceneTest, GameSecondsSkipLongGaps) {
    ASSERT_EQ(Enter(150), 1);
    gameSeconds = 0;
    secondsBase = gameClock;
    // 10000 ms counts as 10 seconds.
    Frame(10000);
    EXPECT_EQ(gameSeconds, 10);
    // The 11000 ms gap adds nothing. The following 1500 and 600 ms, 2100 in all, add two seconds.
    Frame(11000);
    EXPECT_EQ(gameSeconds, 10);
    Frame(1500);
    Frame(600);
    EXPECT_EQ(gameSeconds, 12);
}

TEST_F(RunSceneTest, On555ThePictureIsConvertedOnce) {
    fixture.Add(MakeResourceNumber(160, rtBackground, 0), PlainBackgroundImage(640, 480, 0xF800));
    fixture.Add(MakeResourceNumber(160, rtZoneMap, 2), HotspotMap());
    Install();
    // With both flags set, the 565 pure red 0xF800 is expected as the 555 red 0x7C00.
    convert555 = pixelFormat555 = 1;
    ASSERT_EQ(Enter(160), 1);
    EXPECT_EQ(screen->At(639, 479), 0x7C00);
    EXPECT_EQ(sceneRunner.backgroundImage[196], 1);
    // Leaving for 150 and coming back reuses the cached block, so it must not be converted again.
    nextScene = 150;
    ASSERT_EQ(Frame(), 1);
    nextScene = 160;  // the block is still cached
    ASSERT_EQ(Frame(), 1);
    EXPECT_EQ(screen->At(0, 0), 0x7C00);  // converting twice would give 0x3E00
    // The flags are globals, so they are reset here for later tests.
    convert555 = pixelFormat555 = 0;
}

TEST_F(RunSceneTest, Pal15ClearsTheLowestGreenBitOn565) {
    pal15 = 1;
    fixture.Add(MakeResourceNumber(160, rtBackground, 0), PlainBackgroundImage(640, 480, 0xFFFF));
    fixture.Add(MakeResourceNumber(160, rtZoneMap, 2), HotspotMap());
    Install();
    ASSERT_EQ(Enter(160), 1);
    // 0xFFFF minus the lowest green bit (0x20) is 0xFFDF.
    EXPECT_EQ(screen->At(5, 5), 0xFFDF);
}

// A drag starts when the cursor is more than 2 pixels (|dx| + |dy|) from the press point, and
// only in scenes above 99.
TEST_F(RunSceneTest, ADragStartsPastTwoPixelsAndOnlyAboveScene99) {
    struct Case {
        // Worked cases: (2, 1) has a distance of 3 and drags, while (1, 1) has 2 and does not.
        // Scene 99 never drags, even at 200 pixels.
        int32_t scene, dx, dy, drag;
    } cases[] = {
        {100, 2, 0, 0},  {100, 3, 0, 1},   {100, 1, 1, 0}, {100, 2, 1, 1},
        {100, 0, -3, 1}, {100, -1, -1, 0}, {99, 3, 0, 0},  {99, 200, 0, 0},
    };
    // Scenes 99 and 100 join the 50 and 150 from SetUp. Install runs again so their resources are
    // in root.
    for (int32_t scene : {99, 100}) {
        AddScene(scene, 0x1234);
        RegisterScene(registry, scene, nullptr, RecordingScript);
    }
    Install();
    for (const Case& c : cases) {
        seen.clear();
        ASSERT_EQ(Enter(c.scene), 1);
        Move(100, 200);
        Press();
        Frame();
        Move(100 + c.dx, 200 + c.dy);
        Frame();
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[2].drag, c.drag) << c.scene << " " << c.dx << " " << c.dy;
        // Once a drag starts, the script sees the held flag as 0.
        EXPECT_EQ(seen[2].held, c.drag ? 0 : 1) << c.scene << " " << c.dx << " " << c.dy;
        Release();
        Frame();
        // A release and two frames end the drag before the next case enters.
        Frame();
        dragHintTime = 0;
    }
}

// The runner consumes the raw right click after the tick, so the next frame latches none.
TEST_F(RunSceneTest, TheRunnerConsumesTheRawRightClick) {
    ASSERT_EQ(Enter(150), 1);
    RightClick();
    // The input handler alone sets the raw flag. The runner clears it only during a frame.
    ASSERT_EQ(rawRightClick, 1);
    Frame();
    EXPECT_EQ(rawRightClick, 0);
    EXPECT_EQ(rightClick, 0);
    EXPECT_EQ(latchedRightClick, 1);  // it was this frame's
    Frame();
    EXPECT_EQ(latchedRightClick, 0);
}

TEST_F(RunSceneTest, DragDisabledKeepsTheClick) {
    // With drags off, the move in scene 150 leaves the click at the press point.
    dragDisabled = 1;
    ASSERT_EQ(Enter(150), 1);
    PressMoveRelease();
    EXPECT_EQ(seen[2].drag, 0);
    EXPECT_EQ(seen[3].leftClick, 1);
    EXPECT_EQ(seen[3].hotspot, 9);
}

TEST_F(RunSceneTest, InitGameResetsTheStoryAndClearsTheRunner) {
    ASSERT_EQ(Enter(150), 1);
    inventoryPanelState = 3;
    ASSERT_NE(sceneRunner.backgroundImage, nullptr);
    // InitGame returns 1, resets the panel state, and drops every picture and map pointer checked
    // below.
    EXPECT_EQ(InitGame(), 1);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(sceneRunner.backgroundImage, nullptr);
    EXPECT_EQ(sceneRunner.hotspotZoneMap, nullptr);
    EXPECT_EQ(backgroundPixels, nullptr);
    EXPECT_EQ(walkZoneMap, nullptr);
}

// ---- Results of the first frame by the scene's pictures.

class RunSceneResults : public SceneRunnerTest {};

TEST_F(RunSceneResults, ByTheBackgroundAndTheMaps) {
    std::vector<uint8_t> whole = PlainBackgroundImage(640, 480, 0x1111);
    // Two bytes short is one 16-bit pixel.
    std::vector<uint8_t> shortImage(whole.begin(), whole.end() - 2);  // one pixel short
    std::vector<uint8_t> headerOnly(whole.begin(), whole.begin() + 200);
    std::vector<uint8_t> fallback = PlainBackgroundImage(640, 480, 0x2222);
    struct Case {
        const char* what;
        // Scene 99's background is the fallback, used when 150's is missing, short, or only a
        // header.
        std::vector<uint8_t> background;  // empty: none
        bool hotspotMap;
        bool haveFallback;
        int32_t result;
        uint16_t colour;  // on screen after a drawn frame
        const char* log;  // in ERROR.LOG
    } cases[] = {
        {"640 x 480", whole, true, false, 1, 0x1111, nullptr},
        {"320 x 200", PlainBackgroundImage(320, 200, 0x1111), true, false, -4, 0,
         "Scene resolution must be 640x480 pixels"},
        {"no hotspot map", whole, false, false, -3, 0, nullptr},
        {"only the fallback", {}, true, true, 1, 0x2222, nullptr},
        {"neither", {}, true, false, -1, 0, nullptr},
        {"short, with the fallback", shortImage, true, true, 1, 0x2222, nullptr},
        {"short, without", shortImage, true, false, -1, 0, nullptr},
        {"shorter than its header", headerOnly, true, true, 1, 0x2222, nullptr},
    };
    noErr = 1;  // errors are logged, the program goes on
    for (const Case& c : cases) {
        // A fresh fixture and ResetSceneRunner each time keep one case's resources and state out
        // of the next.
        ResourceFixture f;
        if (!c.background.empty()) f.Add(MakeResourceNumber(150, rtBackground, 0), c.background);
        if (c.hotspotMap) f.Add(MakeResourceNumber(150, rtZoneMap, 2), HotspotMap());
        if (c.haveFallback) f.Add(MakeResourceNumber(99, rtBackground, 0), fallback);
        // Result codes by case: 1 means drawn, -4 a wrong resolution (also logged), -3 no hotspot
        // map, -1 no usable background and no fallback.
        ASSERT_EQ(f.Install(root), 1);
        ResetSceneRunner();
        // Zeroing the pixel first proves the expected colour was drawn in this case.
        screen->At(0, 0) = 0;
        EXPECT_EQ(Enter(150), c.result) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(screen->At(0, 0), c.colour) << c.what;
        } else {
            EXPECT_EQ(backgroundPixels, nullptr) << c.what;
        }
        if (c.log) {
            EXPECT_NE(ErrorLog().find(c.log), std::string::npos) << c.what;
        }
        // The pitch stays 640 on failure too.
        EXPECT_EQ(screenPitch, 640) << c.what;
    }
}

// ---- Scene changes through a registry of the test's own.

std::vector<std::string> calls;
// Leave101 returns this value. A nonzero result makes the runner refuse the change.
int32_t leaveResult;

int32_t Script101() {
    calls.push_back("script 101");
    return 0;
}
int32_t Script102() {
    calls.push_back("script 102 click " + std::to_string(leftClick) + " hotspot " +
                    std::to_string(cursorHotspot));
    return 0;
}
void Enter101(int32_t) {
    calls.push_back("enter 101 from " + std::to_string(currentScene));
}
void Enter102(int32_t) {
    calls.push_back("enter 102 from " + std::to_string(currentScene) + " arrival " +
                    std::to_string(arrivalHotspot));
    // Queues a click at arrivalHotspot for the scene's first tick.
    QueueArrivalClick();
}
int32_t Leave101(int32_t) {
    calls.push_back("leave 101 to " + std::to_string(nextScene));
    return leaveResult;
}

class SceneChangeTest : public SceneRunnerTest {
protected:
    void SetUp() override {
        SceneRunnerTest::SetUp();
        calls.clear();
        leaveResult = 0;
        // Each background's colour is 0x0100 plus its scene number, so a pixel tells which scene
        // is on screen. Scene 280 gets no registry entry.
        for (int scene : {101, 102, 280}) AddScene(scene, 0x0100 + scene);
        Install();
        RegisterScene(registry, 101, Enter101, Script101, Leave101);
        RegisterScene(registry, 102, Enter102, Script102);
        ASSERT_EQ(Enter(101), 1);
        // Cleared so each test sees only its own frames.
        calls.clear();
    }
};

TEST_F(SceneChangeTest, LeaveThenEnterThenTheNewScript) {
    nextScene = 102;
    EXPECT_EQ(Frame(), 1);
    std::vector<std::string> expected = {"leave 101 to 102", "enter 102 from 101 arrival 0",
                                         "script 102 click 0 hotspot 3"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(currentScene, 102);
    EXPECT_EQ(nextScene, 102);
    EXPECT_EQ(screen->At(0, 0), 0x0100 + 102);
    EXPECT_EQ(inventoryHoverBlock, 1);  // the panel was closed
}

TEST_F(SceneChangeTest, AFrozenPanelClosesOnASceneChange) {
    inventoryPanelState = 2;
    inventoryFrozen = 1;
    inventoryHoverBlock = 0;
    nextScene = 102;
    Frame();
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(inventoryFrozen, 0);
    // The hover block stays 0 because the panel was still open when the frame checked it.
    EXPECT_EQ(inventoryHoverBlock, 0);  // it was open when the frame looked
}

TEST_F(SceneChangeTest, ASceneWithoutACaseRunsWithoutAScript) {
    nextScene = 280;
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(currentScene, 280);
    // The old scene's script is dropped too, and no enter call is made.
    EXPECT_EQ(sceneScript, nullptr);  // not even the old one
    EXPECT_EQ(calls, std::vector<std::string>{"leave 101 to 280"});
}

TEST_F(SceneChangeTest, ARefusingLeaveCaseKeepsSceneAndScript) {
    leaveResult = 1;
    nextScene = 102;
    EXPECT_EQ(Frame(), 1);
    // After the refusal, scene 101's script still runs in the same frame, and nextScene is put
    // back to 101.
    std::vector<std::string> expected = {"leave 101 to 102", "script 101"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(currentScene, 101);
    EXPECT_EQ(nextScene, 101);
    EXPECT_EQ(sceneScript, &Script101);
}

TEST_F(SceneChangeTest, ArrivalClickOnTheFirstFrame) {
    arrivalHotspot = 7;
    nextScene = 102;
    EXPECT_EQ(Frame(), 1);
    // The arrival hotspot is used up once the arrival click is queued.
    EXPECT_EQ(arrivalHotspot, 0);
    std::vector<std::string> expected = {"leave 101 to 102", "enter 102 from 101 arrival 7",
                                         "script 102 click 1 hotspot 7"};
    EXPECT_EQ(calls, expected);
    Frame();
    EXPECT_EQ(calls.back(), "script 102 click 0 hotspot 3");
}

TEST_F(SceneChangeTest, ARealClickWinsAndTheArrivalClickWaits) {
    arrivalHotspot = 7;
    nextScene = 102;
    Move(100, 200);
    Press();
    Release();
    Frame();
    // The real click at (100, 200), zone 9, takes the first tick.
    EXPECT_EQ(calls.back(), "script 102 click 1 hotspot 9");
    Frame();
    // The queued arrival click is delivered one tick later with hotspot 7.
    EXPECT_EQ(calls.back(), "script 102 click 1 hotspot 7");
    Frame();
    EXPECT_EQ(calls.back(), "script 102 click 0 hotspot 9");
}

TEST_F(SceneChangeTest, HoldingTheButtonDropsTheArrivalHotspot) {
    Move(10, 10);
    Press();
    arrivalHotspot = 7;
    Frame();
    // A button held at the change drops the queued arrival.
    EXPECT_EQ(arrivalHotspot, 0);
    // The release keeps the button from staying down for later tests.
    Release();
}

}  // namespace
