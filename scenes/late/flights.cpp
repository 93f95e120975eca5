// The flights: scene 406, boarding the craft (its hatch closes behind the follower); 407,
// the cabin (the hatch Gowddeln's walk opens, a display panel in bursts); 408, the cockpit
// with its three controls and the takeoff that ends this part of the story. Gowddeln's
// conversation walks the characters and moves the story; the scripts animate the craft.
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/late/city_scenes.h"
#include "scenes/late/city_talks.h"
#include "scenes/late/flights_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/walled_ledge_words.h"
#include "state/save_request.h"

#include "runtime/scene_runner_words.h"

namespace {

constexpr uint16_t boardingWalkPoints[] = {362, 299, 0, 0};
constexpr uint16_t cabinWalkPoints[] = {406, 244, 137, 285, 136, 272, 0, 0};
constexpr uint16_t noWalkPoints[] = {0, 0};

// The craft theme is set by every flight scene. StartTakeoffMusic checks the takeoff theme so the
// piece is not restarted.
constexpr int32_t craftTheme = 1;
constexpr int32_t takeoffTheme = 8;

void PickFlightAmbience(int32_t& time, int32_t& last) {
    PickAmbience(time, last, flightAmbienceSound, 30);
}

// A swinging part: frames 0..15 at 1/15 s, a pause of one to three seconds at each end.
void StepSwing(int32_t& frame, int32_t& direction, int32_t& time) {
    StepFrames(time, step15th, false, [&] {
        frame += direction;
        if (frame <= 0) {
            frame = 0;
            direction = 1;
        } else if (frame >= 15) {
            frame = 15;
            direction = -1;
        } else {
            // Between the ends, returning true keeps stepping. At an end the direction flips and
            // the pause is scheduled.
            return true;
        }
        time = NextDeadline(oneSecond, 2 * oneSecond);
        return false;
    });
}

// ---- 406.

void RunBoardingHatch() {
    StepDoor(flight406HatchFrame, flight406HatchDirection, flight406HatchTime, step20th, 2, 15);
    AddSprite(0, flightHatchSprite406, flight406HatchFrame, 0, 0);
    if (flight406HatchFrame > 1) {
        // The zone under the follower's feet now (its record's zone waits for the actor update,
        // after the script, and is 0 on the frame it is placed).
        const bool followerInHatch =
            GetWalkZoneAt(SaturatingInt(followerActor.x), SaturatingInt(followerActor.y)) == 1;
        // The open hatch starts closing only once it has stopped and the follower is off zone 1.
        // EnterScene406 opens it at frame 16 for arrivals from 405, so it shuts behind them.
        if (flight406HatchDirection == 0 && !followerInHatch) flight406HatchDirection = -1;
    } else {
        // While the hatch is shut, walk zone 1 is blocked.
        BlockWalkZone(1, true);
    }
}

// ---- 407.

void RunCabinHatch() {
    StepDoor(flight407HatchFrame, flight407HatchDirection, flight407HatchTime, step20th, 1, 18, [] {
        // The open sound plays only when opening starts from frame 0.
        if (flight407HatchDirection > 0 && flight407HatchFrame == 0)
            PlayOnce(cityDoorOpenSound, 2000);
    });
    AddSprite(0, flightHatchSprite407, flight407HatchFrame, 0, 0);
}

void PreparePanelBurst() {
    // Odd counts step at 1/5 s and even counts at 1/15 s. Each burst waits for a new deadline from
    // NextDeadline before it starts.
    flight407PanelCount = 10 + Random(23);
    flight407PanelStep = flight407PanelCount % 2 != 0 ? 13107 : step15th;
    flight407PanelTime = NextDeadline(oneSecond, 2 * oneSecond);
}

void RunCabinPanel() {
    if (flight407PanelCount == 0) {
        PreparePanelBurst();
    } else {
        StepFrames(flight407PanelTime, flight407PanelStep, true, [] {
            // Panel frames wrap from 31 back to 0.
            flight407PanelFrame = flight407PanelFrame >= 31 ? 0 : flight407PanelFrame + 1;
            // When the count runs out, the next burst is prepared and stepping stops until its
            // deadline.
            if (--Stepped(flight407PanelCount) > 0) return true;
            PreparePanelBurst();
            return false;
        });
    }
    AddSprite(0, flightPanelSprite407, flight407PanelFrame, 0, 0);
}

// ---- 408.

// A control stepping its frame by `delta` per step towards `last`; mode 0 there.
void StepControl(int32_t& frame, int32_t& mode, int32_t& time, int32_t step, int32_t delta,
                 int32_t last) {
    StepFrames(time, step, true, [&] {
        frame += delta;
        if (frame != last) return true;
        mode = 0;
        return false;
    });
}

void RunControlA() {
    AddSprite(499, controlASprite, controlAFrame, 0, 0);
    // EnterScene408 starts A at frame 10. Mode 1, set at cue 1, steps it to 20 in ten steps of
    // 1/10 s. Mode 2, set at cue 3, carries it on to 30.
    if (controlAMode == 1 && controlAFrame < 20)
        StepControl(controlAFrame, controlAMode, controlATime, step10th, 1, 20);
    else if (controlAMode == 2 && controlAFrame < 30)
        StepControl(controlAFrame, controlAMode, controlATime, step10th, 1, 30);
    else if (controlAMode == 1 || controlAMode == 2)
        controlAMode = 0;
}

// Control B moves one frame nearer its target per step; a step that finds it there ends
// the mode.
void StepControlB(int32_t step, int32_t endMode) {
    StepFrames(controlBTime, step, true, [&] {
        if (controlBFrame == controlBTarget) {
            controlBMode = endMode;
            // Mode 10 is the idle mode. Returning to it schedules the next idle swing one to three
            // seconds later.
            if (endMode == 10) controlBTime = NextDeadline(oneSecond, 2 * oneSecond);
            return false;
        }
        controlBFrame += controlBFrame < controlBTarget ? 1 : -1;
        return true;
    });
}

void RunControlB() {
    AddSprite(499, controlBSprite, controlBFrame, 0, 0);
    switch (controlBMode) {
        // Once the idle deadline passes, B swings to the far side: from frame 0 to 10, or from 10
        // to 0. It then returns to mode 10.
        case 10:
            if (!DeadlinePassed(controlBTime)) break;
            controlBMode = 11;
            controlBTarget = controlBFrame < 5 ? 10 : 0;
            break;
        case 11:
            StepControlB(step10th, 10);
            break;
        // Takeoff modes 1 and 2 end in 0, which stops the idle swinging. Mode 2 steps at 1/5 s
        // instead of 1/10 s.
        case 1:
            StepControlB(step10th, 0);
            break;
        case 2:
            StepControlB(13107, 0);
            break;
    }
}

void RunControlC() {
    AddSprite(499, controlCSprite, controlCFrame, 0, 0);
    // Starting from 10, mode 1 takes C down to 0 at 1/10 s. Mode 2 takes it back up to 10 at 1/5
    // s.
    if (controlCMode == 1 && controlCFrame > 0)
        StepControl(controlCFrame, controlCMode, controlCTime, step10th, -1, 0);
    else if (controlCMode == 2 && controlCFrame < 10)
        StepControl(controlCFrame, controlCMode, controlCTime, 13107, 1, 10);
    else if (controlCMode == 1 || controlCMode == 2)
        controlCMode = 0;
}

void ShowTakeoffPicture(int32_t cue, int32_t units) {
    takeoffCue = cue;
    takeoffCueTime = ClockPlus(units);
}

// One of three pieces is chosen, offset from takeoffMusicPiece. themePieceIndex keeps that choice
// counted from 1.
void StartTakeoffMusic() {
    if (musicTheme == takeoffTheme) return;
    musicTheme = takeoffTheme;
    lastMusicTheme = 0;
    queuedMusic = 0;
    const int32_t r = MusicRandom(3);
    switchMusic = static_cast<ResourceNumber>(takeoffMusicPiece + r);
    themePieceIndex = r + 1;
}

// The takeoff's steps: what each does and the wait before the next.
void RunTakeoff() {
    // Step 0 means no takeoff. Each later step runs once its deadline passes and then schedules
    // the next.
    if (takeoffStep == 0 || !DeadlinePassed(takeoffTime)) return;
    int32_t wait = 0;
    switch (takeoffStep) {
        case 1:
            EndConversation();
            sequenceActive = 1;
            inventoryPanelState = 0;
            inventoryEnabled = 0;
            queuedMusic = 0;
            musicTheme = 0;
            musicFadeMs = 2000;
            // At 13107 units per 1/5 s, 262144 is four seconds. Step 1 fades the music out over
            // 2000 ms and hides the inventory.
            wait = 262144;
            break;
        case 2:
            ShowTakeoffPicture(1, 98304);
            EndConversation();
            StartTakeoffMusic();
            wait = 163840;
            break;
        case 3:
            ShowTakeoffPicture(2, 45875);
            wait = 176947;
            break;
        case 4:
            ShowTakeoffPicture(3, 45875);
            wait = 242483;
            break;
        case 5:
            ShowTakeoffPicture(4, 45875);
            wait = 242483;
            break;
        case 6:
            ShowTakeoffPicture(5, 45875);
            wait = 45876;
            break;
        case 7:
            inventoryEnabled = 1;
            // Step 7 becomes step 8, which hits the default return, so the takeoff stops here for
            // good.
            demoPartOver = 1;
            break;
        default:
            return;
    }
    ++takeoffStep;
    // Each picture's cue deadline is shorter than the wait, so a cue's control moves start before
    // the next picture. For example, cue 1 is due after 1.5 s and step 3 after 2.5 s.
    takeoffTime = ClockPlus(wait);
}

void RunEngineSounds() {
    if (takeoffStep == 0 || !DeadlinePassed(engineSoundTime)) return;
    // Up to nine random draws look for a sound that is not playing. If all are busy, the deadline
    // is left as it is and the next frame tries again.
    for (int32_t draw = 0; draw < 9; draw++) {
        ResourceNumber sound = 0;
        int32_t pan = 0, volume = 0;
        // While a takeoff picture shows, near sounds play with a pan of ±2000 and a small volume
        // cut. Otherwise far sounds play from the right, quieter.
        if (takeoffCue != 0) {
            sound = static_cast<ResourceNumber>(engineSoundNear + Random(7));
            pan = Random(4001) - 2000;
            volume = -Random(200);
        } else {
            sound = static_cast<ResourceNumber>(engineSoundFar + Random(8));
            pan = 3000;
            volume = -515 - Random(400);
        }
        if (GetSoundStatus(sound) != 0) continue;
        PlaySoundEffect(sound, volume, -1, pan, soundOnce);
        engineSoundTime = NextDeadline(oneSecond / 2, oneSecond);
        return;
    }
}

void RunTakeoffPicture() {
    // The picture is drawn each frame while its cue is set. At the cue's deadline, the matching
    // control moves start and the cue is cleared.
    if (takeoffCue == 0) return;
    AddSprite(29990, takeoffPictureSprite, takeoffCue, 0, 0);
    if (!DeadlinePassed(takeoffCueTime)) return;
    switch (takeoffCue) {
        case 1:
            controlAMode = controlCMode = 1;
            controlBMode = 1;
            controlBTarget = 20;
            // A control time of 0 lets B start stepping at once.
            controlBTime = 0;
            break;
        case 2:
            controlBMode = 2;
            controlBTarget = 10;
            controlBTime = 0;
            break;
        case 3:
            controlAMode = controlCMode = 2;
            break;
        case 4:
            // Cue 4 also removes the partner actor from the scene.
            partnerActor.state = partnerActor.scene = 0;
            controlBMode = 1;
            controlBTarget = 20;
            controlBTime = 0;
            break;
        case 5:
            StartFadeInHold(oneSecond, 2 * oneSecond);
            break;
    }
    takeoffCue = 0;
}

}  // namespace

// ---- 406.

void EnterScene406(int32_t) {
    StartAmbientSound(flightLoopSound, -3000);
    SetWalkArea(44.666f, 53.893f, 607.959f, -173.846f, 613.871f, 38.101f, 85.0f, boardingWalkPoints,
                craftPalette.data());
    SetMusicTheme(craftTheme);
    // Only an arrival from 405 places the three actors, starts the conversation at 8010 and sets
    // the walk stage.
    const bool fromAbyss = currentScene == 405;
    if (fromAbyss) {
        PlacePlayer(499, 299, 6);
        InitActor(followerActor, 542, 299, 6);
        InitActor(partnerActor, 267, 267, 9);
        sequenceActive = scriptedWalk = 1;
        StartTalk(gowddelnConversationId, 8010, gowddelnTopicStep, -1);
        gowddelnWalkStage = 40600;
    }
    flight406HatchFrame = fromAbyss ? 16 : 1;
    flight406HatchDirection = 0;
    flight406SwingDirection = 1;
    flight406SwingFrame = 0;
    flight406AmbienceTime = NextDeadline(2 * oneSecond, 2 * oneSecond);
}

int32_t Scene406() {
    PickFlightAmbience(flight406AmbienceTime, flight406LastSound);
    RunBoardingHatch();
    StepSwing(flight406SwingFrame, flight406SwingDirection, flight406SwingTime);
    AddSprite(9900, flightSwingSprite406, flight406SwingFrame, 0, 0);
    // The light toggles every 24576 units, 0.375 s at this clock. Returning true keeps it
    // blinking.
    StepFrames(flight406BlinkTime, 24576, true, [] {
        flight406BlinkOn = !flight406BlinkOn;
        return true;
    });
    if (flight406BlinkOn) AddSprite(9899, flightBlinkSprite406, 1, 0, 0);
    AddSprite(481, flightStillSprite406, 1, 0, 0);
    return 0;
}

// ---- 407.

void EnterScene407(int32_t) {
    PlaySoundEffect(flightLoopSound, -2700, -1, soundUnchanged, -1);
    SetWalkArea(-742.182f, 107.771f, 149.442f, -370.06f, 195.616f, -13.609f, 85.0f, cabinWalkPoints,
                craftPalette.data());
    SetMusicTheme(craftTheme);
    // The actors are placed only on arrival from 406. Other entries keep whatever positions they
    // have.
    if (currentScene == 406) {
        PlacePlayer(79, 251, 9);
        InitActor(followerActor, 30, 251, 10);
        InitActor(partnerActor, 89, 267, 10);
        sequenceActive = scriptedWalk = 1;
    }
    flight407SwingDirection1 = flight407SwingDirection2 = flight407SwingDirection3 = 1;
    flight407SwingFrame1 = flight407SwingFrame2 = flight407SwingFrame3 = 0;
    flight407AmbienceTime = NextDeadline(2 * oneSecond, 2 * oneSecond);
}

int32_t Scene407() {
    PickFlightAmbience(flight407AmbienceTime, flight407LastSound);
    AddSprite(481, flightStillSprite407, 1, 0, 0);
    RunCabinHatch();
    RunCabinPanel();
    StepSwing(flight407SwingFrame1, flight407SwingDirection1, flight407SwingTime1);
    StepSwing(flight407SwingFrame2, flight407SwingDirection2, flight407SwingTime2);
    StepSwing(flight407SwingFrame3, flight407SwingDirection3, flight407SwingTime3);
    AddSprite(9900, flightSwingSprite407, flight407SwingFrame1, 0, 0);
    // The three swinging parts share one sprite. Their frames are offset into 0 to 15, 16 to 31
    // and 32 to 47.
    AddSprite(9900, flightSwingSprite407, flight407SwingFrame2 + 16, 0, 0);
    AddSprite(9900, flightSwingSprite407, flight407SwingFrame3 + 32, 0, 0);
    return 0;
}

// ---- 408.

void EnterScene408(int32_t) {
    PlaySoundEffect(flightLoopSound, -3000, -1, -2000, -1);
    SetWalkArea(71.832f, 83.215f, 446.507f, -104.797f, 449.77f, 76.618f, 90.0f, noWalkPoints,
                craftPalette.data());
    SetMusicTheme(craftTheme);
    if (currentScene == 407) {
        PlacePlayer(397, 349, 9);
        InitActor(followerActor, 349, 369, 10);
        InitActor(partnerActor, 515, 375, 7);
        InitActor(colonyActor2, 240, 370, 10);
        // On arrival from 407, A and C rest at frame 10, and B idles from 0. Its first swing comes
        // two seconds later.
        controlAFrame = controlCFrame = 10;
        controlBFrame = 0;
        controlAMode = controlCMode = 0;
        controlBMode = 10;
        controlBTime = ClockPlus(2 * oneSecond);
        sequenceActive = scriptedWalk = 0;
        StartTalk(gowddelnConversationId, 8020, gowddelnTopicStep, -1);
    }
    flight408AmbienceTime = NextDeadline(2 * oneSecond, 2 * oneSecond);
}

int32_t Scene408() {
    PickFlightAmbience(flight408AmbienceTime, flight408LastSound);
    AddSprite(481, flightStillSprite408, 1, 0, 0);
    AddSprite(481, flightStillSprite408, 2, 0, 0);
    RunControlA();
    RunControlB();
    RunControlC();
    // The takeoff runs before the picture, so a cue set this frame is drawn on the same frame.
    // Control modes changed by a cue take effect on the next frame, since the controls have
    // already run.
    RunTakeoff();
    RunEngineSounds();
    RunTakeoffPicture();
    return 0;
}
