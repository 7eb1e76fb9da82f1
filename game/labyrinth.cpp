// Labyrinth: the ball walks toward the point last clicked, through a maze, to the exit.
#include "game/game.h"

// Any mazeIndex other than 1 or 2 falls through to maze 0; both the draw and the wall test call
// this, so they always use the same picture.
double mazeSlot() {
    if (mazeIndex == 1) return PictureMaze1;
    if (mazeIndex == 2) return PictureMaze2;
    return PictureMaze0;
}

namespace {

// Before any click the ball walks on its own from x 10 to the start target at x 60, fifty
// one-pixel steps.
void setUpLabyrinth() {
    ballX = 10;
    ballY = 100;
    ballTargetX = 60;
    ballTargetY = 100;
    // Pinned for the rest of this frame: a button still held aims at the start target, not the old pointer.
    mouseX = 60;
    mouseY = 100;
    mazeIndex = randomInt(2);
    if (mazeIndex == 0) countdown = 250;
    if (mazeIndex == 1) countdown = 120;
    if (mazeIndex == 2) countdown = 200;
    showLabyrinthIntro();
    labyrinthStarted = 1;
}

void aimBall() {
    if (!activateHeld()) return;
    if (inputMode == 0) {
        ballTargetX = cursorX;
        ballTargetY = cursorY - 1;
    }
    if (inputMode == 1) {
        ballTargetX = mouseX;
        ballTargetY = mouseY - 1;
    }
    playEffect(SoundQuirp2);
}

// A move happens when stepTick reaches 4 and the tick then restarts at 1, so the ball gains one
// pixel per axis every fourth frame, diagonally when both axes differ; each test reads the updated
// position, so the ball stops on the target.
void stepBall() {
    if (stepTick > 3) {
        if (ballTargetX > ballX) ballX = ballX + 1;
        if (ballX > ballTargetX) ballX = ballX - 1;
        if (ballTargetY > ballY) ballY = ballY + 1;
        if (ballY > ballTargetY) ballY = ballY - 1;
        stepTick = 0;
    }
    stepTick = stepTick + 1;
}

// The masquerade that takes over runs its countdown and covering steps before its own set-up, so
// on its first frame it sees this 999.
void failLabyrinth() {
    countdown = 999;
    handOverModes(flagsLabyrinthFailed);
    energy = energy - 25;
    playEffect(SoundPenaltyBuzz);
    waitMilliseconds(2500);
}

void leaveLabyrinth() {
    score = score + 250;
    playEffect(SoundCheer);
    handOverModes(flagsLabyrinthLeft);
    energy = energy + 25;
    waitMilliseconds(2500);
}

}  // namespace

void runLabyrinthFrame() {
    if (labyrinthStarted == 0) setUpLabyrinth();
    tickCountdown();
    drawSprite(mazeSlot(), 10, 85);
    aimBall();
    stepBall();
    selectFont(FontPointer);
    printText("Exit", 260, 147);
    drawSprite(PictureBall, ballX, ballY);
    // The ball is tested against the whole maze picture at the offset it was drawn at; the return
    // keeps a failed frame out of the exit test.
    if (testSpriteCollision(PictureBall, ballX, ballY, mazeSlot(), 10, 85) == 1 || countdown < 1) {
        failLabyrinth();
        return;
    }
    if (ballX > 270 && ballY > 145) leaveLabyrinth();
}
