/*
 * Holds the colony's road map and the table binding door numbers to the scenes' motion words.
 * nextLikScene scans routes in table order for the first row whose `from` matches and whose
 * destination sets cover the target. It returns that row's next scene and fills the exit point and
 * door number (ColonyDoor(from, next), or 0). Scenes bind doors with RegisterColonyDoor.
 * OpenColonyDoor sets the bound word to 1 when a character passes through, and ClearColonyDoors
 * empties the table.
 */
#include "engine/fatal_error.h"
#include "scenes/colony/colony_characters.h"

namespace {

// A destination set: scenes first..last, or every scene (first 0).
struct Destinations {
    int16_t first, last;
};
constexpr Destinations anyOther = {0, 0};
constexpr int32_t maxDestinationSets = 5;

// Tracing 313 to 322: 313's first row does not serve 322, so its second gives 314. Then 314 gives
// 316, 316 gives 315 through {322, 328}, and 315 gives 322 through One(322).
struct Route {
    int16_t from;
    Destinations to[maxDestinationSets];  // the sets the row serves, {0, 0} ends them
    int16_t next;
    int16_t exitX, exitY;
    bool door;  // the exit is the door of `from` to `next`
};

constexpr Destinations One(int16_t scene) {
    return {scene, scene};
}

// The road map, "from" scene by scene; the first row of a scene that serves the destination
// wins and its last row serves every other.
const Route routes[] = {
    {301, {One(302)}, 302, 587, 299, false},
    {301, {{311, 314}}, 311, 21, 330, false},
    {301, {{350, 353}}, 350, 126, 324, false},
    {301, {anyOther}, 321, 196, 311, false},
    {302, {anyOther}, 301, 562, 359, true},
    {311, {One(312)}, 312, 384, 354, true},
    {311, {One(301), One(302), One(321), {350, 353}}, 301, 115, 387, false},
    {311, {anyOther}, 313, 591, 387, false},
    {312, {anyOther}, 311, 311, 320, true},
    {313, {One(301), One(302), One(311), One(312), {350, 353}}, 311, 574, 457, false},
    {313, {anyOther}, 314, 457, 311, false},
    {314, {One(301), One(302), {311, 313}, {350, 353}}, 313, 607, 355, false},
    {314, {anyOther}, 316, 18, 298, false},
    {315, {One(323)}, 323, 238, 300, true},
    {315, {One(322), {324, 328}}, 322, 59, 378, true},
    {315, {{311, 314}, {316, 320}}, 316, 622, 390, false},
    {315, {anyOther}, 321, 523, 269, true},
    {316, {{317, 318}}, 317, 232, 287, false},
    {316, {{319, 320}}, 319, 339, 327, true},
    {316, {{311, 314}}, 314, 605, 383, false},
    {316, {{322, 328}}, 315, 7, 334, false},
    {316, {anyOther}, 315, 5, 289, false},
    {317, {One(318)}, 318, 474, 329, true},
    {317, {anyOther}, 316, 121, 329, false},
    {318, {anyOther}, 317, 131, 359, true},
    {319, {One(320)}, 320, 383, 335, false},
    {319, {anyOther}, 316, 1, 395, false},
    {320, {anyOther}, 319, 2, 428, false},
    {321, {One(301), One(302), One(311), One(312), {350, 353}}, 301, 337, 423, false},
    {321, {anyOther}, 315, 289, 292, true},
    {322, {{324, 328}}, 324, 66, 260, true},
    {322, {anyOther}, 315, 634, 268, true},
    {323, {anyOther}, 315, 634, 343, true},
    {324, {{325, 328}}, 325, 312, 323, false},
    {324, {anyOther}, 322, 57, 373, true},
    {325, {One(326)}, 326, 294, 327, false},
    {325, {{327, 328}}, 327, 587, 341, true},
    {325, {anyOther}, 324, 33, 351, false},
    {326, {anyOther}, 325, 588, 327, false},
    {327, {One(328)}, 328, 331, 328, false},
    {327, {anyOther}, 325, 621, 390, true},
    {328, {anyOther}, 327, 617, 341, false},
    {350, {One(351)}, 351, 152, 439, true},
    {350, {One(352)}, 352, 327, 444, true},
    {350, {One(353)}, 353, 506, 446, true},
    {350, {{354, 359}}, 350, 260, 478, false},
    {350, {anyOther}, 301, 23, 466, false},
    {351, {anyOther}, 350, 260, 478, false},
    {352, {anyOther}, 350, 260, 478, false},
    {353, {anyOther}, 350, 260, 478, false},
};

// A {0, 0} in the first position means every scene; anywhere later it ends the list. One(312)
// therefore serves only 312, and a row with all five sets filled returns false after the loop.
bool Serves(const Route& route, int32_t to) {
    for (const Destinations& d : route.to) {
        if (d.first == 0) return &d == &route.to[0];
        if (to >= d.first && to <= d.last) return true;
    }
    return false;
}

// The motion words the scenes bound to their doors.
struct DoorBinding {
    int32_t door;
    int32_t* motion;
};
// A registration when all 19 entries hold other doors is not stored.
constexpr int32_t maxDoors = 19;
DoorBinding doorBindings[maxDoors];

}  // namespace

bool HasColonyRoutes(int32_t scene) {
    for (const Route& r : routes)
        if (r.from == scene) return true;
    return false;
}

int32_t nextLikScene(int32_t from, int32_t to, ColonyExit* exit) {
    ColonyExit found = {};
    if (exit) *exit = found;
    // The same scene returns at once with an empty exit (0, 0, door 0). exit may be null
    // throughout.
    if (from == to) return to;
    for (const Route& r : routes) {
        if (r.from != from || !Serves(r, to)) continue;
        found = {r.exitX, r.exitY, r.door ? ColonyDoor(from, r.next) : 0};
        if (exit) *exit = found;
        return r.next;
    }
    // A scene without roads (a restored save may hold one): logged; the caller does not move.
    LogError("ERROR: nextLikScene(%d --> %d)", from, to);
    return 0;
}

void RegisterColonyDoor(int32_t door, int32_t* motion) {
    for (DoorBinding& b : doorBindings) {
        // A door registered again replaces its own entry; otherwise the first empty entry takes
        // it.
        if (b.door == door || b.door == 0) {
            b = {door, motion};
            return;
        }
    }
}

void ClearColonyDoors() {
    for (DoorBinding& b : doorBindings) b = {};
}

void OpenColonyDoor(int32_t door) {
    // Door 0 means no door; entries without a motion word are skipped.
    if (door == 0) return;
    for (const DoorBinding& b : doorBindings)
        if (b.door == door && b.motion != nullptr) *b.motion = 1;
}
