// SEBASTIAN's conversation played with the conversation driver on stand-in scenes: the first
// meeting, the apology road and its brush-offs, the arrangement to meet in the toilet, the
// toilet's menu and the shown items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/mass_words.h"
#include "scenes/colony/toilet_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

TEST(SebastianConversation, TheFirstMeetingGreetsWithFourChoicesOrTwoAfterTheWakeUp) {
    // Each pass starts a fresh game, with sebastianRudeChoicesOff at 0 or 1.
    for (int32_t rudeOff : {0, 1}) {
        SCOPED_TRACE(rudeOff);
        ColonyTalkGame game({301});
        ConversationDriver talk(game);
        game.EnterScene(301, {{"sebastianRudeChoicesOff", rudeOff}});
        talk.Start(sebastianConversationId);
        // Start alone sets dialoguePosition to 100, before any frame has run.
        EXPECT_EQ(dialoguePosition, 100);
        talk.Frame();
        EXPECT_EQ(talk.Line().speaker, 8) << "the greeting over SEBASTIAN";
        EXPECT_FALSE(talk.Line().text.empty());
        // With the rude choices on, 10 and 20 are offered as well. With them off, only 60 and 70
        // are.
        EXPECT_EQ(talk.MenuIds(), rudeOff == 0 ? (std::vector<int32_t>{10, 20, 60, 70})
                                               : (std::vector<int32_t>{60, 70}));
    }
}

TEST(SebastianConversation, TheSnubEndsTheTalkAndTheApologyIsBrushedOffInTurn) {
    ColonyTalkGame game({301});
    ConversationDriver talk(game);
    game.EnterScene(301);
    talk.Start(sebastianConversationId);
    // Choosing 10 drops the trust to -2 immediately, before any line is shown.
    talk.Choose(10);
    EXPECT_EQ(sebastianTrust, -2);
    WaitForLine(talk, 11);
    talk.Frame();
    EXPECT_EQ(sebastianTopicStep, 12);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");

    std::vector<std::string> brushOffs;
    // Each restart after the snub offers only 12. The brush-off positions cycle 195, 196, 197, and
    // the fourth restart comes back to 195.
    for (int32_t expected : {195, 196, 197, 195}) {
        SCOPED_TRACE(expected);
        talk.Start(sebastianConversationId);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{12}));
        talk.Choose(12);
        EXPECT_EQ(dialoguePosition, expected);
        talk.Frame();
        brushOffs.push_back(talk.Line().text);
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
        EXPECT_EQ(sebastianTopicStep, 12);
        // A brush-off neither moves the topic step off 12 nor orders the chore.
        EXPECT_EQ(disinfectionDue, 0);
    }
    // The three brush-offs show different texts, and the fourth repeats the first, matching the
    // position cycle.
    EXPECT_NE(brushOffs[0], brushOffs[1]);
    EXPECT_NE(brushOffs[1], brushOffs[2]);
    EXPECT_EQ(brushOffs[3], brushOffs[0]);
}

TEST(SebastianConversation, TheApologyUnderTheDutyOrdersTheChoreAndBringsTheMassOn) {
    for (int32_t massTimeBefore : {0, 500}) {
        SCOPED_TRACE(massTimeBefore);
        ColonyTalkGame game({301});
        ConversationDriver talk(game);
        game.EnterScene(301, {{"ripperChambersFlag", 1}, {"massTime", massTimeBefore}});
        talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 12);
        talk.Choose(12);
        WaitForLine(talk, 13);
        talk.Frame();
        EXPECT_EQ(sebastianTopicStep, 1012);
        EXPECT_EQ(disinfectionDue, 1);
        // The mass is set 60 s ahead only when massTime was 0. An existing 500 is left as it was.
        EXPECT_EQ(massTime, massTimeBefore == 0 ? gameSeconds + 60 : 500);
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
    }
}

// The third apology (14) and the talk after the boast (26, under the duty) order the chore and
// end at step 18; while no mass has been held they set it 5 s (14) or 10 s (26) from now, over
// a time already set.
TEST(SebastianConversation, TheLaterApologiesSetTheMassCloser) {
    struct Case {
        // topic is the choice made, lastLine the line clicked to, massCount the masses already
        // held, and delay the expected seconds until the mass, where 0 means massTime stays at
        // 500.
        int32_t topic, lastLine, massCount, delay;
    };
    // With no mass held, topic 14 sets the mass 5 s ahead and topic 26 sets it 10 s ahead, over
    // the 500 already set. With one or two masses held, 500 is kept.
    for (const Case& c :
         {Case{14, 16, 0, 5}, Case{26, 28, 0, 10}, Case{14, 16, 1, 0}, Case{26, 28, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.topic << ", count " << c.massCount);
        ColonyTalkGame game({301});
        ConversationDriver talk(game);
        game.EnterScene(301,
                        {{"ripperChambersFlag", 1}, {"massTime", 500}, {"massCount", c.massCount}});
        talk.Start(sebastianConversationId, 0, &sebastianTopicStep, c.topic);
        talk.Choose(c.topic);
        ClickToShownLine(talk, c.lastLine);
        EXPECT_EQ(sebastianTopicStep, 18);
        EXPECT_EQ(disinfectionDue, 1);
        EXPECT_EQ(massTime, c.delay != 0 ? gameSeconds + c.delay : 500);
        // Only the third apology raises the acquaintance level to 2.
        if (c.topic == 14) {
            EXPECT_EQ(sebastianAcquaintanceLevel, 2);
        }
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
    }
}

TEST(SebastianConversation, TheBoastLeadsToTalkWhichTheDutyOrTrustDecides) {
    for (int32_t trust : {-1, 0}) {
        SCOPED_TRACE(trust);
        ColonyTalkGame game({301});
        ConversationDriver talk(game);
        game.EnterScene(301);
        talk.Start(sebastianConversationId);
        // The boast sets the trust to -1 immediately.
        talk.Choose(20);
        EXPECT_EQ(sebastianTrust, -1);
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(sebastianTopicStep, 26);
        EXPECT_EQ(sebastianAcquaintanceLevel, 2);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{26}));
        // The trust is overwritten after the boast, so that this choice of 26 takes either the
        // brush-off or the talk branch.
        sebastianTrust = trust;
        talk.Choose(26);
        if (trust < 0) {
            EXPECT_EQ(dialoguePosition, 195) << "a brush-off";
            game.RunUntil([] { return conversation == 0; }, 400, "the end");
            EXPECT_EQ(sebastianTopicStep, 26);
        } else {
            // With trust 0, topic 50 starts in the same frame as the choice, so the line already
            // shown is step 51. The talk ends back at menu step 2 with trust 1.
            EXPECT_EQ(talk.Line().step, 51) << "topic 50 in the same frame";
            ASSERT_GE(talk.ClickThrough(300), 0);
            EXPECT_EQ(sebastianTopicStep, 2);
            EXPECT_EQ(sebastianTrust, 1);
        }
    }
}

// Asking whether he looks bad (60) or for his help (70) sets the trust (1, 2) and, while no mass
// has been held and none is set, brings the first mass on: 60 s from now.
TEST(SebastianConversation, TheFriendlyAnswersSetTrustAndBringTheMassOn) {
    struct Case {
        // trust is the value the choice sets, and brought says whether massTime must become
        // gameSeconds + 60.
        int32_t choice, massCount, massTimeBefore, trust;
        bool brought;
    };
    // Both answers bring the mass on from count 0 and time 0. A time already set (500) or a mass
    // already held (count 1) leaves massTime unchanged.
    const Case cases[] = {
        {60, 0, 0, 1, true},
        {70, 0, 0, 2, true},
        {70, 0, 500, 2, false},
        {60, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.choice << ", count " << c.massCount << ", time " << c.massTimeBefore);
        ColonyTalkGame game({301});
        ConversationDriver talk(game);
        game.EnterScene(301, {{"massCount", c.massCount}, {"massTime", c.massTimeBefore}});
        talk.Start(sebastianConversationId);
        talk.Choose(c.choice);
        EXPECT_EQ(sebastianTrust, c.trust);
        EXPECT_EQ(massTime, c.brought ? gameSeconds + 60 : c.massTimeBefore);
    }
}

TEST(SebastianConversation, TheQuestionAboutHisLooksShowsThePlayersLastLine) {
    ColonyTalkGame game({301});
    ConversationDriver talk(game);
    game.EnterScene(301);
    talk.Start(sebastianConversationId);
    talk.Choose(60);
    EXPECT_EQ(sebastianTrust, 1);
    ClickToShownLine(talk, 62);
    // Clicks, up to 100 times, until the line shown is a player reply.
    for (int n = 0; n < 100 && !talk.Line().reply; n++) talk.Click();
    ASSERT_TRUE(talk.Line().reply);
    EXPECT_EQ(sebastianTopicStep, 62) << "not yet back to the menu";
    EXPECT_EQ(talk.Line().step, 62) << "the player's line shown";
    talk.Click();
    talk.Frame();
    EXPECT_EQ(sebastianTopicStep, 2);
    EXPECT_EQ(sebastianAcquaintanceLevel, 3);
    EXPECT_EQ(talk.repliesSeen, (std::vector<int32_t>{61, 62}));
}

TEST(SebastianConversation, OutsideTheToiletHeOnlyArrangesToMeetThere) {
    struct Case {
        int32_t trust, delay;
    };
    // pinnedDraw enters the expected delay only for trust 1, as 1 + 13 seconds. Trust 2 and 3 give
    // 1 s, and trust 0 and below give 30 s.
    pinnedDraw = 13;
    for (const Case& c : {Case{3, 1}, Case{2, 1}, Case{1, 1 + 13}, Case{0, 30}, Case{-1, 30}}) {
        SCOPED_TRACE(c.trust);
        // In scene 315 the menu holds only choice 35, whatever the trust.
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315, {{"sebastianTrust", c.trust}});
        talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{35}));
        talk.Choose(35);
        WaitForLine(talk, 36);
        talk.Frame();
        // He is sent to 323, the scene the toilet tests enter, and the topic step returns to 2
        // when the talk ends.
        EXPECT_EQ(sebastianDestination, 323);
        EXPECT_EQ(sebastianNextMoveTime, gameSeconds + c.delay);
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
        EXPECT_EQ(sebastianTopicStep, 2);
    }
    // pinnedDraw is a global, so it is set back to 7 for later tests in the process.
    pinnedDraw = 7;
}

TEST(SebastianConversation, TheToiletMenuKeepsTenChoices) {
    {
        ColonyTalkGame game({323});
        ConversationDriver talk(game);
        game.EnterScene(323);
        talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 2);
        // This is the menu from a new game: the three open topics 200, 600 and 650, plus 7010 and
        // 80. It also raises conversationMenuUp.
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{200, 600, 650, 7010, 80}));
        EXPECT_EQ(conversationMenuUp, 1);
    }
    ColonyTalkGame game({323});
    ConversationDriver talk(game);
    std::vector<std::pair<std::string, int32_t>> words;
    // With these twenty flags at 1 and the new-game topics open, the menu is cut to ten choices.
    // 600, 650, 7010 and 80 are all left out.
    for (const char* name : {"sebastianTopicAboutMarshall",   "sebastianTopicMarshallRules",
                             "sebastianTopicAboutGreys",      "sebastianTopicExperiments",
                             "sebastianTopicExperimentsMore", "sebastianTopicExperimentsSaw",
                             "sebastianTopicHowManyOfUs",     "sebastianTopicAboutPeople",
                             "sebastianTopicElseHumans",      "sebastianTopicGreysTech",
                             "sebastianTopicAboutLocation",   "sebastianTopicWhoAreThey",
                             "sebastianTopicPager",           "sebastianTopicPsychicWoman",
                             "sebastianTopicNexus",           "sebastianTopicTechnovirus",
                             "sebastianTopicHolyMountain",    "sebastianTopicBiocontainers",
                             "sebastianTopicImplants",        "sebastianTopicSafePlaces"})
        words.push_back({name, 1});
    game.EnterScene(323, words);
    talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 2);
    EXPECT_EQ(talk.MenuIds(),
              (std::vector<int32_t>{200, 210, 220, 240, 250, 260, 270, 400, 410, 420}));
}

// Each choice of the toilet menu is offered by its own flag at 1, one flag at a time (the three
// open from a new game told here, and told flags offer nothing); a gate another talk opens is
// given with it, and without the gate the flag offers nothing.
TEST(SebastianConversation, EachToiletChoiceFollowsItsOwnFlag) {
    struct Case {
        const char* flag;
        int32_t choice;
        // gate holds words that another talk would have set. An empty gate means the flag needs
        // none.
        Words gate;
    };
    const Case cases[] = {
        {"sebastianTopicWhatsHappening", 200, {}},
        {"sebastianTopicAboutMarshall", 210, {}},
        {"sebastianTopicMarshallRules", 220, {}},
        {"sebastianTopicAboutGreys", 240, {}},
        {"sebastianTopicExperiments", 250, {}},
        {"sebastianTopicExperimentsMore", 260, {}},
        {"sebastianTopicExperimentsSaw", 270, {}},
        {"sebastianTopicHowManyOfUs", 400, {}},
        {"sebastianTopicAboutPeople", 410, {}},
        {"sebastianTopicElseHumans", 420, {}},
        {"sebastianTopicWhereAreWe", 600, {}},
        {"sebastianTopicGreysTech", 610, {}},
        {"sebastianTopicAboutLocation", 620, {}},
        {"sebastianTopicAboutAliens", 650, {}},
        {"sebastianTopicWhoAreThey", 1450, {{"preacherIntroduced", 1}}},
        {"sebastianTopicPager", 1600, {}},
        {"sebastianTopicPsychicWoman", 1610, {}},
        {"sebastianTopicNexus", 1620, {}},
        {"sebastianTopicTechnovirus", 1630, {}},
        {"sebastianTopicHolyMountain", 1640, {}},
        {"sebastianTopicNeighbourChamber", 1650, {}},
        {"sebastianTopicBiocontainers", 1660, {{"hackerTopicBiocontainers", 2}}},
        {"sebastianTopicImplants", 1670, {{"jessicaTopicImplantUse", 2}}},
        {"sebastianTopicSafePlaces", 1680, {}},
    };
    for (const Case& c : cases) {
        for (bool gated : {true, false}) {
            // The run without a gate is made only for cases that have one.
            if (!gated && c.gate.empty()) continue;
            SCOPED_TRACE(testing::Message() << c.flag << (gated ? "" : " without its gate"));
            ColonyTalkGame game({323});
            ConversationDriver talk(game);
            // The three new-game topics are set to 2 so they drop out of the menu. That leaves
            // only the case's choice beside 7010 and 80.
            Words words = {{"sebastianTopicWhatsHappening", 2},
                           {"sebastianTopicWhereAreWe", 2},
                           {"sebastianTopicAboutAliens", 2}};
            if (gated) words.insert(words.end(), c.gate.begin(), c.gate.end());
            words.push_back({c.flag, 1});
            game.EnterScene(323, words);
            talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 2);
            // With its gate the flag adds its choice. Without the gate, only 7010 and 80 remain.
            EXPECT_EQ(talk.MenuIds(), gated ? (Ids{c.choice, 7010, 80}) : (Ids{7010, 80}));
        }
    }
}

TEST(SebastianConversation, TheIncidentIsRefusedToALowTrustAndStaysOffered) {
    ColonyTalkGame game({323});
    ConversationDriver talk(game);
    // Trust 1 is too low for topic 260, and the flag for it is already at 1.
    game.EnterScene(323, {{"sebastianTrust", 1}, {"sebastianTopicExperimentsMore", 1}});
    talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 2);
    game.RunFrames(40);  // past the start's click guard
    // Choosing 260 lands on brush-off 195.
    ExpectBrushOff(talk, 260, 195);
    // The refusal leaves the flag at 1, so 260 stays offered, and the talk goes on.
    EXPECT_EQ(sebastianTopicExperimentsMore, 1);
    EXPECT_EQ(conversation, sebastianConversationId);
}

TEST(SebastianConversation, HalfACardUnlocksPager) {
    ColonyTalkGame game({323});
    ConversationDriver talk(game);
    // The item is added before entry, so it is held when the talk starts.
    AddInventoryItem(itemHalfACard);
    game.EnterScene(323);
    talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 2);
    game.RunFrames(40);  // past the start's click guard
    EXPECT_EQ(IsDialogConditionSet("BRAZILIAN_WHATSHAPPENING"), 0);
    talk.Show(itemHalfACard);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{17461, 17462, 17463}));
    EXPECT_EQ(talk.repliesSeen, (std::vector<int32_t>{17461, 17462}));
    EXPECT_EQ(sebastianTopicPager, 1);
    EXPECT_TRUE(talk.Offers(1600));
    talk.Choose(200);
    ASSERT_GE(talk.ClickThrough(300), 0);
    // The condition is still unset after the card. Only choosing 200 sets it.
    EXPECT_EQ(IsDialogConditionSet("BRAZILIAN_WHATSHAPPENING"), 1);
}

TEST(SebastianConversation, PagerCallsTheHackerBackOnlyWhenHeIsInNoScene) {
    // hackerScene is 0 in one pass and 313 in the other.
    for (int32_t scene : {0, 313}) {
        SCOPED_TRACE(scene);
        ColonyTalkGame game({323});
        ConversationDriver talk(game);
        // His return waits for its time (the second pass then brings him into 301).
        game.EnterScene(323, {{"sebastianTopicPager", 1},
                              {"hackerScene", scene},
                              {"hackerPhase", 9},
                              {"hackerPhaseTime", 99999}});
        talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 2);
        talk.Choose(1600);
        ASSERT_GE(talk.ClickThrough(400), 0);
        // After the pager talk, the pager topic is marked 2 and the psychic woman topic opens at
        // 1.
        EXPECT_EQ(sebastianTopicPager, 2);
        EXPECT_EQ(sebastianTopicPsychicWoman, 1);
        // The hacker phase moves to 2 only when hackerScene is 0. With him in 313 it stays at 9.
        EXPECT_EQ(hackerPhase, scene == 0 ? 2 : 9);
    }
}

TEST(SebastianConversation, OtherTalksUnlockTheirToiletTopics) {
    struct Case {
        std::vector<std::pair<std::string, int32_t>> words;
        std::vector<int32_t> menu;
    };
    // 1620 needs both ritaTopicNexus and jessicaTopicNexus at 2, and rita at 101 does not count.
    // 1630 needs doctorAcquaintanceLevel 1, and 1640 needs rosaTopicExperiments at 2, not 1.
    // Either doctorTopicTalkFreely or jessicaTopicSafePlaces at 2 gives 1680.
    const Case cases[] = {
        {{}, {200, 600, 650, 7010, 80}},
        {{{"ritaTopicNexus", 2}}, {200, 600, 650, 7010, 80}},
        {{{"jessicaTopicNexus", 2}}, {200, 600, 650, 7010, 80}},
        {{{"ritaTopicNexus", 2}, {"jessicaTopicNexus", 2}}, {200, 600, 650, 1620, 7010, 80}},
        {{{"ritaTopicNexus", 101}, {"jessicaTopicNexus", 2}}, {200, 600, 650, 7010, 80}},
        {{{"doctorAcquaintanceLevel", 1}}, {200, 600, 650, 1630, 7010, 80}},
        {{{"rosaTopicExperiments", 2}}, {200, 600, 650, 1640, 7010, 80}},
        {{{"rosaTopicExperiments", 1}}, {200, 600, 650, 7010, 80}},
        {{{"doctorTopicTalkFreely", 2}}, {200, 600, 650, 1680, 7010, 80}},
        {{{"jessicaTopicSafePlaces", 2}}, {200, 600, 650, 1680, 7010, 80}},
        {{{"ritaTopicNexus", 2},
          {"jessicaTopicNexus", 2},
          {"doctorAcquaintanceLevel", 1},
          {"rosaTopicExperiments", 2},
          {"doctorTopicTalkFreely", 2}},
         {200, 600, 650, 1620, 1630, 1640, 1680, 7010, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.menu));
        ColonyTalkGame game({323});
        ConversationDriver talk(game);
        game.EnterScene(323, c.words);
        talk.Start(sebastianConversationId, 0, &sebastianTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), c.menu);
        // None of these words offers 1650 or changes its flag from 0.
        EXPECT_FALSE(talk.Offers(1650)) << "nothing tells of the neighbour's chamber";
        EXPECT_EQ(sebastianTopicNeighbourChamber, 0);
    }
}

}  // namespace
