// GAMBLER's conversation: his greetings in the gambling room and his invitations elsewhere, the
// bet explained, and the blackjack he plays with the hero at the card table for the eight
// stakes: the stakes laid out and chosen, the deal, hit and pass, and the settlement.
#include <cstring>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/gambler_table.h"
#include "items/inventory_objects_words.h"
#include "items/preacher_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/speakers.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters_words.h"

namespace {

using namespace gambler_table;

// Scene number of the gambling room. Dispatch compares it with currentScene, and Greetings sends
// GAMBLER home to it.
constexpr int32_t gamblingRoom = 322;
// One second in clock units, so 5 * second / 2 is 163840 units, or 2.5 s.
constexpr int32_t second = 65536;
constexpr int32_t cardsPerHand = 8;
// One byte more than the eight card slots. EmptyHands clears all nine, and a full hand still ends
// with a zero byte.
constexpr int32_t handBytes = cardsPerHand + 1;
// The screen x at which card slot n lands is 43 + 79 * n. For example, the third card (n = 2) is
// panned as if at x 201.
constexpr int32_t firstCardPanX = 43, cardStepX = 79;
// CardFor picks one of this many card sounds counted from cardSoundBase.
constexpr int32_t cardSounds = 5;

// The eight stakes in table order: the item, GAMBLER owns it, the hero's choice of it at step 3.
struct Stake {
    // Item number given back to the hero when he wins the stake or keeps a spare one.
    int32_t item;
    // Points at the story word for this stake. Nonzero means GAMBLER holds the item, and Settle
    // writes 0 or 1 into it.
    int32_t* heldByGambler;
    // Dialog choice id for picking this stake. Table also uses it as the base of the line that
    // answers the choice.
    int32_t choice;
};
// Table order matters. Index 0 is the half card that StartDeal and TableMenu treat specially,
// onTable is indexed the same way, and chosenStake stores index + 1.
constexpr Stake stakes[] = {
    {itemHalfACard, &heldByGambler1, 210},    {itemRobotHand, &heldByGambler2, 220},
    {itemRolex, &heldByGambler3, 230},        {itemGoldenRing, &heldByGambler4, 240},
    {itemScrewdriver, &heldByGambler5, 250},  {itemGamblersCard, &heldByGambler6, 260},
    {itemSilverDollar, &heldByGambler7, 270}, {itemCSMModel, &heldByGambler8, 280},
};
// Loop bound over stakes and onTable; it equals the eight entries of stakes.
constexpr int32_t stakeTotal = 8;

// Choice texts by id, looked up by Offer. Several ids equal the TablePosition values, e.g. 600 is
// hit and 610 is pass.
constexpr TreeChoice gamblerChoices[] = {
    {25, "No, thank you."},
    {30, "What would we play for?"},
    {40, "Let's play."},
    {50, "Show me your stakes."},
    {210, "I'll play for that broken card."},
    {220, "I'll play for the robot hand."},
    {230, "I'll play for the watch."},
    {240, "I'll play for the golden ring."},
    {250, "I'll play for the screwdriver."},
    {260, "I'll play for the sleeping-chamber card."},
    {270, "I'll play for the silver dollar."},
    {280, "I'll play for the model."},
    {400, "Your choice. Which of mine do you want?"},
    {600, "Hit me."},
    {610, "I pass."},
    {650, "Why not?"},
    {660, "Maybe later."},
    {800, "No problem."},
    {804, "One more deal."},
    {810, "I don't know..."},
    {814, "Deal again."},
    {2010, "A broken card? You must be joking."},
    {2020, "What happened?"},
    {9020, "Why not?"},
    {9030, "Maybe later."},
};

constexpr TreeLine gamblerLines[] = {
    {7001, "Not now, friend. The cards are cooling.", nullptr},
    {11, "Drop by my table some time. I'm always in.", nullptr},
    {17, "Back for another game, friend?", nullptr},
    {21, "Well, well. A new face at my table.", "I'm only looking around."},
    {22, "Everybody looks around. Sooner or later they sit down.", "To play what?"},
    {23, "Blackjack. Just you, me and the deck. Care for a game?", nullptr},
    {26, "Pity. A man without a vice is a man without a story.", "I'll think about it."},
    {27, "Do that. The table isn't going anywhere.", nullptr},
    {31, "Nobody here has money. We play for things.", "Things?"},
    {32, "Objects. You put one on the table, I put one on the table.", "And the winner?"},
    {33, "Takes both. Here, something to start with. Now sit down.", nullptr},
    {41, "Excellent. Follow me to the table.", nullptr},
    {51, "Here are my stakes. Pick the one you want.", nullptr},
    {211, "A good choice, friend. Now your stakes, please.", nullptr},
    {221, "Your stakes, please.", nullptr},
    {231, "Your stakes, please.", nullptr},
    {241, "Your stakes, please.", nullptr},
    {251, "Your stakes, please.", nullptr},
    {261, "Your stakes, please.", nullptr},
    {271, "Your stakes, please.", nullptr},
    {281, "Your stakes, please.", nullptr},
    {291, "Your stakes, please.", nullptr},
    {401, "Good. Let's play.", nullptr},
    {411, "No stakes, no game.", nullptr},
    {421, "One more stake, please.", nullptr},
    {601, "There it is. I pass.", nullptr},
    {606, "One for you, one for me.", nullptr},
    {611, "A push. New deal, same stakes.", nullptr},
    {619, "I'll take another card.", nullptr},
    {621, "You win. Collect your bet.", nullptr},
    {631, "I win. Better luck next time.", nullptr},
    {651, "New deal.", nullptr},
    {661, "Come back any time.", nullptr},
    {801, "Another game?", nullptr},
    {811, "How about one more go?", nullptr},
    {2011, "Broken card? Such ignorance leaves me speechless.", "What do you mean?"},
    {2012, "That card is a piece of the colony's lore. Ever heard of Pager?", "No."},
    {2013, "The most glamorous man this colony ever had. That was his card.",
     "What's so special about it?"},
    {2014, "It opened everything. Every door in the place.", "Not in this state."},
    {2015, "Call it a keepsake, like a fan's autograph.", nullptr},
    {2021, "Ha! You bluffed us all, friend.", "What do you mean?"},
    {2022, "I saw right through your bluff.", "Through what?"},
    {2023, "You had the card fixed. That's what the whole affair was about.", nullptr},
    {9001, "Evening. They call me the Gambler.", "Gambler?"},
    {9002, "Cards, friend. Come to my room and find out.", nullptr},
    {9011, "Fancy a little game, friend?", nullptr},
    {9021, "That's the spirit. I'll be at my table.", nullptr},
    {9031, "Suit yourself. You know where to find me.", nullptr},
};

// The show-item answers by subject.
constexpr ItemTopic gamblerItems[] = {
    {itemHalfACard, 1},  {itemOtherHalf, 2},    {itemPagersCard, 3},  {itemGamblersCard, 4},
    {itemGoldenRing, 5}, {itemSilverDollar, 6}, {itemScrewdriver, 7}, {itemRobotHand, 8},
    {itemCSMModel, 9},   {itemRolex, 10},
};
// Answers for the topics in gamblerItems. Topic 2 has three entries, while every other topic has
// one.
constexpr TopicText gamblerItemLines[] = {
    {1, "Only sore losers rub it in, friend."},
    {2, "The other half of Pager's card? Where did you dig that up?"},
    {2, "That's my business."},
    {2, "Then mind it well. Half a legend is still a legend."},
    {3, "Pager's card, whole! Nothing I own could match a stake like that."},
    {4, "That card passed through many hands before mine."},
    {5, "A fine ring. I'd rather win it from you."},
    {6, "Silver! My one true passion."},
    {7, "A handy tool. Care to play for it?"},
    {8, "A unique piece. It tickles my interest."},
    {9, "A true collector's item."},
    {10, "A genuine one. I challenge you to gamble for it."},
};
// Fallback answer for items outside gamblerItems. GamblerTexts also exports it as a one-element
// list.
constexpr const char* collector = "Collecting assets, are we?";

// Random draw through the tree hooks. Judging by the 12 to 15 threshold below, Draw(n) gives 0 to
// n - 1.
int32_t Draw(uint32_t n) {
    return conversationTreeHooks.random(n);
}

// ---- The cards, through the hooks.

uint8_t* PlayerHand() {
    // When no hook buffer is set, a static zeroed nine-byte hand is returned, so callers never get
    // null. Writes then land in that dummy.
    static uint8_t none[handBytes];
    return conversationTreeHooks.playerHand != nullptr ? conversationTreeHooks.playerHand : none;
}

uint8_t* DealerHand() {
    static uint8_t none[handBytes];
    return conversationTreeHooks.dealerHand != nullptr ? conversationTreeHooks.dealerHand : none;
}

// Counts leading nonzero bytes, stopping at eight, because a 0 byte marks the first empty slot.
// For example, {5, 10, 0, ...} gives 2.
int32_t CardsIn(const uint8_t* hand) {
    int32_t n = 0;
    while (n < cardsPerHand && hand[n] != 0) n++;
    return n;
}

void EmptyHands() {
    std::memset(PlayerHand(), 0, handBytes);
    std::memset(DealerHand(), 0, handBytes);
}

// who is 0 for the hero, 1 for the dealer, and 2 asks AtPosition for the round's outcome. Without
// the hook the result is 0, which AtPosition treats as a push.
int32_t DrawCard(int32_t who) {
    return conversationTreeHooks.dealCard != nullptr
               ? conversationTreeHooks.dealCard(who, dealSteer)
               : 0;
}

// A card for the hero (0) or the dealer (1), with its sound from the place it lands.
void CardFor(int32_t who) {
    // n is counted before the card is appended, so it is the new card's slot index. That sets
    // where the sound is panned.
    uint8_t* hand = who == 0 ? PlayerHand() : DealerHand();
    const int32_t n = CardsIn(hand);
    PlaySoundEffect(cardSoundBase + static_cast<ResourceNumber>(Draw(cardSounds)), 0, -1,
                    PanFromScreenX(firstCardPanX + cardStepX * n), soundOnce);
    const int32_t card = DrawCard(who);
    // Without appendCard the hand stays unchanged, even though a card was drawn and its sound
    // played.
    if (conversationTreeHooks.appendCard != nullptr) conversationTreeHooks.appendCard(hand, card);
}

// The dealer takes a card below his threshold: 22 for the hero's luck (till he is bust), 18 for
// his own, else 12 to 15 drawn anew.
bool DealerTakesCard() {
    // For example, with dealSteer 0 and Draw(4) giving 2, the threshold is 14.
    const int32_t threshold = dealSteer > 0 ? 22 : dealSteer < 0 ? 18 : 12 + Draw(4);
    int32_t hard = 0, soft = 0;
    if (conversationTreeHooks.getHandValue != nullptr)
        conversationTreeHooks.getHandValue(DealerHand(), &hard, &soft);
    // A busted soft total falls back to the hard total. With hard 12, soft 22 and a threshold of
    // 18, he takes a card. Without getHandValue both stay 0, so he always takes one.
    return soft < threshold || (soft > 21 && hard < threshold);
}

// ---- The stakes.

int32_t StakesOfGambler() {
    // Counts the stakes whose story word marks them as GAMBLER's.
    int32_t n = 0;
    for (const Stake& s : stakes) n += *s.heldByGambler != 0 ? 1 : 0;
    return n;
}

// Topic 50: two to four of his stakes on the table, from the last in table order.
void LayOutStakes() {
    // If he owns at least 7 stakes, 4 are laid out, 6 gives 3, and fewer gives 2. With 8 owned,
    // indices 7, 6, 5 and 4 are marked. If he owns only one, the loop runs out after marking it.
    EmptyHands();
    const int32_t owned = StakesOfGambler();
    int32_t left = owned >= 7 ? 4 : owned == 6 ? 3 : 2;
    for (int32_t s = stakeTotal - 1; s >= 0 && left > 0; s--) {
        if (*stakes[s].heldByGambler == 0) continue;
        onTable[s] = 1;
        left--;
    }
}

// Position 400: no game without two stakes of the hero while he has more to give; with
// several on the table the first plays and the others go back to him.
void CheckHeroStakes() {
    // Counts the hero's stakes on the table: those marked onTable that GAMBLER does not hold.
    int32_t onIt = 0;
    for (int32_t s = 0; s < stakeTotal; s++)
        if (*stakes[s].heldByGambler == 0 && onTable[s] != 0) onIt++;
    // The count from CountOwnedItemGroup decides whether the hero could still add stakes. With one
    // stake and none left to give, the game goes ahead.
    const int32_t left = CountOwnedItemGroup();
    if (onIt == 0 && left > 0) {
        dialoguePosition = noStakes;
        return;
    }
    if (onIt == 1 && left > 0) {
        dialoguePosition = secondStake;
        return;
    }
    // Keeps only the lowest-index hero stake on the table. For example, with stakes at 2 and 7,
    // index 7 goes back to the inventory and off the table.
    bool first = true;
    for (int32_t s = 0; s < stakeTotal; s++) {
        if (*stakes[s].heldByGambler != 0 || onTable[s] == 0) continue;
        if (!first) {
            AddInventoryItem(stakes[s].item);
            onTable[s] = 0;
        }
        first = false;
    }
}

// Line 401 ends: the opening deal starts, its luck decided.
void StartDeal() {
    // Reset to 0 so the next Shuffle draws a fresh sound count for this deal.
    gamblerSoundCount = 0;
    showItemBlocked = 0;
    nextDialogueTime = DialogDeadline(2 * second);
    inputLocked = 1;
    EmptyHands();
    // Four cards are queued for the opening deal, and the hands are emptied just before.
    dealQueue = 4;
    // dealSteer > 0 favours the hero, < 0 favours GAMBLER, and 0 is fair (see DealerTakesCard). At
    // 1 or fewer owned stakes he is favoured, at 7 or more the hero is, and a held shift favours
    // the hero only if nothing else has steered.
    dealSteer = 0;
    const int32_t owned = StakesOfGambler();
    if (owned <= 1) dealSteer = -1;
    if (owned >= 7) dealSteer = 1;
    if (shiftHeld != 0 && dealSteer == 0) dealSteer = 1;
    if (onTable[0] != 0) {
        // The half card: the first two deals are his, the third the hero's, then fair.
        gamblerHalfCardDeals++;
        if (dealSteer == 0 && easyMode == 0) {
            if (gamblerHalfCardDeals < 3) dealSteer = -1;
            if (gamblerHalfCardDeals == 3) dealSteer = 1;
        }
    } else if (dealSteer == 0) {
        gamblerDealCount++;
        // Deals 1, 6, 11 and so on favour GAMBLER. In easy mode the override below makes every
        // deal after the second fair, so only deal 1 stays steered.
        if (gamblerDealCount % 5 == 1) dealSteer = -1;
        if (easyMode != 0 && gamblerDealCount > 2) dealSteer = 0;
    }
    // Undoes the open, frozen inventory panel that TableMenu set when stakes were placed.
    inventoryPanelState = 0;
    inventoryFrozen = 0;
}

// The stakes on the table go to the hero (won) or to GAMBLER (lost).
void Settle(bool heroWon) {
    // A win clears GAMBLER's ownership and puts every stake on the table, from both sides, into
    // the inventory. A loss marks each one as his. Either way the table is cleared.
    for (int32_t s = 0; s < stakeTotal; s++) {
        if (onTable[s] == 0) continue;
        *stakes[s].heldByGambler = heroWon ? 0 : 1;
        onTable[s] = 0;
        if (heroWon) AddInventoryItem(stakes[s].item);
    }
}

// What the table does at a position before its line.
void AtPosition() {
    // Runs before Table plays any line, so rewriting dialoguePosition here decides which line
    // answers the hero's choice.
    switch (dialoguePosition) {
        case pagerCardClicked:
            dialoguePosition = pagerCardLore;
            break;
        case heroStakes:
            CheckHeroStakes();
            break;
        case hit:
            if (CardsIn(PlayerHand()) < cardsPerHand) CardFor(0);
            if (CardsIn(DealerHand()) < cardsPerHand && DealerTakesCard()) {
                dialoguePosition = dealerDrew;
                CardFor(1);
            }
            break;
        case pass:
            if (CardsIn(DealerHand()) < cardsPerHand && DealerTakesCard()) {
                dialoguePosition = dealerDraws;
                CardFor(1);
                break;
            }
            dealerCardHidden = 0;
            switch (DrawCard(2)) {
                case 1:
                    dialoguePosition = heroWins;
                    break;
                case 2:
                    dialoguePosition = gamblerWins;
                    break;
                default:
                    break;  // the push's own line
            }
            break;
        case payout:
            Settle(true);
            break;
        case payoutAgain:
            Settle(true);
            dialoguePosition = stakeOffer;
            break;
        case loss:
            Settle(false);
            break;
        case lossAgain:
            Settle(false);
            dialoguePosition = stakeOffer;
            break;
        default:
            break;
    }
}

// ---- The menus.

void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(gamblerChoices, id));
}

void Shuffle() {
    // Draws 5 to 9 only when the count is 0. StartDeal and the hand reset it, so it is drawn once
    // per round.
    if (gamblerSoundCount == 0) gamblerSoundCount = 5 + Draw(5);
}

void TableMenu() {
    switch (gamblerTopicStep) {
        case stepInvited:
            Shuffle();
            showItemBlocked = 0;
            conversationMenuUp = 1;
            Offer(stakeOffer);
            break;
        case stepChooseStake:
            Shuffle();
            // Phase 3 records that stakes were just chosen. stepPlaceStakes opens and freezes the
            // inventory only on that first entry, not when 410 or 420 return there.
            gamblerStakePhase = 3;
            for (int32_t s = 0; s < stakeTotal; s++) {
                if (onTable[s] == 0) continue;
                // Until the lore is known, the half card is offered as 2010 ("A broken card?...")
                // instead of its 210 choice. The lore then picks it through Table.
                Offer(s == 0 && gamblerKnowsPagerLore == 0 ? pagerCardLore : stakes[s].choice);
            }
            break;
        case stepPlaceStakes:
            conversationMenuUp = 1;
            showItemBlocked = 1;
            if (gamblerStakePhase == 3) {
                inventoryPanelState = 1;
                inventoryFrozen = 1;
            }
            gamblerStakePhase = 4;
            Offer(heroStakes);
            break;
        case stepHand:
            // Hit is offered only while the hero's hand has a free slot, matching AtPosition's
            // check.
            if (CardsIn(PlayerHand()) < cardsPerHand) Offer(hit);
            Offer(pass);
            break;
        case stepAnotherGame:
            conversationMenuUp = 1;
            Offer(650);
            Offer(660);
            break;
        case stepHeroWon:
            conversationMenuUp = 1;
            Offer(payout);
            Offer(payoutAgain);
            break;
        case stepGamblerWon:
            conversationMenuUp = 1;
            Offer(loss);
            Offer(lossAgain);
            break;
        default:
            break;
    }
}

void Dispatch() {
    switch (gamblerTopicStep) {
        case 0:
            if (currentScene != gamblingRoom && dialoguePosition == 0) {
                gamblerTopicStep = -1;
                dialoguePosition = 10;
            }
            break;
        case 1:
            conversationMenuUp = 1;
            // Offers 30 ("What would we play for?") until the bet is explained, then 40 ("Let's
            // play.").
            Offer(gamblerBetExplained == 0 ? 30 : 40);
            Offer(25);
            AddDialogChoice(showObjectChoice, showObjectText);
            break;
        case 9000:
            conversationMenuUp = 1;
            Offer(9020);
            Offer(9030);
            break;
        case 11:
            if (gamblerTopicFixedCard == 1) Offer(2020);
            break;
        default:
            TableMenu();
            break;
    }
}

// ---- The topics.

void Topic(int32_t base, int32_t last) {
    // Plays GAMBLER's lines from base to last with speaker colour 12.
    SayTopic(gamblerLines, base, last, DialogLineColonyCharacter12);
}

// Off to the card table once the talk has ended (the gambling room's script fades there).
void ToTheTable() {
    // Locks input and sets the game state that the gambling room's script acts on.
    sequenceActive = 1;
    inputLocked = 1;
    gamblerGameState = 1;
}

void GiveUnlessOwned(int32_t item) {
    if (HasItem(item) == 0) AddInventoryItem(item);
}

void Greetings() {
    Topic(10, 11);
    EndTalkAt(0);
    Topic(16, 17);
    GotoTopicStep(1);
    Topic(20, 23);
    GotoTopicStep(1);
    Topic(25, 27);
    EndTalkAt(0);
    Topic(30, 33);
    if (EndTalkAt(stepInvited)) {
        // His first stakes for the hero: the watch and the model, unless he has them.
        GiveUnlessOwned(itemRolex);
        GiveUnlessOwned(itemCSMModel);
        gamblerBetExplained = 2;
        ToTheTable();
    }
    Topic(40, 41);
    if (EndTalkAt(stepInvited)) ToTheTable();
    Topic(2020, 2023);
    if (EndTalkAt(0)) {
        gamblerTopicFixedCard++;
        gamblerNextMoveTime = 0;
    }
    Topic(9000, 9002);
    if (EndTalkAt(-1)) gamblerAcquaintanceLevel = 1;
    Topic(9010, 9011);
    GotoTopicStep(9000);
    Topic(9020, 9021);
    // Accepting the invitation sends him walking home to the gambling room.
    if (EndTalkAt(-1)) {
        gamblerNextMoveTime = -1;
        gamblerDestination = gamblingRoom;
        gamblerGoesHome = 1;
    }
    Topic(9030, 9031);
    EndTalkAt(-1);
}

// A line of the table that ends at `step` with a wait of `wait` clock units (0 none); true when
// it acts.
bool TableLine(int32_t base, int32_t step, int32_t wait = 0) {
    // Plays lines base and base + 1. For example, TableLine(hit, ...) plays 600 to 601, and a wait
    // of 5 * second / 2 delays the next line by 2.5 s.
    Topic(base, base + 1);
    if (!GotoTopicStep(step)) return false;
    if (wait != 0) nextDialogueTime = DialogDeadline(wait);
    return true;
}

void Table() {
    AtPosition();
    if (TableLine(stakeOffer, stepChooseStake)) LayOutStakes();
    for (int32_t s = 0; s < stakeTotal; s++)
        if (TableLine(stakes[s].choice, stepPlaceStakes)) chosenStake = s + 1;
    TableLine(290, stepPlaceStakes);
    Topic(pagerCardLore, 2015);
    // After the half card's lore (2010 to 2015) the half card is chosen as stake 1, the lore is
    // marked known, and a topic word of the preacher's tree is raised.
    if (GotoTopicStep(stepPlaceStakes)) {
        gamblerTopicPagerCard = 2;
        chosenStake = 1;
        gamblerKnowsPagerLore = 1;
        RaiseToOffered(preacherTopicEscape);
    }
    if (TableLine(heroStakes, stepHand)) StartDeal();
    TableLine(noStakes, stepPlaceStakes);
    TableLine(secondStake, stepPlaceStakes);
    TableLine(hit, stepHand, 5 * second / 2);
    TableLine(dealerDrew, stepHand, 5 * second / 2);
    if (TableLine(pass, stepHand, second / 2)) {
        inputLocked = 1;
        EmptyHands();
        dealQueue = 4;
    }
    TableLine(dealerDraws, stepHand, 2 * second);
    TableLine(heroWins, stepHeroWon);
    TableLine(gamblerWins, stepGamblerWon);
    // Accepting another game clears the hands and returns to step 2, where stakes are offered
    // again.
    if (TableLine(650, stepInvited, 3 * second / 2)) EmptyHands();
    Topic(660, 661);
    EndTalkAt(0);
    TableLine(payout, stepAnotherGame);
    TableLine(loss, stepAnotherGame);
}

}  // namespace

// Order matters. Dispatch builds the menu for the current step, the brush-off and show-item
// answers come next, and then greetings and the table, whose AtPosition must run before any table
// line.
void GamblerConversation() {
    Dispatch();
    RunBrushOff(&gamblerTopicStep, DialogLineColonyCharacter12,
                FindTreeLine(gamblerLines, 7001).line);
    ShowItemAnswers(gamblerItems, gamblerItemLines, DialogLineColonyCharacter12, collector);
    Greetings();
    Table();
}

// The third, empty slot has no counterpart in this tree. The collector line is passed as a
// one-element span.
TreeTexts GamblerTexts() {
    return {gamblerLines, gamblerChoices, {}, gamblerItemLines, {&collector, 1}};
}
