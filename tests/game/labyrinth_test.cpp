// Labyrinth: set-up, aiming, the ball's walk, and the failure and exit tests on small fixture mazes.
#include <algorithm>
#include <filesystem>

#include "tests/game/game_fixture.h"

namespace {

// Fixture for the labyrinth frame. SetUp writes a 10x10 ball bitmap whose single rectangle spans
// the whole picture, loads it into sprite 27, loads an open maze and leaves the game playing in
// labyrinth mode. Frames run only through frame(), which calls runLabyrinthFrame directly.
class LabyrinthTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        folder = scratchFolder();
        writeBmp((folder / "ball.bmp").string(), 10, 10, {{0, 0, 9, 9}});
        loadSprite((folder / "ball.bmp").string(), 27);
        // No walls, so a turn fails only by countdown unless a test loads its own maze with
        // useMaze.
        useMaze({});
        gameState = StatePlaying;
        modeLabyrinth = 1;
    }
    // The same maze for all three maze slots, so the turn's random maze does not matter.
    void useMaze(const std::vector<PixelRect>& walls) {
        // Mazes are 300x140. The tests place maze pixel (mx, my) at screen (mx + 10, my + 85); for
        // example, the wall corner (255, 55) lands at (265, 140).
        const std::string file = (folder / "maze.bmp").string();
        writeBmp(file, 300, 140, walls);
        for (double slot : {PictureMaze0, PictureMaze1, PictureMaze2}) loadSprite(file, slot);
    }
    // The ASSERT fails the test but returns only from this helper. The caller keeps running, so
    // later expectations still report.
    void frame() { ASSERT_EQ(headless::run([] { runLabyrinthFrame(); }), 0); }
    // Clearing labyrinthStarted makes the next frame the set-up frame. The ticks get known values,
    // so step timing counts from that frame. The button is released so the set-up frame does not
    // aim.
    void setUpTurn() {
        labyrinthStarted = 0;
        countdownTick = 1;
        stepTick = 0;
        mouseButton1 = 0;
        frame();
    }
    // A running turn with the ball resting at (x, y).
    void placeBall(double x, double y) {
        // The target equals the position, so the ball stays put for the frame. countdownTick 1
        // keeps countdown at 50 through the next frame, as the exit test checks.
        labyrinthStarted = 1;
        modeLabyrinth = 1;
        modeMasquerade = 0;
        ballX = ballTargetX = x;
        ballY = ballTargetY = y;
        stepTick = 1;
        countdownTick = 1;
        countdown = 50;
        mouseButton1 = 0;
    }
    // After the hand-over, masquerade mode is on but not started, so the next masquerade frame
    // runs its set-up.
    void expectHandedOverToMasquerade() {
        EXPECT_EQ(timeAttackStarted, 0);
        EXPECT_EQ(lostFoundStarted, 0);
        EXPECT_EQ(modeLostFound, 0);
        EXPECT_EQ(modeLabyrinth, 0);
        EXPECT_EQ(labyrinthStarted, 0);
        EXPECT_EQ(masqueradeStarted, 0);
        EXPECT_EQ(modeMasquerade, 1);
    }
    std::filesystem::path folder;
};

// Each of 40 set-up frames must put the ball at (10, 100), aim it 50 px right and pin both the
// pointer and the target to (60, 100), wherever the mouse was. The countdown depends on the maze
// the frame picked.
TEST_F(LabyrinthTest, SetUpPlacesBallPinsPointerAndPicksMazeCountdown) {
    // Indexed by mazeIndex: maze 0 gives 250, maze 1 gives 120, maze 2 gives 200.
    const double countdownOfMaze[3] = {250, 120, 200};
    bool seen[3] = {};
    for (int turn = 0; turn < 40; ++turn) {
        mouseX = 200;
        mouseY = 200;
        stepTick = 1;
        labyrinthStarted = 0;
        countdownTick = 1;
        frame();
        EXPECT_EQ(ballX, 10);
        EXPECT_EQ(ballY, 100);
        EXPECT_EQ(ballTargetX, 60);
        EXPECT_EQ(ballTargetY, 100);
        EXPECT_EQ(mouseX, 60);
        EXPECT_EQ(mouseY, 100);
        EXPECT_EQ(labyrinthStarted, 1);
        EXPECT_EQ(modeLabyrinth, 1);
        ASSERT_GE(mazeIndex, 0);
        ASSERT_LE(mazeIndex, 2);
        EXPECT_EQ(countdown, countdownOfMaze[int(mazeIndex)]);
        seen[int(mazeIndex)] = true;
    }
    // The maze choice must reach all three indices within the 40 set-up frames.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// The pointer is pinned before the button is read. The aim therefore goes to one pixel above (60,
// 100), not to the mouse's (250, 170).
TEST_F(LabyrinthTest, ButtonHeldInTheSetUpFrameAimsAtThePinnedPointer) {
    inputMode = 1;
    mouseX = 250;
    mouseY = 170;
    mouseButton1 = 1;
    labyrinthStarted = 0;
    frame();
    EXPECT_EQ(ballTargetX, 60);
    EXPECT_EQ(ballTargetY, 99);
}

// With no input, the ball moves one pixel every fourth frame and stops at the start target. Frame
// 5 has made (5 - 1) / 4 = 1 step (x 11); frames 201 to 260 all show x 60 after 50 steps.
TEST_F(LabyrinthTest, UnattendedBallWalksFiftyStepsToTheStartTarget) {
    setUpTurn();
    // Frame n (the set-up frame is 1) has made (n - 1) / 4 steps.
    for (int n = 2; n <= 260; ++n) {
        frame();
        ASSERT_EQ(ballX, 10 + std::min(50, (n - 1) / 4)) << "frame " << n;
        ASSERT_EQ(ballY, 100);
        ASSERT_EQ(modeLabyrinth, 1);
    }
}

// One aiming input. key 0 means mouse button 1; any other value is a scan code held through the
// frames.
struct AimCase {
    const char* name;
    double inputMode;
    int key;  // 0: mouse button 1
    double mouseX, mouseY, cursorX, cursorY;
    double targetX, targetY;
};

// inputMode picks the pointer, whichever input fires. Mode 1 aims at the mouse even for Space, and
// mode 0 aims at the cursor even for the button. The target is the pointer moved one pixel up; it
// is not clipped to the maze, so (5, 5) gives (5, 4).
const AimCase aimCases[] = {
    {"mouse mode, button", 1, 0, 200, 150, 5, 5, 200, 149},
    {"cursor mode, Z", 0, ScanZ, 5, 5, 100, 50, 100, 49},
    {"cursor mode, button", 0, 0, 5, 5, 30, 40, 30, 39},
    {"mouse mode, Space, outside the maze", 1, ScanSpace, 5, 5, 100, 50, 5, 4},
};

TEST_F(LabyrinthTest, ActivateInputAimsOneAboveThePointerOfTheChosenMode) {
    for (const AimCase& c : aimCases) {
        SCOPED_TRACE(c.name);
        setUpTurn();
        inputMode = c.inputMode;
        const size_t before = headless::soundCalls().size();
        // The input is held for three frames, and each held frame plays one SoundQuirp2, giving
        // the count of 3 checked below.
        for (int held = 0; held < 3; ++held) {
            mouseX = c.mouseX;
            mouseY = c.mouseY;
            cursorX = c.cursorX;
            cursorY = c.cursorY;
            if (c.key == 0) mouseButton1 = 1;
            else headless::setKey(c.key, true);
            frame();
        }
        mouseButton1 = 0;
        if (c.key != 0) headless::setKey(c.key, false);
        // Both pointers move away after release. A target that still followed them would end at
        // (7, 6).
        mouseX = mouseY = cursorX = cursorY = 7;
        frame();  // released: the target stays
        EXPECT_EQ(ballTargetX, c.targetX);
        EXPECT_EQ(ballTargetY, c.targetY);
        EXPECT_EQ(countOf(soundsSince(before), SoundQuirp2), 3);
    }
}

struct ExitCase {
    double x, y;
    bool exits;
};

// The exit needs x > 270 and y > 145. (271, 146) exits, while (270, 146) and (271, 145) do not. An
// exit scores 250, adds 25 energy, cheers, waits at least 2500 ms of virtual time and hands over.
// It never moves the ball or touches the countdown.
TEST_F(LabyrinthTest, ExitNeedsBothCoordinatesStrictlyPastTheLine) {
    const ExitCase cases[] = {{270, 146, false}, {271, 146, true}, {271, 145, false}, {290, 160, true}};
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        placeBall(c.x, c.y);
        score = 0;
        energy = 100;
        const size_t before = headless::soundCalls().size();
        const double start = headless::virtualNowMs();
        frame();
        EXPECT_EQ(ballX, c.x);
        EXPECT_EQ(ballY, c.y);
        EXPECT_EQ(countdown, 50);
        if (c.exits) {
            EXPECT_EQ(score, 250);
            EXPECT_EQ(energy, 125);
            EXPECT_EQ(soundsSince(before), std::vector<int>{SoundCheer});
            EXPECT_GE(headless::virtualNowMs() - start, 2500);
            expectHandedOverToMasquerade();
        } else {
            EXPECT_EQ(score, 0);
            EXPECT_EQ(energy, 100);
            EXPECT_EQ(labyrinthStarted, 1);
            EXPECT_EQ(modeMasquerade, 0);
        }
    }
}

// The ball sits at (271, 146), which would exit in an open maze. A wall under it makes the frame a
// failure instead: no score, 25 energy lost, a buzz, and the time-attack flags cleared too.
TEST_F(LabyrinthTest, WallAtTheExitIsAFailure) {
    useMaze({{255, 55, 299, 75}});  // screen x 265..309, y 140..160
    placeBall(271, 146);
    modeTimeAttack = 1;
    timeAttackStarted = 1;
    score = 0;
    energy = 100;
    const size_t before = headless::soundCalls().size();
    frame();
    EXPECT_EQ(score, 0);
    EXPECT_EQ(energy, 75);
    // Both failure paths, wall and countdown, reset countdown to 999.
    EXPECT_EQ(countdown, 999);
    EXPECT_EQ(soundsSince(before), std::vector<int>{SoundPenaltyBuzz});
    EXPECT_EQ(modeTimeAttack, 0);
    expectHandedOverToMasquerade();
}

// The ball walks right from x 10 and fails on the first step that puts a picture pixel on the
// wall. At ballX 31, its rightmost column (31 + 9) touches x 40. lastX 30 shows each step moves
// one pixel.
TEST_F(LabyrinthTest, BallFailsOnItsFirstPixelOnAWall) {
    useMaze({{30, 0, 35, 40}});  // screen x 40..45 across the start row
    setUpTurn();
    energy = 200;
    double lastX = ballX;
    for (int n = 0; n < 200 && modeLabyrinth == 1; ++n) {
        lastX = ballX;
        frame();
    }
    EXPECT_EQ(modeLabyrinth, 0);
    EXPECT_EQ(ballX, 31);  // the 10-pixel ball's right column reaches x 40
    EXPECT_EQ(lastX, 30);
    EXPECT_EQ(energy, 175);
    EXPECT_EQ(countdown, 999);
}

// Each maze index draws and tests its own picture: a wall in one maze leaves the other two open.
TEST_F(LabyrinthTest, EachMazeIndexDrawsAndTestsItsOwnPicture) {
    // The walled maze's wall covers screen x 100..110, y 90..110, so a ball at (100, 100) overlaps
    // it. Only the slot holding that maze should draw the wall and fail the turn.
    const double slots[3] = {PictureMaze0, PictureMaze1, PictureMaze2};
    const std::string walled = (folder / "walled.bmp").string(), open = (folder / "open.bmp").string();
    writeBmp(walled, 300, 140, {{90, 5, 100, 25}});  // screen x 100..110, y 90..110
    writeBmp(open, 300, 140, {});
    for (int wallIn = 0; wallIn < 3; ++wallIn) {
        for (int m = 0; m < 3; ++m) loadSprite(m == wallIn ? walled : open, slots[m]);
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(::testing::Message() << "wall in maze " << wallIn << ", maze " << index);
            placeBall(100, 100);
            mazeIndex = index;
            presentFrame();
            frame();
            // The surface is 320 pixels wide, so this reads row 95, column 105, inside the wall's
            // area. The mask drops the top byte, and 0x404040 is taken as a drawn wall pixel.
            const uint32_t aboveBall = headless::surfacePixels()[95 * 320 + 105] & 0xFFFFFF;
            EXPECT_EQ(aboveBall == 0x404040, index == wallIn);
            EXPECT_EQ(modeLabyrinth, index == wallIn ? 0 : 1);
        }
    }
}

// countdownTick 11 makes countdown fall from 1 to 0 in this frame. That takes the failure path
// with no wall: 25 energy lost, countdown 999, a wait of at least 2500 ms, then the hand-over.
TEST_F(LabyrinthTest, CountdownRunningOutFailsWithoutAWall) {
    placeBall(100, 100);
    countdown = 1;
    countdownTick = 11;
    energy = 200;
    const double start = headless::virtualNowMs();
    frame();
    EXPECT_EQ(energy, 175);
    EXPECT_EQ(countdown, 999);
    EXPECT_GE(headless::virtualNowMs() - start, 2500);
    expectHandedOverToMasquerade();
}

}  // namespace
