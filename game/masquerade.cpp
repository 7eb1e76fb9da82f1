// Masquerade: remember where the happy faces were, then find them under the blocks.
#include "game/game.h"

namespace {

void lowerNextBlock() {
    if (!(countdown < 990)) return;
    if (coverTick > 10 && coverIndex <= 29) {
        coverTick = 0;
        cellCovered[coverIndex] = 1;
        coverIndex = coverIndex + 1;
        playEffect(SoundBloop);
    }
    coverTick = coverTick + 1;
}

bool cellClicked(int i) {
    if (!(countdown < 960) || !activateHeld()) return false;
    if (mouseOnCell(cellX[i], cellY[i])) return true;
    return cursorOnCell(cellX[i], cellY[i]) && cellLife[i] > 0;
}

void clickCell(int i) {
    if (cellKind[i] == KindHappy && cellHit[i] == 0) {
        playEffect(SoundBoing);
        score = score + 25;
        cellHit[i] = 1;
        burstTimer = 1200;
        energy = energy + 10;
        foundCount = foundCount + 1;
        burstActive = 0;
        spawnStarBurst();
    }
    if (cellKind[i] == KindBad) {
        playEffect(SoundPenaltyBuzz);
        cellHit[i] = 1;
        countdown = countdown - 100;
        waitMilliseconds(200);
    }
    if (cellMasked[i] == 1) cellUncovered[i] = 1;
}

void drawMasqueradeCell(int i) {
    if (cellKind[i] == KindHappy) drawSprite(PictureHappy, cellX[i], cellY[i]);
    if (cellKind[i] == KindBad) drawSprite(PictureBad, cellX[i], cellY[i]);
    if (cellMasked[i] == 1 && cellUncovered[i] == 0 && cellCovered[i] == 1)
        drawSprite(PictureBlock, maskX[i] - 7, maskY[i] - 7);
}

void testMasqueradeEnd() {
    // Both endings hand the cycle back to the time attack, which then sets up its next level.
    if (countdown < 1) {
        handOverModes(flagsMasqueradeEnds);
        energy = energy - 25;
        playEffect(SoundPenaltyBuzz);
        waitMilliseconds(2500);
    }
    if (foundCount == goodCount) {
        handOverModes(flagsMasqueradeEnds);
        energy = energy + 50;
        playEffect(SoundCheer);
        waitMilliseconds(2500);
    }
}

}  // namespace

void startMasquerade() {
    countdown = 999;
    goodCount = 0;
    foundCount = 0;
    coverTick = 0;
    coverIndex = 0;
    layOutGrid();
    for (int i = 0; i < 30; ++i) {
        maskX[i] = cellX[i];
        maskY[i] = cellY[i];
        cellMasked[i] = 1;
        cellCovered[i] = 0;
        cellUncovered[i] = 0;
    }
    for (int i = 0; i < 30; ++i) {
        cellHit[i] = 0;
        if (randomInt(2) == 1) {
            cellKind[i] = KindHappy;
            goodCount = goodCount + 1;
        } else {
            cellKind[i] = KindBad;
        }
    }
    showMasqueradeIntro();
}

// The countdown and covering steps come before the set-up, so a new turn's first frame runs
// them on what the previous mode left.
void runMasqueradeFrame() {
    tickCountdown();
    lowerNextBlock();
    if (masqueradeStarted == 0) {
        startMasquerade();
        masqueradeStarted = 1;
    }
    for (int i = 0; i < 30; ++i) {
        if (cellClicked(i)) clickCell(i);
        drawMasqueradeCell(i);
    }
    testMasqueradeEnd();
}
