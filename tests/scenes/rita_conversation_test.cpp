// RITA's conversation played with the conversation driver on stand-in scenes: her refusals, the
// tarot reading and the table it drives, the first menu and its unlocks (with the ten-choice
// cap), the menu after the raid with the crystal, the notebook-table scene, the show-item answers
// and the brush-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/jessica_conversation_words.h"
#include "items/mike_conversation_words.h"
#include "items/professor_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

// Drives RITA's conversation through ConversationDriver on ColonyTalkGame scenes and checks three
// things: the lines seen, the menu ids offered, and the story words each choice leaves set. Each
// test builds its own game and driver. It enters a scene with the DoctorMet words that a check
// needs, then starts the talk, often with the topic step preset so the menu after the reading
// comes up at once. RunFrames(40) passes before a menu choice is made. Forget clears the recorded
// lines so a later check sees only the newest choice. This first test starts the talk twice in
// each scene to show that the refusal repeats and never moves her topic step.
TEST(RitaConversation, UntilTheDoctorIsMetSheRefusesEverywhere) {
    for (int32_t scene : {315, 324}) {
        SCOPED_TRACE(scene);
        ColonyTalkGame game({scene});
        ConversationDriver talk(game);
        game.EnterScene(scene);
        for (int round = 0; round < 2; round++) {
            talk.Forget();
            talk.Start(ritaConversationId);
            ExpectEndsAfterReading(talk, game, 11);
            EXPECT_EQ(talk.linesSeen, Ids{11});
            EXPECT_EQ(ritaTopicStep, 0);
        }
    }
}

TEST(RitaConversation, OutsideHerRoomSheSendsTheHeroThere) {
    pinnedDraw = 2;
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, DoctorMet());
    talk.Start(ritaConversationId);
    EXPECT_TRUE(talk.Menu().empty());
    ClickToShownLine(talk, 16);
    EXPECT_EQ(ritaDestination, 324);
    // The send-off schedules her move three game seconds on. The call home further down clears
    // this time to 0 instead.
    EXPECT_EQ(ritaNextMoveTime, gameSeconds + 3);
    ExpectEndsAfterReading(talk, game, 16);
    EXPECT_EQ(talk.linesSeen, Ids{16});
    EXPECT_EQ(ritaTopicStep, 0);
    pinnedDraw = 7;
}

TEST(RitaConversation, InHerRoomTheFirstChoiceIsTheReading) {
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    game.EnterScene(324, DoctorMet());
    talk.Start(ritaConversationId);
    // Before the reading, only choice 20 is offered.
    EXPECT_EQ(talk.MenuIds(), Ids{20});
    EXPECT_EQ(conversationMenuUp, 0) << "no items yet";
}

TEST(RitaConversation, TheTarotReadingLaysTheCardsDownOneClickAtATime) {
    struct Row {
        int32_t step, shown, away1, away2, away3, noise, sounds;
        bool operator==(const Row&) const = default;
    };
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    game.EnterScene(324, DoctorMet());
    talk.Start(ritaConversationId);
    // Forty frames pass before the choice, the same wait the other menu tests use.
    game.RunFrames(40);
    talk.Choose(20);
    // Counts the card sound recorded with volume, pan and loop all 0. The count is cumulative, so
    // the rows show 0, 1, 2 and 3 as each card is laid.
    auto cardSounds = [&game] {
        return static_cast<int32_t>(
            std::count_if(game.sounds.begin(), game.sounds.end(), [](const RecordedSound& s) {
                return s.sound == static_cast<ResourceNumber>(tarotCardSound) && s.volume == 0 &&
                       s.pan == 0 && s.loop == 0;
            }));
    };
    std::vector<Row> rows;
    int32_t step = 0;
    // Clicks through the reading at most 600 times, until a menu comes back or the talk ends. A
    // row is recorded only on the first pass through each listed step.
    for (int n = 0; n < 600 && talk.Menu().empty() && !talk.Ended(); n++) {
        if (talk.Line().step != step) {
            step = talk.Line().step;
            // The rows at 25, 26, 28, 30 and 31 take a snapshot of the card and table words as
            // each card goes down.
            if (step == 25 || step == 26 || step == 28 || step == 30 || step == 31)
                rows.push_back({step, tarotCardShown, tarotCard1Away, tarotCard2Away,
                                tarotCard3Away, tableNoiseCount, cardSounds()});
            // At 25, 27 and 29 the reply is empty and must hold for 200 frames; then one click
            // moves exactly one step on. The continue skips the extra click at the end of the
            // loop.
            if (step == 25 || step == 27 || step == 29) {
                // The card waits for a click on the empty reply.
                game.RunFrames(200);
                EXPECT_EQ(talk.Line().step, step);
                talk.Click();
                EXPECT_EQ(talk.Line().step, step + 1) << "one click moves on";
                continue;
            }
        }
        talk.Click();
    }
    // Traced: at 25 all three cards are away and the table noise has counted 3. At 26 card 3 is
    // back with one sound, at 28 card 1 with two, at 30 card 2 with three, and at 31 the shown
    // flag drops to 0.
    const std::vector<Row> expected = {
        {25, 1, 1, 1, 1, 3, 0}, {26, 1, 1, 1, 0, 0, 1}, {28, 1, 0, 1, 0, 0, 2},
        {30, 1, 0, 0, 0, 0, 3}, {31, 0, 0, 0, 0, 0, 3},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(talk.linesSeen, Steps(21, 32));
    // The reading lifts the step to 2 and her acquaintance to 1. The menu that follows is 210,
    // 420, 7010, 9000, with the items flag up.
    EXPECT_EQ(ritaTopicStep, 2);
    EXPECT_EQ(ritaAcquaintanceLevel, 1);
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 420, 7010, 9000}));
    EXPECT_EQ(conversationMenuUp, 1);
}

TEST(RitaConversation, AtTheSecondStepOutsideHerRoomOnlyTheCallHome) {
    ColonyTalkGame game({315});
    ConversationDriver talk(game);
    // ritaNextMoveTime starts at 99 so the call home can be seen resetting it to 0.
    game.EnterScene(315, DoctorMet({{"ritaNextMoveTime", 99}}));
    // Starts with the topic step preset to 2, which skips the reading; outside her room this menu
    // holds only 9010.
    talk.Start(ritaConversationId, 0, &ritaTopicStep, 2);
    EXPECT_EQ(talk.MenuIds(), Ids{9010});
    EXPECT_EQ(conversationMenuUp, 0);
    game.RunFrames(40);
    talk.Choose(9010);
    ClickToShownLine(talk, 9011);
    ExpectEndsAfterReading(talk, game, 9011);
    EXPECT_EQ(ritaDestination, 324);
    // Unlike the send-off (16), choice 9011 leaves no move pending, and the step word stays at 2.
    EXPECT_EQ(ritaNextMoveTime, 0);
    EXPECT_EQ(ritaTopicStep, 2);
}

TEST(RitaConversation, ThePlaceOpensThePeopleAndThePeopleOpenTheirNames) {
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    game.EnterScene(324, DoctorMet({{"jessicaAcquaintanceLevel", 1}}));
    talk.Start(ritaConversationId, 0, &ritaTopicStep, 2);
    game.RunFrames(40);
    talk.Choose(210);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(211, 214));
    // Choice 210 opens 230 and sets ritaTopicNeighbour. 220 stays hidden because
    // neighbourChamberKnown is not among the entry words.
    EXPECT_TRUE(talk.Offers(230));
    EXPECT_FALSE(talk.Offers(220)) << "nobody knows the neighbour's chamber";
    EXPECT_EQ(ritaTopicNeighbour, 1);
    // Forget clears linesSeen so the next check sees only the single line of choice 230.
    talk.Forget();
    talk.Choose(230);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Ids{231});
    // With Jessica known from the entry words, 240 opens beside 250 and 260. 270 and 280 stay
    // shut; the case table below shows that 270 also needs sebastianAcquaintanceLevel.
    for (int32_t id : {240, 250, 260}) EXPECT_TRUE(talk.Offers(id)) << id;
    for (int32_t id : {270, 280}) EXPECT_FALSE(talk.Offers(id)) << id;
}

TEST(RitaConversation, TheSafePlacesRaiseTheQuilAndTheNexus) {
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    // jessicaTopicSafePlaces at 2 is the only extra word. After 420 the menu offers 430; choosing
    // 440 then sets the Quil and Nexus words to 1 and leaves the safe-places word at 2.
    game.EnterScene(324, DoctorMet({{"jessicaTopicSafePlaces", 2}}));
    talk.Start(ritaConversationId, 0, &ritaTopicStep, 2);
    game.RunFrames(40);
    talk.Choose(420);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(421, 422));
    EXPECT_TRUE(talk.Offers(430));
    talk.Forget();
    talk.Choose(440);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(441, 443));
    EXPECT_EQ(ritaTopicQuil, 1);
    EXPECT_EQ(ritaTopicNexus, 1);
    EXPECT_EQ(ritaTopicSafePlaces, 2);
}

// In her room each later choice of the first menu opens by its own source, a topic asked in
// another talk (2 to 49); a name topic waits until that character is known.
TEST(RitaConversation, EachSourceOpensItsChoice) {
    // Each case pairs the words added at entry with the exact menu expected, ids in ascending
    // order.
    struct Case {
        Words words;
        Ids menu;
    };
    // Traced: one source word at 2 adds one id between 420 and 7010. hackerTopicNexus at 1 adds
    // nothing, so a source counts only at 2. Either implant word opens 630, and either uniform
    // word opens 650.
    const Case cases[] = {
        {{{"sebastianTopicExperiments", 2}}, {210, 400, 420, 7010, 9000}},
        {{{"jessicaTopicNexusName", 2}}, {210, 420, 490, 7010, 9000}},
        {{{"gamblerTopicPagerCard", 2}}, {210, 420, 600, 7010, 9000}},
        {{{"sebastianTopicWhoAreThey", 2}}, {210, 420, 610, 7010, 9000}},
        {{{"jessicaTopicImplantUse", 2}}, {210, 420, 630, 7010, 9000}},
        {{{"jessicaTopicImplants", 2}}, {210, 420, 630, 7010, 9000}},
        {{{"sebastianTopicPsychicWoman", 2}}, {210, 420, 640, 7010, 9000}},
        {{{"jessicaTopicBlackUniforms", 2}}, {210, 420, 650, 7010, 9000}},
        {{{"jessicaTopicBlackUniforms2", 2}}, {210, 420, 650, 7010, 9000}},
        {{{"hackerTopicBiocontainers", 2}}, {210, 420, 680, 7010, 9000}},
        {{{"hackerTopicNexus", 2}}, {210, 420, 690, 7010, 9000}},
        {{{"hackerTopicNexus", 1}}, {210, 420, 7010, 9000}},
        {{{"ritaTopicJessica", 1}}, {210, 420, 7010, 9000}},
        {{{"ritaTopicJessica", 1}, {"jessicaAcquaintanceLevel", 1}}, {210, 240, 420, 7010, 9000}},
        {{{"ritaTopicSebastian", 1}}, {210, 420, 7010, 9000}},
        {{{"ritaTopicSebastian", 1}, {"sebastianAcquaintanceLevel", 1}},
         {210, 270, 420, 7010, 9000}},
        // The chamber's owner (660): all three neighbour topics asked.
        {{{"ritaTopicChamberOwner", 1},
          {"jessicaTopicNeighbour", 2},
          {"sebastianTopicNeighbourChamber", 2},
          {"preacherTopicNeighbour", 2}},
         {210, 420, 660, 7010, 9000}},
        {{{"ritaTopicChamberOwner", 1},
          {"sebastianTopicNeighbourChamber", 2},
          {"preacherTopicNeighbour", 2}},
         {210, 420, 7010, 9000}},
        {{{"ritaTopicChamberOwner", 1},
          {"jessicaTopicNeighbour", 2},
          {"preacherTopicNeighbour", 2}},
         {210, 420, 7010, 9000}},
        {{{"ritaTopicChamberOwner", 1},
          {"jessicaTopicNeighbour", 2},
          {"sebastianTopicNeighbourChamber", 2}},
         {210, 420, 7010, 9000}},
    };
    for (const Case& c : cases) {
        // The trace names the expected menu. Several cases expect the same menu, so a failing case
        // is found by its words.
        SCOPED_TRACE(testing::PrintToString(c.menu));
        ColonyTalkGame game({324});
        ConversationDriver talk(game);
        game.EnterScene(324, DoctorMet(c.words));
        // Each case gets a fresh game and driver, so no word carries over from the case before.
        talk.Start(ritaConversationId, 0, &ritaTopicStep, 2);
        EXPECT_EQ(talk.MenuIds(), c.menu);
    }
}

TEST(RitaConversation, TheFirstMenuKeepsTheTenChoiceCap) {
    // These entry words plus the twelve asked topics below make more than ten choices available.
    Words open = DoctorMet({{"neighbourChamberKnown", 1},
                            {"jessicaAcquaintanceLevel", 1},
                            {"sebastianAcquaintanceLevel", 1},
                            {"preacherSecondTalkDone", 1}});
    for (const char* flag :
         {"ritaTopicNeighbour", "ritaTopicPeople", "ritaTopicJessica", "ritaTopicDoctor",
          "ritaTopicMarshall", "ritaTopicSebastian", "ritaTopicPreacher", "ritaTopicSecretSociety",
          "ritaTopicExperiments", "ritaTopicWhyHere", "ritaTopicHeroStory", "ritaTopicSloppy"})
        open.push_back({flag, 1});
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    game.EnterScene(324, open);
    talk.Start(ritaConversationId, 0, &ritaTopicStep, 2);
    // Only the first ten ids in ascending order remain. 420, 7010 and 9000, present on every other
    // menu of this step, are cut by the cap.
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 230, 240, 250, 260, 270, 280, 290, 400}));
}

TEST(RitaConversation, TheNeighboursChamberOnlyOnceItIsKnown) {
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    game.EnterScene(324, DoctorMet({{"neighbourChamberKnown", 1}}));
    talk.Start(ritaConversationId, 0, &ritaTopicStep, 2);
    // Knowing the chamber is not enough: 220 appears only after 210 has been asked. The neighbour
    // test above showed that 210 alone is not enough either.
    EXPECT_FALSE(talk.Offers(220));
    game.RunFrames(40);
    talk.Choose(210);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_TRUE(talk.Offers(220));
}

// Choice 2040 waits for the crystal, BIOCONTAINER 10008; the hero's own 10001 does not count.
TEST(RitaConversation, TheCrystalChoiceWaitsForTheCrystal) {
    ColonyTalkGame game({301});
    ConversationDriver talk(game);
    // Only the hero's biocontainer is held, so 2040 stays off this step-3 menu in scene 301.
    AddInventoryItem(itemBiocontainer1);
    game.EnterScene(301, DoctorMet({{"ritaTopicCrystal", 1}}));
    talk.Start(ritaConversationId, 0, &ritaTopicStep, 3);
    EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2020, 7010, 9020}));
}

TEST(RitaConversation, SheTakesTheCrystalAndSendsTheHeroToTheProfessor) {
    ColonyTalkGame game({301});
    ConversationDriver talk(game);
    // Biocontainer 8 is what makes 2040 appear; the memorizer is held as well.
    AddInventoryItem(itemBiocontainer8);
    AddInventoryItem(itemMemorizer);
    game.EnterScene(301, DoctorMet({{"ritaTopicCrystal", 1}}));
    talk.Start(ritaConversationId, 0, &ritaTopicStep, 3);
    EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2020, 2040, 7010, 9020}));
    game.RunFrames(40);
    talk.Choose(2040);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Steps(2041, 2045));
    // She takes biocontainer 8, and the last inventory entry afterwards is biocontainer 1.
    EXPECT_EQ(FindInventoryItem(itemBiocontainer8), -1);
    ASSERT_GT(inventoryCount, 0);
    EXPECT_EQ(inventoryList[inventoryCount - 1], itemBiocontainer1);
    EXPECT_EQ(ritaTopicCrystal, 2);
    EXPECT_EQ(ritaTopicDecipher, 1);
    EXPECT_EQ(professorTopicHelp, 1);
    EXPECT_EQ(mikeTopicSeenMore, 1);
    // Once ritaTopicCrystal reaches 2, choice 2040 gives way to 2050.
    EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2020, 2050, 7010, 9020}));
}

TEST(RitaConversation, AtTheNotebookTableSheHandsBackTheConeAndLeaves) {
    ColonyTalkGame game({328});
    ConversationDriver talk(game);
    // She waits in the chamber, held, as the gathering left her (the second pass takes her off
    // once she is elsewhere).
    game.EnterScene(328, DoctorMet({{"ritaScene", 328}, {"ritaState", -1}}));
    // Starts at 2060 with the step at -1, plus a hook that places her at (300, 320) before the
    // first line.
    talk.Start(ritaConversationId, 2060, &ritaTopicStep, -1, [] {
        ritaX = 300;
        ritaY = 320;
    });
    EXPECT_EQ(talk.Line().step, 2061) << "at once, without a menu";
    // Clicks toward 2063 and checks on every pass that the cone has not started moving yet.
    for (int n = 0; n < 300 && talk.Line().step != 2063; n++) {
        EXPECT_NE(movingItem, itemCrystalCone) << "before 2063";
        talk.Click();
    }
    ASSERT_EQ(talk.Line().step, 2063);
    // The cone starts at her x and 30 above her y: 320 - 30 = 290.
    EXPECT_EQ(movingItem, itemCrystalCone);
    EXPECT_EQ(movingItemX, 300);
    EXPECT_EQ(movingItemY, 290);
    EXPECT_EQ(itemReturning, 0);
    talk.Frame();
    ExpectEndsAfterReading(talk, game, 2063);
    EXPECT_EQ(talk.linesSeen, Steps(2061, 2063));
    // The end of the scene leaves the step at 3, the diary on page 5 with drawing 101, her
    // destination at 323 and her move time at -1.
    EXPECT_EQ(ritaTopicStep, 3);
    EXPECT_EQ(diaryPage, 5);
    EXPECT_EQ(diaryDrawingShown, 101);
    EXPECT_EQ(ritaDestination, 323);
    EXPECT_EQ(ritaNextMoveTime, -1);
    EXPECT_EQ(ritaState, 1);
    EXPECT_EQ(ritaPhase, 1);
}

TEST(RitaConversation, ShownItemsGetTheirAnswers) {
    struct Case {
        int32_t item;
        Ids lines;
    };
    // The tarot card gets two lines. The two implants get one line each with different ids; the
    // loop's end checks that their texts are equal.
    const Case cases[] = {{itemTarotCard146, {17861, 17862}},
                          {itemImplant142, {17821}},
                          {itemTrackingImplant, {17811}}};
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ColonyTalkGame game({324});
        ConversationDriver talk(game);
        AddInventoryItem(c.item);
        game.EnterScene(324, DoctorMet());
        talk.Start(ritaConversationId, 0, &ritaTopicStep, 2);
        game.RunFrames(40);
        talk.Show(c.item);
        // The text is captured on the first answer line, before the click-through moves past it.
        ClickToShownLine(talk, c.lines.front());
        texts.push_back(talk.Line().text);
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(talk.linesSeen, c.lines);
        // After an item's answer the menu comes back unchanged.
        EXPECT_EQ(talk.MenuIds(), (Ids{210, 420, 7010, 9000}));
    }
    EXPECT_EQ(texts[1], texts[2]) << "the implants share one answer";
    EXPECT_NE(texts[0], texts[1]);
}

TEST(RitaConversation, EveryChoiceOfBothMenusPlaysAndComesBack) {
    // Every source word is set at once, so all the choices of the first menu can be reached.
    const Words sources =
        DoctorMet({{"neighbourChamberKnown", 1},      {"jessicaAcquaintanceLevel", 1},
                   {"sebastianAcquaintanceLevel", 1}, {"preacherSecondTalkDone", 1},
                   {"sebastianTopicExperiments", 2},  {"jessicaTopicSafePlaces", 2},
                   {"preacherTopicQuil", 2},          {"preacherTopicNexus", 2},
                   {"jessicaTopicNexusName", 2},      {"gamblerTopicPagerCard", 2},
                   {"sebastianTopicWhoAreThey", 2},   {"jessicaTopicImplants", 2},
                   {"sebastianTopicPsychicWoman", 2}, {"jessicaTopicBlackUniforms", 2},
                   {"hackerTopicBiocontainers", 2},   {"hackerTopicNexus", 2},
                   {"jessicaTopicNeighbour", 2},      {"sebastianTopicNeighbourChamber", 2},
                   {"preacherTopicNeighbour", 2},     {"ritaTopicSloppy", 1}});
    // The first walk covers the first menu from scene 324. The second walk covers the step-3 menu
    // from scene 301 with biocontainer 8 held.
    EXPECT_EQ(WalkedChoices(324, sources, ritaConversationId, &ritaTopicStep, 2),
              (Ids{210, 220, 230, 240, 250, 260, 270, 280, 290, 400, 410, 420, 430, 440,
                   450, 460, 490, 600, 610, 630, 640, 650, 660, 680, 690, 800, 9000}));
    EXPECT_EQ(WalkedChoices(301, DoctorMet({{"ritaTopicCrystal", 1}}), ritaConversationId,
                            &ritaTopicStep, 3, {itemBiocontainer8}),
              (Ids{2010, 2020, 2030, 2040, 2050, 9020}));
}

TEST(RitaConversation, AStartWithoutAMenuGetsTheBrushOff) {
    ColonyTalkGame game({324});
    ConversationDriver talk(game);
    game.EnterScene(324, DoctorMet());
    talk.Start(ritaConversationId, 0, &ritaTopicStep, -1);
    for (int n = 0; n < 10 && talk.Line().step != 7001; n++) talk.Frame();
    ExpectEndsAfterReading(talk, game, 7001);
    EXPECT_EQ(ritaTopicStep, 7001);
}

}  // namespace
