// MIKE SHIFFER's conversation played with the conversation driver on stand-in scenes: his name,
// his refusals until MARSHALL's opinion has sunk to -3, the menu about MARSHALL's people, the
// menu after the raid, the show-item answers and the brush-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/mike_conversation_words.h"
#include "runtime/inventory.h"
#include "scenes/colony/colony_characters_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

// mikeNextMoveTime starts at 99 so the test can show that finishing the talk clears it. The only
// opening choice is 10, and the menu is not yet up.
TEST(MikeConversation, HeGivesHisNameAndWalksOff) {
    ColonyTalkGame game({316});
    ConversationDriver talk(game);
    game.EnterScene(316, {{"mikeNextMoveTime", 99}});
    talk.Start(mikeConversationId);
    EXPECT_EQ(talk.MenuIds(), Ids{10});
    EXPECT_EQ(conversationMenuUp, 0);
    game.RunFrames(40);
    talk.Choose(10);
    ClickToShownLine(talk, 12);
    ExpectEndsAfterReading(talk, game, 12);
    EXPECT_EQ(talk.linesSeen, Steps(11, 12));
    EXPECT_EQ(mikeTopicStep, 1);
    EXPECT_EQ(mikeAcquaintanceLevel, 1);
    EXPECT_EQ(mikeNextMoveTime, 0);
}

TEST(MikeConversation, OnlyMarshallsOpinionOfMinusThreeOpensHim) {
    struct Case {
        int32_t opinion;
        int32_t choice;
        Ids lines;
        int32_t step;
    };
    const Case cases[] = {
        {-2, 20, {21}, 1}, {0, 20, {21}, 1}, {-4, 20, {21}, 1}, {-3, 30, Steps(31, 34), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opinion);
        ColonyTalkGame game({316});
        ConversationDriver talk(game);
        game.EnterScene(316, {{"marshallOpinion", c.opinion}});
        talk.Start(mikeConversationId, 0, &mikeTopicStep, 1);
        EXPECT_EQ(talk.MenuIds(), Ids{c.choice});
        game.RunFrames(40);
        talk.Choose(c.choice);
        if (c.step == 1) {
            ClickToShownLine(talk, 21);
            ExpectEndsAfterReading(talk, game, 21);
        } else {
            // The assertion stops the case if the click-through fails, before the menu is read.
            ASSERT_GE(talk.ClickThrough(400), 0);
            // The people menu holds 210, 220 and 230, plus 7010 and 9000, which close every step-2
            // menu in these tests.
            EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 230, 7010, 9000}));
            EXPECT_EQ(conversationMenuUp, 1);
        }
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(mikeTopicStep, c.step);
    }
}

TEST(MikeConversation, JessicaOpensThePreacherInTheSameMenu) {
    ColonyTalkGame game({316});
    ConversationDriver talk(game);
    game.EnterScene(316, {{"jessicaAcquaintanceLevel", 1}, {"preacherIntroduced", 1}});
    talk.Start(mikeConversationId, 0, &mikeTopicStep, 2);
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 230, 240, 7010, 9000}));
    game.RunFrames(40);
    talk.Choose(240);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(241, 243));
    EXPECT_EQ(mikeTopicJessica, 2);
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 230, 250, 7010, 9000}));
}

// With mikeTopicPreacher at 1, choice 250 shows once the preacher is introduced, and choice 240
// shows while jessicaAcquaintanceLevel is 1. With neither, both stay hidden.
TEST(MikeConversation, JessicaAndThePreacherStayHiddenUntilKnown) {
    struct Case {
        int32_t jessicaLevel, introduced;
        Ids menu;
    };
    const Case cases[] = {
        {0, 1, {210, 220, 230, 250, 7010, 9000}},
        {1, 0, {210, 220, 230, 240, 7010, 9000}},
        {0, 0, {210, 220, 230, 7010, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jessicaLevel << " " << c.introduced);
        ColonyTalkGame game({316});
        ConversationDriver talk(game);
        game.EnterScene(316, {{"jessicaAcquaintanceLevel", c.jessicaLevel},
                              {"preacherIntroduced", c.introduced},
                              {"mikeTopicPreacher", 1}});
        talk.Start(mikeConversationId, 0, &mikeTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), c.menu);
    }
}

// The implants (260) open once either of JESSICA's implant topics was asked (2 to 49).
TEST(MikeConversation, TheImplantsOpenWithEitherOfJessicasTopics) {
    // Level 1 of jessicaTopicImplants is not enough; only level 2 of either topic adds choice 260.
    const std::pair<const char*, int32_t> cases[] = {
        {"jessicaTopicImplantUse", 2}, {"jessicaTopicImplants", 2}, {"jessicaTopicImplants", 1}};
    for (const auto& [source, level] : cases) {
        SCOPED_TRACE(testing::Message() << source << " " << level);
        ColonyTalkGame game({316});
        ConversationDriver talk(game);
        game.EnterScene(316, {{source, level}});
        talk.Start(mikeConversationId, 0, &mikeTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), level == 2 ? (Ids{210, 220, 230, 260, 7010, 9000})
                                             : (Ids{210, 220, 230, 7010, 9000}));
    }
}

// After the raid (step 3) the menu is 2010, 7010 and 9010. Once 2010 is read, mikeTopicHowAreYou
// is 2 and the step is still 3, so a restart offers 2050 in place of 2010.
TEST(MikeConversation, AfterTheRaidHeTellsHowTheBridgeWorks) {
    ColonyTalkGame game({316});
    ConversationDriver talk(game);
    game.EnterScene(316, {{"mikeTopicSeenMore", 1}, {"mikeNextMoveTime", 99}});
    talk.Start(mikeConversationId, 0, &mikeTopicStep, 3);
    EXPECT_EQ(talk.MenuIds(), (Ids{2010, 7010, 9010})) << "2050 waits for 2010";
    game.RunFrames(40);
    talk.Choose(2010);
    ClickToShownLine(talk, 2017);
    ExpectEndsAfterReading(talk, game, 2017);
    EXPECT_EQ(talk.linesSeen, Steps(2011, 2017));
    EXPECT_EQ(mikeTopicHowAreYou, 2);
    EXPECT_EQ(mikeNextMoveTime, 0);
    EXPECT_EQ(mikeTopicStep, 3);
    // The talk is restarted without the step arguments, so the step left at 3 decides the menu.
    talk.Start(mikeConversationId);
    EXPECT_EQ(talk.MenuIds(), (Ids{2050, 7010, 9010}));
}

TEST(MikeConversation, ShownItemsGetTheirAnswers) {
    struct Case {
        int32_t item;
        Ids lines;
    };
    const Case cases[] = {{itemFreezer, {17651, 17652}},
                          {itemMarshallsCard, {17691}},
                          {itemPreachersCard, {17881}},
                          {itemBlade, {17021}}};
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each shown item is expected to give its listed lines and then return to the step-2
        // people menu; the answer's text is collected for the comparisons below.
        texts.push_back(ShownAnswer(316, mikeConversationId, &mikeTopicStep, 2, c.item, c.lines,
                                    {210, 220, 230, 7010, 9000}));
    }
    EXPECT_EQ(texts[0], "") << "the FREEZER's answer ends on a silent line";
    EXPECT_EQ(texts[1], texts[2]) << "the boss's cards share one answer";
    EXPECT_NE(texts[3], texts[1]);
}

TEST(MikeConversation, EveryChoiceOfBothMenusPlaysAndComesBack) {
    const Words sources = {{"jessicaAcquaintanceLevel", 1},
                           {"preacherIntroduced", 1},
                           {"jessicaTopicImplantUse", 2},
                           {"mikeTopicSeenMore", 1}};
    // 7010 never appears among the walked choices. 2050 is walked only with mikeTopicHowAreYou at
    // 2 and the step at 3.
    EXPECT_EQ(WalkedChoices(316, sources, mikeConversationId, &mikeTopicStep, 2),
              (Ids{210, 220, 230, 240, 250, 260, 9000}));
    Words afterRaid = sources;
    afterRaid.push_back({"mikeTopicHowAreYou", 2});
    EXPECT_EQ(WalkedChoices(316, afterRaid, mikeConversationId, &mikeTopicStep, 3),
              (Ids{2050, 9010}));
}

TEST(MikeConversation, AStartWithoutAMenuGetsTheBrushOff) {
    ColonyTalkGame game({316});
    ConversationDriver talk(game);
    game.EnterScene(316);
    talk.Start(mikeConversationId, 0, &mikeTopicStep, -1);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    ExpectEndsAfterReading(talk, game, 7001);
    EXPECT_EQ(mikeTopicStep, 7001);
}

}  // namespace
