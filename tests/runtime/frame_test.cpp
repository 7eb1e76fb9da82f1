// presentFrame: ending keys, showing and clearing, pacing, and the drawing state it resets.
#include "tests/runtime/fixture.h"

class FrameTest : public RuntimeTest {};

struct EndKeysCase {
    std::vector<int> held;
    int expected;  // exit status, -1: the frame went on
};

class EndKeys : public RuntimeTest, public ::testing::WithParamInterface<EndKeysCase> {};

TEST_P(EndKeys, EndTheProgramBeforeTheFrameIsShown) {
    start();
    for (const int key : GetParam().held) headless::setKey(key, true);
    EXPECT_EQ(ended([] { presentFrame(); }), GetParam().expected);
    EXPECT_EQ(headless::framesPresented(), GetParam().expected == -1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndKeys,
                         ::testing::Values(EndKeysCase{{ScanEscape}, 0}, EndKeysCase{{ScanLeftAlt, ScanF4}, 0},
                                           EndKeysCase{{ScanLeftAlt}, -1}, EndKeysCase{{ScanF4}, -1},
                                           EndKeysCase{{ScanRightAlt, ScanF4}, -1}, EndKeysCase{{ScanZ, ScanSpace}, -1}));

TEST_F(FrameTest, ShowsTheFrameThenClearsToBlack) {
    start();
    EXPECT_EQ(headless::framesPresented(), 0);  // the start-up frame is not one of the game's
    EXPECT_EQ(headless::windowTitle(), "quirp");
    drawLine(0, 0, 0, 0, 0xFFFFFF);
    presentFrame();
    EXPECT_EQ(headless::framesPresented(), 1);
    EXPECT_EQ(headless::lastFrame()[0], 0xFFFFFFu);
    EXPECT_EQ(pixel(0, 0), 0u);
}

TEST_F(FrameTest, DeadlinesFollowEachOtherAndLateFramesAreNotCaughtUp) {
    start();
    const double interval = 1000.0 / 60;
    presentFrame();
    EXPECT_NEAR(readTimerMs(), interval, 0.1);
    sleepMs(50);  // this frame is late: its deadline (2 intervals) has passed
    presentFrame();
    EXPECT_NEAR(readTimerMs(), 50 + interval, 0.1);
    presentFrame();  // the next deadline lies a whole interval on, not at once
    EXPECT_NEAR(readTimerMs(), 5 * interval, 0.1);
    presentFrame();
    EXPECT_NEAR(readTimerMs(), 6 * interval, 0.1);
}

TEST_F(FrameTest, TenThousandFramesTakeTheirVirtualTime) {
    start();
    for (int i = 0; i < 10000; ++i) presentFrame();
    EXPECT_NEAR(readTimerMs(), 10000 * 1000.0 / 60, 1);
}

TEST_F(FrameTest, FollowsTheFrameRateOfTheStartSettings) {
    runtimeStartSettings() = StartSettings{320, 240, 50, 0, 0, 1, 0};
    Text commandLine;
    startRuntime(0, 0, reserveStringBuffer(commandLine, 256), 0, "quirp");
    for (int i = 0; i < 50; ++i) presentFrame();
    EXPECT_NEAR(readTimerMs(), 1000, 0.5);
}

// The clear after a frame is put off while the next frame's first picture might hide it all; only
// an opaque, fully drawn picture over the whole viewport of the whole screen skips it.
struct FirstDrawCase {
    const char* name;
    int width, height;
    uint32_t hole;  // 0: every pixel drawn; else the key colour at (5, 5)
    double viewport, blend;
    uint32_t atCorner, atHole, atFar;  // expected at (0, 0), (5, 5) and (319, 239)
};

class FirstDraw : public RuntimeTest, public ::testing::WithParamInterface<FirstDrawCase> {};

TEST_P(FirstDraw, LeavesNothingOfTheLastFrameShowing) {
    const FirstDrawCase& c = GetParam();
    Image image(c.width, c.height, 0xFF336699);
    if (c.hole) image.at(5, 5) = c.hole;
    writeImage(path("cover.png"), image, FileKind::Rgb);
    start();
    ASSERT_EQ(loadSprite("cover.png", 1), 1);
    for (int frame = 0; frame < 2; ++frame) {  // both buffers of the surface hold a white frame
        for (int y = 0; y < 240; ++y) drawLine(0, y, 319, y, 0xFFFFFF);
        presentFrame();
    }
    if (c.viewport > 0) setViewport(c.viewport, c.viewport, 320, 240);
    setBlendMode(c.blend);
    drawSprite(1, 0, 0);
    setViewport(0, 0, 320, 240);
    EXPECT_EQ(pixel(0, 0), c.atCorner) << c.name;
    EXPECT_EQ(pixel(5, 5), c.atHole) << c.name;
    EXPECT_EQ(pixel(319, 239), c.atFar) << c.name;
    presentFrame();
    EXPECT_EQ(headless::lastFrame()[5 * 320 + 5], c.atHole) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstDraw,
    ::testing::Values(FirstDrawCase{"whole screen", 320, 240, 0, 0, 0, 0x336699, 0x336699, 0x336699},
                      FirstDrawCase{"larger than the screen", 400, 300, 0, 0, 0, 0x336699, 0x336699, 0x336699},
                      FirstDrawCase{"with a hole", 320, 240, 0xFFFF0080, 0, 0, 0x336699, 0, 0x336699},
                      FirstDrawCase{"smaller", 200, 240, 0, 0, 0, 0x336699, 0x336699, 0},
                      FirstDrawCase{"in a viewport", 320, 240, 0, 2, 0, 0, 0x336699, 0x336699},
                      FirstDrawCase{"translucent", 320, 240, 0, 0, -0.5, 0x1A334D, 0x1A334D, 0x1A334D}));

TEST_F(FrameTest, LastFrameStaysThePresentedOneWhileTheNextIsDrawn) {
    start();
    drawLine(0, 0, 0, 0, 0xFFFFFF);
    presentFrame();
    drawLine(0, 0, 0, 0, 0x00FF00);
    drawLine(1, 0, 1, 0, 0x00FF00);
    EXPECT_EQ(headless::lastFrame()[0], 0xFFFFFFu);
    EXPECT_EQ(headless::lastFrame()[1], 0u);
    EXPECT_EQ(pixel(0, 0), 0x00FF00u);
    // A run that ends in its frame hook keeps that frame, whatever is drawn after it.
    headless::stopAfterFrames(2);
    EXPECT_EQ(ended([] { presentFrame(); }), 0);
    drawLine(1, 0, 1, 0, 0xFF0000);
    EXPECT_EQ(headless::lastFrame()[1], 0x00FF00u);
}
