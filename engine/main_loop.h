// The main loop: empties the window's message queue and, whenever it is empty,
// runs one idle pass (at most one frame: a game frame or a cutscene frame).
#pragma once
#include <cstdint>

extern int32_t quitRequest;     // set to end the program; never cleared
extern int32_t saveResultLine;  // the line key the last save or load returned
extern int32_t endedAtOnce;     // 1: the back buffer could not be locked and the program ended

// The film number the cutscene screen plays (the film state itself is the
// cutscene player's: cutsceneState, currentCutscene, cutsceneFirstFrame).
extern int32_t cutsceneToPlay;

// Statistics.
extern int32_t framesPresented;
extern int32_t frameTime128, frameTime64;  // game-clock time of the last 128 / 64 frames
extern int32_t frameMark128, frameMark64;
extern int32_t cutsceneStatFrames, cutsceneStatMs;

// Pumps messages and runs idle passes until the quit message (true) or until
// the back buffer cannot be locked (false; *exitCode is the parameter of the
// last message taken).
bool RunMainLoop(int32_t* exitCode);

// One idle pass; false when the program must end at once.
bool IdlePass();
void GameFrame(bool* endNow);
void CutsceneFrame();

void ResetMainLoopState();
