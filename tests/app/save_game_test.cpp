// Saves and loads of the whole game through the program's own wiring: new games, the
// file's bytes, round trips, play time and files that must not be trusted.
#include <bit>
#include <climits>

#include "app/game_setup.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/first/first_chapter.h"
#include "state/save_file.h"
#include "tests/app/game_env.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SaveGameWired : public GameTest {};

TEST_F(SaveGameWired, ASlotWithoutAFileIsANewGame) {
    // A game that went somewhere: words, lists, texts, clock and a store full of saved values.
    ScrambleStoryWords();
    inventoryCount = 2;
    inventoryList[0] = inventoryList[1] = 0x72711;
    everOwnedList[5] = 0x72712;
    std::strcpy(memorizerTexts.keyCodeField, "zzzzzyyyyyxxxxxwwwww...");
    std::strcpy(memorizerTexts.secondCardLabel, "SECURITY CARD");
    // Writing slot 2 first puts a real save on disk, so the checks below show that a new-game load
    // reads none of it.
    ASSERT_EQ(SaveInto(2), gameSavedLine);
    gameClock = 900000;
    // The new-game load keeps saveSlot as set here, unlike the clock and scenes below.
    saveSlot = 3;
    nextScene = currentScene = 130;

    EXPECT_EQ(LoadFrom(newGameLoadSlot), 0);
    EXPECT_EQ(errorText[0], 0) << errorText;
    EXPECT_EQ(nextScene, 101);
    EXPECT_EQ(currentScene, 100);
    EXPECT_EQ(inventoryCount, 0);
    EXPECT_EQ(everOwnedCount, 0);
    for (int32_t i = 0; i < inventoryListSize; i++) {
        EXPECT_EQ(inventoryList[i], 0);
        EXPECT_EQ(everOwnedList[i], 0);
    }
    EXPECT_STREQ(memorizerTexts.firstCardLabel, "A CARD");
    EXPECT_STREQ(memorizerTexts.secondCardLabel, "A CARD");
    EXPECT_STREQ(memorizerTexts.keyCodeField, "k7w2r9d4m1p8s3v6x0c5...");
    // All three clock words restart at 4096, whatever gameClock held before (here 900000).
    EXPECT_EQ(gameClock, 4096);
    EXPECT_EQ(clockResumeValue, 4096);
    EXPECT_EQ(secondsBase, 4096);
    EXPECT_EQ(currentLine, 0x100307);
    EXPECT_EQ(clickedLine, 0x100307);
    // -1: no numbered slot was loaded, since the new-game slot is not one.
    EXPECT_EQ(lastUsedGameSlot, -1);
    EXPECT_EQ(saveSlot, 3);
    EXPECT_EQ(saveLoadRequest, saveLoadNone);
    EXPECT_EQ(colonyResets, 1);
    // Nothing of the store was read: every word is new but the lines and the live setting.
    EXPECT_EQ(WordsAwayFromNewGame(),
              (std::vector<std::string>{"currentLine", "clickedLine", "autoincrementGameSlot"}));
}

TEST_F(SaveGameWired, TheFileHasTheGamesLayout) {
    ASSERT_EQ(LoadFrom(newGameLoadSlot), 0);
    inventoryCount = 2;
    inventoryList[0] = 0x72711;
    inventoryList[1] = 0x72712;
    everOwnedCount = 1;
    everOwnedList[0] = 0x72713;
    playerActor.state = 1;
    playerActor.x = 320.0f;
    ASSERT_EQ(SaveInto(3), gameSavedLine);
    const Bytes file = ReadFixtureBytes(Here("QUIL003.SAV"));
    const uint32_t count = SaveFixtureU32(file, 4);
    // A 14080-byte header, then count blocks of four 32-bit words each: with count 100 the file
    // would be 14080 + 1600 = 15680 bytes.
    ASSERT_EQ(file.size(), 14080 + 16 * count);
    EXPECT_EQ(std::memcmp(file.data(), "QUIL", 4), 0);
    std::vector<SaveFixtureBlock> blocks;
    for (uint32_t i = 0; i < count; i++) {
        const size_t at = 14080 + 16 * i;
        blocks.push_back({SaveFixtureU32(file, at), SaveFixtureU32(file, at + 4),
                          SaveFixtureU32(file, at + 8), SaveFixtureU32(file, at + 12)});
    }
    const std::array<uint16_t, 4> sums = SaveFixtureChecksums(blocks);
    // Four 16-bit checksums over the blocks sit at header offsets 8, 10, 12 and 14.
    for (int i = 0; i < 4; i++) EXPECT_EQ(SaveFixtureU16(file, 8 + 2 * i), sums[i]);
    // Bytes 100-123 and 128-255 of the header are zero; offset 96 holds the play seconds checked
    // in PlayTimeIsCarriedRounded.
    for (size_t at = 100; at < 124; at++) EXPECT_EQ(file[at], 0) << at;
    for (size_t at = 128; at < 256; at++) EXPECT_EQ(file[at], 0) << at;

    // Registry blocks come first, then 7 actors of 9 fields each, keyed 0xCC2000 + 256 * actor +
    // field; actor 2's field 5, for example, is 0xCC2205.
    size_t at = static_cast<size_t>(RegistryBlocks());
    for (uint32_t i = 0; i < 7; i++)
        for (uint32_t f = 1; f <= 9; f++, at++) {
            EXPECT_EQ(blocks[at][0], 0xCC2000 + 256 * i + f);
            // Words 1 and 2 of each actor block are zero; only word 3 carries a value.
            EXPECT_EQ(blocks[at][1] | blocks[at][2], 0u);
        }
    // at - 63 is the first actor's first block, so + 3 is its field 4, where playerActor.x =
    // 320.0f is stored as its float bits.
    EXPECT_EQ(blocks[at - 63 + 3][3], std::bit_cast<uint32_t>(320.0f));
    // Fifteen core blocks follow, keyed 0xCC0000 + id; ids 10 and 15-18 are not among them.
    const uint32_t coreIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 19, 20};
    for (uint32_t id : coreIds) {
        EXPECT_EQ(blocks[at][0], 0xCC0000 + id);
        if (id >= 11 && id <= 14) {
            const uint32_t plain[] = {1000, 20, 4000, 80};
            EXPECT_EQ(blocks[at][3], plain[id - 11]);
        }
        at++;
    }
    // Only filled list entries are written: inventory entries keyed 0xCC3000 + index, ever-owned
    // entries 0xCC3100 + index.
    const SaveFixtureBlock lists[] = {
        {0xCC3000, 0, 0, 0x72711}, {0xCC3001, 0, 0, 0x72712}, {0xCC3100, 0, 0, 0x72713}};
    for (const SaveFixtureBlock& b : lists) EXPECT_EQ(blocks[at++], b);
    // A text block: its key, 16 as in the card labels' size, then the text's bytes four to a word.
    EXPECT_EQ(blocks[at],
              (SaveFixtureBlock{0xCC1001, 16, 0x41432041, 0x00004452}));  // "A CA", "RD"
    // From this text block to the end there are 16 blocks; the one right after it is all zero.
    EXPECT_EQ(blocks[at + 1], (SaveFixtureBlock{0, 0, 0, 0}));
    EXPECT_EQ(blocks.size(), at + 16);
}

TEST_F(SaveGameWired, ALoadedGameSavesIntoTheNextSlot) {
    struct Case {
        std::vector<int32_t> saves;  // slots saved to, in order; the last one is loaded
        int32_t next;
    };
    // Worked cases: loading 2 sets 3, loading 4 sets 1, loading 12 sets 13, and with slot 12
    // saved, loading 0 also sets 13.
    const Case cases[] = {{{4}, 1}, {{2}, 3}, {{12}, 13}, {{12, 0}, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saves.front());
        // Removed before each case, so the first two cases run without a slot-12 file and the last
        // two each write their own.
        std::filesystem::remove(Here("QUIL012.SAV"));
        ASSERT_EQ(LoadFrom(newGameLoadSlot), 0);
        for (int32_t slot : c.saves) ASSERT_EQ(SaveInto(slot), gameSavedLine);
        // 77 matches no case, so the value checked afterwards can only come from the load.
        saveSlot = 77;
        EXPECT_EQ(LoadFrom(c.saves.back()), 0);
        EXPECT_EQ(errorText[0], 0) << errorText;
        EXPECT_EQ(saveSlot, c.next);
        EXPECT_EQ(lastUsedGameSlot, c.saves.back());
    }
}

TEST_F(SaveGameWired, ALoadKeepsTheLiveSettingsAndStandsTheActors) {
    ASSERT_EQ(LoadFrom(newGameLoadSlot), 0);
    playerActor.state = 2;
    playerActor.x = 111.125f;
    playerActor.y = 399.75f;
    nextScene = currentScene = 105;
    ASSERT_EQ(SaveInto(1), gameSavedLine);  // the save holds aviCharDelayMs 20
    // Changed after the save, so a load that took the saved 20 would show here.
    aviCharDelayMs = 50;
    EXPECT_EQ(LoadFrom(1), 0);
    EXPECT_EQ(aviCharDelayMs, 50);
    // The load stands the player (state 1) whatever state was saved (2), while the saved position
    // comes back bit for bit.
    EXPECT_EQ(playerActor.state, 1);
    EXPECT_EQ(std::bit_cast<uint32_t>(playerActor.x), std::bit_cast<uint32_t>(111.125f));
    EXPECT_EQ(std::bit_cast<uint32_t>(playerActor.y), std::bit_cast<uint32_t>(399.75f));
    EXPECT_EQ(playerActor.targetFacing, -1);
    EXPECT_EQ(nextScene, 105);
    // currentScene 0 with nextScene 105: the saved scene is left to be entered, not already
    // current.
    EXPECT_EQ(currentScene, 0);
    // The walking parameters the load cleared are the start-up state's again.
    for (const ActorRecord* a : actorRecords) {
        EXPECT_EQ(std::bit_cast<uint32_t>(a->walkSpeed), 0x42DD5CACu);
        EXPECT_EQ(a->frameStep, 2184);
        EXPECT_EQ(a->keepInWalkMap, 1);
    }
    // With BLOOM played, the player and the partner exchange their heights.
    struct Case {
        int32_t activeCharacter;
        uint32_t player, partner;
    };
    // activeCharacter 0 and 1 swap the player's and partner's height bits; colonyActor2's stays
    // the same in both.
    for (const Case& c : {Case{0, 0x3F800000, 0x3F63D70A}, Case{1, 0x3F63D70A, 0x3F800000}}) {
        int32_t played = c.activeCharacter;
        // The hook points at the loop's local played; ResetRuntimeHooks after the loop drops the
        // pointer, which otherwise outlives it.
        runtimeHooks.activeCharacter = &played;
        EXPECT_EQ(LoadFrom(1), 0);
        EXPECT_EQ(std::bit_cast<uint32_t>(playerActor.heightFactor), c.player);
        EXPECT_EQ(std::bit_cast<uint32_t>(partnerActor.heightFactor), c.partner);
        EXPECT_EQ(std::bit_cast<uint32_t>(colonyActor2.heightFactor), 0x3F59999Au);
    }
    ResetRuntimeHooks();
}

TEST_F(SaveGameWired, ACheckpointLoadsTheSameGameTwice) {
    ASSERT_EQ(LoadFrom(newGameLoadSlot), 0);
    nextScene = currentScene = 109;
    inventoryCount = 1;
    inventoryList[0] = 0x72716;
    std::strcpy(memorizerTexts.firstCardLabel, "MED CARD");
    // memorySnapshot 2 with a save request makes SaveGame keep the game without writing a file:
    // neither slot 0 nor slot 3 gets one.
    memorySnapshot = 2;
    saveLoadRequest = saveLoadSave;
    EXPECT_EQ(SaveGame(), 0);
    saveLoadRequest = saveLoadNone;
    EXPECT_FALSE(std::filesystem::exists(Here("QUIL000.SAV")));
    EXPECT_FALSE(std::filesystem::exists(Here("QUIL003.SAV")));
    std::vector<std::string> first;
    for (int i = 0; i < 2; i++) {
        // Each pass scrambles the words, the first inventory entry and the label, so only the
        // checkpoint can bring them back.
        ScrambleStoryWords();
        inventoryList[0] = 0;
        std::strcpy(memorizerTexts.firstCardLabel, "X");
        // Slot 3 has no file, yet the load through Request returns the checkpoint's scene,
        // inventory and label.
        loadSlot = 3;
        EXPECT_EQ(Request(saveLoadLoad), 0);
        EXPECT_EQ(errorText[0], 0) << errorText;
        EXPECT_EQ(nextScene, 109);
        EXPECT_EQ(inventoryList[0], 0x72716);
        EXPECT_STREQ(memorizerTexts.firstCardLabel, "MED CARD");
        // The second load leaves the same words changed as the first: loading does not use up the
        // checkpoint.
        if (i == 0) first = WordsAwayFromNewGame();
        EXPECT_EQ(WordsAwayFromNewGame(), first);
    }
}

TEST_F(SaveGameWired, PlayTimeIsCarriedRounded) {
    struct Case {
        int32_t clock;
        uint32_t stored, playSeconds;
    };
    // With base 100, both clocks give 104 play seconds in the header, but the core block stores
    // 104 for 235930 and 103 for 209715.
    for (const Case& c : {Case{235930, 104, 104}, Case{209715, 103, 104}}) {
        SCOPED_TRACE(c.clock);
        playTimeBase = 100;
        gameClock = c.clock;
        ASSERT_EQ(SaveInto(2), gameSavedLine);
        const Bytes file = ReadFixtureBytes(Here("QUIL002.SAV"));
        EXPECT_EQ(SaveFixtureU32(file, 96), c.playSeconds);
        // Core blocks start after the registry and the 63 actor blocks; + 16 is the second core
        // block (id 2), and its word 3 lies 12 bytes further.
        const size_t core = 14080 + 16 * static_cast<size_t>(RegistryBlocks() + 63);
        EXPECT_EQ(SaveFixtureU32(file, core + 16), 0xCC0002u);
        EXPECT_EQ(SaveFixtureU32(file, core + 16 + 12), c.stored);
        EXPECT_EQ(playTimeBase, 100);
    }
}

TEST_F(SaveGameWired, AHandMadeSaveLoadsWhatItHolds) {
    SaveFixture core;
    // One core block, id 6, value 105, and nothing else in the file.
    core.blocks = {{0xCC0006, 0, 0, 105}};
    ASSERT_TRUE(WriteFixtureBytes(Here("QUIL005.SAV"), BuildSaveFile(core)));
    ScrambleStoryWords();
    EXPECT_EQ(LoadFrom(5), 0);
    EXPECT_EQ(errorText[0], 0) << errorText;
    EXPECT_EQ(nextScene, 105);
    EXPECT_EQ(currentScene, 0);
    // Every other word keeps its new-game value: the load starts from a new game and applies only
    // the blocks it finds.
    EXPECT_EQ(WordsAwayFromNewGame(),
              (std::vector<std::string>{"currentLine", "clickedLine", "autoincrementGameSlot"}));

    // Counts that do not fit the lists are held to them.
    SaveFixture lists;
    // Both counts exceed the lists, 150 and 0x7FFFFFFF, and each is held to 100.
    lists.blocks = {KeyOf("inventoryCount", 150), KeyOf("everOwnedCount", 0x7FFFFFFF)};
    // 150 inventory entries are written; entries from index 100 on are not read, and entry 99
    // keeps 10099.
    for (uint32_t i = 0; i < 150; i++) lists.blocks.push_back({0xCC3000 + i, 0, 0, 10000 + i});
    ASSERT_TRUE(WriteFixtureBytes(Here("QUIL006.SAV"), BuildSaveFile(lists)));
    EXPECT_EQ(LoadFrom(6), 0);
    EXPECT_EQ(inventoryCount, 100);
    EXPECT_EQ(everOwnedCount, 100);
    EXPECT_EQ(inventoryList[99], 10099);
}

// A save with values no play makes (a damaged or hand-made file) loads with each held where the
// game steps it: the seconds and click counts at most 2^30 and not below 0, an actor's facing
// one of 0-11, a colony character and the exit point of its walk out or in on the screen
// (640 x 480), its facing 0-11, its idle frame within 0-99, its idle step -1 to 1 and its
// dissolve frame within 0-20; a conversation id that cannot be negated is none. Values in range
// stay.
TEST_F(SaveGameWired, ValuesNoPlayMakesLoadWithinTheirRanges) {
    struct Case {
        const char* name;
        int32_t* word;
        int32_t saved;
        int32_t loaded;
    };
    // Just inside each edge a value stays: jakeExitX 639 stays while 640 becomes 639, and
    // conversation -5 stays while INT_MIN becomes 0.
    const Case cases[] = {
        {"gameSeconds", &gameSeconds, INT_MAX, 1 << 30},
        {"gameSeconds", &gameSeconds, INT_MIN, 0},
        {"gameSeconds", &gameSeconds, 5000, 5000},
        {"leftClickCount", &leftClickCount, INT_MAX, 1 << 30},
        {"rightClickCount", &rightClickCount, -3, 0},
        {"rightClickCount", &rightClickCount, 77, 77},
        {"playerActor.facing", &playerActor.facing, INT_MAX, 11},
        {"partnerActor.facing", &partnerActor.facing, INT_MIN, 0},
        {"partnerActor.facing", &partnerActor.facing, 6, 6},
        {"jessicaX", &jessicaX, INT_MAX, 639},
        {"jessicaX", &jessicaX, 320, 320},
        {"jessicaY", &jessicaY, INT_MIN, 0},
        {"marshallY", &marshallY, 1000000, 479},
        {"jessicaFacing", &jessicaFacing, INT_MAX, 11},
        {"ripperFacing", &ripperFacing, -3, 0},
        {"slashIdleFrame", &slashIdleFrame, INT_MAX, 99},
        {"slashIdleFrame", &slashIdleFrame, 29, 29},
        {"slashIdleStep", &slashIdleStep, INT_MIN, -1},
        {"slashIdleStep", &slashIdleStep, INT_MAX, 1},
        {"marshallFadeFrame", &marshallFadeFrame, INT_MAX, 20},
        {"marshallFadeFrame", &marshallFadeFrame, INT_MIN, 0},
        {"jessicaExitX", &jessicaExitX, INT_MIN, 0},
        {"jessicaExitX", &jessicaExitX, -1, 0},
        {"jessicaExitX", &jessicaExitX, 0, 0},
        {"jakeExitX", &jakeExitX, 634, 634},
        {"jakeExitX", &jakeExitX, 639, 639},
        {"jakeExitX", &jakeExitX, 640, 639},
        {"jakeExitY", &jakeExitY, INT_MAX, 479},
        {"jakeExitY", &jakeExitY, 480, 479},
        {"jakeExitY", &jakeExitY, 479, 479},
        {"jessicaExitY", &jessicaExitY, INT_MIN, 0},
        {"jessicaExitY", &jessicaExitY, 268, 268},
        {"conversation", &conversation, INT_MIN, 0},
        {"conversation", &conversation, -5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " saved as " << c.saved);
        // Each case starts from a new game and changes only its one word before the round trip.
        ASSERT_EQ(LoadFrom(newGameLoadSlot), 0);
        *c.word = c.saved;
        ASSERT_EQ(SaveInto(1), gameSavedLine);
        EXPECT_EQ(LoadFrom(1), 0);
        EXPECT_EQ(*c.word, c.loaded);
    }
}

TEST_F(SaveGameWired, ABrokenFileLeavesTheGameAsItWas) {
    ASSERT_EQ(LoadFrom(newGameLoadSlot), 0);
    inventoryCount = 1;
    inventoryList[0] = 0x72716;
    nextScene = currentScene = 120;
    ASSERT_EQ(SaveInto(5), gameSavedLine);
    Bytes file = ReadFixtureBytes(Here("QUIL005.SAV"));
    // Flips the lowest bit of word 3 of the fourth block (14080 + 48 + 12), so the data check
    // fails on load.
    file[14080 + 16 * 3 + 12] ^= 1;
    ASSERT_TRUE(WriteFixtureBytes(Here("QUIL005.SAV"), file));
    // Slot 6 gets the same broken bytes, but its open is made to fail, so its error comes before
    // any check.
    ASSERT_TRUE(WriteFixtureBytes(Here("QUIL006.SAV"), file));
    PlatInjectReadOpenFailure("QUIL006.SAV");
    const struct {
        int32_t slot;
        const char* message;
    } cases[] = {{5, "Invalid data crc in QUIL005.SAV\nSavegame file corrupted!"},
                 {6, "fopen error in SaveGame: QUIL006.SAV"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // Markers a completed load would overwrite; all must come through both failures untouched.
        colonyResets = 0;
        demoPartOver = 1;
        playerActor.state = 2;
        EXPECT_EQ(LoadFrom(c.slot), 0);
        EXPECT_EQ(EngineEnvLastError(), c.message);
        EXPECT_EQ(colonyResets, 0);
        EXPECT_EQ(demoPartOver, 1);
        EXPECT_EQ(playerActor.state, 2);
        EXPECT_EQ(inventoryList[0], 0x72716);
        EXPECT_EQ(nextScene, 120);
        EXPECT_EQ(currentScene, 120);
    }
    // Later tests can open QUIL006.SAV again.
    PlatClearFileFailures();
}

TEST_F(SaveGameWired, TheChaptersTextsAreSavedWithTheGame) {
    InstallGameHooks();
    InstallSaveEngine();
    runtimeHooks.resetColonyCharacters = [] { colonyResets++; };
    // The chapter's pointers are the memorizerTexts fields themselves, so writing through them
    // changes what is saved.
    ASSERT_EQ(firstChapterHooks.firstCardLabel, memorizerTexts.firstCardLabel);
    ASSERT_EQ(firstChapterHooks.secondCardLabel, memorizerTexts.secondCardLabel);
    EXPECT_EQ(firstChapterHooks.cardLabelSize, 16);
    EXPECT_EQ(firstChapterHooks.dataNames, memorizerTexts.dataNameList);
    EXPECT_EQ(firstChapterHooks.dataNameCount, 12);
    ASSERT_EQ(LoadFrom(newGameLoadSlot), 0);
    // Written through the chapter's pointer, saved, overwritten, then brought back by the load.
    std::strcpy(firstChapterHooks.secondCardLabel, "SECURITY CARD");
    ASSERT_EQ(SaveInto(1), gameSavedLine);
    std::strcpy(firstChapterHooks.secondCardLabel, "X");
    EXPECT_EQ(LoadFrom(1), 0);
    EXPECT_STREQ(firstChapterHooks.secondCardLabel, "SECURITY CARD");
    ClearSceneRegistry(gameScenes);
}

}  // namespace
