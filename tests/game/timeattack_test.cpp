// Time attack: level set-up, countdown and hand-over, hits by kind, the miss penalty and pop-ups.
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// Fixture for a running time-attack level. The countdown is set to 100 so that tests do not hit
// the hand-over unless they ask for it.
class TimeAttackTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        gameState = StatePlaying;
        startTimeAttackLevel();
        timeAttackStarted = 1;
        countdown = 100;
        spawnRange = 0;  // no pop-ups unless a test asks for them
        // Drops the set-up's captured sounds and frames, keeping the globals it left.
        restartSeeded(1);
        // Followed by presentFrame, so each test starts on a blank surface and surfaceIsBlank sees
        // only that test's drawing.
        loadGameAssets();
        presentFrame();
    }
    // Makes one cell live with the given kind and number of frames left.
    void liveFace(double cell, double kind, double life) {
        cellKind[cell] = kind;
        cellLife[cell] = life;
    }
    // Reports true only if all 320 by 240 pixels are zero.
    bool surfaceIsBlank() {
        const uint32_t* s = headless::surfacePixels();
        for (int i = 0; i < 320 * 240; ++i)
            if (s[i] != 0) return false;
        return true;
    }
};

// Uses the base set-up only, for tests that build the level or seed the rolls themselves.
class FreshTimeAttackTest : public GameTest {};

// Values are planted beyond the 30 cells (indices 50 and 99) to show that the level set-up clears
// the whole arrays. Cells lie ten to a row, 30 pixels apart, from (15, 90): for example, cell 23
// is row 2, column 3, which gives (105, 150). The tick and miss timer are left as they were.
TEST_F(FreshTimeAttackTest, LevelSetUpBuildsTheGridClearsCellsAndShowsTheIntro) {
    startGame();
    difficulty = 2;
    countdownTick = 7;
    missTimer = 13;
    cellKind[99] = 5;
    cellLife[50] = 3;
    cellHit[29] = 1;
    startTimeAttackLevel();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(countdown, 400);
    EXPECT_EQ(missPenaltyInterval, 50);
    EXPECT_EQ(spawnRange, 3000);
    const double corners[][3] = {{0, 15, 90}, {9, 285, 90}, {10, 15, 120}, {23, 105, 150}, {29, 285, 150}};
    for (const auto& c : corners) {
        EXPECT_EQ(cellX[c[0]], c[1]) << c[0];
        EXPECT_EQ(cellY[c[0]], c[2]) << c[0];
    }
    EXPECT_EQ(cellX[30], 0);
    EXPECT_EQ(cellKind[99], 0);
    EXPECT_EQ(cellLife[50], 0);
    EXPECT_EQ(cellHit[29], 0);
    EXPECT_EQ(countdownTick, 7);
    EXPECT_EQ(missTimer, 13);
    EXPECT_EQ(modeTimeAttack, 1);
    EXPECT_EQ(modeLostFound, 0);
    EXPECT_EQ(soundLines(), std::vector<std::string>{"play 12 1 1"});
}

TEST_F(TimeAttackTest, CountdownFallsEveryEleventhFrame) {
    // The countdown drops only on a frame that starts with tick 11, and the tick then goes back to
    // 1. Any other tick just advances by one.
    const double cases[][4] = {{11, 5, 1, 4}, {10, 5, 11, 5}, {1, 5, 2, 5}};  // tick, countdown -> after
    for (const auto& c : cases) {
        countdownTick = c[0];
        countdown = c[1];
        runTimeAttackFrame();
        EXPECT_EQ(countdownTick, c[2]);
        EXPECT_EQ(countdown, c[3]);
    }
}

// The countdown reaching 0 switches the modes only after every cell has been processed. So the hit
// on cell 12 in that same frame still scores 25.
TEST_F(TimeAttackTest, CountdownBelowOneHandsOverAfterAFullCellPass) {
    countdownTick = 11;
    countdown = 1;
    liveFace(12, 1, 100);
    mouseX = 80;
    mouseY = 125;
    mouseButton1 = 1;
    runTimeAttackFrame();
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(modeTimeAttack, 0);
    EXPECT_EQ(modeLostFound, 1);
    EXPECT_EQ(timeAttackStarted, 1);
    EXPECT_EQ(score, 25);  // the hit still counts
}

// Through runFrame, the lost and found mode is started within the frame in which time attack hands
// over.
TEST_F(TimeAttackTest, LostFoundRunsInTheHandOverFrame) {
    modeTimeAttack = 1;
    countdownTick = 11;
    countdown = 1;
    runFrame();
    EXPECT_EQ(modeLostFound, 1);
    EXPECT_EQ(lostFoundStarted, 1);
}

// score is absolute; energy and missTimer are changes from 150 and 30. lifeAfter is 0 after a hit,
// and 99 when the frame only ticks the life down from 100.
struct HitCase {
    const char* name;
    double kind;
    double mouseX, mouseY, button1;
    bool z, space;
    double cursorX, cursorY;
    double score, energy, missTimer;  // changes
    const char* sound;                // "" for none
    double stars, lifeAfter;
    bool drawn;  // the face is still drawn in this frame
};

class HitTest : public TimeAttackTest, public ::testing::WithParamInterface<HitCase> {};

// The z field drives key 44 and the space field drives key 57. Any of button 1, key 44 or key 57
// counts as activation.
TEST_P(HitTest, HitOnCellTwelve) {
    const HitCase c = GetParam();
    liveFace(12, c.kind, 100);  // cell 12 stands at (75, 120)
    mouseX = c.mouseX;
    mouseY = c.mouseY;
    mouseButton1 = c.button1;
    cursorX = c.cursorX;
    cursorY = c.cursorY;
    headless::setKey(44, c.z);
    headless::setKey(57, c.space);
    energy = 150;
    missTimer = 30;
    missPenaltyInterval = 50;
    runTimeAttackFrame();
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(energy, 150 + c.energy);
    EXPECT_EQ(missTimer, 30 + c.missTimer);
    EXPECT_EQ(soundLines(), c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    EXPECT_EQ(getArraySize(stars, 0), c.stars);
    EXPECT_EQ(cellLife[12], c.lifeAfter);
    EXPECT_EQ(cellHit[12], 0);
    EXPECT_EQ(cellKind[12], c.kind);
    // A hit face is not drawn, and kinds without a picture draw nothing.
    EXPECT_EQ(!surfaceIsBlank(), c.drawn);
}

// Puts the unused pointer well away from cell 12.
const double kAway = 300;

// Mouse x 92 is 17 past the cell's left edge and misses, while cursor x 83 (8 past) still hits.
// Kinds 0 and 7 are taken as hit, so the face is not drawn, yet they change nothing but the life.
// A happy face left unhit costs one from the miss timer.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HitTest,
    ::testing::Values(
        HitCase{"HappyByMouse", 1, 80, 125, 1, false, false, kAway, 10, 25, 10, 0, "play 1 1 1", 40, 0, false},
        HitCase{"AngryByMouse", 2, 80, 125, 1, false, false, kAway, 10, 0, -25, 0, "play 8 1 1", 0, 0, false},
        HitCase{"SpecialByMouse", 3, 80, 125, 1, false, false, kAway, 10, 100, 25, 25, "play 9 1 1", 40, 0, false},
        HitCase{"NoneTakesTheHitWithoutEffect", 0, 80, 125, 1, false, false, kAway, 10, 0, 0, 0, "", 0, 99, false},
        HitCase{"TargetKindHitWithoutEffect", 7, 80, 125, 1, false, false, kAway, 10, 0, 0, 0, "", 0, 99, false},
        HitCase{"HappyByCursorAndZ", 1, kAway, 10, 0, true, false, 70, 115, 25, 10, 0, "play 1 1 1", 40, 0, false},
        HitCase{"HappyByCursorAndSpace", 1, kAway, 10, 0, false, true, 70, 115, 25, 10, 0, "play 1 1 1", 40, 0, false},
        HitCase{"HappyByMouseAndSpace", 1, 80, 125, 0, false, true, kAway, 10, 25, 10, 0, "play 1 1 1", 40, 0, false},
        HitCase{"MouseEdgeIsStrict", 1, 92, 125, 1, false, false, kAway, 10, 0, 0, -1, "", 0, 99, true},
        HitCase{"CursorZoneIsWiderThanMouse", 1, kAway, 10, 0, true, false, 83, 115, 25, 10, 0, "play 1 1 1", 40,
                0, false},
        HitCase{"NoActivateNoHit", 1, 80, 125, 0, false, false, 70, 115, 0, 0, -1, "", 0, 99, true}),
    CaseName());

// Life 1 is the last frame: the face is drawn, then its life reaches 0.
TEST_F(TimeAttackTest, FaceOnItsLastFrameIsStillDrawn) {
    liveFace(3, 1, 1);
    runTimeAttackFrame();
    EXPECT_FALSE(surfaceIsBlank());
    EXPECT_EQ(cellLife[3], 0);
}

// The mouse at (20, 95) lies on cell 0 and the cursor at (160, 85) on cell 5, and button 1
// activates both. The score is 25 + 100, the sounds play in cell order, and with mouse mode both
// bursts start at the mouse.
TEST_F(TimeAttackTest, TwoCellsHitInOneFrameEachStartABurstAtTheMouse) {
    inputMode = 1;
    liveFace(0, 1, 100);  // (15, 90)
    liveFace(5, 3, 100);  // (165, 90)
    mouseX = 20;
    mouseY = 95;
    cursorX = 160;
    cursorY = 85;
    mouseButton1 = 1;
    runTimeAttackFrame();
    EXPECT_EQ(score, 125);
    EXPECT_EQ(soundLines(), (std::vector<std::string>{"play 1 1 1", "play 9 1 1"}));
    ASSERT_EQ(getArraySize(stars, 0), 80);
    for (double i = 0; i < 80; i = i + 1) {
        EXPECT_EQ(stars[i].x, 20);
        EXPECT_EQ(stars[i].y, 95);
    }
}

// Starting with the miss timer at 0, the first frame with a live unhit happy face costs 10 energy
// at once. The charge then recurs every 10 frames: frames 1, 11 and 21.
TEST_F(TimeAttackTest, FirstMissOfARunCostsAtOnceThenEveryIntervalSteps) {
    missTimer = 0;
    missPenaltyInterval = 10;
    energy = 200;
    liveFace(3, 1, 200);
    std::vector<int> penaltyFrames;
    for (int frame = 1; frame <= 25; ++frame) {
        const double before = energy;
        runTimeAttackFrame();
        if (energy == before - 10) penaltyFrames.push_back(frame);
    }
    EXPECT_EQ(penaltyFrames, (std::vector<int>{1, 11, 21}));
}

// Each happy face lowers the shared timer by one per frame (30 to 28 for two faces). A face with
// life 1 is on its last frame and does not count, so the timer goes to 29, or stays at 30 when
// both faces are at 1.
TEST_F(TimeAttackTest, EveryLiveUnhitHappyFaceCountsOnTheOneTimer) {
    const double cases[][3] = {{250, 250, 28}, {1, 250, 29}, {1, 1, 30}};  // lives of two faces -> missTimer
    for (const auto& c : cases) {
        liveFace(3, 1, c[0]);
        liveFace(4, 1, c[1]);
        missTimer = 30;
        runTimeAttackFrame();
        EXPECT_EQ(missTimer, c[2]);
    }
}

// Kind roll 12 gives the cell life with the kind it had: on a fresh level that is none.
TEST_F(TimeAttackTest, KindRollTwelveOnAFreshCellMakesAnInvisibleFace) {
    // With range 22, a spawn roll of 22 is likely enough within the frame cap. The countdown is
    // reset every frame, so the level never hands over during the search.
    spawnRange = 22;
    double ghost = -1;
    for (int frame = 0; frame < 5000 && ghost < 0; ++frame) {
        runTimeAttackFrame();
        for (double i = 0; i < 30; i = i + 1)
            if (cellLife[i] == 250 && cellKind[i] == 0) ghost = i;
        countdown = 100;
    }
    ASSERT_GE(ghost, 0) << "no kind roll 12 came up";
    spawnRange = 0;
    // All other cells are emptied, so a blank surface shows that the found cell draws nothing.
    for (double i = 0; i < 30; i = i + 1)
        if (i != ghost) liveFace(i, 0, 0);
    presentFrame();
    mouseX = cellX[ghost] + 5;
    mouseY = cellY[ghost] + 5;
    mouseButton1 = 1;
    const double scoreBefore = score, energyBefore = energy, missBefore = missTimer;
    const size_t soundsBefore = headless::soundCalls().size();
    runTimeAttackFrame();
    EXPECT_TRUE(surfaceIsBlank());
    // The click is taken as a miss of nothing: the life simply ticks from 250 to 249.
    EXPECT_EQ(cellLife[ghost], 249);
    EXPECT_EQ(score, scoreBefore);
    EXPECT_EQ(energy, energyBefore);
    EXPECT_EQ(missTimer, missBefore);
    EXPECT_EQ(headless::soundCalls().size(), soundsBefore);
}

// The rolls are drawn in a fixed order: spawn and kind for every cell, then the sound roll of a pop-up.
// Replaying that order on the same seed predicts every pop-up.
struct PopUp {
    int frame, cell;
    double kind;
    // Defaulted comparison lets whole vectors of pop-ups be compared.
    bool operator==(const PopUp&) const = default;
};

TEST_F(FreshTimeAttackTest, PopUpRollsFollowTheirOrderAndKindTable) {
    const int frames = 150;
    const double leftKind = 5;  // a kind left by lost & found; roll 12 keeps it
    const char* const popSounds[3] = {"play 3 1 1", "play 6 1 1", "play 7 1 1"};
    restartSeeded(9);
    std::vector<PopUp> predicted;
    std::vector<std::string> predictedSounds;
    for (int frame = 0; frame < frames; ++frame)
        for (int cell = 0; cell < 30; ++cell) {
            // Both rolls are drawn for every cell, whether or not it pops up. Only a spawn roll of
            // exactly 22 starts a face, and then a third roll picks one of three sounds.
            const double spawn = randomInt(22), kind = randomInt(14);
            if (spawn != 22) continue;
            // Kind rolls 0 to 11 give kind 1, 12 keeps the cell's kind, 13 gives 2 and 14 gives 3.
            predicted.push_back({frame, cell, kind <= 11 ? 1 : kind == 12 ? leftKind : kind == 13 ? 2 : 3});
            predictedSounds.push_back(popSounds[int(randomInt(2))]);
        }

    restartSeeded(9);
    sizeGameArrays();
    loadGameAssets();
    timeAttackStarted = 1;
    modeTimeAttack = 1;
    // The countdown falls once every 11 frames, so 150 frames lower it by about 14 and never reach
    // the hand-over.
    countdown = 1000;
    spawnRange = 22;
    std::vector<PopUp> seen;
    for (int frame = 0; frame < frames; ++frame) {
        // Every frame each cell is emptied and given leftKind. This lets any cell pop up on any
        // frame, and makes a roll of 12 show as kind 5.
        for (double i = 0; i < 30; i = i + 1) {
            cellLife[i] = 0;
            cellKind[i] = leftKind;
        }
        runTimeAttackFrame();
        for (int cell = 0; cell < 30; ++cell)
            if (cellLife[cell] == 250) seen.push_back({frame, cell, cellKind[cell]});
    }
    EXPECT_EQ(seen, predicted);
    EXPECT_EQ(soundLines(), predictedSounds);
    int kindsSeen[4] = {0, 0, 0, 0};
    for (const PopUp& p : seen) ++kindsSeen[p.kind == leftKind ? 0 : int(p.kind)];
    for (int k = 0; k < 4; ++k) EXPECT_GT(kindsSeen[k], 0) << "kind " << k;
}

// A hit's burst draws its numbers before the pop-up rolls of the cell that was hit.
TEST_F(FreshTimeAttackTest, BurstDrawsComeBetweenTheRollsOfEarlierAndOfTheHitCell) {
    const int hitCell = 2;
    restartSeeded(3);
    std::vector<double> predictedAngles, predictedLives;
    for (int cell = 0; cell < 30; ++cell) {
        // At the hit cell, the burst's 160 draws (four per star) come before that cell's own spawn
        // and kind rolls.
        if (cell == hitCell)
            for (int star = 0; star < 40; ++star) {
                predictedAngles.push_back(randomInt(359));
                randomInt(359);
                randomInt(6);
                randomInt(6);
            }
        const double spawn = randomInt(22);
        randomInt(14);
        predictedLives.push_back(spawn == 22 ? 250 : 0);
        if (spawn == 22) randomInt(2);
    }

    restartSeeded(3);
    sizeGameArrays();
    // The same grid the level set-up builds, made by hand.
    for (int i = 0; i < 30; ++i) {
        cellX[i] = 15 + 30 * (i % 10);
        cellY[i] = 90 + 30 * (i / 10);
    }
    timeAttackStarted = 1;
    modeTimeAttack = 1;
    countdown = 100;
    spawnRange = 22;
    cellKind[hitCell] = 1;
    cellLife[hitCell] = 100;
    inputMode = 1;
    mouseX = cellX[hitCell] + 5;
    mouseY = cellY[hitCell] + 5;
    mouseButton1 = 1;
    runTimeAttackFrame();
    ASSERT_EQ(getArraySize(stars, 0), 40);
    for (int star = 0; star < 40; ++star) EXPECT_EQ(stars[star].angleX, predictedAngles[star]) << star;
    for (int cell = 0; cell < 30; ++cell) EXPECT_EQ(cellLife[cell], predictedLives[cell]) << cell;
}

struct Outcome {
    std::vector<double> life, kind;
    double score, energy, missTimer;
    bool operator==(const Outcome&) const = default;
};

// With the pointer resting on the middle row and the button held, faces pop up and get hit.
Outcome playWithSound(double sound) {
    resetBackEnd(7);
    restoreStartValues();
    startGame();
    soundOn = sound;
    gameState = StatePlaying;
    startTimeAttackLevel();
    timeAttackStarted = 1;
    spawnRange = 40;
    mouseX = 80;
    mouseY = 125;
    mouseButton1 = 1;
    for (int frame = 0; frame < 600; ++frame) runTimeAttackFrame();
    Outcome o{{}, {}, score, energy, missTimer};
    for (double i = 0; i < 30; i = i + 1) {
        o.life.push_back(cellLife[i]);
        o.kind.push_back(cellKind[i]);
    }
    return o;
}

TEST_F(FreshTimeAttackTest, SoundOffChangesNothingButTheSounds) {
    const Outcome heard = playWithSound(1);
    const size_t soundsHeard = headless::soundCalls().size();
    const Outcome silent = playWithSound(0);
    // The second run replaced the first run's sound calls, so an empty list means the silent run
    // made none.
    EXPECT_TRUE(headless::soundCalls().empty());
    EXPECT_GT(soundsHeard, 10u);
    EXPECT_GT(heard.score, 0);
    EXPECT_EQ(heard, silent);
}

// Levels across games: the Start button, then a frame of play.
struct LevelCase {
    const char* name;
    double level, timeAttackStarted;
    double levelAfter;
    bool intro;
};

class LevelAcrossGamesTest : public GameTest, public ::testing::WithParamInterface<LevelCase> {};

// The button is pressed at (40, 220) in the menus, which starts play. After release, the first
// frame of play runs. A new level is set up (the intro sound plays) unless a time-attack run is
// already started, in which case the level stays.
TEST_P(LevelAcrossGamesTest, StartButtonThenFirstFrame) {
    const LevelCase c = GetParam();
    startGame();
    gameState = StateMenus;
    level = c.level;
    timeAttackStarted = c.timeAttackStarted;
    headless::setMouse(40, 220);
    headless::setButton(1, true);
    runFrame();
    ASSERT_EQ(gameState, StatePlaying);
    headless::setButton(1, false);
    runFrame();
    EXPECT_EQ(level, c.levelAfter);
    EXPECT_EQ(soundCount("play 12 1 1"), c.intro ? 1 : 0);
    EXPECT_EQ(timeAttackStarted, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Games, LevelAcrossGamesTest,
    ::testing::Values(LevelCase{"FirstGameOfARun", 0, 0, 1, true},
                      LevelCase{"AfterGameOverInLabyrinthOrMasquerade", 1, 0, 2, true},
                      LevelCase{"AfterGameOverInTimeAttackOrLostFound", 1, 1, 1, false}),
    CaseName());

}  // namespace
