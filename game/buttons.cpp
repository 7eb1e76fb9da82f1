// Stand-in until its issue lands.
#include "game/game.h"

void handleGlobalButtons() {}
void handleKeyboardCursor() {}
