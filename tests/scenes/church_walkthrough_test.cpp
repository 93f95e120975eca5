// The church played through the game's own input: from the entrance (entered as from the hub)
// by clicks to the altar, the church area and back; then the bell SEBASTIAN's talk scheduled,
// the mass with JESSICA's talk clicked through, and the fade to the altar after it.
#include <gtest/gtest.h>

#include <string>

#include "items/conversation_trees_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/conversation_words.h"
#include "scenes/colony/mass_words.h"
#include "tests/scenes/chapter_stages.h"
#include "tests/scenes/colony_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

bool ShowsText(const SceneHarness& game, const std::string& part) {
    if (game.displays.empty()) return false;
    for (const std::string& text : game.displays.back().texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

// Waits until the hero stands idle, clicks the exit and waits for the scene behind it.
void TakeExit(ColonyGame& game, int hotspot, int32_t scene) {
    game.ClickWhenIdle(hotspot);
    game.RunUntil([scene] { return currentScene == scene; }, 600, "scene " + std::to_string(scene));
    game.RunFrames(2);
}

TEST(ChurchWalkthrough, RoundTheChurchThenTheMassAndTheAltar) {
    ColonyGame game({309, 310, 311, 312, 313, 314});
    RunRecords run{game};
    game.EnterScene(311, {}, 301);
    TakeExit(game, 3, 313);
    TakeExit(game, 3, 314);
    TakeExit(game, 2, 313);
    TakeExit(game, 4, 311);
    run.Keep();

    // SEBASTIAN's talk has moved on and set the mass a few seconds ahead.
    sebastianTopicStep = 2;
    massTime = gameSeconds + 5;
    game.RunUntil([] { return massDeadline != 0; }, 400, "the bell");
    EXPECT_EQ(inputLocked, 1);
    game.RunUntil([] { return currentLine == 0x100401; }, 400, "the hero's remark");
    game.RunFrames(2);
    EXPECT_TRUE(ShowsText(game, "church bell"));
    game.RunUntil([] { return currentScene == 310; }, 600, "the mass");
    run.Keep();

    ConversationDriver talk(game);
    game.RunUntil([] { return conversation == jessicaConversationId; }, 600, "JESSICA's talk");
    talk.Walk(6000);
    EXPECT_TRUE(talk.Ended());
    EXPECT_NE(massEnd, 0) << "her talk sets the end of the mass";
    game.RunUntil([] { return currentScene == 313; }, 900, "the altar");
    game.RunFrames(1);
    EXPECT_EQ(currentLine, 0x100402);
    EXPECT_EQ(massCount, 1);
    run.Keep();
    for (const RecordedError& e : run.errors) ADD_FAILURE() << e.text;
    EXPECT_LE(run.mostRecords, 100u);
}

}  // namespace
