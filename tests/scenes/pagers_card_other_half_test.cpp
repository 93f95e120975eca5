// The PAGER'S CARD's second half played through the game's own input: from the RIPPER's meeting
// in the book room (the secret chambers found, the card's first half played) through JAKE's
// call-over, ROSA's thanks and the SKETCH, the HACKER sent to the gambling room, the second
// chamber's cabinet and the OTHER HALF, both halves given to the HACKER, and the repaired card
// handed over in the hub. Played on the harness and as the demo maker plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/rosa_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/second_chamber_words.h"
#include "scenes/colony/secret_door_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/colony_new_day.h"
#include "tests/scenes/road_checks.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tests/support/source_commit.h"
#include "tools/play/colony_first_pass_road.h"
#include "tools/play/pagers_card_other_half.h"
#include "tools/play/pagers_card_road.h"

#include "runtime/conversation_words.h"

namespace {

// The RIPPER's meeting, written where its road is not this test's: RITA out and her cabinet open,
// the slot's card on the slot finds the secret chambers and the RIPPER meets the hero in the book
// room. The slot's card is taken away again after the meeting: the repaired card is the road's.
bool TheMeetingWritten(SceneHarness& game) {
    AddInventoryItem(itemPagersCard);
    ritaCharacter.scene = 316;
    ritaCharacter.nextMoveTime = gameSeconds + 100000;
    game.EnterScene(324, {{"tarotCabinetFrame", 15}}, 322);
    if (!colony_first_pass::TheSecretChambersFound(game, [] {})) return false;
    RemoveInventoryItem(itemPagersCard);
    return secretChambersStage == 2 && currentScene == 322;
}

// What the card's first half leaves written (the blackjack won for HALF A CARD and the GAMBLER'S
// CARD, the GAMBLER's lore of the half card, the HACKER met and asked "Can you fix this?"), then
// the meeting.
void AfterTheFirstHalfAndTheMeeting(SceneHarness& game) {
    for (int32_t item : {itemHalfACard, itemGamblersCard}) AddInventoryItem(item);
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, int32_t>>{{"doctorAcquaintanceLevel", 2},
                                                      {"doctorTopicStep", 3},
                                                      {"gamblerKnowsPagerLore", 1},
                                                      {"gamblerTopicPagerCard", 2},
                                                      {"hackerAcquaintanceLevel", 1},
                                                      {"hackerTopicStep", 2},
                                                      {"hackerTopicPagerCard", 2},
                                                      {"hackerTopicPager", 1},
                                                      {"hackerTopicFixCard", 2},
                                                      {"hackerTopicBothHalves", 1}})
        game.Word(name) = value;
    ASSERT_TRUE(TheMeetingWritten(game)) << game.failure;
}

// The checks at the road's milestones, in the order it meets them.
Milestone Checks(size_t* reached) {
    struct Step {
        const char* what;
        std::function<void()> check;
    };
    const std::vector<Step> steps = {
        {"the plaza, JAKE calling",
         [] {
             EXPECT_EQ(currentScene, 315);
             EXPECT_EQ(conversation, jakeConversationId);
         }},
        {"his call-over over",
         [] {
             EXPECT_EQ(conversation, 0);
             EXPECT_EQ(jakeTopicStep, 1);
             EXPECT_EQ(jakeCharacter.phase, 2) << "he leaves play";
         }},
        {"the altar",
         [] {
             EXPECT_EQ(currentScene, 313);
             EXPECT_EQ(rosaCharacter.scene, 313);
         }},
        {"her thanks over",
         [] {
             EXPECT_EQ(conversation, 0);
             EXPECT_EQ(rosaTopicStep, 1);
             EXPECT_EQ(rosaCharacter.destination, 301);
             EXPECT_EQ(heldItem, 0);
             EXPECT_TRUE(HasItem(itemSketch));
         }},
        {"the HACKER sent to the gambling room",
         [] {
             EXPECT_EQ(currentScene, 301);
             EXPECT_EQ(hackerTopicStep, 2);
         }},
        {"352 entered",
         [] {
             EXPECT_EQ(currentScene, 352);
             EXPECT_EQ(corridorDoor352Frame, 16);
             EXPECT_TRUE(HasItem(itemGamblersCard));
         }},
        {"the cabinet open",
         [] {
             EXPECT_EQ(IsLockerSolved(5, secondChamberLockerCells), 1);
             EXPECT_EQ(secondChamberLockerOpen, 0);
             EXPECT_EQ(lockerNoKeyCount, 0) << "every slide with the SKETCH held";
         }},
        {"the OTHER HALF held",
         [] {
             EXPECT_EQ(otherHalfTaken, 1);
             EXPECT_EQ(heldItem, 0);
         }},
        {"back in 350", [] { EXPECT_EQ(currentScene, 350); }},
        {"the book room, the HACKER there",
         [] {
             EXPECT_EQ(currentScene, 322);
             EXPECT_EQ(hackerCharacter.scene, 322);
         }},
        {"both halves given",
         [] {
             EXPECT_EQ(conversation, 0);
             EXPECT_EQ(hackerTopicBothHalves, 2);
             EXPECT_EQ(hackerCharacter.phase, 3) << "he leaves with them";
             EXPECT_EQ(jakeCharacter.phase, 5) << "JAKE's message armed";
         }},
        {"the hub", [] { EXPECT_EQ(currentScene, 301); }},
        {"the card handed over",
         [] {
             EXPECT_EQ(conversation, 0);
             EXPECT_EQ(hackerTopicStep, 2);
             EXPECT_EQ(heldItem, 0);
             EXPECT_EQ(hackerCharacter.destination, 323);
         }},
    };
    return [steps, reached] {
        ASSERT_LT(*reached, steps.size()) << "a milestone past the last";
        const Step& s = steps[(*reached)++];
        SCOPED_TRACE(s.what);
        s.check();
    };
}

void CheckTheEnd(SceneHarness& game, size_t reached) {
    EXPECT_EQ(reached, 13u);
    EXPECT_TRUE(HasItem(itemPagersCard));
    EXPECT_TRUE(HasItem(itemSketch));
    EXPECT_TRUE(HasItem(itemGamblersCard));
    EXPECT_FALSE(HasItem(itemHalfACard));
    EXPECT_FALSE(HasItem(itemOtherHalf));
    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges)
        if (c.to >= 300) order.push_back(c.to);
    const std::vector<int32_t> road = {315, 316, 314, 313, 311, 301, 350, 352, 350, 301,
                                       321, 315, 322, 315, 316, 314, 313, 311, 301};
    ASSERT_GE(order.size(), road.size());
    EXPECT_EQ(std::vector<int32_t>(order.end() - static_cast<long>(road.size()), order.end()),
              road);
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

TEST(PagersCardOtherHalf, FromTheMeetingToTheRepairedCard) {
    ColonyGame game({301, 311, 313, 314, 315, 316, 321, 322, 324, 325, 350, 352});
    ASSERT_NO_FATAL_FAILURE(AfterTheFirstHalfAndTheMeeting(game));
    size_t reached = 0;
    ASSERT_TRUE(pagers_card::TheOtherHalfToTheRepairedCard(game, Checks(&reached))) << game.failure;
    CheckTheEnd(game, reached);
}

// As the demo maker plays it (a message a frame), from two Random states.
TEST(PagersCardOtherHalf, AsTheDemoMakerPlaysIt) {
    for (uint16_t seed : {uint16_t{4}, uint16_t{40503}}) {
        SCOPED_TRACE("Random from " + std::to_string(seed));
        SceneHarness game(AsTheDemoMaker(seed));
        ASSERT_NO_FATAL_FAILURE(AfterTheFirstHalfAndTheMeeting(game));
        size_t reached = 0;
        ASSERT_TRUE(pagers_card::TheOtherHalfToTheRepairedCard(game, Checks(&reached)))
            << game.failure;
        CheckTheEnd(game, reached);
    }
}

// The whole card as the demo maker plays it: the first half from the new day, the meeting
// written, the second half to the repaired card. Both halves reach the HACKER.
void TheWholeCard(uint16_t seed, int variant) {
    if (!VariantThisRun(variant, 2, 1)) GTEST_SKIP() << "the other Random state's turn";
    SceneHarness game(AsTheDemoMaker(seed));
    ASSERT_NO_FATAL_FAILURE(ToTheNewDay(game));
    int milestones = 0;
    ASSERT_TRUE(pagers_card::ThePagersCard(
        game, [&milestones] { milestones++; }, [&game] { return TheMeetingWritten(game); }))
        << game.failure;
    EXPECT_EQ(milestones, 7 + 13);
    EXPECT_EQ(hackerCardRepair, 2);
    EXPECT_EQ(hackerTopicBothHalves, 2);
    EXPECT_TRUE(HasItem(itemPagersCard));
    EXPECT_FALSE(HasItem(itemHalfACard));
    EXPECT_FALSE(HasItem(itemOtherHalf));
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

TEST(PagersCardOtherHalf, TheWholeCardFromRandom4) {
    TheWholeCard(4, 0);
}

TEST(PagersCardOtherHalf, TheWholeCardFromRandom40503) {
    TheWholeCard(40503, 1);
}

// Recorded as the demo maker records a part, from the load of a save made after the meeting, and
// played back from the list from another `Random` state: JAKE comes into the plaza and calls the
// hero over as he did, and ROSA is on her way to the altar before the demo's file runs out.
TEST(PagersCardOtherHalf, RecordedFromTheMeetingPlaysBackJakesCallOver) {
    SceneHarness game(AsTheDemoMaker(4));
    ASSERT_NO_FATAL_FAILURE(AfterTheFirstHalfAndTheMeeting(game));
    RecordAndPlayBack(
        game, 44, 322, [&game] { return pagers_card::JakesCallOver(game, [] {}); },
        [] {
            return currentScene == 315 && conversation == 0 && jakeTopicStep == 1 &&
                   rosaCharacter.scene == 313;
        },
        "JAKE's call-over");
}

}  // namespace
