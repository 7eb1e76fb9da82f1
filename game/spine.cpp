// Stand-in until the spine lands.
#include "game/game.h"

void gameMain() {}
void sizeGameArrays() {}
void loadGameAssets() {}
void runDeviceSelectAndSplash() {}
void runFrame() {}
void drawEnergyBar() {}
void drawHudCountdownAndPointer() {}
void applyVolumeKeys() {}
void drawHudScoreAndVersion() {}
void waitMilliseconds(double) {}
double programEntry(double instance, double previousInstance, const Text& commandLine, double showMode) {
    (void)instance; (void)previousInstance; (void)commandLine; (void)showMode;
    endProgram();
}
