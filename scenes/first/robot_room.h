// Scene 110, the robot control room: the wall lever and this side of the ring-lock door with
// its alarm while the robot does not wear the NECKLACE, the console where a ring seats the
// hero and leads to the console scene 153, the machine shared with room 111, the way into
// the vents once the grate is burned.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "scenes/first/robot_room_words.h"

constexpr int32_t narrowEscapeLine = 55;

void EnterScene110(int32_t scene);
int32_t Scene110();
extern const SceneManifest robotRoomManifest;

// The machine of rooms 110 and 111: the counter's steps by its schedule (a pause at 5, 10, 24
// and 30, a quick run from 11 to 23, back to 0 after 31).
void StepRoomMachine(int32_t& counter, int32_t& timer);

// The console lights: red, green, cyan, amber (5-6-5; converted on a 5-5-5 display).
constexpr int32_t robotRoomLightColourCount = 4;
extern uint16_t robotRoomLightColours[robotRoomLightColourCount];
void ResetRobotRoomColours();
