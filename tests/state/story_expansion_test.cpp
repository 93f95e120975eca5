// The .words expansions on a sample file holding every kind of declaration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "state/gameblocks.h"
#include "state/save_request.h"
#include "state/saved_variable_index.h"
#include "state/story_state.h"

// Each include expands sample.words in a different form, with STORY_WORDS_FILE set before each
// one. This include declares the sample's variables and the compile-time constants used below.
#define STORY_WORDS_FILE "tests/state/sample.words"
#include "state/define_story_words.h"

// The generated body sets every sample variable to its new-game value, as the first test checks.
// For example, sampleLamp becomes -2 and array elements become 0.
static void ResetSample() {
#define STORY_WORDS_FILE "tests/state/sample.words"
#include "state/reset_story_words.h"
}

// The generated body zeroes only the transient words, sampleTimer and sampleSparks, and leaves
// saved words such as sampleDoor and sampleCells as they are.
static void ClearSample() {
#define STORY_WORDS_FILE "tests/state/sample.words"
#include "state/clear_story_words.h"
}

// STORY_OWNER names the owner the generated rows belong to. It is undefined after the table so it
// cannot apply to later expansions.
#define STORY_OWNER screenAids
static const StoryWord sampleWords[] = {
#define STORY_WORDS_FILE "tests/state/sample.words"
#include "state/story_word_rows.h"
};
#undef STORY_OWNER
static const int32_t sampleWordCount = sizeof sampleWords / sizeof sampleWords[0];

// The constant must fold at compile time: (105 << 22) | (7 << 16) | 3 = 440401920 + 458752 + 3 =
// 440860675.
static_assert(sampleSprite == ((105 << 22) | (7 << 16) | 3), "constants are compile-time values");

// Writes 99 into every sample variable so the tests can tell which values reset or clear actually
// rewrote.
static void Scribble() {
    sampleDoor = sampleLamp = sampleTimer = sampleLast = 99;
    std::fill_n(sampleCells, 4, 99);
    std::fill_n(sampleSparks, 3, 99);
}

TEST(StoryExpansion, ResetGivesNewGameValuesAndClearOnlyTouchesTransients) {
    Scribble();
    ResetSample();
    EXPECT_EQ(sampleDoor, 0);
    EXPECT_EQ(sampleLamp, -2);
    EXPECT_EQ(sampleLast, 7);
    EXPECT_EQ(sampleTimer, 0);
    EXPECT_TRUE(std::all_of(sampleCells, sampleCells + 4, [](int32_t v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(sampleSparks, sampleSparks + 3, [](int32_t v) { return v == 0; }));

    Scribble();
    ClearSample();
    EXPECT_EQ(sampleTimer, 0);
    EXPECT_TRUE(std::all_of(sampleSparks, sampleSparks + 3, [](int32_t v) { return v == 0; }));
    EXPECT_EQ(sampleDoor, 99);
    EXPECT_EQ(sampleLamp, 99);
    EXPECT_TRUE(std::all_of(sampleCells, sampleCells + 4, [](int32_t v) { return v == 99; }));
}

// Registry entries follow declaration order, and all carry the screenAids owner's key1. The four
// sampleCells elements take key3 100 to 103 in a row. Retired keys keep their places with a null
// variable: key3 3, 200 and 201 under key2 105.
TEST(StoryExpansion, RegistryKeysFollowDeclarationsWithArraysAndRetiredKeysInPlace) {
    std::vector<SavedVariable> registry;
    BuildSavedVariables(sampleWords, sampleWordCount, registry);
    // key1 comes from the owner table through the owner the rows were generated for.
    const uint32_t k1 = storyOwnerKeys[static_cast<int>(StoryOwner::screenAids)].key1;
    struct Expected {
        uint32_t key2, key3;
        int32_t* variable;
    };
    const Expected expected[] = {
        {105, 1, &sampleDoor},       {105, 2, &sampleLamp},       {105, 100, &sampleCells[0]},
        {105, 101, &sampleCells[1]}, {105, 102, &sampleCells[2]}, {105, 103, &sampleCells[3]},
        {105, 3, nullptr},           {105, 200, nullptr},         {105, 201, nullptr},
        {106, 1, &sampleLast},       {106, 2, &sampleBell},
    };
    ASSERT_EQ(registry.size(), std::size(expected));
    for (size_t i = 0; i < registry.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(registry[i].key.key, k1);
        EXPECT_EQ(registry[i].key.key2, expected[i].key2);
        EXPECT_EQ(registry[i].key.key3, expected[i].key3);
        EXPECT_EQ(registry[i].variable, expected[i].variable);
    }
}

// Rows mark resource numbers apart from plain values. sampleSprite and sampleBell carry
// StoryResourceNumber results, while 12, -2 and the array's 0 are plain.
TEST(StoryExpansion, RowsMarkTheValuesWrittenAsResourceNumbers) {
    struct Case {
        const char* name;
        int32_t value;
        bool resource;
    };
    const Case cases[] = {
        {"sampleSprite", StoryResourceNumber(105, 7, 3), true},
        {"sampleBell", StoryResourceNumber(106, 8, 2), true},
        {"sampleLimit", 12, false},
        {"sampleLamp", -2, false},
        {"sampleCells", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoryWord* word =
            std::find_if(sampleWords, sampleWords + sampleWordCount,
                         [&](const StoryWord& w) { return w.name == std::string_view(c.name); });
        ASSERT_NE(word, sampleWords + sampleWordCount);
        EXPECT_EQ(word->value, c.value);
        EXPECT_EQ(word->resource, c.resource);
    }
    // Reset writes the row's resource number into the variable itself, not only into the row.
    ResetSample();
    EXPECT_EQ(sampleBell, StoryResourceNumber(106, 8, 2));
}

// The index load must give the same result as scanning the registry for each block. When a key
// repeats, the later block wins; retired keys, key1 0 and unknown keys change nothing.
TEST(StoryExpansion, IndexedLoadMatchesOneScanPerEntry) {
    std::vector<SavedVariable> registry;
    BuildSavedVariables(sampleWords, sampleWordCount, registry);
    SavedVariableIndex index;
    BuildSavedVariableIndex(registry.data(), static_cast<int32_t>(registry.size()), index);
    const uint32_t k1 = storyOwnerKeys[static_cast<int>(StoryOwner::screenAids)].key1;
    const GameBlock blocks[] = {
        {k1, 105, 1, 11},   // sampleDoor
        {k1, 105, 101, 5},  // sampleCells[1]
        {k1, 105, 3, 77},   // a retired key: ignored
        {k1, 105, 1, 12},   // sampleDoor again: the later one wins
        {0, 105, 2, 66},    // a continuation block never matches
        {k1 + 1, 106, 1, 9},
    };
    ResetSample();
    LoadSavedVariables(index, blocks, static_cast<int32_t>(std::size(blocks)));
    EXPECT_EQ(sampleDoor, 12);
    EXPECT_EQ(sampleCells[1], 5);
    EXPECT_EQ(sampleLamp, -2);  // missing: keeps its new-game value
    EXPECT_EQ(sampleLast, 7);
}
