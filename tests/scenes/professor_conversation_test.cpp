// WEBBER's conversation played with the conversation driver on stand-in scenes: his refusal of
// strangers, the introduction and the first menu, the farewell, the help with the implant with
// and without the gun, the gathering in RITA's room and the brush-off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/professor_conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner_words.h"
#include "scenes/colony/colony_characters_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

TEST(ProfessorConversation, AStrangerOnlyGetsToldToMindHisBusiness) {
    ColonyTalkGame game({316});
    ConversationDriver talk(game);
    game.EnterScene(316);
    talk.Start(professorConversationId);
    // Right after Start the menu already lists its one choice, but conversationMenuUp is still 0
    // because no frame has run yet.
    EXPECT_EQ(talk.MenuIds(), Ids{30});
    EXPECT_EQ(conversationMenuUp, 0);
    // Forty frames run before each Choose in these tests, so the choice is made on a settled menu.
    game.RunFrames(40);
    talk.Choose(30);
    ClickToShownLine(talk, 31);
    ExpectEndsAfterReading(talk, game, 31);
    EXPECT_EQ(talk.linesSeen, Ids{31});
    EXPECT_EQ(professorTopicStep, 0);
}

TEST(ProfessorConversation, TheIntroductionOpensTheFirstMenu) {
    const std::pair<Words, Ids> cases[] = {
        {{}, {210, 220, 260, 7010, 9000}},
        {{{"preacherIntroduced", 1}, {"hackerTopicNexus", 2}},
         {210, 220, 230, 250, 260, 7010, 9000}},
    };
    // Each case's extra words are added to the two acquaintance levels; the trace by menu size
    // tells the 5-choice case from the 7-choice one.
    for (const auto& [more, menu] : cases) {
        SCOPED_TRACE(menu.size());
        Words words = more;
        words.push_back({"professorAcquaintanceLevel", 1});
        words.push_back({"doctorAcquaintanceLevel", 1});
        ColonyTalkGame game({316});
        ConversationDriver talk(game);
        game.EnterScene(316, words);
        talk.Start(professorConversationId);
        EXPECT_EQ(talk.MenuIds(), Ids{10});
        game.RunFrames(40);
        talk.Choose(10);
        // The case stops here if ClickThrough returns below zero within its bound of 400 clicks.
        ASSERT_GE(talk.ClickThrough(400), 0);
        EXPECT_EQ(talk.linesSeen, Steps(11, 15));
        EXPECT_EQ(professorTopicStep, 1);
        EXPECT_EQ(talk.MenuIds(), menu);
        EXPECT_EQ(conversationMenuUp, 1);
    }
}

// The first menu's later choices, each opened by its own source: the PREACHER introduced (230),
// the hacker's bio-containers asked (240), the chamber's owner or the hacker's Nexus asked (250).
TEST(ProfessorConversation, EachSourceOpensItsChoice) {
    // choice is the id the source adds between 220 and 7010; 0 means the source adds nothing.
    struct Case {
        const char* source;
        int32_t level, choice;
    };
    // Two sources both open 250, and hackerTopicBiocontainers at level 1 opens nothing, where
    // level 2 opens 240.
    const Case cases[] = {
        {"preacherIntroduced", 1, 230},     {"hackerTopicBiocontainers", 2, 240},
        {"ritaTopicChamberOwner", 2, 250},  {"hackerTopicNexus", 2, 250},
        {"hackerTopicBiocontainers", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ColonyTalkGame game({316});
        ConversationDriver talk(game);
        game.EnterScene(316, {{c.source, c.level}});
        // Starting with professorTopicStep set to 1 skips the introduction and shows the first
        // menu at once.
        talk.Start(professorConversationId, 0, &professorTopicStep, 1);
        EXPECT_EQ(talk.MenuIds(), c.choice == 0 ? (Ids{210, 220, 7010, 9000})
                                                : (Ids{210, 220, c.choice, 7010, 9000}));
    }
}

TEST(ProfessorConversation, TheFarewellSendsHimOn) {
    ColonyTalkGame game({316});
    ConversationDriver talk(game);
    game.EnterScene(316, {{"professorNextMoveTime", 99}});
    talk.Start(professorConversationId, 0, &professorTopicStep, 1);
    game.RunFrames(40);
    talk.Choose(9000);
    ClickToShownLine(talk, 9001);
    ExpectEndsAfterReading(talk, game, 9001);
    EXPECT_EQ(professorNextMoveTime, 0);
    EXPECT_EQ(professorTopicStep, 1);
}

TEST(ProfessorConversation, WithoutTheGunHeOnlyExplainsAndTheChoiceStays) {
    // The destination depends on the scene: from 323 he heads for 322, from 316 for 323.
    for (const auto& [scene, destination] : {std::pair{323, 322}, std::pair{316, 323}}) {
        SCOPED_TRACE(scene);
        ColonyTalkGame game({scene});
        ConversationDriver talk(game);
        // At step 2 with professorTopicHelp at 1 and no gun, the help choice is 2030.
        game.EnterScene(scene, {{"professorTopicHelp", 1}, {"professorNextMoveTime", 99}});
        talk.Start(professorConversationId, 0, &professorTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2030, 7010, 9010}));
        game.RunFrames(40);
        talk.Choose(2030);
        ClickToShownLine(talk, 2035);
        ExpectEndsAfterReading(talk, game, 2035);
        EXPECT_EQ(talk.linesSeen, Steps(2031, 2035));
        EXPECT_EQ(professorDestination, destination);
        EXPECT_EQ(professorNextMoveTime, 0);
        // professorTopicHelp staying at 1 is what keeps 2030 on offer.
        EXPECT_EQ(professorTopicHelp, 1);
        // This Start passes no step, so professorTopicStep keeps its value from the talk above.
        talk.Start(professorConversationId);
        EXPECT_TRUE(talk.Offers(2030));
    }
}

// With the implant gun held, 2020 replaces 2030. It plays 2021 and 2022, sets professorPhase to 11
// and professorTopicHelp to 2, and leaves the inventory panel closed and disabled.
TEST(ProfessorConversation, WithTheGunHeAgreesAndTheGatheringBegins) {
    ColonyTalkGame game({316});
    ConversationDriver talk(game);
    AddInventoryItem(itemImplantGun);
    game.EnterScene(316, {{"professorTopicHelp", 1}});
    talk.Start(professorConversationId, 0, &professorTopicStep, 2);
    EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2020, 7010, 9010}));
    game.RunFrames(40);
    talk.Choose(2020);
    ClickToShownLine(talk, 2022);
    ExpectEndsAfterReading(talk, game, 2022);
    EXPECT_EQ(talk.linesSeen, Steps(2021, 2022));
    EXPECT_EQ(professorPhase, 11);
    EXPECT_EQ(professorTopicHelp, 2);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(inventoryEnabled, 0);
}

TEST(ProfessorConversation, TheGatheringMixesThreeSpeakers) {
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    game.EnterScene(324);
    talk.Start(professorConversationId, 2200, &professorTopicStep, -1);
    const std::vector<MetLine> met = MeetLines(talk);
    // WEBBER 4, JESSICA 10; a reply takes two clicks, an empty one a single click.
    const std::vector<MetLine> expected = {{2201, 4, 2}, {2202, 10, 1}, {2203, 4, 1}, {2204, 10, 1},
                                           {2205, 4, 2}, {2206, 10, 1}, {2207, 4, 1}};
    EXPECT_EQ(met, expected);
    EXPECT_TRUE(talk.Ended());
    EXPECT_EQ(professorTopicStep, 2);
    EXPECT_EQ(scriptedWalk, 0);
}

// WalkedChoices lists the choices that played and returned to the menu; 7010 appears in neither
// list.
TEST(ProfessorConversation, EveryChoiceOfTheFirstMenuPlaysAndComesBack) {
    const Words sources = {{"doctorAcquaintanceLevel", 1},
                           {"preacherIntroduced", 1},
                           {"hackerTopicBiocontainers", 2},
                           {"hackerTopicNexus", 2}};
    EXPECT_EQ(WalkedChoices(316, sources, professorConversationId, &professorTopicStep, 1),
              (Ids{210, 220, 230, 240, 250, 260, 9000}));
    // With no words set, step 2 yields just 2010 and 9010.
    EXPECT_EQ(WalkedChoices(316, {}, professorConversationId, &professorTopicStep, 2),
              (Ids{2010, 9010}));
}

TEST(ProfessorConversation, AStartWithoutAMenuGetsTheBrushOff) {
    ColonyTalkGame game({316});
    ConversationDriver talk(game);
    game.EnterScene(316);
    talk.Start(professorConversationId, 0, &professorTopicStep, -1);
    // The wait is capped at ten frames, so a missing 7001 fails the next check instead of hanging.
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    ExpectEndsAfterReading(talk, game, 7001);
    EXPECT_EQ(professorTopicStep, 7001);
}

}  // namespace
