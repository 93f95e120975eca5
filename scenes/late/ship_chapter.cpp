/*
 * Runs the ship chapter's per-frame rules from ShipChapterTick: the phase-3 redirect to level C,
 * the phase-4 search in which the elevator visits levels C, D and E while crewmen walk in, the
 * calls nobody made in phases 5 and 6, the gas-leak and intruder alarms, the scripted fades and
 * the elevator state machine. The steps share words kept elsewhere (shipPhase, elevatorState,
 * elevatorLevel, deadlines counted in gameSeconds) and run in the fixed order of ShipChapterTick,
 * so a later step sees what an earlier one wrote in the same frame. Outcomes are reported by
 * setting gameOverLine, nextScene or a cutscene. The two flag pointers start at shipFlagDummy, so
 * Arrive's write of 1 lands there when no scene has aimed them at a door word.
 */
#include "scenes/late/ship_chapter.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/cockpit_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/elevator_cabin_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/scanner_door_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_closeups.h"
#include "scenes/late/ship_elevator_words.h"

#include "runtime/scene_runner_words.h"

// ResetShipFlagPointers sets this to -1 and aims both flag pointers back at it.
int32_t shipFlagDummy = -1;
int32_t* elevatorArrivalFlagPtr = &shipFlagDummy;
int32_t* panelActionFlagPtr = &shipFlagDummy;

namespace {

// Seconds from now to a saved deadline; a damaged save's extreme deadline counts as far away
// or long past instead of overflowing.
int32_t SecondsLeft(int32_t deadline) {
    // Example: a deadline of INT32_MIN with gameSeconds at 100 gives a difference below INT32_MIN,
    // which the clamp turns into INT32_MIN, so the deadline counts as long past.
    const int64_t left = int64_t{deadline} - gameSeconds;
    return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

}  // namespace

namespace {

constexpr TextColourTable madeAlarmRamp = {0x1020, 0x2040, 0x3880, 0x48A0, 0x58E0, 0x7100,
                                           0x8140, 0x9960, 0xA9A0, 0xC1E0, 0xD200, 0xEA40,
                                           0xFA80, 0xFAC1, 0xFB24, 0xFBA6};

// Sound n of the ship's set; ship_closeups.cpp builds the same numbers with its own copy of this
// function.
constexpr ResourceNumber ShipSound(uint32_t n) {
    return MakeResourceNumber(500, 8, n);
}
constexpr ResourceNumber gasAlarmSound = ShipSound(1);
constexpr ResourceNumber intruderAlarmSound = ShipSound(2);
constexpr ResourceNumber chimeSound = ShipSound(12);
constexpr ResourceNumber startSound = ShipSound(13);
constexpr ResourceNumber travelSound = ShipSound(14);
constexpr ResourceNumber stopSound = ShipSound(15);

constexpr int32_t alarmDepth = 10256;
constexpr int32_t alarmFont = 200;
constexpr int32_t levelC = 501, levelD = 503, levelE = 509;
constexpr int32_t cabinScene = 512, deckScene = 503, scannerScene = 514;

// The elevator's states: 0 is idle. 0x65 is a request that RunElevator turns into a trip, setting
// 1 until Arrive returns to 0. 0x66 asks the computer and becomes 0x67 once a message is set. 2
// and 7 are written by PhantomCalls.
constexpr int32_t elevatorRequested = 0x65;
constexpr int32_t elevatorAskComputer = 0x66;
constexpr int32_t elevatorAwaitComputer = 0x67;
constexpr int32_t elevatorTravelling = 1;
constexpr int32_t elevatorUnasked = 2;
constexpr int32_t elevatorUnaskedPending = 7;

constexpr int32_t gasTrapLine = 0x100132;
constexpr int32_t gasStorageLine = 0x10012b;
constexpr int32_t intruderLine = 0x10012c;
constexpr int32_t searchLostLine = 0x100131;
constexpr int32_t cabinMetCrewLine = 0x100133;
constexpr int32_t gravityLine = 0x100137;

void SwitchOff(ActorRecord& actor) {
    actor.state = 0;
    actor.scene = 0;
}

// An alarm takes the game out of the player's hands.
void LockForAlarm() {
    // Called every frame while an alarm runs. It drops held items, ends any conversation, clears
    // scriptedWalk only if the conversation had set it, and closes the inventory.
    inputLocked = 1;
    cursorMode = -1;
    ReturnHeldItemsNow();
    if (conversation != 0) {
        conversation = 0;
        if (conversationSetScriptedWalk != 0) {
            conversationSetScriptedWalk = 0;
            scriptedWalk = 0;
        }
    }
    inventoryPanelState = 0;
    inventoryEnabled = 0;
    dialogWaiting = 0;
}

void AlarmText(int32_t r, int32_t y, const char* text) {
    // The text shows only on odd seconds, so it blinks. Negative odd values also pass: -3 % 2 is
    // -1, so it shows at -3, and -4 % 2 is 0, so it is hidden at -4.
    if (r % 2 != 0) AddText(alarmDepth, 10320, y, text, alarmFont, shipAlarmRamp);
}

bool Before(int32_t t) {
    // Strictly after: a time set to gameSeconds + 3 reads as passed only once gameSeconds reaches
    // that value plus 1.
    return t < gameSeconds;
}

void PhaseThreeReturn() {
    // In phase 3, a trip under way toward the deck is sent to level C instead, and
    // hibernationSequence is set to 800.
    if (shipPhase == 3 && elevatorState == elevatorTravelling && nextScene == deckScene) {
        sequenceActive = 1;
        hibernationSequence = 800;
        nextScene = levelC;
    }
}

void CallElevator(int32_t level) {
    // Only records the request; RunElevator starts the trip on its next run.
    elevatorTarget = level;
    elevatorState = elevatorRequested;
}

void SearchStep() {
    // The phase-4 search, in steps 1 to 12 with t as their shared timer. Step 1 points the arrival
    // flag at the deck's or landing's door word and waits for it to read -1, then 2 waits for 0.
    // Steps 3 to 9 send the elevator to C, D and E with short waits, bringing a crewman onto the
    // deck or the landing if the player is there. Steps 10 and 11 fail the search unless the
    // player hides in the scanner passage, entered from E. Step 12 sets searchLostLine once its
    // second passes.
    if (shipPhase != 4 || shipEventStep < 1 || shipEventStep > 12) return;
    sequenceActive = 1;
    int32_t& t = shipEventTime;
    switch (shipEventStep) {
        case 1:
            if (currentScene == cabinScene) {
                // Being in the cabin while the elevator stands at level C ends the game with this
                // line.
                if (elevatorLevel == levelC) gameOverLine = cabinMetCrewLine;
                return;
            }
            if (currentScene == deckScene) elevatorArrivalFlagPtr = &deckElevatorDoorDir;
            if (currentScene == levelE) elevatorArrivalFlagPtr = &landingElevatorDoorDir;
            if (*elevatorArrivalFlagPtr == -1) shipEventStep = 2;
            return;
        case 2:
            if (*elevatorArrivalFlagPtr != 0) return;
            CallElevator(levelC);
            shipEventStep = 3;
            return;
        case 3:
            if (elevatorLevel != levelC) return;
            t = gameSeconds + 3;
            shipEventStep = 4;
            return;
        case 4:
            if (!Before(t)) return;
            CallElevator(levelD);
            shipEventStep = 5;
            return;
        case 5:
            if (elevatorLevel != levelD) return;
            t = gameSeconds + 1;
            shipEventStep = 6;
            return;
        case 6:
            if (!Before(t)) return;
            if (currentScene == deckScene) {
                inputLocked = 1;
                InitActor(shipActor2, 260, 266, 11);
                WalkActorTo(shipActor2, 303, 266, 11);
            }
            t = gameSeconds + 1;
            shipEventStep = 7;
            return;
        case 7:
            if (!Before(t)) return;
            if (currentScene == deckScene || currentScene == 513) gameOverLine = searchLostLine;
            CallElevator(levelE);
            shipEventStep = 8;
            return;
        case 8:
            if (elevatorLevel != levelE) return;
            t = gameSeconds + 1;
            shipEventStep = 9;
            return;
        case 9:
            if (!Before(t)) return;
            if (currentScene == levelE) {
                inputLocked = 1;
                InitActor(shipActor1, 626, 391, 6);
                WalkActorTo(shipActor1, 484, 402, 6);
            }
            t = gameSeconds + 1;
            shipEventStep = 10;
            return;
        case 10:
            if (!Before(t)) return;
            shipEventStep = 11;
            t = gameSeconds + 3;
            if (!(currentScene == scannerScene && scannerLeftScene == levelE))
                gameOverLine = searchLostLine;
            return;
        case 11:
            if (currentScene != scannerScene) gameOverLine = searchLostLine;
            if (!Before(t)) return;
            inputLocked = 1;
            InitActor(shipActor1, 85, 331, 0);
            WalkActorTo(shipActor1, 157, 331, -1);
            t = gameSeconds + 1;
            shipEventStep = 12;
            return;
        default:
            if (!Before(t)) return;
            shipEventStep = 0;
            gameOverLine = searchLostLine;
            return;
    }
}

void PhantomCalls() {
    // In phases 5 and 6, once phantomCallTime passes, an idle elevator becomes pending. A pending
    // call is turned into computer message 0x103 only while computerMessage is free, and into
    // 0x102 when shipActor2Post is 2, unless Random(3) returns 0. The next call is set 10 seconds
    // plus Random(5) ahead; while the call is still pending, the time is not moved, so it retries
    // every frame.
    if ((shipPhase != 5 && shipPhase != 6) || phantomCallTime == 0 || !Before(phantomCallTime))
        return;
    if (elevatorState == 0) elevatorState = elevatorUnaskedPending;
    if (computerMessage == 0 && elevatorState == elevatorUnaskedPending) {
        computerMessage = 0x103;
        elevatorState = elevatorUnasked;
        if (shipActor2Post == 2 && Random(3) != 0) computerMessage = 0x102;
    }
    if (elevatorState != elevatorUnaskedPending) phantomCallTime = gameSeconds + 10 + Random(5);
}

void GasLeakAlarm() {
    if (gasLeakDeadline == 0) return;
    // On the deck, a countdown with more than 1 second left is cut to 1 second. Example: 30
    // seconds left, the deadline is set to now + 1, the next check gives 1, and the alarm starts
    // at 0.
    const int32_t r = SecondsLeft(gasLeakDeadline);
    if (r > 1 && currentScene == deckScene) gasLeakDeadline = gameSeconds + 1;
    // More than 5 seconds past, the outcome depends on the phase: phase 4 and up gets the trap
    // line, phases 1 to 3 get the storage line, and phase 0 goes to scene 504 with cockpitSequence
    // 100, once.
    if (r < -5) {
        if (shipPhase >= 4) {
            gameOverLine = gasTrapLine;
        } else if (shipPhase >= 1) {
            gameOverLine = gasStorageLine;
        } else if (cockpitSequence == 0) {
            nextScene = 504;
            cockpitSequence = 100;
        }
    }
    if (r <= 0) {
        if (GetSoundStatus(gasAlarmSound) == 0)
            PlaySoundEffect(gasAlarmSound, 0, -1, 0, soundLooped);
        LockForAlarm();
        AlarmText(r, 25, "GAS LEAK ALARM!!");
    }
}

void IntruderAlarm() {
    if (intruderDeadline == 0) return;
    const int32_t r = SecondsLeft(intruderDeadline);
    // The intruder alarm fails the game and locks input only in phases 0 to 3. Later phases just
    // hear and see it.
    if (r < -5 && shipPhase <= 3) gameOverLine = intruderLine;
    if (r <= 0) {
        if (GetSoundStatus(intruderAlarmSound) == 0) {
            PlaySoundEffect(intruderAlarmSound, 0, -1, 0, soundLooped);
            PlaySoundEffect(intruderAlarmSound, soundUnchanged, -1, -2000, -1);
        }
        if (shipPhase <= 3) LockForAlarm();
        AlarmText(r, 45, "INTRUDER ALARM!!");
    }
    // Fifteen seconds past, the deadline is cleared and the looped sound is stopped, which ends
    // the alarm.
    if (r < -15) {
        intruderDeadline = 0;
        PlaySoundEffect(intruderAlarmSound, soundUnchanged, -1, soundUnchanged, soundStopRewind);
    }
}

// 0x6e and 0x78: the fade to the later scene of the crew's end.
void BeginLateFade(int32_t next) {
    // ResetShipAlarmState sets shipTransition to 0, so the new transition has to be written after
    // it, as the last step.
    ResetShipAlarmState();
    lifeSupportConsoleState = 30;
    StartFadeOutInHold(32768, 327680);
    SetMusicTheme(0);
    shipTransition = next;
}

void FewMinutesLater(int32_t cutscene) {
    // The text shows while the screen holds black; when the fade-out ends, the cutscene plays and
    // the transition ends.
    if (FadeHoldingBlack()) {
        textBoxStyle = 1;
        ShowTextBox(10320, 10240, "FEW MINUTES LATER...");
    }
    if (FadeOutOver()) {
        PlayCutscene(cutscene);
        shipTransition = 0;
    }
}

void ScriptedTransition() {
    // Input stays locked every frame while a transition is set. 0x6e and 0x78 start a fade and
    // move to 0x6f and 0x79, which end in cutscenes 904 and 905. 0x65 switches four actors off and
    // moves to the deck under 0x66, which keeps the cursor and inventory off; nothing in this
    // function clears 0x66. 0x82 resets the chamber's state and plays cutscene 20 in one frame.
    if (shipTransition == 0) return;
    inputLocked = 1;
    switch (shipTransition) {
        case 0x65:
            if (FadeHoldingBlack()) ShowTextBox(10320, 10240, "YOU WAIT");
            if (FadeOutOver()) {
                SwitchOff(shipActor1);
                SwitchOff(shipActor2);
                SwitchOff(playerActor);
                SwitchOff(partnerActor);
                deckSequence = 200;
                shipTransition = 0x66;
                nextScene = deckScene;
            }
            break;
        case 0x66:
            cursorMode = -1;
            ReturnHeldItemsNow();
            inventoryPanelState = 0;
            inventoryEnabled = 0;
            break;
        case 0x6e:
            BeginLateFade(0x6f);
            break;
        case 0x6f:
            FewMinutesLater(904);
            break;
        case 0x78:
            BeginLateFade(0x79);
            break;
        case 0x79:
            FewMinutesLater(905);
            break;
        case 0x82:
            ResetShipAlarmState();
            valveOpen = 0;
            gasTankPlace = 0;
            implantPlace = 0;
            SwitchOff(shipActor1);
            SwitchOff(shipActor2);
            SwitchOff(partnerActor);
            lifeSupportConsoleState = 30;
            PlayCutscene(20);
            shipTransition = 0;
            break;
        default:
            break;
    }
}

void ArrivalChime() {
    // The chime's pan depends on the level: D pans from screen x 288 toward 2000, E plays at 3000
    // with a target of 0, and any other level plays at 0.
    if (elevatorLevel == levelD) {
        nextSoundPanTarget = 2000;
        PlaySoundEffect(chimeSound, 0, -1, PanFromScreenX(288), soundOnce);
    } else if (elevatorLevel == levelE) {
        nextSoundPanTarget = 0;
        PlaySoundEffect(chimeSound, 0, -1, 3000, soundOnce);
    } else {
        PlaySoundEffect(chimeSound, 0, -1, 0, soundOnce);
    }
}

void Arrive() {
    // If the travel loop still plays, the stop sound waits for it and the loop plays once more to
    // finish. If it has stopped, it is rewound and the stop sound waits for the start sound
    // instead.
    if (elevatorTarget != elevatorLevel) {
        if (GetSoundStatus(travelSound) != 0) {
            nextSoundWaitFor = travelSound;
            PlaySoundEffect(stopSound, 0, -1, 0, soundOnce);
            PlaySoundEffect(travelSound, soundUnchanged, -1, soundUnchanged, soundOnce);
        } else {
            PlaySoundEffect(travelSound, soundUnchanged, -1, soundUnchanged, soundStopRewind);
            nextSoundWaitFor = startSound;
            PlaySoundEffect(stopSound, 0, -1, 0, soundOnce);
        }
    }
    elevatorLevel = elevatorTarget;
    // Levels are scene numbers, so the door word gets its 1 and the chime plays only when the car
    // stops at the scene the player is in.
    if (elevatorLevel == currentScene) {
        *elevatorArrivalFlagPtr = 1;
        ArrivalChime();
    }
    elevatorState = 0;
}

}  // namespace

// All zero until ResetShipAlarmRamp copies madeAlarmRamp into it.
TextColourTable shipAlarmRamp = {};

void ResetShipAlarmRamp() {
    std::copy(std::begin(madeAlarmRamp), std::end(madeAlarmRamp), std::begin(shipAlarmRamp));
}

void ResetShipFlagPointers() {
    shipFlagDummy = -1;
    elevatorArrivalFlagPtr = &shipFlagDummy;
    panelActionFlagPtr = &shipFlagDummy;
}

void ResetShipAlarmState() {
    gasLeakDeadline = 0;
    intruderDeadline = 0;
    shipPhase = 0;
    deckConversationCount = 0;
    shipEventStep = 0;
    phantomCallTime = 0;
    shipDeathDeadline = 0;
    shipEventTime = 0;
    shipTransition = 0;
    shipActor2Post = 0;
    gravShutdownDeadline = 0;
}

void RunElevator() {
    // 0x66 waits for computerMessage to be free, then sets message 1, 2 or 3 for level C, D or E
    // and waits as 0x67; any other target drops back to idle. A request to another level starts
    // the sounds and a randomised travel time; a request to the current level takes only the short
    // fixed delay. 0x67 is passed over here.
    switch (elevatorState) {
        case elevatorAskComputer:
            if (computerMessage != 0) return;
            if (elevatorTarget == levelC || elevatorTarget == levelD || elevatorTarget == levelE) {
                elevatorState = elevatorAwaitComputer;
                computerMessage = elevatorTarget == levelC ? 1 : elevatorTarget == levelD ? 2 : 3;
            } else {
                elevatorState = 0;
            }
            return;
        case elevatorRequested:
            if (elevatorTarget != elevatorLevel) {
                PlaySoundEffect(startSound, 0, -1, 0, soundOnce);
                nextSoundWaitFor = startSound;
                PlaySoundEffect(travelSound, 0, -1, 0, soundLooped);
                elevatorArrivalTime = GameTimeAdd(gameClock, 131072 + RandomMixed(131072));
            } else {
                elevatorArrivalTime = GameTimeAdd(gameClock, 24576);
            }
            elevatorState = elevatorTravelling;
            return;
        case elevatorTravelling:
            // Leaving the ship's scenes (below 500) cancels a trip. In the cabin, the arrival
            // waits while cabinIndicatorTarget is nonzero.
            if (currentScene < 500) {
                elevatorState = 0;
                return;
            }
            if (currentScene == cabinScene && cabinIndicatorTarget != 0) return;
            if (GameTimeDiff(gameClock, elevatorArrivalTime) >= 0) Arrive();
            return;
        default:
            return;
    }
}

namespace {

void GravityCountdown() {
    if (gravShutdownDeadline == 0) return;
    int32_t r = SecondsLeft(gravShutdownDeadline);
    // Under 60 seconds, an uncut life-signs link stops the countdown with console state 51;
    // failing that, an uncut confirmation stops it with 52. Either way r becomes 100, so no game
    // over this frame. Only with both cut does the countdown run on to gravityLine below 1 second.
    if (r < 60) {
        if (lifeSignsLinkCut == 0) {
            gravShutdownDeadline = 0;
            lifeSupportConsoleState = 51;
            r = 100;
        } else if (lifeSignsConfirmCut == 0) {
            gravShutdownDeadline = 0;
            lifeSupportConsoleState = 52;
            r = 100;
        }
    }
    if (r < 1) gameOverLine = gravityLine;
}

}  // namespace

void ShipChapterTick() {
    // When RunCharacterSwitch reports true, the close-ups, the elevator, previousElevatorState and
    // the gravity countdown are skipped for this frame. previousElevatorState is written after
    // RunCallPanel, so the panel compares this frame's state with last frame's.
    PhaseThreeReturn();
    SearchStep();
    PhantomCalls();
    // Once the crew's deadline passes, all alarm state is reset, which clears this deadline too,
    // and cutscene 904 plays.
    if (shipDeathDeadline != 0 && Before(shipDeathDeadline)) {
        ResetShipAlarmState();
        PlayCutscene(904);
    }
    if (activeCharacter == 1) inputActivity = 1;
    GasLeakAlarm();
    IntruderAlarm();
    ScriptedTransition();
    if (RunCharacterSwitch()) return;
    RunCardSlot();
    RunButtonPanel();
    RunElevator();
    RunCallPanel();
    previousElevatorState = elevatorState;
    GravityCountdown();
}
