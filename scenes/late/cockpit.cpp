// Scene 504: the ship's cockpit. Five consoles and the main screen to look at, two console
// animations, and the first crewman's two passages: the gas-leak alarm and the crew's call.
#include "scenes/late/ship_consoles.h"

#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/walk_area.h"
#include "scenes/late/cockpit_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/ship_door.h"

#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// The ship ambience resource. EnterScene504 starts it and LeaveScene504 hands the same number to
// RunOutShipAmbience, so both ends refer to one sound.
constexpr ResourceNumber ambience = MakeResourceNumber(504, 8, 1);
// The console loop sprite, drawn by RunConsoleLoop at frames 1 to 60.
constexpr ResourceNumber loopSprite = MakeResourceNumber(504, 7, 1);
// The main display sprite, drawn by RunDisplay at frames 1 to 38.
constexpr ResourceNumber displaySprite = MakeResourceNumber(504, 7, 2);

// Step 104 of the alarm writes this to gameOverLine once its deadline passes.
constexpr int32_t gasLeakLine = 0x10012B;
// The deck scene. The exit hotspot's action 8 and the end of the crew's call both go to it, and
// EnterScene504 checks it to decide whether the player steps in at the door.
constexpr int32_t deckScene = 503;

// Our own colours for the cockpit's figures.
ActorPalette cockpitPalette = MakeActorPalette(28, 36, 18);

constexpr uint16_t walkPoints[] = {335, 325, 426, 295, 547, 350, 0, 0};

constexpr OwnLine cockpitLines[] = {
    {1, "Err. Console-1."}, {2, "Err. Console-2."}, {3, "Err. Console-3."},
    {4, "Err. Console-4."}, {5, "Err. Console-5."}, {6, "Interstellar landscape."},
};

// True once gameClock has reached or passed cockpitSequenceTime, so a deadline that is exactly due
// already counts.
bool Due() {
    return GameTimeDiff(gameClock, cockpitSequenceTime) >= 0;
}
// The deadline is measured from the current clock. For example, Next(102, 3 * oneSecond / 2) makes
// step 102 wait one and a half seconds from this frame.
void Next(int32_t step, int32_t units) {
    cockpitSequenceTime = GameTimeAdd(gameClock, units);
    cockpitSequence = step;
}

// The state machine runs one case per frame. Steps 100 to 104 are the gas-leak alarm and 220 to
// 222 are the crew's call. Each step waits either on Due or on the actor's zone, and it arms the
// next deadline only when it advances.
void RunSequence() {
    switch (cockpitSequence) {
        case 100:
            // Input is locked again on every frame of step 100, and only in this step.
            inputLocked = 1;
            if (!Due()) break;
            // This is CONSOLE-2's walk spot and facing from the consoles table.
            WalkActorTo(shipActor1, 223, 348, 3);
            cockpitSequence = 101;
            break;
        case 101:
            SpeakAsShipActor1("Gas leak?!");
            // The line is spoken on every frame of this step. The 1.5 s timer is armed only once
            // the crewman stands in zone 1, so a slow walk lengthens the step.
            if (shipActor1.zone == 1) Next(102, 3 * oneSecond / 2);
            break;
        case 102:
            SpeakAsShipActor1("Hmm..");
            // This step's deadline was armed by step 101. Once it passes, the alert waits two and
            // a half seconds.
            if (Due()) Next(103, 5 * oneSecond / 2);
            break;
        case 103:
            SpeakAsShipActor1("ALL PERSONNEL - FULL ALERT!!");
            if (!Due()) break;
            Next(104, 3 * oneSecond / 2);
            // This is the door spot used by the exit hotspot and by PlacePlayerSteppingIn.
            WalkActorTo(shipActor1, 504, 397, 10);
            break;
        case 104:
            // Step 104 never changes cockpitSequence. Once due, it writes gameOverLine again on
            // every later frame.
            if (Due()) gameOverLine = gasLeakLine;
            break;
        // EnterScene504 arms this first second. Then the step waits another second before the
        // line.
        case 220:
            if (Due()) Next(221, oneSecond);
            break;
        case 221:
            SpeakAsShipActor1("Everything set...");
            if (!Due()) break;
            Next(222, 7 * oneSecond / 2);
            WalkActorTo(shipActor1, 504, 397, 10);
            break;
        case 222:
            if (!Due()) break;
            // deckSequence is set before the scene changes, and cockpitSequence is cleared, so a
            // later entry to the cockpit does not replay the call.
            nextScene = deckScene;
            deckSequence = 230;
            cockpitSequence = 0;
            break;
        // Step 0 and every unlisted value leave the cockpit idle.
        default:
            break;
    }
}

// The consoles' loop: 1-60, then a pause of 1 to 3 s.
void RunConsoleLoop() {
    Stepped(cockpitLoopFrame);
    // The callback advances one frame per step. After frame 60 it wraps to 1, pushes
    // cockpitLoopTime ahead by oneSecond plus a RandomMixed amount, and returns false.
    StepFrames(cockpitLoopTime, step15th, true, [] {
        if (++cockpitLoopFrame <= 60) return true;
        cockpitLoopFrame = 1;
        cockpitLoopTime = GameTimeAdd(gameClock, oneSecond + RandomMixed(131072));
        return false;
    });
    AddSprite(0, loopSprite, cockpitLoopFrame, 0, 0);
}

// The display: 1-38, holding at some frames.
void RunDisplay() {
    Stepped(cockpitDisplayFrame);
    StepFrames(cockpitDisplayTime, step15th, true, [] {
        // Frame 38 wraps to 1.
        if (++cockpitDisplayFrame > 38) cockpitDisplayFrame = 1;
        int32_t hold = 0;
        // Frames 5 to 7 set the next step half a second away, and frames 17, 18, 29 and 38 set it
        // two seconds away. Any other frame returns true and keeps the normal rate. For example,
        // on reaching frame 17, cockpitDisplayTime becomes clock + 2 s.
        switch (cockpitDisplayFrame) {
            case 5:
            case 6:
            case 7:
                hold = oneSecond / 2;
                break;
            case 17:
            case 18:
            case 29:
            case 38:
                hold = 2 * oneSecond;
                break;
            default:
                return true;
        }
        cockpitDisplayTime = GameTimeAdd(gameClock, hold);
        return false;
    });
    AddSprite(0, displaySprite, cockpitDisplayFrame, 0, 0);
}

// ArrivedAction gives the action code of a walk that has arrived, with 0 meaning none. walkAction
// is cleared before the dispatch, so each arrival acts only once.
void RunWalkActions() {
    const int32_t action = ArrivedAction();
    if (action == 0) return;
    walkAction = 0;
    // Codes 1, 3, 4, 5 and 9 come from the consoles table and code 8 from the exit hotspot.
    switch (action) {
        case 1:
            SayLineOrDefaultReply(2);
            break;
        case 3:
            SayLineOrDefaultReply(1);
            break;
        case 4:
            SayLineOrDefaultReply(5);
            break;
        case 5:
            SayLineOrDefaultReply(3);
            break;
        case 8:
            nextScene = deckScene;
            break;
        case 9:
            SayLineOrDefaultReply(4);
            break;
        default:
            break;
    }
}

// A console hotspot: its label, the spot and facing the player walks to, and the action code
// handed to WalkToAction.
struct Console {
    const char* label;
    int32_t x, y, facing, action;
};
// Indexed by hotspot number minus 1.
constexpr Console consoles[] = {
    {"CONSOLE-1", 431, 277, 1, 3}, {"CONSOLE-2", 223, 348, 3, 1}, {"CONSOLE-3", 574, 338, 3, 5},
    {"CONSOLE-4", 303, 315, 3, 9}, {"CONSOLE-5", 464, 279, 1, 4},
};

void RunHotspots() {
    const int32_t h = cursorHotspot;
    if (h >= 1 && h <= 5) {
        const Console& c = consoles[h - 1];
        ShowLabel(c.label);
        WalkToAction(c.x, c.y, c.facing, c.action);
    } else if (h == 6) {
        ShowLabel("MAIN SCREEN");
        if (leftClick != 0) {
            leftClick = 0;
            TurnPlayerTo(3);
            SayLine(6);
        }
    } else if (h == 7) {
        // The exit walks to the door spot 504,397 facing 10. Its action 8 makes RunWalkActions
        // switch to the deck.
        ExitHotspot(cursorArrowDown, 504, 397, 10, 8);
    }
}

}  // namespace

// The sequence value decides the setup. With 100, the first crewman is placed at 372,322 and the
// alarm is armed 1.5 s ahead. With 220, he already stands at CONSOLE-2's spot and the call is
// armed one second ahead. Otherwise the player steps in at the door only when arriving from the
// deck.
void EnterScene504(int32_t) {
    StartShipAmbience(ambience);
    SetWalkArea(-1473.04f, 2476.02f, 9159.63f, -1779.6f, 9435.11f, 1589.09f, 2497.5f, walkPoints,
                cockpitPalette.data());
    SetMusicTheme(savedMusicTheme);
    switch (cockpitSequence) {
        case 100:
            playerActor.state = 0;
            InitActor(shipActor1, 372, 322, 2);
            cockpitSequenceTime = GameTimeAdd(gameClock, 3 * oneSecond / 2);
            break;
        case 220:
            InitActor(shipActor1, 223, 348, 3);
            cockpitSequenceTime = GameTimeAdd(gameClock, oneSecond);
            break;
        default:
            if (currentScene == deckScene) PlacePlayerSteppingIn(504, 397, 4);
            break;
    }
}

int32_t LeaveScene504(int32_t) {
    RunOutShipAmbience(ambience, {});
    return 0;
}

int32_t Scene504() {
    RunSequence();
    RunConsoleLoop();
    RunDisplay();
    RunWalkActions();
    // The partner options are combined as one flag set.
    HandlePartnerHotspot(partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick);
    RunHotspots();
    DrawOwnLines(cockpitLines);
    return 0;
}
