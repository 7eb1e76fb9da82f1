// Sound as the game plays it: effects only while sound is on, centred and at full volume; the music
// started once while sound is on.
#include "game/game.h"

void playEffect(double slot) {
    if (soundOn == 1) playSound(slot, 1, 1);
}

void startMusicIfSilent() {
    if (musicPlaying == 0 && soundOn == 1) {
        playMusic(musicFile);
        musicPlaying = 1;
    }
}
