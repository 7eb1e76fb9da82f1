// Program entry, start-up (array sizing, asset loading, device choice, splash pictures),
// the frame loop with its quit sequence, and the blocking wait.
#include "game/game.h"

double programEntry(double instance, double previousInstance, const Text& commandLine, double showMode) {
    assignString(runtimeCommandLine(), commandLine);
    StartSettings& settings = runtimeStartSettings();
    settings.screenWidth = 320;
    settings.screenHeight = 240;
    settings.framesPerSecond = 60;
    settings.fullScreen = 0;
    settings.multisampleCount = 0;
    settings.exclusivePointer = 1;
    settings.debugMode = 0;
    startRuntime(instance, previousInstance, reserveStringBuffer(runtimeCommandLine(), 256), showMode, "quirp");
    setRuntimeError(0);
    gameMain();
    endProgram();
}

void sizeGameArrays() {
    for (NumberArray* cells : {&cellX, &cellY, &cellLife, &cellHit, &cellKind, &maskX, &maskY, &cellUncovered,
                               &cellMasked})
        resizeArray(*cells, 100);
    resizeArray(highscoreScores, 6);
    highscoreScores[0] = 10;
    highscoreScores[1] = 20;
    highscoreScores[2] = 30;
    highscoreScores[3] = 40;
    resizeArray(cellCovered, 30);
    resizeArray(highscoreNames, 6);
    highscoreNames[0] = "Player 1";
    highscoreNames[1] = "Player 2";
    highscoreNames[2] = "Player 3";
    highscoreNames[3] = "Player 4";
}

void loadGameAssets() {
    for (const AssetSlot& picture : pictureAssets) loadSprite(picture.file, picture.slot);
    for (const AssetSlot& font : fontAssets) loadFont(font.file, font.slot);
    for (const AssetSlot& sound : soundAssets) loadSound(sound.file, sound.slot, 1);
}

// Each picture is held for 2 s while nothing else happens.
static void showSplashPicture(const Text& fileName) {
    loadBackground(fileName);
    presentFrame();
    sleepMs(2000);
    clearBackground();
}

void runDeviceSelectAndSplash() {
    double deviceChosen = 0;
    loadBackground("device.png");
    presentFrame();
    // Every key is tested in every pass, so the last held key of the four decides.
    while (deviceChosen == 0) {
        if (readKeyState(ScanZ) == 1) { inputMode = 0; deviceChosen = 1; }
        if (readKeyState(ScanX) == 1) { inputMode = 1; deviceChosen = 1; }
        if (readKeyState(ScanA) == 1) { inputMode = 0; deviceChosen = 1; }
        if (readKeyState(ScanB) == 1) { inputMode = 1; deviceChosen = 1; }
    }
    showSplashPicture("combo.png");
    playSound(SoundQuirp, 1, 1);  // heard even with sound switched off
    showSplashPicture("logo.png");
    gameState = StateMenus;
}

static void runQuitSequence() {
    playEffect(SoundChime);
    waitMilliseconds(1500);
}

void gameMain() {
    sizeGameArrays();
    loadGameAssets();
    mouseX = 0;
    mouseY = 0;
    applyDifficultyTable();
    loadHighscores();
    gameState = StateStartup;
    runDeviceSelectAndSplash();
    while (gameState != StateQuit) runFrame();
    runQuitSequence();
}

void waitMilliseconds(double ms) {
    const double until = readTimerMs() + ms;
    while (readTimerMs() < until) {
    }
}
