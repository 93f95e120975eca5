// Full-screen effects, drawn by the scene runner between its two drawing passes:
// the game-over flash, five colour flashes and the fade to black and back. Code
// starts an effect by writing its word (or through the fade requests) and waits
// for the word to fall back to 0. One effect takes a step a frame: the first
// active one in the order of the words below.
#pragma once
#include <cstdint>

extern int32_t gameOverLine;  // the death's narration line; while set the game-over flash runs

extern int32_t gameOverEffectStep;  // 0 idle, 1-10 the flash's step, 11 the final pause
extern int32_t redFlashStep;        // above 5 starts a red flash counting 5 down to 1
extern int32_t whiteOutStep;        // negative starts it; counts up until the starter clears it
extern int32_t flashOutStep;        // negative starts it; 1-10, then ends by itself
extern int32_t flashInStep;         // negative starts it; 1-10, then ends by itself
extern int32_t cyanTintStep;        // negative starts it; counts up until the starter clears it
extern int32_t fadeInStep;          // 0 idle, -1 requested, 5 down to 1 brightening
extern int32_t fadeOutStep;         // 0 idle, -1 requested, 1 to 5 darkening
extern int32_t fadeInDuration;      // game-clock units; 0 or below means 27305
extern int32_t fadeOutDuration;     // game-clock units; 0 or below means 49150
extern int32_t fadeHoldTime;        // game-clock units to stay black before fading in; 0 none
extern int32_t effectNextTime;      // next step: tick count (flashes) or gameClock (fades); 0 none

// Colour tables (5-6-5 as stored; converted on a 5-5-5 display).
extern uint16_t gameOverFlashColours[10];  // steps 1-5 OR, 6-10 AND
extern uint16_t redFlashColours[5];        // step n ORs entry n - 1
extern uint16_t whiteOutColours[5];
extern uint16_t flashOutColours[10];  // steps 1-4 OR, 5-10 fill
extern uint16_t flashInColours[10];   // steps 1-6 fill, 7-10 OR
extern uint16_t cyanTintOrColours[5];
extern uint16_t cyanTintAndColours[5];

// Fade to black over the duration, then back (0 or below: the default durations).
void StartFadeOutIn(int32_t duration);
void StartFadeIn(int32_t duration);
// The same, staying black for `hold` game-clock units in between (a click ends the hold).
void StartFadeOutInHold(int32_t duration, int32_t hold);
void StartFadeInHold(int32_t duration, int32_t hold);

// One step of the effects on the back buffer: false when the game-over flash
// has just ended the frame (the main menu is requested), else true.
bool StepScreenEffects();

// Registers the effect colour tables for the 5-5-5 conversion.
void RegisterScreenEffectColours();

// Every effect word idle and the tables as stored (tests).
void ResetScreenEffects();
