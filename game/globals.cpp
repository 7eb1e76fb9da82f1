// The game's global state with its start values; texts and arrays are constructed in this order.
#include "game/game.h"

double gameState = 0, menuScreen = 1, scrollY = 81, scrollTick = 0;
double inputMode = 1, mouseX = 10, mouseY = 10, mouseButton1 = 0, cursorX = 10, cursorY = 10;
double modeTimeAttack = 0, modeLostFound = 0, modeLabyrinth = 0, modeMasquerade = 0;
double timeAttackStarted = 0, lostFoundStarted = 0, labyrinthStarted = 0, masqueradeStarted = 0;
double level = 0, countdown = 0, countdownTick = 1;
double missPenaltyInterval = 0, spawnRange = 0, missTimer = 0;
double targetCell = 0, targetX = 0, targetY = 0;
double score = 0, energy = 300;
double ballX = 10, ballY = 10, ballTargetX = 0, ballTargetY = 0, mazeIndex = 0, stepTick = 0;
double coverIndex = 0, coverTick = 0, goodCount = 0, foundCount = 0;
double burstTimer = 0, burstActive = 0;
double lowestHighscore = 0;
double difficulty = 1, soundOn = 1, musicPlaying = 0, volumeLevel = 5, musicVolume = 0;

NumberArray cellX, cellY, cellLife, cellHit, cellKind, maskX, maskY, cellUncovered, cellMasked;
Array<StarParticle> stars;
Text nameEntry, nameShown;
NumberArray highscoreScores;
NumberArray cellCovered;
TextArray highscoreNames;

void restoreStartValues() {
    gameState = 0; menuScreen = 1; scrollY = 81; scrollTick = 0;
    inputMode = 1; mouseX = 10; mouseY = 10; mouseButton1 = 0; cursorX = 10; cursorY = 10;
    modeTimeAttack = 0; modeLostFound = 0; modeLabyrinth = 0; modeMasquerade = 0;
    timeAttackStarted = 0; lostFoundStarted = 0; labyrinthStarted = 0; masqueradeStarted = 0;
    level = 0; countdown = 0; countdownTick = 1;
    missPenaltyInterval = 0; spawnRange = 0; missTimer = 0;
    targetCell = 0; targetX = 0; targetY = 0;
    score = 0; energy = 300;
    ballX = 10; ballY = 10; ballTargetX = 0; ballTargetY = 0; mazeIndex = 0; stepTick = 0;
    coverIndex = 0; coverTick = 0; goodCount = 0; foundCount = 0;
    burstTimer = 0; burstActive = 0;
    lowestHighscore = 0;
    difficulty = 1; soundOn = 1; musicPlaying = 0; volumeLevel = 5; musicVolume = 0;
    for (NumberArray* a : {&cellX, &cellY, &cellLife, &cellHit, &cellKind, &maskX, &maskY, &cellUncovered,
                           &cellMasked, &highscoreScores, &cellCovered})
        *a = NumberArray();
    stars = Array<StarParticle>();
    highscoreNames = TextArray();
    nameEntry.clear();
    nameShown.clear();
}
