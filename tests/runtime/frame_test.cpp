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
                         ::testing::Values(EndKeysCase{{1}, 0}, EndKeysCase{{56, 62}, 0}, EndKeysCase{{56}, -1},
                                           EndKeysCase{{62}, -1}, EndKeysCase{{44, 57}, -1}));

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
