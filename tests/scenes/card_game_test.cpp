// The card game of GAMBLER's table: hand values, the steered deal over many seeds, the
// settling and the stakes' rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>

#include "engine/game_clock.h"
#include "items/inventory_objects_words.h"
#include "runtime/inventory.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/card_game.h"
#include "scenes/colony/colony_random.h"
#include "state/story_state.h"

namespace {

std::mt19937 draws;
int32_t SeededDraw(uint32_t n) {
    return n == 0 ? 0 : static_cast<int32_t>(draws() % n);
}

void SetHand(uint8_t* hand, std::initializer_list<int> cards) {
    std::memset(hand, 0, handCardLimit + 1);
    int32_t i = 0;
    for (int c : cards) hand[i++] = static_cast<uint8_t>(c);
}

int32_t Rank(int32_t card) {
    return (card - 1) % 13 + 1;
}

class CardGame : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStoryState();
        ResetInventoryLists();
        ClearHands();
        colonyRandom = SeededDraw;
        gameClock = 0x123456;
    }
    void TearDown() override {
        ResetColonyRandom();
        ClearHands();
        ResetStoryState();
        gameClock = 0;
    }
};

TEST_F(CardGame, HandValues) {
    struct Case {
        std::initializer_list<int> hand;
        int32_t hard, soft, best;
    };
    const Case cases[] = {
        {{1, 6}, 7, 17, 17},      {{10, 6, 1}, 17, 27, 17}, {{53}, 5, 5, 5},
        {{1, 14, 9}, 11, 31, 11}, {{13, 25}, 20, 20, 20},  // king and queen
    };
    for (const Case& c : cases) {
        SetHand(playerHand, c.hand);
        int32_t hard = -1, soft = -1;
        GetHandValue(playerHand, &hard, &soft);
        EXPECT_EQ(hard, c.hard);
        EXPECT_EQ(soft, c.soft);
        EXPECT_EQ(BestHandValue(playerHand), c.best);
    }
}

TEST_F(CardGame, AHandHoldsEightCardsAtMost) {
    for (int32_t c = 1; c <= 8; c++) EXPECT_EQ(AppendCard(playerHand, c), 1);
    EXPECT_EQ(AppendCard(playerHand, 9), 0);
    EXPECT_EQ(HandLength(playerHand), 8);
    EXPECT_EQ(playerHand[8], 0);
}

TEST_F(CardGame, TheSteeredDealOverManySeeds) {
    enum Check { noAce, atLeastValue6, rank2to4, total11to17, total14to20, rank5up, tenValued };
    struct Case {
        const char* what;
        int32_t who, steer;
        std::initializer_list<int> hand;  // of the drawer
        Check check;
    };
    const Case cases[] = {
        {"fair, empty hand", 0, 0, {}, noAce},
        {"fair, a ten", 0, 0, {10}, noAce},
        {"fair, a queen", 0, 0, {12}, noAce},
        {"against the hero at 16", 0, -1, {10, 6}, atLeastValue6},
        {"against the hero at 13", 0, -1, {10, 3}, rank2to4},
        {"against the hero at 9", 0, -1, {5, 4}, total11to17},
        {"for the hero at 12", 0, 1, {10, 2}, total14to20},
        {"for the hero at 18", 0, 1, {10, 8}, rank5up},
        {"for the hero, the dealer's first card", 1, 1, {}, tenValued},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint32_t seed = 1; seed <= 300; seed++) {
            draws.seed(seed);
            ClearHands();
            uint8_t* hand = c.who == 0 ? playerHand : dealerHand;
            SetHand(hand, c.hand);
            const int32_t before = BestHandValue(hand);
            const int32_t card = DealCard(c.who, c.steer);
            ASSERT_GE(card, 1);
            ASSERT_LE(card, 52);
            ASSERT_EQ(IsCardFree(card), 1) << "card in neither hand";
            const int32_t value = CardValue(card);
            switch (c.check) {
                case noAce:
                    EXPECT_NE(Rank(card), 1);
                    break;
                case atLeastValue6:
                    EXPECT_GE(value, 6);
                    break;
                case rank2to4:
                    EXPECT_GE(Rank(card), 2);
                    EXPECT_LE(Rank(card), 4);
                    break;
                case total11to17:
                    EXPECT_GE(before + value, 11);
                    EXPECT_LE(before + value, 17);
                    break;
                case total14to20:
                    EXPECT_GE(before + value, 14);
                    EXPECT_LE(before + value, 20);
                    break;
                case rank5up:
                    EXPECT_GE(Rank(card), 5);
                    break;
                case tenValued:
                    EXPECT_EQ(value, 10);
                    break;
            }
        }
    }
}

// Every rank the steer leaves possible comes up, and no other: the card's rank index runs
// from lo to hi - 1 (rank lo + 1 to hi). Against the drawer: best 16 or more, lo 21 - best;
// 13-15, hi 4; 9-12, hi 17 - best; lo at least 1. For him: lo 1; best 18 or more, lo 4;
// 12-17, hi 20 - best. Fair: an ace only into a hand without one, not empty and not a single
// ten-valued card. A dealer's first card steered for the hero: lo 9.
TEST_F(CardGame, EachSteeredRangeIsDrawnWhole) {
    struct Case {
        const char* what;
        int32_t who, steer;
        std::initializer_list<int> hand;
        int lowest, highest;  // ranks
    };
    const Case cases[] = {
        {"against, 19", 0, -1, {10, 9}, 3, 13},
        {"against, 16", 0, -1, {10, 6}, 6, 13},
        {"against, soft 17", 0, -1, {1, 6}, 5, 13},
        {"against, 15", 0, -1, {10, 5}, 2, 4},
        {"against, 13", 0, -1, {10, 3}, 2, 4},
        {"against, 12", 0, -1, {10, 2}, 2, 5},
        {"against, 9", 0, -1, {5, 4}, 2, 8},
        {"against, 8", 0, -1, {5, 3}, 2, 13},
        {"for, 18", 0, 1, {10, 8}, 5, 13},
        {"for, 17", 0, 1, {10, 7}, 2, 3},
        {"for, 12", 0, 1, {10, 2}, 2, 8},
        {"for, 11", 0, 1, {5, 6}, 2, 13},
        {"fair, 8", 0, 0, {5, 3}, 1, 13},
        {"fair, one five", 0, 0, {5}, 1, 13},
        {"fair, an ace held", 0, 0, {1, 5}, 2, 13},
        {"fair, one king", 0, 0, {13}, 2, 13},
        {"fair, empty", 0, 0, {}, 2, 13},
        {"the dealer's first, for the hero", 1, 1, {}, 10, 13},
        {"the dealer's first, against the hero", 1, -1, {}, 2, 13},
        {"the dealer at 16, for the hero", 1, 1, {10, 6}, 6, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int lowest = 99, highest = 0;
        for (uint32_t seed = 1; seed <= 400; seed++) {
            draws.seed(seed);
            ClearHands();
            SetHand(c.who == 0 ? playerHand : dealerHand, c.hand);
            const int rank = Rank(DealCard(c.who, c.steer));
            lowest = std::min(lowest, rank);
            highest = std::max(highest, rank);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }
}

TEST_F(CardGame, SettlingChoosesTheHoleCard) {
    struct Case {
        const char* what;
        int32_t steer;
        std::initializer_list<int> dealer, player;
        int32_t lowest, highest;  // the dealer's best total afterwards
    };
    const Case cases[] = {
        {"for the hero: a hole worth 10", 1, {53, 7}, {10, 9}, 17, 17},
        {"against the hero at 19", -1, {53, 10}, {10, 9}, 19, 20},
        {"against the hero at 21: a nine", -1, {53, 5, 7}, {10, 1}, 21, 21},
        {"against the hero, low visible cards (kept)", -1, {53, 7}, {10, 9}, 17, 17},
        // The range of this one runs below the ace: the card stays a real one (mended).
        {"against the hero at 17 with 19 visible", -1, {53, 10, 9}, {10, 7}, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint32_t seed = 1; seed <= 200; seed++) {
            draws.seed(seed);
            SetHand(dealerHand, c.dealer);
            SetHand(playerHand, c.player);
            DealCard(settleGame, c.steer);
            ASSERT_GE(dealerHand[0], 1);
            ASSERT_LE(dealerHand[0], 52);
            EXPECT_GE(BestHandValue(dealerHand), c.lowest);
            EXPECT_LE(BestHandValue(dealerHand), c.highest);
        }
    }
    // A hole of 10 after a 7 is worth exactly 10.
    SetHand(dealerHand, {53, 7});
    DealCard(settleGame, 1);
    EXPECT_EQ(CardValue(dealerHand[0]), 10);
}

TEST_F(CardGame, ARealFirstCardOnlySettles) {
    SetHand(dealerHand, {10, 8});
    SetHand(playerHand, {10, 9});
    int32_t calls = 0;
    static int32_t* counter;
    counter = &calls;
    colonyRandom = [](uint32_t) {
        ++*counter;
        return 0;
    };
    EXPECT_EQ(DealCard(settleGame, -1), outcomePlayerWins);
    EXPECT_EQ(calls, 0) << "no card drawn";
    EXPECT_EQ(dealerHand[0], 10);
}

TEST_F(CardGame, OutcomesAndTheStakesRule) {
    struct Case {
        std::initializer_list<int> dealer, player;
        int32_t outcome;
    };
    const Case cases[] = {
        {{10, 8}, {9, 9}, outcomePush},            // D = P
        {{10, 8, 7}, {10, 9, 5}, outcomePush},     // both over 21
        {{10, 8, 7}, {10, 9}, outcomePlayerWins},  // only D over
        {{10, 8}, {10, 9, 5}, outcomeDealerWins},  // P over
        {{10, 9}, {10, 8}, outcomeDealerWins},     // D above P
        {{10, 7}, {10, 8}, outcomePlayerWins},     // P above D
    };
    // New game: GAMBLER owns four stakes; the hero two on the table.
    onTable[1] = onTable[2] = 1;
    for (const Case& c : cases) {
        SetHand(dealerHand, c.dealer);
        SetHand(playerHand, c.player);
        EXPECT_EQ(DealCard(settleGame, 0), c.outcome);
    }
    // A win with GAMBLER owning one stake is a push.
    heldByGambler4 = heldByGambler6 = heldByGambler7 = 0;
    SetHand(dealerHand, {10, 7});
    SetHand(playerHand, {10, 8});
    EXPECT_EQ(DealCard(settleGame, 0), outcomePush);
    // A loss with fewer than two of the hero's stakes on the table or owned is a push; his
    // stakes in the inventory count.
    heldByGambler4 = 1;
    onTable[1] = onTable[2] = 0;
    SetHand(dealerHand, {10, 9});
    SetHand(playerHand, {10, 8});
    onTable[2] = 1;
    EXPECT_EQ(DealCard(settleGame, 0), outcomePush);
    AddInventoryItem(itemScrewdriver);
    EXPECT_EQ(DealCard(settleGame, 0), outcomeDealerWins);
}

// A card is free when it is in neither hand; the dealer's first byte counts only while it is a
// real card (52 or below), not while it stands face down above 52.
TEST_F(CardGame, ACardIsFreeInNeitherHand) {
    const struct {
        std::initializer_list<int> player, dealer;
        int32_t card, free;
    } cases[] = {
        {{20, 33}, {5, 9}, 20, 0}, {{20, 33}, {5, 9}, 33, 0}, {{20, 33}, {5, 9}, 5, 0},
        {{20, 33}, {5, 9}, 9, 0},  {{20, 33}, {5, 9}, 6, 1},  {{20}, {60, 9}, 9, 0},
        {{20}, {60, 9}, 8, 1},     {{20}, {52, 9}, 52, 0},    {{}, {}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "card " << c.card << " dealer's first "
                                        << (c.dealer.size() != 0 ? *c.dealer.begin() : 0));
        SetHand(playerHand, c.player);
        SetHand(dealerHand, c.dealer);
        EXPECT_EQ(IsCardFree(c.card), c.free);
    }
}

TEST_F(CardGame, ADealNeverRepeatsACardInPlay) {
    draws.seed(7);
    for (int32_t k = 0; k < 8; k++) AppendCard(playerHand, DealCard(drawForPlayer, 0));
    for (int32_t k = 0; k < 8; k++) AppendCard(dealerHand, DealCard(drawForDealer, 0));
    bool seen[53] = {};
    for (int32_t k = 0; k < 8; k++) {
        EXPECT_FALSE(seen[playerHand[k]]);
        seen[playerHand[k]] = true;
        EXPECT_FALSE(seen[dealerHand[k]]);
        seen[dealerHand[k]] = true;
    }
    EXPECT_EQ(gameClock, 0x123456) << "the clock is restored";
}

TEST_F(CardGame, StakeWordsByNumber) {
    EXPECT_EQ(StakeHeldByGambler(0), nullptr);
    EXPECT_EQ(StakeHeldByGambler(9), nullptr);
    EXPECT_EQ(StakeOnTable(12), nullptr);
    const int32_t owned[] = {1, 0, 0, 1, 0, 1, 1, 0};
    for (int32_t s = 1; s <= 8; s++) EXPECT_EQ(*StakeHeldByGambler(s), owned[s - 1]) << s;
    EXPECT_EQ(StakeOfItem(itemRolex), 3);
    EXPECT_EQ(StakeOfItem(itemBlade), 0);
}

}  // namespace
