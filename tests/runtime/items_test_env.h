// Shared set-up of the tests of the lines, the sentence line and the item lists:
// the headless sound layer with the item sounds, fonts 204, 206 and 207 (20
// pixels high) and 200 (10 high), every glyph 10 wide, clean shell,
// story words, hooks and lists, the real metric table, an empty display list
// and the random generator at its start.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/devices.h"
#include "engine/display_list.h"
#include "engine/font_text.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/resource.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "engine/winmain.h"
#include "runtime/actors.h"
#include "runtime/font_metrics.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "state/story_state.h"
#include "tests/support/font_fixture.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

class ItemsTest : public SoundTest {
protected:
    static constexpr const char* glyphs =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.'!?-#*";
    // Further sounds a derived fixture needs, set before SetUp.
    std::vector<int32_t> extraSounds;

    void SetUp() override {
        SoundTest::SetUp();
        ResetShellState();
        ResetStoryState();
        ResetRuntimeHooks();
        ResetSceneRunner();
        ResetInventoryLists();
        ResetLines();
        ResetSentenceLine();
        playerBusy = 0;
        playerActor = ActorRecord{};
        setupMode = 0;
        ResetTextColourTables();
        languageNumber = 0;
        FixFontSpacing();
        textHooks = {GetFontMetric, nullptr};
        displayListCount = 0;
        randomState = 4;
        randomShift = 0;
        framesPresented = 0;

        ResourceFixture fixture;
        for (int32_t font : {200, 204, 206, 207}) {
            const auto index = static_cast<uint32_t>(GetFontMetric(font, 0));
            fixture.Add(MakeResourceNumber(0, rtLocalized, index),
                        BuildPatternFont(font == 200 ? 10 : 20, 10, glyphs));
        }
        for (int32_t sound : soundsUsed)
            fixture.Add(static_cast<ResourceNumber>(sound), MakeSoundResource(4410));
        for (int32_t sound : extraSounds)
            fixture.Add(static_cast<ResourceNumber>(sound), MakeSoundResource(4410));
        Install(fixture);
        ASSERT_EQ(InitDirectX(), 1);
        // Fonts loaded now: a load from disk holds the clock (it goes on 1 unit later), and
        // every fetch reads it, so the clock moves only with the virtual ticks from here.
        for (int32_t font : {200, 204, 206, 207}) {
            int32_t widest = 0;
            int32_t height = 0;
            ASSERT_EQ(MeasureTextLines("A", font, &widest, &height), 1);
        }
        UpdateGameClock();
    }
    void TearDown() override {
        textHooks = {};
        ResetShellState();
        ResetStoryState();
        ResetRuntimeHooks();
        ResetSceneRunner();
        ResetInventoryLists();
        ResetLines();
        ResetSentenceLine();
        playerBusy = 0;
        playerActor = ActorRecord{};
        languageNumber = setupMode = 0;
        SoundTest::TearDown();
    }

    // The channel last given the sound, or null.
    static const SoundChannel* ChannelOf(int32_t sound) {
        for (int i = 0; i < soundChannelsInUse; i++)
            if (soundChannels[i].sound == static_cast<ResourceNumber>(sound))
                return &soundChannels[i];
        return nullptr;
    }
    static void SetList(const std::vector<int32_t>& items) {
        inventoryCount = 0;
        for (int32_t item : items) inventoryList[inventoryCount++] = item;
    }
    static std::vector<int32_t> List() {
        return std::vector<int32_t>(inventoryList, inventoryList + inventoryCount);
    }

private:
    static constexpr int32_t soundsUsed[] = {
        returnItemSound,       returnMemorizerSound,   pickUpSoundBiocontainer,
        pickUpSoundMemorizer,  pickUpSoundScrewdriver, pickUpSoundLens,
        pickUpSoundBlade,      pickUpSoundCard,        pickUpSoundGun,
        pickUpSoundStonePlate, pickUpSoundRing,        pickUpSoundBlood1,
        pickUpSoundBlood2,
    };
};
