// The game's story words: keys, owners, new-game values, reset, transient clear,
// the golden key list and a round trip of every saved word.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fatal_error.h"
#include "state/gameblocks.h"
#include "state/save_request.h"
#include "state/story_state.h"

// Words by name, as their owners' headers give them.
#define STORY_WORDS_FILE "runtime/screen_aids.words"
#include "state/declare_story_words.h"
#define STORY_WORDS_FILE "runtime/lines.words"
#include "state/declare_story_words.h"
#define STORY_WORDS_FILE "runtime/music_themes.words"
#include "state/declare_story_words.h"
#define STORY_WORDS_FILE "state/settings.words"
#include "state/declare_story_words.h"

static_assert(cursorArrowUp == 0x7040A && choicePanelSprite == 0x70781);

namespace {

std::vector<SavedVariable> Registry() {
    int32_t count = 0;
    const SavedVariable* entries = SavedVariableRegistry(&count);
    return std::vector<SavedVariable>(entries, entries + count);
}

// Every variable word (array elements one each) with its declaration.
struct VariableWord {
    const StoryWord* word;
    int32_t* address;
};
std::vector<VariableWord> Variables() {
    std::vector<VariableWord> out;
    for (int32_t i = 0; i < storyWordCount; i++)
        if (storyWords[i].variable)
            for (int32_t e = 0; e < storyWords[i].count; e++)
                out.push_back({&storyWords[i], storyWords[i].variable + e});
    return out;
}

class StoryWords : public ::testing::Test {
protected:
    void SetUp() override {
        closingAfterError = 0;
        saveLoadRequest = saveLoadNone;
        gameBlockKeyBase = 0;
        ClearGameBlockStore();
        ResetStoryState();
    }
    void TearDown() override {
        closingAfterError = 0;
        saveLoadRequest = saveLoadNone;
        ResetStoryState();
    }
};

TEST_F(StoryWords, KeysAreUniqueAndKeepClearOfNumberedGameBlocks) {
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> seen;
    for (const SavedVariable& e : Registry()) {
        SCOPED_TRACE(e.word->name);
        EXPECT_NE(e.key.key, 0u);
        EXPECT_FALSE(e.key.key >= 0xCC0000 && e.key.key <= 0xCC31FF);
        EXPECT_TRUE(seen.insert({e.key.key, e.key.key2, e.key.key3}).second) << "key used twice";
    }
}

TEST_F(StoryWords, NamesAreUniqueAndEveryWordHasAKnownOwner) {
    std::set<std::string> names;
    for (int32_t i = 0; i < storyWordCount; i++) {
        const StoryWord& w = storyWords[i];
        ASSERT_LT(static_cast<int>(w.owner), storyOwnerCount);
        ASSERT_GE(w.count, 1);
        if (w.wordClass == swRetired) continue;
        EXPECT_TRUE(names.insert(w.name).second) << w.name;
        EXPECT_EQ(FindStoryWord(w.name), &w);
        // A constant is nonzero; a word whose new-game value is 0 is a variable.
        if (w.wordClass == swConstant) {
            EXPECT_NE(w.value, 0) << w.name;
        }
        if (w.wordClass == swTransient) {
            EXPECT_EQ(w.value, 0) << w.name;
        }
    }
    EXPECT_EQ(FindStoryWord("noSuchWord"), nullptr);
}

TEST_F(StoryWords, CountsPerOwner) {
    struct Row {
        const char* owner;
        int32_t saved, transient, constants;
    };
    const Row expected[] = {
        {"lines", 4, 1, 0},        {"inventory", 8, 0, 0},   {"sceneRunner", 3, 0, 0},
        {"conversation", 4, 1, 0}, {"gameTick", 5, 0, 0},    {"globalKeys", 1, 0, 0},
        {"screenAids", 14, 2, 8},  {"musicThemes", 6, 0, 0}, {"settings", 1, 0, 0},
    };
    ASSERT_EQ(storyOwnerCount, static_cast<int32_t>(std::size(expected)));
    const StoryOwnerRow* table = StoryOwnerTable();
    int32_t saved = 0;
    for (int32_t i = 0; i < storyOwnerCount; i++) {
        SCOPED_TRACE(table[i].name);
        EXPECT_STREQ(table[i].name, expected[i].owner);
        EXPECT_EQ(table[i].saved, expected[i].saved);
        EXPECT_EQ(table[i].transient, expected[i].transient);
        EXPECT_EQ(table[i].constants, expected[i].constants);
        saved += table[i].saved;
    }
    int32_t liveEntries = 0;
    for (const SavedVariable& e : Registry()) liveEntries += e.variable != nullptr;
    EXPECT_EQ(liveEntries, saved);
}

TEST_F(StoryWords, NewGameValues) {
    struct Case {
        const char* name;
        int32_t value;
    };
    const Case cases[] = {
        {"countdownX", 20},
        {"countdownY", 20},
        {"statusLineY", 458},
        {"choicePanelX", 214},
        {"choicePanelY", 25},
        {"pointerMarkerFrame", 1},
        {"savedMusicTheme", 3156},
        {"autoincrementGameSlot", 1},
        {"currentLine", 0},
        {"cursorArrowRight", 0x70409},
        {"cursorArrowLeft", 0x70408},
        {"cursorArrowDown", 0x70407},
        {"cursorVentExit", 0x7040B},
        {"countdownFrameSprite", 0x70777},
        {"countdownDigitSprite", 0x70778},
    };
    for (const Case& c : cases) {
        const StoryWord* w = FindStoryWord(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->value, c.value) << c.name;
        if (w->variable) {
            EXPECT_EQ(*w->variable, c.value) << c.name;
        }
    }
    // The owners' headers name the same storage as the registry.
    EXPECT_EQ(FindStoryWord("statusLineY")->variable, &statusLineY);
    EXPECT_EQ(FindStoryWord("lineStartTime")->variable, &lineStartTime);
    EXPECT_EQ(statusLineY, 458);
    EXPECT_EQ(savedMusicTheme, 3156);
    EXPECT_EQ(autoincrementGameSlot, 1);
}

TEST_F(StoryWords, ResetAndTransientClear) {
    std::vector<VariableWord> vars = Variables();
    for (size_t i = 0; i < vars.size(); i++) *vars[i].address = 5000 + static_cast<int32_t>(i);
    ClearTransientState();
    for (size_t i = 0; i < vars.size(); i++) {
        SCOPED_TRACE(vars[i].word->name);
        EXPECT_EQ(*vars[i].address,
                  vars[i].word->wordClass == swTransient ? 0 : 5000 + static_cast<int32_t>(i));
    }
    ResetStoryState();
    for (const VariableWord& v : vars) {
        const int32_t expected = v.word->count > 1 ? 0 : v.word->value;
        EXPECT_EQ(*v.address, expected) << v.word->name;
    }
}

// Saved words through the store and back, as a load does it: reset, restore, clear.
TEST_F(StoryWords, RoundTripOfEverySavedWord) {
    std::vector<VariableWord> vars = Variables();
    for (size_t i = 0; i < vars.size(); i++)
        *vars[i].address = 1000003 * static_cast<int32_t>(i + 1);
    saveLoadRequest = saveLoadSave;
    SyncStoryState();

    // The save's first gameblocks are the registry in its order.
    std::vector<SavedVariable> registry = Registry();
    int32_t n = 0;
    for (const SavedVariable& e : registry) {
        if (!e.variable) continue;
        const GameBlock& b = saveBuffer.gameBlocks[n++];
        EXPECT_EQ(std::tie(b.key, b.key2, b.key3), std::tie(e.key.key, e.key.key2, e.key.key3));
    }
    EXPECT_EQ(gameBlockCount, n);

    ResetStoryState();
    saveLoadRequest = saveLoadLoad;
    SyncStoryState();
    ClearTransientState();
    for (size_t i = 0; i < vars.size(); i++) {
        SCOPED_TRACE(vars[i].word->name);
        if (vars[i].word->wordClass == swSaved)
            EXPECT_EQ(*vars[i].address, 1000003 * static_cast<int32_t>(i + 1));
        else
            EXPECT_EQ(*vars[i].address, 0);
    }
}

TEST_F(StoryWords, LoadTakesTheLaterOfTwoBlocksAndKeepsMissingWords) {
    const SavedVariable* line = nullptr;
    const std::vector<SavedVariable> registry = Registry();
    for (const SavedVariable& e : registry)
        if (e.variable == &currentLine) line = &e;
    ASSERT_NE(line, nullptr);
    const SavedVariableKey k = line->key;
    saveBuffer.gameBlocks[0] = {k.key, k.key2, k.key3, 111};
    saveBuffer.gameBlocks[1] = {k.key, k.key2, k.key3, 222};
    gameBlockCount = 2;
    statusLineY = 1;
    ResetStoryState();
    saveLoadRequest = saveLoadLoad;
    SyncStoryState();
    EXPECT_EQ(currentLine, 222);
    EXPECT_EQ(statusLineY, 458);

    // A count beyond the store is never followed past its end.
    gameBlockCount = 1 << 30;
    SyncStoryState();
    EXPECT_EQ(currentLine, 222);
}

TEST_F(StoryWords, NothingMovesWhileClosingAfterError) {
    closingAfterError = 1;
    saveLoadRequest = saveLoadSave;
    SyncStoryState();
    EXPECT_EQ(gameBlockCount, 0);
}

TEST_F(StoryWords, DumpNamesEveryWordWithItsValue) {
    statusLineY = 460;
    std::vector<std::string> lines;
    DumpStoryWords([](const char* line,
                      void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
                   &lines);
    size_t constants = 0;
    for (int32_t i = 0; i < storyOwnerCount; i++) constants += StoryOwnerTable()[i].constants;
    EXPECT_EQ(lines.size(), Variables().size() + constants);
    bool found = false;
    for (const std::string& l : lines)
        if (l.find("statusLineY") != std::string::npos) {
            found = true;
            EXPECT_NE(l.find("screenAids"), std::string::npos) << l;
            EXPECT_NE(l.find(" 460 "), std::string::npos) << l;
            EXPECT_NE(l.find("51570007 1 11"), std::string::npos) << l;
        }
    EXPECT_TRUE(found);
}

// ---- The golden list of keys: only ever grows at its end.

std::string GoldenPath() {
    const char* root = std::getenv("QUIL_SOURCE_DIR");
    if (root && *root) return std::string(root) + "/tests/state/story_keys.golden";
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/story_keys.golden";
}

std::string KeyLine(const SavedVariable& e) {
    char line[160];
    std::snprintf(line, sizeof line, "%08" PRIX32 " %" PRIu32 " %" PRIu32, e.key.key, e.key.key2,
                  e.key.key3);
    return line;
}

TEST_F(StoryWords, GoldenKeyListOnlyGrowsAtItsEnd) {
    std::vector<std::string> golden;
    std::ifstream in(GoldenPath());
    ASSERT_TRUE(in) << "missing " << GoldenPath();
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string k1, k2, k3;
        fields >> k1 >> k2 >> k3;
        golden.push_back(k1 + " " + k2 + " " + k3);
    }
    std::vector<SavedVariable> registry = Registry();
    ASSERT_GE(registry.size(), golden.size()) << "a key disappeared: retire it, never delete it";
    for (size_t i = 0; i < golden.size(); i++)
        ASSERT_EQ(KeyLine(registry[i]), golden[i])
            << "registry entry " << i << " (" << registry[i].word->name
            << ") changed or moved; new words go at the end of the master list";
    if (registry.size() == golden.size()) return;
    if (std::getenv("QUIL_UPDATE_STORY_KEYS")) {
        std::ofstream out(GoldenPath(), std::ios::app);
        for (size_t i = golden.size(); i < registry.size(); i++)
            out << KeyLine(registry[i]) << "  " << (registry[i].variable ? "" : "retired ")
                << registry[i].word->name
                << (registry[i].word->count > 1 ? "[" + std::to_string(registry[i].element) + "]"
                                                : "")
                << "\n";
        return;
    }
    ADD_FAILURE() << registry.size() - golden.size()
                  << " new keys are not in the golden list yet; run the test with "
                     "QUIL_UPDATE_STORY_KEYS=1 to append them, and commit the list";
}

}  // namespace
