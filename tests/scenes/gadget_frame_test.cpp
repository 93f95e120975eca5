// The close-ups' common frame (hover, drag, order, the simple close-ups), the holomask
// control, the pager and the psi-comm.
#include <gtest/gtest.h>

#include <set>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/zone_map.h"
#include "items/gadget_closeups.h"
#include "items/inventory_objects_words.h"
#include "items/memorizer_words.h"
#include "runtime/actors.h"
#include "runtime/actors_words.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "scenes/late/astrodrome_words.h"
#include "tests/scenes/gadget_test_support.h"
#include "tests/support/story_word_rows.h"

namespace {

using namespace gadget_test;

class GadgetFrame : public GadgetTest {};

// Each gadget is grabbed 2 pixels in from its corner (250 across for the leftward holomask drag)
// and dragged in 8 steps, and its corner stops at its limits. The pager from (300, 300) moved by
// (200, 150) would reach (500, 450) and stops at (432, 384). The holomask from (184, 60) moved by
// (-300, 400) stops at x 8 and at y 420 rather than 460.
TEST_F(GadgetFrame, DragsMoveTheCloseUpsInsideTheirLimits) {
    SceneHarness game(Options());
    struct Case {
        int32_t item;
        int32_t *x, *y;
        int dx, dy;
        int32_t endX, endY;
    };
    const Case cases[] = {
        {itemMemorizer, &memorizerX, &memorizerY, 400, 300, 458, 232},
        {itemPager, &pagerX, &pagerY, 200, 150, 432, 384},
        {itemHolomaskControl, &holomaskX, &holomaskY, -300, 400, 8, 420},
        // The data reader from (50, 50): x 8..450, y 8..248.
        {itemDataReader137, &readerX, &readerY, 420, 300, 450, 248},
    };
    for (const Case& c : cases) {
        Enter(game, c.item);
        const int x = *c.x + (c.dx < 0 ? 250 : 2), y = *c.y + 2;  // the body's edge
        game.Drag(x, y, x + c.dx, y + c.dy, 8);
        EXPECT_EQ(*c.x, c.endX) << c.item;
        EXPECT_EQ(*c.y, c.endY) << c.item;
        // Each drag must leave openPanel at 0 once it ends, so the next case starts with no panel
        // claimed.
        EXPECT_EQ(openPanel, 0);
    }
}

// A press on the memorizer's body followed by a 10-pixel move claims openPanel for its buttons,
// shows DRAG MEMORIZER in red and takes no zone hotspot; the next move carries the corner to (252,
// 140), and the release frees openPanel.
TEST_F(GadgetFrame, ADragShowsItsLabelAndTakesNoClick) {
    SceneHarness game(Options());
    Enter(game, itemMemorizer);
    Press(240, 130);
    game.RunFrames(1);
    game.Hover(250, 140);
    EXPECT_EQ(openPanel, memorizerButtons);
    const DLREC label = Text(game, "DRAG MEMORIZER");
    // Text returns a record whether or not it found one, so the op is asserted before its fields
    // are checked.
    ASSERT_EQ(label.op, opText);
    EXPECT_EQ(label.extra, redTextRamp);
    EXPECT_EQ(cursorHotspot, 0);
    game.Hover(260, 150);  // moved from the press point
    EXPECT_EQ(memorizerX, 252);
    EXPECT_EQ(memorizerY, 140);
    Release(260, 150);
    game.RunFrames(2);
    EXPECT_EQ(openPanel, 0);
}

// The press on the inventory icon claims openPanel 0x65 for that drag. Moving over the memorizer
// keeps that claim and leaves memorizerX at 460, so no second drag starts.
TEST_F(GadgetFrame, ADragBegunElsewhereStartsNoSecondOne) {
    SceneHarness game(Options());
    Enter(game, itemMemorizer);
    memorizerX = 460;  // over the inventory icon's corner
    memorizerY = 232;
    Press(600, 440);  // on the icon
    game.RunFrames(1);
    game.Hover(590, 430);
    EXPECT_EQ(openPanel, 0x65);
    game.Hover(560, 400);
    EXPECT_EQ(openPanel, 0x65);
    EXPECT_EQ(memorizerX, 460);
    Release(560, 400);
    game.RunFrames(1);
}

// Hovering the memorizer's zone 3 sets hotspot 0xCB and cursor shape 0.
TEST_F(GadgetFrame, ZonesGiveTheButtonsAndScreensTakeNoHoverFromThePanel) {
    SceneHarness game(Options());
    Enter(game, itemMemorizer);
    Hover(game, memorizerZones, 3, memorizerX, memorizerY);
    EXPECT_EQ(cursorHotspot, 0xCB);
    EXPECT_EQ(cursorShape, 0);

    // The inventory panel's hotspot holds the cursor: the memorizer leaves it alone.
    const auto [x, y] = At(game, memorizerZones, 3, memorizerX, memorizerY);
    cursorHotspot = 0x67;
    // The move is posted straight to the platform queue and only RunGadgetCloseUps runs, without a
    // frame, so the close-ups alone could change the hotspot.
    PlatPostMessage(msgMouseMove, 0, Point(x, y));
    RunGadgetCloseUps();
    EXPECT_EQ(cursorHotspot, 0x67);

    // The notebook takes the whole box whatever the hotspot; the sketch only its zone.
    Enter(game, itemNotebook153);
    // Anywhere inside the notebook's box the hotspot becomes -1, even over a hotspot of 0x67.
    game.Hover(notebookX + 1, notebookY + 1);
    cursorHotspot = 0x67;
    RunGadgetCloseUps();
    EXPECT_EQ(cursorHotspot, -1);
    Enter(game, itemSketch);
    // On the sketch, 2 pixels in is margin and keeps hotspot 5; 75 pixels in lies in its zone and
    // takes the hover.
    cursorX = sketchX + 2;
    cursorY = sketchY + 2;
    cursorHotspot = 5;
    RunGadgetCloseUps();
    EXPECT_EQ(cursorHotspot, 5);  // the margin
    cursorX = sketchX + 75;
    cursorY = sketchY + 75;
    RunGadgetCloseUps();
    EXPECT_EQ(cursorHotspot, -1);
}

// Each simple close-up draws exactly one frame of its sprite at its depth. The tarot cards share a
// sprite and differ only by frame, 1 for card 145 and 3 for card 147, and the notebook has a depth
// of its own.
TEST_F(GadgetFrame, TheSimpleCloseUpsDrawOneFrame) {
    SceneHarness game(Options());
    struct Case {
        int32_t item, sprite, frame, depth;
    };
    const Case cases[] = {
        {itemNotebook153, notebookCloseUp, 1, notebookDepth},
        {itemTarotCard145, tarotCloseUp, 1, closeUpDepth},
        {itemTarotCard147, tarotCloseUp, 3, closeUpDepth},
        {itemSketch, sketchCloseUp, 1, closeUpDepth},
        {itemMarshallsPaper, marshallPaperCloseUp, 1, closeUpDepth},
    };
    for (const Case& c : cases) {
        Enter(game, c.item);
        game.RunFrames(1);
        EXPECT_EQ(Frames(game, c.sprite, c.depth), std::vector<int>{c.frame}) << c.item;
    }
}

TEST_F(GadgetFrame, AConversationHidesTheGadgetsButNotTheShownTarotCard) {
    SceneHarness game(Options());
    Enter(game, itemMemorizer, {{"memorizerList", 2}});
    // During a conversation the close-ups clear memorizerList and draw no memorizer sprite on the
    // next frame.
    conversation = 1;
    RunGadgetCloseUps();
    EXPECT_EQ(memorizerList, 0);
    game.RunFrames(1);
    EXPECT_TRUE(Sprites(game, memorizerCloseUp).empty());

    // Item 0 with tarotCardShown 12 shows the card as frame 2 without holding it; neither a
    // conversation nor ReturnHeldItemsNow clears the shown card.
    Enter(game, 0, {{"tarotCardShown", 12}});
    game.RunFrames(1);
    EXPECT_EQ(Frames(game, tarotCloseUp, closeUpDepth), std::vector<int>{2});
    conversation = 1;
    ReturnHeldItemsNow();
    RunGadgetCloseUps();
    EXPECT_EQ(tarotCardShown, 12);
}

TEST_F(GadgetFrame, PositionsSurviveAPutAwayAndALoad) {
    SceneHarness game(Options());
    Enter(game, itemPager);
    // Grabbing at (302, 302) with the corner at (300, 300) and moving by (100, 50) puts the corner
    // at (400, 350).
    game.Drag(302, 302, 402, 352, 4);
    EXPECT_EQ(pagerX, 400);
    EXPECT_EQ(pagerY, 350);
    ReturnHeldItem();
    // After the pager is put away and taken back it is drawn again at x 400, so the put-away keeps
    // its position.
    game.RunFrames(20);
    inventoryCount = 0;
    TakeItemInHand(itemPager);
    game.RunFrames(1);
    ASSERT_EQ(Sprites(game, pagerCloseUp).size(), 1u);
    EXPECT_EQ(Sprites(game, pagerCloseUp)[0].x1, 400);

    SaveToSlot(7);  // a save in a slot file and its load
    // Both words are zeroed before the load, so the 400 and 350 can only come from the slot file.
    pagerX = pagerY = 0;
    LoadFromSlot(7);
    EXPECT_EQ(pagerX, 400);
    EXPECT_EQ(pagerY, 350);
}

// Holomask control.
class Holomask : public GadgetTest {
protected:
    // Apply is the holomask's zone 1.
    void ClickApply(SceneHarness& game) { Click(game, holomaskZones, 1, holomaskX, holomaskY); }
};

// An apply needs a selected mask that differs from the worn one: (1, 0) and (0, 1) apply, while
// (1, 1), (2, 0) and (3, 0) are refused. A refusal leaves morphSprite at 0 and the control in
// hand; an apply sets holomaskSprite as morphSprite and the selection as morphTarget, and returns
// the control.
TEST_F(Holomask, ApplyingAMaskStartsTheTransformation) {
    struct Case {
        int32_t selected, worn;
        bool applies;
        int32_t frame, end;
    };
    const Case cases[] = {
        {1, 0, true, 39, 0}, {0, 1, true, -1, 38}, {1, 1, false, 0, 0},
        {2, 0, false, 0, 0}, {3, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SceneHarness game(Options());
        Enter(game, itemHolomaskControl,
              {{"holomaskSelected", c.selected}, {"holomaskWorn", c.worn}, {"greyImplanted", 1}});
        morphFrame = morphEnd = 0;
        ClickApply(game);
        if (!c.applies) {
            EXPECT_EQ(morphSprite, 0) << c.selected << c.worn;
            EXPECT_EQ(heldItem, itemHolomaskControl);
            continue;
        }
        EXPECT_EQ(morphSprite, holomaskSprite) << c.selected;
        EXPECT_EQ(morphTarget, c.selected);
        EXPECT_EQ(heldItem, 0);  // the control went back
    }
}

// A left click at (220, 20) from the corner with hotspot 0 reaches apply directly and sets
// morphFrame 39, morphEnd 0 and morphTime 0.
TEST_F(Holomask, ApplyFirstValuesAndItsRefusals) {
    SceneHarness game(Options());
    Enter(game, itemHolomaskControl, {{"holomaskSelected", 1}, {"greyImplanted", 1}});
    cursorX = holomaskX + 220;
    cursorY = holomaskY + 20;
    cursorHotspot = 0;
    leftClick = 1;
    RunGadgetCloseUps();
    EXPECT_EQ(morphFrame, 39);
    EXPECT_EQ(morphEnd, 0);
    EXPECT_EQ(morphTime, 0);

    Enter(game, itemHolomaskControl, {{"holomaskSelected", 1}, {"greyImplanted", 1}});
    // While the player is busy the click stays pending in leftClick and no transformation starts.
    playerBusy = 1;
    cursorX = holomaskX + 220;
    cursorY = holomaskY + 20;
    cursorHotspot = 0;
    leftClick = 1;
    morphSprite = 0;
    RunGadgetCloseUps();
    EXPECT_EQ(leftClick, 1);  // pending
    EXPECT_EQ(morphSprite, 0);
    playerBusy = 0;

    // Without greyImplanted, in scene 405, apply says the line keyed (405 << 22) + 92 and starts
    // no transformation.
    Enter(game, itemHolomaskControl, {{"holomaskSelected", 1}, {"greyImplanted", 0}}, 405);
    ClickApply(game);
    EXPECT_TRUE(Said(game, (405 << 22) + 92));
    EXPECT_EQ(morphSprite, 0);
}

// Worn mask 1 with selection 0 draws LCD frame 5 and worn-mark frame 10. Five clicks on zone 3
// stop at selection 3, LCD frame 8 (5 + 3); five clicks on zone 2 stop at 0. Hovering zone 4 adds
// light frame 1, and clicking it puts the control away.
TEST_F(Holomask, TheLcdShowsTheSelectionAndTheButtonsStepIt) {
    SceneHarness game(Options());
    Enter(game, itemHolomaskControl, {{"holomaskWorn", 1}});
    game.RunFrames(1);
    EXPECT_EQ(Frames(game, holomaskCloseUp, closeUpLightDepth), (std::vector<int>{5, 10}));
    for (int i = 0; i < 5; i++) Click(game, holomaskZones, 3, holomaskX, holomaskY);
    EXPECT_EQ(holomaskSelected, 3);
    EXPECT_EQ(Frames(game, holomaskCloseUp, closeUpLightDepth), (std::vector<int>{8, 10}));
    for (int i = 0; i < 5; i++) Click(game, holomaskZones, 2, holomaskX, holomaskY);
    EXPECT_EQ(holomaskSelected, 0);
    Hover(game, holomaskZones, 4, holomaskX, holomaskY);
    EXPECT_EQ(Frames(game, holomaskCloseUp, closeUpLightDepth), (std::vector<int>{5, 10, 1}));
    Click(game, holomaskZones, 4, holomaskX, holomaskY);
    EXPECT_EQ(heldItem, 0);
}

// Apply, previous and next light frames 4, 2 and 3 while held (0x277F), over the LCD's
// frame 5 (mask 0) and the worn mark's frame 9 (none worn).
TEST_F(Holomask, TheButtonsLightWhileHeld) {
    SceneHarness game(Options());
    const struct { int zone, light; } cases[] = {{1, 4}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Enter(game, itemHolomaskControl);
        game.RunFrames(1);
        const auto [x, y] = At(game, holomaskZones, c.zone, holomaskX, holomaskY);
        Press(x, y);
        game.RunFrames(2);
        // The expected frames come in draw order, LCD, worn mark and then the held button's light,
        // and the vector comparison depends on that order.
        EXPECT_EQ(Frames(game, holomaskCloseUp, 0x277F), (std::vector<int>{5, 9, c.light}));
        Release(x, y);
        game.RunFrames(1);
    }
}

// Pager and psi-comm.
class Pager : public GadgetTest {};

// With MARSHALL in 315, button 3 plays the call, says a line and starts the hunt: marshallHunt 1,
// state 1, next move at 2, destination 353.
TEST_F(Pager, TheThirdButtonPagesMarshallOnce) {
    SceneHarness game(Options());
    Enter(game, itemPager, {{"marshallScene", 315}});
    Click(game, pagerZones, 3, pagerX, pagerY);
    EXPECT_EQ(SoundCount(game, pagerCallSound), 1);
    EXPECT_TRUE(Said(game, 0x100504));
    EXPECT_EQ(marshallHunt, 1);
    EXPECT_EQ(marshallState, 1);
    EXPECT_EQ(marshallNextMoveTime, 2);
    EXPECT_EQ(marshallDestination, 353);
    EXPECT_EQ(pagerBlinks, 7);  // the first change in the same frame

    game.ClearRecords();
    marshallState = -1;  // a mark the character pass leaves as it is (held)
    // A second press plays the call again (one sound since the records were cleared) but leaves
    // marshallState at -1.
    Click(game, pagerZones, 3, pagerX, pagerY);
    EXPECT_EQ(SoundCount(game, pagerCallSound), 1);
    EXPECT_EQ(marshallState, -1);

    Enter(game, itemPager, {{"marshallScene", 0}, {"marshallHunt", 0}});
    game.ClearRecords();
    // With marshallScene 0 the call still plays but marshallHunt stays 0; button 2 plays only the
    // button sound.
    Click(game, pagerZones, 3, pagerX, pagerY);
    EXPECT_EQ(SoundCount(game, pagerCallSound), 1);
    EXPECT_EQ(marshallHunt, 0);
    Click(game, pagerZones, 2, pagerX, pagerY);
    EXPECT_EQ(SoundCount(game, pagerButtonSound), 1);
}

TEST_F(Pager, TheButtonsLightWhileHeldOrHovered) {
    SceneHarness game(Options());
    // The pager's buttons 1, 2, 3 light frames 3, 4, 2 while held (depth 0x277F).
    struct Case {
        int32_t item, zones, zone, x, y, depth;
        bool held;
        int light;
    };
    Enter(game, itemPager);
    // The corners are read after Enter, so each case has the gadget's current position for At.
    const int px = pagerX, py = pagerY;
    Enter(game, itemPsiComm);
    const int sx = psiCommX, sy = psiCommY;
    // The psi-comm's buttons 1, 2, 3: frames 9, 11, 10 held and 6, 8, 7 hovered (0x2780).
    const Case cases[] = {
        {itemPager, pagerZones, 1, px, py, 0x277F, true, 3},
        {itemPager, pagerZones, 2, px, py, 0x277F, true, 4},
        {itemPager, pagerZones, 3, px, py, 0x277F, true, 2},
        {itemPsiComm, psiCommZones, 1, sx, sy, 0x2780, true, 9},
        {itemPsiComm, psiCommZones, 2, sx, sy, 0x2780, true, 11},
        {itemPsiComm, psiCommZones, 3, sx, sy, 0x2780, true, 10},
        {itemPsiComm, psiCommZones, 1, sx, sy, 0x2780, false, 6},
        {itemPsiComm, psiCommZones, 2, sx, sy, 0x2780, false, 8},
        {itemPsiComm, psiCommZones, 3, sx, sy, 0x2780, false, 7},
    };
    // Each case either holds a press for two frames or only hovers, then expects exactly one frame
    // of the gadget's sprite at the case's depth; the pager has no hovered cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " zone " << c.zone << " held " << c.held);
        Enter(game, c.item);
        game.RunFrames(1);
        const auto [x, y] = At(game, c.zones, c.zone, c.x, c.y);
        if (c.held) {
            Press(x, y);
            game.RunFrames(2);
        } else {
            game.Hover(x, y);
        }
        const int32_t sprite = c.item == itemPager ? pagerCloseUp : psiCommCloseUp;
        EXPECT_EQ(Frames(game, sprite, c.depth), std::vector<int>{c.light});
        if (c.held) {
            Release(x, y);
            game.RunFrames(1);
        }
    }
}

// From 8 the blink count goes down to 0, and the light is drawn exactly when the count is odd.
// There are eight changes: the first within 0x1000 of the start, each later one 0x8000 to 0x8900
// after the one before.
TEST_F(Pager, TheLightBlinksWhileHeld) {
    SceneHarness game(Options());
    Enter(game, itemPager, {{"pagerBlinks", 8}});
    std::vector<int32_t> changes;
    int32_t last = pagerBlinks;
    const int32_t start = gameClock;
    // At most 150 frames, stopping early once the blinks reach 0.
    for (int i = 0; i < 150 && pagerBlinks != 0; i++) {
        game.RunFrames(1);
        const bool lit = !Frames(game, pagerCloseUp, closeUpLightDepth).empty();
        EXPECT_EQ(lit, pagerBlinks % 2 == 1);
        if (pagerBlinks != last) changes.push_back(GameTimeDiff(gameClock, start));
        last = pagerBlinks;
    }
    ASSERT_EQ(changes.size(), 8u);
    EXPECT_LT(changes[0], 0x1000);
    for (size_t i = 1; i < changes.size(); i++) {
        EXPECT_GE(changes[i] - changes[i - 1], 0x8000) << i;
        EXPECT_LT(changes[i] - changes[i - 1], 0x8000 + 0x900) << i;
    }

    // Put away for 60 frames, the count holds at 5; button 2 on the pager, once it is back in
    // hand, clears it.
    Enter(game, itemPager, {{"pagerBlinks", 5}});
    ReturnHeldItem();
    game.RunFrames(60);
    EXPECT_EQ(pagerBlinks, 5);
    inventoryCount = 0;
    TakeItemInHand(itemPager);
    Click(game, pagerZones, 2, pagerX, pagerY);
    EXPECT_EQ(pagerBlinks, 0);
}

// The psi-comm's word is drawn at (58, 40) from its corner with fr 209, the yellow ramp and depth
// 0x2780. Over 24 frames psiCommFrame takes each of the values 1 to 5, and each one is the single
// light frame drawn.
TEST_F(Pager, ThePsiCommShowsItsWordAndAnimates) {
    SceneHarness game(Options());
    Enter(game, itemPsiComm);
    game.RunFrames(1);
    const DLREC word = Text(game, "Gowddeln");
    ASSERT_EQ(word.op, opText);
    EXPECT_EQ(word.x1, psiCommX + 58);
    EXPECT_EQ(word.y1, psiCommY + 40);
    EXPECT_EQ(word.fr, 209);
    EXPECT_EQ(word.extra, yellowTextRamp);
    EXPECT_EQ(word.Z, 0x2780);
    std::set<int32_t> frames;
    for (int i = 0; i < 24; i++) {
        frames.insert(psiCommFrame);
        EXPECT_EQ(Frames(game, psiCommCloseUp, closeUpLightDepth), std::vector<int>{psiCommFrame});
        game.RunFrames(1);
    }
    EXPECT_EQ(frames, (std::set<int32_t>{1, 2, 3, 4, 5}));

    game.ClearRecords();
    // Buttons 1 and 3 say nothing, button 2 says a line, hovering button 1 draws frame 6 at
    // 0x2780, and zone 6 puts the psi-comm away.
    Click(game, psiCommZones, 1, psiCommX, psiCommY);
    Click(game, psiCommZones, 3, psiCommX, psiCommY);
    EXPECT_TRUE(game.lines.empty());
    Click(game, psiCommZones, 2, psiCommX, psiCommY);
    EXPECT_TRUE(Said(game, 0x100219));
    Hover(game, psiCommZones, 1, psiCommX, psiCommY);
    const std::vector<int> lights = Frames(game, psiCommCloseUp, 0x2780);
    EXPECT_EQ(lights, std::vector<int>{6});
    Click(game, psiCommZones, 6, psiCommX, psiCommY);
    EXPECT_EQ(heldItem, 0);
}

// The simple close-ups: each dragged from a point of its own to the screen's corners stops
// at its limits, with its label. The notebook and the cards take their whole box, the sketch
// and the paper a point with a zone (their middle).
TEST_F(GadgetFrame, TheSimpleCloseUpsAreDraggedInsideTheirLimits) {
    SceneHarness game(Options());
    struct Case {
        int32_t item;
        int32_t *x, *y;
        int32_t startX, startY, grabX, grabY;
        const char* label;
        int32_t minX, maxX, minY, maxY;
    };
    const Case cases[] = {
        {itemNotebook153, &notebookX, &notebookY, 361, 63, 2, 2, "DRAG NOTEBOOK", 8, 371, 8, 115},
        {itemTarotCard145, &tarotX, &tarotY, 470, 20, 2, 2, "DRAG CARD", 8, 472, 8, 232},
        {itemTarotCard146, &tarotX, &tarotY, 470, 20, 2, 2, "DRAG CARD", 8, 472, 8, 232},
        {itemTarotCard147, &tarotX, &tarotY, 470, 20, 2, 2, "DRAG CARD", 8, 472, 8, 232},
        {itemSketch, &sketchX, &sketchY, 20, 20, 75, 75, "DRAG PAPER", 8, 482, 8, 322},
        {itemMarshallsPaper, &marshallPaperX, &marshallPaperY, 470, 20, 75, 75, "DRAG PAPER", 8,
         482, 8, 322},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Enter(game, c.item);
        *c.x = c.startX;
        *c.y = c.startY;
        // Whole-box items are grabbed 2 pixels in from the corner and zone items 75 pixels in, at
        // their middle.
        const int x = c.startX + c.grabX, y = c.startY + c.grabY;
        Press(x, y);
        game.RunFrames(1);
        game.Hover(x + 10, y + 10);  // far enough to be a drag
        EXPECT_EQ(Text(game, c.label).extra, redTextRamp);
        // Dragging toward (639, 479) and then (0, 0) clamps the corner at each item's maximum and
        // then its minimum; after the release openPanel must be 0.
        game.Hover(639, 479);
        EXPECT_EQ(*c.x, c.maxX);
        EXPECT_EQ(*c.y, c.maxY);
        game.Hover(0, 0);
        EXPECT_EQ(*c.x, c.minX);
        EXPECT_EQ(*c.y, c.minY);
        Release(0, 0);
        game.RunFrames(2);
        EXPECT_EQ(openPanel, 0);
    }
}

// The hover box is width x height from the corner: the notebook's 261 x 357.
TEST_F(GadgetFrame, TheHoverBoxEndsAtItsSize) {
    SceneHarness game(Options());
    Enter(game, itemNotebook153);
    struct Case {
        int dx, dy;
        bool taken;
    };
    for (const Case& c :
         {Case{0, 0, true}, Case{260, 356, true}, Case{261, 10, false}, Case{10, 357, false}}) {
        // (260, 356) is the last taken point; one more pixel across (261) or down (357) leaves
        // hotspot 5 alone.
        cursorX = notebookX + c.dx;
        cursorY = notebookY + c.dy;
        cursorHotspot = 5;
        RunGadgetCloseUps();
        EXPECT_EQ(cursorHotspot, c.taken ? -1 : 5) << c.dx << " " << c.dy;
    }
}

// The pager's hover box is 199 x 88: its body (zone 6) out to x 196, the last zone cell of
// the generated map, takes the hover, and the body's hotspot 0xDC + 6 becomes -1.
TEST_F(GadgetFrame, ThePagerHoverBoxIs199Wide) {
    SceneHarness game(Options());
    Enter(game, itemPager);
    game.RunFrames(1);
    // Each sampled x, up to 196, first has to be zone 6 in the map; the hover must then be taken
    // there.
    for (int dx : {0, 188, 190, 196}) {
        ASSERT_EQ(GetZoneAt(Res(pagerZones), dx, 20), 6) << dx;
        cursorX = pagerX + dx;
        cursorY = pagerY + 20;
        cursorHotspot = 5;
        RunGadgetCloseUps();
        EXPECT_EQ(cursorHotspot, -1) << dx;
    }
}

// The gadgets with buttons take the hover while the hotspot is 0..100 (100: a drag runs).
TEST_F(GadgetFrame, TheButtonsTakeTheHoverUpToTheDragMarker) {
    SceneHarness game(Options());
    Enter(game, itemMemorizer);
    const auto [x, y] = At(game, memorizerZones, 3, memorizerX, memorizerY);
    // Hotspots 0 to 100 become the button's 0xCB; 101 and -1 are left as they are.
    for (const auto& [before, after] :
         {std::pair{0, 0xCB}, std::pair{100, 0xCB}, std::pair{101, 101}, std::pair{-1, -1}}) {
        cursorX = x;
        cursorY = y;
        cursorHotspot = before;
        RunGadgetCloseUps();
        EXPECT_EQ(cursorHotspot, after) << before;
    }
}

TEST_F(GadgetFrame, AConversationHidesTheNotebook) {
    SceneHarness game(Options());
    Enter(game, itemNotebook153);
    game.RunFrames(1);
    ASSERT_EQ(Sprites(game, notebookCloseUp).size(), 1u);
    // With a conversation on, the next frame draws no notebook; clearing the flag afterwards
    // leaves the game as it was.
    conversation = 1;
    game.RunFrames(1);
    EXPECT_TRUE(Sprites(game, notebookCloseUp).empty());
    conversation = 0;
}

// Every close-up's position word, the gadgets' own words, and the sprites, zone maps and
// sounds they use: sprite 0.7.n and zone map 0.4.n.
TEST_F(GadgetFrame, StoryWordsSpritesAndSounds) {
    auto sprite = [](uint32_t n) { return StoryResourceNumber(0, 7, n); };
    auto zones = [](uint32_t n) { return StoryResourceNumber(0, 4, n); };
    // Each row gives a word's name, its kind and its value: positions, selections and counters are
    // saved, the two timers and morphTime are transient, and the sprites, zone maps and sounds are
    // constants, sprite(n) being resource 0.7.n and zones(n) 0.4.n.
    ExpectStoryWords({
        {"holomaskX", swSaved, 184},
        {"holomaskY", swSaved, 60},
        {"notebookX", swSaved, 361},
        {"notebookY", swSaved, 63},
        {"psiCommX", swSaved, 20},
        {"psiCommY", swSaved, 20},
        {"readerX", swSaved, 50},
        {"readerY", swSaved, 50},
        {"tarotX", swSaved, 470},
        {"tarotY", swSaved, 20},
        {"sketchX", swSaved, 20},
        {"sketchY", swSaved, 20},
        {"marshallPaperX", swSaved, 470},
        {"marshallPaperY", swSaved, 20},
        {"pagerX", swSaved, 300},
        {"pagerY", swSaved, 300},
        {"readerSelected", swSaved, 0},
        {"readerFirstCode", swSaved, 0},
        {"pagerBlinks", swSaved, 0},
        {"pagerBlinkTime", swTransient, 0},
        {"psiCommFrame", swSaved, 0},
        {"psiCommFrameTime", swTransient, 0},
        {"holomaskSelected", swSaved, 0},
        {"holomaskWorn", swSaved, 0},
        {"morphSprite", swSaved, 0},
        {"morphFrame", swSaved, 0},
        {"morphEnd", swSaved, 0},
        {"morphTarget", swSaved, 0},
        {"morphTime", swTransient, 0},
        {"holomaskSprite", swConstant, sprite(24998)},  // the transformation
        {"holomaskCloseUp", swConstant, sprite(10191)},
        {"notebookCloseUp", swConstant, sprite(10192)},
        {"psiCommCloseUp", swConstant, sprite(10193)},
        {"tarotCloseUp", swConstant, sprite(10194)},
        {"sketchCloseUp", swConstant, sprite(10195)},
        {"readerCloseUp", swConstant, sprite(10196)},
        {"marshallPaperCloseUp", swConstant, sprite(10197)},
        {"pagerCloseUp", swConstant, sprite(10198)},
        {"memorizerCloseUp", swConstant, sprite(10199)},
        {"holomaskZones", swConstant, zones(10191)},
        {"psiCommZones", swConstant, zones(10193)},
        {"sketchZones", swConstant, zones(10195)},
        {"readerZones", swConstant, zones(10196)},
        {"marshallPaperZones", swConstant, zones(10197)},
        {"pagerZones", swConstant, zones(10198)},
        {"memorizerZones", swConstant, zones(10199)},
        {"pagerButtonSound", swConstant, StoryResourceNumber(10, 8, 52)},  // buttons 1 and 2
        {"pagerCallSound", swConstant, StoryResourceNumber(10, 8, 51)},    // button 3
    });
}

}  // namespace
