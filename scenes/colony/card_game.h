// The blackjack of GAMBLER's table: the two hands, the eight stakes, and the card functions
// that the table scene and GAMBLER's conversation share. Cards are bytes 1-52 (rank
// (c - 1) mod 13 + 1, suits without meaning); 53 is a face-down card still to be chosen.
#pragma once
#include <cstdint>

constexpr int32_t handCardLimit = 8;  // a hand's bytes end with a 0, so 9 in all
constexpr int32_t faceDownCard = 53;
constexpr int32_t lastRealCard = 52;

// The hands: not story words, never saved; the table's enter case and the conversation
// clear them.
extern uint8_t playerHand[handCardLimit + 1];
extern uint8_t dealerHand[handCardLimit + 1];

void ClearHands();
// The cards in a hand (up to the 0 byte, at most 8).
int32_t HandLength(const uint8_t* hand);
// Appends a card unless the hand already holds eight; 1 when appended.
int32_t AppendCard(uint8_t* hand, int32_t card);

// Ace 1, 2-9 their rank, tens and faces 10; anything outside 1-52 (the face-down 53) 5.
int32_t CardValue(int32_t card);
// 1 when the card lies in neither hand (the dealer's first byte skipped while face down).
int32_t IsCardFree(int32_t card);
// Hard total (aces 1) and soft total (each ace 10 more).
void GetHandValue(const uint8_t* hand, int32_t* hard, int32_t* soft);
// The soft total when it is 21 or less, else the hard total.
int32_t BestHandValue(const uint8_t* hand);

enum CardDraw : int32_t { drawForPlayer = 0, drawForDealer = 1, settleGame = 2 };
enum GameOutcome : int32_t { outcomePush = 0, outcomePlayerWins = 1, outcomeDealerWins = 2 };
// Who 0 or 1: a free card for that hand (not appended), steered by `steer` (> 0 for the
// hero, < 0 for the dealer). Who 2: turns the dealer's face-down card into a real one and
// gives the outcome, a win the losing side cannot cover coming back as a push. Draws go
// through the colony's random source; the clock is nudged while no free card turns up and
// restored afterwards.
int32_t DealCard(int32_t who, int32_t steer);

// ---- The stakes, 1-8: HALF A CARD, ROBOT HAND, ROLEX, GOLDEN RING, SCREWDRIVER, GAMBLER'S
// CARD, SILVER DOLLAR, C.S.M. MODEL.
constexpr int32_t stakeCount = 8;
struct BlackjackStake {
    int32_t item;
    int32_t frame;  // of the stakes picture on the table
};
// The stake's item and frame, or null for a number outside 1-8.
const BlackjackStake* FindStake(int32_t stake);
// The stake's words (GAMBLER owns it; it lies on the table), or null outside 1-8.
int32_t* StakeHeldByGambler(int32_t stake);
int32_t* StakeOnTable(int32_t stake);
// The stake of an item (compared by its low 16 bits), 0 none.
int32_t StakeOfItem(int32_t item);
