// Scene 325, the passage behind the tarot room: the way up to the photograph chamber (326),
// the sliding door to the sensor wall (327) and the way back to 324. The first arrival from
// the tarot room finds the secret chambers and gathers the colony in the book room.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_ambience.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/wings.h"

#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t scene = 325;
// Deadlines in this scene are built from multiples of this unit, for example 5 * second for the
// ambience timer.
constexpr int32_t second = 0x10000;
// The same value serves as the volume of the looped ambience and of the random noises.
constexpr int32_t quietVolume = -1000;
constexpr int32_t followerJoinsPhase = 21;  // JESSICA follows the hero from 327
constexpr uint16_t walkPoints[] = {99, 350, 170, 368, 293, 352, 0, 0};
ActorPalette palette = MakeActorPalette(24, 30, 18);  // the passage's dim amber

constexpr OwnLine lines[] = {
    {101, "Secret chambers!|Nobody in the colony ever mentioned these."},
};

// This uses the positional form of the fields that sensor_wall.cpp names: the frame, motion and
// time words, the scene behind the door (327), the sprite, and the sound point 597, 335.
const SlidingDoor chamberDoor{&chamberDoorFrame,
                              &chamberDoorMotion,
                              &chamberDoorTime,
                              327,
                              static_cast<ResourceNumber>(chamberDoorSprite),
                              597,
                              335};

// The finders' news spreads: the colony gathers in the book room, standing still.
void GatherInBookRoom() {
    // Every listed character is first taken off, so none stays where it was. Only four are then
    // put back.
    for (const ColonyCharacter* c :
         {&jakeCharacter, &professorCharacter, &hackerCharacter, &rosaCharacter, &doctorCharacter,
          &jessicaCharacter, &gamblerCharacter})
        TakeCharacterOff(*c);
    // JAKE and the gambler go to 322 itself. ROSA and the professor get 3322 and 4322, which are
    // passed as they stand. All four are placed with 1 as the third argument.
    PutCharacterInScene(jakeCharacter, 322, 1);
    PutCharacterInScene(gamblerCharacter, 322, 1);
    PutCharacterInScene(rosaCharacter, 3322, 1);
    PutCharacterInScene(professorCharacter, 4322, 1);
}

void Enter(int32_t) {
    SetWalkArea(-624.9f, 56.58f, -160.42f, -77.57f, -158.55f, 49.9f, 77.0f, walkPoints,
                palette.data());
    SetMusicTheme(savedMusicTheme);
    PlaySoundEffect(static_cast<ResourceNumber>(secretDoorAmbience), quietVolume, -1, 0,
                    soundLooped);
    // This seeds the timer that Scene325 checks. Later refills in Scene325 use NextDeadline(5 *
    // second, 10 * second).
    chamberNoiseTime = NextDeadline(5 * second, 5 * second);
    // At follower phase 21 the arrival is treated as coming from 327, whatever currentScene held.
    // The follower actor is also set up at 533, 354, and the switch below then takes its 327
    // branch.
    if (jessicaPhase == followerJoinsPhase) {
        currentScene = 327;  // she came through the door with the hero
        InitActor(followerActor, 533, 354, 6);
    }
    switch (currentScene) {
        case 324:
            PlacePlayerThenWalk(7, 350, 11, 170, 368, 0);
            if (secretChambersStage == 0) {
                SetMusicTheme(3103);
                SayLine(101);
                secretChambersStage = 1;
                GatherInBookRoom();
            }
            break;
        case 326:
            PlacePlayerSteppingIn(292, 327, 9);
            break;
        case 327:
            PlacePlayerSteppingIn(581, 341, 6);
            break;
        default:
            break;
    }
    // The door's state is seeded on every entry, whichever way the hero came.
    SeedSlidingDoor(chamberDoor);
}

// Every exit goes through here. It sets the next scene, fades the ambience loop started in Enter,
// and clears walkAction so the finished action is not handled again.
void Leave(int32_t toScene) {
    nextScene = toScene;
    FadeOutAmbience(static_cast<ResourceNumber>(secretDoorAmbience));
    walkAction = 0;
}

void Arrival() {
    // These action numbers match the last argument of the ExitHotspot calls in Hotspots: 1 goes up
    // to 326, 3 goes through the door to 327, and 5 goes back to 324.
    switch (ArrivedAction()) {
        case 1:
            Leave(326);
            break;
        case 3:
            Leave(327);
            break;
        case 5:
            Leave(324);
            break;
        default:
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            ExitHotspot(cursorArrowUp, 292, 327, 3, 1);
            break;
        case 2:
            // While the door is shut, the click only walks the hero to 562, 346 with action 4,
            // which Arrival has no case for. The door itself opens from Scene325 once the hero
            // stands in zone 3 or 4.
            if (SlidingDoorOpen(chamberDoor)) {
                ExitHotspot(cursorArrowRight, 581, 341, 0, 3);
            } else {
                ShowLabel("DOOR");
                WalkToAction(562, 346, 0, 4);
            }
            break;
        case 7:
            ExitHotspot(cursorArrowLeft, 7, 350, 5, 5);
            break;
        case 3:
        case 4:
        case 6:
        case 8:
        case 19:
        case 20:
            // These zones take no label and no click in this scene.
            cursorHotspot = -1;
            break;
        default:
            break;
    }
}

int32_t Scene325() {
    // A random noise plays once at quietVolume whenever the deadline passes. The deadline is then
    // set again.
    if (DeadlinePassed(chamberNoiseTime)) {
        chamberNoiseTime = NextDeadline(5 * second, 10 * second);
        PlaySoundEffect(RandomAmbienceNoise(), quietVolume, -1, quietVolume, soundOnce);
    }
    StepSlidingDoor(chamberDoor);
    DrawSlidingDoor(chamberDoor);
    // The door is stepped and drawn first, and then triggered while the hero is in zone 3 or 4.
    TriggerSlidingDoor(chamberDoor, PlayerInAnyZone({3, 4}));
    // Three foreground frames are added at layer 481 every frame.
    for (int32_t f = 1; f <= 3; f++) AddSprite(481, secretDoorForeground, f, 0, 0);
    // Arrival runs before Hotspots, so an action that finished this frame is handled before a new
    // click can set another.
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterSecretDoor(SceneRegistry& registry) {
    // No leave handler is registered, because the exits call Leave from Arrival. The colony door
    // record links the 325–327 door to chamberDoorMotion.
    RegisterScene(registry, scene, Enter, Scene325);
    RegisterColonyDoor(ColonyDoor(scene, 327), &chamberDoorMotion);
}
