// The ship's core: the card slot, the button and the call panel, the sliding doors of every
// room, the scanner passage 514, the elevator cabin 512 and the search's last steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/elevator_cabin_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/junction_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/scanner_door_words.h"
#include "scenes/late/ship_chapter.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_closeups.h"
#include "scenes/late/ship_computer_words.h"
#include "scenes/late/ship_corridor_words.h"
#include "scenes/late/ship_door.h"
#include "scenes/late/ship_elevator_words.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/ship_env.h"
#include "tests/scenes/walk_area_rows.h"

#include "items/inventory_objects_words.h"
#include "runtime/scene_runner_words.h"

namespace {

// Item numbers of the two cards handed to the player with Hold. Only secCard opens the deck's
// cockpit and life-support doors; at any other door either card is accepted.
constexpr int32_t stdCard = 10159, secCard = 10172;

// Stand-in rooms run their sliding doors as the rooms will: entered, stepped, close-ups shut
// away from the front zones. A zone given here is the partner's for the frame (the stand-ins
// have no walk maps of their own).
int32_t partnerZone = -1;
// The player's zone is forced the same way. A value of -1 leaves the zone alone. The CoreGame
// constructor resets both to -1, so a zone forced in one test never leaks into the next.
int32_t playerZone = -1;

// Takes the bits from 22 upwards of the door's sprite number as its room. The rows test matches
// this value against scene numbers such as 503.
int32_t RoomOf(const SlidingDoor& door) {
    return static_cast<int32_t>(door.sprite >> 22);
}
std::vector<const SlidingDoor*> DoorsOf(int32_t room) {
    std::vector<const SlidingDoor*> doors;
    for (const SlidingDoor* door : ShipDoors())
        if (RoomOf(*door) == room) doors.push_back(door);
    return doors;
}
void EnterDoorRoom(int32_t) {
    for (const SlidingDoor* door : DoorsOf(nextScene)) EnterSlidingDoor(*door);
}
// Per-frame hook. The forced zones are written before any door runs, so RunSlidingDoor sees who
// stands in each doorway. CloseDoorCloseUps gets the room's whole door list at once, after every
// door has stepped.
int32_t DoorRoom() {
    if (playerZone >= 0) playerActor.zone = playerZone;
    if (partnerZone >= 0) partnerActor.zone = partnerZone;
    const auto doors = DoorsOf(currentScene);
    for (const SlidingDoor* door : doors) RunSlidingDoor(*door);
    CloseDoorCloseUps(doors);
    return 0;
}

class CoreGame : public ShipHarness {
public:
    // Resets the forced zones, which are globals shared by every test.
    CoreGame() : ShipHarness(Options()) { partnerZone = playerZone = -1; }
    // The tests hand the close-ups flags on their own stack: point them back at the game's.
    ~CoreGame() { ResetShipFlagPointers(); }
    static HarnessOptions Options() {
        return {.scenes = {501, 502, 503, 505, 506, 507, 509, 510, 511, 512, 513, 514, 516, 519},
                .registerScenes = [](SceneRegistry& r) {
                    for (const int32_t scene :
                         {501, 502, 503, 505, 506, 507, 509, 510, 511, 513, 516, 519})
                        RegisterScene(r, scene, EnterDoorRoom, DoorRoom);
                }};
    }
    // Fixes gameSeconds at 1000 after entry, so deadlines checked later (such as gameSeconds +
    // 420) have a known base. The default `from` of 1 is a scene behind no door.
    void EnterShip(int32_t scene, int32_t from = 1) {
        EnterScene(scene, {}, from);
        gameSeconds = 1000;
    }
    // Counts the records of `sprite` drawn at frame frameNo. A result of 1 means the frame was
    // drawn exactly once.
    int Sprites(ResourceNumber sprite, int32_t frameNo) const {
        int n = 0;
        for (const DLREC& r : ShipHarness::Sprites(sprite))
            if (r.fr == frameNo) n++;
        return n;
    }
};

// ---- The card slot.

// The slot opened at its left-most, lowest place over a stand-in deck, aimed at `flag`.
void OpenSlot(CoreGame& game, int32_t* flag) {
    game.EnterShip(505);
    // The single frame run lets the slot draw, so its window zones exist for ClickWindowZone.
    OpenCardSlot(100, 100, flag);
    game.RunFrames(1);
}
void ClickSlot(CoreGame& game) {
    // Clicks zone 2 of the slot window at the slot's current corner, so this still hits after a
    // drag has moved the slot.
    game.ClickWindowZone(MakeResourceNumber(0, 4, 30501), 2, slotPanelX, slotPanelY);
}

TEST(ShipCardSlot, BeepsByTheCountThenTheVerdict) {
    struct Case {
        int32_t random;  // Random (2) of the click
        std::vector<uint32_t> beeps;
    };
    // Random 0 gives a count of 4 and expects beeps 5 then 4. Random 1 gives a count of 6 and
    // expects beeps 6, 5 then 4.
    for (const Case& c : {Case{0, {5, 4}}, Case{1, {6, 5, 4}}}) {
        SCOPED_TRACE(c.random);
        CoreGame game;
        int32_t flag = 0;
        OpenSlot(game, &flag);
        CoreGame::Hold(secCard);
        slotReadCount = 4 + 2 * c.random;  // as a click with Random (2) = c.random sets it
        const int from = game.frame;
        // A reading ends at 0 when refused or at 10 when accepted. 200 frames is the cap before
        // the harness reports the wait as failed.
        game.RunUntil([] { return slotReadCount == 0 || slotReadCount == 10; }, 200, "the verdict");
        std::vector<uint32_t> beeps;
        // Only beep sounds played since the count was set are kept. The low 16 bits give the
        // sound's index, which yields lists like {5, 4}.
        for (const RecordedSound& s : game.sounds)
            if (s.frame >= from && s.sound >= ShipSound(4) && s.sound <= ShipSound(6))
                beeps.push_back(s.sound & 0xFFFF);
        EXPECT_EQ(beeps, c.beeps);
        // Accepted: the count stops at 10 and the aimed flag is written with 1.
        EXPECT_EQ(slotReadCount, 10);
        EXPECT_EQ(flag, 1);
    }
}

TEST(ShipCardSlot, AClickStartsAReadingOfFourOrSix) {
    CoreGame game;
    int32_t flag = 0;
    OpenSlot(game, &flag);
    const int from = game.frame;
    // Opening the slot played its opening sound once, before `from` was taken.
    EXPECT_EQ(game.Calls(ShipSound(3), 0).size(), 1u) << "the slot's opening sound";
    ClickSlot(game);
    EXPECT_TRUE(slotReadCount >= 3 && slotReadCount <= 6) << slotReadCount;
    game.RunUntil([] { return slotReadCount == 0; }, 200, "the verdict");
    // With no item held, the reading ends in refusal: the flag stays 0 and ShipSound(7), the sound
    // of an accepted card, never plays.
    EXPECT_EQ(flag, 0) << "nothing held: refused";
    EXPECT_TRUE(game.Calls(ShipSound(7), from).empty());
}

TEST(ShipCardSlot, TheDecksInnerDoorsTakeTheSecurityCardOnly) {
    struct Case {
        int32_t* flag;
        int32_t card;
        bool accepted;
    };
    // A flag that belongs to neither deck door, standing for any other door the slot may be aimed
    // at.
    int32_t other = 0;
    for (const Case& c :
         {Case{&deckCockpitDoorDir, stdCard, false}, Case{&deckLifeSupportDoorDir, stdCard, false},
          Case{&deckCockpitDoorDir, secCard, true}, Case{&other, stdCard, true},
          Case{&other, secCard, true}}) {
        // The trace names the card, and marks the cases that use the other flag.
        SCOPED_TRACE(testing::Message() << c.card << (c.flag == &other ? " elsewhere" : ""));
        CoreGame game;
        *c.flag = 0;
        OpenSlot(game, c.flag);
        CoreGame::Hold(c.card);
        const int from = game.frame;
        ClickSlot(game);
        game.RunUntil([] { return slotReadCount == 0 || slotReadCount == 10; }, 200, "verdict");
        EXPECT_EQ(*c.flag, c.accepted ? 1 : 0);
        // ShipSound(7) plays once on acceptance and never on refusal.
        EXPECT_EQ(game.Calls(ShipSound(7), from).size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            // The green lamp, frame 3 of the slot's sprite, shows on the frame after the verdict.
            game.RunFrames(1);
            EXPECT_EQ(game.Sprites(MakeResourceNumber(0, 7, 30501), 3), 1) << "the green lamp";
        }
    }
}

TEST(ShipCardSlot, ACardTakenOffBeforeTheVerdictIsRefused) {
    CoreGame game;
    int32_t flag = 0;
    OpenSlot(game, &flag);
    CoreGame::Hold(secCard);
    ClickSlot(game);
    // The reading must have at least one step left, so that taking the card off happens before the
    // verdict.
    ASSERT_GT(slotReadCount, 1);
    // The card leaves the hand mid-reading; the verdict must see that and refuse.
    heldItem = 0;
    game.RunUntil([] { return slotReadCount == 0 || slotReadCount == 10; }, 200, "the verdict");
    EXPECT_EQ(slotReadCount, 0);
    EXPECT_EQ(flag, 0);
}

TEST(ShipCardSlot, DraggedItStopsEightPixelsInsideAndTheOthersGiveNoHotspot) {
    CoreGame game;
    int32_t flag = 0;
    OpenSlot(game, &flag);
    OpenButtonPanel(300, 300, &flag);
    game.RunFrames(1);
    // Dragged towards the bottom-right corner, the window stops at (546, 309): eight pixels inside
    // the screen's right and bottom edges, given its size.
    game.Drag(120, 140, 639, 479, 6);
    EXPECT_EQ(slotPanelX, 546);
    EXPECT_EQ(slotPanelY, 309);
    // Dragged towards the origin, the corner stops at (8, 8).
    game.Drag(slotPanelX + 20, slotPanelY + 40, 0, 0, 6);
    EXPECT_EQ(slotPanelX, 8);
    EXPECT_EQ(slotPanelY, 8);
    // While the slot is dragged, the button under the cursor gives nothing.
    game.Hover(310, 310);
    EXPECT_EQ(cursorHotspot, 531);
    // openPanel 510 marks the slot as being dragged. With it set, RunButtonPanel gives no hotspot;
    // once it is cleared, the button's hotspot 531 returns.
    openPanel = 510;
    cursorHotspot = 0;
    RunButtonPanel();
    EXPECT_EQ(cursorHotspot, 0);
    openPanel = 0;
    RunButtonPanel();
    EXPECT_EQ(cursorHotspot, 531);
}

// A save made with the card slot open: loaded in a fresh run, or after play that aimed the slot
// at the junction's storage door, an accepted card writes the same word (the dummy).
TEST(ShipCardSlot, ALoadAimsTheSlotAtTheDummyWhateverRanBefore) {
    CoreGame game;
    // Zone 8 is the front zone of the junction's door to 505 (see the rows test).
    playerZone = 8;  // before the storage door
    game.EnterShip(513, 0);
    OpenCardSlot(300, 100, &junctionStorageDoorDir);
    game.RunFrames(1);
    // The save goes to slot 5 with the slot open and aimed at the storage door's flag.
    saveSlot = 5;
    saveLoadRequest = saveLoadSave;
    SaveGame();
    saveLoadRequest = saveLoadNone;
    // The fresh run resets the pointers. The after-play run re-aims the pointer at the storage
    // door and sets the dummy to 7, so a write of 1 is visible.
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "a fresh run" : "after play");
        if (fresh) {
            ResetShipFlagPointers();
        } else {
            panelActionFlagPtr = &junctionStorageDoorDir;
            shipFlagDummy = 7;
        }
        loadSlot = 5;
        memorySnapshot = 0;
        saveLoadRequest = saveLoadLoad;
        SaveGame();
        saveLoadRequest = saveLoadNone;
        game.RunFrames(1);
        // After the load, the slot is open again (state 1).
        ASSERT_EQ(slotPanelState, 1);
        // Cleared so that any write to the storage door's flag would show.
        junctionStorageDoorDir = 0;
        CoreGame::Hold(secCard);
        ClickSlot(game);
        game.RunUntil([] { return slotReadCount == 0 || slotReadCount == 10; }, 200, "verdict");
        EXPECT_EQ(slotReadCount, 10);
        // The accepted card writes the dummy and leaves the storage door's flag untouched, in both
        // runs.
        EXPECT_EQ(shipFlagDummy, 1);
        EXPECT_EQ(junctionStorageDoorDir, 0);
    }
}

// ---- The button.

TEST(ShipButton, APressWritesOnceAndClosesHalfASecondLater) {
    CoreGame game;
    game.EnterShip(505);
    int32_t flag = 0;
    OpenButtonPanel(200, 200, &flag);
    game.RunFrames(1);
    game.Hover(220, 210);
    // Hotspot 531 is the button; hovering it keeps cursor shape 0.
    EXPECT_EQ(cursorHotspot, 531);
    EXPECT_EQ(cursorShape, 0) << "the standard pointer";
    // Clock taken just before the press, to time the closing.
    const int32_t pressed = gameClock;
    game.ClickAt(220, 210);
    EXPECT_EQ(flag, 1);
    flag = 0;
    // A second press inside the half second writes nothing, and the panel stays open.
    game.ClickAt(220, 210);
    EXPECT_EQ(flag, 0) << "a second press within the half second";
    EXPECT_EQ(buttonPanelOpen, 1);
    game.RunUntil([] { return buttonPanelOpen == 0; }, 100, "the button to close");
    // Half a second is 32768 units, half of the 65536 the tests count per second. The upper bound
    // allows three times 2163 units of slack.
    const int32_t units = GameTimeDiff(gameClock, pressed);
    EXPECT_GE(units, 32768);
    EXPECT_LE(units, 32768 + 3 * 2163);
    // When the panel closes, the pressed state is cleared too.
    EXPECT_EQ(buttonPressed, 0);
}

TEST(ShipCloseUps, EachClosesBelowTheShip) {
    CoreGame game;
    game.EnterShip(505);
    int32_t flag = 0;
    OpenButtonPanel(200, 200, &flag);
    OpenCardSlot(300, 100, &flag);
    OpenCallPanel(100, 400, &flag);
    // Scene 499 is outside the ship's range, so each run function closes its window.
    currentScene = 499;
    RunCardSlot();
    RunButtonPanel();
    RunCallPanel();
    // All three open markers must be back at 0.
    EXPECT_EQ(slotPanelState + buttonPanelOpen + callPanelOpen, 0);
}

// A damaged save's corner far off the screen: the windows are drawn and hovered without a
// fault, and a drag brings them back within their bounds.
TEST(ShipCloseUps, ACornerFromADamagedSaveStaysInReach) {
    CoreGame game;
    game.EnterShip(505);
    int32_t flag = 0;
    // Extreme corners in opposite directions on each window.
    OpenCardSlot(INT32_MAX, INT32_MIN, &flag);
    OpenButtonPanel(INT32_MIN, INT32_MAX, &flag);
    OpenCallPanel(INT32_MAX, INT32_MAX, &flag);
    game.Hover(320, 240);
    // Hovering and two frames draw the windows at these corners; the test expects no fault.
    game.RunFrames(2);
    // openPanel 510 with the press at the cursor starts a drag of the slot, so RunCardSlot applies
    // the drag clamp.
    openPanel = 510;
    pressX = cursorX;
    pressY = cursorY;
    RunCardSlot();
    openPanel = 0;
    // The corner is pulled back to x 546, the right limit from the drag test, and y 8, the top
    // limit.
    EXPECT_EQ(slotPanelX, 546);
    EXPECT_EQ(slotPanelY, 8);
}

// ---- The call panel.

void ClickCall(CoreGame& game) {
    // The call button is zone 1 of the call panel's window, at the panel's current corner.
    game.ClickWindowZone(MakeResourceNumber(0, 4, 30502), 1, callPanelX, callPanelY);
}

TEST(ShipCallPanel, AClickCallsTheCabinToThisLevel) {
    struct Case {
        int32_t scene, message, front;
    };
    // Per level: the scene, the computer message expected after the call, and the front zone of
    // that scene's cabin door.
    for (const Case c : {Case{501, 1, 4}, Case{503, 2, 7}, Case{509, 3, 7}}) {
        SCOPED_TRACE(c.scene);
        CoreGame game;
        playerZone = c.front;
        game.EnterShip(c.scene);
        // Phase 5 with a pending step 4; the click must clear that step.
        shipPhase = 5;
        shipEventStep = 4;
        computerMessage = 0;
        OpenCallPanel(200, 200, &shipFlagDummy);
        game.RunFrames(1);
        ClickCall(game);
        EXPECT_EQ(shipEventStep, 0);
        // The click answers at once with state 0x66 and this scene as target. One frame later the
        // state is 0x67 and the level's message has been shown.
        EXPECT_EQ(elevatorState, 0x66);
        EXPECT_EQ(elevatorTarget, c.scene);
        game.RunFrames(1);
        EXPECT_EQ(elevatorState, 0x67);
        EXPECT_EQ(computerMessage, c.message);
    }
    CoreGame game;
    playerZone = 7;
    game.EnterShip(503);
    // Phase 4 with step 9 due in 100 seconds, a point in the search, so the call is not answered.
    shipPhase = 4;
    shipEventStep = 9;
    shipEventTime = gameSeconds + 100;
    OpenCallPanel(200, 200, &shipFlagDummy);
    game.RunFrames(1);
    ClickCall(game);
    // The state ends at 2, not at the 0x66 of an answered call.
    EXPECT_EQ(elevatorState, 2) << "during the search nobody answers";
}

TEST(ShipCallPanel, WhileTheCabinTravelsAClickStaysUnconsumed) {
    CoreGame game;
    playerZone = 7;
    game.EnterShip(503);
    // The cabin is travelling from 501 to 509 and arrives ten seconds after this, so nothing
    // arrives during the test's frames.
    elevatorLevel = 501;
    elevatorTarget = 509;
    elevatorState = 1;
    elevatorArrivalTime = GameTimeAdd(gameClock, 10 * 65536);
    OpenCallPanel(200, 200, &shipFlagDummy);
    game.RunFrames(1);
    int x = 0, y = 0;
    // WindowPoint finds the screen offset of the call zone inside the panel window.
    ASSERT_TRUE(game.WindowPoint(MakeResourceNumber(0, 4, 30502), 1, &x, &y));
    game.Hover(200 + x, 200 + y);
    EXPECT_EQ(cursorHotspot, 521);
    leftClick = 1;
    // The panel runs directly with the click pending. It leaves leftClick at 1 for other handlers
    // and does not change the state.
    RunCallPanel();
    EXPECT_EQ(leftClick, 1);
    EXPECT_EQ(elevatorState, 1);
}

// ---- The sliding doors.

class ShipDoorTest : public testing::TestWithParam<const SlidingDoor*> {};

// The room's scene and a scene that is not behind any of its doors.
int32_t Elsewhere(int32_t room) {
    // Returns 505, unless the door's behind scene is 505 itself; then it returns 506.
    return room == 505 ? 506 : 505;
}

TEST_P(ShipDoorTest, EnteredThroughItTheDoorStandsOpenAtOnce) {
    const SlidingDoor& door = *GetParam();
    CoreGame game;
    const int from = game.frame;
    game.EnterShip(RoomOf(door), door.behind);
    // Frame 19 is fully open. The door's zone is enabled, neither door sound plays, and the open
    // frame is drawn once.
    EXPECT_EQ(*door.frame, 19);
    EXPECT_EQ(disabledZones[door.blockedZone], 0);
    EXPECT_TRUE(game.Calls(MakeResourceNumber(104, 8, 1), from).empty());
    EXPECT_TRUE(game.Calls(MakeResourceNumber(104, 8, 2), from).empty());
    EXPECT_EQ(game.Sprites(door.sprite, 19), 1);
}

TEST_P(ShipDoorTest, EnteredAnotherWayItIsShutAndBlocksItsZone) {
    const SlidingDoor& door = *GetParam();
    CoreGame game;
    game.EnterShip(RoomOf(door), Elsewhere(door.behind));
    // Shut and at rest: frame 0, direction 0, and the door's zone disabled.
    EXPECT_EQ(*door.frame, 0);
    EXPECT_EQ(*door.direction, 0);
    EXPECT_NE(disabledZones[door.blockedZone], 0);
}

TEST_P(ShipDoorTest, ASavedDoorwayMarkKeepsItOpen) {
    const SlidingDoor& door = *GetParam();
    CoreGame game;
    // The saved mark plus the player standing in the first doorway zone keeps the door open from
    // entry through 60 frames. Entry from 0 is not through the door.
    playerActor.scriptMark = door.mark;
    playerZone = door.doorway[0];
    game.EnterShip(RoomOf(door), 0);
    EXPECT_EQ(*door.frame, 19);
    game.RunFrames(60);
    EXPECT_EQ(*door.frame, 19) << "somebody stands in the doorway";
}

TEST_P(ShipDoorTest, LeftAloneItClosesAfterItsHoldWithTheSoundAtItsPoint) {
    const SlidingDoor& door = *GetParam();
    CoreGame game;
    // Zone 0 keeps the player out of the doorway, so nothing holds the door open.
    playerZone = 0;
    game.EnterShip(RoomOf(door), door.behind);
    const int from = game.frame;
    const int32_t opened = gameClock;
    game.RunUntil([&] { return *door.direction == -1 && *door.frame < 19; }, 100, "closing");
    // It begins closing no sooner than one second (65536 units) after the entry opened it.
    EXPECT_GE(GameTimeDiff(gameClock, opened), 65536);
    const auto closing = game.Calls(MakeResourceNumber(104, 8, 2), from);
    ASSERT_EQ(closing.size(), 1u);
    // The closing sound plays once, with volume and pan derived from the door's sound point.
    EXPECT_EQ(closing[0].volume, VolumeFromScreenY(door.soundY));
    EXPECT_EQ(closing[0].pan, PanFromScreenX(door.soundX));
    EXPECT_EQ(closing[0].loop, soundOnce);
    game.RunUntil([&] { return *door.frame == 0; }, 100, "shut");
    // Fully shut, it disables its zone again.
    EXPECT_NE(disabledZones[door.blockedZone], 0);
}

TEST_P(ShipDoorTest, ThePartnerInTheDoorwayKeepsItOpen) {
    const SlidingDoor& door = *GetParam();
    CoreGame game;
    // The partner is placed in this room before entry and again after it, so the partner counts as
    // present in the current scene during the frames.
    partnerActor.scene = RoomOf(door);
    partnerActor.state = 1;
    playerZone = 0;
    partnerZone = door.doorway[1];
    game.EnterShip(RoomOf(door), door.behind);
    partnerActor.scene = currentScene;
    partnerActor.state = 1;
    game.RunFrames(60);
    EXPECT_EQ(*door.frame, 19);
    // The partner in the second doorway zone keeps the door open and takes the door's mark.
    EXPECT_EQ(partnerActor.scriptMark, door.mark);
}

TEST_P(ShipDoorTest, AStallMovesOneStep) {
    const SlidingDoor& door = *GetParam();
    CoreGame game;
    game.EnterShip(RoomOf(door), Elsewhere(door.behind));
    *door.direction = 1;
    *door.time = GameTimeAdd(gameClock, -32768);
    DoorRoom();
    // One run moves the frame from 0 to 1 only; elapsed time is not caught up.
    EXPECT_EQ(*door.frame, 1);
}

TEST_P(ShipDoorTest, TheOpenActionOpensTheCloseUpOnlyWhileShut) {
    const SlidingDoor& door = *GetParam();
    if (door.closeUp == DoorCloseUp::none) GTEST_SKIP() << "opened by the room itself";
    CoreGame game;
    game.EnterShip(RoomOf(door), Elsewhere(door.behind));
    // Frames 2 and 12 are mid-motion, and the open action opens no close-up there.
    for (const int32_t frame : {2, 12}) {
        *door.frame = frame;
        DoorOpenAction(door);
        EXPECT_EQ(slotPanelState + buttonPanelOpen + callPanelOpen, 0);
    }
    *door.frame = 0;
    // A pending walk action, which the open action must consume.
    walkAction = 0x105;
    DoorOpenAction(door);
    EXPECT_EQ(walkAction, 0);
    // A door with a report flag aims the close-up at that flag; otherwise at its own direction.
    // corridorDoor reports through corridorSlotFlag.
    int32_t* expected = door.report != nullptr ? door.report : door.direction;
    switch (door.closeUp) {
        case DoorCloseUp::cardSlot:
            // Card-slot doors open the slot in state 2 at the door's panel x. Button doors open
            // the button at its panel y. The others open the call panel aimed at the door's flag.
            EXPECT_EQ(slotPanelState, 2);
            EXPECT_EQ(panelActionFlagPtr, expected);
            EXPECT_EQ(slotPanelX, door.panelX);
            break;
        case DoorCloseUp::button:
            EXPECT_EQ(buttonPanelOpen, 1);
            EXPECT_EQ(panelActionFlagPtr, expected);
            EXPECT_EQ(buttonPanelY, door.panelY);
            break;
        default:
            EXPECT_EQ(callPanelOpen, 1);
            EXPECT_EQ(elevatorArrivalFlagPtr, expected);
            break;
    }
    // Away from the front zone the room closes it again.
    playerZone = door.frontZone == 9 ? 10 : 9;
    game.RunFrames(1);
    EXPECT_EQ(slotPanelState + buttonPanelOpen + callPanelOpen, 0);
}

// Named by place and the scene behind: the rows' addresses would differ from run to run.
INSTANTIATE_TEST_SUITE_P(EveryRow, ShipDoorTest,
                         testing::ValuesIn(ShipDoors().begin(), ShipDoors().end()),
                         [](const testing::TestParamInfo<const SlidingDoor*>& info) {
                             // Gives names such as "Row3To507": the row's index and the scene
                             // behind it.
                             return "Row" + std::to_string(info.index) + "To" +
                                    std::to_string(info.param->behind);
                         });

TEST(ShipDoors, TheRowsOfTheRooms) {
    struct Row {
        int32_t room, mark, doorway1, doorway2, blocked, x, y, behind;
        DoorCloseUp closeUp;
        int32_t panelX, panelY, front;
    };
    using enum DoorCloseUp;
    // Columns: room, mark, the two doorway zones, blocked zone, sound point x and y, scene behind,
    // close-up kind, panel x and y, front zone.
    const Row rows[] = {
        {501, 5011, 3, 4, 3, 334, 244, 512, callPanel, 261, 107, 4},
        {502, 50213, 4, 6, 4, 461, 223, 513, cardSlot, 500, 120, 6},
        {503, 5031, 4, 5, 5, 342, 266, 504, cardSlot, 413, 145, 4},
        {503, 50307, 1, 8, 1, 223, 294, 507, cardSlot, 88, 146, 8},
        {503, 5033, 3, 7, 3, 288, 267, 512, callPanel, 211, 116, 7},
        {506, 5061, 1, 3, 3, 562, 322, 514, button, 504, 184, 1},
        {507, 50307, 4, 5, 4, 305, 270, 503, none, 0, 0, 5},
        {509, 5091, 3, 7, 3, 535, 395, 512, callPanel, 454, 253, 7},
        {509, 5092, 1, 4, 1, 464, 250, 514, button, 366, 156, 4},
        {513, 5131, 1, 7, 1, 93, 390, 514, button, 100, 194, 7},
        {513, 50213, 4, 5, 5, 253, 278, 502, button, 329, 155, 4},
        {513, 5133, 3, 8, 3, 363, 318, 505, cardSlot, 424, 168, 8},
        {519, 5191, 1, 4, 1, 459, 319, 510, cardSlot, 511, 138, 4},
    };
    // Equal sizes, with each row found below, means the table has no door beyond these rows.
    ASSERT_EQ(ShipDoors().size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mark);
        // Doors are matched by room and mark together, because marks 50307 and 50213 each appear
        // in two rooms.
        const auto match = std::find_if(ShipDoors().begin(), ShipDoors().end(), [&](auto* d) {
            return RoomOf(*d) == r.room && d->mark == r.mark;
        });
        ASSERT_NE(match, ShipDoors().end());
        const SlidingDoor& d = **match;
        EXPECT_EQ(d.doorway[0], r.doorway1);
        EXPECT_EQ(d.doorway[1], r.doorway2);
        EXPECT_EQ(d.blockedZone, r.blocked);
        EXPECT_EQ(d.soundX, r.x);
        EXPECT_EQ(d.soundY, r.y);
        EXPECT_EQ(d.behind, r.behind);
        EXPECT_EQ(d.closeUp, r.closeUp);
        EXPECT_EQ(d.panelX, r.panelX);
        EXPECT_EQ(d.panelY, r.panelY);
        EXPECT_EQ(d.frontZone, r.front);
    }
    // Two sample conversions at row 503's sound point (342, 266): y 266 gives volume -854 and x
    // 342 gives pan 275.
    EXPECT_EQ(VolumeFromScreenY(266), -854);
    EXPECT_EQ(PanFromScreenX(342), 275);
    EXPECT_EQ(corridorDoor.report, &corridorSlotFlag);
}

// ---- The scanner passage 514.

TEST(ShipScanner, NeighboursByTheSceneLeft) {
    struct Case {
        int32_t from, left, right;
    };
    // Entered from 506 or 513, the passage lies between 513 and 506. From 509 or 511, it lies
    // between 509 and 511. From 507, both sides are 507.
    for (const Case c : {Case{506, 513, 506}, Case{509, 509, 511}, Case{511, 509, 511},
                         Case{513, 513, 506}, Case{507, 507, 507}}) {
        SCOPED_TRACE(c.from);
        CoreGame game;
        activeCharacter = 0;
        game.EnterShip(514, c.from);
        EXPECT_EQ(scannerLeftScene, c.left);
        EXPECT_EQ(scannerRightScene, c.right);
        // The door on the side entered stands open at frame 15; the other is shut. Entry from 507
        // counts as from the left, since both sides are 507.
        const bool fromLeft = c.from == c.left;
        EXPECT_EQ(scannerLeftDoorFrame, fromLeft ? 15 : 0);
        EXPECT_EQ(scannerRightDoorFrame, fromLeft ? 0 : 15);
    }
}

// WALKER or BLOOM stands at the scanner of the passage between 509 and 511.
void StandAtScanner(CoreGame& game, int32_t hero) {
    activeCharacter = hero;
    game.EnterShip(514, 509);
    // Waits until the left door is fully open and at rest before the walk past it.
    game.RunUntil([] { return scannerLeftDoorDir == 0 && scannerLeftDoorFrame == 15; }, 100,
                  "the left door");
    // Clearing the frame stands for the hero having walked through, so the door plays no closing
    // run.
    scannerLeftDoorFrame = 0;  // walked past it
    game.RunFrames(1);
    // Zone 1 is the scanner's zone (see the hotspot rows).
    game.StandInZone(1);
}

// ... and arrives there to be scanned.
void ScanAs(CoreGame& game, int32_t hero) {
    StandAtScanner(game, hero);
    // walkAction 1 is the arrival at the scanner that asks for a scan.
    walkAction = 1;
    game.RunFrames(1);
}

// Arriving at the scanner starts a scan only while the right door is shut and no scan runs;
// otherwise the arrival is dropped.
TEST(ShipScanner, AScanAskedForWhileTheRightDoorIsOpenOrAScanRunsIsDropped) {
    struct Case {
        const char* what;
        int32_t rightFrame, rightDir, scanDir, scanFrame;
        bool starts;
    };
    for (const Case c :
         {Case{"shut, idle", 0, 0, 0, 0, true}, Case{"right door open", 15, 0, 0, 0, false},
          Case{"right door opening", 3, 1, 0, 0, false},
          Case{"right door closing", 1, -1, 0, 0, false}, Case{"scan rising", 0, 0, 1, 10, false},
          Case{"scan falling", 0, 0, -1, 20, false}}) {
        SCOPED_TRACE(c.what);
        CoreGame game;
        StandAtScanner(game, 0);
        // Both timers lie ten seconds ahead, so neither the door nor the scan steps during the
        // test frame.
        const int32_t later = GameTimeAdd(gameClock, 10 * 65536);  // nothing steps meanwhile
        scannerRightDoorFrame = c.rightFrame;
        scannerRightDoorDir = c.rightDir;
        scannerRightDoorTime = later;
        scanDir = c.scanDir;
        scanFrame = c.scanFrame;
        scanTime = later;
        const int from = game.frame;
        walkAction = 1;
        game.RunFrames(1);
        // The arrival is always consumed. Only the shut, idle case sets the scan rising from frame
        // -1 and plays 514.8.1 once.
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(scanDir, c.starts ? 1 : c.scanDir);
        EXPECT_EQ(scanFrame, c.starts ? -1 : c.scanFrame);
        EXPECT_EQ(game.Calls(MakeResourceNumber(514, 8, 1), from).size(), c.starts ? 1u : 0u);
    }
}

TEST(ShipScanner, WalkerIsLetThroughAfterFiftyTwoSteps) {
    CoreGame game;
    ScanAs(game, 0);
    ASSERT_EQ(scanDir, 1);
    // Starting the scan also closes the left door.
    EXPECT_EQ(scannerLeftDoorDir, -1) << "the left door closes";
    const int32_t start = gameClock;
    bool idle = false;
    game.RunUntil(
        [&] {
            // Records whether inputActivity ever reads 0 while the scan runs; it must not.
            if (scanDir != 0 && inputActivity == 0) idle = true;
            return scanDir == 0;
        },
        300, "the scan");
    EXPECT_FALSE(idle);
    const int32_t units = GameTimeDiff(gameClock, start);
    // Each step is 5461 units. The scan lasts between 51 steps and 52 steps plus 2163 units of
    // slack.
    EXPECT_GE(units, 51 * 5461);
    EXPECT_LE(units, 52 * 5461 + 2163);
    EXPECT_EQ(scanResult, 1);
    game.RunFrames(1);
    const auto texts = game.TextsOf("Access granted.");
    ASSERT_EQ(texts.size(), 1u);
    // The message is placed at (375, 100) on depth 10256.
    EXPECT_EQ(texts[0].x1, 375);
    EXPECT_EQ(texts[0].y1, 100);
    EXPECT_EQ(texts[0].Z, 10256);
    const int32_t result = gameClock;
    game.RunUntil([] { return scanResult == 0; }, 200, "the message's end");
    const int32_t shown = GameTimeDiff(gameClock, result);
    // The message stays three seconds, within the stated slack on either side.
    EXPECT_GE(shown, 3 * 65536 - 2163);
    EXPECT_LE(shown, 3 * 65536 + 2 * 2163);
    // With the message gone, the right door has opened fully.
    EXPECT_EQ(scannerRightDoorFrame, 15) << "the right door opened";
}

TEST(ShipScanner, BloomIsRefused) {
    CoreGame game;
    ScanAs(game, 1);
    game.RunUntil([] { return scanDir == 0; }, 300, "the scan");
    // Result 2 is the refusal. Its text sits at x 380, and the right door stays shut.
    EXPECT_EQ(scanResult, 2);
    game.RunFrames(1);
    const auto texts = game.TextsOf("Access denied.");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x1, 380);
    EXPECT_EQ(scannerRightDoorDir, 0);
    EXPECT_EQ(scannerRightDoorFrame, 0);
}

TEST(ShipScanner, TheFirstScanTowardsTheVitrifaxRaisesTheCrewsAlarm) {
    CoreGame game;
    shipPhase = 4;
    // Phase 4, step 11, with both crewmen out: the moment the alarm is raised.
    shipEventStep = 11;
    shipEventTime = 5000;
    shipActor1.state = shipActor2.state = 1;
    ScanAs(game, 0);
    EXPECT_EQ(computerMessage, 4);
    EXPECT_EQ(dnaAlertOn, 1);
    EXPECT_EQ(partnerActor.scene, 516);
    EXPECT_EQ(shipActor1.state + shipActor2.state, 0);
    // The alarm starts a 420-second deadline, moves the phase to 5, and starts the passage's
    // sequence at 101, which steps to 102 one frame later.
    EXPECT_EQ(shipDeathDeadline, gameSeconds + 420);
    EXPECT_EQ(shipPhase, 5);
    EXPECT_EQ(shipActor2Post, 2);
    EXPECT_EQ(scannerSequence, 101);
    game.RunFrames(1);
    EXPECT_EQ(scannerSequence, 102);
    EXPECT_EQ(inventoryEnabled, 0);
    const int32_t start = gameClock;
    // Up to 900 frames for the walk out, which takes at least ten seconds. It ends in 509, with
    // the landing's sequence begun and the first pass recorded.
    game.RunUntil([] { return nextScene != 514 || currentScene != 514; }, 900, "the walk out");
    EXPECT_GE(GameTimeDiff(gameClock, start), 10 * 65536);
    EXPECT_EQ(nextScene, 509);
    EXPECT_EQ(landingSequence, 101);
    EXPECT_EQ(scannerFirstPass, 1);
}

// ---- The elevator cabin 512.

TEST(ShipCabin, EnteredFromTheDeckItStandsAtLevelD) {
    CoreGame game;
    // A leftover state that entry must clear to 0.
    elevatorState = 0x65;
    playerActor.state = 1;  // the hero stood on the deck; the cabin does not draw him
    game.EnterShip(512, 503);
    EXPECT_EQ(elevatorState, 0);
    // Entered from 503, the cabin stands at level 2 with its indicator at frame 13, and the hero's
    // state is cleared.
    EXPECT_EQ(cabinLevel, 2);
    EXPECT_EQ(cabinIndicatorFrame, 13);
    EXPECT_EQ(playerActor.state, 0);
}

TEST(ShipCabin, ItsOwnLevelChimesAtTheFirstStep) {
    CoreGame game;
    game.EnterShip(512, 503);
    elevatorLevel = 503;
    const int from = game.frame;
    const int32_t start = gameClock;
    // Hotspot 3 is the button of the level the cabin stands at, since elevatorLevel is 503.
    game.ClickHotspot(3);
    EXPECT_EQ(elevatorState == 0x65 || elevatorState == 1, true);
    game.RunUntil([] { return cabinIndicatorTarget == 0; }, 50, "the indicator");
    // The indicator finishes within 13107 units, a fifth of a second, plus slack. The chime plays
    // once and the indicator stays at frame 13.
    EXPECT_LE(GameTimeDiff(gameClock, start), 13107 + 2163);
    EXPECT_EQ(game.Calls(ShipSound(11), from).size(), 1u);
    EXPECT_EQ(cabinIndicatorFrame, 13);
}

TEST(ShipCabin, FromDToCTheIndicatorTravelsTenSteps) {
    CoreGame game;
    game.EnterShip(512, 503);
    elevatorLevel = 503;
    // Hotspot 2 selects level 3: indicator target 23 and elevator target 501.
    game.ClickHotspot(2);
    EXPECT_EQ(cabinLevel, 3);
    EXPECT_EQ(cabinIndicatorTarget, 23);
    EXPECT_EQ(elevatorTarget, 501);
    std::vector<int32_t> seen = {cabinIndicatorFrame};
    game.RunUntil(
        [&] {
            // Keeps each distinct indicator frame in order, from the start at 14 or lower to the
            // end at 23.
            if (cabinIndicatorFrame != seen.back()) seen.push_back(cabinIndicatorFrame);
            return cabinIndicatorTarget == 0;
        },
        200, "the indicator");
    EXPECT_EQ(seen.front() <= 14, true);
    EXPECT_EQ(seen.back(), 23);
    // The trip starts only after the indicator stops, and then the cabin arrives at 501.
    EXPECT_EQ(elevatorLevel, 503) << "the trip waits for the indicator";
    game.RunUntil([] { return elevatorState == 0; }, 300, "the arrival");
    EXPECT_EQ(elevatorLevel, 501);
}

TEST(ShipCabin, IdleInTheSearchItGoesToLevelCByItself) {
    CoreGame game;
    game.EnterShip(512, 509);
    elevatorLevel = 509;
    shipPhase = 4;
    // Phase 4, step 1: the search, with the cabin idle at 509.
    shipEventStep = 1;
    const int32_t start = gameClock;
    game.RunUntil([] { return cabinIndicatorTarget != 0; }, 300, "the press");
    // After at least five seconds the cabin presses the button for 501 itself and locks input.
    EXPECT_GE(GameTimeDiff(gameClock, start), 5 * 65536);
    EXPECT_EQ(cabinIndicatorTarget, 23);
    EXPECT_EQ(elevatorTarget, 501);
    EXPECT_EQ(inputLocked, 1);
}

// ---- The search's last steps.

TEST(ShipSearch, TheCrewComesUpToLevelEAndIntoThePassage) {
    CoreGame game;
    // The passage behind 509 is the one the crew enters.
    scannerLeftScene = 509;
    game.EnterShip(514, 0);
    shipPhase = 4;
    elevatorLevel = 503;
    shipEventStep = 8;
    game.RunFrames(2);
    // Step 8 waits while the cabin stands at 503. At 509 it moves to step 9, due one second later.
    EXPECT_EQ(shipEventStep, 8) << "the cabin is not at level E";
    elevatorLevel = 509;
    game.RunFrames(1);
    EXPECT_EQ(shipEventStep, 9);
    // One second after the current gameSeconds.
    EXPECT_EQ(shipEventTime, gameSeconds + 1);
    game.RunUntil([] { return shipEventStep == 10; }, 200, "step 10");
    EXPECT_EQ(shipActor1.scene == 509, false) << "the crewman comes out at level E only";
    game.RunUntil([] { return shipEventStep == 11; }, 200, "step 11");
    // Step 11 in the passage behind 509 does not end the game and waits three seconds.
    EXPECT_EQ(gameOverLine, 0) << "in the passage behind level E";
    EXPECT_EQ(shipEventTime, gameSeconds + 3);
    game.RunUntil([] { return shipEventStep == 12; }, 300, "step 12");
    EXPECT_EQ(inputLocked, 1);
    // At step 12, input is locked and the crewman stands at x 85, the passage's left walk target.
    EXPECT_EQ(shipActor1.x, 85);
    game.RunUntil([] { return shipEventStep == 0; }, 200, "the end");
    // The end of the steps sets this game-over line.
    EXPECT_EQ(gameOverLine, 0x100131);
}

TEST(ShipSearch, OutsideThePassageTheLastStepsEndTheGame) {
    struct Case {
        int32_t scene, step, leftScene;
    };
    for (const Case c : {Case{509, 10, 509}, Case{514, 10, 513}, Case{513, 11, 509}}) {
        SCOPED_TRACE(testing::Message() << c.scene << " step " << c.step);
        CoreGame game;
        // Set again after entry, because entering 514 sets scannerLeftScene from the scene left.
        scannerLeftScene = c.leftScene;
        game.EnterShip(c.scene, 0);
        scannerLeftScene = c.leftScene;
        shipPhase = 4;
        shipEventStep = c.step;
        // The step is already due, so it runs in the first frame.
        shipEventTime = gameSeconds - 1;
        game.RunFrames(1);
        EXPECT_EQ(gameOverLine, 0x100131);
    }
}

TEST(ShipSearch, AtLevelETheCrewmanStepsOutOfTheCabin) {
    CoreGame game;
    game.EnterShip(509, 0);
    shipPhase = 4;
    shipEventStep = 9;
    // Step 9 due at 509: the crewman appears, input locks, and step 10 follows.
    shipEventTime = gameSeconds - 1;
    game.RunFrames(1);
    EXPECT_EQ(shipEventStep, 10);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_NE(shipActor1.state, 0);
}

// ---- Every frame of both rooms after a load.

TEST(ShipSmoke, TheCabinAndThePassageRunAfterALoad) {
    CoreGame game;
    for (const int32_t scene : {512, 514}) {
        SCOPED_TRACE(scene);
        game.ClearRecords();
        // Entered with default values, as after a load, and run for 200 frames. No fatal error may
        // occur, and no frame may draw more than 100 records.
        game.EnterScene(scene);
        game.RunFrames(200);
        EXPECT_TRUE(game.fatalErrors.empty());
        size_t most = 0;
        for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
        EXPECT_LE(most, 100u);
    }
}

TEST(ShipData, ThePassagesWalkTargetsLieInTheirZones) {
    struct Target {
        int x, y, zone;
    };
    CoreGame game;
    game.EnterShip(514, 509);
    for (const Target t : {Target{85, 331, 5}, Target{157, 331, 4}, Target{229, 331, 2},
                           Target{319, 331, 1}, Target{492, 331, 3}, Target{569, 331, 6}}) {
        SCOPED_TRACE(t.x);
        // Every zone is re-enabled, so a shut door cannot hide a target's zone.
        for (uint8_t& z : disabledZones) z = 0;
        EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone);
    }
}

TEST(ShipData, TheShipsSceneGroupsHaveFigureTablesOfTheirOwn) {
    CoreGame game;
    // The tables of 505 are the base that the other scenes are compared to by pointer.
    SelectSceneTables(505);  // a ship room of no group: the base tables
    const uint16_t* base1 = actorColours1;
    const uint16_t* base2 = actorColours2;
    struct Case {
        int32_t scene;
        bool own1, own2;
    };
    for (const Case c : {Case{501, true, true}, Case{502, false, true}, Case{503, true, true},
                         Case{504, true, false}, Case{506, true, true}, Case{507, false, true}}) {
        SCOPED_TRACE(c.scene);
        SelectSceneTables(c.scene);
        EXPECT_EQ(actorColours1 != base1, c.own1);
        EXPECT_EQ(actorColours2 != base2, c.own2);
    }
    SelectSceneTables(503);
    const uint16_t* deck1 = actorColours1;
    // These rooms use the same first table as 503, compared by pointer.
    for (const int32_t scene : {509, 513, 519}) {
        SelectSceneTables(scene);
        EXPECT_EQ(actorColours1, deck1) << scene << " shares the deck's tables";
    }
}

TEST(ShipRooms, TheAmbienceRunsOutUnlessTheNextRoomKeepsIt) {
    CoreGame game;
    game.EnterShip(505);
    const ResourceNumber loop = ShipSound(1);
    // Only 503 keeps the loop running.
    const int32_t keepers[] = {503};
    for (const int32_t next : {503, 506}) {
        SCOPED_TRACE(next);
        const size_t before = game.sounds.size();
        // Each start adds one looped sound at volume 0.
        StartShipAmbience(loop);
        ASSERT_EQ(game.sounds.size(), before + 1);
        EXPECT_EQ(game.sounds.back().loop, soundLooped);
        EXPECT_EQ(game.sounds.back().volume, 0);
        nextScene = next;
        RunOutShipAmbience(loop, keepers);
        // Next room 503: no sound is added. Next room 506: the last new sound is a one-shot fading
        // to -3000.
        if (next == 503) {
            EXPECT_EQ(game.sounds.size(), before + 1) << "the next room keeps the loop";
        } else {
            ASSERT_GT(game.sounds.size(), before + 1);
            EXPECT_EQ(game.sounds.back().loop, soundOnce);
            EXPECT_EQ(game.sounds.back().volumeTarget, -3000);
        }
    }
}

TEST(ShipRooms, ADoorsHotspotIsALabelUntilFrameThirteen) {
    CoreGame game;
    game.EnterShip(503, 505);
    // The cursor shape 77 is given only once the door's frame reaches 13.
    const DoorSpots spots{"DOOR", 77, 400, 300, 3, 0x104, 420, 280, 3, 0x105};
    for (const int32_t frame : {12, 13}) {
        SCOPED_TRACE(frame);
        deckCockpitDoorFrame = frame;
        cursorShape = 0;
        DoorHotspot(deckCockpitDoor, spots);
        EXPECT_EQ(cursorShape, frame >= 13 ? 77 : 0);
    }
    walkAction = 0x105;
    // The exit action consumes the walk action and leaves for 504, the scene behind the cockpit
    // door.
    DoorExitAction(deckCockpitDoor);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(nextScene, 504);
}

// ---- The scanner passage's tables.

TEST(ShipScanner, SetsItsWalkArea) {
    CoreGame game;
    game.EnterShip(514, 509);
    // The passage's walk area, as set on entry from 509.
    ExpectWalkArea({3107.0f, 161.965f, 2558.0f, -53.0f, 2559.0f, 160.0f, 225.0f}, {});
}

// The doors and the scanner lie at depth 1 (the scan's frame over the scanner at 2), the two
// foreground pieces at 481, the light at 9900.
TEST(ShipScanner, EachSpriteAtItsPlaceAndDepth) {
    CoreGame game;
    game.EnterShip(514, 509);
    game.RunFrames(1);
    const struct {
        uint32_t index;
        int32_t frame, depth, x, y;
    } rows[] = {
        {1, 15, 1, 120, 90}, {2, 0, 1, 120, 90}, {3, 0, 1, 120, 90},
        {50, 1, 481, 0, 0},  {50, 2, 481, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "514.7." << r.index << " frame " << r.frame);
        int found = 0;
        for (const DLREC& s : game.SceneHarness::Sprites(MakeResourceNumber(514, 7, r.index)))
            if (s.fr == r.frame) {
                found++;
                EXPECT_EQ(s.Z, r.depth);
            }
        EXPECT_EQ(found, 1);
    }
    scanDir = 1;
    scanFrame = 4;
    // Timers ten seconds ahead hold the scan and the light where they are set for the next draw.
    scanTime = GameTimeAdd(gameClock, 10 * 65536);
    scanLightFrame = 7;
    scanLightTime = GameTimeAdd(gameClock, 10 * 65536);
    game.RunFrames(1);
    // Scan frame 4 is drawn on sprite 3 at depth 2. The light, sprite 4, shows frame 7 at depth
    // 9900.
    EXPECT_EQ(game.Sprites(MakeResourceNumber(514, 7, 3), 4), 1);
    for (const DLREC& s : game.SceneHarness::Sprites(MakeResourceNumber(514, 7, 3)))
        if (s.fr == 4) {
            EXPECT_EQ(s.Z, 2);
        }
    const auto light = game.SceneHarness::Sprites(MakeResourceNumber(514, 7, 4));
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].Z, 9900);
    EXPECT_EQ(light[0].fr, 7);
}

TEST(ShipScanner, TheHotspots) {
    struct Row {
        int32_t leftFrame, rightFrame;
        HotspotRow row;
    };
    // Each row gives the door frames, then the expected hotspot at the row's point. A shut door
    // gives "DOOR"; an open one gives an arrow leading out of the passage.
    const Row rows[] = {
        {0, 0, {1, "DOOR", nullptr, 229, 331, 5, 0}},
        {15, 0, {1, "", &cursorArrowLeft, 85, 331, 5, 5}},
        {0, 0, {2, "SCANNER", nullptr, 319, 331, -1, 1}},
        {0, 0, {3, "DOOR", nullptr, 319, 331, -1, 1}},
        {0, 15, {3, "", &cursorArrowRight, 569, 331, 0, 6}},
    };
    for (const Row& r : rows) {
        CoreGame game;
        game.EnterScene(514, {{"dnaAlertOn", 1}}, 1);  // the left door stays as set
        scannerLeftDoorFrame = r.leftFrame;
        scannerRightDoorFrame = r.rightFrame;
        // Both doors are held at rest at the row's frames before the row is checked.
        scannerLeftDoorDir = scannerRightDoorDir = 0;
        CheckHotspotRow(game, r.row, 400, 331);
    }
}

}  // namespace
