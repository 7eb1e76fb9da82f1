// Stand-in until its issue lands.
#include "game/game.h"

const PageRow pageCredits{9, -1300, 0}, pageTimeAttack{31, -400, 1}, pageLostFound{32, -350, 1},
    pageLabyrinth{33, -280, 1}, pageMasquerade{34, -300, 1};
void scrollPage(const PageRow&) {}
