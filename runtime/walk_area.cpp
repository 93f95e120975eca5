/*
 * Holds the walk-area globals and turns its side-view scale into screen mappings. PointOfRow
 * places a row on the picture line by linear interpolation between the row-240 and row-480 points,
 * and the other functions intersect rays from the eye with that line or with the floor. Every
 * mapping reads walkArea, so SetWalkArea has to run before any of them gives a meaningful result.
 */
#include "runtime/walk_area.h"

#include <cstdint>
#include <limits>

#include "engine/shell_state.h"
#include "runtime/actor_records.h"

WalkArea walkArea;
uint16_t* figureColourTable;
int32_t minFigureHeight = 5;
int32_t followPlayer;

namespace {

// The picture-line point of a screen row.
struct PicturePoint {
    float x, y;
};

PicturePoint PointOfRow(float row) {
    const WalkArea& a = walkArea;
    // t is 0 at row 240 and 1 at row 480: row 360 gives t 0.5, the midpoint of the two picture
    // points, and rows above 240 give negative t, extrapolating past the middle point.
    float t = (row - 240.0f) / 240.0f;
    return {a.walkMiddleX + (a.walkBottomX - a.walkMiddleX) * t,
            a.walkMiddleY + (a.walkBottomY - a.walkMiddleY) * t};
}

}  // namespace

void SetWalkArea(float eyeX, float eyeY, float bottomX, float bottomY, float middleX, float middleY,
                 float figureHeight, const uint16_t* points, uint16_t* colourTable) {
    int32_t count = 0;
    if (points != nullptr) {
        while (points[2 * count] != 0) count++;
    }
    walkArea = {eyeX, eyeY, bottomX, bottomY, middleX, middleY, figureHeight, points, count};
    figureColourTable = colourTable;
    // Scenes up to 300 keep whatever figure table references are already set.
    if (nextScene > 300) SelectSceneTables(nextScene);
    playerActor.frameStep = 2184;
    playerActor.walkSpeed = 110.681f;
    followPlayer = 0;
    minFigureHeight = 5;
}

float GroundDepthAtRow(float row) {
    const WalkArea& a = walkArea;
    PicturePoint p = PointOfRow(row);
    // The ray from the eye through the row's picture point meets the floor (height 0) at eyeX -
    // eyeY * dx / dy. A row whose picture point is level with the eye divides by zero.
    return a.walkEyeX - a.walkEyeY * (p.x - a.walkEyeX) / (p.y - a.walkEyeY);
}

float HeightAtRow(float depth, float row) {
    const WalkArea& a = walkArea;
    PicturePoint p = PointOfRow(row);
    // Follows the same ray to the given depth; at depth equal to eyeX this gives eyeY.
    return a.walkEyeY + (depth - a.walkEyeX) * (p.y - a.walkEyeY) / (p.x - a.walkEyeX);
}

float RowOfPoint(float depth, float height) {
    const WalkArea& a = walkArea;
    float n = (a.walkMiddleY - a.walkEyeY) * (depth - a.walkEyeX) -
              (a.walkMiddleX - a.walkEyeX) * (height - a.walkEyeY);
    float m = (depth - a.walkEyeX) * (a.walkMiddleY - a.walkBottomY) -
              (height - a.walkEyeY) * (a.walkMiddleX - a.walkBottomX);
    // n / m is the interpolation parameter t at which the line from the eye through (depth,
    // height) crosses the picture line, mapped back to a row by 240 + 240 t.
    return 240.0f + 240.0f * n / m;
}

float RowOfGroundDepth(float depth) {
    const WalkArea& a = walkArea;
    float n = (a.walkEyeY - a.walkMiddleY) * (depth - a.walkEyeX) +
              (a.walkEyeX - a.walkMiddleX) * a.walkEyeY;
    float m = (depth - a.walkEyeX) * (a.walkBottomY - a.walkMiddleY) +
              (a.walkBottomX - a.walkMiddleX) * a.walkEyeY;
    // RowOfPoint with height 0 substituted and both terms rearranged.
    return 240.0f + 240.0f * n / m;
}

WalkPoint UnprojectScreenPoint(float sx, float sy, float refX) {
    float depth = GroundDepthAtRow(sy);
    // The row is shifted by refX - sx, so on column refX the height is taken on the ray that meets
    // the floor at this depth, which gives a side of 0.
    return {depth, HeightAtRow(depth, sy - sx + refX)};
}

ScreenPoint ProjectWalkPoint(float depth, float side, float refX) {
    float sy = RowOfGroundDepth(depth);
    // A side of 0 gives RowOfPoint(depth, 0) = sy, so x comes out as refX.
    return {refX + sy - RowOfPoint(depth, side), sy};
}

float FigureHeightAtRow(float y, float factor) {
    // The head row of a figure standing at this row's floor depth; the foot row minus the head row
    // is its screen height.
    float h = y - RowOfPoint(GroundDepthAtRow(y), walkArea.walkFigureHeight * factor);
    if (h < static_cast<float>(minFigureHeight)) h = static_cast<float>(minFigureHeight);
    return h;
}

int32_t SaturatingInt(double value) {
    // NaN is the only value that compares unequal to itself.
    if (value != value) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
