// The three mazes: solid walls on a transparent floor, entered at the left (the ball starts at
// the picture's left edge, 15 pixels down) and left at the lower right, where "Exit" stands.
#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <stdexcept>
#include <vector>

#include "assets.h"
#include "layout.h"

namespace gen {
namespace {

struct Look {
    Rgb top, bottom, line;
};

// Local wall rows: a top border, three corridors 22 pixels high, a thick bottom border.
constexpr int topWall = 6, rowPitch = 26, rowHeight = 22, bottomWall = 80;
static_assert(ballStartX == mazeX, "the ball starts at the maze's left edge");
constexpr int startY = ballStartY - mazeY;
static_assert(startY >= topWall && startY + ballSize <= topWall + rowHeight, "the ball starts in the first corridor");

struct SplitMix {
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % uint64_t(n)); }
};

void borders(Image& m, int exitFrom) {
    Rgb c = pal::ink;
    fillRect(m, 0, 0, mazeW, topWall, c);
    fillRect(m, 0, bottomWall, mazeW, mazeH, c);
    fillRect(m, 0, topWall + rowHeight, 4, mazeH, c);
    fillRect(m, mazeW - 4, 0, mazeW, exitFrom, c);  // the right border opens onto the exit
}

// A perfect maze on an 11 x 3 grid of cells, 26 pixels apart, carved by a seeded backtracker,
// with walls as thick as the other mazes' thinnest so that all three wear the same bricks.
// Seeds are tried in order until the route from the start cell to the exit cell has a length
// in cells that keeps the maze fair but not trivial, and "Exit" stands on open floor: the
// last two cells of the bottom row are joined.
Image gridMaze() {
    constexpr int cols = 11, rows = 3, pitch = 26, wall = 6, cellH = rowPitch - wall;
    static_assert(startY >= topWall && startY + ballSize <= topWall + cellH, "the ball starts in the first corridor");
    auto cellX = [](int c) { return wall + c * pitch; };
    auto cellY = [](int r) { return topWall + r * rowPitch; };
    for (uint64_t seed = 1;; ++seed) {
        SplitMix rng{seed};
        // open[r][c][0]: passage to the right; [1]: passage down.
        std::array<std::array<std::array<bool, 2>, cols>, rows> open{};
        std::array<std::array<bool, cols>, rows> seen{};
        // The first three cells in a row: the ball walks there on its own.
        open[0][0][0] = open[0][1][0] = seen[0][0] = seen[0][1] = seen[0][2] = true;
        std::vector<std::pair<int, int>> stack = {{0, 0}, {0, 1}, {0, 2}};
        while (!stack.empty()) {
            auto [r, c] = stack.back();
            std::vector<std::pair<int, int>> next;
            const int dr[4] = {0, 1, 0, -1}, dc[4] = {1, 0, -1, 0};
            for (int d = 0; d < 4; ++d) {
                int nr = r + dr[d], nc = c + dc[d];
                if (nr >= 0 && nr < rows && nc >= 0 && nc < cols && !seen[nr][nc]) next.push_back({nr, nc});
            }
            if (next.empty()) {
                stack.pop_back();
                continue;
            }
            auto [nr, nc] = next[size_t(rng.below(int(next.size())))];
            if (nr == r) open[r][std::min(c, nc)][0] = true;
            else open[std::min(r, nr)][c][1] = true;
            seen[nr][nc] = true;
            stack.push_back({nr, nc});
        }
        // Route length from (0, 0) to (2, 10) by breadth-first search over the cells.
        std::array<std::array<int, cols>, rows> dist{};
        for (auto& row : dist) row.fill(-1);
        std::queue<std::pair<int, int>> q;
        q.push({0, 0});
        dist[0][0] = 0;
        while (!q.empty()) {
            auto [r, c] = q.front();
            q.pop();
            auto go = [&](int nr, int nc) {
                if (dist[nr][nc] < 0) dist[nr][nc] = dist[r][c] + 1, q.push({nr, nc});
            };
            if (c + 1 < cols && open[r][c][0]) go(r, c + 1);
            if (c > 0 && open[r][c - 1][0]) go(r, c - 1);
            if (r + 1 < rows && open[r][c][1]) go(r + 1, c);
            if (r > 0 && open[r - 1][c][1]) go(r - 1, c);
        }
        int len = dist[rows - 1][cols - 1];
        if (len < 24 || len > 25 || !open[rows - 1][cols - 2][0]) continue;
        Image m(mazeW, mazeH);
        fillRect(m, 0, 0, mazeW, mazeH, pal::ink);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                int x0 = cellX(c), y0 = cellY(r);
                int x1 = x0 + pitch - wall + (open[r][c][0] ? wall : 0);
                int y1 = y0 + cellH + (open[r][c][1] ? wall : 0);
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) m.clear(x, y);
            }
        for (int y = cellY(0); y < cellY(0) + cellH; ++y)  // the way in
            for (int x = 0; x < wall; ++x) m.clear(x, y);
        for (int y = cellY(2); y < cellY(2) + cellH; ++y)  // the way out
            for (int x = cellX(cols - 1); x < mazeW; ++x) m.clear(x, y);
        return m;
    }
}

// An open field of round pillars: the way through is nearly straight.
Image pillarMaze() {
    Image m(mazeW, mazeH);
    borders(m, topWall + 2 * rowPitch);
    // Staggered columns with gaps of 13 to 17 pixels (the ball is 9), and in the middle two
    // close-set rows of pillars, open at the bottom and then at the top: a short zigzag.
    const int pillars[][3] = {{82, 16, 8},  {82, 46, 8},  {82, 76, 8},  {116, 31, 8}, {116, 61, 8},
                              {150, 14, 8}, {150, 29, 8}, {150, 44, 8}, {178, 46, 8}, {178, 62, 8},
                              {178, 78, 8}, {218, 16, 8}, {218, 46, 8}, {218, 76, 8}, {252, 31, 8},
                              {40, 66, 7}};
    for (auto& p : pillars) fillCircle(m, p[0], p[1], p[2], pal::ink);
    return m;
}

// Slanted bars hanging from the top and standing on the bottom in turn: the ball zigzags.
Image zigzagMaze() {
    Image m(mazeW, mazeH);
    borders(m, topWall + 2 * rowPitch);
    const int xs[6] = {72, 108, 144, 180, 216, 234};  // the last one stands clear of "Exit"
    for (int i = 0; i < 6; ++i) {
        bool hanging = i % 2 == 0;
        double x = xs[i], y0 = hanging ? 0 : 30, y1 = hanging ? 57 : mazeH;
        double slant = 9;
        fillPolygon(m, {{x + slant, y0}, {x + slant + 7, y0}, {x + 7, y1}, {x, y1}}, pal::ink);
        fillCircle(m, hanging ? x + 3.5 : x + slant + 3.5, hanging ? y1 : y0, 3.6, pal::ink);
    }
    return m;
}

// Shades a solid mask: outlined brick walls with a lit top edge.
Image shade(const Image& mask, const Look& look) {
    Image img(mazeW, mazeH);
    for (int y = 0; y < mazeH; ++y)
        for (int x = 0; x < mazeW; ++x) {
            if (!mask.solid(x, y)) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (mask.inside(x + dx, y + dy) && !mask.solid(x + dx, y + dy)) edge = true;
            Rgb c = mix(look.top, look.bottom, y / double(mazeH));
            bool lit = mask.inside(x, y - 2) && !mask.solid(x, y - 2);
            bool mortar = y % 7 == 6 || (x + (y / 7) * 6) % 12 == 0;
            if (mortar) c = look.line;
            if (lit) c = mix(c, pal::white, 0.45);
            if (edge) c = pal::ink;
            img.set(x, y, c);
        }
    return img;
}

}  // namespace

Image makeMaze(int index) {
    // One look for all three: violet bricks with a lit top edge, like the play area's frame.
    static const Look bricks{rgb(0x8f74e6), rgb(0x5b3fc4), rgb(0x4a32a8)};
    switch (index) {
    case 0: return shade(gridMaze(), bricks);
    case 1: return shade(pillarMaze(), bricks);
    case 2: return shade(zigzagMaze(), bricks);
    default: throw std::out_of_range("maze index");
    }
}

}  // namespace gen
