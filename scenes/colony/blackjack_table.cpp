/*
 * Runs the blackjack table with GAMBLER. Each frame Scene371 plays his fidget sounds, deals queued
 * opening cards, draws the stakes and hands, and handles the rules button and pages, the easy-mode
 * win button, the stake choice, the stake hotspots and items used on the table. Its state lives in
 * globals it shares with the conversation. gamblerTopicStep (phases 3, 4 and 5) decides what a
 * click does, and chosenStake and dialoguePosition carry results back to the talk. Each handler
 * that uses a click clears leftClick so later handlers in the frame ignore it. When the
 * conversation closes, the scene returns to 322.
 */
#include "scenes/colony/blackjack_table.h"

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/gambler_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/card_game.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/shared/idioms.h"

#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t tableScene = 322;  // where the hero gets up to
// Clock units per second; dealStep is half a second.
constexpr int32_t second = 0x10000;
constexpr int32_t dealStep = 0x8000;
constexpr int32_t cardStepX = 79, cardWidth = 70;
constexpr int32_t dealerRowY = 24, playerRowY = 340, cardRowHeight = 95, firstCardX = 8;
constexpr int32_t stakesDepth = 9900, buttonDepth = 9899;
constexpr int32_t peekPan = -10000;
constexpr int32_t rulesButtonLastFrame = 29;
constexpr int32_t winButtonHovered = 4;
constexpr int32_t linesShownLonger = 3 * second;
constexpr int32_t needThatLine = 0x100411, notNowLine = 0x100412;
constexpr int32_t pagerCardPosition = 2000, stakeChosenPosition = 290, handWonPosition = 620;

enum Phase : int32_t {
    phaseDone = -1,
    phaseChooseStake = 3,
    phasePlaceStakes = 4,
    phaseHand = 5,
};

// Hotspots 1-8 and the stakes they show.
struct StakeSpot {
    int32_t stake;
    const char* label;
};
// Entry 0 is a placeholder so that a hotspot number indexes the table directly; the stake numbers
// do not follow hotspot order.
constexpr StakeSpot stakeSpots[stakeCount + 1] = {
    {0, ""},
    {3, "ROLEX"},
    {5, "SCREWDRIVER"},
    {1, "HALF A CARD"},
    {4, "GOLDEN RING"},
    {8, "C.S.M. MODEL"},
    {7, "SILVER DOLLAR"},
    {6, "GAMBLER CARD"},
    {2, "ROBOT HAND"},
};

constexpr const char* rulesPages[] = {
    "BLACKJACK|Get closer to 21 than the dealer without going over.|Whoever goes over 21 "
    "loses the hand; equal totals are a push.",
    "CARD VALUES|Two to nine count their number; ten, jack, queen and king count 10.|An ace "
    "counts 1 or 11, whichever suits the hand better.",
    "THE DEAL|You and the dealer get two cards each; one of the dealer's lies face down.|Ask "
    "for cards or pass; then the dealer draws and the hands are compared.",
};
// Must equal the number of entries in rulesPages; RulesPages bounds rulesPage by it.
constexpr int32_t rulesPageCount = 3;

bool Inside(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return cursorX >= left && cursorX <= right && cursorY >= top && cursorY <= bottom;
}

void Fidget() {
    // A count of 0 keeps GAMBLER silent.
    if (gamblerSoundCount == 0 || !DeadlinePassed(gamblerSoundTime)) return;
    // Counts below 20 play short sounds every half to one second; when a run reaches 0, the count
    // jumps to 20 or more for long sounds.
    if (gamblerSoundCount < 20) {
        PlaySoundEffect(gamblerShortSound + static_cast<ResourceNumber>(Random(3)), 0, -1, 0,
                        soundOnce);
        if (--gamblerSoundCount < 1) {
            gamblerSoundCount = 20 + Random(2);
            gamblerSoundTime = NextDeadline(2 * second, second);
        } else {
            gamblerSoundTime = NextDeadline(second, second / 2);
        }
    } else {
        PlaySoundEffect(gamblerLongSound + static_cast<ResourceNumber>(Random(6)), 0, -1, 0,
                        soundOnce);
        // Each long sound takes the count down by one; once it drops below 20 a new short run of 5
        // or more begins.
        if (--gamblerSoundCount < 20) gamblerSoundCount = 5 + Random(5);
        gamblerSoundTime = NextDeadline(2 * second, second);
    }
}

// The conversation is over: back to 322, and with HALF A CARD in his pocket and its topic
// closed, HACKER leaves the colony.
void LeaveTable() {
    nextScene = tableScene;
    // HACKER leaves only if both hold: the hero has HALF A CARD and the pager-card topic is
    // closed.
    if (HasItem(itemHalfACard) && !IsTopicActive(gamblerTopicPagerCard))
        TakeCharacterOff(hackerCharacter);
}

void DrawStakes() {
    for (int32_t s = 1; s <= stakeCount; s++)
        if (*StakeOnTable(s) != 0) AddSprite(stakesDepth, stakesPicture, FindStake(s)->frame, 0, 0);
}

void OpeningDeal() {
    // dealQueue counts the cards still to deal and bit 0 picks the dealer, so the deal alternates
    // between the two hands as the count goes down.
    if (dealQueue == 0 || !DeadlinePassed(dealTime)) return;
    dealTime = ClockPlus(dealStep);
    dealerCardHidden = 1;
    const bool toDealer = (dealQueue & 1) != 0;
    uint8_t* hand = toDealer ? dealerHand : playerHand;
    const int32_t n = HandLength(hand);
    PlaySoundEffect(cardSoundBase + static_cast<ResourceNumber>(Random(5)), 0, -1,
                    PanFromScreenX(43 + cardStepX * n), soundOnce);
    if (n < handCardLimit) {
        // With dealSteer at -1, the dealer's first card is stored as the face-down frame instead
        // of being drawn.
        const int32_t card = toDealer && n == 0 && dealSteer == -1
                                 ? faceDownCard
                                 : DealCard(toDealer ? drawForDealer : drawForPlayer, dealSteer);
        AppendCard(hand, card);
    }
    // The input lock is lifted once the last queued card is dealt.
    if (--Stepped(dealQueue) == 0) inputLocked = 0;
}

void DrawHands() {
    for (int32_t k = 0; k < HandLength(dealerHand); k++) {
        const int32_t frame = k == 0 && dealerCardHidden != 0 ? faceDownCard : dealerHand[k];
        AddSprite(0, cardSprite, frame, firstCardX + cardStepX * k, dealerRowY);
    }
    const int32_t cards = HandLength(playerHand);
    int32_t firstShown = 0;
    for (int32_t k = 0; k < cards; k++) {
        int32_t frame = playerHand[k];
        // While the dealer's card is hidden, the hero's first card also shows face down, except
        // when the cursor is over it, which lets him peek.
        if (k == 0 && dealerCardHidden != 0 &&
            !Inside(firstCardX, playerRowY, firstCardX + cardWidth, playerRowY + cardRowHeight))
            frame = faceDownCard;
        if (k == 0) firstShown = frame;
        AddSprite(0, cardSprite, frame, firstCardX + cardStepX * k, playerRowY);
    }
    // A peek sound plays when the shown frame changes and peekSoundTime has passed; every change
    // restarts peekSoundTime.
    if (firstShown != shownFirstCard) {
        if (DeadlinePassed(peekSoundTime))
            PlaySoundEffect(cardPeekSound + static_cast<ResourceNumber>(Random(3)), 0, -1, peekPan,
                            soundOnce);
        peekSoundTime = gameClock;
    }
    shownFirstCard = firstShown;
}

void RulesButton() {
    if (Inside(579, 22, 614, 69)) {
        ShowLabel("BLACKJACK RULES");
        // Hovering starts the button animation once; the animation then runs to its end on its
        // own.
        if (rulesButtonFrame == 0) {
            rulesButtonFrame = 1;
            rulesButtonTime = ClockPlus(0xCCC);
        }
        // A click opens page 1 only when no page is showing, so it cannot reset a page already
        // open.
        if (leftClick && rulesPage == 0) {
            SayLine(0);
            leftClick = 0;
            rulesPage = 1;
        }
    }
    // Any frame out of range, including one set from outside, is reset to 0.
    if (rulesButtonFrame < 0 || rulesButtonFrame > rulesButtonLastFrame) rulesButtonFrame = 0;
    if (rulesButtonFrame != 0)
        StepFrames(rulesButtonTime, 0xCCC, false, [] {
            if (++rulesButtonFrame > rulesButtonLastFrame) rulesButtonFrame = 0;
            return rulesButtonFrame != 0;
        });
    AddSprite(buttonDepth, rulesButtonSprite, rulesButtonFrame, 0, -388);
}

void RulesPages() {
    if (rulesPage < 1 || rulesPage > rulesPageCount) {
        rulesPage = 0;  // a value from outside shows no page
        return;
    }
    // Each click turns the page, and a click on the last page closes it.
    if (leftClick) {
        leftClick = 0;
        SayLine(0);
        if (++rulesPage > rulesPageCount) {
            rulesPage = 0;
            return;
        }
    }
    ShowTextBox(10320, 10240, rulesPages[rulesPage - 1]);
}

void WinButton() {
    // The button only shows in easy mode, with a hand dealt, the dealer's card still hidden and
    // dealSteer at 0 or above.
    if (!easyMode || HandLength(playerHand) == 0 || dealerCardHidden == 0 || dealSteer < 0) return;
    if (Inside(524, 22, 559, 69)) {
        winButtonTarget = winButtonHovered;
        if (leftClick) {
            leftClick = 0;
            // The click only wins during the hand phase while the conversation is open: the
            // steering is cleared and the talk jumps to the won-hand position.
            if (conversation != 0 && gamblerTopicStep == phaseHand) {
                dealSteer = 0;
                dialoguePosition = handWonPosition;
                gamblerTopicStep = phaseDone;
            }
        }
    } else {
        winButtonTarget = 0;
    }
    if (winButtonFrame < 0 || winButtonFrame > winButtonHovered) winButtonFrame = 0;
    // The frame eases one step toward its target every 0x1111 units, 15 times a second.
    StepFrames(winButtonTime, 0x1111, false, [] {
        if (winButtonFrame < winButtonTarget) winButtonFrame++;
        if (winButtonFrame > winButtonTarget) winButtonFrame--;
        return true;
    });
    AddSprite(buttonDepth, winButtonSprite, winButtonFrame, 524, 22);
}

// The hero picked one of GAMBLER's stakes (here or in the talk): the others leave the table.
void StakeChosen() {
    if (chosenStake == 0) return;
    const int32_t chosen = chosenStake;
    // The choice is used up here, so each value acts only once.
    chosenStake = 0;
    if (FindStake(chosen) == nullptr) return;  // a value from outside picks nothing
    if (gamblerTopicStep != phasePlaceStakes) {
        // HALF A CARD (stake 1), chosen while GAMBLER does not know the pager lore, leads to its
        // own branch of the talk. In phase 4 the talk position stays unchanged.
        dialoguePosition =
            chosen == 1 && gamblerKnowsPagerLore == 0 ? pagerCardPosition : stakeChosenPosition;
        gamblerTopicStep = phaseDone;
    }
    for (int32_t s = 1; s <= stakeCount; s++)
        if (s != chosen && *StakeHeldByGambler(s) != 0) *StakeOnTable(s) = 0;
}

void StakeHotspots() {
    if (cursorHotspot < 1 || cursorHotspot > stakeCount) return;
    const StakeSpot& spot = stakeSpots[cursorHotspot];
    const int32_t stake = spot.stake;
    if (*StakeOnTable(stake) == 0) {
        // A hotspot whose stake is off the table is cleared, so ItemOnTable can treat the cursor
        // as over the bare table.
        cursorHotspot = 0;
        return;
    }
    ShowLabel(stake == 1 && gamblerKnowsPagerLore != 0 ? "PAGER'S CARD" : spot.label);
    if (!leftClick) return;
    const bool gamblers = *StakeHeldByGambler(stake) != 0;
    // In phase 3 a click on GAMBLER's stake chooses it; in phase 4 a click on one of the hero's
    // own stakes takes it back, if his hands are free and he does not already hold it.
    if (gamblerTopicStep == phaseChooseStake && gamblers) {
        leftClick = 0;
        chosenStake = stake;
    } else if (gamblerTopicStep == phasePlaceStakes && !gamblers && HandsFree() &&
               !HasItem(FindStake(stake)->item)) {
        leftClick = 0;
        PickUpItemFrom(FindStake(stake)->item, cursorX, cursorY);
        *StakeOnTable(stake) = 0;
    }
}

// An item used on the table itself: a stake laid down in phase 4 (the frame's last step),
// else a remark kept up three seconds longer.
void ItemOnTable() {
    // Only acts with an item held and the cursor over no stake hotspot.
    if (cursorHotspot != 0 || heldItem == 0) return;
    ShowLabel("TABLE");
    if (!leftClick) return;
    leftClick = 0;
    SayLine(0);
    const int32_t stake = StakeOfItem(heldItem);
    if (gamblerTopicStep == phasePlaceStakes && stake != 0) {
        *StakeOnTable(stake) = 1;
        heldItem = 0;
        cursorShape = 0;
        return;
    }
    SayLineId(gamblerTopicStep == phasePlaceStakes ? needThatLine : notNowLine);
    // lineStartTime is pushed three seconds ahead so the remark stays on screen longer.
    lineStartTime = ClockPlus(linesShownLonger);
}

}  // namespace

void EnterBlackjackTable(int32_t) {
    // The hero is stood down (state 0) and his held item returned before the talk starts, and the
    // table and both hands begin empty.
    sequenceActive = 1;
    inputLocked = 0;
    playerActor.state = 0;
    ReturnHeldItem();
    StartConversation(gamblerConversationId);
    for (int32_t s = 1; s <= stakeCount; s++) *StakeOnTable(s) = 0;
    ClearHands();
    dealerCardHidden = 1;
    gamblerSoundCount = 5 + Random(5);
    gamblerSoundTime = peekSoundTime = 0;
}

int32_t Scene371() {
    // Fidget runs before the conversation check, so a sound can still play on the frame the scene
    // is left.
    Fidget();
    if (conversation == 0) {
        LeaveTable();
        return 0;
    }
    DrawStakes();
    OpeningDeal();
    DrawHands();
    RulesButton();
    RulesPages();
    WinButton();
    // StakeChosen runs before the hotspots, so a stake chosen by a click is acted on in the next
    // frame.
    StakeChosen();
    StakeHotspots();
    ItemOnTable();
    return 0;
}

void RegisterBlackjackTable(SceneRegistry& registry) {
    RegisterScene(registry, blackjackScene, EnterBlackjackTable, Scene371);
}
