// The four mode intros: one presented frame, fanfare, 4 s hold, the mode flags, the clock sound.
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// `name` names the test case, `show` runs the intro, `picture` is the sprite it must show and
// `clock` tells whether the second sound plays.
struct IntroCase {
    const char* name;
    void (*show)();
    double picture;
    double flags[4];  // time attack, lost & found, labyrinth, masquerade after the intro
    bool clock;
};

class IntroTest : public GameTest, public ::testing::WithParamInterface<IntroCase> {
protected:
    // SetUp itself captures no sounds, so the whole captured list can be compared exactly.
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        presentFrame();
        score = 125;
        countdown = 400;
        energy = 150;
        gameState = StatePlaying;
        // Flags an intro does not name must keep these.
        modeTimeAttack = modeLostFound = modeLabyrinth = modeMasquerade = 1;
    }
    void expectFlags(const IntroCase& c) {
        EXPECT_EQ(modeTimeAttack, c.flags[0]);
        EXPECT_EQ(modeLostFound, c.flags[1]);
        EXPECT_EQ(modeLabyrinth, c.flags[2]);
        EXPECT_EQ(modeMasquerade, c.flags[3]);
    }
};

TEST_P(IntroTest, PresentsOneFrameThenHoldsAndSetsFlags) {
    const IntroCase c = GetParam();
    const long frames = headless::framesPresented();
    const double before = headless::virtualNowMs();
    c.show();
    EXPECT_EQ(headless::framesPresented(), frames + 1);
    // The hold must be at least 4000 ms and less than 4100 ms of virtual time.
    const double held = headless::virtualNowMs() - before;
    EXPECT_GE(held, 4000);
    EXPECT_LT(held, 4100);
    expectFlags(c);
    // Slot 12 always plays first. Slot 11 follows for every intro except time attack.
    std::vector<std::string> expected{"play 12 1 1"};
    if (c.clock) expected.push_back("play 11 1 1");
    EXPECT_EQ(soundLines(), expected);
    EXPECT_EQ(gameState, StatePlaying);
}

TEST_P(IntroTest, FrameHoldsPictureHudAndBar) {
    const IntroCase c = GetParam();
    c.show();
    // The last presented frame is compared by hash with the same scene rebuilt on the surface.
    const uint64_t shown = headless::hashPixels(headless::lastFrame().data());
    // The same picture built by hand on a fresh surface.
    presentFrame();
    // The sprite goes at (10, 85), the score at (130, 218), "V3.2" in font 3 at (6, 60) and the
    // countdown at (270, 187). The bar is four one-pixel lines from x 5 to 150.
    drawSprite(c.picture, 10, 85);
    selectFont(1);
    printNumber(125, 130, 218);
    selectFont(3);
    printText("V3.2", 6, 60);
    selectFont(1);
    printNumber(400, 270, 187);
    for (int y = 182; y <= 185; ++y) drawLine(5, y, 150, y, 48895);
    EXPECT_EQ(shown, headless::hashPixels(headless::surfacePixels()));
}

TEST_P(IntroTest, SoundOffKeepsPictureWaitAndFlags) {
    const IntroCase c = GetParam();
    soundOn = 0;
    const double before = headless::virtualNowMs();
    c.show();
    EXPECT_GE(headless::virtualNowMs() - before, 4000);
    expectFlags(c);
    EXPECT_TRUE(headless::soundCalls().empty());
}

// With energy at 0 the state switches to StateGameOver, yet the intro still presents its frame,
// plays its sounds and sets its flags.
TEST_P(IntroTest, EnergyBelowOneEndsTheGameButTheIntroRunsOn) {
    const IntroCase c = GetParam();
    energy = 0;
    const long frames = headless::framesPresented();
    c.show();
    EXPECT_EQ(gameState, StateGameOver);
    EXPECT_EQ(headless::framesPresented(), frames + 1);
    expectFlags(c);
    EXPECT_EQ(soundCount("play 12 1 1"), 1);
    EXPECT_EQ(soundCount("play 11 1 1"), c.clock ? 1 : 0);
}

// The time attack intro clears only the lost & found flag. Each later intro clears the flags
// listed before its own and leaves the rest at 1.
INSTANTIATE_TEST_SUITE_P(
    Intros, IntroTest,
    ::testing::Values(IntroCase{"TimeAttack", showTimeAttackIntro, PictureTimeAttackIntro, {1, 0, 1, 1}, false},
                      IntroCase{"LostFound", showLostFoundIntro, PictureLostFoundIntro, {0, 1, 1, 1}, true},
                      IntroCase{"Labyrinth", showLabyrinthIntro, PictureLabyrinthIntro, {0, 0, 1, 1}, true},
                      IntroCase{"Masquerade", showMasqueradeIntro, PictureMasqueradeIntro, {0, 0, 0, 1}, true}),
    CaseName());

}  // namespace
