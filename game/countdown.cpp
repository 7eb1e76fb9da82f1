// The countdown the modes share: one step down every eleventh frame.
#include "game/game.h"

void tickCountdown() {
    if (countdownTick > 10) {
        countdown = countdown - 1;
        countdownTick = 1;
    } else {
        countdownTick = countdownTick + 1;
    }
}
