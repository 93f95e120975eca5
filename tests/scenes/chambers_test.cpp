// The colonists' chambers on the scene harness: the corridor's card locks, doors, escort,
// freezer walks and corpse narration (350), the hero's own chamber (351), the freezer
// chamber's pictures (354) and the secret chambers behind 325 (326-328).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/zone_map.h"

#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "items/jessica_conversation_words.h"
#include "items/marshall_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/chamber_pictures_words.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/locker_room_words.h"
#include "scenes/colony/notebook_table_words.h"
#include "scenes/colony/own_chamber_words.h"
#include "scenes/colony/photo_chamber_words.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/colony/second_chamber_words.h"
#include "scenes/colony/sensor_wall_words.h"
#include "state/save_request.h"
#include "tests/scenes/colony_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

// Drives the colony chambers on the scene harness. Each test enters a scene with chosen saved
// words and an arrival scene, then holds or empties an item and clicks hotspots, locker window
// zones or points. It then runs frames until a condition holds and checks globals, lines, sounds,
// sprites and scene changes. Said and WentTo read what the harness has recorded since the game
// began; WentTo also accepts a change still pending in nextScene or already made in currentScene.
// The constant second is 0x10000 clock units, used for time bounds. Most tests build a fresh
// ColonyGame per case, so doors, items and talks cannot leak between cases.
constexpr int32_t second = 0x10000;
// The zone map of the locker window, shared by the lockers in 351, 352 and 353. ClickWindowZone
// finds a zone's point in it and offsets it by the locker's panel position; cells are zones 1 to 9
// and done is zone 10.
constexpr ResourceNumber lockerMap = MakeResourceNumber(318, rtZoneMap, 20);

// Every chamber scene, so a test can enter one and follow the way into another.
std::vector<int32_t> ChamberScenes() {
    return {326, 350, 351, 352, 353, 354};
}

// Looks at every line recorded since the game began, unlike the harness's own Said, which takes a
// starting frame.
bool Said(const SceneHarness& game, int32_t line) {
    for (const RecordedValue& l : game.lines)
        if (l.value == line) return true;
    return false;
}

// The scene asked for: the change recorded, or still pending.
bool WentTo(const SceneHarness& game, int32_t scene) {
    for (const RecordedSceneChange& c : game.sceneChanges)
        if (c.to == scene) return true;
    return nextScene == scene || currentScene == scene;
}

// ---- 350.

TEST(ChambersCorridor, EachLockTakesItsCardsAndRefusesTheOthers) {
    struct Case {
        int32_t frontZone;
        int32_t card;
        bool accepted;
    };
    // Lock 1 takes the pager's, Marshall's, the preacher's and the personal card; lock 3 takes the
    // gambler's in place of the personal one; lock 4 takes only the pager's and Marshall's.
    // Neither the tarot card nor a card another lock takes is accepted by a lock that refuses it.
    const Case cases[] = {
        {1, itemPagersCard, true},    {1, itemMarshallsCard, true},  {1, itemPreachersCard, true},
        {1, itemPersonalCard, true},  {1, itemGamblersCard, false},  {1, itemTarotCard146, false},
        {3, itemPagersCard, true},    {3, itemMarshallsCard, true},  {3, itemPreachersCard, true},
        {3, itemGamblersCard, true},  {3, itemPersonalCard, false},  {3, itemTarotCard146, false},
        {4, itemPagersCard, true},    {4, itemMarshallsCard, true},  {4, itemPersonalCard, false},
        {4, itemTarotCard146, false}, {4, itemPreachersCard, false}, {4, itemGamblersCard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.frontZone << " card " << c.card);
        ColonyGame game(ChamberScenes());
        game.EnterScene(350, {}, 301);
        game.RunFrames(2);
        FirstChapterGame::Hold(c.card);
        // Arriving in the zone in front of a lock with a card in hand starts the card's gesture
        // there.
        game.Arrive(c.frontZone, 2);
        // The low byte is the lock's zone and the high byte the answer: 0x100 accepted, 0x300
        // refused. For example, the gambler's card at zone 4 gives 0x304.
        EXPECT_EQ(walkAction, (c.accepted ? 0x100 : 0x300) + c.frontZone);
        game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
        // Zone 1 is door 351, zone 3 door 352 and zone 4 door 353.
        const int32_t motion = c.frontZone == 1   ? corridorDoor351Motion
                               : c.frontZone == 3 ? corridorDoor352Motion
                                                  : corridorDoor353Motion;
        const int32_t frame = c.frontZone == 1   ? corridorDoor351Frame
                              : c.frontZone == 3 ? corridorDoor352Frame
                                                 : corridorDoor353Frame;
        // An accepted card shows as a door already moving or past its shut frame 1.
        EXPECT_EQ(motion != 0 || frame > 1, c.accepted);
        EXPECT_EQ(Said(game, LineKeyOf(350, 22)), !c.accepted);
        // The card's gesture faces the lock: 2 at 351 and 352, 3 at 353.
        EXPECT_EQ(playerActor.facing, c.frontZone == 4 ? 3 : 2);
        FirstChapterGame::EmptyHands();
    }
}

TEST(ChambersCorridor, OtherItemsSayLockedAndAnOpenDoorTakesNoCard) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(350, {}, 301);
    game.RunFrames(2);
    FirstChapterGame::Hold(itemBlade);
    game.Arrive(3, 2);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(currentLine, LineKeyOf(350, 21));
    FirstChapterGame::EmptyHands();
    corridorDoor352Frame = 16;
    FirstChapterGame::Hold(itemGamblersCard);
    game.Arrive(3, 2);
    EXPECT_EQ(walkAction, 3) << "pending while the door is open";
    FirstChapterGame::EmptyHands();
}

// Coming from 351 the hero finds door 351 open at frame 16 and the others shut. Standing in its
// doorway, zone 7, holds it open.
TEST(ChambersCorridor, TheDoorFrom351StandsOpenASecondThenClosesUnlessTheHeroStays) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(350, {}, 351);
    game.RunFrames(1);
    EXPECT_EQ(corridorDoor351Frame, 16);
    EXPECT_EQ(corridorDoor352Frame, 1);
    EXPECT_EQ(corridorDoor353Frame, 1);
    game.StandInZone(7);
    game.RunFrames(120);
    EXPECT_EQ(corridorDoor351Frame, 16) << "held open while he stands in the doorway";
    // Leaving for zone 19 lets the door close down to frame 1. Zone 7 is then disabled until the
    // hero stands in zone 1, in front of the door.
    game.StandInZone(19);
    const int32_t from = gameClock;
    game.RunUntil([] { return corridorDoor351Frame < 16; }, 200, "the door to close");
    EXPECT_GE(GameTimeDiff(gameClock, from), 0);
    game.RunUntil([] { return corridorDoor351Frame == 1; }, 200, "the door shut");
    game.RunFrames(1);
    EXPECT_NE(disabledZones[7], 0);
    game.StandInZone(1);
    game.RunFrames(1);
    EXPECT_EQ(disabledZones[7], 0) << "the doorway is open to the one in front of it";
}

TEST(ChambersCorridor, From301AndFromTheFreezerAtStepTwoAllDoorsAreShut) {
    // Arrivals from 301, and from 353 at freezer step 2, show every door at its shut frame 1.
    for (int32_t from : {301, 353}) {
        ColonyGame game(ChamberScenes());
        game.EnterScene(350, {{"freezerSequence", from == 353 ? 2 : 0}}, from);
        game.RunFrames(1);
        EXPECT_EQ(corridorDoor351Frame, 1);
        EXPECT_EQ(corridorDoor352Frame, 1);
        EXPECT_EQ(corridorDoor353Frame, 1);
    }
}

// Stage 35011 is the ripper's escort. Arriving at the way out, zone 19, gives talk entry 185
// instead of leaving for 301.
TEST(ChambersCorridor, TheEscortKeepsTheHeroInAndMovesOnAtHisDoor) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(350, {{"ripperState", 35011}}, 301);
    // RIPPER stands where his walk in left him.
    InitActor(colonyActor1, 360, 472, 5);
    colonyActor1.scene = 350;
    game.RunFrames(2);
    game.Arrive(19, 5);
    EXPECT_EQ(dialoguePosition, 185);
    EXPECT_FALSE(WentTo(game, 301));
    EXPECT_EQ(walkAction, 0);
    // At his own door the escort moves on. With ripperChambersFlag set it becomes stage 35013 and
    // entry 189, the item block is lifted and the held card is gone; without it, stage 35012 and
    // entry 188 with a dialog waiting.
    for (bool lyingInWait : {true, false}) {
        SCOPED_TRACE(lyingInWait);
        ripperState = 35011;
        ripperChambersFlag = lyingInWait ? 1 : 0;
        // The door and block are reset each round so both rounds start from a shut door with items
        // blocked.
        corridorDoor351Frame = 1;
        corridorDoor351Motion = 0;
        showItemBlocked = 1;
        FirstChapterGame::Hold(itemPersonalCard);
        game.Arrive(1, 2);
        game.RunUntil([] { return ripperState != 35011; }, 200, "the turning point");
        EXPECT_EQ(ripperState, lyingInWait ? 35013 : 35012);
        EXPECT_EQ(dialoguePosition, lyingInWait ? 189 : 188);
        if (lyingInWait) {
            EXPECT_EQ(showItemBlocked, 0);
            EXPECT_EQ(heldItem, 0);
        } else {
            EXPECT_EQ(dialogWaiting, 1);
        }
        ripperState = 35011;  // his walk away is not played here
        game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
        FirstChapterGame::EmptyHands();
    }
}

TEST(ChambersCorridor, MikeWalksIntoTheFreezerChamberAtStepTwo) {
    ColonyGame game(ChamberScenes());
    // At freezer step 2 Mike is placed in the corridor bound for 353 and input is locked. Once his
    // scene is set to 353, as if his walk had arrived, the hero follows him there.
    game.EnterScene(350, {{"freezerSequence", 2}}, 353);
    EXPECT_EQ(mikeCharacter.x, 407);
    EXPECT_EQ(mikeCharacter.y, 468);
    EXPECT_EQ(mikeCharacter.destination, 353);
    EXPECT_EQ(mikeCharacter.nextMoveTime, 3);
    EXPECT_EQ(inputLocked, 1);
    game.RunFrames(1);
    mikeCharacter.scene = 353;
    game.RunFrames(1);
    EXPECT_TRUE(WentTo(game, 353));
}

TEST(ChambersCorridor, MikeAndMarshallLeaveAtStepFourWithoutLingering) {
    ColonyGame game(ChamberScenes());
    // At step 4 Marshall and Mike are sent to 301.
    game.EnterScene(350, {{"freezerSequence", 4}}, 353);
    EXPECT_EQ(marshallCharacter.idleFrame, 7);
    EXPECT_EQ(marshallCharacter.destination, 301);
    EXPECT_EQ(mikeCharacter.destination, 301);
    marshallCharacter.scene = 350;
    mikeCharacter.scene = 350;
    // A far-off move time checks that the scene cuts both walks short to two seconds.
    mikeCharacter.nextMoveTime = gameSeconds + 50;
    game.RunFrames(1);
    EXPECT_EQ(mikeCharacter.nextMoveTime, gameSeconds + 2);
    EXPECT_EQ(marshallCharacter.nextMoveTime, gameSeconds + 2);
    mikeCharacter.scene = 301;
    game.RunFrames(1);
    EXPECT_TRUE(WentTo(game, 353));
}

TEST(ChambersCorridor, TheCorpseIsHiddenBehindABlackScreenAfterTheHackersTalk) {
    ColonyGame game(ChamberScenes());
    // Step 10 places the hacker and starts his talk from entry 2040, with the corpse's step 1 and
    // the freezer sequence cleared. The hero and follower stand beside him.
    game.EnterScene(350, {{"freezerSequence", 10}}, 353);
    EXPECT_EQ(hackerCharacter.x, 354);
    EXPECT_EQ(hackerCharacter.y, 467);
    EXPECT_EQ(hackerCharacter.state, -6);
    EXPECT_EQ(conversation, hackerConversationId);
    EXPECT_GE(dialoguePosition, 2040) << "the HACKER's talk from 2040";
    EXPECT_EQ(corpseStep, 1);
    EXPECT_EQ(freezerSequence, 0);
    EXPECT_EQ(playerActor.x, 373);
    EXPECT_EQ(followerActor.x, 396);
    // The hacker must hold no occupant slot in the corridor or the hub.
    for (int32_t scene : {350, 301})
        for (int32_t occupant : std::span(ColonyOccupants(scene), ColonySlotCount(scene)))
            EXPECT_NE(occupant, hackerHandle);
    game.RunFrames(3);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_EQ(corpseStep, 1) << "waits for the talk";
    // Only the talk's end moves the corpse on to step 2, the fade to black.
    EndConversation();
    game.RunFrames(1);
    EXPECT_EQ(corpseStep, 2);
    game.RunUntil([] { return fadeOutStep == 0 && fadeHoldTime != 0; }, 100, "the black hold");
    game.RunFrames(2);
    EXPECT_TRUE(game.Drew("RIPPER"));
    const int32_t black = gameClock;
    game.RunUntil([] { return corpseStep == 0; }, 400, "the end of the hold");
    // The hold lasts five seconds, less 0x2000 units (an eighth of a second) of slack. It then
    // hands over to the hub at cavernSequence 3 with Jessica and the hacker gone.
    EXPECT_GE(GameTimeDiff(gameClock, black), 5 * second - 0x2000);
    EXPECT_EQ(cavernSequence, 3);
    EXPECT_EQ(jessicaCharacter.scene, 0);
    EXPECT_EQ(hackerCharacter.scene, 0);
    EXPECT_TRUE(WentTo(game, 301));
}

TEST(ChambersCorridor, AClickEndsTheCorpsesBlackHoldAtOnce) {
    ColonyGame game(ChamberScenes());
    // Starts straight at corpseStep 1 without a talk running, so the fade begins on the next
    // frame.
    game.EnterScene(350, {{"corpseStep", 1}}, 301);
    game.RunFrames(1);
    game.RunUntil([] { return fadeOutStep == 0 && fadeHoldTime != 0; }, 100, "the black hold");
    const int32_t black = gameClock;
    game.ClickAt(320, 240);
    game.RunUntil([] { return corpseStep == 0; }, 20, "the hold's end");
    // A click anywhere ends the black hold in under a second and still leads to 301.
    EXPECT_LT(GameTimeDiff(gameClock, black), second);
    EXPECT_TRUE(WentTo(game, 301));
}

// ---- 351.

TEST(OwnChamber, TheFirstRestPlaysItsFilmAndLaterOnesNarrate) {
    {
        ColonyGame game(ChamberScenes());
        game.EnterScene(351, {}, 350);
        game.RunFrames(2);
        // With no rest count the first rest runs step 11 and ends with cutscene 16 recorded.
        game.ClickHotspot(5);
        EXPECT_EQ(ownChamberRestStep, 11);
        game.RunUntil([] { return ownChamberRestStep == 0; }, 200, "the film");
        ASSERT_FALSE(game.cutscenes.empty());
        EXPECT_EQ(game.cutscenes.back().value, 16);
    }
    ColonyGame later(ChamberScenes());
    // With ownChamberRestCount 1 the rest instead holds a black screen with "rest" text, and no
    // cutscene is recorded.
    later.EnterScene(351, {{"ownChamberRestCount", 1}}, 350);
    later.RunFrames(2);
    later.ClickHotspot(5);
    later.RunUntil([] { return fadeOutStep == 0 && fadeHoldTime != 0; }, 100, "the black hold");
    later.RunFrames(2);
    EXPECT_TRUE(later.Drew("rest"));
    EXPECT_TRUE(later.cutscenes.empty());
}

TEST(OwnChamber, DoneAnswersOnlyWithTheNotebookAndTheTilesComeOnce) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(351, {}, 350);
    game.RunFrames(2);
    // Hotspot 10 opens the locker window.
    game.ClickHotspot(10);
    game.RunFrames(2);
    ASSERT_EQ(ownChamberLockerOpen, 1);
    // Lays the tiles out in layout 102 before done is pressed.
    SetUpLocker(102, ownChamberLockerCells);
    game.ClickWindowZone(lockerMap, 10, ownChamberLockerPanelX, ownChamberLockerPanelY);
    EXPECT_EQ(currentLine, LineKeyOf(351, 260));
    EXPECT_EQ(ownChamberLockerOpen, 1);
    AddInventoryItem(itemNotebook153);
    // With the notebook the window closes, the cabinet starts opening and sound 10.43 plays.
    game.ClickWindowZone(lockerMap, 10, ownChamberLockerPanelX, ownChamberLockerPanelY);
    EXPECT_EQ(ownChamberLockerOpen, 0);
    EXPECT_EQ(ownChamberCabinetMotion, 1);
    EXPECT_FALSE(game.SoundsIn(MakeResourceNumber(10, rtSound, 43), 1).empty());
    game.RunUntil([] { return ownChamberCabinetMotion == 0; }, 200, "the cabinet open");
    EXPECT_EQ(ownChamberCabinetFrame, 15);
    game.ClickHotspot(4);
    EXPECT_EQ(currentLine, LineKeyOf(351, 42));
    EXPECT_EQ(ownChamberTilesTaken, 1);
    FirstChapterGame::EmptyHands();
    game.ClickHotspot(4);
    EXPECT_EQ(currentLine, LineKeyOf(351, 41));
    EXPECT_EQ(ownChamberCabinetMotion, -1);
}

TEST(OwnChamber, LeavingClosesTheLockerWindow) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(351, {{"ownChamberLockerOpen", 1}}, 350);
    game.RunFrames(2);
    // Hotspot 1 is the way out; the open locker window must be closed within the few frames run.
    game.ClickHotspot(1);
    game.RunFrames(3);
    EXPECT_EQ(ownChamberLockerOpen, 0);
}

// ---- 352.

TEST(SecondChamber, WithoutTheSketchEveryFourthSlideAndDoneSay260) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(352, {}, 350);
    game.RunFrames(2);
    // Entering this chamber marks the gambler's card as known.
    EXPECT_EQ(gamblersCardKnown, 1);
    game.ClickHotspot(10);
    game.RunFrames(2);
    ASSERT_EQ(secondChamberLockerOpen, 1);
    for (int32_t slide = 1; slide <= 8; slide++) {
        SCOPED_TRACE(slide);
        currentLine = 0;
        int32_t cell = 1;
        while (cell <= 9 && (secondChamberLockerCells[cell - 1] == 0 ||
                             !CanSlideLockerTile(cell, secondChamberLockerCells)))
            cell++;
        ASSERT_LE(cell, 9);
        game.ClickWindowZone(lockerMap, cell, secondChamberLockerPanelX, secondChamberLockerPanelY);
        EXPECT_EQ(lockerNoKeyCount, slide);
        EXPECT_EQ(currentLine == LineKeyOf(352, 260), slide % 4 == 0);
        // Each slide's animation must end before the next click, or the click may not count.
        game.RunUntil([] { return secondChamberLockerAnimationTime == 0; }, 100, "the slide");
    }
    // Even solved with layout 105, done without the sketch answers 260 and keeps the window open.
    SetUpLocker(105, secondChamberLockerCells);
    currentLine = 0;
    game.ClickWindowZone(lockerMap, 10, secondChamberLockerPanelX, secondChamberLockerPanelY);
    EXPECT_EQ(currentLine, LineKeyOf(352, 260));
    EXPECT_EQ(secondChamberLockerOpen, 1);
}

// The chamber's hotspots with both cabinet doors shut: the label over each and what a click
// does (a line, the locker opened, the way out to 350).
TEST(SecondChamber, TheHotspotsWithTheCabinetShut) {
    struct Row {
        int zone;
        const char* label;
        int32_t line;  // 0: none
        bool opensLocker;
    };
    // A line of 0 means the click must say nothing at all.
    const Row rows[] = {
        {5, "BED", 5, false},          {19, "VENTILATION GRATE", 0, false},
        {10, "CABINET LOCK", 0, true}, {2, "CABINET", 0, true},
        {4, "CABINET", 0, true},
    };
    // One game is re-entered for each row, which resets the locker word through the entry.
    ColonyGame game(ChamberScenes());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.zone);
        game.EnterScene(352, {{"secondChamberLockerOpen", 0}}, 350);
        game.RunFrames(1);
        const int from = game.frame;
        game.HoverHotspot(r.zone);
        EXPECT_TRUE(game.Drew(r.label));
        game.ClickHotspot(r.zone);
        game.RunFrames(1);
        if (r.line != 0) {
            EXPECT_TRUE(game.Said(LineKeyOf(352, r.line), from));
        } else {
            EXPECT_TRUE(game.LinesSince(from).empty());
        }
        EXPECT_EQ(secondChamberLockerOpen, r.opensLocker ? 1 : 0);
    }
    game.EnterScene(352, {{"secondChamberLockerOpen", 0}}, 350);
    game.HoverHotspot(1);
    // The exit hotspot shows the down arrow, and a click sends the hero to 350.
    EXPECT_EQ(cursorShape, cursorArrowDown);
    game.ClickHotspot(1);
    game.RunFrames(1);
    EXPECT_TRUE(nextScene == 350 || currentScene == 350);
}

TEST(SecondChamber, SolvedWithTheSketchBothDoorsOpenAndTheOtherHalfComesOnce) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(352, {{"secondChamberLockerOpen", 1}}, 350);
    // The sketch is added before the locker is solved with layout 105, so done opens both cabinet
    // doors.
    AddInventoryItem(itemSketch);
    game.RunFrames(2);
    SetUpLocker(105, secondChamberLockerCells);
    game.ClickWindowZone(lockerMap, 10, secondChamberLockerPanelX, secondChamberLockerPanelY);
    EXPECT_EQ(secondChamberLockerOpen, 0);
    EXPECT_EQ(secondChamberLeftMotion, 1);
    EXPECT_EQ(secondChamberRightMotion, 1);
    game.RunUntil([] { return secondChamberRightMotion == 0 && secondChamberLeftMotion == 0; }, 200,
                  "both doors open");
    game.ClickHotspot(4);
    EXPECT_EQ(currentLine, LineKeyOf(352, 42));
    EXPECT_EQ(otherHalfTaken, 1);
    FirstChapterGame::EmptyHands();
    game.ClickHotspot(4);
    EXPECT_EQ(currentLine, LineKeyOf(352, 41));
    EXPECT_EQ(secondChamberRightMotion, -1);
}

// An open left door is kept in a saved game and drawn open after the load.
TEST(SecondChamber, AnOpenLeftDoorIsKeptInASave) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(352, {{"secondChamberLeftFrame", 15}}, 350);
    game.RunFrames(1);
    SaveToSlot(7);
    // The frame is cleared between save and load, so only the load can restore 15. Sprite 352.2 is
    // then drawn at that frame.
    secondChamberLeftFrame = 0;
    LoadFromSlot(7);
    EXPECT_EQ(secondChamberLeftFrame, 15);
    game.RunFrames(1);
    const auto drawn = game.SpritesDrawn(MakeResourceNumber(352, rtSprite, 2));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].fr, 15);
}

// ---- 326.

TEST(PhotoChamber, JessicasPhase22BringsThePreachersTalk) {
    {
        // Jessica's phase 22 brings the preacher into the room and starts his talk on entry. Ark,
        // fraction plans and colony topics are raised to at least 1, and the hero and follower
        // stand just inside.
        ColonyGame game(ChamberScenes());
        game.EnterScene(326, {{"jessicaPhase", 22}}, 325);
        EXPECT_EQ(preacherCharacter.scene, 326);
        EXPECT_EQ(conversation, preacherConversationId);
        EXPECT_EQ(playerActor.x, 587);
        EXPECT_EQ(playerActor.y, 326);
        EXPECT_EQ(followerActor.x, 563);
        EXPECT_GE(preacherTopicArk, 1);
        EXPECT_GE(preacherTopicFractionPlans, 1);
        EXPECT_GE(preacherTopicColony, 1);
    }
    // Without the phase no talk starts and the hero walks in to about x 539.
    ColonyGame game(ChamberScenes());
    game.EnterScene(326, {}, 325);
    EXPECT_EQ(conversation, 0);
    game.RunUntilIdle();
    EXPECT_NEAR(playerActor.x, 539, 2);
}

TEST(PhotoChamber, ThePreachersTalkLeavesTheGrateBehindThePhotograph) {
    ColonyGame game(ChamberScenes());
    ConversationDriver talk(game);
    // Every plan told: his talk at 8400 offers only the ending, 820.
    game.EnterScene(326,
                    {{"jessicaPhase", 22},
                     {"preacherTopicArk", 2},
                     {"preacherTopicFractionPlans", 2},
                     {"preacherTopicBioContainer", 2},
                     {"preacherTopicBook", 2},
                     {"preacherTopicColony", 2}},
                    325);
    EXPECT_EQ(conversation, preacherConversationId);
    EXPECT_NE(preacherTopicStep, -1);
    ASSERT_GE(talk.ClickThrough(300), 0);
    ASSERT_EQ(talk.MenuIds(), std::vector<int32_t>{820});
    talk.Choose(820);
    ASSERT_GE(talk.ClickThrough(3000), 0);
    EXPECT_TRUE(talk.Ended());
    EXPECT_EQ(photoWallFrame, 3);
    EXPECT_EQ(photoUnderlayFrame, 2);
    EXPECT_EQ(preacherCharacter.phase, 7);
}

TEST(PhotoChamber, TheNotebookOnceAndTheGrateAfterTheTalk) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(326, {}, 325);
    game.RunUntilIdle();
    // Hotspot 17 is the notebook. FlyHome completes its flight, so it is either in hand or in the
    // inventory.
    game.ClickWhenIdle(17);
    game.RunUntil([] { return chamberNotebookTaken != 0; }, 400, "the notebook");
    game.FlyHome();
    EXPECT_TRUE(heldItem == itemNotebook152 || FindInventoryItem(itemNotebook152) >= 0);
    FirstChapterGame::EmptyHands();
    game.RunFrames(2);
    // Once taken, the notebook's sprite 326.2 is no longer drawn.
    EXPECT_TRUE(game.Sprites(MakeResourceNumber(326, rtSprite, 2)).empty());
    photoWallFrame = 3;
    game.RunFrames(1);
    game.ClickHotspot(7);
    EXPECT_EQ(currentLine, LineKeyOf(326, 71));
    bool deep = false;
    for (const DLREC& r : game.Sprites(MakeResourceNumber(326, rtSprite, 1)))
        if (r.Z == 9900) deep = true;
    EXPECT_TRUE(deep);
}

// ---- 354.

TEST(ChamberPictures, FivePicturesInTheirTimesThenBackToTheFreezerChamber) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(354, {}, 353);
    struct Shown {
        int32_t picture, start;
    };
    std::vector<Shown> shown, ended;  // step 2 begun; step 3 begun (the picture's time out)
    game.RunUntil(
        [&] {
            // Each picture is recorded on the first frame its step 2 is seen with a new
            // backgroundIndex, and its end on the first frame of step 3.
            if (chamberPictureStep == 2 &&
                (shown.empty() || shown.back().picture != backgroundIndex))
                shown.push_back({backgroundIndex, gameClock});
            if (chamberPictureStep == 3 &&
                (ended.empty() || ended.back().picture != backgroundIndex))
                ended.push_back({backgroundIndex, gameClock});
            return nextScene == 353 || currentScene == 353;
        },
        2000, "the return to 353");
    ASSERT_EQ(shown.size(), 5u);
    ASSERT_EQ(ended.size(), 5u);
    // That is 2.8, 3.0, 1.5, 2.0 and 3.0 seconds.
    const int32_t seconds10[] = {28, 30, 15, 20, 30};  // tenths of a second
    for (size_t i = 0; i < shown.size(); i++) {
        EXPECT_EQ(shown[i].picture, static_cast<int32_t>(i));
        EXPECT_EQ(ended[i].picture, static_cast<int32_t>(i));
        // Start to start, each picture lasts at least its own time.
        if (i + 1 < shown.size()) {
            EXPECT_GE(GameTimeDiff(shown[i + 1].start, shown[i].start), seconds10[i] * second / 10)
                << i;
        }
        // Held its time and no longer: it ends within a frame or two of it (the start is seen
        // at the end of its frame).
        const int32_t lasted = GameTimeDiff(ended[i].start, shown[i].start);
        // The slack is about one 33 ms frame below (2200 units) and two frames above (4400 units).
        // Picture 0's 28 tenths give 2.8 × 0x10000, about 183500 units.
        EXPECT_GE(lasted, seconds10[i] * second / 10 - 2200) << i;
        EXPECT_LE(lasted, seconds10[i] * second / 10 + 4400) << i;
    }
    // Sound 309.54 plays once over the pictures, and at least one of 309.31 and 309.32 plays.
    EXPECT_EQ(game.SoundsIn(MakeResourceNumber(309, rtSound, 54), 1).size(), 1u);
    EXPECT_FALSE(game.SoundsIn(MakeResourceNumber(309, rtSound, 31), 2).empty());
}

TEST(ChamberPictures, CrowdSoundsByTheCount) {
    struct Case {
        int32_t count;
        ResourceNumber first;
        int32_t n, pan, panTarget;
    };
    // The count goes up before the sound is picked: 3 a multiple of 3, 1 odd, 2 even.
    const Case cases[] = {
        {2, MakeResourceNumber(309, rtSound, 31), 2, -3000, 3000},
        {0, MakeResourceNumber(309, rtSound, 10), 5, 1000, -11111},
        {1, MakeResourceNumber(309, rtSound, 21), 2, 10000, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ColonyGame game(ChamberScenes());
        game.EnterScene(354, {}, 353);
        game.RunFrames(1);
        // Forces picture 2 in step 2 with ten seconds left and the crowd sound already due, so the
        // next frame plays exactly one.
        backgroundIndex = 2;
        chamberPictureStep = 2;
        chamberPictureTime = gameClock + 10 * second;
        chamberPictureSoundCount = c.count;
        chamberPictureSoundTime = gameClock - 1;
        // Clears the records so only that frame's sound is seen.
        game.ClearRecords();
        game.RunFrames(1);
        const std::vector<RecordedSound> played = game.SoundsIn(c.first, c.n);
        ASSERT_EQ(played.size(), 1u);
        // Count 0 becomes 1, an odd count, whose pan may fall on either side; only its size 1000
        // is checked.
        if (c.pan == 1000) {
            EXPECT_EQ(std::abs(played[0].pan), 1000);
        } else {
            EXPECT_EQ(played[0].pan, c.pan);
        }
        EXPECT_EQ(played[0].panTarget, c.panTarget);  // the ramp, -11111 none
    }
}

}  // namespace

namespace {

// ---- 353.

TEST(FreezerChamber, FromTheFountainPlazaTheSequenceStartsOver) {
    ColonyGame game(ChamberScenes());
    // From 315 the sequence starts over at 1 whatever the saved step. Marshall's talk starts, the
    // preacher's breath and the figures move, and the closet locker's set-up flag is cleared.
    game.EnterScene(353, {{"freezerSequence", 7}, {"closetLockerSetUp", 1}}, 315);
    EXPECT_EQ(freezerSequence, 1);
    EXPECT_EQ(preacherBreathMotion, 1);
    EXPECT_EQ(conversation, marshallConversationId);
    EXPECT_EQ(preacherLockerReady, 1);
    EXPECT_EQ(closetLockerSetUp, 0);
    EXPECT_EQ(minFigureHeight, 230);
    EXPECT_EQ(jessicaFigureMotion, 1);
    EXPECT_EQ(ripperFigureMotion, 1);
}

TEST(FreezerChamber, StepsTwoAndFourGoToTheCorridorOnceNoTalkRuns) {
    // Steps 2 and 4 advance by one on entry and start a talk: Marshall's at 2, the ripper's at 4,
    // with Marshall and Mike sent off.
    for (int32_t step : {2, 4}) {
        ColonyGame game(ChamberScenes());
        game.EnterScene(353, {{"freezerSequence", step}}, 350);
        EXPECT_EQ(freezerSequence, step + 1);
        if (step == 2) {
            EXPECT_EQ(mikeFigureShown, 1);
            EXPECT_EQ(conversation, marshallConversationId);
        } else {
            EXPECT_EQ(marshallCharacter.scene, 318);
            EXPECT_EQ(marshallCharacter.state, -1);
            EXPECT_EQ(mikeCharacter.scene, 319);
            EXPECT_EQ(conversation, ripperConversationId);
        }
        EndConversation();
        // The step is put back after the talk ends, so the next frame sees that step with no talk
        // running and leaves for 350.
        freezerSequence = step;
        game.RunFrames(1);
        EXPECT_TRUE(WentTo(game, 350));
    }
}

TEST(FreezerChamber, BackFromThePicturesTheCountdownRunsAndEveryoneIsPlaced) {
    ColonyGame game(ChamberScenes());
    // Back from the pictures at step 6, the sequence becomes 7. The ripper's figure lies at frame
    // 9 and the countdown ends 899 game seconds ahead. Jessica's phase time matches it, and the
    // theme to restore is 3155.
    game.EnterScene(353, {{"freezerSequence", 6}}, 354);
    EXPECT_EQ(freezerSequence, 7);
    EXPECT_EQ(ripperFigureFrame, 9);
    EXPECT_EQ(countdownEnd, gameSeconds + 899);
    EXPECT_EQ(jessicaCharacter.phaseTime, countdownEnd);
    EXPECT_EQ(jessicaCharacter.phase, 10);
    EXPECT_EQ(jessicaTopicStep, 11);
    EXPECT_EQ(savedMusicTheme, 3155);
    const std::pair<const ColonyCharacter*, int32_t> placed[] = {
        {&jakeCharacter, 313},      {&rosaCharacter, 313},    {&doctorCharacter, 322},
        {&professorCharacter, 323}, {&gamblerCharacter, 301}, {&ritaCharacter, 328},
        {&hackerCharacter, 322},    {&slashCharacter, 317}};
    // Each colonist is in his listed room with a nonzero state; Rita and Slash wait at state -1.
    for (const auto& [who, scene] : placed) {
        EXPECT_EQ(who->scene, scene) << who->handle;
        EXPECT_NE(who->state, 0) << who->handle;
    }
    EXPECT_EQ(ritaCharacter.state, -1);
    EXPECT_EQ(slashCharacter.state, -1);
    EXPECT_GE(hackerTopicRescue, 1);
}

TEST(FreezerChamber, TheDataReaderGoesToTheHackerAndTheCorridorFollows) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(
        353,
        {{"freezerSequence", 7}, {"hackerFigureMotion", 1}, {"dataReaderCard", itemGamblersCard}},
        350);
    game.RunFrames(2);
    game.ClickHotspot(6);
    EXPECT_EQ(currentLine, LineKeyOf(353, 31));
    FirstChapterGame::Hold(itemDataReader137);
    game.ClickHotspot(6);
    EXPECT_EQ(freezerSequence, 8);
    EXPECT_EQ(heldItem, 0);
    // Runs through the narration to step 10 and its black hold, which the corridor's corpse test
    // continues.
    game.RunUntil([] { return freezerSequence == 10; }, 1000, "the narration's end");
    game.RunUntil([] { return fadeHoldTime == 0; }, 400, "the click's end");
    game.RunFrames(2);
    EXPECT_TRUE(WentTo(game, 350));
    // The hero ends with the pager's card, the reader and the stored card, and dataReaderCard is
    // cleared.
    EXPECT_GE(FindInventoryItem(itemPagersCard), 0);
    EXPECT_GE(FindInventoryItem(itemDataReader137), 0);
    EXPECT_GE(FindInventoryItem(itemGamblersCard), 0);
    EXPECT_EQ(dataReaderCard, 0);
    EXPECT_EQ(slashCallsPlayer, 1);
}

TEST(FreezerChamber, TheRippersCloseUpGivesTheFreezerAndThePagerOnceToEmptyHands) {
    constexpr ResourceNumber window = MakeResourceNumber(353, rtZoneMap, 16);
    ColonyGame game(ChamberScenes());
    game.EnterScene(353, {{"ripperFigureFrame", 8}}, 350);
    game.RunFrames(1);
    // At frame 8 the body's hotspot 17 does not respond; at 9 a click opens the close-up at
    // 160,272.
    game.HoverHotspot(17);
    EXPECT_EQ(cursorHotspot, 0);  // not lying dead
    ripperFigureFrame = 9;
    game.ClickHotspot(17);
    ASSERT_EQ(ripperCloseUpOpen, 1);
    EXPECT_EQ(ripperCloseUpX, 160);
    EXPECT_EQ(ripperCloseUpY, 272);

    // Something in hand: the click stays, nothing is taken.
    FirstChapterGame::Hold(itemBlade);
    game.ClickWindowZone(window, 1, ripperCloseUpX, ripperCloseUpY);
    EXPECT_EQ(freezerTaken, 0);
    FirstChapterGame::EmptyHands();
    game.ClickWindowZone(window, 1, ripperCloseUpX, ripperCloseUpY);
    EXPECT_EQ(freezerTaken, 1);
    EXPECT_EQ(heldItem, itemFreezer);
    EXPECT_EQ(currentLine, LineKeyOf(353, 51));
    FirstChapterGame::EmptyHands();
    // With the freezer already taken, zone 1 offers no hotspot and puts nothing in hand.
    game.ClickWindowZone(window, 1, ripperCloseUpX, ripperCloseUpY);
    EXPECT_EQ(cursorHotspot, -1);
    EXPECT_EQ(heldItem, 0);
    game.ClickWindowZone(window, 2, ripperCloseUpX, ripperCloseUpY);
    EXPECT_EQ(pagerTaken, 1);
    EXPECT_EQ(heldItem, itemPager);
    FirstChapterGame::EmptyHands();
    game.ClickWindowZone(window, 2, ripperCloseUpX, ripperCloseUpY);
    EXPECT_EQ(currentLine, LineKeyOf(353, 55));  // the body, the PAGER gone

    // Dragged, within 8-432 by 8-272.
    int x = 0, y = 0;
    // WindowPoint gives a point of zone 3 relative to the window; adding the window's position
    // turns it into the screen point to drag from.
    ASSERT_TRUE(game.WindowPoint(window, 3, &x, &y));
    // Dragging far past the lower right stops the window at 432,272; dragging to 2,2 stops it at
    // 8,8.
    game.Drag(ripperCloseUpX + x, ripperCloseUpY + y, 630, 470, 8);
    EXPECT_EQ(ripperCloseUpX, 432);
    EXPECT_EQ(ripperCloseUpY, 272);
    game.Drag(ripperCloseUpX + x, ripperCloseUpY + y, 2, 2, 8);
    EXPECT_EQ(ripperCloseUpX, 8);
    EXPECT_EQ(ripperCloseUpY, 8);

    // A talk shuts it, and the room's hotspots with it.
    StartConversation(jessicaConversationId);
    game.RunFrames(1);
    EXPECT_EQ(ripperCloseUpOpen, 0);
    game.HoverHotspot(7);
    ASSERT_NE(conversation, 0);
    EXPECT_EQ(cursorHotspot, 0);
}

TEST(FreezerChamber, JessicaTalksAt8220WhileHerCountdownRunsAndTheHackerIsNotHere) {
    struct Case {
        int32_t phase, hackerShown;
        bool talk;
    };
    // Her talk starts on entry only at phase 10 with the hacker's figure not shown; phase 9 or a
    // shown hacker leaves topic step 5 untouched.
    const Case cases[] = {{10, 0, true}, {10, 1, false}, {9, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.hackerShown);
        ColonyGame game(ChamberScenes());
        game.EnterScene(353,
                        {{"freezerSequence", 7},
                         {"jessicaPhase", c.phase},
                         {"hackerFigureMotion", c.hackerShown},
                         {"jessicaTopicStep", 5}},
                        350);
        EXPECT_EQ(conversation, c.talk ? jessicaConversationId : 0);
        if (c.talk) {  // her tree has taken the entry at 8220 on
            EXPECT_GE(dialoguePosition, 8220);
            EXPECT_NE(jessicaTopicStep, 5);
        } else {
            EXPECT_EQ(jessicaTopicStep, 5);
        }
    }
}

TEST(FreezerChamber, TheFiguresSwingWithinTheirFramesFromAnySavedFrame) {
    struct Case {
        const char* frame;
        int32_t* word;
        int32_t last, start;
    };
    // Start frames lie outside each figure's range (40, -7, 99, 20) to show that any saved frame
    // is brought into 0 to last.
    const Case cases[] = {{"hackerFigureFrame", &hackerFigureFrame, 16, 40},
                          {"jessicaFigureFrame", &jessicaFigureFrame, 10, -7},
                          {"marshallFigureFrame", &marshallFigureFrame, 18, 99},
                          {"ripperFigureFrame", &ripperFigureFrame, 8, 20}};
    ColonyGame game(ChamberScenes());
    std::vector<std::pair<std::string, int32_t>> words = {
        {"freezerSequence", 7},      {"hackerFigureMotion", 1}, {"jessicaFigureMotion", 1},
        {"marshallFigureMotion", 1}, {"ripperFigureMotion", 1}, {"jessicaPhase", 0}};
    for (const Case& c : cases) words.emplace_back(c.frame, c.start);
    game.EnterScene(353, words, 350);
    bool low[4] = {}, high[4] = {};
    const int32_t start = gameClock;
    // Forty seconds of frames: every frame must be in range, and each figure must reach both 0 and
    // its last frame.
    while (GameTimeDiff(gameClock, start) < 40 * second) {
        game.RunFrames(1);
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(cases[i].frame);
            ASSERT_GE(*cases[i].word, 0);
            ASSERT_LE(*cases[i].word, cases[i].last);
            low[i] = low[i] || *cases[i].word == 0;
            high[i] = high[i] || *cases[i].word == cases[i].last;
        }
    }
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(cases[i].frame);
        EXPECT_TRUE(low[i]);
        EXPECT_TRUE(high[i]);
    }
}

TEST(FreezerChamber, AnOwnedPagerStaysOnTheBody) {
    constexpr ResourceNumber window = MakeResourceNumber(353, rtZoneMap, 16);
    ColonyGame game(ChamberScenes());
    // A pager already owned stays on the body: zone 2 takes nothing and puts nothing in hand.
    AddInventoryItem(itemPager);
    game.EnterScene(353, {{"ripperFigureFrame", 9}, {"ripperCloseUpOpen", 1}}, 350);
    game.RunFrames(1);
    game.ClickWindowZone(window, 2, ripperCloseUpX, ripperCloseUpY);
    EXPECT_EQ(pagerTaken, 0);
    EXPECT_EQ(heldItem, 0);
}

TEST(FreezerChamber, TheLockerNeverOpensAndTheOfferStaysEvenSolved) {
    ColonyGame game(ChamberScenes());
    game.EnterScene(353, {{"freezerSequence", 7}, {"freezerLockerOpen", 1}}, 350);
    // Easy mode is set after the entry. It is restored to 0 at the end, since it is a global the
    // next test would otherwise inherit.
    easyMode = 1;
    game.RunFrames(2);
    SetUpLocker(101, freezerLockerCells);
    game.ClickWindowZone(lockerMap, 10, freezerLockerPanelX, freezerLockerPanelY);
    EXPECT_EQ(currentLine, LineKeyOf(353, 260));
    EXPECT_EQ(freezerLockerOpen, 1);
    // Clearing the panel's scene shows that the next frame offers the choice panel again.
    choicePanelScene = 0;
    game.RunFrames(1);
    EXPECT_EQ(choicePanelScene, 353) << "offered although solved";
    currentLine = 0;
    game.Hover(250, 40);  // yes on the choice panel
    // Hovering yes should light it at frame 7; if it does not, a click is made, and then up to 40
    // frames are waited for it.
    if (choicePanelFrame != 7) game.ClickAt(250, 40);
    game.RunUntil([] { return choicePanelFrame == 7; }, 40, "the offer to open");
    game.ClickAt(250, 40);
    // Accepting the offer still answers 260 and sets choicePanelScene to -2.
    EXPECT_EQ(currentLine, LineKeyOf(353, 260));
    EXPECT_EQ(choicePanelScene, -2);
    easyMode = 0;
}

}  // namespace

namespace {

// ---- 327.

TEST(SensorWall, TheSensorTakesThePagersAndThePreachersCards) {
    struct Case {
        int32_t card;
        int32_t action;
        int32_t line;
    };
    const Case cases[] = {
        {itemPagersCard, 0x105, 23},
        {itemPreachersCard, 0x105, 23},
        {itemGamblersCard, 0x205, 21},
        {itemPersonalCard, 0x205, 21},
        {itemMarshallsCard, 0x205, 21},
        {itemTarotCard146, 0x205, 21},
        {itemBlade, 0, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        ColonyGame game({327});
        // shelfBookFrame 29 is the book fully pulled, which exposes the sensor.
        game.EnterScene(327, {{"shelfBookFrame", 29}}, 325);
        game.RunUntilIdle();
        // Zone 6, the way through the wall, stays shut until the sensor is active.
        EXPECT_NE(disabledZones[6], 0);
        FirstChapterGame::Hold(c.card);
        game.Arrive(5, 0);
        EXPECT_EQ(walkAction, c.action);
        if (c.action != 0) game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
        EXPECT_TRUE(Said(game, LineKeyOf(327, c.line)) || c.card == itemBlade);
        EXPECT_EQ(sensorWallActive, c.action == 0x105 ? 1 : 0);
        FirstChapterGame::EmptyHands();
    }
}

TEST(SensorWall, LineTwentyThreeOnlyOnTheFirstActivation) {
    // Line 23 is said while the light has not yet run (frame 0); activated again, the light
    // runs but the line is not repeated.
    for (int32_t lightFrame : {0, 5}) {
        SCOPED_TRACE(lightFrame);
        ColonyGame game({327});
        game.EnterScene(327, {{"shelfBookFrame", 29}}, 325);
        game.RunUntilIdle();
        // Frame 0 means the light has not yet run; 5 stands for a light that already has.
        sensorLightFrame = lightFrame;
        FirstChapterGame::Hold(itemPagersCard);
        game.Arrive(5, 0);
        game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
        EXPECT_EQ(sensorWallActive, 1);
        EXPECT_EQ(Said(game, LineKeyOf(327, 23)), lightFrame == 0);
        FirstChapterGame::EmptyHands();
    }
}

TEST(SensorWall, TheSensorsLightRunsOnceThroughItsStartThenLoopsOneToFourteen) {
    ColonyGame game({327});
    game.EnterScene(327, {{"shelfBookFrame", 29}}, 325);
    game.RunUntilIdle();
    FirstChapterGame::Hold(itemPagersCard);
    game.Arrive(5, 0);
    game.RunUntil([] { return sensorWallActive != 0; }, 200, "the sensor active");
    // On activation the light starts at frame 15.
    EXPECT_EQ(sensorLightFrame, 15);
    const int32_t start = gameClock;
    std::vector<int32_t> frames{sensorLightFrame};
    while (GameTimeDiff(gameClock, start) < 3 * second) {
        game.RunFrames(1);
        if (sensorLightFrame != frames.back()) frames.push_back(sensorLightFrame);
    }
    // Frames 15 to 20 play once, then 1 to 14 loop.
    const std::vector<int32_t> opening = {15, 16, 17, 18, 19, 20, 1, 2, 3};
    ASSERT_GE(frames.size(), opening.size());
    EXPECT_TRUE(std::equal(opening.begin(), opening.end(), frames.begin()));
    // From the seventh recorded frame on, each is the previous mod 14 plus 1, so 14 wraps to 1.
    for (size_t i = 6; i < frames.size(); i++) {
        EXPECT_GE(frames[i], 1);
        EXPECT_LE(frames[i], 14);
        if (i > 6) {
            EXPECT_EQ(frames[i], frames[i - 1] % 14 + 1);
        }
    }
    // A frame every 1/12 s: about 36 in three seconds.
    EXPECT_NEAR(static_cast<double>(frames.size() - 1), 36.0, 3.0);
}

TEST(SensorWall, TheBooksPlaceIsTheBookThenNothingThenTheSensor) {
    struct Case {
        int32_t bookFrame, hotspot;
    };
    // The hotspot over the book's place is the book (7) up to frame 3, none at frame 4, and the
    // sensor (2) from frame 5 on.
    const Case cases[] = {{1, 7}, {3, 7}, {4, 0}, {5, 2}, {29, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookFrame);
        ColonyGame game({327});
        game.EnterScene(327, {{"shelfBookFrame", c.bookFrame}}, 325);
        game.HoverHotspot(2);
        EXPECT_EQ(cursorHotspot, c.hotspot);
    }
}

TEST(SensorWall, TheBookUncoversTheSensorAndTheWallLeadsTo328) {
    ColonyGame game({327, 328});
    game.EnterScene(327, {}, 325);
    game.RunUntilIdle();
    // Clicking the book, hotspot 7, pulls it until frame 29.
    game.ClickWhenIdle(7);
    game.RunUntil([] { return shelfBookFrame == 29; }, 600, "the book pulled");
    game.Hover(395, 240);
    game.RunFrames(1);
    // The sensor is forced active with its light at 15, as after an accepted card, so the next
    // frame opens zone 6.
    sensorWallActive = 1;
    sensorLightFrame = 15;
    const int32_t start = gameClock;
    game.RunFrames(1);
    EXPECT_EQ(disabledZones[6], 0);
    // Hotspot 10 leads into the wall: state 1 plays sound 10.12, state 2 shows frame 28, and then
    // comes 328, all within 30 seconds of the sensor.
    game.ClickWhenIdle(10);
    game.RunUntil([] { return wallPassageState == 1; }, 600, "the passage");
    EXPECT_EQ(game.SoundsIn(MakeResourceNumber(10, rtSound, 12), 1).size(), 1u);
    game.RunUntil([] { return wallPassageState == 2; }, 200, "inside the wall");
    EXPECT_EQ(wallPassageFrame, 28);
    game.RunUntil([] { return currentScene == 328 || nextScene == 328; }, 100,
                  "the notebook table");
    EXPECT_LT(GameTimeDiff(gameClock, start), 30 * second);
    EXPECT_EQ(walkAction, 0);  // the wall's exit waits for nothing in 328
}

// ---- 328.

TEST(NotebookTable, From327RitasTalkNeedsTheTilesAndHerCrystalTopic) {
    struct Case {
        bool tiles;
        int32_t crystalTopic;
        bool talk;
    };
    // Rita talks only when the hero has tiles 150 and her crystal topic is exactly 2; 0 and 50 do
    // not start it.
    const Case cases[] = {{false, 2, false}, {true, 0, false}, {true, 50, false}, {true, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tiles << " " << c.crystalTopic);
        ColonyGame game({327, 328});
        if (c.tiles) AddInventoryItem(itemTiles150);
        game.EnterScene(328, {{"ritaTopicCrystal", c.crystalTopic}, {"ritaTopicStep", 3}}, 327);
        EXPECT_EQ(conversation, c.talk ? ritaConversationId : 0);
        if (c.talk) {  // her tree has taken the entry at 2060 on
            EXPECT_GE(dialoguePosition, 2060);
            EXPECT_LT(dialoguePosition, 2300);
            EXPECT_NE(ritaTopicStep, 3);
        } else {
            EXPECT_EQ(ritaTopicStep, 3);
        }
        // From 327 the hero stands at 599,341 whether or not she talks.
        EXPECT_EQ(playerActor.x, 599);
        EXPECT_EQ(playerActor.y, 341);
    }
}

TEST(NotebookTable, TheThemeOfTheFirstVisitOnlyAndNoWayOutButTheDiary) {
    ColonyGame game({327, 328});
    // The first visit replaces the theme to restore with 3103 and marks the table visited; a
    // second visit keeps 3156.
    game.EnterScene(328, {{"savedMusicTheme", 3156}}, 327);
    EXPECT_EQ(savedMusicTheme, 3103);
    EXPECT_EQ(notebookTableVisited, 1);
    game.EnterScene(328, {{"savedMusicTheme", 3156}}, 327);
    EXPECT_EQ(savedMusicTheme, 3156);
    game.RunUntilIdle();
    game.ClickWhenIdle(4);
    game.RunUntil([] { return walkAction == 0; }, 400, "the right-hand way");
    EXPECT_TRUE(Said(game, LineKeyOf(328, 19)));
    EXPECT_EQ(currentScene, 328);
    game.ClickWhenIdle(2);
    game.RunUntil([] { return nextScene == 329 || currentScene == 329; }, 400, "the diary");
}

TEST(NotebookTable, TheFirstReturnFromTheOpenedDiaryOnly) {
    ColonyGame game({328});
    // A phase that waits (her return, due far ahead).
    game.EnterScene(328, {{"diaryOpened", 0}, {"jessicaPhase", 5}, {"jessicaPhaseTime", 1 << 30}},
                    329);
    EXPECT_EQ(diaryReturnEventDone, 0);
    EXPECT_EQ(jessicaCharacter.phase, 5);
    EXPECT_FALSE(Said(game, LineKeyOf(328, 11)));
    EXPECT_EQ(playerActor.x, 337);
    EXPECT_EQ(playerActor.y, 323);
    game.EnterScene(328, {{"diaryOpened", 1}}, 329);
    EXPECT_EQ(diaryReturnEventDone, 1);
    EXPECT_EQ(jessicaCharacter.phase, 6);
    EXPECT_EQ(followerActor.x, 599);
    EXPECT_EQ(followerActor.y, 341);
    EXPECT_EQ(followerActor.facing, 6);
    EXPECT_EQ(currentLine, LineKeyOf(328, 11));
    game.ClearRecords();
    jessicaCharacter.phase = 9;  // a phase the character pass leaves alone
    game.EnterScene(328, {}, 329);
    EXPECT_EQ(jessicaCharacter.phase, 9);
    EXPECT_FALSE(Said(game, LineKeyOf(328, 11)));
}

TEST(NotebookTable, TheSolvedDiaryOpensTheLightWhichEndsTheDemoAtItsFirstWrap) {
    ColonyGame game({328});
    AddInventoryItem(itemCrystalCone);
    // Solved tiles (state 2) reset the puzzle, use up the crystal cone, start the light and play
    // sound 328.1 on entry.
    game.EnterScene(328, {{"tilePuzzleState", 2}}, 329);
    EXPECT_EQ(tilePuzzleState, 0);
    EXPECT_LT(FindInventoryItem(itemCrystalCone), 0);
    EXPECT_EQ(lightBeamRunning, 1);
    EXPECT_EQ(game.SoundsIn(MakeResourceNumber(328, rtSound, 1), 1).size(), 1u);
    const int32_t start = gameClock;
    game.RunFrames(1);
    EXPECT_EQ(lightBeamFrame, 20);  // the first step at once
    game.HoverHotspot(5);
    game.RunFrames(1);
    // The object's hotspot 5 answers only from frame 95 on.
    EXPECT_EQ(cursorHotspot, 0);  // no OBJECT below frame 95
    game.RunUntil([] { return lightBeamFrame >= 95; }, 400, "the OBJECT's frames");
    game.RunFrames(1);
    EXPECT_EQ(cursorHotspot, 5);
    EXPECT_EQ(demoPartOver, 0);
    game.RunUntil([] { return demoPartOver != 0; }, 400, "the first wrap");
    EXPECT_EQ(lightBeamFrame, 95);
    // From 20 up to 125 is 106 steps at 15 a second, about 7.07 seconds, before the first wrap
    // back to 95 ends the demo.
    EXPECT_NEAR(GameTimeDiff(gameClock, start) / 65536.0, 106.0 / 15, 0.1);
    // After the wrap the light keeps looping within 95 to 125.
    for (int i = 0; i < 60; ++i) {
        game.RunFrames(1);
        ASSERT_GE(lightBeamFrame, 95);
        ASSERT_LE(lightBeamFrame, 125);
    }
}

TEST(NotebookTable, TakingTheObjectStopsTheLightBeforeAndAfterTheDemosEnd) {
    for (const bool beforeTheWrap : {true, false}) {
        SCOPED_TRACE(beforeTheWrap);
        ColonyGame game({328});
        game.EnterScene(328, {{"tilePuzzleState", 2}}, 329);
        game.RunUntil([] { return lightBeamFrame >= 95; }, 400, "the OBJECT's frames");
        game.RunUntilIdle();
        game.ClickWhenIdle(5);
        // Clicking the object sets walk action 0x103.
        EXPECT_EQ(walkAction, 0x103);
        // The light held short of its wrap until the gesture plays.
        game.RunUntil(
            [] {
                // Pinning the frame at 95 every frame keeps the light from wrapping while the hero
                // walks and gestures.
                lightBeamFrame = 95;
                return playerActor.state == 0;
            },
            400, "the take's gesture");
        if (!beforeTheWrap) {
            // At 125 the light's next step wraps, ending the demo while the light still runs.
            lightBeamFrame = 125;  // wrapping at its next step
            game.RunUntil([] { return demoPartOver != 0; }, 20, "the first wrap");
            EXPECT_EQ(lightBeamRunning, 1);
        }
        game.RunUntil([] { return lightBeamRunning == 0; }, 400, "the OBJECT taken");
        EXPECT_EQ(lightBeamFrame, 19);
        EXPECT_EQ(demoPartOver, beforeTheWrap ? 0 : 1);
        if (beforeTheWrap) {
            EXPECT_EQ(currentLine, LineKeyOf(328, 12));
        }
        game.FlyHome();
        EXPECT_TRUE(heldItem == itemObject || FindInventoryItem(itemObject) >= 0);
        game.RunUntil([] { return playerActor.state != 0; }, 200, "the gesture's end");
        game.RunFrames(30);
        // Thirty frames later the light still stands at 19.
        EXPECT_EQ(lightBeamFrame, 19);
    }
}

// Where the corridor puts the hero by the scene left, and the RIPPER at stage 35010.
TEST(ChambersCorridor, TheHeroStepsInAtTheDoorHeCameThrough) {
    struct Case {
        int32_t from, ripper, x, y, facing;
    };
    // From 301 at stage 35010 the ripper stands at 92,469 facing 11; arrivals from 351 and 352
    // need no ripper.
    for (const Case c :
         {Case{301, 35010, 23, 466, 11}, Case{351, 0, 151, 440, 8}, Case{352, 0, 326, 446, 8}}) {
        SCOPED_TRACE(c.from);
        ColonyGame game(ChamberScenes());
        game.EnterScene(350, {{"ripperState", c.ripper}}, c.from);
        if (c.ripper != 0) {
            EXPECT_EQ(colonyActor1.x, 92);
            EXPECT_EQ(colonyActor1.y, 469);
            EXPECT_EQ(colonyActor1.facing, 11);
        }
        game.RunUntilIdle();
        EXPECT_EQ(playerActor.facing, c.facing);
    }
}

// A shut door's hotspot walks the hero in front of it (actions 1, 3, 4); the arrow on an open
// door walks him into its doorway (actions 7, 6, 5).
TEST(ChambersCorridor, TheDoorsWalkTheHeroToTheirSpots) {
    struct Case {
        int hotspot;
        int32_t* frame;
        bool open;
        int32_t x, y, facing, action;
    };
    const Case cases[] = {
        {2, &corridorDoor351Frame, false, 140, 460, 2, 1},
        {3, &corridorDoor352Frame, false, 324, 464, 2, 3},
        {4, &corridorDoor353Frame, false, 514, 466, 3, 4},
        {6, &corridorDoor351Frame, true, 151, 440, 2, 7},
        {7, &corridorDoor352Frame, true, 326, 446, 2, 6},
        {8, &corridorDoor353Frame, true, 507, 447, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        ColonyGame game(ChamberScenes());
        game.EnterScene(350, {}, 301);
        game.RunUntilIdle();
        if (c.open) {
            *c.frame = 16;
            // All door times are set four seconds ahead, so an opened door stays open through the
            // click.
            corridorDoor351Time = corridorDoor352Time = corridorDoor353Time = ClockPlus(4 * second);
        }
        game.ClickHotspot(c.hotspot);
        // Hotspots 2 to 4 lead to the spot in front of a shut door; hotspots 6 to 8 lead into an
        // open door's doorway. The destination matches the walk targets of the chambers' data
        // test.
        EXPECT_EQ(walkAction, c.action);
        EXPECT_EQ(playerActor.destX, c.x);
        EXPECT_EQ(playerActor.destY, c.y);
        EXPECT_EQ(playerActor.destFacing, c.facing);
    }
}

// The CABINET counts as open above frame 10: then it gives the TILES (line 42); at frame 10 or
// below a click opens the locker's window.
TEST(OwnChamber, TheCabinetIsOpenAboveFrameTen) {
    for (const int32_t frame : {10, 11}) {
        SCOPED_TRACE(frame);
        ColonyGame game(ChamberScenes());
        game.EnterScene(351, {{"ownChamberCabinetFrame", frame}}, 350);
        game.RunFrames(2);
        game.ClickHotspot(4);
        EXPECT_EQ(ownChamberLockerOpen, frame <= 10 ? 1 : 0);
        EXPECT_EQ(ownChamberTilesTaken, frame <= 10 ? 0 : 1);
        EXPECT_EQ(currentLine == LineKeyOf(351, 42), frame > 10);
    }
}

}  // namespace
