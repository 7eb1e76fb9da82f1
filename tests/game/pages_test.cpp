// The scrolling pages: how long each runs, where it ends, and the shared step counter.
#include "tests/game/game_fixture.h"

namespace {

struct PageCase {
    const char* what;
    const PageRow* row;
    // screen is the menuScreen while the page shows, start is the first scrollY, limit is the
    // lowest y drawn, and tick is the starting value of the shared step counter.
    double screen, start, limit, tick;
    long frames;  // 3 (start - limit + 1) - tick
    double screenAfter;
};

// Each row fits the formula. Credits give 3 × (81 + 1300 + 1) = 4146, and time attack gives 3 ×
// 490 = 1470, or two fewer with tick 2. Only credits stay on screen 3 afterwards; the other pages
// leave for screen 2.
const PageCase pageCases[] = {
    {"credits", &pageCredits, 3, 81, -1300, 0, 4146, 3},
    {"time attack", &pageTimeAttack, 7, 89, -400, 0, 1470, 2},
    {"time attack, tick 2", &pageTimeAttack, 7, 89, -400, 2, 1468, 2},
    {"lost & found, tick 1", &pageLostFound, 8, 81, -350, 1, 1295, 2},
    {"labyrinth", &pageLabyrinth, 9, 81, -280, 0, 1086, 2},
    {"masquerade", &pageMasquerade, 10, 81, -300, 0, 1146, 2},
};

class PagesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        gameState = StateMenus;
    }
    void open(double screen, double start, double tick) {
        menuScreen = screen;
        scrollY = start;
        scrollTick = tick;
    }
    // Steps the page until it jumps back up; returns the frames shown and the last y drawn.
    long runToEnd(const PageRow& row, double& lastDrawn) {
        for (long frame = 1; frame <= 10000; ++frame) {
            // lastDrawn is taken before the step, so on the frame that jumps back it still holds
            // the last y shown.
            lastDrawn = scrollY;
            scrollPage(row);
            if (scrollY > lastDrawn) return frame;
        }
        // 10000 frames exceeds every row here, so a page that never ends returns -1 and fails
        // instead of hanging.
        return -1;
    }
};

TEST_F(PagesTest, EachPageRunsDownToItsLimitThenEnds) {
    for (const PageCase& c : pageCases) {
        SCOPED_TRACE(c.what);
        open(c.screen, c.start, c.tick);
        double lastDrawn = 0;
        EXPECT_EQ(runToEnd(*c.row, lastDrawn), c.frames);
        EXPECT_EQ(lastDrawn, c.limit);
        // Every page resets to 81, even time attack, which started at 89.
        EXPECT_EQ(scrollY, 81);
        EXPECT_EQ(menuScreen, c.screenAfter);
    }
}

TEST_F(PagesTest, CreditsCycleAgainEvery4146Frames) {
    // Tick 1 makes the first cycle one frame shorter, 4145. The tick is 0 at the end, so each
    // later cycle takes the full 4146.
    open(3, 81, 1);
    double lastDrawn = 0;
    EXPECT_EQ(runToEnd(pageCredits, lastDrawn), 4145);
    EXPECT_EQ(scrollTick, 0);
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_EQ(runToEnd(pageCredits, lastDrawn), 4146);
        EXPECT_EQ(menuScreen, ScreenCredits);
    }
}

TEST_F(PagesTest, FirstStepComesWhenTheSharedTickReachesThree) {
    const double ticks[] = {2, 1, 0};
    for (int k = 0; k < 3; ++k) {
        open(8, 81, ticks[k]);
        int frames = 0;
        while (scrollY == 81 && frames < 10) {
            scrollPage(pageLostFound);
            ++frames;
        }
        // scrollY drops by one when the tick reaches three: starting tick 2 needs one frame, 1
        // needs two, and 0 needs three.
        EXPECT_EQ(frames, k + 1);
        EXPECT_EQ(scrollY, 80);
    }
}

TEST_F(PagesTest, StandingOnTheLimitIsNotTheEnd) {
    open(7, -400, 0);
    // At the limit with tick 0, the step only advances the tick, so the page neither moves nor
    // ends.
    scrollPage(pageTimeAttack);
    EXPECT_EQ(scrollY, -400);
    EXPECT_EQ(menuScreen, ScreenPageTimeAttack);
}

// The page picture stands at screen (20, 83 + scrollY) and shows only inside its 308 x 94 window.
TEST_F(PagesTest, PictureStandsAtItsScrollPositionInTheWindow) {
    struct Case {
        const PageRow* row;
        double slot, y;
    };
    const Case cases[] = {{&pageCredits, PictureCredits, 81},
                          {&pageCredits, PictureCredits, -1250},
                          {&pageTimeAttack, PicturePageTimeAttack, 0},
                          {&pageLostFound, PicturePageLostFound, -37},
                          {&pageLabyrinth, PicturePageLabyrinth, 40},
                          {&pageMasquerade, PicturePageMasquerade, -299}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slot << " at " << c.y);
        // With tick 0 this one scrollPage call leaves y unchanged, so the picture stands at c.y.
        // Screen 3 serves every row because the row is passed directly.
        open(3, c.y, 0);
        presentFrame();
        drawSprite(PictureBackground, 0, 0);
        scrollPage(*c.row);
        const Picture shown = surfacePicture();
        presentFrame();
        drawSprite(PictureBackground, 0, 0);
        const Picture background = surfacePicture();
        drawSprite(c.slot, 20, 83 + c.y);
        Picture expected = surfacePicture();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (x < 20 || x >= 328 || y < 83 || y >= 177) expected[y * 320 + x] = background[y * 320 + x];
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(PagesTest, DrawsOnlyInsideItsWindow) {
    presentFrame();
    drawSprite(PictureBackground, 0, 0);
    const Picture before = surfacePicture();
    open(3, 0, 0);
    scrollPage(pageCredits);
    const uint32_t* after = headless::surfacePixels();
    int changed = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            if (after[y * 320 + x] == before[y * 320 + x]) continue;
            ++changed;
            EXPECT_TRUE(x >= 20 && x < 328 && y >= 83 && y < 177) << x << "," << y;
        }
    // Requiring at least one changed pixel keeps an empty draw from passing.
    EXPECT_GT(changed, 0);
}

}  // namespace
