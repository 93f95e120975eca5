// The vent maze: 65 first-person views (201-215, 220-234, 240-246, 250-272, 277-279, 281,
// 282; 280 has none), each a place in a duct looking one way. One table says where each
// exit zone leads, which zones stand for others, and what each view tests of the drones; the
// views with more than exits (force fields, grates, the robot arm, the grate to room 103,
// the hovering robot) add hooks of their own. Every view runs the same script:
//   1. its picture N.7.71 (+ backgroundIndex), frame 1, at (0, 0), depth 0;
//   2. its animations (the force-field flash, the hooks');
//   3. its drone tests and sightings (a catch requests the death and ends the frame);
//   4. zones that act as others, or inert ones;
//   5. the zone under the cursor: an exit's cursor and, on a click (not consumed), nextScene;
//      an object's label and action;
//   6. its own lines.
#pragma once
#include <cstdint>
#include <span>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"
#include "scenes/first/chapter.h"
#include "scenes/first/vent_drones.h"
#include "scenes/first/vent_maze_words.h"

enum VentCursor : uint8_t { vcUp, vcDown, vcLeft, vcRight, vcTurn, vcGrate };
// Targets that are not views.
constexpr int16_t toEntryRoom = -1;       // the base room the vents were entered from
constexpr int16_t toLookDownReturn = -2;  // the view a look-down view was entered from
constexpr int16_t alwaysBlocked = 5;      // a force field that is always on (view 281)

struct VentExit {
    int16_t view;
    int8_t zone;
    VentCursor cursor;
    int16_t target;
    int8_t field = 0;  // 1-4: the up way crosses that field; alwaysBlocked: a field always
};

enum RemapWhile : uint8_t {
    rwAlways,
    rwField1,
    rwField2,
    rwField3,
    rwField4,
    rwRobotAtStation,
    rwRoomSide,  // view 243 seen from room 103 (backgroundIndex 1)
};
struct VentRemap {
    int16_t view;
    int8_t from, to;  // to 0: the zone is inert
    RemapWhile when;
};

// A view's own work beyond its exits.
struct VentHooks {
    void (*animate)() = nullptr;  // step 2, after the picture
    // Step 5, before the exits: true when the zone under the cursor was the hook's.
    bool (*zone)(int32_t hotspot) = nullptr;
    std::span<const OwnLine> lines;
};

enum VentViewFlags : uint8_t {
    vfDelayedCatch = 1,  // view 215: an exit past the shaft may doom the hero
    vfDroneRemark = 2,   // view 251: the hero remarks on a near drone
};

struct VentView {
    int16_t scene;
    ViewDroneTests drones;
    uint8_t flags = 0;
    const VentHooks* hooks = nullptr;
};

constexpr int32_t ventViewCount = 65;
extern const VentView ventViews[ventViewCount];
extern const std::span<const VentExit> ventExits;
extern const std::span<const VentRemap> ventRemaps;

const VentView* FindVentView(int32_t scene);
// The exit a zone of a view is, or none.
const VentExit* FindVentExit(int32_t view, int32_t zone);
// The cursor sprite of an exit cursor (0 for a grate, which shows its label instead).
int32_t VentCursorSprite(VentCursor cursor);
// True while the robot hovers at its station (views 260-262 see it; 265's way back is shut).
bool RobotAtStation();

// The enter case of every view, and the script of view N.
void EnterVentView(int32_t scene);
int32_t RunVentView(int32_t scene);
// The script registered for a view.
SceneScript VentViewScript(int32_t scene);

// The hooks of the views with features and objects (vent_objects.cpp).
extern const VentHooks meltedGrateHooks;    // 207, 209
extern const VentHooks stuckGrateHooks;     // 225
extern const VentHooks metalGrateHooks;     // 259
extern const VentHooks lookDownHooks;       // 277-279
extern const VentHooks robotArmSideHooks;   // 228
extern const VentHooks robotArmHooks;       // 229
extern const VentHooks grateTo103Hooks;     // 243
extern const VentHooks hoverRobotHooks;     // 260, 261
extern const VentHooks necklaceRobotHooks;  // 262
extern const VentHooks entryViewHooks;      // 209: the melted grate and the entry remark
extern const VentHooks invisibleWallHooks;  // 214: the remark after its flash
extern const VentHooks droneRemarkHooks;    // 251

// Registration: the 65 view cases; their manifests.
void RegisterVentMazeScenes(SceneRegistry& registry);
void RegisterVentMazeManifests(SceneManifestRegistry& registry);
