// Facings, path search on the walk map and walk movement. A walk is planned as a
// straight line, or the shortest route over at most three of the walk area's
// path points, and walked segment by segment in the walk plane, so a figure
// covers ground at the same real speed near and far, at 30 walk-cycle frames a
// second with footsteps.
//
// Facing k (0-11) covers the directions 30k to 30k + 30 degrees counter-clockwise
// from screen right, up the screen positive; -1 is none.
#pragma once
#include <cstdint>

struct ActorRecord;

// Why the last walk request started no walk: 0 none, 1 the actor is off or the
// target's x is 0 or less, 11 the actor is off, 12 no path, 13 the first segment
// is too short.
extern int32_t walkFailure;

// Facing of the screen vector from (x1, y1) to (x2, y2); -1 for equal points. A
// vertical vector leans to the middle of the screen.
int32_t DirectionOfVector(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Facing of a walk from (x1, y1) to (x2, y2) measured on the floor (reference
// column: the actor's segmentRefX); -1 when both moves are under 3 pixels.
int32_t WalkDirection(const ActorRecord& actor, float x1, float y1, float x2, float y2);
// Facing steps between a and b (0-6); 0 when either is negative.
int32_t FacingDistance(int32_t a, int32_t b);
// f one step the shorter way towards t; f itself when t is f or not a facing.
int32_t StepFacingTo(int32_t f, int32_t t);
// 1 when every walk-map position on the line, both ends included, is in a zone.
int32_t IsLineWalkable(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Plans the path from the actor's feet to (gx, gy): the current point in
// waypointX/Y, the rest in waypointXs/Ys (the next point last). 0 when there is
// none; the screen point (1, 1), which scripts send to stop a walk, never has one.
int32_t FindWalkPath(ActorRecord& actor, float gx, float gy);
// Plans the segment from the actor's feet to (tx, ty); 0 when it would last
// under two walk-cycle frames.
int32_t StartWalkSegment(ActorRecord& actor, int32_t tx, int32_t ty);
// One movement step at time `now`: for a straight step the walk-cycle frame (0
// when the step would leave the walk map), for a segment 1.
int32_t StepWalk(ActorRecord& actor, int32_t now);
// With x and y above 0 a new walk to (x, y) that ends facing `facing` (-1 keeps
// the facing); otherwise the continuation a walking actor runs every frame.
int32_t StartWalk(ActorRecord& actor, int32_t x, int32_t y, int32_t facing);
