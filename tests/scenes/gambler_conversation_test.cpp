// GAMBLER's conversation played with the conversation driver on stand-in scenes: the greetings
// in the gambling room and the bet explained, the invitations elsewhere, and the blackjack at
// the card table with a scripted dealer: the stakes laid out and chosen, the hero's stakes, the
// deal's luck, the dealer's rule, hit, pass and the settlement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/preacher_conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/card_game.h"
#include "scenes/colony/colony_characters_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

// The speaker number the bet-explained test expects on GAMBLER's own lines, checked on the line
// shown just before the talk ends.
constexpr int32_t gamblerSpeaker = 14;

// The dealer of the tests: the cards he hands out in turn and the settlements' outcomes.
std::deque<int32_t> scriptedCards;
// Settlement outcomes, handed out only for calls made for who 2; every other call takes from
// scriptedCards instead.
std::deque<int32_t> scriptedOutcomes;
// The who of every dealCard call, in call order: a hit where both get a card records {0, 1}, and a
// pass that only settles records {2}.
std::vector<int32_t> dealtFor;  // who each call was for

// The dealCard hook: it logs the call and returns the front of the queue chosen by who, ignoring
// the second argument. For example, with scriptedCards {3, 17}, a call for 0 and then one for 1
// return 3 and then 17.
int32_t ScriptedDeal(int32_t who, int32_t) {
    dealtFor.push_back(who);
    // Who 2 is the settlement; any other who is a card for a hand.
    std::deque<int32_t>& from = who == 2 ? scriptedOutcomes : scriptedCards;
    // An empty queue still gives a value: outcome 0, or card 1. This lets a test leave
    // scriptedCards empty when it does not care which card the hero draws.
    if (from.empty()) return who == 2 ? 0 : 1;
    const int32_t value = from.front();
    from.pop_front();
    return value;
}

// One recorded sound effect: its resource number and pan. Only these two of the listener's
// arguments are kept.
struct PlayedSound {
    int32_t sound, pan;
};
// Filled by the listener the TableGame constructor installs, and emptied by that constructor.
std::vector<PlayedSound> cardSounds;

// The colony's talk harness with the card game's hooks: the real hands and totals, the
// scripted dealer.
class TableGame : public ColonyTalkGame {
public:
    // The queues, the call log and the sound log are namespace globals. They are emptied for each
    // new game so that one case's leftovers never reach the next. The card hooks then route
    // dealing to ScriptedDeal, while hand values, appending and the two hand buffers are the real
    // ones.
    explicit TableGame(std::vector<int32_t> scenes) : ColonyTalkGame(std::move(scenes)) {
        scriptedCards.clear();
        scriptedOutcomes.clear();
        dealtFor.clear();
        cardSounds.clear();
        ClearHands();
        conversationTreeHooks.dealCard = ScriptedDeal;
        conversationTreeHooks.getHandValue = GetHandValue;
        conversationTreeHooks.appendCard = AppendCard;
        conversationTreeHooks.playerHand = playerHand;
        conversationTreeHooks.dealerHand = dealerHand;
        // The listener keeps nothing of its own and writes into cardSounds. It casts the resource
        // number to int32_t so the tests can compare it with cardSoundBase.
        soundEffectListener = [](ResourceNumber sound, int32_t, int32_t, int32_t pan, int32_t) {
            cardSounds.push_back({static_cast<int32_t>(sound), pan});
        };
    }
    // The listener is removed so that sounds played after this game are not recorded into a vector
    // the next game clears. shiftHeld is reset here because an ASSERT that fails before a test
    // clears Shift returns early and would otherwise leave it set.
    ~TableGame() {
        soundEffectListener = nullptr;
        shiftHeld = 0;
    }
};

// Zeroes the whole buffer, one byte past handCardLimit, before copying, so no card of an earlier
// hand stays behind the new ones. Card values are stored as uint8_t.
void SetHand(uint8_t* hand, std::vector<int32_t> cards) {
    std::memset(hand, 0, handCardLimit + 1);
    for (size_t i = 0; i < cards.size(); i++) hand[i] = static_cast<uint8_t>(cards[i]);
}

// Copies only the first HandLength cards, widened to int32_t, so a hand can be compared with Ids.
std::vector<int32_t> HandOf(const uint8_t* hand) {
    return std::vector<int32_t>(hand, hand + HandLength(hand));
}

// Reads the ownership flag of a stake through the pointer StakeHeldByGambler returns.
int32_t HeldByGambler(int32_t stake) {
    return *StakeHeldByGambler(stake);
}

// The stakes GAMBLER owns (1-8), the others the hero's.
Words Owned(std::vector<int32_t> gamblers) {
    // Builds the eight words heldByGambler1 to heldByGambler8 for EnterScene, for example
    // Owned({6}) gives heldByGambler6 = 1 and the other seven 0. Stakes outside 1 to 8 in the list
    // are ignored.
    Words words;
    for (int32_t s = 1; s <= 8; s++) {
        const bool his = std::find(gamblers.begin(), gamblers.end(), s) != gamblers.end();
        words.push_back({"heldByGambler" + std::to_string(s), his ? 1 : 0});
    }
    return words;
}

// Lists the stakes whose table flag is set, from 8 down to 1, so expectations are written in
// descending order. With onTable[5] and onTable[1] set, the tests expect {6, 2}.
Ids OnTable() {
    Ids laid;
    for (int32_t s = 8; s >= 1; s--)
        if (*StakeOnTable(s) != 0) laid.push_back(s);
    return laid;
}

// Counts how often the item appears in the first inventoryCount entries: 0 when it is absent, and
// above 1 when it was handed over twice.
int32_t Listed(int32_t item) {
    int32_t n = 0;
    for (int32_t i = 0; i < inventoryCount; i++) n += inventoryList[i] == item ? 1 : 0;
    return n;
}

// ---- The greetings and invitations.

TEST(GamblerConversation, TheBetExplainedHandsOverTheWatchAndTheModelOnce) {
    // The second pass already holds both items, to check that the hand-over adds no second copy.
    for (bool ownedBefore : {false, true}) {
        SCOPED_TRACE(ownedBefore);
        TableGame game({322});
        ConversationDriver talk(game);
        if (ownedBefore) {
            AddInventoryItem(itemCSMModel);
            AddInventoryItem(itemRolex);
        }
        // Snapshot of the whole list, compared at the end so that the owned-before pass proves
        // nothing was added, removed or reordered.
        const std::vector<int32_t> before(inventoryList, inventoryList + inventoryCount);
        game.EnterScene(322);
        talk.Start(gamblerConversationId, 20, &gamblerTopicStep, -1,
                   [] { gamblerAcquaintanceLevel = 1; });
        // A negative result from ClickThrough fails the test here, before the line and menu checks
        // read a half-played talk.
        ASSERT_GE(talk.ClickThrough(400), 0);
        EXPECT_EQ(talk.linesSeen, Steps(21, 23));
        EXPECT_EQ(talk.MenuIds(), (Ids{30, 25, 7010}));
        EXPECT_EQ(conversationMenuUp, 1);
        // Clears what was seen so far, so that linesSeen afterwards holds only the lines that
        // follow the choice.
        talk.Forget();
        talk.Choose(30);
        ClickToShownLine(talk, 33);
        EXPECT_EQ(talk.Line().speaker, gamblerSpeaker);
        ExpectEndsAfterReading(talk, game, 33);
        EXPECT_EQ(talk.linesSeen, Steps(31, 33));
        EXPECT_EQ(gamblerTopicStep, 2);
        EXPECT_EQ(gamblerBetExplained, 2);
        EXPECT_EQ(sequenceActive, 1);
        EXPECT_EQ(inputLocked, 1);
        EXPECT_EQ(gamblerGameState, 1);
        // In both passes each item must be listed exactly once.
        EXPECT_EQ(Listed(itemRolex), 1);
        EXPECT_EQ(Listed(itemCSMModel), 1);
        if (ownedBefore) {
            EXPECT_EQ(std::vector<int32_t>(inventoryList, inventoryList + inventoryCount), before);
        }
        // These flags are globals left set by the talk's end. They are cleared so the next pass
        // starts unlocked.
        inputLocked = 0;
        sequenceActive = 0;
    }
}

TEST(GamblerConversation, OnceExplainedTheShortGreetingAndNoThanks) {
    TableGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322, {{"gamblerBetExplained", 2}});
    talk.Start(gamblerConversationId, 16, &gamblerTopicStep, -1);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Ids{17});
    EXPECT_EQ(talk.MenuIds(), (Ids{40, 25, 7010}));
    talk.Forget();
    talk.Choose(25);
    ClickToShownLine(talk, 27);
    ExpectEndsAfterReading(talk, game, 27);
    EXPECT_EQ(talk.linesSeen, Steps(26, 27));
    EXPECT_EQ(gamblerTopicStep, 0);
}

TEST(GamblerConversation, ElsewhereHeIntroducesHimselfThenInvites) {
    TableGame game({315});
    ConversationDriver talk(game);
    // He stands in the plaza (the first pass sends him home at once from elsewhere).
    game.EnterScene(315, StandsIn("gambler", 315));
    talk.Start(gamblerConversationId, 9000, &gamblerTopicStep, -1);
    ClickToShownLine(talk, 9002);
    ExpectEndsAfterReading(talk, game, 9002);
    EXPECT_EQ(talk.linesSeen, Steps(9001, 9002));
    EXPECT_EQ(gamblerTopicStep, -1);
    EXPECT_EQ(gamblerAcquaintanceLevel, 1);

    talk.Forget();
    talk.Start(gamblerConversationId, 9010, &gamblerTopicStep, -1);
    ASSERT_GE(talk.ClickThrough(400), 0);
    EXPECT_EQ(talk.linesSeen, Ids{9011});
    EXPECT_EQ(talk.MenuIds(), (Ids{9020, 9030}));
    EXPECT_EQ(conversationMenuUp, 1);
    game.RunFrames(40);
    talk.Forget();
    talk.Choose(9020);
    ClickToShownLine(talk, 9021);
    ExpectEndsAfterReading(talk, game, 9021);
    EXPECT_EQ(talk.linesSeen, Ids{9021});
    EXPECT_EQ(gamblerTopicStep, -1);
    // Choosing 9020 sends him home: no next move time, destination 322, and the goes-home flag
    // set.
    EXPECT_EQ(gamblerNextMoveTime, -1);
    EXPECT_EQ(gamblerDestination, 322);
    EXPECT_EQ(gamblerGoesHome, 1);
}

TEST(GamblerConversation, LetsPlayTakesTheHeroToTheTableWithoutNewStakes) {
    TableGame game({322});
    ConversationDriver talk(game);
    game.EnterScene(322, {{"gamblerBetExplained", 2}});
    talk.Start(gamblerConversationId, 0, &gamblerTopicStep, 1);
    game.RunFrames(40);  // past the start's click guard
    // Taking him up on the game at step 1 must not change the inventory count; the stakes come
    // later at the table.
    const int32_t owned = inventoryCount;
    talk.Choose(40);
    ClickToShownLine(talk, 41);
    EXPECT_EQ(gamblerTopicStep, 2);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(gamblerGameState, 1) << "the table waits for the talk's end";
    EXPECT_EQ(inventoryCount, owned);
    ExpectEndsAfterReading(talk, game, 41);
    inputLocked = 0;
    sequenceActive = 0;
}

TEST(GamblerConversation, MaybeLaterLeavesHimWhereHeIs) {
    TableGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, StandsIn("gambler", 315, {{"gamblerAcquaintanceLevel", 1}}));
    talk.Start(gamblerConversationId, 0, &gamblerTopicStep, 9000);
    game.RunFrames(40);  // past the start's click guard
    // Kept so the test can show that 9030 leaves his destination untouched.
    const int32_t destination = gamblerDestination;
    talk.Choose(9030);
    ClickToShownLine(talk, 9031);
    ExpectEndsAfterReading(talk, game, 9031);
    EXPECT_EQ(gamblerTopicStep, -1);
    EXPECT_EQ(gamblerDestination, destination);
    EXPECT_EQ(gamblerGoesHome, 0);
}

// A talk begun at step 0 away from the gambling room: his one line at once, then the end at 0.
TEST(GamblerConversation, AwayFromHomeAtStepZeroHeSpeaksAtOnce) {
    TableGame game({315});
    ConversationDriver talk(game);
    game.EnterScene(315, StandsIn("gambler", 315));
    talk.Start(gamblerConversationId);
    EXPECT_EQ(talk.Line().step, 11);
    ExpectEndsAfterReading(talk, game, 11);
    EXPECT_EQ(gamblerTopicStep, 0);
}

TEST(GamblerConversation, TheOtherHalfShownGetsHisThreeSteps) {
    TableGame game({322});
    ConversationDriver talk(game);
    // The item must be in the list before the driver can show it.
    AddInventoryItem(itemOtherHalf);
    game.EnterScene(322);
    talk.Start(gamblerConversationId, 0, &gamblerTopicStep, 1);
    game.RunFrames(40);
    talk.Show(itemOtherHalf);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.linesSeen, Steps(17611, 17612));
    EXPECT_EQ(talk.repliesSeen, Ids{17611});
    EXPECT_EQ(talk.MenuIds(), (Ids{30, 25, 7010}));
}

// ---- The card table.

// A talk at the card table at `step`, after `writes`.
void AtTable(ConversationDriver& talk, int32_t step, std::function<void()> writes = {}) {
    talk.Start(gamblerConversationId, 0, &gamblerTopicStep, step, std::move(writes));
}

TEST(GamblerTable, HisStakesAreLaidOutFromTheLast) {
    struct Case {
        std::vector<int32_t> owns;
        int32_t lore;
        Ids laid, menu;
    };
    // Each row gives the stakes he owns, the lore flag, the stakes laid (last first) and the menu.
    // Each laid stake has its own entry, 250 to 280 for stakes 5 to 8. Stake 1 shows 2010 without
    // the pager lore and 210 with it.
    const Case cases[] = {
        {{1, 4, 6, 7}, 0, {7, 6}, {260, 270}},
        {{1, 2, 4, 5, 6, 7}, 0, {7, 6, 5}, {250, 260, 270}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 0, {8, 7, 6, 5}, {250, 260, 270, 280}},
        {{1}, 0, {1}, {2010}},
        {{1}, 1, {1}, {210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owns.size());
        TableGame game({371});
        ConversationDriver talk(game);
        Words words = Owned(c.owns);
        words.push_back({"gamblerKnowsPagerLore", c.lore});
        game.EnterScene(371, words);
        // A hand is seeded so the test can show that choosing 50 empties it.
        SetHand(playerHand, {10, 5});
        AtTable(talk, 2);
        EXPECT_EQ(talk.MenuIds(), Ids{50});
        EXPECT_NE(gamblerSoundCount, 0) << "he shuffles";
        game.RunFrames(40);
        talk.Choose(50);
        ClickToShownLine(talk, 51);
        EXPECT_EQ(OnTable(), c.laid);
        EXPECT_EQ(HandLength(playerHand), 0) << "the hands emptied";
        // One more frame moves the talk on to step 3 and its stake menu.
        talk.Frame();
        EXPECT_EQ(gamblerTopicStep, 3);
        EXPECT_EQ(gamblerStakePhase, 3);
        EXPECT_EQ(talk.MenuIds(), c.menu);
    }
}

// The menus of steps 2 and 3 start his shuffling at 5 + Random(5) when it is not running.
TEST(GamblerTable, TheStakeMenusStartHisShuffling) {
    struct Case {
        int32_t step, count, draw, shuffles;
    };
    // A nonzero count means the shuffle is already running and is left as it is, so 3 and 21 stay.
    // From 0, a draw of 4 gives 5 + 4 = 9.
    const Case cases[] = {
        {2, 0, 0, 5}, {2, 0, 4, 9}, {3, 0, 2, 7}, {3, 3, 2, 3}, {2, 21, 4, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.step << " " << c.count << " " << c.draw);
        TableGame game({371});
        ConversationDriver talk(game);
        game.EnterScene(371, {{"heldByGambler6", 1}});
        // The value Random returns while the start builds the menu.
        pinnedDraw = c.draw;
        AtTable(talk, c.step, [&c] {
            // Stake 6 is laid, and he owns it, so step 3 offers only 260.
            onTable[5] = 1;
            gamblerSoundCount = c.count;
        });
        // Reset so this case's pinned draw does not carry into the draws of later code.
        pinnedDraw = 7;
        EXPECT_EQ(talk.MenuIds(), c.step == 2 ? Ids{50} : Ids{260});
        EXPECT_EQ(gamblerSoundCount, c.shuffles);
    }
}

TEST(GamblerTable, AStakeChosenAsksForTheHerosStakes) {
    TableGame game({371});
    ConversationDriver talk(game);
    game.EnterScene(371, {{"heldByGambler6", 1}});
    // Stakes 6 and 7 are laid; choosing 260 must pick stake 6.
    AtTable(talk, 3, [] { onTable[5] = onTable[6] = 1; });
    game.RunFrames(40);
    talk.Choose(260);
    ClickToShownLine(talk, 261);
    talk.Frame();
    EXPECT_EQ(gamblerTopicStep, 4);
    EXPECT_EQ(chosenStake, 6);
    // Step 4 opens and freezes the inventory and blocks showing items, so the hero can only lay
    // stakes, with 400 to go on.
    EXPECT_EQ(inventoryPanelState, 1);
    EXPECT_EQ(inventoryFrozen, 1);
    EXPECT_EQ(gamblerStakePhase, 4);
    EXPECT_EQ(showItemBlocked, 1);
    EXPECT_EQ(talk.MenuIds(), Ids{400});
}

TEST(GamblerTable, TheHalfCardsLoreByChoiceOrByAClick) {
    for (bool clicked : {false, true}) {
        SCOPED_TRACE(clicked);
        TableGame game({371});
        ConversationDriver talk(game);
        game.EnterScene(371);
        if (clicked) {
            talk.Start(gamblerConversationId, 2000, &gamblerTopicStep, -1);
        } else {
            AtTable(talk, 3, [] { onTable[0] = 1; });
            game.RunFrames(40);
            EXPECT_EQ(talk.MenuIds(), Ids{2010});
            talk.Choose(2010);
        }
        ClickToShownLine(talk, 2015);
        EXPECT_EQ(talk.linesSeen, Steps(2011, 2015));
        EXPECT_EQ(talk.repliesSeen, Steps(2011, 2014));
        EXPECT_EQ(gamblerTopicStep, 4);
        EXPECT_EQ(chosenStake, 1);
        EXPECT_EQ(gamblerKnowsPagerLore, 1);
        EXPECT_EQ(gamblerTopicPagerCard, 2);
        EXPECT_EQ(preacherTopicEscape, 1);
    }
}

TEST(GamblerTable, TheHerosStakesAreCheckedBeforeThePlay) {
    struct Case {
        const char* name;
        std::vector<int32_t> heroOnTable;  // stakes of his on the table
        std::vector<int32_t> heroItems;    // stake items in his list
        int32_t line;
    };
    const Case cases[] = {
        {"none laid, two left", {}, {itemRobotHand, itemScrewdriver}, 411},
        {"one laid, one left", {2}, {itemScrewdriver}, 421},
        {"one laid, none left", {2}, {}, 401},
        {"none at all", {}, {}, 401},
        {"three laid", {2, 3, 5}, {}, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableGame game({371});
        ConversationDriver talk(game);
        for (int32_t item : c.heroItems) AddInventoryItem(item);
        game.EnterScene(371);
        AtTable(talk, 4, [&c] {
            onTable[5] = 1;
            for (int32_t s : c.heroOnTable) *StakeOnTable(s) = 1;
            gamblerStakePhase = 4;
        });
        game.RunFrames(40);
        talk.Choose(400);
        EXPECT_EQ(talk.Line().step, c.line);
        // With three of his laid, only stake 2 stays beside stake 6. The rolex and the screwdriver
        // return to the list, and the robot hand does not.
        if (c.heroOnTable.size() == 3) {
            EXPECT_EQ(OnTable(), (Ids{6, 2}));
            EXPECT_EQ(Listed(itemRolex), 1);
            EXPECT_EQ(Listed(itemScrewdriver), 1);
            EXPECT_EQ(Listed(itemRobotHand), 0);
        }
    }
}

TEST(GamblerTable, TheDealStartDecidesTheLuck) {
    struct Case {
        const char* name;
        Words words;
        bool halfCard, shift;
        int32_t deals, halfDeals, steer;
    };
    // Each row gives the words at entry, then the expected deal count, half-card deal count and
    // dealSteer. For example, gamblerDealCount 1 becomes 2 with steer 0; with the half card laid
    // the deal count stays 0 while the half-card count rises, with steer 1 at the third such deal
    // and 0 at the fourth.
    const Case cases[] = {
        {"new game", {}, false, false, 1, 0, -1},
        {"the next deal", {{"gamblerDealCount", 1}}, false, false, 2, 0, 0},
        {"Shift held", {}, false, true, 0, 0, 1},
        {"six deals", {{"gamblerDealCount", 5}}, false, false, 6, 0, -1},
        {"six deals, easy", {{"gamblerDealCount", 5}, {"easyMode", 1}}, false, false, 6, 0, 0},
        {"easy, first deal", {{"easyMode", 1}}, false, false, 1, 0, -1},
        {"half card, first", {}, true, false, 0, 1, -1},
        {"half card, second", {{"gamblerHalfCardDeals", 1}}, true, false, 0, 2, -1},
        {"half card, third", {{"gamblerHalfCardDeals", 2}}, true, false, 0, 3, 1},
        {"half card, fourth", {{"gamblerHalfCardDeals", 3}}, true, false, 0, 4, 0},
        {"half card, Shift", {}, true, true, 0, 1, 1},
        {"half card, easy", {{"easyMode", 1}}, true, false, 0, 1, 0},
        {"he owns one", Owned({6}), false, false, 0, 0, -1},
        {"he owns seven", Owned({1, 2, 3, 4, 5, 6, 7}), false, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableGame game({371});
        ConversationDriver talk(game);
        game.EnterScene(371, c.words);
        AtTable(talk, 4, [&c] {
            // A half-card row lays stake 1; every other row lays stake 6.
            onTable[c.halfCard ? 0 : 5] = 1;
            // State the deal start must clear: the shuffle count, the open panel and the frozen
            // inventory, all checked back at 0 below.
            gamblerSoundCount = 7;
            inventoryPanelState = 1;
            inventoryFrozen = 1;
        });
        game.RunFrames(40);
        // Both hands are filled so the test can show that the deal start empties them.
        SetHand(playerHand, {10, 5});
        SetHand(dealerHand, {53, 10});
        shiftHeld = c.shift ? 1 : 0;
        talk.Choose(400);
        ASSERT_EQ(talk.Line().step, 401);
        talk.Frame();
        // Cleared right after the choice so later frames and rows do not see Shift.
        shiftHeld = 0;
        EXPECT_EQ(gamblerTopicStep, 5);
        EXPECT_EQ(gamblerDealCount, c.deals);
        EXPECT_EQ(gamblerHalfCardDeals, c.halfDeals);
        EXPECT_EQ(dealSteer, c.steer);
        EXPECT_EQ(gamblerSoundCount, 0);
        EXPECT_EQ(showItemBlocked, 0);
        EXPECT_NEAR(nextDialogueTime, gameClock + 131072, 66);
        EXPECT_EQ(inputLocked, 1);
        EXPECT_EQ(HandLength(playerHand), 0);
        EXPECT_EQ(HandLength(dealerHand), 0);
        EXPECT_EQ(dealQueue, 4);
        EXPECT_EQ(inventoryPanelState, 0);
        EXPECT_EQ(inventoryFrozen, 0);
        inputLocked = 0;
    }
}

TEST(GamblerTable, TheDealersRule) {
    struct Case {
        int32_t steer;
        std::vector<int32_t> dealer;
        int32_t draw;  // the pinned draw (Random(4) of the threshold)
        bool draws;
    };
    // With steer 1 he draws on both hands, and with -1 he draws on {53, 10} and {53, 1} but stands
    // on {10, 8}. With 0 the pinned Random(4) decides: {10, 2} stands at 0 but draws at 1.
    const Case cases[] = {
        {1, {53, 10}, 0, true}, {1, {10, 1, 13}, 0, true}, {-1, {53, 10}, 0, true},
        {-1, {53, 1}, 0, true}, {-1, {10, 8}, 0, false},   {0, {10, 2}, 0, false},
        {0, {10, 2}, 1, true},  {0, {10, 5}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steer << " " << c.dealer.size() << " " << c.draw);
        TableGame game({371});
        ConversationDriver talk(game);
        game.EnterScene(371, {{"dealSteer", c.steer}});
        pinnedDraw = c.draw;
        AtTable(talk, 5, [&c] {
            SetHand(playerHand, {2, 3});
            SetHand(dealerHand, c.dealer);
        });
        game.RunFrames(40);
        // The first card goes to the hero's hit and the second to the dealer, if he draws.
        scriptedCards = {4, 20};
        talk.Choose(600);
        pinnedDraw = 7;
        // 606 follows a dealer draw and 601 follows a dealer who stands; the hand length below
        // confirms which happened.
        EXPECT_EQ(talk.Line().step, c.draws ? 606 : 601);
        EXPECT_EQ(HandLength(dealerHand),
                  static_cast<int32_t>(c.dealer.size()) + (c.draws ? 1 : 0));
    }
}

TEST(GamblerTable, AHitGivesTheHeroACardAndTheDealerPerhapsOne) {
    TableGame game({371});
    ConversationDriver talk(game);
    game.EnterScene(371, {{"dealSteer", -1}});
    AtTable(talk, 5, [] {
        SetHand(playerHand, {10, 5});
        SetHand(dealerHand, {53, 10});
    });
    game.RunFrames(40);
    // Card 3 goes to the hero and 17 to the dealer, in that order, as dealtFor shows.
    scriptedCards = {3, 17};
    talk.Choose(600);
    EXPECT_EQ(talk.Line().step, 606);
    EXPECT_EQ(HandOf(playerHand), (Ids{10, 5, 3}));
    EXPECT_EQ(HandOf(dealerHand), (Ids{53, 10, 17}));
    EXPECT_EQ(dealtFor, (Ids{0, 1}));
    ASSERT_EQ(cardSounds.size(), 2u);
    EXPECT_GE(cardSounds[0].sound, cardSoundBase);
    EXPECT_LT(cardSounds[0].sound, cardSoundBase + 5);
    EXPECT_EQ(cardSounds[0].pan, -1487) << "the third card's place";
    talk.Frame();
    EXPECT_EQ(gamblerTopicStep, 5);
    // After a hit the next line waits longer than after the deal start: 163840 here against
    // 131072.
    EXPECT_NEAR(nextDialogueTime, gameClock + 163840, 66);
}

TEST(GamblerTable, AHitWithTheDealerStanding) {
    TableGame game({371});
    ConversationDriver talk(game);
    game.EnterScene(371, {{"dealSteer", 0}});
    AtTable(talk, 5, [] {
        SetHand(playerHand, {10, 5});
        SetHand(dealerHand, {10, 9});
    });
    game.RunFrames(40);
    // No cards are scripted, so the hero's hit takes the default card 1. The dealer stands on {10,
    // 9} at steer 0, so dealCard is called only once.
    talk.Choose(600);
    EXPECT_EQ(talk.Line().step, 601);
    EXPECT_EQ(HandLength(dealerHand), 2) << "no dealer card";
    EXPECT_EQ(dealtFor, Ids{0});
    talk.Frame();
    EXPECT_NEAR(nextDialogueTime, gameClock + 163840, 66);
}

TEST(GamblerTable, EightCardsAreTheLimit) {
    TableGame game({371});
    ConversationDriver talk(game);
    game.EnterScene(371, {{"dealSteer", 1}});
    AtTable(talk, 5, [] {
        SetHand(playerHand, {1, 14, 27, 40, 2, 15, 28, 41});
        SetHand(dealerHand, {2, 3, 4, 5, 6, 7, 8, 9});
    });
    // With eight cards in the hero's hand the menu offers only the pass, 610.
    EXPECT_EQ(talk.MenuIds(), Ids{610});
    game.RunFrames(40);
    scriptedOutcomes = {1};
    talk.Choose(610);
    EXPECT_EQ(talk.Line().step, 621) << "he never draws with eight";
    // The only call is the settlement, with outcome 1.
    EXPECT_EQ(dealtFor, Ids{2});
}

TEST(GamblerTable, APassSettlesTheHandWhenTheDealerStands) {
    struct Case {
        int32_t outcome, line;
        Ids menu;
    };
    // Outcome 1 leads to 621 and the menu of step 7 (the hero won), and 2 leads to 631 and step 8.
    // Outcome 0 leads to 611, and the hand is dealt again with the stakes kept.
    const Case cases[] = {{1, 621, {800, 804}}, {2, 631, {810, 814}}, {0, 611, {600, 610}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        TableGame game({371});
        ConversationDriver talk(game);
        // The hidden dealer card is set so the test can show that a pass turns it up.
        game.EnterScene(371, {{"dealSteer", -1}, {"dealerCardHidden", 1}});
        AtTable(talk, 5, [] {
            SetHand(playerHand, {10, 9});
            SetHand(dealerHand, {10, 8});
            onTable[5] = onTable[1] = 1;
        });
        game.RunFrames(40);
        scriptedOutcomes = {c.outcome};
        talk.Choose(610);
        EXPECT_EQ(dealerCardHidden, 0);
        EXPECT_EQ(dealtFor, Ids{2});
        ASSERT_EQ(talk.Line().step, c.line);
        talk.Frame();
        if (c.outcome == 0) {
            EXPECT_EQ(gamblerTopicStep, 5);
            EXPECT_EQ(OnTable(), (Ids{6, 2})) << "the stakes kept";
            EXPECT_EQ(dealQueue, 4);
            EXPECT_EQ(inputLocked, 1);
            // After outcome 0 the new deal is queued sooner than after a hit, and dealSteer is
            // kept at -1.
            EXPECT_NEAR(nextDialogueTime, gameClock + 32768, 66);
            EXPECT_EQ(dealSteer, -1);
            EXPECT_EQ(HandLength(playerHand), 0);
            inputLocked = 0;
        } else {
            // The new step's menu only appears one frame after the step changes.
            talk.Frame();  // the menu of the new step
            EXPECT_EQ(talk.MenuIds(), c.menu);
        }
    }
}

TEST(GamblerTable, APassWithTheDealerDrawing) {
    TableGame game({371});
    ConversationDriver talk(game);
    game.EnterScene(371, {{"dealSteer", 1}});
    AtTable(talk, 5, [] {
        SetHand(playerHand, {10, 9});
        SetHand(dealerHand, {53, 10});
    });
    game.RunFrames(40);
    // He draws the 4, and then the hand goes on: after the wait the hit and pass menu returns.
    scriptedCards = {4};
    talk.Choose(610);
    EXPECT_EQ(talk.Line().step, 619);
    EXPECT_EQ(HandOf(dealerHand), (Ids{53, 10, 4}));
    talk.Frame();
    EXPECT_NEAR(nextDialogueTime, gameClock + 131072, 66);
    talk.Frame();
    EXPECT_EQ(talk.MenuIds(), (Ids{600, 610}));
}

TEST(GamblerTable, TheSettlementMovesBothStakes) {
    struct Case {
        int32_t step, choice, held;
        int32_t line;
    };
    const Case cases[] = {
        {7, 800, 0, 801},
        {8, 810, 1, 811},
        {7, 804, 0, 51},
        {8, 814, 1, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        TableGame game({371});
        ConversationDriver talk(game);
        // Stake 2 starts as the hero's and stake 6 as his. Whoever wins takes both stakes.
        game.EnterScene(371, {{"heldByGambler2", 0}, {"heldByGambler6", 1}});
        AtTable(talk, c.step, [] { onTable[5] = onTable[1] = 1; });
        game.RunFrames(40);
        talk.Choose(c.choice);
        ASSERT_EQ(talk.Line().step, c.line);
        EXPECT_EQ(HeldByGambler(2), c.held);
        EXPECT_EQ(HeldByGambler(6), c.held);
        // The items follow the stakes: each is listed once when the hero holds both stakes, and
        // absent when GAMBLER does.
        EXPECT_EQ(Listed(itemRobotHand), c.held == 0 ? 1 : 0);
        EXPECT_EQ(Listed(itemGamblersCard), c.held == 0 ? 1 : 0);
        talk.Frame();
        if (c.line == 51) {
            EXPECT_EQ(gamblerTopicStep, 3);
            EXPECT_FALSE(OnTable().empty()) << "the offer";
        } else {
            EXPECT_EQ(OnTable(), Ids{});
            EXPECT_EQ(gamblerTopicStep, 6);
            talk.Frame();
            EXPECT_EQ(talk.MenuIds(), (Ids{650, 660}));
        }
    }
}

// After a hand (6: another game?, 7: the hero won, 8: the Gambler won) the inventory can be
// used during the talk.
TEST(GamblerTable, AfterAHandTheInventoryStaysOpen) {
    struct Case {
        int32_t step;
        Ids menu;
    };
    const Case cases[] = {
        {6, {650, 660}},
        {7, {800, 804}},
        {8, {810, 814}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TableGame game({371});
        ConversationDriver talk(game);
        game.EnterScene(371);
        AtTable(talk, c.step);
        // At steps 6 to 8 the menu is up as soon as the talk starts, with no frames run first.
        EXPECT_EQ(talk.MenuIds(), c.menu);
        EXPECT_EQ(conversationMenuUp, 1);
    }
}

TEST(GamblerTable, AnotherGameOrGoodbye) {
    for (int32_t choice : {650, 660}) {
        SCOPED_TRACE(choice);
        TableGame game({371});
        ConversationDriver talk(game);
        game.EnterScene(371);
        AtTable(talk, 6, [] { SetHand(playerHand, {10, 9}); });
        game.RunFrames(40);
        talk.Choose(choice);
        // Each choice leads to the line one above it.
        ASSERT_EQ(talk.Line().step, choice + 1);
        if (choice == 660) {
            ExpectEndsAfterReading(talk, game, 661);
            EXPECT_EQ(gamblerTopicStep, 0);
            continue;
        }
        talk.Frame();
        EXPECT_EQ(gamblerTopicStep, 2);
        // Another game returns to step 2 after this wait with the hand cleared, and then the start
        // menu 50 appears.
        EXPECT_NEAR(nextDialogueTime, gameClock + 98304, 66);
        EXPECT_EQ(HandLength(playerHand), 0);
        talk.Frame();
        EXPECT_EQ(talk.MenuIds(), Ids{50});
    }
}

}  // namespace
