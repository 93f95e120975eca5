// Scene 321, the tunnel door: the passage between the cavern hub (down) and the fountain plaza
// (up through the sliding door), with its ambience and random noises.
#include "scenes/colony/tunnel_door.h"

#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_ambience.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/tunnel_door_words.h"

#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"
#include "scenes/colony/preachers_room_words.h"

namespace {

// Game-clock unit; the waits here are multiples of it.
constexpr int32_t second = 0x10000;

ActorPalette tunnelPalette = MakeActorPalette(18, 38, 30);
constexpr uint16_t tunnelWalkPoints[] = {292, 306, 0, 0};

constexpr OwnLine tunnelLines[] = {
    {21, "I've just been down there. The colony is this way."},
};

// Seeded with scene 315, the room beyond it.
const SlidingDoor tunnelDoor = {&tunnelRoomDoorFrame,
                                &tunnelRoomDoorMotion,
                                &tunnelRoomDoorTime,
                                315,
                                static_cast<ResourceNumber>(tunnelRoomDoorSprite),
                                287,
                                293};

// An actor counts only while its state is nonzero; zone 3 is before the door and zone 1 beyond it,
// so either zone sets the trigger.
bool InTriggerZone(const ActorRecord& actor) {
    return actor.state != 0 && (actor.zone == 1 || actor.zone == 3);
}

// The next noise is scheduled before this one plays, from NextDeadline's 5 s and 10 s, and each
// noise gets a fourth argument of -10000 or 10000 at random.
void StepNoise() {
    if (!DeadlinePassed(tunnelRoomNoiseTime)) return;
    tunnelRoomNoiseTime = NextDeadline(5 * second, 10 * second);
    const ResourceNumber noise = RandomAmbienceNoise();
    PlaySoundEffect(noise, -1000, -1, Random(2) != 0 ? -10000 : 10000, soundOnce);
}

void StepDoor() {
    if (tunnelRoomDoorMotion != 0) StepSlidingDoor(tunnelDoor);
    DrawSlidingDoor(tunnelDoor);
    TriggerSlidingDoor(tunnelDoor, InTriggerZone(playerActor) || InTriggerZone(colonyActor1));
}

// Fades the looped ambience started on entry before the scene changes.
void Leave(int32_t scene) {
    walkAction = 0;
    nextScene = scene;
    FadeOutAmbience(static_cast<ResourceNumber>(tunnelAmbienceSound));
}

void Arrivals() {
    // The pending action doubles as the zone to reach: action 5 fires only once the hero stands in
    // zone 5, which leaves for 301.
    if (walkAction == 0 || walkAction != playerActor.zone) return;
    switch (walkAction) {
        case 1:
            Leave(315);
            break;
        case 5:
            Leave(301);
            break;
        case 3:
            // Waits for door frame 15, then sends the hero on through the door and turns the
            // action into 1, so reaching zone 1 leaves for 315; a failed walk retries next frame.
            if (tunnelRoomDoorFrame >= 15 && WalkPlayerOnwards(289, 292, 3)) walkAction = 1;
            break;
        default:
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            if (SlidingDoorOpen(tunnelDoor)) {
                ExitHotspot(cursorArrowUp, 289, 292, 3, 1);
                break;
            }
            ShowLabel("DOOR");
            WalkToAction(291, 304, 3, 3);
            break;
        case 2:
            cursorShape = cursorArrowDown;
            if (colonyAlarm != 0) {
                if (leftClick) SayLine(21);  // the click is left standing
                break;
            }
            ExitHotspot(cursorArrowDown, 337, 423, 9, 5);
            break;
        case 5:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

// The ambience loops until Leave fades it, and the first noise waits for a NextDeadline of 5 s.
// Arriving from 301 with ripperState 32101 or 32111 sets the hero down with the RIPPER beside him;
// arriving from 315, he steps in at the door.
void EnterScene321(int32_t) {
    SetWalkArea(-255.806f, 58.213f, 225.576f, -185.312f, 225.58f, 58.3f, 89.0f, tunnelWalkPoints,
                tunnelPalette.data());
    PlaySoundEffect(static_cast<ResourceNumber>(tunnelAmbienceSound), 0, -1, 0, soundLooped);
    tunnelRoomNoiseTime = NextDeadline(5 * second, 5 * second);
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 301) {
        if (ripperState == 32101 || ripperState == 32111) {
            PlacePlayer(259, 424, 2);
            PlaceRipperFigure(359, 421, 3);
        } else {
            PlacePlayerSteppingIn(337, 423, 3);
        }
    } else if (currentScene == 315) {
        PlacePlayerSteppingIn(289, 292, 9);
    }
    SeedSlidingDoor(tunnelDoor);
}

int32_t Scene321() {
    StepNoise();
    StepDoor();
    Arrivals();
    Hotspots();
    DrawOwnLines(tunnelLines);
    return 0;
}

}  // namespace

void RegisterTunnelDoor(SceneRegistry& registry) {
    RegisterScene(registry, 321, EnterScene321, Scene321);
    RegisterColonyDoor(ColonyDoor(321, 315), &tunnelRoomDoorMotion);
}
