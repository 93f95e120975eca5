// Scene 101, the wake-up room: where every new game starts. The floating sphere, the
// console with its slots and status lights, the flickering light, the two bodies and
// their close-ups, the case with the screwdriver, and the necklace's noise by the door.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/colour_tables.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/walk_area.h"
#include "scenes/first/chapter.h"
#include "scenes/first/laser_door_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/scenes.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room.h"
#include "scenes/first/wake_room_words.h"

#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"

// The four colours are listed once here, so the array's initializer and the copy restored at
// registration always hold the same values, in PixelColour order.
#define WAKE_ROOM_PIXEL_COLOURS 0xF800, 0x07E0, 0x07FF, 0xFF4A
// The array is global and handed to RegisterColourTable. Each registration first copies the
// macro's values back over it, whatever was written into it since.
uint16_t wakeRoomPixelColours[wakeRoomPixelColourCount] = {WAKE_ROOM_PIXEL_COLOURS};

void RegisterWakeRoomColours() {
    const uint16_t stored[wakeRoomPixelColourCount] = {WAKE_ROOM_PIXEL_COLOURS};
    std::copy(std::begin(stored), std::end(stored), wakeRoomPixelColours);  // unconverted
    RegisterColourTable(wakeRoomPixelColours, wakeRoomPixelColourCount);
}

namespace {

// These name the indexes into wakeRoomPixelColours that the console pixels use.
enum PixelColour { red, green, cyan, amber };

ActorPalette litPalette = MakeActorPalette(29, 54, 24);  // the room's pale light
ActorPalette darkPalette = MakeActorPalette(9, 18, 14);  // between flickers

// Read as seven x, y pairs followed by a 0, 0 pair, and passed to SetWalkArea when the scene is
// entered.
constexpr uint16_t walkPoints[] = {282, 333, 288, 349, 249, 373, 343, 353,
                                   480, 317, 346, 319, 406, 313, 0,   0};

// The base numbers match the hotspots each window handles: the case uses 51-54, the alien window
// 61-68 and the human window 71-76.
constexpr CloseUpWindow caseWindow{.open = &wakeRoomCaseOpen,
                                   .x = &wakeRoomCaseX,
                                   .y = &wakeRoomCaseY,
                                   .base = 50,
                                   .picture = wakeRoomCasePicture,
                                   .zoneMap = wakeRoomCaseZones};
constexpr CloseUpWindow alienWindow{.open = &wakeRoomAlienWindowOpen,
                                    .x = &wakeRoomAlienWindowX,
                                    .y = &wakeRoomAlienWindowY,
                                    .width = alienWindowWidth,
                                    .height = alienWindowHeight,
                                    .base = 60,
                                    .picture = wakeRoomAlienPicture,
                                    .zoneMap = wakeRoomAlienZones};
constexpr CloseUpWindow humanWindow{.open = &wakeRoomHumanWindowOpen,
                                    .x = &wakeRoomHumanWindowX,
                                    .y = &wakeRoomHumanWindowY,
                                    .width = humanWindowWidth,
                                    .height = humanWindowHeight,
                                    .base = 70,
                                    .picture = wakeRoomHumanPicture,
                                    .zoneMap = wakeRoomHumanZones};

// 2510 and 2511 are the two newspaper lines that RunCaseWindow picks by adding NextLineIndex(...,
// 2).
constexpr OwnLine caseLines[] = {
    {2510, "Yesterday's news. Or last year's.|Someone read it until it went soft."},
    {2511, "The back page is a crossword,|half done in a hurry."},
    {253, "Folded clothes. Not my size,|not my planet."},
};
constexpr OwnLine alienLines[] = {
    {2630, "Whatever it was, it died fighting."},
    {2631, "Grey skin, long fingers.|It looks tired even now."},
    {2632, "I'd rather not get any closer."},
    {265, "A sign burned into its skin.|A rank? A name?"},
    {365, "I'm not scratching at that."},
    {2660, "The eye is still open.|It follows me. It doesn't."},
    {2661, "A second eyelid, half closed."},
    {267, "No teeth. Just ridges."},
    {381, "There's something in the pocket,|but the cloth is tough as plate."},
    {382, "The screwdriver tears it open.|A card sits inside."},
    {383, "That won't cut through this."},
    {384, "Empty now."},
};
constexpr OwnLine humanLines[] = {
    {272, "One of us. Whoever brought me here|brought him too."},
    {273, "His hand is clenched on nothing."},
    {274, "His legs are burned through the suit."},
    {2760, "I don't know him. I'm glad."},
    {2761, "His eyes are closed. Somebody closed them."},
};
constexpr OwnLine roomLines[] = {
    {1, "A screwdriver. Familiar, at least."},
    {5, "A slot. I've nothing to put in it."},
    {51, "Still nothing to feed it."},
    {6, "The card goes in. Nothing happens."},
    {12, "The walls ran like wax. Something very hot was here."},
    {13, "Locked. All of them."},
    {14, "That door was blasted, not opened."},
    {31, "Most of the lights are dead."},
    {32, "One light still works. Just."},
    {34, "That's where I woke up."},
    {35, "Another man, lying over there."},
    {36, "An empty bed. Still warm?"},
    {37, "Somebody else slept here."},
    {41, "The screen doesn't care about cards."},
    {61, "The icon turns green. The collar goes quiet."},
    {62, "Back to red. Why did I do that?"},
    {81, "That thing on the floor isn't human."},
    {82, "Let's have a look at it."},
    {83, "Careful now."},
    {110, "It's the collar. It won't let me near the door."},
    {111, "My head! Away from the door, then."},
    {112, "I need to shut this collar up first."},
    {113, "Not that way. Not yet."},
    {121, "Aaagh!"},
    {122, "Not again!"},
    {123, "Stop it!"},
    {200, "A sphere, floating by itself."},
    {201, "It hums to itself. Almost friendly."},
    {202, "It keeps its distance."},
};
// The '|' characters separate lines of the box. Scene101 shows it only until the first click, help
// page or drag.
constexpr char openingText[] =
    "(PRESS F1 FOR HELP)||Where am I? My head is ringing.|"
    "Something is locked around my neck,|and I can't get it off.";

// Background 0 is the lit room and 1 the dark one. StepRoomLight flips between them.
bool Lit() {
    return backgroundIndex == 0;
}

// ---- Timed work.

// The sphere's words come from saves: a damaged one is brought onto the screen and into the
// frames and steps the sphere has (the game's own values stay as they are).
void KeepSphereInRange() {
    wakeRoomSphereX = std::clamp(wakeRoomSphereX, 0, 639);
    wakeRoomSphereY = std::clamp(wakeRoomSphereY, 0, 479);
    wakeRoomSphereFrame = std::clamp(wakeRoomSphereFrame, 1, 30);
    wakeRoomSphereFrameStep = std::clamp(wakeRoomSphereFrameStep, -1, 1);
    wakeRoomSphereVx = std::clamp(wakeRoomSphereVx, -1, 1);
    wakeRoomSphereVy = std::clamp(wakeRoomSphereVy, -1, 1);
}

void StepSphere() {
    KeepSphereInRange();
    if (DeadlinePassed(wakeRoomSphereBuzzTime)) {
        // The next buzz comes after 0x58000 plus 0 to 0x1F000 in 0x1000 steps, taken from clock
        // bits. For example, a clock of 0x40 shifts to 0x1000, giving 0x59000. The shift is done
        // unsigned so that high bits cannot overflow a signed value.
        wakeRoomSphereBuzzTime = ClockPlus(
            0x58000 + static_cast<int32_t>((static_cast<uint32_t>(gameClock) << 6) & 0x1F000));
        PlaySoundEffect(wakeRoomBuzzSound, soundUnchanged, -1, soundUnchanged, soundOnce);
    }
    // A cursor inside the 50 by 50 box from the sphere's corner turns any hotspot 0-99 into 33.
    // For example, with the sphere at (300, 200), a cursor at (320, 230) is caught.
    if (cursorHotspot >= 0 && cursorHotspot <= 99 && cursorX > wakeRoomSphereX &&
        cursorX < wakeRoomSphereX + 50 && cursorY > wakeRoomSphereY &&
        cursorY < wakeRoomSphereY + 50)
        cursorHotspot = 33;
    AddSprite(9900, Lit() ? wakeRoomSphereSprite : wakeRoomSphereDarkSprite, wakeRoomSphereFrame,
              wakeRoomSphereX, wakeRoomSphereY, nullptr, wakeRoomSphereAlpha, wakeRoomSphereFrame);
    if (wakeRoomSphereFrameStep != 0) {
        // Each step moves the frame by one between 1 and 30, and moves the position by its
        // velocity. A coordinate that passes its bound has its velocity negated and is stepped
        // back. For example, X at sphereMaxX with Vx 1 goes to max+1, turns to Vx -1 and returns
        // to max.
        StepFrames(wakeRoomSphereStepTime, 0x1000, false, [] {
            wakeRoomSphereFrame += wakeRoomSphereFrameStep;
            if (wakeRoomSphereFrame < 1) {
                wakeRoomSphereFrame = 1;
                wakeRoomSphereFrameStep = 1;
            } else if (wakeRoomSphereFrame > 30) {
                wakeRoomSphereFrame = 30;
                wakeRoomSphereFrameStep = -1;
            }
            wakeRoomSphereX += wakeRoomSphereVx;
            if (wakeRoomSphereX < sphereMinX || wakeRoomSphereX > sphereMaxX) {
                wakeRoomSphereVx = -wakeRoomSphereVx;
                wakeRoomSphereX += wakeRoomSphereVx;
            }
            wakeRoomSphereY += wakeRoomSphereVy;
            if (wakeRoomSphereY < sphereMinY || wakeRoomSphereY > sphereMaxY) {
                wakeRoomSphereVy = -wakeRoomSphereVy;
                wakeRoomSphereY += wakeRoomSphereVy;
            }
            // The volume falls by 62 for each frame away from 15: frame 15 gives -1000 and frame
            // 30 gives -1930. The pan follows X, so X 350 gives 6200.
            PlaySoundEffect(wakeRoomBuzzSound, -1000 - 62 * std::abs(wakeRoomSphereFrame - 15), -1,
                            62 * (wakeRoomSphereX - 250), -1);
            return true;
        });
    }
    // Steering either stops a moving frame step (clock bits 0x30 clear) or reverses it. A stopped
    // step restarts in the direction set by bit 0x10. For example, with c = 0x1310 and a stopped
    // step, the step becomes -1, the next steer waits 8 × 0x1000, and both velocities rise by one,
    // clamped to 1.
    if (DeadlinePassed(wakeRoomSphereSteerTime)) {
        wakeRoomSphereStepTime = 0;
        const int32_t c = gameClock;
        const int32_t old = wakeRoomSphereFrameStep;
        if (old == 1)
            wakeRoomSphereFrameStep = (c & 0x30) == 0 ? 0 : -1;
        else if (old == -1)
            wakeRoomSphereFrameStep = (c & 0x30) == 0 ? 0 : 1;
        else
            wakeRoomSphereFrameStep = (c & 0x10) != 0 ? -1 : 1;
        wakeRoomSphereSteerTime =
            ClockPlus(wakeRoomSphereFrameStep == 0 ? (c & 0x3000) : 8 * (c & 0x3800));
        if (c & 0x1000) {
            wakeRoomSphereVx = std::clamp(wakeRoomSphereVx + ((c & 0x100) ? 1 : -1), -1, 1);
            wakeRoomSphereVy = std::clamp(wakeRoomSphereVy + ((c & 0x200) ? 1 : -1), -1, 1);
        }
    }
}

void StepConsole() {
    if (wakeRoomWarningIcon == 1 || wakeRoomWarningIcon == -1) {
        // Negating the value makes the icon alternate between 1 and -1. Only 1 is drawn, so the
        // icon blinks.
        StepFrames(wakeRoomWarningIconTime, 0x4000, true, [] {
            wakeRoomWarningIcon = -wakeRoomWarningIcon;
            return true;
        });
    }
    // Icon 2 means the card silenced the collar, and its frame 2 or 3 follows the room light. Icon
    // 0 draws nothing.
    if (wakeRoomWarningIcon == 2)
        AddSprite(0, wakeRoomWarningSprite, 2 + backgroundIndex, 0, 0);
    else if (wakeRoomWarningIcon == 1)
        AddSprite(0, wakeRoomWarningSprite, 1, 0, 0);

    if (DeadlinePassed(wakeRoomLedTime)) {
        wakeRoomLedPhase = !wakeRoomLedPhase;
        wakeRoomLedTime = ClockPlus(0x999A);
    }
    const bool on = wakeRoomLedPhase != 0;
    const bool fight = laserFightMode != 0;
    struct Pixel {
        int16_t x, y;
        PixelColour colour;
        bool shown;
    };
    // The first pixel turns green once the icon is 2. The others switch by laserFightMode, the LED
    // phase and laserDoorVisited, with some blinking in each mode.
    const Pixel pixels[] = {
        {134, 209, wakeRoomWarningIcon == 2 ? green : red, on},
        {136, 210, cyan, true},
        {140, 210, cyan, true},
        {139, 212, cyan, true},
        {143, 212, cyan, true},
        {135, 213, green, true},
        {153, 213, red, true},
        {137, 222, amber, fight && on},
        {137, 224, amber, fight && on},
        {141, 222, cyan, !fight || on},
        {143, 224, cyan, fight && (laserDoorVisited != 0 || on)},
        {142, 224, cyan, !fight},
        {143, 225, amber, !fight && on},
        {144, 223, amber, !fight && on},
    };
    for (const Pixel& p : pixels)
        if (p.shown) AddPixel(0, wakeRoomPixelColours[p.colour], p.x, p.y);
}

void StepLights() {
    // The lamp sprite is drawn only while the room is lit, but its flicker and dark deadlines keep
    // running in the dark.
    if (Lit()) AddSprite(0, wakeRoomLampSprite, wakeRoomLampFrame, 0, 0);
    if (DeadlinePassed(wakeRoomLampFlickerTime)) {
        wakeRoomLampFlickerTime = ClockPlus(0x1111);
        wakeRoomLampFrame = 1 + Random(4);
    }
    // At the dark deadline the lamp goes to frame 0 and its flicker deadline is pushed out, so it
    // stays dark until then. The next dark deadline is counted from that flicker deadline.
    if (DeadlinePassed(wakeRoomLampDarkTime)) {
        wakeRoomLampFrame = 0;
        wakeRoomLampFlickerTime = NextDeadline(0x199A, 0x6666);
        wakeRoomLampDarkTime = GameTimeAdd(wakeRoomLampFlickerTime, 0x3333 + RandomMixed(0x8000));
    }

    StepFrames(wakeRoomPanelTime, 0x1111, true, [] {
        // The panel cycles through frames 1-10 and wraps after 10 back to 1.
        wakeRoomPanelFrame = wakeRoomPanelFrame >= 10 ? 1 : wakeRoomPanelFrame + 1;
        return true;
    });
    if (Lit()) AddSprite(9900, wakeRoomPanelSprite, wakeRoomPanelFrame, 0, 0);

    if (DeadlinePassed(wakeRoomBurstSpawnTime)) {
        wakeRoomBurstSpawnTime = NextDeadline(0x3333, 0x6667);
        // At most one burst is started per deadline, in the first free slot of eight, because of
        // the break. When all slots are busy, none starts.
        for (int32_t i = 0; i < 8; i++) {
            if (wakeRoomBurstFrame[i] != 0) continue;
            int32_t frame = wakeRoomBurstFirstFrame;
            if (wakeRoomBurstRepeats > 0) {
                --Stepped(wakeRoomBurstRepeats);
            } else {
                // A new run starts at a multiple of 10. A draw of 0 becomes 1, because a frame of
                // 0 marks a free slot.
                frame = 10 * Random(7);
                if (frame == 0) frame = 1;
                wakeRoomBurstRepeats = Random(3);
                wakeRoomBurstFirstFrame = frame;
            }
            // While repeats remain, the next burst is due sooner, reusing wakeRoomBurstFirstFrame.
            if (wakeRoomBurstRepeats > 0) wakeRoomBurstSpawnTime = NextDeadline(0x199A, 0x1999);
            wakeRoomBurstFrame[i] = frame;
            wakeRoomBurstTime[i] = ClockPlus(0x1111);
            break;
        }
    }
    for (int32_t i = 0; i < 8; i++) {
        if (wakeRoomBurstFrame[i] == 0) continue;
        StepFrames(wakeRoomBurstTime[i], 0x1111, true, [i] {
            // A burst plays until its frame reaches a multiple of 10. A start of 20 plays 21-29
            // and frees the slot at 30. A start of 1 frees it at 10.
            if (++Stepped(wakeRoomBurstFrame[i]) % 10 != 0) return true;
            wakeRoomBurstFrame[i] = 0;
            return false;
        });
        if (wakeRoomBurstFrame[i] != 0 && Lit())
            AddSprite(0, wakeRoomBurstSprite, wakeRoomBurstFrame[i], 0, 0);
    }

    AddSprite(349, wakeRoomForeground, 1, 0, 0);
    for (int32_t frame = 2; frame <= 5; frame++) AddSprite(481, wakeRoomForeground, frame, 0, 0);
}

// ---- Close-up windows.

void RunCaseWindow() {
    if (!wakeRoomCaseOpen) return;
    UpdateCloseUpWindow(caseWindow);
    // Lit pictures use frames 0-2 and dark ones 3-5. The screwdriver's part is the frame after the
    // picture.
    const int32_t frame = Lit() ? 0 : 3;
    DrawWindowPicture(caseWindow, frame);
    if (!wakeRoomScrewdriverTaken) DrawWindowPart(caseWindow, frame + 1);
    // Once the screwdriver is gone its zone reads as the clothes underneath it.
    if (wakeRoomScrewdriverTaken && cursorHotspot == 52) cursorHotspot = 53;
    switch (cursorHotspot) {
        case 51:
            ShowLabel("NEWSPAPER");
            if (leftClick) {
                leftClick = 0;
                SayLineOrDefaultReply(2510 + NextLineIndex(wakeRoomNewspaperCount, 2));
                PlaySoundEffect(newspaperSound, 0, -1, 0, soundOnce);
            }
            break;
        case 52:
            ShowLabel("SCREWDRIVER");
            if (leftClick) {
                leftClick = 0;
                // The click is consumed even when the hands are full or a screwdriver is already
                // carried. In that case nothing happens.
                if (HandsFree() && FindInventoryItem(itemScrewdriver) < 0) {
                    TakeItemInHand(itemScrewdriver);
                    PlaySoundEffect(pickUpSoundScrewdriver, 0, -1, 0, soundOnce);
                    SayLine(1);
                    wakeRoomScrewdriverTaken = 1;
                }
            }
            break;
        case 53:
            ShowLabel("CLOTHES");
            if (leftClick) {
                leftClick = 0;
                // Clicking the clothes with the screwdriver puts it back: the taken flag clears
                // and the hand empties, so it can be picked up again.
                if (Holding(itemScrewdriver)) {
                    SayLine(0);
                    wakeRoomScrewdriverTaken = 0;
                    cursorShape = 0;
                    heldItem = 0;
                } else {
                    SayLineOrDefaultReply(253);
                }
            }
            break;
        case 54:
            HandleCloseZone(caseWindow, 54, 2, &gesture1Time);
            break;
    }
    // The window closes as soon as the player is no longer in zone 3.
    if (!PlayerInZone(3)) CloseWindow(caseWindow);
    DrawOwnLines(caseLines);
}

void ClickPocket() {
    // The pocket state is 0 while the pocket is closed, 1 after it is cut open with the card
    // inside, and 2 once it is empty.
    if (wakeRoomPocketState == 0) {
        if (Holding(itemScrewdriver)) {
            SayLine(382);
            wakeRoomPocketState = 1;
            PlaySoundEffect(pocketCutSound, 0, -1, -1000, soundOnce);
        } else {
            PlaySoundEffect(alienBodySound, -2000, -1, -1000, soundOnce);
            SayLine(heldItem == 0 ? 381 : 383);
        }
    } else if (wakeRoomPocketState == 1) {
        if (HandsFree() && !HasItem(itemACard)) {
            TakeItemInHand(itemACard);
            wakeRoomPocketState = 2;
            PlaySoundEffect(pickUpSoundCard, 0, -1, 0, soundOnce);
        } else {
            SayLineOrDefaultReply(382);
        }
    } else {
        SayLineOrDefaultReply(384);
    }
}

void RunAlienWindow() {
    if (!wakeRoomAlienWindowOpen) return;
    UpdateCloseUpWindow(alienWindow);
    // Easy mode skips cutting the pocket open.
    if (wakeRoomPocketState == 0 && easyMode) wakeRoomPocketState = 1;
    const int32_t frame = Lit() ? 0 : 4;
    DrawWindowPicture(alienWindow, frame);
    // The part frame after the picture shows the cut pocket (state 1) or the emptied one (state
    // 2).
    if (wakeRoomPocketState != 0) DrawWindowPart(alienWindow, frame + wakeRoomPocketState);
    // The click is read once before the switch. Each case clears leftClick itself when it uses it.
    const bool click = leftClick != 0;
    switch (cursorHotspot) {
        case 61:
            HandleCloseZone(alienWindow, 61, 3);
            break;
        case 63:
        case 64:
            ShowLabel("ALIEN BODY");
            if (click) {
                leftClick = 0;
                SayLineOrDefaultReply(2630 + NextLineIndex(wakeRoomAlienBodyCount, 3));
                PlaySoundEffect(alienBodySound, -2000, -1, -1000, soundOnce);
            }
            break;
        case 65:
            ShowLabel("SIGN");
            if (click) {
                leftClick = 0;
                PlaySoundEffect(alienSignSound, -1000, -1, -1000, soundOnce);
                SayLine(heldItem != 0 ? 365 : 265);
            }
            break;
        case 66:
            ShowLabel("EYE");
            if (click) {
                leftClick = 0;
                SayLineOrDefaultReply(2660 + NextLineIndex(wakeRoomEyeCount, 2));
            }
            break;
        case 67:
            ShowLabel("MOUTH");
            if (click) {
                leftClick = 0;
                SayLineOrDefaultReply(267);
            }
            break;
        case 68:
            ShowLabel("POCKET");
            if (click) {
                leftClick = 0;
                ClickPocket();
            }
            break;
    }
    if (!PlayerInZone(7)) CloseWindow(alienWindow);
    DrawOwnLines(alienLines);
}

void RunHumanWindow() {
    if (!wakeRoomHumanWindowOpen) return;
    UpdateCloseUpWindow(humanWindow);
    DrawWindowPicture(humanWindow, Lit() ? 0 : 2);
    struct Zone {
        int32_t hotspot;
        const char* label;
        int32_t line;
    };
    static constexpr Zone zones[] = {
        {72, "HUMAN BODY", 272}, {73, "HAND", 273}, {74, "LEGS", 274}, {76, "HEAD", 0}};
    if (cursorHotspot == 71) HandleCloseZone(humanWindow, 71, 1);
    for (const Zone& z : zones) {
        if (cursorHotspot != z.hotspot) continue;
        ShowLabel(z.label);
        if (leftClick) {
            leftClick = 0;
            SayLineOrDefaultReply(z.line != 0 ? z.line
                                              : 2760 + NextLineIndex(wakeRoomHeadCount, 2));
        }
    }
    if (!PlayerInZone(4)) CloseWindow(humanWindow);
    DrawOwnLines(humanLines);
}

// ---- The necklace.

void StopNoise() {
    // This resets the icon and level together, stops the looped noise, and undoes the music shift
    // made when the noise began.
    wakeRoomWarningIcon = 0;
    necklaceNoiseLevel = 0;
    PlaySoundEffect(necklaceNoiseSound, soundUnchanged, -1, soundUnchanged, soundStopRewind);
    PlaySoundEffect(baseHumSound, -1000, -1, soundUnchanged, -1);
    ShiftMusicVolume(noiseMusicShift);
}

void StepNoise() {
    // A collar silenced by the security card (necklaceState 1) makes no noise.
    if (necklaceState != 0) return;
    // A time below 1 means the noise was never timed, so any stale level is dropped.
    if (necklaceNoiseTime < 1) necklaceNoiseLevel = 0;
    const int32_t elapsed = GameTimeDiff(gameClock, necklaceNoiseTime);
    // In zones 6 or 10 the noise starts at noiseStartLevel and then rises by elapsed/50. Outside
    // them it falls by elapsed/8. For example, 400 time units add 8 inside and remove 50 outside.
    if (PlayerInZone(6) || PlayerInZone(10)) {
        if (necklaceNoiseLevel == 0) {
            necklaceNoiseLevel = noiseStartLevel;
            wakeRoomWarningIcon = 1;
            if (necklaceRemarkCount != 0) SayLineAt(120 + necklaceRemarkCount, 350, 120);
            necklaceRemarkCount = necklaceRemarkCount >= 3 ? 1 : necklaceRemarkCount + 1;
            if (!broadcastSeen) PlaySoundEffect(baseHumSound, -1515, -1, 0, soundOnce);
            ShiftMusicVolume(-noiseMusicShift);
        } else {
            Stepped(necklaceNoiseLevel) += elapsed / 50;
        }
    } else if (necklaceNoiseLevel != 0) {
        Stepped(necklaceNoiseLevel) -= elapsed / 8;
    }
    if (necklaceNoiseLevel > noisePeakLevel) {
        necklaceNoiseLevel = noisePeakLevel;
        if (!playerBusy) {
            WalkPlayerTo(retreatX, retreatY, -1);
            playerBusy = 1;
            walkAction = 5;
        }
    }
    // A level that fell below the start level ends the noise entirely. Otherwise the loop plays at
    // the current level.
    if (necklaceNoiseLevel != 0 && necklaceNoiseLevel < noiseStartLevel)
        StopNoise();
    else if (necklaceNoiseLevel >= noiseStartLevel)
        PlaySoundEffect(necklaceNoiseSound, 0, necklaceNoiseLevel, 0, soundLooped);
    // The timestamp is stored each frame, so the next call's elapsed time covers just one frame.
    necklaceNoiseTime = gameClock;
}

// ---- Walk-arrival actions.

void SlotWithoutCard() {
    SayLineOrDefaultReply(wakeRoomSlotRemark);
    // After one empty-handed visit the slot remark changes from 5 to 51.
    if (heldItem == 0 && wakeRoomSlotRemark == 5) wakeRoomSlotRemark = 51;
    walkAction = 0;
}

// The card gesture at the slots; a right click cannot take the card back meanwhile.
void CardAtSlot(int32_t action) {
    if (action == 1) {
        const bool securityCard = Holding(itemCardFromHall);
        // Only a finished gesture has an effect. The security card then toggles necklaceState
        // between 0 and 1, silencing the collar or waking it again.
        if (PlayPlayerGesture4(6, 0x4000)) {
            if (securityCard) {
                SetSecondCardLabel("SECURITY CARD");
                PlaySoundEffect(cardAcceptedSound, 0, -1, soundUnchanged, soundOnce);
                if (necklaceState == 0) {
                    necklaceState = 1;
                    wakeRoomWarningIcon = 2;
                    SayLineOrDefaultReply(61);
                } else if (necklaceState == 1) {
                    necklaceState = 0;
                    wakeRoomWarningIcon = 0;
                    SayLineOrDefaultReply(62);
                }
            } else {
                SayLineOrDefaultReply(6);
            }
        }
    } else if (PlayPlayerGesture3(3, 0x4000)) {
        SayLineOrDefaultReply(6);
    }
    keepHeldItem = walkAction;
}

void RunArrival() {
    switch (ArrivedAction()) {
        case 0:
            break;
        case 1:
        // Hotspot 15 arrives as action 1 and gets the long gesture. Hotspot 20 arrives as 0x201
        // and gets the short one.
        case 0x201:
            if (HoldingCard())
                CardAtSlot(walkAction);
            else
                SlotWithoutCard();
            break;
        case 0x101:
            if (HoldingCard())
                SayLineOrDefaultReply(41);
            else if (heldItem == 0)
                nextScene = 153;
            walkAction = 0;
            break;
        case 3:
            if (PlayPlayerGesture1(9, 3 * 65536 | gestureSkipFirstHold)) wakeRoomCaseOpen = 1;
            break;
        case 4:
            wakeRoomHumanWindowOpen = 1;
            walkAction = 0;
            break;
        case 5:
            SayLineAt(110 + NextLineIndex(necklaceRetreatCount, 4), 350, 110);
            walkAction = 0;
            break;
        case 7:
            wakeRoomAlienWindowOpen = 1;
            walkAction = 0;
            break;
        case 9: {
            // After more than one try the cases get gesture 5 instead of gesture 1. The try counts
            // only when walkAction has been cleared.
            const bool tired = wakeRoomCasesTries > 1;
            if (tired ? PlayPlayerGesture5(2, 0x4000) : PlayPlayerGesture1(2, 0x2000))
                SayLineOrDefaultReply(13);
            if (walkAction == 0) ++Stepped(wakeRoomCasesTries);
            break;
        }
        case 0x0A:
            walkAction = 0;
            nextScene = 102;
            break;
    }
}

// ---- Hotspots.

// A walk to a bed: the bed remark when it started.
void ClickBed(int32_t x, int32_t y, int32_t facing) {
    if (WalkPlayerOnClick(x, y, facing))
        SayLineOrDefaultReply(36 + NextLineIndex(wakeRoomBedCount, 2));
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("CASES");
            // The remark is said only when the walk started from outside zone 9.
            if (WalkToAction(342, 308, 2, 9) && !PlayerInZone(9)) SayLineOrDefaultReply(7);
            break;
        case 2:
            ShowLabel("ALIEN BODY");
            if (WalkToAction(246, 328, 3, 7) && !PlayerInZone(7))
                SayLineOrDefaultReply(81 + NextLineIndex(wakeRoomAlienApproachCount, 3));
            break;
        case 3:
            ShowLabel("SCREEN");
            WalkToAction(164, 327, 4, 0x101);
            break;
        case 4:
            ShowLabel("MY BED");
            // Below y 350 the player approaches the bed from (137, 362), otherwise from (220,
            // 330).
            if (playerActor.y > 350)
                WalkAndSayOnClick(34, 137, 362, 3);
            else
                WalkAndSayOnClick(34, 220, 330, 7);
            break;
        case 5:
            ShowLabel("BED");
            ClickBed(505, 321, 10);
            break;
        case 7:
            ShowLabel("BED");
            ClickBed(439, 357, 11);
            break;
        case 8:
            ShowLabel("BED");
            ClickBed(308, 377, 10);
            break;
        case 9:
            ShowLabel("BED");
            ClickBed(93, 357, 7);
            break;
        case 6:
            ShowLabel("HUMAN BODY");
            if (WalkAndSayOnClick(35, 564, 325, 10)) walkAction = 4;
            break;
        case 10:
            ShowLabel("CASE");
            WalkToAction(396, 357, 9, 3);
            break;
        case 11:
            ShowLabel("BROKEN LIGHTS");
            SayLineOnClick(31);
            break;
        case 12:
            ShowLabel("MELTED WALLS");
            if (leftClick && !playerBusy) {
                leftClick = 0;
                SayLineOrDefaultReply(12);
                // The player's x picks one of three stopping points along the melted walls: up to
                // 350, from 460, or between them.
                if (playerActor.x <= 350)
                    WalkPlayerTo(345, 321, 2);
                else if (playerActor.x >= 460)
                    WalkPlayerTo(464, 318, 3);
                else
                    WalkPlayerTo(404, 335, 2);
            }
            break;
        case 14:
            ExitHotspot(cursorArrowUp, 412, 303, 2, 0x0A);
            break;
        case 15:
            ShowLabel("CONTROLS");
            WalkToAction(164, 327, 6, 1);
            break;
        case 16:
            ShowLabel("BLASTED DOOR");
            WalkAndSayOnClick(14, 258, 381, 8);
            break;
        case 17:
            ShowLabel("LIGHT");
            SayLineOnClick(32);
            break;
        case 20:
            ShowLabel("CONTROLS");
            WalkToAction(164, 327, 3, 0x201);
            break;
        case 33:
            ShowLabel("FLOATING SPHERE");
            if (leftClick) {
                leftClick = 0;
                SayLineOrDefaultReply(200 + NextLineIndex(wakeRoomSphereCount, 3));
            }
            break;
    }
}

// ---- The room's hum and light.

void StepRoomLight() {
    if (!DeadlinePassed(wakeRoomFlickerTime)) return;
    // Lit turns dark for RandomMixed(7864), and dark turns lit for RandomMixed(0x13852). The
    // figures' colour table follows the light.
    if (Lit()) {
        backgroundIndex = 1;
        figureColourTable = darkPalette.data();
        wakeRoomFlickerTime = ClockPlus(RandomMixed(7864));
        // The previous crackle is stopped and rewound before a new one is chosen, so two crackles
        // never overlap.
        if (wakeRoomCrackleSound != 0)
            PlaySoundEffect(wakeRoomCrackleSound, soundUnchanged, -1, soundUnchanged,
                            soundStopRewind);
        wakeRoomCrackleSound = crackleSound + Random(3);
        PlaySoundEffect(wakeRoomCrackleSound, -1000, -1, 0, soundOnce);
    } else {
        backgroundIndex = 0;
        figureColourTable = litPalette.data();
        wakeRoomFlickerTime = ClockPlus(RandomMixed(0x13852));
    }
    reloadBackground = 1;
}

}  // namespace

void EnterScene101(int32_t) {
    SetWalkArea(-268.257f, 42.571f, -75.150f, -44.007f, -72.228f, 35.368f, 58.815f, walkPoints,
                litPalette.data());
    SetMusicTheme(1);
    // Arriving from scene 100 is a new game. The player starts at the bed, gets the necklace as
    // the one fixed item, and takes the chosen easy mode, which is then cleared.
    if (currentScene == 100) {
        PlacePlayer(137, 362, 2);
        AddInventoryItem(itemNecklace);
        fixedInventoryCount = 1;
        easyMode = easyModeChoice;
        easyModeChoice = 0;
    } else if (currentScene == 102) {
        if (playerBusy)
            PlacePlayer(412, 303, 8);
        else
            PlacePlayerSteppingIn(412, 303, 8);
    } else if (currentScene == 153 || currentScene == 152) {
        playerActor.state = 1;
    }
    wakeRoomFlickerTime =
        ClockPlus(0x6000 + static_cast<int32_t>((static_cast<uint32_t>(gameClock) << 4) & 0x3F000));
    wakeRoomSphereBuzzTime = ClockPlus(0x8000);
    wakeRoomLampDarkTime = NextDeadline(0x3333, 0x8000);
    PlaySoundEffect(baseHumSound, necklaceNoiseLevel != 0 ? -2000 : -1000, -1, soundUnchanged, -1);
}

int32_t Scene101() {
    // keepHeldItem is cleared every frame, so it stays set only during frames in which CardAtSlot
    // runs.
    keepHeldItem = 0;
    StepSphere();
    StepConsole();
    StepLights();
    RunCaseWindow();
    RunAlienWindow();
    RunHumanWindow();
    StepNoise();
    // Arrivals are handled before new hotspot clicks, so an action that just finished can clear
    // walkAction before another walk is set.
    RunArrival();
    RunHotspots();
    DrawOwnLines(roomLines);
    // The opening box stays up until the first left or right click, help page or drag.
    if (leftClickCount == 0 && rightClickCount == 0 && helpPage == 0 && dragState == 0)
        ShowTextBox(10320, 10240, openingText);
    // The base hum is quieter while the collar's noise level is above 1.
    StepBaseHum(necklaceNoiseLevel > 1 ? -2000 : -1000, 0);
    StepRoomLight();
    return 0;
}
