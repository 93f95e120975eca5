/*
 * Runs scene 110, the robot control room, with Scene110 called each frame after EnterScene110 has
 * placed the hero and reset the door. Each frame draws the console lights, door, machine, lever,
 * light and foreground, keeps music, alarm and ambience going, then acts on finished walks
 * (ArrivalAction) and on the hotspot under the cursor (Hotspots). Pulling the wall switch moves
 * the lever, and the lever opens or shuts the door. Without the NECKLACE on the robot, an open
 * door schedules a death that NarrowEscape cancels if the door closes in time. Sitting at the
 * console with a ring leads to scene 153, and the manifest at the end lists the room's zones,
 * sprites and sounds.
 */
#include "scenes/first/robot_room.h"

#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_figures.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/first/chapter.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_maze_words.h"
#include "scenes/shared/manifest_shorthands.h"

// Indexed by the Light enum below, so ResetRobotRoomColours must fill the entries in the same
// order.
uint16_t robotRoomLightColours[robotRoomLightColourCount];

// The index of each entry matches the Light enumerator in its comment; changing either order
// recolours the console lights.
void ResetRobotRoomColours() {
    robotRoomLightColours[0] = 0xF800;  // red
    robotRoomLightColours[1] = 0x07E0;  // green
    robotRoomLightColours[2] = 0x07FF;  // cyan
    robotRoomLightColours[3] = 0xFF4A;  // amber
}

namespace {

// The ring-lock door's deaths, scene 109's (the lock opened during the fight) and this room's
// (the door opened while the alarm sounds).
constexpr int32_t ringLockDeathLine = 0x100102;
constexpr int32_t alarmDoorDeathLine = 0x100103;

// Used only as an index into robotRoomLightColours.
enum Light : uint8_t { red, green, cyan, amber };

struct LightPixel {
    int16_t x, y;
    Light light;
};
// Drawn every frame, whatever the blink phase.
constexpr LightPixel steadyLights[] = {
    {274, 222, cyan}, {273, 226, green}, {279, 226, cyan}, {281, 224, cyan},
    {285, 227, cyan}, {299, 230, red},   {282, 241, cyan}, {284, 245, cyan},
};
// Drawn only in the blink's on phase.
constexpr LightPixel blinkingLights[] = {{283, 252, green}, {285, 246, amber}, {287, 244, amber}};
// Added to the blinking set once the broadcast has been seen, in the same on phase.
constexpr LightPixel afterBroadcastLights[] = {{285, 269, amber}, {284, 271, amber}};

// Five x,y pairs followed by a zero pair, handed to SetWalkArea.
const uint16_t walkPoints[] = {298, 364, 350, 345, 419, 332, 476, 333, 574, 344, 0, 0};
ActorPalette palette = MakeActorPalette(24, 50, 30);

// Actions that start an animation or leave the room check this first, so they don't begin while
// the hero is already doing something.
bool PlayerFree() {
    return !playerBusy && !IsActorBusy(playerActor);
}

// Works only while the ring items are numbered contiguously from itemRedRing to itemCyanRing.
bool HoldingRing() {
    return heldItem >= itemRedRing && heldItem <= itemCyanRing;
}

void DrawLights(const LightPixel* lights, int32_t count) {
    for (int32_t i = 0; i < count; i++)
        AddPixel(0, robotRoomLightColours[lights[i].light], lights[i].x, lights[i].y);
}

// The blink flips each time its deadline passes and the deadline is pushed 0x999A ahead, so on and
// off phases last equally long.
void ConsoleLights() {
    if (DeadlinePassed(robotRoomBlinkTimer)) {
        robotRoomBlinkTimer = ClockPlus(0x999A);
        robotRoomBlink ^= 1;
    }
    DrawLights(steadyLights, std::size(steadyLights));
    if (robotRoomBlink) {
        DrawLights(blinkingLights, std::size(blinkingLights));
        if (broadcastSeen) DrawLights(afterBroadcastLights, std::size(afterBroadcastLights));
    }
}

// After the narrow escape the music comes back in the medley's sixth part; meanwhile the
// alarm piece, once playing, is kept going.
void Music() {
    // A nonzero time means a narrow escape is waiting out its pause; until it passes nothing else
    // here runs, so the alarm piece is not re-queued during the fade.
    if (robotRoomMusicTime != 0) {
        if (!DeadlinePassed(robotRoomMusicTime)) return;
        robotRoomMusicTime = 0;
        // Undoes the 1.75 hurry speed set on entry with a pending death, and restarts the medley
        // at part six, shifting the two previous part numbers back one place.
        SetPlayerWalkSpeed(1);
        SetMusicTheme(1);
        earlierMedleyPart = previousMedleyPart;
        previousMedleyPart = medleyPart;
        medleyPart = 6;
        medleyPiecesLeft = 12 + MusicRandom(7);
        queuedMusic = 0;
    } else if (playingMusic == static_cast<ResourceNumber>(alarmMusicPiece) && queuedMusic == 0) {
        queuedMusic = alarmMusicPiece;
    }
}

// The door shut behind the hero in time: the pending death is off.
void NarrowEscape() {
    // Only the two door deaths can be cancelled here; any other pending death is left alone.
    if (pendingGameOverLine != ringLockDeathLine && pendingGameOverLine != alarmDoorDeathLine)
        return;
    // Cancels only while the door is actually closing (step -1) and has come below frame 8; e.g. a
    // door shutting from 20 clears the death on the step that reaches 7.
    if (robotRoomDoorFrame >= 8 || robotRoomDoorStep >= 0) return;
    // With the alarm piece playing, the music fades over a second and Music() restores theme 1
    // after a 0x30000 pause; otherwise only the death is cleared.
    if (playingMusic == static_cast<ResourceNumber>(alarmMusicPiece)) {
        SetMusicTheme(0);
        robotRoomMusicTime = ClockPlus(0x30000);
        musicFadeMs = 1000;
        SayLineOrDefaultReply(narrowEscapeLine);
    }
    sequenceActive = 0;
    pendingGameOverLine = 0;
}

// The alarm heard through the door while the robot does not wear the NECKLACE; opening the
// door is deadly then.
void Alarm() {
    // The necklace silences the whole alarm and makes the open door harmless.
    if (robotWearsNecklace) return;
    // Fires once on the opening door's frame 15; the pendingGameOverLine check stops it re-arming
    // on later frames.
    if (pendingGameOverLine == 0 && robotRoomDoorFrame == 15 && robotRoomDoorStep == 1)
        DieLater(alarmDoorDeathLine, 0x6000);
    // Through the shut door (frame 0 or 1) the alarm plays muffled at -2000; once the door opens
    // it is full volume, faded in the first time.
    int32_t volume = -2000;
    if (robotRoomDoorFrame > 1) {
        volume = 0;
        if (alarmSound == 0) alarmFadeStart = gameClock;
        // Trace: one second (65536 ticks) after the start, faded is 1000 and the volume -1000;
        // once the result passes 0 it is held at 0 and the fade ends for good.
        if (alarmFadeStart != 0) {  // the first alarm fades in over two seconds
            const double faded = GameTimeDiff(gameClock, alarmFadeStart) * 2000.0 / 131072.0;
            volume = static_cast<int32_t>(faded) - 2000;
            if (volume > 0) {
                volume = 0;
                alarmFadeStart = 0;
            }
        }
    }
    // Each period starts one of six alarm sounds picked from the clock; between starts only the
    // current sound's volume is updated, which keeps the fade going.
    if (DeadlinePassed(alarmSoundTime)) {
        alarmSoundTime = ClockPlus(0x56666);
        alarmSound = robotRoomAlarmSound + (gameClock >> 7) % 6;
        PlaySoundEffect(alarmSound, volume, -1, 10000, soundOnce);
    } else if (alarmSound != 0) {
        PlaySoundEffect(alarmSound, volume, -1, soundUnchanged, -1);
    }
    // A second layer with an uneven gap: 0x30000 plus clock bits masked by 0x1B000, picking one of
    // eight sounds.
    if (DeadlinePassed(alarmSound2Time)) {
        alarmSound2Time = ClockPlus(0x30000 + ((gameClock >> 8) & 0x1B000));
        PlaySoundEffect(robotRoomAlarm2Sound + (gameClock >> 7) % 8, volume, -1, 10000, soundOnce);
    }
}

void Door() {
    // The door moves one frame per 0xCCC while between 2 and 19; stepping out of that range (to 1
    // shut or 20 open) stops it and starts the five-second close timer.
    if (robotRoomDoorStep != 0) {
        StepFrames(robotRoomDoorTimer, 0xCCC, false, [] {
            Stepped(robotRoomDoorFrame) += Stepped(robotRoomDoorStep);
            if (robotRoomDoorFrame >= 2 && robotRoomDoorFrame <= 19) return true;
            robotRoomDoorStep = robotRoomDoorTimer = 0;
            ringDoorCloseTime = ClockPlus(0x50000);
            return false;
        });
    }
    AddSprite(5, robotRoomDoorSprite, robotRoomDoorFrame, 0, 0);
    // Left open, it closes by itself five seconds after it stopped.
    if (robotRoomDoorFrame > 1 && robotRoomDoorStep == 0 && DeadlinePassed(ringDoorCloseTime)) {
        robotRoomDoorStep = -1;
        PlaySoundEffect(doorCloseSound, 0, -1, 2000, soundOnce);
    }
    // The alarm overlay and the input lock apply only while the door is open, the robot lacks the
    // necklace and theme 1 plays.
    if (robotRoomDoorFrame > 1 && !robotWearsNecklace && musicTheme == 1) {
        AddSprite(4, robotRoomAlarmSprite, 1, 0, 0);
        inputLocked = 1;
    }
}

// The shared machine counter drives both looks; after the broadcast two sprites replace the plain
// one, and each uses the counter plus one as frame.
void Machine() {
    StepRoomMachine(robotRoomMachineFrame, robotRoomMachineTimer);
    if (broadcastSeen) {
        AddSprite(9899, robotRoomAfterSprite, 1, 0, 0);
        AddSprite(9900, robotRoomAfterMachineSprite, Stepped(robotRoomMachineFrame) + 1, 0, 0);
    } else {
        AddSprite(0, robotRoomMachineSprite, Stepped(robotRoomMachineFrame) + 1, 0, 0);
    }
}

void Lever() {
    // The lever keeps moving while between frames 2 and 10 and stops once it leaves that range;
    // PullLever reads under 2 as up and over 10 as down.
    if (robotRoomLeverStep != 0) {
        StepFrames(robotRoomLeverTimer, 0x1111, false, [] {
            Stepped(robotRoomLeverFrame) += Stepped(robotRoomLeverStep);
            if (robotRoomLeverFrame >= 2 && robotRoomLeverFrame <= 10) return true;
            robotRoomLeverStep = robotRoomLeverTimer = 0;
            return false;
        });
    }
    // Frame 0 draws nothing.
    if (robotRoomLeverFrame != 0) AddSprite(0, robotRoomLeverSprite, robotRoomLeverFrame, 0, 0);
}

// Flips every 0x8000 for as long as the room runs.
void Light() {
    StepFrames(robotRoomLightTimer, 0x8000, true, [] {
        robotRoomLight ^= 1;
        return true;
    });
    if (robotRoomLight == 1) AddSprite(0, robotRoomLightSprite, 1, 0, 0);
}

// The hero taking his seat at the console with a ring in hand, then the console scene.
void TakeSeat() {
    // Sitting steps forward from frame 11 (drawn from 12); past 30 it enters scene 153 and rewinds
    // to 11 so the seated figure is not drawn on return.
    if (robotRoomSitStep != 0) {
        StepFrames(robotRoomSitTimer, 0xA3D, false, [] {
            Stepped(robotRoomSitFrame) += Stepped(robotRoomSitStep);
            // A reversed sit that drops below 12 gives the hero back his normal state.
            if (robotRoomSitFrame < 12) {
                playerActor.state = 1;
                robotRoomSitStep = 0;
                return false;
            }
            if (robotRoomSitFrame > 30) {
                robotRoomSitStep = 0;
                keepHeldItem = 0;
                nextScene = 153;
                robotRoomSitFrame = 11;
                return false;
            }
            return true;
        });
    }
    // While the seated figure is drawn the hero's state is 0; frames 11 and below leave the state
    // to the code that set it.
    if (robotRoomSitFrame > 11) {
        playerActor.state = 0;
        AddActorFigure(playerActor, robotRoomSitSprite, robotRoomSitFrame, nullptr, 0, 0,
                       robotRoomSitAlpha, robotRoomSitFrame);
    }
}

void MoveLever(int32_t step) {
    robotRoomLeverStep = step;
    PlaySoundEffect(robotRoomLeverSound, 0, -1, 0, soundOnce);
}

// One pull: reaching in, the lever moves at frame 17 (down, closing the door) or 21 (up,
// opening it), letting go.
void PullLever() {
    // One pull walks the arm up from frame 12; past 24 it turns back and ends below 12. Frames 17
    // and 21 act only on the way up, so one pull can move the lever only once.
    if (robotRoomPullStep == 0) return;
    if (robotRoomPullFrame < 12) {
        robotRoomPullFrame = 12;
        robotRoomPullTimer = ClockPlus(0xA3D);
        playerActor.state = 0;
    }
    StepFrames(robotRoomPullTimer, 0xA3D, false, [] {
        Stepped(robotRoomPullFrame) += Stepped(robotRoomPullStep);
        if (robotRoomPullFrame < 12) {
            playerActor.state = 1;
            robotRoomPullStep = 0;
            return false;
        }
        const bool reaching = robotRoomPullStep == 1;
        // At frame 21 a lever at rest at the top of its travel (under 2) starts moving and the
        // door opens unless already open or opening.
        if (reaching && robotRoomPullFrame == 21 && robotRoomLeverFrame < 2 &&
            robotRoomLeverStep == 0) {
            MoveLever(1);
            if (robotRoomDoorFrame < 20 && robotRoomDoorStep != 1) {
                robotRoomDoorStep = 1;
                PlaySoundEffect(doorOpenSound, 0, -1, 2000, soundOnce);
            }
        }
        // At frame 17 a lever at rest at the bottom (over 10) starts back and the door closes; a
        // lever already moving is skipped, so both branches cannot fire in one pull.
        if (reaching && robotRoomPullFrame == 17 && robotRoomLeverFrame > 10 &&
            robotRoomLeverStep == 0) {
            MoveLever(-1);
            if (robotRoomDoorFrame > 1 && robotRoomDoorStep != -1) {
                robotRoomDoorStep = -1;
                PlaySoundEffect(doorCloseSound, 0, -1, 2000, soundOnce);
            }
        }
        if (robotRoomPullFrame > 24) {
            robotRoomPullStep = -1;
            robotRoomPullFrame = 24;
        }
        return true;
    });
    // Drawn only while the pull runs and the hero's normal state is off.
    if (robotRoomPullStep != 0 && playerActor.state == 0)
        AddActorFigure(playerActor, robotRoomPullSprite, robotRoomPullFrame, nullptr, 0, 0,
                       robotRoomPullAlpha, robotRoomPullFrame);
}

// Foreground parts at depth 481 cover the hero when he stands further back (smaller y); the
// cut-off is 396 at x 440 or more and 376 elsewhere, and the third part needs y below 372.
void Foreground() {
    const float x = playerActor.x, y = playerActor.y;
    if (y < (x >= 440 ? 396 : 376)) {
        AddSprite(481, robotRoomForeground, 1, 0, 0);
        AddSprite(481, robotRoomForeground, 2, 0, 0);
    }
    if (y < 372) AddSprite(481, robotRoomForeground, 3, 0, 0);
}

// Two ambience layers restart at uneven gaps built from low clock bits, each picking a sound from
// its group by the clock.
void Ambience() {
    if (DeadlinePassed(robotRoomSoundTime)) {
        robotRoomSoundTime = ClockPlus(0xA0000 + ((gameClock << 8) & 0x7F000));
        PlaySoundEffect(robotRoomAmbienceSound + (gameClock >> 7) % 3, -1000, -1, -2000, soundOnce);
    }
    if (DeadlinePassed(robotRoomSoundTime2)) {
        robotRoomSoundTime2 = ClockPlus(0xF0000 + ((gameClock << 8) & 0x7F000));
        PlaySoundEffect(machineSound + (gameClock >> 7) % 2, -1000, -1, 0, soundOnce);
    }
}

// Runs the action chosen by the hotspot once the hero has arrived; most cases clear walkAction so
// they fire once.
void ArrivalAction() {
    const int32_t action = ArrivedAction();
    switch (action) {
        case 3:
            walkAction = 0;
            // The locked-door line is said only while the door is shut; at other times the arrival
            // does nothing.
            if (robotRoomDoorFrame < 2) SayLineOrDefaultReply(6);
            break;
        case 4:
            walkAction = 0;
            // Going through the door while a death is pending makes it final at once instead of
            // waiting for its delay.
            if (pendingGameOverLine != 0) {  // the pending death takes effect at once
                gameOverLine = pendingGameOverLine;
                pendingGameOverLine = 0;
            }
            nextScene = 109;
            break;
        case 7:
            if (!PlayerFree()) break;
            walkAction = 0;
            if (robotRoomPullStep == 0) robotRoomPullStep = 1;
            break;
        case 9:
            if (!PlayerFree()) break;
            walkAction = 0;
            if (HoldingRing()) {
                keepHeldItem = 1;
                robotRoomSitStep = 1;
                SayLine(0);
            } else if (heldItem == 0) {
                SayLineOrDefaultReply(9);
                PlaySoundEffect(consoleSound, 0, -1, 0, soundOnce);
            }
            break;
        case 11:
            walkAction = 0;
            nextScene = 111;
            break;
        case 12:
            if (!PlayerFree()) break;
            walkAction = 0;
            nextScene = 209;
            break;
        case 0x109:
            if (!PlayerFree()) break;
            walkAction = 0;
            // The screen takes only an empty hand, which opens scene 153 without the sitting
            // animation.
            if (heldItem == 0)
                nextScene = 153;
            else
                SayLine(101);
            break;
        default:
            break;
    }
}

// A thing of room 111 seen through the opening: the hero walks over and clicks it there.
void CarryTo111(const char* label, int32_t hotspot) {
    ShowLabel(label);
    if (!leftClick) return;
    leftClick = 0;
    if (!PlayerFree()) return;
    walkAction = 11;
    WalkPlayerTo(290, 380, 9);
    entryPoint = 1;
    arrivalHotspot = hotspot;
}

void Hotspots() {
    // Ids 4, 7, 12 and 13 are cleared so they show no label or cursor.
    switch (cursorHotspot) {
        case 1:
            CarryTo111("BUMP", 9);
            break;
        case 2:
            CarryTo111("COVER", 14);
            break;
        case 3:
            ShowLabel("CIRCLE");
            if (SayLineOnClick(3)) TurnPlayerToPoint(450, 356);
            break;
        case 4:
        case 7:
        case 12:
        case 13:
            cursorHotspot = 0;
            break;
        case 5:
            ShowLabel("SWITCH");
            if (WalkPlayerOnClick(397, 335, 2)) walkAction = 7;
            break;
        case 6:
            // During the ring-lock death the door is inert; when fully open (frame 20) it is an
            // exit to 109; otherwise it shows the held item as cursor and walking to it gives the
            // locked line.
            if (pendingGameOverLine == ringLockDeathLine) {
                cursorHotspot = 0;
            } else if (robotRoomDoorFrame == 20) {
                cursorShape = cursorArrowUp;
                if (WalkPlayerOnClick(449, 325, 2)) walkAction = 4;
            } else {
                ShowLabel("DOOR");
                cursorShape = heldItem;
                if (WalkPlayerOnClick(447, 332, 2)) walkAction = 3;
            }
            break;
        case 8:
            ShowLabel("SCREEN");
            if (WalkPlayerOnClick(338, 341, 5)) walkAction = 0x109;
            break;
        case 9:
            ShowLabel("CONSOLE");
            if (WalkPlayerOnClick(338, 341, 4)) walkAction = 9;
            break;
        case 10:
            CarryTo111("CONSOLE", 10);
            break;
        case 11:
            CarryTo111("SCREEN", 2);
            break;
        case 16:
            ShowLabel("PIPES");
            if (WalkPlayerOnClick(305, 361, 5)) SayLineOrDefaultReply(16);
            break;
        case 17:
        case 20:
            // Both exits lead to room 111, through whichever opening is nearer: the left one below
            // x 450, the right one from 450 on.
            cursorShape = cursorHotspot == 17 ? cursorArrowDown : cursorArrowLeft;
            if (!leftClick) break;
            leftClick = 0;
            if (!PlayerFree()) break;
            walkAction = 11;
            if (playerActor.x < 450) {
                WalkPlayerTo(290, 380, 9);
                entryPoint = 1;
            } else {
                WalkPlayerTo(603, 395, 8);
                entryPoint = 2;
            }
            break;
        case 19:
            // Before the grate is burned, clicking it acts on the grate in room 111; afterwards it
            // leads straight to scene 209.
            if (!ventGrateBurned) {
                CarryTo111("GRATE", 3);
                break;
            }
            ShowLabel("VENTILATION GRATE");
            if (!leftClick) break;
            leftClick = 0;
            if (!PlayerFree()) break;
            walkAction = 12;
            WalkPlayerTo(271, 361, 5);
            break;
        default:
            break;
    }
}

// Lines said in this room by number, drawn by DrawOwnLines.
constexpr OwnLine robotRoomLines[] = {
    {3, "A projector, by the look of it."},
    {4, "A table. Nothing on it."},
    {6, "Locked. The lever on the wall|must work it."},
    {9, "There's a slot for a ring."},
    {12, "Red lights. Never a good sign."},
    {16, "Pipes. Part of the ventilation."},
    {narrowEscapeLine, "That was close."},
    {101, "A touch screen. Fingers only."},
};

}  // namespace

// Advances the counter once per 0x8000 by default, holding longer at frames 5, 10, 24 and 30 and
// running fast from 11 to 23; reaching 32 resets it to 0, so frames 0 to 31 repeat.
void StepRoomMachine(int32_t& counter, int32_t& timer) {
    StepFrames(timer, 0x8000, true, [&] {
        ++Stepped(counter);
        if (counter == 5 || counter == 24)
            timer = ClockPlus(0x20000);
        else if (counter == 10)
            timer = ClockPlus(0x48000);
        else if (counter >= 11 && counter <= 23)
            timer = ClockPlus(0x199A);
        else if (counter == 30)
            timer = ClockPlus(0x38000);
        else if (counter >= 32)
            counter = 0;
        return true;
    });
}

// Placement depends on the previous scene: from 111 at the opening given by entryPoint, from 109
// by the door, from 207 or 209 at the grate spot with echoes cleared; any other scene leaves the
// hero where he is.
void EnterScene110(int32_t scene) {
    const int32_t from = currentScene;
    inputLocked = 0;
    SetWalkArea(-161.319f, 41.144f, 126.96f, -64.968f, 124.803f, 46.768f, 50.092f, walkPoints,
                palette.data());
    // With a death pending the current music is left playing.
    if (pendingGameOverLine == 0) SetMusicTheme(1);
    if (playerActor.state < 1) playerActor.state = 1;
    if (from == 111) {
        if (entryPoint == 1)
            PlacePlayerSteppingIn(313, 360, 1);
        else
            PlacePlayerSteppingIn(589, 370, 3);
    } else if (from == 109) {
        PlacePlayerSteppingIn(450, 322, 8);
    } else if (from == 207 || from == 209) {
        playerActor.state = 1;
        PlacePlayer(271, 361, 11);
        ClearEchoes();
    }
    if (pendingGameOverLine != 0) SetPlayerWalkSpeed(1.75f);  // the hero hurries
    robotRoomDoorStep = 0;
    // Coming back through the door shows it fully open, so it closes by itself later; any other
    // entry starts it shut.
    robotRoomDoorFrame = from == 109 ? 20 : 1;
    // The machine continues from the memorizer room's frame and timer, so its cycle carries over
    // between the two rooms.
    robotRoomMachineFrame = memorizerRoomMachineFrame;
    robotRoomMachineTimer = memorizerRoomMachineTimer;
    // Clock bits stagger the first ambience sounds so entries don't all start them together.
    const int32_t r = (gameClock << 4) & 0x1F000;
    robotRoomSoundTime = ClockPlus(0x40000 + r);
    robotRoomSoundTime2 = ClockPlus(0xA0000 + r);
    (void)scene;
}

// Called once per frame; state stepping and drawing come before ArrivalAction and Hotspots, which
// react to this frame's input, and it always returns 0.
int32_t Scene110() {
    ConsoleLights();
    Music();
    NarrowEscape();
    Alarm();
    Door();
    Machine();
    Lever();
    Light();
    TakeSeat();
    PullLever();
    if (ventGrateBurned) AddSprite(0, robotRoomGrateSprite, 1, 0, 0);
    Foreground();
    Ambience();
    ArrivalAction();
    Hotspots();
    DrawOwnLines(robotRoomLines);
    return 0;
}

// ---- Placeholder data.

namespace {

using namespace manifest_shorthands;

// The ids match the cases in Hotspots; 4, 7, 12 and 13 have no zone here.
constexpr HotspotZoneSpec robotRoomZones[] = {
    Spot(1, "BUMP", 40, 60, 120, 120),      Spot(2, "COVER", 130, 60, 210, 120),
    Spot(3, "CIRCLE", 420, 40, 500, 100),   Spot(5, "SWITCH", 380, 200, 420, 260),
    Spot(6, "DOOR", 430, 120, 480, 300),    Spot(8, "SCREEN", 300, 150, 360, 200),
    Spot(9, "CONSOLE", 230, 210, 270, 260), Spot(10, "CONSOLE", 220, 10, 290, 50),
    Spot(11, "SCREEN", 300, 10, 370, 50),   Spot(16, "PIPES", 520, 100, 600, 200),
    Spot(17, "EXIT", 200, 440, 400, 480),   Spot(19, "GRATE", 20, 300, 100, 360),
    Spot(20, "EXIT", 0, 380, 40, 440),
};
// Each arrival action's zone around the point the hero walks to.
constexpr WalkZoneSpec robotRoomWalkZones[] = {
    Walk(3, 447, 332),  Walk(4, 449, 325),  Walk(7, 397, 335),  Walk(9, 338, 341),
    Walk(11, 290, 380), Walk(11, 603, 395), Walk(12, 271, 361),
};
// The frame ranges match those stepped by TakeSeat (12 to 30) and PullLever (12 to 24), each with
// its alpha mask.
constexpr SpriteSpec robotRoomSprites[] = {
    {.resource = Res(robotRoomSitSprite), .first = 12, .last = 30, .kind = mskFigure},
    {.resource = Res(robotRoomSitAlpha), .first = 12, .last = 30, .kind = mskAlpha},
    {.resource = Res(robotRoomPullSprite), .first = 12, .last = 24, .kind = mskFigure},
    {.resource = Res(robotRoomPullAlpha), .first = 12, .last = 24, .kind = mskAlpha},
};
// The sounds picked by number after the first of each group.
constexpr SoundSpec robotRoomSounds[] = {
    {Sound(104, 13)}, {Sound(104, 14)}, {Sound(104, 15)}, {Sound(104, 16)}, {Sound(104, 17)},
    {Sound(104, 23)}, {Sound(104, 24)}, {Sound(104, 25)}, {Sound(104, 26)}, {Sound(104, 27)},
    {Sound(104, 28)}, {Sound(104, 29)}, {Sound(105, 4)},  {Sound(105, 5)},  {Sound(105, 9)},
};

}  // namespace

// Binds scene 110 to this room's tables.
const SceneManifest robotRoomManifest{.scene = 110,
                                      .hotspots = robotRoomZones,
                                      .walkZones = robotRoomWalkZones,
                                      .sprites = robotRoomSprites,
                                      .sounds = robotRoomSounds};
