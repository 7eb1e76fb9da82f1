// The game's blocking waits and the device choice give the processor back between their polls
// (the back end's rest, counted by the headless back end), while frames of play never rest.
#include "game_fixture.h"

namespace {

class WaitingTest : public GameTest {};

TEST_F(WaitingTest, TimerWaitRestsOnTheTimerAndKeepsItsLength) {
    startGame();
    presentFrame();
    const double start = headless::virtualNowMs();
    waitMilliseconds(1500);
    const double waited = headless::virtualNowMs() - start;
    EXPECT_GE(waited, 1500);
    EXPECT_LT(waited, 1500.1);
    // Every 0.01 ms of virtual time is one read: all but the first reads of the wait rest.
    EXPECT_GT(headless::restsBetweenPolls(true), 100000);
    EXPECT_EQ(headless::restsBetweenPolls(false), 0);
}

TEST_F(WaitingTest, KeyWaitRestsAndStillSeesTheKeyAtOnce) {
    startGame();
    presentFrame();
    const int reads = 5000;
    for (int i = 0; i < reads; ++i) ASSERT_EQ(readKeyState(ScanX), 0);
    const long rested = headless::restsBetweenPolls(false);
    EXPECT_GT(rested, 0);
    EXPECT_LT(rested, reads);  // the first reads after a frame are the frame's own
    EXPECT_EQ(headless::restsBetweenPolls(true), 0);
    headless::setKey(ScanX, true);
    EXPECT_EQ(readKeyState(ScanX), 1);
    EXPECT_EQ(headless::restsBetweenPolls(false), rested + 1);
    // A presented frame starts the count again.
    presentFrame();
    for (int i = 0; i < 100; ++i) readKeyState(ScanX);
    readTimerMs();
    EXPECT_EQ(headless::restsBetweenPolls(false), rested + 1);
    EXPECT_EQ(headless::restsBetweenPolls(true), 0);
}

TEST_F(WaitingTest, FramesOfTheMenusNeverRest) {
    // The mouse is chosen in the first frame; splash, menus and the pages they lead to follow.
    ASSERT_EQ(runProgram("1 key 45 down\n2 key 45 up\n", 2000), 0);
    EXPECT_EQ(headless::framesPresented(), 2000);
    EXPECT_EQ(headless::restsBetweenPolls(false), 0);
    EXPECT_EQ(headless::restsBetweenPolls(true), 0);
}

}  // namespace
