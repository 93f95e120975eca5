// A table of story words by name: each word's class and new-game value (a constant's
// value), checked after a reset.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "state/story_state.h"

struct StoryWordRow {
    const char* name;
    StoryWordClass wordClass;
    int32_t value;
};

inline void ExpectStoryWords(std::initializer_list<StoryWordRow> rows) {
    ResetStoryState();
    for (const StoryWordRow& r : rows) {
        const StoryWord* w = FindStoryWord(r.name);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(static_cast<int>(w->wordClass), static_cast<int>(r.wordClass)) << r.name;
        EXPECT_EQ(w->value, r.value) << r.name;
        if (w->variable) {
            EXPECT_EQ(*w->variable, r.value) << r.name;
        }
    }
}
