// Random numbers, angles and the timer.
#include <cmath>
#include <map>

#include "runtime/core/isaac.h"
#include "tests/runtime/fixture.h"

// Checks the runtime's chance and clock helpers: the Isaac generator against fixed output words,
// the range and spread of randomInt, repeatable seeding, sinDegrees and cosDegrees, and the
// millisecond timer. Tests other than the Isaac test use RuntimeTest, whose SetUp seeds 1 in a
// fresh folder and then calls start().
TEST(Isaac, MatchesThePublishedVectorForAZeroSeed) {
    core::Isaac isaac;
    uint32_t zeros[256] = {};
    isaac.seed(zeros);
    isaac.round();
    const uint32_t expected[] = {0xf650e4c8, 0xe448e96d, 0x98db2fb4, 0xf5fad54f,
                                 0x433f1afb, 0xedec154a, 0xd8370487, 0x46ca4f9a};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(isaac.results()[i], expected[i]) << i;
}

class RandomTest : public RuntimeTest {};

TEST_F(RandomTest, NothingToDrawGivesZero) {
    start();
    // 0.9 is included, so any n below 1 draws nothing, including fractions.
    for (const double n : {0.0, -1.0, -100.5, 0.9})
        for (int i = 0; i < 50; ++i) EXPECT_EQ(randomInt(n), 0) << n;
}

TEST_F(RandomTest, DrawsEveryWholeNumberUpToNWithEqualChance) {
    start();
    // 2.9 must give exactly the three values that 2 gives, so the fraction is dropped and n itself
    // can be drawn.
    for (const double n : {2.0, 2.9}) {
        std::map<double, int> counts;
        for (int i = 0; i < 30000; ++i) ++counts[randomInt(n)];
        ASSERT_EQ(counts.size(), 3u) << n;
        for (const auto& [value, count] : counts) {
            EXPECT_TRUE(value == 0 || value == 1 || value == 2) << value;
            // 30000 draws over three values gives 10000 each, with 400 allowed for chance.
            EXPECT_NEAR(count, 10000, 400) << n << " " << value;
        }
    }
}

TEST_F(RandomTest, SameSeedSameNumbers) {
    start();
    std::vector<double> first;
    for (int i = 0; i < 20; ++i) first.push_back(randomInt(1000));
    // Repeats the fixture's reset, folder and seed 1, so the second start() must replay the same
    // twenty draws.
    headless::reset();
    headless::setProgramFolder(folder_.string());
    headless::setSeed(1);
    start();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(randomInt(1000), first[i]);
}

TEST(Angles, AgreeWithTheCLibraryInDegrees) {
    const double pi = 3.14159265358979323846;
    // The 0.7 step reaches non-whole angles far outside one turn.
    for (double a = -1000; a <= 1000; a += 0.7) {
        EXPECT_NEAR(sinDegrees(a), std::sin(a * pi / 180), 1e-14) << a;
        EXPECT_NEAR(cosDegrees(a), std::cos(a * pi / 180), 1e-14) << a;
    }
}

TEST(Angles, WholeQuartersAreExact) {
    EXPECT_EQ(sinDegrees(0), 0);
    EXPECT_EQ(sinDegrees(90), 1);
    EXPECT_EQ(sinDegrees(180), 0);
    EXPECT_EQ(sinDegrees(270), -1);
    EXPECT_EQ(sinDegrees(-90), -1);
    EXPECT_EQ(cosDegrees(0), 1);
    EXPECT_EQ(cosDegrees(90), 0);
    EXPECT_EQ(cosDegrees(360), 1);
    EXPECT_EQ(cosDegrees(180), -1);
}

class TimerTest : public RuntimeTest {};

TEST_F(TimerTest, CountsFromTheStartWithAFraction) {
    start();
    const double first = readTimerMs();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1);
    EXPECT_NE(first, std::floor(first));
    sleepMs(250.7);  // whole milliseconds only
    // Allows 0.1 ms on top of the 250 slept.
    EXPECT_NEAR(readTimerMs() - first, 250, 0.1);
}

TEST_F(TimerTest, ASpinOnTheTimerEnds) {
    start();
    const double begin = readTimerMs();
    // The spin must end, which needs readTimerMs to move on its own while nothing else runs.
    while (readTimerMs() < begin + 200) {
    }
    EXPECT_GE(readTimerMs(), begin + 200);
}
