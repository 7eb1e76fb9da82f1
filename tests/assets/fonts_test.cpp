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
    // "X" is printed 4 pixels up-left of the mouse. "x" is printed at the cursor, which the menus
    // test at that point and the play field 10 pixels on: its crossing stands between the two,
    // inside every play-field cell's cursor box when it lies on the face.
    EXPECT_TRUE(glyphSolidAt(p, 'X', 4, 4));
    ASSERT_GE(g.cellW, 8);
    ASSERT_GE(g.cellH, 11);
    EXPECT_TRUE(glyphSolidAt(p, 'x', 4, 7));
    EXPECT_FALSE(glyphSolidAt(p, 'x', 0, 0));
    for (char c : std::string("Exit")) EXPECT_TRUE(cellHasInk(p, c)) << c;
}

// The ink that printing the text at (x, y) paints on a black screen, as a box; empty: left > right.
struct InkBox {
    int left = 320, right = -1, top = 240, bottom = -1;
};
// Only pixels whose green reaches minGreen count: 0x80 keeps the letters' fill, not the outline.
InkBox inkOf(double slot, const std::string& text, int x, int y, uint32_t minGreen = 1) {
    clearBackground();
    selectFont(slot);
    printText(text, x, y);
    InkBox b;
    for (int py = 0; py < 240; ++py)
        for (int px = 0; px < 320; ++px)
            if (((headless::surfacePixels()[py * 320 + px] >> 8) & 0xFF) >= minGreen)
                b.left = std::min(b.left, px), b.right = std::max(b.right, px), b.top = std::min(b.top, py), b.bottom = std::max(b.bottom, py);
    return b;
}

TEST_F(AssetTest, ExitLabelStaysInsideTheBoard) {
    // "Exit" at (260, 147): the masquerade intro is drawn over the labyrinth's last frame, so
    // the label must end inside it, and inside the maze picture at (10, 85).
    loadFont("font2.png", 2);
    core::Picture intro = load("daboom.png"), maze = load("labyrinth1.png");
    InkBox word = inkOf(2, "Exit", 260, 147);
    RecordProperty("Exit ink", std::to_string(word.left) + ".." + std::to_string(word.right));
    EXPECT_LE(word.right, 10 + intro.width - 1);
    EXPECT_LE(word.right, 10 + maze.width - 1);
    EXPECT_GE(word.top, 85);
    EXPECT_LE(word.bottom, 85 + intro.height - 1);
}

TEST_F(AssetTest, ExitLabelLettersShareABaselineAndEvenGaps) {
    // The letters' light fill, without the dark outline that joins them.
    loadFont("font2.png", 2);
    const int pitch = grid(font("font2.png")).cellW;
    InkBox letters[4];
    const std::string word = "Exit";
    for (int i = 0; i < 4; ++i) {
        letters[i] = inkOf(2, word.substr(size_t(i), 1), 260 + pitch * i, 147, 0x80);
        ASSERT_LE(letters[i].left, letters[i].right) << word[size_t(i)] << " has no ink";
        EXPECT_EQ(letters[i].bottom, letters[0].bottom) << word[size_t(i)] << " off the baseline";
    }
    int narrowest = 320, widest = 0;
    for (int i = 1; i < 4; ++i) {
        int gap = letters[i].left - letters[i - 1].right - 1;
        narrowest = std::min(narrowest, gap), widest = std::max(widest, gap);
    }
    EXPECT_GE(narrowest, 2);          // the letters do not run together ...
    EXPECT_LE(widest - narrowest, 2); // ... nor fall apart unevenly
    // Capital E stands taller than the small x.
    EXPECT_LT(letters[0].top, letters[1].top);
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
