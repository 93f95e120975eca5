// Words of the scene runner, the screens and the settings that the shell reads
// or writes. They live here, in the lowest layer that touches them, so the
// shell links and tests without the layers above; those layers use them as
// their own.
#pragma once
#include <cstdint>

// Frame input fields the input handler writes directly.
extern int32_t cursorX, cursorY;  // 0..639, 0..479
extern int32_t pressX, pressY;    // position of the last left press
extern int32_t dragState;         // 0 none, 1 a drag runs, 2+ released during the drag
extern int32_t buttonDownTime;    // gameClock when the left button went down; 0 while up
extern int32_t lastKey;           // virtual-key code of the last key pressed this frame
extern int32_t typedChar;         // the character popped from charQueue this frame
extern int32_t inputActivity;     // 1 on any input

// Locks and screens.
extern int32_t inputLocked;     // clicks are parked; only a few keys work
extern int32_t sequenceActive;  // a non-interactive sequence runs
extern int32_t slotEditActive;  // the load/save screen takes a typed description

// Scene state.
typedef int32_t (*SceneScript)();
extern int32_t currentScene;
extern int32_t nextScene;         // equal to currentScene when nothing is requested
extern SceneScript sceneScript;   // the current scene's per-frame function, or none
extern int32_t reloadBackground;  // load the background and zone maps again next frame

// Settings and save words.
extern int32_t showStatusAndIcon;  // toggled by Tab
extern int32_t loadSlot;           // slot the next load reads
extern int32_t memorySnapshot;     // 0: load from a file; else the checkpoint to restore
extern int32_t playTimeBase;       // whole seconds of play before the last load
