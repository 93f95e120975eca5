// JESSICA's conversation played with the conversation driver on stand-in scenes: the break she
// asks for, the mass greeting, the first talk and its four answers, the main menu and her two
// stories, the secret menu after she joins the player, and the city talks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/jessica_conversation_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/cavern_hub_words.h"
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
        // Ten frames at most, so a missing 7001 fails the EXPECT below instead of looping without
        // end.
        for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
        EXPECT_EQ(talk.Line().step, 7001);
        EXPECT_EQ(jessicaTopicStep, 7001);
        // The next round must begin with no talk open, so this waits up to 400 frames for the
        // conversation global to fall back to 0.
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
        // Clicks on until the case's last line is shown, so linesSeen and repliesSeen hold the
        // whole greeting from its position.
        ClickToShownLine(talk, c.lines.back());
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(talk.repliesSeen, c.replies);
        EXPECT_EQ(jessicaTopicStep, 1);
        // The mass's end is set relative to the current game time. For example, at gameSeconds 100
        // massEnd must read 110.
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
    // Choice 50 sets trust 2 and goes on to a menu of 200 and 260. Choice 70 sets trust 1 and goes
    // on. Choice 60 sets 0 and ends the talk. Choice 80 sets -2, ends the talk and sends her away.
    for (const Case& c :
         {Case{50, 2, false}, Case{60, 0, true}, Case{70, 1, false}, Case{80, -2, true}}) {
        SCOPED_TRACE(c.choice);
        ColonyTalkGame game({313});
        ConversationDriver talk(game);
        game.EnterScene(313);
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 1);
        EXPECT_EQ(talk.Line().step, 41) << "at once, without a menu";
        // ASSERT_GE stops the case at once if ClickThrough returns a negative value, so no later
        // check runs on a stalled talk.
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(jessicaTopicStep, 2);
        EXPECT_EQ(preacherPhase, 1);
        EXPECT_EQ(preacherAcquaintanceLevel, 1);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{50, 60, 70, 80}));
        talk.Choose(c.choice);
        // Trust is checked right after Choose, before the answer is clicked through, so the choice
        // itself sets it.
        EXPECT_EQ(jessicaTrust, c.trust);
        ASSERT_GE(talk.ClickThrough(400), 0);
        EXPECT_EQ(jessicaTopicStep, 3);
        EXPECT_EQ(talk.Ended(), c.ends);
        if (c.choice == 50) {
            EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{200, 260}));
        }
        if (c.choice == 80) {
            // Only the rebuff sends her off: state 1, destination 311, next move time -1 and phase
            // 4.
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
    // With the step at 5 in scene 322, the main menu is up without a click. Its six entries end in
    // 7010 and 830, and it sets brush-off set 5 and conversationMenuUp 1.
    talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{410, 440, 460, 480, 7010, 830}));
    EXPECT_EQ(jessicaBrushOffSet, 5);
    EXPECT_EQ(conversationMenuUp, 1);
}

TEST(JessicaConversation, OneVersionOfHerStoryWithdrawsTheOtherAndHisStoryRaisesTrust) {
    // The short version makes her friendly (trust 1); the long one leaves the trust as it was.
    struct Case {
        int32_t story, withdrawn, storyTrust, trust;
        // Points at the flag of the version not told; 101 on that flag goes with the menu no
        // longer offering the other id.
        int32_t* other;
    };
    // The short story (490) withdraws 640 and sets trust 1. The long one (640) withdraws 490 and
    // sets trust 0. After his story (600) the trust reads 2 on the short path and 3 on the long
    // path.
    for (const Case& c : {Case{490, 640, 1, 2, &jessicaTopicLongStory},
                          Case{640, 490, 0, 3, &jessicaTopicShortStory}}) {
        SCOPED_TRACE(c.story);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        game.EnterScene(322);
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
        game.RunFrames(40);  // past the start's click guard
        // 480 leads to the menu that offers both versions of her story.
        talk.Choose(480);
        ASSERT_GE(talk.ClickThrough(400), 0);
        talk.Choose(c.story);
        ASSERT_GE(talk.ClickThrough(600), 0);
        EXPECT_EQ(*c.other, 101);
        EXPECT_EQ(jessicaTrust, c.storyTrust);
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
    // After 1680 the Nexus-name flag is 1. The secret menu then moves one choice at a time: 1830,
    // then 1870, then 1690.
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
    // 1690 closes the secret menu. Its last line, 1693, leaves the step at -1, the Nexus-name flag
    // at 2 and her phase at 7.
    ClickToShownLine(talk, 1693);
    EXPECT_EQ(jessicaTopicStep, -1);
    EXPECT_EQ(jessicaTopicNexusName, 2);
    EXPECT_EQ(jessicaPhase, 7);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
}

TEST(JessicaConversation, InTheCityThePlayersFirstLineShowsWithoutAClick) {
    // Each city position shows its next id after a single frame, for example 8610 → 8611, and that
    // line is a reply.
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

TEST(JessicaConversation, TheCautiousMenuRefusesARebuffedPlayerAndAColdQuestion) {
    {
        // At trust -2 with the Ripper topic known, the cautious menu of step 3 offers only 10.
        // Choosing it shows no line for 100 frames, and the talk stays open on the same menu.
        ColonyTalkGame game({313});
        ConversationDriver talk(game);
        game.EnterScene(313, {{"jessicaTrust", -2}, {"jessicaTopicRipper", 1}});
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 3);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{10}));
        game.RunFrames(40);  // past the start's click guard
        talk.Choose(10);
        game.RunFrames(100);
        EXPECT_TRUE(talk.linesSeen.empty()) << "no answer";
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{10}));
        EXPECT_EQ(conversation, jessicaConversationId);
    }
    ColonyTalkGame game({313});
    ConversationDriver talk(game);
    // At trust 0 the same menu offers 200, 210 and 260. Asking 210 gets brush-off 195 and changes
    // neither the Ripper flag, the step nor the offer.
    game.EnterScene(313, {{"jessicaTrust", 0}, {"jessicaTopicRipper", 1}});
    talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 3);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{200, 210, 260}));
    game.RunFrames(40);
    ExpectBrushOff(talk, 210, 195);
    EXPECT_EQ(jessicaTopicRipper, 1);
    EXPECT_EQ(jessicaTopicStep, 3);
    EXPECT_TRUE(talk.Offers(210));
}

// Before the main menu her brush-offs are 195 (not now), 196 (later) and 197 (don't be rude),
// in turn, then 195 again.
TEST(JessicaConversation, TheFirstBrushOffsComeInTurn) {
    ColonyTalkGame game({313});
    ConversationDriver talk(game);
    game.EnterScene(313, {{"jessicaTrust", 0}, {"jessicaTopicRipper", 1}});
    talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 3);
    game.RunFrames(40);
    std::vector<std::string> said(4);
    // The fourth ask repeats 195, so the cycle wraps after three brush-offs.
    const int32_t positions[] = {195, 196, 197, 195};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(positions[i]);
        // Each brush-off's text goes into `said`, so the checks below compare what was actually
        // said, not only the positions.
        ExpectBrushOff(talk, 210, positions[i], &said[i]);
    }
    EXPECT_NE(said[0], said[1]);
    EXPECT_NE(said[1], said[2]);
    EXPECT_NE(said[0], said[2]);
    EXPECT_EQ(said[3], said[0]);
    EXPECT_EQ(jessicaTopicStep, 3);
}

TEST(JessicaConversation, TheArrangedMeetingSendsHerToTheGamblingRoom) {
    // The pinned draw is added to a fixed 15 seconds of waiting. With a draw of 4, her next move
    // is due 19 seconds after the meeting is arranged.
    pinnedDraw = 4;
    {
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315);
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 4);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{4000}));
        talk.Choose(4000);
        ClickToShownLine(talk, 4001);
        EXPECT_EQ(jessicaDestination, 322);
        EXPECT_EQ(jessicaNextMoveTime, gameSeconds + 15 + 4);
        EXPECT_EQ(jessicaTopicStep, 4);
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
    }
    pinnedDraw = 7;
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322);
    talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 4);
    // In scene 322 at step 4 with the draw pinned to 7, the menu holds 400 alone.
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{400}));
}

TEST(JessicaConversation, AwayFromTheSafeRoomsSheOnlyArrangesToMeet) {
    {
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315);
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
        // At step 5 in scene 315 only 4005 is offered. It sends her to 322 with next move time 1
        // and keeps the step at 5.
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{4005}));
        talk.Choose(4005);
        ClickToShownLine(talk, 4006);
        EXPECT_EQ(jessicaDestination, 322);
        EXPECT_EQ(jessicaNextMoveTime, 1);
        EXPECT_EQ(jessicaTopicStep, 5);
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
    }
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    // With ripperWarning set, the same scene 315 at step 5 shows the full main menu instead.
    game.EnterScene(315, {{"ripperWarning", 1}});
    talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{410, 440, 460, 480, 7010, 830}));
}

TEST(JessicaConversation, TheImplantsWaitForHerFullTrustWithTheSecondBrushOffs) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    // Trust 2 is one below the 3 the implants need, so two asks of 660 draw brush-offs 991 and
    // then 992, with different texts.
    game.EnterScene(322, {{"jessicaTopicImplants", 1}, {"jessicaTrust", 2}});
    talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
    game.RunFrames(40);
    std::string first, second;
    ExpectBrushOff(talk, 660, 991, &first);
    ExpectBrushOff(talk, 660, 992, &second);
    EXPECT_NE(first, second);
    EXPECT_EQ(jessicaTopicImplants, 1);
}

// The trust each topic asks for: Ripper (210) trust 1, the doctor, the mass, the Greys and the
// Reptoids (420-450) trust 2, the implants, the experiments, the men in black, Webber and the
// Nexus (660-820) trust 3. One below, the next brush-off of the set (195 at the cautious menu of
// step 3, 991 at the main menu of step 5) and the choice stays; at it, the topic's first line.
TEST(JessicaConversation, EachTopicWaitsForItsTrust) {
    struct Case {
        int32_t step, choice;
        const char* flag;
        int32_t trust, brushOff;
    };
    const Case cases[] = {
        {3, 210, "jessicaTopicRipper", 1, 195},
        {5, 420, "jessicaTopicDoctor", 2, 991},
        {5, 430, "jessicaTopicMass", 2, 991},
        {5, 440, "jessicaTopicGreys", 2, 991},
        {5, 450, "jessicaTopicReptoids", 2, 991},
        {5, 660, "jessicaTopicImplants", 3, 991},
        {5, 670, "jessicaTopicExperiments2", 3, 991},
        {5, 680, "jessicaTopicBlackUniforms2", 3, 991},
        {5, 800, "jessicaTopicWebber", 3, 991},
        {5, 820, "jessicaTopicNexus", 3, 991},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        // Every case gets the same extra words, so from one case to the next only the topic flag
        // and the trust change.
        game.EnterScene(322, {{c.flag, 1},
                              {"jessicaTrust", c.trust - 1},
                              {"sebastianTopicExperiments", 2},
                              {"jessicaTopicMarshallGang", 0},
                              {"jessicaTopicSafePlaces", 0},
                              {"jessicaTopicHowSheCame", 0}});
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, c.step);
        game.RunFrames(40);  // past the start's click guard
        ExpectBrushOff(talk, c.choice, c.brushOff);
        // The trust global is written directly up to the threshold, and the same choice is asked
        // again. Its answer's first line is choice + 1, for example 660 → 661.
        jessicaTrust = c.trust;
        talk.Choose(c.choice);
        EXPECT_EQ(talk.Line().step, c.choice + 1);
    }
}

// The emergency's question (8210 from the menu of step 11), its replay (8220) and the two city
// remarks (8010, 8020): each ends the talk after its last line and leaves the step at -1.
TEST(JessicaConversation, TheShortScriptedTalksEndAtNoMenu) {
    struct Case {
        int32_t scene, position, step;
        Ids lines;
    };
    // The emergency case starts at position 0 with step 11 and must choose 8210 from its menu. The
    // other cases start at their own position with the step at -1.
    const Case cases[] = {
        {353, 0, 11, {8211, 8212}},
        {353, 8220, -1, {8221, 8222}},
        {403, 8010, -1, {8011}},
        {403, 8020, -1, {8021}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        ColonyTalkGame game({c.scene});
        ConversationDriver talk(game);
        game.EnterScene(c.scene);
        talk.Start(jessicaConversationId, c.position, &jessicaTopicStep, c.step);
        if (c.step == 11) {
            EXPECT_EQ(talk.MenuIds(), (Ids{8210}));
            game.RunFrames(40);  // past the start's click guard
            talk.Choose(8210);
        }
        ClickToShownLine(talk, c.lines.back());
        // Checks that the talk ends once the last line has been read, with no menu shown after it.
        ExpectEndsAfterReading(talk, game, c.lines.back());
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(jessicaTopicStep, -1);
    }
}

// Main-menu topics told with her full trust: each leaves the menu and opens the ones it names.
TEST(JessicaConversation, EachMainMenuTopicOpensTheNext) {
    struct Case {
        int32_t choice;
        const char* flag;
        Ids opened;
    };
    const Case cases[] = {
        {410, "jessicaTopicMarshallGang", {420, 430}},
        {440, "jessicaTopicGreys", {450}},
        {460, "jessicaTopicSafePlaces", {470}},
        {680, "jessicaTopicBlackUniforms2", {800}},
        {800, "jessicaTopicWebber", {820}},
        {1650, "jessicaTopicPsychicWoman", {1660}},
        {1640, "jessicaTopicSecretMeetings", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        game.EnterScene(322, {{"jessicaTrust", 3},
                              {"jessicaTopicMarshallGang", 0},
                              {"jessicaTopicGreys", 0},
                              {"jessicaTopicSafePlaces", 0},
                              {"jessicaTopicHowSheCame", 0},
                              {c.flag, 1}});
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
        game.RunFrames(40);  // past the start's click guard
        talk.Choose(c.choice);
        ASSERT_GE(talk.ClickThrough(600), 0);
        // The expected menu is the case's opened topics followed by 7010 and 830. For example, 410
        // gives {420, 430, 7010, 830}, and 1640 opens nothing, giving {7010, 830}.
        Ids menu = c.opened;
        menu.push_back(7010);
        menu.push_back(830);
        EXPECT_EQ(talk.MenuIds(), menu);
        EXPECT_EQ(jessicaTopicStep, 5);
        // Telling Webber (800) also sets the professor's acquaintance level to 1.
        if (c.choice == 800) {
            EXPECT_EQ(professorAcquaintanceLevel, 1);
        }
    }
}

// The main menu's later choices open from the other trees' topics (asked: 2 to 49).
TEST(JessicaConversation, TheMainMenuUnlocksFromOtherTreesTopics) {
    struct Case {
        Words words;
        Ids opened;
    };
    // 1640 needs both sebastianTopicWhoAreThey and preacherTopicCovert, and either one alone opens
    // nothing. 1840 needs jessicaTopicInnerCircle together with rita's or the hacker's topic. The
    // psychic woman at 50 opens nothing.
    const Case cases[] = {
        {{{"sebastianTopicWhoAreThey", 2}, {"preacherTopicCovert", 2}}, {1640}},
        {{{"sebastianTopicWhoAreThey", 2}}, {}},
        {{{"preacherTopicCovert", 2}}, {}},
        {{{"sebastianTopicPsychicWoman", 2}}, {1650}},
        {{{"preacherTopicJessica", 2}}, {1670}},
        {{{"gamblerTopicPagerCard", 2}}, {1800}},
        {{{"preacherTopicGreysHelp", 2}}, {1810}},
        {{{"preacherTopicQuil", 2}}, {1820}},
        {{{"jessicaTopicInnerCircle", 1}, {"ritaTopicChamberOwner", 2}}, {1840}},
        {{{"jessicaTopicInnerCircle", 1}, {"hackerTopicNexus", 2}}, {1840}},
        {{{"jessicaTopicInnerCircle", 1}}, {}},
        {{{"jakeTopicBiocontainers", 2}}, {1850}},
        {{{"sebastianTopicPsychicWoman", 50}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front().first);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        // These base words are the same as those of the previous test. They clear the topics that
        // would otherwise take places in the menu, so only the case's unlocks show before 7010 and
        // 830.
        Words words = {{"jessicaTrust", 3},
                       {"jessicaTopicMarshallGang", 0},
                       {"jessicaTopicGreys", 0},
                       {"jessicaTopicSafePlaces", 0},
                       {"jessicaTopicHowSheCame", 0}};
        // The case's words are appended after the base words and applied together on entry.
        words.insert(words.end(), c.words.begin(), c.words.end());
        game.EnterScene(322, words);
        talk.Start(jessicaConversationId, 0, &jessicaTopicStep, 5);
        Ids menu = c.opened;
        menu.push_back(7010);
        menu.push_back(830);
        EXPECT_EQ(talk.MenuIds(), menu);
    }
}

TEST(JessicaConversation, TheReturnFromTheCityLeavesHerSilent) {
    ColonyTalkGame game({301});
    ConversationDriver talk(game);
    game.EnterScene(301);
    talk.Start(jessicaConversationId, 8200, &jessicaTopicStep, -1);
    ClickToShownLine(talk, 8202);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{8201, 8202}));
    EXPECT_EQ(jessicaTopicStep, 6);
    EXPECT_EQ(cavernSequence, 1);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");

    talk.Start(jessicaConversationId);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    EXPECT_EQ(talk.Line().step, 7001);
}

}  // namespace
