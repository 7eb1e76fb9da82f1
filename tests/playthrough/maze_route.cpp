// The bot's way through a labyrinth: a breadth-first search over ball positions.
#include "tests/playthrough/maze_route.h"

#include <deque>
#include <string>

#include "assets/asset_table.h"
#include "platform/platform.h"
#include "runtime/core/picture_loader.h"

namespace {

// Where the labyrinth draws its maze, and the corner the ball must pass to get out.
constexpr int kMazeX = 10, kMazeY = 85;
constexpr int kExitAfterX = 270, kExitAfterY = 145;
// The ball steps one pixel along each axis at a time, toward the point last clicked.
constexpr int kSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
// Straight walks are tried this far ahead along the route.
constexpr int kLookAhead = 400;

bool pictureSize(int slot, int& width, int& height) {
    for (const AssetSlot& asset : pictureAssets) {
        if (asset.slot != slot) continue;
        core::Picture picture;
        if (!core::loadPicture(asset.file, core::Transparency::KeyColour, picture)) return false;
        width = picture.width;
        height = picture.height;
        return true;
    }
    return false;
}

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

bool MazeRoute::plan(int mazeSlot, int ballSlot) {
    int mazeW = 0, mazeH = 0, ballW = 0, ballH = 0;
    if (!pictureSize(mazeSlot, mazeW, mazeH) || !pictureSize(ballSlot, ballW, ballH)) return false;
    left_ = kMazeX;
    top_ = kMazeY;
    width_ = mazeW - ballW + 1;
    height_ = mazeH - ballH + 1;
    if (width_ < 1 || height_ < 1) return false;
    free_.assign(size_t(width_) * size_t(height_), false);
    for (int y = top_; y < top_ + height_; ++y)
        for (int x = left_; x < left_ + width_; ++x)
            free_[index(x, y)] = testSpriteCollision(ballSlot, x, y, mazeSlot, kMazeX, kMazeY) == 0;
    measureDistances();
    return true;
}

void MazeRoute::measureDistances() {
    distance_.assign(free_.size(), -1);
    std::deque<int> queue;
    for (int y = top_; y < top_ + height_; ++y)
        for (int x = left_; x < left_ + width_; ++x)
            if (x > kExitAfterX && y > kExitAfterY && isFree(x, y)) {
                distance_[index(x, y)] = 0;
                queue.push_back(index(x, y));
            }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int x = left_ + at % width_, y = top_ + at / width_;
        for (const auto& step : kSteps) {
            const int nx = x + step[0], ny = y + step[1];
            if (!isFree(nx, ny) || distance_[index(nx, ny)] >= 0) continue;
            distance_[index(nx, ny)] = distance_[at] + 1;
            queue.push_back(index(nx, ny));
        }
    }
}

// The ball's own walk: one pixel along each axis that still differs, every position checked.
bool MazeRoute::walkable(int x, int y, int tx, int ty) const {
    while (x != tx || y != ty) {
        x += sign(tx - x);
        y += sign(ty - y);
        if (!isFree(x, y)) return false;
    }
    return true;
}

bool MazeRoute::nextWaypoint(int x, int y, int& wx, int& wy) const {
    if (distanceAt(x, y) <= 0) return false;
    std::vector<std::pair<int, int>> route{{x, y}};
    while (distanceAt(route.back().first, route.back().second) > 0 && int(route.size()) <= kLookAhead) {
        const auto [cx, cy] = route.back();
        for (const auto& step : kSteps) {
            if (distanceAt(cx + step[0], cy + step[1]) == distanceAt(cx, cy) - 1) {
                route.push_back({cx + step[0], cy + step[1]});
                break;
            }
        }
    }
    for (size_t j = route.size() - 1; j >= 1; --j) {
        if (walkable(x, y, route[j].first, route[j].second)) {
            wx = route[j].first;
            wy = route[j].second;
            return true;
        }
    }
    return false;
}
