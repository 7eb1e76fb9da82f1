// The three bitmap fonts: 16 glyph columns by 8 rows (codes 0..127), glyphs in colour on black.
// Glyphs are drawn with hard edges and a dark outline, since black is the transparent colour.
#include <cmath>

#include "assets.h"
#include "layout.h"
#include "text.h"

namespace gen {
namespace {

struct FontLook {
    int cellW, cellH;
    FontId font;
    double size;
    double centreX;  // where a glyph's ink is centred in its cell
    int baseline;
    Rgb top, bottom;
    bool outline = true;
};

// Hard-edged copy of a coverage mask.
Mask threshold(const Mask& m, float cut) {
    Mask out(m.w, m.h);
    for (size_t i = 0; i < m.v.size(); ++i) out.v[i] = m.v[i] >= cut ? 1.f : 0.f;
    return out;
}

// Paints a glyph mask into its cell, outline first, clipped to the cell.
void paintGlyph(Image& img, int cellX, int cellY, const FontLook& look, const Mask& glyph, int gx, int gy) {
    Mask edge = dilate(glyph, 1);
    auto put = [&](int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < look.cellW && y < look.cellH) img.set(cellX + x, cellY + y, c);
    };
    if (look.outline)
        for (int y = 0; y < edge.h; ++y)
            for (int x = 0; x < edge.w; ++x)
                if (edge.get(x, y) >= 0.5f) put(gx - 1 + x, gy - 1 + y, pal::ink);
    for (int y = 0; y < glyph.h; ++y)
        for (int x = 0; x < glyph.w; ++x)
            if (glyph.get(x, y) >= 0.5f)
                put(gx + x, gy + y, mix(look.top, look.bottom, (gy + y - 2) / double(look.cellH - 5)));
}

void textGlyph(Image& img, const FontLook& look, int code) {
    TextInk ink = renderGlyph(look.font, look.size, code);
    if (ink.mask.w == 0) return;
    Mask hard = threshold(ink.mask, 0.42f);
    int gx = int(std::lround(look.centreX - ink.mask.w / 2.0));
    int gy = look.baseline + ink.top;
    paintGlyph(img, (code % 16) * look.cellW, (code / 16) * look.cellH, look, hard, gx, gy);
}

// A diagonal cross centred on (cx, cy) within its cell: the pointer glyphs.
void crossGlyph(Image& img, const FontLook& look, int code, double cx, double cy, double arm) {
    Mask m(look.cellW, look.cellH);
    for (int y = 0; y < look.cellH; ++y)
        for (int x = 0; x < look.cellW; ++x) {
            double px = x + 0.5 - cx, py = y + 0.5 - cy;
            bool onA = std::abs(px - py) <= 1.1 && std::abs(px + py) <= 2 * arm;
            bool onB = std::abs(px + py) <= 1.1 && std::abs(px - py) <= 2 * arm;
            m.at(x, y) = (onA || onB) ? 1.f : 0.f;
        }
    paintGlyph(img, (code % 16) * look.cellW, (code / 16) * look.cellH, look, m, 0, 0);
}

}  // namespace

Image makeFont(int slot) {
    static const FontLook looks[3] = {
        {font1W, font1H, FontId::MonoBold, 17, font1W / 2.0, 13, rgb(0xffffff), rgb(0xffd93b)},
        {font2W, font2H, FontId::SansBold, 15, font2W / 2.0, 14, rgb(0xffffff), rgb(0xffd93b)},
        // Small dark letters without an outline: the version stands on the light sky.
        {font3W, font3H, FontId::SansBold, 9, font3W / 2.0, 7, rgb(0x3b2570), rgb(0x2a1850), false},
    };
    const FontLook& look = looks[slot - 1];
    Image img(look.cellW * 16, look.cellH * 8);
    for (int code = 33; code < 127; ++code) textGlyph(img, look, code);
    if (slot == 2) {
        // The pointers: "X" is centred 4 pixels in, "x" points at 10 pixels in (it also spells "Exit").
        auto clearCell = [&](int code) {
            for (int y = 0; y < look.cellH; ++y)
                for (int x = 0; x < look.cellW; ++x) img.clear((code % 16) * look.cellW + x, (code / 16) * look.cellH + y);
        };
        clearCell('X');
        clearCell('x');
        crossGlyph(img, look, 'X', 4.5, 4.5, 3.2);
        crossGlyph(img, look, 'x', 10.5, 10.5, 2.6);
        // "Exit" is printed at the 14-pixel pitch around that fixed, low-right "x": small pixel
        // letters on its baseline, "E" to the right of its cell and "i" and "t" to the left of
        // theirs, so the word holds together and ends 3 pixels before the board's edge.
        struct Letter {
            char code;
            int gx;
            const char* rows[9];
        };
        static const Letter letters[3] = {
            {'E', 8, {"#####", "##", "##", "##", "####", "##", "##", "##", "#####"}},
            {'i', 6, {"##", "", "##", "##", "##", "##", "##", "##", "##"}},
            {'t', 1, {" ##", " ##", "####", " ##", " ##", " ##", " ##", " ##", "  ##"}},
        };
        for (const Letter& l : letters) {
            clearCell(l.code);
            Mask m(5, 9);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; l.rows[y][x]; ++x) m.at(x, y) = l.rows[y][x] == '#' ? 1.f : 0.f;
            paintGlyph(img, (l.code % 16) * look.cellW, (l.code / 16) * look.cellH, look, m, l.gx, 5);
        }
    }
    return img;
}

}  // namespace gen
