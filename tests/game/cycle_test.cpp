// A whole cycle through the real frame loop: time attack, lost & found, labyrinth, masquerade and
// the next time-attack level, played by a program that reads the game's state after every frame.
#include <filesystem>
#include <fstream>

#include "tests/game/game_fixture.h"

namespace {

// A maze without walls (all transparent), so the run does not hang on the art of the real mazes.
std::string writeOpenMaze(const std::filesystem::path& folder) {
    const std::string file = (folder / "open_maze.bmp").string();
    writeBmp(file, 300, 140, {});
    return file;
}

struct Snapshot {
    double gameState, level, countdown, score, energy;
    double modeTimeAttack, timeAttackStarted, modeLostFound, lostFoundStarted;
    double modeLabyrinth, labyrinthStarted, modeMasquerade, masqueradeStarted;
};

Snapshot takeSnapshot() {
    return {gameState,     level,           countdown,         score,          energy,
            modeTimeAttack, timeAttackStarted, modeLostFound,  lostFoundStarted,
            modeLabyrinth,  labyrinthStarted,  modeMasquerade, masqueradeStarted};
}

void press(double x, double y) {
    headless::setMouse(int(x), int(y));
    headless::setButton(1, true);
}

void rest() {
    headless::setMouse(160, 60);
    headless::setButton(1, false);
}

// Clicks the first cell that passes the test, else rests the pointer away from every zone.
template <class Wanted>
void clickCell(Wanted wanted) {
    for (int i = 0; i < 30; ++i) {
        if (wanted(i)) {
            press(cellX[i] + 8, cellY[i] + 8);
            return;
        }
    }
    rest();
}

// The player: Start from the menus, then each mode played as a perfect player would.
class CyclePlayer {
public:
    explicit CyclePlayer(std::string maze) : maze_(std::move(maze)) {}

    void onFrame() {
        log.push_back(takeSnapshot());
        if (!mazesSwapped_) {
            for (double slot : {PictureMaze0, PictureMaze1, PictureMaze2}) loadSprite(maze_, slot);
            mazesSwapped_ = true;
        }
        if (gameState == StateMenus && !started_) {
            press(40, 220);  // the Start button
            started_ = true;
            return;
        }
        if (gameState != StatePlaying) return rest();
        if (modeTimeAttack == 1 && timeAttackStarted == 1 && level == 2) endProgram();
        if (modeTimeAttack == 1)
            return clickCell([](int i) { return cellLife[i] >= 1 && (cellKind[i] == 1 || cellKind[i] == 3); });
        if (modeLostFound == 1) return press(targetX + 8, targetY + 8);
        if (modeLabyrinth == 1) return press(290, 160);
        if (modeMasquerade == 1 && countdown < 960)
            return clickCell([](int i) { return cellKind[i] == 1 && cellHit[i] == 0; });
        rest();
    }

    std::vector<Snapshot> log;

private:
    std::string maze_;
    bool mazesSwapped_ = false;
    bool started_ = false;
};

// Index of the only snapshot for which the test holds; fails unless there is exactly one.
template <class Test>
size_t onlySnapshot(const std::vector<Snapshot>& log, size_t from, Test test, const char* what) {
    size_t found = log.size();
    int count = 0;
    for (size_t k = from; k < log.size(); ++k)
        if (test(log[k])) {
            found = k;
            ++count;
        }
    EXPECT_EQ(count, 1) << what;
    return found;
}

// The program runs in a folder of its own: the assets linked in and a highscore file of its own.
class CycleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        folder = scratchFolder();
        provideAssets(folder);
        std::ofstream table(folder / "hc.txt", std::ios::binary);
        for (uint32_t score : {100u, 200u, 300u}) {
            putLE(table, score, 4);
            table << "CYCLE\n";
        }
        table.close();
        headless::setProgramFolder(folder.string());
    }
    std::filesystem::path folder;
};

TEST_F(CycleTest, FourModesHandOverInTheirFramesAndTheNextLevelStarts) {
    CyclePlayer player(writeOpenMaze(folder));
    headless::setFrameHook([&](long) { player.onFrame(); });
    const int status = runProgram("0 key 45 down\n2 key 45 up\n", 30000);
    headless::setFrameHook(nullptr);
    ASSERT_EQ(status, 0);
    const auto& log = player.log;
    ASSERT_FALSE(log.empty());

    // Level 1: its intro is presented once, with the table's countdown, and the level runs on from there.
    size_t level1 = 0;
    while (level1 < log.size() && !(log[level1].level == 1 && log[level1].timeAttackStarted == 0)) ++level1;
    ASSERT_LT(level1 + 1, log.size());
    EXPECT_EQ(log[level1].countdown, 250);
    EXPECT_EQ(log[level1 + 1].timeAttackStarted, 1);

    // Each intro comes in the pass that ended the previous mode: the frame before it still shows that mode.
    const size_t lostFound = onlySnapshot(
        log, level1 + 1, [](const Snapshot& s) { return s.modeLostFound == 1 && s.lostFoundStarted == 0; },
        "lost & found intro");
    ASSERT_LT(lostFound, log.size());
    EXPECT_EQ(log[lostFound].countdown, 20);
    EXPECT_EQ(log[lostFound - 1].modeTimeAttack, 1);
    EXPECT_EQ(log[lostFound - 1].modeLostFound, 0);

    const size_t labyrinth = onlySnapshot(
        log, level1 + 1, [](const Snapshot& s) { return s.modeLabyrinth == 1 && s.labyrinthStarted == 0; },
        "labyrinth intro");
    ASSERT_LT(labyrinth, log.size());
    EXPECT_TRUE(log[labyrinth].countdown == 250 || log[labyrinth].countdown == 120 ||
                log[labyrinth].countdown == 200);
    EXPECT_EQ(log[labyrinth - 1].modeLostFound, 1);
    EXPECT_EQ(log[labyrinth].score - log[labyrinth - 1].score, 100);  // target found

    const size_t masquerade = onlySnapshot(
        log, level1 + 1, [](const Snapshot& s) { return s.modeMasquerade == 1 && s.masqueradeStarted == 0; },
        "masquerade intro");
    ASSERT_LT(masquerade, log.size());
    EXPECT_EQ(log[masquerade].countdown, 999);
    EXPECT_EQ(log[masquerade - 1].modeLabyrinth, 1);
    EXPECT_EQ(log[masquerade].score - log[masquerade - 1].score, 250);  // exit reached

    // The masquerade hands back at the end of its pass; level 2 is set up in the next pass.
    const size_t level2 = onlySnapshot(
        log, level1 + 1, [](const Snapshot& s) { return s.modeTimeAttack == 1 && s.timeAttackStarted == 0 && s.level == 2; },
        "level 2 intro");
    ASSERT_LT(level2, log.size());
    EXPECT_GT(level2, masquerade);
    EXPECT_EQ(log[level2].countdown, 250);
    const Snapshot& handBack = log[level2 - 1];
    EXPECT_EQ(handBack.modeTimeAttack, 1);
    EXPECT_EQ(handBack.timeAttackStarted, 0);
    EXPECT_EQ(handBack.modeMasquerade, 0);
    EXPECT_EQ(handBack.level, 1);

    for (size_t k = level1; k < log.size(); ++k) ASSERT_EQ(log[k].gameState, StatePlaying) << "snapshot " << k;
}

}  // namespace
