// The RIPPER's and MARSHALL's conversations played with the conversation driver on stand-in
// scenes: the first meeting and the interview, the tour's menus, the remarks and their waits,
// the book room's colony moves, the freezer chamber, the summons and the shown items.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/marshall_conversation_words.h"
#include "items/ripper_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

// One 33 ms frame in the clock's units of 65536 per second: 33 * 65536 = 2162688, and integer
// division by 1000 gives 2162. The timing and hold checks below allow this much slack because the
// game advances in whole frames.
constexpr int32_t frameUnits = 33 * 65536 / 1000;

// ---- The RIPPER.

TEST(RipperConversation, TheFirstMeetingAnswerSetsTheOpinionAndTheTalkClosesTwelveSecondsOn) {
    // Each case pairs a first-meeting answer with the last line its branch shows, the opinion of
    // MARSHALL it must leave and the RIPPER topic flag that records which answer was taken.
    struct Case {
        int32_t choice, lastLine, opinion;
        int32_t* flag;
    };
    const Case cases[] = {{5010, 5011, -2, &ripperTopicWhatsItToYou},
                          {5020, 5022, -1, &ripperTopicWhy},
                          {5030, 5031, 1, &ripperTopicUnwell}};
    // Every case builds a fresh game and driver, so the flags one answer sets cannot leak into the
    // next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315);
        talk.Start(ripperConversationId, 5000, nullptr, 0);
        EXPECT_EQ(talk.Line().step, 5001) << "in the first frame";
        talk.Frame();
        talk.Frame();
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{5010, 5020, 5030}));
        EXPECT_EQ(talk.Line().step, 5001) << "the menu under the line";
        talk.Choose(c.choice);
        ClickToShownLine(talk, c.lastLine);
        EXPECT_EQ(marshallOpinion, c.opinion);
        EXPECT_EQ(ripperState, 30102);
        // Clearing the state keeps the RIPPER's own logic from acting on 30102 in the frames that
        // follow, which would disturb the end-of-talk timing check.
        ripperState = 0;  // the tour is not walked here
        EXPECT_EQ(*c.flag, 2);
        EXPECT_EQ(ripperTopicStep, -1);
        // 786432 is 12 * 65536, so the talk is due to close twelve seconds after the clock reading
        // at the moment the last line shows.
        EXPECT_EQ(nextDialogueTime, GameTimeAdd(gameClock, 786432));
        const int32_t due = nextDialogueTime;
        // The talk must close no earlier than the due time and at most one frame after it, because
        // RunUntil steps whole frames.
        game.RunUntil([] { return conversation == 0; }, 500, "the end");
        EXPECT_GE(GameTimeDiff(gameClock, due), 0);
        EXPECT_LE(GameTimeDiff(gameClock, due), frameUnits);
    }
}

// With ripperTopicOrWhat at 0, topic 46 is not offered. Telling 42 removes it and sets
// ripperTopicBaseSize to 2, and telling 44 then leaves only 50. With the flag at 1, 46 is offered
// from the start.
TEST(RipperConversation, TheTourOffersStoppedOnlyOnceTheOtherTopicsAreTold) {
    for (int32_t orWhat : {0, 1}) {
        SCOPED_TRACE(orWhat);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(
            315,
            {{"ripperTopicBaseSize", 1}, {"ripperTopicStopped", 1}, {"ripperTopicOrWhat", orWhat}});
        // Starts at position 0 with ripperTopicStep set to 1 through the pointer, which opens on
        // the tour's menu here.
        talk.Start(ripperConversationId, 0, &ripperTopicStep, 1);
        if (orWhat == 0) {
            EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{42, 44}));
            talk.Choose(42);
            // A negative result from ClickThrough fails the case at this point, since the menu
            // checks that follow would mean nothing without the reply played out.
            ASSERT_GE(talk.ClickThrough(300), 0);
            EXPECT_EQ(ripperTopicBaseSize, 2);
            EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{44}));
            talk.Choose(44);
            ASSERT_GE(talk.ClickThrough(300), 0);
            EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{50}));
        } else {
            EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{42, 44, 46}));
        }
    }
}

TEST(RipperConversation, StoppedRunsOnInTheBackgroundWithTheSharperTextUnderTheDuty) {
    std::string texts[2];
    for (int32_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315, {{"ripperTopicBaseSize", 2},
                              {"ripperTopicWhereAreWe", 2},
                              {"ripperTopicOrWhat", 2},
                              {"ripperTopicStopped", 1},
                              {"ripperChambersFlag", flag}});
        talk.Start(ripperConversationId, 0, &ripperTopicStep, 1);
        // Both are raised first, so the checks below show that choosing 50 lowers them.
        sequenceActive = scriptedWalk = 1;
        talk.Choose(50);
        WaitForLine(talk, 51);
        talk.Frame();
        texts[flag] = talk.Line().text;
        EXPECT_EQ(ripperTopicStopped, 2);
        EXPECT_EQ(scriptedWalk, 0);
        EXPECT_EQ(showItemBlocked, 1);
        EXPECT_EQ(conversationMenuUp, 1);
        EXPECT_EQ(sequenceActive, 0);
        // An item picked from the panel is put in hand. Over 400 frames the talk must keep running
        // and must not turn the held item into a showing.
        AddInventoryItem(itemRolex);
        heldItem = itemRolex;  // in hand as a pick from the panel leaves it
        game.RunFrames(400);
        EXPECT_EQ(conversation, ripperConversationId) << "the talk runs on";
        EXPECT_EQ(showItemState, 0) << "a held item raises no question";
    }
    // The line must not be empty, and its text must differ between the two flag values.
    EXPECT_FALSE(texts[0].empty());
    EXPECT_NE(texts[0], texts[1]);
}

TEST(RipperConversation, TheWalkPastSlashGreetsThenOpensMarshallsDoor) {
    ColonyTalkGame game({317});
    ConversationDriver talk(game);
    game.EnterScene(317);
    // Starting at 0 with step 90 puts the RIPPER's greeting at position 190 in the first frame.
    talk.Start(ripperConversationId, 0, &ripperTopicStep, 90);
    talk.Frame();
    EXPECT_EQ(dialoguePosition, 190);
    EXPECT_EQ(talk.Line().speaker, 1);
    // 327680 is 5 * 65536, so the greeting is held about five seconds, give or take one frame.
    EXPECT_NEAR(HoldOfPosition(talk, 190), 327680, frameUnits + 1);
    EXPECT_EQ(ripperTopicStep, -1);
    // The same frame sets the RIPPER's event, starts the lamp room door moving and moves on to
    // position 191.
    EXPECT_EQ(ripperState, 31702);
    ripperState = 0;  // the walk to the office (which ends the talk) is not played here
    EXPECT_EQ(lampRoomDoorMotion, 1);
    EXPECT_EQ(dialoguePosition, 191);
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 13) << "over SLASH";
    // SLASH's reply is held 131072, which is two seconds.
    EXPECT_NEAR(HoldOfPosition(talk, 191), 131072, frameUnits + 1);
}

TEST(RipperConversation, InTheBookRoomOnlyLeaveHerAloneEndsRosasPlea) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322);
    // Step 1050 puts the talk at position 1150 under a scripted walk, held 393216, which is six
    // seconds.
    talk.Start(ripperConversationId, 0, &ripperTopicStep, 1050);
    talk.Frame();
    EXPECT_EQ(dialoguePosition, 1150);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_NEAR(HoldOfPosition(talk, 1150), 393216, frameUnits + 1);
    talk.Frame();
    EXPECT_EQ(dialoguePosition, 1151);
    EXPECT_EQ(talk.Line().speaker, 6) << "ROSA's plea";
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{1060}));
    // While the menu waits, 600 frames change neither the position nor the menu, and nobody is
    // placed.
    game.RunFrames(600);
    EXPECT_EQ(dialoguePosition, 1151);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{1060}));
    EXPECT_TRUE(placements.empty());

    // The draw is pinned so the move times are fixed: the gambler and the professor both get 30
    // plus the draw, 41.
    pinnedDraw = 11;
    talk.Choose(1060);
    // The choice itself sends ROSA toward scene 316 and moves her and JAKE into phase 1 before any
    // line is clicked.
    EXPECT_EQ(rosaState, 1);
    EXPECT_EQ(rosaNextMoveTime, -1);
    EXPECT_EQ(rosaDestination, 316);
    EXPECT_EQ(rosaPhase, 1);
    EXPECT_EQ(jakePhase, 1);
    EXPECT_TRUE(placements.empty());
    tarotCabinetMotion = tarotCabinetFrame = 5;
    ClickToShownLine(talk, 1062);
    EXPECT_EQ(secretChambersStage, 2);
    EXPECT_EQ(ripperState, 32230);
    EXPECT_EQ(sebastianTrust, 2);
    EXPECT_EQ(gamblerState, 1);
    EXPECT_EQ(professorState, 1);
    EXPECT_EQ(gamblerNextMoveTime, 30 + 11);
    EXPECT_EQ(professorNextMoveTime, 30 + 11);
    EXPECT_EQ(tarotCabinetMotion, 0);
    EXPECT_EQ(tarotCabinetFrame, 0);
    // RITA 324, JESSICA 311, JEFFREY 301, HACKER 313: handles 3, 10, 7, 5.
    EXPECT_EQ(placements,
              (std::vector<Placement>{{3, 324, 0}, {10, 311, 0}, {7, 301, 0}, {5, 313, 0}}));
    // ROSA moves on to phase 2 as the four characters are placed.
    EXPECT_EQ(rosaPhase, 2);
    game.RunUntil([] { return conversation == 0; }, 500, "the end");
    // Running on to the end of the talk must not place the four characters a second time.
    EXPECT_EQ(placements.size(), 4u) << "once";
    // pinnedDraw is left at 7 once this test's checks are done.
    pinnedDraw = 7;
}

TEST(RipperConversation, WithTheHooksAtTheirDefaultsTheBookRoomRunsToItsEndAndPlacesNobody) {
    // Here the hooks stay at their defaults, so the talk still reaches secretChambersStage 2, but
    // RITA and the HACKER get no scene.
    SceneHarness game({.scenes = {322}, .registerScenes = ConversationStandIns({322})});
    ResetConversationTreeHooks();
    ConversationDriver talk(game);
    game.EnterScene(322);
    talk.Start(ripperConversationId, 1060, &ripperTopicStep, -1);
    ClickToShownLine(talk, 1062);
    game.RunUntil([] { return conversation == 0; }, 500, "the end");
    EXPECT_EQ(secretChambersStage, 2);
    EXPECT_EQ(ritaScene, 0);
    EXPECT_EQ(hackerScene, 0);
}

TEST(RipperConversation, TheFreezerShowsTheFirstReplyWithoutAClickAndSetsTheTheme) {
    ColonyTalkGame game({353});
    ConversationDriver talk(game);
    game.EnterScene(353);
    // The freezer talk starts at 1210 with no click, and its first reply is already showing in the
    // second frame.
    talk.Start(ripperConversationId, 1210, &ripperTopicStep, -1);
    talk.Frame();
    EXPECT_EQ(talk.Line().step, 1211);
    EXPECT_TRUE(talk.Line().reply) << "the reply to the empty line in the second frame";
    ClickToLine(talk, 1215);
    EXPECT_EQ(themePieceBudget, 500);
    themePieceBudget = 3;
    ClickToShownLine(talk, 1218);
    EXPECT_EQ(musicTheme, 3108);
    EXPECT_EQ(themePieceBudget, 500);
    EXPECT_EQ(freezerSequence, 6);
    game.RunUntil([] { return conversation == 0; }, 500, "the end");
}

// The summons' talks end at step -1 with the RIPPER's event code: 1010 (31332) leaves the talk
// to the scene, 1020 (31431) and 1200 (31532) end it after the last line's reading time.
TEST(RipperConversation, TheSummonsTalksSetTheirEventCodes) {
    // base is where the talk starts, lastLine is the final line clicked to, code is the RIPPER's
    // event code, and waits records whether dialogWaiting stays raised after the last line.
    struct Case {
        int32_t base, lastLine, code;
        bool waits;
    };
    const Case cases[] = {
        {1010, 1014, 31332, false}, {1020, 1025, 31431, true}, {1200, 1203, 31532, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        ColonyTalkGame game({301});
        ConversationDriver talk(game);
        game.EnterScene(301);
        talk.Start(ripperConversationId, c.base, &ripperTopicStep, -1);
        ClickToLine(talk, c.lastLine);
        // Set as the last line shows; the RIPPER's own logic takes it on in the next frame.
        for (int n = 0; n < 3 && ripperState == 0; n++) talk.Frame();
        // The event code is checked together with the step going back to -1 and the waiting flag
        // that chooses between the two endings.
        EXPECT_EQ(ripperState, c.code);
        EXPECT_EQ(ripperTopicStep, -1);
        EXPECT_EQ(dialogWaiting, c.waits ? 1 : 0);
        EXPECT_EQ(talk.linesSeen, Steps(c.base + 1, c.lastLine));
        // Cleared, so the RIPPER's walks do not run on into the next case's game.
        ripperState = 0;  // the walks that follow are not played here
    }
}

TEST(RipperConversation, AClickStartWhileIdleGetsTheBrushOff) {
    ColonyTalkGame game({301});
    ConversationDriver talk(game);
    game.EnterScene(301);
    // With the topic step at -1 and a plain Start, the talk falls to the brush-off 7001, which is
    // also written back into ripperTopicStep.
    ripperTopicStep = -1;
    talk.Start(ripperConversationId);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    EXPECT_EQ(talk.Line().step, 7001);
    EXPECT_EQ(ripperTopicStep, 7001);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
}

// ---- MARSHALL.

TEST(MarshallConversation, TheInterviewOpensOnTheRippersAnnouncement) {
    ColonyTalkGame game({318});
    ConversationDriver talk(game);
    game.EnterScene(318);
    // Start 99 moves the position to 199 before any frame runs.
    talk.Start(marshallConversationId, 99, nullptr, 0);
    EXPECT_EQ(dialoguePosition, 199);
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 1);
    // The RIPPER's announcement is held 151552, which is 2.3125 * 65536, about two and a third
    // seconds.
    EXPECT_NEAR(HoldOfPosition(talk, 199), 151552, frameUnits + 1);
    talk.Frame();
    // When the announcement ends, MARSHALL's remark 198 follows, and marshallTopicStep is set to
    // 1.
    EXPECT_EQ(dialoguePosition, 198);
    EXPECT_EQ(marshallTopicStep, 1);
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 11) << "MARSHALL's remark";
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{10, 20, 30, 40}));
}

TEST(MarshallConversation, TheFirstChoiceSetsImpressionAndOpinionThenTheRules) {
    struct Case {
        // The opinion is checked from both starting values. From 0 it equals the impression. From
        // 3, answer 10 takes one off to 2 and 40 adds one to 4, while 20 gives -1 and 30 leaves 3.
        int32_t choice, lastLine, impression, opinionFrom0, opinionFrom3;
    };
    const Case cases[] = {
        {10, 12, -1, -1, 2}, {20, 22, -2, -2, -1}, {30, 31, 0, 0, 3}, {40, 41, 1, 1, 4}};
    for (const Case& c : cases) {
        for (int32_t from : {0, 3}) {
            SCOPED_TRACE(testing::Message() << c.choice << " from " << from);
            ColonyTalkGame game({318});
            ConversationDriver talk(game);
            game.EnterScene(318, {{"marshallOpinion", from}});
            talk.Start(marshallConversationId, 0, &marshallTopicStep, 1);
            game.RunFrames(40);  // past the start's click guard
            talk.Choose(c.choice);
            // Both values are set the moment the choice is made, before any of its lines are
            // clicked.
            EXPECT_EQ(marshallFirstImpression, c.impression);
            EXPECT_EQ(marshallOpinion, from == 0 ? c.opinionFrom0 : c.opinionFrom3);
            ClickToShownLine(talk, c.lastLine);
            // The empty reply: the click that lands on it starts 51 in that frame.
            talk.Click();
            EXPECT_EQ(talk.Line().step, 51);
        }
    }
}

TEST(MarshallConversation, TheRulesHandOverTheChamberCardThenTheSecondMenu) {
    ColonyTalkGame game({318});
    ConversationDriver talk(game);
    game.EnterScene(318);
    talk.Start(marshallConversationId, 50, &marshallTopicStep, -1);
    ClickToLine(talk, 54);
    EXPECT_EQ(movingItem, itemPersonalCard);
    EXPECT_EQ(movingItemX, 439);
    EXPECT_EQ(movingItemY, 348);
    EXPECT_EQ(marshallAcquaintanceLevel, 1);
    ASSERT_GE(talk.ClickThrough(300), 0);
    // Once the rules have been told, the second menu offers 60, 7010 and 80, with the menu flag
    // up.
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{60, 7010, 80}));
    EXPECT_EQ(conversationMenuUp, 1);
}

TEST(MarshallConversation, TheAliensWantAGoodFirstImpression) {
    {
        ColonyTalkGame game({318});
        ConversationDriver talk(game);
        game.EnterScene(318);
        // At the default first impression, asking about the aliens twice gets two brush-offs, 190
        // and then 191, each with its own text. The topic flag stays at 1.
        talk.Start(marshallConversationId, 0, &marshallTopicStep, 2);
        game.RunFrames(40);  // past the start's click guard
        std::vector<std::string> remarks;
        for (int32_t expected : {190, 191}) {
            SCOPED_TRACE(expected);
            remarks.emplace_back();
            ExpectBrushOff(talk, 60, expected, &remarks.back());
        }
        EXPECT_NE(remarks[0], remarks[1]);
        EXPECT_EQ(marshallTopicAliens, 1);
    }
    ColonyTalkGame game({318});
    ConversationDriver talk(game);
    game.EnterScene(318, {{"marshallFirstImpression", 1}});
    talk.Start(marshallConversationId, 0, &marshallTopicStep, 2);
    talk.Choose(60);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(marshallTopicAliens, 2);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{61, 62, 63, 64, 65}));
    EXPECT_EQ(marshallTopicStep, 2);
}

TEST(MarshallConversation, AllRightHandsTheHeroBackToTheRipper) {
    ColonyTalkGame game({318});
    ConversationDriver talk(game);
    game.EnterScene(318);
    talk.Start(marshallConversationId, 0, &marshallTopicStep, 2);
    // Choosing 80 at once moves the talk to position 180, ends MARSHALL's topics with step -1 and
    // sets the RIPPER's event 31810.
    talk.Choose(80);
    EXPECT_EQ(dialoguePosition, 180);
    EXPECT_EQ(marshallTopicStep, -1);
    EXPECT_EQ(ripperState, 31810);
    ripperState = 0;  // the night walk (which ends the talk) is not played here
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 1);
    // The RIPPER's line at 180 is held two seconds.
    EXPECT_NEAR(HoldOfPosition(talk, 180), 131072, frameUnits + 1);
}

TEST(MarshallConversation, TheSummonsRunsTheRipperThenMarshall) {
    ColonyTalkGame game({318});
    ConversationDriver talk(game);
    game.EnterScene(318);
    // Input is locked first, so the check below shows that starting the summons at 81 unlocks it.
    inputLocked = 1;
    talk.Start(marshallConversationId, 81, nullptr, 0);
    EXPECT_EQ(marshallTopicStep, 3);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(dialoguePosition, 181);
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 1);
    game.RunUntil([] { return dialoguePosition >= 1010; }, 200, "the summons");
    // Forget clears the recorded lines, so linesSeen holds only the summons lines from 1011 on.
    talk.Forget();
    ClickToShownLine(talk, 1016);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{1011, 1012, 1013, 1014, 1015, 1016}));
    EXPECT_EQ(marshallTopicStep, -1);
    EXPECT_EQ(ripperState, 31831);
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
}

TEST(MarshallConversation, TheRobotHandLowersOpinionAndImpressionToMinusOne) {
    ColonyTalkGame game({318});
    ConversationDriver talk(game);
    game.EnterScene(318, {{"marshallFirstImpression", 1}});
    AddInventoryItem(itemRobotHand);
    talk.Start(marshallConversationId, 0, &marshallTopicStep, 2);
    game.RunFrames(40);  // past the start's click guard
    struct Case {
        int32_t opinion, impression, opinionAfter, impressionAfter;
    };
    // Opinion 0 drops to -1 and -3 stays at -3, while an impression of 1 drops to -1 in both
    // cases. Both values end at -1 or below, and the hand is no death.
    for (const Case& c : {Case{0, 1, -1, -1}, Case{-3, 1, -3, -1}}) {
        SCOPED_TRACE(c.opinion);
        marshallOpinion = c.opinion;
        marshallFirstImpression = c.impression;
        // The record is cleared before each showing, so the one-line check counts only this
        // showing.
        talk.Forget();
        talk.Show(itemRobotHand);
        ASSERT_GE(talk.ClickThrough(300), 0);
        // The shown item travels back before the next case shows it again.
        game.RunUntil([] { return movingItem == 0; }, 100, "the item back");
        EXPECT_EQ(talk.linesSeen.size(), 1u);
        EXPECT_EQ(marshallOpinion, c.opinionAfter);
        EXPECT_EQ(marshallFirstImpression, c.impressionAfter);
        EXPECT_EQ(gameOverLine, 0);
    }
}

TEST(MarshallConversation, TheSecretSignIsADeath) {
    ColonyTalkGame game({318});
    ConversationDriver talk(game);
    AddInventoryItem(itemSecretSign);
    game.EnterScene(318, {{"marshallFirstImpression", 1}});
    talk.Start(marshallConversationId, 0, &marshallTopicStep, 2);
    game.RunFrames(40);
    talk.Show(itemSecretSign);
    ClickToShownLine(talk, 17294);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{17291, 17292, 17293, 17294}));
    EXPECT_EQ(talk.repliesSeen, (std::vector<int32_t>{17291, 17292}));  // 17293's is empty
    EXPECT_EQ(gameOverLine, 0x10013e);
}

TEST(MarshallConversation, TheFreezerScenesMoveTheSequenceOn) {
    struct Case {
        int32_t position, lastLine, sequence;
    };
    // Freezer talk 1200 leaves the sequence at 2, and 1220 leaves it at 4.
    for (const Case& c : {Case{1200, 1213, 2}, Case{1220, 1222, 4}}) {
        SCOPED_TRACE(c.position);
        ColonyTalkGame game({353});
        ConversationDriver talk(game);
        game.EnterScene(353);
        talk.Start(marshallConversationId, c.position, &marshallTopicStep, -1);
        ClickToShownLine(talk, c.lastLine);
        EXPECT_EQ(freezerSequence, c.sequence);
        game.RunUntil([] { return conversation == 0; }, 400, "the end");
    }
}

// ---- The hero's walks in the talks.

// The hero stands in the stand-in scene's walk area, as the colony's scenes place him.
void StandHero() {
    // The hero is placed at (320, 420) and moved into the current scene, so walk orders reach him.
    PlacePlayer(320, 420, 0);
    playerActor.scene = currentScene;
}

// MARSHALL's remark 198 and the summons (1010) walk the hero to the desk once the RIPPER's
// announcement ends: also when a click cut it short, under the tour's scripted walk.
TEST(ColonyTalkWalks, TheHeroWalksToMarshallsDeskWhetherTheRemarkRanOutOrWasClickedAway) {
    // start is the talk's starting position, stepBefore is marshallTopicStep just after the start,
    // and positionAfter is where the talk stands once that step changes.
    struct Case {
        int32_t start, stepBefore, positionAfter;
    };
    // 1110: the summons' first line (1011) starts in the frame of the walk.
    for (const Case& c : {Case{99, 0, 198}, Case{81, 3, 1110}}) {
        for (bool click : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.start << (click ? " clicked" : " ran out"));
            ColonyTalkGame game({318});
            ConversationDriver talk(game);
            game.EnterScene(318);
            StandHero();
            // The extra argument raises scriptedWalk, so both runs are made under a scripted walk.
            talk.Start(marshallConversationId, c.start, nullptr, 0, [] { scriptedWalk = 1; });
            ASSERT_EQ(marshallTopicStep, c.stepBefore);
            // Steps by clicks or by plain frames, up to 200 times, until marshallTopicStep leaves
            // its starting value.
            for (int n = 0; n < 200 && marshallTopicStep == c.stepBefore; n++)
                click ? talk.Click() : talk.Frame();
            EXPECT_EQ(dialoguePosition, c.positionAfter);
            // The walk is ordered in the frame where the step changes. The hero then reaches the
            // desk within 2 pixels and faces direction 11.
            EXPECT_EQ(playerActor.destX, 306);
            EXPECT_EQ(playerActor.destY, 398);
            game.RunUntil([] { return IsActorBusy(playerActor) == 0; }, 300,
                          "the hero at the desk");
            EXPECT_NEAR(playerActor.x, 306, 2);
            EXPECT_NEAR(playerActor.y, 398, 2);
            EXPECT_EQ(playerActor.facing, 11);
        }
    }
}

// Choosing "leave her alone" in the book room (a click, under the RIPPER's scripted walk)
// walks the hero to (215, 267) and the RIPPER to (237, 263).
TEST(ColonyTalkWalks, LeaveHerAloneWalksTheHeroAndTheRipperOver) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322);
    // The hero stands on the book room's floor, and colonyActor1 is made active in the same scene,
    // so both can take walk orders.
    PlacePlayer(320, 360, 0);  // on the book room's floor
    playerActor.scene = currentScene;
    colonyActor1.state = 1;
    colonyActor1.x = 400;
    colonyActor1.y = 360;
    colonyActor1.scene = currentScene;
    talk.Start(ripperConversationId, 0, &ripperTopicStep, 1050);
    // The loop waits for ROSA's plea at 1151, and the extra frame brings up the menu under the
    // scripted walk.
    game.RunUntil([] { return dialoguePosition == 1151; }, 400, "ROSA's plea");
    talk.Frame();
    EXPECT_EQ(scriptedWalk, 1);
    talk.Choose(1060);
    // The choice orders both walks at once: the hero to (215, 267) facing 0, and colonyActor1 to
    // (237, 263) facing 6.
    EXPECT_EQ(playerActor.destX, 215);
    EXPECT_EQ(playerActor.destY, 267);
    EXPECT_EQ(playerActor.destFacing, 0);
    EXPECT_EQ(colonyActor1.destX, 237);
    EXPECT_EQ(colonyActor1.destY, 263);
    EXPECT_EQ(colonyActor1.destFacing, 6);
}

// ---- MARSHALL in the freezer chamber (scene 353).

// Where each speaker's lines stand in scene 353: the box centred on x and resting on y (kept
// on the screen).
struct Anchor {
    int32_t x, y;
};
// Keys are the speaker numbers that lines report. A speaker missing from this map fails
// ExpectAnchored.
const std::map<int32_t, Anchor> freezerAnchors = {
    {0, {320, 350}},   // the hero
    {1, {293, 141}},   // the RIPPER
    {10, {208, 197}},  // JESSICA
    {11, {350, 157}},  // MARSHALL
    {12, {84, 90}},    // MIKE SHIFFER
};

// Takes the bounding box of all the line's subtitle boxes, starting from inverted screen edges so
// the first box sets every side. The line must have at least one subtitle.
void ExpectAnchored(const RunningLine& line) {
    const auto anchor = freezerAnchors.find(line.speaker);
    ASSERT_NE(anchor, freezerAnchors.end()) << "speaker " << line.speaker;
    int left = 640, right = 0, top = 480, bottom = 0;
    for (const ShownSubtitle& s : line.subtitles) {
        left = std::min<int>(left, s.x1);
        right = std::max<int>(right, s.x2);
        top = std::min<int>(top, s.y1);
        bottom = std::max<int>(bottom, s.y2);
    }
    // The expected left edge is the anchor's x less half the width, clamped onto the 640-wide
    // screen. For MIKE SHIFFER at x 84 with a box 200 wide, 84 - 100 = -16 is clamped to 0.
    const int width = right - left, height = bottom - top;
    // A tolerance of 1 covers the halving of an odd width, but the top edge must match exactly:
    // the anchor's y less the height, clamped into 0 through 480 - height.
    EXPECT_NEAR(left, std::clamp(anchor->second.x - width / 2, 0, 640 - width), 1)
        << "speaker " << line.speaker << ": " << line.text;
    EXPECT_EQ(top, std::clamp(anchor->second.y - height, 0, 480 - height))
        << "speaker " << line.speaker << ": " << line.text;
}

TEST(MarshallConversation, InTheFreezerEachSpeakerTalksFromHisPlace) {
    struct Case {
        int32_t position, lastLine, sequence;
        std::set<int32_t> speakers;
    };
    // Each talk must be heard from exactly this set of speakers, and must leave the freezer
    // sequence at the given stage.
    const Case cases[] = {{1200, 1213, 2, {0, 1, 10, 11}}, {1220, 1222, 4, {11, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ColonyTalkGame game({353});
        ConversationDriver talk(game);
        game.EnterScene(353);
        StandHero();
        talk.Start(marshallConversationId, c.position, &marshallTopicStep, -1);
        std::set<int32_t> speakers;
        // Clicks on every fourth frame and plain frames otherwise, up to 1200 frames or until the
        // talk ends, so lines are seen both cut short and running.
        for (int n = 0; n < 1200 && conversation != 0; n++) {
            if (n % 4 == 3)
                talk.Click();
            else
                talk.Frame();
            const RunningLine line = talk.Line();
            // Frames with no subtitle on screen have no box to check and name no speaker.
            if (line.subtitles.empty()) continue;
            speakers.insert(line.speaker);
            ExpectAnchored(line);
        }
        // The talk must end inside the frame limit, and its last recorded line must be the given
        // one.
        EXPECT_EQ(conversation, 0) << "ends";
        EXPECT_EQ(speakers, c.speakers);
        EXPECT_EQ(freezerSequence, c.sequence);
        EXPECT_EQ(talk.linesSeen.back(), c.lastLine);
    }
}

}  // namespace
