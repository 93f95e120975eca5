// Scene 113, the three-sensor door: the panel whose LEFT, MID and RIGHT SENSOR take the rings'
// colours in the order of the ring lock of 109, the door to the projector room it opens, the
// room's own footsteps, and the two laser shots fired when the alarm of the escape runs out.
#include "engine/display_list.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/ring_lock_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"

#include "runtime/inventory_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Holds only the 0, 0 pair, so SetWalkArea gets no further points for this room.
constexpr uint16_t walkPoints[] = {0, 0};

// Panel frames of the ring lock's sprite.
constexpr int32_t panelBody = 2, panelFront = 3, panelAfterBroadcast = 34;
// A sensor's frame is its base plus the ring's colour 1-4. A red ring (4) on the left sensor draws
// frame 21; on the right sensor it draws frame 29.
constexpr int32_t leftSensorFrames = 17, midSensorFrames = 21, rightSensorFrames = 25;
// Evaluate shows one or two placed rings as frames 6 and 7 (n + 5). ThreeRings shows 1-3 matching
// sensors as blankDisplay plus that count. DrawDisplay draws digits 0-6 from the seven frames
// starting at firstDigit.
constexpr int32_t errorDisplay = 5, blankDisplay = 30, firstDigit = 9;

// The panel's open flag and position are reached through these pointers. RunArrival opens it and
// ClosePanel shuts it just by writing sensorPanelOpen. Its zones come out as hotspots 50 + zone,
// which are 51-58 in PanelHotspots.
constexpr CloseUpWindow panel{.open = &sensorPanelOpen,
                              .x = &sensorPanelX,
                              .y = &sensorPanelY,
                              .base = 50,
                              .picture = ringLockSprite,
                              .zoneMap = ringLockZones,
                              .dragLabel = "DRAG PANEL",
                              .maxX = 432,
                              .maxY = 272,
                              .zeroZoneIsRoom = true};

constexpr OwnLine roomLines[] = {
    {4, "A stone corridor.|It looks sinister."},
    {81, "Two sensors, one colour.|It wants three different rings."},
    {82, "Wrong again.|I've forgotten the combination."},
    {95, "Strange symbols.|I can't read a thing."},
    {96, "An inscription... three rings,|three colours, one order."},
};

// This is non-zero while the escape's alarm runs. It switches the music, the walk speed and the
// laser shots.
bool DeathPending() {
    return pendingGameOverLine != 0;
}

// Only these values have a frame in a sensor's band; any other stored value draws nothing.
bool ValidColour(int32_t colour) {
    return colour >= 1 && colour <= 4;
}

// The colour of the ring in hand: 1 blue, 2 cyan, 3 green, 4 red; 0 none.
int32_t RingInHand() {
    // The rings are checked in this order, so when several are held the first one found wins.
    if (Holding(itemBlueRing)) return 1;
    if (Holding(itemCyanRing)) return 2;
    if (Holding(itemGreenRing)) return 3;
    if (Holding(itemRedRing)) return 4;
    return 0;
}

void Footsteps() {
    // A step sounds only when the walk animation has passed a footstep frame since the one kept in
    // sensorRoomLastPlayerFrame.
    if (!FootstepPassed(sensorRoomLastPlayerFrame)) return;
    const int32_t x = SaturatingInt(playerActor.x), y = SaturatingInt(playerActor.y);
    // The step gets quieter the higher up the screen the hero is: y 448 and below plays at 0, y
    // 421 at -500 and y 394 at -1000.
    const int32_t volume = std::min((y - 394) * 1000 / 54 - 1000, 0);
    // x 260 pans to -1000, 320 to 0 and 380 to +1000.
    const int32_t pan = (x - 260) * 2000 / 120 - 1000;
    // A saved index outside 0-2 restarts the cycle, which plays the three step sounds in turn.
    if (sensorRoomStepSound < 0 || sensorRoomStepSound > 2) sensorRoomStepSound = 0;
    PlaySoundEffect(stoneStepSound + sensorRoomStepSound, volume, -1, pan, soundOnce);
    sensorRoomStepSound = (sensorRoomStepSound + 1) % 3;
}

// Both shots use StepShot by pointing into their own saved fields. A running value of 0 keeps a
// shot idle, and a soundStart of 0 means its sound has not started yet.
struct Shot {
    int32_t *running, *frame, *timer, *soundStart;
    int32_t sound, endSound, lastFrame, rampUnits;
    int32_t sprite, frameOffset;
    int32_t* follower;  // a shot started when this one reaches its frame 2
};

// A shot's sound glides from the right to the left over its ramp; its frames at 20 a
// second.
void StepShot(const Shot& s) {
    if (!*s.running) return;
    if (*s.soundStart == 0) {
        PlaySoundEffect(s.sound, 0, -1, 10000, soundOnce);
        *s.soundStart = gameClock;
    } else {
        const int32_t d = GameTimeDiff(gameClock, *s.soundStart);
        // The pan falls linearly from 10000 to -1000 over rampUnits and then stays at -1000. With
        // the first shot's 20000 units, d = 10000 gives 10000 - 5500 = 4500.
        const int32_t pan = d >= 0 && d <= s.rampUnits
                                ? 10000 - static_cast<int32_t>(int64_t{11000} * d / s.rampUnits)
                                : -1000;
        PlaySoundEffect(s.sound, soundUnchanged, -1, pan, -1);
    }
    // 0xCCD units per frame gives 20 frames a second, since 0x10000 units make a second.
    StepFrames(*s.timer, 0xCCD, true, [&] {
        // On reaching its frame 2, the first shot sets the second shot's running flag, so the two
        // shots overlap.
        if (++*s.frame == 2 && s.follower != nullptr) *s.follower = 1;
        // Past lastFrame the shot zeroes its fields and plays its impact sound. Returning false
        // stops stepping until running is set again.
        if (*s.frame <= s.lastFrame) return true;
        *s.soundStart = *s.frame = *s.running = 0;
        PlaySoundEffect(s.endSound, 0, -1, 0, soundOnce);
        return false;
    });
    // The offset moves the first shot to frames 12-17 of its sprite; the second shot uses frames
    // 1-5.
    if (*s.frame != 0) AddSprite(510, s.sprite, *s.frame + s.frameOffset, 0, 0);
}

// The second shot has five frames, sweeps its pan in a quarter second and starts no follower.
constexpr Shot secondShot{&sensorRoomSecondShot,
                          &sensorRoomSecondShotFrame,
                          &sensorRoomSecondShotTimer,
                          &sensorRoomSecondShotSoundStart,
                          laserVolleySound,
                          laserImpactSound,
                          5,
                          0x4000,
                          secondShotSprite,
                          0,
                          nullptr};
// The first shot has six frames over a 20000-unit sweep and starts secondShot at its frame 2.
constexpr Shot firstShot{&sensorRoomFirstShot,
                         &sensorRoomFirstShotFrame,
                         &sensorRoomFirstShotTimer,
                         &sensorRoomFirstShotSoundStart,
                         laserVolleySound + 1,
                         laserImpactSound + 1,
                         6,
                         20000,
                         firstShotSprite,
                         11,
                         &sensorRoomSecondShot};

void StepDoor() {
    // Frames 2-19 animate the door between frame 1 and frame 20, which the exit hotspot treats as
    // open. When StepBetween reports true, a close deadline starts 5 s ahead.
    if (StepBetween(sensorDoorFrame, sensorDoorStep, sensorDoorTimer, 0xCCC, 2, 19))
        sensorDoorCloseTime = ClockPlus(0x50000);
    AddSprite(0, sensorDoorSprite, sensorDoorFrame, 0, 0);
    // An open, idle door closes itself once that deadline has passed.
    if (sensorDoorFrame > 1 && sensorDoorStep == 0 && DeadlinePassed(sensorDoorCloseTime)) {
        sensorDoorStep = -1;
        PlaySoundEffect(doorCloseSound, 0, -1, 0, soundOnce);
    }
}

// ---- The sensor panel.

int32_t* const sensors[3] = {&leftSensorRing, &midSensorRing, &rightSensorRing};
// These are filled on entry from the ring lock's targets: index 0 is left, 1 mid and 2 right, as
// in sensors.
int32_t* const targets[3] = {&leftSensorTarget, &midSensorTarget, &rightSensorTarget};

void ClearSensors() {
    for (int32_t* s : sensors) *s = 0;
}

// A complete combination of three colours: the matches shown, the door opened by all three.
void ThreeRings() {
    // ThreeRings starts as the error flash. Step 1 makes StepSequence show sensorDisplayNext twice
    // and then clear the sensors.
    sensorSequenceStep = 1;
    sensorDisplayNext = sensorDisplayFrame = errorDisplay;
    sensorSequenceTime = 0;
    int32_t matches = 0;
    for (int32_t i = 0; i < 3; i++) matches += *sensors[i] == *targets[i] ? 1 : 0;
    // Any match replaces the error with the count, so two matching sensors show frame 32.
    if (matches > 0) sensorDisplayNext = sensorDisplayFrame = blankDisplay + matches;
    if (matches < 3) {
        // The hero comments on the 4th, 8th, and every further fourth wrong combination.
        if (++Stepped(sensorWrongComboCount) % 4 == 0) SayLineOrDefaultReply(82);
        return;
    }
    // With all three right, the sequence waits at step 0 for 5 s. Then its time-out shows the
    // error and closes the door again.
    sensorSequenceStep = 0;
    sensorSequenceTime = ClockPlus(0x50000);
    // Only a shut door that is not already opening is started.
    if (sensorDoorFrame < 2 && sensorDoorStep != 1) {
        sensorDoorStep = 1;
        PlaySoundEffect(doorOpenSound, 0, -1, 0, soundOnce);
        // During the alarm the game-over time is moved to 3 s from now, which Scene113 turns into
        // the laser shots.
        if (DeathPending()) gameOverTime = ClockPlus(0x30000);
    }
    // The ring is put back, and the inventory that RunPanel froze is released.
    ReturnHeldItem();
    inventoryPanelState = 0;
    inventoryFrozen = 0;
}

void Evaluate() {
    // Steps 1-4 are a flash in progress and ignore the sensors. Step 0 is idle or timing out, and
    // step 5 is the pause after clearing.
    if (sensorSequenceStep != 0 && sensorSequenceStep != 5) return;
    int32_t n = 0;
    for (int32_t* s : sensors) n += *s != 0 ? 1 : 0;
    // A ring on any sensor brings step 5 back to 0, the time-out state that each placement rearms.
    if (n > 0) sensorSequenceStep = 0;
    // The display still holds the count set at the end of the previous call. So each check runs
    // once, on the frame the second or third ring lands.
    if ((n == 2 && sensorDisplayFrame == 6) || (n == 3 && sensorDisplayFrame == 7)) {
        // A ring stays in hand after being placed, so one colour can go on two sensors.
        const bool alike = (leftSensorRing != 0 && leftSensorRing == midSensorRing) ||
                           (leftSensorRing != 0 && leftSensorRing == rightSensorRing) ||
                           (midSensorRing != 0 && midSensorRing == rightSensorRing);
        if (alike) {
            sensorSequenceStep = 1;
            sensorDisplayNext = sensorDisplayFrame = errorDisplay;
            sensorSequenceTime = 0;
            if (++Stepped(sensorDoubleRingCount) % 4 == 0) SayLineOrDefaultReply(81);
        } else if (n == 3) {
            ThreeRings();
        }
    }
    // This also overwrites the error frame set above for two alike rings. StepSequence shows that
    // frame again from sensorDisplayNext.
    if (n > 0 && n < 3) sensorDisplayFrame = n + 5;
}

void StepSequence() {
    // The sequence ticks every quarter second (0x4000) while the display is lit.
    if (sensorDisplayFrame == 0 || !DeadlinePassed(sensorSequenceTime)) return;
    sensorSequenceTime = ClockPlus(0x4000);
    // For a wrong combination, step 1 shows the result (beeping if it is the error), 2 blanks, 3
    // shows it again, 4 clears the sensors and waits 5 s, and 5 blanks and resets. The time-out
    // enters at the first show and goes on to 2.
    switch (sensorSequenceStep) {
        case 0:  // the time-out
            sensorDisplayNext = errorDisplay;
            if (sensorDoorFrame > 1 && sensorDoorStep != -1) {
                sensorDoorStep = -1;
                PlaySoundEffect(doorCloseSound, 0, -1, 0, soundOnce);
            }
            [[fallthrough]];
        case 1:
        case 3:
            sensorDisplayFrame = sensorDisplayNext;
            if (sensorDisplayFrame == errorDisplay)
                PlaySoundEffect(failureBeepSound, 0, -1, 0, soundOnce);
            // Step 0 jumps to 2, skipping the second show of step 1; steps 1 and 3 go to 2 and 4.
            sensorSequenceStep = sensorSequenceStep == 0 ? 2 : Stepped(sensorSequenceStep) + 1;
            break;
        case 2:
            ++Stepped(sensorSequenceStep);
            sensorDisplayFrame = blankDisplay;
            break;
        case 4:
            ClearSensors();
            sensorSequenceTime = ClockPlus(0x50000);
            ++Stepped(sensorSequenceStep);
            sensorDisplayFrame = blankDisplay;
            break;
        default:
            sensorDisplayFrame = sensorSequenceStep = 0;
            break;
    }
}

int32_t Base7(int32_t value) {
    // Negative values are also kept in 0-6: -1 gives 6 and 33 gives 5.
    return (value % 7 + 7) % 7;
}

void DrawDisplay() {
    if (sensorDisplayFrame == 0) return;
    DrawWindowPart(panel, sensorDisplayFrame);
    const int32_t y = sensorPanelY + 100;
    // This is the time left to sensorSequenceTime in 1/128 s (0x10000 >> 9), or zero once that
    // time has passed.
    int32_t t = std::max(GameTimeDiff(sensorSequenceTime, gameClock), 0) >> 9;
    // The number is drawn in base 7, least significant digit leftmost, with at most four digits.
    // With 1 s left, t = 128 = 2·49 + 4·7 + 2, drawn as 2, 4, 2.
    for (int32_t i = 0; i < 4; i++) {
        AddSprite(windowPartDepth, ringLockSprite, firstDigit + t % 7, sensorPanelX + 100 + 10 * i,
                  y);
        t /= 7;
        if (t == 0) break;
    }
    // The display frame and the step each follow as one base-7 digit.
    AddSprite(windowPartDepth, ringLockSprite, firstDigit + Base7(sensorDisplayFrame),
              sensorPanelX + 145, y);
    AddSprite(windowPartDepth, ringLockSprite, firstDigit + Base7(sensorSequenceStep),
              sensorPanelX + 155, y);
}

void ClosePanel() {
    // The sensors keep their rings; reopening at step 0 or leaving the scene clears them.
    sensorDisplayFrame = inventoryFrozen = sensorPanelOpen = sensorSequenceStep = 0;
}

void PanelHotspots(int32_t ring) {
    switch (cursorHotspot) {
        case 51:
        case 52:
        case 54: {
            static constexpr const char* labels[3] = {"RIGHT SENSOR", "MID SENSOR", "LEFT SENSOR"};
            // Hotspots 51, 52 and 54 are the right, mid and left sensors, so sensors[2 - i] turns
            // i back into left-to-right order.
            const int32_t i = cursorHotspot == 51 ? 0 : cursorHotspot == 52 ? 1 : 2;
            ShowLabel(labels[i]);
            if (!leftClick || ring == 0) break;
            leftClick = 0;
            int32_t& sensor = *sensors[2 - i];
            // An occupied sensor keeps its ring, but the click still rearms the 8 s time-out.
            if (sensor == 0) {
                sensor = ring;
                PlaySoundEffect(ringPlacedSound, 0, -1, 0, soundOnce);
            }
            sensorSequenceTime = ClockPlus(0x80000);
            break;
        }
        case 53:
            ShowLabel("EXIT");
            if (leftClick) {
                leftClick = 0;
                // With zone 0, RunPanel closes the panel later in this same call.
                playerActor.zone = 0;
            }
            break;
        case 57:
            ShowLabel("SCREEN");
            // The broadcast is marked seen on entering scene 117 from the cutscene.
            SayLineOnClick(broadcastSeen ? 96 : 95);
            break;
        case 58:
            ShowLabel("SCREEN");
            break;
    }
}

void RunPanel() {
    if (!sensorPanelOpen) return;
    // The inventory is frozen again on every frame while the panel is open.
    inventoryFrozen = 1;
    UpdateCloseUpWindow(panel);
    // This part is drawn before the body, so the parts drawn later cover it.
    if (broadcastSeen) DrawWindowPart(panel, panelAfterBroadcast);
    DrawWindowPicture(panel, panelBody);
    DrawWindowPart(panel, panelFront);
    if (ValidColour(leftSensorRing)) DrawWindowPart(panel, leftSensorFrames + leftSensorRing);
    if (ValidColour(midSensorRing)) DrawWindowPart(panel, midSensorFrames + midSensorRing);
    if (ValidColour(rightSensorRing)) DrawWindowPart(panel, rightSensorFrames + rightSensorRing);
    // Evaluate can start a sequence that StepSequence advances in the same frame, before the
    // display is drawn.
    Evaluate();
    StepSequence();
    DrawDisplay();
    const int32_t ring = RingInHand();
    if (ring != 0) noUseCountdown = 0;
    PanelHotspots(ring);
    // The panel lasts only while the hero stays in zone 5, where action 5 opened it.
    if (!PlayerInZone(5)) ClosePanel();
}

// ---- The room.

bool ShotRunning() {
    return sensorRoomFirstShot || sensorRoomSecondShot;
}

void RunArrival() {
    switch (ArrivedAction()) {
        case 3:
            // While a shot flies, the exit waits and walkAction stays set.
            if (ShotRunning()) break;
            walkAction = 0;
            nextScene = 112;
            break;
        case 4:
            walkAction = 0;
            nextScene = 114;
            break;
        case 5:
            sensorPanelOpen = inventoryFrozen = 1;
            // Reopening during a running flash leaves the sensors and the display as they are.
            if (sensorSequenceStep < 1) {
                ClearSensors();
                sensorDisplayFrame = sensorSequenceStep = 0;
            }
            walkAction = 0;
            break;
    }
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("PANEL");
            WalkToAction(284, 398, 0, 5);
            break;
        case 2:
            // At frame 20 the door is an exit, and leaving through it during the alarm fires the
            // shots.
            if (sensorDoorFrame >= 20) {
                if (ExitHotspot(cursorArrowUp, 272, 396, 3, 3) && DeathPending())
                    sensorRoomFirstShot = 1;
            } else {
                ShowLabel("DOOR");
                WalkToAction(275, 401, 3, 0);
            }
            break;
        case 3:
            cursorShape = cursorArrowDown;
            // A busy hero ignores the click. Action 4 is set whether he turns or walks, and it
            // leads to scene 114.
            if (!leftClick || playerBusy) break;
            leftClick = 0;
            if (PlayerInZone(4))
                TurnPlayerTo(9);
            else
                WalkPlayerTo(310, 461, 9);
            walkAction = 4;
            break;
        case 4:
            ShowLabel("STONE WALL");
            SayLineOnClick(4);
            break;
    }
}

}  // namespace

void EnterScene113(int32_t) {
    SetWalkArea(-114.634f, 40.459f, -595.134f, -65.45f, -526.217f, 164.04f, 75.0f, walkPoints,
                stoneRoomPalette.data());
    // A pending death means the escape's alarm: alarm music and a faster walk.
    if (DeathPending()) {
        StartAlarmMusic();
        SetPlayerWalkSpeed(1.75f);
    } else {
        SetMusicTheme(13);
    }
    sensorRoomLastPlayerFrame = playerActor.frame;
    sensorRoomStepSound = 0;
    // currentScene still names the room just left while this runs.
    const int32_t from = currentScene;
    if (from == 112)
        PlacePlayerSteppingIn(272, 396, 9);
    else if (from == 114)
        PlacePlayerSteppingIn(353, 469, 3);
    sensorDoorStep = 0;
    // Coming in through the door from 112, it stands open (frame 20); otherwise it is shut (frame
    // 1).
    sensorDoorFrame = from == 112 ? 20 : 1;
    sensorDoorCloseTime = projectorRoomLeftDoorCloseTime;
    // The targets are copied on each entry, so ThreeRings compares against the ring lock's current
    // order.
    leftSensorTarget = ringLockTargetLeft;
    midSensorTarget = ringLockTargetMid;
    rightSensorTarget = ringLockTargetRight;
}

int32_t LeaveScene113(int32_t) {
    // Nothing of the panel survives leaving.
    ClosePanel();
    ClearSensors();
    return 0;
}

int32_t Scene113() {
    Footsteps();
    // The second shot is stepped first, so a start set during the first shot's frame 2 shows from
    // the next frame.
    StepShot(secondShot);
    StepShot(firstShot);
    StepDoor();
    RunPanel();
    // From a quarter second before the game-over time onward, the first shot is started, and it
    // starts the second.
    if (DeathPending() && GameTimeDiff(gameOverTime, gameClock) < 0x4000) sensorRoomFirstShot = 1;
    RunArrival();
    RunHotspots();
    DrawOwnLines(roomLines);
    return 0;
}
