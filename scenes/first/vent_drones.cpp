/*
 * Moves two vent drones and a maintenance robot along fixed paths, decides when the player is
 * caught in the vents, and records what the player sees of the drones. BaseChapterTick, for scenes
 * 101–299, plays vent echoes above scene 200, steps the robot while its route is below 100, checks
 * the room catch, and only then steps the drones. Each drone or robot step moves one unit by its
 * heading and then scans a table of rows in order, so the last matching row decides the new
 * heading. RunViewDroneTests fills the two sighting slots in saved words, which VentMazeTick then
 * animates, unless a catch armed by ArmDelayedCatch comes due first.
 */
#include "scenes/first/vent_drones.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/disc.h"
#include "runtime/echoes.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/random.h"
#include "runtime/screen_effects.h"
#include "scenes/first/chapter.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/robot_console_words.h"
#include "scenes/first/vent_maze_words.h"

namespace {

// ---- The drones' turns. A check after the move that holds gives the new heading of each
// drone; the rows of a heading are made in order and a later one wins.

constexpr int16_t any = -1;

// A row is matched against the heading the drone has just moved by and the point it reached; turn1
// is used for drone 1 and turn2 for drone 2. A turn of 4 or more is a pause: 49 drops by 4 a step
// and reaches heading 1 after 12 steps, while 45 gets there after 11.
struct DroneTurn {
    int8_t heading;
    int16_t x, y;  // any: not looked at
    int8_t field;  // 1-4: only while that field is on
    int16_t turn1, turn2;
};

// clang-format off
constexpr DroneTurn droneTurns[] = {
    {0, any, 307, 0, 49, 45},  // into the main corridor: pause 12 (11), then x - 1
    {0, any, 460, 0, 14, 14},  // the shaft's foot: pause 3, then y - 1
    {0, any, 270, 2, 14, 14},  // field 2
    {0, any, 338, 1, 14, 14},  // field 1
    {1,  83, 307, 0, 15, 15},  // the corridor's far end: pause 3, then x + 1
    {1, 193, 307, 0, 50, 46},  // back at the shaft: pause 12 (11), then y - 1
    {1, 193, 423, 0, 38, 34},
    {1, 171, 224, 0, 15, 15},
    {1, 229, 307, 3, 15, 15},
    {1, 162, 307, 4, 15, 15},
    {2, any, 224, 0, 39, 35},  // into the top corridor: pause 9 (8), then x + 1
    {2, any, 307, 0, 51, 47},
    {2, any, 423, 0, 39, 35},
    {2, any, 275, 2, 12, 12},  // field 2: pause 3, then y + 1
    {2, any, 343, 1, 12, 12},
    {3, 193, any, 0, 36, 32},  // back at the shaft: pause 9 (8), then y + 1
    {3, 286, 307, 0, 25, 21},  // the grate: pause 6 (5), then x - 1
    {3, 210, 224, 0, 25, 21},
    {3, 231, 423, 0, 13, 13},
    {3, 224, 307, 3, 13, 13},
    {3, 157, 307, 4, 13, 13},
};
// clang-format on

// A heading of 0-3 moves one unit; 4 or more counts a pause down; anything else (a save's
// stray value) does nothing. True when it moved.
bool MoveByHeading(int32_t& heading, int32_t& x, int32_t& y, const int8_t (&moves)[4][2]) {
    // A pause counts down in fours until it lands on a real heading: 14 becomes 10, 6 and then 2,
    // so the next step moves by heading 2.
    if (heading >= 4) {
        heading -= 4;
        return false;
    }
    // A negative heading neither moves nor lets the caller run its turn checks, so the mover stays
    // put.
    if (heading < 0) return false;
    // Saved points far off the map (a damaged save) are held where a step stays defined.
    constexpr int32_t mapLimit = 0x7FFF;
    // Clamping to 0x7FFF keeps the one-unit step below from overflowing an int32.
    x = std::clamp(x, -mapLimit, mapLimit);
    y = std::clamp(y, -mapLimit, mapLimit);
    x += moves[heading][0];
    y += moves[heading][1];
    return true;
}

// Headings index these tables: for drones 0 is y + 1, 1 is x - 1, 2 is y - 1 and 3 is x + 1; the
// robot's headings turn the other way, starting with 0 as x + 1.
constexpr int8_t droneMoves[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
constexpr int8_t robotMoves[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

// ---- The robot's checks: each that holds sets the heading, x or y (a later one wins).

enum Compare : uint8_t { cAny, cEqual, cBelow, cAbove, cFrom };  // cFrom: a..b inclusive

// One bound on a coordinate; b is read only by cFrom, and cAny or any other value always holds.
struct Test {
    Compare how;
    int16_t a, b;
    bool Holds(int32_t v) const {
        switch (how) {
            case cEqual:
                return v == a;
            case cBelow:
                return v < a;
            case cAbove:
                return v > a;
            case cFrom:
                return v >= a && v <= b;
            default:
                return true;
        }
    }
};

// Builders for the table below; every value fits int16.
constexpr Test anyValue{cAny, 0, 0};
constexpr Test Is(int16_t v) {
    return {cEqual, v, 0};
}
constexpr Test Below(int16_t v) {
    return {cBelow, v, 0};
}
constexpr Test Above(int16_t v) {
    return {cAbove, v, 0};
}
constexpr Test From(int16_t a, int16_t b) {
    return {cFrom, a, b};
}

// Routes as a mask: bit r for route r.
constexpr uint8_t r0 = 1, r1 = 2, r2 = 4, r3 = 8, allRoutes = 15;
// Compared with RobotNearStation at the time of the step; nearAny ignores it.
enum Near : int8_t { nearAny, nearYes, nearNo };
// Because -1 marks an unchanged field, no check can set a heading or coordinate to -1.
constexpr int16_t keep = -1;

// A check applies when the heading just moved by, the route bit, both coordinate tests and the
// near test all hold. A later matching check overrides the fields set by an earlier one, but
// matching always uses the heading the robot moved by, not a heading set earlier in the scan.
struct RobotCheck {
    int8_t heading;
    Test x, y;
    uint8_t routes;
    Near near;
    int16_t newHeading, newX, newY;  // keep: unchanged
    bool leaves = false;  // route 2's end: the route becomes 101 and no more checks are made
};

// clang-format off
constexpr RobotCheck robotChecks[] = {
    // Heading 0 (x + 1).
    {0, Is(89),  Is(275), r0 | r3,      nearAny, 0,  keep, keep},
    {0, Is(89),  Is(275), r1 | r2,      nearAny, 3,  keep, keep},
    {0, Is(213), Is(374), r1 | r2,      nearAny, 3,  keep, keep},
    {0, Is(213), Is(374), r0 | r3,      nearAny, 2,  keep, keep},
    {0, Is(423), Is(520), allRoutes,    nearAny, 1,  keep, keep},
    {0, Is(224), Is(275), allRoutes,    nearAny, 1,  keep, keep},
    {0, Is(224), Is(145), allRoutes,    nearAny, 15, keep, keep},
    {0, anyValue, Is(374), r0 | r3,     nearAny, 2,  keep, keep},
    {0, anyValue, Is(145), r1 | r2 | r3, nearAny, 2, keep, keep},
    {0, Above(89), Is(275), r1,         nearAny, 2,  keep, keep},
    // Heading 1 (y - 1).
    {1, Is(-20), Is(145), r0,           nearAny, 0,  keep, keep},
    {1, Is(-20), Is(145), r1 | r2 | r3, nearAny, 3,  keep, keep},
    {1, Is(213), Is(374), allRoutes,    nearAny, 14, keep, keep},
    {1, Is(224), Is(145), allRoutes,    nearAny, 14, keep, keep},
    {1, Is(224), Is(225), r0 | r1 | r2, nearAny, 15, keep, keep},
    {1, Is(224), From(199, 224), allRoutes, nearYes, 3, keep, keep},
    {1, Is(224), Is(204), r3,           nearAny, keep, keep, 205},  // holds at its station
    {1, Is(224), Is(204), r0 | r1 | r2, nearAny, 3,  keep, keep},
    {1, Is(423), Is(247), allRoutes,    nearAny, 15, keep, keep},
    {1, Is(89),  Is(275), r0 | r3,      nearAny, 0,  keep, keep},
    {1, Is(89),  Is(275), r1 | r2,      nearAny, 3,  keep, keep},
    {1, Below(0), anyValue, r1 | r2 | r3, nearAny, 3, keep, keep},
    {1, Is(224), anyValue, r1 | r2,     nearAny, 3,  keep, keep},
    // Heading 2 (x - 1).
    {2, Is(89),  Is(275), r1 | r2,      nearAny, 3,  keep, keep},
    {2, Is(89),  Is(275), r3,           nearAny, 0,  keep, keep},
    {2, Is(-20), Is(275), r0,           nearAny, 1,  keep, keep},
    {2, Is(-20), Is(275), r1 | r2 | r3, nearAny, 0,  keep, keep},
    {2, Is(-20), Is(145), allRoutes,    nearAny, 3,  keep, keep},
    {2, Is(89),  Is(374), r0 | r3,      nearAny, 1,  keep, keep},
    {2, Is(89),  Is(374), r1 | r2,      nearAny, 15, keep, keep},
    {2, Is(89),  Is(520), allRoutes,    nearAny, 1,  keep, keep},
    {2, Below(89), Is(275), r1 | r2,    nearAny, 0,  keep, keep},
    {2, anyValue, Is(275), r3,          nearAny, 0,  keep, keep},
    // Heading 3 (y + 1).
    {3, anyValue, Above(510), r2,       nearAny, keep, keep, keep, true},
    {3, Is(-20), Is(275), allRoutes,    nearAny, 0,  keep, keep},
    {3, Is(-20), Is(145), allRoutes,    nearAny, 0,  keep, keep},
    {3, Is(224), Is(226), r3,           nearYes, keep, keep, 225},  // waits for the way to clear
    {3, Is(224), Is(226), r3,           nearNo,  1,  keep, keep},
    {3, Is(224), Is(275), allRoutes,    nearAny, 2,  keep, keep},
    {3, Is(224), Is(158), allRoutes,    nearAny, 13, keep, keep},
    {3, Is(89),  Is(374), r0 | r3,      nearAny, 1,  keep, keep},
    {3, Is(89),  Is(374), r1 | r2,      nearAny, 0,  keep, keep},
    {3, Is(423), Is(520), allRoutes,    nearAny, 2,  200,  keep},
    {3, Is(213), Is(515), allRoutes,    nearAny, 1,  keep, keep},
    {3, Is(89),  Is(515), allRoutes,    nearAny, 1,  keep, keep},
    {3, Is(213), Is(520), allRoutes,    nearAny, 0,  300,  keep},
    {3, Is(89),  anyValue, r0 | r3,     nearAny, 1,  keep, keep},
    {3, Is(213), anyValue, r0 | r3,     nearAny, 1,  keep, keep},
    {3, Is(224), Above(227), r3,        nearAny, 1,  keep, keep},
};
// clang-format on

// ---- Sightings.

// clang-format off
constexpr SightingRow sightingRows[] = {
    {212, skCorridorNear,   0, {352, 0, 0},    {314, 0, 0},     {16, 0, 0}},
    {212, skCorridorFar,  226, {352, 0, 0},    {317, 3, 67},    {45, 29, 67}},
    {213, skCorridorNear,   0, {300, 0, 0},    {198, 0, 0},     {20, 0, 0}},
    {213, skCorridorFar,  226, {303, 3, 67},   {232, 34, 67},   {75, 55, 67}},
    {214, skCorridorNear, 158, {329, 0, 0},    {239, 0, 0},     {40, 15, 75}},
    {214, skCorridorFar,  226, {311, -18, 67}, {266, 27, 67},   {150, 110, 67}},
    {215, skCorridor,      83, {328, 3, 75},   {211, 29, 75},   {30, 45, 75}},
    {240, skCorridor,      83, {319, -4, 75},  {169, 62, 75},   {55, 95, 75}},
    {220, skShaftBelow,   460, {319, 2, 120},  {177, -29, 120}, {15, -60, 120}},
    {221, skShaftBelow,   460, {464, -5, 120}, {228, -36, 120}, {24, -116, 120}},
    {272, skShaftBelow,   460, {358, 3, 120},  {177, -9, 120},  {13, -22, 120}},
    {266, skShaftBelow,     0, {332, 0, 0},    {209, 0, 0},     {6, 0, 0}},
    {267, skShaftBelow,     0, {272, 0, 0},    {201, 0, 0},     {7, 0, 0}},
    {268, skShaftBelow,     0, {322, 0, 0},    {191, 0, 0},     {9, 0, 0}},
    {269, skShaftBelow,     0, {325, 0, 0},    {201, 0, 0},     {12, 0, 0}},
    {270, skShaftBelow,     0, {292, 0, 0},    {206, 0, 0},     {16, 0, 0}},
    {271, skShaftBelow,     0, {298, 0, 0},    {213, 0, 0},     {20, 0, 0}},
    {230, skShaft,          0, {316, 0, 0},    {188, 0, 0},     {7, 0, 0}},
    {231, skShaft,        223, {371, 0, 0},    {202, 0, 0},     {6, 6, 50}},
    {232, skShaft,        223, {310, 0, 0},    {162, 0, 0},     {6, 8, 50}},
    {233, skShaft,        223, {256, 0, 0},    {218, 0, 0},     {6, 14, 50}},
    {234, skShaftAbove,   223, {311, -1, 50},  {203, 10, 50},   {8, 27, 50}},
    {250, skShaftAbove,   223, {263, 3, 50},   {179, 21, 50},   {8, 67, 50}},
    {251, skShaftAbove,   223, {223, 16, 50},  {179, 28, 50},   {8, 142, 50}},
};
// clang-format on

struct SightingSlot {
    // Pointers into one drone's saved sighting words, so the changes here outlive the scene.
    int32_t *scene, *x, *y, *size, *frame, *timer;
    // The shift takes different clock bits for each slot, so the two fly-bys restart after
    // different waits.
    int32_t holdShift;  // the restart hold uses (clock << shift) AND 0xB000
};

// Drone 1 gets slot 1; any other number gets slot 2.
SightingSlot Slot(int32_t drone) {
    if (drone == 1)
        return {&droneSighting1Scene,
                &droneSighting1X,
                &droneSighting1Y,
                &droneSighting1Size,
                &droneSighting1Frame,
                &droneSighting1Timer,
                6};
    return {&droneSighting2Scene,
            &droneSighting2X,
            &droneSighting2Y,
            &droneSighting2Size,
            &droneSighting2Frame,
            &droneSighting2Timer,
            8};
}

// Frames 1 to 60 are drawn; stepping past 60 ends the fly-by.
constexpr int32_t flyByFrames = 60;
constexpr int32_t flyByStep = 0x5B0;  // 45 a second

// A slot's fly-by: stepped and drawn while its view is the current scene; elsewhere the slot
// lets go of the view and keeps its frame.
void StepFlyBy(const SightingSlot& s) {
    // A scene of 0 marks the slot as idle; leaving the view also clears it, but the frame number
    // is kept.
    if (*s.scene == 0 || *s.scene != currentScene) {
        *s.scene = 0;
        return;
    }
    // After the last frame the slot is reset and its timer is pushed 0x10000 ahead, plus a share
    // of 0xB000 taken from the clock's bits, before the lambda returns false.
    StepFrames(*s.timer, flyByStep, true, [&] {
        if (++*s.frame <= flyByFrames) return true;
        *s.frame = 0;
        *s.scene = 0;
        *s.timer = GameTimeAdd(gameClock, 0x10000 + ((gameClock << s.holdShift) & 0xB000));
        return false;
    });
    // Frame 0 means the fly-by has not started or has just ended, so nothing is drawn.
    if (*s.frame == 0) return;
    // The sighting point is scaled by three quarters and shifted by (80, 60); with size 16 the
    // sprite is 12 wide and inset 6, which centres it on that point.
    const int32_t x = 3 * *s.x / 4 + 80, y = 3 * *s.y / 4 + 60;
    const int32_t w = 3 * *s.size / 4, inset = 3 * *s.size / 8;
    AddStretchedSprite(1, flyBySprite, *s.frame, x - inset, y - inset, w, w);
}

constexpr int32_t droneStep = 0x1555;  // twelve a second
constexpr int32_t robotStep = 0x2492;  // seven a second

}  // namespace

// ---- Drones.

bool ForceFieldOn(int32_t field) {
    // Only fields 1–4 exist, and any other number counts as off; rows with field 0 never reach
    // this call.
    switch (field) {
        case 1:
            return forceField1 != 0;
        case 2:
            return forceField2 != 0;
        case 3:
            return forceField3 != 0;
        case 4:
            return forceField4 != 0;
        default:
            return false;
    }
}

// Drone 1 maps to its own words; any other number maps to drone 2.
Drone DroneWords(int32_t drone) {
    if (drone == 1) return {&drone1X, &drone1Y, &drone1Heading};
    return {&drone2X, &drone2Y, &drone2Heading};
}

// If the step was only a pause, no turn rows are read. Otherwise every matching row rewrites the
// heading, so the last match wins; for example, heading 0 at y 270 with field 2 on gives 14, a
// pause of 3.
void StepDrone(int32_t drone) {
    Drone d = DroneWords(drone);
    if (!MoveByHeading(*d.heading, *d.x, *d.y, droneMoves)) return;
    const int32_t heading = *d.heading;
    for (const DroneTurn& t : droneTurns) {
        if (t.heading != heading || (t.x != any && t.x != *d.x) || (t.y != any && t.y != *d.y) ||
            (t.field != 0 && !ForceFieldOn(t.field)))
            continue;
        *d.heading = drone == 1 ? t.turn1 : t.turn2;
    }
}

// Drone 1 always steps before drone 2 in the same tick.
void StepDrones() {
    StepFrames(droneStepTimer, droneStep, true, [] {
        StepDrone(1);
        StepDrone(2);
        return true;
    });
}

// ---- Catch tests.

int32_t CorridorLimitX(CorridorLimit limit) {
    // With field 4 on, limit A is 159, otherwise 0; limit B is 226 while field 3 is on and falls
    // back to A otherwise. Any other limit gives INT32_MAX, which no x can pass.
    const int32_t a = forceField4 ? 159 : 0;
    switch (limit) {
        case limitA:
            return a;
        case limitB:
            return forceField3 ? 226 : a;
        case limit260:
            return 260;
        default:
            return INT32_MAX;
    }
}

// A drone on the main corridor row catches when it is beyond the limit; with field 3 on, limit B
// catches at x 227.
bool CorridorCatches(int32_t drone, CorridorLimit limit) {
    const Drone d = DroneWords(drone);
    return limit != noCorridorTest && *d.y == mainCorridorY && *d.x > CorridorLimitX(limit);
}

// With neither field on, the shaft window is 0 to 700, both ends excluded.
int32_t ShaftLow() {
    return forceField2 ? 273 : 0;
}

int32_t ShaftHigh() {
    return forceField1 ? 340 : 700;
}

// The drone must be exactly on the shaft's column and strictly inside the window.
bool ShaftCatches(int32_t drone) {
    const Drone d = DroneWords(drone);
    return *d.x == shaftX && *d.y > ShaftLow() && *d.y < ShaftHigh();
}

void CatchInVents() {
    Die(ventCatchLine, ventDeathFilm);
}

// The check runs only after the vent grate is burned and while no game-over line is set, in scenes
// 110, 111, or 153 entered other than from the wake room.
bool RunRoomCatch() {
    if (gameOverLine != 0 || !ventGrateBurned) return false;
    const bool room = currentScene == 110 || currentScene == 111 ||
                      (currentScene == 153 && consoleFromWakeRoom == 0);
    if (!room) return false;
    for (int32_t drone = 1; drone <= 2; drone++) {
        const Drone d = DroneWords(drone);
        // A drone on the corridor row past x 280 kills the player here; returning true lets
        // BaseChapterTick skip the drone step.
        if (*d.y == mainCorridorY && *d.x > 280) {
            Die(roomCatchLine, roomDeathFilm);
            return true;
        }
    }
    return false;
}

// ---- Sightings.

bool IsCorridorSighting(const SightingRow& row) {
    // This relies on the kind order: every kind up to skCorridor is a corridor sighting.
    return row.kind <= skCorridor;
}

// Returns c + d·a/b, computed in double and truncated toward zero; b of 0 gives a fixed c. For row
// 212 far at x 293, d is 67, so y becomes 317 + 3 = 320 and size 45 + 29 = 74.
int32_t SightingValue(SightingTerm term, int32_t d) {
    if (term.b == 0) return term.c;
    return static_cast<int32_t>(term.c + static_cast<double>(d) * term.a / term.b);
}

// When several rows hold for one drone, each overwrites the slot, so the last row in the table
// decides it.
bool ApplySighting(const SightingRow& row, int32_t drone, CorridorLimit limit) {
    const Drone d = DroneWords(drone);
    const int32_t x = *d.x, y = *d.y;
    bool holds = false;
    switch (row.kind) {
        case skCorridorNear:
            holds = y == mainCorridorY && x < 159;
            break;
        case skCorridorFar:
            holds = y == mainCorridorY && x >= 159 && x <= CorridorLimitX(limit);
            break;
        case skCorridor:
            holds = y == mainCorridorY && x <= CorridorLimitX(limit);
            break;
        case skShaftBelow:
            holds = x == shaftX && y > 340;
            break;
        case skShaftAbove:
            holds = x == shaftX && y < 273;
            break;
        case skShaft:
            holds = x == shaftX;
            break;
    }
    if (!holds) return false;
    // The distance is taken along the corridor as x, or along the shaft as y, from the row's
    // origin.
    const int32_t dist = (IsCorridorSighting(row) ? x : y) - row.origin;
    const SightingSlot s = Slot(drone);
    *s.scene = currentScene;
    *s.x = SightingValue(row.x, dist);
    *s.y = SightingValue(row.y, dist);
    *s.size = SightingValue(row.size, dist);
    return true;
}

// For each drone, the corridor catch is tested before that drone's corridor sightings, so a catch
// by drone 1 ends the call before drone 2 is looked at. Shaft catches are tested only when
// tests.shaft is set, and shaft sightings come last, after every catch.
bool RunViewDroneTests(int32_t view, ViewDroneTests tests) {
    for (int32_t drone = 1; drone <= 2; drone++) {
        if (CorridorCatches(drone, tests.corridor)) {
            CatchInVents();
            return true;
        }
        for (const SightingRow& row : sightingRows)
            if (row.view == view && IsCorridorSighting(row))
                ApplySighting(row, drone, tests.corridor);
    }
    for (int32_t drone = 1; tests.shaft && drone <= 2; drone++) {
        if (ShaftCatches(drone)) {
            CatchInVents();
            return true;
        }
    }
    for (int32_t drone = 1; drone <= 2; drone++)
        for (const SightingRow& row : sightingRows)
            if (row.view == view && !IsCorridorSighting(row))
                ApplySighting(row, drone, tests.corridor);
    return false;
}

// Once the count reaches 1 nothing more is said; within one call, each close drone in the current
// view adds a line and a count.
void SayDroneRemark() {
    if (droneRemarkCount >= 1) return;
    for (int32_t drone = 1; drone <= 2; drone++) {
        const SightingSlot s = Slot(drone);
        if (*s.scene == currentScene && *s.size > 145) {
            SayLine(10);
            ++Stepped(droneRemarkCount);
        }
    }
}

// A delayed catch is armed only when the player is going to scene 220 or above and no game-over
// line is set. One drone inside the shaft window above or below the corridor row is enough, and
// the deadline is 0x10000 ahead.
void ArmDelayedCatch() {
    if (nextScene < 220 || gameOverLine != 0) return;
    for (int32_t drone = 1; drone <= 2; drone++) {
        const int32_t y = *DroneWords(drone).y;
        if ((y < mainCorridorY && y > ShaftLow()) || (y > mainCorridorY && y < ShaftHigh())) {
            droneDeadline = ClockPlus(0x10000);
            return;
        }
    }
}

// ---- VentMazeTick.

void VentMazeTick() {
    // Until the deadline passes, input stays locked and a sequence stays marked as running on
    // every call. The call that passes it kills the player and returns before the fly-bys are
    // stepped.
    if (droneDeadline != 0) {
        inputLocked = 1;
        sequenceActive = 1;
        if (GameTimeDiff(gameClock, droneDeadline) > 0) {
            CatchInVents();
            droneDeadline = 0;  // the death is requested once
            return;
        }
    }
    StepFlyBy(Slot(1));
    StepFlyBy(Slot(2));
}

// ---- The maintenance robot and BaseChapterTick.

bool RobotNearStation() {
    // In the listed scenes the robot always counts as near; elsewhere it counts as near while
    // either drone is above y 260.
    switch (currentScene) {
        case 263:
        case 264:
        case 277:
        case 281:
        case 282:
            return true;
        default:
            return drone1Y < 260 || drone2Y < 260;
    }
}

// Here the saved words are updated in place through references, and a pause step returns before
// any check is made.
void StepMaintenanceRobot() {
    int32_t& x = maintenanceRobotX;
    int32_t& y = maintenanceRobotY;
    int32_t& heading = maintenanceRobotHeading;
    if (!MoveByHeading(heading, x, y, robotMoves)) return;
    const int32_t route = maintenanceRobotRoute;
    // A route outside 0–3 gets no bit, so no check matches and the robot keeps its heading
    // forever.
    const uint8_t routeBit = route >= 0 && route <= 3 ? static_cast<uint8_t>(1 << route) : 0;
    const int32_t moved = heading;
    const bool near = RobotNearStation();
    for (const RobotCheck& c : robotChecks) {
        if (c.heading != moved || !(c.routes & routeBit) || !c.x.Holds(x) || !c.y.Holds(y))
            continue;
        if ((c.near == nearYes && !near) || (c.near == nearNo && near)) continue;
        // Setting the route to 101 also stops BaseChapterTick from stepping the robot any further.
        if (c.leaves) {
            maintenanceRobotRoute = 101;
            return;
        }
        if (c.newHeading != keep) heading = c.newHeading;
        if (c.newX != keep) x = c.newX;
        if (c.newY != keep) y = c.newY;
    }
}

// The body runs only in scenes 101–299.
void BaseChapterTick() {
    if (currentScene <= 100 || currentScene >= 300) return;
    if (Holding(itemGun) && gunCharged) {
        const int32_t held = GameTimeDiff(gameClock, itemTakenTime);
        // The charged sound plays when the gun has been held between 0x1000 and 0x20000 clock
        // units; clearing itemTakenTime then moves the difference out of that window.
        if (held > 0x1000 && held < 0x20000) {
            itemTakenTime = 0;
            PlaySoundEffect(gunChargedSound, 0, -1, 0, soundOnce);
        }
    }
    if (currentScene > 200) {
        UpdateEchoes();
        if (DeadlinePassed(ventEchoTime)) {
            // The first echo also arms the ambience 0x40000 ahead, if it is not already armed.
            if (ventAmbienceTime == 0) ventAmbienceTime = ClockPlus(0x40000);
            ventEchoTime = ClockPlus(0x78000 + RandomMixed(0xA0000));
            constexpr int32_t pans[3] = {-10000, 0, 10000};
            constexpr int32_t volumes[3] = {0, -1000, -2000};
            // Each echo gets an independent random pan and volume, and one of six echo sounds.
            const int32_t pan = pans[Random(3)];
            const int32_t volume = volumes[Random(3)];
            StartEcho(ventEchoSound + Random(6), volume, pan);
        }
        if (DeadlinePassed(ventAmbienceTime)) {
            nextSoundVolumeTarget = -1000;
            ventAmbienceTime = ClockPlus(0xF0000 + RandomMixed(0x90000));
            PlaySoundEffect(ventAmbienceSound + Random(7), 0, -1, 0, soundOnce);
        }
    }
    if (maintenanceRobotRoute < 100) {
        StepFrames(maintenanceRobotStepTimer, robotStep, true, [] {
            StepMaintenanceRobot();
            return true;
        });
    }
    // A room catch ends the tick before the drones step, so they hold where the catch saw them.
    if (RunRoomCatch()) return;
    StepDrones();
}
