// Scene 318, MARSHALL's office behind SLASH's lamp room: pictures, an EARTH display, a wall map
// hiding the IMPLANT GUN behind a force field that a FREEZER shot brings down for a while, a
// closet, a desk and the safe, whose sliding-tile lock keeps the DATA READER. MARSHALL works
// at his desk while he is at home.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/office_words.h"
#include "scenes/colony/wings.h"

#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// The office's scene number; Marshall() draws MARSHALL only while his character record names this
// scene, and RegisterOffice registers both the scene and its door to 317 with it.
constexpr int32_t scene = 318;
// Clock unit of the deadlines here: 0x10000 is one second, so step15th is about 1/15 s, 0x4ccc
// about 0.3 s, 0x199a about 0.1 s and 0xccc about 1/20 s.
constexpr int32_t second = 0x10000;
constexpr int32_t step15th = 0x1111;
// RIPPER stages at which coming in from 317 brings MARSHALL in beside the door with his
// conversation open, at position 99 for the first stage and 81 for the second.
constexpr int32_t ripperBringsMarshall = 31801, ripperAccusesMarshall = 31830;
constexpr int32_t marshallFirstPosition = 99, marshallSecondPosition = 81;
// Force-field frames: it rests at 26, a FREEZER hit restarts it at 1 and runs it past 30 to 31,
// where only the gun shows; the GUN hotspot appears from 29 and the gun can be taken from 30.
constexpr int32_t fieldAtRest = 26, fieldDown = 31, gunOffered = 29, gunReachable = 30;
// officeShotMotion value meaning the player is still walking to the firing spot; FreezerShot turns
// it into the rising shot once the walk ends.
constexpr int32_t walkingToFire = 101;
constexpr ResourceNumber freezerShotSound = MakeResourceNumber(10, rtSound, 50);
constexpr uint16_t walkPoints[] = {382, 355, 149, 359, 191, 380, 0, 0};
ActorPalette palette = MakeActorPalette(22, 42, 28);  // the office's green glow

constexpr OwnLine lines[] = {
    {2, "Abstract art.|MARSHALL hardly seems the type."},
    {7, "A lake.|Water that isn't frozen, for once."},
    {4, "EARTH.|MARSHALL dreams of home like everybody else, but louder."},
    {6, "The closet is locked."},
    {15, "A radio part."},
    {17, "A holo-projector.|Or a surveillance device, more likely."},
    {18, "More junk. Papers nobody reads."},
    {51, "The DATA READER! Got it!"},
    {52, "The safe is empty."},
    {81, "Ouch! Is that a force field?"},
    {260, "Without a key it's next to impossible."},
};

// Door to scene 317, its frame, motion and time held in the officeDoor words; Enter seeds it, and
// OfficeDoor steps, draws and triggers it every frame.
const SlidingDoor officeDoor{&officeDoorFrame,
                             &officeDoorMotion,
                             &officeDoorTime,
                             317,
                             static_cast<ResourceNumber>(officeDoorSprite),
                             117,
                             356};

void PlayOnce(ResourceNumber sound, int32_t pan) {
    PlaySoundEffect(sound, 0, -1, pan, soundOnce);
}

// Tile lock of the safe, run every frame by RunLockerCloseUp; action 5 sets safeLockerOpen, one of
// the words it reads, and its opened callback starts the safe door.
const Locker safeLocker{
    .cells = safeLockerCells,
    .words = {&safeLockerOpen, &safeLockerSetUp, &safeLockerSlidesLeft, &safeLockerAnimationTime,
              &safeLockerRotatingCell, &safeLockerRotationFrame, &safeLockerSlidingCell,
              &safeLockerHoleX, &safeLockerHoleY, &safeLockerPanelX, &safeLockerPanelY,
              &safeLockerLastRandomClick},
    .combination = 9,
    .base = 50,
    .tileSprite = static_cast<ResourceNumber>(safeLockerTiles),
    .litEntry = 6,
    .closeZone = 5,
    .keyItem = itemMarshallsPaper,
    .refusalLine = 260,
    .opened =
        [] {
            // A frame of 2 or more means the door is already moving or open, so neither motion nor
            // sound is started again.
            if (safeDoorFrame >= 2) return;
            safeDoorMotion = 1;
            PlayOnce(static_cast<ResourceNumber>(safeOpeningSound), 0);
        },
    .gestureTime = &gesture1Time};

void Enter(int32_t) {
    SetWalkArea(-286.342f, 56.002f, 74.849f, -90.033f, 76.057f, 52.969f, 68.0f, walkPoints,
                palette.data());
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 317) {
        PlacePlayerThenWalk(131, 359, 11, 191, 380, 11);
        if (ripperState == ripperBringsMarshall || ripperState == ripperAccusesMarshall) {
            InitActor(colonyActor1, 163, 363, 0);
            StartConversation(marshallConversationId);
            dialoguePosition = ripperState == ripperBringsMarshall ? marshallFirstPosition
                                                                   : marshallSecondPosition;
        }
    }
    // The desk animation restarts at its middle frame 11 moving forward on every entry, so its
    // first step goes to 12 once the deadline set below passes.
    marshallDeskMotion = 1;
    marshallDeskFrame = 11;
    SeedSlidingDoor(officeDoor);
    marshallDeskTime = NextDeadline(second, 2 * second);
}

// Safe door frames run from 1 (shut) to 16 (open), one step per 0xccc; a step leaving 2..15 clamps
// to 1 or 16 and clears motion and timer. Opening from 1 goes 2, 3 ... 15, then 16 and stops.
void SafeDoor() {
    if (safeDoorMotion != 0)
        StepFrames(safeDoorTime, 0xccc, false, [] {
            safeDoorFrame = Stepped(safeDoorFrame) + (safeDoorMotion > 0 ? 1 : -1);
            if (safeDoorFrame >= 2 && safeDoorFrame <= 15) return true;
            safeDoorFrame = safeDoorFrame < 2 ? 1 : 16;
            safeDoorMotion = safeDoorTime = 0;
            return false;
        });
    if (safeDoorFrame < 1 || safeDoorFrame > 16) safeDoorFrame = 1;
    AddSprite(0, safeDoorSprite, safeDoorFrame, 0, 0);
}

// The door opens for the player in zones 1 or 3, and also for an active colonyActor1 in those
// zones, so an actor placed by Enter is let through.
void OfficeDoor() {
    StepSlidingDoor(officeDoor);
    DrawSlidingDoor(officeDoor);
    const bool marshallsGuest =
        colonyActor1.state != 0 && (colonyActor1.zone == 1 || colonyActor1.zone == 3);
    TriggerSlidingDoor(officeDoor, PlayerInAnyZone({1, 3}) || marshallsGuest);
}

// One 1/15 s step of the field. Rising from 1, it plays the field-down sound at 13 and, past 30,
// holds at 31 with motion reversed for 7 s; falling, it plays the field-back sound at 30 and stops
// at 26.
bool StepForceField() {
    forceFieldFrame = Stepped(forceFieldFrame) + (forceFieldMotion > 0 ? 1 : -1);
    if (forceFieldFrame > gunReachable) {  // down: only the gun shows for 7 s
        forceFieldFrame = fieldDown;
        forceFieldMotion = -1;
        forceFieldTime = ClockPlus(7 * second);
        return false;
    }
    if (forceFieldFrame <= fieldAtRest && forceFieldMotion < 0) {
        forceFieldFrame = fieldAtRest;
        forceFieldMotion = 0;
        return false;
    }
    if (forceFieldFrame == 13 && forceFieldMotion > 0)
        PlayOnce(static_cast<ResourceNumber>(fieldDownSound), 2000);
    if (forceFieldFrame == gunReachable && forceFieldMotion < 0)
        PlayOnce(static_cast<ResourceNumber>(fieldBackSound), 2000);
    return true;
}

// A still field is pinned to frame 26. Frames below 31 draw the field itself; the gun frame 31 is
// laid over frames 29 to 31 until implantGunTaken is set.
void ForceField() {
    if (forceFieldMotion == 0)
        forceFieldFrame = fieldAtRest;
    else
        StepFrames(forceFieldTime, step15th, false, StepForceField);
    if (forceFieldFrame < 1 || forceFieldFrame > fieldDown) forceFieldFrame = fieldAtRest;
    if (forceFieldFrame < fieldDown) AddSprite(0, forceFieldSprite, forceFieldFrame, 0, 0);
    if (forceFieldFrame > 28 && implantGunTaken == 0)
        AddSprite(0, forceFieldSprite, fieldDown, 0, 0);
}

// Flash shown after touching the map: frames 1 to 5 at 1/15 s each, then frame and motion return
// to 0, which lets TouchMap start it again.
void FieldFlash() {
    if (fieldFlashMotion != 0)
        StepFrames(fieldFlashTime, step15th, false, [] {
            if (++Stepped(fieldFlashFrame) <= 5) return true;
            fieldFlashMotion = fieldFlashFrame = 0;
            return false;
        });
    if (fieldFlashFrame >= 1 && fieldFlashFrame <= 5)
        AddSprite(1, fieldFlashSprite, fieldFlashFrame, 0, 0);
}

// Rising: 1 to 9, a half-second hold on 10, the shot on 11 (sound, field restarted at frame 1),
// 12, then 13 holds about 0.3 s and turns back; falling runs 12 down to 0, and at -1 all resets
// and the gesture figure ends.
bool StepShot() {
    const bool rising = officeShotMotion > 0;
    officeShotFrame = Stepped(officeShotFrame) + (rising ? 1 : -1);
    if (officeShotFrame >= 13) {
        officeShotFrame = 13;
        officeShotMotion = -1;
        officeShotTime = ClockPlus(0x4ccc);
        return false;
    }
    if (rising && officeShotFrame == 10) {
        officeShotTime = ClockPlus(second / 2);
        return false;
    }
    if (rising && officeShotFrame == 11) {  // the field goes down
        PlayOnce(freezerShotSound, 0);
        forceFieldMotion = 1;
        forceFieldFrame = 1;
        forceFieldTime = ClockPlus(step15th);
    }
    if (officeShotFrame < 0) {
        officeShotFrame = officeShotMotion = 0;
        EndGestureFigure();
        return false;
    }
    return true;
}

void FreezerShot() {
    if (officeShotMotion == walkingToFire) {
        // Zero means still walking; until then no shot frame is stepped or drawn.
        if (WalkActorUntilArrived(playerActor, 268, 370, 11) == 0) return;
        officeShotMotion = 1;
        officeShotFrame = 0;
        officeShotTime = ClockPlus(step15th);
    }
    if (officeShotMotion == 0) return;
    StepFrames(officeShotTime, step15th, false, StepShot);
    if (officeShotMotion != 0)
        DrawGestureFigure(static_cast<ResourceNumber>(officeShotSprite), officeShotFrame);
}

// Sets the next movement deadline from one and three seconds; each turning point in Marshall()
// returns its false to StepFrames.
bool MarshallPauses() {
    marshallDeskTime = NextDeadline(second, 3 * second);
    return false;
}

// His desk frame rocks between 1 and 21 every 0x199a, pausing at either end and at the middle
// frame 11, where a Random(11) result below 3 reverses him.
void Marshall() {
    if (marshallCharacter.scene != scene) return;
    StepFrames(marshallDeskTime, 0x199a, true, [] {
        marshallDeskFrame = Stepped(marshallDeskFrame) + (marshallDeskMotion < 0 ? -1 : 1);
        if (marshallDeskFrame <= 1) {
            marshallDeskFrame = 1;
            marshallDeskMotion = 1;
            return MarshallPauses();
        }
        if (marshallDeskFrame >= 21) {
            marshallDeskFrame = 21;
            marshallDeskMotion = -1;
            return MarshallPauses();
        }
        if (marshallDeskFrame == 11) {
            if (Random(11) < 3) marshallDeskMotion = marshallDeskMotion < 0 ? 1 : -1;
            return MarshallPauses();
        }
        return true;
    });
    AddSprite(9899, marshallDeskSprite, 0, 0, 0);
    AddSprite(9900, marshallDeskSprite, marshallDeskFrame, 0, 0);
}

// Acts only once the gesture call returns nonzero and the safe door is past frame 1. The first
// take gives the DATA READER, later ones say the safe is empty; both start the door closing with
// its sound.
void TakeFromSafe() {
    if (PlayPlayerGesture1(2, second) == 0 || safeDoorFrame <= 1) return;
    if (dataReaderTaken == 0) {
        PickUpItemFrom(itemDataReader137, 407, 307);
        dataReaderTaken = 1;
        SayLine(51);
    } else {
        SayLine(52);
    }
    safeDoorMotion = -1;
    PlayOnce(static_cast<ResourceNumber>(safeClosingSound), 0);
}

void TouchMap() {
    // A touch is answered only while the field is still and no flash runs, so touches during a
    // flash or a field change say nothing.
    if (PlayPlayerGesture2(0, 0) == 0 || forceFieldMotion != 0 || fieldFlashMotion != 0) return;
    SayLine(81);
    fieldFlashMotion = 1;
    PlayOnce(static_cast<ResourceNumber>(fieldFlashSound), 2000);
}

void ReachForGun() {
    if (PlayPlayerGesture2(0, 0x2000) == 0) return;
    if (forceFieldFrame < gunReachable) {
        gesture2Time = 0;  // the hand comes back at once
    } else if (HandsFree() && HasItem(itemImplantGun) == 0) {
        PickUpItemFrom(itemImplantGun, 505, 280);
        implantGunTaken = 1;
        SayLine(91);
    }
}

// Cases that break clear walkAction after acting; cases that return leave it set, as the
// gesture-driven actions 5, 0x105, 0x108 and 0x109 do, and any unlisted action is left as it is.
void Arrival() {
    switch (ArrivedAction()) {
        case 3:
            nextScene = 317;
            break;
        case 4:
            SayLineOrDefaultReply(16);
            break;
        case 5:  // the gesture ends the action
            if (PlayPlayerGesture1(2, gestureSkipFirstHold | 5 * second)) safeLockerOpen = 1;
            return;
        case 9:
            SayLineOrDefaultReply(4);
            break;
        case 10:
            SayLineOrDefaultReply(7);
            break;
        case 11:
            SayLineOrDefaultReply(6);
            break;
        case 0x104:
            SayLineOrDefaultReply(17);
            break;
        case 0x105:
            TakeFromSafe();
            return;
        case 0x106:
            SayLineOrDefaultReply(15);
            break;
        case 0x108:
            TouchMap();
            return;
        case 0x109:
            ReachForGun();
            return;
        case 0x204:
            SayLineOrDefaultReply(18);
            break;
        case 1:
        case 7:
        case 0x10700:
            break;
        default:
            return;
    }
    walkAction = 0;
}

// The map answers only while the field rests at 26; otherwise hotspot -1 hides it. With the
// FREEZER held, a click walks the player and arms the shot unless a shot or field change already
// runs; without it, the walk queues the touch, action 0x108.
void ClickMap() {
    if (forceFieldFrame != fieldAtRest) {
        cursorHotspot = -1;
        return;
    }
    ShowLabel("MAP");
    if (!leftClick || IsActorBusy(playerActor)) return;
    leftClick = 0;
    if (Holding(itemFreezer)) {
        WalkPlayerTo(1, 1, -1);
        if (officeShotMotion == 0 && forceFieldMotion == 0) officeShotMotion = walkingToFire;
        noUseCountdown = 0;
    } else {
        WalkPlayerTo(429, 358, 11);
        walkAction = 0x108;
    }
}

void Hotspots() {
    // The GUN spot (21) counts only from field frame 29 until the gun is taken; otherwise it falls
    // back to the map's hotspot 3.
    if (cursorHotspot == 21 && !(forceFieldFrame >= gunOffered && implantGunTaken == 0))
        cursorHotspot = 3;
    switch (cursorHotspot) {
        case 2:
            ShowLabel("PICTURE");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(424, 329);
                SayLine(2);
            }
            break;
        case 3:
            ClickMap();
            break;
        case 4:
            ShowLabel("EARTH");
            WalkToAction(464, 388, 1, 9);
            break;
        case 21:
            ShowLabel("GUN");
            WalkToAction(464, 388, 0, 0x109);
            break;
        case 6:
            ShowLabel("CLOSET");
            WalkToAction(204, 429, 6, 11);
            break;
        case 7:
            ShowLabel("PICTURE");
            WalkToAction(224, 367, 5, 10);
            break;
        case 8:
            cursorHotspot = 0;
            WalkToAction(281, 334, 2, 7);
            break;
        case 14:
            cursorHotspot = 0;
            WalkToAction(281, 334, 2, 0x10700);
            break;
        case 10:
            if (SlidingDoorOpen(officeDoor)) {
                ExitHotspot(cursorArrowLeft, 131, 359, 5, 3);
            } else {
                ShowLabel("DOOR");
                WalkToAction(157, 363, 5, 1);
            }
            break;
        case 11:
            ShowLabel("SAFE");
            // A shut safe (frame below 2) sends action 5 for the tile lock; an open one sends
            // 0x105 to take from it.
            WalkToAction(372, 336, 0, safeDoorFrame < 2 ? 5 : 0x105);
            break;
        case 15:
            ShowLabel("RADIO PART");
            WalkToAction(327, 335, 3, 0x106);
            break;
        case 16:
            ShowLabel("DESK");
            WalkToAction(387, 429, 9, 4);
            break;
        case 17:
            ShowLabel("PROJECTOR");
            WalkToAction(387, 429, 9, 0x104);
            break;
        case 18:
            ShowLabel("PAPERS");
            WalkToAction(387, 429, 8, 0x204);
            break;
        case 5:
        case 9:
        case 13:
        case 20:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

// Animations step before Arrival and Hotspots, so arrivals and clicks read this frame's field,
// shot and safe-door states; own lines are drawn last.
int32_t Scene318() {
    AddSprite(376, officeForeground, 1, 0, 0);
    AddSprite(440, officeForeground, 2, 0, 0);
    SafeDoor();
    OfficeDoor();
    ForceField();
    FieldFlash();
    FreezerShot();
    Marshall();
    RunLockerCloseUp(safeLocker);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterOffice(SceneRegistry& registry) {
    RegisterScene(registry, scene, Enter, Scene318);
    RegisterColonyDoor(ColonyDoor(scene, 317), &officeDoorMotion);
}
