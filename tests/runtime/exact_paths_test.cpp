// The integer paths of the drawing runtime against the plain arithmetic they replace: whole parts
// read from a double's bits, tabled whole-degree sines, two-channel blending and stepped lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/platform.h"
#include "runtime/core/angles.h"
#include "runtime/core/numbers.h"
#include "runtime/core/surface.h"
#include "tests/runtime/fixture.h"

namespace {

uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

int ceilPixelByDouble(double v) {
    if (!(v > -double(1 << 24))) return -(1 << 24);
    if (v > double(1 << 24)) return 1 << 24;
    return int(std::ceil(v));
}

int64_t truncWholeByDouble(double v) {
    if (!(v > -1e15)) return v != v ? 0 : -1000000000000000LL;
    if (v > 1e15) return 1000000000000000LL;
    return int64_t(v);
}

void expectWholePartsAgree(double v) {
    EXPECT_EQ(core::ceilPixel(v), ceilPixelByDouble(v)) << std::hexfloat << v;
    EXPECT_EQ(core::truncWhole(v), truncWholeByDouble(v)) << std::hexfloat << v;
}

}  // namespace

TEST(WholeParts, AgreeWithDoubleArithmeticAtEveryBoundary) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {0.0, -0.0, inf, -inf, std::nan(""), -std::nan(""), std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(), 1e15, -1e15, 0.5, -0.5})
        expectWholePartsAgree(v);
    // Every power of two and its neighbours, both signs: the exponent cases of the bit reading.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, inf), p + p / 2, 3 * p})
            for (const double s : {v, -v}) expectWholePartsAgree(s);
    }
    // Whole numbers, halves and their neighbours through the pixel range and around the limits.
    for (double base : {0.0, double(1 << 20), double(1 << 24), 1e15, 9007199254740992.0})
        for (int k = -300; k <= 300; ++k)
            for (const double v : {base + k, base + k + 0.5, -(base + k), -(base + k + 0.5)})
                for (const double w : {v, std::nextafter(v, inf), std::nextafter(v, -inf)}) expectWholePartsAgree(w);
}

TEST(WholeParts, AgreeWithDoubleArithmeticOnRandomValues) {
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> screen(-2000.0, 2000.0);
    for (int i = 0; i < 300000; ++i) {
        uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        expectWholePartsAgree(v);
        expectWholePartsAgree(screen(random));
        expectWholePartsAgree(std::ldexp(screen(random), int(random() % 60)));
    }
}

TEST(Angles, WholeDegreesGiveTheSeriesValuesBitForBit) {
    // Every angle the star burst can draw, and the whole degrees around them.
    for (int a = -1000; a <= 1000; ++a) {
        const double d = a;
        EXPECT_EQ(bitsOf(sinDegrees(d)), bitsOf(core::sineOfDegreesBySeries(d))) << a;
        EXPECT_EQ(bitsOf(cosDegrees(d)), bitsOf(core::sineOfDegreesBySeries(std::fmod(d, 360.0) + 90.0))) << a;
    }
    // -0 has the sine -0, which no table entry holds.
    EXPECT_EQ(bitsOf(sinDegrees(-0.0)), bitsOf(-0.0));
    EXPECT_EQ(bitsOf(sinDegrees(0.0)), bitsOf(0.0));
    for (const double a : {0.5, 359.5, 1e-300, 359.00000000000006, 449.0, 450.0, 1e300})
        EXPECT_EQ(bitsOf(sinDegrees(a)), bitsOf(core::sineOfDegreesBySeries(a))) << a;
    EXPECT_TRUE(std::isnan(sinDegrees(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(cosDegrees(std::nan(""))));
}

class ExactDrawingTest : public RuntimeTest {};

// The blend of every source channel over every surface channel at every amount, against the
// per-channel formulas; the three channels of a pixel see different pairs. Pictures with partial
// alpha scale the amount pixel by pixel.
TEST_F(ExactDrawingTest, BlendsAgreeWithPerChannelArithmetic) {
    start();
    core::Picture row;
    row.width = 256;
    row.height = 1;
    row.pixels.resize(256);
    const auto channels = [](int v) { return uint32_t(v) << 16 | uint32_t(255 - v) << 8 | uint32_t(v ^ 0x5A); };
    for (const int alpha : {255, 200, 1})
        for (const core::Blend blend : {core::Blend::Translucent, core::Blend::Additive})
            for (int amount = alpha == 255 ? 0 : 250; amount <= 256; ++amount)
                for (int s = 0; s < 256; s += (amount % 7 == 0 ? 1 : 15)) {
                    row.alpha.assign(256, uint8_t(alpha));
                    row.indexRuns();
                    const int factor = (amount * (alpha + (alpha >> 7))) >> 8;
                    core::drawState().blend = blend;
                    core::drawState().amount = amount;
                    std::fill(row.pixels.begin(), row.pixels.end(), channels(s));
                    uint32_t* surface = core::surface();
                    for (int d = 0; d < 256; ++d) surface[d] = channels(d ^ 0xC3);
                    core::blitRect(row, 0, 0, 256, 1, 0, 0);
                    for (int d = 0; d < 256; ++d) {
                        const uint32_t src = channels(s), dst = channels(d ^ 0xC3);
                        uint32_t expected = 0;
                        for (int shift = 0; shift <= 16; shift += 8) {
                            const int sc = int(src >> shift & 0xFF), dc = int(dst >> shift & 0xFF);
                            const int v = blend == core::Blend::Translucent
                                              ? (sc * factor + dc * (256 - factor) + 128) >> 8
                                              : std::min(255, dc + ((sc * factor + 128) >> 8));
                            expected |= uint32_t(v) << shift;
                        }
                        ASSERT_EQ(surface[d], expected)
                            << int(blend) << " alpha " << alpha << " amount " << amount << " s " << s << " d " << d;
                    }
                }
}

// Lines visit exactly the pixels of the rounding rule: the minor coordinate of major step k is
// the nearest whole pixel, (2mk + L) / 2L, halves away from the start.
TEST_F(ExactDrawingTest, LinesHitThePixelsOfTheRoundingRule) {
    struct LineCase {
        int x1, y1, x2, y2;
    };
    const LineCase cases[] = {{0, 0, 319, 239},    {319, 0, 0, 239},      {5, 200, 300, 7},           {10, 10, 11, 230},
                              {-400, 50, 700, 51}, {160, -900, 161, 900}, {-5000, -3001, 4999, 3000}, {7, 7, 7, 7},
                              {300, 3, 3, 4},      {17, 233, 18, 2},      {100, 100, 0, 167}};
    start();
    for (const LineCase& c : cases) {
        core::clearSurface();
        drawLine(c.x1, c.y1, c.x2, c.y2, 0xFFFFFF);
        std::vector<uint32_t> expected(320 * 240, 0);
        const int64_t dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
        const bool xMajor = dx >= dy;
        const int64_t length = xMajor ? dx : dy, minorLength = xMajor ? dy : dx;
        const int64_t step = (xMajor ? c.x2 > c.x1 : c.y2 > c.y1) ? 1 : -1;
        const int64_t minorStep = (xMajor ? c.y2 > c.y1 : c.x2 > c.x1) ? 1 : -1;
        for (int64_t k = 0; k <= length; ++k) {
            const int64_t major = (xMajor ? c.x1 : c.y1) + step * k;
            const int64_t minor =
                (xMajor ? c.y1 : c.x1) + (length ? minorStep * ((2 * minorLength * k + length) / (2 * length)) : 0);
            const int64_t px = xMajor ? major : minor, py = xMajor ? minor : major;
            if (px >= 0 && px < 320 && py >= 0 && py < 240) expected[size_t(py * 320 + px)] = 0xFFFFFF;
        }
        for (int i = 0; i < 320 * 240; ++i)
            ASSERT_EQ(headless::surfacePixels()[i], expected[size_t(i)])
                << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " at " << i % 320 << "," << i / 320;
    }
}
