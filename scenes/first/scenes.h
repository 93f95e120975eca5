// The scene cases of the first chapter: each scene's enter case, script and manifest.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"

void EnterScene101(int32_t scene);
int32_t Scene101();
void EnterScene102(int32_t scene);
int32_t Scene102();
void EnterScene103(int32_t scene);
int32_t Scene103();
void EnterScene104(int32_t scene);
int32_t Scene104();
void EnterScene151(int32_t scene);
int32_t Scene151();

extern const SceneManifest wakeRoomManifest;
extern const SceneManifest corpseRoomManifest;
extern const SceneManifest bodiesCorridorManifest;
extern const SceneManifest medRoomManifest;
extern const SceneManifest medConsoleManifest;

// Scene 101's console pixels: red, green, cyan, amber (5-6-5; converted on a 5-5-5 display).
constexpr int32_t wakeRoomPixelColourCount = 4;
extern uint16_t wakeRoomPixelColours[wakeRoomPixelColourCount];
// Puts them back as stored and registers them for the 5-5-5 conversion.
void RegisterWakeRoomColours();
