// Scene 371, GAMBLER's blackjack table: one hand played through his conversation, from the
// stakes to the settlement; then, from a stand-in of his conversation, the deal, the peek,
// GAMBLER's fidgeting, the rules, the easy game's win button, the stakes picked and placed, and
// getting up from the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "platform/window.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/lines_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/sentence_line.h"
#include "scenes/colony/blackjack_table_words.h"
#include "scenes/colony/card_game.h"
#include "scenes/colony/colony_characters.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/colony_narration.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

constexpr int32_t clickGuardFrames = 35;  // the conversation swallows clicks for a second

ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}

struct Table : ColonyGame {
    Table(int32_t phase, int32_t deal = 0, int32_t steer = 0) : ColonyGame({371}) {
        InstallGamblerConversationStub(phase, deal, steer);
    }
    void Sit() {
        EnterScene(371, {}, 322);
        RunFrames(clickGuardFrames);
    }
};

// A hand for the SILVER DOLLAR against the watch, through GAMBLER's own conversation: his
// stakes laid out, one picked, the hero's two laid down and one kept, the deal, a hit, passes
// until the dealer stands, then the settlement and getting up.
TEST(BlackjackTable, AHandPlayedThroughGamblersConversation) {
    struct Case {
        const char* what;
        int32_t shift;  // held at the deal's start: the hero's luck
        int32_t step, settle;
        int32_t ownedAfter;  // heldByGambler of both stakes after the settlement
    };
    // The first counted deal goes against the hero; Shift gives him the luck instead, and the
    // dealer then draws until he is bust.
    for (const Case& c : {Case{"Shift held", 1, 7, 800, 0}, Case{"the first deal", 0, 8, 810, 1}}) {
        SCOPED_TRACE(c.what);
        ColonyGame game({371});
        ASSERT_NE(conversationTreeHooks.dealCard, nullptr);
        ConversationDriver talk(game);
        for (int32_t s = 1; s <= 8; s++) {
            *StakeHeldByGambler(s) = s == 1 || s == 4 || s == 6 || s == 7 ? 1 : 0;
            *StakeOnTable(s) = 0;
        }
        gamblerDealCount = 0;
        AddInventoryItem(itemRolex);
        AddInventoryItem(itemCSMModel);
        gamblerTopicStep = 2;
        game.EnterScene(371, {}, 322);
        ASSERT_EQ(conversation, gamblerConversationId);

        // His stakes: the GAMBLER'S CARD and the SILVER DOLLAR; the hero picks the dollar.
        talk.AwaitChoice(50);
        talk.Choose(50);
        talk.AwaitChoice(270);
        EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{260, 270}));
        talk.Choose(270);
        // The hero lays down the watch and the model; GAMBLER keeps the watch.
        talk.AwaitChoice(400);
        for (int32_t item : {itemRolex, itemCSMModel}) {
            game.Hold(item);
            game.ClickAt(600, 300);
            ASSERT_EQ(heldItem, 0);
        }
        EXPECT_EQ(*StakeOnTable(6), 0);
        EXPECT_EQ(*StakeOnTable(7), 1);
        if (c.shift != 0) game.PressKey(vkShift, 0, false);
        talk.Choose(400);

        // The deal, then a hit below 17, as a player would: the hero holds three cards.
        talk.AwaitChoice(600);
        if (c.shift != 0) game.PressKey(vkShift);
        EXPECT_EQ(dealSteer, c.shift != 0 ? 1 : -1);
        EXPECT_EQ(dealQueue, 0);
        EXPECT_EQ(HandLength(playerHand), 2);
        EXPECT_EQ(HandLength(dealerHand), 2);
        int32_t cards = 2;
        if (BestHandValue(playerHand) < 17) {
            talk.Choose(600);
            cards = 3;
        }
        talk.AwaitChoice(610);
        EXPECT_EQ(HandLength(playerHand), cards);
        // Passes until the dealer stands and the hand is settled, with no push's new deal.
        for (int n = 0; n < 8; n++) {
            talk.Choose(610);
            const int32_t next = talk.AwaitOneOf({610, 800, 810});
            ASSERT_EQ(HandLength(playerHand), cards) << "a new deal";
            if (next != 610) break;
        }
        talk.AwaitChoice(c.settle);
        EXPECT_EQ(gamblerTopicStep, c.step);
        EXPECT_EQ(dealerCardHidden, 0);
        EXPECT_NE(dealerHand[0], faceDownCard);
        if (c.shift != 0) {
            EXPECT_GT(BestHandValue(dealerHand), 21);
        }

        // The settlement moves both stakes off the table to the winner.
        talk.Choose(c.settle);
        talk.AwaitChoice(660);
        for (int32_t s : {3, 7}) {
            EXPECT_EQ(*StakeHeldByGambler(s), c.ownedAfter) << s;
            EXPECT_EQ(*StakeOnTable(s), 0) << s;
        }
        EXPECT_EQ(HasItem(itemRolex) != 0, c.ownedAfter == 0);
        EXPECT_EQ(HasItem(itemSilverDollar) != 0, c.ownedAfter == 0);
        EXPECT_NE(HasItem(itemCSMModel), 0);

        // "Maybe later": the talk ends and the hero is back in the gambling room.
        talk.Choose(660);
        for (int n = 0; n < 600 && conversation != 0; n++) talk.Click();
        ASSERT_EQ(conversation, 0);
        game.RunFrames(2);
        ASSERT_FALSE(game.sceneChanges.empty());
        EXPECT_EQ(game.sceneChanges.back().to, 322);
        RemoveInventoryItem(itemRolex);
        RemoveInventoryItem(itemCSMModel);
        RemoveInventoryItem(itemSilverDollar);
    }
}

TEST(BlackjackTable, SittingDownStartsTheTalkWithAnEmptyTable) {
    Table game(2);
    for (int32_t& s : onTable) s = 1;
    AppendCard(playerHand, 5);
    AppendCard(dealerHand, 7);
    game.EnterScene(371, {}, 322);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(conversation, gamblerConversationId);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    for (int32_t s : onTable) EXPECT_EQ(s, 0);
    EXPECT_EQ(HandLength(playerHand), 0);
    EXPECT_EQ(HandLength(dealerHand), 0);
    EXPECT_EQ(dealerCardHidden, 1);
    // The count the enter case drew, less the sounds of the entering frame.
    const auto played = game.SoundsIn(Res(gamblerShortSound), 3).size();
    EXPECT_GE(gamblerSoundCount + static_cast<int32_t>(played), 5);
    EXPECT_LE(gamblerSoundCount + static_cast<int32_t>(played), 9);
}

TEST(BlackjackTable, TheOpeningDealGoesHeroDealerHeroDealer) {
    Table game(5, 4, 0);
    game.EnterScene(371, {}, 322);
    game.RunUntil([] { return dealQueue == 0; }, 100, "the deal");
    const auto dealt = game.SoundsIn(Res(cardSoundBase), 5);
    ASSERT_EQ(dealt.size(), 4u);
    const int32_t pans[] = {-9475, -9475, -2475, -2475};
    for (size_t k = 0; k < 4; k++) {
        EXPECT_EQ(dealt[k].pan, pans[k]) << k;
        if (k > 0) {  // 32768 units at 33 ms a frame
            EXPECT_GE(dealt[k].frame - dealt[k - 1].frame, 15);
            EXPECT_LE(dealt[k].frame - dealt[k - 1].frame, 16);
        }
    }
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(HandLength(playerHand), 2);
    EXPECT_EQ(HandLength(dealerHand), 2);
    EXPECT_NE(dealerHand[0], faceDownCard);

    // The rows: dealer from (8, 24), hero from (8, 340), 79 apart; both first cards show
    // their backs while the cursor is away.
    game.Hover(320, 240);
    auto cards = game.SpritesDrawn(Res(cardSprite));
    ASSERT_EQ(cards.size(), 4u);
    std::sort(cards.begin(), cards.end(), [](const DLREC& a, const DLREC& b) {
        return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
    });
    const int xs[] = {8, 87, 8, 87}, ys[] = {24, 24, 340, 340};
    for (size_t k = 0; k < 4; k++) {
        EXPECT_EQ(cards[k].x1, xs[k]);
        EXPECT_EQ(cards[k].y1, ys[k]);
        EXPECT_EQ(cards[k].Z, 0);
    }
    EXPECT_EQ(cards[0].fr, faceDownCard);
    EXPECT_EQ(cards[2].fr, faceDownCard);
    EXPECT_EQ(cards[3].fr, playerHand[1]);

    // Peeking at the first card shows it, and each change plays a peek sound.
    game.ClearRecords();
    game.Hover(40, 380);
    cards = game.SpritesDrawn(Res(cardSprite));
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [](const DLREC& r) {
        return r.y1 == 340 && r.x1 == 8 && r.fr == playerHand[0];
    }));
    game.Hover(320, 240);
    const auto peeks = game.SoundsIn(Res(cardPeekSound), 3);
    ASSERT_EQ(peeks.size(), 2u);
    for (const RecordedSound& s : peeks) EXPECT_EQ(s.pan, -10000);
}

TEST(BlackjackTable, AgainstTheHeroTheDealersFirstCardLiesFaceDown) {
    Table game(5, 4, -1);
    game.EnterScene(371, {}, 322);
    game.RunUntil([] { return dealQueue == 0; }, 100, "the deal");
    EXPECT_EQ(dealerHand[0], faceDownCard);
    EXPECT_NE(dealerHand[1], faceDownCard);
}

TEST(BlackjackTable, GamblerFidgetsInRunsOfShortSoundsAndOneOrTwoLongOnes) {
    Table game(2);
    game.EnterScene(371, {}, 322);
    game.RunFrames(60 * 1000 / 33);
    std::vector<bool> kinds;  // true short
    std::vector<int> frames;  // the frame each sound played in
    for (const RecordedSound& s : game.sounds) {
        if (s.sound >= Res(gamblerShortSound) && s.sound < Res(gamblerShortSound) + 3)
            kinds.push_back(true);
        else if (s.sound >= Res(gamblerLongSound) && s.sound < Res(gamblerLongSound) + 6)
            kinds.push_back(false);
        else
            continue;
        frames.push_back(s.frame);
    }
    // Within a run of short sounds the next comes 1 s + up to 1/2 s later; before and after a
    // long one 2 s + up to 1 s (frames of 33 ms: 30-47 and 60-92).
    for (size_t k = 1; k < kinds.size(); k++) {
        SCOPED_TRACE(k);
        const int gap = frames[k] - frames[k - 1];
        if (kinds[k] && kinds[k - 1]) {
            EXPECT_GE(gap, 30);
            EXPECT_LE(gap, 47);
        } else {
            EXPECT_GE(gap, 60);
            EXPECT_LE(gap, 92);
        }
    }
    std::vector<std::pair<bool, int>> runs;
    for (bool k : kinds) {
        if (runs.empty() || runs.back().first != k)
            runs.push_back({k, 1});
        else
            runs.back().second++;
    }
    ASSERT_GE(runs.size(), 4u);
    EXPECT_TRUE(runs.front().first);
    for (size_t i = 0; i + 1 < runs.size(); i++) {  // the last run may still go on
        SCOPED_TRACE(i);
        if (runs[i].first) {
            EXPECT_GE(runs[i].second, 5);
            EXPECT_LE(runs[i].second, 9);
        } else {
            EXPECT_GE(runs[i].second, 1);
            EXPECT_LE(runs[i].second, 2);
        }
    }
}

TEST(BlackjackTable, TheRulesTurnThreePagesAndTheFourthClickClosesThem) {
    Table game(2);
    game.Sit();
    game.Hover(590, 40);
    EXPECT_TRUE(game.Drew("BLACKJACK RULES"));
    EXPECT_EQ(rulesButtonFrame, 1);
    for (int32_t page : {1, 2, 3, 0}) {
        game.ClickAt(590, 40);
        EXPECT_EQ(rulesPage, page);
        if (page == 1) {
            game.RunFrames(1);
            EXPECT_TRUE(NarrationCentred(game, "Get closer to 21")) << "a page in the middle";
        }
    }
    // The button's animation: frames 1-29 at 1/20 s, then idle; drawn at (0, -388).
    game.Hover(320, 240);
    game.RunUntil([] { return rulesButtonFrame == 0; }, 60, "the button to rest");
    game.RunFrames(1);
    const auto button = game.SpritesDrawn(Res(rulesButtonSprite));
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].Z, 9899);
    EXPECT_EQ(button[0].fr, 0);
}

TEST(BlackjackTable, ARulesPageFromASaveOutsideOneToThreeShowsNothing) {
    Table game(2);
    game.Sit();
    rulesPage = 7;
    game.RunFrames(1);
    EXPECT_EQ(rulesPage, 0);
}

TEST(BlackjackTable, TheEasyGamesButtonWinsTheHand) {
    struct Case {
        const char* what;
        int32_t steer;
        bool button;
    };
    for (const Case& c : {Case{"fair", 1, true}, Case{"against the hero", -1, false}}) {
        SCOPED_TRACE(c.what);
        Table game(5, 4, c.steer);
        easyMode = 1;
        game.EnterScene(371, {}, 322);
        game.RunUntil([] { return dealQueue == 0; }, 100, "the deal");
        game.RunFrames(clickGuardFrames);
        game.Hover(540, 40);
        EXPECT_EQ(game.SpritesDrawn(Res(winButtonSprite)).empty(), !c.button);
        if (c.button) {
            // Hovered, it moves a frame every 1/15 s up to frame 4: 13107 units after its
            // first step, some 6 to 7 frames of 33 ms.
            int frames = 1;
            while (winButtonFrame < 4 && frames < 40) {
                game.RunFrames(1);
                ++frames;
            }
            EXPECT_EQ(winButtonFrame, 4);
            EXPECT_GE(frames, 6);
            EXPECT_LE(frames, 8);
            const auto drawn = game.SpritesDrawn(Res(winButtonSprite));
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].fr, 4);
            EXPECT_EQ(drawn[0].Z, 9899);
        }
        game.ClickAt(540, 40);
        if (c.button) {
            EXPECT_EQ(dealSteer, 0);
            EXPECT_EQ(dialoguePosition, 620);
            EXPECT_EQ(gamblerTopicStep, -1);
        } else {
            EXPECT_EQ(dialoguePosition, 10);
            EXPECT_EQ(gamblerTopicStep, 5);
        }
    }
    // No cards, no button.
    Table game(5);
    easyMode = 1;
    game.Sit();
    EXPECT_TRUE(game.SpritesDrawn(Res(winButtonSprite)).empty());
    easyMode = 0;
}

TEST(BlackjackTable, PickingOneOfGamblersStakes) {
    struct Case {
        int zone;
        int32_t stake, position;
    };
    for (const Case& c : {Case{3, 1, 2000}, Case{4, 4, 290}}) {
        SCOPED_TRACE(c.zone);
        Table game(3);
        game.Sit();
        onTable[0] = onTable[3] = onTable[6] = 1;  // HALF A CARD, GOLDEN RING, SILVER DOLLAR
        game.ClickHotspot(c.zone);
        EXPECT_EQ(chosenStake, c.stake);
        game.RunFrames(1);
        EXPECT_EQ(dialoguePosition, c.position);
        EXPECT_EQ(gamblerTopicStep, -1);
        EXPECT_EQ(chosenStake, 0);
        for (int32_t s = 1; s <= 8; s++) EXPECT_EQ(onTable[s - 1], s == c.stake ? 1 : 0) << s;
    }
    Table game(3);
    game.Sit();
    onTable[0] = 1;
    gamblerKnowsPagerLore = 1;
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(371, 2, 3, &x, &y));
    game.Hover(x, y);
    EXPECT_TRUE(game.Drew("PAGER'S CARD"));
    // A stake off the table is no hotspot.
    onTable[0] = 0;
    game.Hover(x + 1, y);
    EXPECT_FALSE(game.Drew("CARD"));
    gamblerKnowsPagerLore = 0;
}

TEST(BlackjackTable, AStakeNumberFromASaveOutsideOneToEightPicksNothing) {
    Table game(3);
    game.Sit();
    onTable[0] = onTable[3] = 1;
    chosenStake = 12;
    game.RunFrames(1);
    EXPECT_EQ(chosenStake, 0);
    EXPECT_EQ(dialoguePosition, 10);
    EXPECT_EQ(gamblerTopicStep, 3);
    EXPECT_EQ(onTable[0], 1);
    EXPECT_EQ(onTable[3], 1);
}

TEST(BlackjackTable, TheHerosStakesGoOnTheTableOnlyWhenAskedFor) {
    {
        Table game(4);
        game.Sit();
        // A stake item laid on the table.
        game.Hold(itemRolex);
        game.ClickAt(600, 300);
        EXPECT_EQ(onTable[2], 1);
        EXPECT_EQ(heldItem, 0);
        // Anything else: "I need that."
        game.Hold(itemBlade);
        game.ClickAt(600, 300);
        ASSERT_FALSE(game.lines.empty());
        EXPECT_EQ(game.lines.back().value, 0x100411);
        EXPECT_EQ(heldItem, itemBlade);
        heldItem = cursorShape = 0;
        // A click on his own stake takes it back into the hand.
        game.RunFrames(5);
        game.ClickHotspot(1);
        EXPECT_EQ(onTable[2], 0);
        EXPECT_EQ(movingItem, itemRolex);
    }

    // Outside phase 4 the ROLEX stays in hand: "Later.", kept up three seconds longer.
    Table later(5);
    later.Sit();
    later.Hold(itemRolex);
    sentenceText.clear();
    later.Hover(600, 300);
    const size_t on = sentenceText.rfind(" ON ");  // "USE <item> ON TABLE"
    ASSERT_NE(on, std::string::npos) << sentenceText;
    EXPECT_EQ(sentenceText.substr(on + 4), "TABLE");
    later.ClickAt(600, 300);
    EXPECT_EQ(onTable[2], 0);
    EXPECT_EQ(heldItem, itemRolex);
    ASSERT_FALSE(later.lines.empty());
    EXPECT_EQ(later.lines.back().value, 0x100412);
    // Its first box sets its reading time; said again while it shows, it keeps the start three
    // seconds ahead.
    later.ClickAt(600, 300);
    EXPECT_EQ(currentLine, 0x100412);
    EXPECT_GT(GameTimeDiff(lineStartTime, gameClock), 3 * 65536 - 3 * 2200);
    EXPECT_LE(GameTimeDiff(lineStartTime, gameClock), 3 * 65536);
    heldItem = cursorShape = 0;
}

TEST(BlackjackTable, GettingUpTakesHackerOutWithTheHalfCard) {
    for (int32_t topic : {0, 2}) {
        SCOPED_TRACE(topic);
        Table game(2);
        game.Sit();
        PutCharacterInScene(hackerCharacter, 315, 1);  // held there, so he does not roam
        AddInventoryItem(itemHalfACard);
        gamblerTopicPagerCard = topic;
        EndConversation();
        game.RunFrames(2);
        ASSERT_FALSE(game.sceneChanges.empty());
        EXPECT_EQ(game.sceneChanges.back().to, 322);
        EXPECT_EQ(hackerScene, topic == 0 ? 0 : 315);
        EXPECT_EQ(hackerState, topic == 0 ? 0 : -1);
        RemoveInventoryItem(itemHalfACard);
    }
}

TEST(BlackjackTable, EachStakeLiesOnTheTableWithItsOwnPicture) {
    // Stakes 1-8 (HALF A CARD, ROBOT HAND, ROLEX, GOLDEN RING, SCREWDRIVER, GAMBLER'S CARD,
    // SILVER DOLLAR, C.S.M. MODEL) show the frames 3, 8, 1, 4, 2, 7, 6 and 5 of 371.7.1 at
    // depth 9900.
    const int32_t frames[] = {3, 8, 1, 4, 2, 7, 6, 5};
    Table game(3);
    game.Sit();
    for (int32_t stake = 1; stake <= 8; stake++) {
        SCOPED_TRACE("stake " + std::to_string(stake));
        for (int32_t k = 0; k < 8; k++) onTable[k] = k + 1 == stake ? 1 : 0;
        game.RunFrames(1);
        const auto drawn = game.SpritesDrawn(Res(stakesPicture));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].fr, frames[stake - 1]);
        EXPECT_EQ(drawn[0].Z, 9900);
    }
}

TEST(BlackjackTable, TheCornersOfThePeekAndOfTheButtons) {
    struct Point {
        int x, y;
        bool in;
    };
    Table game(5, 4, 1);
    easyMode = 1;
    game.EnterScene(371, {}, 322);
    game.RunUntil([] { return dealQueue == 0; }, 100, "the deal");
    game.RunFrames(clickGuardFrames);
    // The hero's first card shows while the cursor lies within x 8-78, y 340-435.
    for (const Point& p : {Point{8, 340, true}, Point{78, 435, true}, Point{7, 380, false},
                           Point{79, 380, false}, Point{40, 339, false}, Point{40, 436, false}}) {
        game.Hover(p.x, p.y);
        const auto cards = game.SpritesDrawn(Res(cardSprite));
        const bool shown = std::any_of(cards.begin(), cards.end(), [](const DLREC& r) {
            return r.y1 == 340 && r.x1 == 8 && r.fr == playerHand[0];
        });
        EXPECT_EQ(shown, p.in) << p.x << ", " << p.y;
    }
    // The win button answers within x 524-559, y 22-69.
    for (const Point& p : {Point{524, 22, true}, Point{559, 69, true}, Point{523, 40, false},
                           Point{560, 40, false}, Point{540, 21, false}, Point{540, 70, false}}) {
        game.Hover(p.x, p.y);
        EXPECT_EQ(winButtonTarget, p.in ? 4 : 0) << p.x << ", " << p.y;
    }
    // The rules button within x 579-614, y 22-69.
    for (const Point& p : {Point{579, 22, true}, Point{614, 69, true}, Point{578, 40, false},
                           Point{615, 40, false}, Point{600, 21, false}, Point{600, 70, false}}) {
        sentenceText.clear();
        game.Hover(p.x, p.y);
        EXPECT_EQ(sentenceText == "BLACKJACK RULES", p.in) << p.x << ", " << p.y;
    }
    easyMode = 0;
}

}  // namespace
