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
    modeTimeAttack = 1;
    modeLostFound = 0;
}

void showLostFoundIntro() {
    showIntroPicture(PictureLostFoundIntro);
    modeTimeAttack = 0;
    modeLostFound = 1;
    playEffect(SoundClock);
}

void showLabyrinthIntro() {
    showIntroPicture(PictureLabyrinthIntro);
    modeTimeAttack = 0;
    modeLostFound = 0;
    modeLabyrinth = 1;
    playEffect(SoundClock);
}

void showMasqueradeIntro() {
    showIntroPicture(PictureMasqueradeIntro);
    modeTimeAttack = 0;
    modeLostFound = 0;
    modeLabyrinth = 0;
    modeMasquerade = 1;
    playEffect(SoundClock);
}
