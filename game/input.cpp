// The activate input, the strict zone test, the clickable zones and the hit boxes of a grid cell,
// shared by every screen.
#include "game/game.h"

bool activateHeld() {
    return mouseButton1 != 0 || readKeyState(ScanZ) == 1 || readKeyState(ScanSpace) == 1;
}

bool insideZone(double x, double y, double x1, double x2, double y1, double y2) {
    return x1 < x && x < x2 && y1 < y && y < y2;
}

bool pointerInZone(const PointerZone& zone) {
    return insideZone(mouseX, mouseY, zone.x1, zone.x2, zone.mouseY1, zone.mouseY2) ||
           insideZone(cursorX, cursorY, zone.x1, zone.x2, zone.cursorY1, zone.cursorY2);
}

// The keys are read afresh for every zone tested.
bool zoneFires(const PointerZone& zone) {
    return activateHeld() && pointerInZone(zone);
}

bool squareFires(double x1, double x2, double y1, double y2) {
    return zoneFires({x1, x2, y1, y2, y1, y2});
}

bool mouseOnCell(double x, double y) {
    return insideZone(mouseX, mouseY, x, x + 17, y, y + 17);
}

// The cursor aims with the middle of its glyph, and its box is wider than the mouse's.
bool cursorOnCell(double x, double y) {
    return insideZone(cursorX + 10, cursorY + 10, x, x + 20, y, y + 20);
}
