#include "tools/play/pagers_card_road.h"

#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/gambler_table.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "platform/window.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/dialog_choices.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/card_game.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "tools/play/colony_return_road.h"

#include "runtime/scene_runner_words.h"

namespace pagers_card {

namespace {

using colony_return_road::ClickExit;
using colony_return_road::TalkThrough;
using colony_return_road::TalkThroughPicking;

constexpr int32_t churchArea = 314, plaza = 315, orangePlaza = 316, gamblingRoom = 322,
                  cardTable = 371;
// GAMBLER seated at his table: the spot the gambling room takes for him.
constexpr int gamblerX = 123, gamblerY = 241;
// A place on the card table clear of the stakes, the card rows and the buttons.
constexpr int tableX = 575, tableY = 250;
constexpr int settle = 6;
// The table's marked spot that, in an easy game, ends a hand as the hero's win.
constexpr int winSpotX = 541, winSpotY = 45;

using namespace gambler_table;
// The choice that leaves the table after the last hand ("maybe later").
constexpr int32_t noMoreGames = 660;

// The choice that picks GAMBLER's stake at step 3.
int32_t StakeChoice(int32_t stake) {
    if (stake == 1) return gamblerKnowsPagerLore != 0 ? 210 : 2010;
    return 200 + 10 * stake;
}

int32_t OnTable(int32_t stake) {
    return onTable[stake - 1];
}

// GAMBLER's stakes the hero has won of those the road plays for.
int Won(const int32_t (&wanted)[3]) {
    const int32_t* held[] = {&heldByGambler1, &heldByGambler2, &heldByGambler3, &heldByGambler4,
                             &heldByGambler5, &heldByGambler6, &heldByGambler7, &heldByGambler8};
    int n = 0;
    for (int32_t stake : wanted) n += *held[stake - 1] == 0 ? 1 : 0;
    return n;
}

// Once the hero stands idle and the character stands, the click on him and his talk.
bool TalkTo(GameDriver& game, const ColonyCharacter& character, int32_t talk) {
    if (game.RunUntilIdle() < 0) return false;
    WAIT([&character] { return character.state == 1; }, 3000, "the character standing");
    return colony_return_road::TalkToCharacter(game, character, talk);
}

// From the fountain plaza through its sliding door into the gambling room.
bool IntoTheGamblingRoom(GameDriver& game) {
    return colony_return_road::ThroughSlidingDoor(game, 11, plazaBookDoorFrame, plazaBookDoorMotion,
                                                  gamblingRoom);
}

bool HackerStandsInTheGamblingRoom() {
    return hackerCharacter.scene == gamblingRoom && hackerCharacter.state == 1 &&
           hackerCharacter.phase == 0;
}

// The HACKER's talk in the gambling room: unless he stands there, the hero waits in the
// fountain plaza until he does (as for GAMBLER, whose walk home waits while the hero is in his
// room), then goes in to him.
bool HackerInTheGamblingRoom(GameDriver& game, int limit) {
    if (!HackerStandsInTheGamblingRoom()) {
        if (currentScene == gamblingRoom) {
            WAIT([] { return conversation == 0 && scriptedWalk == 0 && sequenceActive == 0; }, 900,
                 "the hero free");
            if (!colony_return_road::ThroughSlidingDoor(game, 1, plazaDoorFrame, plazaDoorMotion,
                                                        plaza))
                return false;
        }
        REQUIRE(currentScene == plaza, "in the fountain plaza");
        WAIT(HackerStandsInTheGamblingRoom, limit, "the HACKER in the gambling room");
        if (!IntoTheGamblingRoom(game)) return false;
    }
    game.RunFrames(settle);
    return TalkTo(game, hackerCharacter, hackerConversationId);
}

// The stake items the hero lays down for each hand: the two GAMBLER gave him.
constexpr int32_t heroStakeNumbers[] = {3, 8};
constexpr int32_t heroStakeItems[] = {itemRolex, itemCSMModel};

// At the table's step 4: the hero's two stakes laid on the table from the frozen panel.
bool LayDownTheStakes(GameDriver& game) {
    for (int k = 0; k < 2; k++) {
        if (OnTable(heroStakeNumbers[k]) != 0) continue;
        game.TakeOutOfThePanel(heroStakeItems[k]);
        if (game.failed) return false;
        game.Hover(tableX, tableY);
        game.RunFrames(settle);
        game.ClickAt(tableX, tableY);
        WAIT([k] { return OnTable(heroStakeNumbers[k]) != 0 && heldItem == 0; }, 60,
             "the stake on the table");
        game.RunFrames(settle);
    }
    return true;
}

// The easy game turned on or off as a player does it: the statistics line shown (F9), Shift+Ctrl+E
// while it shows, the line hidden again.
bool ToggleEasyMode(GameDriver& game) {
    const int32_t was = easyMode;
    WAIT([] { return inputLocked == 0; }, 600, "the input free for keys");
    game.PressKey(vkF9);
    WAIT([] { return statisticsOn != 0; }, 30, "the statistics line");
    game.RunFrames(settle);
    game.PressKey(vkShift, 0, false);
    game.PressKey(vkControl, 0, false);
    game.PressKey('E');
    game.PressKey(vkControl);
    game.PressKey(vkShift);
    game.RunFrames(settle);
    game.PressKey(vkF9);
    game.RunFrames(settle);
    REQUIRE(statisticsOn == 0, "the statistics line hidden again");
    REQUIRE(easyMode == (was == 0 ? 1 : 0), "the easy game toggled");
    return true;
}

// The opening deal over in an easy game with the hero's luck: the win spot is offered.
bool WinSpotOffered() {
    return gamblerTopicStep == stepHand && inputLocked == 0 && dealQueue == 0 &&
           dealerCardHidden != 0 && HandLength(playerHand) > 0 && dealSteer >= 0;
}

}  // namespace

bool ToTheCardTable(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == churchArea && conversation == 0, "in the church area, no talk");
    if (!ClickExit(game, 1, orangePlaza) || !ClickExit(game, 7, plaza)) return false;
    // GAMBLER walks home into the gambling room only while the hero is not there: in the plaza
    // until he sits at his table.
    WAIT([] { return gamblerCharacter.scene == gamblingRoom && gamblerCharacter.state == 1; },
         12000, "GAMBLER at his table");
    if (!IntoTheGamblingRoom(game)) return false;
    MILESTONE();

    if (game.RunUntilIdle() < 0) return false;
    game.Hover(gamblerX, gamblerY);
    WAIT([] { return cursorHotspot == gamblerCharacter.handle; }, 3000,
         "the cursor on GAMBLER (his state " + std::to_string(gamblerCharacter.state) + ")");
    game.ClickAt(gamblerX, gamblerY);
    WAIT([] { return conversation == gamblerConversationId; }, 60, "GAMBLER's talk");
    // What would be played for: the bet explained, the watch and the model given.
    if (!TalkThrough(game, {30, 40})) return false;
    WAIT([] { return currentScene == cardTable && conversation == gamblerConversationId; }, 600,
         "the card table");
    MILESTONE();
    return true;
}

bool TheThreeHands(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == cardTable, "at the card table");
    // GAMBLER's stakes in the order the hero wins them.
    const int32_t wanted[] = {6, 7, 1};
    bool shift = false, easy = false, clicked = false;
    int collected = 0;
    // Each frame of the talk: a stake collected is a milestone (but the SILVER DOLLAR); once the
    // deal has started with the hero's luck, Shift let go; once it is dealt, the win spot
    // clicked. The clicks stop at a failed check.
    const auto watch = [&] {
        if (Won(wanted) > collected) {
            collected = Won(wanted);
            if (wanted[collected - 1] != 7) keep();
        }
        if (shift && gamblerTopicStep == stepHand) {
            game.PressKey(vkShift);
            shift = false;
        }
        if (!clicked && gamblerTopicStep == stepHand) {
            // The step's menu comes up while the cards are still dealt: the deal over first.
            if (game.RunUntil(WinSpotOffered, 600, "the win spot offered") < 0) return true;
            game.Hover(winSpotX, winSpotY);
            game.RunFrames(settle);
            game.ClickAt(winSpotX, winSpotY);
            clicked = true;
            if (gamblerTopicStep == stepHand) game.Fail("the win spot did not end the hand");
        }
        return game.failed;
    };
    const auto pick = [&](const std::vector<int32_t>&) -> int32_t {
        const int won = Won(wanted);
        switch (gamblerTopicStep) {
            case stepInvited:
                return stakeOffer;
            case stepChooseStake:
                return won < 3 ? StakeChoice(wanted[won]) : 0;
            case stepPlaceStakes:
                if (!LayDownTheStakes(game)) return 0;
                // The hands end by the easy game's win spot, whatever the cards.
                if (!easy && !ToggleEasyMode(game)) return 0;
                easy = true;
                // Shift held from before the choice to the deal's start.
                if (!shift) game.PressKey(vkShift, 0, false);
                shift = true;
                clicked = false;
                game.RunFrames(settle);
                return heroStakes;
            case stepHand:
                game.Fail("the hand not ended at the win spot (luck " + std::to_string(dealSteer) +
                          ", clicked " + std::to_string(clicked) + ", locked " +
                          std::to_string(inputLocked) + ", deal " + std::to_string(dealQueue) +
                          ", hidden " + std::to_string(dealerCardHidden) + ", cards " +
                          std::to_string(HandLength(playerHand)) + ", easy " +
                          std::to_string(easyMode) + ")");
                return 0;
            case stepHeroWon:
                // The last stake wanted is collected with no more deals.
                return wanted[won] == 1 ? payout : payoutAgain;
            case stepAnotherGame:
                if (won < 3) return 0;
                // No easy game kept past the table.
                if (easy && !ToggleEasyMode(game)) return 0;
                easy = false;
                return noMoreGames;
            default:
                return 0;  // a hand lost (step 8), or a menu the road does not know
        }
    };
    // The hero has no figure at the table: his lines wait for no walk.
    if (!TalkThroughPicking(game, pick, 60000, watch, false) || game.failed) return false;
    REQUIRE(conversation == 0, "the table's talk over (step " + std::to_string(gamblerTopicStep) +
                                   ", position " + std::to_string(dialoguePosition) + ", " +
                                   std::to_string(dialogChoiceCount) + " choices)");
    REQUIRE(easyMode == 0, "no easy game after the table");
    WAIT([] { return currentScene == gamblingRoom; }, 600, "back in the gambling room");
    WAIT([] { return scriptedWalk == 0 && sequenceActive == 0 && inputLocked == 0; }, 600,
         "the hero free");
    MILESTONE();
    return true;
}

bool TheHackerAskedToFixIt(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == gamblingRoom && HasItem(itemHalfACard),
            "in the gambling room with HALF A CARD");
    // The first meeting: his name, then what the hero thinks of the authorities.
    if (hackerTopicStep == 0) {
        if (!HackerInTheGamblingRoom(game, 30000)) return false;
        if (!TalkThrough(game, {20, 40})) return false;
        REQUIRE(hackerTopicStep == 2, "the first meeting had");
    }
    MILESTONE();
    // Off on his errand and back: until he comes into the gambling room again.
    if (!HackerInTheGamblingRoom(game, 40000)) return false;
    if (!TalkThrough(game, {210, 220, 9000})) return false;
    REQUIRE(hackerTopicFixCard >= 2, "whether he can fix it asked");
    // The card shown to him is in the hero's hand: back into the inventory.
    game.FlyHome();
    if (heldItem != 0) game.RightClickItemBack();
    REQUIRE(HasItem(itemHalfACard), "HALF A CARD back in the inventory");
    MILESTONE();
    return true;
}

bool TheFirstHalf(GameDriver& game, const Milestone& keep) {
    return ToTheCardTable(game, keep) && TheThreeHands(game, keep) &&
           TheHackerAskedToFixIt(game, keep);
}

}  // namespace pagers_card
