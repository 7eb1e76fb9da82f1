// The game-over step of the frame: qualification, the game-over picture, the refill, the
// new-highscore banner and the grid reset.
#include "game/game.h"

namespace {

// 616 frames of its own: only the background, the banner in its window and the two numbers.
void runNewHighscoreBanner() {
    for (double x = 330; x >= -900; x = x - 2) {
        drawSprite(PictureBackground, 0, 0);
        setViewport(7, 83, 308, 94);
        drawSprite(PictureNewHighscore, x, 0);
        setViewport(0, 0, 0, 0);
        selectFont(FontNumbers);
        printNumber(score, 130, 218);
        printNumber(countdown, 270, 187);
        presentFrame();
    }
}

void resetGridCells() {
    layOutGrid();
    for (double k = 0; k <= 99; k = k + 1) {
        cellLife[k] = 0;
        cellHit[k] = 0;
    }
}

}  // namespace

void runGameOverStep() {
    menuScreen = ScreenMainMenu;
    if (score >= lowestHighscore) {
        lowestHighscore = score;
        menuScreen = ScreenNameEntry;
    }
    burstTimer = 0;
    drawSprite(PictureGameOver, 10, 85);
    playEffect(SoundBuzz);
    waitMilliseconds(500);
    energy = 300;
    gameState = StateMenus;
    level = 1;
    applyDifficultyTable();
    playEffect(SoundCheer);
    if (lowestHighscore == score) runNewHighscoreBanner();
    resetGridCells();
}
