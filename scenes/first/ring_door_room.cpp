// Scene 109, the ring-lock door room: the far end of the laser-fight corridor, with the
// ring-lock door to 110 and its close-up, the dead alien with the green ring, the red ring
// the shooting alien throws, the hangar door that opens while the robot wears the
// necklace, and the end of the fight once the lock opens under fire.
#include <algorithm>

#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/walk_area.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/vent_maze_words.h"
#include "state/save_request.h"

#include "runtime/inventory_words.h"
#include "runtime/scene_runner_words.h"

namespace {

// Walk-area points for SetWalkArea, ended by a 0, 0 pair.
constexpr uint16_t walkPoints[] = {449, 456, 490, 374, 294, 468, 139, 432, 0, 0};

// Sprites and the value 482 handed to DrawLaserFight each frame.
constexpr LaserFightSprites fightSprites{roomAlienShootingSprite, roomAlienPeekingSprite,
                                         roomBeamSprite, 482};

// Remarks keyed by the numbers passed to SayLine and SayLineOrDefaultReply. DrawOwnLines receives
// the whole table each frame.
constexpr OwnLine lines[] = {
    {2, "It's open! Now through, before they notice."},
    {3, "Those beams would cut me in half. I'd better not stand in the open."},
    {4, "A red one. That might be just what the lock is missing."},
    {6, "No slot for a card here. This door wants something else."},
    {7, "He didn't make it. Whoever he was fighting got him first."},
    {8, "Sorry, friend. You won't be needing this ring any more."},
    {16, "A massive door. There is a panel beside it."},
    {21, "They got him! And something is coming this way..."},
    {31, "Who is it shooting at? I can't see anyone on the other side."},
    {85, "Hey! He threw something at me. A ring?"},
    {87, "Two the same won't do. That body over there had a ring on it."},
    {88, "Two the same won't do. Maybe the dead carry more rings."},
    {89, "Two the same won't do. I think I saw a ring where I woke up."},
    {91, "It's too dark to make anything out. I need some light."},
    {92, "The same colour twice. That can't be right."},
    {93, "Nothing. This sensor seems to be dead."},
    {94, "An empty ring-shaped hollow."},
    {95, "Symbols I can't read. Numbers, maybe."},
    {96, "It says: three keys in their order, and the door will open."},
    {97, "Again a colour twice. Each sensor wants its own ring."},
    {98, "The cover won't budge with bare hands."},
    {101, "The blue ring is in the wrong place, I'm sure of it."},
    {102, "The cyan ring doesn't belong where I put it."},
    {103, "The green ring is in the wrong sensor."},
    {104, "The red ring is not where it should be."},
    {121, "It moves a little..."},
    {122, "Come on, open up!"},
    {123, "Slipped again. Patience."},
    {124, "There! The cover is off."},
    {131, "The blade scratches the cover. That's all."},
    {132, "A second scratch. The cover doesn't care."},
    {133, "This blade is for cutting, not for prying."},
    {134, "I am only ruining the blade."},
    {135, "Enough of this. I need a better tool."},
};

bool FightOn() {
    return laserFightMode != 0;
}

bool InZone(std::initializer_list<int32_t> zones) {
    // Linear search of the hero's zone in the listed zones. An empty list gives false.
    return std::find(zones.begin(), zones.end(), playerActor.zone) != zones.end();
}

// Steps a door between frame 1 and `last`; leaving 2..last - 1 stops it.
template <typename Stopped>
void StepDoor(int32_t& frame, int32_t& step, int32_t& timer, int32_t last, Stopped&& stopped) {
    // A door at rest is left alone, timer included.
    if (step == 0) return;
    StepFrames(timer, 0xCCC, false, [&] {
        Stepped(frame) += Stepped(step);
        // Frames strictly between 1 and last keep stepping. For example, with last 20, step 1
        // takes frame 19 to 20 and the door stops open. Step -1 takes frame 2 to 1 and it stops
        // shut. On stopping, step and timer are zeroed and the callback runs.
        if (frame >= 2 && frame <= last - 1) return true;
        step = 0;
        timer = 0;
        stopped();
        return false;
    });
}

void RingDoor() {
    StepDoor(ringDoorFrame, ringDoorStep, ringDoorTimer, 20, [] {
        // On stopping, the close time is set. While the drone death is pending it is 0x4000 ticks
        // before that death. Otherwise it is 0x50000 ticks from now.
        ringDoorCloseTime = pendingGameOverLine == ringDroneDeathLine
                                ? GameTimeAdd(gameOverTime, -0x4000)
                                : ClockPlus(0x50000);
    });
    AddSprite(0, ringDoorSprite, ringDoorFrame, 0, 0);
    // An open door at rest closes by itself once that time has passed. The callback also runs when
    // the door shuts, but frame 1 fails the first test.
    if (ringDoorFrame > 1 && DeadlinePassed(ringDoorCloseTime) && ringDoorStep == 0) {
        ringDoorStep = -1;
        PlaySoundEffect(doorCloseSound, 0, -1, -10000, soundOnce);
    }
}

void RedRingThrow() {
    // The throw happens once. The state must still be 0, a throw time must be set (at least 1),
    // and that time must be due.
    if (redRingState != 0 || redRingThrowTime < 1 || !DeadlinePassed(redRingThrowTime)) return;
    currentLine = 0;
    redRingState = 1;
    SayLineOrDefaultReply(85);
    TurnPlayerToPoint(257, 426);
    inventoryPanelState = 0;
    playerActor.zone = 0;
    if (ringLockOpen) CloseRingLock(true);  // the zone written above comes too late for it
    PlaySoundEffect(ringThrowSound, 0, -1, -1000, soundOnce);
    // The red ring now lies on the floor (state 1), where the hotspot and the sprite show it,
    // until PickUpRing sets state 2.
    MakeCheckpoint(4);
}

void EndOfTheFight() {
    // While the fight is in mode 2 and no hit is playing, the last-shot sound repeats every
    // 0x110000 ticks. When fightEndTime is due, the alien's hit animation starts and the fight
    // mode becomes 0.
    if (alienHitFrame == 0 && laserFightMode == 2) {
        if (DeadlinePassed(fightEndSoundTime)) {
            fightEndSoundTime = ClockPlus(0x110000);
            PlaySoundEffect(lastShotSound, 0, -1, 0, soundOnce);
        }
        if (DeadlinePassed(fightEndTime)) {
            laserAlienState = 0;
            alienHitFrame = 1;
            alienHitTimer = ClockPlus(0x888);
            laserFightMode = 0;
        }
    }
    if (alienHitFrame == 0) return;
    if (alienHitFrame < 17) AddSprite(0, alienHitSprite, alienHitFrame, 0, 0);
    StepFrames(alienHitTimer, 0x888, true, [] {
        // Hit frames 1..16 are drawn. The step past 16 clears the animation, says remark 21, and
        // sets the drone going at frame 2.
        if (++Stepped(alienHitFrame) <= 16) return true;
        alienHitFrame = 0;
        SayLineOrDefaultReply(21);
        droneFrame = 2;
        PlaySoundEffect(droneSound, -1000, -1, 0, soundOnce);
        return false;
    });
}

void Drone() {
    if (droneFrame <= 1) return;
    // Volume rises with the frame, capped at 0. Frame 2 gives -1000, frame 31 gives 29000 / 59 -
    // 1000 = -509, and frame 61 gives 0.
    const int32_t volume = std::min((droneFrame - 2) * 1000 / 59 - 1000, 0);
    PlaySoundEffect(droneSound, volume, -1, soundUnchanged, -1);
    AddSprite(0, droneSprite, droneFrame, 0, 0);
    StepFrames(droneTimer, 0x888, true, [] {
        ++Stepped(droneFrame);
        // At frame 45 the hero walks to the open ring door, whose arrival (action 9) ends the demo
        // part.
        if (droneFrame == 45) {
            WalkPlayerTo(122, 419, 4);  // to the open door
            walkAction = 9;
            return false;
        }
        if (droneFrame > 61) {
            droneFrame = 0;
            return false;
        }
        return true;
    });
}

void HangarDoor() {
    // The hangar door and the opening robot appear only while the robot wears the necklace.
    if (!robotWearsNecklace) return;
    AddSprite(0, robotOpeningSprite, 1, 0, 0);
    StepDoor(hangarDoorFrame, hangarDoorStep, hangarDoorTimer, 19, [] {});
    AddSprite(2, hangarDoorSprite, hangarDoorFrame, 0, 0);
    // The hangar door opens while the hero is in zone 1 and closes once he leaves it. The step
    // tests stop a move already under way from being started again. Its last frame is 19, which
    // the arrival and the hotspot treat as open.
    if (hangarDoorFrame > 1 && !PlayerInZone(1) && hangarDoorStep > -1) {
        hangarDoorStep = -1;
        PlaySoundEffect(doorCloseSound, -515, -1, 0, soundOnce);
    } else if (hangarDoorFrame == 1 && PlayerInZone(1) && hangarDoorStep != 1) {
        hangarDoorStep = 1;
        PlaySoundEffect(doorOpenSound, -515, -1, 0, soundOnce);
    }
}

// The gesture that picks a ring up; at its turning point the ring flies to the hand.
void PickUpRing(int32_t facing, int32_t ring, int32_t x, int32_t y, int32_t line) {
    // Nothing happens until the gesture reports its turning point. With a held item, or the ring
    // already owned, the gesture plays without a pickup.
    if (!PlayPlayerGesture1(facing, 0x2000)) return;
    if (!HandsFree() || HasItem(ring)) return;
    PickUpItemFrom(ring, x, y);
    // Taking the green ring stops the body sprite and flips the label. The red ring's state 2
    // hides its sprite and hotspot.
    if (ring == itemGreenRing)
        greenRingTaken = 1;
    else
        redRingState = 2;
    SayLineOrDefaultReply(line);
    PlaySoundEffect(pickUpSoundRing, 0, -1, 0, soundOnce);
}

void ArrivalActions() {
    switch (ArrivedAction()) {
        case 0x101:
            // The hangar action waits for the door to reach 19, then falls through to the ordinary
            // exit to 155.
            if (hangarDoorFrame < 19) break;  // waits for the door
            [[fallthrough]];
        case 1:
            walkAction = 0;
            nextScene = 155;
            break;
        case 7:
            entryPoint = 1;
            walkAction = 0;
            nextScene = 108;
            break;
        case 9:
            walkAction = 0;
            demoPartOver = 1;  // the demo part ends at the open door
            break;
        case 6:
            // A held card gives the "no slot" remark. Anything else gives the description.
            if (HoldingCard())
                SayLine(6);
            else
                SayLineOrDefaultReply(16);
            walkAction = 0;
            break;
        case 5:
            OpenRingLock(true);
            break;
        case 0x105:
            // The lens is taken only with free hands and if not already owned. Taking it marks the
            // panel unlit, and the lock opens in either case.
            if (HandsFree() && !HasItem(itemGlowingLens)) {
                PickUpItemFrom(itemGlowingLens, 226, 320);
                ringLockLit = 0;
            }
            OpenRingLock(true);
            break;
        case 8:
            PickUpRing(3, itemGreenRing, 335, 422, 8);
            break;
        case 4:
            PickUpRing(2, itemRedRing, 257, 426, 4);
            break;
        default:
            break;
    }
}

void Hotspots() {
    int32_t hotspot = cursorHotspot;
    // Hotspots 3 and 11 cover the same area and are remapped by the necklace. Without it the area
    // is a warning not to go up; with it, the area is the hangar exit.
    if (hotspot == 3 && robotWearsNecklace) hotspot = 11;
    if (hotspot == 11 && !robotWearsNecklace) hotspot = 3;
    switch (hotspot) {
        case 1:
            ShowLabel("PANEL");
            WalkToAction(186, 426, 2, 5);
            break;
        case 9:
            ShowLabel(ringLockLit ? "GLOWING LENS" : "PANEL");
            WalkToAction(186, 426, 2, 0x105);
            break;
        case 2:
            ExitHotspot(cursorArrowRight, 404, 474, -1, 7);
            break;
        case 3:
            cursorShape = cursorArrowUp;
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(520, 290);
                SayLine(3);
            }
            break;
        case 11:
            cursorShape = cursorArrowUp;
            if (hangarDoorFrame > 18) {
                // Checkpoint 2 is made when the walk starts, unless the memory snapshot is already
                // 2.
                if (WalkToAction(533, 280, 2, 1) && memorySnapshot != 2) MakeCheckpoint(2);
            } else {
                WalkToAction(533, 280, 2, 0x101);
            }
            break;
        case 4:
            if (ringDoorFrame == 20) {
                ExitHotspot(cursorArrowLeft, 122, 419, 4, 9);
            } else {
                ShowLabel("DOOR");
                // The cursor takes the held item's shape so that the door can be tried with it.
                cursorShape = heldItem;
                WalkToAction(145, 436, 4, 6);
            }
            break;
        case 5:
            // The alien hotspot exists only during the fight and before the robot has the
            // necklace.
            if (robotWearsNecklace || !FightOn()) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("ALIEN");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(560, 354);
                SayLineOrDefaultReply(31);
            }
            break;
        case 6:
            ShowLabel(greenRingTaken ? "ALIEN BODY" : "RING");
            WalkToAction(326, 459, 3, 8);
            break;
        case 7:
            ShowLabel("ALIEN BODY");
            if (leftClick) {
                leftClick = 0;
                SayLine(7);
                TurnPlayerToPoint(382, 407);
            }
            break;
        case 8:
            // The red ring can be picked only while it lies thrown (state 1).
            if (redRingState != 1) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("RING");
            WalkToAction(237, 440, 2, 4);
            break;
        case 17:
            // The run to the right exists only during the fight.
            if (!FightOn()) {
                cursorHotspot = 0;
                break;
            }
            cursorShape = cursorArrowRight;
            WalkPlayerOnClick(516, 342, 0);
            break;
        case 19:
            cursorShape = cursorArrowLeft;
            WalkPlayerOnClick(224, 463, -1);
            break;
        default:
            break;
    }
}

}  // namespace

void EnterRingDoorRoom(int32_t) {
    SetWalkArea(-178.711f, 85.76f, -470.375f, -91.443f, -422.285f, 82.557f, 69.316f, walkPoints,
                corridorPalette.data());
    if (laserFightMode != 0) SetPlayerWalkSpeed(1.75f);
    StartFightMusic();
    // From 108 the placement depends on a queued click and on entryPoint.
    if (currentScene == 108) {
        if (QueueArrivalClick())
            PlacePlayer(409, 469, 2);
        else if (entryPoint != 0)
            PlacePlayerThenWalk(359, 476, 3, 241, 463, 3);
        else
            PlacePlayerSteppingIn(504, 359, 6);
        if (ringLockTwoMatchCount > 0 && redRingState == 0)
            redRingState = 1;  // the throw fell due while the hero was away
    } else if (currentScene == 110) {
        PlacePlayerSteppingIn(122, 419, 10);
        // Coming back from 110 after the fight sets labPowerState to 3 and makes checkpoint 2.
        if (laserFightMode == 0) {
            labPowerState = 3;
            MakeCheckpoint(2);
        }
    } else if (currentScene == 155) {
        PlacePlayerSteppingIn(533, 280, 8);
    }
    ringDoorStep = 0;
    // The ring door starts open only for the hero coming through it from 110. The hangar door
    // starts at 19 only for the hero coming from 155.
    ringDoorFrame = currentScene == 110 ? 20 : 1;
    hangarDoorFrame = currentScene == 155 ? 19 : 1;
    hangarDoorStep = 0;
    droneFrame = 0;
}

int32_t Scene109() {
    if (FightOn()) {
        inputActivity = 1;
        // During the fight, standing above y 405 is fatal. If no volley is under way, 3 +
        // Random(3) shots are set up, then the hero dies and the frame ends.
        if (playerActor.y < 405.0f) {  // in the open: shot at once
            if (laserVolleyCount < 1) {
                laserVolleyCount = 3 + Random(3);
                laserVolleyTime = 0;  // so that the shots are heard
            }
            Die(laserDeathLine, laserDeathFilm);
            return 0;
        }
    }
    if (!ringLockLit) AddSprite(0, darkPanelSprite, 1, 0, 0);
    // Re-queuing the alarm piece each frame keeps it playing while it is the current piece.
    if (playingMusic == static_cast<ResourceNumber>(alarmMusicPiece))
        queuedMusic = static_cast<ResourceNumber>(alarmMusicPiece);  // the alarm goes on
    // The ring lock's own logic runs only while it is open.
    if (ringLockOpen) RunRingLock();
    AddSprite(481, ringDoorRoomForeground, 1, 0, 0);
    RingDoor();
    DrawLaserFight(fightSprites);
    RedRingThrow();
    if (redRingState == 1) AddSprite(0, redRingSprite, 1, 0, 0);
    if (!greenRingTaken) AddSprite(0, alienBodySprite, 2, 0, 0);
    EndOfTheFight();
    Drone();
    HangarDoor();
    // During the fight, sequenceActive is 1 exactly while the hero is in zone 1, 3, 7, 8 or 10.
    if (FightOn()) sequenceActive = InZone({1, 3, 7, 8, 10});
    ArrivalActions();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}
