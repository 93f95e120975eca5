// The walk area a scene's enter case set, against the values a test states: the eye, bottom and
// middle points, the figure height, and the waypoints in order.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/walk_area.h"

inline void ExpectWalkArea(const float (&area)[7], const std::vector<uint16_t>& points) {
    const float got[7] = {walkArea.walkEyeX,        walkArea.walkEyeY,    walkArea.walkBottomX,
                          walkArea.walkBottomY,     walkArea.walkMiddleX, walkArea.walkMiddleY,
                          walkArea.walkFigureHeight};
    for (int i = 0; i < 7; i++) EXPECT_FLOAT_EQ(got[i], area[i]) << "value " << i;
    ASSERT_EQ(walkArea.walkPointCount, static_cast<int32_t>(points.size() / 2));
    for (size_t i = 0; i < points.size(); i++)
        EXPECT_EQ(walkArea.walkPoints[i], points[i]) << "waypoint value " << i;
}
