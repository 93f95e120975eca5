// Scene 104, the medical room: the surgical arm worked from a touch screen that the
// medical card switches on, the blades the hero reaches for, the blood-sample cabinet,
// the diagram screen, the beds, the doors to 102 and to the laboratory, and the way to
// the medical console (scene 151).
#include "scenes/first/med_room.h"
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_figures.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/walk_area.h"
#include "scenes/first/chapter.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/scenes.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room_words.h"

#include "runtime/game_tick_words.h"
#include "runtime/inventory_words.h"

// Shared with scene 151 through the header, and handed to SetWalkArea when scene 104 is entered.
ActorPalette medRoomPalette = MakeActorPalette(26, 56, 30);

namespace {

// Passed to SetWalkArea as is. The list is four x,y pairs, and the closing 0,0 pair ends it.
constexpr uint16_t walkPoints[] = {446, 383, 323, 356, 196, 357, 80, 365, 0, 0};

// StepArm stops the arm at frame 1 or below, at 21, or at 31 and above. Stepping +1 from 1 runs
// 2..21 and stops there; stepping +1 from 21 runs 22..31. Stepping -1 from 31 stops at 21, and
// from 21 it stops at 1.
constexpr int32_t armOut = 21, armFullyOut = 31;
// These bounds match the reach figure's frame range of 11 to 47 in the manifest. Frame 11 means
// nothing is drawn.
constexpr int32_t reachIdle = 11, reachTop = 47;

// The window's zone ids come out as cursorHotspot plus base. The glass (zone 0, counted because
// zeroZoneIsHotspot is set) reads as 50, the buttons read as 51 to 58, and the close button reads
// as 59. The window's position is kept in medRoomControlsX and medRoomControlsY.
constexpr CloseUpWindow controlsWindow{.open = &medRoomControlsOpen,
                                       .x = &medRoomControlsX,
                                       .y = &medRoomControlsY,
                                       .base = 50,
                                       .picture = medRoomControlsPicture,
                                       .zoneMap = medRoomControlsZones,
                                       .dragLabel = "DRAG TOUCH SCREEN",
                                       .minX = 0,
                                       .maxX = 432,
                                       .minY = 0,
                                       .maxY = 272,
                                       .zeroZoneIsHotspot = true};

constexpr OwnLine windowLines[] = {
    {250, "A touch screen. The symbols mean nothing,|but the pictures of the arm are clear."},
};
constexpr OwnLine roomLines[] = {
    {1, "Equipment hanging from the ceiling.|None of it looks friendly."},
    {4, "Diagrams of bodies. Some of them human."},
    {5, "This door won't open for me."},
    {6, "The laboratory door won't move."},
    {7, "A grate. Air hisses through it."},
    {12, "A surgical bed. I'd rather not lie down."},
    {16, "Bottles and instruments. Nothing I can use."},
    {19, "The screen is dark."},
    {41, "That won't reach the blades."},
    {42, "Got one! A blade, sharp as glass."},
    {43, "I have one. The rest can stay."},
    {450, "The blades are locked in the arm."},
    {451, "They won't come loose while they're locked."},
    {51, "A sensor. It wants a card, I suppose."},
    {52, "This card means nothing to the sensor."},
    {800, "The light here still works."},
};

// Door frames run from 1 (shut) to 20 (open). The hotspot and arrival code treat 20 or more as
// passable.
bool DoorClosed(int32_t frame) {
    return frame <= 1;
}
bool LabDoorMayOpen() {
    // Before the broadcast has been seen, the lab door opens freely. After it, the door opens only
    // while labPowerState is 3.
    return !broadcastSeen || labPowerState == 3;
}

// Steps a door at 20 a second; it stops outside 2..19.
void StepDoor(int32_t& frame, int32_t& step, int32_t& time, bool withHum) {
    // A step of 0 means the door is at rest.
    if (step == 0) return;
    // The lambda's true keeps the door stepping. Leaving 2..19 clears the step: opening from 1
    // runs 2..19 and stops at 20, and closing from 20 stops at 1.
    StepFrames(time, 0xCCC, false, [&] {
        Stepped(frame) += Stepped(step);
        // The hum is reissued at -2000 once the door is shut and at -1000 on the first opening
        // step. This is the same pair Scene104 hands to StepBaseHum.
        if (withHum && frame < 2) PlaySoundEffect(baseHumSound, -2000, -1, soundUnchanged, -1);
        if (withHum && frame == 2 && step == 1)
            PlaySoundEffect(baseHumSound, -1000, -1, soundUnchanged, -1);
        if (frame >= 2 && frame <= 19) return true;
        step = 0;
        return false;
    });
}

void StepDoors() {
    StepDoor(medRoomDoorFrame, medRoomDoorStep, medRoomDoorTime, true);
    AddSprite(0, medRoomDoorSprite, medRoomDoorFrame, 0, 0);
    // The corridor door opens only by the card, in RunArrival. It shuts itself once the hero is in
    // neither sensor zone 3 nor doorway zone 4. Setting the step to -1 keeps the close sound from
    // repeating.
    if (!DoorClosed(medRoomDoorFrame) && medRoomDoorStep != -1 && !PlayerInZone(3) &&
        !PlayerInZone(4)) {
        PlaySoundEffect(doorCloseSound, 0, -1, -10000, soundOnce);
        medRoomDoorStep = -1;
    }

    StepDoor(medRoomLabDoorFrame, medRoomLabDoorStep, medRoomLabDoorTime, false);
    AddSprite(0, medRoomLabDoorSprite, medRoomLabDoorFrame, 0, 0);
    // The lab door has no card step: it opens by itself while the hero stands in zone 6 or 7 and
    // LabDoorMayOpen allows it. It closes when the hero leaves both zones.
    const bool atLabDoor = PlayerInZone(6) || PlayerInZone(7);
    // The check that the step is not already 1 keeps the open sound from firing again while the
    // door is still at frame 1.
    if (DoorClosed(medRoomLabDoorFrame) && medRoomLabDoorStep != 1) {
        if (atLabDoor && LabDoorMayOpen()) {
            PlaySoundEffect(doorOpenSound, 0, -1, 0, soundOnce);
            medRoomLabDoorStep = 1;
        }
    } else if (!DoorClosed(medRoomLabDoorFrame) && medRoomLabDoorStep != -1 && !atLabDoor) {
        PlaySoundEffect(doorCloseSound, 0, -1, 0, soundOnce);
        medRoomLabDoorStep = -1;
    }
}

void StepArm() {
    if (medRoomArmStep != 0) {
        // 0x1111 is the same kind of timing constant as StepDoor's 0xCCC, giving 15 steps a second
        // where the door takes 20.
        StepFrames(medRoomArmTime, 0x1111, false, [] {
            Stepped(medRoomArmFrame) += Stepped(medRoomArmStep);
            if (medRoomArmFrame > 1 && medRoomArmFrame < armFullyOut && medRoomArmFrame != armOut)
                return true;
            medRoomArmStep = 0;
            return false;
        });
    }
    // Once a blade has been taken, the outer frames are shown 10 further on. Frames 22..31 become
    // 32..41, which the arm sprite's range of 0 to 41 covers.
    int32_t frame = Stepped(medRoomArmFrame);
    if (medRoomBladeTaken && frame > armOut) frame += 10;
    // Past armOut, frame 21 is also added, with 482 as its first argument against the moving
    // frame's 483.
    if (frame > armOut) AddSprite(482, medRoomArmSprite, armOut, 0, 0);
    AddSprite(483, medRoomArmSprite, frame, 0, 0);
}

// The reach's turn at the top: the blades locked, or one taken.
bool ReachTop() {
    medRoomReachFrame = reachTop;
    // Easy mode skips the RELEASE press: fully out (3) counts as blades free (4).
    if (easyMode && medRoomControlState == 3) medRoomControlState = 4;
    if (medRoomControlState != 4) {
        medRoomReachStep = -1;
        SayLineOrDefaultReply(450 + NextLineIndex(medRoomBladeRemarkCount, 2));
        return true;
    }
    ReturnHeldItem();
    if (movingItem != 0) return false;  // waits while an item flies back
    medRoomReachStep = -1;
    // Only one blade can be held. The reach picks one up only with empty hands and no blade in the
    // inventory.
    if (HandsFree() && !HasItem(itemBlade)) {
        PickUpItemFrom(itemBlade, 216, 267);
        medRoomBladeTaken = 1;
        SayLine(42);
        PlaySoundEffect(pickUpSoundBlade, 0, -1, -1000, soundOnce);
    }
    return true;
}

void StepReach() {
    if (medRoomReachStep != 0) {
        // 0xA3D gives 25 frames a second on the same scale as StepDoor's 0xCCC.
        StepFrames(medRoomReachTime, 0xA3D, false, [] {
            Stepped(medRoomReachFrame) += Stepped(medRoomReachStep);
            // Going down past 12 ends the reach: the frame rests at 11 and the hero's normal
            // figure comes back through state 1.
            if (medRoomReachFrame < 12) {
                medRoomReachFrame = reachIdle;
                medRoomReachStep = 0;
                playerActor.state = 1;
                return false;
            }
            if (medRoomReachFrame >= reachTop) return ReachTop();
            return true;
        });
    }
    // While the reach figure is shown, the hero's own figure is hidden with state 0, so only one
    // of the two is drawn.
    if (medRoomReachFrame > reachIdle) {
        playerActor.state = 0;
        AddActorFigure(playerActor, medRoomReachSprite, medRoomReachFrame, nullptr, 0, 0,
                       medRoomReachAlpha, medRoomReachFrame);
    }
}

void StepRoom() {
    StepDoors();
    StepArm();
    StepReach();
    AddSprite(481, medRoomForeground, 1, 0, 0);
    AddSprite(481, medRoomForeground, 2, 0, 0);
    AddSprite(348, medRoomForeground, 3, 0, 0);
    // Bit i of medRoomSamples means sample i is in the cabinet. Bits 2 and 3 map to frames 4 and
    // 3, so a value of 0b0101 draws frames 1 and 4.
    static constexpr int32_t sampleFrames[4] = {1, 2, 4, 3};
    for (int32_t i = 0; i < 4; i++)
        if (medRoomSamples & (1 << i)) AddSprite(0, medRoomSamplesSprite, sampleFrames[i], 0, 0);
    // Control states 1 to 4 pick screen frames 0 to 3.
    if (medRoomScreenOn) AddSprite(0, medRoomScreenSprite, Stepped(medRoomControlState) - 1, 0, 0);
}

// ---- The touch screen.

struct Button {
    // A press of `hotspot` takes effect only in control state `state`. It moves the state to
    // newState, starts the arm with armStep (0 leaves it still) and plays `sound`, where 0 means
    // none.
    int32_t hotspot, state;
    int32_t newState, armStep;
    ResourceNumber sound;
};
// No two rows share a hotspot, so a press matches at most one row. Each path moves one state: 1 to
// 2 by OUT (arm out to 21), 2 to 3 by FULLY OUT (to 31), 3 to 4 by RELEASE, 4 to 3 by LOCK, and
// the BACK rows step back down.
constexpr Button buttons[] = {
    {51, 1, 2, 1, armOutSound},
    {53, 2, 1, -1, armBackSound},
    {52, 2, 3, 1, armFullyOutSound},
    {56, 3, 2, -1, armInSound},
    {57, 3, 4, 0, 0},
    {54, 4, 3, 0, 0},
};

void PressButton() {
    PlaySoundEffect(touchButtonSound, 0, -1, -1000, soundOnce);
    leftClick = 0;
    SayLine(0);
    // The click is used up and sounds even while the arm moves, but it changes nothing until the
    // arm stops.
    if (medRoomArmStep != 0) return;
    for (const Button& b : buttons) {
        if (b.hotspot != cursorHotspot || b.state != medRoomControlState) continue;
        medRoomControlState = b.newState;
        medRoomArmStep = b.armStep;
        if (b.sound != 0) PlaySoundEffect(b.sound, 0, -1, -1000, soundOnce);
    }
}

void RunControlsWindow() {
    if (!medRoomControlsOpen) return;
    UpdateCloseUpWindow(controlsWindow);
    DrawWindowPicture(controlsWindow, 0);
    DrawWindowPart(controlsWindow, medRoomControlState);
    // These are the lit overlay frames for each control state, with zeros padding the rows. State
    // 3, for example, draws frames 6, 7 and 8, and state 0 draws none.
    static constexpr int32_t buttonFrames[5][3] = {{}, {8}, {6, 8}, {6, 7, 8}, {6, 7}};
    if (medRoomControlState >= 1 && medRoomControlState <= 4)
        for (int32_t frame : buttonFrames[medRoomControlState])
            if (frame != 0) DrawWindowPart(controlsWindow, frame);
    if (cursorHotspot == 50) {
        if (leftClick) {
            leftClick = 0;
            SayLineOrDefaultReply(250);
        }
        // Clearing the hotspot leaves the handlers after this one with no hotspot to act on this
        // frame.
        cursorHotspot = -1;
    } else if (cursorHotspot >= 51 && cursorHotspot <= 58 && leftClick) {
        PressButton();
    }
    // 59 is the close button's hotspot, and 5 is the lit X frame in the window's pictures.
    HandleCloseZone(controlsWindow, 59, 5);
    // The window can stay open only while the hero stands at the controls (zone 19) and the screen
    // is on.
    if (!PlayerInZone(19) || !medRoomScreenOn) CloseWindow(controlsWindow);
    DrawOwnLines(windowLines);
}

// ---- Walk-arrival actions.

void CardAtScreenSensor() {
    if (PlayPlayerGesture3(3, 0x2000)) {
        if (Holding(itemACard)) {
            SetFirstCardLabel("MED CARD");
            PlaySoundEffect(medCardSound, 0, -1, soundUnchanged, soundOnce);
            // Each accepted card swipe toggles the screen, so a second swipe switches it off.
            medRoomScreenOn = !medRoomScreenOn;
            // The first switch-on also starts the medley at a random part; medRoomMusicDone makes
            // this happen only once.
            if (!medRoomMusicDone) {
                medRoomMusicDone = 1;
                SetMusicTheme(1);
                musicFadeMs.store(1000, std::memory_order_relaxed);
                queuedMusic.store(0, std::memory_order_relaxed);
                JumpToMedleyPart(5, 15 + MusicRandom(10));
            }
        } else {
            SayLineOrDefaultReply(52);
        }
    }
    // This keeps the held item on the cursor while an action is pending. Scene104 clears it at the
    // start of each frame.
    keepHeldItem = walkAction;
}

void RunArrival() {
    switch (ArrivedAction()) {
        case 3:
            if (!DoorClosed(medRoomDoorFrame) || !HoldingCard()) {
                if (DoorClosed(medRoomDoorFrame) && heldItem == 0) SayLineOrDefaultReply(5);
                walkAction = 0;
                break;
            }
            walkAction = 0x203;
            [[fallthrough]];
        case 0x203:
            if (PlayPlayerGesture4(6, 0x2000)) {
                PlaySoundEffect(cardAcceptedSound, 0, -1, -10000, soundOnce);
                PlaySoundEffect(doorOpenSound, 0, -1, -10000, soundOnce);
                medRoomDoorStep = 1;
            }
            // After walkAction has dropped to 0, the next phase, 0x103, waits for frame 20 and
            // then walks the hero through to zone 4. That leads to action 4 and scene 102.
            if (walkAction == 0) {
                walkAction = 0x103;
                TurnPlayerTo(4);
            }
            break;
        case 0x103:
            if (medRoomDoorFrame >= 20 && WalkPlayerOnwards(52, 334, 4)) walkAction = 4;
            break;
        case 4:
            walkAction = 0;
            nextScene = 102;
            break;
        case 5:
            if (HoldingCard()) {
                CardAtScreenSensor();
            } else {
                SayLineOrDefaultReply(51);
                walkAction = 0;
            }
            break;
        case 6:
            if (LabDoorMayOpen()) {
                SayLine(0);
                if (medRoomLabDoorFrame >= 20 && WalkPlayerOnwards(386, 330, 1)) walkAction = 7;
            } else if (!DoorClosed(medRoomLabDoorFrame) || !HoldingCard()) {
                if (DoorClosed(medRoomLabDoorFrame) && heldItem == 0) SayLineOrDefaultReply(6);
                walkAction = 0;
            } else {
                walkAction = 0x206;
            }
            break;
        case 0x206:
            if (PlayPlayerGesture3(2, 0x2000)) SayLineOrDefaultReply(6);
            if (walkAction == 0) TurnPlayerTo(1);
            break;
        case 7:
            walkAction = 0;
            nextScene = 105;
            break;
        case 8:
            walkAction = 0;
            nextScene = 151;
            break;
        case 0x0A:
            SayLineOrDefaultReply(4);
            PlaySoundEffect(diagramSound, 0, -1, -1000, soundOnce);
            walkAction = 0;
            break;
        case 0x0C:
        case 0x0F:
            SayLineOrDefaultReply(12);
            walkAction = 0;
            break;
        case 0x0E:
            if (medRoomBladeTaken) {
                SayLineOrDefaultReply(43);
                walkAction = 0;
            } else if (heldItem == 0 || Holding(itemScrewdriver)) {
                noUseCountdown = 0;
                // A busy hero leaves walkAction at 0x0E, so the reach is tried again on the next
                // frame. Held screwdriver or empty hands both count.
                if (!IsActorBusy(playerActor)) {
                    walkAction = 0;
                    playerBusy = 1;
                    medRoomReachStep = 1;
                }
            } else {
                SayLineOrDefaultReply(41);
                walkAction = 0;
            }
            break;
        case 0x10:
            SayLineOrDefaultReply(16);
            PlaySoundEffect(cabinetSound, 0, -1, 10000, soundOnce);
            walkAction = 0;
            break;
        case 0x110:
            HandleSampleCabinet(493, 278, 2000);
            walkAction = 0;
            break;
        case 0x13:
            if (medRoomScreenOn)
                medRoomControlsOpen = 1;
            else
                SayLineOrDefaultReply(19);
            walkAction = 0;
            break;
    }
}

// ---- Hotspots.

void RunHotspots() {
    // The two ARM spots change with the arm. When it is out past frame 20, both read as the
    // hanging equipment. When it is stowed, spot 7 reads as the screen and spot 2 as nothing.
    if (cursorHotspot == 2 || cursorHotspot == 7) {
        if (medRoomArmFrame > 20)
            cursorHotspot = 1;
        else
            cursorHotspot = cursorHotspot == 7 ? 4 : 0;
    }
    // The blades can be pointed at only when the arm is fully out (state 3 or 4). In state 2, for
    // example, the spot reads as the screen.
    if (cursorHotspot == 3 && medRoomControlState < 3) cursorHotspot = 4;
    switch (cursorHotspot) {
        case 1:
            ShowLabel("HANGING EQUIPMENT");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(218, 366);
                SayLineOrDefaultReply(1);
            }
            break;
        case 3:
            ShowLabel("BLADES");
            WalkToAction(218, 366, 8, 0x0E);
            break;
        case 4:
            ShowLabel("SCREEN");
            WalkToAction(203, 340, 1, 0x0A);
            break;
        case 5:
            if (medRoomDoorFrame >= 20) {
                ExitHotspot(cursorArrowLeft, 52, 334, 4, 4);
            } else {
                ShowLabel("DOOR");
                WalkToAction(53, 343, 4, 3);
            }
            break;
        case 6:
            ShowLabel("SENSOR");
            WalkToAction(148, 328, 3, 5);
            break;
        case 8:
            ShowLabel("LIGHT");
            if (leftClick) {
                leftClick = 0;
                SayLineOrDefaultReply(800);
            }
            break;
        case 9:
            if (medRoomLabDoorFrame >= 20) {
                ExitHotspot(cursorArrowRight, 386, 330, 1, 7);
            } else {
                ShowLabel("DOOR");
                WalkToAction(365, 336, 1, 6);
            }
            break;
        case 10:
            ShowLabel("CABINET");
            WalkToAction(507, 370, 1, 0x10);
            break;
        case 11:
            ShowLabel("BED");
            WalkToAction(422, 403, 9, 0x0C);
            break;
        case 12:
            ShowLabel("BED");
            WalkToAction(177, 394, 10, 0x0F);
            break;
        case 13:
            ExitHotspot(cursorArrowRight, 549, 405, 10, 8);
            break;
        case 18:
            ShowLabel("CABINET");
            // A walk to the samples is announced with SampleRemark when WalkToAction returns true
            // and the hero is not already in zone 16.
            if (WalkToAction(507, 370, 3, 0x110) && !PlayerInZone(16)) SampleRemark(false);
            break;
        case 20:
            ShowLabel(medRoomScreenOn ? "CONTROLS" : "SCREEN");
            WalkToAction(186, 334, 3, 0x13);
            break;
    }
}

}  // namespace

const OwnLine sampleLines[5] = {
    {61, "There's something in this cabinet."},
    {62, "I'll put it back where it was."},
    {63, "Another sample. Why not."},
    {64, "A blood sample. Somebody's."},
    {65, "No more samples left."},
};

void SampleRemark(bool orDefaultReply) {
    // Nothing is said when the samples have been touched, none is held and the cabinet is empty.
    if (!medRoomSamplesTouched)
        SayLine(61);
    else if (HeldBloodSample() >= 0)
        SayLine(62);
    else if (medRoomSamples != 0 && orDefaultReply)
        SayLineOrDefaultReply(63);
    else if (medRoomSamples != 0)
        SayLine(63);
}

int32_t HeldBloodSample() {
    const ResourceNumber samples[4] = {itemBloodSample1, itemBloodSample2, itemBloodSample3,
                                       itemBloodSample4};
    for (int32_t i = 0; i < 4; i++)
        if (Holding(samples[i])) return i;
    return -1;
}

void HandleSampleCabinet(int32_t x, int32_t y, int32_t pan) {
    const ResourceNumber samples[4] = {itemBloodSample1, itemBloodSample2, itemBloodSample3,
                                       itemBloodSample4};
    const int32_t held = HeldBloodSample();
    if (held >= 0) {
        SayLine(62);
        // A held sample goes back into its own bit. Bit 0 is sample #1, so returning #3 sets bit
        // 2.
        medRoomSamples |= 1 << held;
        medRoomSamplesTouched = 1;
        heldItem = cursorShape = 0;
        return;
    }
    if (heldItem != 0) {
        noUseCountdown = 1;
        return;
    }
    // The lowest sample present leaves first. With 0b1010, sample #2 (bit 1) goes and 0b1000
    // remains.
    int32_t i = 0;
    while (i < 4 && !(medRoomSamples & (1 << i))) ++i;
    if (i < 4) {
        medRoomSamples &= ~(1 << i);
        PickUpItemFrom(samples[i], x, y);
        SayLine(medRoomSamplesTouched ? 63 : 64);
        PlaySoundEffect(pickUpSoundBlood1 + Random(2), 0, -1, pan, soundOnce);
    } else {
        SayLineOrDefaultReply(65);
    }
    // Any visit that does not end with another item held marks the samples as touched, including a
    // visit to an empty cabinet.
    medRoomSamplesTouched = 1;
}

void EnterScene104(int32_t) {
    SetWalkArea(-275.309f, 55.839f, 72.572f, -104.895f, 64.214f, 71.978f, 75.013f, walkPoints,
                medRoomPalette.data());
    SetMusicTheme(1);
    const int32_t from = currentScene;
    if (from == 102) {
        PlacePlayerSteppingIn(52, 334, 9);
    } else if (from == 105) {
        PlacePlayerSteppingIn(386, 330, 7);
    } else if (from == 151 && entryPoint != 0) {
        PlacePlayerThenWalk(373, 362, 4, 365, 336, 1);
        walkAction = 6;
    } else if (from == 151) {
        PlacePlayerSteppingIn(360, 376, 5);
    }
    // The hum is louder when arriving from 102 because that door starts open, at frame 20.
    PlaySoundEffect(baseHumSound, from == 102 ? -1000 : -2000, -1, soundUnchanged, -1);
    medRoomDoorStep = medRoomLabDoorStep = 0;
    // A door the hero arrives through starts open. StepDoors closes it once the hero has left its
    // zones.
    medRoomDoorFrame = from == 102 ? 20 : 1;
    medRoomLabDoorFrame = from == 105 ? 20 : 1;
    medRoomSoundTime = NextDeadline(0xA0000, 0x20000);
}

int32_t Scene104() {
    // This reset has to come before RunArrival, which may set keepHeldItem again.
    keepHeldItem = 0;
    StepRoom();
    RunControlsWindow();
    // A machine sound, one of two picked at random, plays when the deadline passes, and the next
    // deadline is then drawn.
    if (DeadlinePassed(medRoomSoundTime)) {
        medRoomSoundTime = NextDeadline(0xF0000, 0x80000);
        PlaySoundEffect(machineSound + Random(2), -1000, -1, -2000, soundOnce);
    }
    StepBaseHum(medRoomDoorFrame > 1 ? -1000 : -2000, -10000);
    RunArrival();
    RunHotspots();
    DrawOwnLines(roomLines);
    DrawOwnLines(sampleLines);
    return 0;
}
