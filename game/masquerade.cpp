// Stand-in until its issue lands.
#include "game/game.h"

void startMasquerade() {}
void runMasqueradeFrame() {}
