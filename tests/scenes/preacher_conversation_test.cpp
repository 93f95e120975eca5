// The PREACHER's conversation played with the conversation driver on stand-in scenes: the first
// meeting and the second talk, the referral to RITA, his room menu with its unlocks and the
// ten-choice cap, the talk overheard at the altar, the cover for the mass, the plans menu and the
// return menu, the show-item answers and the brush-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/resource.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/preacher_conversation_words.h"
#include "runtime/actors.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/photo_chamber_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

// One second of `gameClock`, which counts 65536 a second; the altar waits below read in it, e.g.
// 262144 is four seconds and 163840 two and a half.
constexpr int32_t second = 65536;
// The bell and the RIPPER's entrance as the talk plays them.
constexpr ResourceNumber bellSound = MakeResourceNumber(310, rtSound, 1);
// Checked in the vents test: played exactly once, in the frame JESSICA's first line (827) starts,
// and not again by the talk's end.
constexpr ResourceNumber ripperEntrance = MakeResourceNumber(10, rtSound, 11);

// Kept at file scope because the hook set below is a lambda that captures nothing and can only
// write here; each `PreacherGame` clears it, so a test sees only its own game's takings-off.
std::vector<int32_t> takenOff;

// The talk game with the trees' taking-off recorded.
class PreacherGame : public ColonyTalkGame {
public:
    // Clears the record before installing the hook, so a list left by an earlier test never shows
    // up in `takenOff` checks.
    explicit PreacherGame(std::vector<int32_t> scenes) : ColonyTalkGame(std::move(scenes)) {
        takenOff.clear();
        conversationTreeHooks.takeCharacterOff = [](int32_t c) { takenOff.push_back(c); };
    }
};

// Counts every recording of `sound` in the run so far, so a check of 1 proves the bell or entrance
// played once in the whole talk, not once per remark.
size_t PlayedCount(const SceneHarness& game, ResourceNumber sound) {
    size_t n = 0;
    for (const RecordedSound& s : game.sounds)
        if (s.sound == sound) n++;
    return n;
}

TEST(PreacherConversation, TheFirstMeetingIntroducesHimAndSendsHimHome) {
    PreacherGame game({311});
    ConversationDriver talk(game);
    // He stands in the room (the first pass takes a character off once he is elsewhere).
    game.EnterScene(311, StandsIn("preacher", 311));
    // Started with the id alone, the first meeting offers the single choice 10.
    talk.Start(preacherConversationId);
    EXPECT_EQ(talk.MenuIds(), Ids{10});
    game.RunFrames(40);
    talk.Choose(10);
    ClickToShownLine(talk, 15);
    // The RIPPER waits by the door; his walk (the next frames) is not played here.
    EXPECT_EQ(ripperState, 31330);
    EXPECT_EQ(colonyActor1.state, 1);
    EXPECT_EQ(colonyActor1.x, 397.0f);
    EXPECT_EQ(colonyActor1.y, 320.0f);
    EXPECT_EQ(colonyActor1.facing, 6);
    EXPECT_EQ(colonyActor1.scene, 311);
    // Cleared once checked so the frames run by `ExpectEndsAfterReading` do not start the RIPPER's
    // walk.
    ripperState = 0;
    EXPECT_EQ(musicTheme, 3107);
    ExpectEndsAfterReading(talk, game, 15);
    EXPECT_EQ(talk.linesSeen, Steps(11, 15));
    EXPECT_EQ(preacherTopicStep, 2);
    EXPECT_EQ(preacherAcquaintanceLevel, 1);
    EXPECT_EQ(preacherIntroduced, 1);
    EXPECT_EQ(preacherState, 1);
    // A move time of -1 with destination 312 and phase 2 is how the talk sends him home to his
    // room.
    EXPECT_EQ(preacherNextMoveTime, -1);
    EXPECT_EQ(preacherDestination, 312);
    EXPECT_EQ(preacherPhase, 2);
}

TEST(PreacherConversation, TheSecondTalkNeedsNoChoice) {
    PreacherGame game({311});
    ConversationDriver talk(game);
    game.EnterScene(311);
    talk.Start(preacherConversationId, 0, &preacherTopicStep, 2);
    EXPECT_EQ(talk.Line().step, 31) << "at once";
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(31, 32));
    EXPECT_EQ(preacherTopicStep, 3);
    EXPECT_EQ(preacherSecondTalkDone, 1);
    EXPECT_EQ(preacherState, 1);
    EXPECT_EQ(talk.MenuIds(), Ids{40}) << "outside his room";
    EXPECT_EQ(conversationMenuUp, 0);
}

TEST(PreacherConversation, HeSendsTheHeroToRitaOnceThenRemindsHim) {
    PreacherGame game({301});
    ConversationDriver talk(game);
    // Both RITA topics at 2 make the referral possible; JESSICA in 326 and JEFFREY waiting in 315
    // decide who is taken off below.
    game.EnterScene(301, {{"ritaTopicHeroStory", 2},
                          {"ritaTopicQuil", 2},
                          {"jessicaScene", 326},
                          {"doctorScene", 315},
                          {"doctorPhase", 6}});  // waits for the player in 315
    talk.Start(preacherConversationId, 0, &preacherTopicStep, 3);
    EXPECT_EQ(talk.Line().step, 51) << "no menu";
    // RITA is sent off as the talk starts, before any click: from the hero's 301 she goes to 316.
    EXPECT_EQ(ritaPhase, 1);
    EXPECT_EQ(ritaDestination, 316);
    EXPECT_EQ(ritaNextMoveTime, -1);
    ClickToShownLine(talk, 52);
    EXPECT_EQ(preacherPhase, 5);
    EXPECT_EQ(preacherNextMoveTime, 0);
    EXPECT_EQ(preacherTopicSentToRita, 2);
    EXPECT_EQ(preacherDestination, 311);
    // Compare the next test: with JEFFREY in 315 and JESSICA elsewhere, JESSICA's tree is taken
    // off and her phase 5 set thirty seconds on, while JEFFREY keeps phase 6 with no phase time.
    EXPECT_EQ(takenOff, Ids{treeJessica});
    EXPECT_EQ(jessicaPhase, 5);
    EXPECT_EQ(jessicaPhaseTime, gameSeconds + 30);
    EXPECT_EQ(doctorPhase, 6) << "JEFFREY stands outside the chambers";
    EXPECT_EQ(doctorPhaseTime, 0);
    ExpectEndsAfterReading(talk, game, 52);
    EXPECT_EQ(talk.linesSeen, Steps(51, 52));
    EXPECT_EQ(preacherTopicStep, 3);

    talk.Forget();
    talk.Start(preacherConversationId);
    ClickToShownLine(talk, 61);
    ExpectEndsAfterReading(talk, game, 61);
    EXPECT_EQ(talk.linesSeen, Ids{61});
}

TEST(PreacherConversation, TheReferralTakesBothFromTheChambersAndSendsHimToThePlaza) {
    PreacherGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, {{"ritaTopicHeroStory", 2},
                          {"ritaTopicQuil", 3},
                          {"jessicaScene", 315},
                          {"doctorScene", 328}});
    talk.Start(preacherConversationId, 0, &preacherTopicStep, 3);
    // From 315 RITA goes to 301 rather than 316, and he to 301 rather than 311.
    EXPECT_EQ(ritaDestination, 301);
    ClickToShownLine(talk, 52);
    // Here it is JEFFREY taken off, with phase 2 thirty seconds on, and JESSICA's phase left at 0.
    EXPECT_EQ(takenOff, Ids{treeJeffrey});
    EXPECT_EQ(doctorPhase, 2);
    EXPECT_EQ(doctorPhaseTime, gameSeconds + 30);
    EXPECT_EQ(jessicaPhase, 0);
    EXPECT_EQ(preacherDestination, 301);
}

TEST(PreacherConversation, WithoutBothRitaTopicsOrAfterTheChambersOnlyTheInvitation) {
    struct Case {
        int32_t stage, heroStory, quil;
    };
    // Each case breaks one condition of the referral: the chambers stage past 0, the hero-story
    // topic short of 2, or the QUIL topic at a value other than 2.
    for (const Case& c : {Case{1, 2, 2}, Case{0, 1, 2}, Case{0, 2, 101}}) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.heroStory << " " << c.quil);
        PreacherGame game({301});
        ConversationDriver talk(game);
        game.EnterScene(301, {{"secretChambersStage", c.stage},
                              {"ritaTopicHeroStory", c.heroStory},
                              {"ritaTopicQuil", c.quil},
                              {"preacherNextMoveTime", 99}});
        talk.Start(preacherConversationId, 0, &preacherTopicStep, 3);
        EXPECT_EQ(talk.MenuIds(), Ids{40});
        game.RunFrames(40);
        talk.Choose(40);
        ClickToShownLine(talk, 41);
        ExpectEndsAfterReading(talk, game, 41);
        EXPECT_EQ(preacherDestination, 312);
        EXPECT_EQ(preacherNextMoveTime, 0);
        EXPECT_EQ(ritaPhase, 0);
        EXPECT_EQ(preacherTopicStep, 3);
    }
}

TEST(PreacherConversation, HisRoomMenuGrowsAndKeepsTheTenChoiceCap) {
    {
        PreacherGame game({312});
        ConversationDriver talk(game);
        game.EnterScene(312);
        talk.Start(preacherConversationId, 0, &preacherTopicStep, 3);
        // A fresh game offers four choices and raises the menu at once (`conversationMenuUp` 1).
        EXPECT_EQ(talk.MenuIds(), (Ids{210, 450, 7010, 70}));
        EXPECT_EQ(conversationMenuUp, 1);
    }
    PreacherGame game({312});
    ConversationDriver talk(game);
    // These three words add 880 to the room menu.
    game.EnterScene(312, {{"sebastianAcquaintanceLevel", 1},
                          {"ritaAcquaintanceLevel", 1},
                          {"jakeTopicBiocontainers", 2}});
    talk.Start(preacherConversationId, 0, &preacherTopicStep, 3);
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 450, 880, 7010, 70}));
    game.RunFrames(40);
    // 240 is only reachable after 210 is told; each topic returns to the room menu with the step
    // unchanged at 3.
    for (int32_t choice : {210, 240, 450}) {
        SCOPED_TRACE(choice);
        talk.Choose(choice);
        ASSERT_GE(talk.ClickThrough(400), 0);
        EXPECT_EQ(preacherTopicStep, 3);
    }
    EXPECT_EQ(preacherTopicSituation, 2);
    EXPECT_EQ(preacherTopicPeople, 2);
    EXPECT_EQ(preacherTopicWhyHere, 2);
    EXPECT_EQ(preacherAcquaintanceLevel, 2);
    // The unlocked choices from 220 to 7010 already number ten, so 70, the eleventh, is left off.
    EXPECT_EQ(talk.MenuIds(), (Ids{220, 250, 260, 270, 280, 290, 460, 490, 880, 7010}))
        << "70 cut by the cap";
    talk.Choose(220);
    ASSERT_GE(talk.ClickThrough(400), 0);
    // 220 raises the neighbour topic to 1, which the hidden table shows keeps 230 off the menu;
    // with 220 gone the list drops to nine and 70 comes back as the tenth.
    EXPECT_EQ(preacherTopicNeighbour, 1) << "raised, never offered";
    EXPECT_EQ(talk.MenuIds(), (Ids{250, 260, 270, 280, 290, 460, 490, 880, 7010, 70}));
}

TEST(PreacherConversation, EveryChoiceOfHisRoomPlaysAndComesBack) {
    const Words sources = {{"sebastianAcquaintanceLevel", 1}, {"ritaAcquaintanceLevel", 1},
                           {"jessicaTopicShortStory", 2},     {"jessicaTopicImplants", 2},
                           {"hackerTopicAlienTech", 2},       {"jessicaTopicNexus", 2},
                           {"jessicaTopicPagerCard", 2},      {"ritaTopicChamberOwner", 2},
                           {"sebastianTopicWhoAreThey", 2},   {"jessicaTopicWebber", 2},
                           {"jakeTopicBiocontainers", 2}};
    // 28 choices in all, from 14 before 450 and 14 from it; 230 is never among them.
    EXPECT_EQ(WalkedChoices(312, sources, preacherConversationId, &preacherTopicStep, 3),
              (Ids{70,  210, 220, 240, 250, 260, 270, 280, 290, 400, 410, 420, 430, 440,
                   450, 460, 470, 480, 490, 600, 610, 620, 630, 640, 835, 850, 860, 880}));
}

TEST(PreacherConversation, EachRoomSourceOpensItsChoice) {
    struct Case {
        Words words;
        int32_t choice;
    };
    // Where two words are listed, the choice needs both: e.g. 440 opens with JESSICA's implant use
    // at 2, while the PREACHER's implant topic at 1 alone keeps it hidden in the second table.
    const Case cases[] = {
        {{{"jessicaTopicShortStory", 2}}, 400},
        {{{"jessicaTopicLongStory", 2}}, 400},
        {{{"sebastianTopicExperimentsSaw", 2}}, 835},
        {{{"jessicaTopicInnerCircle", 2}}, 835},
        {{{"hackerTopicNexus", 2}}, 835},
        {{{"sebastianTopicWhoAreThey", 2}}, 850},
        {{{"jessicaTopicWebber", 2}}, 860},
        {{{"jessicaTopicImplantUse", 2}, {"preacherTopicImplants", 1}}, 440},
        {{{"jessicaTopicNexus", 2}, {"preacherTopicNexus", 1}}, 600},
        {{{"jessicaTopicNexus", 2}, {"preacherTopicCapsule", 1}}, 610},
        {{{"hackerTopicAlienTech", 2}, {"preacherTopicMakers", 1}}, 480},
        {{{"jessicaTopicShortStory", 2}, {"jessicaTopicPagerCard", 2}, {"preacherTopicPager", 1}},
         620},
        {{{"preacherTopicRadio", 1}}, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        PreacherGame game({312});
        ConversationDriver talk(game);
        game.EnterScene(312, c.words);
        talk.Start(preacherConversationId, 0, &preacherTopicStep, 3);
        EXPECT_TRUE(talk.Offers(c.choice));
    }
    // Each row stops short of its opener: 600 stays hidden when JESSICA's nexus topic is 101
    // rather than 2, and 620 needs JESSICA's short story besides her pager-card topic.
    const Case hidden[] = {
        {{{"preacherTopicBrazilian", 1}}, 280},
        {{{"preacherTopicFortuneTeller", 1}}, 290},
        {{{"preacherTopicImplants", 1}}, 440},
        {{{"preacherTopicMakers", 1}}, 480},
        {{{"preacherTopicNexus", 1}, {"jessicaTopicNexus", 101}}, 600},
        {{{"preacherTopicPager", 1}, {"jessicaTopicPagerCard", 2}}, 620},
        {{{"preacherTopicNeighbour", 1}}, 230},
        {{{"preacherTopicRadio", 2}}, 640},  // the radio told once: 1 + 1
        {{{"jessicaTopicShortStory", 101}, {"jessicaTopicLongStory", 1}}, 400},
    };
    for (const Case& c : hidden) {
        SCOPED_TRACE(c.choice);
        PreacherGame game({312});
        ConversationDriver talk(game);
        game.EnterScene(312, c.words);
        talk.Start(preacherConversationId, 0, &preacherTopicStep, 3);
        EXPECT_FALSE(talk.Offers(c.choice));
    }
}

// ---- The altar.

struct AltarRemarkRow {
    // `step` is the topic step the row waits for, `position` the `dialoguePosition` it brings and
    // `wait` the distance from `gameClock` to the next deadline once it arrives.
    int32_t speaker;  // of the remark shown before the step moves on
    int32_t step, position, wait;
};

TEST(PreacherConversation, TheAltarTalkRunsOnItsDeadlinesThenTheDarkAndTheRoom) {
    PreacherGame game({313, 312});
    ConversationDriver talk(game);
    game.EnterScene(313);
    // Starting at 8050 moves at once to 8051 at position 8150, with the first deadline four
    // seconds on.
    talk.Start(preacherConversationId, 0, &preacherTopicStep, 8050);
    EXPECT_EQ(preacherTopicStep, 8051);
    EXPECT_EQ(dialoguePosition, 8150);
    EXPECT_EQ(nextDialogueTime, gameClock + 262144);
    const AltarRemarkRow rows[] = {
        {5, 8052, 8151, 163840},
        {9, 8053, 8152, 65536},
        {5, 8054, 8153, 131072},
    };
    for (const AltarRemarkRow& r : rows) {
        SCOPED_TRACE(r.step);
        const int32_t deadline = nextDialogueTime;
        int32_t before = gameClock;
        // `before` keeps the clock of the last frame that did not move the step, so the checks
        // below prove the move came in the first frame strictly past the deadline, neither earlier
        // nor later.
        for (int n = 0; n < 300 && preacherTopicStep != r.step; n++) {
            before = gameClock;
            talk.Frame();
            if (preacherTopicStep != r.step) {
                EXPECT_EQ(talk.Line().speaker, r.speaker);
            }
        }
        ASSERT_EQ(preacherTopicStep, r.step);
        EXPECT_GT(GameTimeDiff(gameClock, deadline), 0) << "strictly past";
        EXPECT_LE(GameTimeDiff(before, deadline), 0) << "the first frame past";
        EXPECT_EQ(dialoguePosition, r.position);
        EXPECT_EQ(nextDialogueTime, gameClock + r.wait);
        EXPECT_EQ(talk.Line().speaker, -1) << "no remark in the frame between";
        // The bell rings once, in the frame that moves to 8053, and is not repeated for 8054.
        EXPECT_EQ(PlayedCount(game, bellSound), r.step >= 8053 ? 1u : 0u);
        if (r.step == 8053) {
            EXPECT_EQ(game.sounds.back().frame, game.frame - 1) << "the bell in that frame";
        }
    }
    // From the last remark the fade comes on its own one second later: the step reaches 8055 no
    // more than 33 ms past, 33 * 65536 / 1000 = 2162 ticks, i.e. within one frame.
    const int32_t f3 = gameClock;
    for (int n = 0; n < 300 && preacherTopicStep == 8054; n++) {
        EXPECT_EQ(fadeOutStep, 0);
        talk.Frame();
        if (preacherTopicStep == 8054) {
            EXPECT_EQ(talk.Line().speaker, 9);
        }
    }
    ASSERT_EQ(preacherTopicStep, 8055);
    EXPECT_GE(GameTimeDiff(gameClock, f3 + second), 0);
    EXPECT_LT(GameTimeDiff(gameClock, f3 + second), 33 * second / 1000 + 1);
    EXPECT_NE(fadeOutStep, 0) << "the fade requested";
    game.RunUntil([] { return fadeOutStep == 0; }, 200, "the screen black");
    // Counts the frames of the black hold while the talk lasts; each must show the narration
    // containing "unconscious".
    int held = 0;
    for (int n = 0; n < 400 && conversation != 0; n++) {
        talk.Frame();
        if (conversation == 0 || fadeHoldTime == 0) continue;
        held++;
        bool narrated = false;
        for (const std::string& t : game.displays.back().texts)
            narrated = narrated || t.find("unconscious") != std::string::npos;
        EXPECT_TRUE(narrated) << "the narration";
    }
    // At 33 ms a frame, 149 to 154 held frames pass, about five seconds.
    EXPECT_NEAR(held * 33, 5000, 100) << "a five-second hold";
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(preacherTopicStep, 3);
    EXPECT_EQ(scriptedWalk, 0);
    // After the dark the talk has ended with the step back at 3, and the game reaches his room,
    // 312, within ten frames.
    game.RunUntil([] { return currentScene == 312; }, 10, "his room");
    EXPECT_EQ(PlayedCount(game, bellSound), 1u);
}

TEST(PreacherConversation, ClicksCutTheAltarRemarksShort) {
    PreacherGame game({313, 312});
    ConversationDriver talk(game);
    game.EnterScene(313);
    talk.Start(preacherConversationId, 0, &preacherTopicStep, 8050);
    // Waits for the second remark's position, then one more frame so its speaker is on screen
    // before the click.
    game.RunUntil([] { return dialoguePosition == 8151; }, 300, "the PREACHER's remark");
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 9);
    // A click skips the remaining wait: the position moves to 8152 and the bell rings in that same
    // frame, with no remark shown.
    talk.Click();
    EXPECT_EQ(talk.Line().speaker, -1) << "no remark in the frame of the click";
    EXPECT_EQ(PlayedCount(game, bellSound), 1u);
    EXPECT_EQ(game.sounds.back().frame, game.frame - 1);
    EXPECT_EQ(dialoguePosition, 8152);
    talk.Frame();
    EXPECT_EQ(talk.Line().speaker, 5);
    game.RunUntil([] { return dialoguePosition == 8153; }, 300, "the last remark");
    talk.Frame();
    EXPECT_EQ(fadeOutStep, 0);
    // A click on the last remark brings 8055 and the fade at once instead of after its second.
    talk.Click();
    EXPECT_EQ(preacherTopicStep, 8055);
    EXPECT_NE(fadeOutStep, 0) << "the fade at once";
}

TEST(PreacherConversation, AClickEndsTheBlackHold) {
    PreacherGame game({313, 312});
    ConversationDriver talk(game);
    game.EnterScene(313);
    talk.Start(preacherConversationId, 0, &preacherTopicStep, 8050);
    // Waits for the screen black with the hold running, then ten frames into the hold before
    // clicking.
    game.RunUntil([] { return fadeHoldTime != 0 && fadeOutStep == 0; }, 600, "the dark");
    game.RunFrames(10);
    talk.Click();
    game.RunUntil([] { return conversation == 0; }, 5, "the end of the dark");
    EXPECT_EQ(preacherTopicStep, 3);
    // Either the change to his room is queued or has already happened, depending on the frame the
    // talk ended in.
    EXPECT_EQ(nextScene == 312 || currentScene == 312, true);
}

// ---- The scripted talks.

TEST(PreacherConversation, HeAgreesToCoverTheHeroDuringTheMass) {
    PreacherGame game({312});
    ConversationDriver talk(game);
    game.EnterScene(312, StandsIn("preacher", 312));
    talk.Start(preacherConversationId, 8200, &preacherTopicStep, -1);
    EXPECT_EQ(talk.Line().step, 8201);
    ClickToShownLine(talk, 8205);
    EXPECT_EQ(talk.Line().text, "") << "a silent last step";
    game.RunUntil([] { return conversation == 0; }, 300, "the end of the talk");
    EXPECT_EQ(talk.linesSeen, Steps(8201, 8205));
    EXPECT_EQ(talk.repliesSeen, Steps(8201, 8204));
    EXPECT_EQ(preacherTopicStep, 3);
    EXPECT_EQ(preacherState, 1);
    EXPECT_EQ(preacherNextMoveTime, -1);
    // Afterwards he is sent to 313, the altar scene of the tests above, and the topic step is back
    // at 3.
    EXPECT_EQ(preacherDestination, 313);
    EXPECT_EQ(preacherPhase, 2);
}

TEST(PreacherConversation, ThePlansMenuUnlocksInTurn) {
    PreacherGame game({326});
    ConversationDriver talk(game);
    game.EnterScene(
        326,
        {{"preacherTopicArk", 1}, {"preacherTopicFractionPlans", 1}, {"preacherTopicColony", 1}});
    // With the three topics at 1, 8400 plays one line and leaves the plans menu at step 5 without
    // raising the menu (`conversationMenuUp` 0).
    talk.Start(preacherConversationId, 8400, &preacherTopicStep, -1);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.linesSeen, Ids{8401});
    EXPECT_EQ(preacherTopicStep, 5);
    EXPECT_EQ(talk.MenuIds(), (Ids{670, 680, 800}));
    EXPECT_EQ(conversationMenuUp, 0);
    talk.Forget();
    // 680 takes its place to 690, and 690 in turn to 840; 670 and 800 stay put.
    talk.Choose(680);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.linesSeen, Steps(681, 682));
    EXPECT_EQ(talk.MenuIds(), (Ids{670, 690, 800}));
    talk.Forget();
    talk.Choose(690);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.linesSeen, Steps(691, 694));
    EXPECT_EQ(talk.MenuIds(), (Ids{670, 840, 800}));
}

// Each topic of the plans menu (step 5): his lines, back to that same menu, its own flag + 1 and
// the flag it names opened; with the other four told, 820 follows once nothing is left.
TEST(PreacherConversation, EachPlansTopicComesBackToThePlansMenu) {
    struct Case {
        int32_t choice;
        const char* flag;
        int32_t* word;  // the same flag, read after the topic
        Ids lines;      // his lines (the player's between them)
        Ids menu;       // the plans menu that follows
    };
    // E.g. 680: with the fraction plans at 1 and the bio-container at 0, it plays 681 and 682,
    // lifts its flag to 2 and leaves 690 as the plans menu's only choice.
    const Case cases[] = {
        {670, "preacherTopicArk", &preacherTopicArk, Steps(671, 673), {820}},
        {680, "preacherTopicFractionPlans", &preacherTopicFractionPlans, Steps(681, 682), {690}},
        {690, "preacherTopicBioContainer", &preacherTopicBioContainer, Steps(691, 694), {840}},
        {840, "preacherTopicBook", &preacherTopicBook, Steps(841, 842), {820}},
        {800, "preacherTopicColony", &preacherTopicColony, Steps(801, 803), {820}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        PreacherGame game({326});
        ConversationDriver talk(game);
        Words words;
        for (const char* told :
             {"preacherTopicArk", "preacherTopicFractionPlans", "preacherTopicBioContainer",
              "preacherTopicBook", "preacherTopicColony"})
            words.push_back({told, 2});
        // What 680 and 690 open is still locked.
        if (c.choice == 680) words.push_back({"preacherTopicBioContainer", 0});
        if (c.choice == 690) words.push_back({"preacherTopicBook", 0});
        // Pushed last, after the 2 above, so only the topic under test is open at the start, as
        // the single-choice menu checked next shows.
        words.push_back({c.flag, 1});
        game.EnterScene(326, words);
        talk.Start(preacherConversationId, 0, &preacherTopicStep, 5);
        EXPECT_EQ(talk.MenuIds(), Ids{c.choice});
        game.RunFrames(40);
        talk.Choose(c.choice);
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(preacherTopicStep, 5);
        EXPECT_EQ(*c.word, 2);
        EXPECT_EQ(talk.MenuIds(), c.menu);
        EXPECT_EQ(conversation, preacherConversationId) << "back to the menu, no end";
    }
}

TEST(PreacherConversation, HisSuggestionSendsThemIntoTheVents) {
    PreacherGame game({326});
    ConversationDriver talk(game);
    game.EnterScene(326, {{"preacherTopicArk", 2},
                          {"preacherTopicFractionPlans", 2},
                          {"preacherTopicBioContainer", 2},
                          {"preacherTopicBook", 2},
                          {"preacherTopicColony", 2}});
    talk.Start(preacherConversationId, 0, &preacherTopicStep, 5);
    EXPECT_EQ(talk.MenuIds(), Ids{820});
    game.RunFrames(40);
    talk.Choose(820);
    ClickToLine(talk, 826);
    EXPECT_EQ(PlayedCount(game, ripperEntrance), 0u);
    ClickToLine(talk, 827);
    EXPECT_EQ(PlayedCount(game, ripperEntrance), 1u);
    EXPECT_EQ(game.sounds.back().frame, game.frame - 1) << "as JESSICA's first line starts";
    const std::vector<MetLine> met = MeetLines(talk);
    // The PREACHER 9, JESSICA 10.
    const Ids speakers = {10, 10, 9, 10, 9};
    ASSERT_EQ(met.size(), speakers.size());
    for (size_t i = 0; i < met.size(); i++) {
        EXPECT_EQ(met[i].step, 827 + static_cast<int32_t>(i));
        EXPECT_EQ(met[i].speaker, speakers[i]) << met[i].step;
    }
    EXPECT_TRUE(talk.Ended());
    EXPECT_EQ(PlayedCount(game, ripperEntrance), 1u);
    EXPECT_EQ(talk.linesSeen, Steps(821, 831));
    // The talk leaves the topic step at -1, so the later start gets the brush-off 7001, as in the
    // last test.
    EXPECT_EQ(preacherTopicStep, -1);
    EXPECT_EQ(preacherPhase, 7);
    EXPECT_EQ(photoWallFrame, 3);
    EXPECT_EQ(photoUnderlayFrame, 2);
    talk.Forget();
    talk.Start(preacherConversationId);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    EXPECT_EQ(talk.Line().step, 7001);
}

TEST(PreacherConversation, TheReturnMenuShowsTheLastReplyBeforeComingBack) {
    PreacherGame game({312});
    ConversationDriver talk(game);
    game.EnterScene(312);
    // The fifth argument sets `sequenceActive` as the talk starts; it is checked back at 0 after
    // topic 8220.
    talk.Start(preacherConversationId, 8210, &preacherTopicStep, -1, [] { sequenceActive = 1; });
    const std::vector<MetLine> opening = MeetLines(talk);
    const std::vector<MetLine> expected = {{8211, 10, 1}, {8212, 9, 0}};
    EXPECT_EQ(opening, expected);
    EXPECT_EQ(preacherTopicStep, 4);
    EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2020}));

    talk.Forget();
    talk.Choose(2010);
    ClickToShownLine(talk, 2016);
    // After the click past 2016 the hero's reply stays up for three frames with no menu, until a
    // second click moves on to 2017.
    talk.Click();
    for (int n = 0; n < 3; n++) {
        EXPECT_TRUE(talk.Line().reply) << "the hero's last reply";
        EXPECT_TRUE(talk.Menu().empty());
        talk.Frame();
    }
    talk.Click();
    EXPECT_EQ(talk.Line().step, 2017);
    talk.Frame();
    // 2017 is a silent line of his; the frame after it brings the menu with 2010 gone and only
    // 2020 left.
    EXPECT_EQ(talk.Line().text, "") << "his silent line";
    EXPECT_EQ(preacherTopicStep, 4);
    talk.Frame();
    EXPECT_EQ(talk.MenuIds(), Ids{2020});
    EXPECT_EQ(talk.linesSeen, Steps(2011, 2017));
    EXPECT_EQ(preacherTopicGasAttack, 2);

    talk.Forget();
    talk.Choose(2020);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.linesSeen, Steps(2021, 2024));
    EXPECT_EQ(talk.MenuIds(), Ids{2030});
    talk.Choose(2030);
    ASSERT_GE(talk.ClickThrough(300), 0);
    // With 2010, 2020 and 2030 told, the menu offers 8220 alone.
    EXPECT_EQ(talk.MenuIds(), Ids{8220}) << "once the three are told";

    talk.Forget();
    talk.Choose(8220);
    ClickToLine(talk, 8222);
    // After JESSICA's silent reply his line starts and ends the topic in one frame.
    EXPECT_EQ(preacherTopicStep, -1);
    EXPECT_EQ(dialogWaiting, 1);
    const Ids group = {3152, 3153, 3100, 3102, 3104};
    // Any theme of this group passes, as the test does not pin which one the topic's end starts.
    EXPECT_NE(std::find(group.begin(), group.end(), musicTheme), group.end()) << musicTheme;
    EXPECT_EQ(jessicaState, 1);
    EXPECT_EQ(jessicaDestination, 301);
    EXPECT_EQ(jessicaNextMoveTime, 0);
    EXPECT_EQ(sequenceActive, 0);
    game.RunUntil([] { return conversation == 0; }, 300, "the end of the talk");
    EXPECT_EQ(talk.linesSeen, Steps(8221, 8222));
}

TEST(PreacherConversation, ShownItemsGetTheirAnswers) {
    struct Case {
        int32_t item;
        int32_t line;
    };
    const Case cases[] = {{itemBiocontainer1, 15011},
                          {itemBiocontainer8, 15081},
                          {itemSecretSign, 17291},
                          {itemBlade, 17021}};
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each item shown in his room at step 3 gives its own answer line and returns to the first
        // room menu.
        texts.push_back(ShownAnswer(312, preacherConversationId, &preacherTopicStep, 3, c.item,
                                    {c.line}, {210, 450, 7010, 70}));
    }
    // Two different bio-containers get one text, while the sign and the blade each get a different
    // one.
    EXPECT_EQ(texts[0], texts[1]) << "the bio-containers share one answer";
    EXPECT_NE(texts[2], texts[0]);
    EXPECT_NE(texts[3], texts[2]);
}

TEST(PreacherConversation, AStartWithoutAMenuGetsTheBrushOff) {
    PreacherGame game({312});
    ConversationDriver talk(game);
    game.EnterScene(312);
    // With the topic step at -1 and no scripted start, the talk opens on 7001 within a few frames
    // and ends after it, leaving the step at 7001.
    talk.Start(preacherConversationId, 0, &preacherTopicStep, -1);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    ExpectEndsAfterReading(talk, game, 7001);
    EXPECT_EQ(preacherTopicStep, 7001);
}

}  // namespace
