// Path search and walk movement.
#include "runtime/walking.h"

#include <cmath>
#include <initializer_list>

#include "engine/game_clock.h"
#include "engine/zone_map.h"
#include "runtime/actor_records.h"
#include "runtime/positional_sound.h"
#include "runtime/walk_area.h"

// Only StartWalk sets this; it is reset to 0 at the start of every call.
int32_t walkFailure;

namespace {

// 65536 clock units a second at 30 frames gives about 2184.5 units a frame, which matches the
// frameStep of 2184 set by SetWalkArea.
constexpr double frameUnits = 65536.0 / 30;  // clock units per walk-cycle frame
constexpr int32_t reaimUnits = 19661;        // 0.3 s between re-aims

float Distance(float x1, float y1, float x2, float y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

struct PathPoint {
    int32_t x, y;
};

PathPoint PathPointAt(int32_t i) {
    const uint16_t* p = walkArea.walkPoints + 2 * i;
    // There is no bounds check: i must be below walkPointCount.
    return {p[0], p[1]};
}

bool Walkable(PathPoint a, PathPoint b) {
    return IsLineWalkable(a.x, a.y, b.x, b.y) != 0;
}

float Distance(PathPoint a, PathPoint b) {
    return Distance(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                    static_cast<float>(b.y));
}

// The goal as passed in, for the lengths.
float Distance(PathPoint a, float gx, float gy) {
    return Distance(static_cast<float>(a.x), static_cast<float>(a.y), gx, gy);
}

// Waypoints are stored in the order given, and StartWalk takes them from the end, so the last
// point in rest is walked first.
void SetRoute(ActorRecord& a, PathPoint current, std::initializer_list<PathPoint> rest) {
    a.waypointX = current.x;
    a.waypointY = current.y;
    a.waypointCount = 0;
    for (PathPoint p : rest) {
        a.waypointXs[a.waypointCount] = static_cast<int16_t>(p.x);
        a.waypointYs[a.waypointCount] = static_cast<int16_t>(p.y);
        a.waypointCount++;
    }
}

bool InStopCircle(const ActorRecord& a) {
    // A squared radius of 0 or 1 means there is no stop circle; StartWalk clears it to 0 once the
    // circle has been used.
    if (a.stopRadius2 <= 1) return false;
    float dx = a.x - static_cast<float>(a.stopX);
    float dy = a.y - static_cast<float>(a.stopY);
    return dx * dx + dy * dy <= static_cast<float>(a.stopRadius2);
}

bool OffWalkMap(float x, float y) {
    // Any zone below 1 counts as off the map.
    return GetWalkZoneAt(SaturatingInt(x), SaturatingInt(y)) < 1;
}

// The end of every walk, planned or not: the plan is cleared and a moving actor
// stops at its next footfall.
int32_t FinishWalk(ActorRecord& a, int32_t result) {
    a.destX = a.destY = 0;
    a.waypointX = a.waypointY = 0;
    a.stepsLeft = 0;
    a.waypointCount = 0;
    a.destFacing = -1;
    // States 0, 1 and 9 are left unchanged; every other state becomes 3.
    if (a.state > 1 && a.state != 9) a.state = 3;
    return result;
}

// The walk-cycle frame that segmentStartTime and segmentStartFrame give at `now`.
int32_t CycleFrameAt(const ActorRecord& a, int32_t now) {
    return SaturatingInt(GameTimeDiff(now, a.segmentStartTime) / frameUnits + a.segmentStartFrame);
}

int32_t InCycle(int32_t f) {
    while (f > 61) f -= 30;
    return f;
}

// walkSpeed changed during the segment: the rest of it is rescaled so that the
// same fraction is done now.
void RescaleSegment(ActorRecord& a, int32_t now, float u) {
    int32_t frameNow = CycleFrameAt(a, now);
    double elapsed = GameTimeDiff(now, a.segmentStartTime);
    // The remaining length in clock units scales with the inverse of the speed: doubling walkSpeed
    // halves segmentLength.
    float length = a.segmentLength * a.segmentSpeed / a.walkSpeed;
    // The start time moves by this shift so that (now - start') / L' equals the fraction u already
    // walked.
    double shift = elapsed - static_cast<double>(u) * length;  // now - u L' - start
    a.segmentLength = length;
    a.segmentDuration = SaturatingInt(length);
    // The start frame moves by the same shift counted in frames, so the cycle frame at now stays
    // the same up to truncation.
    a.segmentStartFrame = SaturatingInt(a.segmentStartFrame + shift / frameUnits);
    a.segmentStartTime = GameTimeAdd(a.segmentStartTime, SaturatingInt(std::floor(shift)));
    // Both truncations may leave the walk cycle a frame off, which the advance
    // would play as a whole cycle: the frame at this moment is kept.
    for (int32_t i = 0; i < 2 && CycleFrameAt(a, now) < frameNow; i++) a.segmentStartFrame++;
    for (int32_t i = 0; i < 2 && CycleFrameAt(a, now) > frameNow; i++) a.segmentStartFrame--;
    a.segmentSpeed = a.walkSpeed;
}

int32_t StepStraight(ActorRecord& a, int32_t now) {
    // A start time below 1 means unset, so the straight step starts at now.
    if (a.segmentStartTime < 1) a.segmentStartTime = now;
    auto t = static_cast<float>(GameTimeDiff(now, a.segmentStartTime));
    ScreenPoint s = ProjectWalkPoint(a.startDepth + t * a.velocityDepth,
                                     a.startSide + t * a.velocitySide, a.segmentRefX);
    // Leaving the map ends the straight step without moving the figure.
    if (a.keepInWalkMap && OffWalkMap(s.x, s.y)) {
        a.state = 3;
        a.stepsLeft = 0;
        return 0;
    }
    int32_t f = SaturatingInt(t / frameUnits + a.segmentStartFrame);
    a.x = s.x;
    a.y = s.y;
    return InCycle(f);
}

int32_t StepSegment(ActorRecord& a, int32_t now) {
    // u is the fraction of the segment walked so far and can go past 1 once the planned length has
    // passed.
    auto u = static_cast<float>(GameTimeDiff(now, a.segmentStartTime) / a.segmentLength);
    if (a.segmentSpeed != a.walkSpeed) RescaleSegment(a, now, u);
    ScreenPoint s = ProjectWalkPoint(a.startDepth + (a.endDepth - a.startDepth) * u,
                                     a.startSide + (a.endSide - a.startSide) * u, a.segmentRefX);
    // The figure moves only when its walk-cycle frame changes.
    int32_t f = InCycle(CycleFrameAt(a, now));
    if (f == a.frame) return 1;
    // The frame advances one step at a time so that each frame in between plays its footstep; 61
    // wraps to 32, and the cap of 60 bounds a large jump in time.
    for (int32_t i = 0; a.frame != f && i < 60; i++) {
        a.frame = a.frame >= 61 ? 32 : a.frame + 1;
        PlayFootstep(a);
    }
    a.frameTime = GameTimeAdd(gameClock, a.frameStep);
    // Past its planned time the segment closes in on its target, halving the gap.
    if (GameTimeDiff(now, a.segmentStartTime) >= a.segmentDuration) {
        // If the projected point is farther from the target than the current position, the current
        // position is used instead. Each frame past the duration then halves the gap: 40 px
        // becomes 20, then 10.
        if (Distance(s.x, s.y, a.segmentTargetX, a.segmentTargetY) >
            Distance(a.x, a.y, a.segmentTargetX, a.segmentTargetY)) {
            s = {a.x, a.y};
        }
        s = {(s.x + a.segmentTargetX) / 2, (s.y + a.segmentTargetY) / 2};
    }
    a.lastX = a.x = s.x;
    a.lastY = a.y = s.y;
    int32_t d = WalkDirection(a, s.x, s.y, static_cast<float>(a.waypointX),
                              static_cast<float>(a.waypointY));
    // The facing is re-aimed at most once every reaimUnits, which keeps small jitter in the
    // direction from turning the figure every frame.
    if (d >= 0 && GameTimeDiff(gameClock, a.reaimTime) > 0) {
        a.targetFacing = d;
        a.reaimTime = GameTimeAdd(gameClock, reaimUnits);
    }
    return 1;
}

bool Near(float a, int32_t b, float limit) {
    return std::fabs(static_cast<float>(b) - a) < limit;
}

}  // namespace

int32_t FindWalkPath(ActorRecord& a, float gx, float gy) {
    // Lengths use the unrounded feet and goal positions, but walkability tests use the truncated
    // points.
    PathPoint s{SaturatingInt(a.x), SaturatingInt(a.y)};
    PathPoint g{SaturatingInt(gx), SaturatingInt(gy)};
    a.waypointCount = 0;
    // (1, 1) is where scripts send an actor to stop it; it is never reachable.
    if (g.x == 1 && g.y == 1) return 0;
    // A direct line always wins and is taken without any search.
    if (Walkable(s, g)) {
        SetRoute(a, g, {});
        return 1;
    }
    float best = 1e38f;
    int32_t n = walkArea.walkPointCount;
    // Brute force over routes through one, two or three distinct path points, about n cubed line
    // tests; any shorter route overwrites the stored one.
    for (int32_t i = 0; i < n; i++) {
        PathPoint pi = PathPointAt(i);
        float d0 = Distance(a.x, a.y, static_cast<float>(pi.x), static_cast<float>(pi.y));
        // Points within 2 px of the feet are skipped because they would give a segment of almost
        // nothing.
        if (d0 < 2 || !Walkable(s, pi)) continue;
        float length = d0 + Distance(pi, gx, gy);
        if (length < best && Walkable(pi, g)) {
            best = length;
            SetRoute(a, pi, {g});
        }
        for (int32_t j = 0; j < n; j++) {
            PathPoint pj = PathPointAt(j);
            if (j == i || !Walkable(pi, pj)) continue;
            float dij = Distance(pi, pj);
            length = d0 + dij + Distance(pj, gx, gy);
            if (length < best && Walkable(pj, g)) {
                best = length;
                SetRoute(a, pi, {g, pj});
            }
            for (int32_t k = 0; k < n; k++) {
                PathPoint pk = PathPointAt(k);
                // The route goes feet, pi, pj, pk, goal, so pk is tested against pj and against
                // the goal.
                if (k == i || k == j || !Walkable(pk, pj)) continue;
                length = d0 + dij + Distance(pj, pk) + Distance(pk, gx, gy);
                if (length < best && Walkable(pk, g)) {
                    best = length;
                    SetRoute(a, pi, {g, pk, pj});
                }
            }
        }
    }
    // A best route of 9999 or more, or none at all, counts as no path.
    if (best < 9999) return 1;
    a.waypointCount = 0;
    return 0;
}

int32_t StartWalkSegment(ActorRecord& a, int32_t tx, int32_t ty) {
    float x = a.x, y = a.y;
    auto fx = static_cast<float>(tx), fy = static_cast<float>(ty);
    a.segmentSpeed = a.walkSpeed;
    // Both ends are unprojected with refX at the actor's x, so start.side is 0 and the distance is
    // measured on the floor plane.
    WalkPoint start = UnprojectScreenPoint(x, y, x);
    WalkPoint end = UnprojectScreenPoint(fx, fy, x);
    a.startDepth = start.depth;
    a.startSide = start.side;
    a.endDepth = end.depth;
    a.endSide = end.side;
    a.segmentWords[0] = a.segmentWords[1] = 0;
    a.lastX = x;
    a.lastY = y;
    a.segmentTargetX = fx;
    a.segmentTargetY = fy;
    a.segmentRefX = x;
    a.segmentStartY = y;
    if (a.frame == 31) a.frame = 39;
    a.segmentStartFrame = a.frame;
    float dist = std::sqrt((end.side - start.side) * (end.side - start.side) +
                           (end.depth - start.depth) * (end.depth - start.depth));
    a.moveFloats[0] = a.moveFloats[1] = 0;
    a.targetFacing = WalkDirection(a, x, y, fx, fy);
    a.segmentStartTime = gameClock;
    // The duration in clock units is the floor distance in figure heights times walkSpeedDivisor /
    // walkSpeed times 65536. A distance of one figure height with a divisor equal to the speed
    // takes 65536 units.
    a.segmentLength =
        dist * 65536.0f * a.walkSpeedDivisor / walkArea.walkFigureHeight / a.walkSpeed;
    a.segmentDuration = SaturatingInt(a.segmentLength);
    // After SetWalkArea, 2 * 2184 = 4368 units is the shortest segment accepted. The product is
    // taken in 64 bits.
    if (2 * int64_t{a.frameStep} > a.segmentDuration) return 0;
    a.reaimTime = GameTimeAdd(gameClock, reaimUnits);
    return 1;
}

int32_t StepWalk(ActorRecord& a, int32_t now) {
    // A positive stepsLeft selects the straight, velocity-driven step; otherwise the planned
    // segment is stepped.
    return a.stepsLeft > 0 ? StepStraight(a, now) : StepSegment(a, now);
}

int32_t StartWalk(ActorRecord& a, int32_t x, int32_t y, int32_t facing) {
    walkFailure = 0;
    if (a.state < 1) {
        walkFailure = 11;
        return 0;
    }
    // Only positive coordinates start a new walk; any other value runs the continuation below.
    if (x > 0 && y > 0) {
        if (a.idleState == 1) {
            a.state = 1;
            a.idleState = 0;
        }
        a.destFacing = facing;
        a.destX = x;
        a.destY = y;
        // Already inside the stop circle: the walk ends at once and the circle is used up.
        if (InStopCircle(a)) {
            a.stopRadius2 = 0;
            a.targetFacing = facing;
            return FinishWalk(a, 1);
        }
        // Within 2 px of the target the figure snaps onto it and the walk ends.
        if (Near(a.x, x, 2) && Near(a.y, y, 2)) {
            a.targetFacing = facing;
            a.x = static_cast<float>(x);
            a.y = static_cast<float>(y);
            return FinishWalk(a, 1);
        }
        if (!FindWalkPath(a, static_cast<float>(x), static_cast<float>(y))) {
            walkFailure = 12;
            // A failed start still returns 1; callers tell success from failure by walkFailure.
            return FinishWalk(a, 1);
        }
        // A planned walk replaces a step in that never ran (its actor was stood up or
        // swapped out before it), which would otherwise take every later walk its way.
        a.stepsLeft = 0;
        if (!StartWalkSegment(a, a.waypointX, a.waypointY)) {
            walkFailure = 13;
            return FinishWalk(a, 1);
        }
        // An actor taking the last step of a walk or turn would stand at its next footfall
        // and never walk the new plan: it sets off as from standing.
        if (a.state == 1 || a.state == 3) a.state = 12;
        return 1;
    }

    // Without a current waypoint there is no walk to continue, so the call returns 0.
    if (a.waypointX < 1 || a.waypointY < 1) return FinishWalk(a, 0);
    if (InStopCircle(a)) {
        a.stopRadius2 = 0;
        a.targetFacing = facing;
        return FinishWalk(a, 0);
    }
    // The actor steps until it is within 2 px of the current waypoint on both axes.
    if (!Near(a.x, a.waypointX, 2) || !Near(a.y, a.waypointY, 2)) {
        return StepWalk(a, gameClock);
    }
    if (a.waypointCount > 0) {
        // waypointCount is clamped to the array size before the last entry is taken.
        if (a.waypointCount > actorWaypointSlots) a.waypointCount = actorWaypointSlots;
        a.waypointCount--;
        a.waypointX = a.waypointXs[a.waypointCount];
        a.waypointY = a.waypointYs[a.waypointCount];
        if (!StartWalkSegment(a, a.waypointX, a.waypointY)) {
            walkFailure = 13;
            return FinishWalk(a, 0);
        }
        return 1;
    }
    // If the feet ended off the map, they are moved back onto the waypoint.
    if (a.keepInWalkMap && OffWalkMap(a.x, a.y)) {
        a.x = static_cast<float>(a.waypointX);
        a.y = static_cast<float>(a.waypointY);
    }
    if (a.destX >= 1 && a.destY >= 1) {
        // The actor is put on the exact destination when more than 1 px off, and the requested
        // facing is applied.
        if (std::fabs(a.x - static_cast<float>(a.destX)) > 1 ||
            std::fabs(a.y - static_cast<float>(a.destY)) > 1) {
            a.x = static_cast<float>(a.destX);
            a.y = static_cast<float>(a.destY);
        }
        a.targetFacing = a.destFacing;
    }
    return FinishWalk(a, 0);
}
