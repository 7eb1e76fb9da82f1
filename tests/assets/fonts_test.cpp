// The three font pictures: 16 columns of glyphs, the pitches the screen layout needs, and the
// glyphs the game prints.
#include <algorithm>
#include <string>

#include "asset_fixture.h"
#include "assets/asset_table.h"

namespace {

struct Grid {
    int cellW, cellH;
};

Grid grid(const core::Picture& p) {
    int rows = p.height > p.width ? 16 : 8;
    return {p.width / 16, p.height / rows};
}

bool cellHasInk(const core::Picture& p, int code) {
    Grid g = grid(p);
    for (int y = 0; y < g.cellH; ++y)
        for (int x = 0; x < g.cellW; ++x)
            if (AssetTest::solid(p, (code % 16) * g.cellW + x, (code / 16) * g.cellH + y)) return true;
    return false;
}

bool glyphSolidAt(const core::Picture& p, char code, int x, int y) {
    Grid g = grid(p);
    return AssetTest::solid(p, (code % 16) * g.cellW + x, (code / 16) * g.cellH + y);
}

core::Picture font(const char* file) {
    core::Picture p;
    EXPECT_TRUE(core::loadPicture(file, core::Transparency::Black, p)) << file;
    return p;
}

// The right-most column that printing the text at (x, y) paints, on a black screen.
int rightmostInk(double slot, const std::string& text, int x, int y) {
    clearBackground();
    selectFont(slot);
    printText(text, x, y);
    int right = -1;
    for (int py = 0; py < 240; ++py)
        for (int px = 0; px < 320; ++px)
            if (headless::surfacePixels()[py * 320 + px] & 0xFFFFFF) right = std::max(right, px);
    return right;
}

}  // namespace

TEST_F(AssetTest, FontPicturesHaveSixteenColumnsAndEightRows) {
    for (const AssetSlot& a : fontAssets) {
        core::Picture p = font(a.file);
        SCOPED_TRACE(a.file);
        EXPECT_EQ(p.width % 16, 0);
        EXPECT_GT(p.width, p.height);  // 8 rows: codes 0..127
        EXPECT_EQ(p.height % 8, 0);
        for (int code = 33; code < 127; ++code) EXPECT_TRUE(cellHasInk(p, code)) << "code " << code;
        EXPECT_FALSE(cellHasInk(p, ' '));
        EXPECT_FALSE(cellHasInk(p, 0));
    }
}

TEST_F(AssetTest, FontOneSteps12PixelsSoNamesEndAtX110) {
    core::Picture p = font("font.png");
    EXPECT_EQ(grid(p).cellW, 12);
    EXPECT_LE(grid(p).cellH, 18);  // the table's rows stand 18 pixels apart
}

TEST_F(AssetTest, FontTwoPointerGlyphsPointWhereTheGameAims) {
    core::Picture p = font("font2.png");
    Grid g = grid(p);
    // "X" is printed 4 pixels up-left of the mouse; "x" stands where the cursor hits 10 pixels on.
    EXPECT_TRUE(glyphSolidAt(p, 'X', 4, 4));
    ASSERT_GE(g.cellW, 11);
    ASSERT_GE(g.cellH, 11);
    EXPECT_TRUE(glyphSolidAt(p, 'x', 10, 10));
    for (char c : std::string("Exit")) EXPECT_TRUE(cellHasInk(p, c)) << c;
}

TEST_F(AssetTest, ExitLabelStaysOnTheScreen) {
    loadFont("font2.png", 2);
    core::Picture p = font("font2.png");
    int right = rightmostInk(2, "Exit", 260, 147);
    EXPECT_GT(right, 260 + 3 * grid(p).cellW);  // the "t" is drawn ...
    EXPECT_LT(right, 318);                      // ... and stays clear of the screen's edge
}

TEST_F(AssetTest, HeadsUpNumbersFitTheirPlaces) {
    loadFont("font.png", 1);
    loadFont("font3.png", 3);
    EXPECT_LT(rightmostInk(1, "999", 270, 187), 319);  // the largest countdown
    EXPECT_LT(rightmostInk(1, "9999999", 130, 218), 229);  // a seven-digit score, left of Exit
    EXPECT_LT(rightmostInk(3, "V3.2", 6, 60), 60);
    core::Picture small = font("font3.png");
    EXPECT_LE(grid(small).cellH, 20);  // "V3.2" at y 60 stays above the play area
}
