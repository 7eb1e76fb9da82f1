// The play field's 30 cells: where each lies, and the boxes in which the pointers hit it.
#include "game/game.h"

// Cell i lies in row i div 10 and column i mod 10.
void layOutGrid() {
    for (int i = 0; i < 30; ++i) {
        cellX[i] = 15 + 30 * (i % 10);
        cellY[i] = 90 + 30 * (i / 10);
    }
}

bool mouseOnCell(double x, double y) {
    return insideZone(mouseX, mouseY, x, x + 17, y, y + 17);
}

// The cursor aims with the middle of its glyph, and its box is wider than the mouse's.
bool cursorOnCell(double x, double y) {
    return insideZone(cursorX + 10, cursorY + 10, x, x + 20, y, y + 20);
}
