// The main menu, the how-to-play chooser and the options screen.
#include "game/game.h"

namespace {

// Every chooser entry goes through here; the start offset differs per page, 89 for the time attack
// page and 81 for the other three.
void openPage(double screen, double startY) {
    menuScreen = screen;
    playEffect(SoundChime);
    scrollY = startY;
}

void chooseDifficulty(double value) {
    difficulty = value;
    playEffect(SoundChime);
}

// The pointers at the chosen settings; the music follows the sound switch every frame.
void showOptionSettings() {
    if (difficulty == 1) drawSprite(PicturePointer, 220, 60);
    if (difficulty == 2) drawSprite(PicturePointer, 240, 60);
    if (difficulty == 3) drawSprite(PicturePointer, 270, 60);
    // This runs on every frame the options screen shows, so startMusicIfSilent or stopMusic is
    // called each frame, not only when the switch changes.
    if (soundOn == 1) {
        drawSprite(PicturePointer, 6, 55);
        startMusicIfSilent();
    }
    if (soundOn == 0) {
        drawSprite(PicturePointer, 35, 55);
        stopMusic();
    }
}

}  // namespace

void runMainMenu() {
    drawSprite(PictureMainMenu, 10, 87);
    // The zone fields run x1, x2, then the mouse's y range, then the cursor's; here the cursor's
    // box starts 6 pixels higher than the mouse's.
    if (zoneFires({18, 135, 92, 116, 86, 116})) {
        menuScreen = ScreenHowToPlay;
        playEffect(SoundChime);
    }
    if (zoneFires({203, 281, 138, 160, 132, 160})) {
        menuScreen = ScreenCredits;
        playEffect(SoundChime);
        // The credits page starts at 81 like most chooser pages but is opened here directly,
        // without openPage.
        scrollY = 81;
    }
    if (zoneFires({28, 171, 140, 159, 134, 159})) {
        menuScreen = ScreenHighscores;
        playEffect(SoundChime);
        // The highscore button blocks for 2 s between the chime and the applause, so no input is
        // read meanwhile.
        waitMilliseconds(2000);
        playEffect(SoundApplause);
    }
    if (zoneFires({177, 261, 101, 120, 96, 120})) {
        menuScreen = ScreenOptions;
        playEffect(SoundChime);
    }
}

void runHowToPlayMenu() {
    drawSprite(PictureHowToPlayChooser, 10, 85);
    if (zoneFires({35, 143, 125, 139, 124, 141})) openPage(ScreenPageTimeAttack, 89);
    if (zoneFires({35, 153, 150, 163, 146, 163})) openPage(ScreenPageLostFound, 81);
    if (zoneFires({174, 264, 125, 140, 121, 140})) openPage(ScreenPageLabyrinth, 81);
    if (zoneFires({174, 281, 150, 166, 146, 166})) openPage(ScreenPageMasquerade, 81);
}

void runOptionsScreen() {
    setViewport(15, 83, 308, 94);
    drawSprite(PictureOptions, 0, 0);
    showOptionSettings();
    setViewport(0, 0, 0, 0);
    if (squareFires(234, 247, 143, 156)) chooseDifficulty(1);
    if (squareFires(258, 270, 143, 156)) chooseDifficulty(2);
    if (squareFires(284, 296, 143, 156)) chooseDifficulty(3);
    if (squareFires(15, 33, 141, 155)) {
        soundOn = 1;
        musicPlaying = 0;
        playSound(SoundChime, 1, 1);
    }
    // Switching sound off only stores the switch; the music stops on the next options frame, when
    // showOptionSettings sees soundOn at 0.
    if (squareFires(44, 66, 141, 155)) soundOn = 0;
}
