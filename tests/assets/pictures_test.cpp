// Every picture and font of the asset table loads, and each fits where the game draws it.
#include <algorithm>

#include "asset_fixture.h"
#include "assets/asset_table.h"

namespace {

struct Fit {
    const char* file;
    int x, y;           // where the game draws its top-left corner
    int maxW, maxH;     // the room it has there
    int minW = 1, minH = 1;
};

// Play area x 6..313, y 83..176; backgrounds fill the screen; the cells are 30 pixels apart.
const Fit fits[] = {
    {"screen.png", 0, 0, 320, 240, 320, 240},   {"logo.png", 0, 0, 320, 240, 320, 240},
    {"combo.png", 0, 0, 320, 240, 320, 240},    {"device.png", 0, 0, 320, 240, 320, 240},
    {"timeattack.png", 10, 85, 304, 92},        {"lostfound.png", 10, 85, 304, 92},
    {"labyrinth.png", 10, 85, 304, 92},         {"daboom.png", 10, 85, 304, 92},
    {"gameover.png", 10, 85, 304, 92},          {"labyrinth1.png", 10, 85, 304, 92, 262, 70},
    {"labyrinth2.png", 10, 85, 304, 92, 262, 70}, {"labyrinth3.png", 10, 85, 304, 92, 262, 70},
    {"buttons.png", 10, 87, 304, 90},           {"tellme.png", 10, 85, 304, 92},
    {"options.png", 15, 83, 299, 94},           {"keyboard.png", 6, 84, 308, 93},
    {"highscore.png", 60, 83, 254, 93},         {"newhighscore.png", 0, 0, 900, 94, 309, 40},
    {"pointer.png", 0, 0, 20, 20},              {"star.png", 0, 0, 16, 16},
    {"minismilie.png", 10, 100, 14, 14},        {"block.png", 0, 0, 30, 30, 24, 24},
    {"smilie.png", 0, 0, 17, 17, 12, 12},       {"smilie2.png", 0, 0, 17, 17, 12, 12},
    {"smilie3.png", 0, 0, 17, 17, 12, 12},      {"smilie4.png", 0, 0, 17, 17, 12, 12},
    {"smilie5.png", 0, 0, 17, 17, 12, 12},      {"smilie6.png", 0, 0, 17, 17, 12, 12},
    {"smilie7.png", 0, 0, 17, 17, 12, 12},      {"smilie8.png", 0, 0, 17, 17, 12, 12},
};

}  // namespace

TEST_F(AssetTest, EveryPictureOfTheTableLoadsIntoItsSlot) {
    for (const AssetSlot& a : pictureAssets) {
        EXPECT_EQ(loadSprite(a.file, a.slot), 1) << a.file;
        core::Picture p = load(a.file);
        EXPECT_FALSE(p.empty()) << a.file;
    }
}

TEST_F(AssetTest, PicturesFitWhereTheyAreDrawn) {
    for (const Fit& f : fits) {
        core::Picture p = load(f.file);
        SCOPED_TRACE(f.file);
        EXPECT_LE(p.width, f.maxW);
        EXPECT_LE(p.height, f.maxH);
        EXPECT_GE(p.width, f.minW);
        EXPECT_GE(p.height, f.minH);
    }
}

TEST_F(AssetTest, ScreenBackgroundsAreOpaque) {
    for (const char* file : {"screen.png", "logo.png", "combo.png", "device.png"}) {
        core::Picture p = load(file);
        int holes = 0;
        for (uint8_t a : p.alpha) holes += a == 0;
        EXPECT_EQ(holes, 0) << file;
    }
}

TEST_F(AssetTest, FacesAreRoundSpritesFillingTheirClickZone) {
    // The mouse zone of a cell is the 16 x 16 pixels inside (x, x + 17) x (y, y + 17).
    for (const char* file : {"smilie.png", "smilie2.png", "smilie3.png", "smilie4.png", "smilie5.png",
                             "smilie6.png", "smilie7.png", "smilie8.png"}) {
        core::Picture p = load(file);
        SCOPED_TRACE(file);
        EXPECT_FALSE(solid(p, 0, 0));  // transparent corners
        EXPECT_FALSE(solid(p, p.width - 1, p.height - 1));
        EXPECT_TRUE(solid(p, p.width / 2, p.height / 2));
        int inside = 0;
        for (int y = 1; y < 17; ++y)
            for (int x = 1; x < 17; ++x) inside += solid(p, x, y);
        EXPECT_GT(inside, 16 * 16 * 3 / 4);
    }
}

TEST_F(AssetTest, FacesDifferFromEachOther) {
    const char* files[] = {"smilie.png", "smilie2.png", "smilie3.png", "smilie4.png",
                           "smilie5.png", "smilie6.png", "smilie7.png", "smilie8.png"};
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            core::Picture a = load(files[i]), b = load(files[j]);
            int differ = 0;
            for (size_t k = 0; k < std::min(a.pixels.size(), b.pixels.size()); ++k) differ += a.pixels[k] != b.pixels[k];
            // The lost & found target is a happy face with one small change: findable, not obvious.
            EXPECT_GE(differ, 4) << files[i] << " vs " << files[j];
        }
}

TEST_F(AssetTest, BlockHidesTheWholeFaceOnTheGrid) {
    // The block is drawn 7 pixels up and left of the face: it must cover the face's 17 x 17 pixels
    // and stay clear of the next cell's block, 30 pixels on.
    core::Picture block = load("block.png");
    for (int y = 7; y < 7 + 17; ++y)
        for (int x = 7; x < 7 + 17; ++x) ASSERT_TRUE(solid(block, x, y)) << x << "," << y;
    EXPECT_LE(block.width, 30);
    EXPECT_LE(block.height, 30);
}

TEST_F(AssetTest, PagesScrollOutExactlyWhenTheirEndComes) {
    // A page scrolls from its start up to its end limit through a 94-pixel window: everything on
    // it must have passed the window by then, without a long empty tail.
    struct Page {
        const char* file;
        int endLimit;
    } pages[] = {{"credits.png", -1300}, {"tellmetime.png", -400}, {"tellmelost.png", -350},
                 {"tellmelaby.png", -280}, {"tellmemasq.png", -300}};
    for (const Page& pg : pages) {
        core::Picture p = load(pg.file);
        SCOPED_TRACE(pg.file);
        EXPECT_LE(p.height, -pg.endLimit + 94);
        EXPECT_GE(p.height, -pg.endLimit - 47);
        // The window starts 14 pixels right of the play area's left edge (x 6); the page ends
        // as far from its right edge (x 313), so both sides show the same margin.
        EXPECT_EQ(313 - (20 + p.width - 1), 20 - 6);
    }
}

TEST_F(AssetTest, StarAndBallHaveTransparentCorners) {
    for (const char* file : {"star.png", "minismilie.png"}) {
        core::Picture p = load(file);
        EXPECT_FALSE(solid(p, 0, 0)) << file;
        EXPECT_TRUE(solid(p, p.width / 2, p.height / 2)) << file;
    }
}

TEST_F(AssetTest, FullEnergyBarFillsItsTroughToOnePixelAtEachEnd) {
    // The full bar is drawn from x 5 to 300 over rows 182..185.
    loadSprite("screen.png", 0);
    drawSprite(0, 0, 0);
    for (int y = 182; y <= 185; ++y) drawLine(5, y, 300, y, 65310);
    for (int y = 182; y <= 185; ++y) {
        const uint32_t trough = screen(4, y);
        EXPECT_EQ(screen(301, y), trough) << "row " << y;
        EXPECT_NE(screen(3, y), trough) << "row " << y;
        EXPECT_NE(screen(302, y), trough) << "row " << y;
        EXPECT_EQ(screen(150, y), 0x1EFF00u) << "row " << y;
    }
}

TEST_F(AssetTest, BlocksStandInsideThePlayAreaFrame) {
    // The top-left cell's block is drawn at (8, 83), the play area inside its frame starts at
    // (6, 83): the block keeps clear of the frame by 2 pixels or more on every side.
    core::Picture block = load("block.png");
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x)
            if (solid(block, x, y)) {
                EXPECT_GE(8 + x, 6 + 2) << x << "," << y;
                EXPECT_GE(83 + y, 83 + 2) << x << "," << y;
                EXPECT_LE(285 - 7 + x, 313 - 2) << x << "," << y;
                EXPECT_LE(150 - 7 + y, 176 - 2) << x << "," << y;
            }
}
