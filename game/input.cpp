// The activate input, the strict zone test and the clickable zones, shared by every screen.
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
