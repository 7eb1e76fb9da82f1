// One pass of the frame loop, and the menu step that runs the current menu screen.
// Every test reads the globals afresh, so a later step sees what an earlier one changed.
#include "game/game.h"

static void runMenuStep() {
    if (difficulty == 1) countdown = 250;
    if (difficulty == 2) countdown = 400;
    if (difficulty == 3) countdown = 600;
    startMusicIfSilent();
    if (menuScreen == ScreenMainMenu) runMainMenu();
    if (menuScreen == ScreenHowToPlay) runHowToPlayMenu();
    if (menuScreen == ScreenCredits) scrollPage(pageCredits);
    if (menuScreen == ScreenHighscores) drawHighscoreTable();
    if (menuScreen == ScreenOptions) runOptionsScreen();
    if (menuScreen == ScreenNameEntry) runNameEntry();
    if (menuScreen == ScreenPageTimeAttack) scrollPage(pageTimeAttack);
    if (menuScreen == ScreenPageLostFound) scrollPage(pageLostFound);
    if (menuScreen == ScreenPageLabyrinth) scrollPage(pageLabyrinth);
    if (menuScreen == ScreenPageMasquerade) scrollPage(pageMasquerade);
}

void runFrame() {
    drawSprite(PictureBackground, 0, 0);
    double mouseButton2 = 0;
    readPointerState(mouseX, mouseY, mouseButton1, mouseButton2);
    if (gameState == StatePlaying && modeTimeAttack == 1) runTimeAttackFrame();
    if (gameState == StatePlaying && modeLostFound == 1) runLostFoundFrame();
    if (gameState == StatePlaying && modeLabyrinth == 1) runLabyrinthFrame();
    if (gameState == StatePlaying && modeMasquerade == 1) runMasqueradeFrame();
    drawEnergyBar();
    if (gameState == StateMenus) runMenuStep();
    handleGlobalButtons();
    handleKeyboardCursor();
    drawHudCountdownAndPointer();
    applyVolumeKeys();
    drawHudScoreAndVersion();
    if (gameState == StateGameOver) runGameOverStep();
    drawStarBurst();
    presentFrame();
}
