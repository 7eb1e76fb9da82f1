// Global buttons, their keyboard shortcuts and the keyboard cursor, as one frame runs them.
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// The five mode flags that a frame may change, compared field by field after it.
struct Flags {
    double timeAttack, lostFound, labyrinth, masquerade, timeAttackStarted;
};
const Flags kLeftAlone{0, 1, 1, 1, 1};  // as every case starts
// Time attack selected and started, every other mode off.
const Flags kTimeAttackOnly{1, 0, 0, 0, 1};
// Time attack selected but not started, every other mode off.
const Flags kBackToTimeAttack{1, 0, 0, 0, 0};

// One row of the table, in field order: the mouse and button 1, whether Z and space are held, the
// cursor, the state and screen before and after, the chime count, the least virtual wait in ms,
// the flags after, whether spawnRange ends at 3000, and the counts of music stops and starts.
struct ButtonCase {
    const char* name;
    double mouseX, mouseY, button1;
    bool z, space;
    double cursorX, cursorY;
    double state, screen;
    double stateAfter, screenAfter;
    int chimes;
    double waitMs;
    Flags flags;
    bool tableApplied;
    int musicStops, musicStarts;
};

class ButtonsTest : public GameTest, public ::testing::WithParamInterface<ButtonCase> {};

// The first case holds Z with the mouse at kAway and the cursor at (49, 214), and expects state 90
// to become 10, two chimes, at least 3500 ms waited, kTimeAttackOnly, the table applied and two
// music stops.
TEST_P(ButtonsTest, OneFrameOfButtonsAndShortcuts) {
    const ButtonCase c = GetParam();
    startGame();
    gameState = c.state;
    menuScreen = c.screen;
    mouseX = c.mouseX;
    mouseY = c.mouseY;
    mouseButton1 = c.button1;
    cursorX = c.cursorX;
    cursorY = c.cursorY;
    headless::setKey(ScanZ, c.z);
    headless::setKey(ScanSpace, c.space);
    modeTimeAttack = kLeftAlone.timeAttack;
    modeLostFound = kLeftAlone.lostFound;
    modeLabyrinth = kLeftAlone.labyrinth;
    modeMasquerade = kLeftAlone.masquerade;
    timeAttackStarted = kLeftAlone.timeAttackStarted;
    // Fixed values, so a reset shows: score only leaves 500 when the music is stopped, and level
    // must stay 2.
    difficulty = 2;
    level = 2;
    score = 500;
    musicPlaying = 1;
    // Waits in the handlers advance the virtual clock, so the time they spent is measured without
    // real sleeping.
    const double before = headless::virtualNowMs();

    // Buttons run before the cursor, as in a frame; a button hit may change the state that the
    // cursor step then sees.
    handleGlobalButtons();
    handleKeyboardCursor();

    const double waited = headless::virtualNowMs() - before;
    EXPECT_EQ(gameState, c.stateAfter);
    EXPECT_EQ(menuScreen, c.screenAfter);
    // Each chime is recorded as the sound call "play 2 1 1".
    EXPECT_EQ(soundCount("play 2 1 1"), c.chimes);
    EXPECT_GE(waited, c.waitMs);
    // The wait must reach waitMs but stay under 50 ms beyond it.
    EXPECT_LT(waited, c.waitMs + 50);
    EXPECT_EQ(modeTimeAttack, c.flags.timeAttack);
    EXPECT_EQ(modeLostFound, c.flags.lostFound);
    EXPECT_EQ(modeLabyrinth, c.flags.labyrinth);
    EXPECT_EQ(modeMasquerade, c.flags.masquerade);
    EXPECT_EQ(timeAttackStarted, c.flags.timeAttackStarted);
    EXPECT_EQ(spawnRange, c.tableApplied ? 3000 : 0);
    EXPECT_EQ(soundCount("stopmusic"), c.musicStops);
    EXPECT_EQ(soundCount("music music.mp3"), c.musicStarts);
    // Every case that stops the music also expects the score reset to 0.
    EXPECT_EQ(score, c.musicStops ? 0 : 500);
    EXPECT_EQ(level, 2);
    // Shortcut-only hits never move the cursor, and no arrow key is held.
    EXPECT_EQ(cursorX, c.cursorX);
}

// Placing the mouse or the cursor here keeps that pointer out of every button and shortcut zone.
const double kAway = 300;  // a point in no zone

// Each ButtonCase lists its values in the order of the struct's fields. ZoneEdgesAreStrict puts
// the mouse at x 5 and the cursor at x 86 and expects nothing to change.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonsTest,
    ::testing::Values(
        ButtonCase{"StartButtonThenStartShortcut", kAway, 10, 0, true, false, 49, 214, 90, 1, 10, 1, 2, 3500,
                   kTimeAttackOnly, true, 2, 0},
        ButtonCase{"MenuButtonThenMenuShortcutFromPage", kAway, 10, 0, true, false, 49, 190, 90, 8, 90, 1, 2,
                   2000, kBackToTimeAttack, false, 0, 0},
        ButtonCase{"MenuButtonWithSpaceFromPage", kAway, 10, 0, false, true, 49, 190, 90, 8, 90, 2, 1, 1000,
                   kBackToTimeAttack, false, 0, 0},
        ButtonCase{"MenuButtonWithMouseButtonFromPage", kAway, 10, 1, false, false, 49, 190, 90, 8, 90, 2, 1,
                   1000, kBackToTimeAttack, false, 0, 0},
        ButtonCase{"StartShortcutOnly", kAway, 10, 0, true, false, 4, 211, 90, 1, 10, 1, 1, 2000, kLeftAlone,
                   false, 1, 0},
        ButtonCase{"MouseButtonInShortcutZoneOnly", kAway, 10, 1, false, false, 4, 211, 90, 1, 90, 1, 0, 0,
                   kLeftAlone, false, 0, 0},
        ButtonCase{"SpaceInShortcutZoneOnly", kAway, 10, 0, false, true, 4, 211, 90, 1, 90, 1, 0, 0, kLeftAlone,
                   false, 0, 0},
        ButtonCase{"MouseStartCursorMenu", 40, 220, 1, false, false, 40, 195, 90, 4, 90, 1, 2, 2500,
                   kBackToTimeAttack, true, 1, 1},
        ButtonCase{"StartButtonThenMenuShortcut", 40, 220, 1, true, false, 3, 185, 90, 4, 90, 1, 2, 2500,
                   kTimeAttackOnly, true, 1, 1},
        ButtonCase{"ExitWhilePlaying", kAway, 10, 0, true, false, 250, 210, 10, 1, 10, 1, 0, 0, kLeftAlone, false,
                   0, 0},
        ButtonCase{"ExitButtonWhilePlaying", 250, 210, 1, false, false, kAway, 10, 10, 1, 10, 1, 0, 0, kLeftAlone,
                   false, 0, 0},
        ButtonCase{"ExitInMenus", 250, 210, 1, false, false, kAway, 10, 90, 1, 99, 1, 0, 0, kLeftAlone, false, 0,
                   0},
        ButtonCase{"ExitShortcutInNameEntry", kAway, 10, 0, true, false, 250, 200, 90, 6, 99, 6, 0, 0, kLeftAlone,
                   false, 0, 0},
        ButtonCase{"ExitInGameOverState", 250, 210, 1, false, false, kAway, 10, 20, 1, 99, 1, 0, 0, kLeftAlone,
                   false, 0, 0},
        ButtonCase{"MenuButtonFromCredits", 40, 195, 1, false, false, kAway, 10, 90, 3, 90, 1, 1, 1000,
                   kBackToTimeAttack, false, 0, 0},
        ButtonCase{"MenuButtonFromNameEntry", 40, 195, 1, false, false, kAway, 10, 90, 6, 90, 1, 1, 1000,
                   kBackToTimeAttack, false, 0, 0},
        ButtonCase{"MenuButtonFromFirstPage", 40, 195, 1, false, false, kAway, 10, 90, 7, 90, 2, 1, 1000,
                   kBackToTimeAttack, false, 0, 0},
        ButtonCase{"MenuButtonFromLastPage", 40, 195, 1, false, false, kAway, 10, 90, 10, 90, 2, 1, 1000,
                   kBackToTimeAttack, false, 0, 0},
        ButtonCase{"ZoneEdgesAreStrict", 5, 220, 1, false, false, 86, 220, 90, 1, 90, 1, 0, 0, kLeftAlone, false,
                   0, 0}),
    CaseName());

class ButtonsSoundOffTest : public GameTest {};

// With sound off, the menu button from play still waits at least 1000 ms and reaches StateMenus,
// but no sound call is recorded and musicPlaying ends at 0.
TEST_F(ButtonsSoundOffTest, NoChimeNoMusicButTheSameWaits) {
    startGame();
    soundOn = 0;
    gameState = StatePlaying;
    mouseX = 40;
    mouseY = 195;
    mouseButton1 = 1;
    const double before = headless::virtualNowMs();
    handleGlobalButtons();
    EXPECT_GE(headless::virtualNowMs() - before, 1000);
    EXPECT_EQ(gameState, StateMenus);
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_TRUE(headless::soundCalls().empty());
}

// A start position, the arrow keys held, and the position expected after one step.
struct CursorCase {
    const char* name;
    double x, y;
    std::vector<int> keys;
    double xAfter, yAfter;
};

class CursorTest : public GameTest, public ::testing::WithParamInterface<CursorCase> {};

// One step moves 3 per held arrow, with opposite arrows cancelling, and clamps x to -10..320 and y
// to -10..240; for example x 319 + 3 = 322 becomes 320.
TEST_P(CursorTest, MovesByThreeAndStaysInBounds) {
    const CursorCase c = GetParam();
    startGame();
    gameState = StateMenus;
    cursorX = c.x;
    cursorY = c.y;
    for (int key : c.keys) headless::setKey(key, true);
    handleKeyboardCursor();
    EXPECT_EQ(cursorX, c.xAfter);
    EXPECT_EQ(cursorY, c.yAfter);
}

// Each clamp case starts within 3 of a bound, so its step would cross that bound.
INSTANTIATE_TEST_SUITE_P(
    Moves, CursorTest,
    ::testing::Values(CursorCase{"Right", 100, 100, {ScanRight}, 103, 100}, CursorCase{"Left", 100, 100, {ScanLeft}, 97, 100},
                      CursorCase{"Down", 100, 100, {ScanDown}, 100, 103}, CursorCase{"Up", 100, 100, {ScanUp}, 100, 97},
                      CursorCase{"LeftRightCancel", 100, 100, {ScanLeft, ScanRight}, 100, 100},
                      CursorCase{"Diagonal", 100, 100, {ScanRight, ScanUp}, 103, 97},
                      CursorCase{"LeftClampsAtMinus10", -8, 100, {ScanLeft}, -10, 100},
                      CursorCase{"RightClampsAt320", 319, 100, {ScanRight}, 320, 100},
                      CursorCase{"UpClampsAtMinus10", 100, -9, {ScanUp}, 100, -10},
                      CursorCase{"DownClampsAt240", 100, 239, {ScanDown}, 100, 240},
                      CursorCase{"RestsAtCorner", -10, 240, {ScanLeft, ScanDown}, -10, 240}),
    CaseName());

}  // namespace
