// Scene 316, the orange fountain plaza: the ways to the fountain plaza, the church area and the
// lamp room, the surveillance room's sliding door (locked until the colony's order returns),
// the orange fountain and the RIPPER waiting at some of his stages.
#include "scenes/colony/orange_plaza.h"

#include "engine/display_list.h"
#include "engine/zone_map.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/orange_plaza_words.h"

#include "items/inventory_objects_words.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t cardGestureHold316 = 16384;  // 1/4 s before and after the turning point

ActorPalette orangePalette = MakeActorPalette(31, 34, 10);
constexpr uint16_t orangeWalkPoints[] = {455, 414, 403, 406, 297, 337, 323,
                                         327, 75,  290, 66,  327, 0,   0};

constexpr OwnLine orangeLines[] = {
    {2, "A holoprojector. The cheap kind."},
    {3, "It's locked."},
    {21, "A fountain of orange light."},
    {22, "It looks like one giant soft-drink advertisement."},
    {91, "It's locked."},
    {92, "The card does nothing to the lock."},
};

// Surveillance-room door to 319; StepDoor steps and draws it each frame, and EnterScene316 seeds
// it after placing the player.
const SlidingDoor orangeDoor = {&orangePlazaDoorFrame,
                                &orangePlazaDoorMotion,
                                &orangePlazaDoorTime,
                                319,
                                static_cast<ResourceNumber>(orangePlazaDoorSprite),
                                350,
                                325};

// True when the held item is any of the six cards; used only by action 9 to choose the card
// gesture over the locked-door line.
bool HoldingCard() {
    for (int32_t card : {itemPersonalCard, itemGamblersCard, itemPagersCard, itemMarshallsCard,
                         itemTarotCard146, itemPreachersCard})
        if (Holding(card)) return true;
    return false;
}

// Once the door is seeded: while open or opening, it closes when still and either locked or the
// player is outside zones 5, 9 and 11, and zones 5 and 11 come back once unlocked. While shut,
// those zones are disabled, it opens for the player in an unlocked doorway, and the lock sprite
// shows while locked.
void StepDoor() {
    if (orangePlazaDoorMotion != 0) StepSlidingDoor(orangeDoor);
    DrawSlidingDoor(orangeDoor);
    if (orangePlazaDoorFrame > doorOpen) return;  // the seed is not stepped yet
    const bool unlocked = surveillanceDoorUnlocked != 0;
    const bool inDoorway = PlayerInAnyZone({5, 9, 11});
    if (orangePlazaDoorFrame > doorShut) {
        // Only a still door is sent closing, so an opening door finishes before it turns back.
        if ((!unlocked || !inDoorway) && orangePlazaDoorMotion == 0) orangePlazaDoorMotion = -1;
        if (unlocked) disabledZones[5] = disabledZones[11] = 0;
    } else {
        disabledZones[5] = disabledZones[11] = 1;
        if (unlocked && inDoorway) orangePlazaDoorMotion = 1;
        if (!unlocked) AddSprite(1, static_cast<ResourceNumber>(orangePlazaLockSprite), 1, 0, 0);
    }
}

void Arrivals() {
    switch (ArrivedAction()) {
        case 1:
            walkAction = 0;
            nextScene = 314;
            break;
        case 6:
        case 7:
            // Records which left exit was taken, 1 for the upper one (action 6); entering back
            // from 315 reads it to choose the upper or lower spot.
            entryPoint = walkAction == 6 ? 1 : 0;
            walkAction = 0;
            nextScene = 315;
            break;
        case 8:
            walkAction = 0;
            SayLineOrDefaultReply(2);
            break;
        case 0x108:
            walkAction = 0;
            SayLineOrDefaultReply(21 + NextLineIndex(orangeFountainRemarkIndex, 2));
            break;
        // Unlocked: just stop, since the door opens on its own; holding a card: the action becomes
        // 0x109 for the card gesture; otherwise the locked line.
        case 9:
            if (surveillanceDoorUnlocked != 0) {
                walkAction = 0;
            } else if (HoldingCard()) {
                walkAction = 0x109;
            } else {
                walkAction = 0;
                SayLineOrDefaultReply(91);
            }
            break;
        case 0x109:
            if (PlayPlayerGesture3(0, cardGestureHold316)) SayLine(92);
            break;
        case 10:
            walkAction = 0;
            SayLineOrDefaultReply(3);
            nextScene = 317;
            break;
        case 11:
            walkAction = 0;
            if (surveillanceDoorUnlocked != 0) nextScene = 319;
            break;
        default:
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            ExitHotspot(cursorArrowRight, 605, 383, 0, 1);
            break;
        case 2:
            ShowLabel("HOLOPROJECTOR");
            WalkToAction(161, 286, 3, 8);
            break;
        case 3:
            ExitHotspot(cursorArrowRight, 232, 287, 0, 10);
            break;
        case 4:
            // The exit shows only with the door open and unlocked; otherwise a click walks to it
            // as action 9.
            if (SlidingDoorOpen(orangeDoor) && surveillanceDoorUnlocked != 0) {
                ExitHotspot(cursorArrowRight, 339, 327, 0, 11);
                break;
            }
            ShowLabel("DOOR");
            WalkToAction(319, 329, 0, 9);
            break;
        case 5:
            cursorHotspot = -1;
            break;
        case 6:
        case 7:
            cursorShape = cursorArrowLeft;
            if (!leftClick || playerBusy) break;  // while busy the click is left for later
            leftClick = 0;
            // The player's height picks the exit: with y below 305 the upper one (action 6), else
            // the lower (action 7).
            if (playerActor.y < 305) {
                if (WalkPlayerTo(5, 289, 5)) walkAction = 6;
            } else if (WalkPlayerTo(7, 334, 5)) {
                walkAction = 7;
            }
            break;
        case 10:
            ShowLabel("FOUNTAIN");
            WalkToAction(161, 286, 3, 0x108);
            break;
        default:
            break;
    }
}

// Places the player by the scene just left, with the RIPPER waiting at some of his stages; other
// scenes of origin leave placement alone. The door is seeded after placement on every entry.
void EnterScene316(int32_t) {
    SetWalkArea(-108.328f, 66.941f, 383.509f, -190.4f, 385.435f, 63.78f, 76.0f, orangeWalkPoints,
                orangePalette.data());
    SetMusicTheme(savedMusicTheme);
    switch (currentScene) {
        case 314:
            // At this stage the RIPPER waits near the entrance and the player is placed without
            // the walk-in.
            if (ripperState == 31630) {
                PlaceRipperFigure(519, 400, 6);
                PlacePlayer(604, 383, 6);
            } else {
                PlacePlayerThenWalk(605, 383, 6, 463, 413, 6);
            }
            break;
        case 315:
            // At this stage the entry is forced to the upper exit, beside the RIPPER placed at 49,
            // 290.
            if (ripperState == 31601) {
                entryPoint = 1;
                PlaceRipperFigure(49, 290, 0);
            }
            if (entryPoint != 0)
                PlacePlayerThenWalk(5, 289, 11, 73, 291, 11);
            else
                PlacePlayerSteppingIn(7, 334, 11);
            break;
        case 317:
            PlacePlayerSteppingIn(232, 287, 6);
            if (ripperState == 31610) PlaceRipperFigure(223, 297, 7);
            break;
        case 319:
            PlacePlayerSteppingIn(339, 327, 6);
            break;
        default:
            break;
    }
    SeedSlidingDoor(orangeDoor);
}

// Door and fountain step before Arrivals and Hotspots, so the door hotspot reads this frame's door
// state.
int32_t Scene316() {
    AddSprite(304, static_cast<ResourceNumber>(orangePlazaForeground), 1, 0, 0);
    AddSprite(336, static_cast<ResourceNumber>(orangePlazaForeground), 2, 0, 0);
    AddSprite(420, static_cast<ResourceNumber>(orangePlazaForeground), 3, 0, 0);
    StepDoor();
    StepPlazaFountain(orangeFountainFrame, orangeFountainTime,
                      static_cast<ResourceNumber>(orangeFountainSprite));
    Arrivals();
    Hotspots();
    DrawOwnLines(orangeLines);
    return 0;
}

}  // namespace

// Also registers the 316 to 319 door with orangePlazaDoorMotion.
void RegisterOrangePlaza(SceneRegistry& registry) {
    RegisterScene(registry, 316, EnterScene316, Scene316);
    RegisterColonyDoor(ColonyDoor(316, 319), &orangePlazaDoorMotion);
}
