// The highscore table: the ranking of a new entry, and which rows the screen draws.
#include "tests/game/game_fixture.h"

namespace {

struct Entry {
    double score;
    const char* name;
};

// Rows 0 to 2 are the table and the incoming entry goes in row 3. `ranked` is what rows 0 to 2
// must hold after sorting.
struct RankCase {
    Entry table[3];
    Entry incoming;
    Entry ranked[3];
};

// Equal scores land where only this exact exchange sort puts them.
const RankCase rankCases[] = {
    {{{10, "A"}, {20, "B"}, {30, "C"}}, {25, "N"}, {{20, "B"}, {25, "N"}, {30, "C"}}},
    {{{10, "A"}, {20, "B"}, {30, "C"}}, {20, "N"}, {{20, "B"}, {20, "N"}, {30, "C"}}},
    {{{10, "A"}, {20, "B"}, {30, "C"}}, {30, "N"}, {{20, "B"}, {30, "C"}, {30, "N"}}},
    {{{10, "A"}, {20, "B"}, {30, "C"}}, {10, "N"}, {{10, "N"}, {20, "B"}, {30, "C"}}},
    {{{10, "A"}, {10, "B"}, {30, "C"}}, {20, "N"}, {{10, "A"}, {20, "N"}, {30, "C"}}},
    {{{10, "A"}, {10, "B"}, {10, "C"}}, {20, "N"}, {{10, "C"}, {10, "A"}, {20, "N"}}},
    {{{10, "A"}, {20, "B"}, {30, "C"}}, {5, "N"}, {{10, "A"}, {20, "B"}, {30, "C"}}},
    {{{30, "C"}, {20, "B"}, {10, "A"}}, {40, "N"}, {{20, "B"}, {30, "C"}, {40, "N"}}},
};

// The game is fully started so that drawHighscoreTable has its pictures and fonts.
class HighscoreTableTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
    }
    void setEntry(int i, double s, const char* name) {
        highscoreScores[i] = s;
        highscoreNames[i] = name;
    }
    // The picture the table leaves on a cleared screen.
    Picture tablePicture() {
        presentFrame();
        drawHighscoreTable();
        return surfacePicture();
    }
};

// The three highest of the four entries end in rows 0 to 2 in ascending order, and the lowest is
// dropped. For example, 10, 20, 30 plus 25 gives 20, 25, 30.
TEST_F(HighscoreTableTest, RankingPutsTheNewEntryInPlaceAndDropsTheLowest) {
    for (const RankCase& c : rankCases) {
        SCOPED_TRACE(c.incoming.score);
        for (int i = 0; i < 3; ++i) setEntry(i, c.table[i].score, c.table[i].name);
        setEntry(3, c.incoming.score, c.incoming.name);
        ASSERT_EQ(headless::run([] { sortHighscores(); }), 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(highscoreScores[i], c.ranked[i].score) << "entry " << i;
            EXPECT_EQ(highscoreNames[i], c.ranked[i].name) << "entry " << i;
        }
        // Row 3 ends as a copy of row 2, and row 4 stays at 0.
        EXPECT_EQ(highscoreScores[3], highscoreScores[2]);
        EXPECT_EQ(highscoreNames[3], highscoreNames[2]);
        EXPECT_EQ(highscoreScores[4], 0);
    }
}

TEST_F(HighscoreTableTest, RankingLeavesTheThresholdAlone) {
    // Sorting never touches lowestHighscore; only the game-over step raises it.
    lowestHighscore = 17;
    setEntry(3, 99, "N");
    sortHighscores();
    EXPECT_EQ(lowestHighscore, 17);
}

TEST_F(HighscoreTableTest, EmptyAndLongNamesHideTheirWholeRow) {
    // Names of 0, 10 and 20 bytes hide the whole row, score included. A 9-byte name is still
    // drawn.
    const char* hidden[] = {"", "ABCDEFGHIJ", "ABCDEFGHIJKLMNOPQRST"};
    setEntry(1, 20, "B");
    setEntry(2, 30, "C");
    setEntry(0, 10, "");
    // The baseline is the table with row 0 hidden by its empty name.
    const std::vector<uint32_t> blank = tablePicture();
    for (const char* name : hidden) {
        SCOPED_TRACE(name);
        setEntry(0, 987654, name);
        EXPECT_EQ(tablePicture(), blank);
    }
    setEntry(0, 987654, "ABCDEFGHI");
    EXPECT_NE(tablePicture(), blank);
}

// Everything the table draws fits inside its window, so each piece can be placed by its screen
// position: the window's origin is (20, 83).
TEST_F(HighscoreTableTest, PicturesAndRowsStandAtTheirScreenPositions) {
    // Rows are drawn from y 115 (row 2), 133 (row 1) and 151 (row 0), with each score at x 180.
    // Names end at x 130, so "A" starts at 118, "BOLT" at 82 and "NINELETTR" at 22.
    setEntry(2, 4321, "A");
    setEntry(1, 250, "BOLT");
    setEntry(0, 7, "NINELETTR");
    const Picture shown = tablePicture();
    presentFrame();
    drawSprite(10, 60, 83);
    selectFont(1);
    for (double y : {115, 135, 155}) printText(":", 155, y);
    printText("A", 118, 115);
    printNumber(4321, 180, 115);
    printText("BOLT", 82, 133);
    printNumber(250, 180, 133);
    printText("NINELETTR", 22, 151);
    printNumber(7, 180, 151);
    EXPECT_EQ(shown, surfacePicture());
}

// The bottom row sits at screen y 151; a name of L bytes starts at screen x 130 - 12 L.
TEST_F(HighscoreTableTest, NamesEndAtTheSameColumn) {
    setEntry(0, 10, "");
    const std::vector<uint32_t> blank = tablePicture();
    for (int length = 1; length <= 9; ++length) {
        SCOPED_TRACE(length);
        setEntry(0, 10, std::string(length, 'W').c_str());
        const std::vector<uint32_t> drawn = tablePicture();
        // If nothing changed, left stays at 320 and the upper-bound check fails.
        int left = 320, right = -1, top = 240;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 150; ++x)
                if (drawn[y * 320 + x] != blank[y * 320 + x]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
        // The name has to start within one 12-pixel character of 130 - 12 L. For example, L = 9
        // must start between 22 and 33.
        EXPECT_GE(left, 130 - 12 * length);
        EXPECT_LT(left, 130 - 12 * length + 12);
        EXPECT_LT(right, 130);
        EXPECT_GE(top, 151);
    }
}

}  // namespace
