// Scene 350, the chambers corridor: three sliding doors with card locks into the chambers, the
// RIPPER's escort to the hero's chamber, MIKE SHIFFER's and MARSHALL's walks of the freezer
// sequence and the hiding of the RIPPER's corpse behind a black screen.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/zone_map.h"
#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/freezer_chamber_words.h"

#include "runtime/conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t cavernHub = 301, ownChamber = 351, secondChamber = 352, freezerChamber = 353;
// ripperState while the RIPPER waits to escort the hero. Entry from the hub shows him only at
// 35010, and opening door 351 moves this value on to 35012 or 35013.
constexpr int32_t escortWaiting = 35011;
// One second of the 65536-per-second clock, used for dialog delays.
constexpr int32_t clockSecond = 0x10000;

constexpr uint16_t walkPoints[] = {139, 468, 323, 471, 516, 470, 0, 0};
ActorPalette corridorPalette = MakeActorPalette(24, 44, 30);

constexpr OwnLine lines[] = {
    {1, "Somebody else's chamber.|I'd better keep out."},
    {21, "Locked."},
    {22, "The card has no effect."},
};

constexpr const char* corpseNarration =
    "I help JESSICA and the HACKER drag the RIPPER's body to the edge of the abyss.|"
    "Then I hide in my chamber.";

// Pairs a sliding door with the zone in front of it, where its card lock is used, and with the
// doorway zone walked through to enter the chamber.
struct CorridorDoor {
    SlidingDoor door;
    int32_t frontZone, doorwayZone;
    CardLock lock;
};

void AcceptedAt351();
// Accepting a card only starts the door opening; AcceptedAt351 also moves the escort on.
void AcceptedAt352() {
    corridorDoor352Motion = 1;
}
void AcceptedAt353() {
    corridorDoor353Motion = 1;
}

// The pager's and MARSHALL's cards open all three doors. The personal card opens only 351, the
// gambler's card only 352, and the preacher's card 351 and 352.
constexpr int32_t cards351[] = {itemPagersCard, itemMarshallsCard, itemPreachersCard,
                                itemPersonalCard};
constexpr int32_t refused351[] = {itemGamblersCard, itemTarotCard146};
constexpr int32_t cards352[] = {itemPagersCard, itemMarshallsCard, itemPreachersCard,
                                itemGamblersCard};
constexpr int32_t refused352[] = {itemPersonalCard, itemTarotCard146};
constexpr int32_t cards353[] = {itemPagersCard, itemMarshallsCard};
constexpr int32_t refused353[] = {itemPersonalCard, itemTarotCard146, itemPreachersCard,
                                  itemGamblersCard};

// Door 351 uses front zone 1 and doorway 7, door 352 zones 3 and 6, and door 353 zones 4 and 5;
// Arrival maps doorways 7, 6 and 5 to those chambers.
const CorridorDoor doors[] = {
    {{.frame = &corridorDoor351Frame,
      .motion = &corridorDoor351Motion,
      .time = &corridorDoor351Time,
      .behindScene = ownChamber,
      .sprite = MakeResourceNumber(350, rtSprite, 1),
      .soundX = 148,
      .soundY = 452},
     1,
     7,
     {1, cards351, refused351, 2, 21, 22, AcceptedAt351}},
    {{.frame = &corridorDoor352Frame,
      .motion = &corridorDoor352Motion,
      .time = &corridorDoor352Time,
      .behindScene = secondChamber,
      .sprite = MakeResourceNumber(350, rtSprite, 2),
      .soundX = 326,
      .soundY = 455},
     3,
     6,
     {3, cards352, refused352, 2, 21, 22, AcceptedAt352}},
    {{.frame = &corridorDoor353Frame,
      .motion = &corridorDoor353Motion,
      .time = &corridorDoor353Time,
      .behindScene = freezerChamber,
      .sprite = MakeResourceNumber(350, rtSprite, 3),
      .soundX = 508,
      .soundY = 458},
     4,
     5,
     {4, cards353, refused353, 3, 21, 22, AcceptedAt353}},
};

// The RIPPER's escort moves on as the hero opens his own chamber.
void AcceptedAt351() {
    // The door opens in every case, but the escort reacts only while waiting. The chambers flag
    // chooses dialog 189 after 2 s, with the held item handed back, or dialog 188 after 3 s with a
    // 3 s wait.
    corridorDoor351Motion = 1;
    if (ripperState != escortWaiting) return;
    if (ripperChambersFlag != 0) {
        ripperState = 35013;
        ScheduleDialogStep(189, 2 * clockSecond);
        showItemBlocked = 0;
        ReturnHeldItem();
    } else {
        ripperState = 35012;
        ScheduleDialogStep(188, 3 * clockSecond);
        WaitDialogTime(3 * clockSecond);
    }
}

// freezerSequence 2 sends MIKE SHIFFER from the corridor to 353. Sequence 4 puts MARSHALL in 353
// and sends both to the cavern hub at once. Sequence 10 ends the sequence, starts the HACKER's
// conversation and sets corpseStep 1 for HideTheCorpse. Any other value steps the hero in at door
// 353.
void EnterFromFreezer() {
    switch (freezerSequence) {
        case 2:
            inputLocked = 1;
            PutCharacterInScene(mikeCharacter, 350, 0);
            mikeCharacter.destination = freezerChamber;
            mikeCharacter.nextMoveTime = 3;
            mikeCharacter.x = 407;
            mikeCharacter.y = 468;
            mikeCharacter.poseDirection = 1;
            currentScene = -1;  // all three doors start shut
            break;
        case 4:
            inputLocked = 1;
            PutCharacterInScene(marshallCharacter, freezerChamber, 0);
            mikeCharacter.nextMoveTime = 0;
            marshallCharacter.nextMoveTime = 0;
            marshallCharacter.idleFrame = 7;
            mikeCharacter.destination = cavernHub;
            marshallCharacter.destination = cavernHub;
            break;
        case 10:
            ResetColonyCharacters();
            freezerSequence = inputLocked = sequenceActive = 0;
            PutCharacterInScene(hackerCharacter, 350, 0);
            hackerCharacter.x = 354;
            hackerCharacter.y = 467;
            hackerCharacter.state = -6;
            hackerCharacter.poseDirection = 1;
            InitActor(followerActor, 396, 467, 7);
            InitActor(playerActor, 373, 476, 2);
            RemoveCharacterFromScene(hackerHandle, 0);
            StartConversation(hackerConversationId);
            dialoguePosition = 2040;
            hackerTopicStep = -1;
            corpseStep = 1;
            break;
        default:
            PlacePlayerSteppingIn(507, 447, 9);
            break;
    }
}

// Only arrivals from the cavern hub, 351, 352 and 353 place anyone. The doors are seeded after the
// switch, when EnterFromFreezer may have set currentScene to -1.
void EnterScene350(int32_t) {
    SetWalkArea(-1017.91f, 321.835f, 265.041f, -40.461f, 281.947f, 245.123f, 154.0f, walkPoints,
                corridorPalette.data());
    SetMusicTheme(savedMusicTheme);
    switch (currentScene) {
        case cavernHub:
            PlacePlayerSteppingIn(23, 466, 11);
            if (ripperState == 35010) InitActor(colonyActor1, 92, 469, 11);
            break;
        case ownChamber:
            PlacePlayerSteppingIn(151, 440, 8);
            break;
        case secondChamber:
            PlacePlayerSteppingIn(326, 446, 8);
            break;
        case freezerChamber:
            EnterFromFreezer();
            break;
        default:
            break;
    }
    for (const CorridorDoor& d : doors) SeedSlidingDoor(d.door);
}

// Step 1 keeps the inventory off until the conversation ends, then fades out. Step 2 waits for the
// fade-out and shows the narration while the hold lasts. It then leaves for the cavern hub with
// JESSICA and the HACKER taken off and cavernSequence set to 3.
void HideTheCorpse() {
    if (corpseStep == 1) {
        inventoryEnabled = 0;
        inventoryPanelState = 0;
        if (conversation == 0) {
            StartFadeOutInHold(0x8000, 0x50000);
            corpseStep = 2;
        }
        return;
    }
    if (corpseStep != 2 || fadeOutStep != 0) return;
    if (fadeHoldTime != 0) {
        textBoxStyle = 1;
        ShowTextBox(10320, 10240, corpseNarration);
        return;
    }
    nextScene = cavernHub;
    TakeCharacterOff(jessicaCharacter);
    TakeCharacterOff(hackerCharacter);
    ResetColonyCharacters();
    corpseStep = 0;
    cavernSequence = 3;
}

// In sequence 2 the scene follows MIKE SHIFFER into 353 once he is there and its door is shut. In
// sequence 4 it goes to 353 when he reaches the hub. While MARSHALL is still here, both next moves
// are pulled in to 2 s ahead; at second 100, a move due at 110 becomes 102.
void FreezerWalks() {
    if (freezerSequence == 2) {
        if (mikeCharacter.scene == freezerChamber && corridorDoor353Frame <= doorShut)
            nextScene = freezerChamber;
    } else if (freezerSequence == 4) {
        if (mikeCharacter.scene == cavernHub) {
            nextScene = freezerChamber;
        } else if (marshallCharacter.scene == 350 && gameSeconds + 2 < mikeCharacter.nextMoveTime) {
            mikeCharacter.nextMoveTime = gameSeconds + 2;
            marshallCharacter.nextMoveTime = gameSeconds + 2;
        }
    }
}

// A shut door disables its doorway zone, and an open, idle door with no player in front or in the
// doorway starts closing. A player in either zone re-enables both, overriding the earlier disable.
void RunDoor(const CorridorDoor& d) {
    StepSlidingDoor(d.door);
    const int32_t frame = *d.door.frame;
    disabledZones[d.doorwayZone] = frame <= doorShut ? 1 : 0;
    DrawSlidingDoor(d.door);
    const bool playerThere = PlayerInAnyZone({d.frontZone, d.doorwayZone});
    if (frame > doorShut && *d.door.motion == 0 && !playerThere) *d.door.motion = -1;
    if (playerThere) disabledZones[d.doorwayZone] = disabledZones[d.frontZone] = 0;
}

// Action 19 leaves for the cavern hub, unless the escort is waiting, when dialog 185 follows
// instead. Doorway zones 7, 6 and 5 enter the chambers. A front zone starts the card lock only
// while the door is shut. cardAccepted or cardRefused plus the front zone (plus 3 for door 352)
// runs the lock's gesture.
void Arrival() {
    const int32_t action = ArrivedAction();
    switch (action) {
        case 0:
            return;
        case 19:
            walkAction = 0;
            if (ripperState == escortWaiting) {
                ScheduleDialogStep(185, 2 * clockSecond);
            } else {
                nextScene = cavernHub;
            }
            return;
        case 7:
        case 6:
        case 5:
            walkAction = 0;
            nextScene = action == 7 ? ownChamber : action == 6 ? secondChamber : freezerChamber;
            return;
        default:
            break;
    }
    for (const CorridorDoor& d : doors) {
        if (action == d.frontZone) {
            if (*d.door.frame <= doorShut) ArriveAtCardLock(d.lock);
            return;
        }
        if (action == cardAccepted + d.frontZone || action == cardRefused + d.frontZone) {
            RunCardLockGesture(d.lock);
            return;
        }
    }
}

// The arrow hotspot offers entry only once the door frame is past 15. Otherwise, and on the door's
// other hotspot, it shows DOOR and walks the hero to the door's front zone.
void DoorHotspot(const CorridorDoor& d, int32_t arrowHotspot, int32_t x, int32_t y, int32_t frontX,
                 int32_t frontY, int32_t facing) {
    if (cursorHotspot == arrowHotspot && *d.door.frame > 15) {
        ExitHotspot(cursorArrowUp, x, y, facing, d.doorwayZone);
    } else {
        ShowLabel("DOOR");
        WalkToAction(frontX, frontY, facing, d.frontZone);
    }
}

// Hotspots 5 and 9 clear cursorHotspot, and 9 turns the hero toward the right edge on click; 10 is
// the left exit through zone 19.
void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("BEDROOM");
            if (leftClick) {
                leftClick = 0;
                SayLineOrDefaultReply(1);
            }
            break;
        case 2:
        case 6:
            DoorHotspot(doors[0], 6, 151, 440, 140, 460, 2);
            break;
        case 3:
        case 7:
            DoorHotspot(doors[1], 7, 326, 446, 324, 464, 2);
            break;
        case 4:
        case 8:
            DoorHotspot(doors[2], 8, 507, 447, 514, 466, 3);
            break;
        case 5:
            cursorHotspot = 0;
            break;
        case 9:
            cursorHotspot = 0;
            if (leftClick) TurnPlayerToPoint(638, 455);
            break;
        case 10:
            ExitHotspot(cursorArrowLeft, 23, 466, 5, 19);
            break;
        default:
            break;
    }
}

// The doors are stepped before Arrival and Hotspots read their frames; the function always returns
// 0.
int32_t Scene350() {
    HideTheCorpse();
    FreezerWalks();
    for (const CorridorDoor& d : doors) RunDoor(d);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

// Hands each door's motion variable to RegisterColonyDoor, keyed by the corridor and the chamber
// behind that door.
void RegisterCorridorScene(SceneRegistry& registry) {
    RegisterScene(registry, 350, EnterScene350, Scene350);
    RegisterColonyDoor(ColonyDoor(350, ownChamber), &corridorDoor351Motion);
    RegisterColonyDoor(ColonyDoor(350, secondChamber), &corridorDoor352Motion);
    RegisterColonyDoor(ColonyDoor(350, freezerChamber), &corridorDoor353Motion);
}
