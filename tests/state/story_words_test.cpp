// The game's story words: keys, owners, new-game values, reset, transient clear,
// the golden key list and a round trip of every saved word.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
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
// Each owner's words file goes through the declaring header, so the test can name words such as
// statusLineY and cursorArrowUp directly. STORY_WORDS_FILE is set again before each include.
#define STORY_WORDS_FILE "runtime/lines.words"
#include "state/declare_story_words.h"
#define STORY_WORDS_FILE "runtime/music_themes.words"
#include "state/declare_story_words.h"
#define STORY_WORDS_FILE "state/settings.words"
#include "state/declare_story_words.h"

// These two constants must be usable in constant expressions, and they must equal the values
// NewGameValues expects for them.
static_assert(cursorArrowUp == 0x7040A && choicePanelSprite == 0x70781);

namespace {

// Copies the registry into a vector; SavedVariableRegistry reports the entry count through the
// pointer.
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
// One entry per element of each word that has storage. A word with count 3 yields its variable,
// variable + 1 and variable + 2; words with a null variable are skipped.
std::vector<VariableWord> Variables() {
    std::vector<VariableWord> out;
    for (int32_t i = 0; i < storyWordCount; i++)
        if (storyWords[i].variable)
            for (int32_t e = 0; e < storyWords[i].count; e++)
                out.push_back({&storyWords[i], storyWords[i].variable + e});
    return out;
}

// SetUp clears closingAfterError and the save/load request, sets the key base to 0, empties the
// block store and resets every word. Each test so starts from new-game values. TearDown resets
// again so scribbled values do not reach other tests.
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

// Each registry key needs a nonzero key1 outside 0xCC0000..0xCC31FF, and each (key1, key2, key3)
// triple may appear once. set::insert returns false in second for a repeat.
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
        // The owner index must be below storyOwnerCount, and every row has at least one element.
        ASSERT_LT(static_cast<int>(w.owner), storyOwnerCount);
        ASSERT_GE(w.count, 1);
        // Retired rows are skipped because they are not looked up by name. For every other row,
        // FindStoryWord must return that very row, which also shows that no earlier row shares its
        // name.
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
        {"lines", 9, 1, 0},
        {"inventory", 14, 0, 13},
        {"sceneRunner", 3, 0, 0},
        {"conversation", 12, 5, 0},
        {"gameTick", 5, 0, 0},
        {"globalKeys", 1, 0, 0},
        {"screenAids", 24, 7, 10},
        {"musicThemes", 6, 0, 0},
        {"settings", 1, 0, 0},
        {"actors", 5, 1, 32},
        {"frontEnd", 83, 33, 57},
        {"baseScenes", 350, 150, 266},
        {"ventMaze", 48, 16, 25},
        {"inventoryObjects", 92, 81, 84},
        {"conversationTrees", 290, 0, 22},
        {"memorizer", 34, 3, 28},
        {"colonyScenes", 841, 125, 101},
        {"cityScenes", 75, 51, 59},
        {"shipScenes", 199, 58, 0},
        {"crystalScenes", 41, 11, 22},
    };
    // The row count is asserted first, because the loop indexes expected[i] up to storyOwnerCount.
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
    // The saved counts add up to 2133, and that must equal the registry entries with storage.
    // Retired entries, with a null variable, are not counted.
    EXPECT_EQ(liveEntries, saved);
}

// Every word the runtime owns, with its class and new-game value.
TEST_F(StoryWords, NewGameValues) {
    struct Case {
        const char* name;
        StoryWordClass wordClass;
        int32_t value;
    };
    const Case cases[] = {
        {"currentLine", swSaved, 0},
        {"clickedLine", swSaved, 0},
        {"lineX", swSaved, 0},
        {"lineY", swSaved, 0},
        {"lineStartTime", swTransient, 0},
        {"lineAtFrameStart", swSaved, 0},
        {"defaultSpeechPlacement", swSaved, 1},
        {"lastHelpPage", swSaved, 0},
        {"helpBoxX", swSaved, 0},
        {"helpBoxY", swSaved, 0},
        {"cursorShape", swSaved, 0},
        {"heldItem", swSaved, 0},
        {"movingItem", swSaved, 0},
        {"movingItemX", swSaved, 0},
        {"movingItemY", swSaved, 0},
        {"itemReturning", swSaved, 0},
        {"inventoryCount", swSaved, 0},
        {"everOwnedCount", swSaved, 0},
        {"inventoryFirstSlot", swSaved, 0},
        {"fixedInventoryCount", swSaved, 0},
        {"itemHandChanged", swSaved, 0},
        {"hoveredItem", swSaved, 0},
        {"hoveredItemIndex", swSaved, 0},
        {"inventoryIconFlash", swSaved, 0},
        {"pickUpSoundGun", swConstant, 0x19880003},
        {"pickUpSoundBlood2", swConstant, 0x1A08002D},
        {"returnItemSound", swConstant, 0x48000E},
        {"returnMemorizerSound", swConstant, 0x1B880003},
        {"inventoryPanelState", swSaved, 0},
        {"inventoryHoverBlock", swSaved, 0},
        {"inventoryFrozen", swSaved, 0},
        {"conversation", swSaved, 0},
        {"dialoguePosition", swSaved, 0},
        {"dialogWaiting", swSaved, 0},
        {"showItemState", swSaved, 0},
        {"nextDialogueTime", swTransient, 0},
        {"conversationSetScriptedWalk", swSaved, 0},
        {"conversationMenuUp", swSaved, 0},
        {"showItemBlocked", swSaved, 0},
        {"conversationFirstRun", swSaved, 0},
        {"savedTopicStep", swSaved, 0},
        {"talkSpotX", swSaved, 0},
        {"talkSpotY", swSaved, 0},
        {"talkFacing", swSaved, 0},
        {"questionEndTime", swTransient, 0},
        {"showItemTimer", swTransient, 0},
        {"conversationClickGuard", swTransient, 0},
        {"subtitlePageTime", swTransient, 0},
        {"emptyClickCount", swSaved, 0},
        {"textBoxesHidden", swSaved, 0},
        {"lastTickHotspot", swSaved, 0},
        {"keepHeldItem", swSaved, 0},
        {"deferredNextScene", swSaved, 0},
        {"slotEntryFresh", swSaved, 0},
        {"countdownEnd", swSaved, 0},
        {"countdownLastShown", swSaved, 0},
        {"helpPage", swSaved, 0},
        {"choicePanelScene", swSaved, 0},
        {"choicePanelFrame", swSaved, 0},
        {"choicePanelTarget", swSaved, 0},
        {"statisticsOn", swSaved, 0},
        {"easyMode", swSaved, 0},
        {"countdownX", swSaved, 20},
        {"countdownY", swSaved, 20},
        {"statusLineY", swSaved, 458},
        {"choicePanelX", swSaved, 214},
        {"choicePanelY", swSaved, 25},
        {"pointerMarkerFrame", swSaved, 1},
        {"pointerMarkerTime", swTransient, 0},
        {"choicePanelStepTime", swTransient, 0},
        {"cursorArrowUp", swConstant, 0x7040A},
        {"cursorArrowRight", swConstant, 0x70409},
        {"cursorArrowLeft", swConstant, 0x70408},
        {"cursorArrowDown", swConstant, 0x70407},
        {"cursorVentExit", swConstant, 0x7040B},
        {"countdownFrameSprite", swConstant, 0x70777},
        {"countdownDigitSprite", swConstant, 0x70778},
        {"choicePanelSprite", swConstant, 0x70781},
        {"tickSound", swConstant, 0x4B080001},
        {"urgentTickSound", swConstant, 0x4B080002},
        {"medleyPart", swSaved, 0},
        {"previousMedleyPart", swSaved, 0},
        {"earlierMedleyPart", swSaved, 0},
        {"medleyPiecesLeft", swSaved, 0},
        {"themePieceBudget", swSaved, 0},
        {"savedMusicTheme", swSaved, 3156},
        {"autoincrementGameSlot", swSaved, 1},
        {"footstepSoundBase", swConstant, 0x2880052},
        {"holomaskWorn", swSaved, 0},
        {"morphSprite", swSaved, 0},
        {"morphFrame", swSaved, 0},
        {"morphEnd", swSaved, 0},
        {"morphTarget", swSaved, 0},
        {"morphTime", swTransient, 0},
        {"holomaskSprite", swConstant, 0x761A6},
        {"walkerWalkSprite", swConstant, 0x74E20},
        {"bloomIdleAlpha", swConstant, 0x75DAC},
        {"gesture4Alpha", swConstant, 0x75000},
        {"scene327CutMask", swConstant, 0x51C70005},
        {"scene404CutMask", swConstant, 0x65070004},
    };
    // Each listed word must exist with count 1 and the expected class and value. Words with
    // storage must also hold that value, which SetUp's ResetStoryState wrote there.
    for (const Case& c : cases) {
        const StoryWord* w = FindStoryWord(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(static_cast<int>(w->wordClass), static_cast<int>(c.wordClass)) << c.name;
        EXPECT_EQ(w->count, 1) << c.name;
        EXPECT_EQ(w->value, c.value) << c.name;
        if (w->variable) {
            EXPECT_EQ(*w->variable, c.value) << c.name;
        }
    }
    // The owners' headers name the same storage as the registry.
    EXPECT_EQ(FindStoryWord("statusLineY")->variable, &statusLineY);
    EXPECT_EQ(FindStoryWord("lineStartTime")->variable, &lineStartTime);
    // These read the variables through their own names, after SetUp's reset.
    EXPECT_EQ(statusLineY, 458);
    EXPECT_EQ(savedMusicTheme, 3156);
    EXPECT_EQ(autoincrementGameSlot, 1);
}

TEST_F(StoryWords, ResetAndTransientClear) {
    std::vector<VariableWord> vars = Variables();
    // Each element gets a distinct value 5000 + i; for example, the third element gets 5002.
    // Clearing must zero only the transient ones.
    for (size_t i = 0; i < vars.size(); i++) *vars[i].address = 5000 + static_cast<int32_t>(i);
    ClearTransientState();
    for (size_t i = 0; i < vars.size(); i++) {
        SCOPED_TRACE(vars[i].word->name);
        EXPECT_EQ(*vars[i].address,
                  vars[i].word->wordClass == swTransient ? 0 : 5000 + static_cast<int32_t>(i));
    }
    ResetStoryState();
    for (const VariableWord& v : vars) {
        // After the reset, array elements read 0 whatever their row's value, while single words
        // read their new-game value.
        const int32_t expected = v.word->count > 1 ? 0 : v.word->value;
        EXPECT_EQ(*v.address, expected) << v.word->name;
    }
}

// Saved words through the store and back, as a load does it: reset, restore, clear.
TEST_F(StoryWords, RoundTripOfEverySavedWord) {
    std::vector<VariableWord> vars = Variables();
    for (size_t i = 0; i < vars.size(); i++)
        *vars[i].address = static_cast<int32_t>(1000003u * static_cast<uint32_t>(i + 1));
    saveLoadRequest = saveLoadSave;
    // With a save request, SyncStoryState writes the words into saveBuffer.gameBlocks.
    SyncStoryState();

    // The save's first gameblocks are the registry in its order.
    std::vector<SavedVariable> registry = Registry();
    // n advances only for registry entries with storage, so retired keys produce no block, and
    // gameBlockCount must equal n.
    int32_t n = 0;
    for (const SavedVariable& e : registry) {
        if (!e.variable) continue;
        const GameBlock& b = saveBuffer.gameBlocks[n++];
        EXPECT_EQ(std::tie(b.key, b.key2, b.key3), std::tie(e.key.key, e.key.key2, e.key.key3));
    }
    EXPECT_EQ(gameBlockCount, n);

    // Resetting first means a word the load fails to set would show its new-game value, not the
    // value written before the save.
    ResetStoryState();
    saveLoadRequest = saveLoadLoad;
    SyncStoryState();
    // Clearing after the load, as the load path does, leaves every non-saved variable word at 0.
    ClearTransientState();
    for (size_t i = 0; i < vars.size(); i++) {
        SCOPED_TRACE(vars[i].word->name);
        if (vars[i].word->wordClass == swSaved)
            EXPECT_EQ(*vars[i].address,
                      static_cast<int32_t>(1000003u * static_cast<uint32_t>(i + 1)));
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
    // Two blocks share currentLine's key and the later one, 222, must win. statusLineY is set to 1
    // and then reset to 458; since no block covers it, the load keeps 458.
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
    // The load request is still set, so this call loads again with the oversized count and must
    // leave currentLine at 222.
    SyncStoryState();
    EXPECT_EQ(currentLine, 222);
}

TEST_F(StoryWords, NothingMovesWhileClosingAfterError) {
    // While closingAfterError is set, a save request writes no blocks.
    closingAfterError = 1;
    saveLoadRequest = saveLoadSave;
    SyncStoryState();
    EXPECT_EQ(gameBlockCount, 0);
}

TEST_F(StoryWords, DumpNamesEveryWordWithItsValue) {
    statusLineY = 460;
    std::vector<std::string> lines;
    // The callback receives each line and the user pointer, which it casts back to the vector it
    // appends to.
    DumpStoryWords([](const char* line,
                      void* out) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
                   &lines);
    size_t constants = 0;
    for (int32_t i = 0; i < storyOwnerCount; i++) constants += StoryOwnerTable()[i].constants;
    // One line is expected per variable element plus one per constant, using the constant counts
    // from the owner table.
    EXPECT_EQ(lines.size(), Variables().size() + constants);
    bool found = false;
    for (const std::string& l : lines)
        if (l.find("statusLineY") != std::string::npos) {
            found = true;
            EXPECT_NE(l.find("screenAids"), std::string::npos) << l;
            EXPECT_NE(l.find(" 460 "), std::string::npos) << l;
            // The statusLineY line must contain its owner, its value 460 and its key as "51570007
            // 1 11".
            EXPECT_NE(l.find("51570007 1 11"), std::string::npos) << l;
        }
    EXPECT_TRUE(found);
}

// ---- The golden list of keys: every key once written stays, with its word and its order.

std::string GoldenPath() {
    // QUIL_SOURCE_DIR is used when it is set and nonempty; otherwise the compile-time
    // QUIL_SOURCE_DIR_DEFAULT is used.
    const char* root = std::getenv("QUIL_SOURCE_DIR");
    return std::string(root && *root ? root : QUIL_SOURCE_DIR_DEFAULT) +
           "/tests/state/story_keys.golden";
}

// One registry key as the golden list writes it: "k1 k2 k3" and the word it
// belongs to ("name", "name[i]" for an array element, "retired" for a reserved key).
struct KeyEntry {
    // Key as "%08X %u %u", so key1 0x51570007 with key2 1 and key3 11 reads "51570007 1 11".
    std::string key;
    std::string word;
    // For a parsed golden line this is the file's text as read, so a rewrite keeps old lines
    // exactly. For a registry key it is the key, two spaces and the word.
    std::string line;  // the golden list's own line
};

// An entry with no variable is written as "retired", and an array element gets its element index
// in brackets.
std::vector<KeyEntry> RegistryKeys() {
    std::vector<KeyEntry> out;
    for (const SavedVariable& e : Registry()) {
        char key[64];
        std::snprintf(key, sizeof key, "%08" PRIX32 " %" PRIu32 " %" PRIu32, e.key.key, e.key.key2,
                      e.key.key3);
        std::string word = "retired";
        if (e.variable) {
            word = e.word->name;
            if (e.word->count > 1) word += "[" + std::to_string(e.element) + "]";
        }
        out.push_back({key, word, std::string(key) + "  " + word});
    }
    return out;
}

// Reads four whitespace-separated fields and ignores the rest. The key is joined with single
// spaces so it compares equal to the form RegistryKeys builds.
KeyEntry ParseGoldenLine(const std::string& line) {
    std::istringstream fields(line);
    std::string k1, k2, k3, word;
    fields >> k1 >> k2 >> k3 >> word;
    return {k1 + " " + k2 + " " + k3, word, line};
}

// Empty when the registry keeps every golden key: still present, still with its
// word (or retired in its place), and in the same order among themselves. New
// keys may stand anywhere between them.
std::string CheckGoldenKeys(const std::vector<KeyEntry>& golden,
                            const std::vector<KeyEntry>& registry) {
    // place maps each registry key to its index. next is the lowest index the next golden key may
    // occupy, so golden keys must map to strictly increasing registry positions.
    std::map<std::string, size_t> place;
    for (size_t i = 0; i < registry.size(); i++) place[registry[i].key] = i;
    std::set<std::string> seen;
    size_t next = 0;
    for (const KeyEntry& g : golden) {
        const std::string what = "key " + g.key + " (" + g.word + ")";
        if (!seen.insert(g.key).second) return what + " stands twice in the golden list";
        auto found = place.find(g.key);
        if (found == place.end())
            return what + " disappeared: a deleted word's key is retired, never removed";
        // In "two words swapped", door is found at index 1, which sets next to 2. lamp is then
        // found at 0, which is below 2, so it is reported as moved.
        if (found->second < next)
            return what + " moved: keys keep their order, new words may go between them";
        const KeyEntry& r = registry[found->second];
        // A retired golden key may not gain a word, while a live golden key may become retired in
        // its place.
        if (g.word == "retired" && r.word != "retired")
            return what + " is given again, to " + r.word + ": a retired key is never reused";
        // In "two keys swapped", key "1 1 1" is now named lamp instead of door, so the error names
        // lamp.
        if (r.word != "retired" && r.word != g.word)
            return what + " now belongs to " + r.word +
                   ": a key never passes to another word (after a rename, rename it here too)";
        next = found->second + 1;
    }
    return "";
}

// A small in-memory golden list is tested against each registry. A null error means the check must
// return an empty string; otherwise the returned text must contain the given phrase.
TEST(StoryGoldenKeys, RefusesEveryChangeOfAnExistingKey) {
    const std::vector<KeyEntry> golden = {
        {"1 1 1", "door", ""}, {"1 1 2", "lamp", ""}, {"1 1 3", "retired", ""}};
    struct Case {
        const char* what;
        std::vector<KeyEntry> registry;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {"unchanged", {{"1 1 1", "door"}, {"1 1 2", "lamp"}, {"1 1 3", "retired"}}, nullptr},
        {"new words before, between and after",
         {{"1 1 9", "a"},
          {"1 1 1", "door"},
          {"1 1 7", "b"},
          {"1 1 2", "lamp"},
          {"1 1 3", "retired"},
          {"1 1 8", "c"}},
         nullptr},
        {"a word retired in its place",
         {{"1 1 1", "door"}, {"1 1 2", "retired"}, {"1 1 3", "retired"}},
         nullptr},
        {"a key changed",
         {{"1 1 1", "door"}, {"1 1 5", "lamp"}, {"1 1 3", "retired"}},
         "disappeared"},
        {"a word deleted", {{"1 1 1", "door"}, {"1 1 3", "retired"}}, "disappeared"},
        {"two words swapped",
         {{"1 1 2", "lamp"}, {"1 1 1", "door"}, {"1 1 3", "retired"}},
         "moved"},
        {"two keys swapped",
         {{"1 1 1", "lamp"}, {"1 1 2", "door"}, {"1 1 3", "retired"}},
         "now belongs to lamp"},
        {"a retired key reused",
         {{"1 1 1", "door"}, {"1 1 2", "lamp"}, {"1 1 3", "fresh"}},
         "never reused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = CheckGoldenKeys(golden, c.registry);
        if (!c.error)
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // A key listed twice in the golden list is refused even though the registry holds it.
    EXPECT_NE(CheckGoldenKeys({golden[0], golden[0]}, {{"1 1 1", "door"}}).find("twice"),
              std::string::npos);
}

TEST(StoryGoldenKeys, RegistryKeepsEveryGoldenKey) {
    std::vector<std::string> header;
    std::vector<KeyEntry> golden;
    std::ifstream in(GoldenPath());
    ASSERT_TRUE(in) << "missing " << GoldenPath();
    // Blank lines are skipped, and lines starting with '#' are kept as the header for a rewrite.
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line[0] == '#')
            header.push_back(line);
        else
            golden.push_back(ParseGoldenLine(line));
    }
    in.close();
    const std::vector<KeyEntry> registry = RegistryKeys();
    const std::string error = CheckGoldenKeys(golden, registry);
    // The assertion stops the test before any rewrite, so a registry that breaks a rule never
    // overwrites the list.
    ASSERT_EQ(error, "");
    // Golden keys are distinct and all present once the check passes, so equal sizes mean the
    // registry has no new keys.
    if (registry.size() == golden.size()) return;
    if (!std::getenv("QUIL_UPDATE_STORY_KEYS")) {
        // The check guarantees the registry is at least as large as the golden list, so this
        // unsigned subtraction cannot wrap.
        ADD_FAILURE() << registry.size() - golden.size()
                      << " new keys are not in the golden list yet; run the test with "
                         "QUIL_UPDATE_STORY_KEYS=1 to add them, and commit the list";
        return;
    }
    // Every golden line stays as it is; new keys go in at their places in the registry.
    std::map<std::string, std::string> kept;
    // kept maps each golden key to its original line. Writing in registry order keeps those lines
    // in their order, since the check confirmed it, and puts new keys where they now stand.
    for (const KeyEntry& g : golden) kept[g.key] = g.line;
    // The file is truncated and the header is written first, so '#' lines from anywhere in the old
    // file end up at the top.
    std::ofstream out(GoldenPath(), std::ios::trunc);
    for (const std::string& line : header) out << line << "\n";
    for (const KeyEntry& r : registry) {
        auto found = kept.find(r.key);
        out << (found != kept.end() ? found->second : r.line) << "\n";
    }
}

}  // namespace
