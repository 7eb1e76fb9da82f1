// Stand-in until its issue lands.
#include "game/game.h"

void runMainMenu() {}
void runHowToPlayMenu() {}
void runOptionsScreen() {}
