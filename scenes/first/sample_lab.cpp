// Scene 105, the sample laboratory: the analyzer with its tray, selector and touch screen
// (two close-ups at one corner), the pedestal with the pulsating matter, the field arm
// and the scanner, two machines, the card door to 108 and the automatic door to 104. The
// lens taken out while the hero carries both rings and the blade fails the power.
#include "scenes/first/sample_lab.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room_words.h"

// The analyzer close-up. Its position is held in analyzerX and analyzerY, which the touch screen
// window below also uses, so switching from one close-up to the other keeps the same place on
// screen.
const CloseUpWindow analyzerWindow{
    .open = &analyzerOpen,
    .x = &analyzerX,
    .y = &analyzerY,
    .base = analyzerBase,
    .picture = analyzerPicture,
    .zoneMap = analyzerZones,
};

namespace {

// The touch screen close-up. It shares the analyzer's position, and TouchScreenWindow closes the
// analyzer window before drawing this one, so only one of the two is open at a time.
const CloseUpWindow touchScreenWindow{
    .open = &touchScreenOpen,
    .x = &analyzerX,
    .y = &analyzerY,
    .base = touchScreenBase,
    .picture = touchScreenPicture,
    .zoneMap = touchScreenZones,
    .dragLabel = "DRAG TOUCH SCREEN",
};

constexpr uint16_t walkPoints[] = {561, 341, 413, 350, 184, 365, 252,
                                   373, 319, 357, 428, 396, 0,   0};
// Indexed by the light argument of SetLabWalkArea, so that argument must be 0, 1 or 2;
// EnterSampleLab passes 0.
ActorPalette labPalettes[3] = {MakeActorPalette(30, 58, 26), MakeActorPalette(6, 10, 12),
                               MakeActorPalette(14, 22, 22)};

// Settings for the shared LabArrivalAction and LabHotspot handlers. display and screenOff are keys
// into the lines table below, and consoleSound makes the console actions 0x10A and 0x208 also play
// consoleSound.
constexpr LabLines sampleLabLines{.display = 1, .screenOff = 2, .consoleSound = true};

// Lines the hero says here, keyed by the numbers passed to SayLine and SayLineOrDefaultReply.
// Scene105 draws them last in each frame.
constexpr OwnLine lines[] = {
    {1, "Lines and lines of symbols. I can't make head or tail of it."},
    {2, "This screen is switched off."},
    {11, "That's Earth! What are they scanning my home for?"},
    {13, "These lamps hurt my eyes."},
    {17, "A grey ball full of craters. The Moon, I'd say."},
    {101, "Something alive is pulsing on that pedestal."},
    {102, "Back where it belongs."},
    {103, "Let's see what this apparatus does."},
    {104, "Whoever built this knew their business."},
    {171, "I'd better not touch alien controls I don't understand."},
};
// 256 is said when the lens is taken from the tray, and 257 comes from Shake whenever a click in
// the window is refused.
constexpr OwnLine analyzerLines[] = {
    {256, "A lens, glowing from inside. It was worth the trouble."},
    {257, "A field keeps my fingers out. I can't reach past it."},
};
// ScreenLine picks from these: 281 to 285 for result pictures 21 to 25, and 286 whenever the
// screen shows a message instead of a picture.
constexpr OwnLine screenLines[] = {
    {281, "A double spiral, strangely twisted."},
    {282, "A double spiral. Human, I would say."},
    {283, "A shapeless mass with threads running through it."},
    {284, "Tiny cells, packed close together."},
    {285, "Tiny cells, but they look wrong somehow."},
    {286, "Nothing I can read on this screen."},
};

// True only while the hero has both rings and the blade and the lens is out of the analyzer.
// PowerFailure and EnterSampleLab use it to start the power-failure countdown.
bool OwnsTheLensRoute() {
    return HasItem(itemBlueRing) && HasItem(itemBlade) && HasItem(itemCyanRing) && lensOut;
}

// Plays an effect once with the given pan. Every call in this file goes through here with the same
// other arguments.
void Sound(ResourceNumber sound, int32_t pan) {
    PlaySoundEffect(sound, 0, -1, pan, soundOnce);
}

// Clears the held item and the cursor shape together, so the item leaves the hand once it is
// placed in the tray, put back in the analyzer or set on the pedestal.
void ConsumeHeldItem() {
    heldItem = cursorShape = 0;
}

// ---- Timed background work.

void PowerFailure() {
    if (labPowerState == 0 && OwnsTheLensRoute()) {
        labPowerState = 1;
        powerFailTime = ClockPlus(0x10000);
    }
    // Once the deadline passes, input is locked, both close-ups are shut, any walk action is
    // cancelled and the scene is switched to 106.
    if (labPowerState != 1 || !DeadlinePassed(powerFailTime)) return;
    sequenceActive = 1;
    inputLocked = 1;
    playerActor.state = 1;
    touchScreenOpen = 0;
    analyzerOpen = 0;
    walkAction = 0;
    cursorHotspot = 0;
    nextScene = 106;
    Sound(powerFailSound, 0);
}

// A door of the room: steps between 1 and 20.
void StepLabDoor(int32_t& frame, int32_t& step, int32_t& timer) {
    // A step of 0 marks the door as idle. Otherwise the frame advances every 0xCCC ticks and
    // stops, clearing step and timer, once it leaves 2..19. For example, opening from 1 passes
    // 2..19 and stops at 20, and closing from 20 stops at 1.
    if (step == 0) return;
    StepFrames(timer, 0xCCC, false, [&] {
        Stepped(frame) += Stepped(step);
        if (frame >= 2 && frame <= 19) return true;
        step = 0;
        timer = 0;
        return false;
    });
}

void Doors() {
    StepLabDoor(sampleLabDoorFrame, sampleLabDoorStep, sampleLabDoorTimer);
    AddSprite(3, sampleLabDoorSprite, sampleLabDoorFrame, 0, 0);
    // The card door closes as soon as the hero is in neither zone 2 nor zone 6. Setting the step
    // to -1 before the sound plays makes this fire once per closing, not once per frame.
    if (sampleLabDoorFrame > 1 && !PlayerInZone(2) && !PlayerInZone(6) && sampleLabDoorStep != -1) {
        sampleLabDoorStep = -1;
        PlaySoundEffect(doorCloseSound, 0, -1, -10000, soundOnce);
    }
    // The laser flash runs frames 1 to 6 and then clears itself and its pending flag.
    if (laserFlashPending) {
        StepFrames(laserFlashTimer, 0x888, true, [] {
            if (++Stepped(laserFlashFrame) <= 6) return true;
            laserFlashFrame = laserFlashPending = 0;
            return false;
        });
    }
    // The flash is drawn only while the card door is at least partly open.
    if (laserFlashFrame != 0 && sampleLabDoorFrame > 1)
        AddSprite(0, laserFlashSprite, laserFlashFrame, 0, 0);
    StepLabDoor(hallDoorFrame, hallDoorStep, hallDoorTimer);
    AddSprite(0, hallDoorSprite, hallDoorFrame, 0, 0);
    // The hall door is automatic: it opens while the hero stands in zone 3 or 4 and closes when he
    // leaves. The step checks keep each sound to a single play per movement.
    const bool atDoor = PlayerInZone(3) || PlayerInZone(4);
    if (hallDoorFrame > 1 && !atDoor && hallDoorStep != -1) {
        hallDoorStep = -1;
        PlaySoundEffect(doorCloseSound, -152, -1, 10000, soundOnce);
    } else if (hallDoorFrame <= 1 && atDoor && hallDoorStep != 1) {
        hallDoorStep = 1;
        PlaySoundEffect(doorOpenSound, -152, -1, 10000, soundOnce);
    }
}

void Ambience() {
    // Two independent timers, one for room noises and one for machine noises, each rescheduled by
    // NextDeadline when it fires.
    if (DeadlinePassed(labSoundTimeA)) {
        labSoundTimeA = NextDeadline(0xA0000, 0x70000);
        // The counter chooses the sound. Odd counts alternate the first two sounds and pan right;
        // even counts cycle the next three and pan left. For example, counts 0 to 5 give offsets
        // 2, 0, 3, 1, 4, 0, and count 6 gives 2 again.
        const int32_t n = Stepped(labSoundCount)++;
        const ResourceNumber sound =
            n % 2 ? labAmbientSound + static_cast<ResourceNumber>((n >> 1) % 2)
                  : labAmbientSound + 2 + static_cast<ResourceNumber>((n >> 1) % 3);
        PlaySoundEffect(sound, -1000, -1, n % 2 ? 10000 : -10000, soundOnce);
    }
    if (DeadlinePassed(labSoundTimeB)) {
        labSoundTimeB = NextDeadline(0xF0000, 0x70000);
        PlaySoundEffect(machineSound + static_cast<ResourceNumber>(Random(2)), -1000, -1, -2000,
                        soundOnce);
    }
}

void StepTray() {
    // The tray moves one frame every 0x1111 ticks. It stops at 100 or 121 going up and at 101
    // going down, and anything below 50 is rest. For example, a run starts at 49 going up and
    // stops at 100; pressing the large button there sends it down through 50 to rest, which puts
    // the selector back on 15.
    if (analyzerTrayStep != 0) {
        StepFrames(analyzerTrayTimer, 0x1111, false, [] {
            Stepped(analyzerTrayFrame) += Stepped(analyzerTrayStep);
            const bool up = analyzerTrayStep > 0;
            if ((up && (analyzerTrayFrame == 100 || analyzerTrayFrame == 121)) ||
                (!up && analyzerTrayFrame == 101)) {
                analyzerTrayStep = 0;
                return false;
            }
            if (analyzerTrayFrame < 50) {  // back at rest
                analyzerTrayFrame = 0;
                analyzerSelector = 15;
                analyzerTrayStep = 0;
                return false;
            }
            return true;
        });
    }
    // Frame 121 is not drawn as a sprite here, because AnalyzerWindow shows that state with
    // picture 14.
    if (analyzerOpen && analyzerTrayFrame >= 1 && analyzerTrayFrame <= 120)
        DrawWindowPart(analyzerWindow, analyzerTrayFrame, analyzerTraySprite);
}

void StepShake() {
    if (analyzerShaking) {
        // The shake plays frames 1 to 33 once, then clears both the frame and the flag.
        StepFrames(analyzerShakeTimer, 0xCCC, false, [] {
            if (++Stepped(analyzerShakeFrame) <= 33) return true;
            analyzerShakeFrame = analyzerShaking = 0;
            return false;
        });
    }
    if (analyzerOpen && analyzerShakeFrame != 0)
        DrawWindowPart(analyzerWindow, analyzerShakeFrame, analyzerShakeSprite);
}

// The arm's and the scanner's frames and steps come from saves: a damaged one is brought into
// the frames the arms have and a step of one (the game's own values stay as they are).
void KeepArmsInRange() {
    fieldStep = std::clamp(fieldStep, -1, 1);
    fieldFrame = std::clamp(fieldFrame, -1, 22);
    scannerStep = std::clamp(scannerStep, -1, 1);
    scannerFrame = std::clamp(scannerFrame, -1, 12);
}

void FieldAndScanner() {
    // Clamped before any stepping, so the frame arithmetic below only ever sees frames -1..22 and
    // -1..12 and steps of -1, 0 or 1.
    KeepArmsInRange();
    if (fieldStep != 0) {
        // The field arm runs up to frame 22, or only to 9 on a half run, then turns back and stops
        // at -1, which hides it. A half run goes 0..9 and back; a full adoption run goes 0..22 and
        // back. The check at 9 also fires on the way down, where it changes nothing.
        StepFrames(fieldTimer, 0x1111, false, [] {
            fieldFrame += fieldStep;
            if (fieldFrame < 0) {
                fieldStep = 0;
                fieldFrame = -1;
                return false;
            }
            if (fieldFrame >= 22) fieldFrame = 22;  // the last frame turns it back
            if ((fieldFrame == 9 && fieldHalfRun) || fieldFrame == 22) fieldStep = -1;
            return true;
        });
    }
    if (fieldFrame >= 0) AddSprite(9900, fieldArmSprite, fieldFrame, 0, 0);
    if (scannerStep != 0) {
        StepFrames(scannerTimer, 0x1111, false, [] {
            // The scanner runs to 12 and back. Unlike the arm, it is drawn only while it moves, so
            // its frame of -1 after stopping is never shown.
            scannerFrame += scannerStep;
            if (scannerFrame < 0) {
                scannerStep = 0;
                return false;
            }
            if (scannerFrame >= 12) {
                scannerFrame = 12;  // the last frame turns it back
                scannerStep = -1;
            }
            return true;
        });
    }
    if (scannerStep != 0) AddSprite(9900, scannerSprite, scannerFrame, 0, 0);
}

// ---- The analyzer.

void MoveSelector(int32_t hotspot) {
    Sound(smallButtonSound, 2000);
    SayLine(0);
    // A negative selector means a run is in progress. The button still clicks but the selector
    // does not move.
    if (analyzerSelector < 0) return;
    // The selector is a cell of a grid 11 wide: left and right wrap around within a row, and the
    // vertical buttons stop at rows 0 and 7. For example, 16 is row 1, column 5, and the rest
    // value 15 is one step from it with button 53.
    const int32_t row = analyzerSelector / 11, column = analyzerSelector % 11;
    switch (hotspot) {
        case 51:
            analyzerSelector = row * 11 + (column + 10) % 11;
            break;
        case 53:
            analyzerSelector = row * 11 + (column + 1) % 11;
            break;
        case 54:
            if (row < 7) analyzerSelector += 11;
            break;
        case 55:
            if (row > 0) analyzerSelector -= 11;
            break;
        default:
            break;
    }
    // Cell 16 is the only cell the large button starts a run from.
    if (analyzerSelector == 16) Sound(selectorTargetSound, 2000);
}

void LargeButton() {
    Sound(largeButtonSound, 2000);
    SayLine(0);
    // Chosen by state. At cell 16 a run starts: the selector goes negative and the tray rises from
    // 49. At 100 the tray is sent back down to rest. At 121 it goes down to 101, and at 101 it
    // goes back up.
    if (analyzerSelector == 16) {
        analyzerSelector = -1;  // a run
        Sound(runStartSound, 2000);
        analyzerTrayFrame = 49;
        analyzerTrayStep = 1;
    } else if (analyzerTrayFrame == 100) {
        analyzerTrayStep = -1;
        Sound(runStartSound, 2000);
    } else if (analyzerTrayFrame == 121) {
        analyzerTrayStep = -1;
        Sound(trayBackSound, 2000);
    } else if (analyzerTrayFrame == 101) {
        analyzerTrayStep = 1;
        Sound(trayOnSound, 2000);
    }
}

void Shake() {
    SayLineOrDefaultReply(257);
    analyzerShaking = 1;
    Sound(shakeSound, 2000);
}

int32_t HeldBloodSample() {
    // Sample numbers 1 to 4 map onto four consecutive item numbers starting at itemBloodSample1.
    // The first one held wins, and 0 means none is held.
    for (int32_t n = 1; n <= 4; n++)
        if (Holding(itemBloodSample1 + n - 1)) return n;
    return 0;
}

// A held button repeats: held more than a fifth of a second, a click every tenth.
void RepeatHeldButton() {
    // A time of 0 means no press is being timed. 0x3333 is a fifth of a second, since 0x10000 is
    // one second.
    if (!leftButtonHeld || buttonDownTime == 0) return;
    if (GameTimeDiff(gameClock, buttonDownTime) <= 0x3333) return;
    leftClick = 1;
    // Backdating the press by a tenth means the next repeat comes after another 0x3333 - 0x199A
    // ticks, about a tenth of a second. So a held button clicks at 0.2 s, 0.3 s, 0.4 s and so on.
    buttonDownTime = GameTimeAdd(gameClock, -0x199A);
}

void AnalyzerButton(int32_t hotspot, int32_t heldFrame, int32_t idleFrame, const char* label) {
    ShowLabel(label);
    DrawWindowPart(analyzerWindow, leftButtonHeld ? heldFrame : idleFrame);
    // The large button never repeats, so holding it cannot start and cancel a run in one press.
    if (hotspot != 52) RepeatHeldButton();
    if (!leftClick) return;
    leftClick = 0;
    if (hotspot == 52)
        LargeButton();
    else
        MoveSelector(hotspot);
}

void AnalyzerHotspots() {
    int32_t hotspot = cursorHotspot;
    // During a run, clicking the sample slot behaves like clicking the light object.
    if (hotspot == 57 && analyzerSelector < 0) hotspot = 56;
    // With the lens out, hotspots 56 to 59 count as empty window area. Hotspot 58 counts as empty
    // unless the tray is stopped at 100.
    if (lensOut && hotspot >= 56 && hotspot <= 59) hotspot = 50;
    if (hotspot == 58 && analyzerTrayFrame != 100) hotspot = 50;
    switch (hotspot) {
        case 50:
            // Setting the hotspot to -1 means the room handlers that run later in the frame match
            // no case, so clicks on the close-up do not reach the scene behind it.
            cursorHotspot = -1;
            break;
        case 51:
            AnalyzerButton(51, 3, 9, "BUTTON");
            break;
        case 53:
            AnalyzerButton(53, 4, 10, "BUTTON");
            break;
        case 54:
            AnalyzerButton(54, 5, 11, "BUTTON");
            break;
        case 55:
            AnalyzerButton(55, 6, 12, "BUTTON");
            break;
        case 52:
            AnalyzerButton(52, 7, 13, "LARGE BUTTON");
            break;
        case 56:
            ShowLabel("LIGHT OBJECT");
            if (!leftClick) break;
            leftClick = 0;
            // The lens can be taken only from the raised tray at 121, with free hands and no lens
            // already carried. Taking it returns the tray to frame 0 and sets lensOut, which also
            // arms the power failure when the other items are carried. Any other click is refused
            // with Shake.
            if (analyzerTrayFrame == 121 && HandsFree() && !HasItem(itemGlowingLens)) {
                TakeItemInHand(itemGlowingLens);
                SayLine(256);
                analyzerTrayFrame = 0;
                lensOut = 1;
                Sound(labLensSound, 2000);
            } else {
                Shake();
            }
            break;
        case 57:
            ShowLabel("SAMPLE");
            if (!leftClick) break;
            leftClick = 0;
            Shake();
            break;
        case 58:
            ShowLabel("SAMPLE");
            // A click is ignored while the hands are full. Otherwise any sample in the slot goes
            // to the hand, and the tray rises on from 100, stopping at 121.
            if (!leftClick || !HandsFree()) break;
            leftClick = 0;
            if (analyzerSample != 0) TakeItemInHand(itemBloodSample1 + analyzerSample - 1);
            analyzerSample = 0;
            analyzerTrayStep = 1;
            Sound(trayOnSound, 2000);
            Sound(pickUpSoundBlood1 + static_cast<ResourceNumber>(Random(2)), 2000);
            break;
        case 60:
            // The close zone plays its sound only when HandleCloseZone reports that it acted.
            if (HandleCloseZone(analyzerWindow, 60, 8)) Sound(closeUpCloseSound, 0);
            break;
        case 61:
            ShowLabel("TOUCH SCREEN");
            if (!leftClick) break;
            leftClick = 0;
            OpenTouchScreen();
            break;
        default:
            break;
    }
}

void AnalyzerWindow() {
    UpdateCloseUpWindow(analyzerWindow);
    // Picture 2 is shown with the lens out and picture 14 with the tray raised to 121. The lamp
    // shows part 2 in biomatter mode, part 3 while the selector is on the grid, and part 1 during
    // a run.
    DrawWindowPicture(analyzerWindow, lensOut ? 2 : analyzerTrayFrame == 121 ? 14 : 1);
    DrawWindowPart(analyzerWindow,
                   touchScreenMode == 1    ? 2
                   : analyzerSelector >= 0 ? 3
                                           : 1,
                   analyzerLampSprite);
    if (analyzerSelector >= 0)
        DrawWindowPart(analyzerWindow, analyzerSelector, selectorDisplaySprite);
    // While the large button is not under the cursor, its light blinks every 0x6000 ticks when
    // pressing it would do something (selector on 16 or tray at 100), and stays lit at 121.
    if (cursorHotspot != 52) {
        if (analyzerSelector == 16 || analyzerTrayFrame == 100) {
            StepFrames(analyzerBlinkTime, 0x6000, false, [] {
                analyzerBlinkOn = !analyzerBlinkOn;
                return true;
            });
            if (analyzerBlinkOn) DrawWindowPart(analyzerWindow, 13);
        } else if (analyzerTrayFrame == 121) {
            DrawWindowPart(analyzerWindow, 13);
        }
    }
    const bool onWindow = cursorHotspot >= 50 && cursorHotspot <= 61;
    const int32_t sample = HeldBloodSample();
    // A held sample is accepted only on a tray stopped at 101 with an empty slot. The tray then
    // runs down to rest, which puts the selector back on 15.
    if (onWindow && leftClick && sample != 0 && analyzerTrayFrame == 101 && analyzerTrayStep == 0 &&
        analyzerSample == 0) {
        leftClick = 0;
        analyzerSample = sample;
        ConsumeHeldItem();
        analyzerTrayStep = -1;
        Sound(runStartSound, 2000);
        SayLine(0);
    }
    // Returning the lens sets the tray straight to 121, the frame the lens was taken at.
    if (onWindow && leftClick && lensOut && Holding(itemGlowingLens)) {
        leftClick = 0;
        lensOut = 0;
        analyzerTrayFrame = 121;
        ConsumeHeldItem();
        SayLine(0);
        Sound(labLensSound, 2000);
    }
    AnalyzerHotspots();
    // Walking out of zone 5 closes the close-up.
    if (analyzerOpen && !PlayerInZone(5)) {
        CloseWindow(analyzerWindow);
        Sound(closeUpCloseSound, 0);
    }
}

// ---- The touch screen.

const uint16_t* SampleCaption(int32_t sample, const char** text) {
    // Returns the text colours and writes the caption text through the pointer. Odd sample numbers
    // (1, 3) read as human, even ones (2, 4) as grey, and 0 as none.
    if (sample == 0) {
        *text = "(none)";
        return redTextRamp;
    }
    if (sample % 2) {
        *text = "human dna";
        return firstChapterHooks.greenRamp;
    }
    *text = "grey dna";
    return firstChapterHooks.cyanRamp;
}

// The hero's reading of what the screen shows.
int32_t ScreenLine(const TouchScreenView& view) {
    constexpr int32_t pictureLines[5] = {283, 284, 285, 282, 281};  // pictures 21-25
    return view.message != 0 ? 286 : pictureLines[view.picture - 21];
}

void StartZoom() {
    touchScreenZoomFrame = 1;
    // The zoom's first step comes 0x1111 ticks (one fifteenth of a second) after the scroll timer.
    // If that would be later than about a fifteenth from now, it is pulled in to exactly a
    // fifteenth from now.
    int32_t at = GameTimeAdd(touchScreenScrollTimer, 0x1111);
    if (GameTimeDiff(at, ClockPlus(0x112C)) > 0) at = ClockPlus(0x1111);
    touchScreenZoomTimer = at;
}

void TouchScreenHotspots() {
    const int32_t hotspot = cursorHotspot;
    // Only hotspots 70 to 79 belong to the touch screen. Hotspot 70 is empty screen area and is
    // cleared like the analyzer's 50.
    if (hotspot < 70 || hotspot > 79) return;
    if (hotspot == 70) {
        cursorHotspot = -1;
        return;
    }
    // The back button's highlight is drawn while the cursor is over it.
    if (hotspot == 76) DrawWindowPart(touchScreenWindow, 9);
    ShowLabel(hotspot == 79 ? "SCREEN" : "BUTTON");
    if (!leftClick) return;
    leftClick = 0;
    if (hotspot == 79) {
        SayLineOrDefaultReply(ScreenLine(TouchScreenShows()));
        return;
    }
    SayLine(0);
    if (hotspot == 76) {
        touchScreenOpen = 0;
        analyzerOpen = 1;
        return;
    }
    PlaySoundEffect(touchButtonSound, 0, -1, 2000, soundOnce);
    switch (hotspot) {
        case 71:
            // Zoom in (71) and zoom out (72) both start the same animation, which flips
            // touchScreenZoom halfway through. Each acts only from the matching state.
            if (!touchScreenZoom) StartZoom();
            break;
        case 72:
            if (touchScreenZoom) StartZoom();
            break;
        case 73:
            touchScreenMode = 0;
            touchScreenScroll = touchScreenScrollDir = 0;
            // Switching to microsample mode shows a second of scanning before the results.
            touchScreenBootTime = ClockPlus(0x10000);
            break;
        case 74:
            touchScreenMode = 1;
            touchScreenScroll = touchScreenScrollDir = 0;
            StartBiomatterScan();
            break;
        case 75:
            // Adoption needs the matter on the pedestal and an idle arm. It runs the full arm
            // cycle, and it records sample 0 if the analyzer is mid-run, otherwise the sample in
            // the slot.
            if (!matterOnPedestal || fieldStep != 0) break;
            touchScreenSample = analyzerSelector < 0 ? 0 : analyzerSample;
            fieldStep = 1;
            fieldHalfRun = 0;
            Sound(adoptionSound, 0);
            break;
        case 77:
            // Scrolling starts toward the far end from the current position, so from above 15 it
            // scrolls back.
            touchScreenScrollDir = touchScreenScroll > 15 ? -1 : 1;
            break;
        case 78:
            touchScreenScrollDir = 0;
            break;
        default:
            break;
    }
}

struct Message {
    const char* text;
    int32_t dx;
    const uint16_t* colours;
};

void ShowMessage(int32_t message, int32_t font) {
    // Indexed by the message numbers from TouchScreenShows. Entry 0 is never shown, because
    // TouchScreenWindow calls this only for a nonzero message. dx centres each text from the
    // window's left edge.
    const Message messages[6] = {
        {nullptr, 0, nullptr},
        {"SCANNING...", 55, firstChapterHooks.cyanRamp},
        {"ADOPTING BIOCONT...", 5, firstChapterHooks.greenRamp},
        {"NO OBJECT FOUND!", 25, orangeTextRamp},
        {"(raw structure)", 35, orangeTextRamp},
        {"NO SAMPLE FOUND!", 25, orangeTextRamp},
    };
    // The scroll is reset, so a result picture shown after a message starts from the top.
    touchScreenScroll = touchScreenScrollDir = 0;
    DrawWindowPicture(touchScreenWindow, 0);
    if (touchScreenZoomFrame != 0) return;
    // During a half run the arm is only scanning, so the adopting text becomes the scanning text.
    if (message == 2 && fieldHalfRun) message = 1;
    const Message& m = messages[message];
    AddText(windowPartDepth, analyzerX + m.dx, analyzerY + 95, m.text, font, m.colours);
}

void ShowResultPicture(int32_t picture, int32_t sample, int32_t font) {
    // The scroll bounces between 0 and 30, one step per 0x1111 ticks, and reverses at each end.
    // After reversing, the timer is set a full second ahead, so it pauses there.
    if (touchScreenScrollDir != 0) {
        StepFrames(touchScreenScrollTimer, 0x1111, false, [] {
            Stepped(touchScreenScroll) += Stepped(touchScreenScrollDir);
            if (touchScreenScroll < 0) {
                touchScreenScroll = 0;
                touchScreenScrollDir = 1;
            } else if (touchScreenScroll > 30) {
                touchScreenScroll = 30;
                touchScreenScrollDir = -1;
            } else {
                return true;
            }
            touchScreenScrollTimer = ClockPlus(0x10000);  // a second's pause at the end
            return false;
        });
    }
    // Pictures 21 to 25 select consecutive result sprites, and the scroll position is the sprite
    // frame.
    AddSprite(windowDepth, touchScreenResultSprite + static_cast<ResourceNumber>(picture - 21),
              touchScreenScroll, analyzerX, analyzerY);
    const char* caption = nullptr;
    const uint16_t* colours = SampleCaption(sample, &caption);
    AddText(windowPartDepth, analyzerX + 3, analyzerY + 148, caption, font, colours);
}

void TouchScreenWindow() {
    // Both close-ups share one position, so the analyzer is shut before the touch screen draws.
    if (analyzerOpen) CloseWindow(analyzerWindow);
    UpdateCloseUpWindow(touchScreenWindow);
    if (touchScreenZoomFrame != 0) {
        // The zoom plays frames 1 to 6, and the zoom state flips on frame 4, so the picture
        // changes midway.
        StepFrames(touchScreenZoomTimer, 0x1111, true, [] {
            if (++Stepped(touchScreenZoomFrame) == 4) touchScreenZoom = !touchScreenZoom;
            if (touchScreenZoomFrame <= 6) return true;
            touchScreenZoomFrame = 0;
            return false;
        });
    }
    if (touchScreenZoomFrame != 0)
        DrawWindowPart(touchScreenWindow, touchScreenZoomFrame, touchScreenZoomSprite);
    DrawWindowPicture(touchScreenWindow, 1);
    DrawWindowPart(touchScreenWindow, touchScreenMode == 1 ? 5 : 4);
    DrawWindowPart(touchScreenWindow, touchScreenZoom ? 2 : 3);
    DrawWindowPart(touchScreenWindow, touchScreenScrollDir != 0 ? 7 : 8);
    // The arm is past frame 9 only on a full adoption run.
    if (fieldFrame > 9) DrawWindowPart(touchScreenWindow, 6);
    // Font 209 is used once broadcastSeen is set, 104 before.
    const int32_t font = broadcastSeen ? 209 : 104;
    const TouchScreenView view = TouchScreenShows();
    if (view.message != 0)
        ShowMessage(view.message, font);
    else
        ShowResultPicture(view.picture, view.sample, font);
    if (touchScreenMode == 1)
        AddText(windowPartDepth, analyzerX + 3, analyzerY + 158, "BIOMATTER", font,
                firstChapterHooks.cyanRamp);
    else
        AddText(windowPartDepth, analyzerX + 3, analyzerY + 158, "MICROSAMPLE", font,
                whiteTextRamp);
    TouchScreenHotspots();
    if (touchScreenOpen && !PlayerInZone(5)) {
        CloseWindow(touchScreenWindow);
        Sound(closeUpCloseSound, 0);
    }
}

// ---- Walk-arrival actions and hotspots.

void ArrivalActions() {
    switch (ArrivedAction()) {
        case 6:
            // With the door already open or no card in hand, the walk action is dropped. Otherwise
            // 0x206 repeats the swipe each frame until the gesture ends. SwipeCardAtDoor then
            // hands over to 0x106, which walks through the door, and action 2 in LabArrivalAction
            // changes to scene 108.
            if (sampleLabDoorFrame > 1 || !HoldingCard()) {
                walkAction = 0;
                break;
            }
            walkAction = 0x206;
            SwipeCardAtDoor(3, sampleLabDoorStep, 0x106, 5);
            break;
        case 0x206:
            SwipeCardAtDoor(3, sampleLabDoorStep, 0x106, 5);
            break;
        case 0x106:
            WalkPlayerTo(127, 356, 5);
            walkAction = 2;
            break;
        case 3:
            // The walk through the hall door starts only once it is fully open. Until then the
            // action is left at 3.
            if (hallDoorFrame >= 20) {
                WalkPlayerTo(596, 324, 2);
                walkAction = 4;
            }
            break;
        case 4:
            walkAction = 0;
            nextScene = 104;
            break;
        default:
            LabArrivalAction(sampleLabLines);
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 8:
            // When the hall door is fully open the hotspot is an exit arrow. Otherwise the hero
            // walks to a spot by the door, which opens it from zone 3 or 4.
            if (hallDoorFrame == 20) {
                ExitHotspot(cursorArrowRight, 596, 324, 2, 4);
            } else {
                ShowLabel("DOOR");
                WalkToAction(583, 330, 2, 3);
            }
            break;
        case 18:
            // The card door has no automatic opening. Walking up to it triggers the card check of
            // action 6.
            if (sampleLabDoorFrame == 20) {
                ExitHotspot(cursorArrowLeft, 127, 356, 5, 2);
            } else {
                ShowLabel("DOOR");
                WalkToAction(151, 360, 5, 6);
            }
            break;
        default:
            LabHotspot(sampleLabLines);
            break;
    }
}

}  // namespace

void OpenTouchScreen() {
    SayLine(0);
    Sound(touchScreenOnSound, 2000);
    touchScreenScroll = 0;
    touchScreenOpen = 1;
    touchScreenScrollDir = 1;
    // In biomatter mode, opening the screen always restarts a half arm run or the scanner from -1.
    // StartBiomatterScan does this only when they are idle.
    if (touchScreenMode == 1) {
        Sound(fieldStartSound, 0);
        if (matterOnPedestal) {
            fieldHalfRun = 1;
            fieldStep = 1;
        } else {
            scannerFrame = -1;
            scannerStep = 1;
        }
    } else {
        touchScreenBootTime = ClockPlus(0x10000);
    }
}

void StartBiomatterScan() {
    // With the matter present the arm makes a half run; without it the scanner searches. Either
    // starts only when idle, so repeated presses do not restart it.
    if (matterOnPedestal && fieldStep == 0) {
        fieldStep = 1;
        fieldHalfRun = 1;
        Sound(fieldStartSound, 0);
    } else if (!matterOnPedestal && scannerStep == 0) {
        scannerStep = 1;
        scannerFrame = -1;
        Sound(fieldStartSound, 0);
    }
}

TouchScreenView TouchScreenShows() {
    // Returns message, picture and sample, in order of priority. For example, in biomatter mode
    // with the matter present, zoomed in, and sample 3 recorded, the result is picture 25 with
    // sample 3; unzoomed, it is picture 21.
    if (touchScreenMode == 1) {
        if (fieldStep != 0) return {2, 0, 0};
        if (scannerStep != 0) return {1, 0, 0};
        if (!matterOnPedestal) return {3, 0, 0};
        if (!touchScreenZoom) return {0, 21, touchScreenSample};
        if (touchScreenSample == 0) return {4, 0, 0};
        return {0, touchScreenSample % 2 ? 25 : 24, touchScreenSample};
    }
    // The microsample screen shows scanning until the boot deadline passes, and shows message 5
    // while a run has the selector off the grid. Odd samples pick pictures 25 and 23, even ones
    // (including 0) pick 24 and 22.
    if (GameTimeDiff(touchScreenBootTime, gameClock) > 0) return {1, 0, 0};
    if (analyzerSelector < 0) return {5, 0, 0};
    if (touchScreenZoom) return {0, analyzerSample % 2 ? 25 : 24, analyzerSample};
    return {0, analyzerSample % 2 ? 23 : 22, analyzerSample};
}

void SetLabWalkArea(int32_t light) {
    SetWalkArea(-672.136f, 95.719f, 44.549f, -134.574f, 40.192f, 108.983f, 92.0f, walkPoints,
                labPalettes[light].data());
}

void DrawLabForeground() {
    AddSprite(481, sampleLabForeground, 1, 0, 0);
    AddSprite(481, sampleLabForeground, 2, 0, 0);
    AddSprite(369, sampleLabForeground, 3, 0, 0);
    AddSprite(368, sampleLabForeground, 4, 0, 0);
}

// The matter animates only while it is on the pedestal, cycling frames 0 to 24.
void StepMatter(bool shortCatchUp) {
    if (!matterOnPedestal) return;
    StepFrames(matterTimer, 0x1111, shortCatchUp, [] {
        if (++Stepped(matterFrame) > 24) matterFrame = 0;
        return true;
    });
}

void StepLabMachines() {
    // Machine A steps every 0x8000 ticks. On some frames the lambda moves its timer: frames 5, 10,
    // 24 and 30 hold longer, and frames 11 to 23 move quickly. The machine wraps to 0 from 32.
    StepFrames(labMachineATimer, 0x8000, true, [] {
        const int32_t n = ++Stepped(labMachineAFrame);
        if (n == 5 || n == 24) labMachineATimer = ClockPlus(0x20000);
        if (n == 10) labMachineATimer = ClockPlus(0x48000);
        if (n == 30) labMachineATimer = ClockPlus(0x38000);
        if (n >= 11 && n <= 23) labMachineATimer = ClockPlus(0x199A);
        if (n >= 32) labMachineAFrame = 0;
        return true;
    });
    // Frames are drawn one higher, so counter 0 shows sprite frame 1.
    AddSprite(369, labMachineASprite, Stepped(labMachineAFrame) + 1, 0, 0);
    // Machine B steps every 0x199A ticks. It holds at frames 24 and 95, slows on 93, 94 and 108,
    // and wraps to 0 from 113.
    StepFrames(labMachineBTimer, 0x199A, true, [] {
        const int32_t n = ++Stepped(labMachineBFrame);
        if (n == 24 || n == 95) labMachineBTimer = ClockPlus(0x30000);
        if (n == 93 || n == 94 || n == 108) labMachineBTimer = ClockPlus(0x8000);
        if (n >= 113) labMachineBFrame = 0;
        return true;
    });
    AddSprite(0, labMachineBSprite, Stepped(labMachineBFrame) + 1, 0, 0);
}

void PedestalAction() {
    // Returning early leaves the walk action in place, so the pedestal action is retried each
    // frame until the hero is no longer busy.
    if (IsActorBusy(playerActor)) return;  // waits till he stands
    if (matterOnPedestal) {
        // Container 1 is taken only with free hands and when it is not already carried.
        if (HandsFree() && !HasItem(itemBiocontainer1)) {
            PickUpItemFrom(itemBiocontainer1, 300, 349);
            matterOnPedestal = 0;
            SayLineIdOrDefaultReply(itemBiocontainer1);
            Sound(pedestalSound, 0);
        }
    } else if (Holding(itemBiocontainer1)) {
        SayLine(102);
        ConsumeHeldItem();
        matterOnPedestal = 1;
        Sound(pedestalSound, 0);
    } else if (Holding(itemBiocontainer8)) {
        SayLine(102);
        heldItem = cursorShape = itemCrystalCone;  // the cone stays in the hand
        biocontainerContent = 1;
        matterOnPedestal = 1;
        Sound(pedestalSound, 0);
    }
    walkAction = 0;
}

// When the gesture call reports true, the card is accepted and the door starts opening. The
// gesture sets walkAction to 0 when it ends, and that is when control passes to the next action
// and the facing.
void SwipeCardAtDoor(int32_t facing, int32_t& doorStep, int32_t nextAction, int32_t nextFacing) {
    if (PlayPlayerGesture3(facing, 0x2000)) {
        PlaySoundEffect(cardAcceptedSound, 0, -1, 0, soundOnce);
        PlaySoundEffect(doorOpenSound, 0, -1, 0, soundOnce);
        doorStep = 1;
    }
    if (walkAction == 0) {  // the gesture has ended
        walkAction = nextAction;
        playerActor.targetFacing = nextFacing;
    }
}

void LabArrivalAction(const LabLines& l) {
    // Cases that return keep their own handling of walkAction: 2 clears it itself, and the
    // pedestal clears it only once done. Unknown actions return with the action unchanged, so the
    // room's own ArrivalActions cases are not cancelled. All other listed cases clear it after
    // speaking.
    switch (ArrivedAction()) {
        case 2:
            walkAction = 0;
            nextScene = 108;
            return;
        case 0x114:
            PedestalAction();
            return;
        case 0x14:
            SayLineOrDefaultReply(104);
            break;
        case 5:
            // Action 5 opens the analyzer close-up and shuts the touch screen.
            analyzerOpen = 1;
            touchScreenOpen = 0;
            Sound(closeUpCloseSound, 0);
            break;
        case 0x105:
            SayLineOrDefaultReply(17);
            break;
        case 0x10A:
        case 0x208:
            SayLineOrDefaultReply(171);
            if (l.consoleSound) Sound(consoleSound, 0);
            break;
        case 0xA:
            SayLineOrDefaultReply(l.screenOff);
            break;
        case 7:
            SayLineOrDefaultReply(l.display);
            break;
        case 0x108:
            SayLineOrDefaultReply(11);
            break;
        default:
            return;
    }
    walkAction = 0;
}

void LabHotspot(const LabLines& l) {
    switch (cursorHotspot) {
        case 2:
            ShowLabel("SCREEN");
            WalkToAction(336, 343, 4, 0xA);
            break;
        case 4:
        case 6:
            ShowLabel("SCREEN");
            if (!leftClick) break;
            leftClick = 0;
            SayLineOrDefaultReply(l.screenOff);
            // The hero speaks from where he stands and only turns toward the screen he clicked.
            if (cursorHotspot == 4)
                TurnPlayerToPoint(106, 374);
            else
                TurnPlayerToPoint(487, 326);
            break;
        case 5:
        case 21:
        case 22:
            ShowLabel("SCREEN");
            // One spot serves all three hotspots. Only the facing differs: 5 for hotspot 5, 3 for
            // 21 and 2 for 22.
            WalkToAction(382, 353, cursorHotspot == 5 ? 5 : cursorHotspot == 21 ? 3 : 2, 7);
            break;
        case 7:
            ShowLabel("SCREEN");
            WalkToAction(533, 345, 2, 0x105);
            break;
        case 9:
            ShowLabel("APPARATUS");
            // The remark is made only when the click is not already in zone 20.
            if (WalkToAction(295, 395, 8, 0x14) && !PlayerInZone(20)) SayLineOrDefaultReply(103);
            break;
        case 10:
            ShowLabel(matterOnPedestal ? "PULSATING MATTER" : "PEDESTAL");
            if (WalkToAction(295, 395, 8, 0x114) && !PlayerInZone(20) && matterOnPedestal)
                SayLineOrDefaultReply(101);
            break;
        case 11:
            ShowLabel("SCREEN");
            WalkToAction(76, 387, 4, 0x108);
            break;
        case 12:
            ShowLabel("MICROSCOPE");
            WalkToAction(533, 346, 9, 5);
            break;
        case 13:
            ShowLabel("LIGHTS");
            SayLineOnClick(13);
            break;
        case 15:
        // Hotspots 15 and 16 are cleared to 0, so they show no label and react to no click.
        case 16:
            cursorHotspot = 0;
            break;
        case 17:
            ShowLabel("CONSOLE");
            WalkToAction(76, 387, 4, 0x208);
            break;
        case 20:
            ShowLabel("CONSOLE");
            WalkToAction(336, 343, 4, 0x10A);
            break;
        default:
            break;
    }
}

void EnterSampleLab(int32_t) {
    SetLabWalkArea(0);
    SetMusicTheme(1);
    // The hero steps in at the door of the scene he came from, and that door starts fully open
    // (frame 20) so it can close behind him.
    if (currentScene == 104) PlacePlayerSteppingIn(596, 324, 8);
    if (currentScene == 108) PlacePlayerSteppingIn(127, 356, 10);
    // Entering with the lens route already complete gives three seconds before the power fails.
    if (labPowerState < 2 && OwnsTheLensRoute()) {
        labPowerState = 1;
        powerFailTime = ClockPlus(0x30000);
    }
    sampleLabDoorStep = 0;
    sampleLabDoorFrame = currentScene == 108 ? 20 : 1;
    hallDoorStep = 0;
    hallDoorFrame = currentScene == 104 ? 20 : 1;
    labSoundTimeA = NextDeadline(0x40000, 0x20000);
    labSoundTimeB = NextDeadline(0xA0000, 0x20000);
}

int32_t Scene105() {
    // The order matters. Power failure is checked first. FieldAndScanner runs before the touch
    // screen so it reads this frame's arm state. The matter is drawn only while the arm is hidden
    // (frame -1). Arrival actions and room hotspots come after the close-ups, which can clear
    // cursorHotspot.
    PowerFailure();
    DrawLabForeground();
    StepLabMachines();
    Doors();
    Ambience();
    if (!lensOut) AddSprite(370, analyzerLensSprite, analyzerTrayFrame == 121 ? 2 : 1, 0, 0);
    StepTray();
    StepShake();
    if (analyzerOpen) AnalyzerWindow();
    DrawOwnLines(analyzerLines);
    FieldAndScanner();
    StepMatter(false);
    if (matterOnPedestal && fieldFrame < 0) AddSprite(9900, matterSprite, matterFrame, 0, 0);
    if (touchScreenOpen) TouchScreenWindow();
    DrawOwnLines(screenLines);
    ArrivalActions();
    Hotspots();
    if (currentLine != SceneLineKey(105, 101) || !broadcastSeen) DrawOwnLines(lines);
    return 0;
}
