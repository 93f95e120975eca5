/*
 * Runs the ring-lock close-up one frame at a time. RunRingLock lets the player drag the panel,
 * then draws it dark until the glowing lens lights it, or lit with its cover or switch, three
 * sensors and a blinking display. Each ring placed on a sensor writes its colour code (1-4) into a
 * socket story word. When the ring count rises, Evaluate judges a try against targets drawn at the
 * first three-colour try; a full match opens the ring door and can end the laser fight. Blink
 * steps ringLockPhase on a timer. OpenRingLock, CloseRingLock and LeaveRingLockRoom reset the
 * shared ringLock words.
 */
#include "scenes/first/ring_lock.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner_words.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "scenes/first/chapter.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sphere_hall_words.h"

namespace {

// Cursor positions are tested against a 200-pixel square from ringLockX/Y, and the drag clamp
// keeps that square on screen: its right edge is at most 432 + 200 = 632 and its bottom at most
// 272 + 200 = 472.
constexpr int32_t panelSize = 200;
constexpr int32_t panelMaxX = 432, panelMaxY = 272;
constexpr int32_t ringWait = 0x80000;  // 8 s for the next ring
// How long a full match holds its result, and how long the blanked display waits after the sockets
// empty. At the scale of ringWait, where 0x80000 is 8 s, this is 5 s.
constexpr int32_t resultTime = 0x50000;

// Display frames of 109.7.91.
enum : int32_t {
    displayFailure = 5,
    // LitPanel sets the display to the ring count plus 5, so one placed ring shows frame 6 and two
    // show frame 7.
    displayOneRing = 6,
    displayTwoRings = 7,
    displayBlank = 30,
    // ThreeColourTry adds the number of matching sockets, giving frames 31 to 33.
    displayMatches = 30,  // + matches
    switchLightFrame = 4,
    // Each digit is drawn as this frame plus a base-7 digit, so frames 9 to 15.
    digitFrame = 9,  // + 0-6
};

// Indexed 0 left, 1 mid, 2 right, so loops can treat the three story words alike. A socket holds 0
// when empty, otherwise a colour 1-4.
int32_t* const sockets[3] = {&ringLockSocketLeft, &ringLockSocketMid, &ringLockSocketRight};
int32_t* const targets[3] = {&ringLockTargetLeft, &ringLockTargetMid, &ringLockTargetRight};
// Adding the colour gives the ring's sprite frame: a red ring (4) in the mid socket draws frame 21
// + 4 = 25.
constexpr int32_t socketFrameBase[3] = {17, 21, 25};

// Returns 0 when none of the four rings is in the hand, and callers read 0 as "not a ring".
int32_t HeldRingColour() {
    if (Holding(itemRedRing)) return 4;
    if (Holding(itemGreenRing)) return 3;
    if (Holding(itemBlueRing)) return 1;
    if (Holding(itemCyanRing)) return 2;
    return 0;
}

// Draws at windowPartDepth, above the panel picture at windowDepth, relative to the panel's
// top-left corner.
void Part(int32_t frame, int32_t dx = 0, int32_t dy = 0, ResourceNumber sprite = ringLockSprite) {
    AddSprite(windowPartDepth, sprite, frame, ringLockX + dx, ringLockY + dy);
}

// Eats the click so that no later handler in the same frame acts on it.
bool Clicked() {
    if (!leftClick) return false;
    leftClick = 0;
    return true;
}

// ---- Hover and drag.

void HoverAndDrag() {
    const int32_t rx = cursorX - ringLockX, ry = cursorY - ringLockY;
    // Hover is only considered while no panel is being dragged and the cursor is inside the
    // square.
    if (openPanel == 0 && rx >= 0 && rx < panelSize && ry >= 0 && ry < panelSize) {
        const int32_t z = GetZoneAt(ringLockZones, rx, ry);
        if (z > 0) {  // zone 0 leaves the scene's hotspot behind the panel in place
            cursorHotspot = ringLockBase + z;
            ringLockHover = 1;
            cursorShape = heldItem;
            // A press over a live zone starts the drag. The press point becomes the reference for
            // the movement of later frames.
            if (dragState != 0) {
                openPanel = ringLockBase;
                pressX = cursorX;
                pressY = cursorY;
                dragConsumed = 1;
            }
        }
    }
    // While dragging, the panel moves by the cursor's movement since the last frame. For example,
    // at x 100 with the cursor going from 300 to 310, the panel goes to 110, clamped to
    // windowMargin..432. The hotspot is cleared so no label or click acts meanwhile.
    if (openPanel == ringLockBase) {
        cursorHotspot = 0;
        UpdateSentenceLine("DRAG PANEL", redTextRamp, -1);
        ringLockX = std::clamp(ringLockX + cursorX - pressX, windowMargin, panelMaxX);
        ringLockY = std::clamp(ringLockY + cursorY - pressY, windowMargin, panelMaxY);
        pressX = cursorX;
        pressY = cursorY;
        dragConsumed = 1;
    }
}

// ---- The dark panel.

void DarkPanel() {
    // If the lens has left the inventory, the memory of its use is dropped, and the panel stays
    // dark until a lens is held again.
    if (ringLockLensUsed) {
        if (HasItem(itemGlowingLens))
            ringLockLit = 1;  // lit again once the panel opens with the lens owned
        else
            ringLockLensUsed = 0;
    }
    AddSprite(windowDepth, ringLockPanelPicture, 1, ringLockX, ringLockY);
    // The close mark of the dark picture: frame 3 highlights it, and a click closes the panel
    // without sound. The return keeps the PANEL label from showing.
    if (cursorHotspot == ringLockBase + 8) {
        AddSprite(windowPartDepth, ringLockPanelPicture, 3, ringLockX, ringLockY);
        if (Clicked()) CloseRingLock(false);
        return;
    }
    // ringLockHover is cleared each frame by RunRingLock and set only by HoverAndDrag, over a zone
    // above 0.
    if (!ringLockHover) return;
    ShowLabel("PANEL");
    if (!leftClick) return;
    // Using the lens returns it to the inventory and lights the panel. It also remembers the use,
    // so a later opening relights the panel while the lens is owned.
    if (Holding(itemGlowingLens)) {
        leftClick = 0;
        ReturnHeldItem();
        ringLockLensUsed = 1;
        ringLockLit = 1;
        PlaySoundEffect(panelLitSound, 0, -1, 0, soundOnce);
    } else {
        leftClick = 0;
        SayLineOrDefaultReply(91);
    }
}

// ---- The cover and the switch.

void Cover() {
    AddSprite(windowPartDepth, ringLockCoverSprite, ringLockCoverCuts,
              ringLockX + ringLockCoverOffset, ringLockY);
    // The cover hides hotspots 55, 56 and 60, so it answers over any of them.
    if (cursorHotspot != 55 && cursorHotspot != 56 && cursorHotspot != 60) return;
    ShowLabel("COVER");
    if (!Clicked()) return;
    // Each screwdriver click pries the cover left by a random step. Once the offset drops below
    // -9, the cover comes off. A step of 0 plays one of three slip sounds instead of prying.
    if (Holding(itemScrewdriver)) {
        const int32_t d = Random(4);
        Stepped(ringLockCoverOffset) -= d;
        if (ringLockCoverOffset < -9) {
            ringLockCoverOn = 0;
            PlaySoundEffect(coverOffSound, 0, -1, 0, soundOnce);
            SayLine(124);
            return;
        }
        PlaySoundEffect(
            d == 0 ? toolSlipSound + static_cast<ResourceNumber>(Random(3)) : pryingSound, 0, -1, 0,
            soundOnce);
        // The remarks rotate among three lines starting at 121.
        SayLine(121 + NextLineIndex(ringLockCoverRemark, 3));
    } else if (Holding(itemBlade)) {
        PlaySoundEffect(toolSlipSound + static_cast<ResourceNumber>(Random(3)), 0, -1, 0,
                        soundOnce);
        SayLine(130 + ringLockCoverCuts);
        if (ringLockCoverCuts < 5) ringLockCoverCuts++;
    } else {
        SayLineOrDefaultReply(98);
    }
}

// Only reached once the cover is off. Hotspot 55 toggles the switch, while 56 only shows a label.
void Switch() {
    if (ringLockSwitchOn) Part(switchLightFrame);
    if (cursorHotspot == 55) {
        ShowLabel("SWITCH");
        if (Clicked()) {
            ringLockSwitchOn = !ringLockSwitchOn;
            PlaySoundEffect(switchSound, 0, -1, 0, soundOnce);
        }
    } else if (cursorHotspot == 56) {
        ShowLabel("SWITCHES");
    }
}

// ---- The evaluation of a try.

bool RepeatedColour() {
    // True when two filled sockets share a colour. Left 2, mid 0, right 2 gives true; empty
    // sockets never count, so 0, 0, 0 gives false.
    const int32_t l = ringLockSocketLeft, m = ringLockSocketMid, r = ringLockSocketRight;
    return (l != 0 && (l == m || l == r)) || (m != 0 && m == r);
}

// Shows the failure frame in phase 1, so Blink plays the failure sequence. It also counts
// repeated-colour tries for the remarks below.
void RepeatedColourTry() {
    ringLockPhase = 1;
    ringLockResult = displayFailure;
    ringLockDisplay = displayFailure;
    ringLockTimer = 0;
    ++Stepped(ringLockDuplicateCount);
    // Every eighth repeated-colour try names a ring the player still lacks, checked in the order
    // green, cyan, blue. The return skips the fourth-try remark for that try.
    if (ringLockDuplicateCount % 8 == 0) {
        if (!HasItem(itemGreenRing)) return SayLineOrDefaultReply(87);
        if (!HasItem(itemCyanRing)) return SayLineOrDefaultReply(89);
        if (!HasItem(itemBlueRing)) return SayLineOrDefaultReply(88);
    }
    if (ringLockDuplicateCount % 4 == 0) {
        SayLineOrDefaultReply(ringLockRemarkToggle ? 97 : 92);
        ringLockRemarkToggle = !ringLockRemarkToggle;
    }
}

// The red ring is thrown 0x30000 later. If the attempt count is a multiple of four, bumping it
// makes the multiple-of-four test at the end of ThreeColourTry fail for this try.
void ScheduleThrow() {
    redRingThrowTime = ClockPlus(0x30000);
    if (ringLockAttempts % 4 == 0) ++Stepped(ringLockAttempts);  // no hint with the throw
}

// Starts at a socket picked from the clock and checks the three in rotation. The first wrong
// socket picks the line. For example, with the start at 1 and the mid socket wrong with cyan (2),
// the line is 102.
void Hint() {
    const int32_t first = static_cast<int32_t>((static_cast<uint32_t>(gameClock) >> 11) % 3);
    for (int32_t i = 0; i < 3; i++) {
        const int32_t s = (first + i) % 3;
        if (*sockets[s] != *targets[s]) return SayLineOrDefaultReply(100 + *sockets[s]);
    }
}

// Starts the closing sequence of the laser fight: input is locked, the death line is queued
// 0xA0000 ahead, and the held item returns. The music themes are cleared while the alarm piece is
// set in switchMusic. The end sound is timed 0x9000 before the fight's end.
void EndTheFight() {
    sequenceActive = 1;
    inputLocked = 1;
    fightEndTime = ClockPlus(0x20000);
    laserFightMode = 2;
    DieLater(ringDroneDeathLine, 0xA0000);
    ReturnHeldItem();
    inventoryFrozen = 0;
    inventoryPanelState = 0;
    SayLineOrDefaultReply(2);
    queuedMusic = 0;
    switchMusic = static_cast<ResourceNumber>(alarmMusicPiece);
    lastMusicTheme = 0;
    musicTheme = 0;
    fightEndSoundTime = GameTimeAdd(fightEndTime, -0x9000);
}

void ThreeColourTry() {
    // The targets are drawn only while one of them is still 0, so the first three-colour try fixes
    // the order until something resets them.
    if (ringLockTargetLeft == 0 || ringLockTargetMid == 0 || ringLockTargetRight == 0) {
        int32_t order[3];
        DrawRingLockOrder(ringLockSocketLeft, ringLockSocketMid, ringLockSocketRight,
                          static_cast<int32_t>((static_cast<uint32_t>(gameClock) >> 11) % 6),
                          order);
        for (int32_t s = 0; s < 3; s++) *targets[s] = order[s];
    }
    int32_t m = 0;
    for (int32_t s = 0; s < 3; s++) m += *sockets[s] == *targets[s];
    // With no match, the failure frame set by Evaluate stays.
    if (m > 0) ringLockResult = ringLockDisplay = displayMatches + m;
    // A full match holds its frame for resultTime in phase 0. The door only starts opening if its
    // frame is below 2. When Blink next fires, phase 0 closes the door again.
    if (m == 3) {
        ringLockTimer = ClockPlus(resultTime);
        ringLockPhase = 0;
        if (ringDoorFrame < 2) {
            ringDoorStep = 1;
            PlaySoundEffect(doorOpenSound, 0, -1, -10000, soundOnce);
        }
        if (laserFightMode != 0) EndTheFight();
        return;
    }
    ++Stepped(ringLockAttempts);
    // The first two-match try sets the attempt count to 11, so a couple of later failures pass 13.
    // From then on, while redRingState is 0, each failed try reschedules the throw.
    if ((ringLockAttempts <= 13 || redRingState != 0) && m == 2) {
        if (++Stepped(ringLockTwoMatchCount) == 1) ringLockAttempts = 11;
        if (redRingState == 0) ScheduleThrow();
    }
    if (ringLockAttempts > 13 && redRingState == 0) ScheduleThrow();
    // Every fourth counted failure gives a hint, unless ScheduleThrow has just moved the count off
    // the multiple.
    if (ringLockAttempts % 4 == 0) Hint();
}

// LitPanel calls this only in phase 0 or 5, and before it updates the display. Comparing the
// current count n with the display therefore sees a change since the last frame. For example,
// placing the third ring while the display shows frame 7 starts a full try. Two rings are judged
// at once only when they repeat a colour.
void Evaluate(int32_t n) {
    if (n > 0) ringLockPhase = 0;
    if (n == 2 && ringLockDisplay == displayOneRing && RepeatedColour()) {
        RepeatedColourTry();
    } else if (n == 3 && ringLockDisplay == displayTwoRings) {
        ringLockTimer = 0;
        ringLockPhase = 1;
        ringLockResult = ringLockDisplay = displayFailure;
        if (RepeatedColour())
            RepeatedColourTry();
        else
            ThreeColourTry();
    }
}

// ---- The display.

void EmptySockets() {
    for (int32_t* s : sockets) *s = 0;
}

// A state machine run each time ringLockTimer passes, re-armed 0x4000 later. Phase 0 (the timeout
// of a ring wait or of a full match) shows failure and closes an open door. A failed try then
// runs: 1 show with a beep, 2 blank, 3 show with a beep, 4 blank and empty the sockets with a
// resultTime wait, then 5 clear the display and return to 0.
void Blink() {
    if (ringLockDisplay == 0 || GameTimeDiff(gameClock, ringLockTimer) <= 0) return;
    ringLockTimer = ClockPlus(0x4000);
    switch (ringLockPhase) {
        case 0:
            ringLockResult = displayFailure;
            if (ringDoorFrame > 1 && ringDoorStep != -1) {
                ringDoorStep = -1;
                PlaySoundEffect(doorCloseSound, 0, -1, -10000, soundOnce);
            }
            [[fallthrough]];
        case 1:
        case 3:
            ringLockDisplay = ringLockResult;
            if (ringLockResult == displayFailure)
                PlaySoundEffect(failureBeepSound, 0, -1, 0, soundOnce);
            ++Stepped(ringLockPhase);
            break;
        case 4:
            ringLockTimer = ClockPlus(resultTime);
            EmptySockets();
            [[fallthrough]];
        case 2:
            ++Stepped(ringLockPhase);
            ringLockDisplay = displayBlank;
            break;
        default:
            ringLockDisplay = 0;
            ringLockPhase = 0;
            break;
    }
}

// The time left until ringLockTimer, in units of 0x200, is written in base 7, least significant
// digit first, at x 100 to 130. For example, 0x4000 left gives 32, which is drawn as digits 4 and
// 4, frames 13 and 13. Two more digits show display plus switch, and the phase, each mod 7.
void DrawDisplay() {
    if (ringLockDisplay == 0) return;
    Part(ringLockDisplay);
    int32_t t = std::max(GameTimeDiff(ringLockTimer, gameClock), 0) >> 9;
    for (int32_t k = 0; k < 4; k++) {
        Part(digitFrame + t % 7, 100 + 10 * k, 100);
        t /= 7;
        if (t < 1) break;
    }
    Part(digitFrame + (ringLockDisplay + ringLockSwitchOn) % 7, 145, 100);
    Part(digitFrame + ringLockPhase % 7, 155, 100);
}

// ---- The sensors.

void Sensor(int32_t s, const char* label) {
    ShowLabel(label);
    if (!leftClick) return;
    const int32_t colour = HeldRingColour();
    if (colour == 0) {
        SayLineOnClick(94);
        return;
    }
    leftClick = 0;
    if (*sockets[s] != 0) return;
    *sockets[s] = colour;  // the ring stays in the hand
    // The right socket is accepted here, but LitPanel clears it every frame while the switch is
    // on. So no sound or wait follows, and every fourth such try draws remark 93.
    if (s == 2 && ringLockSwitchOn) {
        if (++Stepped(ringLockDeadSensorCount) % 4 == 0) SayLineOrDefaultReply(93);
        return;
    }
    PlaySoundEffect(ringPlacedSound, 0, -1, 0, soundOnce);
    // Each accepted ring restarts the wait before Blink declares the try failed.
    ringLockTimer = ClockPlus(ringWait);
}

void LitPanelHotspots() {
    switch (cursorHotspot) {
        case 51:
            return Sensor(2, "RIGHT SENSOR");
        case 52:
            return Sensor(1, "MID SENSOR");
        case 54:
            return Sensor(0, "LEFT SENSOR");
        case 53:
            ShowLabel("EXIT");
            // The zone test in RunRingLock then closes the panel with its sound.
            if (Clicked()) playerActor.zone = 0;  // the closing test below closes it
            return;
        case 57:
            ShowLabel("SCREEN");
            SayLineOnClick(95 + (broadcastSeen ? 1 : 0));
            return;
        case 58:
            AddSprite(windowPartDepth, ringLockPanelPicture, 4, ringLockX, ringLockY);
            if (Clicked()) CloseRingLock(false);
            return;
        default:
            return;
    }
}

// Hotspots run last, so a ring placed this frame is counted on the next frame, after the display
// has already shown the previous count. That one-frame lag is what Evaluate relies on.
void LitPanel() {
    AddSprite(windowDepth, ringLockPanelPicture, 2, ringLockX, ringLockY);
    if (ringLockCoverOn)
        Cover();
    else
        Switch();
    if (ringLockSwitchOn) ringLockSocketRight = 0;  // the dead sensor holds nothing
    for (int32_t s = 0; s < 3; s++)
        if (*sockets[s] != 0) Part(socketFrameBase[s] + *sockets[s]);
    const int32_t n =
        (ringLockSocketLeft != 0) + (ringLockSocketMid != 0) + (ringLockSocketRight != 0);
    // This is captured before Evaluate, which may move the phase to 1.
    const bool evaluated = ringLockPhase == 0 || ringLockPhase == 5;
    if (evaluated) Evaluate(n);
    // The phase is tested again after Evaluate, so a try that has just started the failure
    // sequence keeps its failure frame instead of being overwritten with the ring-count frame.
    if ((n == 1 || n == 2) && evaluated && (ringLockPhase == 0 || ringLockPhase == 5))
        ringLockDisplay = n + 5;
    Blink();
    DrawDisplay();
    if (HeldRingColour() != 0) noUseCountdown = 0;
    LitPanelHotspots();
}

}  // namespace

// k is the smallest of colours 1-3 missing from the sockets, or red (4) when all three are
// present. Each table row keeps one socket's colour in place and puts k in another slot. With
// three distinct colours, the first try therefore scores exactly one match. For example, sockets
// 4, 1, 2 give k = 3, and j = 0 gives targets 1, 3, 2.
void DrawRingLockOrder(int32_t left, int32_t mid, int32_t right, int32_t j, int32_t out[3]) {
    int32_t k = 4;
    for (int32_t c = 3; c >= 1; c--)
        if (c != left && c != mid && c != right) k = c;
    const int32_t table[6][3] = {
        {mid, k, right}, {left, right, k}, {left, k, mid},
        {k, mid, left},  {right, mid, k},  {k, left, right},
    };
    for (int32_t s = 0; s < 3; s++) out[s] = table[j][s];
}

// The open sound plays only when the panel is not already open. An idle panel (phase 0) is reset
// with empty sockets and a blank display, while a running blink sequence carries on.
void OpenRingLock(bool litByLens) {
    if (!ringLockOpen) PlaySoundEffect(closeUpCloseSound, 0, -1, 0, soundOnce);
    ringLockOpen = 1;
    inventoryFrozen = 1;
    if (ringLockPhase < 1) {
        ringLockDisplay = 0;
        EmptySockets();
        ringLockPhase = 0;
    }
    if (litByLens && Holding(itemGlowingLens) && !ringLockLit) {
        ReturnHeldItem();
        ringLockLensUsed = 1;
        ringLockLit = 1;
        PlaySoundEffect(panelLitSound, 0, -1, 0, soundOnce);
    }
    walkAction = 0;
}

// Sockets are kept, but with the phase at 0 the next OpenRingLock empties them.
void CloseRingLock(bool sound) {
    ringLockPhase = 0;
    ringLockDisplay = 0;
    inventoryFrozen = 0;
    ringLockLit = 0;
    ringLockOpen = 0;
    if (sound) PlaySoundEffect(closeUpCloseSound, 0, -1, 0, soundOnce);
}

// inventoryFrozen is set every frame. The zone test comes last, so leaving zone 5 for any reason,
// such as the exit hotspot setting zone 0, closes the panel.
void RunRingLock() {
    inventoryFrozen = 1;
    ringLockHover = 0;
    inputActivity = 1;
    HoverAndDrag();
    if (broadcastSeen) Part(1, 0, 0, ringLockOverlaySprite);
    if (!ringLockLit)
        DarkPanel();
    else
        LitPanel();
    if (ringLockOpen && playerActor.zone != 5) CloseRingLock(true);
}

// The same reset as CloseRingLock, without sound and with the sockets emptied. The scene argument
// is ignored.
int32_t LeaveRingLockRoom(int32_t) {
    ringLockDisplay = 0;
    inventoryFrozen = 0;
    ringLockLit = 0;
    ringLockOpen = 0;
    EmptySockets();
    ringLockPhase = 0;
    return 0;
}
