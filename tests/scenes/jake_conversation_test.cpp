// JAKE's conversation played with the conversation driver on stand-in scenes: his
// introduction, the first menu and its unlocks, the three call-overs, the menu after the raid,
// the show-item answers and the brush-off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "scenes/colony/church_entrance_words.h"
#include "scenes/colony/colony_characters_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

// The first start with no step given plays his introduction and leaves the first menu up with 210,
// 220, 7010 and 9000; the introduction's lines run 11 to 14 while the hero's replies stop at 13.
TEST(JakeConversation, TheFirstTalkIsHisIntroduction) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315);
    talk.Start(jakeConversationId);
    // The test stops here if ClickThrough returns a negative value, since every later check reads
    // what the clicks produced; 400 is its upper bound.
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(11, 14));
    EXPECT_EQ(talk.repliesSeen, Steps(11, 13));
    EXPECT_EQ(jakeTopicStep, 1);
    EXPECT_EQ(jakeAcquaintanceLevel, 1);
    EXPECT_EQ(jakeState, 1);
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 7010, 9000}));
    EXPECT_EQ(conversationMenuUp, 1);
}

// The cases share one conversation and must stay in this order: 220 brings 230, and 230 brings
// 240, so each case checks that its follow-up is hidden before the choice and offered after it.
TEST(JakeConversation, TheFirstMenuTopicsUnlockEachOther) {
    struct Case {
        int32_t choice;
        Ids lines;
        int32_t* flag;
        int32_t opens;  // a choice it brings, 0 none
    };
    const Case cases[] = {
        {210, {211}, &jakeTopicHimself, 0},
        {220, Steps(221, 228), &jakeTopicRadio, 230},
        {230, Steps(231, 233), &jakeTopicNews, 240},
        {240, Steps(241, 251), &jakeTopicCoverUp, 0},
    };
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315);
    talk.Start(jakeConversationId, 0, &jakeTopicStep, 1);
    game.RunFrames(40);  // past the start's click guard
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        if (c.opens != 0) {
            EXPECT_FALSE(talk.Offers(c.opens));
        }
        // Forget clears what was recorded, so linesSeen holds only this choice's lines.
        talk.Forget();
        talk.Choose(c.choice);
        ASSERT_GE(talk.ClickThrough(600), 0);
        EXPECT_EQ(talk.linesSeen, c.lines);
        // Each topic flag ends at 2 once asked, while jakeTopicStep stays 1, keeping the first
        // menu.
        EXPECT_EQ(*c.flag, 2);
        EXPECT_EQ(jakeTopicStep, 1);
        EXPECT_FALSE(talk.Offers(c.choice));
        if (c.opens != 0) {
            EXPECT_TRUE(talk.Offers(c.opens));
        }
    }
    // With all four topics asked, only 7010 and 9000 remain.
    EXPECT_EQ(talk.MenuIds(), (Ids{7010, 9000})) << "every topic asked";
}

// Each later choice of the first menu opens once a topic of another talk was asked (2 to 49):
// the Pager's card (260), the men in black in either of JESSICA's versions (270), the chamber's
// owner or the hacker's Nexus (280).
TEST(JakeConversation, EachSourceOpensItsChoice) {
    // Each case builds a fresh game so that one source's level cannot open another case's choice;
    // the last case shows that level 1 opens nothing.
    struct Case {
        const char* source;
        int32_t level, choice;
    };
    const Case cases[] = {
        {"gamblerTopicPagerCard", 2, 260},      {"jessicaTopicBlackUniforms", 2, 270},
        {"jessicaTopicBlackUniforms2", 2, 270}, {"ritaTopicChamberOwner", 2, 280},
        {"hackerTopicNexus", 49, 280},          {"gamblerTopicPagerCard", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.level);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315, {{c.source, c.level}});
        talk.Start(jakeConversationId, 0, &jakeTopicStep, 1);
        // An opened choice sits between 220 and 7010 in the menu order.
        EXPECT_EQ(talk.MenuIds(), c.choice == 0 ? (Ids{210, 220, 7010, 9000})
                                                : (Ids{210, 220, c.choice, 7010, 9000}));
    }
}

TEST(JakeConversation, BioContainersOnlyOnceTheHackerWasAsked) {
    // Only level 2 of the hacker's topic offers 290: levels 1 and 50 do not, and
    // jakeTopicBiocontainers turns to 1 only when it is offered.
    const std::pair<int32_t, bool> cases[] = {{1, false}, {2, true}, {50, false}};
    for (const auto& [hacker, offered] : cases) {
        SCOPED_TRACE(hacker);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315, {{"hackerTopicBiocontainers", hacker}});
        talk.Start(jakeConversationId, 0, &jakeTopicStep, 1);
        EXPECT_EQ(talk.Offers(290), offered);
        EXPECT_EQ(jakeTopicBiocontainers, offered ? 1 : 0);
    }
}

TEST(JakeConversation, RosasMessageSkipsTheIntroductionAndSendsHimAway) {
    ColonyTalkGame game({313});
    ConversationDriver talk(game);
    // He waits in the room, held, as his phase puts him there (the second pass takes him off
    // once he is elsewhere).
    game.EnterScene(313, {{"jakeScene", 313}, {"jakeState", -1}});
    talk.Start(jakeConversationId, 1010, &jakeTopicStep, -1);
    EXPECT_EQ(talk.Line().step, 1011) << "at once, without a menu";
    ClickToShownLine(talk, 1013);
    ExpectEndsAfterReading(talk, game, 1013);
    EXPECT_EQ(talk.linesSeen, Steps(1011, 1013));
    EXPECT_EQ(jakeTopicStep, 1);
    EXPECT_EQ(jakeAcquaintanceLevel, 0);
    // After the message he is sent to 301 with no timed move, his phase goes to 2 and ROSA's to 3,
    // while jakeAcquaintanceLevel stays 0 because the introduction never played.
    EXPECT_EQ(jakeNextMoveTime, -1);
    EXPECT_EQ(jakeDestination, 301);
    EXPECT_EQ(jakeState, 1);
    EXPECT_EQ(jakePhase, 2);
    EXPECT_EQ(rosaPhase, 3);
}

TEST(JakeConversation, TheMessageIsHandedOverAsHisSecondLineStarts) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315);
    // The callback places him at 400,300 before the conversation runs, so the handed item's start
    // can be checked against that point.
    talk.Start(jakeConversationId, 1020, &jakeTopicStep, -1, [] {
        jakeX = 400;
        jakeY = 300;
    });
    TakeItemInHand(itemBlade);  // the story puts it in hand: no question
    EXPECT_EQ(itemHandChanged, 1);
    for (int n = 0; n < 300 && talk.Line().step != 1022; n++) {
        EXPECT_NE(movingItem, itemMessage) << "before 1022";
        talk.Click();
    }
    ASSERT_EQ(talk.Line().step, 1022);
    EXPECT_EQ(movingItem, itemMessage);
    // The message starts at his x and 30 above his y: 300 gives 270.
    EXPECT_EQ(movingItemX, 400);
    EXPECT_EQ(movingItemY, 270);
    EXPECT_EQ(itemReturning, 0) << "to the cursor";
    // Handing over the message empties the hand, so the BLADE goes back into the inventory list.
    EXPECT_GE(FindInventoryItem(itemBlade), 0) << "the BLADE back in the list";
    EXPECT_EQ(showItemState, 0);
    ClickToShownLine(talk, 1025);
    ExpectEndsAfterReading(talk, game, 1025);
    EXPECT_EQ(talk.linesSeen, Steps(1021, 1025));
    EXPECT_EQ(jakeDestination, 322);
    EXPECT_EQ(jakeNextMoveTime, 0);
    EXPECT_EQ(jakeState, 1);
    EXPECT_EQ(preacherInvitation, 1);
}

TEST(JakeConversation, TheWarningKeepsTheHeroFromTheGamblingRoom) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    // The preset 99 shows that the warning resets jakeNextMoveTime to 0 as it sends him to 311.
    game.EnterScene(315, {{"jakeNextMoveTime", 99}});
    talk.Start(jakeConversationId, 1030, &jakeTopicStep, -1);
    ClickToShownLine(talk, 1034);
    ExpectEndsAfterReading(talk, game, 1034);
    EXPECT_EQ(talk.linesSeen, Steps(1031, 1034));
    EXPECT_EQ(jakeDestination, 311);
    EXPECT_EQ(jakeNextMoveTime, 0);
    EXPECT_EQ(ripperWarning, 2);
    EXPECT_EQ(jakeTopicStep, 1);
}

TEST(JakeConversation, TheMenuAfterTheRaidComesBackAfterTheFarewell) {
    ColonyTalkGame game({301});
    ConversationDriver talk(game);
    // jakeTopicBridge is preset to 101 in scene 301 for the post-raid talk.
    game.EnterScene(301, {{"jakeTopicBridge", 101}});
    // Two rounds show that the farewell 9010 leaves jakeTopicStep at 2 each time, so the menu
    // after the raid keeps coming back.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        talk.Start(jakeConversationId, 0, &jakeTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2030, 7010, 9010}));
        game.RunFrames(40);
        talk.Forget();
        talk.Choose(9010);
        ClickToShownLine(talk, 9011);
        ExpectEndsAfterReading(talk, game, 9011);
        EXPECT_EQ(talk.linesSeen, Ids{9011});
        EXPECT_EQ(jakeTopicStep, 2);
    }
    // A plain start resumes from the stored jakeTopicStep 2 and so shows the post-raid menu again.
    talk.Start(jakeConversationId);
    EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2030, 7010, 9010}));
}

TEST(JakeConversation, ShownItemsGetTheirAnswersThenTheMenu) {
    struct Case {
        int32_t item;
        Ids lines;
    };
    // The PSI COMM (10149) has an answer of his own; an item not in his table (the BLADE) gets
    // the general one. Each answers at the item's own step.
    const Case cases[] = {
        {itemSecretSign, {17291, 17292}}, {itemPsiComm, {17891}}, {itemBlade, {17021}}};
    // The answer texts are kept so that the specific answers can be compared with the general one
    // given to the BLADE.
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        texts.push_back(ShownAnswer(315, jakeConversationId, &jakeTopicStep, 1, c.item, c.lines,
                                    {210, 220, 7010, 9000}));
    }
    EXPECT_NE(texts[1], texts[2]) << "the PSI COMM's answer is not the general one";
    EXPECT_NE(texts[0], texts[2]);
}

TEST(JakeConversation, EveryChoiceOfBothMenusPlaysAndComesBack) {
    // These four sources at level 2 open 260, 270, 280 and 290, so the walk can reach every choice
    // of the first menu.
    const Words sources = {{"gamblerTopicPagerCard", 2},
                           {"jessicaTopicBlackUniforms2", 2},
                           {"hackerTopicNexus", 2},
                           {"hackerTopicBiocontainers", 2}};
    EXPECT_EQ(WalkedChoices(315, sources, jakeConversationId, &jakeTopicStep, 1),
              (Ids{210, 220, 230, 240, 260, 270, 280, 290, 9000}));
    // 2025 is absent from the post-raid menu at its start, so the walk reaches it only after
    // another choice opens it.
    EXPECT_EQ(WalkedChoices(301, {}, jakeConversationId, &jakeTopicStep, 2),
              (Ids{2010, 2025, 2030, 9010}));
}

TEST(JakeConversation, AStartWithoutAMenuGetsTheBrushOff) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315);
    talk.Start(jakeConversationId, 0, &jakeTopicStep, -1);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    ExpectEndsAfterReading(talk, game, 7001);
    // jakeTopicStep is left at 7001, which is why the next plain start plays the brush-off again.
    EXPECT_EQ(jakeTopicStep, 7001);
    talk.Start(jakeConversationId);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    EXPECT_EQ(talk.Line().step, 7001) << "again at the next start";
}

}  // namespace
