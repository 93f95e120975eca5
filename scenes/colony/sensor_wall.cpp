// Scene 327, the sensor wall: the door back to 325, the book on the shelf hiding the card
// sensor, and the wall that opens into the passage to the notebook table (328) once the
// sensor took the right card.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"

#include <span>
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/sensor_wall_words.h"

#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Every sprite of this scene comes from resource group 327, and n picks the entry.
constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(327, rtSprite, n);
}
constexpr ResourceNumber bookSound = MakeResourceNumber(327, rtSound, 1);
// Ambience adds sensorNoiseLast, drawn by RandomOtherThan(8, …), to this base to pick each noise.
constexpr ResourceNumber firstNoise = MakeResourceNumber(300, rtSound, 11);
constexpr ResourceNumber passageSound = MakeResourceNumber(10, rtSound, 12);
constexpr int32_t secretDoor = 325, notebookTable = 328;
constexpr int32_t second = 0x10000;
// A hero y below this line means the hero has walked up into the wall opening. Passage uses it to
// start the walk through, and y above it to end the walk back.
constexpr float wallLine = 333.0f;
// This is the last frame of the wall opening. Reaching it while opening ends the animation, and
// arriving from 328 starts there.
constexpr int32_t lastMaskFrame = 28;
// 0x105 and 0x205 share the low byte 5 with sensorAction. The high byte tells the accepted outcome
// from the refused one.
constexpr int32_t sensorAction = 5, acceptedCard = 0x105, refusedCard = 0x205;
// bookAction also has the low byte 5 and walks to the same point as the sensor, 395, 341.
constexpr int32_t bookAction = 0x305, wallAction = 0x11;

constexpr uint16_t walkPoints[] = {505, 389, 405, 371, 328, 348, 0, 0};
ActorPalette wallPalette = MakeActorPalette(20, 42, 30);

constexpr OwnLine lines[] = {
    {21, "The sensor doesn't react."},
    {22, "There's a small slot in the sensor."},
    {23, "Odd... this wall doesn't look right."},
    {24, "Solid wall."},
};

// The door back to 325 plays its sound at 617, 388.
constexpr SlidingDoor door{.frame = &sensorWallDoorFrame,
                           .motion = &sensorWallDoorMotion,
                           .time = &sensorWallDoorTime,
                           .behindScene = secretDoor,
                           .sprite = Sprite(2),
                           .soundX = 617,
                           .soundY = 388};

constexpr int32_t openingCards[] = {itemPagersCard, itemPreachersCard};
constexpr int32_t deadCards[] = {itemGamblersCard, itemPersonalCard, itemMarshallsCard,
                                 itemTarotCard146};

// This returns true at the first listed item that is held. An empty span gives false.
bool HoldingAny(std::span<const int32_t> items) {
    for (int32_t item : items)
        if (Holding(item)) return true;
    return false;
}

void EnterScene327(int32_t) {
    SetWalkArea(-42.87f, 81.975f, 246.495f, -95.081f, 251.715f, 72.837f, 96.0f, walkPoints,
                wallPalette.data());
    SetMusicTheme(savedMusicTheme);
    // Arriving from 325 always switches the sensor off, so a card must be shown again.
    if (currentScene == secretDoor) {
        PlacePlayerThenWalk(555, 389, 6, 505, 389, 5);
        sensorWallActive = 0;
    } else if (currentScene == notebookTable) {
        PlacePlayer(338, 317, 8);
        sensorLightFrame = 5;
        sensorWallActive = 1;
        wallPassageState = -1;
        wallPassageFrame = lastMaskFrame;
        wallPassageTime = ClockPlus(0x547b);
    }
    // The door is seeded on every entry, whatever the arrival.
    SeedSlidingDoor(door);
}

void Ambience() {
    // Each noise uses an index other than the last one. The next wait is a random gap plus the
    // length of the sound just played; a zero or negative lastSoundDuration adds nothing.
    if (!DeadlinePassed(sensorNoiseTime)) return;
    sensorNoiseLast = RandomOtherThan(8, sensorNoiseLast);
    PlaySoundEffect(firstNoise + static_cast<ResourceNumber>(sensorNoiseLast), 0, -1, -2000,
                    soundOnce);
    sensorNoiseTime = GameTimeAdd(NextDeadline(second, 4 * second),
                                  lastSoundDuration > 0 ? lastSoundDuration : 0);
}

void Book() {
    // The book is drawn every frame at its current frame, whether it is moving or not.
    AddSprite(5, Sprite(1), shelfBookFrame, 0, 0);
    if (shelfBookMoving == 0) return;
    // The book advances one frame per step. A step that finds it at frame 29 or more clamps it to
    // 29, clears shelfBookMoving and stops.
    StepFramesCapped(shelfBookTime, 0xb60, 0x5b00, [] {
        if (Stepped(shelfBookFrame) >= 29) {
            shelfBookFrame = 29;
            shelfBookMoving = 0;
            return false;
        }
        ++shelfBookFrame;
        return true;
    });
}

void SensorLight() {
    // Zone 6 is disabled while the sensor is off and enabled once it is on.
    disabledZones[6] = sensorWallActive == 0 ? 1 : 0;
    if (sensorWallActive == 0) return;
    // Reaching 15, passing 20 or falling below 1 wraps the frame to 1. An acceptance sets frame
    // 15, so the first pass runs 16 to 20 and then wraps to 1. From then on the light loops 1 to
    // 14, as it also does after the entry at frame 5.
    StepFrames(sensorLightTime, 0x1555, true, [] {
        ++Stepped(sensorLightFrame);
        if (sensorLightFrame == 15 || sensorLightFrame > 20 || sensorLightFrame < 1)
            sensorLightFrame = 1;
        return true;
    });
    AddSprite(0, Sprite(4), sensorLightFrame, 0, 0);
}

void Passage() {
    switch (wallPassageState) {
        case 0:
            // State 0 waits for the hero, with the sensor on, to cross wallLine going up. Then the
            // wall starts opening (state 1) and walking becomes scripted.
            if (sensorWallActive != 0 && playerActor.y < wallLine) {
                wallPassageFrame = 0;
                wallPassageState = 1;
                scriptedWalk = 1;
                walkAction = 0;  // the passage carries the exit out: nothing waits in 328
                // The passage sound plays only while wallPassageHeard is still 0.
                if (wallPassageHeard == 0) {
                    wallPassageHeard = 1;
                    PlaySoundEffect(passageSound, 0, -1, 0, soundOnce);
                }
            }
            break;
        case 1:
        case -1:
            scriptedWalk = 1;
            // States 1 and -1 move the frame by the state value. Reaching lastMaskFrame moves to
            // state 2 with a pause, and falling below 1 moves to -2. For example, entering from
            // 328 at frame 28 with state -1 first sends the hero walking, then counts 27 down to
            // 0.
            StepFrames(wallPassageTime, 0x924, true, [] {
                if (wallPassageFrame == lastMaskFrame && wallPassageState == -1)
                    WalkActorUntilArrived(playerActor, 330, 339, -1);
                wallPassageFrame = Stepped(wallPassageFrame) + wallPassageState;
                if (wallPassageFrame >= lastMaskFrame) {
                    wallPassageState = 2;
                    wallPassageTime = ClockPlus(0x4ccd);
                    return false;
                }
                if (wallPassageFrame < 1) {
                    wallPassageState = -2;
                    return false;
                }
                return true;
            });
            break;
        case 2:
            scriptedWalk = 1;
            // State 2 keeps walking scripted until the deadline passes. It then resets to 0 and
            // sends the hero to 328.
            if (DeadlinePassed(wallPassageTime)) {
                scriptedWalk = 0;
                wallPassageState = 0;
                nextScene = notebookTable;
            }
            break;
        case -2:
            scriptedWalk = 1;
            // State -2 keeps walking the hero to 330, 339. Once the hero's y is past wallLine,
            // back in the room, control returns to the player.
            WalkActorUntilArrived(playerActor, 330, 339, -1);
            if (playerActor.y > wallLine) {
                wallPassageState = 0;
                scriptedWalk = 0;
            }
            break;
        default:
            // Any unknown state falls back to waiting.
            wallPassageState = 0;
            break;
    }
}

void Arrival() {
    switch (ArrivedAction()) {
        case 3:
            walkAction = 0;
            nextScene = secretDoor;
            break;
        case sensorAction:
            // Opening cards are checked first, so holding one of each kind counts as accepted. The
            // outcome replaces walkAction, and the acceptedCard and refusedCard cases below read
            // it.
            if (HoldingAny(openingCards)) {
                walkAction = acceptedCard;
            } else if (HoldingAny(deadCards)) {
                walkAction = refusedCard;
            } else {
                walkAction = 0;
                SayLineOrDefaultReply(22);
            }
            break;
        case acceptedCard:
        case refusedCard:
            // Nothing else happens in a frame where the gesture is not yet done.
            if (!PlayPlayerGesture3(0, 0x2000)) break;
            // walkAction still holds the outcome, which decides the branch.
            if (walkAction == refusedCard) {
                SayLine(21);
            } else {
                sensorWallActive = 1;
                if (sensorLightFrame == 0) SayLine(23);
                sensorLightFrame = 15;
                sensorLightTime = ClockPlus(0x1555);
            }
            break;
        case bookAction:
            // The book starts sliding, with its sound, once the gesture reports done. Book then
            // steps it up to frame 29.
            if (PlayPlayerGesture2(1, 0x4000)) {
                shelfBookMoving = 1;
                PlaySoundEffect(bookSound, 0, -1, 0, soundOnce);
            }
            break;
        case wallAction:
            if (PlayPlayerGesture2(2, 0x8000)) SayLine(24);
            break;
        default:
            break;
    }
}

void Hotspots() {
    // Until the book has moved to frame 5, the sensor zone acts as the book. At frame 4 the remap
    // still happens but the book case clears it, so neither label shows.
    if (cursorHotspot == 2 && shelfBookFrame < 5) cursorHotspot = 7;
    switch (cursorHotspot) {
        case 1:
            // The door counts as passable past frame 15.
            if (sensorWallDoorFrame > 15) {
                ExitHotspot(cursorArrowRight, 625, 389, 0, 3);
            } else {
                ShowLabel("DOOR");
                WalkToAction(555, 389, 0, 1);
            }
            break;
        case 2:
            ShowLabel("SENSOR");
            WalkToAction(395, 341, 0, sensorAction);
            break;
        case 7:
            if (shelfBookFrame <= 3) {
                ShowLabel("BOOK");
                WalkToAction(395, 341, 1, bookAction);
            } else {
                cursorHotspot = 0;
            }
            break;
        case 10:
            if (sensorLightFrame == 0) {
                cursorHotspot = -1;
            } else if (sensorWallActive != 0) {
                ExitHotspot(cursorArrowUp, 342, 298, 2, 6);
            } else {
                ShowLabel("WALL");
                WalkToAction(330, 339, 2, wallAction);
            }
            break;
        case 3:
        case 4:
        case 6:
        case 11:
        case 12:
        case 14:
        case 19:
            // These zones show nothing in this scene.
            cursorHotspot = -1;
            break;
        default:
            break;
    }
}

// Each frame runs in this order: noise, book, door, sensor light, passage, the two foreground
// frames, and then input through Arrival and Hotspots.
int32_t Scene327() {
    Ambience();
    Book();
    StepSlidingDoor(door);
    DrawSlidingDoor(door);
    // The door opens while the hero is in zone 3 or 1.
    TriggerSlidingDoor(door, PlayerInAnyZone({3, 1}));
    SensorLight();
    Passage();
    AddSprite(481, Sprite(50), 1, 0, 0);
    AddSprite(481, Sprite(50), 2, 0, 0);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterSensorWallScene(SceneRegistry& registry) {
    RegisterScene(registry, 327, EnterScene327, Scene327);
    // This links the 327–325 door to sensorWallDoorMotion.
    RegisterColonyDoor(ColonyDoor(327, secretDoor), &sensorWallDoorMotion);
}
