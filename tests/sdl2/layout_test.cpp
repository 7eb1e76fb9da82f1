// Whole-number scaling of the surface on the desktop and the pointer's way back to it.
#include "runtime/backends/sdl2/layout.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int areaW, areaH, frameW, frameH, scale;
};

TEST(FittingScale, LargestWholeMultipleThatFits) {
    const FitCase cases[] = {
        {1024, 768, 0, 0, 3},   // exactly 3x fits
        {1920, 1053, 0, 0, 4},  // height decides
        {1366, 768, 0, 0, 3},
        {1366, 740, 2, 30, 2},  // the title bar pushes 3x out
        {959, 2000, 0, 0, 2},   // width decides, one pixel short of 3x
        {300, 200, 0, 0, 1},    // smaller than the surface: never below 1
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(sdl2::fittingScale(c.areaW, c.areaH, c.frameW, c.frameH, 320, 240), c.scale)
            << c.areaW << "x" << c.areaH;
}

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
