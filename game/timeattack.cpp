// Time attack: faces pop up in the 30 cells; hit the happy and special ones, avoid the angry ones.
#include "game/game.h"

void startTimeAttackLevel() {
    modeTimeAttack = 1;
    level = level + 1;
    applyDifficultyTable();
    layOutGrid();
    for (double c = 0; c <= 99; c = c + 1) {
        cellLife[c] = 0;
        cellHit[c] = 0;
        cellKind[c] = KindNone;
    }
    showTimeAttackIntro();
}

// The keys are polled anew for every cell.
static bool cellIsHit(double i) {
    if (!activateHeld()) return false;
    const bool byMouse = mouseOnCell(cellX[i], cellY[i]) && cellLife[i] > 0;
    const bool byCursor = cursorOnCell(cellX[i], cellY[i]) && cellLife[i] > 0;
    return byMouse || byCursor;
}

// A scoring face goes at once and readies a fresh burst, which the caller spawns.
static void rewardFace(double i, double sound, double points, double energyGain) {
    cellLife[i] = 0;
    playEffect(sound);
    score = score + points;
    cellHit[i] = 1;
    burstActive = 0;
    burstTimer = 1200;
    energy = energy + energyGain;
}

static void handleCellHit(double i) {
    if (cellKind[i] == KindHappy) {
        rewardFace(i, SoundBoing, 25, 10);
        spawnStarBurst();
    }
    if (cellKind[i] == KindAngry) {
        cellLife[i] = 0;
        playEffect(SoundPenaltyBuzz);
        cellHit[i] = 1;
        energy = energy - 25;
    }
    if (cellKind[i] == KindSpecial) {
        rewardFace(i, SoundHalle, 100, 25);
        missTimer = missTimer + 25;
        spawnStarBurst();
    }
}

static void drawCellFace(double i) {
    if (cellLife[i] < 1) return;
    if (cellKind[i] == KindHappy) drawSprite(PictureHappy, cellX[i], cellY[i]);
    if (cellKind[i] == KindAngry) drawSprite(PictureAngry, cellX[i], cellY[i]);
    if (cellKind[i] == KindSpecial) drawSprite(PictureSpecial, cellX[i], cellY[i]);
}

// Every live unhit happy face counts against the one shared miss timer.
static void countMissedFace(double i) {
    if (cellLife[i] >= 1 && cellHit[i] == 0 && cellKind[i] == KindHappy) {
        if (missTimer - 1 < 1) {
            missTimer = missPenaltyInterval;
            energy = energy - 10;
        } else {
            missTimer = missTimer - 1;
        }
    }
}

// Both rolls are drawn for every cell in every frame, so the random sequence does not depend on the field.
static void popUpFace(double i) {
    const double spawnRoll = randomInt(spawnRange);
    const double kindRoll = randomInt(14);
    if (spawnRoll == 22 && cellLife[i] < 1) {
        cellLife[i] = 250;
        if (kindRoll <= 11) cellKind[i] = KindHappy;
        if (kindRoll == 13) cellKind[i] = KindAngry;
        if (kindRoll == 14) cellKind[i] = KindSpecial;
        const double soundRoll = randomInt(2);
        if (soundRoll == 0) playEffect(SoundQuirp);
        if (soundRoll == 1) playEffect(SoundQuirp2);
        if (soundRoll == 2) playEffect(SoundQuirp3);
    }
}

void runTimeAttackFrame() {
    if (timeAttackStarted == 0) {
        startTimeAttackLevel();
        timeAttackStarted = 1;
    }
    tickCountdown();
    if (countdown < 1) handOverModes(flagsTimeAttackEnds);
    for (double i = 0; i <= 29; i = i + 1) {
        if (cellIsHit(i)) handleCellHit(i);
        drawCellFace(i);
        cellLife[i] = cellLife[i] - 1;
        if (cellLife[i] < 1) cellLife[i] = 0;
        countMissedFace(i);
        popUpFace(i);
        cellHit[i] = 0;
    }
}
