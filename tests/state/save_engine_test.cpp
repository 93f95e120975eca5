// The save engine on its own: slot files and their copies, checkpoints, the order of
// a load's steps, broken files and new games, with recorders in place of the syncs.
#include <cstring>

#include "state/save_file.h"
#include "tests/state/save_engine_env.h"

// Must be defined before the include below, which uses it.
#define STORY_WORDS_FILE "runtime/screen_aids.words"
#include "state/declare_story_words.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SaveEngine : public SaveEngineTest {
protected:
    // A file save of the current game into `slot`.
    int32_t SaveInto(int32_t slot) {
        // SaveGame takes the slot from saveSlot on a save and from loadSlot on a load.
        saveSlot = slot;
        return Request(saveLoadSave);
    }
    int32_t LoadFrom(int32_t slot) {
        loadSlot = slot;
        return Request(saveLoadLoad);
    }
    // A valid save holding the registry key of statusLineY with `value`.
    static Bytes SaveWithStatusLine(uint32_t value) {
        const StoryWord* word = FindStoryWord("statusLineY");
        SaveFixture f;
        // Holds one block with the word's key2 and key3. A load that restores it sets statusLineY
        // to value.
        f.blocks = {{0x51570007u, word->key.key2, word->key.key3, value}};
        return BuildSaveFile(f);
    }
};

TEST_F(SaveEngine, FileSavesGoToTheSlotAndToSlotZero) {
    const Bytes old = {1, 2, 3};
    struct Case {
        const char* what;
        int32_t slot;
        bool existing;  // the slot's file is there before
        bool shift;
        int32_t result;
    };
    // With Shift up, slots 5 and 7 refuse to overwrite an existing file; slots 3 and 4 are
    // overwritten. A new slot and slot 0 are saved.
    const Case cases[] = {
        {"slot 7 exists, Shift up", 7, true, false, slotExistsLine},
        {"slot 7 exists, Shift held", 7, true, true, gameSavedLine},
        {"slot 5 exists, Shift up", 5, true, false, slotExistsLine},
        {"slot 4 exists", 4, true, false, gameSavedLine},
        {"slot 3 exists", 3, true, false, gameSavedLine},
        {"slot 12 is new", 12, false, false, gameSavedLine},
        {"slot 0", 0, false, false, gameSavedLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so a file left by an earlier case cannot make a new slot
        // look existing.
        std::filesystem::remove_all(root + "/game");
        std::filesystem::create_directory(root + "/game");
        char name[32];
        FormatSaveFileName(name, sizeof name, c.slot);
        if (c.existing) WriteFixtureBytes(Here(name), old);
        shiftHeld = c.shift;
        // Start values that show whether a save changed them; a refused save leaves 99 and 4.
        lastUsedGameSlot = lastSavedSlot = 99;
        saveCount = 4;
        // A second write would fail: slot 0 is written once only.
        if (c.slot == 0) PlatInjectShortWrite(0, 1, 1);
        EXPECT_EQ(SaveInto(c.slot), c.result);
        PlatClearFileFailures();
        EXPECT_EQ(saveLoadRequest, saveLoadNone);
        EXPECT_EQ(errorText[0], 0) << errorText;
        if (c.result == slotExistsLine) {
            EXPECT_EQ(ReadFixtureBytes(Here(name)), old);
            // A refused save writes no QUIL000.SAV copy either.
            EXPECT_FALSE(Exists(Here("QUIL000.SAV")));
            EXPECT_EQ(lastUsedGameSlot, 99);
            EXPECT_EQ(saveCount, 4);
            continue;
        }
        const Bytes written = ReadFixtureBytes(Here(name));
        // The file holds the header plus 16 bytes for each block in the store.
        ASSERT_EQ(written.size(), static_cast<size_t>(saveFileHeadSize + 16 * gameBlockCount));
        // Each file save also writes the same bytes to QUIL000.SAV. For slot 0 that is the same
        // file, so it is written once.
        EXPECT_EQ(ReadFixtureBytes(Here("QUIL000.SAV")), written);
        EXPECT_EQ(lastUsedGameSlot, c.slot);
        EXPECT_EQ(lastSavedSlot, c.slot);
        EXPECT_EQ(saveCount, 5);
        // Nothing goes to drive C: while the current folder takes the writes.
        EXPECT_FALSE(Exists(OnC(name)));
    }
}

TEST_F(SaveEngine, ACurrentFolderThatRefusesWritesSendsEverySaveToDriveC) {
    // The current folder refuses writes, so the save goes to C: and savesToRootOfC is set.
    PlatInjectWriteOpenFailure(".");
    EXPECT_EQ(SaveInto(3), gameSavedLine);
    EXPECT_EQ(errorText[0], 0) << errorText;
    EXPECT_EQ(savesToRootOfC, 1);
    EXPECT_TRUE(Exists(OnC("QUIL003.SAV")));
    EXPECT_EQ(ReadFixtureBytes(OnC("QUIL000.SAV")), ReadFixtureBytes(OnC("QUIL003.SAV")));
    EXPECT_FALSE(Exists(Here("QUIL003.SAV")));
    EXPECT_FALSE(Exists(Here("QUIL000.SAV")));
    // For the rest of the run, even once the folder could take them again.
    PlatClearFileFailures();
    EXPECT_EQ(SaveInto(4), gameSavedLine);
    EXPECT_TRUE(Exists(OnC("QUIL004.SAV")));
    EXPECT_FALSE(Exists(Here("QUIL004.SAV")));
    // An existing normal slot is looked for where the files now go.
    WriteFixtureBytes(OnC("QUIL008.SAV"), {7});
    // QUIL008.SAV on C: counts as existing, so this save is refused.
    EXPECT_EQ(SaveInto(8), slotExistsLine);
    // A load still looks in the current folder first, then on C:.
    EXPECT_EQ(LoadFrom(4), 0);
    EXPECT_EQ(errorText[0], 0) << errorText;
    // The load restored from the C: file: the colony reset ran once and the syncs ran with 0, not
    // the new-game 1.
    EXPECT_EQ(Count("colony"), 1);
    EXPECT_EQ(Count("lists 1"), 0);
}

TEST_F(SaveEngine, FailedWritesEndTheSaveAndKeepTheOldFile) {
    const Bytes old(20000, 0xAB);
    struct Case {
        const char* what;
        int64_t bytes;  // the injected file takes this many, -1 for other failures
        const char* message;
    };
    // (A file that fails from its first bytes on fails in the thumbnail: the header is
    // still in the stream's buffer then.)
    const Case cases[] = {
        {"image", 100, "fwrite Image error in QUIL003.SAV"},
        {"data", saveFileHeadSize + 16, "fwrite Data error in QUIL003.SAV"},
        {"rename", -1, "rename error in SaveGame: QUIL003.SAV"},
        {"both folders", -2, "fopen error in SaveGame: C:\\QUIL003.SAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSaveEngine();
        std::filesystem::remove_all(Here("QUIL003.SAV"));
        std::filesystem::remove_all(Here("QUIL000.SAV"));
        WriteFixtureBytes(Here("QUIL003.SAV"), old);
        // The file takes only c.bytes bytes, then its writes fail.
        if (c.bytes >= 0) PlatInjectShortWrite(c.bytes);
        if (c.bytes == -1) {
            // A folder with the slot file's name makes the final rename fail.
            std::filesystem::remove(Here("QUIL003.SAV"));
            std::filesystem::create_directory(Here("QUIL003.SAV"));
        }
        if (c.bytes == -2) {
            // Both folders refuse to open for writing, so the message names the C: path.
            PlatInjectWriteOpenFailure(".");
            PlatInjectWriteOpenFailure("C:\\");
        }
        saveCount = 2;
        // Each failure returns 0 instead of a status line.
        EXPECT_EQ(SaveInto(3), 0);
        PlatClearFileFailures();
        EXPECT_EQ(EngineEnvLastError(), c.message);
        EXPECT_EQ(saveLoadRequest, saveLoadNone);
        // The save count and lastSavedSlot change only when a save succeeds.
        EXPECT_EQ(saveCount, 2);
        EXPECT_EQ(lastSavedSlot, 0);
        // The rename case replaced the old file with a folder, so there is no old file to compare.
        if (c.bytes != -1) {
            EXPECT_EQ(ReadFixtureBytes(Here("QUIL003.SAV")), old);
        }
        EXPECT_FALSE(Exists(Here("QUIL000.SAV")));
        // No temporary file is left behind in any case.
        EXPECT_FALSE(Exists(Here("QUIL003.SAV.TMP")));
    }
}

TEST_F(SaveEngine, ACheckpointStaysInMemory) {
    // With memorySnapshot set, a save fills saveBuffer and writes no file.
    memorySnapshot = 2;
    statusLineY = 300;
    EXPECT_EQ(Request(saveLoadSave), 0);
    // The maker clears its own request.
    EXPECT_EQ(saveLoadRequest, saveLoadSave);
    EXPECT_TRUE(std::filesystem::is_empty(root + "/game"));
    EXPECT_EQ(saveCount, 0);
    // The header takes the store's block count at the time of the save, and its checksums are set.
    EXPECT_EQ(saveBuffer.header.blockCount, static_cast<uint32_t>(gameBlockCount));
    EXPECT_TRUE(SaveChecksumsMatch());
    // A save runs the four syncs with 0, in this order.
    EXPECT_EQ(calls, (std::vector<std::string>{"actors 0", "core 0", "lists 0", "gadgets 0"}));

    // Loaded twice, it gives the same game both times.
    for (int i = 0; i < 2; i++) {
        statusLineY = 1;
        // Slot 5 has no file. With memorySnapshot set, the load comes from the checkpoint.
        loadSlot = 5;
        EXPECT_EQ(Request(saveLoadLoad), 0);
        EXPECT_EQ(statusLineY, 300);
        EXPECT_EQ(saveLoadRequest, saveLoadNone);
    }
    // One save and two loads each sync actors with 0.
    EXPECT_EQ(Count("actors 0"), 3);
}

TEST_F(SaveEngine, TheHeaderCarriesPlayTimeTimeAndPixelFormat) {
    struct Case {
        int32_t clock;
        int32_t format555;
        uint32_t playSeconds;
    };
    // playTimeBase + whole seconds of the clock + 1.
    const Case cases[] = {{235930, 0, 104}, {209715, 1, 104}, {0, 0, 101}, {65536, 0, 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        playTimeBase = 100;
        gameClock = c.clock;
        pixelFormat555 = c.format555;
        SetSaveDescription("CURRENT GAME");
        ASSERT_EQ(SaveInto(1), gameSavedLine);
        const Bytes file = ReadFixtureBytes(Here("QUIL001.SAV"));
        // Bytes 96 and 124 of the file hold the play seconds and the pixel-format flag.
        EXPECT_EQ(SaveFixtureU32(file, 96), c.playSeconds);
        EXPECT_EQ(SaveFixtureU32(file, 124), static_cast<uint32_t>(c.format555));
        // The description starts at byte 16 of the file.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()) + 16), "CURRENT GAME");
        // At byte 80 the file holds a string of 15 characters.
        EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(file.data()) + 80), 15u);
        // Saving does not change the base.
        EXPECT_EQ(playTimeBase, 100);
    }
}

TEST_F(SaveEngine, ALoadRunsItsStepsInOrder) {
    installType = 3;
    WriteFixtureBytes(Here("QUIL002.SAV"), SaveWithStatusLine(300));
    nextScene = currentScene = 104;
    // The load clears demoPartOver.
    demoPartOver = 1;
    EXPECT_EQ(LoadFrom(2), 0);
    EXPECT_EQ(statusLineY, 300);
    EXPECT_EQ(demoPartOver, 0);
    EXPECT_EQ(lastUsedGameSlot, 2);
    EXPECT_EQ(saveLoadRequest, saveLoadNone);
    // The first InitGameState of the run also picks the disc path.
    std::vector<std::string> expected = {"colony", "ship pointers", "actors 0", "path 0",
                                         "walking"};
    for (uint32_t i = 0; i < 12; i++)
        expected.push_back("fetch " + std::to_string((7u << 16) + 20000 + i));
    // The recorders restore nothing: nextScene is start-up's main menu.
    for (const char* step : {"core 0", "lists 0", "gadgets 0", "disc 1"}) expected.push_back(step);
    EXPECT_EQ(calls, expected);
}

TEST_F(SaveEngine, ASlotWithoutAFileStartsANewGame) {
    // A checkpoint and a store with a saved word in it: neither is consulted.
    ASSERT_TRUE(WriteFixtureBytes(Here("QUIL002.SAV"), SaveWithStatusLine(300)));
    loadSlot = 2;
    ASSERT_EQ(Request(saveLoadLoad), 0);
    ASSERT_EQ(statusLineY, 300);
    calls.clear();
    statusLineY = 7;
    saveSlot = 3;
    // statusLineY gets its start value 458 and every sync runs with 1. lastUsedGameSlot becomes -1
    // and saveSlot is kept.
    EXPECT_EQ(LoadFrom(newGameLoadSlot), 0);
    EXPECT_EQ(errorText[0], 0) << errorText;
    EXPECT_EQ(statusLineY, 458);
    EXPECT_EQ(lastUsedGameSlot, -1);
    EXPECT_EQ(saveSlot, 3);
    EXPECT_EQ(saveLoadRequest, saveLoadNone);
    EXPECT_EQ(Count("colony"), 1);
    EXPECT_EQ(Count("ship pointers"), 1);
    EXPECT_EQ(Count("actors 1"), 1);
    EXPECT_EQ(Count("core 1"), 1);
    EXPECT_EQ(Count("lists 1"), 1);
    EXPECT_EQ(Count("gadgets 1"), 1);
    // A file only on drive C: is a file, not a new game.
    WriteFixtureBytes(OnC("QUIL006.SAV"), SaveWithStatusLine(301));
    // A file found only on C: is loaded as a file, with sync flag 0.
    EXPECT_EQ(LoadFrom(6), 0);
    EXPECT_EQ(statusLineY, 301);
    EXPECT_EQ(Count("actors 0"), 1);
}

TEST_F(SaveEngine, BrokenFilesLeaveTheGameAsItWas) {
    const Bytes good = SaveWithStatusLine(300);
    Bytes flipped = good;
    // Flips one bit inside the first block, past the header, so the data checksum fails.
    flipped[saveFileHeadSize + 5] ^= 0x10;
    SaveFixture tooBig;
    // A claimed count of 3003 blocks is more than a load accepts.
    tooBig.blockCountOverride = 3003;
    SaveFixture quiz;
    quiz.signature = "QUIZ";
    // Truncating at 100 bytes, at 5000 bytes and one byte short makes a different read step fail
    // each time.
    const Bytes header(good.begin(), good.begin() + 100);
    const Bytes image(good.begin(), good.begin() + 5000);
    const Bytes data(good.begin(), good.end() - 1);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
        bool unreadable = false;
        bool onC = false;
    };
    const Case cases[] = {
        {"crc", flipped, "Invalid data crc in QUIL005.SAV\nSavegame file corrupted!"},
        {"count", BuildSaveFile(tooBig), "File QUIL005.SAV too big!"},
        {"signature", BuildSaveFile(quiz), "Invalid file signature in QUIL005.SAV"},
        {"header", header, "fread GameHeader error in QUIL005.SAV"},
        {"image", image, "fread Image error in QUIL005.SAV"},
        {"data", data, "fread Data error in QUIL005.SAV"},
        // A file that is there but cannot be opened is no new game.
        {"unreadable", good, "fopen error in SaveGame: QUIL005.SAV", true},
        {"unreadable on C:", good, "fopen error in SaveGame: C:\\QUIL005.SAV", true, true},
        {"broken on C:", flipped, "Invalid data crc in C:\\QUIL005.SAV\nSavegame file corrupted!",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Here("QUIL005.SAV"));
        std::filesystem::remove(OnC("QUIL005.SAV"));
        const std::string path = c.onC ? OnC("QUIL005.SAV") : Here("QUIL005.SAV");
        ASSERT_TRUE(WriteFixtureBytes(path, c.bytes));
        // The file exists but cannot be opened for reading.
        if (c.unreadable) PlatInjectReadOpenFailure(c.onC ? "C:\\QUIL005.SAV" : "QUIL005.SAV");
        calls.clear();
        statusLineY = 77;
        demoPartOver = 1;
        nextScene = currentScene = 110;
        lastUsedGameSlot = 9;
        EXPECT_EQ(LoadFrom(5), 0);
        PlatClearFileFailures();
        EXPECT_EQ(EngineEnvLastError(), c.message);
        EXPECT_EQ(saveLoadRequest, saveLoadNone);
        // No hook ran and no word changed, so a failing load stops before it restores anything.
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(statusLineY, 77);
        EXPECT_EQ(demoPartOver, 1);
        EXPECT_EQ(currentScene, 110);
        EXPECT_EQ(nextScene, 110);
        EXPECT_EQ(lastUsedGameSlot, 9);
    }
}

TEST_F(SaveEngine, ACheckpointIsCheckedLikeAFile) {
    memorySnapshot = 2;
    statusLineY = 300;
    ASSERT_EQ(Request(saveLoadSave), 0);
    struct Case {
        const char* what;
        uint32_t blockCount;
        bool flip;
        const char* message;
    };
    const Case cases[] = {
        {"5,000 blocks", 5000, false, "File QUIL009.SAV too big!"},
        {"3,003 blocks", 3003, false, "File QUIL009.SAV too big!"},
        {"a changed block", 0, true, "Invalid data crc in QUIL009.SAV\nSavegame file corrupted!"},
    };
    // A copy of the checkpoint, put back before each case.
    const SaveBuffer kept = saveBuffer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveBuffer = kept;
        if (c.blockCount) saveBuffer.header.blockCount = c.blockCount;
        if (c.flip) saveBuffer.gameBlocks[0].value ^= 1;
        const int32_t blocksBefore = gameBlockCount;
        calls.clear();
        statusLineY = 12;
        EXPECT_EQ(LoadFrom(9), 0);
        // The message names the slot's file even though the data came from memory.
        EXPECT_EQ(EngineEnvLastError(), c.message);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(statusLineY, 12);
        // A failed check leaves the store count as it was.
        EXPECT_EQ(gameBlockCount, blocksBefore);
    }
    // A broken file does not touch the checkpoint either.
    saveBuffer = kept;
    memorySnapshot = 0;
    // A 3-byte file fails to load from disc.
    WriteFixtureBytes(Here("QUIL005.SAV"), {1, 2, 3});
    EXPECT_EQ(LoadFrom(5), 0);
    memorySnapshot = 2;
    // With the snapshot on again, the load finds the checkpoint unchanged by the failed file load.
    EXPECT_EQ(LoadFrom(5), 0);
    EXPECT_EQ(errorText[0], 0) << errorText;
    EXPECT_EQ(statusLineY, 300);
}

TEST_F(SaveEngine, AMissingDiscHandsTheLoadToTheInsertDiscScreen) {
    WriteFixtureBytes(Here("QUIL002.SAV"), SaveWithStatusLine(300));
    // checkDiscForScene reports no disc.
    discThere = 0;
    currentScene = nextScene = 117;
    EXPECT_EQ(LoadFrom(2), 0);
    // The scene left is where a cancelled insert-disc screen returns; the request is the
    // disc check's to clear.
    EXPECT_EQ(currentScene, 117);
    EXPECT_EQ(saveLoadRequest, saveLoadLoad);
    // The saved state was already restored when the disc check ran.
    EXPECT_EQ(statusLineY, 300);
}

TEST_F(SaveEngine, NothingHappensAfterAFatalErrorOrWithoutARequest) {
    for (int32_t request : {saveLoadLoad, saveLoadSave}) {
        saveLoadRequest = request;
        closingAfterError = 1;
        saveSlot = 3;
        // With closingAfterError set, SaveGame returns 0 and leaves the request in place.
        EXPECT_EQ(SaveGame(), 0);
        EXPECT_EQ(saveLoadRequest, request);
    }
    closingAfterError = 0;
    saveLoadRequest = saveLoadNone;
    // With no request, SaveGame calls no hook and writes no file.
    EXPECT_EQ(SaveGame(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(std::filesystem::is_empty(root + "/game"));
}

TEST_F(SaveEngine, LiveSettingsSurviveALoad) {
    WriteFixtureBytes(Here("QUIL002.SAV"), SaveWithStatusLine(300));
    // The core sync sets aviCharDelayMs to 20, yet the live value 50 is back after the load; the
    // file setting 30 is not applied either.
    saveEngineHooks.syncCoreVariables = [](int32_t) { aviCharDelayMs = 20; };
    aviCharDelayMs = 50;
    fileSettings.aviCharDelayMs = 30;
    EXPECT_EQ(LoadFrom(2), 0);
    EXPECT_EQ(aviCharDelayMs, 50);
    EXPECT_EQ(fileSettings.lastUsedGameSlot, 0);  // captured before the load
    // The load sets the last used slot.
    EXPECT_EQ(lastUsedGameSlot, 2);
}

}  // namespace
