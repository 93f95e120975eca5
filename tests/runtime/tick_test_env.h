// Shared set-up of the game tick's tests: the lines' fixture (fonts, sounds, clean
// words) with the tick's own sounds, a game scene, the mouse clear of the corners
// and the tick's words at their values at start; frames run as the scene runner
// runs them (an empty display list, the tick, the clicks and keys consumed).
#pragma once
#include <string>
#include <vector>

#include "engine/demo.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/window_proc.h"
#include "platform/clock.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/global_keys.h"
#include "runtime/music_themes.h"
#include "runtime/screen_aids.h"
#include "state/save_request.h"
#include "tests/runtime/items_test_env.h"

class TickTest : public ItemsTest {
protected:
    void SetUp() override {
        for (int32_t i = 1; i <= 4; ++i)
            extraSounds.push_back(static_cast<int32_t>(MakeResourceNumber(1, rtSound, i)));
        for (ResourceNumber sound :
             {MakeResourceNumber(104, rtSound, 19), MakeResourceNumber(105, rtSound, 20)})
            extraSounds.push_back(static_cast<int32_t>(sound));
        extraSounds.push_back(tickSound);
        extraSounds.push_back(urgentTickSound);
        ItemsTest::SetUp();
        ResetTickWords();
        currentScene = nextScene = 120;
    }
    void TearDown() override {
        ResetTickWords();
        ItemsTest::TearDown();
    }

    static void ResetTickWords() {
        ResetGameTick();
        ResetGlobalKeys();
        ResetScreenAidColours();
        ResetInputState();
        ResetDemoState();
        saveLoadRequest = saveCount = settingsChangedMask = demoPartOver = 0;
        saveSlot = 1;
        quitRequest = saveResultLine = 0;
        currentLine = clickedLine = lineAtFrameStart = 0;
        MouseAt(320, 300);
        musicVolume = soundVolume = 0;
        ResetMusicThemes();
        queuedMusic = 0;
    }
    // The cursor, raw and latched, at (x, y).
    static void MouseAt(int32_t x, int32_t y) {
        rawMouseX = cursorX = x;
        rawMouseY = cursorY = y;
    }
    // The clock `ms` milliseconds on.
    static void Advance(uint32_t ms) {
        PlatStepVirtualTicks(ms);
        UpdateGameClock();
    }
    // One frame as the runner runs it: the list emptied, the clock on, the tick, then
    // the frame's clicks and keys gone.
    static void Frame(uint32_t ms = 20) {
        displayListCount = 0;
        Advance(ms);
        GameTick();
        leftClick = rightClick = parkedLeftClick = parkedRightButton = 0;
        lastKey = typedChar = 0;
    }

    // Every text line drawn in this frame, in depth order.
    static std::vector<std::string> TextsDrawn() {
        std::vector<std::string> texts;
        for (int i = 0; i < displayListCount; ++i) {
            const DLREC& r = displayList[i];
            if ((r.op == opText || r.op == opTextInBox) && r.text != nullptr)
                texts.emplace_back(r.text);
        }
        return texts;
    }
    static bool Drew(const std::string& text) {
        for (const std::string& t : TextsDrawn())
            if (t == text) return true;
        return false;
    }
    // The first record of the sprite at this depth, or null.
    static const DLREC* SpriteAt(int32_t depth, ResourceNumber sprite) {
        for (int i = 0; i < displayListCount; ++i) {
            const DLREC& r = displayList[i];
            if (r.Z == depth && r.no == sprite) return &r;
        }
        return nullptr;
    }
    // The shaded rectangle of the first text box drawn, or null.
    static const DLREC* BoxDrawn() {
        for (int i = 0; i < displayListCount; ++i)
            if (displayList[i].op == opFilledRect) return &displayList[i];
        return nullptr;
    }
};
