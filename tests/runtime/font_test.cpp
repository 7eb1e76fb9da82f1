// Bitmap fonts: glyph cells, fixed pitch, number formatting and font slots.
#include <random>

#include "runtime/core/core.h"
#include "tests/runtime/fixture.h"

// The two helpers share one colour scheme: makeFont writes each glyph's code and a mark into its
// cell's colour, and glyphAt reads both back from the screen, so a test can tell which glyph of
// which font landed on a pixel.
class FontTest : public RuntimeTest {
protected:
    // A font picture whose glyph for code c is filled with the colour mark*0x10000 + c, except
    // its bottom-right pixel, which is black.
    void makeFont(const std::string& file, int width, int height, uint32_t mark) {
        // Pictures taller than wide hold 16 rows of glyphs, others 8, so 128x64 gives 8x8 cells
        // and 128x256 gives 8x16 cells; pixels beyond the last whole cell stay black.
        const int rows = height > width ? 16 : 8, cellW = width / 16, cellH = height / rows;
        Image image(width, height, 0xFF000000);
        for (int y = 0; y < rows * cellH; ++y)
            for (int x = 0; x < 16 * cellW; ++x) {
                const int code = (y / cellH) * 16 + x / cellW;
                const bool corner = x % cellW == cellW - 1 && y % cellH == cellH - 1;
                // The mark lands in the red byte and the code in the blue one, and the black
                // corner lets a test check that black is not drawn.
                image.at(x, y) = corner ? 0xFF000000 : 0xFF000000 | mark << 16 | uint32_t(code);
            }
        writeImage(path(file), image, FileKind::Rgb);
    }
    // The glyph code drawn at the pixel, or -1 where nothing of the font was drawn.
    int glyphAt(int x, int y, uint32_t mark = 1) const {
        const uint32_t p = pixel(x, y);
        // Pixels read back without the alpha byte, so the top bits are the mark alone, and black
        // or another font's colour gives -1.
        return p >> 16 == mark ? int(p & 0xFF) : -1;
    }
};

// Whole numbers of up to ten digits print with no point or exponent, 12345678901 has eleven digits
// and turns to exponent form, and 1/3 keeps ten significant digits.
TEST(NumberText, TenSignificantDigitsAndNoPointForWholeNumbers) {
    const std::pair<double, const char*> cases[] = {
        {250, "250"},        {0, "0"},     {-3, "-3"},         {1.5, "1.5"},    {1234567890, "1234567890"},
        {4294967295, "4294967295"},        {1.0 / 3, "0.3333333333"},           {12345678901, "1.23456789e+10"},
        {0.1, "0.1"},        {300, "300"},      {-9999999999, "-9999999999"}, {-0.0, "-0"},
        {1e20, "1e+20"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(core::formatNumber(number), text) << number;
}

TEST_F(FontTest, PrintNumberDrawsTheDigitsAtAFixedPitch) {
    start();
    makeFont("font.png", 128, 64, 1);
    loadFont("font.png", 1);
    // With 8-pixel cells the digits fill x 11 to 34 on rows 20 to 27: '2' at 11 to 18, '5' at 19
    // to 26 and '0' at 27 to 34.
    printNumber(250, 10.2, 20);
    EXPECT_EQ(glyphAt(11, 20), '2');
    EXPECT_EQ(glyphAt(19, 20), '5');
    EXPECT_EQ(glyphAt(27, 27), '0');
    EXPECT_EQ(glyphAt(35, 20), -1);  // no point, nothing further
    EXPECT_EQ(glyphAt(10, 20), -1);
    // (18, 27) is the black bottom-right corner of the '2' cell.
    EXPECT_EQ(glyphAt(18, 27), -1);  // black is transparent
}

TEST_F(FontTest, CodesBeyondTheRowsWrapForEightRowFonts) {
    start();
    makeFont("wide.png", 128, 64, 1);
    makeFont("tall.png", 128, 256, 2);
    loadFont("wide.png", 1);
    // Byte 200 has no row of its own in an eight-row font, so glyph 72 is drawn.
    printText(Text(1, char(200)), 0, 0);
    EXPECT_EQ(glyphAt(0, 0), 200 - 128);
    loadFont("tall.png", 2);
    printText(Text(1, char(200)), 0, 100);
    EXPECT_EQ(glyphAt(0, 100, 2), 200);
    // y 114 is 14 rows into the cell, short of its black corner row 15.
    EXPECT_EQ(glyphAt(0, 114, 2), 200);  // cells are 16 pixels high
}

TEST_F(FontTest, PitchIsTheWidthOverSixteenRoundedDown) {
    start();
    // 130 / 16 is 8, so the two spare columns are ignored and B starts at x 8.
    makeFont("odd.png", 130, 64, 1);
    loadFont("odd.png", 1);
    printText("AB", 0, 0);
    EXPECT_EQ(glyphAt(0, 0), 'A');
    EXPECT_EQ(glyphAt(8, 0), 'B');
}

TEST_F(FontTest, SlotsAreClampedAndTheCurrentFontOutlivesTheFrame) {
    start();
    makeFont("zero.png", 128, 64, 1);
    makeFont("last.png", 128, 64, 2);
    loadFont("zero.png", 0);
    loadFont("last.png", 31);
    // -1 is clamped to slot 0 and 40 to slot 31, and the marks 1 and 2 tell the two fonts apart.
    selectFont(-1);
    printText("A", 0, 0);
    EXPECT_EQ(glyphAt(0, 0, 1), 'A');
    selectFont(40);
    printText("A", 0, 10);
    EXPECT_EQ(glyphAt(0, 10, 2), 'A');
    // presentFrame clears the screen but leaves slot 31 selected.
    presentFrame();
    printText("A", 0, 20);
    EXPECT_EQ(glyphAt(0, 20, 2), 'A');
}

TEST_F(FontTest, TextIsClippedAndPlacedByTheViewport) {
    start();
    makeFont("font.png", 128, 64, 1);
    loadFont("font.png", 3);
    // The text origin moves to (100, 50), and the 12x8 viewport ends at x 112 and y 58, so 'Y' is
    // cut after four columns and 'Z' is not drawn.
    setViewport(100, 50, 12, 8);
    printText("XYZ", 0, 0);
    EXPECT_EQ(glyphAt(100, 50), 'X');
    EXPECT_EQ(glyphAt(108, 50), 'Y');
    EXPECT_EQ(glyphAt(112, 50), -1);
    EXPECT_EQ(glyphAt(100, 58), -1);
}

TEST_F(FontTest, AFontThatCannotBeLoadedPrintsNothing) {
    start();
    makeFont("font.png", 128, 64, 1);
    loadFont("font.png", 1);
    // The failed load still makes slot 2 current, so nothing prints until slot 1 is selected
    // again.
    loadFont("missing.png", 2);
    printText("A", 0, 0);
    EXPECT_EQ(pixel(0, 0), 0u);
    selectFont(1);
    printText("", 0, 0);
    EXPECT_EQ(pixel(0, 0), 0u);
    printText("A", 0, 0);
    EXPECT_EQ(glyphAt(0, 0), 'A');
}

// A font of odd size (cells 5x7, a spare strip right and below) printed anywhere, in viewports
// partly off the screen, compared pixel by pixel with the glyph cells.
TEST_F(FontTest, GlyphsAreClippedExactlyAtEveryPosition) {
    start();
    // 83 / 16 and 61 / 8 give 5x7 cells, which leaves 3 columns and 5 rows outside every cell.
    const int width = 16 * 5 + 3, height = 8 * 7 + 5;
    Image image(width, height, 0xFF000000);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.at(x, y) = 0xFF000000 | uint32_t(x << 12 | (y + 1));
    writeImage(path("odd.png"), image, FileKind::Rgb);
    loadFont("odd.png", 2);
    // A fixed seed makes the 100 rounds the same on every run.
    std::mt19937 random(3);
    for (int t = 0; t < 100; ++t) {
        // This clears what the previous round drew.
        presentFrame();
        // Viewports may start up to 100 pixels off the top and left, and widths or heights may be
        // zero or negative.
        const int vx = int(random() % 500) - 100, vy = int(random() % 400) - 100;
        const int vw = int(random() % 500) - 50, vh = int(random() % 400) - 50;
        const int x = int(random() % 800) - 400, y = int(random() % 600) - 300;
        Text text;
        for (int n = int(random() % 90); n > 0; --n) text.push_back(char(random() % 256));
        setViewport(vx, vy, vw, vh);
        printText(text, x, y);
        // In the expected model a width or height of zero or less stands for the whole screen, 320
        // or 240.
        const int right = vx + (vw <= 0 ? 320 : vw), bottom = vy + (vh <= 0 ? 240 : vh);
        for (int sy = 0; sy < 240; ++sy)
            for (int sx = 0; sx < 320; ++sx) {
                const int ix = sx - vx - x, iy = sy - vy - y;
                uint32_t expected = 0;
                if (sx >= vx && sx < right && sy >= vy && sy < bottom && ix >= 0 && ix < 5 * int(text.size()) &&
                    iy >= 0 && iy < 7) {
                    // Codes from 128 up fold back onto the 128 glyphs, so byte 200 draws glyph 72.
                    const int code = (unsigned char)text[size_t(ix / 5)] % 128;
                    // Glyph 72 sits in column 8, row 4, so its pixel (ix % 5, iy) comes from (40 +
                    // ix % 5, 28 + iy); the alpha byte is dropped as on the surface.
                    expected = image.at((code % 16) * 5 + ix % 5, (code / 16) * 7 + iy) & 0xFFFFFF;
                }
                // ASSERT stops at the first wrong pixel instead of reporting up to 76,800 of them
                // each round.
                ASSERT_EQ(pixel(sx, sy), expected) << "text at " << x << "," << y << ": pixel " << sx << "," << sy;
            }
    }
}
