/*
 * Storage for the shell words that shell_state.h declares; each starts zeroed, so sceneScript
 * starts as none and nextScene equals currentScene.
 */
#include "engine/shell_state.h"

int32_t cursorX, cursorY;
int32_t pressX, pressY;
int32_t dragState;
int32_t buttonDownTime;
int32_t lastKey;
int32_t typedChar;
int32_t inputActivity;

int32_t inputLocked;
int32_t sequenceActive;
int32_t slotEditActive;

int32_t currentScene;
int32_t nextScene;
SceneScript sceneScript;
int32_t reloadBackground;

int32_t showStatusAndIcon;
int32_t loadSlot;
int32_t memorySnapshot;
int32_t playTimeBase;
