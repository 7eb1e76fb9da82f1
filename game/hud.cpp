// The energy bar, the heads-up display and the music volume keys.
#include "game/game.h"

// Colours are 0xBBGGRR.
constexpr double ColourRed = 0x0000FF, ColourAmber = 0x00BEFF, ColourGreen = 0x00FF1E;

void drawEnergyBar() {
    double colour = 0;
    if (energy < 100) colour = ColourRed;
    if (energy >= 100 && energy < 200) colour = ColourAmber;
    if (energy >= 200) colour = ColourGreen;
    // The bar shows the value before the clamp, so a frame can draw it past 300.
    for (double y = 182; y <= 185; y = y + 1) drawLine(5, y, energy, y, colour);
    if (energy > 300) energy = 300;
    if (energy < 1) gameState = StateGameOver;
}

void drawHudCountdownAndPointer() {
    selectFont(FontNumbers);
    printNumber(countdown, 270, 187);
    selectFont(FontPointer);
    if (inputMode == 1) printText("X", mouseX - 4, mouseY - 4);
    if (inputMode == 0) printText("x", cursorX, cursorY);
}

void applyVolumeKeys() {
    // Levels 1..11; level 0 keeps the volume that level 1 left, which is 0.
    static const double volumeOfLevel[12] = {0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    if (readKeyState(ScanPageDown) == 1) volumeLevel = volumeLevel - 1;
    if (readKeyState(ScanPageUp) == 1) volumeLevel = volumeLevel + 1;
    for (int step = 1; step <= 11; ++step)
        if (volumeLevel == step) musicVolume = volumeOfLevel[step];
    if (volumeLevel > 11) volumeLevel = 11;
    if (volumeLevel < 0) volumeLevel = 0;
    setMusicVolume(musicVolume);
}

void drawHudScoreAndVersion() {
    selectFont(FontNumbers);
    printNumber(score, 130, 218);
    selectFont(FontVersion);
    printText("V3.2", 6, 60);
}
