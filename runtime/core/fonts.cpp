// Bitmap fonts: 16 glyph columns, fixed pitch, black transparent.
#include "runtime/core/fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "runtime/core/numbers.h"
#include "runtime/core/picture_loader.h"
#include "runtime/core/surface.h"

namespace core {
namespace {

constexpr int kFontSlots = 32;

// A glyph sheet cut into 16 columns and rows rows; a cell size of zero marks an empty slot, for
// which drawing does nothing.
struct Font {
    Picture picture;
    int rows = 8;
    int cellWidth = 0;
    int cellHeight = 0;
};

Font gFonts[kFontSlots];
int gCurrent = 0;

int fontSlot(double slot) { return wholeIn(slot, 0, kFontSlots - 1); }

void drawGlyphs(const std::string& text, double x, double y) {
    const Font& font = gFonts[gCurrent];
    if (font.cellWidth <= 0 || font.cellHeight <= 0) return;
    const DrawState& state = drawState();
    int penX = ceilPixel(x) + state.originX;
    const int penY = ceilPixel(y) + state.originY;
    for (const unsigned char c : text) {
        // Codes wrap onto the sheet. In an 8-row font 'A' (65) is column 1, row 4, and 200 becomes
        // 200 % 128 = 72: column 8, row 4.
        const int column = c % 16, row = (c % (16 * font.rows)) / 16;
        blitRect(font.picture, column * font.cellWidth, row * font.cellHeight, font.cellWidth, font.cellHeight, penX,
                 penY);
        penX += font.cellWidth;
        // Glyphs are left to right, so once the pen passes clipRight no later one can show.
        if (penX >= state.clipRight) break;  // the rest lies beyond the right edge
    }
}

std::string wholeText(int64_t n) {
    std::string digits;
    const bool negative = n < 0;
    // The magnitude is negated in unsigned arithmetic, which stays defined even for the most
    // negative int64_t.
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    // Digits are prepended lowest first; do-while makes zero give "0".
    do digits.insert(digits.begin(), char('0' + magnitude % 10)); while ((magnitude /= 10) != 0);
    return negative ? "-" + digits : digits;
}

}  // namespace

void resetFonts() {
    // Every slot is emptied and slot 0 selected, as at start.
    for (Font& font : gFonts) font = Font{};
    gCurrent = 0;
}

// The test rejects NaN, which is not equal to itself, and bounds the value to ±1e10 so the int64_t
// cast is defined; negative zero goes on to printf so that its sign shows.
std::string formatNumber(double number) {
    // Whole numbers, all the game prints, without printf: small C libraries may leave out
    // floating-point formatting.
    if (number == number && number > -1e10 && number < 1e10 && number == double(int64_t(number)) &&
        !(number == 0 && std::signbit(number)))
        return wholeText(int64_t(number));
    // Reached for NaN, -0, fractions and magnitudes of 1e10 or more; ten significant digits, so
    // 2.5 gives "2.5" and -0.0 gives "-0".
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.10g", number);
    return buffer;
}

}  // namespace core

using namespace core;

void loadFont(const Text& fileName, double slot) {
    const int s = fontSlot(slot);
    Font& font = gFonts[s];
    // The slot is cleared and made current before loading, so a failed load leaves an empty
    // current font and later prints draw nothing.
    font = Font{};
    gCurrent = s;
    if (!loadPicture(fileName, Transparency::Black, font.picture)) return;
    // A sheet taller than wide holds 16 rows (256 codes), else 8. A 128x256 sheet gives 8x16
    // cells; a 128x64 sheet gives 8x8.
    font.rows = font.picture.height > font.picture.width ? 16 : 8;
    font.cellWidth = font.picture.width / 16;
    font.cellHeight = font.picture.height / font.rows;
}

void selectFont(double slot) { gCurrent = fontSlot(slot); }

void printText(const Text& text, double x, double y) { drawGlyphs(text, x, y); }

void printNumber(double number, double x, double y) { drawGlyphs(formatNumber(number), x, y); }
