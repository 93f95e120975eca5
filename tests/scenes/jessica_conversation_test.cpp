// JESSICA's conversation played with the conversation driver on stand-in scenes: the break she
// asks for, the mass greeting, the first talk and its four answers, the main menu and her two
// stories, the secret menu after she joins the player, and the city talks.
#include <gtest/gtest.h>

#include <vector>

#include "items/conversation_trees_words.h"
#include "items/jessica_conversation_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/mass_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

TEST(JessicaConversation, BeforeTheMassAClickGetsHerBreakAndTheStepStays) {
    ColonyTalkGame game({313});
    ConversationDriver talk(game);
    game.EnterScene(313);
    for (int round = 0; round < 2; round++) {
        talk.Start(jessicaConversationId);
        for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
        EXPECT_EQ(talk.Line().step, 7001);
        EXPECT_EQ(jessicaTopicStep, 7001);
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
    }
}

TEST(JessicaConversation, TheMassGreetingEndsTheMassTenSecondsOn) {
    struct Case {
        int32_t position;
        std::vector<int32_t> lines, replies;
    };
    const Case cases[] = {{30, {31, 32, 33}, {31, 32}}, {20, {21, 22, 23, 24}, {21, 22, 23}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ColonyTalkGame game({310});
        ConversationDriver talk(game);
        game.EnterScene(310);
        talk.Start(jessicaConversationId, c.position, &jessicaTopicStep, -1);
        ClickToShownLine(talk, c.lines.back());
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(talk.repliesSeen, c.replies);
        EXPECT_EQ(jessicaTopicStep, 1);
        EXPECT_EQ(massEnd, gameSeconds + 10);
        EXPECT_EQ(jessicaAcquaintanceLevel, 1);
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
    }
}

TEST(JessicaConversation, TheFirstTalkAsksAboutTheSuitAndTheAnswerSetsHerTrust) {
    struct Case {
        int32_t choice, trust;
        bool ends;
    };
    for (const Case& c :
         {Case{50, 2, false}, Case{60, 0, true}, Case{70, 1, false}, Case{80, -2, true}}) {
        SCOPED_TRACE(c.choice);
        ColonyTalkGame game({313});
        ConversationDriver talk(game);
        game.EnterScene(313);
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 1);
        EXPECT_EQ(talk.Line().step, 41) << "at once, without a menu";
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(jessicaTopicStep, 2);
        EXPECT_EQ(preacherPhase, 1);
        EXPECT_EQ(preacherAcquaintanceLevel, 1);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{50, 60, 70, 80}));
        talk.Choose(c.choice);
        EXPECT_EQ(jessicaTrust, c.trust);
        ASSERT_GE(talk.ClickThrough(400), 0);
        EXPECT_EQ(jessicaTopicStep, 3);
        EXPECT_EQ(talk.Ended(), c.ends);
        if (c.choice == 50) {
            EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{200, 260}));
        }
        if (c.choice == 80) {
            EXPECT_EQ(jessicaState, 1);
            EXPECT_EQ(jessicaDestination, 311);
            EXPECT_EQ(jessicaNextMoveTime, -1);
            EXPECT_EQ(jessicaPhase, 4);
        }
    }
}

TEST(JessicaConversation, TheMainMenuSwitchesTheBrushOffsAndAllowsItems) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322);
    talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{410, 440, 460, 480, 7010, 830}));
    EXPECT_EQ(jessicaBrushOffSet, 5);
    EXPECT_EQ(conversationMenuUp, 1);
}

TEST(JessicaConversation, OneVersionOfHerStoryWithdrawsTheOtherAndHisStoryRaisesTrust) {
    struct Case {
        int32_t story, withdrawn, trust;
        int32_t* other;
    };
    for (const Case& c :
         {Case{490, 640, 2, &jessicaTopicLongStory}, Case{640, 490, 3, &jessicaTopicShortStory}}) {
        SCOPED_TRACE(c.story);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        game.EnterScene(322);
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
        game.RunFrames(40);  // past the start's click guard
        talk.Choose(480);
        ASSERT_GE(talk.ClickThrough(400), 0);
        talk.Choose(c.story);
        ASSERT_GE(talk.ClickThrough(600), 0);
        EXPECT_EQ(*c.other, 101);
        EXPECT_FALSE(talk.Offers(c.withdrawn));
        talk.Choose(600);
        ASSERT_GE(talk.ClickThrough(600), 0);
        EXPECT_EQ(jessicaTrust, c.trust);
    }
}

TEST(JessicaConversation, JoiningThePlayerOpensTheSecretMenuUntilSheNamesTheNexus) {
    ColonyTalkGame game({328});
    ConversationDriver talk(game);
    game.EnterScene(328);
    talk.Start(jessicaConversationId, 8030, &jessicaTopicStep, -1);
    ClickToShownLine(talk, 8031);
    EXPECT_EQ(jessicaTopicStep, 7);
    talk.Frame();
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{1680})) << "without a click";
    talk.Choose(1680);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(jessicaTopicNexusName, 1);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{1830}));
    // The legend ends on the player's line: it shows before the menu returns.
    talk.Forget();
    talk.Choose(1830);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.repliesSeen, (std::vector<int32_t>{1831, 1832, 1833, 1834, 1835}));
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{1870}));
    talk.Choose(1870);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{1690}));
    talk.Choose(1690);
    ClickToShownLine(talk, 1693);
    EXPECT_EQ(jessicaTopicStep, -1);
    EXPECT_EQ(jessicaTopicNexusName, 2);
    EXPECT_EQ(jessicaPhase, 7);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
}

TEST(JessicaConversation, InTheCityThePlayersFirstLineShowsWithoutAClick) {
    for (int32_t position : {8600, 8610, 8620}) {
        SCOPED_TRACE(position);
        ColonyTalkGame game({401});
        ConversationDriver talk(game);
        game.EnterScene(401);
        talk.Start(jessicaConversationId, position, &jessicaTopicStep, -1);
        talk.Frame();
        EXPECT_EQ(talk.Line().step, position + 1);
        EXPECT_TRUE(talk.Line().reply);
    }
}

}  // namespace
