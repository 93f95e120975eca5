// Scene 403, the walled corridor over a second traffic lane, where the follower remarks at
// either end; scene 404, the sensor ledge, whose platform the PAGER'S CARD calls and where a
// sensor takes the player, then the follower (film 17); scene 405, the abyss door, where both
// reappear in a flash and an automatic door leads to the first flight.
#include <cmath>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/late/city_scenes.h"
#include "scenes/late/city_talks.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/shaft_corridor_words.h"
#include "scenes/late/walled_ledge_words.h"

#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Each walk-point list ends in a 0,0 pair; noWalkPoints holds only that end pair.
constexpr uint16_t noWalkPoints[] = {0, 0};
constexpr uint16_t ledgeWalkPoints[] = {337, 344, 316, 361, 0, 0};
constexpr uint16_t abyssWalkPoints[] = {567, 286, 524, 290, 0, 0};

constexpr OwnLine walledLines[] = {
    {4, "How does all this stand up?|It defies every law I know."},
    {5, "A flight corridor.|Rush hour never ends here."},
};
constexpr OwnLine ledgeLines[] = {
    {11, "A control sensor.|It must want something to read."},
};
constexpr OwnLine abyssLines[] = {
    {4, "Deep.|I can't see the bottom."},
    {5, "I'm not going back there."},
};
constexpr OwnLine abyssSpokenLines[] = {
    {1, "Where did that thing take us?"},
};

// ---- 403.

constexpr int32_t walledEnds[] = {50};
// The single end value 50 is the one LaunchWalledVehicle passes for kind 1.
constexpr VehicleLane walledLane{walledVehicleFrame,
                                 walledVehicleTime,
                                 static_cast<ResourceNumber>(walledVehicleSprite),
                                 1,
                                 walledEnds,
                                 1,
                                 105};

// The y the player walks to at the far and the near end of the corridor. CorridorEndTargets also
// measures y from farEndY.
constexpr int32_t farEndY = 295, nearEndY = 386;

void RunWalledLights() {
    StepCycle(walledLightsFrame, walledLightsTime, step15th, 31);
    AddSprite(0, walledLightsSprite, walledLightsFrame, 0, 0);
}

// Action 4 is arriving at the far end and 1 at the near end; each starts its own follower remark.
// Action 3 is the exit to 404.
void RunWalledArrival() {
    switch (ArrivedAction()) {
        case 4:
            StartTalk(jessicaConversationId, 8010, jessicaTopicStep, -1);
            walkAction = 0;
            break;
        case 1:
            StartTalk(jessicaConversationId, 8020, jessicaTopicStep, -1);
            walkAction = 0;
            break;
        case 3:
            nextScene = 404;
            walkAction = 0;
            break;
    }
}

void RunWalledHotspots() {
    switch (cursorHotspot) {
        case 1:
        case 2: {
            // Hotspot 1 is the far end (arrow up, action 4) and 2 the near end (arrow down, action
            // 1). The target x is derived from the player's current position, so the walk keeps
            // the player's share of the corridor's width.
            const bool far = cursorHotspot == 1;
            cursorShape = far ? cursorArrowUp : cursorArrowDown;
            if (!leftClick) break;
            const AcrossTargets t = CorridorEndTargets(playerActor.x, playerActor.y);
            WalkToAction(far ? t.farX : t.nearX, far ? farEndY : nearEndY, -1, far ? 4 : 1);
            break;
        }
        case 3:
            ExitHotspot(cursorArrowRight, 204, 306, -1, 3);
            break;
        case 4:
            ShowLabel("MASSIVE WALLS");
            SayLineOnClick(4);
            break;
        case 5:
            ShowLabel("FLYING CORRIDOR");
            SayLineOnClick(5);
            break;
    }
}

// ---- 404.

void StepPlatform() {
    // Direction 1 plays forward, -1 backward, and -2 backward and then removes the platform.
    // Frames 1 to 15 and 16 to 30 are two ranges. At 1 or 16 one of the two starts is picked at
    // random and played forward, and at 15 or 30 the platform turns back. For example, from frame
    // 0 with direction 1: frame 1, then 1 or 16, up to 15 or 30, back down to the start, then
    // again.
    ledgePlatformFrame += ledgePlatformDirection > 0 ? 1 : -1;
    const int32_t f = ledgePlatformFrame;
    if (f == 1 || f == 16) {
        // Only a dismissal (-2) ends here, with frame 0 marking the platform absent.
        if (ledgePlatformDirection < -1) {
            ledgePlatformDirection = ledgePlatformFrame = 0;
            return;
        }
        ledgePlatformDirection = 1;
        ledgePlatformFrame = Random(2) == 0 ? 16 : 1;
    } else if ((f == 15 || f == 30) && ledgePlatformDirection > 0) {
        ledgePlatformDirection = -1;
    }
}

void RunPlatform() {
    // Steps only while the platform moves. The lambda returns false once the direction has gone to
    // 0.
    if (ledgePlatformDirection != 0)
        StepFrames(ledgePlatformTime, step15th, false, [] {
            StepPlatform();
            return ledgePlatformDirection != 0;
        });
    const bool absent = ledgePlatformFrame == 0;
    if (!absent) AddSprite(0, ledgePlatformSprite, ledgePlatformFrame, 0, 0);
    // Zones 1 and 4 are walkable only while a platform frame is shown.
    BlockWalkZone(1, absent);
    BlockWalkZone(4, absent);
}

void RunLedgeBackground() {
    StepCycle(ledgeBeaconFrame, ledgeBeaconTime, 15000, 3);
    AddSprite(0, ledgeBeaconSprite, ledgeBeaconFrame, 0, 0);
    StepCycle(ledgeLightsFrame, ledgeLightsTime, step15th, 31);
    AddSprite(0, ledgeLightsSprite, ledgeLightsFrame, 0, 0);
}

// A 30-step timer. Once the frame passes 29 it clears itself and advances ledgeCaptureStep, which
// moves RunCapture from step 1 to 2 or from step 4 to 5.
void RunCaptureDelay() {
    if (ledgeCaptureTimer == 0) return;
    StepFrames(ledgeCaptureTime, step30th, false, [] {
        if (++ledgeCaptureFrame <= 29) return true;
        ledgeCaptureFrame = ledgeCaptureTimer = 0;
        ++ledgeCaptureStep;
        return false;
    });
}

// flag is only tested for nonzero: 1 is passed for the player and 2 for the follower.
void StartCaptureDelay(int32_t flag) {
    ledgeCaptureTimer = flag;
    ledgeCaptureFrame = 0;
    ledgeCaptureTime = ClockPlus(step30th);
    PlayOnce(ledgeCaptureSound, 0);
}

// Zone 1 at x 347 or more is the point that starts each part of the capture.
bool OnPlatformEdge(const ActorRecord& a) {
    return a.zone == 1 && a.x >= 347.0f;
}

// Applied again on every frame of steps 1, 3 and 4, not just once.
void LockForCapture() {
    scriptedWalk = sequenceActive = inputLocked = 1;
}

void TakeOut(ActorRecord& a) {
    a.state = a.scene = 0;
}

// Step 0 waits for the player at the edge, then sends the follower off and starts the first delay.
// In step 1 the player walks to 422,328 until the delay moves it on. Step 2 hides the player. Step
// 3 walks the follower until it reaches the edge, then starts the second delay. Step 4 keeps it
// walking until the delay ends. Step 5 removes the follower and plays film 17. Step 6 has no case,
// so the sequence stays finished.
void RunCapture() {
    switch (ledgeCaptureStep) {
        case 0:
            if (!OnPlatformEdge(playerActor)) break;
            // Following is turned off before the follower is walked on its own.
            followPlayer = 0;
            WalkActorTo(followerActor, 1, 1, -1);
            StartCaptureDelay(1);
            ledgeCaptureStep = 1;
            break;
        case 1:
            LockForCapture();
            WalkActorUntilArrived(playerActor, 422, 328, -1);
            break;
        case 2:
            HidePlayer();
            ledgeCaptureStep = 3;
            break;
        case 3:
            LockForCapture();
            WalkActorUntilArrived(followerActor, 422, 328, -1);
            if (!OnPlatformEdge(followerActor)) break;
            StartCaptureDelay(2);
            ledgeCaptureStep = 4;
            break;
        case 4:
            LockForCapture();
            WalkActorUntilArrived(followerActor, 422, 328, -1);
            break;
        case 5:
            TakeOut(followerActor);
            ledgeCaptureStep = 6;
            PlayCutscene(17);
            break;
    }
}

void RunLedgeArrival() {
    switch (ArrivedAction()) {
        case 5:
            nextScene = 403;
            walkAction = 0;
            break;
        case 6:
            ItemFirstStage(itemPagersCard, 11);
            break;
        // The low byte 6 makes ArrivedAction report this action in zone 6, as with the sensor's
        // action 6. A turning gesture calls the platform when none is shown (direction 1) and
        // otherwise dismisses it (-2).
        case 0x106:
            if (!GestureTurningPoint(2, 8192)) break;
            ledgePlatformDirection = ledgePlatformFrame < 1 ? 1 : -2;
            PlayOnce(ledgeSensorSound, -1000);
            break;
    }
}

void RunLedgeHotspots() {
    // With no platform, the platform exit (hotspot 3) becomes 5, which the switch then clears, so
    // the exit does nothing.
    if (ledgePlatformFrame < 1 && cursorHotspot == 3) cursorHotspot = 5;
    switch (cursorHotspot) {
        case 1:
        case 5:
            cursorHotspot = 0;
            break;
        case 2:
            ShowLabel("SENSOR");
            WalkToAction(252, 340, 2, 6);
            break;
        case 3:
            ExitHotspot(cursorArrowRight, 422, 328, -1, 4);
            break;
        case 4:
            // Left of x 50 the same exit shows a left arrow and walks to the left edge; elsewhere
            // it walks down to 163,428. Both give action 5, the way back to 403.
            if (cursorX > 50)
                ExitHotspot(cursorArrowDown, 163, 428, -1, 5);
            else
                ExitHotspot(cursorArrowLeft, 48, 386, -1, 5);
            break;
    }
}

// ---- 405.

void RunAbyssArrival() {
    // abyssArrivalTime is the deadline of the current step. DeadlinePassed is also true for 0.
    if (abyssArrivalStep == 0 || !DeadlinePassed(abyssArrivalTime)) return;
    switch (abyssArrivalStep) {
        case 1:
            abyssFlashFrame = 1;
            abyssFlashTime = ClockPlus(step15th);
            abyssArrivalStep = 2;
            abyssArrivalTime = ClockPlus(2 * oneSecond);
            break;
        case 2:
            PlacePlayerThenWalk(2, 300, 0, 89, 298, 0);
            SayLine(1);
            abyssArrivalStep = 3;
            abyssArrivalTime = ClockPlus(24576);
            break;
        case 3:
            InitActor(followerActor, 2, 300, 0);
            WalkActorTo(followerActor, 54, 299, 0);
            // The input lock set on arrival from scene 5 is released only here.
            inputLocked = scriptedWalk = sequenceActive = 0;
            abyssArrivalStep = 0;
            break;
        default:
            abyssArrivalStep = 0;
            break;
    }
}

void RunAbyssDoor() {
    // Any frame above 0 counts as open, which unblocks zones 1 and 3.
    StepDoor(abyssDoorFrame, abyssDoorDirection, abyssDoorTime, step20th, 1, 18);
    AddSprite(0, abyssDoorSprite, abyssDoorFrame, 0, 0);
    const bool open = abyssDoorFrame > 0;
    BlockWalkZone(1, !open);
    BlockWalkZone(3, !open);
    // Left of x 460 an open door is set closing, and right of x 490 a closed one opening. The
    // 30-pixel gap between them keeps the door from switching every frame. The sound plays only
    // when the door's direction was 0.
    if (open && playerActor.x < 460.0f) {
        if (abyssDoorDirection == 0) PlayOnce(cityDoorCloseSound, 2000);
        abyssDoorDirection = -1;
    } else if (!open && playerActor.x > 490.0f) {
        if (abyssDoorDirection == 0) PlayOnce(cityDoorOpenSound, 2000);
        abyssDoorDirection = 1;
    }
}

void RunAbyssFlash() {
    if (abyssFlashFrame == 0) return;
    AddSprite(9900, abyssFlashSprite, abyssFlashFrame, 0, 0);
    StepFrames(abyssFlashTime, step15th, true, [] {
        // Plays frames 1 to 40, then clears itself so RunAbyssFlash draws nothing.
        if (++Stepped(abyssFlashFrame) <= 40) return true;
        abyssFlashFrame = 0;
        return false;
    });
}

void RunAbyssArrivalActions() {
    switch (ArrivedAction()) {
        case 3:
            nextScene = 406;
            walkAction = 0;
            break;
        case 5:
            SayLine(5);
            walkAction = 0;
            break;
    }
}

void RunAbyssHotspots() {
    switch (cursorHotspot) {
        case 1:
            cursorHotspot = 0;
            break;
        case 2:
            // Once the door is past frame 1 the hotspot is the exit to 406 (action 3). Before
            // that, the player walks to 500,290, and crossing x 490 makes RunAbyssDoor open the
            // door.
            if (abyssDoorFrame > 1) {
                ExitHotspot(cursorArrowRight, 595, 286, 0, 3);
            } else {
                ShowLabel("DOOR");
                WalkToAction(500, 290, 0, 0xD05);
            }
            break;
        case 3:
            ExitHotspot(cursorArrowLeft, 10, 300, -1, 5);
            break;
        case 4:
            ShowLabel("ABYSS");
            SayLineOnClick(4);
            break;
    }
}

}  // namespace

int32_t LaunchWalledVehicle(int32_t kind) {
    // Kind 0 or 1 chooses the lane end value (1 or 50) and the sound pair with its pan. Any other
    // kind, or no free slot, returns -1.
    if (kind < 0 || kind > 1) return -1;
    const int32_t slot = TakeVehicleSlot(walledLane, kind == 0 ? 1 : 50);
    if (slot < 0) return -1;
    if (kind == 0)
        PlayVehicleSound(walledLastSoundA, vehicleSoundA1, vehicleSoundA2, 2000, -2000);
    else
        PlayVehicleSound(walledLastSoundB, vehicleSoundB1, vehicleSoundB2, -1000, -10000);
    return slot;
}

AcrossTargets CorridorEndTargets(float x, float y) {
    const double t = static_cast<double>(y) - farEndY;
    // The corridor's left and right edges are straight lines through 44 and 172 at the far end (t
    // 0). For example, y 335 gives t 40, with edges about 60.5 and 353.5.
    const int32_t a = SaturatingInt(33.0 * t / 80.0 + 44.0);
    const int32_t b = SaturatingInt(363.0 * t / 80.0 + 172.0);
    // Above y 264 the corridor's edges meet or cross: the left end then.
    if (int64_t{b} - a < 1) return {44, 77};
    // The fraction of the width at which x stands. For example, x 300 at y 335 gives about 0.82,
    // which maps to a far-end x near 149 and a near-end x near 451. An x outside the edges gives a
    // fraction outside 0 to 1.
    const double across = (static_cast<double>(x) - a) / (static_cast<double>(b) - a);
    return {SaturatingInt(44.0 + 128.0 * across), SaturatingInt(77.0 + 458.0 * across)};
}

// ---- 403.

void EnterScene403(int32_t) {
    StartAmbientSound(walledLoopSound, -322);
    SetWalkArea(708.144f, 89.472f, 2396.39f, -252.887f, 2389.07f, 123.963f, 85.0f, noWalkPoints,
                walledPalette.data());
    SetMusicTheme(savedMusicTheme);
    // Arriving from 402 places both figures at the near entrance, and from 404 at the exit. Any
    // other origin leaves their positions as they were.
    if (currentScene == 402) {
        PlacePlayer(340, 350, 3);
        InitActor(followerActor, 280, 370, 2);
    } else if (currentScene == 404) {
        PlacePlayer(199, 317, 7);
        InitActor(followerActor, 210, 307, 8);
    }
    followPlayer = 1;
    // Every vehicle frame starts at -1 on each entry.
    for (int32_t& frame : walledVehicleFrame) frame = -1;
}

int32_t Scene403() {
    RunWalledLights();
    RunVehicleLaunch(walledLane, walledLaunchTime, 98304, 229376, 2, LaunchWalledVehicle);
    StepVehicles(walledLane);
    RunWalledArrival();
    RunWalledHotspots();
    DrawOwnLines(walledLines);
    return 0;
}

// ---- 404.

void EnterScene404(int32_t) {
    StartAmbientSound(walledLoopSound);
    PlaySoundEffect(walledLoopSound, soundUnchanged, -1, -2000, -1);
    SetWalkArea(2257.55f, 68.016f, 3158.47f, -111.017f, 3153.72f, 89.414f, 94.0f, ledgeWalkPoints,
                walledPalette.data());
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 403) {
        PlacePlayer(138, 402, 1);
        InitActor(followerActor, 66, 426, 2);
        // Arriving from 403 starts the follower's remark 8620 at once.
        StartTalk(jessicaConversationId, 8620, jessicaTopicStep, -1);
    } else if (currentScene == 405) {
        PlacePlayer(358, 339, 7);
        InitActor(followerActor, 421, 327, 7);
    }
    followPlayer = 1;
}

int32_t Scene404() {
    // The platform runs first, so the walk zones it blocks or frees are set before RunCapture
    // walks the actors.
    RunPlatform();
    RunLedgeBackground();
    RunCaptureDelay();
    RunCapture();
    RunLedgeArrival();
    RunLedgeHotspots();
    DrawOwnLines(ledgeLines);
    return 0;
}

int32_t LeaveScene404(int32_t) {
    // The loop is shared with 403, so it keeps playing only when going back there.
    if (nextScene != 403) StopSceneSound(walledLoopSound);
    return 0;
}

// ---- 405.

void EnterScene405(int32_t) {
    StartAmbientSound(abyssLoopSound);
    abyssAmbienceTime = NextDeadline(2 * oneSecond, 2 * oneSecond);
    SetWalkArea(-487.564f, 44.605f, 93.0f, -141.006f, 94.508f, 39.822f, 95.0f, abyssWalkPoints,
                abyssPalette.data());
    SetMusicTheme(savedMusicTheme);
    // Arriving from scene 5 locks input, fades in, and schedules step 1 of the arrival sequence.
    if (currentScene == 5) {
        SetMusicTheme(3156);
        inputLocked = scriptedWalk = sequenceActive = 1;
        StartFadeIn(oneSecond / 2);
        abyssArrivalStep = 1;
        abyssArrivalTime = ClockPlus(98304);
        nextSoundPanTarget = 10000;  // it sweeps from left to right
        PlaySoundEffect(abyssSweepSound, 0, -1, -10000, soundOnce);
    }
    // The door starts closed on each entry, so zones 1 and 3 stay blocked until the player passes
    // x 490.
    abyssDoorFrame = 0;
    followPlayer = 1;
}

int32_t Scene405() {
    PickAmbience(abyssAmbienceTime, abyssLastSound, cityAmbienceSound, 13);
    RunAbyssArrival();
    RunAbyssDoor();
    RunAbyssFlash();
    AddSprite(481, abyssForegroundSprite, 1, 0, 0);
    RunAbyssArrivalActions();
    RunAbyssHotspots();
    DrawOwnLines(abyssLines);
    SpeakOwnLines(abyssSpokenLines);
    return 0;
}

int32_t LeaveScene405(int32_t) {
    StopSceneSound(abyssLoopSound);
    return 0;
}
