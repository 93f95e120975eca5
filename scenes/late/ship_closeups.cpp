/*
 * Runs three close-up windows of the ship: a card slot, a one-button panel and an elevator call
 * panel. A scene opens one with OpenCardSlot, OpenButtonPanel or OpenCallPanel, passing the word
 * that receives 1 on success. ShipChapterTick then runs RunCardSlot, RunButtonPanel and
 * RunCallPanel every frame, and each window closes itself when the game is below the ship's
 * scenes. The slot reads for an even count of quarter-second steps and then accepts a suitable
 * card, the button writes its 1 when pressed, and the call panel hands a request to the elevator
 * machine.
 */
#include "scenes/late/ship_closeups.h"

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/sound.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "scenes/late/ship_chapter.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "scenes/shared/idioms.h"

#include "items/inventory_objects_words.h"
#include "scenes/late/deck_words.h"

namespace {

constexpr ResourceNumber ShipSound(uint32_t n) {
    return MakeResourceNumber(500, 8, n);
}
constexpr ResourceNumber slotOpenedSound = ShipSound(3);
constexpr ResourceNumber firstBeep = ShipSound(4);
constexpr ResourceNumber acceptedSound = ShipSound(7);

constexpr int32_t lampDepth = 10112;  // the reading lamp, the pressed button or call
constexpr int32_t slotAccepted = 10;
constexpr int32_t readStep = 16384;    // 1/4 s
constexpr int32_t buttonHold = 32768;  // 1/2 s
constexpr int32_t firstShipScene = 500;

// The left 82 pixels are zone 1 and the rest zone 2; the vertical position is not used.
int32_t ButtonZone(int32_t rx, int32_t) {
    return rx < 82 ? 1 : 2;
}

const CloseUpWindow cardSlot{.open = &slotPanelState,
                             .x = &slotPanelX,
                             .y = &slotPanelY,
                             .width = 86,
                             .height = 163,
                             .base = 510,
                             .picture = MakeResourceNumber(0, 7, 30501),
                             .zoneMap = MakeResourceNumber(0, 4, 30501),
                             .dragLabelKind = 0};
const CloseUpWindow buttonPanel{.open = &buttonPanelOpen,
                                .x = &buttonPanelX,
                                .y = &buttonPanelY,
                                .width = 120,
                                .height = 32,
                                .base = 530,
                                .picture = MakeResourceNumber(0, 7, 30503),
                                .dragLabelKind = 0,
                                .standardPointer = true};
const CloseUpWindow callPanel{.open = &callPanelOpen,
                              .x = &callPanelX,
                              .y = &callPanelY,
                              .width = 157,
                              .height = 32,
                              .base = 520,
                              .picture = MakeResourceNumber(0, 7, 30502),
                              .zoneMap = MakeResourceNumber(0, 4, 30502),
                              .dragLabelKind = 0,
                              .standardPointer = true};

// Shown at all: below the ship's scenes a close-up closes itself.
bool Shown(const CloseUpWindow& w) {
    if (*w.open == 0) return false;
    if (currentScene >= firstShipScene) return true;
    // Closing here means a window left open when the player leaves the ship is not shown again on
    // return.
    CloseWindow(w);
    return false;
}

// Hover, drag and the panel's picture.
void FrameOf(const CloseUpWindow& w, int32_t (*zone)(int32_t, int32_t) = nullptr) {
    UpdateCloseUpWindow(w, zone);
    DrawWindowPicture(w, 0);
}

bool Clicked(int32_t hotspot) {
    if (cursorHotspot != hotspot || leftClick == 0) return false;
    leftClick = 0;
    return true;
}

bool CardHeld() {
    return Holding(itemStdCard) || Holding(itemSecCard);
}

// The deck's cockpit and life-support doors take the SEC.CARD only.
bool CardAccepted() {
    // The SEC.CARD opens any door; the standard card is refused only when the flag pointer is a
    // cockpit or life-support door word.
    if (Holding(itemSecCard)) return true;
    if (!Holding(itemStdCard)) return false;
    return panelActionFlagPtr != &deckCockpitDoorDir &&
           panelActionFlagPtr != &deckLifeSupportDoorDir;
}

void PlayFromPanel(ResourceNumber sound) {
    PlaySoundEffect(sound, 0, -1, PanFromScreenX(slotPanelX), soundOnce);
}

void StepReading() {
    // One step per quarter second. Odd counts beep, choosing the sound by (count / 2) % 3: with a
    // count of 4, the step to 3 plays firstBeep + 1 and the step to 1 plays firstBeep. At 0, a
    // refused card leaves the slot idle, and an accepted card sets the count to 10, writes the
    // flag and plays the accepted sound.
    if (GameTimeDiff(gameClock, slotStepTime) <= 0) return;
    slotReadCount--;
    slotStepTime = GameTimeAdd(gameClock, readStep);
    if (slotReadCount % 2 != 0)
        PlayFromPanel(firstBeep + static_cast<ResourceNumber>((slotReadCount / 2) % 3));
    if (slotReadCount == 0 && CardAccepted()) {
        slotReadCount = slotAccepted;
        *panelActionFlagPtr = 1;
        PlayFromPanel(acceptedSound);
    }
}

}  // namespace

void OpenCardSlot(int32_t x, int32_t y, int32_t* flag) {
    // State 2 makes RunCardSlot play the opening sound once and then switch to 1.
    panelActionFlagPtr = flag;
    slotPanelX = x;
    slotPanelY = y;
    slotReadCount = 0;
    slotPanelState = 2;
}

void OpenButtonPanel(int32_t x, int32_t y, int32_t* flag) {
    panelActionFlagPtr = flag;
    buttonPanelX = x;
    buttonPanelY = y;
    buttonPressed = 0;
    buttonPanelOpen = 1;
}

void OpenCallPanel(int32_t x, int32_t y, int32_t* flag) {
    // Aims the arrival flag, so Arrive writes its 1 into this door's word.
    elevatorArrivalFlagPtr = flag;
    callPanelX = x;
    callPanelY = y;
    callPanelOpen = 1;
}

void RunCardSlot() {
    if (!Shown(cardSlot)) return;
    FrameOf(cardSlot);
    if (slotPanelState == 2) {
        PlayFromPanel(slotOpenedSound);
        slotPanelState = 1;
    }
    // Counts above 9 mark an accepted card: part 3 is drawn and the reading stops. Counts 1 to 9
    // blink the lamp on odd values.
    if (slotReadCount > 9) {
        DrawWindowPart(cardSlot, 3);
    } else if (slotReadCount > 0) {
        if (slotReadCount % 2 != 0)
            AddSprite(lampDepth, cardSlot.picture, 2, slotPanelX, slotPanelY);
        StepReading();
    }
    if (HandleCloseZone(cardSlot, 513, 1)) return;
    if (cursorHotspot == 512) {
        ShowLabel("SLOT");
        if (Clicked(512)) {
            if (CardHeld()) SayLine(0);
            // A click starts a reading only while the slot is idle, with a count of 4 or 6 steps.
            if (slotReadCount == 0) slotReadCount = 4 + 2 * Random(2);
        }
    }
}

void RunButtonPanel() {
    if (!Shown(buttonPanel)) return;
    FrameOf(buttonPanel, ButtonZone);
    // The lamp stays lit for buttonHold after a press, then the whole panel closes; the flag was
    // already written at the press.
    if (buttonPressed != 0) {
        AddSprite(lampDepth, buttonPanel.picture, 2, buttonPanelX, buttonPanelY);
        if (GameTimeDiff(gameClock, buttonReleaseTime) > 0) {
            buttonPressed = 0;
            buttonPanelOpen = 0;
        }
    }
    if (HandleCloseZone(buttonPanel, 532, 1)) return;
    if (cursorHotspot == 531) {
        ShowLabel("BUTTON");
        if (Clicked(531) && buttonPressed == 0) {
            buttonReleaseTime = GameTimeAdd(gameClock, buttonHold);
            buttonPressed = 1;
            *panelActionFlagPtr = 1;
        }
    }
}

void RunCallPanel() {
    if (!Shown(callPanel)) return;
    FrameOf(callPanel);
    // Part 3 is lit while the elevator is busy, and the panel closes itself in the frame the
    // elevator goes from busy back to idle.
    if (elevatorState != 0) AddSprite(windowDepth, callPanel.picture, 3, callPanelX, callPanelY);
    if (elevatorState == 0 && previousElevatorState != 0) callPanelOpen = 0;
    if (HandleCloseZone(callPanel, 522, 1)) return;
    if (cursorHotspot != 521) return;
    if (leftButtonHeld != 0) AddSprite(lampDepth, callPanel.picture, 2, callPanelX, callPanelY);
    if (elevatorState != 0 || !Clicked(521)) return;
    // In phase 5, a click clears the search step first. While a search step runs, a press only
    // sets state 2. Otherwise the elevator is called to this scene, asking the computer (0x66) in
    // phase 5 and going straight to a request (0x65) in any other phase.
    if (shipPhase == 5) shipEventStep = 0;
    if (shipEventStep != 0) {
        elevatorState = 2;
    } else {
        elevatorTarget = currentScene;
        elevatorState = shipPhase == 5 ? 0x66 : 0x65;
    }
}
