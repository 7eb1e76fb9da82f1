// The main menu, the how-to-play chooser and the options screen: their zones for the mouse and
// the cursor, what each choice does, the music switch, and the screens run in the same frame.
#include <cmath>

#include "tests/game/game_fixture.h"

namespace {

// rfind(prefix, 0) == 0 tests for a leading prefix. So "music " counts "music music.mp3" but not
// "stopmusic".
int countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
    return n;
}

// Fixture for the menu screens, with music marked playing so the options screen does not start it
// on its own.
class MenusTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        gameState = StateMenus;
        musicPlaying = 1;
    }
    void point(double mx, double my, double cx, double cy, double button) {
        ::point(mx, my, cx, cy);
        mouseButton1 = button;
    }
};

// screen and scrollY are the expected values after one run; chimes is how many SoundChime calls
// the run must make.
struct ZoneCase {
    const char* what;
    double mouseX, mouseY, cursorX, cursorY, button;
    double screen, scrollY;
    int chimes;
};

// Screen numbers here: 1 main menu, 2 chooser, 3 credits, 5 options. Only credits sets scrollY
// (81); the others leave the -7 sentinel. Cursor zones reach higher than mouse zones: a cursor at
// y 88 opens how-to-play, while a mouse at (100, 88) does not.
const ZoneCase mainMenuCases[] = {
    {"how to play", 70, 100, 10, 10, 1, 2, -7, 1},
    {"how to play, cursor at (100, 88)", 10, 10, 100, 88, 1, 2, -7, 1},
    {"mouse at (100, 88) fires nothing", 100, 88, 10, 10, 1, 1, -7, 0},
    {"credits", 240, 150, 10, 10, 1, 3, 81, 1},
    {"credits, cursor above the mouse zone", 10, 10, 240, 133, 1, 3, 81, 1},
    {"options", 200, 110, 10, 10, 1, 5, -7, 1},
    {"left edge of how to play", 18, 100, 10, 10, 1, 1, -7, 0},
    {"right edge of how to play", 135, 100, 10, 10, 1, 1, -7, 0},
    {"nothing held", 70, 100, 100, 88, 0, 1, -7, 0},
};

// Choosing time attack sets scrollY 89; the other pages set 81. With one pointer on time attack
// and the other on masquerade, both zones fire with two chimes. Masquerade's screen 10 wins
// whichever pointer is on it.
const ZoneCase chooserCases[] = {
    {"time attack", 80, 130, 10, 10, 1, 7, 89, 1},
    {"time attack, cursor low", 10, 10, 80, 140, 1, 7, 89, 1},
    {"lost & found", 80, 155, 10, 10, 1, 8, 81, 1},
    {"labyrinth", 200, 130, 10, 10, 1, 9, 81, 1},
    {"masquerade", 200, 158, 10, 10, 1, 10, 81, 1},
    {"mouse on time attack, cursor on masquerade", 80, 130, 200, 148, 1, 10, 81, 2},
    {"mouse on masquerade, cursor on time attack", 200, 158, 80, 130, 1, 10, 81, 2},
    {"time attack bottom edge", 80, 139, 10, 10, 1, 2, -7, 0},
    {"nothing held", 80, 130, 10, 10, 0, 2, -7, 0},
};

void checkZones(const ZoneCase* cases, size_t count, double screen, void (*routine)()) {
    for (size_t k = 0; k < count; ++k) {
        const ZoneCase& c = cases[k];
        SCOPED_TRACE(c.what);
        menuScreen = screen;
        // -7 is a sentinel: a case that leaves it unchanged shows the choice did not set the
        // scroll.
        scrollY = -7;
        mouseX = c.mouseX;
        mouseY = c.mouseY;
        cursorX = c.cursorX;
        cursorY = c.cursorY;
        mouseButton1 = c.button;
        const size_t sounds = headless::soundCalls().size();
        ASSERT_EQ(headless::run(routine), 0);
        EXPECT_EQ(menuScreen, c.screen);
        EXPECT_EQ(scrollY, c.scrollY);
        EXPECT_EQ(soundsSince(sounds), std::vector<int>(c.chimes, SoundChime));
    }
}

TEST_F(MenusTest, MainMenuZones) {
    checkZones(mainMenuCases, std::size(mainMenuCases), 1, [] { runMainMenu(); });
}

TEST_F(MenusTest, ChooserZones) {
    checkZones(chooserCases, std::size(chooserCases), 2, [] { runHowToPlayMenu(); });
}

// Every zone of the three screens, probed on each edge (nothing) and one pixel inside (fires),
// for the mouse and for the cursor; the zone's effect moves `changed` from `before` to `after`.
struct EdgeZone {
    const char* what;
    void (*routine)();
    double x1, x2, mouseY1, mouseY2, cursorY1, cursorY2;
    double* changed;
    double before, after;
};

// The mouse and the cursor share x bounds but have their own y bounds. On the menus, the cursor's
// zone starts lower in y than the mouse's. On the options screen the two match.
const EdgeZone edgeZones[] = {
    {"how to play", runMainMenu, 18, 135, 92, 116, 86, 116, &menuScreen, ScreenMainMenu, ScreenHowToPlay},
    {"credits", runMainMenu, 203, 281, 138, 160, 132, 160, &menuScreen, ScreenMainMenu, ScreenCredits},
    {"highscores", runMainMenu, 28, 171, 140, 159, 134, 159, &menuScreen, ScreenMainMenu, ScreenHighscores},
    {"options", runMainMenu, 177, 261, 101, 120, 96, 120, &menuScreen, ScreenMainMenu, ScreenOptions},
    {"time attack page", runHowToPlayMenu, 35, 143, 125, 139, 124, 141, &menuScreen, ScreenHowToPlay, ScreenPageTimeAttack},
    {"lost & found page", runHowToPlayMenu, 35, 153, 150, 163, 146, 163, &menuScreen, ScreenHowToPlay, ScreenPageLostFound},
    {"labyrinth page", runHowToPlayMenu, 174, 264, 125, 140, 121, 140, &menuScreen, ScreenHowToPlay, ScreenPageLabyrinth},
    {"masquerade page", runHowToPlayMenu, 174, 281, 150, 166, 146, 166, &menuScreen, ScreenHowToPlay, ScreenPageMasquerade},
    {"difficulty 1", runOptionsScreen, 234, 247, 143, 156, 143, 156, &difficulty, 0, 1},
    {"difficulty 2", runOptionsScreen, 258, 270, 143, 156, 143, 156, &difficulty, 0, 2},
    {"difficulty 3", runOptionsScreen, 284, 296, 143, 156, 143, 156, &difficulty, 0, 3},
    {"sound on", runOptionsScreen, 15, 33, 141, 155, 141, 155, &soundOn, 0, 1},
    {"sound off", runOptionsScreen, 44, 66, 141, 155, 141, 155, &soundOn, 1, 0},
};

// Each bound itself must not fire, and one pixel inside must. The other axis sits at the floored
// midpoint. For how-to-play by mouse, x 18 misses and x 19 fires at y floor((92 + 116) / 2) = 104.
TEST_F(MenusTest, EveryZoneFiresOnlyStrictlyInside) {
    for (const EdgeZone& z : edgeZones) {
        for (bool byCursor : {false, true}) {
            const double y1 = byCursor ? z.cursorY1 : z.mouseY1, y2 = byCursor ? z.cursorY2 : z.mouseY2;
            const double midX = std::floor((z.x1 + z.x2) / 2), midY = std::floor((y1 + y2) / 2);
            const struct {
                double x, y;
                bool fires;
            } probes[] = {{z.x1, midY, false},     {z.x1 + 1, midY, true}, {z.x2, midY, false},
                          {z.x2 - 1, midY, true},  {midX, y1, false},      {midX, y1 + 1, true},
                          {midX, y2, false},       {midX, y2 - 1, true}};
            for (const auto& p : probes) {
                SCOPED_TRACE(::testing::Message()
                             << z.what << (byCursor ? " cursor " : " mouse ") << p.x << "," << p.y);
                // The idle pointer is at (0, 0), outside every zone, so only the probing pointer
                // can fire.
                if (byCursor) point(0, 0, p.x, p.y, 1);
                else point(p.x, p.y, 0, 0, 1);
                *z.changed = z.before;
                ASSERT_EQ(headless::run(z.routine), 0);
                EXPECT_EQ(*z.changed, p.fires ? z.after : z.before);
            }
        }
    }
}

// With the button up, holding Z or Space fires the cursor's zone. A cursor at (100, 88) lies in
// how-to-play's cursor zone.
TEST_F(MenusTest, KeyZOrSpaceActivatesTheCursor) {
    for (int key : {ScanZ, ScanSpace}) {
        menuScreen = ScreenMainMenu;
        point(10, 10, 100, 88, 0);
        headless::setKey(key, true);
        runMainMenu();
        headless::setKey(key, false);
        EXPECT_EQ(menuScreen, ScreenHowToPlay);
    }
}

// Choosing highscores chimes, waits at least 2000 ms, then applauds. With sound off it still
// changes screen but plays neither sound.
TEST_F(MenusTest, HighscoreChoiceChimesWaitsThenApplauds) {
    menuScreen = ScreenMainMenu;
    point(100, 150, 10, 10, 1);
    const size_t sounds = headless::soundCalls().size();
    const double before = headless::virtualNowMs();
    runMainMenu();
    EXPECT_GE(headless::virtualNowMs() - before, 2000);
    EXPECT_EQ(menuScreen, ScreenHighscores);
    EXPECT_EQ(soundsSince(sounds), (std::vector<int>{SoundChime, SoundApplause}));
    soundOn = 0;
    menuScreen = ScreenMainMenu;
    const size_t quiet = headless::soundCalls().size();
    runMainMenu();
    EXPECT_EQ(menuScreen, ScreenHighscores);
    EXPECT_TRUE(soundsSince(quiet).empty());
}

// The only thing the press changes in the picture is the screen it chooses, drawn in that frame.
TEST_F(MenusTest, ChosenScreenIsDrawnInTheFrameOfTheChoice) {
    // from and to are menuScreen values; (x, y) is where the mouse is pressed.
    struct Choice {
        double from;
        int x, y;
        double to;
    };
    for (const Choice& c : {Choice{1, 100, 150, 4}, Choice{1, 240, 150, 3}, Choice{1, 200, 110, 5},
                            Choice{2, 80, 130, 7}, Choice{2, 200, 158, 10}}) {
        SCOPED_TRACE(c.to);
        menuScreen = c.from;
        scrollTick = 0;
        // The first run leaves the button up to get the unchanged picture; menuScreen is then
        // reset to retry with the press.
        frameWithMouse(c.x, c.y, false);
        const Picture unpressed = headless::lastFrame();
        menuScreen = c.from;
        frameWithMouse(c.x, c.y, true);
        EXPECT_EQ(menuScreen, c.to);
        EXPECT_NE(headless::lastFrame(), unpressed);
    }
}

// The press on time attack sets scrollY 89 in the chooser. scrollTick advancing from 1 to 2 shows
// the page's scroll step also ran in that frame.
TEST_F(MenusTest, PageChosenScrollsFromThatFrame) {
    menuScreen = ScreenHowToPlay;
    scrollTick = 1;
    frameWithMouse(80, 130, true);
    EXPECT_EQ(menuScreen, ScreenPageTimeAttack);
    EXPECT_EQ(scrollTick, 2);
    EXPECT_EQ(scrollY, 89);
}

// Difficulty zones lie between x 234/247, 258/270 and 284/296, with y between 143 and 156. Two
// pointers in two zones both fire, and the later zone (3) wins. x 247 and x 258 are edges and fire
// nothing. The countdown stays untouched at 5.
TEST_F(MenusTest, DifficultyZonesFireInTableOrder) {
    struct Case {
        double mouseX, cursorX, before, after;
        int chimes;
    };
    for (const Case& c : {Case{240, 10, 2, 1, 1}, Case{264, 10, 1, 2, 1}, Case{290, 10, 1, 3, 1},
                          Case{240, 290, 2, 3, 2}, Case{290, 240, 2, 3, 2}, Case{247, 10, 2, 2, 0},
                          Case{258, 10, 1, 1, 0}}) {
        SCOPED_TRACE(c.mouseX);
        difficulty = c.before;
        countdown = 5;
        point(c.mouseX, 150, c.cursorX, 150, 1);
        const size_t sounds = headless::soundCalls().size();
        runOptionsScreen();
        EXPECT_EQ(difficulty, c.after);
        EXPECT_EQ(countdown, 5);
        EXPECT_EQ(soundsSince(sounds), std::vector<int>(c.chimes, SoundChime));
    }
}

// With sound off, a difficulty choice is silent. The sound-on choice chimes, as it has just
// switched sound on, and clears musicPlaying. The sound-off choice is silent.
TEST_F(MenusTest, SoundOffSilencesChoicesButNotTheSoundOnChime) {
    soundOn = 0;
    point(264, 150, 10, 10, 1);
    size_t sounds = headless::soundCalls().size();
    runOptionsScreen();
    EXPECT_EQ(difficulty, 2);
    EXPECT_TRUE(soundsSince(sounds).empty());
    point(20, 148, 10, 10, 1);
    sounds = headless::soundCalls().size();
    runOptionsScreen();
    EXPECT_EQ(soundOn, 1);
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(soundsSince(sounds), std::vector<int>{SoundChime});
    point(50, 148, 10, 10, 1);
    sounds = headless::soundCalls().size();
    runOptionsScreen();
    EXPECT_EQ(soundOn, 0);
    EXPECT_TRUE(soundsSince(sounds).empty());
}

// With sound on and music not playing, the screen starts "music.mp3" once and sets musicPlaying;
// the second run starts nothing. With sound off, every run stops the music, while musicPlaying
// stays 1.
TEST_F(MenusTest, OptionsScreenStartsOrStopsTheMusicBySoundSwitch) {
    point(5, 5, 10, 10, 0);
    musicPlaying = 0;
    size_t start = headless::soundCalls().size();
    runOptionsScreen();
    EXPECT_EQ(callsSince(start), std::vector<std::string>{"music music.mp3"});
    EXPECT_EQ(musicPlaying, 1);
    runOptionsScreen();
    soundOn = 0;
    runOptionsScreen();
    EXPECT_EQ(callsSince(start), (std::vector<std::string>{"music music.mp3", "stopmusic"}));
    EXPECT_EQ(musicPlaying, 1);
}

// Each held frame clears musicPlaying through the sound-on zone, so each following frame starts
// the music again.
TEST_F(MenusTest, SoundOnZoneRestartsTheMusicEveryFrameItIsHeld) {
    menuScreen = ScreenOptions;
    frameWithMouse(5, 5, false);
    const size_t start = headless::soundCalls().size();
    for (int k = 0; k < 3; ++k) frameWithMouse(20, 148, true);
    frameWithMouse(5, 5, false);
    frameWithMouse(5, 5, false);
    // Frames 2 to 4 start the music that the frame before asked for; the rest start nothing.
    EXPECT_EQ(countStarting(callsSince(start), "music "), 3);
    EXPECT_EQ(musicPlaying, 1);
}

// With sound off, every options frame stops the music; leaving the screen and coming back restarts
// nothing. Only choosing sound on clears musicPlaying, and then the next frame starts the music
// once.
TEST_F(MenusTest, SoundOffStopsTheMusicEveryFrameAndNothingRestartsIt) {
    menuScreen = ScreenOptions;
    frameWithMouse(50, 148, true);
    EXPECT_EQ(soundOn, 0);
    size_t start = headless::soundCalls().size();
    frameWithMouse(5, 5, false);
    frameWithMouse(5, 5, false);
    EXPECT_EQ(countStarting(callsSince(start), "stopmusic"), 2);
    EXPECT_EQ(musicPlaying, 1);
    menuScreen = ScreenMainMenu;
    frameWithMouse(5, 5, false);
    menuScreen = ScreenOptions;
    frameWithMouse(5, 5, false);
    EXPECT_EQ(countStarting(callsSince(start), "music "), 0);
    frameWithMouse(20, 148, true);
    start = headless::soundCalls().size();
    frameWithMouse(5, 5, false);
    EXPECT_EQ(countStarting(callsSince(start), "music "), 1);
}

// Draws one screen over the full background and returns the surface, so two drawings can be
// compared pixel by pixel.
Picture drawnOnBackground(void (*draw)()) {
    presentFrame();
    drawSprite(PictureBackground, 0, 0);
    draw();
    return surfacePicture();
}

// Each picture is placed by its screen position on the whole screen: all of them lie wholly inside
// their screen's window, so the window must not change them.
TEST_F(MenusTest, PicturesStandAtTheirScreenPositions) {
    struct Case {
        const char* what;
        void (*screen)();
        double difficulty, soundOn;
        void (*expected)();
    };
    // Sprite 29 is the options panel. The difficulty marker (sprite 30) sits at x 235, 255 or 285
    // for difficulty 1, 2 or 3. The sound marker sits at x 21 for on and 50 for off. Difficulty 0
    // draws no difficulty marker.
    const Case cases[] = {
        {"main menu", runMainMenu, 1, 1, [] { drawSprite(11, 10, 87); }},
        {"chooser", runHowToPlayMenu, 1, 1, [] { drawSprite(35, 10, 85); }},
        {"options, easy, sound on", runOptionsScreen, 1, 1,
         [] {
             drawSprite(29, 15, 83);
             drawSprite(30, 235, 143);
             drawSprite(30, 21, 138);
         }},
        {"options, medium, sound off", runOptionsScreen, 2, 0,
         [] {
             drawSprite(29, 15, 83);
             drawSprite(30, 255, 143);
             drawSprite(30, 50, 138);
         }},
        {"options, hard, sound on", runOptionsScreen, 3, 1,
         [] {
             drawSprite(29, 15, 83);
             drawSprite(30, 285, 143);
             drawSprite(30, 21, 138);
         }},
        {"options, no difficulty indicator", runOptionsScreen, 0, 0,
         [] {
             drawSprite(29, 15, 83);
             drawSprite(30, 50, 138);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        point(0, 0, 0, 0, 0);
        difficulty = c.difficulty;
        soundOn = c.soundOn;
        const Picture shown = drawnOnBackground(c.screen);
        EXPECT_EQ(shown, drawnOnBackground(c.expected));
    }
}

// A screen that left a window set would shift everything drawn after it in the frame.
TEST_F(MenusTest, EveryScreenLeavesTheWholeScreenAsViewport) {
    highscoreNames[0] = "";
    void (*screens[])() = {runMainMenu,
                           runHowToPlayMenu,
                           runOptionsScreen,
                           drawHighscoreTable,
                           runNameEntry,
                           [] { scrollPage(pageCredits); },
                           [] { scrollPage(pageMasquerade); }};
    // The reference is the background drawn over the whole screen.
    presentFrame();
    drawSprite(PictureBackground, 0, 0);
    const Picture background = surfacePicture();
    for (auto screen : screens) {
        presentFrame();
        screen();
        // Drawing the background at (0, 0) after each screen gives the reference only if the
        // viewport is the whole screen again.
        drawSprite(PictureBackground, 0, 0);
        EXPECT_EQ(surfacePicture(), background);
    }
}

}  // namespace
