// Scene 111, the memorizer room: the cover over the MEMORIZER with its button and the hero's
// reach into it, the sliding door to the projector room, the machine it shares with room 110,
// and the grate to the vents that the charged GUN burns open (film 3).
#include "engine/display_list.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/disc.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/robot_room.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_maze_words.h"

#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Coordinate pairs handed to SetWalkArea on entry, with a closing 0, 0 pair after the five real
// points.
constexpr uint16_t walkPoints[] = {368, 343, 298, 328, 228, 333, 189, 409, 263, 451, 0, 0};

// Cover frames that the other code tests. From coverOpen upward the cover counts as open: the
// button closes it, the hotspot says MEMORIZER and action 0x104 allows the reach. coverEmptied is
// written once the MEMORIZER is taken. It is neither 0 nor at least 37, so the button does nothing
// after that, and the cover is no longer drawn.
constexpr int32_t coverOpen = 37, coverEmptied = -1;
// Frame bounds of the reach animation, passed to StepHeroAnimation.
constexpr int32_t reachFirst = 12, reachTop = 30;

// Remarks keyed by the numbers given to SayLine and SayLineOrDefaultReply in this room, with '|'
// splitting a remark into lines. Entries 6 and 61 are the glass before and after the broadcast.
constexpr OwnLine roomLines[] = {
    {4, "Symbols scroll past.|I can't make head or tail of them."},
    {5, "A picture of hills and a blue sky.|It makes me homesick."},
    {6, "There's a room behind this glass."},
    {61, "Only the glass burned.|Lucky me."},
    {10, "A console. None of the controls|answer to me."},
    {11, "A circle in the floor.|A holographic projector, I'd say."},
    {13, "Pipes. They must carry the air."},
    {103, "It won't move.|It's welded to the wall."},
    {104, "The gun is empty.|It needs a new charge."},
};

void StepDoor() {
    // The door's frame advances every 0xCCC ticks with bounds 2 and 19. DoorFollowsHero gets "hero
    // in zone 7 or 8" as its condition. The hotspot and the arrival treat frame 20 and above as
    // open.
    StepBetween(memorizerRoomDoorFrame, memorizerRoomDoorStep, memorizerRoomDoorTimer, 0xCCC, 2,
                19);
    AddSprite(0, memorizerRoomDoorSprite, memorizerRoomDoorFrame, 0, 0);
    DoorFollowsHero(memorizerRoomDoorFrame, memorizerRoomDoorStep,
                    PlayerInZone(7) || PlayerInZone(8), slidingDoorOpenSound, slidingDoorCloseSound,
                    -2000);
}

// The reach: at its turn the MEMORIZER comes out when the hands are free.
void StepReach() {
    StepHeroAnimation(memorizerReachFrame, memorizerReachStep, memorizerReachTimer, reachFirst,
                      reachTop, memorizerReachSprite, memorizerReachAlpha, [](bool turned) {
                          // The item is handed over only at the animation's turning point, with
                          // free hands, and only if FindInventoryItem finds no MEMORIZER already
                          // held (a negative index means none). A repeated reach therefore gives
                          // nothing.
                          if (!turned || !HandsFree() || FindInventoryItem(itemMemorizer) >= 0)
                              return;
                          PickUpItemFrom(itemMemorizer, 305, 310);
                          // Marking the cover emptied hides the cover sprite and makes the button
                          // ignore later presses.
                          memorizerCoverFrame = coverEmptied;
                          PlaySoundEffect(memorizerTakenSound, 0, -1, 0, soundOnce);
                      });
}

void StepRoom() {
    if (broadcastSeen) AddSprite(0, burnedGlassSprite, 1, 0, 0);
    StepDoor();
    StepRoomMachine(memorizerRoomMachineFrame, memorizerRoomMachineTimer);
    // The machine's frame was copied from the robot room on entry, so both rooms show the same
    // machine position.
    AddSprite(0, memorizerRoomMachineSprite, Stepped(memorizerRoomMachineFrame) + 1, 0, 0);
    // The cover's animation runs with bounds 1 and 36. PressButton sets it going only from frame 0
    // or from coverOpen upward.
    StepBetween(memorizerCoverFrame, memorizerCoverStep, memorizerCoverTimer, 0xCCC, 1, 36, true);
    // Frame 0 (shut) and coverEmptied are both skipped by this test, so only a cover that exists
    // and is moving or open is drawn.
    if (memorizerCoverFrame > 0) AddSprite(394, memorizerCoverSprite, memorizerCoverFrame, 0, 0);
    StepReach();
    if (ventGrateBurned) AddSprite(0, burnedGrateSprite, 1, 0, 0);
    // The foreground piece depends on where the hero stands. Right of x 182 and above y 393, frame
    // 1 is drawn at depth 393. Elsewhere, frame 2 is drawn at depth 481.
    if (playerActor.x > 182 && playerActor.y < 393)
        AddSprite(393, memorizerRoomForeground, 1, 0, 0);
    else
        AddSprite(481, memorizerRoomForeground, 2, 0, 0);

    const uint32_t clock = static_cast<uint32_t>(gameClock);
    if (DeadlinePassed(memorizerRoomSoundTime)) {
        // The next ambience comes 0xA0000 ticks later, plus clock bits 4..10 shifted into
        // 0..0x7F000. For example, clock 0x1234 gives (0x123400 & 0x7F000) = 0x23000, so the wait
        // is 0xC3000. (0x1234 >> 7) % 3 = 36 % 3 = 0, so that call plays baseAmbienceSound itself.
        memorizerRoomSoundTime = ClockPlus(0xA0000 + static_cast<int32_t>((clock << 8) & 0x7F000));
        PlaySoundEffect(baseAmbienceSound + static_cast<int32_t>((clock >> 7) % 3), -1000, -1, 0,
                        soundOnce);
    }
    if (DeadlinePassed(memorizerRoomSoundTime2)) {
        // A second, independent timer with a longer base of 0xF0000 picks one of two machine
        // sounds in the same way.
        memorizerRoomSoundTime2 = ClockPlus(0xF0000 + static_cast<int32_t>((clock << 8) & 0x7F000));
        PlaySoundEffect(machineSound + static_cast<int32_t>((clock >> 7) % 2), -1000, -1, -1000,
                        soundOnce);
    }
}

// The grate (action 0x103). True when the film was requested: the frame ends there.
bool AtTheGrate() {
    // Once burned, the grate is a passage. The scene change to 209 waits until the hero's actor is
    // no longer busy. Returning false lets the rest of the frame run.
    if (ventGrateBurned) {
        if (!IsActorBusy(playerActor)) {
            walkAction = 0;
            nextScene = 209;
        }
        return false;
    }
    // Holding the charged gun plays film 3. Returning true makes Scene111 end the frame before the
    // hotspots run.
    if (Holding(itemGun) && gunCharged) {
        SayLine(0);
        walkAction = 0;  // done: the hero comes back to 111 by the grate, standing on it
        PlayCutscene(3);
        return true;
    }
    // Holding the gun without a charge only brings remark 104.
    if (Holding(itemGun)) {
        SayLine(104);
        walkAction = 0;
        return false;
    }
    // With no gun, the rattle remark and sound come only on the frame the gesture reports true.
    if (PlayPlayerGesture1(1, 0x2000)) {
        SayLineOrDefaultReply(103);
        PlaySoundEffect(grateRattleSound, 0, -1, 0, soundOnce);
    }
    return false;
}

void PressButton() {
    // The action is cleared before the state checks, so a press on a moving or emptied cover is
    // consumed silently, with no button sound.
    walkAction = 0;
    if (memorizerCoverFrame == 0) {
        memorizerCoverStep = 1;
        PlaySoundEffect(coverOpenSound, 0, -1, 0, soundOnce);
    } else if (memorizerCoverFrame >= coverOpen) {
        memorizerCoverStep = -1;
        PlaySoundEffect(coverCloseSound, 0, -1, 0, soundOnce);
    } else {
        return;  // moving, or emptied
    }
    PlaySoundEffect(coverButtonSound, 0, -1, 0, soundOnce);
}

// True when the frame ends here.
bool RunArrival() {
    // Nonzero return only from the grate case, when a film has been requested.
    switch (ArrivedAction()) {
        case 3:
            walkAction = 0;
            nextScene = 110;
            break;
        case 5:
            SayLineOrDefaultReply(5);
            walkAction = 0;
            break;
        case 6:
            SayLineOrDefaultReply(broadcastSeen ? 61 : 6);
            walkAction = 0;
            break;
        case 7:
            // The walk through the door starts only once the door has reached frame 20. The
            // chained action 8 then changes to scene 112 on arrival.
            if (memorizerRoomDoorFrame >= 20) {
                WalkPlayerTo(241, 311, 5);
                walkAction = 8;
            }
            break;
        case 8:
            walkAction = 0;
            nextScene = 112;
            break;
        case 0x103:
            return AtTheGrate();
        case 0x104:
            // Clicking the cover decides here between a reach and a gesture. For example, with the
            // cover at frame 37 and free hands, the action becomes 0x404 and the reach starts.
            // With the cover shut or a held item, it becomes 0x304 and the hero only gestures.
            walkAction = memorizerCoverFrame >= coverOpen && HandsFree() ? 0x404 : 0x304;
            break;
        case 0x204:
            PressButton();
            break;
        case 0x304:
            PlayPlayerGesture5(9, 0x2000);
            break;
        case 0x404:
            walkAction = 0;
            // Step 1 starts the reach, which StepReach then animates each frame.
            memorizerReachStep = 1;
            break;
    }
    return false;
}

// A walk there, and the remark at once when it started.
void WalkAndRemark(int32_t x, int32_t y, int32_t facing, int32_t line) {
    // The remark is said only when WalkPlayerOnClick returns true.
    if (WalkPlayerOnClick(x, y, facing)) SayLineOrDefaultReply(line);
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
        case 7:
        case 8:
        case 12:
            // These hotspots are cleared so that they show no label and take no click.
            cursorHotspot = 0;
            break;
        case 2:
            ShowLabel("SCREEN");
            WalkToAction(418, 344, 1, 5);
            break;
        case 3:
            ShowLabel(ventGrateBurned ? "VENTILATION GRATE" : "GRATE");
            WalkToAction(521, 363, 1, 0x103);
            break;
        case 4:
            ShowLabel("SCREEN");
            WalkAndRemark(380, 339, 2, 4);
            break;
        case 5:
            // An open door turns the hotspot into an exit arrow leading to action 8. A shut door
            // makes the hero walk up to it with action 7, which waits for it to open.
            if (memorizerRoomDoorFrame >= 20) {
                ExitHotspot(cursorArrowLeft, 241, 311, 4, 8);
            } else {
                ShowLabel("DOOR");
                WalkToAction(256, 316, 4, 7);
            }
            break;
        case 6:
            ShowLabel("GLASS");
            WalkToAction(162, 342, 5, 6);
            break;
        case 9:
            ShowLabel("BUTTON");
            WalkToAction(283, 335, 8, 0x204);
            break;
        case 10:
            ShowLabel("CONSOLE");
            WalkAndRemark(380, 339, 1, 10);
            break;
        case 11:
            ShowLabel("CIRCLE");
            if (SayLineOnClick(11)) TurnPlayerToPoint(432, 413);
            break;
        case 13:
            ShowLabel("PIPES");
            WalkAndRemark(521, 363, 1, 13);
            break;
        case 14:
            ShowLabel(memorizerCoverFrame >= coverOpen ? "MEMORIZER" : "COVER");
            WalkToAction(283, 335, 9, 0x104);
            break;
        // The exit to 110 starts from one of two spots, chosen by where the hero stands. Left of x
        // 236 or below y 372 it uses the lower spot (entryPoint 2). Otherwise it uses the grate
        // spot (entryPoint 1).
        case 15:
            cursorShape = cursorArrowRight;
            // Clicks are ignored while the player is busy. Otherwise the click is consumed so that
            // it starts only one walk.
            if (!leftClick || playerBusy) break;
            leftClick = 0;
            walkAction = 3;
            if (playerActor.x < 236 || playerActor.y > 372) {
                WalkPlayerTo(329, 465, 11);
                entryPoint = 2;
            } else {
                WalkPlayerTo(521, 363, 10);
                entryPoint = 1;
            }
            break;
    }
}

}  // namespace

void EnterScene111(int32_t) {
    SetWalkArea(-173.742f, 64.182f, 60.809f, -59.807f, 69.778f, 42.876f, 55.1012f, walkPoints,
                memorizerRoomPalette.data());
    SetMusicTheme(1);
    const int32_t from = currentScene;
    // The placement follows the scene left and, from 110, the entryPoint that scene set. Arrival
    // from 207 or 209 stands the hero on the grate spot and clears the echoes.
    if (from == 110 && entryPoint == 1) {
        if (QueueArrivalClick())
            PlacePlayer(473, 354, 5);
        else
            PlacePlayerSteppingIn(473, 354, 5);
    } else if (from == 110) {
        PlacePlayerSteppingIn(210, 421, 4);
    } else if (from == 112) {
        PlacePlayerSteppingIn(241, 311, 10);
    } else if (from == 207 || from == 209) {
        playerActor.state = 1;
        PlacePlayer(521, 363, 7);
        ClearEchoes();
    }
    memorizerRoomDoorStep = 0;
    // The door starts at frame 20 only when the hero comes in through it from 112. Every other
    // entry finds it at frame 1.
    memorizerRoomDoorFrame = from == 112 ? 20 : 1;
    // The robot room's machine frame and timer are copied so that the shared machine continues
    // where it was.
    memorizerRoomMachineFrame = robotRoomMachineFrame;
    memorizerRoomMachineTimer = robotRoomMachineTimer;
    // A clock-derived offset of 0..0x1F000 is added to both timers. The first sounds come sooner
    // here (bases 0x40000 and 0xA0000) than the repeats StepRoom schedules.
    const int32_t r = static_cast<int32_t>((static_cast<uint32_t>(gameClock) << 4) & 0x1F000);
    memorizerRoomSoundTime = ClockPlus(0x40000 + r);
    memorizerRoomSoundTime2 = ClockPlus(0xA0000 + r);
}

int32_t Scene111() {
    // The room is stepped and drawn first. A requested film then ends the frame before any hotspot
    // can take a click.
    StepRoom();
    if (RunArrival()) return 0;
    RunHotspots();
    DrawOwnLines(roomLines);
    return 0;
}
