// Scene 507: the life-support room on the deck's level. The sliding door to the deck, two
// machine animations and a random machine sound, the console with its close-up, the pipes and
// the hardware, and the crew's call to the hibernation room, heard here on its way to the
// cockpit.
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/late/cockpit_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/life_support_console.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_door.h"
#include "scenes/late/ship_rooms.h"

#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Builds scene 507 from three entry points that share state through globals. EnterScene507 starts
// the ambient loops, sets the walk area, places the player or the crew member and may arm the
// gravity shutdown deadline. Scene507 runs every frame in a fixed order: the crew call, the
// sliding door, the machine sound and animations, the console, the arrival actions and then the
// hotspots. LeaveScene507 fades out the ambience and stops the second loop.
constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(507, 7, n);
}
constexpr ResourceNumber Sound(uint32_t n) {
    return MakeResourceNumber(507, 8, n);
}
constexpr ResourceNumber ambience = Sound(1);
constexpr ResourceNumber secondLoop = Sound(11);
constexpr ResourceNumber consoleSound = Sound(5);

constexpr int32_t deckScene = 503;
constexpr int32_t callStart = 210, callWalk = 211;
constexpr int32_t loopLast = 53, burstLast = 20;
constexpr int32_t loopStep = 5461, burstLoopStep = step20th, burstStep = step15th;

// Our own colours for the room's figures.
ActorPalette lifeSupportPalette = MakeActorPalette(26, 30, 14);

constexpr uint16_t walkPoints[] = {311, 288, 0, 0};

constexpr OwnLine roomLines[] = {
    {1, "Err... Console"},
    {3, "Err... Really impressive peace of hardware."},
    {4, "Taravah purifiers. Those have been abused a few times."},
    {60, "Broken wire."},
    {61, "Circuit label."},
    {62, "Common quark flow conductor."},
    {282, "It requires a maintenance key."},
};

// The deadline counts as reached once GameTimeDiff is zero or more, so the exact tick already
// qualifies.
bool Reached(int32_t time) {
    return GameTimeDiff(gameClock, time) >= 0;
}

// Runs only at step 210 or 211 and shows the call text every frame while active. When step 210's
// time comes, shipActor2 walks to the doorway point and the step becomes 211 with 3.5 seconds
// more. When that time comes, the scene changes to 504 with cockpit sequence 220 and the step is
// cleared, so the call runs once.
void RunCrewCall() {
    if (hibernationCallStep != callStart && hibernationCallStep != callWalk) return;
    AddText(10256, 10320, 25, "All personnel report to the hibernation room.", 200, shipAlarmRamp);
    if (!Reached(hibernationCallTime)) return;
    if (hibernationCallStep == callStart) {
        WalkActorTo(shipActor2, 309, 282, 3);
        hibernationCallStep = callWalk;
        hibernationCallTime = ClockPlus(7 * oneSecond / 2);
    } else {
        nextScene = 504;
        cockpitSequence = 220;
        hibernationCallStep = 0;
    }
}

void RunMachineSound() {
    // Uses a strict comparison, unlike Reached, so a sound never plays on the exact tick of its
    // deadline.
    if (GameTimeDiff(gameClock, lifeSupportSoundTime) <= 0) return;
    // The next sound is scheduled before playing, so each expiry plays only one sound.
    lifeSupportSoundTime = ClockPlus(oneSecond / 2 + RandomMixed(98304));
    PlayOnce(Sound(2 + static_cast<uint32_t>(Random(2))), 3000);
}

void RunMachines() {
    Stepped(lifeSupportLoopFrame);
    Stepped(lifeSupportBurstFrame);
    Stepped(lifeSupportBurstCount);
    // The loop animation advances at the faster burst pace whenever a burst is running.
    StepFrames(lifeSupportLoopTime, lifeSupportBurstCount > 0 ? burstLoopStep : loopStep, true, [] {
        // Wraps to frame 1 past 53, and also repairs a value below 1.
        if (++lifeSupportLoopFrame > loopLast || lifeSupportLoopFrame < 1) lifeSupportLoopFrame = 1;
        return true;
    });
    AddSprite(0, Sprite(2), lifeSupportLoopFrame, 0, 0);
    AddSprite(0, Sprite(3), lifeSupportBurstFrame, 0, 0);
    // A burst with count 10 advances ten frames: the step that takes the count from 1 to 0
    // schedules the next burst 1.5 seconds plus a random delay later and stops stepping.
    if (lifeSupportBurstCount > 0) {
        StepFrames(lifeSupportBurstTime, burstStep, true, [] {
            if (++lifeSupportBurstFrame > burstLast || lifeSupportBurstFrame < 0)
                lifeSupportBurstFrame = 0;
            if (--lifeSupportBurstCount > 0) return true;
            lifeSupportBurstTime = ClockPlus(3 * oneSecond / 2 + RandomMixed(98304));
            return false;
        });
    } else if (GameTimeDiff(gameClock, lifeSupportBurstTime) > 0) {
        // Starts the next burst with a count of 10 + Random(15), whose first frame comes one burst
        // step later.
        lifeSupportBurstCount = 10 + Random(15);
        lifeSupportBurstTime = ClockPlus(burstStep);
    }
}

void OpenConsole() {
    lifeSupportPanelOpen = readoutsShown = wiresShown = 1;
    PlayOnce(consoleSound, 0);
}

void RunWalkActions() {
    const int32_t action = ArrivedAction();
    if (action == 0) return;
    // Clears the pending action before dispatching so it runs only once.
    walkAction = 0;
    switch (action) {
        case 3:
            OpenConsole();
            break;
        case 4:
            DoorExitAction(lifeSupportDoor);
            break;
        case 5:
            // Starts opening the door only while its frame is below 10.
            if (lifeSupportDoorFrame < 10) lifeSupportDoorDir = 1;
            break;
        case 6:
            SayLineOrDefaultReply(3);
            break;
        default:
            break;
    }
}

constexpr DoorSpots doorSpots{"DOOR", cursorArrowUp, 309, 282, 3, 5, 306, 269, 3, 4};

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
        case 3:
            ShowLabel("CONSOLE");
            WalkToAction(344, 336, 9, 3);
            break;
        case 2:
            DoorHotspot(lifeSupportDoor, doorSpots);
            break;
        case 4:
            ShowLabel("PIPES");
            if (leftClick == 0) break;
            leftClick = 0;
            // Turns the player one way or the other, depending on whether the cursor is left of x
            // 300.
            TurnPlayerTo(cursorX < 300 ? 6 : 11);
            SayLine(4);
            break;
        case 33:
            ShowLabel("HARDWARE");
            // Targets the player's own x so the walk only moves them to y 376.
            WalkToAction(static_cast<int32_t>(playerActor.x), 376, 9, 6);
            break;
        default:
            break;
    }
}

}  // namespace

void EnterScene507(int32_t) {
    PlaySoundEffect(ambience, 0, -1, 0, soundLooped);
    PlaySoundEffect(secondLoop, 0, -1, 0, soundLooped);
    PlaySoundEffect(secondLoop, -3000, -1, 2000, -1);
    SetWalkArea(-1173.42f, 224.873f, 405.347f, -461.51f, 431.325f, 157.483f, 231.25f, walkPoints,
                lifeSupportPalette.data());
    SetMusicTheme(savedMusicTheme);
    int32_t from = currentScene;
    // During the crew call, from is forced to 0, so the door takes its base entry frame rather
    // than the one for arriving from the deck.
    if (hibernationCallStep == callStart) {
        from = 0;
        InitActor(shipActor2, 344, 336, 9);
        hibernationCallTime = ClockPlus(3 * oneSecond / 2);
    } else if (from == deckScene) {
        PlacePlayerSteppingIn(309, 282, 9);
    }
    // Offsets the door frame by the previous scene, e.g. doorEntryBase + 503 when coming from the
    // deck.
    lifeSupportDoorFrame = doorEntryBase + from;
    lifeSupportDoorTime = 2;
    lifeSupportDoorDir = 2;
    // Arms the shutdown only once: phase 5, an untouched console and no deadline yet. It sets
    // state 10 and a deadline 10000 game seconds ahead.
    if (shipPhase == 5 && lifeSupportConsoleState == 0 && gravShutdownDeadline < 1) {
        lifeSupportConsoleState = 10;
        gravShutdownDeadline = gameSeconds + 10000;
    }
}

int32_t LeaveScene507(int32_t) {
    RunOutSceneSound(ambience);
    PlaySoundEffect(secondLoop, soundUnchanged, -1, soundUnchanged, soundStopRewind);
    return 0;
}

int32_t Scene507() {
    // Runs the crew call first, so a scene change it sets is already pending while the rest of the
    // frame is drawn.
    RunCrewCall();
    AddSprite(481, Sprite(50), 1, 0, 0);
    RunSlidingDoor(lifeSupportDoor);
    RunMachineSound();
    RunMachines();
    RunLifeSupportConsole();
    RunWalkActions();
    HandlePartnerHotspot(partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick);
    RunHotspots();
    SpeakOwnLines(roomLines);
    return 0;
}
