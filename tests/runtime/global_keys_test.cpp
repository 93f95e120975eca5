// The keys and corners of the game tick: S, L, Esc, the last save's line, the
// quick-save and quick-load corners with their prompts, the volume steps and
// demo recording.
#include "runtime/global_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/cutscene_settings.h"
#include "engine/shell_hooks.h"
#include "engine/switches.h"
#include "platform/files.h"
#include "platform/window.h"
#include "state/save_buffer.h"
#include "state/save_file.h"
#include "state/settings.h"
#include "tests/runtime/tick_test_env.h"

namespace {

// Filled by the hooks that SetUp installs: how often saveGame ran, memorySnapshot as it stood at
// the last such call, the first slot passed to readSlotHeaders, and the runs of CountingScript.
int32_t saveGameCalls;
int32_t snapshotAtSave;
int32_t slotHeadersRead;
int32_t scriptRuns;

// Installed as sceneScript in the Escape test so the test can see whether the tick went on to the
// scene's script; it only counts and returns 0.
int32_t CountingScript() {
    ++scriptRuns;
    return 0;
}

// Drives the game tick through the TickTest environment with save and slot-header hooks that only
// record their calls, so each test reads its results from the tick's global words and not from
// files.
class GlobalKeys : public TickTest {
protected:
    void SetUp() override {
        TickTest::SetUp();
        saveGameCalls = snapshotAtSave = 0;
        // Set to -1 so that a read of the page starting at slot 0 can be told apart from no read
        // at all.
        slotHeadersRead = -1;
        shellHooks.saveGame = [] {
            ++saveGameCalls;
            // The snapshot is taken inside the hook, so LoadKeepsACheckpointOfTheGame sees the
            // value memorySnapshot had when the save ran, not a later one.
            snapshotAtSave = memorySnapshot;
            return 0;
        };
        runtimeHooks.readSlotHeaders = [](int32_t first) {
            slotHeadersRead = first;
            return 0;
        };
        autoincrementGameSlot = 0;
        playTimeBase = 0;
        enableRecordDemo = 0;
        // An empty description means Description() later shows only text the tick itself wrote
        // before a save request.
        SetSaveDescription("");
    }
    void TearDown() override {
        // Clears the open failure that the F5 test injects, and the demo switch, before the base
        // teardown runs, so neither carries into the next test.
        PlatClearFileFailures();
        enableRecordDemo = 0;
        TickTest::TearDown();
    }
    // The clock at `units` (it runs on from there with the virtual ticks).
    static void ClockAt(int32_t units) {
        RestartGameClock(units);
        // Updating right after the restart makes gameClock hold `units` at once, before the next
        // frame.
        UpdateGameClock();
    }
    // A key as the input handler and the main loop give it to one frame.
    static void Type(uint32_t key, char typed = 0) {
        // Non-character keys such as Back, Delete, Return and F5 are typed with `typed` left at 0.
        lastKey = static_cast<int32_t>(key);
        typedChar = typed;
        Frame();
    }
    static void Click() {
        leftClick = 1;
        Frame();
    }
    static std::string Description() { return saveBuffer.header.description; }
};

// ---- S, L and Esc.

TEST_F(GlobalKeys, SavesLeadThroughTheMainMenu) {
    ClockAt(700000);  // more than ten seconds into this run
    // A value of 1 asks for a save. After one frame the key reads 11, and Esc's rule has already
    // set up a request of 2 for slot 0 under "CURRENT GAME".
    saveLoadKey = 1;
    Frame();
    EXPECT_EQ(saveLoadKey, 11);   // the main menu opens the save screen for it
    EXPECT_EQ(escapePressed, 2);  // Esc's rule saves slot 0 first
    EXPECT_EQ(saveLoadRequest, 2);
    EXPECT_EQ(Description(), "CURRENT GAME");

    // A front-end screen before the first save of the run: nothing.
    ResetTickWords();
    // With the words reset, scene 3 takes the save key without effect: the key is cleared, Esc
    // stays 0 and the scene does not change.
    currentScene = nextScene = 3;
    saveLoadKey = 1;
    Frame();
    EXPECT_EQ(saveLoadKey, 0);
    EXPECT_EQ(escapePressed, 0);
    EXPECT_EQ(nextScene, 3);
}

TEST_F(GlobalKeys, LoadKeepsACheckpointOfTheGame) {
    // A value of 2 asks for a load. The frame makes one saveGame call while memorySnapshot is 21,
    // turns the key into 12 and sends the game to scene 1 with no file request.
    saveLoadKey = 2;
    Frame();
    EXPECT_EQ(saveLoadKey, 12);
    EXPECT_EQ(nextScene, 1);
    EXPECT_EQ(saveGameCalls, 1);
    EXPECT_EQ(snapshotAtSave, 21);
    EXPECT_EQ(memorySnapshot, 21);
    EXPECT_EQ(saveLoadRequest, 0);

    // A front-end screen goes to the load/save screen itself, without a checkpoint.
    currentScene = nextScene = 3;
    // From scene 3 the key goes straight to scene 7; the save count stays at 1, so no second
    // checkpoint is written.
    saveLoadKey = 2;
    Frame();
    EXPECT_EQ(saveLoadKey, 0);
    EXPECT_EQ(nextScene, 7);
    EXPECT_EQ(saveGameCalls, 1);
}

TEST_F(GlobalKeys, Escape) {
    // Each row gives the scene, clock, play time, sequence and Shift words, and then the expected
    // Esc word, save request, next scene, quit word and line. For example, scene 120 at clock
    // 655360 with play time 0 just goes to scene 1. At clock 700000, or with play time 11 at clock
    // 1000, Esc becomes 2 with a save request of 2 and the scene stays 120.
    struct Case {
        const char* what;
        int32_t scene, clock, playTime, sequence, shift;
        int32_t escapeAfter, request, next, quit;
        int32_t line;
    } cases[] = {
        {"fresh game", 120, 655360, 0, 0, 0, 0, 0, 1, 0, 0},
        {"after ten seconds", 120, 700000, 0, 0, 0, 2, 2, 120, 0, 0},
        {"a loaded game", 120, 1000, 11, 0, 0, 2, 2, 120, 0, 0},
        {"sequence", 120, 700000, 10, 1, 0, 0, 0, 120, 0, saveDisabledLine},
        {"sequence, Shift", 120, 700000, 10, 1, 1, 0, 0, 1, 0, 0},
        {"sequence of a new game", 120, 700000, 0, 1, 0, 0, 0, 1, 0, 0},
        {"main menu", 1, 700000, 10, 0, 0, 1, 0, 1, 1, 0},
        {"set-up screen", 51, 700000, 10, 0, 0, 1, 0, 51, 1, 0},
        {"extras", 3, 700000, 10, 0, 0, 0, 0, 1, 0, 0},
        {"text pager", 6, 700000, 10, 0, 0, 0, 0, 6, 0, saveDisabledLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from reset tick words, so the Esc value and the request of one row
        // cannot leak into the next.
        ResetTickWords();
        currentScene = nextScene = c.scene;
        playTimeBase = c.playTime;
        sequenceActive = c.sequence;
        shiftHeld = c.shift;
        ClockAt(c.clock);
        escapePressed = 1;
        displayListCount = 0;
        GameTick();
        EXPECT_EQ(escapePressed, c.escapeAfter);
        EXPECT_EQ(saveLoadRequest, c.request);
        EXPECT_EQ(nextScene, c.next);
        EXPECT_EQ(quitRequest, c.quit);
        EXPECT_EQ(currentLine, c.line);
        // When a save is expected it goes to file slot 0 as "CURRENT GAME" with memorySnapshot 0,
        // which separates it from the in-memory checkpoint of the L key.
        if (c.request != 0) {
            EXPECT_EQ(Description(), "CURRENT GAME");
            EXPECT_EQ(memorySnapshot, 0);
            EXPECT_EQ(saveSlot, 0);
        }
    }
    // The cutscene screen leaves Esc to the main loop: the tick ends.
    ResetTickWords();
    // In scene 5 the tick clears Esc and returns before the scene script, so scriptRuns stays 0.
    currentScene = nextScene = 5;
    escapePressed = 1;
    scriptRuns = 0;
    sceneScript = CountingScript;
    GameTick();
    EXPECT_EQ(escapePressed, 0);
    EXPECT_EQ(scriptRuns, 0);
    // Cleared because sceneScript is a global, and later ticks would otherwise still call
    // CountingScript.
    sceneScript = nullptr;
}

TEST_F(GlobalKeys, SaveDisabledLineIsShown) {
    // A sequence during a run older than ten seconds is the "sequence" row of the Escape table;
    // this test checks that both lines of the refusal are drawn.
    ClockAt(700000);
    playTimeBase = 10;
    sequenceActive = 1;
    escapePressed = 1;
    Frame();
    EXPECT_TRUE(Drew("Save temporarily disabled!"));
    EXPECT_TRUE(Drew("(SHIFT-ESC quits)"));
}

TEST_F(GlobalKeys, GameSavedMovesTheSlotOn) {
    struct Case {
        int32_t slot, autoincrement, next;
    } cases[] = {{3, 0, 4}, {4, 0, 1}, {0, 0, 0}, {12, 0, 12}, {12, 1, 13}, {0, 1, 1}, {4, 1, 1}};
    for (const Case& c : cases) {
        // The trace reads slot times ten plus the switch, so 121 is slot 12 with autoincrement on.
        SCOPED_TRACE(c.slot * 10 + c.autoincrement);
        saveSlot = c.slot;
        autoincrementGameSlot = c.autoincrement;
        saveResultLine = 0x100302;
        Frame();
        EXPECT_EQ(saveSlot, c.next);
        EXPECT_EQ(loadSlot, c.slot);
        EXPECT_EQ(currentLine, 0x100302);
        EXPECT_EQ(saveResultLine, 0);
    }
    // Another result is said and moves nothing.
    saveSlot = 3;
    // Any result line other than 0x100302 is still shown and cleared, but the slot stays at 3.
    saveResultLine = 0x100308;
    Frame();
    EXPECT_EQ(saveSlot, 3);
    EXPECT_EQ(currentLine, 0x100308);
}

// ---- The quick-save corner.

TEST_F(GlobalKeys, QuickSaveSlotIsTyped) {
    Frame();  // outside the corner: a new number is typed in it
    // The point 630,10 lies inside the 25-pixel quick-save square at x 615..639 and y 0..24.
    MouseAt(630, 10);
    Frame();
    EXPECT_EQ(cursorHotspot, quickSaveHotspot);
    EXPECT_EQ(currentLine, quickSavePromptLine);
    // Only four digits are kept, so "12345" leaves 1234.
    for (char digit : {'1', '2', '3', '4', '5'}) Type(digit, digit);
    EXPECT_EQ(saveSlot, 1234);  // the fifth digit is ignored
    // Back drops the last digit: 1234 becomes 123.
    Type(vkBack);
    EXPECT_EQ(saveSlot, 123);
    musicVolumeStep = -500;  // Delete is also the music's down key
    // Delete sets the slot to 0 while the music step of -500 still applies, as the next checks
    // show.
    Type(vkDelete);
    EXPECT_EQ(saveSlot, 0);
    EXPECT_EQ(musicVolume, -500);
    EXPECT_STREQ(quickSavePrompt, "Save game to slot 0");
    // Slot 0 is refused on click with invalidSaveSlotLine, and no save request is made.
    Click();
    EXPECT_EQ(currentLine, invalidSaveSlotLine);
    EXPECT_EQ(saveLoadRequest, 0);
    Frame();  // the result shows instead of the prompt
    EXPECT_EQ(currentLine, invalidSaveSlotLine);

    // Out of the corner and back: the first digit starts a new number.
    MouseAt(320, 300);
    Frame();
    // Clearing the line lets the prompt show again when the mouse goes back into the corner.
    currentLine = 0;
    MouseAt(630, 10);
    Type('7', '7');
    EXPECT_EQ(saveSlot, 7);
    EXPECT_STREQ(quickSavePrompt, "Save game to slot 7");
    EXPECT_TRUE(Drew("Save game to slot 7"));
}

TEST_F(GlobalKeys, QuickSavePromptSitsInTheCornerAndEndsSoonAfterLeaving) {
    saveSlot = 7;
    // With autoincrement on, the prompt ends in "++"; its box is placed so that it ends before the
    // corner at x 620 and at y 20.
    autoincrementGameSlot = 1;
    MouseAt(630, 10);
    Frame();
    EXPECT_STREQ(quickSavePrompt, "Save game to slot 7++");
    const DLREC* box = BoxDrawn();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x2, 619);  // pushed to end at x 620
    EXPECT_EQ(box->y1, 20);
    EXPECT_EQ(lineY, -1);
    EXPECT_EQ(lineX, 650);

    MouseAt(320, 300);
    // The prompt stays 4588 units after the mouse leaves and is gone by 5243 units, so it ends
    // somewhere between those two times.
    Frame(70);  // 4588 units after the prompt's last frame
    EXPECT_EQ(currentLine, quickSavePromptLine);
    Frame(10);  // 5243 units
    EXPECT_EQ(currentLine, 0);
}

TEST_F(GlobalKeys, TheQuickCornersAreTwentyFivePixelSquares) {
    // Quick save: x 615 .. 639, y 0 .. 24; quick load: x 0 .. 24, y 0 .. 24.
    struct Case {
        int32_t x, y, hotspot;
    } cases[] = {
        {615, 0, quickSaveHotspot}, {639, 24, quickSaveHotspot}, {614, 0, 0}, {615, 25, 0},
        {0, 0, quickLoadHotspot},   {24, 24, quickLoadHotspot},  {25, 10, 0}, {10, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ResetTickWords();
        cursorHotspot = 0;
        MouseAt(c.x, c.y);
        Frame();
        // Any other hotspot counts as 0, so the table checks only the two corner hotspots.
        EXPECT_EQ(cursorHotspot == quickSaveHotspot || cursorHotspot == quickLoadHotspot
                      ? cursorHotspot
                      : 0,
                  c.hotspot);
        // Only the save corner shows the quick-save prompt line.
        EXPECT_EQ(currentLine == quickSavePromptLine, c.hotspot == quickSaveHotspot);
    }
}

TEST_F(GlobalKeys, QuickSaveOnClickOrEnter) {
    // A key of 0 stands for the click path with leftClick set; vkReturn saves without a click.
    // Both paths must give the same save.
    for (uint32_t key : {0u, uint32_t{vkReturn}}) {
        SCOPED_TRACE(key);
        ResetTickWords();
        SetSaveDescription("");
        saveSlot = 1234;
        MouseAt(630, 10);
        leftClick = key == 0;
        Type(key);
        EXPECT_EQ(saveLoadRequest, 2);
        EXPECT_EQ(Description(), "QUICK-SAVED GAME");
        EXPECT_EQ(memorySnapshot, 0);
        EXPECT_EQ(*runtimeHooks.lastSlotIndex, 4);
        EXPECT_EQ(*runtimeHooks.selectedSlotIndex, 4);
        // Slot 1234 is split into its page of ten and an index: 1230 goes to filesGameSlot and 4
        // to both slot indexes.
        EXPECT_EQ(filesGameSlot, 1230);
        // The click is used up, so the same click cannot also reach the scene.
        EXPECT_EQ(leftClick, 0);
    }
}

TEST_F(GlobalKeys, QuickSaveNeedsTheSaveCondition) {
    struct Case {
        const char* what;
        int32_t* word;
    } cases[] = {{"drag", &dragState},
                 {"busy", &playerBusy},
                 {"sequence", &sequenceActive},
                 {"request", &saveLoadRequest},
                 {"returning", &itemReturning}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTickWords();
        *c.word = 1;
        MouseAt(630, 10);
        Frame();
        EXPECT_NE(currentLine, quickSavePromptLine);
        *c.word = 0;
    }
    // Not in a front-end screen either.
    currentScene = nextScene = 3;
    // Front-end scene 3 also shows no prompt, even with every blocking word at 0.
    Frame();
    EXPECT_NE(currentLine, quickSavePromptLine);
}

TEST_F(GlobalKeys, KeypadPlusInTheSaveCornerTogglesAutoincrement) {
    MouseAt(630, 10);
    musicVolume = -1000;
    musicVolumeStep = 500;  // the input handler's music key
    // In the save corner, keypad plus flips autoincrement and throws away the music raise the
    // input handler queued, leaving volume -1000 and step 0.
    Type(vkAdd);
    EXPECT_EQ(autoincrementGameSlot, 1);
    EXPECT_EQ(musicVolume, -1000);  // the raise was dropped
    EXPECT_EQ(musicVolumeStep, 0);
    Type(vkAdd);
    EXPECT_EQ(autoincrementGameSlot, 0);
}

// ---- The quick-load corner.

TEST_F(GlobalKeys, QuickLoadFromAGameScene) {
    struct Case {
        int32_t slot, nextSave;
    } cases[] = {{2, 3}, {4, 1}, {0, 1}, {57, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ResetTickWords();
        loadSlot = c.slot;
        memorySnapshot = 21;
        settingsChangedMask = 5;
        MouseAt(10, 10);
        Frame();
        EXPECT_EQ(cursorHotspot, quickLoadHotspot);
        EXPECT_EQ(std::string(quickLoadPrompt),
                  "Load game from slot " + std::to_string(c.slot) + "|(check slots 5-59)");
        Click();
        EXPECT_EQ(saveLoadRequest, 1);
        EXPECT_EQ(memorySnapshot, 0);  // a file load
        EXPECT_EQ(currentLine, gameLoadingLine);
        EXPECT_EQ(saveSlot, c.nextSave);
        EXPECT_EQ(settingsChangedMask, 0);
        // Slot 57 loads from file page 50 with selected index 7. The load also clears
        // settingsChangedMask and the checkpoint.
        EXPECT_EQ(filesGameSlot, c.slot - c.slot % 10);
        EXPECT_EQ(*runtimeHooks.selectedSlotIndex, c.slot % 10);
    }
}

TEST_F(GlobalKeys, QuickLoadInTheLoadSaveScreenShowsThePage) {
    // In scene 7 a click with digits typed shows the page instead of loading: 42 reads the headers
    // from slot 40, selects index 2 and cancels the pending request.
    currentScene = nextScene = 7;
    Frame();
    MouseAt(10, 10);
    Type('4', '4');
    Type('2', '2');
    EXPECT_STREQ(quickLoadPrompt, "Select game slot 42|(check slots 5-59)");
    saveLoadRequest = 1;
    Click();
    EXPECT_EQ(saveLoadRequest, 0);
    EXPECT_EQ(slotHeadersRead, 40);
    EXPECT_EQ(*runtimeHooks.lastSlotIndex, 2);
}

TEST_F(GlobalKeys, QuickLoadOfANegativeSlotIsRefused) {
    // A negative slot is refused with invalidLoadSlotLine, and no load request is made.
    loadSlot = -1;
    MouseAt(10, 10);
    Click();
    EXPECT_EQ(currentLine, invalidLoadSlotLine);
    EXPECT_EQ(saveLoadRequest, 0);
}

TEST_F(GlobalKeys, MainMenuContinuesACheckpoint) {
    // On the main menu with a checkpoint (memorySnapshot 21), the corner offers "Continue game";
    // typing a digit drops the checkpoint and falls back to the slot prompt.
    currentScene = nextScene = 1;
    memorySnapshot = 21;
    loadSlot = 3;
    MouseAt(10, 10);
    Frame();
    EXPECT_STREQ(quickLoadPrompt, "Continue game");
    EXPECT_TRUE(Drew("Continue game"));
    Type('5', '5');  // drops the checkpoint; the digit itself is ignored
    EXPECT_EQ(memorySnapshot, 0);
    EXPECT_EQ(loadSlot, 3);
    EXPECT_STREQ(quickLoadPrompt, "Load game from slot 3|(check slots 5-59)");

    memorySnapshot = 21;
    currentLine = 0;
    Click();
    // The click loads the memory checkpoint that was set again here, so memorySnapshot keeps 21
    // instead of being cleared as a file load would do.
    EXPECT_EQ(memorySnapshot, 21);  // the checkpoint is loaded
    EXPECT_EQ(saveLoadRequest, 1);
}

TEST_F(GlobalKeys, F5RecordsADemoFromTheLoadCorner) {
    currentScene = nextScene = 1;
    // With enableRecordDemo on, F5 in the load corner starts recording into QDMO007.SAV for
    // loadSlot 7 and requests the load of that slot.
    enableRecordDemo = 1;
    loadSlot = 7;
    MouseAt(10, 10);
    Type(vkF5);
    EXPECT_EQ(demoState, demoRecording);
    ASSERT_NE(demoRecordFile, nullptr);
    EXPECT_TRUE(PlatFileExists("QDMO007.SAV"));
    EXPECT_EQ(saveLoadRequest, 1);  // from the load of QUIL007.SAV
    // The demo file is closed before the next case, so the next F5 starts from no open file.
    CloseDemoFile();

    // Without the switch F5 does nothing here.
    ResetTickWords();
    enableRecordDemo = 0;
    loadSlot = 8;
    Type(vkF5);
    EXPECT_EQ(demoState, 0);
    EXPECT_FALSE(PlatFileExists("QDMO008.SAV"));

    // A file that cannot be created leaves the demo file empty.
    ResetTickWords();
    enableRecordDemo = 1;
    // The injected failure makes the demo file fail to open, which must leave demoRecordFile null
    // rather than half set up.
    ASSERT_TRUE(PlatInjectWriteOpenFailure("."));
    Type(vkF5);
    EXPECT_EQ(demoRecordFile, nullptr);
}

TEST_F(GlobalKeys, NoQuickLoadCornerWhereItIsOff) {
    struct Case {
        const char* what;
        int32_t scene;
        int32_t* word;
    } cases[] = {{"scene 153", 153, nullptr},
                 {"drag", 120, &dragState},
                 {"locked", 120, &inputLocked},
                 {"set-up", 120, &setupMode}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTickWords();
        currentScene = nextScene = c.scene;
        if (c.word) *c.word = 1;
        MouseAt(10, 10);
        Frame();
        EXPECT_NE(currentLine, quickLoadPromptLine);
        if (c.word) *c.word = 0;
    }
}

// ---- Volumes.

TEST_F(GlobalKeys, MusicVolumeLadder) {
    int32_t volume = 0;
    // Seven steps of -500 from 0 reach -3500, and each step clears the request. An eighth step
    // jumps to -10000, a raise from there gives -4000, and a raise at 0 stays at 0.
    for (int32_t step = 1; step <= 7; ++step) {
        int32_t request = -500;
        StepMusicVolume(volume, request);
        EXPECT_EQ(request, 0);
    }
    EXPECT_EQ(volume, -3500);
    int32_t request = -500;
    StepMusicVolume(volume, request);
    EXPECT_EQ(volume, -10000);
    request = 500;
    StepMusicVolume(volume, request);
    EXPECT_EQ(volume, -4000);
    volume = 0;
    request = 500;
    StepMusicVolume(volume, request);
    EXPECT_EQ(volume, 0);
}

TEST_F(GlobalKeys, EffectsAndFilmsStopAtMinus3000) {
    // Effects and film volumes both stop at -3000: from -2500 one step reaches -3000 and the next
    // step leaves it there.
    for (int32_t* volume : {&soundVolume, &aviVolume}) {
        *volume = -2500;
        int32_t request = -500;
        StepLimitedVolume(*volume, request);
        EXPECT_EQ(*volume, -3000);
        request = -500;
        StepLimitedVolume(*volume, request);
        EXPECT_EQ(*volume, -3000);
    }
    // Reset because aviVolume is a global that other tests read.
    aviVolume = 0;
}

TEST_F(GlobalKeys, EachEffectsStepPlaysTheTickOnce) {
    // A step of the effects volume plays tickSound at volume 0 and pan 0. A frame with no step, or
    // with only music and film steps, leaves its start time unchanged.
    soundVolumeStep = -500;
    Frame();
    EXPECT_EQ(soundVolume, -500);
    const SoundChannel* tick = ChannelOf(tickSound);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->volume, 0);
    EXPECT_EQ(tick->pan, 0);
    const int32_t started = tick->startTime;
    Frame();
    EXPECT_EQ(ChannelOf(tickSound)->startTime, started);  // no request, no tick
    musicVolumeStep = -500;
    aviVolumeStep = -500;
    Frame();
    EXPECT_EQ(musicVolume, -500);
    EXPECT_EQ(aviVolume, -500);
    EXPECT_EQ(ChannelOf(tickSound)->startTime, started);
    // The film volume is restored to 0 for the tests that follow.
    aviVolume = 0;
}

}  // namespace
