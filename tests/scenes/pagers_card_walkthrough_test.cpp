// The PAGER'S CARD's first half played through the game's own input on the colony's second day:
// from the church area after the doctor's talk on the new day to the gambling room, the card
// table's three hands won with Shift held as each deal starts (the GAMBLER'S CARD, the SILVER
// DOLLAR, HALF A CARD), and the HACKER met and asked whether he can fix HALF A CARD. Played from
// the first arrival (the first day's and the night's roads) as the demo maker plays it, from two
// `Random` states never seeded again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/demo.h"
#include "engine/fatal_error.h"

#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/random.h"
#include "runtime/screen_aids_words.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/colony_characters.h"
#include "state/save_request.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/colony_new_day.h"
#include "tests/scenes/road_checks.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tests/support/source_commit.h"
#include "tools/play/colony_first_pass_road.h"
#include "tools/play/colony_road.h"
#include "tools/play/pagers_card_road.h"

#include "runtime/conversation_words.h"

namespace {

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
             EXPECT_EQ(easyMode, 1) << "the hands ended at the easy game's win spot";
             EXPECT_EQ(statisticsOn, 0) << "the statistics line hidden again";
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
             EXPECT_EQ(easyMode, 0) << "no easy game saved after the table";
             EXPECT_EQ(statisticsOn, 0);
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
    ExpectAHealthyRun(game);
}

// As the demo maker plays it (the whole generated set, a message a frame), from two `Random`
// states, each in a test of its own: the hands' cards and the roaming of GAMBLER and the HACKER
// differ, the road still wins and gets there. One state a run, in turn; the other half's whole
// card plays the other state's first half in the same run (QUIL_EVERY_VARIANT=1: both).
void AsTheDemoMakerPlaysIt(uint16_t seed, int variant) {
    if (!VariantThisRun(variant, 2)) GTEST_SKIP() << "the other Random state's turn";
    SceneHarness game(AsTheDemoMaker(seed));
    ToTheNewDay(game);
    if (::testing::Test::HasFatalFailure()) return;
    TheFirstHalf(game);
}

TEST(PagersCardWalkthrough, FromTheNewDayToTheHackerFromRandom4) {
    AsTheDemoMakerPlaysIt(4, 0);
}

TEST(PagersCardWalkthrough, FromTheNewDayToTheHackerFromRandom40503) {
    AsTheDemoMakerPlaysIt(40503, 1);
}

}  // namespace

namespace {

// Demo `slot`, recorded from `recordedFrom` over `played` frames, played back off a list of its
// own round twice, each round from a `Random` state met before in no round (the game starts a
// demo's draws as its recording's; the test moves them on, as the road must not rely on them):
// each round starts with the load (`started` holds) and reaches `end` before the file runs
// out, with no fatal error; `after` checks what the round leaves.
void PlayedBackRoundTwice(SceneHarness& game, int32_t slot,
                          std::pair<uint16_t, int32_t> recordedFrom, int played,
                          const std::function<bool()>& started, const std::function<bool()>& end,
                          const std::function<void()>& after) {
    PlayBackOffAListOfItsOwn(game, slot);
    std::vector<std::pair<uint16_t, int32_t>> startedFrom = {recordedFrom};
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_GT(game.RunUntil(
                      [slot, &started] {
                          return currentDemoNumber == slot && saveLoadRequest == 0 &&
                                 demoRecordFile != nullptr && started();
                      },
                      400, "the demo's start"),
                  0);
        OtherDraws(round);
        const std::pair<uint16_t, int32_t> from = {randomState, randomShift};
        EXPECT_EQ(std::count(startedFrom.begin(), startedFrom.end(), from), 0)
            << "played back from a Random state met before";
        startedFrom.push_back(from);
        EXPECT_EQ(easyMode, 0) << "the save is no easy game";
        game.RunUntil(end, played + 60, "the road played back");
        after();
        EXPECT_TRUE(demoRecordFile != nullptr) << "its end before the file ran out";
        EXPECT_EQ(closingAfterError, 0) << errorText;
        EXPECT_FALSE(std::filesystem::exists(game.Folder() + "/ERROR.LOG"));
    }
}

// What the first half leaves, as a replay must reach it.
bool TheFirstHalfsEnd() {
    return conversation == 0 && currentScene == 322 && hackerTopicFixCard == 2 &&
           HasItem(itemHalfACard) && HasItem(itemGamblersCard) && easyMode == 0;
}

// Recorded as the demo maker records a part, from the load of a save made on the new day in the
// church area, and played back off a list round twice, each round from another `Random` state:
// each round reaches the first half's end (HALF A CARD and the GAMBLER'S CARD held, the HACKER
// asked to fix it, no easy game) before the demo's file runs out, with no fatal error.
// Disabled: the road still waits on the roaming. When GAMBLER first comes home from his chamber
// (352) is drawn after the save (his first destination is drawn, so he may roam for minutes), and
// so are the HACKER's slots in 301 and 322 (a character walking into a scene takes a free slot at
// random) and his time back in the gambling room. Played back from Random 4's recording, both
// rounds get into the gambling room but off the road: in one GAMBLER was still roaming (in 316)
// and the clicks meant for his table went into the HACKER's talk; in the other the three hands
// were won but the HACKER stood in the fountain plaza and was never asked.
TEST(PagersCardWalkthrough, DISABLED_RecordedFromTheNewDayPlaysBackToTheHacker) {
    constexpr int32_t slot = 44;  // no file of the set has it
    SceneHarness game(AsTheDemoMaker(4));
    ToTheNewDay(game);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_GE(game.RunUntilIdle(), 0);
    ASSERT_TRUE(RecordFromTheLoadOf(game, slot, "THE CARD TABLE", 314)) << game.failure;
    const std::pair<uint16_t, int32_t> recordedFrom = {randomState, randomShift};
    const int started = game.frame;
    ASSERT_TRUE(pagers_card::TheFirstHalf(game, [] {})) << game.failure;
    ASSERT_TRUE(TheFirstHalfsEnd());
    const int played = game.frame - started;
    ASSERT_TRUE(EndTheRecording(game)) << game.failure;
    PlayedBackRoundTwice(
        game, slot, recordedFrom, played,
        [] { return currentScene == 314 && !HasItem(itemHalfACard); }, TheFirstHalfsEnd,
        [] { EXPECT_EQ(easyMode, 0); });
}

// Back from the card table with its three stakes won and no easy game.
bool BackFromTheTable() {
    return conversation == 0 && currentScene == 322 && inputLocked == 0 && sequenceActive == 0 &&
           HasItem(itemHalfACard) && HasItem(itemGamblersCard) && HasItem(itemSilverDollar) &&
           easyMode == 0 && statisticsOn == 0;
}

// The card table recorded as the demo maker records a part, from the load of a save made as the
// hero comes into the gambling room with GAMBLER at his table (who stays while the hero is in
// his room), and played back off a list round twice, each round from another `Random` state:
// the cards dealt differ, each round still wins the three hands and is back in 322 with no easy
// game before the demo's file runs out.
TEST(PagersCardWalkthrough, TheCardTableRecordedPlaysBackFromOtherRandomStates) {
    constexpr int32_t slot = 45;  // no file of the set has it
    SceneHarness game(AsTheDemoMaker(40503));
    ToTheNewDay(game);
    if (::testing::Test::HasFatalFailure()) return;
    bool recording = false;
    int started = 0;
    std::pair<uint16_t, int32_t> recordedFrom;
    const Milestone fromTheGamblingRoom = [&] {
        if (recording || currentScene != 322) return;
        recording =
            game.RunUntilIdle() >= 0 && RecordFromTheLoadOf(game, slot, "THE CARD TABLE", 322);
        recordedFrom = {randomState, randomShift};
        started = game.frame;
    };
    ASSERT_TRUE(pagers_card::ToTheCardTable(game, fromTheGamblingRoom)) << game.failure;
    ASSERT_TRUE(recording) << game.failure;
    ASSERT_TRUE(pagers_card::TheThreeHands(game, [] {})) << game.failure;
    ASSERT_TRUE(BackFromTheTable());
    const int played = game.frame - started;
    ASSERT_TRUE(EndTheRecording(game)) << game.failure;
    PlayedBackRoundTwice(
        game, slot, recordedFrom, played,
        [] { return currentScene == 322 && !HasItem(itemHalfACard); }, BackFromTheTable,
        [] {
            EXPECT_EQ(heldByGambler6 | heldByGambler7 | heldByGambler1, 0)
                << "his three stakes won";
            EXPECT_EQ(gamblerHalfCardDeals, 1) << "HALF A CARD won at its first deal";
        });
}

}  // namespace
