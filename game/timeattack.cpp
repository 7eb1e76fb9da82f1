// Time attack: faces pop up in the 30 cells; hit the happy and special ones, avoid the angry ones.
#include "game/game.h"

void startTimeAttackLevel() {
    modeTimeAttack = 1;
    level = level + 1;
    applyDifficultyTable();
    double i = 0;
    for (double y = 90; y <= 150; y = y + 30) {
        for (double x = 15; x <= 285; x = x + 30) {
            cellX[i] = x;
            cellY[i] = y;
            i = i + 1;
        }
    }
    for (double c = 0; c <= 99; c = c + 1) {
        cellLife[c] = 0;
        cellHit[c] = 0;
        cellKind[c] = KindNone;
    }
    showTimeAttackIntro();
}

static bool insideZone(double x, double y, double x1, double x2, double y1, double y2) {
    return x1 < x && x < x2 && y1 < y && y < y2;
}

// The keys are polled anew for every cell.
static bool cellIsHit(double i) {
    const bool activate = mouseButton1 != 0 || readKeyState(44) == 1 || readKeyState(57) == 1;
    if (!activate) return false;
    const bool byMouse =
        insideZone(mouseX, mouseY, cellX[i], cellX[i] + 17, cellY[i], cellY[i] + 17) && cellLife[i] > 0;
    const bool byCursor =
        insideZone(cursorX + 10, cursorY + 10, cellX[i], cellX[i] + 20, cellY[i], cellY[i] + 20) && cellLife[i] > 0;
    return byMouse || byCursor;
}

static void handleCellHit(double i) {
    if (cellKind[i] == KindHappy) {
        cellLife[i] = 0;
        if (soundOn == 1) playSound(1, 1, 1);
        score = score + 25;
        cellHit[i] = 1;
        burstActive = 0;
        burstTimer = 1200;
        energy = energy + 10;
        spawnStarBurst();
    }
    if (cellKind[i] == KindAngry) {
        cellLife[i] = 0;
        if (soundOn == 1) playSound(8, 1, 1);
        cellHit[i] = 1;
        energy = energy - 25;
    }
    if (cellKind[i] == KindSpecial) {
        cellLife[i] = 0;
        if (soundOn == 1) playSound(9, 1, 1);
        score = score + 100;
        cellHit[i] = 1;
        burstActive = 0;
        burstTimer = 1200;
        energy = energy + 25;
        missTimer = missTimer + 25;
        spawnStarBurst();
    }
}

static void drawCellFace(double i) {
    if (cellLife[i] < 1) return;
    if (cellKind[i] == KindHappy) drawSprite(1, cellX[i], cellY[i]);
    if (cellKind[i] == KindAngry) drawSprite(6, cellX[i], cellY[i]);
    if (cellKind[i] == KindSpecial) drawSprite(7, cellX[i], cellY[i]);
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
        if (soundRoll == 0 && soundOn == 1) playSound(3, 1, 1);
        if (soundRoll == 1 && soundOn == 1) playSound(6, 1, 1);
        if (soundRoll == 2 && soundOn == 1) playSound(7, 1, 1);
    }
}

void runTimeAttackFrame() {
    if (timeAttackStarted == 0) {
        startTimeAttackLevel();
        timeAttackStarted = 1;
    }
    if (countdownTick > 10) {
        countdown = countdown - 1;
        countdownTick = 1;
    } else {
        countdownTick = countdownTick + 1;
    }
    if (countdown < 1) {
        modeTimeAttack = 0;
        modeLostFound = 1;
    }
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
