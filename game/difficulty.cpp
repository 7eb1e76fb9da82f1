// The difficulty table: countdown, miss-penalty interval and pop-up range by difficulty and level.
#include "game/game.h"

struct DifficultyRow {
    double countdown, missPenaltyInterval, spawnRange;
};

// Seven rows per difficulty; the last row serves every level from 7 up.
static const DifficultyRow difficultyRows[3][7] = {
    {{250, 50, 4000}, {250, 50, 4000}, {250, 50, 4000}, {250, 50, 4000}, {300, 50, 4000}, {300, 50, 4000},
     {300, 50, 4000}},
    {{400, 50, 3000}, {400, 50, 3000}, {400, 50, 3000}, {500, 50, 3000}, {500, 40, 2000}, {500, 30, 2000},
     {600, 25, 2000}},
    {{600, 50, 2000}, {600, 50, 2000}, {600, 40, 2000}, {600, 50, 2000}, {700, 30, 1500}, {800, 20, 1500},
     {999, 10, 1000}},
};

void applyDifficultyTable() {
    int table = -1;
    for (int d = 1; d <= 3; ++d)
        if (difficulty == d) table = d - 1;
    if (table < 0) return;
    int row = -1;
    for (int l = 1; l <= 6; ++l)
        if (level == l) row = l - 1;
    if (row < 0 && level >= 7) row = 6;
    if (row < 0) return;  // level 0, negative, or not whole below 7
    countdown = difficultyRows[table][row].countdown;
    missPenaltyInterval = difficultyRows[table][row].missPenaltyInterval;
    spawnRange = difficultyRows[table][row].spawnRange;
}
