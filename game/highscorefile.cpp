// The highscore file: three records of a little-endian score, the name and a line feed.
#include "game/game.h"

void loadHighscores() {
    openFileChannel(1, highscoreFile, 1);
    for (double i = 0; i <= 2; i = i + 1) {
        readUInt32(1, highscoreScores[i]);
        readTextLine(1, highscoreNames[i]);
    }
    closeFileChannel(1);
    lowestHighscore = highscoreScores[0];
}

// The runtime writes mode 0 beside the old file and replaces it only at the close, so a save
// that fails part-way leaves the previous table on disk.
void saveHighscores() {
    openFileChannel(1, highscoreFile, 0);
    for (double i = 0; i <= 2; i = i + 1) {
        writeUInt32(1, highscoreScores[i]);
        writeStringBytes(1, concatenateText(highscoreNames[i], "\n"));
    }
    closeFileChannel(1);
}
