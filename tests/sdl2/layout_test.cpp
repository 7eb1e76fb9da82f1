// Whole-number scaling of the surface on the desktop and the pointer's way back to it.
#include "runtime/backends/sdl2/layout.h"

#include <gtest/gtest.h>

namespace {

// At 960 by 720 the 320 by 240 surface fits exactly three times, so there is no margin. At 1000 by
// 730 the scale stays 3 and the 40 by 10 left over is split evenly, giving x 20 and y 5.
TEST(PlaceSurface, CentredAtWholeScale) {
    const sdl2::Placement exact = sdl2::placeSurface(960, 720, 320, 240);
    EXPECT_EQ(exact.x, 0);
    EXPECT_EQ(exact.y, 0);
    EXPECT_EQ(exact.scale, 3);
    const sdl2::Placement wide = sdl2::placeSurface(1000, 730, 320, 240);
    EXPECT_EQ(wide.x, 20);
    EXPECT_EQ(wide.y, 5);
    EXPECT_EQ(wide.scale, 3);
}

struct CoordinateCase {
    int p, origin, scale, pixel;
};

// The cases show flooring, not truncation toward zero: -1 and -3 land in block -1 and -4 in block
// -2. A point left of the origin (19 from 20) is negative, and 960 is one past the last column.
TEST(SurfaceCoordinate, FloorsIntoBlocks) {
    const CoordinateCase cases[] = {
        {0, 0, 3, 0},   {2, 0, 3, 0},    {3, 0, 3, 1},    {959, 0, 3, 319}, {960, 0, 3, 320},
        {-1, 0, 3, -1}, {-3, 0, 3, -1},  {-4, 0, 3, -2},  {19, 20, 3, -1},  {20, 20, 3, 0},
        {5, 5, 1, 0},
    };
    for (const CoordinateCase& c : cases)
        EXPECT_EQ(sdl2::surfaceCoordinate(c.p, c.origin, c.scale), c.pixel) << c.p << " from " << c.origin;
}

}  // namespace
