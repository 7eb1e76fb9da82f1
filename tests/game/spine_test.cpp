// The spine: array sizing, program entry, device choice, the frame loop, energy bar, display and volume.
#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// The surface is 320 pixels wide and stored row by row.
uint32_t pixelAt(int x, int y) { return headless::surfacePixels()[y * 320 + x]; }

class SpineTest : public GameTest {
protected:
    // A black surface with nothing drawn yet.
    void freshSurface() { presentFrame(); }
};

TEST_F(SpineTest, SizingFillsArraysAndHighscoreDefaults) {
    startGame();
    for (NumberArray* cells : {&cellX, &cellY, &cellLife, &cellHit, &cellKind, &maskX, &maskY, &cellUncovered,
                               &cellMasked}) {
        ASSERT_EQ(getArraySize(*cells, 0), 100);
        for (int i = 0; i < 100; ++i) EXPECT_EQ((*cells)[i], 0);
    }
    ASSERT_EQ(getArraySize(cellCovered, 0), 30);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(cellCovered[i], 0);
    // Only four defaults are named; slots 4 and 5 hold score 0 and empty names.
    const double scores[6] = {10, 20, 30, 40, 0, 0};
    const char* names[6] = {"Player 1", "Player 2", "Player 3", "Player 4", "", ""};
    ASSERT_EQ(getArraySize(highscoreScores, 0), 6);
    ASSERT_EQ(getArraySize(highscoreNames, 0), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(highscoreScores[i], scores[i]) << i;
        EXPECT_EQ(highscoreNames[i], names[i]) << i;
    }
    // Sizes bound the indices the game may use.
    EXPECT_EQ(headless::run([] { cellCovered[30] = 1; }), ErrorArrayIndex);
    EXPECT_EQ(headless::run([] { cellKind[100] = 1; }), ErrorArrayIndex);
}

TEST_F(SpineTest, StartValuesOfCursorEnergyAndVolume) {
    // These values are checked right after the fixture's SetUp, without startGame.
    EXPECT_EQ(cursorX, 10);
    EXPECT_EQ(cursorY, 10);
    EXPECT_EQ(energy, 300);
    EXPECT_EQ(volumeLevel, 5);
    EXPECT_EQ(gameState, 0);
    EXPECT_EQ(level, 0);
}

struct BarCase {
    double energy;
    uint32_t rgb;         // bar colour as the surface holds it
    double energyAfter;   // after the clamp
    // Only energy 0 changes the state, to 20; energy 1 and above keep 10.
    double stateAfter;
};

class EnergyBarTest : public SpineTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(EnergyBarTest, ColourLengthClampAndGameOver) {
    const BarCase c = GetParam();
    startGame();
    freshSurface();
    gameState = StatePlaying;
    energy = c.energy;
    drawEnergyBar();
    EXPECT_EQ(energy, c.energyAfter);
    EXPECT_EQ(gameState, c.stateAfter);
    // The line runs from x 5 to x = energy, either way.
    const int lo = std::min(5, int(c.energy)), hi = std::max(5, int(c.energy));
    for (int y = 182; y <= 185; ++y) {
        EXPECT_EQ(pixelAt(lo, y), c.rgb) << y;
        EXPECT_EQ(pixelAt(hi, y), c.rgb) << y;
        // Energy 0 puts lo at column 0, which has no left neighbour to check.
        if (lo > 0) {
            EXPECT_EQ(pixelAt(lo - 1, y), 0u) << y;
        }
        EXPECT_EQ(pixelAt(hi + 1, y), 0u) << y;
    }
    // The bar covers four rows, 182 to 185, so rows 181 and 186 stay black.
    EXPECT_EQ(pixelAt(5, 181), 0u);
    EXPECT_EQ(pixelAt(5, 186), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, EnergyBarTest,
    ::testing::Values(BarCase{99, 0xFF0000, 99, 10}, BarCase{100, 0xFFBE00, 100, 10},
                      BarCase{199, 0xFFBE00, 199, 10}, BarCase{200, 0x1EFF00, 200, 10},
                      BarCase{310, 0x1EFF00, 300, 10}, BarCase{1, 0xFF0000, 1, 10}, BarCase{0, 0xFF0000, 0, 20}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return "Energy" + std::to_string(int(info.param.energy)); });

TEST_F(SpineTest, NegativeEnergyDrawsRedLeftwardsAndEndsTheGame) {
    startGame();
    freshSurface();
    gameState = StatePlaying;
    energy = -20;
    drawEnergyBar();
    EXPECT_EQ(gameState, StateGameOver);
    // The line from 5 toward -20 is cut at the left edge, so columns 0 to 5 are red and column 6
    // is black.
    for (int x = 0; x <= 5; ++x) EXPECT_EQ(pixelAt(x, 183), 0xFF0000u) << x;
    EXPECT_EQ(pixelAt(6, 183), 0u);
}

TEST_F(SpineTest, ClampedEnergyDrawsTo300InTheNextFrame) {
    startGame();
    freshSurface();
    energy = 310;
    drawEnergyBar();
    // This frame is drawn from 310. The clamp shows only in the next frame, which stops at 300.
    EXPECT_EQ(pixelAt(310, 184), 0x1EFF00u);
    freshSurface();
    drawEnergyBar();
    EXPECT_EQ(pixelAt(300, 184), 0x1EFF00u);
    EXPECT_EQ(pixelAt(301, 184), 0u);
}

struct VolumeCase {
    const char* name;
    double startLevel, startVolume;
    bool down, up;
    int frames;
    double level, volume;
};

class VolumeKeysTest : public SpineTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeKeysTest, LevelAndVolume) {
    const VolumeCase c = GetParam();
    startGame();
    volumeLevel = c.startLevel;
    musicVolume = c.startVolume;
    headless::setKey(ScanPageDown, c.down);
    headless::setKey(ScanPageUp, c.up);
    // While a key is held, each call moves the level by one: four frames take 5 down to 1, and 30
    // frames stop at 11 or 0.
    for (int f = 0; f < c.frames; ++f) applyVolumeKeys();
    EXPECT_EQ(volumeLevel, c.level);
    EXPECT_EQ(musicVolume, c.volume);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VolumeKeysTest,
    ::testing::Values(VolumeCase{"FirstFrame", 5, 0, false, false, 1, 5, 0.4},
                      VolumeCase{"UpOneFrame", 5, 0.4, false, true, 1, 6, 0.5},
                      VolumeCase{"UpHeldLong", 5, 0.4, false, true, 30, 11, 1.0},
                      VolumeCase{"DownHeldLong", 5, 0.4, true, false, 30, 0, 0},
                      VolumeCase{"DownToLevelOne", 5, 0.4, true, false, 4, 1, 0},
                      VolumeCase{"BothHeld", 7, 0.6, true, true, 20, 7, 0.6},
                      VolumeCase{"UpAtTopKeepsVolume", 11, 0.75, false, true, 1, 11, 0.75},
                      VolumeCase{"DownAtZeroKeepsVolume", 0, 0.25, true, false, 1, 0, 0.25}),
    CaseName());

struct DeviceCase {
    const char* name;
    // All keys are held before the call. In table order Z, X, A, B, the last held key sets the
    // mode: Z with X gives X's 1, and X with A gives A's 0.
    std::vector<int> keys;
    double startMode, mode;
};

class DeviceChoiceTest : public SpineTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceChoiceTest, LastHeldKeyInTableOrderDecides) {
    const DeviceCase c = GetParam();
    startGame();
    // Starting in the other mode makes a skipped choice fail.
    inputMode = c.startMode;
    soundOn = 0;
    for (int key : c.keys) headless::setKey(key, true);
    const long framesBefore = headless::framesPresented();
    const double before = headless::virtualNowMs();
    runDeviceSelectAndSplash();
    EXPECT_EQ(inputMode, c.mode);
    EXPECT_EQ(gameState, StateMenus);
    // The start-up shows three frames and takes at least 4000 ms on the virtual clock.
    EXPECT_EQ(headless::framesPresented() - framesBefore, 3);
    EXPECT_GE(headless::virtualNowMs() - before, 4000);
    // The splash sound ignores the sound switch.
    EXPECT_EQ(soundLines(), std::vector<std::string>{"play 3 1 1"});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DeviceChoiceTest,
    ::testing::Values(DeviceCase{"Z", {ScanZ}, 1, 0}, DeviceCase{"X", {ScanX}, 0, 1}, DeviceCase{"A", {ScanA}, 1, 0},
                      DeviceCase{"B", {ScanB}, 0, 1}, DeviceCase{"ZAndX", {ScanZ, ScanX}, 0, 1},
                      DeviceCase{"XAndA", {ScanX, ScanA}, 1, 0}, DeviceCase{"AAndB", {ScanA, ScanB}, 0, 1},
                      DeviceCase{"ZXA", {ScanZ, ScanX, ScanA}, 1, 0}),
    CaseName());

TEST_F(SpineTest, MenuCountdownFollowsDifficulty) {
    // Difficulties 1, 2 and 3 set the countdown to 250, 400 and 600; 0 and 4 leave the preset 77
    // alone.
    const double cases[][2] = {{1, 250}, {2, 400}, {3, 600}, {0, 77}, {4, 77}};
    startGame();
    for (const auto& c : cases) {
        gameState = StateMenus;
        difficulty = c[0];
        // The countdown is preset on each pass, so a countdown that was never written shows as 77.
        countdown = 77;
        runFrame();
        EXPECT_EQ(countdown, c[1]) << "difficulty " << c[0];
    }
}

TEST_F(SpineTest, ModeStepsRunOnlyWhilePlaying) {
    startGame();
    gameState = StateMenus;
    // Time-attack mode is on but the state is menus, so no mode step runs, and timeAttackStarted
    // and level stay 0.
    modeTimeAttack = 1;
    runFrame();
    EXPECT_EQ(timeAttackStarted, 0);
    EXPECT_EQ(level, 0);
}

// The buttons come before the shortcuts in a frame, so the Menu shortcut has the last word on the state.
TEST_F(SpineTest, ButtonsComeBeforeShortcutsInAFrame) {
    startGame();
    gameState = StateMenus;
    menuScreen = ScreenHighscores;
    cursorX = 3;
    cursorY = 185;
    // Cursor, mouse, button and Z are all set for one frame. Two chimes show that two actions
    // fired, and the screen that results is the shortcut's.
    headless::setMouse(40, 220);
    headless::setButton(1, true);
    headless::setKey(ScanZ, true);
    runFrame();
    EXPECT_EQ(gameState, StateMenus);
    EXPECT_EQ(menuScreen, ScreenMainMenu);
    EXPECT_EQ(modeTimeAttack, 1);
    EXPECT_EQ(soundCount("play 2 1 1"), 2);
}

// Start-up key X held from the first frame picks the mouse; the program then runs menu frames.
const char* const kChooseMouse = "0 key 45 down\n3 key 45 up\n";

TEST_F(SpineTest, KeyHeldFromStartChoosesAtOnceAndMenusRun) {
    inputMode = 0;
    // Eight frames means three start-up frames, then menu frames.
    EXPECT_EQ(runProgram(kChooseMouse, 8), 0);
    EXPECT_EQ(inputMode, 1);
    EXPECT_EQ(gameState, StateMenus);
    EXPECT_EQ(headless::framesPresented(), 8);
}

TEST_F(SpineTest, FirstMenuFrameStartsMusicAtVolumePointFour) {
    EXPECT_EQ(runProgram(kChooseMouse, 4), 0);
    EXPECT_EQ(soundCount("music music.mp3"), 1);
    EXPECT_EQ(musicPlaying, 1);
    EXPECT_EQ(musicVolume, 0.4);
    // The fourth presented frame is the first menu frame: three start-up pictures come before it.
    ASSERT_FALSE(soundLines().empty());
    ASSERT_EQ(soundLines().back(), "music music.mp3");
    // Frame numbers start at 0, so 3 is the fourth presented frame.
    EXPECT_EQ(headless::soundCalls().back().frame, 3);
}

TEST_F(SpineTest, NoMusicWithSoundOff) {
    soundOn = 0;
    EXPECT_EQ(runProgram(kChooseMouse, 6), 0);
    EXPECT_EQ(soundCount("music music.mp3"), 0);
    EXPECT_EQ(musicPlaying, 0);
}

struct QuitCase {
    double soundOn;
    int chimes;
};

class QuitSequenceTest : public SpineTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitSequenceTest, ExitPresentsTheFrameThenChimesAndWaits) {
    const QuitCase c = GetParam();
    soundOn = c.soundOn;
    std::vector<double> presentedAt;
    // Records the virtual time of each presented frame, so the wait after the last one can be
    // measured.
    headless::setFrameHook([&](long) { presentedAt.push_back(headless::virtualNowMs()); });
    // The Exit button, clicked with the mouse after the 6th frame: the 7th frame is the last.
    const std::string script = std::string(kChooseMouse) + "5 mouse 250 210\n6 button 1 down\n";
    EXPECT_EQ(runProgram(script, 100), 0);
    EXPECT_EQ(gameState, StateQuit);
    EXPECT_EQ(headless::framesPresented(), 7);
    EXPECT_EQ(soundCount("play 2 1 1"), c.chimes);
    if (c.chimes) {
        ASSERT_FALSE(soundLines().empty());
        EXPECT_EQ(soundLines().back(), "play 2 1 1");
    }
    ASSERT_FALSE(presentedAt.empty());
    // The time from the last presented frame to the program's end must be at least 1500 ms and
    // under 1600, with or without the chime.
    const double held = headless::virtualNowMs() - presentedAt.back();
    EXPECT_GE(held, 1500);
    EXPECT_LT(held, 1600);
}

INSTANTIATE_TEST_SUITE_P(Sound, QuitSequenceTest, ::testing::Values(QuitCase{1, 1}, QuitCase{0, 0}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             return info.param.soundOn == 1 ? "SoundOn" : "SoundOff";
                         });

TEST_F(SpineTest, WaitSpinsOnTheTimer) {
    startGame();
    const double before = readTimerMs();
    // The wait spins on the virtual timer, and the measured time must fall between 250 and 300 ms.
    waitMilliseconds(250);
    EXPECT_GE(readTimerMs() - before, 250);
    EXPECT_LT(readTimerMs() - before, 300);
}

// The glyph goes where the chosen device points; compared with the same prints made by hand.
TEST_F(SpineTest, PointerGlyphFollowsInputMode) {
    struct {
        double mode;
        const char* glyph;
        double x, y;
    } cases[] = {{1, "X", 96, 116}, {0, "x", 140, 60}};
    startGame();
    mouseX = 100;
    mouseY = 120;
    cursorX = 140;
    cursorY = 60;
    // The countdown 250 is printed in font 1 at 270,187 in both modes, so the expected frame
    // prints it too.
    countdown = 250;
    for (const auto& c : cases) {
        inputMode = c.mode;
        freshSurface();
        drawHudCountdownAndPointer();
        const uint64_t drawn = headless::hashPixels(headless::surfacePixels());
        freshSurface();
        const uint64_t blank = headless::hashPixels(headless::surfacePixels());
        selectFont(1);
        printNumber(250, 270, 187);
        const uint64_t countdownOnly = headless::hashPixels(headless::surfacePixels());
        selectFont(2);
        printText(c.glyph, c.x, c.y);
        const uint64_t expected = headless::hashPixels(headless::surfacePixels());
        // These checks make sure the countdown and the glyph each draw something, so equal hashes
        // cannot come from empty drawing.
        EXPECT_NE(countdownOnly, blank);
        EXPECT_NE(expected, countdownOnly) << c.glyph;
        EXPECT_EQ(drawn, expected) << c.glyph;
    }
}

}  // namespace
