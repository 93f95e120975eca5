// The card table's topic steps and the positions at which GAMBLER's tree acts there, shared by
// the tree and the roads that play it.
#pragma once
#include <cstdint>

namespace gambler_table {

// Topic steps of the card table.
enum TableStep : int32_t {
    stepInvited = 2,
    stepChooseStake = 3,
    stepPlaceStakes = 4,
    stepHand = 5,
    stepAnotherGame = 6,
    stepHeroWon = 7,
    stepGamblerWon = 8,
};

// The positions at which the table acts before a line.
enum TablePosition : int32_t {
    stakeOffer = 50,
    heroStakes = 400,
    noStakes = 410,
    secondStake = 420,
    hit = 600,
    dealerDrew = 605,
    pass = 610,
    dealerDraws = 618,
    heroWins = 620,
    gamblerWins = 630,
    payout = 800,
    payoutAgain = 804,
    loss = 810,
    lossAgain = 814,
    pagerCardClicked = 2000,
    pagerCardLore = 2010,
};

}  // namespace gambler_table
