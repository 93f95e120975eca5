// Scene 315, the fountain plaza: the first colony set-up, the doors, the exits the alarm and
// the RIPPER's warning refuse, the RIPPER's confrontations and his march, and MARSHALL's
// ambush with the freezer shot, the freezing and the close-up of the frozen body.
#include <gtest/gtest.h>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/ripper_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/walk_area_rows.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

// Turns a story constant into a ResourceNumber, the type the harness's Played and SpritesDrawn
// lookups take.
ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}

// Builds the key of scene 315's line n, the form that currentLine and Said are compared with;
// Line(34) is LineKeyOf(315, 34).
int32_t Line(int32_t n) {
    return LineKeyOf(315, n);
}

// The close-up as the window helpers see it. x and y point at the live corner words rather than
// copies, so after a drag ClickWindow and HoverWindow find the zones at the panel's new corner,
// not where it opened.
const CloseUpWindow bodyWindow{.open = &bodyCloseUpOpen,
                               .x = &bodyCloseUpX,
                               .y = &bodyCloseUpY,
                               .zoneMap = static_cast<ResourceNumber>(bodyCloseUpZones)};

// A colony game with scenes 315, 316, 321, 322 and 323 loaded: the plaza and the rooms its doors
// and exits join.
struct Plaza : ColonyGame {
    Plaza() : ColonyGame({315, 316, 321, 322, 323}) {}
    // True only for a recorded change that leaves 315 for the given scene; changes from other
    // scenes, or from 315 to somewhere else, don't count.
    bool ChangedTo(int32_t scene) const {
        for (const RecordedSceneChange& c : sceneChanges)
            if (c.from == 315 && c.to == scene) return true;
        return false;
    }
};

// In a fresh game, entering from 321 runs the colony set-up, which sets colonySetUpDone to 1 and
// gives each colony character a scene and a state.
TEST(FountainPlaza, TheFirstArrivalFrom321PlacesTheColonyOnce) {
    Plaza game;
    game.EnterScene(315, {}, 321);
    EXPECT_EQ(colonySetUpDone, 1);
    struct Placed {
        const ColonyCharacter* who;
        int32_t scene, state;
    };
    // The first three are placed with state -1 and the other six with state 1; Rosa and Jake are
    // placed in the plaza itself.
    const Placed placed[] = {
        {&sebastianCharacter, 323, -1}, {&slashCharacter, 317, -1}, {&marshallCharacter, 318, -1},
        {&hackerCharacter, 322, 1},     {&rosaCharacter, 315, 1},   {&jakeCharacter, 315, 1},
        {&professorCharacter, 316, 1},  {&mikeCharacter, 316, 1},   {&ritaCharacter, 324, 1}};
    for (const Placed& p : placed) {
        EXPECT_EQ(p.who->scene, p.scene) << p.who->handle;
        EXPECT_EQ(p.who->state, p.state) << p.who->handle;
    }
    // Taking Rosa off makes a second set-up visible: colonySetUpDone is already 1, so her scene
    // must stay 0 rather than return to 315.
    TakeCharacterOff(rosaCharacter);
    game.EnterScene(315, {}, 321);
    EXPECT_EQ(rosaCharacter.scene, 0);  // a second arrival places nobody
}

// After one frame the door entered through shows frame 16 and the other two stay at frame 1: 323
// is the toilet door, 322 the book door, 321 the tunnel door.
TEST(FountainPlaza, TheDoorEnteredThroughStandsOpen) {
    struct Case {
        int32_t from;
        int32_t *open, *shutA, *shutB;
    };
    const Case cases[] = {
        {323, &plazaToiletDoorFrame, &plazaBookDoorFrame, &plazaTunnelDoorFrame},
        {322, &plazaBookDoorFrame, &plazaToiletDoorFrame, &plazaTunnelDoorFrame},
        {321, &plazaTunnelDoorFrame, &plazaToiletDoorFrame, &plazaBookDoorFrame},
    };
    for (const Case& c : cases) {
        Plaza game;
        game.EnterScene(315, {{"colonySetUpDone", 1}}, c.from);
        game.RunFrames(1);
        EXPECT_EQ(*c.open, 16) << c.from;
        EXPECT_EQ(*c.shutA, 1) << c.from;
        EXPECT_EQ(*c.shutB, 1) << c.from;
    }
}

// Standing in a door's zone opens it with exactly one sound whose volume and pan depend on the
// door: zone 10 the toilet door at -563 and -1150, zone 9 the book door at 0 and -2937, zone 11
// the tunnel door at -854 and 2500.
TEST(FountainPlaza, EachDoorSoundsFromItsPlace) {
    struct Case {
        int zone;
        int32_t* frame;
        int32_t volume, pan;
    };
    const Case cases[] = {{10, &plazaToiletDoorFrame, -563, -1150},
                          {9, &plazaBookDoorFrame, 0, -2937},
                          {11, &plazaTunnelDoorFrame, -854, 2500}};
    for (const Case& c : cases) {
        Plaza game;
        game.EnterScene(315, {{"colonySetUpDone", 1}}, 316);
        game.RunUntilIdle();
        // The frame is taken once the plaza is idle, so SoundsOf counts only sounds from the
        // door's opening onward.
        const int from = game.frame;
        game.StandInZone(c.zone);
        game.RunUntil([&] { return *c.frame == 16; }, 100, "the door open");
        const auto opening = game.SoundsOf(MakeResourceNumber(10, rtSound, 21), from);
        ASSERT_EQ(opening.size(), 1u) << c.zone;
        EXPECT_EQ(opening[0].volume, c.volume) << c.zone;
        EXPECT_EQ(opening[0].pan, c.pan) << c.zone;
    }
}

TEST(FountainPlaza, TheAlarmAndTheWarningRefuseExits) {
    struct Case {
        const char* word;
        int32_t action, line;
    };
    for (const Case c :
         {Case{"colonyAlarm", 3, 31}, Case{"colonyAlarm", 4, 32}, Case{"colonyAlarm", 6, 31},
          Case{"colonyAlarm", 7, 31}, Case{"ripperWarning", 1, 1}}) {
        Plaza game;
        game.EnterScene(315, {{"colonySetUpDone", 1}, {c.word, 1}}, 316);
        game.RunUntilIdle();
        // walkAction is set by hand so that Arrive plays out the arrival of a walk with that
        // action.
        walkAction = c.action;
        game.Arrive(c.action);
        EXPECT_EQ(currentLine, Line(c.line)) << c.action;
        EXPECT_EQ(walkAction, 0);
        // Passes when no change was recorded at all or when none of those recorded leaves 315 for
        // 316.
        EXPECT_TRUE(game.sceneChanges.empty() || !game.ChangedTo(316)) << c.action;
    }
}

// A click on zone 6 picks its action from where the hero stands: from zone 8 (y 302) action 6 with
// entry point 1, from zone 17 (y 380) action 7 with entry point 0. Either way the change to 316
// must follow within 10 frames.
TEST(FountainPlaza, TheRightExitsGoByTheHerosHeight) {
    struct Case {
        int zone;
        int32_t action, entry;
    };
    for (const Case c : {Case{8, 6, 1}, Case{17, 7, 0}}) {  // y 302 and 380
        Plaza game;
        game.EnterScene(315, {{"colonySetUpDone", 1}}, 316);
        game.StandInZone(c.zone);
        game.ClickWhenIdle(6);
        EXPECT_EQ(walkAction, c.action) << c.zone;
        game.Arrive(c.action);
        EXPECT_EQ(entryPoint, c.entry) << c.zone;
        game.RunUntil([&] { return game.ChangedTo(316); }, 10, "the way right");
    }
}

// Entering from 322 with ripperState 31530 does all of this within EnterScene: theme 3107,
// colonyActor1 at (522, 300), ripperState moved on by one to 31531, and the RIPPER's conversation
// open at position 1200 or later.
TEST(FountainPlaza, FromTheBookRoomTheRipperConfrontsTheHero) {
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1}, {"ripperState", 31530}}, 322);
    EXPECT_EQ(musicTheme, 3107);
    EXPECT_EQ(colonyActor1.x, 522);
    EXPECT_EQ(colonyActor1.y, 300);
    EXPECT_EQ(ripperState, 31531);
    EXPECT_EQ(conversation, ripperConversationId);
    EXPECT_GE(dialoguePosition, 1200);
}

// With ripperChambersFlag set, entering from the toilet plays the RIPPER's entrance, opens his
// conversation and raises plazaReturnWalk, scriptedWalk and sequenceActive together.
TEST(FountainPlaza, FromTheToiletTheRipperMarchesTheHeroBack) {
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1}, {"ripperChambersFlag", 1}}, 323);
    EXPECT_TRUE(game.Played(Res(ripperEntranceSound)));
    EXPECT_EQ(conversation, ripperConversationId);
    EXPECT_EQ(plazaReturnWalk, 1);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(sequenceActive, 1);
    ConversationDriver talk(game);
    // The march waits for the conversation: once it is clicked through, the walk must reach 323
    // within 600 frames and clear the three flags and inputLocked.
    talk.ClickThrough(3000);
    EXPECT_EQ(conversation, 0);
    game.RunUntil([&] { return game.ChangedTo(323); }, 600, "the march back");
    EXPECT_EQ(plazaReturnWalk, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(inputLocked, 0);
}

// Seven walk-area floats and seven waypoints, given as x, y pairs from (140, 381) to (519, 386).
TEST(FountainPlaza, ThePlazasWalkAreaAndWaypoints) {
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1}}, 316);
    const float want[7] = {-537.617f, 70.253f, 64.1f, -275.714f, 77.795f, 43.883f, 76.0f};
    ExpectWalkArea(want, {140, 381, 224, 362, 274, 309, 519, 287, 445, 312, 492, 324, 519, 386});
}

TEST(FountainPlaza, TheHuntSendsTheHeroToTheAmbushSpot) {
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1}, {"marshallHunt", 1}}, 316);
    game.RunFrames(2);
    EXPECT_EQ(currentLine, Line(34));
    EXPECT_EQ(playerActor.destX, 500);  // (500, 380), facing 2
    EXPECT_EQ(playerActor.destY, 380);
    EXPECT_EQ(playerActor.destFacing, 2);
}

// MARSHALL paged and on the plaza (his arrival is his behaviour's): standing at (540, 274).
void MarshallArrives() {
    PutCharacterInScene(marshallCharacter, 315, 0);
    marshallCharacter.x = 540;
    marshallCharacter.y = 274;
    marshallCharacter.state = 1;
    // nextMoveTime is set far in the future, so no move of his comes due while the test runs.
    marshallCharacter.nextMoveTime = 1 << 30;
}

// The ambush in order: the walk to zone 17, MARSHALL placed by hand, a refused empty-handed click,
// then the freezer click that locks input and runs the step up, the shot and the freezing.
TEST(FountainPlaza, TheAmbushFreezesMarshall) {
    Plaza game;
    AddInventoryItem(itemFreezer);
    game.EnterScene(315, {{"colonySetUpDone", 1}, {"marshallHunt", 1}}, 316);
    game.RunFrames(2);
    EXPECT_EQ(currentLine, Line(34));  // off the spot: sent to it
    game.RunUntil([] { return playerActor.zone == 17; }, 600, "the ambush spot");
    game.RunUntilIdle();

    MarshallArrives();
    // Over (540, 240) the cursor takes hotspot 31 and the MARSHALL label, the same point both
    // clicks use.
    game.Hover(540, 240);
    EXPECT_EQ(cursorHotspot, 31);
    EXPECT_TRUE(game.Drew("MARSHALL"));
    game.ClickAt(540, 240);  // empty-handed
    EXPECT_EQ(currentLine, Line(33));
    EXPECT_EQ(marshallCharacter.state, 1);

    game.TakeFromPanel(itemFreezer);
    game.ClickAt(540, 240);
    // The freezer click marks him -1 and locks input at once; the step up ends within 3 pixels of
    // (440, 355) when marshallHunt reaches 2.
    EXPECT_EQ(marshallCharacter.state, -1);
    EXPECT_EQ(inputLocked, 1);
    game.RunUntil([] { return marshallHunt == 2; }, 600, "the step up to him");
    EXPECT_NEAR(playerActor.x, 440, 3);
    EXPECT_NEAR(playerActor.y, 355, 3);
    // The frozen body starts when the shot reaches frame 11; after that MARSHALL is off the scene.
    game.RunUntil([] { return frozenMarshallFrame != 0; }, 200, "the shot");
    EXPECT_EQ(freezeShotFrame, 11);
    EXPECT_TRUE(game.Played(Res(freezerShotSound)));
    EXPECT_EQ(playerActor.state, 0);  // the shot figure stands in for him
    EXPECT_EQ(marshallCharacter.scene, 0);
    game.RunUntil([] { return frozenMarshallFrame == 37; }, 200, "the frozen body");
    // Input and the sequence are released at frozen frame 37, before the shot's motion ends; only
    // when freezeShotMotion reaches 0 does freezeShotFrame return to 0 and the hero's state become
    // non-zero again.
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 0);
    game.RunUntil([] { return freezeShotMotion == 0; }, 200, "the shot's end");
    EXPECT_EQ(freezeShotFrame, 0);
    EXPECT_NE(playerActor.state, 0);
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(FountainPlaza, TheFrozenBodyGivesItsPocketsOnce) {
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1}, {"frozenMarshallFrame", 37}}, 316);
    game.ClickWhenIdle(20);
    EXPECT_EQ(walkAction, 19);
    game.RunUntil([] { return bodyCloseUpOpen == 1; }, 600, "the close-up");
    game.ClickWindow(bodyWindow, 2);
    EXPECT_TRUE(Holding(itemMarshallsCard));
    EXPECT_EQ(leftPocketEmptied, 1);
    game.ClickWindow(bodyWindow, 3);  // an item in hand: nothing
    EXPECT_EQ(rightPocketEmptied, 0);
    // Returning the card empties the hand, so the next click on the emptied left pocket gets its
    // line, 253, instead of nothing.
    game.RightClickItemBack();
    game.ClickWindow(bodyWindow, 2);
    EXPECT_EQ(currentLine, Line(253));
    game.ClickWindow(bodyWindow, 4);
    EXPECT_EQ(currentLine, Line(2542));
    EXPECT_EQ(freezerPutAway, 1);
    EXPECT_FALSE(HasItem(itemFreezer));
    game.ClickWindow(bodyWindow, 4);
    EXPECT_EQ(currentLine, Line(2541));
    game.HoverWindow(bodyWindow, 5);
    bool lit = false;
    // Hovering zone 5 must draw frame 3 of the details sprite; clicking zone 5 then closes the
    // panel.
    for (const DLREC& r : game.SpritesDrawn(Res(bodyCloseUpDetails))) lit = lit || r.fr == 3;
    EXPECT_TRUE(lit);
    game.ClickWindow(bodyWindow, 5);
    EXPECT_EQ(bodyCloseUpOpen, 0);
    EXPECT_TRUE(game.fatalErrors.empty());
}

// Drags grab the panel 4 pixels in from its corner. A target of (0, 0) would put the corner at
// (-4, -4), so it stops at (8, 8); a target of (639, 479) would put it at (635, 475), so it stops
// at (432, 272).
TEST(FountainPlaza, TheBodysCloseUpDragsWithinItsBounds) {
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1}, {"frozenMarshallFrame", 37}}, 316);
    game.ClickWhenIdle(20);
    game.RunUntil([] { return bodyCloseUpOpen == 1; }, 600, "the close-up");
    EXPECT_EQ(bodyCloseUpX, 300);
    EXPECT_EQ(bodyCloseUpY, 185);
    game.RunFrames(1);
    // Records are cleared after one drawn frame, so the label search sees only what the drags
    // draw.
    game.ClearRecords();
    game.Drag(bodyCloseUpX + 4, bodyCloseUpY + 4, 0, 0, 4);
    EXPECT_EQ(bodyCloseUpX, 8);
    EXPECT_EQ(bodyCloseUpY, 8);
    bool labelled = false;
    // Each DRAG WINDOW text must use the red ramp, and at least one must be drawn.
    for (const RecordedDisplay& d : game.displays)
        for (size_t i = 0; i < d.records.size(); i++)
            if (d.texts[i] == "DRAG WINDOW") {
                labelled = true;
                EXPECT_EQ(d.records[i].extra, redTextRamp);
            }
    EXPECT_TRUE(labelled) << "the drag label is shown";
    game.Drag(bodyCloseUpX + 4, bodyCloseUpY + 4, 639, 479, 4);
    EXPECT_EQ(bodyCloseUpX, 432);
    EXPECT_EQ(bodyCloseUpY, 272);
    // (204, 154) less the 4-pixel grab puts the corner at (200, 150), inside the limits, so
    // nothing is clamped.
    game.Drag(bodyCloseUpX + 4, bodyCloseUpY + 4, 204, 154, 2);  // back to (200, 150)
    EXPECT_EQ(bodyCloseUpX, 200);
    EXPECT_EQ(bodyCloseUpY, 150);
    EXPECT_EQ(bodyCloseUpOpen, 1);  // no drag reached the plaza under the window
    // The hero is still in zone 19, the body's spot, so no drag step reached the plaza.
    EXPECT_EQ(playerActor.zone, 19);
    // The zones moved with the panel: the left pocket gives the card where it now lies.
    game.ClickWindow(bodyWindow, 2);
    EXPECT_TRUE(Holding(itemMarshallsCard));
    EXPECT_EQ(leftPocketEmptied, 1);
    // The picture's frame 1 must be drawn at (200, 150), the corner left by the last drag.
    game.HoverWindow(bodyWindow, 5);
    bool drawnAtCorner = false;
    for (const DLREC& r : game.SpritesDrawn(Res(bodyCloseUpPicture)))
        drawnAtCorner = drawnAtCorner || (r.fr == 1 && r.x1 == 200 && r.y1 == 150);
    EXPECT_TRUE(drawnAtCorner) << "the panel at its new corner";
    EXPECT_TRUE(game.fatalErrors.empty());
}

// A shot saved at frame 5 and in motion resumes from there: right after entry it is at frame 5 or
// 6, the freezing still starts at frame 11, and the shot and the freezing both finish within 300
// more frames.
TEST(FountainPlaza, ALoadMidShotResumesTheSavedFrames) {
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1},
                          {"marshallHunt", 2},
                          {"freezeShotFrame", 5},
                          {"freezeShotMotion", 1}});
    EXPECT_GE(freezeShotFrame, 5);
    EXPECT_LE(freezeShotFrame, 6);
    game.RunUntil([] { return frozenMarshallFrame != 0; }, 200, "the shot's frame 11");
    EXPECT_EQ(freezeShotFrame, 11);
    game.RunUntil([] { return frozenMarshallFrame == 37 && freezeShotMotion == 0; }, 300,
                  "the shot and the freezing done");
    EXPECT_NE(playerActor.state, 0);
}

// While the body is below frame 30 its place hovers as the right exit and the tunnel door; from
// frame 30 it hovers as MARSHALL.
TEST(FountainPlaza, BeforeFrameThirtyTheBodysPlaceIsTheExits) {
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1}}, 316);
    game.RunUntilIdle();
    frozenMarshallFrame = 29;
    // Moving the frame time 1 << 24 ahead of the clock keeps the body at frame 29 while the hovers
    // run.
    frozenMarshallTime = GameTimeAdd(gameClock, 1 << 24);  // held at 29
    game.Hover(545, 290);                                  // the right exit's arrow
    EXPECT_EQ(cursorShape, cursorArrowRight);
    EXPECT_FALSE(game.Drew("MARSHALL"));
    game.Hover(545, 260);  // the shut tunnel door
    EXPECT_TRUE(game.Drew("DOOR"));
    game.Word("frozenMarshallFrame") = 30;
    game.Hover(545, 262);
    EXPECT_TRUE(game.Drew("MARSHALL"));
}

// The body's close-up zone by zone: each label and the line a click says; the layers the
// panel draws; the walk to the body.
TEST(FountainPlaza, TheBodysCloseUpZonesAndLayers) {
    // Frame 37 is the body's last frame, so the plaza opens with MARSHALL already frozen.
    Plaza game;
    game.EnterScene(315, {{"colonySetUpDone", 1}, {"frozenMarshallFrame", 37}}, 316);
    game.RunUntilIdle();
    // 315.7.11 frame 37 at depth 274.
    bool body = false;
    for (const DLREC& r : game.SpritesDrawn(MakeResourceNumber(315, rtSprite, 11)))
        body = body || (r.fr == 37 && r.Z == 274);
    EXPECT_TRUE(body);
    // Zone 20 starts action 19, the walk to the body.
    game.ClickWhenIdle(20);
    EXPECT_EQ(walkAction, 19);
    EXPECT_EQ(playerActor.destX, 549);  // to (549, 283), facing 3
    EXPECT_EQ(playerActor.destY, 283);
    EXPECT_EQ(playerActor.destFacing, 3);
    game.RunUntil([] { return bodyCloseUpOpen == 1; }, 600, "the close-up");
    game.RunFrames(1);
    // 315.7.12 frame 1 at 10110; 315.7.13 at the breathing frame (4..10) and the freezer
    // (frame 2) at 10111, all at the panel's corner.
    bool panel = false, breath = false, freezer = false;
    for (const DLREC& r : game.SpritesDrawn(MakeResourceNumber(315, rtSprite, 12)))
        panel = panel || (r.fr == 1 && r.Z == 10110 && r.x1 == 300 && r.y1 == 185);
    for (const DLREC& r : game.SpritesDrawn(MakeResourceNumber(315, rtSprite, 13))) {
        if (r.fr == 2) freezer = freezer || r.Z == 10111;
        if (r.fr >= 4 && r.fr <= 10) breath = breath || r.Z == 10111;
    }
    EXPECT_TRUE(panel);
    EXPECT_TRUE(breath);
    EXPECT_TRUE(freezer);
    // Each row hovers a zone, checks its label, clicks it and, if line is not 0, checks that the
    // line was said after the click.
    struct Row {
        int zone;
        const char* label;
        int32_t line;  // said by a click, 0: none
    };
    const Row rows[] = {
        {1, "MARSHALL", 251},         {6, "BODY", 256},     {2, "LEFT INNER POCKET", 0},
        {3, "RIGHT INNER POCKET", 0}, {4, "FREEZER", 2542},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.zone);
        game.HoverWindow(bodyWindow, r.zone);
        EXPECT_TRUE(game.Drew(r.label));
        const int from = game.frame;
        game.ClickWindow(bodyWindow, r.zone);
        if (r.line != 0) {
            EXPECT_TRUE(game.Said(Line(r.line), from));
        }
        // Each held item is returned before the next row, because a click with an item in hand
        // does nothing, as TheFrozenBodyGivesItsPocketsOnce shows for the right pocket.
        game.RightClickItemBack();
    }
    // After the loop the right pocket has given the paper, and with the freezer gone zone 4 reads
    // POCKET.
    EXPECT_EQ(rightPocketEmptied, 1);
    EXPECT_TRUE(HasItem(itemMarshallsPaper));
    game.HoverWindow(bodyWindow, 4);
    EXPECT_TRUE(game.Drew("POCKET"));
    EXPECT_TRUE(game.fatalErrors.empty());
}

}  // namespace
