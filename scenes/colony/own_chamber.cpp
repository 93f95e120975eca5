// Scene 351, the hero's own chamber: the bed, where the first rest ends in a film and later
// ones behind a black screen, and the cabinet behind the colony's locker, which holds the TILES
// and answers only to the hero who owns the NOTEBOOK with its key.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/own_chamber_words.h"

#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Cabinet door sprite, passed to StepCabinetDoor each frame with the cabinet's frame, motion and
// time words.
constexpr ResourceNumber cabinetSprite = MakeResourceNumber(351, rtSprite, 1);
constexpr ResourceNumber lockerTiles = MakeResourceNumber(351, rtSprite, 21);
constexpr int32_t corridor = 350;
// Film number passed to PlayCutscene when the first rest's fade-out reaches 0.
constexpr int32_t restFilm = 16;

// Own lines keyed by number: 41 and 42 come from the open cabinet, and 260 comes from the locker
// without the NOTEBOOK.
constexpr OwnLine lines[] = {
    {41, "I close the cabinet."},
    {42, "Strange tiles...|RITA should know what they are for."},
    {260, "Without the key it's next to impossible."},
};

constexpr const char* restNarration = "I lie down and rest for a while.";

bool DoneWithoutNotebook() {
    if (HasItem(itemNotebook153)) return false;
    SayLine(260);
    return true;
}

// The locker's opened hook. It starts the cabinet door only while its frame is below 2, so a door
// already moving or open is not restarted.
void CabinetOpened() {
    if (ownChamberCabinetFrame < 2) ownChamberCabinetMotion = 1;
}

// The chamber's locker: its state words are the ownChamberLocker ones, its tiles are sprite 21,
// and itemNotebook153 is its key item.
const Locker cabinetLocker{
    .cells = ownChamberLockerCells,
    .words = {&ownChamberLockerOpen, &ownChamberLockerSetUp, &ownChamberLockerScrambleSlidesLeft,
              &ownChamberLockerAnimationTime, &ownChamberLockerRotatingCell,
              &ownChamberLockerRotationFrame, &ownChamberLockerSlidingCell, &ownChamberLockerHoleX,
              &ownChamberLockerHoleY, &ownChamberLockerPanelX, &ownChamberLockerPanelY,
              &ownChamberLockerLastRandomClick},
    .combination = 2,
    .base = 50,
    .tileSprite = lockerTiles,
    .litEntry = 10,
    .closeZone = 0,
    .keyItem = itemNotebook153,
    .refusalLine = 260,
    .opened = CabinetOpened,
    .doneAnswer = DoneWithoutNotebook,
};

void EnterScene351(int32_t) {
    SetMusicTheme(savedMusicTheme);
    playerActor.state = 0;
}

int32_t LeaveScene351(int32_t) {
    // Clearing the open flag means a later visit starts with the locker close-up shut.
    ownChamberLockerOpen = 0;
    return 0;
}

// False when the film starts and the frame ends there.
bool Rest() {
    // Steps 1 and 2 handle the later rests: a fade with a hold, the narration shown while the hold
    // lasts, then step 0. Steps 11 and 12 handle the first rest: a plain fade, then the film once
    // fadeOutStep reaches 0.
    switch (ownChamberRestStep) {
        case 1:
            StartFadeOutInHold(0x8000, 0x50000);
            ownChamberRestStep = 2;
            break;
        case 2:
            if (fadeOutStep != 0) break;
            if (fadeHoldTime != 0) {
                textBoxStyle = 1;
                ShowTextBox(10320, 10240, restNarration);
            } else {
                ownChamberRestStep = 0;
            }
            break;
        case 11:
            StartFadeOutIn(0x8000);
            ownChamberRestStep = 12;
            break;
        case 12:
            if (fadeOutStep == 0) {
                ownChamberRestStep = 0;
                PlayCutscene(restFilm);
                // Returning false makes Scene351 end the frame at once, so nothing else is drawn
                // or handled while the film starts.
                return false;
            }
            break;
        default:
            break;
    }
    return true;
}

void OpenLocker() {
    // Consumes the click so no other handler acts on it this frame.
    if (!leftClick) return;
    leftClick = 0;
    ownChamberLockerOpen = 1;
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            cursorShape = cursorArrowDown;
            if (leftClick) nextScene = corridor;
            break;
        case 4:
            ShowLabel("CABINET");
            // Up to frame 10 a click goes to the locker; above 10 clicks act on the cabinet's
            // contents.
            if (ownChamberCabinetFrame <= 10) {
                OpenLocker();
            } else if (leftClick) {
                leftClick = 0;
                if (ownChamberTilesTaken == 0) {
                    SayLine(42);
                    TakeItemInHand(itemTiles150);
                    ownChamberTilesTaken = 1;
                } else {
                    SayLine(41);
                    ownChamberCabinetMotion = -1;
                }
            }
            break;
        case 10:
            ShowLabel("CABINET LOCK");
            OpenLocker();
            break;
        case 5:
            ShowLabel("BED");
            if (leftClick) {
                leftClick = 0;
                // Only the first rest sets the count, so the film plays once. Every later click on
                // the bed takes the fade-and-narration path from step 1.
                if (ownChamberRestCount == 0) {
                    ownChamberRestCount = 1;
                    ownChamberRestStep = 11;
                } else {
                    ownChamberRestStep = 1;
                }
            }
            break;
        case 19:
            ShowLabel("VENTILATION GRATE");
            break;
        case 6:
        case 8:
            // Zones 6 and 8 are set to -1 so they show no label and take no click.
            cursorHotspot = -1;
            break;
        default:
            break;
    }
}

int32_t Scene351() {
    // Rest runs first so that the film's frame can return before the door, locker and hotspots are
    // handled.
    if (!Rest()) return 0;
    StepCabinetDoor(ownChamberCabinetFrame, ownChamberCabinetMotion, ownChamberCabinetTime,
                    cabinetSprite);
    RunLockerCloseUp(cabinetLocker);
    DrawOwnLines(lines);
    Hotspots();
    return 0;
}

}  // namespace

void RegisterOwnChamberScene(SceneRegistry& registry) {
    RegisterScene(registry, 351, EnterScene351, Scene351, LeaveScene351);
}
