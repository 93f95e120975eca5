// The HACKER's conversation played with the conversation driver on stand-in scenes: the
// no-time line and his going off, the first meeting and its three answers, the safe places, the
// card's repair from its two halves and its return, the menu after the raid, the burial talk,
// the end of the extraction, the show-item answers and the brush-off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/colony_characters_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

// An item counts as still with the hero while it is in the inventory list, held on the cursor or
// flying as movingItem. A handed-over item must be gone from all three.
bool Owned(int32_t item) {
    return FindInventoryItem(item) >= 0 || heldItem == item || movingItem == item;
}

// These are the fields a departure sets: the destination scene, phase 1, hackerNextMoveTime
// cleared to -1, and the phase falling due delay seconds after gameSeconds.
void ExpectGoneOff(int32_t destination, int32_t delay) {
    EXPECT_EQ(hackerDestination, destination);
    EXPECT_EQ(hackerPhase, 1);
    EXPECT_EQ(hackerNextMoveTime, -1);
    EXPECT_EQ(hackerPhaseTime, gameSeconds + delay);
}

TEST(HackerConversation, UntilTheDoctorIsMetHeHasNoTimeAndGoesOff) {
    struct Case {
        int32_t scene, draw, destination;
    };
    // Scene 315 with draw 0 sends him to 311 after 30 + 0 = 30. Scene 301 with draw 29 sends him
    // to 315 after 30 + 29 = 59.
    for (const Case& c : {Case{315, 0, 311}, Case{301, 29, 315}}) {
        SCOPED_TRACE(c.scene);
        // pinnedDraw fixes the random draw, so the departure delay can be predicted exactly.
        pinnedDraw = c.draw;
        ColonyTalkGame game({c.scene});
        ConversationDriver talk(game);
        game.EnterScene(c.scene);
        talk.Start(hackerConversationId);
        EXPECT_TRUE(talk.Menu().empty());
        ClickToShownLine(talk, 11);
        ExpectGoneOff(c.destination, 30 + c.draw);
        ExpectEndsAfterReading(talk, game, 11);
        EXPECT_EQ(talk.linesSeen, Ids{11});
        // hackerTopicStep stays 0, so the first meeting is still to come.
        EXPECT_EQ(hackerTopicStep, 0);
    }
    // Puts the draw back to 7. The later tests expect a delay of 37, which is 30 plus this 7.
    pinnedDraw = 7;
}

TEST(HackerConversation, TheFirstMeetingEndsOnHisQuestion) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, DoctorMet());
    talk.Start(hackerConversationId);
    // The menu's ids are known at once, but conversationMenuUp is still 0. The 40 frames before
    // Choose give the menu time to come up.
    EXPECT_EQ(talk.MenuIds(), Ids{20});
    EXPECT_EQ(conversationMenuUp, 0);
    game.RunFrames(40);
    talk.Choose(20);
    ASSERT_GE(talk.ClickThrough(600), 0);
    EXPECT_EQ(talk.linesSeen, Steps(21, 29));
    EXPECT_EQ(hackerTopicStep, 1);
    EXPECT_EQ(hackerAcquaintanceLevel, 1);
    EXPECT_EQ(talk.MenuIds(), (Ids{40, 50, 60}));
}

TEST(HackerConversation, TheTwoKindAnswersEndTheMeetingAndHeGoesOff) {
    struct Case {
        int32_t choice;
        Ids lines;
    };
    for (const Case& c : {Case{40, Steps(41, 43)}, Case{50, Steps(51, 55)}}) {
        SCOPED_TRACE(c.choice);
        ColonyTalkGame game({315});
        ConversationDriver talk(game);
        game.EnterScene(315, DoctorMet());
        // Passing step 1 for hackerTopicStep skips the meeting and opens on the three answers.
        talk.Start(hackerConversationId, 0, &hackerTopicStep, 1);
        game.RunFrames(40);
        talk.Choose(c.choice);
        // The departure must already be set while the last line is on screen, before the talk
        // ends.
        ClickToShownLine(talk, c.lines.back());
        // 37 is 30 plus the pinned draw of 7.
        ExpectGoneOff(311, 37);
        ExpectEndsAfterReading(talk, game, c.lines.back());
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(hackerTopicStep, 2);
    }
}

TEST(HackerConversation, TheThirdAnswerLeavesAnApologyDue) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, DoctorMet());
    talk.Start(hackerConversationId, 0, &hackerTopicStep, 1);
    game.RunFrames(40);
    talk.Choose(60);
    ClickToShownLine(talk, 62);
    ExpectGoneOff(311, 37);
    ExpectEndsAfterReading(talk, game, 62);
    EXPECT_EQ(talk.linesSeen, Steps(61, 62));
    // The third answer leaves step 9010 instead of 2, so the next talk offers only choice 80.
    EXPECT_EQ(hackerTopicStep, 9010);
    talk.Forget();
    talk.Start(hackerConversationId);
    EXPECT_EQ(talk.MenuIds(), Ids{80});
    game.RunFrames(40);
    talk.Choose(80);
    ClickToShownLine(talk, 81);
    ExpectEndsAfterReading(talk, game, 81);
    EXPECT_EQ(talk.linesSeen, Ids{81});
    // The apology brings the step to 2, where the kind answers leave it.
    EXPECT_EQ(hackerTopicStep, 2);
}

TEST(HackerConversation, OutsideTheSafePlacesHeSendsTheHeroToTheGamblingRoom) {
    for (int32_t warning : {0, 1}) {
        SCOPED_TRACE(warning);
        ColonyTalkGame game({313});
        ConversationDriver talk(game);
        // Scene 313 lies outside his safe places. hackerNextMoveTime starts at 99 so that its
        // reset to 0 shows.
        game.EnterScene(313, DoctorMet({{"ripperWarning", warning}, {"hackerNextMoveTime", 99}}));
        talk.Start(hackerConversationId, 0, &hackerTopicStep, 2);
        // Once the warning has been given, the main menu opens instead of the redirect.
        if (warning != 0) {
            EXPECT_EQ(talk.MenuIds(), (Ids{7010, 9000})) << "the main menu";
            continue;
        }
        EXPECT_EQ(talk.MenuIds(), Ids{200});
        EXPECT_EQ(conversationMenuUp, 0);
        game.RunFrames(40);
        talk.Choose(200);
        ClickToShownLine(talk, 201);
        ExpectEndsAfterReading(talk, game, 201);
        EXPECT_EQ(hackerDestination, 322);
        EXPECT_EQ(hackerNextMoveTime, 0);
        EXPECT_EQ(hackerTopicStep, 2);
    }
}

TEST(HackerConversation, HalfACardGoesToTheHandWhileHeSaysHeWillTry) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    AddInventoryItem(itemHalfACard);
    game.EnterScene(322, DoctorMet({{"gamblerTopicPagerCard", 2}}));
    talk.Start(hackerConversationId, 0, &hackerTopicStep, 2);
    // Choice 220 stays hidden until 210 has been asked.
    EXPECT_FALSE(talk.Offers(220));
    game.RunFrames(40);
    talk.Choose(210);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(211, 212));
    ASSERT_TRUE(talk.Offers(220));
    talk.Forget();
    talk.Choose(220);
    ClickToLine(talk, 221);
    // Clicks up to 100 times until the reply is on screen. By then the half card must already be
    // on its way.
    for (int n = 0; n < 100 && !talk.Line().reply; n++) talk.Click();
    ASSERT_TRUE(talk.Line().reply);
    EXPECT_EQ(movingItem, itemHalfACard) << "on its way to the cursor";
    EXPECT_EQ(itemReturning, 0);
    // The flight starts from the inventory icon's position, and the card has left the list at the
    // same moment.
    EXPECT_EQ(movingItemX, inventoryIconX);
    EXPECT_EQ(movingItemY, inventoryIconY);
    EXPECT_EQ(FindInventoryItem(itemHalfACard), -1);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(221, 222));
    // These two values are the starting words of the next test.
    EXPECT_EQ(hackerTopicFixCard, 2);
    EXPECT_EQ(hackerTopicBothHalves, 1);
}

TEST(HackerConversation, HeTakesBothHalvesAndArmsJakesMessage) {
    // From scene 322 he goes to 301; from 301 he goes to 316.
    for (const auto& [scene, destination] : {std::pair{322, 301}, std::pair{301, 316}}) {
        SCOPED_TRACE(scene);
        ColonyTalkGame game({scene});
        ConversationDriver talk(game);
        AddInventoryItem(itemHalfACard);
        AddInventoryItem(itemOtherHalf);
        game.EnterScene(scene, DoctorMet({{"hackerTopicBothHalves", 1}, {"ripperWarning", 1}}));
        talk.Start(hackerConversationId, 0, &hackerTopicStep, 2);
        game.RunFrames(40);
        talk.Choose(280);
        ClickToShownLine(talk, 284);
        EXPECT_EQ(hackerNextMoveTime, -1);
        EXPECT_EQ(hackerDestination, destination);
        EXPECT_EQ(hackerPhase, 3);
        EXPECT_EQ(jakePhase, 5);
        EXPECT_EQ(jakePhaseTime, gameSeconds + 60);
        ExpectEndsAfterReading(talk, game, 284);
        EXPECT_EQ(talk.linesSeen, Steps(281, 284));
        // Both halves are gone from the list, the hand and any flight.
        EXPECT_FALSE(Owned(itemHalfACard));
        EXPECT_FALSE(Owned(itemOtherHalf));
        // hackerCardRepair 1 is the state the next test starts from.
        EXPECT_EQ(hackerCardRepair, 1);
        EXPECT_EQ(hackerTopicBothHalves, 2);
        EXPECT_EQ(hackerTopicStep, 2);
    }
}

TEST(HackerConversation, TheRepairedCardIsHandedOverBeforeHisFirstLine) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, DoctorMet({{"hackerCardRepair", 1}}));
    // The talk opens at step 290. The callback places him at 200,330 before the first frame, so
    // the card appears 30 above him, at 200,300.
    talk.Start(hackerConversationId, 290, &hackerTopicStep, -1, [] {
        hackerX = 200;
        hackerY = 330;
    });
    EXPECT_EQ(movingItem, itemPagersCard) << "in the first frame";
    EXPECT_EQ(movingItemX, 200);
    EXPECT_EQ(movingItemY, 300);
    EXPECT_TRUE(talk.Line().subtitles.empty()) << "291 not shown yet";
    ClickToShownLine(talk, 293);
    ExpectEndsAfterReading(talk, game, 293);
    EXPECT_EQ(talk.linesSeen, Steps(291, 293));
    EXPECT_EQ(hackerCardRepair, 2);
    // With the repair at 2 he leaves at once for 323, since his next move time is 0.
    EXPECT_EQ(hackerDestination, 323);
    EXPECT_EQ(hackerNextMoveTime, 0);
    EXPECT_EQ(hackerTopicStep, 2);
}

TEST(HackerConversation, AfterTheRaidHeTakesTheCardToSaveJessica) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    AddInventoryItem(itemPagersCard);
    // He stands in the room (the second pass takes him off for good once he is elsewhere).
    game.EnterScene(322, DoctorMet({{"hackerTopicRescue", 1},
                                    {"hackerScene", 322},
                                    {"hackerState", 1},
                                    {"hackerNextMoveTime", 99999}}));
    talk.Start(hackerConversationId, 0, &hackerTopicStep, 3);
    // At step 3 the after-raid menu shows. Choice 2030 is what takes the card.
    EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2020, 2030, 7010, 9200}));
    game.RunFrames(40);
    talk.Choose(2030);
    ClickToShownLine(talk, 2036);
    ExpectEndsAfterReading(talk, game, 2036);
    EXPECT_EQ(talk.linesSeen, Steps(2031, 2036));
    EXPECT_EQ(hackerTopicRescue, 2);
    EXPECT_EQ(hackerState, 1);
    // He stays in state 1 but switches to phase 11, bound for 315 with no next move time.
    EXPECT_EQ(hackerPhase, 11);
    EXPECT_EQ(hackerDestination, 315);
    EXPECT_EQ(hackerNextMoveTime, -1);
    EXPECT_FALSE(Owned(itemPagersCard));
    EXPECT_EQ(hackerTopicStep, 3);
}

TEST(HackerConversation, AfterTheRescueTheyAgreeOnABurial) {
    ColonyTalkGame game({350});
    ConversationDriver talk(game);
    game.EnterScene(350);
    // The talk opens at step 2040 with no topic value passed, and runs without a menu.
    talk.Start(hackerConversationId, 2040, &hackerTopicStep, -1);
    const std::vector<MetLine> met = MeetLines(talk);
    // The HACKER 5, JESSICA 10; a reply takes two clicks, an empty one a single click.
    const std::vector<MetLine> expected = {{2041, 5, 1}, {2042, 10, 2}, {2043, 10, 1},
                                           {2044, 5, 1}, {2045, 10, 2}, {2046, 5, 2},
                                           {2047, 10, 1}};
    EXPECT_EQ(met, expected);
    // The talk ends by itself after 2047, and corpseStep 1 records the burial.
    EXPECT_TRUE(talk.Ended());
    EXPECT_EQ(hackerTopicStep, 3);
    EXPECT_EQ(corpseStep, 1);
}

TEST(HackerConversation, AfterTheExtractionHeHandsOverTheImplant) {
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    AddInventoryItem(itemImplantGun);
    AddInventoryItem(itemMemorizer);
    // The inventory starts disabled so that the talk can be seen enabling it again.
    // professorNextMoveTime starts at 99 so that its reset to 0 shows.
    game.EnterScene(324, {{"inventoryEnabled", 0}, {"professorNextMoveTime", 99}});
    // He stands at 250,310, and the implant later flies from 250,280, 30 above him, as the card
    // did.
    talk.Start(hackerConversationId, 2210, &hackerTopicStep, -1, [] {
        hackerX = 250;
        hackerY = 310;
    });
    ClickToLine(talk, 2211);
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 4);
    EXPECT_EQ(professorState, 0);
    for (int n = 0; n < 100 && !talk.Line().reply; n++) talk.Click();
    ASSERT_TRUE(talk.Line().reply);
    EXPECT_EQ(professorState, 1);
    EXPECT_EQ(professorDestination, 323);
    EXPECT_EQ(professorNextMoveTime, 0);
    EXPECT_EQ(movingItem, 0) << "not yet";
    ClickToLine(talk, 2212);
    ASSERT_GT(inventoryCount, 0);
    // The implant gun stays as the list's last entry while the tracking implant flies out.
    EXPECT_EQ(inventoryList[inventoryCount - 1], itemImplantGun);
    EXPECT_EQ(movingItem, itemTrackingImplant);
    EXPECT_EQ(movingItemX, 250);
    EXPECT_EQ(movingItemY, 280);
    EXPECT_EQ(playerActor.targetFacing, 1);
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 5);
    ExpectEndsAfterReading(talk, game, 2212);
    EXPECT_EQ(talk.linesSeen, Steps(2211, 2212));
    EXPECT_EQ(hackerState, 1);
    EXPECT_EQ(hackerNextMoveTime, 0);
    EXPECT_EQ(hackerDestination, 301);
    EXPECT_EQ(inventoryEnabled, 1);
    // At the end the step falls back to 2.
    EXPECT_EQ(hackerTopicStep, 2);
}

TEST(HackerConversation, ShownItemsGetTheirAnswers) {
    struct Case {
        int32_t item;
        Ids lines;
    };
    // The data reader gets one line and the secret sign gets two. Either way the main menu returns
    // afterwards.
    for (const Case& c : {Case{itemDataReader170, {18401}}, Case{itemSecretSign, {17291, 17292}}}) {
        SCOPED_TRACE(c.item);
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        AddInventoryItem(c.item);
        game.EnterScene(322, DoctorMet());
        talk.Start(hackerConversationId, 0, &hackerTopicStep, 2);
        game.RunFrames(40);
        talk.Show(c.item);
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(talk.MenuIds(), (Ids{7010, 9000}));
    }
}

// The main menu's choices that other talks open: each by its own source (a topic asked there,
// 2 to 49), or offered only once that source was asked.
TEST(HackerConversation, EachSourceOpensItsChoice) {
    struct Case {
        Words words;
        Ids menu;
    };
    // A source opens its choice only at 2. A value of 1 opens nothing, and the hacker's own Nexus
    // and Quil topics need Jessica's or the preacher's at 2 as well.
    const Case cases[] = {
        {{{"gamblerTopicPagerCard", 2}}, {210, 7010, 9000}},
        {{{"sebastianTopicGreysTech", 2}}, {230, 7010, 9000}},
        {{{"preacherTopicJessica", 2}}, {230, 7010, 9000}},
        {{{"hackerTopicNexus", 1}}, {7010, 9000}},
        {{{"hackerTopicNexus", 1}, {"jessicaTopicNexus", 2}}, {250, 7010, 9000}},
        {{{"hackerTopicQuil", 1}}, {7010, 9000}},
        {{{"hackerTopicQuil", 1}, {"preacherTopicQuil", 2}}, {270, 7010, 9000}},
        {{{"sebastianTopicWhoAreThey", 2}}, {420, 7010, 9000}},
        {{{"sebastianTopicPsychicWoman", 2}}, {440, 7010, 9000}},
        {{{"sebastianTopicPsychicWoman", 1}}, {7010, 9000}},
    };
    for (const Case& c : cases) {
        // The expected menu labels each case, since the word lists are not printed.
        SCOPED_TRACE(testing::PrintToString(c.menu));
        ColonyTalkGame game({322});
        ConversationDriver talk(game);
        game.EnterScene(322, DoctorMet(c.words));
        talk.Start(hackerConversationId, 0, &hackerTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), c.menu);
    }
}

TEST(HackerConversation, EveryChoiceOfTheMainMenuPlaysAndComesBack) {
    const Words sources = DoctorMet({{"gamblerTopicPagerCard", 2},
                                     {"sebastianTopicGreysTech", 2},
                                     {"jessicaTopicNexus", 2},
                                     {"preacherTopicQuil", 2},
                                     {"sebastianTopicWhoAreThey", 2},
                                     {"sebastianTopicPsychicWoman", 2}});
    // With every source asked, the walk also reaches 240, 260, 400 and 410, none of which shows on
    // the opening menus above.
    EXPECT_EQ(WalkedChoices(322, sources, hackerConversationId, &hackerTopicStep, 2),
              (Ids{210, 230, 240, 250, 260, 270, 400, 410, 420, 440, 9000}));
    EXPECT_EQ(WalkedChoices(322, DoctorMet(), hackerConversationId, &hackerTopicStep, 3),
              (Ids{2010, 2020, 9200}));
}

TEST(HackerConversation, AStartWithoutAMenuGetsTheBrushOff) {
    ColonyTalkGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322, DoctorMet());
    talk.Start(hackerConversationId, 0, &hackerTopicStep, -1);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    ExpectEndsAfterReading(talk, game, 7001);
    EXPECT_EQ(hackerTopicStep, 7001);
}

}  // namespace
