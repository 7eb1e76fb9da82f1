// The game's global state, shared records and routines. Every routine talks through these globals.
#pragma once

#include "assets/asset_table.h"
#include "platform/platform.h"

// ---- Codes (numbers, like every game value) --------------------------------------------------
// GameState
constexpr double StateStartup = 30, StateMenus = 90, StatePlaying = 10, StateGameOver = 20, StateQuit = 99;
// MenuScreen
constexpr double ScreenMainMenu = 1, ScreenHowToPlay = 2, ScreenCredits = 3, ScreenHighscores = 4,
                 ScreenOptions = 5, ScreenNameEntry = 6, ScreenPageTimeAttack = 7, ScreenPageLostFound = 8,
                 ScreenPageLabyrinth = 9, ScreenPageMasquerade = 10;
// Cell kinds
// Surprised, sleepy and cheeky faces are the decoys of lost & found.
constexpr double KindNone = 0, KindHappy = 1, KindAngry = 2, KindSpecial = 3, KindSurprised = 4, KindSleepy = 5,
                 KindCheeky = 6, KindTarget = 7, KindBad = 8;

// ---- Records --------------------------------------------------------------------------------
struct StarParticle {
    double x = 0, y = 0, angleX = 0, angleY = 0, speedX = 0, speedY = 0;
};

// One row of the scrolling-page table.
struct PageRow {
    double slot;
    double endLimit;
    double returnsToChooser;
};

// ---- Game and menu state --------------------------------------------------------------------
extern double gameState, menuScreen, scrollY, scrollTick;
// ---- Input and pointer ----------------------------------------------------------------------
extern double inputMode, mouseX, mouseY, mouseButton1, cursorX, cursorY;
// ---- Modes, level and countdown -------------------------------------------------------------
extern double modeTimeAttack, modeLostFound, modeLabyrinth, modeMasquerade;
extern double timeAttackStarted, lostFoundStarted, labyrinthStarted, masqueradeStarted;
extern double level, countdown, countdownTick;
// ---- Time attack ----------------------------------------------------------------------------
extern double missPenaltyInterval, spawnRange, missTimer;
// ---- Lost & found ---------------------------------------------------------------------------
extern double targetCell, targetX, targetY;
// ---- Scoring and energy ---------------------------------------------------------------------
extern double score, energy;
// ---- Labyrinth ------------------------------------------------------------------------------
extern double ballX, ballY, ballTargetX, ballTargetY, mazeIndex, stepTick;
// ---- Masquerade -----------------------------------------------------------------------------
extern double coverIndex, coverTick, goodCount, foundCount;
// ---- Star burst -----------------------------------------------------------------------------
extern Array<StarParticle> stars;
extern double burstTimer, burstActive;
// ---- Highscores and name entry --------------------------------------------------------------
extern NumberArray highscoreScores;  // HighscoreEntry scores, entry 0 the lowest
extern TextArray highscoreNames;     // HighscoreEntry names
extern double lowestHighscore;
extern Text nameEntry, nameShown;
// ---- Music and options ----------------------------------------------------------------------
extern double difficulty, soundOn, musicPlaying, volumeLevel, musicVolume;
// ---- Play field (GridCell as parallel arrays) -----------------------------------------------
extern NumberArray cellX, cellY, cellLife, cellHit, cellKind, maskX, maskY, cellUncovered, cellMasked;
extern NumberArray cellCovered;

// Puts every global back to its value at program start (the harness runs many games in one process).
void restoreStartValues();

// ---- Mode hand-over -------------------------------------------------------------------------
// The eight mode flags as an event leaves them; KeepFlag leaves a flag as it was.
constexpr double KeepFlag = -1;
struct ModeFlags {
    double modeTimeAttack, timeAttackStarted, modeLostFound, lostFoundStarted, modeLabyrinth, labyrinthStarted,
        modeMasquerade, masqueradeStarted;
};
extern const ModeFlags flagsStartButton, flagsMenuButton, flagsTimeAttackIntro, flagsTimeAttackEnds,
    flagsLostFoundIntro, flagsLostFoundEnds, flagsLabyrinthIntro, flagsLabyrinthFailed, flagsLabyrinthLeft,
    flagsMasqueradeIntro, flagsMasqueradeEnds;
void handOverModes(const ModeFlags& flags);

// ---- Input, sound and countdown helpers shared by the screens and modes -----------------------
bool activateHeld();  // mouse button 1, Z or Space; the keys are read only as far as needed
bool insideZone(double x, double y, double x1, double x2, double y1, double y2);  // every edge excluded
// A zone on screen; the cursor's rows may reach higher than the mouse's.
struct PointerZone {
    double x1, x2, mouseY1, mouseY2, cursorY1, cursorY2;
};
bool pointerInZone(const PointerZone& zone);  // the mouse, or else the cursor
bool zoneFires(const PointerZone& zone);       // activate held with the pointer in the zone
bool squareFires(double x1, double x2, double y1, double y2);  // the same zone for mouse and cursor
void layOutGrid();                      // cells 0..29 of the play field in their rows and columns
bool mouseOnCell(double x, double y);   // the mouse inside the 17-pixel box of the cell at (x, y)
bool cursorOnCell(double x, double y);  // the cursor inside the 20-pixel box of the cell at (x, y)
void playEffect(double slot);  // heard only while sound is on
void startMusicIfSilent();     // only while sound is on and musicPlaying is still 0
void tickCountdown();          // the modes' countdown, a step every eleventh frame

// ---- Spine ----------------------------------------------------------------------------------
void gameMain();
void sizeGameArrays();
void loadGameAssets();
void runDeviceSelectAndSplash();
void runFrame();  // one pass of the frame loop, ending with presentFrame
void waitMilliseconds(double ms);
void drawEnergyBar();
void drawHudCountdownAndPointer();
void applyVolumeKeys();
void drawHudScoreAndVersion();

// ---- Buttons and cursor ---------------------------------------------------------------------
void handleGlobalButtons();
void handleKeyboardCursor();

// ---- Difficulty -----------------------------------------------------------------------------
void applyDifficultyTable();

// ---- Mode intros ----------------------------------------------------------------------------
void showTimeAttackIntro();
void showLostFoundIntro();
void showLabyrinthIntro();
void showMasqueradeIntro();

// ---- Modes ----------------------------------------------------------------------------------
void startTimeAttackLevel();
void runTimeAttackFrame();
void startLostFound();
void runLostFoundFrame();
void runLabyrinthFrame();
double mazeSlot();  // the picture of the maze mazeIndex picks
void startMasquerade();
void runMasqueradeFrame();

// ---- Star burst -----------------------------------------------------------------------------
void spawnStarBurst();
void updateStarBurst();
void drawStarBurst();

// ---- Game over and highscores ---------------------------------------------------------------
void runGameOverStep();
void loadHighscores();
void saveHighscores();
void drawHighscoreTable();
void sortHighscores();
void runNameEntry();

// ---- Menus and pages ------------------------------------------------------------------------
void runMainMenu();
void runHowToPlayMenu();
void runOptionsScreen();
void scrollPage(const PageRow& page);
extern const PageRow pageCredits, pageTimeAttack, pageLostFound, pageLabyrinth, pageMasquerade;
