// Scene 116, the engraving chamber: the floating stone that becomes a plate of symbols at the
// hero's touch, the diagram he takes from it (the STONE PLATE), the push that moves the plate
// and uncovers the TILES, and the engraving that opens the colour-tile close-up (scene 118).
#include "engine/display_list.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/tile_puzzle_words.h"

#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// The walk-point list that EnterScene116 hands to SetWalkArea.
constexpr uint16_t walkPoints[] = {445, 393, 0, 0};

// At plateHidden the plate is not drawn, because StepRoom draws it only at frame 0 or above. A
// push past plateMoved finishes and uncovers the TILES. From pointOfNoReturn on, releasing the
// button no longer sends the plate back.
constexpr int32_t stoneAtRest = 30, plateHidden = -1, plateMoved = 68, pointOfNoReturn = 54;
// The hand runs from frame 12 to 46. Frame 40 is the moment of contact, and holding the button
// rewinds 41 to 40 so the hand stays on the object.
constexpr int32_t touchFirst = 12, touchContactFrame = 40, touchLast = 46;
// The stone, the reforming plate and the symbol plate all draw at this one depth.
constexpr int32_t plateDepth = 381;

constexpr OwnLine roomLines[] = {
    {6, "Another energized circle|in the wall."},
    {31, "A weird stone, floating|all by itself."},
    {32, "The stone turned into a plate|with a diagram on it!"},
    {33, "I've seen this diagram before.|Somewhere..."},
    {34, "An energy flow runs into my hand.|It pushed back."},
    {36, "The flow is stronger now.|I need to hold on longer."},
    {35, "Another metamorphosis!"},
};

void StepMorph() {
    if (stonePlateState != 1) return;
    if (floatingStoneMorph) {
        StepFrames(floatingStoneTimer, 0x888, false, [] {
            ++Stepped(floatingStoneFrame);
            if (floatingStoneFrame == 1) PlaySoundEffect(morphSound, 0, -1, 0, soundOnce);
            if (floatingStoneFrame <= 29) return true;
            floatingStoneFrame = -1;
            floatingStoneMorph = 0;
            SayLineOrDefaultReply(32);
            stonePlateState = 2;
            plateFrame = 0;
            return false;
        });
    }
    if (floatingStoneFrame >= 0)
        AddSprite(plateDepth, floatingStoneSprite, floatingStoneFrame, 0, 0);
}

// After the diagram is taken there is a 0x30000 wait, then frames 9 down to 1 at 0x1111. Reaching
// 0 stops the countdown and shows the plate again. The starting frame 10 is never drawn.
void StepReform() {
    if (plateReformStep != 0) {
        StepFrames(plateReformTimer, 0x1111, false, [] {
            Stepped(plateReformFrame) += Stepped(plateReformStep);
            if (plateReformFrame >= 1) return true;
            plateFrame = 0;
            plateReformStep = 0;
            return false;
        });
    }
    if (plateReformFrame >= 1 && plateReformFrame <= 9)
        AddSprite(plateDepth, plateReformSprite, plateReformFrame, 0, 0);
}

// The push: held past frame 54 it runs on by itself; released before, the plate slips back
// (not in easy mode).
void StepPush() {
    if (stonePlateState != 2 || platePushStep == 0) return;
    StepFrames(platePushTimer, 0x888, false, [] {
        Stepped(plateFrame) += Stepped(platePushStep);
        if (platePushStep == 1) {
            if (plateFrame == 1) PlaySoundEffect(plateMovesSound, 0, -1, 0, soundOnce);
            if (plateFrame == pointOfNoReturn)
                PlaySoundEffect(plateGivesWaySound, 0, -1, -1000, soundOnce);
            if (plateFrame > platePushLimit && plateFrame < pointOfNoReturn && !leftButtonHeld &&
                !easyMode) {
                platePushStep = -1;
                SayLineOrDefaultReply(platePushLimit <= 4 ? 34 : 36);
                PlaySoundEffect(plateMovesSound, soundUnchanged, -1, soundUnchanged,
                                soundStopRewind);
                return false;
            }
        }
        // Past frame 68 the plate has moved for good: state 3 stops StepMorph and StepPush, and
        // hotspot 8 now offers the TILES.
        if (plateFrame > plateMoved) {
            platePushStep = 0;
            stonePlateState = 3;
            SayLineOrDefaultReply(35);
            return false;
        }
        // A slip back ends at frame 0 with the state still 2, so the plate can be pushed again.
        if (plateFrame < 1) {
            platePushStep = 0;
            return false;
        }
        return true;
    });
}

// The hero's hand: it rests on the object while the button is held.
void StepTouch() {
    if (touchFrame == 0) return;
    // Frame 1 is only a request from RunArrival. It becomes frame 12 and marks the hero busy, and
    // his state 0 lets the last line draw the hand in his place.
    if (touchFrame == 1) {
        playerBusy = 1;
        touchFrame = touchFirst;
        touchTimer = ClockPlus(0x1111);
        playerActor.state = 0;
    }
    // Cleared on every call and set only by the step that reaches frame 40. RunArrival runs after
    // StepRoom, so it sees contact on that call alone; with the button held the hand returns to 40
    // each step and contact fires again.
    touchContact = 0;
    StepFrames(touchTimer, 0x1111, true, [] {
        ++Stepped(touchFrame);
        if (touchFrame == touchContactFrame) touchContact = 1;
        if (touchFrame == touchContactFrame + 1 && leftButtonHeld) touchFrame = touchContactFrame;
        if (touchFrame <= touchLast) return true;
        touchFrame = 0;
        playerActor.state = 1;
        // Ending the touch also clears walkAction, so the finished action is not resumed.
        playerBusy = walkAction = 0;
        touchTimer = 0;
        return false;
    });
    if (playerActor.state == 0) DrawInPlayersPlace(touchSprite, touchAlpha, touchFrame);
}

void StepRoom() {
    StepMorph();
    StepReform();
    StepPush();
    if (plateFrame >= 0) AddSprite(plateDepth, symbolPlateSprite, plateFrame, 192, 224);
    StepFrames(chamberGlowTimer, 0x1111, true, [] {
        // The glow cycles 1 to 14. Frame 1 is always drawn at depth 0, with the current frame laid
        // over it at depth 1 from 2 up.
        chamberGlowFrame = chamberGlowFrame >= 14 ? 1 : chamberGlowFrame + 1;
        return true;
    });
    AddSprite(0, chamberGlowSprite, 1, 0, 0);
    if (chamberGlowFrame > 1) AddSprite(1, chamberGlowSprite, chamberGlowFrame, 0, 0);
    StepTouch();
}

// What the hand does when it reaches the object.
void TouchContact(int32_t action) {
    // Runs on every contact step, which repeats while the button is held. The take cases check
    // HandsFree and HasItem, so holding the button cannot give a second item.
    switch (action) {
        case 0x102:
            floatingStoneMorph = 1;
            floatingStoneFrame = 0;
            break;
        case 0x202:
            if (!HandsFree() || HasItem(itemStonePlate)) break;
            PickUpItemFrom(itemStonePlate, 385, 275);
            PlaySoundEffect(diagramTakenSound, 0, -1, 0, soundOnce);
            // Hiding the plate and setting frame 10 with step -1 starts StepReform's delayed
            // countdown back to the plate.
            plateFrame = plateHidden;
            plateReformFrame = 10;
            plateReformStep = -1;
            plateReformTimer = ClockPlus(0x30000);
            SayLineOrDefaultReply(33);
            break;
        case 0x302:
            platePushStep = 1;
            // A limit of 3 becomes 8, and any other value becomes 3.
            platePushLimit = platePushLimit == 3 ? 8 : 3;
            break;
        case 0x106:
            if (!HandsFree() || HasItem(itemTiles109)) break;
            PickUpItemFrom(itemTiles109, 290, 277);
            plateFrame = plateHidden;
            // State 0 makes StepMorph and StepPush return at once, and with the plate hidden
            // hotspot 10 is cleared.
            stonePlateState = 0;
            break;
    }
}

void RunArrival() {
    const int32_t action = ArrivedAction();
    if (action == 0x206) {
        // The engraving needs no touch: once the sixth gesture reports true, the close-up scene
        // 118 is entered.
        if (PlayPlayerGesture1(6, 0x2000)) nextScene = 118;
        return;
    }
    if (action != 0x102 && action != 0x202 && action != 0x302 && action != 0x106) return;
    // Waits until the hero is free, then turns him to facing 5 on this call, and the hand starts
    // on a later call.
    if (IsActorBusy(playerActor)) return;
    if (action == 0x302) dragDisabled = 1;
    if (touchFrame == 0) {
        if (playerActor.facing != 5) {
            TurnPlayerTo(5);
            return;
        }
        touchFrame = 1;
    }
    if (touchContact) TouchContact(action);
}

// The plate counts as owned while carried or once laid, which switches the plate hotspot from
// taking the diagram to pushing.
bool HasStonePlate() {
    return HasItem(itemStonePlate) || stonePlateLaid != 0;
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            cursorHotspot = 0;
            break;
        case 4:
            ShowLabel("RING");
            break;
        case 6:
            ShowLabel("WALL");
            SayLineOnClick(6);
            break;
        case 7:
            cursorShape = cursorArrowRight;
            WalkPlayerOnClick(500, 406, 11);
            break;
        case 8:
            // The TILES hotspot exists only after a completed push.
            if (plateFrame > plateMoved) {
                ShowLabel("TILES");
                WalkToAction(335, 377, 5, 0x106);
            } else {
                cursorHotspot = 0;
            }
            break;
        case 9:
            ShowLabel("ENGRAVING");
            WalkToAction(335, 377, 6, 0x206);
            break;
        case 10:
            // At stone frame 30 this hotspot is the floating stone, and at plate frame 0 it is the
            // symbol plate. At any other frame it is cleared, so the cursor shows nothing while
            // the plate is moving or reforming.
            if (floatingStoneFrame == stoneAtRest) {
                ShowLabel("FLOATING STONE");
                if (WalkToAction(429, 384, 5, 0x102)) SayLineOrDefaultReply(31);
            } else if (plateFrame == 0) {
                ShowLabel("PLATE WITH SYMBOLS");
                if (!HasStonePlate()) {
                    WalkToAction(429, 384, 5, 0x202);
                } else if (!playerBusy && walkAction != 0x302 &&
                           (leftClick || (leftButtonHeld && PlayerInZone(2)))) {
                    // Reached on a click, or in zone 2 just by holding the button, but not while
                    // the hero is busy or a push walk is already pending.
                    WalkPlayerTo(429, 384, 5);
                    walkAction = 0x302;
                }
            } else {
                cursorHotspot = 0;
            }
            break;
    }
}

}  // namespace

void EnterScene116(int32_t) {
    SetWalkArea(-791.291f, 71.805f, -1417.68f, -140.532f, -1381.05f, 147.035f, 140.0f, walkPoints,
                sphereHallPalette.data());
    SetMusicTheme(15);
    // From 115 the hero steps in at 462,398. From 118, walkAction is set to the engraving's 0x206
    // for RunArrival to handle.
    if (currentScene == 115)
        PlacePlayerSteppingIn(462, 398, 4);
    else if (currentScene == 118)
        walkAction = 0x206;
}

int32_t Scene116() {
    // StepRoom must run before RunArrival, so the touchContact set by this frame's hand step is
    // the one read.
    StepRoom();
    // Zone 3 leads back to 115 at once, skipping this frame's arrivals, hotspots and lines.
    if (PlayerInZone(3)) {
        nextScene = 115;
        return 0;
    }
    RunArrival();
    RunHotspots();
    DrawOwnLines(roomLines);
    return 0;
}
