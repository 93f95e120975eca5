// Scenes 106 and 107: the laboratory's power fails (two lamps flicker and die, the room
// goes dark, ten seconds later the dark laboratory), then the dark laboratory itself, where
// the analyzer still gives up its lens, the card door to 104 is dead and the door to 108
// hangs broken and twitches.
#include <algorithm>

#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "scenes/first/dark_lab_words.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/laser_door_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sphere_hall_words.h"

namespace {

// ---- Scene 106.

constexpr OwnLine powerFailureLines[] = {
    {1, "What now? The lights... everything is going dead!"},
};

// A flickering lamp: frames 1-6, each held for a stretch of the clock's own bits.
void FlickerLamp(int32_t& frame, int32_t& time, int32_t oddMask, int32_t evenMask) {
    // Nothing changes until the lamp's deadline passes; until then the frame and its sprite stay
    // as they are.
    if (!DeadlinePassed(time)) return;
    // The frame runs 1 to 6 and wraps back to 1. A lamp still at frame 0 has not flickered yet,
    // and Scene106 does not draw it.
    if (++Stepped(frame) > 6) frame = 1;
    // The next hold is the clock's low bits under the mask for the frame's parity, shifted left by
    // 9. Mask 7 gives 0 to 3584 ticks and mask 0x17 up to 11776, so a hold can also be zero.
    time = ClockPlus(((gameClock & (frame % 2 ? oddMask : evenMask)) << 9));
}

// Plays the power-down frames 1 to 8 at 0x1000 each. Frame 4 switches to the dark background, and
// once frame 8 is passed it arms the timers that end the scene and put out the lamps.
void PowerDown() {
    powerDownFrame = std::clamp(powerDownFrame, 0, 8);  // a damaged save's frame
    StepFrames(powerDownTime, 0x1000, true, [] {
        if (++powerDownFrame == 4) {  // the dark picture from the next frame on
            reloadBackground = 1;
            backgroundIndex = 1;
            return false;
        }
        if (powerDownFrame <= 8) return true;
        // Sets the hum to sound at 0x8A000 and scene 107 to follow at 0xA0000. The first lamp goes
        // out at 0xA000 and the second 0x6000 later. Resetting the frame to 0 hands these timers
        // to Scene106's else branch.
        powerDownTime = ClockPlus(0xA0000);
        powerHumTime = ClockPlus(0x8A000);
        powerDownFrame = 0;
        powerLampOutTime = ClockPlus(0xA000);
        return false;
    });
}

// ---- Scene 107.

constexpr OwnLine analyzerLines[] = {
    {251, "Dead. Without power the analyzer does nothing."},
};
// Keys 3 and 4 are the ones named in darkLabRoomLines, key 2 belongs to the card door code, and
// key 1 is said on arrival from 106.
constexpr OwnLine darkLabLines[] = {
    {101, "Something alive is pulsing on that pedestal."},
    {102, "Back where it belongs."},
    {103, "Let's see what this apparatus does."},
    {104, "Whoever built this knew their business."},
    {13, "Only the emergency lamps still burn."},
    {1, "At least some light came back."},
    {2, "The card reader is dead. This door stays shut."},
    {3, "Lines and lines of symbols. I can't make head or tail of it."},
    {4, "This screen is switched off."},
    {17, "A grey ball full of craters. The Moon, I'd say."},
    {11, "That's Earth! What are they scanning my home for?"},
    {171, "I'd better not touch alien controls I don't understand."},
};

// Points at analyzerOpen, analyzerX and analyzerY rather than holding copies, so the window and
// Scene107's analyzerOpen test see the same state.
const CloseUpWindow darkAnalyzerWindow{
    .open = &analyzerOpen,
    .x = &analyzerX,
    .y = &analyzerY,
    .base = analyzerBase,
    .picture = darkAnalyzerPicture,
    .zoneMap = analyzerZones,
};

void TwitchingDoor() {
    // EnterDarkLab sets the step to 1 on arrival from 106. While the step is 0, the door is still
    // drawn on its current frame.
    if (brokenDoorStep != 0) {
        StepFrames(darkLabDoorTimer, 0xCCC, false, [] {
            Stepped(brokenDoorFrame) += Stepped(brokenDoorStep);
            // Going up past 19, the door slams and turns back. Going down below 16, it waits
            // 0x7000 and climbs again. From 19 the trace is 20 (slam), then 19 down to 15, where
            // it reverses, so it swings between 15 and 20.
            if (brokenDoorFrame > 19) {
                brokenDoorStep = -1;
                PlaySoundEffect(brokenDoorSlamSound, -1000, -1, -2000, soundOnce);
                return false;
            }
            if (brokenDoorFrame < 16 && brokenDoorStep < 0) {
                brokenDoorStep = 1;
                darkLabDoorTimer = ClockPlus(0x7000);
                return false;
            }
            return true;
        });
    }
    AddSprite(3, darkLabDoorSprite, brokenDoorFrame, 0, 0);
}

// Paces the remark on the dead card door: said on stepping in front of it, and not again
// before he has left for a cycle.
void DeadDoorRemark() {
    AddSprite(0, darkLabCardDoorSprite, 1, 0, 0);
    // Standing in zone 3 or zone 4 both count as being at the card door.
    const bool atDoor = PlayerInZone(3) || PlayerInZone(4);
    if (darkLabRemarkStep != 0) {
        StepFrames(darkLabRemarkTimer, 0xCCC, false, [atDoor] {
            Stepped(darkLabRemarkFrame) += Stepped(darkLabRemarkStep);
            // This frame is only a timer and is never drawn. From 1 it takes three steps of 0xCCC
            // up to 4, pauses 0x1B58, then steps down to 1. There it cycles again silently if he
            // is still at the door, or stops if he has left.
            if (darkLabRemarkFrame > 3 && darkLabRemarkStep > 0) {
                darkLabRemarkStep = -1;
                darkLabRemarkTimer = ClockPlus(0x1B58);
                return false;
            }
            if (darkLabRemarkFrame < 2 && darkLabRemarkStep < 0) {
                darkLabRemarkStep = atDoor ? 1 : 0;
                return false;
            }
            return true;
        });
    }
    // A new remark comes only after the cycle has stopped, which means he was away from the door
    // when the frame fell below 2.
    if (darkLabRemarkStep == 0 && atDoor) {
        darkLabRemarkStep = 1;
        SayLineOrDefaultReply(2);
    }
}

void LaserFlash() {
    // Once the flash is pending, frames 1 to 6 play at 0x888 each; then the frame and the flag
    // both drop to 0, so the sprite stops.
    if (laserFlashPending) {
        StepFrames(laserFlashTimer, 0x888, true, [] {
            if (++Stepped(laserFlashFrame) <= 6) return true;
            laserFlashFrame = laserFlashPending = 0;
            return false;
        });
    }
    if (laserFlashFrame != 0) AddSprite(0, laserFlashSprite, laserFlashFrame, 0, 0);
}

void DarkAnalyzer() {
    UpdateCloseUpWindow(darkAnalyzerWindow);
    // Shows picture 2 while the lens is out of the analyzer and picture 1 while it sits inside.
    DrawWindowPicture(darkAnalyzerWindow, lensOut ? 2 : 1);
    // The window's hotspots are numbered 50 to 61, and clicking any of them with the lens in hand
    // puts it back.
    const bool onWindow = cursorHotspot >= 50 && cursorHotspot <= 61;
    // This runs before the switch and clears leftClick, so the same click cannot also reach case
    // 56 and take the lens straight out again.
    if (onWindow && leftClick && lensOut && Holding(itemGlowingLens)) {
        leftClick = 0;
        lensOut = 0;
        analyzerTrayFrame = 121;
        SayLine(0);
        heldItem = cursorShape = 0;
        PlaySoundEffect(labLensSound, 0, -1, 2000, soundOnce);
    }
    switch (cursorHotspot) {
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
            if (!leftClick) break;
            leftClick = 0;
            SayLine(251);
            break;
        case 56:
            ShowLabel("LIGHT OBJECT");
            if (!leftClick) break;
            leftClick = 0;
            SayLine(0);
            // The lens is given only to empty hands that do not already own one, so repeated
            // clicks cannot duplicate it; otherwise the click is just swallowed.
            if (HandsFree() && !HasItem(itemGlowingLens)) {
                TakeItemInHand(itemGlowingLens);
                analyzerTrayFrame = 0;
                lensOut = 1;
                PlaySoundEffect(labLensSound, 0, -1, 2000, soundOnce);
            }
            break;
        case 60:
            DrawWindowPart(darkAnalyzerWindow, 3);
            if (!leftClick) break;
            leftClick = 0;
            SayLine(0);
            CloseWindow(darkAnalyzerWindow);
            PlaySoundEffect(closeUpCloseSound, 0, -1, 0, soundOnce);
            break;
        case 61:
            ShowLabel("TOUCH SCREEN");
            if (!leftClick) break;
            leftClick = 0;
            SayLine(251);
            break;
        default:
            break;
    }
    // Walking out of zone 5 closes the close-up with the same sound as the close button.
    if (analyzerOpen && !PlayerInZone(5)) {
        CloseWindow(darkAnalyzerWindow);
        PlaySoundEffect(closeUpCloseSound, 0, -1, 0, soundOnce);
    }
}

void DeadCardSwipe() {
    if (PlayPlayerGesture3(0, 0x2000)) SayLine(2);  // the door stays shut
    if (walkAction == 0) playerActor.targetFacing = 2;
}

constexpr LabLines darkLabRoomLines{.display = 3, .screenOff = 4, .consoleSound = false};

void ArrivalActions() {
    switch (ArrivedAction()) {
        // Action 3 comes from the door hotspot. If he holds a card, it becomes 0x203, which later
        // frames keep passing to DeadCardSwipe. Without a card, the line is said only with empty
        // hands, and any other held item gets no reply here.
        case 3:
            if (HoldingCard()) {
                walkAction = 0x203;
                DeadCardSwipe();
            } else {
                if (heldItem == 0) SayLineOrDefaultReply(2);
                walkAction = 0;
            }
            break;
        case 0x203:
            DeadCardSwipe();
            break;
        default:
            LabArrivalAction(darkLabRoomLines);
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 8:
            ShowLabel("DOOR");
            WalkToAction(583, 330, 2, 3);
            break;
        case 18:
            // The exit point 127,356 is also where EnterDarkLab places the hero when he comes back
            // from 108.
            ExitHotspot(cursorArrowLeft, 127, 356, 5, 2);
            break;
        default:
            LabHotspot(darkLabRoomLines);
            break;
    }
}

}  // namespace

void EnterPowerFailure(int32_t) {
    SetLabWalkArea(1);
    // Switches to the power-failure piece and clears every theme variable, so EnterDarkLab can
    // leave this piece playing on arrival from 106.
    switchMusic = static_cast<ResourceNumber>(powerFailMusicPiece);
    queuedMusic = 0;
    lastMusicTheme = 0;
    musicTheme = 0;
    labPowerState = 2;
    // Lamp B starts flickering first, at 0x5000, lamp A at 0x5600, and the power-down frames at
    // 0x1CCCD.
    powerLampATime = ClockPlus(0x5600);
    powerLampBTime = ClockPlus(0x5000);
    powerDownTime = ClockPlus(0x1CCCD);
    sequenceActive = 1;  // until 107's enter case
    inputLocked = 1;
    playerActor.state = 1;
    ReturnHeldItem();
    inventoryPanelState = 0;
    SayLineOrDefaultReply(1);
    clickedLine = currentLine;  // the remark ends 2 s later
    lineStartTime = gameClock;
}

int32_t Scene106() {
    DrawOwnLines(powerFailureLines);
    DrawLabForeground();
    if (powerLampsOut < 1) {
        FlickerLamp(powerLampAFrame, powerLampATime, 0x17, 7);
        if (powerLampAFrame != 0) {
            AddSprite(0, powerLampASprite, powerLampAFrame, 0, 0);
            PlaySoundEffect(powerLampASound, -1000, -1, -10000, soundOnce);
        }
    }
    if (powerLampsOut < 2) {
        FlickerLamp(powerLampBFrame, powerLampBTime, 7, 0x17);
        if (powerLampBFrame != 0) {
            AddSprite(0, powerLampBSprite, powerLampBFrame, 0, 0);
            if (powerLampBFrame % 2) PlaySoundEffect(powerLampBSound, -1000, -1, 0, soundOnce);
        }
    }
    // PowerDown runs before the dark background is in place and on through frames 4 to 8 after it.
    // Once the frame is back at 0 with backgroundIndex 1, only the timers below run.
    if (backgroundIndex == 0 || powerDownFrame > 3) {
        PowerDown();
    } else {
        if (DeadlinePassed(powerDownTime)) nextScene = 107;
        if (DeadlinePassed(powerHumTime)) {
            PlaySoundEffect(powerHumSound, 0, -1, 0, soundOnce);
            powerHumTime = ClockPlus(0x110000);
        }
        if (DeadlinePassed(powerLampOutTime)) {
            // Each pass puts out one more lamp: at 1, lamp A is no longer stepped or drawn, and at
            // 2, lamp B stops too.
            ++Stepped(powerLampsOut);
            powerLampOutTime = ClockPlus(0x6000);
        }
    }
    if (powerDownFrame != 0) AddSprite(0, powerDownSprite, powerDownFrame, 0, 0);
    return 0;
}

void EnterDarkLab(int32_t) {
    SetLabWalkArea(2);
    sequenceActive = 0;
    inputLocked = 0;
    if (currentScene != 106) SetMusicTheme(0);  // from 106 the power-failure piece goes on
    // Coming out of the blackout, the hero gets state 1 back, the broken door starts twitching and
    // the remark cycle is primed at frame 1.
    if (currentScene == 106) {
        playerActor.state = 1;
        brokenDoorStep = 1;
        darkLabRemarkFrame = 1;
        SayLineOrDefaultReply(1);
    } else if (currentScene == 108) {
        PlacePlayerSteppingIn(127, 356, 10);
    }
    // The first ambient sound plays 0x30000 after entry; Scene107 then spaces the rest with
    // NextDeadline(0x80000, 0x40000).
    darkLabSoundTime = ClockPlus(0x30000);
}

int32_t Scene107() {
    DrawLabForeground();
    TwitchingDoor();
    DeadDoorRemark();
    LaserFlash();
    if (analyzerOpen) DarkAnalyzer();
    DrawOwnLines(analyzerLines);
    StepLabMachines();
    if (matterOnPedestal) {
        StepMatter(true);
        AddSprite(9900, matterSprite, matterFrame, 0, 0);
    }
    if (!lensOut) AddSprite(370, analyzerLensSprite, 3, 0, 0);
    if (DeadlinePassed(darkLabSoundTime)) {
        // Each ambient sound is picked as an offset from darkLabSound by Random(9).
        darkLabSoundTime = NextDeadline(0x80000, 0x40000);
        PlaySoundEffect(darkLabSound + static_cast<ResourceNumber>(Random(9)), 0, -1, 0, soundOnce);
    }
    ArrivalActions();
    Hotspots();
    if (currentLine != SceneLineKey(107, 101) || !broadcastSeen) DrawOwnLines(darkLabLines);
    return 0;
}
