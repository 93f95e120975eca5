// Scene 512: the elevator cabin, three level buttons, the way out and the indicator that
// travels between the levels while the elevator machine runs the trip.
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "scenes/late/elevator_cabin_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "scenes/late/ship_scenes.h"

#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber cabinSprite = MakeResourceNumber(512, 7, 1);
constexpr ResourceNumber arrivalSound = MakeResourceNumber(500, 8, 11);

constexpr int32_t idleWait = 5 * oneSecond;
// With 13107 units per 1/5 s, one indicator frame takes a fifth of a second.
constexpr int32_t indicatorStep = 13107;  // 1/5 s
constexpr int32_t elevatorRequested = 0x65;

// The cabin's levels 1 (E), 2 (D) and 3 (C): their scenes and buttons.
struct Level {
    int32_t scene, hotspot;
};
// Indexed by level - 1, so level must be 1 to 3.
constexpr Level levels[] = {{509, 4}, {503, 3}, {501, 2}};

// A level 1 rest gives frame 3, level 2 gives 13, and level 3 gives 23. A trip between
// neighbouring levels is ten indicator steps, or two seconds.
int32_t RestingFrame(int32_t level) {
    return 10 * level - 7;
}

// Each step moves the indicator one frame toward its target. On arrival the target is cleared to
// 0, which Scene512 reads as no trip, and the arrival sound plays once. Returning false stops the
// stepping.
void StepIndicator() {
    Stepped(cabinIndicatorFrame);
    StepFrames(cabinIndicatorTime, indicatorStep, true, [] {
        if (cabinIndicatorFrame < cabinIndicatorTarget) cabinIndicatorFrame++;
        if (cabinIndicatorFrame > cabinIndicatorTarget) cabinIndicatorFrame--;
        if (cabinIndicatorFrame != cabinIndicatorTarget) return true;
        cabinIndicatorTarget = 0;
        PlaySoundEffect(arrivalSound, 0, -1, 0, soundOnce);
        return false;
    });
}

// A level's button: lit under the cursor; a click sends the cabin there.
bool LevelButton(int32_t level) {
    const Level& l = levels[level - 1];
    if (cursorHotspot != l.hotspot) return false;
    // Level 3 lights frame 0 and level 1 lights frame 2. Scene512 uses the same frame to mark the
    // current level.
    AddSprite(0, cabinSprite, 3 - level, 0, 0);
    if (leftClick == 0) return false;
    leftClick = 0;
    cabinLevel = level;
    // The indicator runs toward the new level's resting frame while the elevator works on the
    // request.
    cabinIndicatorTarget = RestingFrame(level);
    elevatorTarget = l.scene;
    elevatorState = elevatorRequested;
    return true;
}

}  // namespace

// Only an arrival from one of the three level scenes resets elevatorState and sets cabinLevel.
// Otherwise cabinLevel keeps its stored value.
void EnterScene512(int32_t) {
    SetMusicTheme(savedMusicTheme);
    playerActor.state = 0;
    for (int32_t level = 1; level <= 3; level++) {
        if (currentScene != levels[level - 1].scene) continue;
        elevatorState = 0;
        cabinLevel = level;
    }
    cabinIndicatorFrame = RestingFrame(Stepped(cabinLevel));
    cabinIndicatorTarget = 0;
    cabinIdleTime = GameTimeAdd(gameClock, idleWait);
}

int32_t Scene512() {
    // The idle deadline is renewed while the button is held or the indicator travels, so five
    // seconds count from the last activity.
    if (leftButtonHeld != 0 || cabinIndicatorTarget != 0)
        cabinIdleTime = GameTimeAdd(gameClock, idleWait);
    // In ship event step 1, five idle seconds produce a forced click on hotspot 2. That is the
    // level 3 (C, scene 501) button, and input stays locked.
    if (shipEventStep == 1 && GameTimeDiff(gameClock, cabinIdleTime) > 0) {
        leftClick = 1;
        inputLocked = 1;
        cursorHotspot = 2;
    }
    inventoryPanelState = 0;
    inventoryEnabled = 0;
    // While the indicator travels, the hotspot is cleared, so neither the exit nor any button
    // reacts.
    if (cabinIndicatorTarget != 0) {
        cursorHotspot = 0;
        StepIndicator();
    }
    AddSprite(0, cabinSprite, cabinIndicatorFrame, 0, 0);
    AddSprite(0, cabinSprite, 3 - cabinLevel, 0, 0);
    if (cursorHotspot == 1) {
        cursorShape = cursorArrowDown;
        // cabinLevel is range-checked before it indexes levels. The exit leads to the scene of the
        // level where the cabin stands.
        if (leftClick != 0 && cabinLevel >= 1 && cabinLevel <= 3) {
            leftClick = 0;
            nextScene = levels[cabinLevel - 1].scene;
            inventoryEnabled = 1;
        }
    }
    // Buttons are checked from 3 down to 1. The first one that takes the click ends the frame.
    for (int32_t level = 3; level >= 1; level--)
        if (LevelButton(level)) return 0;
    return 0;
}
