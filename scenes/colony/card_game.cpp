/*
 * Deals and scores the blackjack hands and maps the eight stakes to their items and ownership
 * words. Each hand is a zero-ended byte array. DealCard picks a random card and narrows its rank
 * by the steer through SteerRange, then tries other suits until it finds a card that neither hand
 * holds. For the settling call it fills the dealer's face-down first byte. Settle then compares
 * BestHandValue totals and turns any win the losing side could not pay into a push, using the
 * stake helpers.
 */
#include "scenes/colony/card_game.h"

#include <algorithm>
#include <cstring>

#include "engine/game_clock.h"
#include "items/inventory_objects_words.h"
#include "runtime/inventory.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/colony_random.h"

uint8_t playerHand[handCardLimit + 1];
uint8_t dealerHand[handCardLimit + 1];

namespace {

constexpr int32_t rankCount = 13;
constexpr int32_t drawRounds = 1000;

int32_t Rank(int32_t card) {
    // Worked example: card 14 gives (13 % 13) + 1 = 1, an ace; card 26 gives 13, a king.
    return (card - 1) % rankCount + 1;
}

bool HoldsAce(const uint8_t* hand) {
    for (int32_t i = 0; i < handCardLimit && hand[i] != 0; i++)
        if (hand[i] <= lastRealCard && Rank(hand[i]) == 1) return true;
    return false;
}

// from lets IsCardFree skip the dealer's first byte while it is still the face-down 53.
bool InHand(const uint8_t* hand, int32_t from, int32_t card) {
    for (int32_t i = from; i < handCardLimit && hand[i] != 0; i++)
        if (hand[i] == card) return true;
    return false;
}

// The range of rank indexes a steered draw takes, before the hand's own limits.
void SteerRange(int32_t who, int32_t steer, int32_t best, int32_t* lo, int32_t* hi) {
    if (steer < 0) {
        if (who == settleGame || (who == drawForDealer && best < 1))
            *lo = 9;
        else if (best >= 16)
            *lo = 21 - best;
        else if (best >= 13)
            *hi = 4;
        else if (best >= 9)
            *hi = 17 - best;
        *lo = std::max(*lo, 1);
    } else if (steer > 0) {
        *lo = 1;
        if (who == settleGame) {
            const int32_t player = BestHandValue(playerHand);
            *hi = 20 - best;
            // When settling, lo is set from the hero's total. Worked example: hero 19 and dealer
            // 10 give lo 8 and hi 10, so ranks 9-J and a dealer total of 19 or 20.
            if (player <= 21) *lo = player - 1 - best;
        } else if (best >= 18) {
            *lo = 4;
        } else if (best >= 12) {
            *hi = 20 - best;
        }
    }
}

int32_t Settle() {
    const int32_t dealer = BestHandValue(dealerHand), player = BestHandValue(playerHand);
    int32_t result;
    if (dealer == player || (dealer > 21 && player > 21))
        result = outcomePush;
    else if (dealer > 21)
        result = outcomePlayerWins;
    else if (player > 21 || dealer > player)
        result = outcomeDealerWins;
    else
        result = outcomePlayerWins;
    int32_t gambler = 0, hero = 0;
    for (int32_t s = 1; s <= stakeCount; s++) {
        if (*StakeHeldByGambler(s) != 0)
            gambler++;
        else if (*StakeOnTable(s) != 0 || HasItem(FindStake(s)->item))
            hero++;
    }
    // A hero's win is paid only when GAMBLER holds at least two stakes. A dealer's win is paid
    // only when the hero has two stakes, counting those on the table or in his inventory. Anything
    // less becomes a push.
    if (result == outcomePlayerWins && gambler < 2) result = outcomePush;
    if (result == outcomeDealerWins && hero < 2) result = outcomePush;
    return result;
}

}  // namespace

void ClearHands() {
    std::memset(playerHand, 0, sizeof playerHand);
    std::memset(dealerHand, 0, sizeof dealerHand);
}

int32_t HandLength(const uint8_t* hand) {
    int32_t n = 0;
    while (n < handCardLimit && hand[n] != 0) n++;
    return n;
}

int32_t AppendCard(uint8_t* hand, int32_t card) {
    const int32_t n = HandLength(hand);
    if (n >= handCardLimit) return 0;
    hand[n] = static_cast<uint8_t>(card);
    // The terminator write stays inside the array, because n is below 8 and each hand has 9 bytes.
    hand[n + 1] = 0;
    return 1;
}

int32_t CardValue(int32_t card) {
    if (card < 1 || card > lastRealCard) return 5;
    return std::min(Rank(card), 10);
}

int32_t IsCardFree(int32_t card) {
    if (InHand(playerHand, 0, card)) return 0;
    if (InHand(dealerHand, dealerHand[0] > lastRealCard ? 1 : 0, card)) return 0;
    return 1;
}

void GetHandValue(const uint8_t* hand, int32_t* hard, int32_t* soft) {
    int32_t total = 0, aces = 0;
    for (int32_t i = 0; i < handCardLimit && hand[i] != 0; i++) {
        total += CardValue(hand[i]);
        if (hand[i] <= lastRealCard && Rank(hand[i]) == 1) aces++;
    }
    *hard = total;
    *soft = total + 10 * aces;
}

int32_t BestHandValue(const uint8_t* hand) {
    int32_t hard, soft;
    GetHandValue(hand, &hard, &soft);
    return soft <= 21 ? soft : hard;
}

int32_t DealCard(int32_t who, int32_t steer) {
    // If the dealer's first card is already real, this call only gives the outcome again.
    if (who == settleGame && dealerHand[0] <= lastRealCard) return Settle();
    const int32_t clock = gameClock;
    uint8_t* hand = who == drawForPlayer ? playerHand : dealerHand;
    // When settling, the dealer's other cards from index 1 are counted, since index 0 is the card
    // being chosen.
    const uint8_t* counted = who == settleGame ? dealerHand + 1 : hand;
    // The steer is flipped for the dealer's hand, so SteerRange's sign always refers to the hand
    // being dealt.
    if (who != drawForPlayer) steer = -steer;
    const int32_t length = HandLength(hand);
    const int32_t best = BestHandValue(counted);
    int32_t lo = 0, hi = rankCount;
    SteerRange(who, steer, best, &lo, &hi);
    // Index 0 is the ace. When the hand holds an ace, is empty, or has a lone ten-value card, lo
    // of at least 1 rules out an ace. So a lone king can never become 21.
    if (HoldsAce(counted) || length == 0 || (length == 1 && CardValue(hand[0]) == 10))
        lo = std::max(lo, 1);
    if (lo > hi) lo = hi;

    int32_t card = 0;
    for (int32_t round = 0; round < drawRounds; round++) {
        // A range past the king (or below the ace) ends within the deck.
        const int32_t r =
            std::clamp(lo + DrawColonyRandom(static_cast<uint32_t>(hi - lo)), 0, rankCount - 1);
        // The suit comes from a second draw over four. The card is 13 × suit + rank.
        card = rankCount * DrawColonyRandom(4) + r + 1;
        bool free = IsCardFree(card) != 0;
        for (int32_t k = 0; k < 3 && !free; k++) {
            // (card + 12) % 52 + 1 steps to the same rank in the next suit, wrapping at the end.
            // Worked example: 40 (an ace) becomes 1; 5 becomes 18. Three steps cover the other
            // suits.
            card = (card + 12) % lastRealCard + 1;
            free = IsCardFree(card) != 0;
        }
        if (free) break;
        gameClock = GameTimeAdd(gameClock, 1);
    }
    gameClock = clock;
    if (who != settleGame) return card;
    dealerHand[0] = static_cast<uint8_t>(card);
    return Settle();
}

// ---- The stakes.

namespace {

// The array is indexed by stake - 1, and frame is the stakes picture's frame. Stake 3, ROLEX, is
// frame 1, which is also its hotspot zone on the table.
constexpr BlackjackStake stakes[stakeCount] = {
    {itemHalfACard, 3},   {itemRobotHand, 8},    {itemRolex, 1},        {itemGoldenRing, 4},
    {itemScrewdriver, 2}, {itemGamblersCard, 7}, {itemSilverDollar, 6}, {itemCSMModel, 5},
};
int32_t* const heldByGambler[stakeCount] = {&heldByGambler1, &heldByGambler2, &heldByGambler3,
                                            &heldByGambler4, &heldByGambler5, &heldByGambler6,
                                            &heldByGambler7, &heldByGambler8};

bool IsStake(int32_t stake) {
    return stake >= 1 && stake <= stakeCount;
}

}  // namespace

const BlackjackStake* FindStake(int32_t stake) {
    return IsStake(stake) ? &stakes[stake - 1] : nullptr;
}

int32_t* StakeHeldByGambler(int32_t stake) {
    return IsStake(stake) ? heldByGambler[stake - 1] : nullptr;
}

int32_t* StakeOnTable(int32_t stake) {
    return IsStake(stake) ? &onTable[stake - 1] : nullptr;
}

int32_t StakeOfItem(int32_t item) {
    if (item == 0) return 0;
    for (int32_t s = 0; s < stakeCount; s++)
        if ((stakes[s].item & 0xFFFF) == (item & 0xFFFF)) return s + 1;
    return 0;
}
