// The vent maze for the walk-throughs: a breadth-first search over the exit table with the
// force fields as they are, and a forecast of the drones, stepped frame by frame as the game
// steps them, that tells whether a walk planned from now on (views and rooms, each for its
// frames) will meet none of them. The walk waits in a view the drones cannot watch until the
// forecast for the watched views ahead is clear.
#pragma once
#include <algorithm>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "scenes/first/chapter.h"
#include "scenes/first/vent_drones.h"
#include "scenes/first/vent_maze.h"
#include "tools/play/game_driver.h"

namespace vent_runs {

// An exit the hero can take now: no force field in its way, its zone not standing for another.
inline bool ExitOpen(const VentExit& e) {
    if (e.field == alwaysBlocked || (e.field != 0 && ForceFieldOn(e.field))) return false;
    for (const VentRemap& r : ventRemaps) {
        if (r.view != e.view || r.from != e.zone) continue;
        const bool holds =
            r.when == rwAlways ||
            (r.when >= rwField1 && r.when <= rwField4 && ForceFieldOn(r.when - rwField1 + 1)) ||
            (r.when == rwRobotAtStation && RobotAtStation());
        if (holds) return false;
    }
    return true;
}

inline int32_t TargetOf(const VentExit& e) {
    return e.target == toEntryRoom ? ventEntryRoom : e.target;
}

// The exits from view `from` to scene `to` (a view, or a room the exits name), the fewest
// first; views in `avoid` are not passed through.
inline std::vector<VentExit> Path(int32_t from, int32_t to, const std::vector<int32_t>& avoid) {
    std::map<int32_t, VentExit> cameBy;
    std::queue<int32_t> open;
    open.push(from);
    cameBy[from] = {};
    while (!open.empty()) {
        const int32_t view = open.front();
        open.pop();
        if (view == to) break;
        if (view != from && std::find(avoid.begin(), avoid.end(), view) != avoid.end()) continue;
        for (const VentExit& e : ventExits) {
            if (e.view != view || !ExitOpen(e)) continue;
            const int32_t target = TargetOf(e);
            if (target <= 0 || cameBy.count(target)) continue;
            if (target < 200 && target != to) continue;  // rooms only as the goal
            cameBy[target] = e;
            open.push(target);
        }
    }
    std::vector<VentExit> path;
    if (!cameBy.count(to)) return path;
    for (int32_t view = to; view != from; view = cameBy[view].view) path.push_back(cameBy[view]);
    std::reverse(path.begin(), path.end());
    return path;
}

// A drone catches the hero in the view now: the view's corridor and shaft tests, and in 215
// the delayed catch that leaving it forward arms while a drone is between the fields.
inline bool Catches(int32_t view) {
    const VentView* v = FindVentView(view);
    if (v == nullptr) return false;
    for (int32_t drone = 1; drone <= 2; drone++) {
        const int32_t y = *DroneWords(drone).y;
        if (CorridorCatches(drone, v->drones.corridor)) return true;
        if (v->drones.shaft && ShaftCatches(drone)) return true;
        if (view == 215 &&
            ((y < mainCorridorY && y > ShaftLow()) || (y > mainCorridorY && y < ShaftHigh())))
            return true;
    }
    return false;
}

// A drone on the main corridor past x 280, where it catches the hero in 110, 111 and 153.
inline bool DroneAtTheRooms() {
    for (int32_t drone = 1; drone <= 2; drone++) {
        const Drone d = DroneWords(drone);
        if (*d.y == mainCorridorY && *d.x > 280) return true;
    }
    return false;
}

inline bool Watched(int32_t view) {
    const VentView* v = FindVentView(view);
    return v != nullptr && (v->drones.corridor != noCorridorTest || v->drones.shaft);
}

constexpr int32_t rooms = 0;      // a leg in the robot room, the memorizer room or the console
constexpr int32_t hopFrames = 2;  // a click on an exit, then the next view's first frame
constexpr int32_t marginFrames = 3;
constexpr int32_t robotStep = 0x2492;  // the maintenance robot's steps: seven a second

// The game clock a number of frames ahead of `clock` on the driver's clock step.
inline int32_t ClockAfterFrames(int32_t clock, int32_t frames) {
    const double unitsPerMs = 65.536;
    return GameTimeAdd(clock, static_cast<int32_t>(frames * DriverOptions{}.frameMs * unitsPerMs));
}

// Where the hero will be from frame `from` to frame `to` (counted from now): a vent view, or
// the rooms.
struct Leg {
    int32_t view, from, to;
};
// A force field switched at a frame of the plan.
struct FieldSetting {
    int32_t field, on, frame = 0;
};

inline int32_t* FieldWord(int32_t field) {
    int32_t* const words[5] = {nullptr, &forceField1, &forceField2, &forceField3, &forceField4};
    return words[field];
}

// The fields as `fields` set them, for as long as it lives.
class FieldsSwitched {
public:
    explicit FieldsSwitched(const std::vector<FieldSetting>& fields) {
        for (int32_t f = 1; f <= 4; f++) saved[f] = *FieldWord(f);
        for (const FieldSetting& f : fields) *FieldWord(f.field) = f.on;
    }
    ~FieldsSwitched() {
        for (int32_t f = 1; f <= 4; f++) *FieldWord(f) = saved[f];
    }
    FieldsSwitched(const FieldsSwitched&) = delete;
    FieldsSwitched& operator=(const FieldsSwitched&) = delete;

private:
    int32_t saved[5] = {};
};

// Legs for the views the path enters from hop `first` on while they are watched, two frames
// each, the first starting at frame `start`.
inline std::vector<Leg> WatchedLegs(const std::vector<VentExit>& path, size_t first,
                                    int32_t start) {
    std::vector<Leg> legs;
    for (size_t j = first; j < path.size() && Watched(TargetOf(path[j])); j++) {
        const int32_t at = start + static_cast<int32_t>(j - first) * hopFrames;
        legs.push_back({TargetOf(path[j]), at, at + hopFrames});
    }
    return legs;
}

// The drones and the maintenance robot, forecast frame by frame from now as the game steps
// them (the fields switched as `fields` say); the words and the clock are put back.
class Forecast {
public:
    explicit Forecast(int32_t length, const std::vector<FieldSetting>& fields = {}) {
        const Frame now = Take();
        const int32_t savedClock = gameClock, savedDrones = droneStepTimer;
        const int32_t savedRobot = maintenanceRobotStepTimer;
        for (int32_t f = 0; f <= length; f++) {
            if (f > 0) {
                gameClock = ClockAfterFrames(savedClock, f);
                if (maintenanceRobotRoute < 100) {
                    StepFrames(maintenanceRobotStepTimer, robotStep, true, [] {
                        StepMaintenanceRobot();
                        return true;
                    });
                }
                StepDrones();
            }
            for (const FieldSetting& s : fields)
                if (s.frame == f) *FieldWord(s.field) = s.on;
            frames.push_back(Take());
        }
        Put(now);
        gameClock = savedClock;
        droneStepTimer = savedDrones;
        maintenanceRobotStepTimer = savedRobot;
    }

    int32_t Length() const { return static_cast<int32_t>(frames.size()) - 1; }

    // Whether the drones catch the hero on none of the legs, each looked at a few frames early
    // and late (a leg past the forecast is not clear).
    bool Clear(const std::vector<Leg>& legs) const {
        const Frame now = Take();
        bool clear = true;
        for (const Leg& l : legs)
            if (l.to + marginFrames > Length()) clear = false;
        for (const Leg& l : legs) {
            for (int32_t f = std::max(0, l.from - marginFrames); clear && f <= l.to + marginFrames;
                 f++) {
                Put(frames[f]);
                if (l.view == rooms ? DroneAtTheRooms() : Catches(l.view)) clear = false;
            }
        }
        Put(now);
        return clear;
    }

    // The first frame from `from` on that shows the robot on the console's map clear of its
    // edges, so that a click there finds it; -1 when none does.
    int32_t RobotOnMap(int32_t from) const {
        for (int32_t f = std::max(from, 0); f <= Length(); f++)
            if (OnMap(frames[f].robotX, frames[f].robotY)) return f;
        return -1;
    }
    static bool OnMap(int32_t x, int32_t y) { return x >= 14 && x <= 625 && y >= 14 && y <= 465; }

private:
    struct Frame {
        int32_t drones[6];
        int32_t fields[5];
        int32_t robotX, robotY, robotHeading, robotRoute;
    };
    static Frame Take() {
        return {{drone1X, drone1Y, drone1Heading, drone2X, drone2Y, drone2Heading},
                {0, forceField1, forceField2, forceField3, forceField4},
                maintenanceRobotX,
                maintenanceRobotY,
                maintenanceRobotHeading,
                maintenanceRobotRoute};
    }
    static void Put(const Frame& f) {
        drone1X = f.drones[0], drone1Y = f.drones[1], drone1Heading = f.drones[2];
        drone2X = f.drones[3], drone2Y = f.drones[4], drone2Heading = f.drones[5];
        for (int32_t i = 1; i <= 4; i++) *FieldWord(i) = f.fields[i];
        maintenanceRobotX = f.robotX, maintenanceRobotY = f.robotY;
        maintenanceRobotHeading = f.robotHeading, maintenanceRobotRoute = f.robotRoute;
    }
    std::vector<Frame> frames;
};

// Whether the forecast is clear for the legs.
inline bool Clear(const std::vector<Leg>& legs, const std::vector<FieldSetting>& fields = {}) {
    int32_t last = 0;
    for (const Leg& l : legs) last = std::max(last, l.to + marginFrames);
    return Forecast(last, fields).Clear(legs);
}

// Takes one exit: a click on its zone, and the next scene.
inline bool Hop(GameDriver& game, const VentExit& e) {
    if (!game.Check(currentScene == e.view, "in view " + std::to_string(e.view))) return false;
    const int32_t target = TargetOf(e);
    game.ClickHotspot(e.zone);
    game.RunUntil([target] { return currentScene == target; }, 5,
                  "the way on to " + std::to_string(target));
    return game.Check(currentScene == target,
                      "on to " + std::to_string(target) + " (drones at " + std::to_string(drone1X) +
                          "," + std::to_string(drone1Y) + " and " + std::to_string(drone2X) + "," +
                          std::to_string(drone2Y) + ")");
}

// Along the path from the current view to `to`: in each view the drones cannot watch, before a
// stretch of views they can, waits until the forecast for the stretch is clear. (A walk that
// starts in a watched view goes on at once: whoever led the hero there made sure.)
inline bool GoTo(GameDriver& game, int32_t to, const std::vector<int32_t>& avoid = {}) {
    const std::vector<VentExit> path = Path(currentScene, to, avoid);
    if (!game.Check(!path.empty(),
                    "a way from " + std::to_string(currentScene) + " to " + std::to_string(to)))
        return false;
    for (size_t i = 0; i < path.size(); i++) {
        const std::vector<Leg> legs = WatchedLegs(path, i, 0);
        if (!Watched(currentScene) && !legs.empty() &&
            game.RunUntil([&] { return Clear(legs); }, 6000,
                          "the drones to keep clear of the views ahead of " +
                              std::to_string(currentScene)) < 0)
            return false;
        if (!Hop(game, path[i])) return false;
    }
    return true;
}

}  // namespace vent_runs
