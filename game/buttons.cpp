// The screen buttons Exit, Start and Menu, their keyboard shortcuts, and the keyboard cursor.
#include "game/game.h"

// The shortcuts answer to Z alone and look at the cursor alone.
static bool shortcutFires(double x1, double x2, double y1, double y2) {
    return readKeyState(ScanZ) == 1 && insideZone(cursorX, cursorY, x1, x2, y1, y2);
}

static void startPlaying(double waitMs) {
    gameState = StatePlaying;
    stopMusic();
    musicPlaying = 0;
    score = 0;
    playEffect(SoundChime);
    waitMilliseconds(waitMs);
}

void handleGlobalButtons() {
    if (squareFires(230, 307, 203, 227)) {
        if (gameState != StatePlaying) gameState = StateQuit;
    }
    if (squareFires(5, 86, 213, 230)) {
        startPlaying(1500);
        handOverModes(flagsStartButton);
        applyDifficultyTable();
    }
    if (squareFires(5, 86, 188, 206)) {
        gameState = StateMenus;
        handOverModes(flagsMenuButton);
        // From a how-to-play page back to the chooser, from anywhere else to the main menu.
        if (menuScreen < ScreenPageTimeAttack) menuScreen = ScreenMainMenu;
        else menuScreen = ScreenHowToPlay;
        playEffect(SoundChime);
        waitMilliseconds(1000);
        startMusicIfSilent();
    }
}

void handleKeyboardCursor() {
    if (shortcutFires(221, 302, 191, 218)) {
        if (gameState != StatePlaying) gameState = StateQuit;
    }
    if (shortcutFires(2, 80, 209, 227)) startPlaying(2000);
    if (shortcutFires(2, 83, 182, 200)) {
        gameState = StateMenus;
        menuScreen = ScreenMainMenu;
        playEffect(SoundChime);
        waitMilliseconds(1000);
        startMusicIfSilent();
    }
    if (readKeyState(ScanRight) == 1) cursorX = cursorX + 3;
    if (readKeyState(ScanLeft) == 1) cursorX = cursorX - 3;
    if (readKeyState(ScanDown) == 1) cursorY = cursorY + 3;
    if (readKeyState(ScanUp) == 1) cursorY = cursorY - 3;
    if (cursorX < -10) cursorX = -10;
    if (cursorX > 320) cursorX = 320;
    if (cursorY < -10) cursorY = -10;
    if (cursorY > 240) cursorY = 240;
}
