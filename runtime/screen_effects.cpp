/*
 * Runs the full-screen effects on the back buffer, one step per frame. StepScreenEffects picks the
 * first active effect word in a fixed order and calls its stepper. The stepper draws the current
 * table colour with OrScreen, AndScreen, FillScreen or DarkenScreen and advances the word once its
 * time is due. Every effect shares effectNextTime, so only one is timed at once: flashes count
 * GameTickCount milliseconds, fades count gameClock units. The Start functions only set words, and
 * a finished fade-out itself requests the fade-in. ResetScreenEffects restores the registered
 * colour tables from the same literal lists that initialise them.
 */
#include "runtime/screen_effects.h"

#include <algorithm>
#include <cstring>

#include "engine/display_list.h"
#include "engine/fill.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "runtime/colour_tables.h"

int32_t gameOverLine;
int32_t gameOverEffectStep;
int32_t redFlashStep;
int32_t whiteOutStep;
int32_t flashOutStep;
int32_t flashInStep;
int32_t cyanTintStep;
int32_t fadeInStep;
int32_t fadeOutStep;
int32_t fadeInDuration;
int32_t fadeOutDuration;
int32_t fadeHoldTime;
int32_t effectNextTime;

// The effect colours as stored (5-6-5).
#define GAME_OVER_COLOURS \
    0x0800, 0x1801, 0x3803, 0x7807, 0xF807, 0x7BEF, 0x39E7, 0x18E3, 0x0861, 0x0000
// Each list is a macro so the same literals serve both the table initialisers and the copies
// ResetScreenEffects makes to undo the 5-5-5 conversion.
#define RED_FLASH_COLOURS 0x0800, 0x1800, 0x3800, 0x7800, 0xF800
#define WHITE_OUT_COLOURS 0x0861, 0x18E3, 0x39E7, 0x7BEF, 0xFFFF
#define FLASH_OUT_COLOURS \
    0x0861, 0x18E3, 0x39E7, 0x7BEB, 0xFFFF, 0x7BEB, 0x39E7, 0x18E3, 0x0861, 0x0000
#define FLASH_IN_COLOURS \
    0x0000, 0x0861, 0x18E3, 0x39E7, 0x7BEB, 0xFFFF, 0x7BEB, 0x39E7, 0x18E3, 0x0861
#define CYAN_TINT_OR_COLOURS 0x0061, 0x00E3, 0x01E7, 0x03EF, 0x07FF
#define CYAN_TINT_AND_COLOURS 0xF7FF, 0xE7FF, 0xC7FF, 0x87FF, 0x07FF

uint16_t gameOverFlashColours[10] = {GAME_OVER_COLOURS};
uint16_t redFlashColours[5] = {RED_FLASH_COLOURS};
uint16_t whiteOutColours[5] = {WHITE_OUT_COLOURS};
uint16_t flashOutColours[10] = {FLASH_OUT_COLOURS};
uint16_t flashInColours[10] = {FLASH_IN_COLOURS};
uint16_t cyanTintOrColours[5] = {CYAN_TINT_OR_COLOURS};
uint16_t cyanTintAndColours[5] = {CYAN_TINT_AND_COLOURS};

namespace {

constexpr int32_t defaultFadeOut = 49150;  // three quarters of a second
constexpr int32_t defaultFadeIn = 27305;   // about 0.42 seconds

// A flash's step is due once the tick count has passed its time (0: at once): the host's
// milliseconds, in demo time the demo clock's (GameTickCount).
bool TickDue(uint32_t now) {
    // The difference is taken unsigned and read as signed, so the test holds across wraparound.
    // For example, with effectNextTime 0xFFFFFFF0 and now 0x10, the difference is 0x20, which is
    // positive, so the step is due.
    return effectNextTime == 0 ||
           static_cast<int32_t>(now - static_cast<uint32_t>(effectNextTime)) > 0;
}

// A fade's step is due once gameClock has passed its time (0: at once).
bool ClockDue() {
    // Same test as TickDue but on the game clock, through GameTimeDiff, for the fades.
    return effectNextTime == 0 || GameTimeDiff(gameClock, effectNextTime) > 0;
}

int32_t TickAfter(uint32_t now, uint32_t ms) {
    return static_cast<int32_t>(now + ms);
}

// Game-over flash: false when it has ended the frame.
bool StepGameOver() {
    // The first call after gameOverLine is set may find step 0, so step 1 starts the flash.
    // inputLocked, sequenceActive and the emptied display list hold the scene still on every frame
    // of the flash, even before the next step is due.
    if (gameOverEffectStep < 1) gameOverEffectStep = 1;
    inputLocked = 1;
    sequenceActive = 1;
    displayListCount = 0;
    uint32_t now = GameTickCount();
    if (!TickDue(now)) return true;
    // Step 11 is only reached after the 500 ms pause set below. It ends the flash, requests scene
    // 1 through currentScene 101, and returns false so the caller stops the frame.
    if (gameOverEffectStep >= 11) {
        gameOverEffectStep = 0;
        effectNextTime = 0;
        currentScene = 101;
        nextScene = 1;
        return false;
    }
    int32_t step = gameOverEffectStep;
    // Steps 1-5 OR entries 0-4 in and steps 6-10 AND entries 5-9 in. Unlike the other effects,
    // nothing is drawn while waiting, so each colour is applied once.
    if (step <= 5)
        OrScreen(gameOverFlashColours[step - 1]);
    else
        AndScreen(gameOverFlashColours[step - 1]);
    // Normal spacing is 83 ms. Entering step 6, the switch from OR to AND, waits 283 ms instead,
    // and entering 11 waits 500 ms.
    effectNextTime = TickAfter(now, 83);
    gameOverEffectStep = ++step;
    if (step == 6) effectNextTime = TickAfter(now, 283);
    if (step == 11) effectNextTime = TickAfter(now, 500);
    return true;
}

void StepRedFlash() {
    uint32_t now = GameTickCount();
    // A start value above 5 becomes 5 with the first change 150 ms away. The colour is redrawn
    // every frame while waiting, and steps 5 to 1 then 0 take about 750 ms before
    // StepScreenEffects stops calling this at 0.
    if (redFlashStep > 5) {
        effectNextTime = TickAfter(now, 150);
        redFlashStep = 5;
    }
    OrScreen(redFlashColours[redFlashStep - 1]);
    reloadBackground = 1;
    if (TickDue(now)) {
        effectNextTime = TickAfter(now, 150);
        --redFlashStep;
    }
}

// White-out and cyan tint: started by a negative value, counting up every 30 ms
// until the code that started them clears them.
void StepHeld(int32_t& step, const uint16_t* orColours, const uint16_t* andColours) {
    uint32_t now = GameTickCount();
    if (step < 0) {
        effectNextTime = TickAfter(now, 30);
        step = 1;
    }
    // Past step 5 the last entry stays, so a held effect keeps its strongest colour until its
    // starter writes 0. Only the cyan tint passes AND colours, applied after the OR.
    int32_t at = std::min(step, 5) - 1;
    OrScreen(orColours[at]);
    if (andColours != nullptr) AndScreen(andColours[at]);
    reloadBackground = 1;
    if (TickDue(now)) {
        effectNextTime = TickAfter(now, 30);
        ++step;
    }
}

// Flash out and flash in: ten steps of 50 ms, the white fill (step `white`)
// held 800 ms. Steps up to `lastOr` OR their colour, the others fill with it
// (flash out); or the other way round (flash in, `orFirst` false).
void StepFlash(int32_t& step, const uint16_t* colours, bool orFirst, int32_t white) {
    uint32_t now = GameTickCount();
    if (step < 0) {
        effectNextTime = TickAfter(now, 50);
        step = 1;
    }
    // Step 10 is the last. For flash out (white 5, OR first) steps 1-4 OR and 5-10 fill; for flash
    // in (white 6) steps 1-6 fill and 7-10 OR.
    int32_t at = std::min(step, 10);
    bool useOr = orFirst ? at < white : at > white;
    if (useOr)
        OrScreen(colours[at - 1]);
    else
        FillScreen(colours[at - 1]);
    reloadBackground = 1;
    if (TickDue(now)) {
        ++step;
        // Wrapping to 0 ends the flash. Entering step `white` waits 800 ms instead of 50, so that
        // step's fill shows longest.
        if (step > 10) step = 0;
        effectNextTime = TickAfter(now, step == white ? 50 + 750 : 50);
    }
}

void StepFadeIn() {
    // A duration of 0 or below takes the default. With 27305 each of the five steps lasts 27305 /
    // 5 = 5461 units.
    if (fadeInDuration < 1) fadeInDuration = defaultFadeIn;
    // A request (-1) or any out-of-range value starts at the darkest step 5. The first wait is
    // fadeHoldTime when set, so a hold keeps the screen at step 5 that long.
    if (fadeInStep > 5 || fadeInStep < 0) {
        fadeInStep = 5;
        effectNextTime = GameTimeAdd(gameClock, fadeHoldTime ? fadeHoldTime : fadeInDuration / 5);
    }
    DarkenScreen(fadeInStep);
    reloadBackground = 1;
    if (ClockDue()) {
        // The hold applies to the first wait only. At step 0 the duration is cleared, so the next
        // request without a duration gets the default again.
        fadeHoldTime = 0;
        --fadeInStep;
        effectNextTime = GameTimeAdd(gameClock, fadeInDuration / 5);
        if (fadeInStep < 1) {
            fadeInDuration = 0;
            fadeInStep = 0;
        }
    }
}

void StepFadeOut() {
    if (fadeOutDuration < 1) fadeOutDuration = defaultFadeOut;
    // With the default 49150 the steps 1 to 5 each last 9830 units.
    if (fadeOutStep < 0 || fadeOutStep > 5) {
        effectNextTime = GameTimeAdd(gameClock, fadeOutDuration / 5);
        fadeOutStep = 1;
    }
    DarkenScreen(fadeOutStep);
    reloadBackground = 1;
    if (ClockDue()) {
        ++fadeOutStep;
        effectNextTime = GameTimeAdd(gameClock, fadeOutDuration / 5);
        // Past step 5 the fade-out hands over to a fade-in by writing -1. fadeHoldTime is not
        // cleared here, so a hold set by StartFadeOutInHold becomes the fade-in's first wait.
        if (fadeOutStep > 5) {
            fadeOutStep = 0;
            fadeInStep = -1;
            fadeOutDuration = 0;
        }
    }
}

}  // namespace

// Only requests the effect: the step starts on the next StepScreenEffects, and any hold from an
// earlier request is dropped.
void StartFadeOutIn(int32_t duration) {
    fadeOutDuration = duration;
    fadeHoldTime = 0;
    fadeOutStep = -1;
}

void StartFadeIn(int32_t duration) {
    fadeInDuration = duration;
    fadeHoldTime = 0;
    fadeInStep = -1;
}

// The hold is set after StartFadeOutIn, which clears it, so the order of these two lines matters.
void StartFadeOutInHold(int32_t duration, int32_t hold) {
    StartFadeOutIn(duration);
    fadeHoldTime = hold;
}

void StartFadeInHold(int32_t duration, int32_t hold) {
    StartFadeIn(duration);
    fadeHoldTime = hold;
}

bool StepScreenEffects() {
    // The game-over flash takes over completely: while gameOverLine is set no other effect steps,
    // and its result is the only false this function gives.
    if (gameOverLine != 0) return StepGameOver();
    if (redFlashStep > 0) {
        StepRedFlash();
    } else if (whiteOutStep != 0) {
        StepHeld(whiteOutStep, whiteOutColours, nullptr);
    } else if (flashOutStep != 0) {
        StepFlash(flashOutStep, flashOutColours, true, 5);
    } else if (flashInStep != 0) {
        StepFlash(flashInStep, flashInColours, false, 6);
    } else if (cyanTintStep != 0) {
        StepHeld(cyanTintStep, cyanTintOrColours, cyanTintAndColours);
    } else if (fadeInStep != 0) {
        StepFadeIn();
    } else if (fadeOutStep != 0) {
        StepFadeOut();
    } else {
        // With no effect active the shared timer and the game-over step return to idle, so the
        // next effect starts from a clean time.
        gameOverEffectStep = 0;
        effectNextTime = 0;
    }
    return true;
}

void RegisterScreenEffectColours() {
    RegisterColourTable(gameOverFlashColours, 10);
    RegisterColourTable(redFlashColours, 5);
    RegisterColourTable(whiteOutColours, 5);
    RegisterColourTable(flashOutColours, 10);
    RegisterColourTable(flashInColours, 10);
    RegisterColourTable(cyanTintOrColours, 5);
    RegisterColourTable(cyanTintAndColours, 5);
}

// Clears every word first, then copies back the literal tables, whose values the 5-5-5 conversion
// may have replaced.
void ResetScreenEffects() {
    gameOverLine = gameOverEffectStep = redFlashStep = whiteOutStep = 0;
    flashOutStep = flashInStep = cyanTintStep = fadeInStep = fadeOutStep = 0;
    fadeInDuration = fadeOutDuration = fadeHoldTime = effectNextTime = 0;
    const uint16_t gameOver[] = {GAME_OVER_COLOURS}, red[] = {RED_FLASH_COLOURS},
                   white[] = {WHITE_OUT_COLOURS}, out[] = {FLASH_OUT_COLOURS},
                   in[] = {FLASH_IN_COLOURS}, cyanOr[] = {CYAN_TINT_OR_COLOURS},
                   cyanAnd[] = {CYAN_TINT_AND_COLOURS};
    std::memcpy(gameOverFlashColours, gameOver, sizeof gameOver);
    std::memcpy(redFlashColours, red, sizeof red);
    std::memcpy(whiteOutColours, white, sizeof white);
    std::memcpy(flashOutColours, out, sizeof out);
    std::memcpy(flashInColours, in, sizeof in);
    std::memcpy(cyanTintOrColours, cyanOr, sizeof cyanOr);
    std::memcpy(cyanTintAndColours, cyanAnd, sizeof cyanAnd);
}
