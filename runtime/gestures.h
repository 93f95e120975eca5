// The player's gestures: a short animation of the player's figure from a sprite
// of its own, played to a turning point (where the script acts), held, and
// played back to standing. While one plays the player's record is off and busy,
// and the gesture draws the figure in the rectangle the actor update computed
// last.
#pragma once
#include <cstdint>

// Each gesture's step (1 ahead, 2 at the top, -1 back), frame and time of its next
// step. Gestures 3 and 4 share theirs. A script may write a time below 10 to make
// the next step at once, cutting a hold short.
extern int32_t gesture1Step, gesture1Frame, gesture1Time;
extern int32_t gesture2Step, gesture2Frame, gesture2Time;
extern int32_t gesture34Step, gesture34Frame, gesture34Time;
extern int32_t gesture5Step, gesture5Frame, gesture5Time;

// In the hold of gestures 1 and 2: skip the hold at the top on the way up (the
// time is the hold modulo 2^28).
constexpr int32_t gestureSkipFirstHold = 1 << 28;

// Called every frame while the script's action (walkAction) is pending, with the
// facing to play it in and the hold (gameClock units) at the top. 1 in the one
// frame that reaches the turning point, else 0; walkAction is cleared when the
// gesture ends. A walking or turning player waits; one facing elsewhere turns
// first.
int32_t PlayPlayerGesture1(int32_t facing, int32_t hold);  // frames 12-30, 1/30 s
int32_t PlayPlayerGesture2(int32_t facing, int32_t hold);  // frames 10-30, 1/20 s
int32_t PlayPlayerGesture3(int32_t facing, int32_t hold);  // frames 12-46, 1/30 s
int32_t PlayPlayerGesture4(int32_t facing, int32_t hold);  // frames 12-46, 1/30 s
int32_t PlayPlayerGesture5(int32_t facing, int32_t hold);  // frames 12-30, 1/30 s

// Every gesture word 0 (tests).
void ResetGestures();
