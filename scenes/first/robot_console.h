// Scene 153, the base computer's screen: the map of the base and the life-support page with
// the force fields, the drones and the maintenance robot; a menu bar of pages; a message bar
// that blinks refusals. Entered from the robot control room (a ring held grants the force
// fields after the broadcast) or, as a restricted terminal, from the wake-up room.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "scenes/first/robot_console_words.h"

void EnterScene153(int32_t scene);
int32_t Scene153();
int32_t LeaveScene153(int32_t scene);
extern const SceneManifest robotConsoleManifest;

// The menu entries' hotspots: 51 MAIN, 52 LIFE SUPPORT ... 60 MESSAGES.
constexpr int32_t consoleMainEntry = 51;
// The route menu's rows are hotspots 0x50 + row.
constexpr int32_t consoleRouteRow = 0x50;
// The menu bar's entries begin at these x (the x offsets of its frames 3-11 on our data).
constexpr int16_t consoleMenuOffsets[9] = {56, 120, 184, 248, 312, 376, 440, 504, 568};
