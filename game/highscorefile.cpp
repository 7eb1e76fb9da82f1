// Stand-in until its issue lands.
#include "game/game.h"

void loadHighscores() {}
void saveHighscores() {}
