// The intro screens that open each mode's turn: title picture, one frame, fanfare, a 4 s hold.
#include "game/game.h"

// Presents its own frame in the middle of a frame-loop pass; the rest of the pass draws into the next.
static void showIntroPicture(double picture) {
    drawSprite(picture, 10, 85);
    drawHudScoreAndVersion();
    selectFont(FontNumbers);
    printNumber(countdown, 270, 187);
    drawEnergyBar();
    presentFrame();
    playEffect(SoundFanfare);
    waitMilliseconds(4000);
}

void showTimeAttackIntro() {
    showIntroPicture(PictureTimeAttackIntro);
    handOverModes(flagsTimeAttackIntro);
}

void showLostFoundIntro() {
    showIntroPicture(PictureLostFoundIntro);
    handOverModes(flagsLostFoundIntro);
    playEffect(SoundClock);
}

void showLabyrinthIntro() {
    showIntroPicture(PictureLabyrinthIntro);
    handOverModes(flagsLabyrinthIntro);
    playEffect(SoundClock);
}

void showMasqueradeIntro() {
    showIntroPicture(PictureMasqueradeIntro);
    handOverModes(flagsMasqueradeIntro);
    playEffect(SoundClock);
}
