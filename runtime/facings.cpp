// The twelve facings and the straight-line test on the walk map.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/zone_map.h"
#include "runtime/actor_records.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"

// Screen rows grow downward, so dy is y1 - y2 to make up positive. The angle is cut into twelve
// 30-degree facings counting counter-clockwise from +x. Example: (0,0) to (10,-10) gives an angle
// of pi/4 and facing 1. A vertical vector is tilted right when x1 < 320, else left. The clamp
// catches rounding at 2 pi.
int32_t DirectionOfVector(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t dx = x2 - x1;
    int32_t dy = y1 - y2;
    if (dx == 0 && dy == 0) return -1;
    if (dx == 0) dx = x1 < 320 ? 1 : -1;
    double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    if (angle < 0) angle += 2 * std::numbers::pi;
    int32_t facing = static_cast<int32_t>(angle * 6 / std::numbers::pi);
    return facing > 11 ? 11 : facing;
}

// Moves under 3 pixels on both axes have no facing. Both points are unprojected onto the walk
// plane, and moving up the screen counts as away. Facing k covers angles within pi/12 of k pi/6.
// Example: angle 0 snaps to v = pi/12 and gives facing 0; angle pi/2 gives facing 3.
int32_t WalkDirection(const ActorRecord& actor, float x1, float y1, float x2, float y2) {
    if (std::fabs(x2 - x1) < 3 && std::fabs(y2 - y1) < 3) return -1;
    WalkPoint a = UnprojectScreenPoint(x1, y1, actor.segmentRefX);
    WalkPoint b = UnprojectScreenPoint(x2, y2, actor.segmentRefX);
    double away = std::fabs(b.depth - a.depth);
    if (y1 < y2) away = -away;
    double angle = std::atan2(away, static_cast<double>(b.side - a.side));
    // The nearest odd multiple of pi/12, the larger one when exactly between two.
    constexpr double pi = std::numbers::pi;
    double v = -13 * pi / 12 + pi / 6;
    while (v < angle) v += pi / 6;
    if (v - angle > pi / 12) v -= pi / 6;
    double sector = v - pi / 12 + 0.001;
    while (sector < 0) sector += 2 * pi;
    while (sector >= 2 * pi) sector -= 2 * pi;
    int32_t facing = static_cast<int32_t>(sector / (pi / 6));
    return facing > 11 ? 11 : facing;
}

// The shortest way round the twelve facings. Example: a = 11, b = 1 makes b 13, distance 2. A
// negative (unset) facing gives 0.
int32_t FacingDistance(int32_t a, int32_t b) {
    if (a < 0 || b < 0) return 0;
    if (a - b > 6) b += 12;
    if (b - a > 6) a += 12;
    return std::abs(a - b);
}

// One step toward t the short way, wrapping between 0 and 11; at distance 6 it steps toward t's
// side. Example: f = 0, t = 9 gives 11.
int32_t StepFacingTo(int32_t f, int32_t t) {
    if (t < 0 || t > 11 || t == f) return f;
    if (f > t) {
        f = f - t <= 6 ? f - 1 : f + 1;
    } else {
        f = t - f <= 6 ? f + 1 : f - 1;
    }
    if (f < 0) return 11;
    if (f > 11) return 0;
    return f;
}

// Steps one pixel along the longer axis and samples both ends too; any zone below 1 fails.
// Example: (0,0) to (4,2) samples y 0, 0.5, 1, 1.5 and 2.
int32_t IsLineWalkable(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 && y1 == y2) return 1;
    // In 64 bits, so far ends do not overflow; the walk stops at the map's edge.
    int64_t dx = int64_t{x2} - x1;
    int64_t dy = int64_t{y2} - y1;
    if (std::llabs(dx) >= std::llabs(dy)) {
        int64_t step = dx > 0 ? 1 : -1;
        for (int64_t x = x1;; x += step) {
            double y = y1 + static_cast<double>(x - x1) * static_cast<double>(dy) / dx;
            if (GetWalkZoneAt(static_cast<int32_t>(x), SaturatingInt(y)) < 1) return 0;
            if (x == x2) break;
        }
    } else {
        int64_t step = dy > 0 ? 1 : -1;
        for (int64_t y = y1;; y += step) {
            double x = x1 + static_cast<double>(y - y1) * static_cast<double>(dx) / dy;
            if (GetWalkZoneAt(SaturatingInt(x), static_cast<int32_t>(y)) < 1) return 0;
            if (y == y2) break;
        }
    }
    return 1;
}
