// Shared set-up of the conversation tests: the headless sound layer with the
// item sounds, fonts 200 and 206 (20 pixels high, every glyph 10 wide; font
// 200's line gap 2 and choice gap 10, font 206 without gaps), clean shell, story
// words, hooks, lists, actors and machinery, the real metric table, an empty
// display list and the random generator at its start.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/devices.h"
#include "engine/display_list.h"
#include "engine/font_text.h"
#include "engine/game_clock.h"
#include "engine/resource.h"
#include "engine/winmain.h"
#include "platform/clock.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/lines_words.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/speakers.h"
#include "runtime/speech_colours.h"
#include "runtime/speech_subtitles.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "state/story_state.h"
#include "tests/support/font_fixture.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

// One text drawn in this frame.
struct DrawnText {
    int32_t depth, x, y;
    std::string text;
    const uint16_t* colours;
};

// The game clock (and the virtual tick count it follows) ms milliseconds on.
inline void AdvanceClock(uint32_t ms) {
    PlatStepVirtualTicks(ms);
    UpdateGameClock();
}

// A new frame: an empty display list.
inline void NewFrame() {
    displayListCount = 0;
}

// The texts drawn at a depth, in display-list order.
inline std::vector<DrawnText> Texts(int32_t depth) {
    std::vector<DrawnText> texts;
    for (int32_t i = 0; i < displayListCount; i++) {
        const DLREC& r = displayList[i];
        if (r.op == opText && r.Z == depth) texts.push_back({r.Z, r.x1, r.y1, r.text, r.extra});
    }
    return texts;
}

// Their lines joined by spaces.
inline std::string Page(int32_t depth = subtitleDepth) {
    std::string page;
    for (const DrawnText& t : Texts(depth)) page += (page.empty() ? "" : " ") + t.text;
    return page;
}

class ConversationTest : public SoundTest {
protected:
    static constexpr const char* glyphs =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:'!?-*>";

    void SetUp() override {
        SoundTest::SetUp();
        ResetAll();
        ResourceFixture fixture;
        for (int32_t font : {200, 206}) {
            const auto index = static_cast<uint32_t>(GetFontMetric(font, 0));
            fixture.Add(MakeResourceNumber(0, rtLocalized, index),
                        BuildPatternFont(20, 10, glyphs));
        }
        for (int32_t sound : {returnItemSound, returnMemorizerSound})
            fixture.Add(static_cast<ResourceNumber>(sound), MakeSoundResource(4410));
        Install(fixture);
        ASSERT_EQ(InitDirectX(), 1);
        for (int32_t font : {200, 206}) {
            int32_t widest = 0;
            int32_t height = 0;
            ASSERT_EQ(MeasureTextLines("A", font, &widest, &height), 1);
        }
        for (int32_t sound : {returnItemSound, returnMemorizerSound})
            ASSERT_NE(GetResource(static_cast<ResourceNumber>(sound), nullptr), nullptr);
        // Everything is loaded: from here every fetch reads the same clock, which
        // moves only with AdvanceClock.
        UpdateGameClock();
        nextScene = currentScene = 101;
    }
    void TearDown() override {
        ResetAll();
        textHooks = {};
        SoundTest::TearDown();
    }

private:
    static void ResetAll() {
        ResetShellState();
        ResetStoryState();
        ResetRuntimeHooks();
        ResetSceneRunner();
        ResetInventoryLists();
        ResetLines();
        ResetConversationMachinery();
        ResetConversationBlocks();
        ResetDialogConditions();
        ResetTextColourTables();
        ResetSpeechColourTables();
        for (ActorRecord* actor : actorRecords) *actor = ActorRecord{};
        walkArea = {};
        languageNumber = 0;
        FixFontSpacing();
        textHooks = {GetFontMetric, IsDialogConditionSet};
        displayListCount = 0;
        randomState = 4;
        randomShift = 0;
    }
};
