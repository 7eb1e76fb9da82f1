// The bot's way through a labyrinth picture: every ball position's distance to the exit, found
// with the runtime's own sprite collision, and the waypoints a click can aim the ball at.
#pragma once

#include <vector>

class MazeRoute {
public:
    // Maps the maze in mazeSlot for the ball in ballSlot (both loaded by the game); false when
    // a picture cannot be read.
    bool plan(int mazeSlot, int ballSlot);
    // The farthest point along the shortest way out that the ball, walking diagonally then
    // straight, reaches from (x, y) without touching a wall; false when (x, y) has no way out.
    bool nextWaypoint(int x, int y, int& wx, int& wy) const;

private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // the ball's top-left corners inside the maze
    std::vector<bool> free_;
    std::vector<int> distance_;  // steps to the exit, -1 where none

    bool inside(int x, int y) const { return x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_; }
    int index(int x, int y) const { return (y - top_) * width_ + (x - left_); }
    bool isFree(int x, int y) const { return inside(x, y) && free_[index(x, y)]; }
    int distanceAt(int x, int y) const { return inside(x, y) ? distance_[index(x, y)] : -1; }
    void measureDistances();
    bool walkable(int x, int y, int tx, int ty) const;
};
