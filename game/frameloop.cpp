// One pass of the frame loop, and the menu step that runs the current menu screen.
// Every test reads the globals afresh, so a later step sees what an earlier one changed.
#include "assets/asset_table.h"
#include "game/game.h"

static void runMenuStep() {
    if (difficulty == 1) countdown = 250;
    if (difficulty == 2) countdown = 400;
    if (difficulty == 3) countdown = 600;
    if (musicPlaying == 0 && soundOn == 1) {
        playMusic(musicFile);
        musicPlaying = 1;
    }
    if (menuScreen == 1) runMainMenu();
    if (menuScreen == 2) runHowToPlayMenu();
    if (menuScreen == 3) scrollPage(pageCredits);
    if (menuScreen == 4) drawHighscoreTable();
    if (menuScreen == 5) runOptionsScreen();
    if (menuScreen == 6) runNameEntry();
    if (menuScreen == 7) scrollPage(pageTimeAttack);
    if (menuScreen == 8) scrollPage(pageLostFound);
    if (menuScreen == 9) scrollPage(pageLabyrinth);
    if (menuScreen == 10) scrollPage(pageMasquerade);
}

void runFrame() {
    drawSprite(0, 0, 0);
    double mouseButton2 = 0;
    readPointerState(mouseX, mouseY, mouseButton1, mouseButton2);
    if (gameState == 10 && modeTimeAttack == 1) runTimeAttackFrame();
    if (gameState == 10 && modeLostFound == 1) runLostFoundFrame();
    if (gameState == 10 && modeLabyrinth == 1) runLabyrinthFrame();
    if (gameState == 10 && modeMasquerade == 1) runMasqueradeFrame();
    drawEnergyBar();
    if (gameState == 90) runMenuStep();
    handleGlobalButtons();
    handleKeyboardCursor();
    drawHudCountdownAndPointer();
    applyVolumeKeys();
    drawHudScoreAndVersion();
    if (gameState == 20) runGameOverStep();
    drawStarBurst();
    presentFrame();
}
