// Scene 514: the passage with the DNA scanner between two doors. Which corridor it joins
// follows from the scene the player came from.
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/scanner_door_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_computer_words.h"
#include "scenes/late/ship_scenes.h"

#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Every sprite of the scene shares the first two parts (514, 7) and differs only by n.
constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(514, 7, n);
}
constexpr ResourceNumber leftDoorSprite = Sprite(1);
constexpr ResourceNumber rightDoorSprite = Sprite(2);
constexpr ResourceNumber scannerSprite = Sprite(3);
constexpr ResourceNumber lightSprite = Sprite(4);
constexpr ResourceNumber lightAlpha = Sprite(5);
constexpr ResourceNumber foregroundSprite = Sprite(50);
constexpr ResourceNumber scanSound = MakeResourceNumber(514, 8, 1);

constexpr uint16_t noWalkPoints[] = {0, 0};

// Door frames run from 0 (shut) to 15 (open). From 14 on a door counts as passable, so its walk
// zones unblock and its arrow exit shows one frame before it is fully open.
constexpr int32_t doorOpenFrame = 15;
constexpr int32_t doorPassable = 14;
// scanFrame climbs from -1 up to 25, then falls back below 0.
constexpr int32_t scanTop = 25;
constexpr int32_t lastLightFrame = 49;
constexpr int32_t scanStep = 5461;  // 1/12 s
constexpr int32_t messageDepth = 10256;
constexpr int32_t messageFont = 200;
constexpr int32_t vitrifaxScene = 511;

// These are the activeCharacter values the scan result and exits compare against.
constexpr int32_t walker = 0, bloom = 1;
constexpr int32_t granted = 1, denied = 2;
// scannerSequence states: 101 starts a ten-second countdown in state 102, after which the player
// is walked out through the right door.
constexpr int32_t forcedWalk = 101, forcedWalkDue = 102;

// Where the player is put by the scene left: by the left door or the right one.
void ComeInLeft() {
    PlacePlayerThenWalk(85, 331, 0, 157, 331, -1);
    // The door starts fully open, so the player is not blocked entering. ShutBothDoors runs first,
    // so the door's direction is already 0.
    scannerLeftDoorFrame = doorOpenFrame;
}
void ComeInRight() {
    PlacePlayerThenWalk(569, 331, 5, 492, 331, -1);
    scannerRightDoorFrame = doorOpenFrame;
}

void ShutBothDoors() {
    scannerLeftDoorFrame = scannerLeftDoorDir = 0;
    scannerRightDoorFrame = scannerRightDoorDir = 0;
}

void RunForcedWalk() {
    // In state 101 the inventory is closed and disabled and the deadline is set. In state 102,
    // once the deadline passes, every frame drops the click and walks the player to the right door
    // with action 6. RunWalkActions turns that action into the exit.
    if (scannerSequence == forcedWalk) {
        scannerSequence = forcedWalkDue;
        inventoryEnabled = 0;
        inventoryPanelState = 0;
        scannerSequenceTime = GameTimeAdd(gameClock, 10 * oneSecond);
    } else if (scannerSequence == forcedWalkDue &&
               GameTimeDiff(gameClock, scannerSequenceTime) > 0) {
        leftClick = 0;
        walkAction = 6;
        WalkActorUntilArrived(playerActor, 569, 331, 0);
    }
}

// A scanner door: drawn, then stepped one frame every 1/15 s between shut and open; while it
// is not open far enough its zones are blocked.
void RunScannerDoor(ResourceNumber sprite, int32_t& frame, int32_t& direction, int32_t& time,
                    int32_t zoneA, int32_t zoneB) {
    // The door is drawn before it steps, so the sprite shows the frame reached by the previous
    // step.
    AddSprite(1, sprite, frame, 120, 90);
    if (direction != 0) {
        Stepped(frame);
        // For example, opening from 0 with direction 1 adds one frame per 1/15 s. At 15 the frame
        // is pinned and direction is cleared, which stops the stepping. Closing from 15 reaches 0
        // after 15 steps.
        StepFrames(time, step15th, false, [&] {
            frame += direction;
            if (frame <= 0) {
                frame = 0;
                direction = 0;
            } else if (frame >= doorOpenFrame) {
                frame = doorOpenFrame;
                direction = 0;
            }
            return direction != 0;
        });
    }
    // At frame 13 both zones are blocked; at frame 14 they are open.
    const bool blocked = frame < doorPassable;
    BlockWalkZone(zoneA, blocked);
    BlockWalkZone(zoneB, blocked);
}

void RunScanLight() {
    // Frame 0 means the light is off. StartScan turns it on at frame 1.
    if (scanLightFrame == 0) return;
    Stepped(scanLightFrame);
    StepFrames(scanLightTime, scanStep, true, [] {
        scanLightFrame++;
        // After frame 49 the light wraps to 0 and switches itself off. The current frame also
        // picks the alpha frame.
        if (scanLightFrame > lastLightFrame) scanLightFrame = 0;
        return scanLightFrame != 0;
    });
    if (scanLightFrame != 0)
        AddSprite(9900, lightSprite, scanLightFrame, 120, 90, nullptr, lightAlpha, scanLightFrame);
}

void RunScan() {
    if (scanDir == 0) return;
    Stepped(scanFrame);
    StepFrames(scanTime, scanStep, false, [] {
        scanFrame += scanDir;
        // When the scan reaches the top, direction turns to -1 and stepping stops for that frame.
        // The fall resumes on the next frame.
        if (scanFrame >= scanTop) {
            scanDir = -1;
            scanFrame = scanTop;
            return false;
        }
        if (scanFrame < 0) {
            // Dropping below 0 decides the result by the active character: granted opens the right
            // door, anything else is denied. Either result is shown for three seconds.
            if (activeCharacter == walker) {
                scanResult = granted;
                scannerRightDoorDir = 1;
            } else {
                scanResult = denied;
            }
            scanResultTime = GameTimeAdd(gameClock, 3 * oneSecond);
            scanDir = 0;
            return false;
        }
        return true;
    });
}

void ShowScanResult() {
    if (scanResult == 0) return;
    if (scanResult == granted)
        AddText(messageDepth, 375, 100, "Access granted.", messageFont, blueTextRamp);
    else
        AddText(messageDepth, 380, 100, "Access denied.", messageFont, blueTextRamp);
    // The text is still drawn on the frame its time runs out, then cleared.
    if (GameTimeDiff(gameClock, scanResultTime) > 0) scanResult = 0;
}

void DrawScanner() {
    AddSprite(1, scannerSprite, 0, 120, 90);
    if (scanDir != 0) {
        // The overlay is drawn only from frame 1 up, over the base frame 0 at depth 1.
        if (scanFrame > 0) AddSprite(2, scannerSprite, scanFrame, 120, 90);
        inputActivity = 1;
    } else if (scannerRightDoorFrame == 0 && scannerRightDoorDir == 0 &&
               scannerLeftDoorFrame == 0 && (dnaAlertOn == 0 || activeCharacter == bloom)) {
        scannerLeftDoorDir = 1;
    }
    AddSprite(481, foregroundSprite, 1, 0, 0);
    AddSprite(481, foregroundSprite, 2, 0, 0);
}

// The first scan on the way to the vitrifax room in the search raises the crew's alarm.
void RaiseCrewAlarm() {
    computerMessage = 4;
    dnaAlertOn = 1;
    partnerActor.scene = 516;
    shipActor2.state = 0;
    shipActor1.state = 0;
    hibernationSequence = 0;
    crewPatienceDeadline = 0;
    // The ship's deadline is set 420 game seconds from now.
    shipDeathDeadline = gameSeconds + 420;
    sequenceActive = 1;
    shipPhase = 5;
    shipActor2Post = 2;
    // Only the first pass forces the walk; later alarms leave scannerSequence alone.
    if (scannerFirstPass == 0) scannerSequence = forcedWalk;
}

void StartScan() {
    // A scan is refused while the right door is not fully shut or a scan is already running.
    if (scannerRightDoorFrame != 0 || scanDir != 0) return;
    scanDir = 1;
    scanLightFrame = 1;
    scanLightTime = GameTimeAdd(gameClock, scanStep);
    scanFrame = -1;
    PlaySoundEffect(scanSound, 0, -1, 0, soundOnce);
    // The left door closes during the scan. DrawScanner reopens it afterwards if access was not
    // granted.
    scannerLeftDoorDir = -1;
    // The alarm is raised only in ship phase 4, when the right door leads to the vitrifax room.
    if (shipPhase == 4 && scannerRightScene == vitrifaxScene) RaiseCrewAlarm();
}

void RunWalkActions() {
    switch (ArrivedAction()) {
        case 1:
            walkAction = 0;
            StartScan();
            break;
        case 5:
            walkAction = 0;
            // For the walker the left exit goes to scannerLeftScene, and for bloom back to the
            // scene it came from.
            nextScene = activeCharacter == walker ? scannerLeftScene : scannerBloomReturn;
            break;
        case 6:
            walkAction = 0;
            nextScene = scannerRightScene;
            // The first pass toward the vitrifax room is diverted to 509 with landingSequence 101.
            // scannerFirstPass marks it done, so later passes reach 511.
            if (nextScene == vitrifaxScene && scannerFirstPass == 0) {
                scannerSequence = 0;
                nextScene = 509;
                landingSequence = 101;
                scannerFirstPass = 1;
            }
            break;
        default:
            break;
    }
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            // With the door open far enough this is an arrow exit with action 5. Otherwise the
            // player just walks up to the door with action 0, which triggers nothing.
            if (scannerLeftDoorFrame >= doorPassable) {
                ExitHotspot(cursorArrowLeft, 85, 331, 5, 5);
            } else {
                ShowLabel("DOOR");
                WalkToAction(229, 331, 5, 0);
            }
            break;
        case 2:
            ShowLabel("SCANNER");
            WalkToAction(319, 331, -1, 1);
            break;
        case 3:
            // A right door that is not open far enough sends the player to the scanner with action
            // 1, which starts a scan.
            if (scannerRightDoorFrame >= doorPassable) {
                ExitHotspot(cursorArrowRight, 569, 331, 0, 6);
            } else {
                ShowLabel("DOOR");
                WalkToAction(319, 331, -1, 1);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void EnterScene514(int32_t) {
    SetWalkArea(3107.0f, 161.965f, 2558.0f, -53.0f, 2559.0f, 160.0f, 225.0f, noWalkPoints,
                cargoBayPalette.data());
    SetMusicTheme(savedMusicTheme);
    // currentScene still holds the scene being left when this runs.
    const int32_t left = currentScene;
    // An entry from a scene numbered 500 or below keeps the corridor mapping and door state as
    // they were.
    if (left > 500) {
        if (activeCharacter == bloom) {
            scannerBloomReturn = left;
            ShutBothDoors();
            ComeInLeft();
        } else {
            scannerLeftScene = scannerRightScene = left;
            // For example, from 509 the left scene is 509 and the right is 511, so the player
            // enters by the left door. From 506 the left is 513 and the right is 506, so the
            // player enters by the right door.
            if (left == 506) scannerLeftScene = 513;
            if (left == 509) scannerRightScene = 511;
            if (left == 511) scannerLeftScene = 509;
            if (left == 513) scannerRightScene = 506;
            ShutBothDoors();
            if (left == scannerLeftScene)
                ComeInLeft();
            else
                ComeInRight();
        }
    }
    // This clears any result text left from an earlier visit.
    scanResult = 0;
}

int32_t Scene514() {
    RunForcedWalk();
    RunScannerDoor(leftDoorSprite, scannerLeftDoorFrame, scannerLeftDoorDir, scannerLeftDoorTime, 4,
                   5);
    RunScannerDoor(rightDoorSprite, scannerRightDoorFrame, scannerRightDoorDir,
                   scannerRightDoorTime, 3, 6);
    RunScanLight();
    RunScan();
    ShowScanResult();
    DrawScanner();
    // The walker back in zone 2, left of x 320, closes the right door again. While the alarm is
    // on, the right door stays as it is.
    if (playerActor.zone == 2 && playerActor.x < 320 && dnaAlertOn == 0) scannerRightDoorDir = -1;
    RunWalkActions();
    RunHotspots();
    return 0;
}
