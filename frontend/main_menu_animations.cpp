// The main menu's animations in the order they are drawn: the background loops, the
// buttons' hover animations with their sounds, the credits lights and the fixed layer.
#include <algorithm>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/sound.h"
#include "frontend/front_end_steps.h"
#include "frontend/main_menu.h"
#include "frontend/menu_animations.h"
#include "runtime/frame_input.h"
#include "runtime/random.h"
#include "runtime/text_colours.h"

namespace {

constexpr int32_t buttonStep = 0x1111, fastStep = 0xCCC;
constexpr int32_t buttonCap = 0x8888, loopCap = 0x6000, optionsCap = 0x6660;

void PlayOnce(ResourceNumber sound, int32_t volume = 0, int32_t pan = 0) {
    PlaySoundEffect(sound, volume, 0, pan, 0);
}

// A button's hover animation: the frame moves by the direction's sign up to `last`,
// where it stays (or, with `loopFrom`, goes back to it), and down to 0, where it stops.
void StepButton(int32_t& frame, int32_t& dir, int32_t& time, int32_t last, int32_t step,
                int32_t cap, int32_t loopFrom = 0) {
    while (dir != 0 && FrontEndStepDue(time, step, cap)) {
        frame = std::clamp(frame, 0, last) + (dir > 0 ? 1 : -1);
        if (frame > last) frame = loopFrom != 0 ? loopFrom : last;
        if (frame <= 0) frame = dir = 0;
    }
}

// ---- The quit ladder: a rising pair of sounds up to stage 7, then two falling beats.

int32_t LadderVolume() {
    return -200 * std::clamp(quitStage, 0, 7);
}

void FlipQuitAlt() {
    quitAlt = WrapIndex(quitAlt, 2) ^ 1;
}

void QuitLadder() {
    if (menuHover == 7 && quitStage == 0) {
        quitStage = quitDir = 1;
        quitSeconds = quitBeat = 0;
        quitNext = GameTimeAdd(gameClock, 0x5555);
        quitTime = GameTimeAdd(gameClock, kGameClockUnitsPerSecond);
    }
    CountQuitSeconds();
    if (quitStage == 0 || !TimeHasCome(quitNext)) return;
    if (quitDir > 0) {
        FlipQuitAlt();
        PlayOnce(quitRiseSoundBase + quitAlt, LadderVolume(), -3000);
        quitNext = GameTimeAdd(gameClock, 0x5555);
        quitStage = std::min(quitStage, 6) + 1;
        if (quitStage < 7) return;
        quitSeconds = 0;
        quitTime = GameTimeAdd(gameClock, kGameClockUnitsPerSecond);
        if (cursorHotspot == 7)
            quitNext = GameTimeAdd(gameClock, kGameClockUnitsPerSecond);
        else
            quitDir = -1;
    } else if (quitBeat == 0) {
        PlayOnce(quitFallSoundBase + WrapIndex(quitAlt, 2), LadderVolume(), -3000);
        quitNext = GameTimeAdd(gameClock, 0x8000);
        quitBeat = 1;
    } else {
        FlipQuitAlt();
        quitStage = std::max(quitStage, 1) - 1;
        quitNext = GameTimeAdd(gameClock, 0x5555 + RandomMixed(0xAAAB));
        quitBeat = 0;
    }
}

// ---- The buttons' hover animations.

void NewGameAnimation() {
    if (menuHover == 1 && newGameAnim == 0 && newGameAnimDir == 0) {
        newGameAnimDir = 1;
        PlayOnce(newGameHoverSound);
    } else if (menuPage == 2) {
        newGameAnimDir = 1;
    } else if (cursorHotspot != 1 && newGameAnimDir > 0) {
        newGameAnimDir = -1;
        PlayOnce(newGameHoverSound);
    }
    StepButton(newGameAnim, newGameAnimDir, newGameAnimTime, 10, buttonStep, buttonCap);
    AddSprite(25, newGameAnimSprite, newGameAnim, 0, 0);
}

// Continue: an opening sound, then a loop chained after it; leaving ends the loop's pass
// (or stops it when it has not started) and chains the closing sound.
void ContinueAnimation() {
    if (menuHover == 2 && continueAnim == 0 && continueAnimDir == 0) {
        continueAnimDir = 1;
        PlayOnce(continueOpenSound);
        nextSoundWaitFor = continueOpenSound;
        PlaySoundEffect(continueLoopSound, 0, 0, 0, 1);
    } else if (cursorHotspot != 2 && continueAnimDir > 0) {
        continueAnimDir = -1;
        if (GetSoundStatus(continueLoopSound) != 0) {
            nextSoundWaitFor = continueLoopSound;
            PlayOnce(continueCloseSound);
            PlaySoundEffect(continueLoopSound, -11111, 0, -11111, 0);  // this pass is its last
        } else {
            PlaySoundEffect(continueLoopSound, 0, 0, 0, 2);
            nextSoundWaitFor = continueOpenSound;
            PlayOnce(continueCloseSound);
        }
    }
    StepButton(continueAnim, continueAnimDir, continueAnimTime, 5, buttonStep, buttonCap);
    AddSprite(25, continueAnimSprite, continueAnim, 0, 0);
}

// Load/save: frames 18-22 repeat while hovered or chosen.
void FilesAnimation() {
    if (menuHover == 3 && filesAnimDir == 0) {
        filesAnimDir = 1;
        PlayOnce(filesHoverSound, -515);
    } else if (menuHover != 3 && menuChoice != 3 && filesAnimDir > 0) {
        filesAnimDir = -1;
        PlayOnce(filesLeaveSound);
        filesAnim = std::min(filesAnim, 18);
    }
    StepButton(filesAnim, filesAnimDir, filesAnimTime, 22, fastStep, loopCap, 18);
    AddSprite(1, filesAnimSprite, filesAnim, 0, 0);
}

void OptionsAnimation() {
    if (menuHover == 5 && optionsAnim == 0 && optionsAnimDir == 0)
        optionsAnimDir = 1;
    else if (cursorHotspot != 5 && optionsAnimDir > 0)
        optionsAnimDir = -1;
    StepButton(optionsAnim, optionsAnimDir, optionsAnimTime, 8, fastStep, optionsCap);
    AddSprite(25, optionsAnimSprite, optionsAnim, 0, 0);
    AddSprite(37, optionsLayerSprite, optionsAnim, 0, 0);
}

// The extras runners: hovering the button starts runner A; while it stays hovered each
// runner passing 11 of its quarter starts the other one with a sound.
bool MenuRunnerSpawn(int32_t position) {
    if (menuHover != 4) return false;
    extrasRunnerSound = WrapIndex(WrapIndex(extrasRunnerSound, 3) + 1, 3);
    PlayOnce(runnerSoundBase + extrasRunnerSound, 0, (position / 20) % 2 != 0 ? 10000 : -2000);
    return true;
}

void ExtrasRunners() {
    if (menuHover == 4 && extrasRunnerA == 0 && extrasRunnerB == 0) {
        extrasRunnerA = 1;
        extrasRunnerTime = GameTimeAdd(gameClock, fastStep);
    }
    StepRunners(MenuRunnerSpawn);
    DrawRunners();
}

// ---- The six credits lights.

struct LightSound {
    int32_t volume, pan;
};
constexpr LightSound lightSounds[6] = {
    {0, -2000}, {-200, 3000}, {-600, -10000}, {-800, -1000}, {-1000, 10000}, {-900, 0},
};

// One light's step up: 0 -> 1 -> 2 (bright, it waits there) -> 3 -> 0.
void LightUp(int32_t& light) {
    light = light >= 3 ? 0 : light + 1;
}

void CreditsLights() {
    const bool on = cursorHotspot == 6 || menuPage == 1;
    if (on && creditsLightsOn != 1) {
        creditsLightsOn = 1;
        for (int32_t i = 0; i < 6; i++) {
            creditsLightTimes[i] = GameTimeAdd(gameClock, 0x28000 + RandomMixed(0x28000));
            if (creditsLights[i] <= 0) creditsLights[i] = -2 * i;
        }
    } else if (!on) {
        creditsLightsOn = -1;
    }
    while (FrontEndStepDue(creditsLightsTime, buttonStep, loopCap)) {
        if (!on) {
            // Out one by one: only the highest light still lit moves.
            for (int32_t i = 5; i >= 0; i--)
                if (creditsLights[i] > 0) {
                    LightUp(creditsLights[i]);
                    break;
                }
            continue;
        }
        for (int32_t i = 0; i < 6; i++) {
            if (creditsLights[i] != 2) {
                LightUp(creditsLights[i]);
                continue;
            }
            if (!TimeHasCome(creditsLightTimes[i])) continue;
            creditsLightSound = WrapIndex(WrapIndex(creditsLightSound, 6) + 1, 6);
            PlayOnce(creditsLightSoundBase + creditsLightSound, lightSounds[i].volume,
                     lightSounds[i].pan);
            creditsLights[i] = 3;
            creditsLightTimes[i] = GameTimeAdd(gameClock, 0x8000 + RandomMixed(0x28000));
        }
    }
    for (int32_t i = 0; i < 6; i++) {
        const int32_t light = creditsLights[i];
        if (light >= 1 && light <= 3)
            AddSprite(101, creditsLightsSprite, 2 * i + (light == 2 ? 2 : 1), 0, 0);
    }
}

// Step 14: shown while the main page is shown or turned to another page.
void FixedLayer() {
    if (menuFadeStep != 0 && menuPageTurn == 0) return;
    AddSprite(35, idleLayerSprite, idleCycle2, 0, 0);
    if (newGameAnim != 0) AddSprite(36, newGameLayerSprite, newGameAnim, 0, 0);
    AddSprite(38, menuFixedSprite, 1, 0, 0);
    AddText(39, 270, 24, "1.07", 209, whiteTextRamp);
}

}  // namespace

void RunMenuAnimations() {
    StepIdleCycle();
    DrawIdleCycle(nullptr);
    QuitLadder();
    DrawQuitLadder();
    StepSwing();
    DrawSwing(9879, nullptr);
    NewGameAnimation();
    StepIdleCycle2();
    DrawIdleCycle2(nullptr);
    ContinueAnimation();
    CreditsLights();
    FixedLayer();
    ExtrasRunners();
    FilesAnimation();
    OptionsAnimation();
}
