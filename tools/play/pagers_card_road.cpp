#include "tools/play/pagers_card_road.h"

#include <string>

#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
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
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "tools/play/colony_return_road.h"

#include "runtime/scene_runner_words.h"

namespace pagers_card {

namespace {

using colony_return_road::ClickExit;
using colony_return_road::ClickTheLine;
using colony_return_road::TalkPace;
using colony_return_road::TalkThrough;

constexpr int32_t churchArea = 314, plaza = 315, orangePlaza = 316, gamblingRoom = 322,
                  cardTable = 371;
// GAMBLER seated at his table: the spot the gambling room takes for him.
constexpr int gamblerX = 123, gamblerY = 241;
// A place on the card table clear of the stakes, the card rows and the buttons.
constexpr int tableX = 575, tableY = 250;
constexpr int settle = 6;

// The table's topic steps and the choices the road takes there.
enum : int32_t {
    stepInvited = 2,
    stepChooseStake = 3,
    stepPlaceStakes = 4,
    stepHand = 5,
    stepAnotherGame = 6,
    stepHeroWon = 7,
    stepGamblerWon = 8,
};
constexpr int32_t showStakes = 50, yourChoice = 400, pass = 610, noMoreGames = 660, collect = 800,
                  collectAndDealAgain = 804;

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

// A choice of the menu on show clicked; false when it is not offered.
bool ChooseOffered(GameDriver& game, int32_t id) {
    for (int32_t i = 0; i < dialogChoiceCount; i++) {
        const DialogChoice& c = dialogChoices[i];
        if (static_cast<int32_t>(c.id) != id) continue;
        game.ClickAt(c.x + c.width / 2, c.y + c.height / 2);
        return true;
    }
    return false;
}

// Once the hero stands idle, the cursor onto the middle of a character's figure until it
// names him, a click, and frames until his talk runs.
bool TalkTo(GameDriver& game, const ColonyCharacter& character, int32_t talk) {
    if (game.RunUntilIdle() < 0) return false;
    WAIT([&character] { return character.state == 1; }, 3000, "the character standing");
    const FigureRect r = GetFigureRect(character.x, character.y);
    const int x = r.left + r.width / 2, y = r.top + r.height / 2;
    game.Hover(x, y);
    WAIT([&character] { return cursorHotspot == character.handle; }, 300,
         "the cursor on the character");
    game.ClickAt(x, y);
    WAIT([talk] { return conversation == talk; }, 60, "the talk");
    return true;
}

// From the fountain plaza through its sliding door into the gambling room.
bool IntoTheGamblingRoom(GameDriver& game) {
    if (!ClickExit(game, 11, 0)) return false;
    WAIT([] { return plazaBookDoorFrame == 16; }, 900, "the gambling room's door open");
    game.RunFrames(1);
    return ClickExit(game, 11, gamblingRoom, false);
}

bool HackerStandsInTheGamblingRoom() {
    return hackerCharacter.scene == gamblingRoom && hackerCharacter.state == 1 &&
           hackerCharacter.phase == 0;
}

// The HACKER's talk in the gambling room: unless he stands there, the hero waits in the
// fountain plaza until he does (the colony's characters walk into the gambling room while the
// hero is away), then goes in to him.
bool HackerInTheGamblingRoom(GameDriver& game, int limit) {
    if (!HackerStandsInTheGamblingRoom()) {
        if (currentScene == gamblingRoom) {
            WAIT([] { return conversation == 0 && scriptedWalk == 0 && sequenceActive == 0; }, 900,
                 "the hero free");
            // The sliding door opens for the hero before it.
            if (!ClickExit(game, 1, 0)) return false;
            WAIT([] { return plazaDoorFrame == 16 && !IsActorBusy(playerActor); }, 900,
                 "the door to the plaza open");
            game.RunFrames(1);
            if (!ClickExit(game, 1, plaza, false)) return false;
        }
        REQUIRE(currentScene == plaza, "in the fountain plaza");
        WAIT(HackerStandsInTheGamblingRoom, limit, "the HACKER in the gambling room");
        if (!IntoTheGamblingRoom(game)) return false;
    }
    game.RunFrames(settle);
    return TalkTo(game, hackerCharacter, hackerConversationId);
}

// The stake items the hero lays down for each hand: the two GAMBLER gave him.
constexpr int32_t heroStakes[] = {3, 8};
constexpr int32_t heroStakeItems[] = {itemRolex, itemCSMModel};

// Step 4: the hero's two stakes laid on the table from the frozen panel.
bool LayDownTheStakes(GameDriver& game) {
    for (int k = 0; k < 2; k++) {
        if (OnTable(heroStakes[k]) != 0) continue;
        game.TakeOutOfThePanel(heroStakeItems[k]);
        if (game.failed) return false;
        game.Hover(tableX, tableY);
        game.RunFrames(settle);
        game.ClickAt(tableX, tableY);
        WAIT([k] { return OnTable(heroStakes[k]) != 0 && heldItem == 0; }, 60,
             "the stake on the table");
        game.RunFrames(settle);
    }
    return true;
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
    bool shift = false;
    int collected = 0;
    // The hero has no figure at the table: his lines wait for no walk.
    TalkPace pace(false);
    for (int n = 0; n < 60000 && conversation != 0; n++) {
        pace.Note();
        // A stake collected: the GAMBLER'S CARD and HALF A CARD are milestones.
        if (Won(wanted) > collected) {
            collected = Won(wanted);
            if (wanted[collected - 1] != 7) {
                MILESTONE();
            }
        }
        // The luck is the hero's once the deal has started: Shift let go.
        if (shift && gamblerTopicStep == stepHand) {
            game.PressKey(vkShift);
            shift = false;
        }
        if (dialogChoiceCount == 0 || dialogChoices[0].width == 0) {
            if (!pace.LineTakesAClick()) {
                game.RunFrames(1);
                continue;
            }
            ClickTheLine(game);
            continue;
        }
        if (!pace.ShownAWhile()) {
            game.RunFrames(1);
            continue;
        }
        const int won = Won(wanted);
        switch (gamblerTopicStep) {
            case stepInvited:
                REQUIRE(ChooseOffered(game, showStakes), "the stakes asked for");
                break;
            case stepChooseStake:
                REQUIRE(won < 3, "all won");
                REQUIRE(ChooseOffered(game, StakeChoice(wanted[won])),
                        "stake " + std::to_string(wanted[won]) + " offered");
                break;
            case stepPlaceStakes:
                if (!LayDownTheStakes(game)) return false;
                // Shift held from before the choice to the deal's start.
                if (!shift) game.PressKey(vkShift, 0, false);
                shift = true;
                game.RunFrames(settle);
                REQUIRE(ChooseOffered(game, yourChoice), "the game asked for");
                break;
            case stepHand:
                REQUIRE(dealSteer > 0, "the hero's luck in the deal");
                REQUIRE(ChooseOffered(game, pass), "the pass");
                break;
            case stepHeroWon: {
                // The last stake wanted is collected with no more deals.
                const int32_t stake = wanted[won];
                REQUIRE(ChooseOffered(game, stake == 1 ? collect : collectAndDealAgain),
                        "the winnings collected");
                break;
            }
            case stepAnotherGame:
                REQUIRE(won == 3, "no more games before HALF A CARD");
                REQUIRE(ChooseOffered(game, noMoreGames), "no more games");
                break;
            case stepGamblerWon:
                REQUIRE(false, "a hand lost");
                break;
            default:
                REQUIRE(false, "a menu at step " + std::to_string(gamblerTopicStep));
        }
    }
    REQUIRE(conversation == 0, "the table's talk over (step " + std::to_string(gamblerTopicStep) +
                                   ", position " + std::to_string(dialoguePosition) + ", " +
                                   std::to_string(dialogChoiceCount) + " choices)");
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
