// ROSA's conversation played with the conversation driver on stand-in scenes: her refusal and
// her introduction, the first menu and its unlocks, the visit of thanks with the SKETCH, the
// menu after the nerve gas, the show-item answers and the brush-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/rosa_conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "scenes/colony/colony_characters_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

TEST(RosaConversation, JessicasWordDecidesWhetherSheTalks) {
    struct Case {
        int32_t jessicaLevel;
        int32_t choice;
        Ids lines;
    };
    for (const Case& c : {Case{1, 10, {11}}, Case{2, 20, Steps(21, 23)}}) {
        SCOPED_TRACE(c.jessicaLevel);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315,
                        {{"jessicaAcquaintanceLevel", c.jessicaLevel}, {"rosaNextMoveTime", 99}});
        talk.Start(rosaConversationId);
        EXPECT_EQ(talk.MenuIds(), Ids{c.choice});
        EXPECT_EQ(conversationMenuUp, 0) << "no items at the first talk";
        game.RunFrames(40);
        talk.Choose(c.choice);
        if (c.choice == 10) {
            ExpectEndsAfterReading(talk, game, 11);
            EXPECT_EQ(rosaTopicStep, 0);
            EXPECT_EQ(rosaNextMoveTime, 0);
            EXPECT_EQ(rosaAcquaintanceLevel, 0);
        } else {
            ASSERT_GE(talk.ClickThrough(400), 0);
            EXPECT_EQ(rosaTopicStep, 1);
            EXPECT_EQ(rosaAcquaintanceLevel, 1);
            EXPECT_EQ(rosaNextMoveTime, 99);
            EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 7010, 9000}));
            EXPECT_EQ(conversationMenuUp, 1);
        }
        EXPECT_EQ(talk.linesSeen, c.lines);
    }
}

TEST(RosaConversation, TheExperimentsBringTheReptoidsIntoTheSameMenu) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, {{"sebastianTopicImplants", 2}});
    talk.Start(rosaConversationId, 0, &rosaTopicStep, 1);
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 230, 7010, 9000}));
    game.RunFrames(40);
    talk.Choose(230);
    ASSERT_GE(talk.ClickThrough(600), 0);
    EXPECT_EQ(talk.linesSeen, Steps(231, 237));
    EXPECT_EQ(rosaTopicExperiments, 2);
    EXPECT_EQ(rosaTopicReptoids, 1);
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 280, 7010, 9000}));
}

TEST(RosaConversation, OtherTreesUnlockTheInnerCircleAndTheImplants) {
    struct Case {
        const char* source;
        int32_t value;
        Ids menu;
    };
    // The pairs show that the value matters: jessicaTopicImplants 49 adds topic 270 but 101 adds
    // nothing, and sebastianTopicImplants 1 adds nothing where 2 adds 230.
    const Case cases[] = {
        {"ritaTopicChamberOwner", 2, {210, 220, 250, 7010, 9000}},
        {"hackerTopicNexus", 3, {210, 220, 250, 7010, 9000}},
        {"jessicaTopicImplantUse", 2, {210, 220, 270, 7010, 9000}},
        {"jessicaTopicImplants", 49, {210, 220, 270, 7010, 9000}},
        {"jessicaTopicImplants", 101, {210, 220, 7010, 9000}},
        {"sebastianTopicImplants", 1, {210, 220, 7010, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.value));
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315, {{c.source, c.value}});
        talk.Start(rosaConversationId, 0, &rosaTopicStep, 1);
        EXPECT_EQ(talk.MenuIds(), c.menu);
    }
}

TEST(RosaConversation, TheNeighboursChamberOnlyOnceItIsKnown) {
    for (int32_t known : {0, 1}) {
        SCOPED_TRACE(known);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315, {{"neighbourChamberKnown", known}});
        talk.Start(rosaConversationId, 0, &rosaTopicStep, 1);
        // Topic 260 is offered only when the chamber is known, and rosaTopicNeighbour follows the
        // same value.
        EXPECT_EQ(talk.Offers(260), known == 1);
        EXPECT_EQ(rosaTopicNeighbour, known);
    }
}

TEST(RosaConversation, HerVisitOfThanksHandsOverTheSketch) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315);
    // Starting at step 1010, the lambda places Rosa at 300,330 before the talk begins, so the
    // sketch's start position can be checked later.
    talk.Start(rosaConversationId, 1010, &rosaTopicStep, -1, [] {
        rosaX = 300;
        rosaY = 330;
    });
    EXPECT_EQ(talk.Line().step, 1011) << "at once, without a menu";
    TakeItemInHand(itemBlade);  // the story puts it in hand: no question
    EXPECT_EQ(itemHandChanged, 1);
    // Clicks until step 1016, checking on each click that the SKETCH has not started moving before
    // then; 300 clicks is the limit.
    for (int n = 0; n < 300 && talk.Line().step != 1016; n++) {
        EXPECT_NE(movingItem, itemSketch) << "before 1016";
        talk.Click();
    }
    ASSERT_EQ(talk.Line().step, 1016);
    EXPECT_EQ(movingItem, itemSketch);
    EXPECT_EQ(movingItemX, 300);
    EXPECT_EQ(movingItemY, 300);
    EXPECT_EQ(itemReturning, 0) << "to the cursor";
    EXPECT_GE(FindInventoryItem(itemBlade), 0) << "the BLADE back in the list";
    EXPECT_EQ(showItemState, 0);
    ClickToShownLine(talk, 1018);
    ExpectEndsAfterReading(talk, game, 1018);
    EXPECT_EQ(talk.linesSeen, Steps(1011, 1018));
    EXPECT_EQ(talk.repliesSeen, (Ids{1011, 1012, 1013, 1014, 1015, 1017}))
        << "the silent reply to 1016 only takes the click";
    // When the visit ends, the topic step is back at 1 and Rosa gets state 1, no move time and
    // destination 301.
    EXPECT_EQ(rosaTopicStep, 1);
    EXPECT_EQ(rosaState, 1);
    EXPECT_EQ(rosaNextMoveTime, 0);
    EXPECT_EQ(rosaDestination, 301);
}

TEST(RosaConversation, AfterTheGasSheReportsThenHasNothingMore) {
    struct Case {
        int32_t scene, destination;
    };
    // The same gas report sends Rosa to 322 from scene 313 and to 313 from scene 315.
    for (const Case& c : {Case{313, 322}, Case{315, 313}}) {
        SCOPED_TRACE(c.scene);
        ColonyTalkGame game({c.scene});
        ConversationDriver talk(game);
        game.EnterScene(c.scene);
        talk.Start(rosaConversationId, 0, &rosaTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), (Ids{2010, 7010, 9010}));
        game.RunFrames(40);
        talk.Choose(2010);
        ClickToShownLine(talk, 2011);
        ExpectEndsAfterReading(talk, game, 2011);
        EXPECT_EQ(rosaDestination, c.destination);
        EXPECT_EQ(rosaTopicGasAttack, 2);
        EXPECT_EQ(rosaTopicStep, 2);

        // Forget empties the seen lists, so the final check holds only 9011 and 7001. Once 2010
        // has been told, it drops out of the menu.
        talk.Forget();
        talk.Start(rosaConversationId);
        EXPECT_EQ(talk.MenuIds(), (Ids{7010, 9010}));
        game.RunFrames(40);
        talk.Choose(9010);
        ClickToShownLine(talk, 9011);
        ExpectEndsAfterReading(talk, game, 9011);
        EXPECT_EQ(rosaTopicStep, 3);

        talk.Start(rosaConversationId);
        // After 9010 sets the step to 3, the next start plays 7001 on its own, with no menu; the
        // loop waits up to ten frames for it.
        for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
        ExpectEndsAfterReading(talk, game, 7001);
        EXPECT_EQ(rosaTopicStep, 7001);
        EXPECT_EQ(talk.linesSeen, (Ids{9011, 7001}));
    }
}

// Each item of her table answers at its own step; items of one subject share one answer, other
// subjects (and the general answer, subject 0) differ.
TEST(RosaConversation, ShownItemsGetTheirAnswers) {
    struct Case {
        int32_t item;
        int32_t line;
        int32_t subject;
    };
    const Case cases[] = {
        {itemSketch, 17831, 1},        {itemHalfACard, 17461, 5},     {itemPagersCard, 17631, 5},
        {itemBlade, 17021, 0},         {itemPersonalCard, 17401, 2},  {itemGamblersCard, 17431, 3},
        {itemMarshallsCard, 17691, 4}, {itemOtherHalf, 17611, 5},     {itemScrewdriver, 15071, 6},
        {itemRobotHand, 17251, 7},     {itemRolex, 17411, 8},         {itemCSMModel, 17421, 9},
        {itemGoldenRing, 17441, 10},   {itemSilverDollar, 17451, 11},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each item is shown from the first menu at topic step 1, and that item's line number is
        // expected as the answer.
        texts.push_back(ShownAnswer(315, rosaConversationId, &rosaTopicStep, 1, c.item, {c.line},
                                    {210, 220, 7010, 9000}));
    }
    EXPECT_EQ(texts[1], texts[2]) << "the card's pieces share one answer";
    EXPECT_NE(texts[0], texts[1]);
    EXPECT_NE(texts[3], texts[0]);
    // Compares every pair of answers: two texts must be equal exactly when the items have the same
    // subject.
    for (size_t i = 0; i < texts.size(); i++)
        for (size_t j = i + 1; j < texts.size(); j++)
            EXPECT_EQ(texts[i] == texts[j], cases[i].subject == cases[j].subject)
                << cases[i].item << " " << cases[j].item;
}

TEST(RosaConversation, EveryChoiceOfTheFirstMenuPlaysAndComesBack) {
    // These four sources together unlock every optional topic, so walking the menu reaches all
    // eight choices.
    const Words sources = {{"sebastianTopicImplants", 2},
                           {"ritaTopicChamberOwner", 2},
                           {"jessicaTopicImplants", 2},
                           {"neighbourChamberKnown", 1}};
    EXPECT_EQ(WalkedChoices(315, sources, rosaConversationId, &rosaTopicStep, 1),
              (Ids{210, 220, 230, 250, 260, 270, 280, 9000}));
}

TEST(RosaConversation, AStartWithoutAMenuGetsTheBrushOff) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315);
    // A start at step -1 has no menu to offer, so within ten frames it falls through to the
    // brush-off 7001, which ends the talk and stays as the step.
    talk.Start(rosaConversationId, 0, &rosaTopicStep, -1);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    ExpectEndsAfterReading(talk, game, 7001);
    EXPECT_EQ(rosaTopicStep, 7001);
}

}  // namespace
