// The three mazes, checked with the runtime's own collision test: the ball starts clear, walks
// to its first target on its own, and a way for its whole shape leads to the exit region within
// the steps that each maze's countdown allows.
#include <array>
#include <algorithm>
#include <queue>
#include <string>
#include <vector>

#include "asset_fixture.h"

namespace {

constexpr double ballSlot = 27;
constexpr int mazeX = 10, mazeY = 85;

struct Maze {
    const char* file;
    double slot;
    int budget;   // countdown x 11 frames / 4 frames per step
    int goodPath; // the shortest way should leave the player this much room
};
const Maze mazes[] = {{"labyrinth1.png", 23, 250 * 11 / 4, 600},
                      {"labyrinth2.png", 37, 120 * 11 / 4, 300},
                      {"labyrinth3.png", 38, 200 * 11 / 4, 480}};

bool hits(const Maze& m, int x, int y) { return testSpriteCollision(ballSlot, x, y, m.slot, mazeX, mazeY) != 0; }

// Fewest ball steps from the start to the exit region (x > 270, y > 145), each step one pixel
// or none on each axis, the ball kept within the maze picture; -1 when there is no way.
int shortestWay(const Maze& m, const core::Picture& maze, const core::Picture& ball) {
    const int x0 = mazeX, y0 = mazeY, x1 = mazeX + maze.width - ball.width, y1 = mazeY + maze.height - ball.height;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<int> dist(size_t(w) * h, -1);
    std::queue<std::pair<int, int>> q;
    dist[size_t(100 - y0) * w + (10 - x0)] = 0;
    q.push({10, 100});
    while (!q.empty()) {
        auto [x, y] = q.front();
        q.pop();
        int d = dist[size_t(y - y0) * w + (x - x0)];
        if (x > 270 && y > 145) return d;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < x0 || ny < y0 || nx > x1 || ny > y1) continue;
                int& nd = dist[size_t(ny - y0) * w + (nx - x0)];
                if (nd >= 0 || hits(m, nx, ny)) continue;
                nd = d + 1;
                q.push({nx, ny});
            }
    }
    return -1;
}

class LabyrinthTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        ASSERT_EQ(loadSprite("minismilie.png", ballSlot), 1);
        for (const Maze& m : mazes) ASSERT_EQ(loadSprite(m.file, m.slot), 1);
    }
};

}  // namespace

TEST_F(LabyrinthTest, BallStartsClearAndWalksToItsFirstTargetUnharmed) {
    // After the intro the ball walks from (10, 100) to (60, 100) without any input.
    for (const Maze& m : mazes)
        for (int x = 10; x <= 60; ++x) EXPECT_FALSE(hits(m, x, 100)) << m.file << " at x " << x;
}

TEST_F(LabyrinthTest, WallsAreSolidWhereTheBallWouldTouchThem) {
    // The same rule sees a wall: the ball pushed into the top border collides.
    for (const Maze& m : mazes) EXPECT_TRUE(hits(m, 100, mazeY)) << m.file;
}

TEST_F(LabyrinthTest, ExitIsReachableWithinTheCountdown) {
    core::Picture ball = load("minismilie.png");
    for (const Maze& m : mazes) {
        core::Picture maze = load(m.file);
        int steps = shortestWay(m, maze, ball);
        RecordProperty(std::string(m.file) + " steps", steps);
        SCOPED_TRACE(m.file);
        ASSERT_GT(steps, 0) << "no way to the exit";
        EXPECT_LE(steps, m.budget);
        EXPECT_LE(steps, m.goodPath);
        EXPECT_GE(steps, 261);  // the exit lies at least 261 steps to the right
    }
}

TEST_F(LabyrinthTest, TheThreeMazesAreDifferent) {
    core::Picture a = load(mazes[0].file), b = load(mazes[1].file), c = load(mazes[2].file);
    auto differing = [](const core::Picture& p, const core::Picture& q) {
        int n = 0;
        for (int y = 0; y < std::min(p.height, q.height); ++y)
            for (int x = 0; x < std::min(p.width, q.width); ++x) n += solid(p, x, y) != solid(q, x, y);
        return n;
    };
    EXPECT_GT(differing(a, b), 1000);
    EXPECT_GT(differing(b, c), 1000);
    EXPECT_GT(differing(a, c), 1000);
}
