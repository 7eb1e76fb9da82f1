// The difficulty table: exact rows by difficulty and level, and the inputs that change nothing.
#include <cctype>
#include <cstdio>
#include <string>

#include "game_fixture.h"

namespace {

// One table row: the difficulty and level given to applyDifficultyTable, then the countdown,
// miss-penalty interval and spawn range it must leave; a negative countdown marks a case expected
// to change nothing.
struct DifficultyCase {
    double difficulty, level;
    double countdown, interval, range;  // -1: all three keep the sentinel values
};

class DifficultyTest : public GameTest, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyTest, RowForDifficultyAndLevel) {
    const DifficultyCase c = GetParam();
    difficulty = c.difficulty;
    level = c.level;
    // No table row holds 11, 22 or 33, so these presets tell a case that writes nothing apart from
    // one that writes a row.
    countdown = 11;
    missPenaltyInterval = 22;
    spawnRange = 33;
    applyDifficultyTable();
    // Only the countdown field is read as the marker, because the three fields are always negative
    // together.
    if (c.countdown < 0) {
        EXPECT_EQ(countdown, 11);
        EXPECT_EQ(missPenaltyInterval, 22);
        EXPECT_EQ(spawnRange, 33);
    } else {
        EXPECT_EQ(countdown, c.countdown);
        EXPECT_EQ(missPenaltyInterval, c.interval);
        EXPECT_EQ(spawnRange, c.range);
    }
    // Whatever the case, the level must come through unchanged and missTimer must end at 0.
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(missTimer, 0);
}

// Levels 7 and above match the top row of difficulty 3, even 7.5 and 50, while 6.5 matches
// nothing. Difficulty 3 level 3 narrows the interval to 40, but level 4 goes back to 50.
// Difficulties 0, 4 and 2.5 and levels 0 and -1 match no row.
INSTANTIATE_TEST_SUITE_P(
    Rows, DifficultyTest,
    ::testing::Values(
        DifficultyCase{1, 1, 250, 50, 4000}, DifficultyCase{1, 2, 250, 50, 4000}, DifficultyCase{1, 3, 250, 50, 4000},
        DifficultyCase{1, 4, 250, 50, 4000}, DifficultyCase{1, 5, 300, 50, 4000}, DifficultyCase{1, 6, 300, 50, 4000},
        DifficultyCase{1, 7, 300, 50, 4000}, DifficultyCase{1, 9, 300, 50, 4000},
        DifficultyCase{2, 1, 400, 50, 3000}, DifficultyCase{2, 2, 400, 50, 3000}, DifficultyCase{2, 3, 400, 50, 3000},
        DifficultyCase{2, 4, 500, 50, 3000},
        DifficultyCase{2, 5, 500, 40, 2000}, DifficultyCase{2, 6, 500, 30, 2000}, DifficultyCase{2, 7, 600, 25, 2000},
        DifficultyCase{3, 1, 600, 50, 2000}, DifficultyCase{3, 2, 600, 50, 2000}, DifficultyCase{3, 3, 600, 40, 2000},
        DifficultyCase{3, 4, 600, 50, 2000}, DifficultyCase{3, 5, 700, 30, 1500}, DifficultyCase{3, 6, 800, 20, 1500},
        DifficultyCase{3, 7, 999, 10, 1000}, DifficultyCase{3, 8, 999, 10, 1000}, DifficultyCase{3, 50, 999, 10, 1000},
        DifficultyCase{3, 7.5, 999, 10, 1000},
        // Nothing changes for these.
        DifficultyCase{1, 0, -1, -1, -1}, DifficultyCase{3, 6.5, -1, -1, -1}, DifficultyCase{2, -1, -1, -1, -1},
        DifficultyCase{0, 3, -1, -1, -1}, DifficultyCase{4, 3, -1, -1, -1}, DifficultyCase{2.5, 3, -1, -1, -1}),
    [](const ::testing::TestParamInfo<DifficultyCase>& info) {
        // %g prints 7.5 and -1 as "7.5" and "-1", so the loop turns '.' and '-' into '_' for
        // gtest. For example, Difficulty3Level7.5 becomes Difficulty3Level7_5.
        char name[64];
        std::snprintf(name, sizeof name, "Difficulty%gLevel%g", info.param.difficulty, info.param.level);
        std::string clean;
        for (char ch : std::string(name)) clean += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return clean;
    });

// After SetUp the level is zero, so the call matches no row and all three values stay at 0.
TEST_F(GameTest, StartUpCallWithLevelZeroLeavesZeros) {
    applyDifficultyTable();
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(missPenaltyInterval, 0);
    EXPECT_EQ(spawnRange, 0);
}

}  // namespace
