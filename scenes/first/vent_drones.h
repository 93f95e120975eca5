// The two drones of the vent maze, the four force fields that cut their ducts, the catch
// tests the vent views make, the fly-by pictures, the maintenance robot on its own ducts,
// and the two chapter ticks that move and draw them (BaseChapterTick, VentMazeTick).
//
// The drone map is an integer grid with four straight ducts: the shaft x 193 (y 224-460),
// the top corridor y 224 (x 171-210), the main corridor y 307 (x 83-286, its end behind the
// burned grate of rooms 110 and 111) and the bottom corridor y 423 (x 193-231). The robot
// moves in the console's screen coordinates, where a drone at map (x, y) shows at (y, x).
#pragma once
#include <cstdint>

#include "scenes/first/vent_drones_words.h"

constexpr int32_t ventCatchLine = 0x100111;  // a drone caught the hero in the vents
constexpr int32_t ventDeathFilm = 901;
constexpr int32_t roomCatchLine = 0x100110;  // a drone came through the burned grate
constexpr int32_t roomDeathFilm = 902;

constexpr int32_t mainCorridorY = 307;
constexpr int32_t shaftX = 193;
constexpr int32_t robotStationX = 224;  // where views 260-262 see the robot hover
constexpr int32_t robotStationY = 205;

// Force field 1-4 is on.
bool ForceFieldOn(int32_t field);

// ---- Drones (1 or 2).

struct Drone {
    int32_t* x;
    int32_t* y;
    int32_t* heading;
};
Drone DroneWords(int32_t drone);
// One step of a drone: a pause counts down, or it moves one unit and the turns of its
// heading apply (a later one wins). A heading below 0 moves nothing.
void StepDrone(int32_t drone);
// The steps due on droneStepTimer, twelve a second, drone 1 before drone 2.
void StepDrones();

// ---- Catch tests.

enum CorridorLimit : uint8_t { noCorridorTest, limitA, limitB, limit260 };
// The x a drone on the main corridor must pass to catch: A is 159 while field 4 is on, else
// 0; B is 226 while field 3 is on, else A.
int32_t CorridorLimitX(CorridorLimit limit);
bool CorridorCatches(int32_t drone, CorridorLimit limit);
// The shaft between the fields: x 193 and y strictly between lo (273 with field 2 on, else
// 0) and hi (340 with field 1 on, else 700).
int32_t ShaftLow();
int32_t ShaftHigh();
bool ShaftCatches(int32_t drone);
// The vent catch: the game-over line and the death film.
void CatchInVents();
// Rooms 110, 111 and the console entered from 110, once the grate is burned: a drone at the
// corridor's end (y 307, x above 280) catches the hero. True when it did.
bool RunRoomCatch();

// ---- Sightings: a view that sees a drone in the distance writes its slot.

enum SightingKind : uint8_t {
    skCorridorNear,  // y 307, x below 159
    skCorridorFar,   // y 307, x from 159 to the view's limit
    skCorridor,      // y 307, x up to the view's limit
    skShaftBelow,    // x 193, y above 340
    skShaftAbove,    // x 193, y below 273
    skShaft,         // x 193
};
struct SightingTerm {  // c + d * a / b in floating point, the fraction dropped (b 0: c)
    int16_t c, a, b;
};
struct SightingRow {
    int16_t view;
    SightingKind kind;
    int16_t origin;  // d = x - origin on a corridor, y - origin in the shaft
    SightingTerm x, y, size;
};
bool IsCorridorSighting(const SightingRow& row);
// Writes the drone's slot (scene, x, y, size) when the row's condition holds for it.
bool ApplySighting(const SightingRow& row, int32_t drone, CorridorLimit limit);
int32_t SightingValue(SightingTerm term, int32_t d);

// What a view tests: its corridor limit, the shaft, its sighting rows, view 215's delayed
// catch and view 251's remark.
struct ViewDroneTests {
    CorridorLimit corridor = noCorridorTest;
    bool shaft = false;
};
// The tests of a view, drone 1 before drone 2: each drone's corridor test and corridor
// sighting, then the shaft tests, then the shaft sightings. True when a drone caught the hero
// (the death has been requested).
bool RunViewDroneTests(int32_t view, ViewDroneTests tests);
// View 251, after its sightings: the remark on a drone grown above 145.
void SayDroneRemark();
// View 215, after its exit switch: an exit to 220, 240 or 250 while a drone is between the
// fields sets droneDeadline a second ahead.
void ArmDelayedCatch();

// ---- VentMazeTick: the delayed catch and the fly-by pictures, every frame in every scene.

void VentMazeTick();

// ---- The maintenance robot and BaseChapterTick.

// True while the robot must keep off its station: the hero is in view 263, 264, 277, 281 or
// 282, or a drone's y is below 260.
bool RobotNearStation();
// One step of the robot by its heading and route.
void StepMaintenanceRobot();
// Every frame in every scene, acting in 101-299: the charged GUN's sound, the vent sounds
// (201-299), the robot, the room catch and the drones.
void BaseChapterTick();
