#include "runtime/game_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/conversation.h"
#include "runtime/scene_runner.h"
#include "tests/runtime/runtime_test_env.h"

#define STORY_WORDS_FILE "runtime/conversation.words"
#include "state/declare_story_words.h"
#define STORY_WORDS_FILE "runtime/inventory.words"
#include "state/declare_story_words.h"

namespace {

std::vector<std::string> order;
const int32_t testConversationId = 0xB40001;
int32_t characterClaims;

// Fills every hook with a recorder of its own name.
void RecordEveryHook() {
#define RECORD(field, name) runtimeHooks.field = [] { order.push_back(name); }
    RECORD(setupChapterTick, "setup");
    RECORD(laserFightTick, "laser");
    RECORD(baseChapterTick, "base");
    RECORD(ventMazeTick, "vent");
    RECORD(colonyChapterTick, "colony");
    RECORD(implantGunTick, "implant");
    RECORD(shipChapterTick, "ship");
    RECORD(crystalSceneTick, "crystal");
    RECORD(updateColonyCharactersB, "charactersB");
    RECORD(updateColonyCharactersA, "charactersA");
    RECORD(updateRoamingCharacters, "roaming");
    RECORD(runInventoryAndGadgets, "inventory");
    RECORD(updateInventoryObjects, "objects");
#undef RECORD
    RegisterConversationBlock(&testConversationId, [] { order.push_back("conversations"); });
    runtimeHooks.findCharacterAtCursor = [] {
        order.push_back("character");
        return characterClaims;
    };
}

int32_t Script() {
    order.push_back("script");
    return 7;
}

class GameTickTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        order.clear();
        characterClaims = 0;
        RecordEveryHook();
        sceneScript = Script;
    }
};

TEST_F(GameTickTest, ChapterTicksInTheirFixedOrderThenTheScriptThenThePasses) {
    currentScene = 301;
    sceneScript = [] {
        conversation = testConversationId;  // the script starts one: its block runs last
        return Script();
    };
    EXPECT_EQ(GameTick(), 0);
    std::vector<std::string> expected = {"character",   "inventory",   "setup",        "laser",
                                         "base",        "vent",        "colony",       "implant",
                                         "ship",        "crystal",     "script",       "objects",
                                         "charactersB", "charactersA", "conversations"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(sceneScriptResult, 7);
}

TEST_F(GameTickTest, TheInsertDiscScreenRunsOnlyItsScript) {
    currentScene = 8;
    GameTick();
    EXPECT_EQ(order, std::vector<std::string>{"script"});
    EXPECT_EQ(sceneScriptResult, 7);
    order.clear();
    sceneScript = nullptr;
    sceneScriptResult = 3;
    GameTick();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(sceneScriptResult, 3);
}

TEST_F(GameTickTest, ACharacterUnderTheCursorTakesTheHeldItemAsCursor) {
    currentScene = 301;
    heldItem = 0x70000 + 10105;
    cursorShape = 5;
    characterClaims = 1;
    GameTick();
    EXPECT_EQ(cursorShape, heldItem);
    conversation = 3;  // while a conversation runs no character is asked
    order.clear();
    GameTick();
    EXPECT_EQ(order.front(), "inventory");
}

TEST_F(GameTickTest, DefaultsDoNothing) {
    ResetRuntimeHooks();
    currentScene = 101;
    GameTick();
    EXPECT_EQ(order, std::vector<std::string>{"script"});
    EXPECT_EQ(runtimeHooks.findCharacterAtCursor(), 0);
}

}  // namespace
