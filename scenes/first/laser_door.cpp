// Scene 108, the laser-fight door: the corridor between the laboratories and the ring-lock
// room, crossed under the laser fight; the card door to the laboratories, broken while
// their power is out.
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory_words.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/walk_area.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/laser_door_words.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/vent_maze_words.h"
#include "scenes/first/wake_room_words.h"

ActorPalette corridorPalette = MakeActorPalette(22, 40, 24);

namespace {

constexpr uint16_t walkPoints[] = {316, 400, 485, 365, 0, 0};

constexpr OwnLine lines[] = {
    {3, "Those beams would cut me in half. I'd better not stand in the open."},
    {31, "Who is it shooting at? I can't see anyone on the other side."},
};

constexpr LaserFightSprites fightSprites{corridorAlienShootingSprite, corridorAlienPeekingSprite,
                                         corridorBeamSprite, 481};

bool FightOn() {
    return laserFightMode != 0;
}

// Idle while brokenDoorStep is 0. Climbing past 19 turns the step to -1 and plays the slam;
// falling below 16 turns it to 1 and pauses 0x7000 units. So from 19 the frames run 20 (slam),
// then 19 down to 15, a pause, and up again.
void StepBrokenDoor() {
    if (brokenDoorStep == 0) return;
    StepFrames(laserDoorTimer, 0xCCC, false, [] {
        Stepped(brokenDoorFrame) += Stepped(brokenDoorStep);
        if (brokenDoorFrame > 19) {
            brokenDoorStep = -1;
            PlaySoundEffect(brokenDoorSlamSound, -1000, -1, 10000, soundOnce);
            return false;
        }
        if (brokenDoorFrame < 16 && brokenDoorStep < 0) {
            brokenDoorStep = 1;
            laserDoorTimer = ClockPlus(0x7000);
            return false;
        }
        return true;
    });
}

// Moves laserDoorFrame one frame per step while it stays within 2 to 19. On reaching 1 (shut, as
// entry sets it) or 20 (open, which the door hotspot treats as passable), the step and timer are
// cleared so the door rests.
void StepCardDoor() {
    if (laserDoorStep != 0) {
        StepFrames(laserDoorTimer, 0xCCC, false, [] {
            Stepped(laserDoorFrame) += Stepped(laserDoorStep);
            if (laserDoorFrame >= 2 && laserDoorFrame <= 19) return true;
            laserDoorStep = 0;
            laserDoorTimer = 0;
            return false;
        });
    }
    AddSprite(10, laserDoorSprite, laserDoorFrame, 0, 0);
    // The laserDoorStep != -1 test keeps the close sound from replaying on every frame while the
    // door is already swinging shut.
    if (laserDoorFrame > 1 && !PlayerInZone(4) && !PlayerInZone(6) && laserDoorStep != -1) {
        laserDoorStep = -1;  // closes behind the hero
        PlaySoundEffect(doorCloseSound, 0, -1, 0, soundOnce);
    }
}

// The card door chains through walkAction. 4 sets 0x204, which calls SwipeCardAtDoor again. 0x104,
// the value handed to SwipeCardAtDoor, walks the hero to 504,359 with 6, and 6 changes scene.
void ArrivalActions() {
    switch (ArrivedAction()) {
        case 1:
            entryPoint = 1;
            walkAction = 0;
            nextScene = 109;
            break;
        case 4:
            if (laserDoorFrame > 1 || !HoldingCard()) {
                walkAction = 0;
                break;
            }
            walkAction = 0x204;
            SwipeCardAtDoor(2, laserDoorStep, 0x104, 0);
            break;
        case 0x204:
            SwipeCardAtDoor(2, laserDoorStep, 0x104, 0);
            break;
        case 0x104:
            WalkPlayerTo(504, 359, 0);
            walkAction = 6;
            break;
        case 6:
            // With the power out (state 2) the door leads to the dark laboratory 107, otherwise to
            // the sample laboratory 105.
            nextScene = labPowerState == 2 ? 107 : 105;
            walkAction = 0;
            break;
        default:
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            // The door is passable when fully open (frame 20) or when the power is out, where
            // Scene108 shows the broken door instead of the card door.
            if (laserDoorFrame == 20 || labPowerState == 2) {
                ExitHotspot(cursorArrowRight, 504, 359, 0, 6);
            } else {
                ShowLabel("DOOR");
                WalkToAction(485, 365, 0, 4);
            }
            break;
        case 2:
            ExitHotspot(cursorArrowLeft, 232, 364, -1, 1);
            break;
        case 3:
            if (!FightOn()) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("ALIEN");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(194, 278);
                SayLineOrDefaultReply(31);
            }
            break;
        case 4:
            cursorShape = cursorArrowUp;
            if (FightOn()) {
                if (leftClick) {
                    leftClick = 0;
                    TurnPlayerToPoint(90, 240);
                    SayLine(3);
                }
            } else if (WalkPlayerOnClick(232, 364, -1)) {
                arrivalHotspot = 11;  // 109 clicks its way to the hangar
                walkAction = 1;
            }
            break;
        // Live only during the fight, this is the hotspot that still walks the hero to 232,364
        // then, handing 109 arrival hotspot 17 instead of 11.
        case 19:
            if (!FightOn()) {
                cursorHotspot = 0;
                break;
            }
            cursorShape = cursorArrowRight;
            if (WalkPlayerOnClick(232, 364, -1)) {
                arrivalHotspot = 17;
                walkAction = 1;
            }
            break;
        default:
            break;
    }
}

}  // namespace

void StartFightMusic() {
    if (robotWearsNecklace) {
        SetMusicTheme(1);
        return;
    }
    if (musicTheme == 8) return;
    const int32_t r = MusicRandom(3);
    // Clearing the last theme and any queued piece lets switchMusic take over at once. For
    // example, a MusicRandom result of 2 starts laserFightMusicPiece + 2 and sets themePieceIndex
    // to 3.
    lastMusicTheme = 0;
    queuedMusic = 0;
    switchMusic = static_cast<ResourceNumber>(laserFightMusicPiece + r);
    themePieceIndex = r + 1;  // the theme's next choice is another piece
    musicTheme = 8;
}

void EnterLaserDoor(int32_t) {
    SetWalkArea(808.203f, 74.973f, 387.438f, -149.717f, 369.867f, 32.77f, 69.316f, walkPoints,
                corridorPalette.data());
    if (laserFightMode != 0) SetPlayerWalkSpeed(1.75f);
    StartFightMusic();
    // From either laboratory the hero steps in at the door, the door is marked visited and
    // checkpoint 1 is taken.
    if (currentScene == 105 || currentScene == 107) {
        PlacePlayerSteppingIn(504, 359, 6);
        laserDoorVisited = 1;
        MakeCheckpoint(1);
    } else if (currentScene == 109 && entryPoint != 0) {
        // From 109 with a nonzero entryPoint the hero walks on to the door's stand point 485,365,
        // and walkAction 4 makes that arrival run the card-door case of ArrivalActions.
        PlacePlayerThenWalk(232, 364, 10, 485, 365, 0);
        walkAction = 4;  // up to the door
    } else if (currentScene == 109) {
        PlacePlayerSteppingIn(232, 364, 10);
    }
    laserDoorStep = 0;
    // Arriving from 105 starts the door open (20); every other entry starts it shut (1) with no
    // step pending.
    laserDoorFrame = currentScene == 105 ? 20 : 1;
}

int32_t Scene108() {
    AddSprite(415, laserDoorForeground, 1, 0, 0);
    if (labPowerState == 2) {
        StepBrokenDoor();
        AddSprite(10, laserDoorSprite, brokenDoorFrame, 0, 0);
    } else {
        StepCardDoor();
    }
    DrawLaserFight(fightSprites);
    if (labPowerState == 2) AddSprite(0, darkCorridorSprite, 1, 0, 0);
    if (FightOn()) {
        // Zones 1, 3 and 7 are the ones AimedShot counts as exposed in this scene.
        sequenceActive = PlayerInZone(1) || PlayerInZone(3) || PlayerInZone(7);
        inputActivity = 1;
    }
    ArrivalActions();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}
