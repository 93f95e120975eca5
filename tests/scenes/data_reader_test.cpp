// The data reader's close-up: the card's slide, its screen, scrolling, ejecting and the
// codes transmitted to the air.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/gadget_closeups.h"
#include "items/inventory_objects_words.h"
#include "items/item_colours.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "runtime/memorizer_codes.h"
#include "runtime/text_colours.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/locker_room_words.h"
#include "tests/scenes/gadget_test_support.h"

namespace {

using namespace gadget_test;

// Depths of the three layers that Drawn filters on: the card's sprite, the reader's front, and the
// screen's texts together with the key lights.
constexpr int32_t cardDepth = 0x27E3, frontDepth = 0x27E4, textDepth = 0x27E5;

class DataReader : public GadgetTest {
protected:
    // The reader in hand with a card inside, no slide running.
    void EnterWithCard(SceneHarness& game, int32_t card,
                       const std::vector<std::pair<std::string, int32_t>>& words = {},
                       int32_t scene = testScene) {
        // Enter puts the reader in hand, and the lines after it load the card as if it had slid in
        // from offset 170 to 90.
        Enter(game, itemDataReader137, words, scene);
        dataReaderCard = card;
        cardSlideFrom = 170;
        cardSlideTo = 90;
        // A zero cardSlideStart means no slide is running. The first test shows the close-up
        // clearing it once a slide ends, which leaves the card at cardSlideTo.
        cardSlideStart = 0;
    }
    // One run of the close-up alone, the cursor on a zone (0: away), clicked or not.
    void Run(const SceneHarness& game, int zone, bool click) {
        if (zone != 0) {
            const auto [x, y] = At(game, readerZones, zone, readerX, readerY);
            cursorX = x;
            cursorY = y;
        } else {
            // (4, 4) lies outside every reader zone, so zone 0 means the cursor is away from the
            // keys.
            cursorX = cursorY = 4;
        }
        // Both values are cleared before the run, so whatever the test reads afterwards was set by
        // this run alone. The -1 checked in the first test can only come from the close-up.
        cursorHotspot = openPanel = 0;
        leftClick = click;
        // Emptying the display list makes Drawn and TextsAt see only the records this run adds.
        displayListCount = 0;
        RunReaderCloseUp();
    }
    // Returns copies of the records drawn at one depth, in the order they were added.
    static std::vector<DLREC> Drawn(int32_t depth) {
        std::vector<DLREC> found;
        for (int i = 0; i < displayListCount; i++)
            if (displayList[i].Z == depth) found.push_back(displayList[i]);
        return found;
    }
    // The ramp is matched by pointer, not by content, so only texts drawn with that same ramp
    // array match.
    static std::vector<std::string> TextsAt(int32_t depth, const uint16_t* colours = nullptr) {
        std::vector<std::string> found;
        for (const DLREC& r : Drawn(depth))
            if (r.op == opText && (colours == nullptr || r.extra == colours))
                found.emplace_back(r.text);
        return found;
    }
};

TEST_F(DataReader, ACardSlidesInBehindTheFront) {
    SceneHarness game(Options());
    EnterWithCard(game, itemPersonalCard);
    game.RunFrames(1);
    // Backdates the slide's start by t, so the run sees the slide t ticks in. Traced values:
    // 0x1000 still sits at the start offset 170, 0x5000 at 130, 0x2000+5000 at 154, and
    // 0x2000+5300 at 153.
    const auto slideAt = [](int32_t t) { cardSlideStart = GameTimeAdd(gameClock, -t); };
    slideAt(0x1000);
    Run(game, 1, false);
    std::vector<DLREC> card = Drawn(cardDepth);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(card[0].fr, 6);
    EXPECT_EQ(card[0].x1, readerX + 41);
    EXPECT_EQ(card[0].y1, readerY + 170);
    EXPECT_TRUE(Drawn(frontDepth).empty());
    // Run cleared cursorHotspot to 0, so the -1 is the close-up disabling the keys.
    EXPECT_EQ(cursorHotspot, -1);  // the keys are dead while it slides
    EXPECT_TRUE(TextsAt(textDepth).empty());

    slideAt(0x5000);
    Run(game, 0, false);
    card = Drawn(cardDepth);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(card[0].y1, readerY + 130);
    const std::vector<DLREC> front = Drawn(frontDepth);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0].op, opScaledSprite);
    EXPECT_EQ(front[0].fr, 1);
    EXPECT_EQ(front[0].width, 4999);
    EXPECT_EQ(front[0].height, 10000 + readerY + 153);

    // The front is drawn only while the card lies above offset 154.
    for (const auto& [t, offset] : {std::pair{0x2000 + 5000, 154}, std::pair{0x2000 + 5300, 153}}) {
        SCOPED_TRACE(offset);
        slideAt(t);
        Run(game, 0, false);
        ASSERT_EQ(Drawn(cardDepth).size(), 1u);
        EXPECT_EQ(Drawn(cardDepth)[0].y1, readerY + offset);
        EXPECT_EQ(Drawn(frontDepth).size(), offset < 154 ? 1u : 0u);
    }

    // A slide lasts 0x8000 ticks. At 0x7FFF it is still running, and at 0x8000 the start is
    // cleared and the card rests at 90.
    slideAt(0x7FFF);
    Run(game, 0, false);
    EXPECT_NE(cardSlideStart, 0);
    slideAt(0x8000);
    Run(game, 0, false);
    EXPECT_EQ(cardSlideStart, 0);
    EXPECT_EQ(Drawn(cardDepth)[0].y1, readerY + 90);
    // A card that has slid in stays in the reader; only an eject slide takes it out.
    EXPECT_EQ(dataReaderCard, itemPersonalCard);
}

TEST_F(DataReader, TheEjectKeySlidesTheCardBackIntoTheInventory) {
    SceneHarness game(Options());
    EnterWithCard(game, itemPagersCard);
    Click(game, readerZones, 5, readerX, readerY);
    // Zone 5 reverses the slide, from the resting offset 90 out to 226.
    EXPECT_EQ(cardSlideFrom, 90);
    EXPECT_EQ(cardSlideTo, 226);
    EXPECT_NE(cardSlideStart, 0);
    game.RunUntil([] { return cardSlideStart == 0; }, 30, "the end of the slide");
    // The card counts as back in the inventory only after the slide ends, not when the key is
    // pressed.
    EXPECT_EQ(dataReaderCard, 0);
    EXPECT_GE(FindInventoryItem(itemPagersCard), 0);

    // Without a card zone 6 puts the reader away.
    Click(game, readerZones, 6, readerX, readerY);
    // Zone 6 with the reader empty puts the reader away, leaving nothing in hand.
    EXPECT_EQ(heldItem, 0);
}

TEST_F(DataReader, TheScreenShowsTheCardsCodes) {
    SceneHarness game(Options());
    char code[memorizerCodeBufferSize];
    struct Case {
        int32_t card;
        const char* header;
        const uint16_t* colours;
        std::vector<std::string> rows;
    };
    std::vector<std::string> pagerRows, preacherRows;
    // Seven rows fill the screen. The pager's card lists codes 0 to 6 and the preacher's card
    // lists 535 to 541, each made by MakeMemorizerCode.
    for (int32_t n = 0; n < 7; n++) {
        MakeMemorizerCode(n, code);
        pagerRows.emplace_back(code);
        MakeMemorizerCode(n + 535, code);
        preacherRows.emplace_back(code);
    }
    const Case cases[] = {
        {itemPersonalCard, "PERSONAL CARD", greenTextRamp, {"ACCESS CODE HC-42"}},
        {itemGamblersCard, "PERSONAL CARD", greenTextRamp, {"ACCESS CODE HC-43"}},
        {itemPagersCard, "UNKNOWN CARD TYPE", orangeTextRamp, pagerRows},
        {itemMarshallsCard,
         "MULTI-CODE CARD",
         copperTextRamp,
         {"SEC.LEVEL HC-9", "BRIDGE ON", "BRIDGE OFF"}},
        {itemPreachersCard, "MULTI-CODE CARD", copperTextRamp, preacherRows},
    };
    // One harness serves every case. Each pass re-enters with the next card and runs the close-up
    // once with the cursor away.
    for (const Case& c : cases) {
        EnterWithCard(game, c.card);
        Run(game, 0, false);
        std::vector<std::string> texts = TextsAt(textDepth);
        ASSERT_FALSE(texts.empty()) << c.header;
        EXPECT_EQ(texts[0], c.header);
        // The header's ramp depends on the card type: green for personal cards, orange for unknown
        // ones, copper for multi-code cards.
        EXPECT_EQ(TextsAt(textDepth, c.colours)[0], c.header);
        texts.erase(texts.begin());
        EXPECT_EQ(texts, c.rows) << c.header;
        // Only the first row is drawn in the yellow ramp.
        EXPECT_EQ(TextsAt(textDepth, yellowTextRamp)[0], c.rows[0]) << c.header;
    }
    // An item with no card type draws nothing and resets readerSelected from 4 to 0.
    EnterWithCard(game, itemGun);  // no card type: a blank screen
    readerSelected = 4;
    Run(game, 0, false);
    EXPECT_TRUE(TextsAt(textDepth).empty());
    EXPECT_EQ(readerSelected, 0);
}

TEST_F(DataReader, HoldingScrollDownRunsThroughThePagersCodes) {
    SceneHarness game(Options());
    EnterWithCard(game, itemPagersCard);
    const auto [x, y] = At(game, readerZones, 1, readerX, readerY);
    const int32_t start = gameClock;
    game.HoldLeft(x, y, 60);  // about 2 s
    const int32_t held = GameTimeDiff(gameClock, start);
    // Worked example: a hold of 0x20000 ticks gives (0x20000 - 0x3333) / 0x199A = 17 steps. The
    // bounds below allow 3 fewer and 1 more.
    const int32_t expected = (held - 0x3333) / 0x199A;  // 10 a second after the first 0.2 s
    EXPECT_GE(readerSelected, expected - 3);
    EXPECT_LE(readerSelected, expected + 1);
    // The selection stays inside the seven rows shown from readerFirstCode.
    EXPECT_LE(readerSelected - readerFirstCode, 6);
    EXPECT_GE(readerSelected - readerFirstCode, 0);

    // Scrolling down from 990 stops at 999, with the window's first row held at 993 so 993 to 999
    // fill the screen.
    readerSelected = readerFirstCode = 990;
    game.HoldLeft(x, y, 120);
    EXPECT_EQ(readerSelected, 999);
    EXPECT_EQ(readerFirstCode, 993);
    // One click on zone 4 moves the selection up a single row.
    Click(game, readerZones, 4, readerX, readerY);
    EXPECT_EQ(readerSelected, 998);
}

TEST_F(DataReader, TheKeysLightAndNameThemselves) {
    SceneHarness game(Options());
    EnterWithCard(game, itemPagersCard);
    // Zone: the light (a frame of the reader's sprite) and the key text at (+34, +90).
    struct Case {
        int zone, light;
        const char* text;
    };
    const Case cases[] = {
        {1, 4, "hold to scroll down"},
        {2, 0, nullptr},
        {3, 3, "transmit code to air"},
        {4, 2, "hold to scroll up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Run(game, c.zone, false);
        std::vector<int> lights;
        std::vector<DLREC> texts;
        for (const DLREC& r : Drawn(textDepth)) {
            // The key lights are frames of the reader's own sprite, drawn at the text depth.
            if (r.op == opSprite && r.no == Res(readerCloseUp)) lights.push_back(r.fr);
            if (r.op == opText && r.y1 == readerY + 90) texts.push_back(r);
        }
        EXPECT_EQ(lights, c.light != 0 ? std::vector<int>{c.light} : std::vector<int>{});
        ASSERT_EQ(texts.size(), c.text != nullptr ? 1u : 0u);
        // Zone 2 has neither a light nor a key text.
        if (c.text == nullptr) continue;
        EXPECT_STREQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].x1, readerX + 34);
        EXPECT_EQ(texts[0].extra, orangeTextRamp);
    }
}

TEST_F(DataReader, MarshallsCardWorksTheBridge) {
    SceneHarness game(Options());
    struct Case {
        int32_t selected, extension, zone;
        bool works;
    };
    const Case cases[] = {
        {1, 0, 0, true}, {1, 5, 0, false}, {2, 19, 3, true}, {2, 19, 19, false}, {2, 10, 3, false},
    };
    for (const Case& c : cases) {
        EnterWithCard(game, itemMarshallsCard, {{"bridgeExtension", c.extension}}, 301);
        readerSelected = c.selected;
        bridgeSignal = bridgeMotion = 0;
        // 77 is a marker: a zero afterwards shows the transmit code ran.
        bridgeStepTime = 77;
        playerActor.zone = c.zone;
        Run(game, 3, true);
        // Transmitting clears leftClick, whether or not the code had an effect.
        EXPECT_EQ(leftClick, 0);
        if (c.selected == 1) {
            EXPECT_EQ(bridgeSignal, c.works ? 1 : 0) << c.extension;
        } else {
            EXPECT_EQ(bridgeMotion, c.works ? -1 : 0) << c.zone;
            EXPECT_EQ(bridgeStepTime, c.works ? 0 : 77) << c.zone;
        }
    }
}

TEST_F(DataReader, ThePreachersCodeOpensHisBiocontainer) {
    SceneHarness game(Options());
    struct Case {
        int32_t selected, breath, motion, scene;
        bool works;
    };
    const Case cases[] = {
        {12, 1, 0, 320, true},   {11, 1, 0, 320, false},       {12, 0, 0, 320, false},
        {12, 1, -1, 320, false}, {12, 1, 0, testScene, false},
    };
    for (const Case& c : cases) {
        EnterWithCard(game, itemPreachersCard,
                      {{"preacherBreathMotion", c.breath}, {"biocontainerMotion", c.motion}},
                      c.scene);
        readerSelected = c.selected;
        // currentLine is cleared first, so a nonzero value afterwards can only come from this
        // transmit.
        currentLine = 0;
        Run(game, 3, true);
        // On failure the biocontainer's motion is left at whatever value the case gave it.
        EXPECT_EQ(biocontainerMotion, c.works ? 1 : c.motion);
        EXPECT_EQ(currentLine, c.works ? (320 << 22) + 31 : 0);
    }
}

}  // namespace
