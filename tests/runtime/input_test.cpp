// Keys and pointer.
#include "tests/runtime/fixture.h"

class InputTest : public RuntimeTest {};

// A pointer position handed to the headless back end and the coordinates readPointerState is
// expected to report for it.
struct PointerCase {
    int x, y;
    double expectedX, expectedY;
};

class PointerClamp : public RuntimeTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerClamp, StaysOnTheSurface) {
    start();
    const PointerCase& c = GetParam();
    headless::setMouse(c.x, c.y);
    // Starting at -1 makes a read that leaves an output untouched fail the comparisons.
    double x = -1, y = -1, b1 = -1, b2 = -1;
    readPointerState(x, y, b1, b2);
    EXPECT_EQ(x, c.expectedX);
    EXPECT_EQ(y, c.expectedY);
}

// Each axis is clamped to the 320x240 surface on its own: 400 on x reports 319 while y 100 stays,
// and -5, -7 report 0, 0.
INSTANTIATE_TEST_SUITE_P(Cases, PointerClamp,
                         ::testing::Values(PointerCase{400, 100, 319, 100}, PointerCase{100, 300, 100, 239},
                                           PointerCase{-5, -7, 0, 0}, PointerCase{319, 239, 319, 239},
                                           PointerCase{0, 0, 0, 0}));

TEST_F(InputTest, ButtonsAreOneWhileHeld) {
    start();
    double x, y, b1, b2;
    headless::setButton(1, true);
    readPointerState(x, y, b1, b2);
    EXPECT_EQ(b1, 1);
    EXPECT_EQ(b2, 0);
    // Button 1 is released first so the second read shows only button 2 held.
    headless::setButton(1, false);
    headless::setButton(2, true);
    readPointerState(x, y, b1, b2);
    EXPECT_EQ(b1, 0);
    EXPECT_EQ(b2, 1);
}

TEST_F(InputTest, KeysAreReadAtTheMomentOfTheCallByCodeModulo256) {
    start();
    EXPECT_EQ(readKeyState(ScanZ), 0);
    headless::setKey(ScanZ, true);
    EXPECT_EQ(readKeyState(ScanZ), 1);
    // A code 256 higher, or with a fraction added, reads the same key.
    EXPECT_EQ(readKeyState(ScanZ + 256), 1);
    EXPECT_EQ(readKeyState(double(ScanZ) + 0.7), 1);
    headless::setKey(ScanZ, false);
    EXPECT_EQ(readKeyState(ScanZ), 0);
    headless::setKey(ScanUp, true);
    EXPECT_EQ(readKeyState(ScanUp), 1);
}
