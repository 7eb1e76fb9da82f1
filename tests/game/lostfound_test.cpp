// Lost & found: the deal, the target's hit zones, the timeout and the find, alone and together.
#include "tests/game/game_fixture.h"

namespace {

// Fixture for the lost-and-found frame, in playing state with the mode on. Each frame calls
// runLostFoundFrame directly.
class LostFoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        gameState = StatePlaying;
        modeLostFound = 1;
    }
    void frame() { ASSERT_EQ(headless::run([] { runLostFoundFrame(); }), 0); }
    // A fresh turn whose first frame has run with nothing held.
    void dealTurn() {
        // labyrinthStarted is cleared so this frame runs the deal. modeLabyrinth is cleared so a
        // find or timeout shows up as its switching to 1.
        lostFoundStarted = 0;
        modeLabyrinth = 0;
        countdownTick = 1;
        mouseButton1 = 0;
        frame();
    }
    void hold() { mouseButton1 = 1; }
};

// Over 120 deals, every one of the 30 cells gets a kind from 1 to 7 and life 1. The cells form a
// 10x3 grid 30 px apart from (15, 90); for example, cell 13 sits at (105, 120). Exactly one cell
// has kind 7: the target, whose index is at most 26.
TEST_F(LostFoundTest, SetUpDealsExactlyOneTargetOutsideTheLastThreeCells) {
    int kindCount[8] = {};
    for (int turn = 0; turn < 120; ++turn) {
        dealTurn();
        int targets = 0;
        for (int j = 0; j < 30; ++j) {
            const double kind = cellKind[j];
            ASSERT_GE(kind, 1);
            ASSERT_LE(kind, 7);
            ++kindCount[int(kind)];
            if (kind == 7) {
                ++targets;
                EXPECT_EQ(j, targetCell);
            }
            EXPECT_EQ(cellLife[j], 1);
            EXPECT_EQ(cellX[j], 15 + 30 * (j % 10));
            EXPECT_EQ(cellY[j], 90 + 30 * (j / 10));
        }
        ASSERT_EQ(targets, 1);
        EXPECT_LE(targetCell, 26);
        EXPECT_EQ(targetX, cellX[targetCell]);
        EXPECT_EQ(targetY, cellY[targetCell]);
    }
    // A draw of 0 becomes a happy face, so kind 1 comes about twice as often as each other face.
    const double others = (kindCount[2] + kindCount[3] + kindCount[4] + kindCount[5] + kindCount[6]) / 5.0;
    // The bounds allow 20% either way around the expected ratio of 2.
    EXPECT_GT(kindCount[1], 1.6 * others);
    EXPECT_LT(kindCount[1], 2.4 * others);
}

// Same seed, same draws. One randomInt(6) per cell in order 0 to 29 (a draw of 0 becomes 1), then
// one randomInt(26) for the target index, whose cell kind becomes 7. The previous test's kinds 1
// to 6, with 1 doubled, show randomInt(n) yields 0 to n.
TEST_F(LostFoundTest, SetUpDrawsTheKindsInCellOrderThenTheTarget) {
    for (uint32_t seed : {2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        restartSeeded(seed);
        double kinds[30];
        for (double& kind : kinds) {
            kind = randomInt(6);
            if (kind == 0) kind = 1;
        }
        const double target = randomInt(26);
        kinds[int(target)] = 7;

        restartSeeded(seed);
        dealTurn();
        EXPECT_EQ(targetCell, target);
        for (int j = 0; j < 30; ++j) EXPECT_EQ(cellKind[j], kinds[j]) << j;
    }
}

// Time attack is switched off. countdownTick 11 makes the countdown fall at once, so the frame
// that starts it at 20 ends with 19 and the tick reset to 1.
TEST_F(LostFoundTest, SetUpFrameShowsTheIntroAndCountsFromTwenty) {
    modeTimeAttack = 1;
    countdownTick = 11;  // carried over from time attack: falls at once
    frame();
    EXPECT_EQ(lostFoundStarted, 1);
    EXPECT_EQ(modeLostFound, 1);
    EXPECT_EQ(modeTimeAttack, 0);
    EXPECT_EQ(countdown, 19);
    EXPECT_EQ(countdownTick, 1);
}

// useCursor picks which pointer is placed at the offset; the other is parked off the target.
struct ZoneCase {
    const char* name;
    bool useCursor;
    double dx, dy;
    bool hits;
};

// Offsets are from the target's corner: the mouse point itself, or the cursor's top-left.
const ZoneCase zoneCases[] = {
    {"mouse on left edge", false, 0, 1, false},      {"mouse on top edge", false, 1, 0, false},
    {"mouse just inside", false, 1, 1, true},        {"mouse far corner", false, 16, 16, true},
    {"mouse on right edge", false, 17, 1, false},    {"mouse on bottom edge", false, 1, 17, false},
    {"cursor top-left", true, -9, -9, true},         {"cursor bottom-right", true, 9, 9, true},
    {"cursor left edge", true, -10, 0, false},       {"cursor right edge", true, 10, 0, false},
};

// The mouse hits for offsets 1 to 16 from the corner, with 0 and 17 as misses. The cursor hits for
// -9 to 9, with -10 and 10 as misses. Each case runs in both input modes with the same result, so
// both pointers are tested in either mode. A hit adds 100 score and 25 energy, marks the cell and
// hands over to the labyrinth.
TEST_F(LostFoundTest, TargetZoneEdgesAreStrictForMouseAndCursor) {
    for (const ZoneCase& c : zoneCases) {
        SCOPED_TRACE(c.name);
        for (double mode : {0.0, 1.0}) {
            dealTurn();
            inputMode = mode;
            score = 0;
            energy = 200;
            // The idle pointer rests at (0, 0) or (-10, -10). Both lie outside every cell, since
            // cells start at (15, 90).
            mouseX = c.useCursor ? 0 : targetX + c.dx;
            mouseY = c.useCursor ? 0 : targetY + c.dy;
            cursorX = c.useCursor ? targetX + c.dx : -10;
            cursorY = c.useCursor ? targetY + c.dy : -10;
            hold();
            frame();
            mouseButton1 = 0;
            EXPECT_EQ(score, c.hits ? 100 : 0);
            EXPECT_EQ(energy, c.hits ? 225 : 200);
            EXPECT_EQ(cellHit[targetCell], c.hits ? 1 : 0);
            EXPECT_EQ(modeLabyrinth, c.hits ? 1 : 0);
            EXPECT_EQ(lostFoundStarted, c.hits ? 0 : 1);
        }
    }
}

// Z and Space both fire the cursor. A cursor at the target's exact corner (offset 0, 0) lies
// inside its zone. A find cheers, skips the 2500 ms wait and clears the time-attack flags as it
// hands over.
TEST_F(LostFoundTest, FindByKeyAndItsHandOver) {
    for (int key : {ScanZ, ScanSpace}) {
        dealTurn();
        timeAttackStarted = 1;
        modeTimeAttack = 1;
        cursorX = targetX;
        cursorY = targetY;
        const size_t before = headless::soundCalls().size();
        const double start = headless::virtualNowMs();
        headless::setKey(key, true);
        frame();
        headless::setKey(key, false);
        EXPECT_EQ(soundsSince(before), std::vector<int>{SoundCheer});
        EXPECT_LT(headless::virtualNowMs() - start, 2500);  // no wait after a find
        EXPECT_EQ(modeTimeAttack, 0);
        EXPECT_EQ(timeAttackStarted, 0);
        EXPECT_EQ(modeLostFound, 0);
        EXPECT_EQ(lostFoundStarted, 0);
        EXPECT_EQ(modeLabyrinth, 1);
    }
}

TEST_F(LostFoundTest, ClickOnAnotherFaceChangesNothing) {
    dealTurn();
    // Any cell but the target. The +5 offset keeps the mouse inside that face.
    const int other = targetCell == 0 ? 1 : 0;
    mouseX = cellX[other] + 5;
    mouseY = cellY[other] + 5;
    hold();
    score = 40;
    energy = 150;
    const size_t before = headless::soundCalls().size();
    frame();
    EXPECT_EQ(score, 40);
    EXPECT_EQ(energy, 150);
    EXPECT_TRUE(soundsSince(before).empty());
    EXPECT_EQ(lostFoundStarted, 1);
}

// countdown falls from 1 to 0. The timeout takes 25 energy even below zero (20 becomes -5),
// buzzes, waits at least 2500 ms and hands over to the labyrinth.
TEST_F(LostFoundTest, TimeoutCostsEnergyWaitsAndHandsOver) {
    dealTurn();
    soundOn = 1;
    countdown = 1;
    countdownTick = 11;
    energy = 20;
    const size_t before = headless::soundCalls().size();
    const double start = headless::virtualNowMs();
    frame();
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(energy, -5);
    EXPECT_EQ(soundsSince(before), std::vector<int>{SoundPenaltyBuzz});
    EXPECT_GE(headless::virtualNowMs() - start, 2500);
    EXPECT_EQ(modeLostFound, 0);
    EXPECT_EQ(lostFoundStarted, 0);
    EXPECT_EQ(modeLabyrinth, 1);
}

// A find and a timeout in the same frame both apply. The -25 and +25 energy cancel to 200, and the
// score still gains 100. The buzz comes before the cheer, so the timeout is handled first.
TEST_F(LostFoundTest, FindInTheTimeoutFrameAppliesBothOutcomes) {
    dealTurn();
    countdown = 1;
    countdownTick = 11;
    energy = 200;
    score = 0;
    mouseX = targetX + 8;
    mouseY = targetY + 8;
    hold();
    const size_t before = headless::soundCalls().size();
    frame();
    EXPECT_EQ(energy, 200);
    EXPECT_EQ(score, 100);
    EXPECT_EQ(soundsSince(before), (std::vector<int>{SoundPenaltyBuzz, SoundCheer}));
    EXPECT_EQ(modeLabyrinth, 1);
}

// With soundOn 0, neither the timeout's buzz nor the find's cheer plays, though the find still
// scores.
TEST_F(LostFoundTest, NoSoundsWithSoundOff) {
    dealTurn();
    soundOn = 0;
    countdown = 1;
    countdownTick = 11;
    mouseX = targetX + 8;
    mouseY = targetY + 8;
    hold();
    const size_t before = headless::soundCalls().size();
    frame();
    EXPECT_TRUE(soundsSince(before).empty());
    EXPECT_EQ(score, 100);
}

// The target picture is a solid colour. With the button up, the frame draws it at the target's
// corner. Sprite 2 is then painted over that corner. In the frame of the find the target is not
// drawn again, so sprite 2's colour survives and the cell is marked hit.
TEST_F(LostFoundTest, TargetVanishesInTheFrameOfTheFind) {
    const std::string picture = (scratchFolder() / "target.bmp").string();
    writeSolidBmp(picture, 0x123456);
    loadSprite(picture, PictureTarget);
    dealTurn();
    auto cornerAfterFrame = [](double button) {
        mouseX = targetX + 8;
        mouseY = targetY + 8;
        mouseButton1 = button;
        headless::run([] { runLostFoundFrame(); });
        return headless::surfacePixels()[int(targetY) * 320 + int(targetX)] & 0xFFFFFF;
    };
    const std::string eraser = (scratchFolder() / "eraser.bmp").string();
    writeSolidBmp(eraser, 0x654321);
    loadSprite(eraser, 2);
    EXPECT_EQ(cornerAfterFrame(0), 0x123456u);
    drawSprite(2, targetX, targetY);
    EXPECT_EQ(cornerAfterFrame(1), 0x654321u);
    EXPECT_EQ(cellHit[targetCell], 1);
}

}  // namespace
