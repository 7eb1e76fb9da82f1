// Lost & found: thirty faces, one odd one out, found before a short countdown runs out.
#include "game/game.h"

namespace {

// Both pointers are tested whatever the input mode, each with its own box, against the stored
// target position rather than the cell being looped.
bool pointerOnTarget() {
    return mouseOnCell(targetX, targetY) || cursorOnCell(targetX, targetY);
}

void drawLostFoundCell(int j) {
    const double kind = cellKind[j];
    if (kind == KindHappy) drawSprite(PictureHappy, cellX[j], cellY[j]);
    if (kind == KindAngry) drawSprite(PictureAngry, cellX[j], cellY[j]);
    if (kind == KindSpecial) drawSprite(PictureSpecial, cellX[j], cellY[j]);
    if (kind == KindSurprised) drawSprite(PictureSurprised, cellX[j], cellY[j]);
    if (kind == KindSleepy) drawSprite(PictureSleepy, cellX[j], cellY[j]);
    if (kind == KindCheeky) drawSprite(PictureCheeky, cellX[j], cellY[j]);
    // The target face vanishes once cellHit marks it found, while the other kinds are always
    // drawn.
    if (kind == KindTarget && cellHit[j] == 0) drawSprite(PictureTarget, cellX[j], cellY[j]);
}

// flagsLostFoundEnds clears both lost-and-found flags and switches on the labyrinth, the same
// hand-over the timeout uses.
void findTarget(int j) {
    score = score + 100;
    playEffect(SoundCheer);
    cellHit[j] = 1;
    handOverModes(flagsLostFoundEnds);
    energy = energy + 25;
}

}  // namespace

void startLostFound() {
    countdown = 20;
    layOutGrid();
    for (int j = 0; j < 30; ++j) {
        cellLife[j] = 1;
        cellHit[j] = 0;
        cellKind[j] = randomInt(6);
        if (cellKind[j] == 0) cellKind[j] = KindHappy;
    }
    targetCell = randomInt(26);
    cellKind[targetCell] = KindTarget;
    // The target's position is copied out so the hit test in the frame loop needs no index.
    targetX = cellX[targetCell];
    targetY = cellY[targetCell];
    showLostFoundIntro();
}

void runLostFoundFrame() {
    if (lostFoundStarted == 0) {
        startLostFound();
        lostFoundStarted = 1;
    }
    tickCountdown();
    if (countdown < 1) {
        handOverModes(flagsLostFoundEnds);
        energy = energy - 25;
        playEffect(SoundPenaltyBuzz);
        waitMilliseconds(2500);
    }
    // The click test does not depend on j; only the kind check decides which cell receives the
    // find.
    for (int j = 0; j < 30; ++j) {
        if (activateHeld() && pointerOnTarget() && cellKind[j] == KindTarget) findTarget(j);
        drawLostFoundCell(j);
    }
}
