// The game window's procedure and the input handler that turns mouse and
// keyboard messages into the raw input words, key states and key requests.
#pragma once
#include <cstdint>

// Raw input, latched once a frame by the scene runner.
extern int32_t rawMouseX, rawMouseY;
extern int32_t rawLeftDown, rawLeftClick;
extern int32_t rawRightDown, rawRightClick;
extern int32_t rawPressX, rawPressY;

// Key states, 1 while held.
extern int32_t shiftHeld;
extern int32_t shiftWalkMode;  // Shift pressed while input was not locked
extern int32_t ctrlHeld;
extern int32_t leftArrowHeld, rightArrowHeld;

// One-shot key requests, cleared by their consumers.
extern int32_t escapePressed;  // 1 Esc seen; 2 the tick's Esc save back to the menu
extern int32_t saveLoadKey;    // 1 save, 2 load
extern int32_t helpRequest;
extern int32_t inventoryRequest;
extern int32_t musicVolumeStep, soundVolumeStep, aviVolumeStep;  // +500 / -500

// Typed characters waiting for the game, zero-terminated: at most 98 wait.
constexpr int kCharQueueSize = 99;
extern int32_t charQueue[kCharQueueSize];

// Results of HandleInputMessage.
enum : int32_t { inputNotMine = -2, inputHandled = -1, inputCharQueued = 0, inputMouseMoved = 1 };

int32_t HandleInputMessage(uint32_t message, uint32_t wparam, uint32_t lparam);
int32_t MainWindowProc(uint32_t message, uint32_t wparam, uint32_t lparam);

// Power-broadcast answer that refuses a suspend query.
constexpr int32_t kDenySuspend = 0x424D5144;

// Clears every input word above (start-up and tests).
void ResetInputState();
