// Scene 311, the church entrance: the way back to the cavern hub, the way on to the altar and
// the sliding door to the PREACHER's room with its card lock. The door opens by itself while
// the PREACHER is at home or has invited the hero; its doorway ends the demo's playable part.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/church.h"
#include "scenes/colony/church_entrance_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/preachers_room_words.h"
#include "state/save_request.h"

#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber doorSprite = MakeResourceNumber(311, rtSprite, 1);
constexpr ResourceNumber lightSprite = MakeResourceNumber(311, rtSprite, 2);
constexpr ResourceNumber shutOverlay = MakeResourceNumber(311, rtSprite, 3);
constexpr ResourceNumber foreground = MakeResourceNumber(311, rtSprite, 50);
constexpr ResourceNumber cardTakenSound = MakeResourceNumber(10, rtSound, 22);
// The card sound takes its volume from doorY and its pan from doorX; the same point is given to
// the sliding door.
constexpr int32_t doorX = 389, doorY = 350;
constexpr int32_t preachersRoom = 312;
// doorwayZone is the action for walking through the open door and doorZone the one for the door
// itself; cardAccepted + doorZone and cardRefused + doorZone are the card lock's follow-up
// actions.
constexpr int32_t doorwayZone = 3, doorZone = 5;

constexpr uint16_t walkPoints[] = {459, 425, 359, 361, 160, 385, 0, 0};
ActorPalette entrancePalette = MakeActorPalette(26, 42, 28);

constexpr OwnLine lines[] = {
    {2, "The cross of the colony's church.|Its light never goes out."},
    {5, "The door is locked.|There's a card slot beside it."},
    {51, "The door stands half open.|He's expecting me."},
    {52, "The lock doesn't take this card."},
    {31, "I have better things to do now|than to sit through a mass."},
    {33, "No time for that now."},
    {34, "People are gathering for the mass.|I can't go in there now."},
};

// Binds the door to the three church door globals; churchDoorMotion is also tied to the colony
// door from 311 to 312 at registration.
constexpr SlidingDoor door{.frame = &churchDoorFrame,
                           .motion = &churchDoorMotion,
                           .time = &churchDoorTime,
                           .behindScene = preachersRoom,
                           .sprite = doorSprite,
                           .soundX = doorX,
                           .soundY = doorY};

// These are the cards the lock lists as accepted, kept apart from the refused list below;
// lockedLine 5 and noEffectLine 52 come from the lines table above.
constexpr int32_t acceptedCards[] = {itemPagersCard, itemMarshallsCard, itemPreachersCard};
constexpr int32_t refusedCards[] = {itemPersonalCard, itemGamblersCard, itemTarotCard146};

// Sets churchDoorMotion to 1, the same value DoorRules uses to open the door, and plays the card
// sound from the door's position.
void CardTaken() {
    churchDoorMotion = 1;
    PlaySoundEffect(cardTakenSound, VolumeFromScreenY(doorY), -1, PanFromScreenX(doorX), soundOnce);
}

constexpr CardLock cardLock{.zone = doorZone,
                            .accepted = acceptedCards,
                            .refused = refusedCards,
                            .facing = 11,
                            .lockedLine = 5,
                            .noEffectLine = 52,
                            .accept = CardTaken};

bool PreacherHome() {
    return preacherCharacter.scene == preachersRoom;
}

bool DoorShut() {
    return churchDoorFrame <= doorShut;
}

// The hero is placed by the scene he came from, then the door is seeded. The invitation override
// must come after SeedSlidingDoor, or the seeding would replace it; it holds the door still at
// frame 9.
void EnterScene311(int32_t) {
    SetWalkArea(-597.703f, 107.128f, -251.848f, -142.7f, -252.115f, 107.611f, 68.0f, walkPoints,
                entrancePalette.data());
    SetMusicTheme(savedMusicTheme);
    switch (currentScene) {
        case 301:
            PlacePlayerSteppingIn(115, 387, 11);
            break;
        case 312:
            PlacePlayerSteppingIn(384, 354, 7);
            break;
        case 313:
            PlacePlayerThenWalk(591, 387, 7, 483, 421, 7);
            if (ripperState == 31110) InitActor(colonyActor1, 521, 408, 7);
            break;
        default:
            break;
    }
    SeedSlidingDoor(door);
    if (preacherInvitation == 1) {
        churchDoorMotion = 0;
        churchDoorFrame = 9;
    }
}

// An open door starts closing (-1) once the hero is outside both door zones, unless he is invited
// or the door is already moving; a shut door with the PREACHER away gets the shut overlay. With
// the PREACHER home or an invitation, and the hero at the door, the door opens and the PREACHER's
// next move is pushed at least 30 seconds out: gameSeconds + 10 becomes + 30, while + 40 stays.
void DoorRules() {
    const bool atDoor = PlayerInAnyZone({doorwayZone, doorZone});
    if (!DoorShut()) {
        if (preacherInvitation != 1 && !atDoor && churchDoorMotion == 0) churchDoorMotion = -1;
    } else if (!PreacherHome()) {
        AddSprite(1, shutOverlay, 1, 0, 0);
    }
    if ((PreacherHome() || preacherInvitation == 1) && atDoor) {
        churchDoorMotion = 1;
        if (preacherCharacter.nextMoveTime < gameSeconds + 30)
            preacherCharacter.nextMoveTime = gameSeconds + 30;
    }
}

// A shut door with the PREACHER away needs a card. Otherwise, once the door reaches frame 14, a
// scripted walk through the doorway begins; before that, nothing happens.
void AtTheDoor() {
    if (!PreacherHome() && DoorShut()) {
        ArriveAtCardLock(cardLock);
    } else if (churchDoorFrame >= 14) {
        walkAction = doorwayZone;
        scriptedWalk = 1;
    }
}

void Arrival() {
    switch (ArrivedAction()) {
        case 1:
            nextScene = 301;
            walkAction = 0;
            break;
        case doorwayZone:
            if (colonyAlarm != 0) {
                SayLine(33);
                walkAction = 0;
            } else {
                walkAction = scriptedWalk = 0;
                demoPartOver = 1;
            }
            break;
        case 4:
            walkAction = 0;
            if (colonyAlarm != 0) {
                SayLine(34);
            } else {
                nextScene = 313;
            }
            break;
        case doorZone:
            AtTheDoor();
            break;
        // Once the gesture has cleared walkAction, the hero turns to direction 1.
        case cardAccepted + doorZone:
        case cardRefused + doorZone:
            RunCardLockGesture(cardLock);
            if (walkAction == 0) TurnPlayerTo(1);
            break;
        default:
            break;
    }
    // Keeps the hero walking to (384, 354), the same doorway point used in Hotspots, for as long
    // as the scripted doorway walk lasts.
    if (walkAction == doorwayZone && scriptedWalk != 0)
        WalkActorUntilArrived(playerActor, 384, 354, 1);
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            if (churchDoorFrame <= 15) {
                ShowLabel("DOOR");
                if (WalkToAction(368, 358, 1, doorZone) && preacherInvitation == 1) SayLine(51);
            } else {
                ExitHotspot(cursorArrowRight, 384, 354, 1, doorwayZone);
            }
            break;
        case 2:
            ShowLabel("CROSS");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(490, 410);
                SayLineOrDefaultReply(2);
            }
            break;
        case 3:
            if (colonyAlarm != 0) {
                cursorShape = cursorArrowRight;
                if (leftClick) {
                    leftClick = 0;
                    SayLine(31);
                }
            } else {
                ExitHotspot(cursorArrowRight, 591, 387, 1, 4);
            }
            break;
        case 4:
            ExitHotspot(cursorArrowLeft, 115, 387, 5, 1);
            break;
        case 5:
        case 20:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

int32_t Scene311() {
    AddSprite(428, foreground, 1, 0, 0);
    AddSprite(390, foreground, 2, 0, 0);
    AddSprite(360, foreground, 3, 0, 0);
    StepSlidingDoor(door);
    DrawSlidingDoor(door);
    DoorRules();
    // Uses the same 0-3 cycle as the altar light: frame 1 shows on step 1 and frame 2 on step 3.
    churchLightFlicker =
        churchLightFlicker >= 0 && churchLightFlicker < 3 ? churchLightFlicker + 1 : 0;
    if (churchLightFlicker == 1) AddSprite(0, lightSprite, 1, 0, 0);
    if (churchLightFlicker == 3) AddSprite(0, lightSprite, 2, 0, 0);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterEntranceScene(SceneRegistry& registry) {
    RegisterScene(registry, 311, EnterScene311, Scene311);
    // Registers the scene and ties churchDoorMotion to the colony door from 311 to 312.
    RegisterColonyDoor(ColonyDoor(311, preachersRoom), &churchDoorMotion);
}
