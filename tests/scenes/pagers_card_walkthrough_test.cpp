// The PAGER'S CARD's first half played through the game's own input on the colony's second day:
// from the church area after the doctor's talk on the new day to the gambling room, the card
// table's three hands won with Shift held as each deal starts (the GAMBLER'S CARD, the SILVER
// DOLLAR, HALF A CARD), and the HACKER met and asked whether he can fix HALF A CARD. Played from
// the first arrival (the first day's and the night's roads) as the demo maker plays it, from two
// `Random` states never seeded again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/colony_characters.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/road_checks.h"
#include "tools/play/colony_first_pass_road.h"
#include "tools/play/colony_road.h"
#include "tools/play/pagers_card_road.h"

#include "runtime/conversation_words.h"

namespace {

// The first day and the night played from the first arrival, as the escape arrives there, to
// the doctor's talk over on the new day in the church area.
void ToTheNewDay(SceneHarness& game) {
    game.EnterScene(301, {{"cutsceneReturnScene", 0}}, 5);
    colony_road::StepTrail trail;
    const auto none = [] {};
    ASSERT_TRUE(colony_road::TheFirstTalk(game, 5030, trail, none)) << game.failure;
    ASSERT_TRUE(colony_road::TheTour(game, trail, none)) << game.failure;
    ASSERT_TRUE(colony_road::TheInterview(game, 40, trail, none)) << game.failure;
    ASSERT_TRUE(colony_road::TheNightWalk(game, trail, none)) << game.failure;
    ASSERT_TRUE(colony_road::TheChamberDoor(game, trail, none)) << game.failure;
    const Milestone nothing = [] {};
    ASSERT_TRUE(colony_first_pass::TheToiletAndTheFirstMass(game, nothing)) << game.failure;
    ASSERT_TRUE(colony_first_pass::TheBeatingAndTheNewDay(game, nothing)) << game.failure;
    ASSERT_EQ(currentScene, 314);
    game.ClearRecords();
}

// The checks at the road's milestones, in the order it meets them.
Milestone Checks(size_t* reached) {
    struct Step {
        const char* what;
        std::function<void()> check;
    };
    static const std::vector<Step> steps = {
        {"322 entered", [] { EXPECT_EQ(currentScene, 322); }},
        {"371 entered",
         [] {
             EXPECT_EQ(currentScene, 371);
             EXPECT_EQ(gamblerBetExplained, 2);
             EXPECT_TRUE(HasItem(itemRolex)) << "the watch given";
             EXPECT_TRUE(HasItem(itemCSMModel)) << "the model given";
         }},
        {"the GAMBLER'S CARD won",
         [] {
             EXPECT_TRUE(HasItem(itemGamblersCard));
             EXPECT_EQ(heldByGambler6, 0);
             EXPECT_TRUE(HasItem(itemRolex)) << "the hero's stake back with him";
             EXPECT_TRUE(HasItem(itemCSMModel)) << "his second stake given back";
             EXPECT_EQ(gamblerKnowsPagerLore, 0);
         }},
        {"HALF A CARD won",
         [] {
             EXPECT_TRUE(HasItem(itemHalfACard));
             EXPECT_TRUE(HasItem(itemSilverDollar));
             EXPECT_EQ(heldByGambler1, 0);
             EXPECT_EQ(heldByGambler7, 0);
             EXPECT_EQ(heldByGambler4, 1) << "the ring still his";
             EXPECT_EQ(gamblerTopicPagerCard, 2) << "the lore told";
             EXPECT_EQ(gamblerHalfCardDeals, 1) << "won at the first deal for it";
         }},
        {"back in 322",
         [] {
             EXPECT_EQ(currentScene, 322);
             EXPECT_EQ(conversation, 0);
             EXPECT_NE(hackerCharacter.scene, 0) << "the HACKER still in the colony";
         }},
        {"the HACKER met",
         [] {
             EXPECT_EQ(hackerCharacter.acquaintanceLevel, 1);
             EXPECT_EQ(hackerTopicStep, 2);
         }},
        {"HALF A CARD shown to the HACKER",
         [] {
             EXPECT_EQ(conversation, 0);
             EXPECT_EQ(currentScene, 322);
             EXPECT_EQ(heldItem, 0);
             EXPECT_TRUE(HasItem(itemHalfACard)) << "he keeps it only with the other half";
             EXPECT_EQ(hackerCardRepair, 0);
             EXPECT_EQ(hackerTopicPagerCard, 2);
             EXPECT_EQ(hackerTopicFixCard, 2);
             EXPECT_EQ(hackerTopicBothHalves, 1) << "the OTHER HALF asked for";
             for (int32_t item : {itemGamblersCard, itemSilverDollar, itemRolex, itemCSMModel,
                                  itemScrewdriver, itemRobotHand, itemSecretSign})
                 EXPECT_TRUE(HasItem(item)) << std::hex << item;
             // Of his stakes GAMBLER keeps the GOLDEN RING alone; his table is bare.
             const int32_t held[] = {heldByGambler1, heldByGambler2, heldByGambler3,
                                     heldByGambler4, heldByGambler5, heldByGambler6,
                                     heldByGambler7, heldByGambler8};
             EXPECT_EQ(std::vector<int32_t>(held, held + 8),
                       (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 0, 0}));
             for (int32_t s = 0; s < 8; s++) EXPECT_EQ(onTable[s], 0) << s;
         }},
    };
    return [reached] {
        ASSERT_LT(*reached, steps.size()) << "a milestone past the last";
        const Step& s = steps[(*reached)++];
        SCOPED_TRACE(s.what);
        s.check();
    };
}

void TheFirstHalf(SceneHarness& game) {
    size_t reached = 0;
    ASSERT_TRUE(pagers_card::TheFirstHalf(game, Checks(&reached)))
        << game.failure << " after milestone " << reached;
    EXPECT_EQ(reached, 7u);
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    EXPECT_LE(most, 100u);
}

// As the demo maker plays it (the whole generated set, a message a frame), from two `Random`
// states: the hands' cards, GAMBLER's and the HACKER's roaming differ, the road still wins.
TEST(PagersCardWalkthrough, FromTheNewDayToTheHackerAsTheDemoMakerPlaysIt) {
    for (uint16_t seed : {uint16_t{4}, uint16_t{40503}}) {
        SCOPED_TRACE("Random from " + std::to_string(seed));
        SceneHarness game(AsTheDemoMaker(seed));
        ToTheNewDay(game);
        if (HasFatalFailure()) return;
        TheFirstHalf(game);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
