// The highscore table screen and the ranking of a new entry into it.
#include "game/game.h"

namespace {

// Rows whose name is empty or 10 bytes and longer stay blank, score included.
void drawHighscoreRow(double entry, double y) {
    const double length = getStringLength(highscoreNames[entry]);
    for (double k = 1; k <= 9; k = k + 1) {
        if (length == k) {
            printText(highscoreNames[entry], 110 - 12 * k, y);
            printNumber(highscoreScores[entry], 160, y);
        }
    }
}

void exchangeHighscores(double i, double k) {
    const double heldScore = highscoreScores[i];
    const Text heldName = highscoreNames[i];
    highscoreScores[i] = highscoreScores[k];
    highscoreNames[i] = highscoreNames[k];
    highscoreScores[k] = heldScore;
    highscoreNames[k] = heldName;
}

}  // namespace

void drawHighscoreTable() {
    setViewport(20, 83, 308, 93);
    drawSprite(PictureHighscores, 40, 0);
    selectFont(FontNumbers);
    printText(":", 135, 32);
    printText(":", 135, 52);
    printText(":", 135, 72);
    drawHighscoreRow(2, 32);
    drawHighscoreRow(1, 50);
    drawHighscoreRow(0, 68);
    setViewport(0, 0, 0, 0);
}

// All 16 comparisons run: the order of equal scores depends on this exact loop.
void sortHighscores() {
    for (double i = 0; i <= 3; i = i + 1) {
        for (double k = 0; k <= 3; k = k + 1) {
            if (highscoreScores[k] > highscoreScores[i]) exchangeHighscores(i, k);
        }
    }
    for (double e = 0; e <= 2; e = e + 1) {
        highscoreScores[e] = highscoreScores[e + 1];
        highscoreNames[e] = highscoreNames[e + 1];
    }
}
