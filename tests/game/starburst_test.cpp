// Star bursts: spawning, movement, fading by the shared timer, and expiry of whole bursts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// Fixture for the star-burst tests. Each test starts from a started game and one presented frame,
// so every test begins with a black surface and the game's start values.
class StarBurstTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        presentFrame();
    }
    // A burst as a caller starts it, then pinned: star 0 rests at (x, 100), star 1 at (x + 60, 100),
    // the other 38 rest off screen, so one pixel tells the opacity of a frame.
    void spawnPinned(double x) {
        // A spawn while a burst is active adds nothing (see SpawnWhileActiveDoesNothing), so the
        // flag is cleared first. This lets a test stack a second burst on top of a live one.
        burstActive = 0;
        burstTimer = 1200;
        // New stars go on the end of the array, so this burst owns indices first through first +
        // 39. A second call therefore pins its own 40 stars and leaves an earlier burst's stars
        // alone.
        const double first = getArraySize(stars, 0);
        spawnStarBurst();
        // The positions and speeds drawn by the spawn are overwritten. With angles 90 and 0 a star
        // stays where it is placed, so only the two stars placed next can reach the probe area.
        for (double i = first; i < first + 40; i = i + 1) stars[i] = StarParticle{-1000, -1000, 90, 0, 2, 2};
        stars[first] = StarParticle{x, 100, 90, 0, 2, 2};
        stars[first + 1] = StarParticle{x + 60, 100, 90, 0, 2, 2};
    }
    // One star-burst step on a black surface; returns the brightest channel at the probe.
    int frameAndProbe(int probeX, int probeY) {
        // The pixel is read before presentFrame, because presenting starts the next frame's
        // surface. Taking the brightest of the three channels makes the check independent of the
        // star's colour.
        drawStarBurst();
        const uint32_t p = headless::surfacePixels()[probeY * 320 + probeX];
        presentFrame();
        return std::max({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
    }
    // Where the star picture drawn opaque at (x, 100) is brightest, and that brightness.
    void findProbe(double x) {
        // Draws the star picture at full opacity once. It then scans the 40 by 40 box below and to
        // the right of (x, 100), clipped at the 320-pixel width, to find a pixel whose later
        // brightness shows the burst's opacity.
        drawSprite(28, x, 100);
        const uint32_t* s = headless::surfacePixels();
        brightest = 0;
        for (int y = 100; y < 140; ++y)
            for (int px = int(x); px < int(x) + 40 && px < 320; ++px) {
                const uint32_t p = s[y * 320 + px];
                const int v = std::max({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
                if (v > brightest) { brightest = v; probeX = px; probeY = y; }
            }
        presentFrame();
        // In a helper, ASSERT only returns from the helper, so a dark picture is reported but the
        // calling test still runs.
        ASSERT_GT(brightest, 100) << "star picture too dark to probe";
    }
    // Counts star-burst steps until the array is empty. If it never empties, the result equals
    // limit, so a stuck burst fails the comparison instead of looping forever.
    int frameCountUntilEmpty(int limit) {
        int n = 0;
        while (getArraySize(stars, 0) > 0 && n < limit) {
            drawStarBurst();
            presentFrame();
            ++n;
        }
        return n;
    }
    // Set by findProbe, and read by the tests that call it.
    int brightest = 0, probeX = 0, probeY = 0;
};

// The probe pixel must follow the opacity table within 3 levels. For example, at brightest 200,
// frame 22 expects 180 and frame 25 expects 100. All 40 stars survive frames 1 to 29, and frame 30
// removes them and resets the timer and active flag.
TEST_F(StarBurstTest, LoneBurstFadesByTheLadderAndLivesThirtyFrames) {
    const double opacity[30] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                1, 1, 1, 1, 1, 1, 0.9, 0.8, 1, 0.5, 0.4, 1, 0.2, 0.2, 1};
    findProbe(100);
    spawnPinned(100);
    for (int k = 1; k <= 30; ++k) {
        const int seen = frameAndProbe(probeX, probeY);
        EXPECT_NEAR(seen, brightest * opacity[k - 1], 3) << "frame " << k;
        EXPECT_EQ(getArraySize(stars, 0), k < 30 ? 40 : 0) << "frame " << k;
    }
    EXPECT_EQ(burstTimer, 1200);
    EXPECT_EQ(burstActive, 0);
}

// The second burst is spawned after 5 steps of the first. After 15 more steps one burst is
// removed, and the one left is the burst pinned at x 100. It then lives a full 30 frames, so the
// total is 5 + 15 + 30 = 50.
TEST_F(StarBurstTest, SecondBurstRestartsTheTimerAndGoesFirst) {
    spawnPinned(100);
    for (int k = 0; k < 5; ++k) frameAndProbe(0, 0);
    spawnPinned(200);
    int frames = 0;
    while (getArraySize(stars, 0) == 80) {
        frameAndProbe(0, 0);
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    ASSERT_EQ(getArraySize(stars, 0), 40);
    EXPECT_EQ(stars[0].x, 100);  // the older burst is the one left
    EXPECT_EQ(burstTimer, 1200);
    EXPECT_EQ(5 + 15 + frameCountUntilEmpty(100), 50);
}

// Both bursts are spawned before any step. They share the array for 15 steps, and the remaining 40
// stars then take 30 more, giving 45.
TEST_F(StarBurstTest, TwoSpawnsInOneFrameLastFifteenAndFortyFive) {
    spawnPinned(100);
    spawnPinned(200);
    EXPECT_EQ(getArraySize(stars, 0), 80);
    EXPECT_EQ(burstTimer, 1200);
    int frames = 0;
    while (getArraySize(stars, 0) == 80) {
        frameAndProbe(0, 0);
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(15 + frameCountUntilEmpty(100), 45);
}

// Three normal steps run first, so the burst is mid-life. With the timer at 0, a single draw shows
// only star 0, at a tenth of full brightness. It also empties the array and restores the timer and
// flag.
TEST_F(StarBurstTest, GameOverLeavesOneFaintStar) {
    findProbe(100);
    spawnPinned(100);
    for (int k = 0; k < 3; ++k) frameAndProbe(0, 0);
    burstTimer = 0;  // as game over does
    drawStarBurst();
    const uint32_t* s = headless::surfacePixels();
    const uint32_t first = s[probeY * 320 + probeX];
    const int seen = std::max({int(first >> 16 & 255), int(first >> 8 & 255), int(first & 255)});
    EXPECT_NEAR(seen, brightest * 0.1, 3);
    EXPECT_EQ(s[probeY * 320 + probeX + 60], 0u);  // the second star is not drawn
    EXPECT_EQ(getArraySize(stars, 0), 0);
    EXPECT_EQ(burstTimer, 1200);
    EXPECT_EQ(burstActive, 0);
}

// With two bursts and the timer at 0, one draw removes the older burst. The younger one (x 200) is
// left with the timer at 1160, which is 1200 less 40. It empties 29 steps later, one fewer than a
// lone burst's 30.
TEST_F(StarBurstTest, GameOverWithTwoBurstsKeepsTheYounger) {
    spawnPinned(100);
    frameAndProbe(0, 0);
    spawnPinned(200);
    frameAndProbe(0, 0);
    burstTimer = 0;
    drawStarBurst();
    presentFrame();
    ASSERT_EQ(getArraySize(stars, 0), 40);
    EXPECT_EQ(stars[0].x, 200);
    EXPECT_EQ(burstTimer, 1160);
    EXPECT_EQ(frameCountUntilEmpty(100), 29);
}

TEST_F(StarBurstTest, EachStarDrawsBothAnglesThenBothSpeeds) {
    // Both passes use seed 5, so replaying the draws in the order angleX, angleY, speedX, speedY
    // for each star must reproduce the spawn exactly. Speeds below 2 are raised to 2, as the spawn
    // does.
    restartSeeded(5);
    std::vector<StarParticle> predicted(40);
    for (StarParticle& s : predicted) {
        s.angleX = randomInt(359);
        s.angleY = randomInt(359);
        s.speedX = std::max(2.0, randomInt(6));
        s.speedY = std::max(2.0, randomInt(6));
    }
    restartSeeded(5);
    burstActive = 0;
    spawnStarBurst();
    ASSERT_EQ(getArraySize(stars, 0), 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(stars[i].angleX, predicted[i].angleX) << i;
        EXPECT_EQ(stars[i].angleY, predicted[i].angleY) << i;
        EXPECT_EQ(stars[i].speedX, predicted[i].speedX) << i;
        EXPECT_EQ(stars[i].speedY, predicted[i].speedY) << i;
    }
}

TEST_F(StarBurstTest, SpawnWhileActiveDoesNothing) {
    spawnPinned(100);
    spawnStarBurst();
    EXPECT_EQ(getArraySize(stars, 0), 40);
}

TEST_F(StarBurstTest, StarsMoveBeforeTheyAreDrawnAndLeaveTheScreenFreely) {
    spawnPinned(100);
    // The first of the six steps already moves the star. After k steps the position is (10 - 3k,
    // 100 + 4k), so by step 6 x is -8: stars are not clamped to the screen.
    stars[0] = StarParticle{10, 100, 0, 270, 3, 4};  // left 3 and down 4 per frame
    for (int k = 1; k <= 6; ++k) {
        frameAndProbe(0, 0);
        EXPECT_NEAR(stars[0].x, 10 - 3 * k, 1e-9);
        EXPECT_NEAR(stars[0].y, 100 + 4 * k, 1e-9);
    }
    EXPECT_LT(stars[0].x, 0);
}

// inputMode selects the device, and x, y give the point where every star should start.
struct OriginCase {
    double inputMode, x, y;
};

class StarOriginTest : public StarBurstTest, public ::testing::WithParamInterface<OriginCase> {};

// Both pointers are placed apart, so the stars' start point shows which one was used. Ten spawns
// (the flag cleared before each) give 400 stars, enough draws to see both speed extremes, 2 and 6.
// Angles must be whole numbers from 0 to 359.
TEST_P(StarOriginTest, AllFortyStartAtThePointerOfTheChosenDevice) {
    const OriginCase c = GetParam();
    inputMode = c.inputMode;
    mouseX = 50;
    mouseY = 60;
    cursorX = 200;
    cursorY = 150;
    for (int burst = 0; burst < 10; ++burst) {
        burstActive = 0;
        spawnStarBurst();
    }
    ASSERT_EQ(getArraySize(stars, 0), 400);
    EXPECT_EQ(burstActive, 1);
    EXPECT_EQ(burstTimer, 1200);
    bool sawSpeedTwo = false, sawSpeedSix = false;
    for (double i = 0; i < 400; i = i + 1) {
        const StarParticle& s = stars[i];
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_TRUE(s.angleX >= 0 && s.angleX <= 359 && s.angleX == std::floor(s.angleX));
        EXPECT_TRUE(s.angleY >= 0 && s.angleY <= 359 && s.angleY == std::floor(s.angleY));
        EXPECT_TRUE(s.speedX >= 2 && s.speedX <= 6);
        EXPECT_TRUE(s.speedY >= 2 && s.speedY <= 6);
        sawSpeedTwo = sawSpeedTwo || s.speedX == 2;
        sawSpeedSix = sawSpeedSix || s.speedX == 6;
    }
    EXPECT_TRUE(sawSpeedTwo && sawSpeedSix);
}

// Mode 1 starts stars at the mouse (50, 60); mode 0 starts them at the cursor (200, 150).
INSTANTIATE_TEST_SUITE_P(Devices, StarOriginTest,
                         ::testing::Values(OriginCase{1, 50, 60}, OriginCase{0, 200, 150}),
                         [](const ::testing::TestParamInfo<OriginCase>& info) {
                             return info.param.inputMode == 1 ? "Mouse" : "Cursor";
                         });

}  // namespace
