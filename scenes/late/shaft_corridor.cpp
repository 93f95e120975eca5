// Scene 401, the shaft exit: the massive door the PAGER'S CARD opens at its sensor, JESSICA's
// remark after film 8, and the partner's departure after the colony (the briefing, the door,
// the dissolve). Scene 402, the flying corridor: the traffic of six vehicle slots, the way up
// to the faction headquarters (403) on the first visit and right to the docks (411) after the
// colony, each through a fade and a narration.
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/departure_words.h"
#include "scenes/late/city_scenes.h"
#include "scenes/late/city_talks.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/shaft_corridor_words.h"

#include "runtime/actors_words.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Handed to SetWalkArea when scene 401 is entered; noWalkPoints is the list handed over for 402,
// holding only a zero pair.
constexpr uint16_t shaftWalkPoints[] = {387, 397, 188, 392, 0, 0};
constexpr uint16_t noWalkPoints[] = {0, 0};

constexpr int32_t cityTheme = 3157;
constexpr int32_t doorPan = 2000;
// Scene401 compares the player's y with this every frame; walking through the open door to (487,
// 351) crosses it, and 402 follows.
constexpr int32_t shaftExitY = 360;  // above it the player has gone through the door

// Each entry pairs a line number with its text. RunShaftHotspots asks for 1, 2, 4, 5 and 91, and
// Scene401 hands the table to DrawOwnLines.
constexpr OwnLine shaftLines[] = {
    {1, "The way back is closed.|No going down that shaft again."},
    {2, "It's only a grate.|No card will open that."},
    {4, "A massive door.|Nobody opens that with bare hands."},
    {5, "The city goes on and on.|It seems to have no end."},
    {11, "A control sensor.|It must want something to read."},
    {91, "Walk into the docks looking like this?|They'd spot a human at once."},
    {93, "Not now.|There's no need for that yet."},
};

// RunCorridorHotspots asks for 1, 4 and 10 from this table; Scene402 hands it to DrawOwnLines.
constexpr OwnLine corridorLines[] = {
    {1, "An alien highway.|Nobody here ever walks."},
    {4, "Infinity, almost|within reach."},
    {10, "That's not the way to the docks."},
    {92, "Change my face in the middle of the street?|Bad idea."},
    {93, "Maybe later."},
};

constexpr const char* toHeadquarters =
    "After a few dead ends and a long walk|through the city you reach the building|"
    "where the faction has its headquarters.";
constexpr const char* toDocks =
    "The docks at last. Ships of every size|float in the air above the landing pads,|"
    "silent and still.";

// ---- 401.

void OpenShaftDoor() {
    // Direction 1 makes StepDoor in RunShaftDoor advance shaftDoorFrame. The looped sound keeps
    // playing until CloseShaftDoor or LeaveScene401 stops it.
    shaftDoorDirection = 1;
    PlayOnce(shaftDoorOpenSound, doorPan);
    PlaySoundEffect(shaftLoopSound, 0, -1, 0, soundLooped);
}

void CloseShaftDoor() {
    // Direction -1 walks the frame back toward 0, where RunShaftDoor stops drawing the door sprite
    // and blocks walk zone 3 again.
    shaftDoorDirection = -1;
    PlayOnce(shaftDoorCloseSound, doorPan);
    StopSceneSound(shaftLoopSound);
}

void StartPartnerDissolve() {
    // Frames 2 to 19 at one step per step20th, timed from the current clock. RunDeparture's step
    // 14 waits until dissolveMask reads 0 again.
    partnerActor.dissolveMask = static_cast<uint32_t>(dissolveMaskSprite);
    partnerActor.dissolveFrame = 2;
    partnerActor.dissolveLastFrame = 19;
    partnerActor.dissolveStep = step20th;
    partnerActor.dissolveTime = gameClock;
    partnerActor.dissolveEnd = 3;  // the partner goes and the conversation ends
}

void RunDeparture() {
    // A step machine held in shaftExitStep; EnterScene401 starts it at 10 when the player comes
    // from scene 372. Each case breaks until its condition holds and then moves on: 10 walks the
    // player to (377, 399) and starts the briefing, 11 waits for the talk to end and opens the
    // door, 12 waits for the first door frame, 13 waits for the partner to climb to y 370, and 14
    // waits for the dissolve before setting both the step and sequenceActive to 0.
    switch (shaftExitStep) {
        case 10:
            if (!WalkActorUntilArrived(playerActor, 377, 399, 10)) break;
            // The locks are dropped before StartTalk so the briefing can take input; scriptedWalk
            // is set back to 1 only after the talk has started.
            scriptedWalk = inputLocked = sequenceActive = 0;
            inventoryEnabled = 1;
            StartTalk(gowddelnConversationId, 2400, gowddelnTopicStep, -2);
            // Sampled once, at the start of the briefing: 1 if itemImplant138 is in the inventory
            // at that moment, otherwise 0.
            briefingHasImplants = HasItem(itemImplant138) ? 1 : 0;
            scriptedWalk = 1;
            shaftExitStep = 11;
            break;
        case 11:
            // StartTalk was given -2 as its last argument; this step waits until gowddelnTopicStep
            // reads -1.
            if (gowddelnTopicStep != -1) break;
            sequenceActive = 1;
            // A door the player has already opened (frame 1 or more) is left alone, so the opening
            // sound does not play a second time.
            if (shaftDoorFrame < 1) OpenShaftDoor();
            shaftExitStep = 12;
            break;
        case 12:
            // While the frame is 0, RunShaftDoor keeps walk zone 3 blocked, so the partner's walk
            // to (482, 352) waits for the first opening frame.
            if (shaftDoorFrame == 0) break;
            WalkActorTo(partnerActor, 482, 352, 2);
            shaftExitStep = 13;
            break;
        case 13:
            // The partner starts at y 410; the dissolve begins only once the walk has brought them
            // to y 370 or less.
            if (partnerActor.y > 370) break;
            StartPartnerDissolve();
            shaftExitStep = 14;
            break;
        case 14:
            if (partnerActor.dissolveMask != 0) break;
            shaftExitStep = sequenceActive = 0;
            break;
    }
}

void RunShaftDoor() {
    // Zone 3 is blocked only while the frame is 0, so the door becomes passable from its first
    // opening frame. RunShaftHotspots treats frame 5 as fully open.
    StepDoor(shaftDoorFrame, shaftDoorDirection, shaftDoorTime, step15th, 1, 4);
    if (shaftDoorFrame != 0) AddSprite(0, shaftDoorSprite, shaftDoorFrame, 0, 0);
    BlockWalkZone(3, shaftDoorFrame == 0);
}

void RunShaftTraffic() {
    // An 8-frame cycle; frame 0 adds no sprite.
    StepCycle(shaftTrafficFrame, shaftTrafficTime, step15th, 8);
    if (shaftTrafficFrame != 0) AddSprite(0, shaftTrafficSprite, shaftTrafficFrame, 0, 0);
}

void RunShaftArrival() {
    // Case 1 matches the last argument the sensor hotspot passes to WalkToAction. For 0x101, each
    // frame breaks until the gesture reaches its turning point, and the door then toggles: it
    // opens if its frame is below 1 and closes otherwise.
    switch (ArrivedAction()) {
        case 1:
            ItemFirstStage(itemPagersCard, 11);
            break;
        case 0x101:
            if (!GestureTurningPoint(2, 8192)) break;
            if (shaftDoorFrame < 1)
                OpenShaftDoor();
            else
                CloseShaftDoor();
            break;
    }
}

// On a click: the player turns to the point (or the cursor) and says the line.
void TurnAndSay(int32_t x, int32_t y, int32_t n, bool orDefault) {
    // The click is cleared here so no other handler acts on it in the same frame.
    if (!leftClick) return;
    leftClick = 0;
    TurnPlayerToPoint(x, y);
    if (orDefault)
        SayLineOrDefaultReply(n);
    else
        SayLine(n);
}

void RunShaftHotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("VENTILATION SHAFT");
            TurnAndSay(57, 381, 1, false);
            break;
        case 2:
            ShowLabel("GRATE");
            TurnAndSay(cursorX, cursorY, 2, true);
            break;
        case 3:
            ShowLabel("SENSOR");
            WalkToAction(309, 383, 2, 1);
            break;
        case 4:
            if (shaftDoorFrame == 5) {
                cursorShape = cursorArrowUp;
                if (colonyLeft && holomaskWorn != 1) {
                    if (!leftClick) break;
                    leftClick = 0;
                    SayLine(91);
                } else {
                    WalkToAction(487, 351, 2, 4);
                }
            } else {
                ShowLabel("MASSIVE DOOR");
                TurnAndSay(463, 380, 4, true);
            }
            break;
        case 5:
            ShowLabel("WINDOW");
            if (!leftClick) break;
            leftClick = 0;
            TurnPlayerTo(2);
            SayLine(5);
            break;
        case 7:
            cursorHotspot = 0;
            break;
    }
}

// ---- 402.

constexpr int32_t corridorEnds[] = {17, 34, 70};
constexpr VehicleLane corridorLane{corridorVehicleFrame,
                                   corridorVehicleTime,
                                   static_cast<ResourceNumber>(corridorVehicleSprite),
                                   11,
                                   corridorEnds,
                                   3,
                                   114};
// Each kind starts where the previous kind's run ends. StepVehicles advances before it checks the
// ends 17, 34 and 70, so kind 0 plays frames 0 to 16, kind 1 plays 17 to 33, kind 2 plays 34 to
// 69, and kind 3 runs from 70 until it passes the lane's last frame.
constexpr int32_t corridorKindStart[4] = {0, 17, 34, 70};

void RunCorridorLights() {
    StepCycle(corridorLightsFrame, corridorLightsTime, step15th, 9);
    AddSprite(0, corridorLightsSprite, corridorLightsFrame, 0, 0);
}

void RunCorridorLeave() {
    // corridorLeaveTime 0 means idle, any value above 1 is the pending deadline, and 1 means the
    // fade is running. Example: a click sets the deadline two seconds ahead. Once it passes, the
    // value becomes 1 and the fade starts. The narration shows while the screen holds black, and
    // nextScene takes corridorTarget when the fade-out ends.
    if (corridorLeaveTime == 0) return;
    if (corridorLeaveTime != 1) {
        if (!DeadlinePassed(corridorLeaveTime)) return;
        corridorLeaveTime = 1;
        StartFadeOutInHold(oneSecond, 5 * oneSecond);
        return;
    }
    if (FadeHoldingBlack()) {
        textBoxStyle = 1;
        ShowTextBox(10320, 10240, corridorTarget == 411 ? toDocks : toHeadquarters);
    } else if (FadeOutOver()) {
        nextScene = corridorTarget;
    }
}

void StartCorridorLeave(int32_t target) {
    // The player walks to (74, 291) while the two-second deadline runs; EnterScene402 resets both
    // words to 0 on each entry.
    if (!leftClick) return;
    leftClick = 0;
    WalkPlayerTo(74, 291, -1);
    corridorTarget = target;
    corridorLeaveTime = ClockPlus(2 * oneSecond);
}

void RunCorridorHotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("FLYING CORRIDOR");
            SayLineOnClick(1);
            break;
        case 2:
            if (!colonyLeft) {
                cursorHotspot = 0;
                break;
            }
            cursorShape = cursorArrowRight;
            StartCorridorLeave(411);
            break;
        case 3:
            cursorShape = cursorArrowUp;
            if (colonyLeft) {
                if (!leftClick) break;
                leftClick = 0;
                SayLine(10);
            } else {
                StartCorridorLeave(403);
            }
            break;
        case 4:
            ShowLabel("ABYSS");
            SayLineOnClick(4);
            break;
    }
}

}  // namespace

// ---- The vehicle lanes.

int32_t TakeVehicleSlot(const VehicleLane& lane, int32_t startFrame) {
    // A negative frame marks a free slot. The first free slot gets startFrame and its first step a
    // step15th from now. With every slot taken, the result is -1.
    for (int32_t i = 0; i < vehicleSlots; i++) {
        if (lane.frames[i] >= 0) continue;
        lane.frames[i] = startFrame;
        lane.times[i] = ClockPlus(step15th);
        return i;
    }
    return -1;
}

void RunVehicleLaunch(const VehicleLane& lane, int32_t& launchTime, int32_t base, int32_t range,
                      int32_t kinds, int32_t (*launch)(int32_t kind)) {
    // A new deadline is drawn every time the old one passes, whether or not a slot is free. launch
    // runs only when some slot is free, with a kind from Random(kinds).
    if (!DeadlinePassed(launchTime)) return;
    launchTime = NextDeadline(base, range);
    for (int32_t i = 0; i < vehicleSlots; i++)
        if (lane.frames[i] < 0) {
            launch(Random(static_cast<uint32_t>(kinds)));
            return;
        }
}

void StepVehicles(const VehicleLane& lane) {
    // Each vehicle is drawn at its current frame before it steps. When the lambda finds a run's
    // end, it writes -1, which frees the slot for TakeVehicleSlot, and returns false.
    for (int32_t i = 0; i < vehicleSlots; i++) {
        int32_t& frame = lane.frames[i];
        if (frame < 0) continue;
        AddSprite(lane.depth, lane.sprite, frame, 0, 0);
        StepFrames(lane.times[i], step15th, true, [&] {
            ++frame;
            bool ended = frame > lane.lastFrame;
            for (int32_t e = 0; e < lane.endCount; e++) ended = ended || frame == lane.ends[e];
            if (!ended) return true;
            frame = -1;
            return false;
        });
    }
}

void PlayVehicleSound(int32_t& last, ResourceNumber first, ResourceNumber second, int32_t pan,
                      int32_t panTarget) {
    // Alternates within a pair: if the last sound played was first, this one is second; any other
    // value, including the starting one, gives first.
    const ResourceNumber sound = last == static_cast<int32_t>(first) ? second : first;
    last = static_cast<int32_t>(sound);
    if (panTarget != soundUnchanged) nextSoundPanTarget = panTarget;
    PlaySoundEffect(sound, 0, -1, pan, soundOnce);
}

int32_t LaunchCorridorVehicle(int32_t kind) {
    // Kinds 0 and 1 use the A sound pair and kinds 2 and 3 the B pair; kind 3 also sets a pan
    // target of -10000. No sound plays when the kind is out of range or the lane is full, and both
    // of those return -1.
    if (kind < 0 || kind > 3) return -1;
    const int32_t slot = TakeVehicleSlot(corridorLane, corridorKindStart[kind]);
    if (slot < 0) return -1;
    if (kind < 2)
        PlayVehicleSound(corridorLastSoundA, vehicleSoundA1, vehicleSoundA2, 0, soundUnchanged);
    else
        PlayVehicleSound(corridorLastSoundB, vehicleSoundB1, vehicleSoundB2, 0,
                         kind == 3 ? -10000 : soundUnchanged);
    return slot;
}

// ---- 401.

void EnterScene401(int32_t) {
    SetWalkArea(-317.813f, 128.666f, 145.371f, -74.689f, 152.221f, 111.283f, 78.0f, shaftWalkPoints,
                shaftPalette.data());
    SetMusicTheme(savedMusicTheme);
    // From scene 5, the follower comes along and Jessica's talk starts. From 372, the partner
    // stands at (400, 410), the door is shut and the departure machine starts at step 10. Both
    // cases replace savedMusicTheme with cityTheme.
    if (currentScene == 5) {
        PlacePlayer(180, 391, 11);
        InitActor(followerActor, 155, 393, 0);
        SetMusicTheme(cityTheme);
        StartTalk(jessicaConversationId, 8600, jessicaTopicStep, -1);
    } else if (currentScene == 372) {
        PlacePlayer(180, 391, 11);
        InitActor(partnerActor, 400, 410, 5);
        SetMusicTheme(cityTheme);
        // The departure opens the door itself at step 11, so it has to begin shut.
        shaftDoorFrame = 0;
        shaftExitStep = 10;
        sequenceActive = scriptedWalk = 1;
    }
    followPlayer = 1;
}

int32_t Scene401() {
    RunDeparture();
    RunShaftDoor();
    RunShaftTraffic();
    RunShaftArrival();
    // An absent player (taken off, or not yet placed) does not walk out.
    if (playerActor.state != 0 && playerActor.y < shaftExitY) nextScene = 402;
    RunShaftHotspots();
    DrawOwnLines(shaftLines);
    return 0;
}

int32_t LeaveScene401(int32_t) {
    // The door's loop may still be playing if the door was left open, because OpenShaftDoor starts
    // it looped.
    StopSceneSound(shaftLoopSound);
    return 0;
}

// ---- 402.

void EnterScene402(int32_t) {
    StartAmbientSound(corridorLoopSound);
    corridorAmbienceTime = NextDeadline(2 * oneSecond, 2 * oneSecond);
    SetWalkArea(4528.21f, 6621.33f, 133114.0f, -3428.49f, 15413.3f, 1096.82f, 400.0f, noWalkPoints,
                shaftPalette.data());
    minFigureHeight = 12;
    SetMusicTheme(savedMusicTheme);
    // The player is placed only when arriving from 401. The follower and Jessica's remark come
    // only before the colony; after it, the follower is switched off.
    if (currentScene == 401) {
        PlacePlayer(25, 297, 11);
        if (!colonyLeft) {
            InitActor(followerActor, 20, 298, 0);
            StartTalk(jessicaConversationId, 8610, jessicaTopicStep, -1);
        }
    }
    followPlayer = 1;
    if (colonyLeft) followerActor.state = followerActor.scene = 0;
    // Every slot is freed on entry so no vehicle from an earlier visit is drawn, and the leave
    // machine is set back to idle.
    for (int32_t& frame : corridorVehicleFrame) frame = -1;
    corridorTarget = corridorLeaveTime = 0;
}

int32_t Scene402() {
    PickAmbience(corridorAmbienceTime, corridorLastSound, cityAmbienceSound, 13);
    AddSprite(481, corridorRailSprite, 1, 0, 0);
    // Launching before stepping lets a new vehicle's first frame be drawn in the same tick it
    // takes its slot.
    RunVehicleLaunch(corridorLane, corridorLaunchTime, 24576, 303104, 4, LaunchCorridorVehicle);
    StepVehicles(corridorLane);
    RunCorridorLights();
    RunCorridorLeave();
    RunCorridorHotspots();
    DrawOwnLines(corridorLines);
    return 0;
}

int32_t LeaveScene402(int32_t) {
    StopSceneSound(corridorLoopSound);
    return 0;
}
