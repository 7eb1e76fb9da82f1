// Sprites: loading, transparency, placement, viewport, blending, lines and collision.
#include <random>

#include "tests/runtime/fixture.h"

namespace {
// Full alpha, ORed into colours so pixels written with an alpha channel count as opaque.
constexpr uint32_t kOpaque = 0xFF000000;
// Pixels of exactly this colour are left out when drawn from a file without alpha.
constexpr uint32_t kKey = 0xFFFF0080;  // RGB(255, 0, 128)
}  // namespace

class PictureTest : public RuntimeTest {
protected:
    // A picture of one colour, loaded into slot.
    void solid(double slot, int w, int h, uint32_t rgb) {
        // Every call overwrites solid.png; the picture is read at load time, so earlier slots keep
        // their own colour.
        writeImage(path("solid.png"), Image(w, h, kOpaque | rgb), FileKind::Rgb);
        ASSERT_EQ(loadSprite("solid.png", slot), 1);
    }
};

TEST_F(PictureTest, DrawsByTheTopLeftCornerRoundedUp) {
    start();
    solid(0, 2, 2, 0x00FF00);
    // Fractional positions round up: 10.2 draws from column 11, -0.5 from column 0 and 100.01 from
    // row 101.
    drawSprite(0, 10.2, 5);
    EXPECT_EQ(pixel(10, 5), 0u);
    EXPECT_EQ(pixel(11, 5), 0x00FF00u);
    EXPECT_EQ(pixel(12, 6), 0x00FF00u);
    EXPECT_EQ(pixel(13, 5), 0u);
    drawSprite(0, -0.5, 100.01);
    EXPECT_EQ(pixel(0, 101), 0x00FF00u);
    EXPECT_EQ(pixel(1, 101), 0x00FF00u);
    EXPECT_EQ(pixel(0, 100), 0u);
}

struct TransparencyCase {
    const char* name;
    FileKind kind;
    uint32_t filePixel;
    uint32_t expected;  // what lies at the pixel afterwards
};

// The line drawn in each case as 0x0C0B0A, in blue-green-red order, reads back as this
// red-green-blue value.
constexpr uint32_t kUnder = 0x0A0B0C;

class Transparency : public PictureTest, public ::testing::WithParamInterface<TransparencyCase> {};

TEST_P(Transparency, DecidesWhichPixelsAreDrawn) {
    start();
    const TransparencyCase& c = GetParam();
    Image image(2, 1, kOpaque | 0x102030);
    image.at(1, 0) = c.filePixel;
    const bool bmp = c.kind == FileKind::Bmp || c.kind == FileKind::Bmp32;
    const std::string file = bmp ? "picture.bmp" : "picture.png";
    writeImage(path(file), image, c.kind);
    ASSERT_EQ(loadSprite(file, 7), 1);
    drawLine(0, 0, 5, 0, 0x0C0B0A);
    ASSERT_EQ(pixel(1, 0), kUnder);
    drawSprite(7, 0, 0);
    EXPECT_EQ(pixel(1, 0), c.expected) << c.name;
}

// The key colour is dropped whenever the file lacks alpha, and a zero top byte in a 32-bit BMP
// counts as padding. With alpha the cut-off is 0.05 of 255, about 12.75: alpha 0x0C (12) hides the
// pixel, 0x0D (13) draws it fully opaque.
INSTANTIATE_TEST_SUITE_P(
    Cases, Transparency,
    ::testing::Values(TransparencyCase{"key colour without alpha", FileKind::Rgb, kKey, kUnder},
                      TransparencyCase{"key colour in a BMP", FileKind::Bmp, kKey, kUnder},
                      TransparencyCase{"key colour in a 32-bit BMP", FileKind::Bmp32, kKey, kUnder},
                      TransparencyCase{"padding byte of a 32-bit BMP", FileKind::Bmp32, 0x00123456, 0x123456},
                      TransparencyCase{"near the key colour", FileKind::Rgb, 0xFFFF0081, 0xFF0081},
                      TransparencyCase{"key colour with alpha", FileKind::Rgba, kKey, 0xFF0080},
                      TransparencyCase{"alpha 0.05", FileKind::Rgba, 0x0C123456, kUnder},
                      TransparencyCase{"alpha above 0.05, drawn opaque", FileKind::Rgba, 0x0D123456, 0x123456},
                      TransparencyCase{"half alpha, drawn opaque", FileKind::Rgba, 0x80123456, 0x123456},
                      TransparencyCase{"grey", FileKind::Grey, 0xFF808080, 0x808080},
                      TransparencyCase{"black", FileKind::Rgb, 0xFF000000, 0}));

// A failed load returns 0 and also empties a slot that held a picture, so slot 3 no longer draws
// white.
TEST_F(PictureTest, MissingFilesLeaveTheSlotEmpty) {
    start();
    solid(3, 4, 4, 0xFFFFFF);
    EXPECT_EQ(loadSprite("missing.png", 3), 0);
    writeBytes(path("broken.png"), "not a picture");
    EXPECT_EQ(loadSprite("broken.png", 4), 0);
    drawSprite(3, 0, 0);
    drawSprite(4, 0, 0);
    drawSprite(65503, 0, 0);
    EXPECT_EQ(pixel(0, 0), 0u);
    // 65503 is the highest slot accepted.
    EXPECT_EQ(loadSprite("solid.png", 65504), 0);
    EXPECT_EQ(loadSprite("solid.png", 65503), 1);
}

TEST_F(PictureTest, SlotsOutsideTheRangeHoldNothing) {
    start();
    solid(3, 4, 4, 0xFFFFFF);
    // Each value is slot 3 shifted by 2^32 or 2^16 and must neither draw nor collide, so slot
    // numbers are not wrapped.
    for (const double slot : {3 + 4294967296.0, 3 - 4294967296.0, 65539.0, -65533.0}) {
        drawSprite(slot, 0, 0);
        EXPECT_EQ(testSpriteCollision(slot, 0, 0, 3, 0, 0), 0) << slot;
    }
    EXPECT_EQ(pixel(0, 0), 0u);
    // A fraction is cut off: 3.9 draws slot 3.
    drawSprite(3.9, 0, 0);
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFu);
}

TEST_F(PictureTest, ViewportClipsAndOffsetsUntilTheNextFrame) {
    start();
    solid(1, 320, 240, 0xFF0000);
    // The viewport spans columns 6 to 313 and rows 84 to 176, and drawing at 0, 0 lands on its
    // corner; presenting the frame resets it to the whole screen.
    setViewport(6, 84, 308, 93);
    drawSprite(1, 0, 0);
    EXPECT_EQ(pixel(6, 84), 0xFF0000u);
    EXPECT_EQ(pixel(313, 176), 0xFF0000u);
    for (const auto& [x, y] : {std::pair{5, 84}, {6, 83}, {314, 176}, {313, 177}, {0, 0}, {319, 239}})
        EXPECT_EQ(pixel(x, y), 0u) << x << "," << y;
    presentFrame();
    drawSprite(1, 0, 0);
    EXPECT_EQ(pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(pixel(319, 239), 0xFF0000u);
}

// Where each picture pixel belongs, once the picture was drawn at x, y in the viewport.
void expectOnlyThePictureInTheViewport(const Image& image, int x, int y, int vx, int vy, int vw, int vh) {
    // A width or height of zero or less stretches the viewport 320 or 240 pixels from its corner;
    // the loops keep the check on the screen.
    const int right = vx + (vw <= 0 ? 320 : vw), bottom = vy + (vh <= 0 ? 240 : vh);
    for (int sy = 0; sy < 240; ++sy)
        for (int sx = 0; sx < 320; ++sx) {
            const int ix = sx - vx - x, iy = sy - vy - y;
            const bool shown =
                sx >= vx && sx < right && sy >= vy && sy < bottom && ix >= 0 && ix < image.width && iy >= 0 &&
                iy < image.height;
            // Every other pixel must be black, so callers present a frame before each draw; ASSERT
            // stops at the first wrong pixel.
            ASSERT_EQ(headless::surfacePixels()[sy * 320 + sx], shown ? image.pixels[size_t(iy) * size_t(image.width) + size_t(ix)] & 0xFFFFFF : 0u)
                << image.width << "x" << image.height << " at " << x << "," << y << " in " << vx << "," << vy << ","
                << vw << "," << vh << ": pixel " << sx << "," << sy;
        }
}

// x sits from bit 12 up and y below it, so pictures under 4096 rows have no two pixels alike; bit
// 23 keeps red set, so none is black, and below width 2032 none is the key colour.
Image gradient(int w, int h) {
    Image image(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.at(x, y) = kOpaque | uint32_t(x << 12 | y) | 0x800000;
    return image;
}

// Pictures of every size against viewports partly or wholly off the screen, compared pixel by
// pixel with where each picture pixel belongs.
TEST_F(PictureTest, ClippingShowsExactlyThePixelsInsideTheViewport) {
    start();
    // A fixed seed repeats the same pictures and placements on every run.
    std::mt19937 random(5);
    for (int round = 0; round < 12; ++round) {
        const Image image = gradient(1 + int(random() % 400), 1 + int(random() % 300));
        writeImage(path("p.png"), image, FileKind::Rgb);
        ASSERT_EQ(loadSprite("p.png", 1), 1);
        for (int t = 0; t < 10; ++t) {
            presentFrame();
            const int vx = int(random() % 500) - 100, vy = int(random() % 400) - 100;
            // Sizes from -50 mix viewports of no size, which cover the screen from their corner,
            // with corners off the screen; positions reach well past every edge.
            const int vw = int(random() % 500) - 50, vh = int(random() % 400) - 50;
            const int x = int(random() % 1200) - 600, y = int(random() % 900) - 450;
            setViewport(vx, vy, vw, vh);
            drawSprite(1, x, y);
            expectOnlyThePictureInTheViewport(image, x, y, vx, vy, vw, vh);
        }
    }
}

// Pictures as wide as the screen, drawn over whole rows (copied rows end to end) or not.
TEST_F(PictureTest, ScreenWidePicturesShowExactlyTheRowsInsideTheViewport) {
    struct Case {
        int height, x, y, vx, vy, vw, vh;
    };
    // Pictures taller than the screen, rows shifted by one column, viewports off the left and top
    // edges, and viewports one or ten columns narrower than the screen.
    const Case cases[] = {
        {300, 0, -30, 0, 0, 0, 0},  {240, 0, 0, 0, 0, 0, 0},      {100, 0, 50, 0, 20, 0, 100},
        {240, 10, 5, -10, 0, 0, 0}, {240, 0, 0, -10, -20, 0, 0}, {240, 1, 0, 0, 0, 0, 0},
        {240, 0, 0, 10, 0, 300, 0}, {240, 0, 0, 0, 0, 319, 0},   {1, 0, 239, 0, 0, 0, 0},
    };
    start();
    for (const Case& c : cases) {
        const Image image = gradient(320, c.height);
        writeImage(path("wide.png"), image, FileKind::Rgb);
        ASSERT_EQ(loadSprite("wide.png", 1), 1);
        presentFrame();
        setViewport(c.vx, c.vy, c.vw, c.vh);
        drawSprite(1, c.x, c.y);
        expectOnlyThePictureInTheViewport(image, c.x, c.y, c.vx, c.vy, c.vw, c.vh);
    }
}

TEST_F(PictureTest, ViewportOfNoSizeIsTheWholeScreenFromItsCorner) {
    start();
    solid(1, 320, 240, 0xFF0000);
    // Width 0 and height -5 both count as no size, so the viewport runs 320x240 from 10, 20 and
    // the screen edge cuts it; drawing at -10, -20 lines the picture up with the screen.
    setViewport(10, 20, 0, -5);
    drawSprite(1, -10, -20);
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(pixel(319, 239), 0xFF0000u);
}

struct BlendCase {
    double mode;
    uint32_t expected;  // red channel of 200 drawn over 100
};

class Blending : public PictureTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, MixesPictureAndScreen) {
    start();
    solid(1, 1, 1, 100u << 16);
    solid(2, 1, 1, 200u << 16);
    drawSprite(1, 0, 0);
    setBlendMode(GetParam().mode);
    drawSprite(2, 0, 0);
    EXPECT_NEAR(double(pixel(0, 0) >> 16), double(GetParam().expected), 1) << GetParam().mode;
    EXPECT_EQ(pixel(0, 0) & 0xFFFF, 0u);
}

// Negative modes mix by opacity capped at 1: -0.4 gives 0.6*100 + 0.4*200 = 140, and -3 acts as
// -1. Positive modes add the scaled picture and saturate: 0.25 gives 100 + 0.25*200 = 150, 1 gives
// 300, cut to 255. Mode 0 draws opaque.
INSTANTIATE_TEST_SUITE_P(Cases, Blending,
                         ::testing::Values(BlendCase{0, 200}, BlendCase{-0.4, 140}, BlendCase{-1, 200},
                                           BlendCase{-3, 200}, BlendCase{0.5, 200}, BlendCase{0.25, 150},
                                           BlendCase{1, 255}, BlendCase{7, 255}));

TEST_F(PictureTest, TranslucentDrawingEndsWithTheFrame) {
    start();
    solid(2, 1, 1, 0xFFFFFF);
    setBlendMode(-0.4);
    drawSprite(2, 0, 0);
    // 0.4 of white over black is 0.4*255 = 102; presenting the frame restores opaque drawing.
    EXPECT_NEAR(double(pixel(0, 0) & 0xFF), 102, 1);
    presentFrame();
    drawSprite(2, 0, 0);
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFu);
}

TEST_F(PictureTest, TranslucentDrawingUsesThePicturesAlphaToo) {
    start();
    writeImage(path("half.png"), Image(1, 1, 0x80FFFFFF), FileKind::Rgba);
    ASSERT_EQ(loadSprite("half.png", 1), 1);
    setBlendMode(-1);
    drawSprite(1, 0, 0);
    // Half alpha times opacity 1 gives about 128, though the same alpha without a blend mode is
    // drawn opaque.
    EXPECT_NEAR(double(pixel(0, 0) & 0xFF), 128, 1);
}

TEST_F(PictureTest, LinesIncludeBothEndsInBgrColour) {
    start();
    drawLine(2, 3, 6, 3, 255);  // 0xBBGGRR: pure red
    // The colour is given blue-green-red and reads back red-green-blue; both end points are drawn.
    for (int x = 2; x <= 6; ++x) EXPECT_EQ(pixel(x, 3), 0xFF0000u) << x;
    EXPECT_EQ(pixel(1, 3), 0u);
    EXPECT_EQ(pixel(7, 3), 0u);
    drawLine(10, 10, 13, 13, 0xFF0000);  // pure blue
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(pixel(10 + i, 10 + i), 0x0000FFu) << i;
    drawLine(20, 20, 20, 20, 0x00FF00);
    EXPECT_EQ(pixel(20, 20), 0x00FF00u);
    setViewport(100, 100, 10, 10);
    // Coordinates count from the viewport corner and are cut at its edges: x -5 to 20 leaves
    // columns 100 to 109.
    drawLine(-5, 0, 20, 0, 0xFFFFFF);
    EXPECT_EQ(pixel(99, 100), 0u);
    EXPECT_EQ(pixel(100, 100), 0xFFFFFFu);
    EXPECT_EQ(pixel(109, 100), 0xFFFFFFu);
    EXPECT_EQ(pixel(110, 100), 0u);
}

TEST_F(PictureTest, LinesWithFarOffEndsKeepTheirCourse) {
    start();
    drawLine(-10000, -5000, 10000, 5000, 0xFFFFFF);  // through (2n, n)
    drawLine(30000, 60000, -30000, -60000, 0x0000FF);  // through (n, 2n), drawn from the far end
    // Both lines pass exactly through these points, so any drift from cutting off the far ends
    // shows here.
    for (int n = 1; n < 120; n += 7) {
        EXPECT_EQ(pixel(2 * n, n), 0xFFFFFFu) << n;
        EXPECT_EQ(pixel(n, 2 * n), 0xFF0000u) << n;
    }
    EXPECT_EQ(pixel(100, 100), 0u);
    setViewport(50, 60, 20, 10);
    // Ends at plus and minus 1e12 still give row 60, cut to columns 50 to 69.
    drawLine(-1e12, 0, 1e12, 0, 0x00FF00);
    EXPECT_EQ(pixel(49, 60), 0u);
    EXPECT_EQ(pixel(50, 60), 0x00FF00u);
    EXPECT_EQ(pixel(69, 60), 0x00FF00u);
    EXPECT_EQ(pixel(70, 60), 0u);
}

struct CollisionCase {
    double x2, y2;
    double expected;
};

class Collision : public PictureTest, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(Collision, NeedsASharedSolidPixel) {
    start();
    Image block(10, 10, kOpaque | 0xFFFFFF);
    block.at(9, 9) = kKey;  // a transparent corner
    writeImage(path("block.png"), block, FileKind::Rgb);
    ASSERT_EQ(loadSprite("block.png", 1), 1);
    ASSERT_EQ(loadSprite("block.png", 2), 1);
    const CollisionCase& c = GetParam();
    EXPECT_EQ(testSpriteCollision(1, 0, 0, 2, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
    EXPECT_EQ(testSpriteCollision(2, c.x2, c.y2, 1, 0, 0), c.expected);
}

// Positions act as if cut toward zero, unlike drawing: 9.9 acts as 9 and shares a column, -9.5 as
// -9. At 9, 9 the only shared pixel is the first block's transparent corner, at -9, -9 the
// second's, so neither collides; at 8, 8 three solid pixels are shared.
INSTANTIATE_TEST_SUITE_P(Cases, Collision,
                         ::testing::Values(CollisionCase{10, 0, 0}, CollisionCase{0, 10, 0}, CollisionCase{9, 0, 1},
                                           CollisionCase{9.9, 0, 1}, CollisionCase{-9.5, 0, 1},
                                           CollisionCase{-10, 0, 0}, CollisionCase{9, 9, 0},
                                           CollisionCase{8, 8, 1}, CollisionCase{-9, -9, 0}));

TEST_F(PictureTest, EmptySlotsNeverCollide) {
    start();
    solid(1, 10, 10, 0xFFFFFF);
    // Slot 5 was never loaded, so it collides with nothing, while a picture over itself does.
    EXPECT_EQ(testSpriteCollision(1, 0, 0, 5, 0, 0), 0);
    EXPECT_EQ(testSpriteCollision(1, 0, 0, 1, 0, 0), 1);
}

TEST_F(PictureTest, BackgroundStandsBehindEveryFrameUntilCleared) {
    start();
    writeImage(path("back.png"), Image(320, 240, kOpaque | 0x336699), FileKind::Rgb);
    setViewport(50, 50, 10, 10);
    // Loading shows the background at once over the whole screen, ignoring the viewport, and each
    // presented frame starts from it.
    loadBackground("back.png");
    EXPECT_EQ(pixel(0, 0), 0x336699u);
    presentFrame();
    EXPECT_EQ(headless::lastFrame()[0], 0x336699u);
    EXPECT_EQ(pixel(319, 239), 0x336699u);
    clearBackground();
    EXPECT_EQ(pixel(0, 0), 0u);
    presentFrame();
    EXPECT_EQ(pixel(0, 0), 0u);
    loadBackground("back.png");
    // A failed load also removes the background loaded before it.
    loadBackground("missing.png");
    EXPECT_EQ(pixel(0, 0), 0u);
    presentFrame();
    EXPECT_EQ(pixel(0, 0), 0u);
}
