// Stand-in until its issue lands.
#include "game/game.h"

void showTimeAttackIntro() {}
void showLostFoundIntro() {}
void showLabyrinthIntro() {}
void showMasqueradeIntro() {}
