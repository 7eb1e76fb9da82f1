// The game-over step: who qualifies, the refill and resets, the banner frames, and what it keeps.
#include "tests/game/game_fixture.h"

namespace {

// The assets are loaded and the game sits at game over with no energy. Level 4 makes the reset to
// level 1 visible.
class GameOverTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        gameState = StateGameOver;
        energy = 0;
        level = 4;
    }
    // Runs the step and returns the number of banner frames it presented.
    long step() {
        const long before = headless::framesPresented();
        EXPECT_EQ(headless::run([] { runGameOverStep(); }), 0);
        return headless::framesPresented() - before;
    }
};

// The inputs are the score and the lowestHighscore threshold. The expected results are menuScreen,
// the threshold afterwards and the number of banner frames presented.
struct QualifyCase {
    double score, threshold;
    double screen, thresholdAfter;
    long bannerFrames;
};

// A score equal to the threshold qualifies, as in 100 against 100 or 0 against 0. A qualifying
// score raises the threshold to itself, as 150 does. 616 banner frames are k = 0 to 615, which
// moves the banner from x 330 to x -900.
const QualifyCase qualifyCases[] = {
    {100, 100, 6, 100, 616},
    {99, 100, 1, 100, 0},
    {150, 100, 6, 150, 616},
    {0, 0, 6, 0, 616},
    {0, 1, 1, 1, 0},
};

TEST_F(GameOverTest, ScoreReachingTheThresholdGetsTheBannerAndTheNameEntry) {
    for (const QualifyCase& c : qualifyCases) {
        SCOPED_TRACE(c.score);
        score = c.score;
        lowestHighscore = c.threshold;
        // Each step leaves the state at StateMenus, so every case has to put it back to game over.
        gameState = StateGameOver;
        EXPECT_EQ(step(), c.bannerFrames);
        EXPECT_EQ(menuScreen, c.screen);
        EXPECT_EQ(lowestHighscore, c.thresholdAfter);
        EXPECT_EQ(gameState, StateMenus);
    }
}

// The threshold decides, not the table. After 120 qualifies, 100 no longer qualifies even though
// row 0 holds only 10.
TEST_F(GameOverTest, AfterAQualifyingGameTheNextMustReachThatScore) {
    highscoreScores[0] = 10;
    lowestHighscore = 10;
    score = 120;
    step();
    EXPECT_EQ(lowestHighscore, 120);
    score = 100;
    gameState = StateGameOver;
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(menuScreen, ScreenMainMenu);
    EXPECT_EQ(lowestHighscore, 120);
}

TEST_F(GameOverTest, RefillsAndResetsButKeepsTheTurn) {
    for (int i = 0; i < 100; ++i) {
        cellX[i] = cellY[i] = -5;
        cellLife[i] = 250;
        cellHit[i] = 1;
        cellKind[i] = 1 + i % 8;
    }
    modeTimeAttack = 1;
    timeAttackStarted = 1;
    modeLabyrinth = 1;
    labyrinthStarted = 1;
    burstTimer = 900;
    burstActive = 1;
    countdownTick = 7;
    missTimer = 33;
    score = 5;
    lowestHighscore = 6;
    // A score of 5 is below the threshold of 6, so no banner runs.
    step();
    // The step refills energy to 300, resets the level to 1 and zeroes burstTimer. It keeps
    // burstActive, the score, countdownTick, missTimer and every mode flag.
    EXPECT_EQ(energy, 300);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(burstTimer, 0);
    EXPECT_EQ(burstActive, 1);
    EXPECT_EQ(score, 5);
    EXPECT_EQ(countdownTick, 7);
    EXPECT_EQ(missTimer, 33);
    EXPECT_EQ(timeAttackStarted, 1);
    EXPECT_EQ(modeLabyrinth, 1);
    EXPECT_EQ(labyrinthStarted, 1);
    EXPECT_EQ(modeTimeAttack, 1);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // The first 30 cells are laid out in a 10-column grid with 30 px spacing from (15, 90);
        // for example, cell 23 goes to (105, 150). Later cells keep their x. Every cell's life and
        // hit are cleared, and its kind is kept.
        if (i < 30) {
            EXPECT_EQ(cellX[i], 15 + 30 * (i % 10));
            EXPECT_EQ(cellY[i], 90 + 30 * (i / 10));
        } else {
            EXPECT_EQ(cellX[i], -5);
        }
        EXPECT_EQ(cellLife[i], 0);
        EXPECT_EQ(cellHit[i], 0);
        EXPECT_EQ(cellKind[i], 1 + i % 8);
    }
}

TEST_F(GameOverTest, CountdownComesFromTheFirstLevelOfTheDifficulty) {
    // These are the level-1 countdowns of difficulties 1 to 3. A score of 0 against a threshold of
    // 1 skips the banner.
    const double countdowns[] = {250, 400, 600};
    for (int d = 1; d <= 3; ++d) {
        difficulty = d;
        countdown = -3;
        score = 0;
        lowestHighscore = 1;
        step();
        EXPECT_EQ(countdown, countdowns[d - 1]);
    }
}

TEST_F(GameOverTest, BuzzWaitThenCheerWhetherOrNotTheScoreQualifies) {
    score = 1;
    lowestHighscore = 2;
    size_t sounds = headless::soundCalls().size();
    const double before = headless::virtualNowMs();
    step();
    // At least 500 ms of virtual time must pass between the buzz and the cheer.
    EXPECT_GE(headless::virtualNowMs() - before, 500);
    EXPECT_EQ(soundsSince(sounds), (std::vector<int>{SoundBuzz, SoundCheer}));
    gameState = StateGameOver;
    // A score equal to the threshold of 2 now qualifies, and the same two sounds follow.
    score = 2;
    sounds = headless::soundCalls().size();
    step();
    EXPECT_EQ(soundsSince(sounds), (std::vector<int>{SoundBuzz, SoundCheer}));
    soundOn = 0;
    gameState = StateGameOver;
    sounds = headless::soundCalls().size();
    step();
    EXPECT_TRUE(soundsSince(sounds).empty());
}

TEST_F(GameOverTest, WithoutTheBannerTheFrameHoldsTheGameOverPicture) {
    score = 1;
    lowestHighscore = 2;
    presentFrame();
    step();
    const Picture drawn = surfacePicture();
    // The reference is sprite 5 at (10, 85) drawn on the surface that presentFrame leaves.
    presentFrame();
    drawSprite(5, 10, 85);
    EXPECT_EQ(drawn, surfacePicture());
}

// Banner frame k holds the background, the banner at x = 330 - 2k shown only through its window
// of 308 x 94 at (7, 83), and the two numbers below the window. The first frame shows no banner
// yet, so the game-over picture drawn before it is covered.
TEST_F(GameOverTest, BannerFramesShowTheBannerInItsWindowWithTheScoreAndTheNewCountdown) {
    difficulty = 2;
    countdown = 7;
    score = 4321;
    lowestHighscore = 4321;
    // These frames give x = 330, 130, -270 and -900. At k = 0 the banner's left edge, 337, is
    // beyond the 320-pixel screen.
    const long shownFrames[] = {0, 100, 300, 615};
    std::vector<Picture> frames;
    long presented = 0;
    // The hook is set just before the step, so `presented` counts banner frames from 0.
    headless::setFrameHook([&](long) {
        for (long k : shownFrames)
            if (presented == k) frames.push_back(headless::lastFrame());
        ++presented;
    });
    step();
    // The hook is cleared because the presentFrame calls in the loop below would otherwise fire it
    // and change `frames` and `presented`.
    headless::setFrameHook(nullptr);
    ASSERT_EQ(presented, 616);
    ASSERT_EQ(frames.size(), std::size(shownFrames));
    for (size_t n = 0; n < frames.size(); ++n) {
        const double x = 330 - 2 * shownFrames[n];
        SCOPED_TRACE(x);
        presentFrame();
        drawSprite(PictureBackground, 0, 0);
        selectFont(1);
        printNumber(4321, 130, 218);
        // 400 is the level-1 countdown of difficulty 2, replacing the 7 set above.
        printNumber(400, 270, 187);
        Picture expected = surfacePicture();
        drawSprite(21, 7 + x, 83);
        const Picture withBanner = surfacePicture();
        // Only the window, x 7 to 314 and y 83 to 176, takes pixels from the picture with the
        // banner.
        for (int y = 83; y < 177; ++y)
            for (int px = 7; px < 315; ++px) expected[y * 320 + px] = withBanner[y * 320 + px];
        EXPECT_EQ(frames[n], expected);
    }
    EXPECT_NE(frames[1], frames[0]);
}

TEST_F(GameOverTest, BurstAliveAtGameOverEndsInThatFrame) {
    mouseX = mouseY = 150;
    burstActive = 0;
    // With burstActive at 0, the burst spawns 40 stars around the mouse.
    spawnStarBurst();
    ASSERT_EQ(getArraySize(stars, 0), 40);
    gameState = StatePlaying;
    score = 1;
    lowestHighscore = 2;
    // With energy at 0 from SetUp and a score that does not qualify, this one frame runs the whole
    // game-over step.
    ASSERT_EQ(headless::run([] { runFrame(); }), 0);
    EXPECT_EQ(gameState, StateMenus);
    EXPECT_EQ(getArraySize(stars, 0), 0);
    EXPECT_EQ(burstActive, 0);
}

}  // namespace
