// Scene 114, the stone corridor, with its laser fire and the alarm of the escape; scene 115,
// the sphere hall, whose door to the corridor is sealed from its side; scene 117, the hall
// after the broadcast, where the aliens speak to the hero and then walk him out.
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/aliens_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"

#include "runtime/screen_aids_words.h"

namespace {

// Holds only the 0, 0 pair, so the corridor gets no extra walk points.
constexpr uint16_t corridorWalkPoints[] = {0, 0};
// Seven x, y pairs for the hall, ended by 0, 0.
constexpr uint16_t hallWalkPoints[] = {466, 371, 433, 381, 340, 417, 277, 386,
                                       205, 385, 324, 461, 292, 415, 0,   0};

constexpr int32_t corridorDeathLine = 0x100104;
// Entering 117 from this scene runs the broadcast's set-up.
constexpr int32_t cutsceneScene = 5;

// ---- Scene 114.

constexpr OwnLine corridorLines[] = {
    {4, "A stone corridor.|It looks sinister."},
    {2, "I'm in the middle of a war zone!"},
};

void CorridorFootsteps() {
    if (!FootstepPassed(stoneCorridorLastPlayerFrame)) return;
    const int32_t x = SaturatingInt(playerActor.x), y = SaturatingInt(playerActor.y);
    // Steps at y 445 and below play at 0. Higher up the volume falls 1515 per 150 pixels, so y 295
    // plays at -1515.
    const int32_t volume = std::min((y - 445) * 1515 / 150, 0);
    const int32_t pan = (x - 260) * 2000 / 120 - 1000;
    // A saved index outside 0-2 restarts the three-sound cycle.
    if (stoneCorridorStepSound < 0 || stoneCorridorStepSound > 2) stoneCorridorStepSound = 0;
    PlaySoundEffect(stoneStepSound + stoneCorridorStepSound, volume, -1, pan, soundOnce);
    stoneCorridorStepSound = (stoneCorridorStepSound + 1) % 3;
}

// The door opens while the hero stands before it and lets the music fade; during the
// alarm it never closes.
void StepCorridorDoor() {
    int32_t& frame = stoneCorridorDoorFrame;
    int32_t& step = stoneCorridorDoorStep;
    // Frames 2-19 run at about 14 a second (0x11EB units per frame).
    StepBetween(frame, step, stoneCorridorDoorTimer, 0x11EB, 2, 19);
    AddSprite(10, stoneCorridorDoorSprite, frame, 0, 0);
    // The door follows the hero in zone 1 or 3. The last argument allows closing only without the
    // alarm, so during the escape the door stays open.
    const int32_t turned =
        DoorFollowsHero(frame, step, PlayerInZone(1) || PlayerInZone(3), stoneDoorOpenSound,
                        stoneDoorCloseSound, 0, 1, !stoneCorridorAlarm);
    // A positive result clears the queued piece and fades to silence over 400 ms; a negative one
    // brings back theme 13.
    if (turned < 0) {
        SetMusicTheme(13);
    } else if (turned > 0) {
        queuedMusic.store(0, std::memory_order_relaxed);
        SetMusicTheme(0);
        musicFadeMs.store(400, std::memory_order_relaxed);
    }
}

void StepFire() {
    if (!stoneCorridorAlarm) return;
    if (stoneCorridorFire) {
        // Frames 1-11 run at about 16 a second, then the volley stops until stoneCorridorFire is
        // set again. On entry from 117 its timer is set 5 s ahead.
        StepFrames(stoneCorridorFireTimer, 0x104A, false, [] {
            if (++Stepped(stoneCorridorFireFrame) <= 11) return true;
            stoneCorridorFireFrame = stoneCorridorFire = 0;
            return false;
        });
    }
    if (stoneCorridorFireFrame == 0) return;
    AddSprite(0, stoneCorridorFireSprite, stoneCorridorFireFrame, 0, 0);
    // Odd frames carry the sounds: frame 1 plays laserVolleySound, frame 3 the next one, up to
    // frame 11 with laserVolleySound + 5.
    if (stoneCorridorFireFrame % 2 == 1)
        PlaySoundEffect(laserVolleySound + (stoneCorridorFireFrame >> 1), -1000, -1, 0, soundOnce);
}

void CorridorArrival() {
    switch (ArrivedAction()) {
        case 1:
            // During the alarm the hall stays closed off, but the action is still used up.
            if (!stoneCorridorAlarm) nextScene = 115;
            walkAction = 0;
            break;
        case 4:
            // While the fire runs, the way down waits and walkAction stays set.
            if (stoneCorridorFire) break;
            walkAction = 0;
            nextScene = 113;
            break;
    }
}

// The way down: the hero turns to it where he stands, or walks there.
void WayDown(int32_t zone, int32_t x, int32_t y, int32_t facing, int32_t action) {
    cursorShape = cursorArrowDown;
    if (!leftClick || playerBusy) return;
    leftClick = 0;
    if (PlayerInZone(zone))
        TurnPlayerTo(facing);
    else
        WalkPlayerTo(x, y, facing);
    // The action is set whether the hero turns or walks, so arrival runs it either way.
    walkAction = action;
}

void CorridorHotspots() {
    switch (cursorHotspot) {
        case 2:
            // Below frame 20 the door is not fully open, so only the walk to it is offered.
            if (stoneCorridorDoorFrame < 20) {
                ShowLabel("DOOR");
                WalkToAction(378, 312, 3, 3);
            } else if (stoneCorridorAlarm) {
                cursorShape = cursorArrowUp;
                if (leftClick) SayLineOrDefaultReply(2);
            } else {
                // Otherwise the door is an exit whose action 1 takes the hero to 115.
                ExitHotspot(cursorArrowUp, 392, 299, 2, 1);
            }
            break;
        case 3:
            WayDown(4, 220, 462, 8, 4);
            break;
        case 4:
            ShowLabel("STONE WALL");
            SayLineOnClick(4);
            break;
    }
}

// ---- Scene 115.

constexpr OwnLine hallLines[] = {
    {3, "Sealed. There's no way back|from this side."},
    {6, "An energized circle in the wall."},
    {7, "I'd better go closer."},
    {9, "The sphere seems to draw in|the air around it."},
};

// On a click the hero says he must go closer and walks to the circle.
void PlateFromAfar() {
    // The walk ends on the spot the CIRCLE hotspot also leads to.
    ShowLabel("PLATE");
    if (!leftClick || playerBusy) return;
    leftClick = 0;
    SayLineOrDefaultReply(7);
    WalkPlayerTo(250, 406, 6);
}

void HallHotspots() {
    switch (cursorHotspot) {
        case 5:
            ShowLabel("DOOR");
            WalkToAction(485, 363, 1, 3);
            break;
        case 6:
            ShowLabel("WALL RING");
            SayLineOnClick(6);
            break;
        case 7:
            // Hotspots 7 and 12 are the plate in different states; in the wrong state, clearing
            // cursorHotspot hides them.
            if (stonePlateState == 1 || stonePlateState == 2)
                PlateFromAfar();
            else
                cursorHotspot = 0;
            break;
        case 8:
            // Hotspot 8 is never active in this room.
            cursorHotspot = 0;
            break;
        case 9:
            ShowLabel("FLOATING SPHERE");
            SayLineOnClick(9);
            break;
        case 10:
            ShowLabel("CIRCLE");
            WalkToAction(250, 406, 6, 0);
            break;
        case 11:
            ShowLabel("ROCKS");
            break;
        case 12:
            if (stonePlateState == 3)
                PlateFromAfar();
            else
                cursorHotspot = 0;
            break;
    }
}

void SphereHallWalkArea() {
    // The walk area is shared by 115 and 117, the same hall.
    SetWalkArea(139.038f, 159.011f, -1367.22f, -276.394f, -1308.92f, 304.475f, 140.0f,
                hallWalkPoints, sphereHallPalette.data());
}

// ---- Scene 117.

// A glow swells to 10 and fades to 0, resting a second at each end.
void StepGlow(int32_t& frame, int32_t& step, int32_t& timer, int32_t sprite) {
    // A glow with step 0 is only drawn.
    if (step != 0) {
        StepFrames(timer, 0x129E, false, [&] {
            // Trace from frame 9 with step 1: reaching 10 ends the run, the step turns to -1 and
            // the timer rests 1 s, then 9, 8 ... 0, where the step turns to 1. A glow starting at
            // 10 with step 1 overshoots to 11, is held at 10 and fades first, so the two glows run
            // opposite.
            Stepped(frame) += Stepped(step);
            if (frame > 0 && frame < 10) return true;
            frame = frame >= 10 ? 10 : 0;
            step = frame == 10 ? -1 : 1;
            timer = ClockPlus(0x10000);
            return false;
        });
    }
    AddSprite(0, sprite, frame, 0, 0);
}

void EndAliensTalk() {
    // Both ways out of 117 return the held item before ending the talk.
    ReturnHeldItem();
    EndConversation();
}

}  // namespace

void EnterScene114(int32_t) {
    SetWalkArea(-680.258f, 85.036f, -464.744f, -23.991f, -464.738f, 85.036f, 75.0f,
                corridorWalkPoints, stoneRoomPalette.data());
    const int32_t from = currentScene;
    if (from == 113) {
        PlacePlayerSteppingIn(220, 462, 2);
        // From 113, any leftover volley is dropped.
        stoneCorridorFire = stoneCorridorFireFrame = 0;
    } else if (from == 117) {
        PlacePlayerSteppingIn(392, 299, 8);
        // Easy mode gives the hero 5 s more: easyMode, which a new game takes over.
        DieLater(corridorDeathLine, 0x190000 + (easyMode ? 0x50000 : 0));
        stoneCorridorAlarm = stoneCorridorFire = 1;
        stoneCorridorFireTimer = ClockPlus(0x50000);
        scriptedWalk = sequenceActive = inputLocked = 0;
        ReturnHeldItem();
    }
    // The faster walk and alarm music last while a death is pending, including returns from 113.
    if (pendingGameOverLine != 0) SetPlayerWalkSpeed(1.75f);
    stoneCorridorLastPlayerFrame = playerActor.frame;
    stoneCorridorStepSound = 0;
    if (pendingGameOverLine != 0)
        StartAlarmMusic();
    else
        SetMusicTheme(13);
    stoneCorridorDoorStep = 0;
    // The door stands open after 117 and for the whole alarm.
    stoneCorridorDoorFrame = from == 117 || stoneCorridorAlarm ? 20 : 1;
}

int32_t Scene114() {
    CorridorFootsteps();
    StepCorridorDoor();
    StepFire();
    CorridorArrival();
    CorridorHotspots();
    DrawOwnLines(corridorLines);
    return 0;
}

void EnterScene115(int32_t) {
    SphereHallWalkArea();
    // An already playing theme 15 is kept rather than switched again.
    if (musicTheme != 15) SwitchToPiece(hallMusicPiece, 15, 3);
    const int32_t from = currentScene;
    if (from == 114)
        PlacePlayerSteppingIn(509, 357, 7);
    else if (from == 116)
        PlacePlayerSteppingIn(301, 405, 1);
    sphereHallDoorStep = 0;
    sphereHallDoorFrame = 1;
    // From the corridor the door starts open and closes behind the hero, its sound panned fully to
    // one side.
    if (from == 114) {
        sphereHallDoorFrame = 20;
        sphereHallDoorStep = -1;
        PlaySoundEffect(stoneDoorCloseSound, 0, -1, 10000, soundOnce);
    }
}

int32_t Scene115() {
    // The sphere cycles frames 1-15 at about 10 a second. Frame 1 is always drawn underneath, and
    // the moving frame goes over it from frame 2 on.
    StepFrames(sphereTimer, 0x199A, true, [] {
        sphereFrame = sphereFrame >= 15 ? 1 : sphereFrame + 1;
        return true;
    });
    AddSprite(0, floatingSphereSprite, 1, 0, 0);
    if (sphereFrame > 1) AddSprite(1, floatingSphereSprite, sphereFrame, 0, 0);
    StepBetween(sphereHallDoorFrame, sphereHallDoorStep, sphereHallDoorTimer, 0x11EB, 2, 19);
    AddSprite(0, sphereHallDoorSprite, sphereHallDoorFrame, 0, 0);
    if (stonePlateState != 0) AddSprite(0, sphereHallPlateSprite, stonePlateState, 0, 0);
    // Zone 11 leads straight to 116, before anything else this frame.
    if (PlayerInZone(11)) {
        nextScene = 116;
        return 0;
    }
    // Action 3, from the DOOR hotspot, only brings the sealed line.
    if (ArrivedAction() == 3) {
        SayLineOrDefaultReply(3);
        walkAction = 0;
    }
    HallHotspots();
    DrawOwnLines(hallLines);
    return 0;
}

void EnterScene117(int32_t) {
    SphereHallWalkArea();
    SetPlayerWalkSpeed(1.75f);
    // Only entry from the cutscene sets the scene up. It marks the broadcast seen, which changes
    // the sensor panel of 113, starts the two glows in opposite phase and starts the aliens'
    // conversation.
    if (currentScene == cutsceneScene) {
        dragDisabled = playerBusy = sequenceActive = inputLocked = 0;
        scriptedWalk = 1;
        PlacePlayer(163, 421, 0);
        TurnPlayerTo(6);
        broadcastSeen = 1;
        passageGlowFrame = 0;
        passageGlowStep = 1;
        passageGlow2Frame = 10;
        passageGlow2Step = 1;
        redFlashStep = 6;
        ReturnHeldItem();
        StartConversation(aliensConversationId);
    }
    SwitchToPiece(hallMusicPiece, 15, 3);
}

int32_t Scene117() {
    StepGlow(passageGlowFrame, passageGlowStep, passageGlowTimer, passageGlowSprite);
    StepGlow(passageGlow2Frame, passageGlow2Step, passageGlow2Timer, passageGlow2Sprite);
    // Walking right past x 360 ends the talk.
    if (playerActor.x > 360) EndAliensTalk();
    AddSprite(0, sphereHallDoorSprite, 20, 0, 0);
    // Until the topic reaches step 2, the leave time keeps moving 3 s ahead. So the hero is walked
    // out 3 s after it does, and on arrival the talk ends and scene 114 starts the alarm.
    if (aliensTopicStep != 2) {
        passageLeaveTime = ClockPlus(0x30000);
    } else if (DeadlinePassed(passageLeaveTime) &&
               WalkActorUntilArrived(playerActor, 503, 358, 0)) {
        EndAliensTalk();
        nextScene = 114;
    }
    return 0;
}
