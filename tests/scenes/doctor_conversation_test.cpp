// JEFFREY MORGAN's conversation played with the conversation driver on stand-in scenes: the
// no-choice line, the wake-up after the beating, the invitation, the main menu and its
// farewell, the PREACHER's message and the wake-up in the PREACHER's room.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

// One frame of 33 thousandths of 65536 units, which is 2162 after integer division; the hold
// checks below allow this much drift.
constexpr int32_t frameUnits = 33 * 65536 / 1000;

TEST(DoctorConversation, BeforeTheWakeUpAClickGetsTheNoChoiceLine) {
    ColonyTalkGame game({314});
    ConversationDriver talk(game);
    game.EnterScene(314);
    talk.Start(doctorConversationId);
    // Frames run one at a time and the loop stops at the first 7001; the cap of 10 keeps the loop
    // from running on if the line never shows, and the expectation below then reports it.
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    EXPECT_EQ(talk.Line().step, 7001);
    EXPECT_EQ(doctorTopicStep, 7001);
    // Waits up to 400 frames for the talk to close, so the next Start begins with no conversation
    // running.
    game.RunUntil([] { return conversation == 0; }, 400, "the end");

    // Restarted at position 10 with the topic step pointer and -1. The driver keeps its records
    // across Starts, which is why linesSeen still begins with the 7001 from the first talk.
    talk.Start(doctorConversationId, 10, &doctorTopicStep, -1);
    ClickToShownLine(talk, 15);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{7001, 11, 12, 13, 14, 15}));
    EXPECT_EQ(talk.repliesSeen, (std::vector<int32_t>{11, 12, 13, 14}));
    EXPECT_EQ(doctorTopicStep, 2);
    EXPECT_EQ(doctorAcquaintanceLevel, 1);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
}

TEST(DoctorConversation, TheInvitationWaitsForTheGamblingRoom) {
    // Fixes the random draw: with 2, the gambling-room move time comes out as gameSeconds + 8 + 2,
    // as checked below.
    pinnedDraw = 2;
    {
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315);
        // At topic step 2 in scene 315 the menu holds only the invitation 22; choosing it and
        // clicking to 23 sends him to 322.
        talk.Start(doctorConversationId, 0, &doctorTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{22}));
        talk.Choose(22);
        ClickToShownLine(talk, 23);
        EXPECT_EQ(doctorDestination, 322);
        EXPECT_EQ(doctorNextMoveTime, gameSeconds + 8 + 2);
    }
    pinnedDraw = 7;
    // Trust 0 and -2 differ only in whether Jessica is placed back in a scene (checked below); the
    // rest of topic 30 runs the same.
    for (int32_t trust : {0, -2}) {
        SCOPED_TRACE(trust);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        game.EnterScene(322, {{"jessicaTrust", trust}});
        talk.Start(doctorConversationId, 0, &doctorTopicStep, 2);
        // In the gambling room topic step 2 skips the menu and opens topic 30 at its first line,
        // 31.
        EXPECT_EQ(talk.Line().step, 31) << "topic 30 at once";
        // A negative result from ClickThrough means the talk did not get through within its limit
        // of 300, and the case stops there.
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(doctorAcquaintanceLevel, 2);
        // Phase 5 without a wait: the character pass brings her back at once.
        EXPECT_EQ(jessicaPhase, 0);
        EXPECT_EQ(jessicaScene != 0, trust >= 0) << "scene " << jessicaScene;
        EXPECT_EQ(doctorTopicStep, 3);
        // Topic 30 leaves the step at 3 and goes straight on to the main menu, whose farewell 200
        // is offered.
        EXPECT_TRUE(talk.Offers(200)) << "the main menu without a click";
    }
}

TEST(DoctorConversation, TheMainMenuWarmsJessicaAndTheFirstFarewellSendsHimOff) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322);
    // Building the step-3 menu raises Jessica's trust to 1 before any choice is made.
    talk.Start(doctorConversationId, 0, &doctorTopicStep, 3);
    EXPECT_EQ(jessicaTrust, 1);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{210, 7010, 200}));
    talk.Choose(200);
    ClickToShownLine(talk, 201);
    // The first farewell records 2 in doctorFarewellSaid and sends him to 301 with no wait (next
    // move time 0).
    EXPECT_EQ(doctorFarewellSaid, 2);
    EXPECT_EQ(doctorNextMoveTime, 0);
    EXPECT_EQ(doctorDestination, 301);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");

    // Cleared so the second farewell can be seen to set no destination; Forget empties the
    // driver's records, so the checks below see only the second talk.
    doctorDestination = 0;
    talk.Forget();
    // With the farewell already said, the same choice 200 now leads to 206 instead of 201.
    talk.Start(doctorConversationId);
    talk.Choose(200);
    ClickToShownLine(talk, 206);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
    // Only 206 of his lines (the driver reads the chosen position 200 as a step 101).
    EXPECT_EQ(std::count(talk.linesSeen.begin(), talk.linesSeen.end(), 201), 0);
    EXPECT_EQ(talk.linesSeen.back(), 206);
    EXPECT_EQ(doctorDestination, 0);
}

TEST(DoctorConversation, TheWakeUpInThePreachersRoomRePlacesTheColony) {
    for (int32_t longStory : {0, 2}) {
        SCOPED_TRACE(longStory);
        ColonyTalkGame game({312});
        ConversationDriver talk(game);
        game.EnterScene(312, {{"jessicaTopicLongStory", longStory},
                              {"jessicaTopicBlackUniforms", 30},
                              {"jessicaTopicExperiments", 1},
                              {"jessicaTopicImplants", 101},
                              {"jessicaTrust", -2}});
        sequenceActive = 1;
        // sequenceActive is raised first; the talk at step 8060 opens at position 8160 and has
        // cleared it again by the end (checked below).
        talk.Start(doctorConversationId, 0, &doctorTopicStep, 8060);
        EXPECT_EQ(dialoguePosition, 8160);
        // Position 8160 is held 458752 units (7 × 65536) and 8161 is held 196608 (3 × 65536); the
        // tolerance of one frame plus one unit covers the time already run when the hold is read.
        EXPECT_NEAR(HoldOfPosition(talk, 8160), 458752, frameUnits + 1);
        talk.Frame();
        EXPECT_EQ(dialoguePosition, 8161);
        EXPECT_NEAR(HoldOfPosition(talk, 8161), 196608, frameUnits + 1);
        talk.Frame();
        EXPECT_EQ(dialoguePosition, 8162);
        talk.Click();  // a click shortens it
        EXPECT_NE(dialoguePosition, 8162);
        // After the click the positions run on to 8077, passing through the player's replies 8071
        // to 8076.
        ClickToShownLine(talk, 8077);
        EXPECT_EQ(talk.repliesSeen, (std::vector<int32_t>{8071, 8072, 8073, 8074, 8075, 8076}));
        // The last line sets the next dialogue for 458752 units after the current clock.
        EXPECT_EQ(nextDialogueTime, GameTimeAdd(gameClock, 458752));
        EXPECT_EQ(sequenceActive, 0);
        // The end of the wake-up sets state 1 for Jessica, him and the preacher, each with its own
        // destination and move time; the preacher's move time is -1.
        EXPECT_EQ(jessicaState, 1);
        EXPECT_EQ(jessicaDestination, 313);
        EXPECT_EQ(jessicaNextMoveTime, gameSeconds + 3);
        EXPECT_EQ(doctorState, 1);
        EXPECT_EQ(doctorDestination, 301);
        EXPECT_EQ(doctorNextMoveTime, 0);
        EXPECT_EQ(preacherState, 1);
        EXPECT_EQ(preacherDestination, 311);
        EXPECT_EQ(preacherNextMoveTime, -1);
        EXPECT_EQ(preacherPhase, 2);
        EXPECT_EQ(ripperWarning, 1);
        // JAKE 2, WEBBER 4, HACKER 5, ROSA 6, MARSHALL 11, MIKE 12, SLASH 13, GAMBLER 14.
        EXPECT_EQ(placements, (std::vector<Placement>{{2, 315, 1},
                                                      {4, 323, 0},
                                                      {5, 301, 0},
                                                      {6, 313, 0},
                                                      {11, 318, 1},
                                                      {12, 317, 0},
                                                      {13, 317, 1},
                                                      {14, 322, 1}}));
        EXPECT_EQ(jakePhase, 7);
        EXPECT_EQ(hackerPhase, 4);
        EXPECT_EQ(jessicaTrust, 3);
        // Only when the long story had not been told (0) does the wake-up rework her topics: it
        // offers the long story (1), withdraws the short story (101) and any topic that was only
        // offered, and offers again one that was withdrawn; at 2 those flags are left as set.
        if (longStory == 0) {
            EXPECT_EQ(jessicaTopicLongStory, 1);
            EXPECT_EQ(jessicaTopicShortStory, 101);
            EXPECT_EQ(jessicaTopicBlackUniforms, 30) << "asked: kept";
            EXPECT_EQ(jessicaTopicExperiments, 101) << "offered, not asked: withdrawn";
            EXPECT_EQ(jessicaTopicImplants, 1) << "withdrawn: offered again";
        } else {
            EXPECT_EQ(jessicaTopicLongStory, 2);
            EXPECT_EQ(jessicaTopicShortStory, 0);
            EXPECT_EQ(jessicaTopicImplants, 101);
            EXPECT_EQ(jessicaTopicExperiments, 1);
        }
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
    }
}

// Each choice from 270 on is unlocked by a topic another talk told (asked: 2 to 49), and then
// stays offered; a source only offered (1) unlocks nothing.
TEST(DoctorConversation, TheMainMenuUnlocksWhatOtherTalksTold) {
    // One row per source flag: the level it is set to, and the main-menu choice it should add (0
    // for none).
    struct Case {
        const char* source;
        int32_t level, choice;
    };
    // The last two rows bound the rule: level 1 (offered only) and level 50 (above the 2 to 49
    // range) add nothing, while 49 still unlocks 420.
    const Case cases[] = {
        {"sebastianTopicGreysTech", 2, 270},   {"gamblerTopicPagerCard", 2, 280},
        {"sebastianTopicWhoAreThey", 2, 290},  {"sebastianTopicPsychicWoman", 2, 410},
        {"jessicaTopicBlackUniforms", 2, 420}, {"jessicaTopicBlackUniforms2", 49, 420},
        {"preacherTopicCovert", 2, 440},       {"jessicaTopicImplantUse", 2, 450},
        {"jessicaTopicImplants", 2, 450},      {"jessicaTopicWebber", 2, 460},
        {"preacherTopicNexus", 2, 470},        {"preacherTopicGreysHelp", 2, 480},
        {"preacherTopicQuil", 2, 490},         {"ritaTopicChamberOwner", 2, 600},
        {"hackerTopicNexus", 2, 600},          {"jakeTopicBiocontainers", 2, 610},
        {"jakeTopicBiocontainers", 1, 0},      {"preacherTopicQuil", 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.level);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        // Only the source flag is changed on entry, so each row checks its own choice alone.
        game.EnterScene(322, {{c.source, c.level}});
        talk.Start(doctorConversationId, 0, &doctorTopicStep, 3);
        // An unlocked choice sits between 210 and the fixed 7010 and 200; with choice 0 the menu
        // is the plain one from the test above.
        const Ids menu = c.choice == 0 ? Ids{210, 7010, 200} : Ids{210, c.choice, 7010, 200};
        EXPECT_EQ(talk.MenuIds(), menu);
    }
}

// The main menu's topics, each told once: its flag rises by 1 and the topics it names open.
TEST(DoctorConversation, EachTopicOpensTheNext) {
    // choice is the topic told; flag is the name set to 1 so that the topic is offered; opened
    // lists the choices expected afterwards, ahead of 7010 and 200.
    struct Case {
        int32_t choice;
        const char* flag;
        Ids opened;
    };
    const Case cases[] = {
        {210, "doctorTopicSurvival", {220, 250}},
        {220, "doctorTopicTalkFreely", {230, 240}},
        {250, "doctorTopicSituation", {260}},
        {450, "doctorTopicImplants", {460}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        // Entering with doctorTopicSurvival at 0 keeps 210 out of the expected menus, which hold
        // only the opened choices.
        game.EnterScene(322, {{"doctorTopicSurvival", 0}, {c.flag, 1}});
        talk.Start(doctorConversationId, 0, &doctorTopicStep, 3);
        game.RunFrames(40);  // past the start's click guard
        talk.Choose(c.choice);
        ASSERT_GE(talk.ClickThrough(400), 0);
        // Telling a main-menu topic returns to the same step-3 menu rather than advancing the
        // step.
        EXPECT_EQ(doctorTopicStep, 3);
        Ids menu = c.opened;
        menu.push_back(7010);
        menu.push_back(200);
        EXPECT_EQ(talk.MenuIds(), menu);
    }
}

// After the return from the alien city (step 4): what happened meanwhile (2010) and the bridge
// (2020), each told back to that menu with its own flag + 1; the closing (2000) ends the talk.
TEST(DoctorConversation, TheMenuAfterTheReturnTellsEachTopicOnce) {
    struct Case {
        int32_t choice;
        // A pointer to the flag itself, read back after the topic is told.
        int32_t* flag;
        Ids lines;  // his lines (the player's between them)
        Ids menu;   // the menu that follows
    };
    const Case cases[] = {
        {2010, &doctorTopicWhileGone, {2011, 2012}, {2020, 7010, 2000}},
        {2020, &doctorTopicBridge, {2021, 2022, 2023}, {2010, 7010, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315);
        // Step 4 has its own menu: the two topics, then 7010 and the closing 2000.
        talk.Start(doctorConversationId, 0, &doctorTopicStep, 4);
        EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2020, 7010, 2000})) << "both open from a new game";
        EXPECT_EQ(conversationMenuUp, 1) << "items may be shown";
        game.RunFrames(40);  // past the start's click guard
        talk.Choose(c.choice);
        ASSERT_GE(talk.ClickThrough(400), 0);
        EXPECT_EQ(talk.linesSeen, c.lines);
        // Each topic's flag stands at 2 once it has been told.
        EXPECT_EQ(*c.flag, 2);
        EXPECT_EQ(doctorTopicStep, 4);
        EXPECT_EQ(talk.MenuIds(), c.menu);
    }
    // A fresh game with both topics used: whileGone 2 (told) and bridge 101 (withdrawn) leave only
    // 7010 and the closing, which shows 2001 and ends the talk without changing the step.
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, {{"doctorTopicWhileGone", 2}, {"doctorTopicBridge", 101}});
    talk.Start(doctorConversationId, 0, &doctorTopicStep, 4);
    EXPECT_EQ(talk.MenuIds(), (Ids{7010, 2000})) << "told and withdrawn";
    game.RunFrames(40);
    talk.Choose(2000);
    ClickToShownLine(talk, 2001);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
    EXPECT_EQ(talk.linesSeen, Ids{2001});
    EXPECT_EQ(doctorTopicStep, 4);
}

TEST(DoctorConversation, ThePreachersMessageWaitsInHisRoom) {
    ColonyTalkGame game({301});
    ConversationDriver talk(game);
    game.EnterScene(301, {{"doctorNextMoveTime", 40}});
    talk.Start(doctorConversationId, 1010, nullptr, 0);
    ClickToShownLine(talk, 1013);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{1011, 1012, 1013}));
    EXPECT_EQ(doctorTopicStep, 3);
    EXPECT_EQ(doctorNextMoveTime, 0);
    EXPECT_EQ(placements, (std::vector<Placement>{{9, 312, 1}}));
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
}

}  // namespace

namespace {

TEST(DoctorConversation, WithTheHooksAtTheirDefaultsTheWakeUpRunsToItsEndAndPlacesNobody) {
    SceneHarness game({.scenes = {312}, .registerScenes = ConversationStandIns({312})});
    // The hooks are reset after the harness is built, so the wake-up at 8070 runs with them at
    // their defaults: Jessica's trust still ends at 3, but JAKE's and MARSHALL's scenes stay 0.
    ResetConversationTreeHooks();
    ConversationDriver talk(game);
    game.EnterScene(312);
    talk.Start(doctorConversationId, 8070, &doctorTopicStep, -1);
    ClickToShownLine(talk, 8077);
    game.RunUntil([] { return conversation == 0; }, 600, "the end");
    EXPECT_EQ(jessicaTrust, 3);
    EXPECT_EQ(jakeScene, 0);
    EXPECT_EQ(marshallScene, 0);
}

TEST(DoctorConversation, AwayFromTheSafeRoomsHeOnlyAsksToMeetInTheGamblingRoom) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315);
    // At step 3 in scene 315 the menu holds only 24 and conversationMenuUp stays 0; choosing it
    // sends him to 322 one second on and keeps the step at 3.
    talk.Start(doctorConversationId, 0, &doctorTopicStep, 3);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{24}));
    EXPECT_EQ(conversationMenuUp, 0) << "no items here";
    talk.Choose(24);
    ClickToShownLine(talk, 25);
    EXPECT_EQ(doctorDestination, 322);
    EXPECT_EQ(doctorNextMoveTime, gameSeconds + 1);
    EXPECT_EQ(doctorTopicStep, 3);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
}

// 9020 is offered while Jessica's trust is below 0 and once his Jessica topic (230) was asked.
TEST(DoctorConversation, HeOffersToPersuadeJessicaOnlyAfterHerTopicAndARebuff) {
    // trust and topic are Jessica's trust and doctorTopicJessica on entry; offered says whether
    // 9020 should be on the menu.
    struct Case {
        int32_t trust, topic;
        bool offered;
    };
    // Trust 0 is raised to 1 as the menu is built, before this choice is tested.
    const Case cases[] = {
        {-2, 2, true}, {-1, 2, true}, {-2, 0, false}, {0, 2, false}, {1, 2, false}};
    // Traced: trust -2 and -1 with the topic at 2 offer it; topic 0 does not; trust 0 is raised to
    // 1 first and, like 1, is not below 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trust << " " << c.topic);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        game.EnterScene(322, {{"jessicaTrust", c.trust}, {"doctorTopicJessica", c.topic}});
        talk.Start(doctorConversationId, 0, &doctorTopicStep, 3);
        EXPECT_EQ(talk.Offers(9020), c.offered);
    }
}

TEST(DoctorConversation, ForARebuffedPlayerHeGoesToPersuadeJessica) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322, {{"jessicaTrust", -2}, {"doctorTopicJessica", 2}});
    talk.Start(doctorConversationId, 0, &doctorTopicStep, 3);
    // A negative trust is not raised as the menu is built, unlike the 0 of the main-menu test.
    EXPECT_EQ(jessicaTrust, -2);
    EXPECT_TRUE(talk.Offers(9020));
    talk.Choose(9020);
    // The offer shows 9021 and 9022 with one reply between them; he then heads to 315 with move
    // time -1 and phase 3, and the talk stays at step 3.
    ClickToShownLine(talk, 9022);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{9021, 9022}));
    EXPECT_EQ(talk.repliesSeen, (std::vector<int32_t>{9021}));
    EXPECT_EQ(doctorNextMoveTime, -1);
    EXPECT_EQ(doctorDestination, 315);
    EXPECT_EQ(doctorPhase, 3);
    EXPECT_EQ(doctorTopicStep, 3);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
}

}  // namespace
