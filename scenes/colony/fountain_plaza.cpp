// Scene 315, the fountain plaza: the three sliding doors (toilet, book room, tunnel), the way
// right to the orange plaza, the fountain, the first colony set-up, the RIPPER's confrontations
// and his march back into the toilet, the exits closed by the alarm, and MARSHALL's ambush:
// the ambush spot, the freezer shot, the freezing and the close-up of the frozen body.
#include "scenes/colony/fountain_plaza.h"

#include <cstring>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/fountain_plaza_words.h"

#include "items/inventory_objects_words.h"
#include "items/ripper_conversation_words.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"
#include "scenes/colony/preachers_room_words.h"

namespace {

// One second in the game clock's units. The steps and caps below use the same units, and shotLast
// and frozenLast are the last frames of the shot and of the freezing.
constexpr int32_t second = 0x10000;
constexpr int32_t shotStep = 0x1111, shotCap = 0x8888, shotLast = 13;
constexpr int32_t freezeStep = 0xCCC, freezeCap = 0x6000, frozenLast = 37;
constexpr int32_t breathStep = 0x2492, breathCap = 0x6000;
// The key of the line AmbushSpot watches for. It is not one of this scene's own lines.
constexpr int32_t pagerMessageLine = 0x100504;
// marshallHotspot replaces MARSHALL's own handle hotspot. bodyZone is both the zone the close-up
// needs and the walk action that opens it, and ambushZone is where the player waits for MARSHALL.
constexpr int32_t marshallHotspot = 31, bodyZone = 19, ambushZone = 17;

ActorPalette plazaPalette = MakeActorPalette(14, 40, 31);
// x, y pairs. 140, 381 is also the point the player walks to at the closed book room door.
constexpr uint16_t plazaWalkPoints[] = {140, 381, 224, 362, 274, 309, 519, 287,
                                        445, 312, 492, 324, 519, 386, 0,   0};

// 251 to 256 and 2541 to 2542 are said inside the body close-up, the last two at the freezer
// pocket.
constexpr OwnLine plazaLines[] = {
    {1, "Not while the Ripper is in there."},
    {2, "A holoprojector. The cheap kind."},
    {21, "A fountain of blue light."},
    {22, "I'd rather have a real one. With water."},
    {31, "It's not safe out there."},
    {32, "No time for that."},
    {33, "Now what?"},
    {34, "I'll wait for him here."},
    {251, "He's alive."},
    {253, "It's empty."},
    {256, "No visible injuries. A weak pulse."},
    {2541, "It's empty."},
    {2542, "I'd better put his freezer away."},
};

// Each door ties its frame, motion and time words to the scene it leads to: toilet 323, book room
// 322, tunnel 321. RegisterFountainPlaza registers the same pairs.
const SlidingDoor toiletDoor = {&plazaToiletDoorFrame,
                                &plazaToiletDoorMotion,
                                &plazaToiletDoorTime,
                                323,
                                static_cast<ResourceNumber>(plazaToiletDoorSprite),
                                228,
                                298};
const SlidingDoor bookDoor = {&plazaBookDoorFrame,
                              &plazaBookDoorMotion,
                              &plazaBookDoorTime,
                              322,
                              static_cast<ResourceNumber>(plazaBookDoorSprite),
                              85,
                              381};
const SlidingDoor tunnelDoor = {&plazaTunnelDoorFrame,
                                &plazaTunnelDoorMotion,
                                &plazaTunnelDoorTime,
                                321,
                                static_cast<ResourceNumber>(plazaTunnelDoorSprite),
                                520,
                                266};

// While bodyCloseUpOpen is set, BodyCloseUp handles hotspots 50 to 56.
constexpr CloseUpWindow bodyWindow{.open = &bodyCloseUpOpen,
                                   .x = &bodyCloseUpX,
                                   .y = &bodyCloseUpY,
                                   .base = 50,
                                   .picture = bodyCloseUpPicture,
                                   .zoneMap = bodyCloseUpZones};

int32_t Line(int32_t n) {
    // Turns a number from plazaLines into the key that is compared with currentLine.
    return SceneLineKey(315, n);
}

bool ActorInZone(const ActorRecord& actor, int32_t a, int32_t b) {
    // An actor whose state is 0 counts as absent. Each door passes its own pair of zones.
    return actor.state != 0 && (actor.zone == a || actor.zone == b);
}

// ---- The first colony set-up.

void FirstColonySetUp() {
    // The flag is set first. EnterScene315 calls this only when coming from 321 with the flag
    // clear, so it runs once.
    colonySetUpDone = 1;
    ResetColonyCharacters();
    PutCharacterInScene(sebastianCharacter, 323, 1);
    PutCharacterInScene(slashCharacter, 317, 1);
    PutCharacterInScene(marshallCharacter, 318, 1);
    PutCharacterInScene(hackerCharacter, 322, 0);
    PutCharacterInScene(rosaCharacter, 315, 0);
    PutCharacterInScene(jakeCharacter, 315, 0);
    PutCharacterInScene(professorCharacter, 316, 0);
    PutCharacterInScene(mikeCharacter, 316, 0);
    PutCharacterInScene(ritaCharacter, 324, 0);
}

// ---- Per frame.

void RipperMarch() {
    // Started by entering from 323 with ripperChambersFlag set. scriptedWalk and sequenceActive
    // are set again every frame while it lasts.
    if (plazaReturnWalk == 0) return;
    scriptedWalk = 1;
    sequenceActive = 1;
    // colonyActor1 walks on to 281, 321 even while the conversation runs. The player starts for
    // the toilet exit only after the conversation has ended.
    WalkActorUntilArrived(colonyActor1, 281, 321, 4);
    if (conversation != 0) return;
    if (!WalkActorUntilArrived(playerActor, 238, 300, 5)) return;
    // On the player's arrival the locks clear, the march ends and the scene changes to 323.
    sequenceActive = inputLocked = 0;
    plazaReturnWalk = scriptedWalk = 0;
    nextScene = 323;
}

void StepDoors() {
    // Only moving doors are stepped, but all three are drawn every frame.
    for (const SlidingDoor* door : {&toiletDoor, &bookDoor, &tunnelDoor}) {
        if (*door->motion != 0) StepSlidingDoor(*door);
        DrawSlidingDoor(*door);
    }
    // The toilet door also opens for colonyActor1, so the march can pass through it.
    TriggerSlidingDoor(toiletDoor,
                       ActorInZone(playerActor, 3, 10) || ActorInZone(colonyActor1, 3, 10));
    TriggerSlidingDoor(bookDoor, ActorInZone(playerActor, 1, 9));
    TriggerSlidingDoor(tunnelDoor, ActorInZone(playerActor, 4, 11));
}

// ---- MARSHALL's ambush.

void AmbushSpot() {
    // Acts only while marshallHunt is 1.
    if (marshallHunt != 1) return;
    if (!PlayerInZone(ambushZone)) {
        if (currentLine != pagerMessageLine && currentLine != Line(34)) {
            WalkActorTo(playerActor, 500, 380, 2);
            SayLine(34);
        }
    } else if (currentLine == pagerMessageLine) {
        SayLine(34);
    }
}

void MarshallOnThePlaza() {
    // Acts only while MARSHALL is in this scene and the hunt is at 1.
    if (marshallHunt != 1 || marshallCharacter.scene != 315) return;
    // State -1 comes from the freezer click below. When the player reaches 440, 355 the shot
    // starts and the hunt moves to 2, which ends this handler.
    if (marshallCharacter.state == -1 && WalkActorUntilArrived(playerActor, 440, 355, 1)) {
        freezeShotFrame = 0;
        freezeShotMotion = 1;
        freezeShotTime = ClockPlus(shotStep);
        marshallHunt = 2;
        return;
    }
    if (cursorHotspot != marshallHandle) return;
    cursorHotspot = marshallHotspot;  // his own handling does not start a talk
    ShowLabel("MARSHALL");
    if (!leftClick) return;
    leftClick = 0;
    if (Holding(itemFreezer) && marshallCharacter.state == 1) {
        SayLine(0);
        marshallCharacter.state = -1;
        inputLocked = 1;
    } else {
        SayLine(33);
    }
}

void FreezerShot() {
    if (freezeShotMotion == 0) return;
    // The shot frame climbs to shotLast and then runs back down. Below frame 0 the shot ends and
    // the gesture figure is released.
    StepFramesCapped(freezeShotTime, shotStep, shotCap, [] {
        Stepped(freezeShotFrame) += freezeShotMotion > 0 ? 1 : -1;
        if (freezeShotFrame >= shotLast) {
            freezeShotFrame = shotLast;
            freezeShotMotion = -1;
        } else if (freezeShotFrame == 10 && freezeShotMotion > 0) {
            freezeShotTime = ClockPlus(second / 2);
            return false;
        } else if (freezeShotFrame == 11 && freezeShotMotion > 0) {
            PlaySoundEffect(static_cast<ResourceNumber>(freezerShotSound), 0, -1, 0, soundOnce);
            frozenMarshallFrame = 3;
            frozenMarshallTime = ClockPlus(freezeStep);
        } else if (freezeShotFrame < 0) {
            freezeShotMotion = 0;
            freezeShotFrame = 0;
            EndGestureFigure();
            return false;
        }
        return true;
    });
    // The figure is drawn only while the shot runs, so it is gone on the frame the shot ends.
    if (freezeShotMotion != 0)
        DrawGestureFigure(static_cast<ResourceNumber>(freezeShotSprite), freezeShotFrame);
}

void Freezing() {
    // Frame 0 means no freezing. Once it has begun, the MARSHALL character is taken off every
    // frame and the frozen sprite stands in for him.
    if (frozenMarshallFrame == 0) return;
    TakeCharacterOff(marshallCharacter);
    if (frozenMarshallFrame < frozenLast) {
        StepFramesCapped(frozenMarshallTime, freezeStep, freezeCap, [] {
            // Steps from 3 up to frozenLast. Reaching it unlocks input and ends the sequence.
            // After that the stepping is skipped but frame 37 is still drawn.
            if (++Stepped(frozenMarshallFrame) < frozenLast) return true;
            frozenMarshallFrame = frozenLast;
            inputLocked = sequenceActive = 0;
            return false;
        });
    }
    AddSprite(274, static_cast<ResourceNumber>(frozenMarshallSprite), frozenMarshallFrame, 0, 0);
}

void Breathing() {
    // The clock is read once, so the wait at either end counts from this frame.
    const int32_t now = gameClock;
    StepFramesCapped(bodyBreathTime, breathStep, breathCap, [now] {
        Stepped(bodyBreathFrame) += bodyBreathMotion > 0 ? 1 : bodyBreathMotion < 0 ? -1 : 0;
        // The breath swings between frames 4 and 10. At 4 it turns up and at 10 it turns down,
        // each time waiting half a second plus RandomMixed(5 * second / 2) before moving on.
        if (bodyBreathFrame <= 4 || bodyBreathFrame >= 10) {
            bodyBreathMotion = bodyBreathFrame <= 4 ? 1 : -1;
            bodyBreathFrame = bodyBreathFrame <= 4 ? 4 : 10;
            bodyBreathTime = GameTimeAdd(now, second / 2 + RandomMixed(5 * second / 2));
            return false;
        }
        return true;
    });
}

void TakeFromPocket(int32_t item, int32_t& emptied) {
    // Each pocket gives its item once and then says it is empty. A click with full hands, or with
    // the item already owned, does nothing and the pocket stays full.
    if (emptied != 0) {
        SayLine(253);
    } else if (HandsFree() && !HasItem(item)) {
        TakeItemInHand(item);
        emptied = 1;
    }
}

void BodyCloseUp() {
    if (bodyCloseUpOpen == 0) return;
    UpdateCloseUpWindow(bodyWindow);
    Breathing();
    // The close-up draws its picture, then the breathing frame, then the freezer part 2 until it
    // is put away.
    DrawWindowPicture(bodyWindow, 1);
    DrawWindowPart(bodyWindow, bodyBreathFrame, static_cast<ResourceNumber>(bodyCloseUpDetails));
    if (freezerPutAway == 0)
        DrawWindowPart(bodyWindow, 2, static_cast<ResourceNumber>(bodyCloseUpDetails));
    switch (cursorHotspot) {
        case 50:
            // Hotspot 50 gets -1.
            cursorHotspot = -1;
            break;
        case 51:
            ShowLabel("MARSHALL");
            SayLineOnClick(251);
            break;
        case 52:
        case 53:
            ShowLabel(cursorHotspot == 52 ? "LEFT INNER POCKET" : "RIGHT INNER POCKET");
            if (!leftClick) break;
            leftClick = 0;
            if (cursorHotspot == 52)
                TakeFromPocket(itemMarshallsCard, leftPocketEmptied);
            else
                TakeFromPocket(itemMarshallsPaper, rightPocketEmptied);
            break;
        case 54:
            ShowLabel(freezerPutAway == 0 ? "FREEZER" : "POCKET");
            if (!leftClick) break;
            leftClick = 0;
            if (freezerPutAway == 0) {
                SayLine(2542);
                freezerPutAway = 1;
            } else {
                SayLine(2541);
            }
            break;
        case 56:
            ShowLabel("BODY");
            SayLineOnClick(256);
            break;
        default:
            break;
    }
    if (cursorHotspot == 55) {  // the close button, lit on the details sprite
        DrawWindowPart(bodyWindow, 3, static_cast<ResourceNumber>(bodyCloseUpDetails));
        if (leftClick) {
            leftClick = 0;
            CloseWindow(bodyWindow);
            // Zeroing gesture1Time ends any held gesture at once, as a click on the right exit
            // does while busy.
            gesture1Time = 0;
        }
    }
    // Leaving the body zone also closes the close-up.
    if (!PlayerInZone(bodyZone)) CloseWindow(bodyWindow);
}

// ---- Walk-arrival actions and hotspots.

void ExitUnlessAlarmed(int32_t scene, int32_t refusedLine) {
    // The walk action is used up whether or not the alarm refuses the exit.
    walkAction = 0;
    if (colonyAlarm != 0) {
        SayLine(refusedLine);
        return;
    }
    nextScene = scene;
}

void Arrivals() {
    switch (ArrivedAction()) {
        case 1:
            walkAction = 0;
            if (ripperWarning != 0)
                SayLine(1);
            else
                nextScene = 322;
            break;
        case 3:
            ExitUnlessAlarmed(323, 31);
            break;
        case 4:
            ExitUnlessAlarmed(321, 32);
            break;
        case 6:
        case 7:
            // Action 6 is the upper right exit and 7 the lower. entryPoint tells EnterScene315
            // which one to use on return from 316, and it is left alone when the alarm refuses.
            if (colonyAlarm == 0) entryPoint = walkAction == 6 ? 1 : 0;
            ExitUnlessAlarmed(316, 31);
            break;
        case 8:
            walkAction = 0;
            SayLineOrDefaultReply(2);
            break;
        case 0x108:
            walkAction = 0;
            SayLineOrDefaultReply(21 + NextLineIndex(fountainRemarkIndex, 2));
            break;
        case bodyZone:
            // The close-up opens only on the frame the gesture reports true. Until then the walk
            // action stays set.
            if (PlayPlayerGesture1(3, 3 * second | gestureSkipFirstHold)) bodyCloseUpOpen = 1;
            break;
        default:
            break;  // 9, 10, 11: the door there opens; the action stays
    }
}

void Hotspots() {
    // Until the freezing passes frame 30, MARSHALL's hotspot 20 stands in for what lies behind
    // him: the tunnel door above y 270, the right exit below.
    if (cursorHotspot == 20 && frozenMarshallFrame < 30) cursorHotspot = cursorY < 270 ? 1 : 7;
    switch (cursorHotspot) {
        case 1:
            // An open door is an exit. A closed door walks the player to it with action 11, 10 or
            // 9, which Arrivals leaves set.
            if (SlidingDoorOpen(tunnelDoor)) {
                ExitHotspot(cursorArrowUp, 523, 269, 2, 4);
                break;
            }
            ShowLabel("DOOR");
            WalkToAction(522, 273, 2, 11);
            break;
        case 3:
            if (SlidingDoorOpen(toiletDoor)) {
                ExitHotspot(cursorArrowLeft, 238, 300, 5, 3);
                break;
            }
            ShowLabel("DOOR");
            WalkToAction(253, 304, 5, 10);
            break;
        case 11:
            if (SlidingDoorOpen(bookDoor)) {
                ExitHotspot(cursorArrowLeft, 59, 378, 5, 1);
                break;
            }
            ShowLabel("DOOR");
            WalkToAction(140, 381, 6, 9);
            break;
        case 2:
            ShowLabel("HOLOPROJECTOR");
            WalkToAction(398, 302, 3, 8);
            break;
        case 10:
            ShowLabel("FOUNTAIN");
            WalkToAction(398, 302, 3, 0x108);
            break;
        case 6:
        case 7:
            cursorShape = cursorArrowRight;
            if (!leftClick) break;
            leftClick = 0;
            // While the player is busy, a click cuts the running gesture's hold short instead of
            // walking.
            if (playerBusy) {
                gesture1Time = 0;  // the running gesture's hold ends at once
            } else if (playerActor.y < 355) {
                if (WalkPlayerTo(623, 306, 0)) walkAction = 6;
            } else if (WalkPlayerTo(622, 390, 11)) {
                walkAction = 7;
            }
            break;
        case 5:
            cursorHotspot = -1;
            break;
        case 20:
            ShowLabel("MARSHALL");
            // Clicking MARSHALL walks to him, and Arrivals opens the close-up on arrival.
            if (WalkPlayerOnClick(549, 283, 3)) walkAction = bodyZone;
            break;
        default:
            break;
    }
}

void EnterScene315(int32_t) {
    SetWalkArea(-537.617f, 70.253f, 64.1f, -275.714f, 77.795f, 43.883f, 76.0f, plazaWalkPoints,
                plazaPalette.data());
    // The saved music theme is restored first. The book room entry below may then override it.
    SetMusicTheme(savedMusicTheme);
    // The player is placed by the scene they came from.
    switch (currentScene) {
        case 316:
            if (entryPoint != 0)
                PlacePlayerSteppingIn(623, 306, 6);
            else
                PlacePlayerSteppingIn(622, 390, 5);
            break;
        case 321:
            PlacePlayerSteppingIn(523, 269, 8);
            // The Ripper figure's spot depends on the saved ripperState.
            if (ripperState == 31501) PlaceRipperFigure(532, 282, 9);
            if (ripperState == 31511) PlaceRipperFigure(510, 282, 8);
            if (colonySetUpDone == 0) FirstColonySetUp();
            break;
        case 322:
            PlacePlayerSteppingIn(59, 378, 11);
            // Coming from the book room with ripperState 31530 starts the confrontation at
            // dialogue position 1200. Moving the state to 31531 makes it happen once.
            if (ripperState == 31530) {
                SetMusicTheme(3107);
                PlaceRipperFigure(522, 300, 7);
                ripperState = 31531;
                StartConversation(ripperConversationId);
                dialoguePosition = 1200;
                ripperTopicStep = -1;
            }
            break;
        case 323:
            PlacePlayerSteppingIn(238, 300, 11);
            if (ripperChambersFlag != 0) {
                PlaySoundEffect(static_cast<ResourceNumber>(ripperEntranceSound), 0, -1, 0,
                                soundOnce);
                // The Ripper appears at one of three spots chosen by Random(3). The conversation
                // starts at position 60, and plazaReturnWalk then drives RipperMarch.
                static constexpr int16_t spots[3][3] = {
                    {494, 289, 4}, {495, 336, 3}, {223, 379, 2}};
                const int16_t* spot = spots[Random(3)];
                PlaceRipperFigure(spot[0], spot[1], spot[2]);
                StartConversation(ripperConversationId);
                dialoguePosition = 60;
                ripperTopicStep = -1;
                scriptedWalk = conversationSetScriptedWalk = 1;
                sequenceActive = 1;
                plazaReturnWalk = 1;
            }
            break;
        default:
            break;  // 317-320 or a load: the player is not placed here
    }
    // The doors are seeded last, after the player and any figures have been placed.
    for (const SlidingDoor* door : {&toiletDoor, &bookDoor, &tunnelDoor}) SeedSlidingDoor(*door);
}

int32_t Scene315() {
    // RipperMarch runs before the drawing and input handlers. Arrivals is handled before Hotspots.
    RipperMarch();
    // Three foreground parts, drawn at depths 390, 318 and 338.
    AddSprite(390, static_cast<ResourceNumber>(plazaForeground), 1, 0, 0);
    AddSprite(318, static_cast<ResourceNumber>(plazaForeground), 2, 0, 0);
    AddSprite(338, static_cast<ResourceNumber>(plazaForeground), 3, 0, 0);
    StepDoors();
    StepPlazaFountain(plazaFountainFrame, plazaFountainTime,
                      static_cast<ResourceNumber>(plazaFountainSprite));
    AmbushSpot();
    MarshallOnThePlaza();
    FreezerShot();
    Freezing();
    BodyCloseUp();
    DrawOwnLines(plazaLines);
    Arrivals();
    Hotspots();
    return 0;
}

}  // namespace

void RegisterFountainPlaza(SceneRegistry& registry) {
    RegisterScene(registry, 315, EnterScene315, Scene315);
    // Each door's motion word is registered under its scene pair, matching the exits to 321, 322
    // and 323.
    RegisterColonyDoor(ColonyDoor(315, 321), &plazaTunnelDoorMotion);
    RegisterColonyDoor(ColonyDoor(315, 322), &plazaBookDoorMotion);
    RegisterColonyDoor(ColonyDoor(315, 323), &plazaToiletDoorMotion);
}
