// Stand-in until its issue lands.
#include "game/game.h"

void spawnStarBurst() {}
void updateStarBurst() {}
void drawStarBurst() {}
