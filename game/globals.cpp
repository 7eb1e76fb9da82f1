// The game's global state with its start values.
#include "game/game.h"

// Every plain number with its value at program start: the definitions and restoreStartValues both
// come from this one list.
#define QUIRP_NUMBER_GLOBALS(X)                                                                              \
    X(gameState, 0) X(menuScreen, 1) X(scrollY, 81) X(scrollTick, 0)                                         \
    X(inputMode, 1) X(mouseX, 10) X(mouseY, 10) X(mouseButton1, 0) X(cursorX, 10) X(cursorY, 10)             \
    X(modeTimeAttack, 0) X(modeLostFound, 0) X(modeLabyrinth, 0) X(modeMasquerade, 0)                        \
    X(timeAttackStarted, 0) X(lostFoundStarted, 0) X(labyrinthStarted, 0) X(masqueradeStarted, 0)            \
    X(level, 0) X(countdown, 0) X(countdownTick, 1)                                                          \
    X(missPenaltyInterval, 0) X(spawnRange, 0) X(missTimer, 0)                                               \
    X(targetCell, 0) X(targetX, 0) X(targetY, 0)                                                             \
    X(score, 0) X(energy, 300)                                                                               \
    X(ballX, 10) X(ballY, 10) X(ballTargetX, 0) X(ballTargetY, 0) X(mazeIndex, 0) X(stepTick, 0)             \
    X(coverIndex, 0) X(coverTick, 0) X(goodCount, 0) X(foundCount, 0)                                        \
    X(burstTimer, 0) X(burstActive, 0)                                                                       \
    X(lowestHighscore, 0)                                                                                    \
    X(difficulty, 1) X(soundOn, 1) X(musicPlaying, 0) X(volumeLevel, 5) X(musicVolume, 0)

// The texts and arrays, in their order of construction; each starts empty.
#define QUIRP_EMPTY_GLOBALS(X)                                                                               \
    X(NumberArray, cellX) X(NumberArray, cellY) X(NumberArray, cellLife) X(NumberArray, cellHit)             \
    X(NumberArray, cellKind) X(NumberArray, maskX) X(NumberArray, maskY) X(NumberArray, cellUncovered)       \
    X(NumberArray, cellMasked) X(Array<StarParticle>, stars) X(Text, nameEntry) X(Text, nameShown)           \
    X(NumberArray, highscoreScores) X(NumberArray, cellCovered) X(TextArray, highscoreNames)

// Each entry of the number list becomes a double defined at namespace scope with its start value,
// so X(energy, 300) gives a global energy that holds 300 from program start.
#define QUIRP_DEFINE_NUMBER(name, start) double name = start;
// The texts and arrays get no start value: each is default-constructed, so every array is empty
// until something resizes it.
#define QUIRP_DEFINE_EMPTY(type, name) type name;
QUIRP_NUMBER_GLOBALS(QUIRP_DEFINE_NUMBER)
QUIRP_EMPTY_GLOBALS(QUIRP_DEFINE_EMPTY)

void restoreStartValues() {
// Inside restoreStartValues the same list expands to assignments instead of definitions, so the
// values after a reset can never drift from those at start-up, and a global added to the list gets
// both.
#define QUIRP_RESTORE_NUMBER(name, start) name = start;
// Assigning a fresh object discards contents and size, so the cell and highscore arrays come back
// empty and lose the sizes and default names that sizeGameArrays gave them.
#define QUIRP_RESTORE_EMPTY(type, name) name = type();
    // For example, energy goes back to 300, menuScreen to 1 and lowestHighscore to 0, and all
    // eight mode and started flags go back to 0.
    QUIRP_NUMBER_GLOBALS(QUIRP_RESTORE_NUMBER)
    QUIRP_EMPTY_GLOBALS(QUIRP_RESTORE_EMPTY)
}
