// Masquerade: the set-up frame, the covering timeline, clicks and their charges, and both endings.
#include <algorithm>

#include "tests/game/game_fixture.h"

namespace {

// Fixture for the masquerade frame. Every cellLife is set to 1 because a cursor click needs life 1
// (see CellLifeGuardsTheCursorPathOnly).
class MasqueradeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        gameState = StatePlaying;
        modeMasquerade = 1;
        for (int i = 0; i < 30; ++i) cellLife[i] = 1;
    }
    void frame() { ASSERT_EQ(headless::run([] { runMasqueradeFrame(); }), 0); }
    void setUpTurn() {
        masqueradeStarted = 0;
        mouseButton1 = 0;
        frame();
        // Set after the set-up frame, so later frames count ticks from a known value.
        countdownTick = 1;
    }
    // A turn in its recall phase: all blocks down, happy faces in the given cells, the rest bad.
    void recallTurn(std::initializer_list<int> happy) {
        // Starts from a real set-up frame, then overwrites the deal. Kind 8 is a bad face and kind
        // 1 a happy face. coverIndex 30 means all blocks are down. countdown 500 is below 960, so
        // clicks count. The stars and burst are emptied so burst sizes can be counted from zero.
        setUpTurn();
        goodCount = 0;
        for (int i = 0; i < 30; ++i) {
            cellKind[i] = 8;
            cellCovered[i] = 1;
        }
        for (int i : happy) cellKind[i] = 1;
        goodCount = double(happy.size());
        coverIndex = 30;
        countdown = 500;
        countdownTick = 1;
        mouseButton1 = 0;
        mouseX = mouseY = 0;
        cursorX = cursorY = -10;
        stars = Array<StarParticle>();
        burstActive = 0;
    }
    void mouseOn(int cell) {
        // The +8 offset puts the mouse inside the cell, with the button held.
        mouseX = cellX[cell] + 8;
        mouseY = cellY[cell] + 8;
        mouseButton1 = 1;
    }
    void expectHandedOverToTimeAttack() {
        // Time attack is on but not started, so its next frame runs its set-up. Every other mode
        // flag is off.
        EXPECT_EQ(modeTimeAttack, 1);
        EXPECT_EQ(timeAttackStarted, 0);
        EXPECT_EQ(modeLostFound, 0);
        EXPECT_EQ(lostFoundStarted, 0);
        EXPECT_EQ(modeLabyrinth, 0);
        EXPECT_EQ(labyrinthStarted, 0);
        EXPECT_EQ(modeMasquerade, 0);
        EXPECT_EQ(masqueradeStarted, 0);
    }
};

struct StaleCase {
    double countdown, coverTick, coverIndex;
    bool bloop;
};

// Before dealing, the set-up frame runs the covering step on whatever values were left over. Only
// the first case bloops; each other case breaks one condition: countdown at most 988, coverTick
// 11, coverIndex below 30. The deal then resets everything, whatever came before.
TEST_F(MasqueradeTest, SetUpFrameRunsTheStepsOnStaleValuesThenDealsAndShowsUncovered) {
    const StaleCase cases[] = {{500, 11, 5, true}, {995, 11, 5, false}, {500, 10, 5, false}, {500, 11, 30, false}};
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.countdown << " " << c.coverTick << " " << c.coverIndex);
        countdown = c.countdown;
        coverTick = c.coverTick;
        coverIndex = c.coverIndex;
        countdownTick = 1;
        masqueradeStarted = 0;
        const size_t before = headless::soundCalls().size();
        frame();
        EXPECT_EQ(countOf(soundsSince(before), SoundBloop), c.bloop ? 1 : 0);
        EXPECT_EQ(countdown, 999);
        EXPECT_EQ(coverIndex, 0);
        EXPECT_EQ(coverTick, 0);
        EXPECT_EQ(foundCount, 0);
        EXPECT_EQ(masqueradeStarted, 1);
        EXPECT_EQ(modeMasquerade, 1);
        int happy = 0;
        for (int i = 0; i < 30; ++i) {
            // The deal uses only kind 1 (happy) and kind 8 (bad). goodCount below must equal the
            // number of happy faces.
            ASSERT_TRUE(cellKind[i] == 1 || cellKind[i] == 8);
            happy += cellKind[i] == 1;
            EXPECT_EQ(cellX[i], 15 + 30 * (i % 10));
            EXPECT_EQ(cellY[i], 90 + 30 * (i / 10));
            EXPECT_EQ(maskX[i], cellX[i]);
            EXPECT_EQ(maskY[i], cellY[i]);
            EXPECT_EQ(cellMasked[i], 1);
            EXPECT_EQ(cellCovered[i], 0);
            EXPECT_EQ(cellUncovered[i], 0);
            EXPECT_EQ(cellHit[i], 0);
        }
        EXPECT_EQ(goodCount, happy);
    }
}

// The deal draws exactly one randomInt(2) per cell, and only a 1 makes a happy face. The next
// randomInt(1000) matching the replay proves no other number was drawn.
TEST_F(MasqueradeTest, SetUpDrawsOncePerCellAndOnlyADrawOfOneIsHappy) {
    for (uint32_t seed : {2u, 3u}) {
        SCOPED_TRACE(seed);
        restartSeeded(seed);
        double kinds[30];
        double happy = 0;
        for (double& kind : kinds) {
            kind = randomInt(2) == 1 ? 1 : 8;
            happy += kind == 1;
        }
        const double next = randomInt(1000);

        restartSeeded(seed);
        setUpTurn();
        EXPECT_EQ(goodCount, happy);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(cellKind[i], kinds[i]) << i;
        EXPECT_EQ(randomInt(1000), next);  // nothing else was drawn
    }
}

// countdown runs down from 999. From 988 on, one block falls per step: coverIndex = min(30, 989 -
// countdown), so 988 gives 1 and 959 gives 30. The mouse held on happy cell 0 throughout is found
// only once countdown drops below 960. One bloop plays per block.
TEST_F(MasqueradeTest, BlocksFallWithTheCountdownAndClicksCountFrom959) {
    setUpTurn();
    for (int i = 0; i < 30; ++i) cellKind[i] = i < 3 ? 1 : 8;
    goodCount = 3;
    mouseOn(0);  // held through the whole show and covering
    const size_t before = headless::soundCalls().size();
    while (countdown >= 955) {
        frame();
        const double expectedCovered = countdown <= 988 ? std::min(30.0, 989 - countdown) : 0;
        ASSERT_EQ(coverIndex, expectedCovered) << "countdown " << countdown;
        for (int k = 0; k < 30; ++k) ASSERT_EQ(cellCovered[k], k < expectedCovered ? 1 : 0);
        ASSERT_EQ(foundCount, countdown < 960 ? 1 : 0) << "countdown " << countdown;
        ASSERT_EQ(cellUncovered[0], countdown < 960 ? 1 : 0);
    }
    EXPECT_EQ(countOf(soundsSince(before), SoundBloop), 30);
    EXPECT_EQ(modeMasquerade, 1);
}

// A find adds 25 score and 10 energy, marks the cell hit and uncovered, and starts a 40-star burst
// with a boing. Holding on in the next frame adds nothing because the cell is already found.
TEST_F(MasqueradeTest, FindScoresOnceAndStartsABurst) {
    recallTurn({4, 9});
    mouseOn(4);
    score = 0;
    energy = 100;
    const size_t before = headless::soundCalls().size();
    frame();
    EXPECT_EQ(score, 25);
    EXPECT_EQ(energy, 110);
    EXPECT_EQ(foundCount, 1);
    EXPECT_EQ(cellHit[4], 1);
    EXPECT_EQ(cellUncovered[4], 1);
    EXPECT_EQ(burstActive, 1);
    EXPECT_EQ(getArraySize(stars, 0), 40);
    EXPECT_EQ(soundsSince(before), std::vector<int>{SoundBoing});
    frame();  // held on the same face: found already, nothing more
    EXPECT_EQ(score, 25);
    EXPECT_EQ(energy, 110);
    EXPECT_EQ(foundCount, 1);
    EXPECT_EQ(cellUncovered[4], 1);
    EXPECT_EQ(soundsSince(before), std::vector<int>{SoundBoing});
}

// Each frame held on a bad face charges again: countdown drops 100 per frame (500 to 200), each
// frame buzzes, and the three frames wait at least 600 ms in all. The turn goes on.
TEST_F(MasqueradeTest, HoldingOnABadFaceChargesEveryFrame) {
    recallTurn({4, 9});
    mouseOn(5);
    const size_t before = headless::soundCalls().size();
    const double start = headless::virtualNowMs();
    for (int held = 0; held < 3; ++held) frame();
    EXPECT_EQ(countdown, 200);
    EXPECT_GE(headless::virtualNowMs() - start, 600);
    EXPECT_EQ(soundsSince(before), (std::vector<int>{SoundPenaltyBuzz, SoundPenaltyBuzz, SoundPenaltyBuzz}));
    EXPECT_EQ(cellHit[5], 1);
    EXPECT_EQ(cellUncovered[5], 1);
    EXPECT_EQ(modeMasquerade, 1);
}

struct PathCase {
    const char* name;
    bool byCursor;
    double life;
    bool clicks;
};

// A cell with life 0 still takes a mouse click but ignores the cursor. The cursor's top-left sits
// 2 px up and left of the cell, inside its zone.
TEST_F(MasqueradeTest, CellLifeGuardsTheCursorPathOnly) {
    const PathCase cases[] = {{"mouse, life 0", false, 0, true},
                              {"cursor, life 0", true, 0, false},
                              {"cursor, life 1", true, 1, true}};
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        recallTurn({12, 20});
        cellLife[12] = c.life;
        if (c.byCursor) {
            cursorX = cellX[12] - 2;
            cursorY = cellY[12] - 2;
            headless::setKey(ScanSpace, true);
        } else {
            mouseOn(12);
        }
        frame();
        headless::setKey(ScanSpace, false);
        EXPECT_EQ(foundCount, c.clicks ? 1 : 0);
        EXPECT_EQ(cellUncovered[12], c.clicks ? 1 : 0);
    }
}

// The mouse and the cursor on two happy faces both count in one frame: two finds, 50 score and two
// 40-star bursts.
TEST_F(MasqueradeTest, MouseAndCursorClickTwoCellsInIndexOrder) {
    recallTurn({3, 17, 25});
    mouseOn(17);
    cursorX = cellX[3];
    cursorY = cellY[3];
    score = 0;
    frame();
    EXPECT_EQ(foundCount, 2);
    EXPECT_EQ(score, 50);
    EXPECT_EQ(getArraySize(stars, 0), 80);
}

// A bad click at countdown 100 drops it to 0, so the loss runs in the same frame. That gives a
// second buzz, a 25-energy loss and the hand-over.
TEST_F(MasqueradeTest, BadClickAtHundredLosesTheTurnInThatFrame) {
    recallTurn({4, 9});
    countdown = 100;
    energy = 100;
    mouseOn(5);
    const size_t before = headless::soundCalls().size();
    frame();
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(energy, 75);
    EXPECT_EQ(soundsSince(before), (std::vector<int>{SoundPenaltyBuzz, SoundPenaltyBuzz}));
    expectHandedOverToTimeAttack();
}

// Cell 4 is already found and cell 9 is the last happy face. In one frame, the countdown reaching
// 0 loses the turn and the click on 9 wins it. Energy gets +10 (find), -25 (loss) and +50 (win).
// Sounds play as find, loss, win, and the two endings wait at least 5000 ms in all.
TEST_F(MasqueradeTest, LostAndWonInOneFrameRunBothEndingsLossFirst) {
    recallTurn({4, 9});
    cellHit[4] = 1;
    foundCount = 1;
    countdown = 1;
    countdownTick = 11;
    energy = 100;
    mouseOn(9);
    const size_t before = headless::soundCalls().size();
    const double start = headless::virtualNowMs();
    frame();
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(energy, 100 + 10 - 25 + 50);
    EXPECT_EQ(soundsSince(before), (std::vector<int>{SoundBoing, SoundPenaltyBuzz, SoundCheer}));
    EXPECT_GE(headless::virtualNowMs() - start, 5000);
    expectHandedOverToTimeAttack();
}

TEST_F(MasqueradeTest, TurnWithoutHappyFacesIsWonAtOnce) {
    // With no happy faces and nothing covered, goodCount 0 is already met. The first frame wins:
    // 50 energy, a cheer and the hand-over.
    recallTurn({});
    for (int i = 0; i < 30; ++i) cellCovered[i] = 0;
    countdown = 999;
    energy = 100;
    const size_t before = headless::soundCalls().size();
    frame();
    EXPECT_EQ(energy, 150);
    EXPECT_EQ(soundsSince(before), std::vector<int>{SoundCheer});
    expectHandedOverToTimeAttack();
}

// A covered cell's block is drawn from 7 px up and left of the cell's corner. The pixel at -7 and
// the one at -4 show the block colour, the one at -8 does not. Uncovered cell 4 gets no block. The
// background is drawn first so pixels outside the block differ.
TEST_F(MasqueradeTest, BlockIsDrawnSevenPixelsUpAndLeftOfACoveredCell) {
    const std::string block = (scratchFolder() / "block.bmp").string();
    writeSolidBmp(block, 0x123456);
    loadSprite(block, PictureBlock);
    recallTurn({4, 9});
    cellCovered[4] = 0;
    drawSprite(PictureBackground, 0, 0);
    frame();
    const uint32_t* pixels = headless::surfacePixels();
    auto at = [&](double x, double y) { return pixels[int(y) * 320 + int(x)] & 0xFFFFFF; };
    EXPECT_EQ(at(cellX[3] - 7, cellY[3] - 7), 0x123456u);
    EXPECT_EQ(at(cellX[3] - 4, cellY[3] - 4), 0x123456u);
    EXPECT_NE(at(cellX[3] - 8, cellY[3] - 8), 0x123456u);
    EXPECT_NE(at(cellX[4] - 7, cellY[4] - 7), 0x123456u);  // not covered yet
}

}  // namespace
