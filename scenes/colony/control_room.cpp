// Scene 302, the control room over the force bridge: the end of the escape's countdown (the
// emergency warning, the Controllers' return and, with the bridge still out, their discovery of
// the hero), the speeder that takes them away and restores the colony, the monitor's scrolling
// text, and the cabinet PAGER'S CARD opens with the MEMORIZER and two IMPLANTs.
#include <cstdio>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/doctor_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/music_themes_words.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/control_room.h"
#include "scenes/colony/control_room_words.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/orange_plaza_words.h"
#include "scenes/first/med_console_words.h"

#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Time between animation frames for the speeders and the cabinet door, in the clock units that
// ClockPlus and StepFrames take; 0x1111 is one fifteenth of 0x10000.
constexpr int32_t frameStep = 0x1111;
// The value gameOverLine is given when the discovery frames run past discoveryLast.
constexpr int32_t discoveryLine = 0x100127;
// Frame ranges of controllersReturnSprite: 1 to 100 are the plain return and 101 to 145 the
// discovery. Counting up from 100 reaches 101 and ends the return, so the discovery is only
// entered by the jump made at frame 50.
constexpr int32_t returnLast = 100, discoveryFirst = 101, discoveryLast = 145;

// Handed to SetWalkArea on every entry into the scene, together with controlWalkPoints.
ActorPalette controlRoomPalette = MakeActorPalette(20, 44, 31);
// The first pair matches the manifest's floor point (379, 405), and the list ends in a zero pair.
constexpr uint16_t controlWalkPoints[] = {379, 405, 314, 405, 539, 405, 0, 0};

// The numbers here are the ones SayLine and SayLineOrDefaultReply take in this scene, and
// DrawOwnLines draws them every tick. For example, 18 is the discovery, 19 starts the warning, and
// 21 to 24 follow the speeder stages.
constexpr OwnLine controlLines[] = {
    {1, "A blank screen."},
    {2, "A view from a security camera."},
    {7, "That's the cell they kept me in."},
    {8, "Locked tight."},
    {18, "They've seen the bridge! They're coming!"},
    {19, "A speeder? What's going on?"},
    {20, "Better wait until the coast is clear."},
    {21, "The Controllers are back!"},
    {22, "A speeder is coming in."},
    {23, "The speeder is leaving."},
    {24, "They took a ride. Now's my chance to get out."},
    {31, "My memorizer! Welcome back."},
    {32, "Control implants. I'll take them along."},
    {33, "It's locked."},
    {34, "It's empty."},
    {35, "Nothing happens."},
};

// Ties the door's shared frame, motion and timer variables to its sprite. 301 is the scene it
// leads to, the same one Arrivals sends the player to and RegisterColonyDoor pairs with 302.
const SlidingDoor controlDoor = {&controlDoorFrame,
                                 &controlDoorMotion,
                                 &controlDoorTime,
                                 301,
                                 static_cast<ResourceNumber>(controlDoorSprite),
                                 560,
                                 350};

// One of the five cards besides PAGER'S CARD is held.
bool HoldingOtherCard() {
    // The cards are checked in the listed order, and the first one held ends the search.
    for (int32_t card : {itemPersonalCard, itemMarshallsCard, itemPreachersCard, itemGamblersCard,
                         itemTarotCard146})
        if (Holding(card)) return true;
    return false;
}

// Values from 2 to 49 stay as they are; anything else becomes 101. For example, 0 becomes 101, 30
// stays 30, and 101 stays 101.
void RaiseUnlessActive(int32_t& topic) {
    if (topic < 2 || topic > 49) topic = 101;
}

// Runs once, when the speeder has gone (stage 3). It puts each colony character back into a scene
// and moves their conversation topics forward.
void RestoreColony() {
    ResetColonyCharacters();
    followerActor.state = 0;
    followerActor.scene = 0;
    frozenMarshallFrame = 0;
    marshallHunt = 0;
    PutCharacterInScene(jessicaCharacter, 311, 0);
    PutCharacterInScene(ritaCharacter, 328, 1);
    ritaTopicStep = 3;
    // Raises the crystal topic to at least 1 but never lowers a higher value.
    if (ritaTopicCrystal < 1) ritaTopicCrystal = 1;
    RaiseUnlessActive(ritaTopicShield);
    RaiseUnlessActive(ritaTopicBridge);
    RaiseUnlessActive(ritaTopicActivator);
    PutCharacterInScene(gamblerCharacter, 322, 0);
    PutCharacterInScene(hackerCharacter, 322, 0);
    RaiseUnlessActive(hackerTopicCrisis);
    RaiseUnlessActive(hackerTopicBridge);
    PutCharacterInScene(slashCharacter, 316, 1);
    surveillanceDoorUnlocked = 1;
    PutCharacterInScene(rosaCharacter, 313, 0);
    PutCharacterInScene(jakeCharacter, 313, 0);
    RaiseUnlessActive(jakeTopicBridge);
    RaiseUnlessActive(jakeTopicDefence);
    PutCharacterInScene(doctorCharacter, 315, 0);
    RaiseUnlessActive(doctorTopicBridge);
    PutCharacterInScene(professorCharacter, 316, 0);
    PutCharacterInScene(mikeCharacter, 314, 0);
}

// While the player is left of x 240 and the warning has not yet started, a deadline more than 32 s
// away is pulled in. With the deadline set on entry at +42 s, this shortens the wait by 10 s and
// moves the cavern sequence from +30 s to +20 s.
void StepWarning() {
    if (playerActor.x < 240 && emergencyBlink == 0 && speederDeadline > gameSeconds + 32) {
        speederDeadline = gameSeconds + 32;
        cavernSequenceTime = gameSeconds + 20;
    }
    // Nothing shows until the speeder is 30 s or less away. A deadline of 0 (not started) or -1
    // (passed) returns here. For example, a deadline set 42 s ahead starts the warning 12 s later.
    if (speederDeadline <= 0 || speederDeadline - gameSeconds > 30) return;
    if (emergencyBlink == 0) {
        emergencyBlink = 1;
        emergencyBlinkTime = ClockPlus(0x9000);
        SetMusicTheme(3108);
        SayLine(19);
    }
    // Each period of 0x9000 flips the sign. The next flip is counted from the old deadline rather
    // than from now, so the blink keeps an even rhythm, and the text shows only on the positive
    // half.
    if (DeadlinePassed(emergencyBlinkTime)) {
        emergencyBlinkTime = GameTimeAdd(emergencyBlinkTime, 0x9000);
        emergencyBlink = -emergencyBlink;
    }
    const int32_t s = speederDeadline - gameSeconds;
    if (s <= 0) {
        // Setting -1 makes the check above return on every later tick, and lets StepStages' stage
        // 1 go ahead on this same tick, since -1 is never greater than gameSeconds.
        speederDeadline = -1;
    } else if (emergencyBlink > 0) {
        char text[48];
        std::snprintf(text, sizeof text, "Speeder arrives in %d seconds.", static_cast<int>(s));
        AddText(21, 197, 215, "WARNING! Medical emergency situation.", 209, orangeTextRamp);
        AddText(21, 197, 225, text, 209, orangeTextRamp);
    }
}

// The door is stepped only while it moves. The flag in disabledZones[0] is set while the door
// frame is 0 or 1 and cleared once it has opened past 1.
void StepDoor() {
    if (controlDoorMotion != 0) StepSlidingDoor(controlDoor);
    disabledZones[0] = controlDoorFrame <= 1 ? 1 : 0;
    DrawSlidingDoor(controlDoor);
    // Zones 3 and 4 are the two doorway strips the manifest puts at the right edge of the floor.
    const bool inDoorway = PlayerInAnyZone({3, 4});
    // An idle door closes once the player leaves the doorway. It opens for him only outside the
    // speeder sequence, so he cannot leave while the Controllers are near.
    if (controlDoorFrame > 1 && !inDoorway && controlDoorMotion == 0) {
        controlDoorMotion = -1;
    } else if (controlDoorFrame <= 1 && inDoorway && speederStage == 0 && controlDoorMotion == 0) {
        controlDoorMotion = 1;
    }
}

// Runs in three phases. First, monitorScroll counts down from 5 while the rows slide up. Then the
// new bottom row types itself out. Then the monitor waits for monitorNextTime before the next
// scroll.
void StepMonitor() {
    if (monitorScroll != 0) {
        StepFramesCapped(monitorTime, 0x199A, 0xCCD0, [] {
            if (--Stepped(monitorScroll) > 0) return true;
            // When the scroll ends, a monitorStarted below 1 is set to 4 plus Random(10) and the
            // timer stops. Otherwise the bottom row gets a start frame 8k+1 and the typing phase
            // begins.
            if (monitorStarted < 1) {
                monitorStarted = 4 + Random(10);
                monitorTime = 0;
            } else {
                monitorLines[15] = 8 * Random(8) + 1;
                monitorTime = ClockPlus(0x199A);
            }
            return false;
        });
    } else if (monitorTime != 0) {
        StepFramesCapped(monitorTime, 0x199A, 0xCCD0, [] {
            // Frames advance until they reach a multiple of eight, so each row uses a block of
            // eight frames; for example, 17 steps to 24 in seven steps. This matches the 64 frames
            // the manifest lists.
            if (monitorLines[15] % 8 != 0) ++Stepped(monitorLines[15]);
            if (monitorLines[15] % 8 != 0) return true;
            monitorTime = 0;
            return false;
        });
    } else if (DeadlinePassed(monitorNextTime)) {
        // Scrolls come at shorter intervals while the speeder sequence runs.
        monitorNextTime =
            speederStage != 0 ? NextDeadline(0x18000, 0x18000) : NextDeadline(0x40000, 0x50000);
        monitorScroll = 5;
        monitorTime = ClockPlus(0x199A);
        // Every row moves up one place, and row 15 is left empty for the typing phase to fill.
        for (int32_t i = 0; i < 15; i++) monitorLines[i] = monitorLines[i + 1];
        monitorLines[15] = 0;
    }
    // Only rows 12 to 15 are drawn. monitorScroll shifts them down by up to 5 pixels, so counting
    // it down to 0 slides them up into place.
    for (int32_t i = 0; i < 4; i++)
        if (monitorLines[12 + i] != 0)
            AddSprite(20, static_cast<ResourceNumber>(monitorLineSprite), monitorLines[12 + i], 197,
                      211 + 5 * i + monitorScroll);
}

void StepAnimations() {
    // Cabinet contents frame 1 shows the implants and frame 2 the memorizer, each until it is
    // taken.
    if (implantsTaken == 0)
        AddSprite(0, static_cast<ResourceNumber>(cabinetContentsSprite), 1, 0, 0);
    if (memorizerTaken == 0)
        AddSprite(0, static_cast<ResourceNumber>(cabinetContentsSprite), 2, 0, 0);
    if (controllersReturnFrame != 0) {
        StepFrames(controllersReturnTime, 0x3333, false, [] {
            ++Stepped(controllersReturnFrame);
            // Reaching 101 by counting up from 100 ends the plain return. The jump below sets 101
            // directly, and the next step gives 102, so it does not end there.
            if (controllersReturnFrame == discoveryFirst ||
                (controllersReturnFrame > returnLast && controllersReturnFrame < discoveryFirst)) {
                controllersReturnFrame = 0;
                return false;
            }
            // Past 145, the last discovery frame, the game ends with discoveryLine.
            if (controllersReturnFrame > discoveryLast) {
                controllersReturnFrame = 0;
                gameOverLine = discoveryLine;
                return false;
            }
            if (controllersReturnFrame == 50 && bridgeExtension > 0) {
                inputLocked = 1;
                controllersReturnFrame = discoveryFirst;
                SayLine(18);
            }
            return true;
        });
    }
    if (controllersReturnFrame != 0)
        AddSprite(10, static_cast<ResourceNumber>(controllersReturnSprite), controllersReturnFrame,
                  0, 0);
    if (speederArriveFrame != 0) {
        StepFrames(speederArriveTime, frameStep, false, [] {
            // The arriving speeder stops on frame 100, its last, and waits there until leaving
            // begins.
            if (speederArriveFrame < 100) ++Stepped(speederArriveFrame);
            return true;
        });
    }
    // Once the leaving animation starts, the arrival sprite is cleared. On that tick neither
    // speeder is drawn; the leaving one appears from the next tick.
    if (speederLeaveFrame != 0 && speederArriveFrame != 0) {
        speederArriveFrame = 0;
    } else if (speederLeaveFrame != 0) {
        AddSprite(12, static_cast<ResourceNumber>(speederLeaveSprite), speederLeaveFrame, 0, 0);
        StepFrames(speederLeaveTime, frameStep, false, [] {
            // Frames 1 to 37 play, and then the leaving speeder is gone.
            if (++Stepped(speederLeaveFrame) <= 37) return true;
            speederLeaveFrame = 0;
            return false;
        });
    }
    if (speederArriveFrame != 0)
        AddSprite(11, static_cast<ResourceNumber>(speederArriveSprite), speederArriveFrame, 0, 0);
    if (cabinetMotion != 0) {
        StepFrames(cabinetTime, frameStep, false, [] {
            // The door moves one frame per step in the direction of cabinetMotion and stops on
            // reaching 0 (shut) or 8 (open). For example, opening from 0 runs through 1 to 7 and
            // stops at 8.
            Stepped(cabinetFrame) += cabinetMotion > 0 ? 1 : -1;
            if (cabinetFrame >= 1 && cabinetFrame <= 7) return true;
            cabinetMotion = 0;
            return false;
        });
    }
    // The door is drawn on every tick, including shut frame 0, over the contents drawn earlier on
    // layer 0.
    AddSprite(1, static_cast<ResourceNumber>(cabinetDoorSprite), cabinetFrame, 0, 0);
    AddSprite(481, static_cast<ResourceNumber>(controlRoomForeground), 1, 0, 0);
}

void StepStages() {
    // The sequence begins once the cavern timer set on entry (or pulled in by StepWarning) passes,
    // about 12 s before the speeder lands.
    if (cavernSequence == 11 && gameSeconds > cavernSequenceTime) {
        cavernSequence = 0;
        speederStage = 1;
        controllersReturnFrame = 1;
        speederStageTime = gameSeconds + 12;
        // A player right of x 500 is in or near the doorway, so he is walked back onto the floor
        // before the Controllers come.
        if (playerActor.x > 500)
            WalkPlayerTo(500, 420, 3);
        else
            TurnPlayerToPoint(330, 320);
        SayLine(21);
    }
    if (speederStage == 0) return;
    // While the sequence runs, this is pushed ahead on every tick.
    playerActor.specialIdleTime = NextDeadline(0x140000, 0xF0000);
    switch (speederStage) {
        case 1:
            // This waits for StepWarning to mark the deadline passed (-1). A deadline that was
            // never set (0) also lets it through.
            if (speederDeadline > gameSeconds) break;
            PlaySoundEffect(static_cast<ResourceNumber>(speederLandingSound), -1000, -1, 0,
                            soundOnce);
            speederArriveFrame = 1;
            speederArriveTime = ClockPlus(frameStep);
            TurnPlayerToPoint(330, 320);
            if (bridgeExtension < 1) SayLine(22);
            speederStageTime = gameSeconds + 16;
            speederStage = 2;
            break;
        case 2:
            if (gameSeconds < speederStageTime) break;
            PlaySoundEffect(static_cast<ResourceNumber>(cavernArrivalSound), -1000, -1, 0,
                            soundOnce);
            speederLeaveFrame = 1;
            speederLeaveTime = ClockPlus(frameStep);
            TurnPlayerToPoint(330, 320);
            SayLine(23);
            speederStageTime += 3;
            speederStage = 3;
            break;
        case 3:
            if (gameSeconds < speederStageTime) break;
            TurnPlayerToPoint(330, 320);
            SayLine(24);
            SetMusicTheme(3153);
            RestoreColony();
            // Going back to stage 0 lets the door open again and stops the idle delay.
            speederStage = 0;
            break;
        default:
            break;
    }
}

// Any value of which other than 2 or 3 plays gesture 4. The callback runs only on a tick where the
// gesture call returns nonzero.
void Gesture(int32_t which, int32_t facing, void (*turningPoint)()) {
    const int32_t hold = 0x4000;
    const int32_t turned = which == 2   ? PlayPlayerGesture2(facing, hold)
                           : which == 3 ? PlayPlayerGesture3(facing, hold)
                                        : PlayPlayerGesture4(facing, hold);
    if (turned) turningPoint();
}

// Dispatches the action the player has just walked to. The codes come from WalkToAction in
// Hotspots and from the follow-up codes set here. 0x109 and 0x209 are the cabinet's two items, and
// 0x111 to 0x411 are card uses on the sensors.
void Arrivals() {
    const int32_t action = ArrivedAction();
    switch (action) {
        case 3:
            walkAction = 0;
            nextScene = 301;
            break;
        case 4:
            // The door must be almost fully open (frame 15 or more) before the player steps into
            // the doorway and chains the exit action 3.
            if (controlDoorFrame >= 15) {
                WalkPlayerTo(562, 359, 2);
                walkAction = 3;
            }
            break;
        case 6:
            walkAction = 0;
            SayLineOrDefaultReply(8);
            PlaySoundEffect(static_cast<ResourceNumber>(consoleSound), 0, -1, 0, soundOnce);
            break;
        case 7:
            walkAction = 0;
            SayLineOrDefaultReply(7);
            break;
        case 9:
            Gesture(2, 5, [] { SayLineOrDefaultReply(cabinetFrame < 8 ? 33 : 34); });
            break;
        case 0x109:
            Gesture(2, 5, [] {
                // Nothing happens unless his hands are free and he does not already have the
                // memorizer.
                if (!HandsFree() || HasItem(itemMemorizer)) return;
                PickUpItemFrom(itemMemorizer, 99, 288);
                memorizerTaken = 1;
                SayLine(31);
            });
            break;
        case 0x209:
            Gesture(2, 5, [] {
                if (!HandsFree() || HasItem(itemImplant138)) return;
                // One pickup gives both implants: 138 from the cabinet and 142 added straight to
                // the inventory.
                PickUpItemFrom(itemImplant138, 113, 304);
                AddInventoryItem(itemImplant142);
                implantsTaken = 1;
                SayLine(32);
            });
            break;
        case 10:
            Gesture(2, 6, [] { SayLine(33); });
            break;
        case 17:
            // For the lower sensor, PAGER'S CARD leads to 0x111 (the cabinet), another card leads
            // to 0x211 (nothing happens), and no card cancels the action.
            walkAction = Holding(itemPagersCard) ? 0x111 : HoldingOtherCard() ? 0x211 : 0;
            break;
        case 0x111:
            // The cabinet opens from frames 0 to 4 and closes from 5 to 8, so a half-moved door
            // reverses.
            Gesture(3, 5, [] { cabinetMotion = cabinetFrame > 4 ? -1 : 1; });
            break;
        case 0x211:
            Gesture(3, 5, [] { SayLine(35); });
            break;
        case 0x311:
            walkAction = Holding(itemPagersCard) || HoldingOtherCard() ? 0x411 : 0;
            break;
        case 0x411:
            Gesture(4, 6, [] { SayLine(35); });
            break;
        default:
            break;
    }
}

// A left click is used up here: the player turns toward the screen at height 330 and says the
// line.
void Screen(int32_t x, int32_t line) {
    ShowLabel("SCREEN");
    if (!leftClick) return;
    leftClick = 0;
    TurnPlayerToPoint(x, 330);
    SayLineOrDefaultReply(line);
}

void Hotspots() {
    // The item hotspots pass to the cabinet while the item is gone or the cabinet is not fully
    // open, so the cabinet's handling covers both cases.
    if (cursorHotspot == 17 && (memorizerTaken != 0 || cabinetFrame < 8)) cursorHotspot = 10;
    if (cursorHotspot == 5 && (implantsTaken != 0 || cabinetFrame < 8)) cursorHotspot = 10;
    switch (cursorHotspot) {
        case 1:
            Screen(212, 1);
            break;
        case 4:
            Screen(422, 1);
            break;
        case 2:
            Screen(314, 2);
            break;
        case 3:
            Screen(540, 2);
            break;
        case 6:
            Screen(638, 2);
            break;
        case 5:
            ShowLabel("IMPLANTS");
            WalkToAction(160, 387, 5, 0x209);
            break;
        case 7:
            ShowLabel("WINDOW");
            WalkToAction(288, 385, 2, 7);
            break;
        case 8:
            ShowLabel("CONSOLE");
            WalkToAction(412, 379, 3, 6);
            break;
        case 9:
            ShowLabel("CABINET");
            WalkToAction(108, 426, 6, 10);
            break;
        case 10: {
            ShowLabel("CABINET");
            int32_t action = 9;
            // With the cabinet open, a click takes the implants first, then the memorizer, and
            // otherwise reports it locked or empty.
            if (cabinetFrame == 8 && implantsTaken == 0)
                action = 0x209;
            else if (cabinetFrame == 8 && memorizerTaken == 0)
                action = 0x109;
            WalkToAction(160, 387, 5, action);
            break;
        }
        case 12:
        case 13:
        case 15:
            // These hotspots have no label and no use here, so they are cleared.
            cursorHotspot = 0;
            break;
        case 14:
            if (controlDoorFrame > 15) {
                ExitHotspot(cursorArrowUp, 562, 359, 2, 3);
                break;
            }
            ShowLabel("DOOR");
            if (speederStage != 0) {
                if (leftClick) {
                    leftClick = 0;
                    SayLine(20);
                }
                break;
            }
            WalkToAction(559, 369, 2, 4);
            break;
        case 17:
            ShowLabel("MEMORIZER");
            WalkToAction(160, 387, 5, 0x109);
            break;
        case 19:
            ShowLabel("SENSOR");
            WalkToAction(132, 406, 6, 0x311);
            break;
        case 20:
            ShowLabel("SENSOR");
            WalkToAction(132, 406, 5, 17);
            break;
        default:
            break;
    }
}

void EnterScene302(int32_t) {
    SetWalkArea(-115.24f, 67.763f, 44.745f, -43.45f, 45.509f, 66.636f, 84.0f, controlWalkPoints,
                controlRoomPalette.data());
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 301) {
        // When arriving from 301, the player starts in the doorway and walks onto the floor.
        PlacePlayerThenWalk(562, 359, 8, 555, 397, 7);
        // The countdown starts only once, on the first entry from 301 with the cavern sequence at
        // 11: the Controllers come at +30 s and the speeder at +42 s.
        if (speederDeadline == 0 && cavernSequence == 11) {
            cavernSequenceTime = gameSeconds + 30;
            emergencyBlink = 0;
            speederDeadline = gameSeconds + 42;
        }
    }
    SeedSlidingDoor(controlDoor);
    // With monitorTime at 0 and no scroll running, StepMonitor waits for monitorNextTime before
    // its first scroll.
    monitorTime = 0;
    monitorNextTime = NextDeadline(0x10000, 0x70000);
}

// The order matters: StepWarning's -1 is seen by StepStages on the same tick, StepDoor reads
// speederStage, and Arrivals runs before Hotspots starts a new walk.
int32_t Scene302() {
    StepWarning();
    StepDoor();
    StepMonitor();
    StepAnimations();
    StepStages();
    Arrivals();
    Hotspots();
    DrawOwnLines(controlLines);
    return 0;
}

}  // namespace

void RegisterControlRoom(SceneRegistry& registry) {
    RegisterScene(registry, 302, EnterScene302, Scene302);
    // Links scenes 302 and 301 through the same door, using controlDoorMotion.
    RegisterColonyDoor(ColonyDoor(302, 301), &controlDoorMotion);
}
