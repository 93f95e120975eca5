// Scene 112, the projector room: the projector's long light cycle, the sliding door to the
// memorizer room, the left door to the sensor room that a wall switch works (deadly after the
// broadcast; shutting it in time calls off the alarm carried in from 113), and the console
// that opens the capsule report. Scene 156, the capsule report: a scrolling text.
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"
#include "runtime/walk_area.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"

#include "runtime/inventory_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Walk-area points given to SetWalkArea, ended by a 0, 0 pair.
constexpr uint16_t walkPoints[] = {175, 381, 475, 358, 394, 358, 0, 0};

// Pending game-over lines that NarrowEscape can call off. escapeLine is set when the hero comes in
// from 113 with a death pending. deadlyDoorLine is set when the left door opens after the
// broadcast.
constexpr int32_t escapeLine = 0x100105, deadlyDoorLine = 0x100106;
// Frame bounds of the switch-press animation.
constexpr int32_t pressFirst = 12, pressTop = 24;

// Remarks keyed by the numbers this room passes to SayLineOrDefaultReply.
constexpr OwnLine roomLines[] = {
    {1, "Shut. The switch on the wall|must work it."},
    {6, "There's a room behind this glass."},
    {61, "Only the glass burned.|Lucky me."},
    {7, "A perfect symbol on the big screen.|Not a pixel out of place."},
    {10, "The projector circle.|It paints the light in the air."},
    {101, "Phew. Only the wall got burned."},
};

bool DeathPending() {
    // Any nonzero pending line counts as a death on its way. It keeps the music theme, speeds the
    // walk, and blocks the left exit.
    return pendingGameOverLine != 0;
}

void StepRightDoor() {
    int32_t& frame = projectorRoomRightDoorFrame;
    int32_t& step = projectorRoomRightDoorStep;
    StepBetween(frame, step, projectorRoomRightDoorTimer, 0xCCC, 2, 19);
    AddSprite(0, projectorRoomRightDoorSprite, frame, 0, 0);
    // The right door is left to DoorFollowsHero, with "hero in zone 1 or 3" as its condition.
    DoorFollowsHero(frame, step, PlayerInZone(1) || PlayerInZone(3), slidingDoorOpenSound,
                    slidingDoorCloseSound, 10000);
}

void StepMusic() {
    // A nonzero projectorRoomMusicTime is set only by NarrowEscape. Once it is due, theme 1
    // returns and the field is cleared.
    if (projectorRoomMusicTime != 0) {
        if (DeadlinePassed(projectorRoomMusicTime)) {
            SetMusicTheme(1);
            projectorRoomMusicTime = 0;
        }
    } else if (playingMusic == static_cast<ResourceNumber>(alarmMusicPiece) &&
               queuedMusic.load(std::memory_order_relaxed) == 0) {
        queuedMusic.store(static_cast<ResourceNumber>(alarmMusicPiece), std::memory_order_relaxed);
    }
}

// Shutting the left door in time calls off the alarm carried in from 113.
void NarrowEscape() {
    // Only the two death lines this room knows are called off. Any other pending line is left
    // alone.
    if (pendingGameOverLine != escapeLine && pendingGameOverLine != deadlyDoorLine) return;
    // The door must be closing (negative step) and already below frame 8. For example, frame 7
    // with step -1 saves the hero, while frame 7 at rest, or frame 9 closing, does not yet.
    if (projectorRoomLeftDoorFrame >= 8 || projectorRoomLeftDoorStep >= 0) return;
    pendingGameOverLine = 0;
    sequenceActive = 0;
    // The escape undoes the alarm's effects: normal walk speed instead of the 1.75 set on entry,
    // and theme 0 with a 1000 ms fade. The timer makes StepMusic bring theme 1 back 0x30000 ticks
    // later.
    SetPlayerWalkSpeed(1.0f);
    SetMusicTheme(0);
    musicFadeMs.store(1000, std::memory_order_relaxed);
    projectorRoomMusicTime = ClockPlus(0x30000);
    SayLineOrDefaultReply(101);
    TurnPlayerToPoint(500, 370);
}

void StepLeftDoor() {
    int32_t& frame = projectorRoomLeftDoorFrame;
    int32_t& step = projectorRoomLeftDoorStep;
    // After the broadcast, the opening door arms the deadly line as it passes frame 15. The
    // deadline is 0x6000 ticks. DeathPending keeps it from arming again or replacing escapeLine.
    if (broadcastSeen && !DeathPending() && frame == 15 && step == 1) {
        pendingGameOverLine = deadlyDoorLine;
        gameOverTime = ClockPlus(0x6000);
    }
    // Whenever StepBetween reports true, the automatic close is scheduled 0x50000 ticks ahead.
    if (StepBetween(frame, step, projectorRoomLeftDoorTimer, 0xCCC, 2, 19))
        projectorRoomLeftDoorCloseTime = ClockPlus(0x50000);
    AddSprite(5, projectorRoomLeftDoorSprite, frame, 0, 0);
    // An open door at rest closes by itself once that time is due. Entry sets the time from
    // sensorDoorCloseTime.
    if (frame > 1 && step == 0 && DeadlinePassed(projectorRoomLeftDoorCloseTime)) step = -1;
}

void StepProjector() {
    // Each step adds one to the frame. The listed frames stretch the wait before the next step:
    // 0x30000 ticks after 24 and 95, and 0x8000 after 93, 94 and 108. Reaching 113 wraps to 0 in
    // the same step, so the drawn sprite frames run from 1 to 113.
    StepFrames(projectorTimer, 0x199A, true, [] {
        switch (++Stepped(projectorFrame)) {
            case 24:
            case 95:
                projectorTimer = ClockPlus(0x30000);
                break;
            case 93:
            case 94:
            case 108:
                projectorTimer = ClockPlus(0x8000);
                break;
            case 113:
                projectorFrame = 0;
                break;
        }
        return true;
    });
    AddSprite(0, projectorSprite, Stepped(projectorFrame) + 1, 0, 0);
}

// The press's effect at its frame: the light and the door follow it.
void PressSwitch() {
    // The light must be at rest, so one press toggles it once. For example, turning it off at
    // press frame 17 sets the light step to -1, and press frame 21 then returns here.
    if (projectorRoomPressStep != 1 || projectorRoomSwitchLightStep != 0) return;
    int32_t& door = projectorRoomLeftDoorFrame;
    int32_t& doorStep = projectorRoomLeftDoorStep;
    // At press frame 21 a dark light (below 2) switches on, and the door opens unless it is
    // already open or opening.
    if (projectorRoomPressFrame == 21 && projectorRoomSwitchLight < 2) {
        projectorRoomSwitchLightStep = 1;
        PlaySoundEffect(switchClickSound, 0, -1, -10000, soundOnce);
        if (door < 20 && doorStep != 1) {
            doorStep = 1;
            PlaySoundEffect(doorOpenSound, 0, -1, -10000, soundOnce);
        }
    } else if (projectorRoomPressFrame == 17 && projectorRoomSwitchLight > 10) {
        projectorRoomSwitchLightStep = -1;
        PlaySoundEffect(switchClickSound, 0, -1, -10000, soundOnce);
        if (door > 1 && doorStep != -1) {
            doorStep = -1;
            PlaySoundEffect(doorCloseSound, 0, -1, -10000, soundOnce);
        }
    }
}

void StepPress() {
    StepHeroAnimation(projectorRoomPressFrame, projectorRoomPressStep, projectorRoomPressTimer,
                      pressFirst, pressTop, switchPressSprite, switchPressAlpha,
                      [](bool) { PressSwitch(); });
}

void StepRoom() {
    StepRightDoor();
    StepMusic();
    // NarrowEscape runs before the left door steps. It reads the door state left by the previous
    // frame.
    NarrowEscape();
    StepLeftDoor();
    StepProjector();
    StepBetween(projectorRoomSwitchLight, projectorRoomSwitchLightStep,
                projectorRoomSwitchLightTimer, 0x1111, 2, 10);
    if (projectorRoomSwitchLight != 0)
        AddSprite(0, switchLightSprite, projectorRoomSwitchLight, 0, 0);
    StepPress();
    if (broadcastSeen) {
        AddSprite(0, burnedWallSprite, 2, 0, 0);
        // The deadly light shows only while the left door is open past frame 1 and theme 1 is
        // playing. The escape's theme 0 therefore hides it until StepMusic restores the theme.
        // Past frame 18, the deadly line becomes the game-over line unless one is already set.
        if (projectorRoomLeftDoorFrame > 1 && musicTheme == 1) {
            AddSprite(0, deadlyLightSprite, 1, 0, 0);
            if (projectorRoomLeftDoorFrame > 18 && gameOverLine == 0) gameOverLine = deadlyDoorLine;
        }
    }
    AddSprite(481, projectorRoomForeground, 1, 0, 0);
    if (DeadlinePassed(projectorRoomSoundTime)) {
        const uint32_t clock = static_cast<uint32_t>(gameClock);
        // Ambience delay built the same way as in scene 111, from a base of 0xF0000 plus up to
        // 0x7F000.
        projectorRoomSoundTime = ClockPlus(0xF0000 + static_cast<int32_t>((clock << 8) & 0x7F000));
        PlaySoundEffect(machineSound + static_cast<int32_t>((clock >> 7) % 2), -1000, -1, 10000,
                        soundOnce);
    }
}

void RunArrival() {
    switch (ArrivedAction()) {
        case 1:
            if (projectorRoomRightDoorFrame >= 20) {
                WalkPlayerTo(505, 353, 0);
                walkAction = 3;
            }
            break;
        case 3:
            walkAction = 0;
            nextScene = 111;
            break;
        case 5:
            // The remark about the switch is said only while the door is shut (below frame 2). The
            // action is consumed either way.
            if (projectorRoomLeftDoorFrame < 2) SayLineOrDefaultReply(1);
            walkAction = 0;
            break;
        case 6:
            // Going through to 113 carries any pending death line there as the game-over line.
            gameOverLine = pendingGameOverLine;
            walkAction = 0;
            nextScene = 113;
            break;
        case 0x105:
            // The switch and console actions wait until the hero stands still. A press already
            // running is not restarted.
            if (IsActorBusy(playerActor)) break;
            if (projectorRoomPressStep == 0) projectorRoomPressStep = 1;
            walkAction = 0;
            break;
        case 0x107:
            if (IsActorBusy(playerActor)) break;
            walkAction = 0;
            nextScene = 156;
            break;
        case 0x207:
            SayLineOrDefaultReply(7);
            walkAction = 0;
            break;
    }
}

// On a click: the hero turns to the point and says the line.
void TurnAndRemark(int32_t x, int32_t y, int32_t line) {
    // The click is consumed so that one click gives one remark.
    if (!leftClick) return;
    leftClick = 0;
    TurnPlayerToPoint(x, y);
    SayLineOrDefaultReply(line);
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 2:
        case 3:
        case 5:
        case 9:
            cursorHotspot = 0;
            break;
        case 4:
            ShowLabel("LARGE SCREEN");
            WalkToAction(327, 345, 2, 0x207);
            break;
        case 6:
            if (projectorRoomRightDoorFrame >= 20) {
                ExitHotspot(cursorArrowRight, 505, 353, 0, 3);
            } else {
                ShowLabel("DOOR");
                WalkToAction(494, 358, 0, 1);
            }
            break;
        case 7:
            // A shut left door is walked up to. An open one is an exit, unless a death is pending,
            // in which case the hotspot is cleared and no way back into 113 is offered.
            if (projectorRoomLeftDoorFrame < 20) {
                ShowLabel("DOOR");
                WalkToAction(87, 385, 5, 5);
            } else if (DeathPending()) {
                cursorHotspot = 0;
            } else {
                ExitHotspot(cursorArrowLeft, 74, 379, 5, 6);
            }
            break;
        case 8:
            ShowLabel("GLASS");
            TurnAndRemark(600, 345, broadcastSeen ? 61 : 6);
            break;
        case 10:
            ShowLabel("PROJECTOR");
            TurnAndRemark(413, 472, 10);
            break;
        case 11:
            ShowLabel("SWITCH");
            WalkToAction(73, 395, 6, 0x105);
            break;
        case 15:
            ShowLabel("CONSOLE");
            WalkToAction(368, 345, 2, 0x107);
            break;
    }
}

// ---- Scene 156, the capsule report.

constexpr int32_t upperArrowTop = 315, upperArrowBottom = 378;
constexpr int32_t lowerArrowTop = 412, lowerArrowBottom = 475;

// Report text for DrawTextPanel, with '|' breaks as in the room remarks.
const char capsuleReport[] =
    "REPORT 1|"
    ">The capsule came down intact. Its shell takes no mark from our cutters, and no "
    "seam can be found.||"
    "REPORT 2|"
    ">Heat, cold and pressure were tried in turn. The capsule's surface stays at one "
    "temperature whatever is done to it.|"
    ">A faint hum is heard when a living being stands close.||"
    "REPORT 3|"
    ">Scans show a cavity inside, shaped like a cone. Its walls give back no echo on any "
    "band we know.||"
    "REPORT 4|"
    ">A test subject touched the shell with a bare hand. The hum rose, and for a moment "
    "the shell turned clear. The subject remembers nothing of it.|"
    ">The capsule answers to a mind, not to a tool.||"
    "REPORT 5|"
    ">Samples of the subject's blood were kept. The capsule answered to them too, but more "
    "weakly each day, until the samples spoiled.||"
    "REPORT 6|"
    ">The capsule is to be kept in the laboratory under guard. No further experiments "
    "without the council's word. Whoever opens it holds what the Nexus is waiting for.";

// Scrolls by a line on a click, and every 0.1 s while the button is held past 0.2 s.
void ScrollArrow(int32_t hotspot, int32_t frame, int32_t lines) {
    // The hotspot and arrow frame are set every frame the cursor is over the arrow.
    cursorHotspot = hotspot;
    AddSprite(0, scrollArrowsSprite, frame, 0, 0);
    if (leftClick) {
        leftClick = 0;
        Stepped(capsuleReportLine) += lines;
    } else if (leftButtonHeld && buttonDownTime != 0 &&
               GameTimeDiff(gameClock, buttonDownTime) > 0x3333) {
        Stepped(capsuleReportLine) += lines;
        buttonDownTime = GameTimeAdd(gameClock, -0x199A);
    }
}

}  // namespace

void EnterScene112(int32_t) {
    SetWalkArea(-95.218f, 44.914f, 57.589f, -38.652f, 57.626f, 44.914f, 55.1012f, walkPoints,
                memorizerRoomPalette.data());
    // With a death pending, no theme is set, so the alarm carried in keeps playing.
    if (!DeathPending()) SetMusicTheme(1);
    const int32_t from = currentScene;
    if (from == 111) {
        PlacePlayerSteppingIn(505, 353, 6);
    } else if (from == 113) {
        PlacePlayerSteppingIn(74, 379, 11);
        // Coming back from 113 with a death pending turns it into escapeLine. Its deadline is
        // 0x4000 ticks before the sensor door's close time.
        if (DeathPending()) {
            pendingGameOverLine = escapeLine;
            gameOverTime = GameTimeAdd(sensorDoorCloseTime, -0x4000);
        }
    } else if (from == 156) {
        playerActor.state = 1;
    }
    if (DeathPending()) SetPlayerWalkSpeed(1.75f);
    projectorRoomRightDoorStep = 0;
    // Each door starts open only on the side the hero enters through. The left door takes the
    // sensor door's close time, so it shuts on the same schedule.
    projectorRoomRightDoorFrame = from == 111 ? 20 : 1;
    projectorRoomLeftDoorStep = 0;
    projectorRoomLeftDoorFrame = from == 113 ? 20 : 1;
    projectorRoomLeftDoorCloseTime = sensorDoorCloseTime;
    const uint32_t clock = static_cast<uint32_t>(gameClock);
    projectorRoomSoundTime = ClockPlus(0xA0000 + static_cast<int32_t>((clock << 4) & 0x1F000));
}

int32_t Scene112() {
    StepRoom();
    RunArrival();
    RunHotspots();
    DrawOwnLines(roomLines);
    return 0;
}

void EnterScene156(int32_t) {
    // The report screen blocks hero actions and hides and disables the inventory. Leaving through
    // the bottom strip enables the inventory again.
    playerBusy = 1;
    inventoryPanelState = 0;
    inventoryEnabled = 0;
    playerActor.state = 0;
}

int32_t Scene156() {
    // The arrows react only in a narrow column at the right edge.
    if (cursorX > 614 && cursorX < 635) {
        if (cursorY > upperArrowTop && cursorY < upperArrowBottom)
            ScrollArrow(51, 1, -1);
        else if (cursorY > lowerArrowTop && cursorY < lowerArrowBottom)
            ScrollArrow(52, 2, 1);
    }
    // The strip along the bottom, left of x 600, shows the down arrow. A click there returns to
    // 112, whose entry stands the hero up again.
    if (cursorX < 600 && cursorY > 460) {
        cursorShape = cursorArrowDown;
        if (leftClick) {
            inventoryEnabled = 1;
            nextScene = 112;
        }
    } else {
        cursorShape = 0;
    }
    // The value DrawTextPanel returns is stored back as the scroll line each frame. The colour
    // number switches once the broadcast has been seen.
    capsuleReportLine = DrawTextPanel(10, 10, 320, 600, 470, 30, broadcastSeen ? 203 : 202,
                                      redTextRamp, capsuleReportLine, capsuleReport);
    return 0;
}
