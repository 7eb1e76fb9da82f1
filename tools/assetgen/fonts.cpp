// The three bitmap fonts: 16 glyph columns by 8 rows (codes 0..127), glyphs in colour on black.
// Glyphs are drawn with hard edges and a dark outline, since black is the transparent colour.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets.h"
#include "layout.h"
#include "pixelfont.h"
#include "text.h"

namespace gen {
namespace {

struct FontLook {
    int cellW, cellH;
    Rgb top, bottom;
    bool outline = true;
};

Mask maskFromRows(const char* const* rows, int count) {
    int w = 0;
    for (int y = 0; y < count; ++y) w = std::max(w, int(std::string(rows[y]).size()));
    Mask m(w, count);
    for (int y = 0; y < count; ++y)
        for (int x = 0; rows[y][x]; ++x) m.at(x, y) = rows[y][x] == '#' ? 1.f : 0.f;
    return m;
}

// Paints a glyph mask into its cell, outline first, clipped to the cell.
void paintGlyph(Image& img, int code, const FontLook& look, const Mask& glyph, int gx, int gy) {
    const int cellX = (code % 16) * look.cellW, cellY = (code / 16) * look.cellH;
    auto put = [&](int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < look.cellW && y < look.cellH) img.set(cellX + x, cellY + y, c);
    };
    if (look.outline) {
        Mask edge = dilate(glyph, 1);
        for (int y = 0; y < edge.h; ++y)
            for (int x = 0; x < edge.w; ++x)
                if (edge.get(x, y) >= 0.5f) put(gx - 1 + x, gy - 1 + y, pal::ink);
    }
    for (int y = 0; y < glyph.h; ++y)
        for (int x = 0; x < glyph.w; ++x)
            if (glyph.get(x, y) >= 0.5f)
                put(gx + x, gy + y, mix(look.top, look.bottom, (gy + y - 2) / double(look.cellH - 5)));
}

// A pixel-font glyph with its baseline on the given row, placed in its cell by place(width).
template <typename Place>
void pixelCell(Image& img, const FontLook& look, int code, bool bold, int baseline, Place place) {
    TextInk ink = renderPixelText(std::string(1, char(code)), bold);
    paintGlyph(img, code, look, ink.mask, place(ink.mask.w), baseline + ink.top);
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
    paintGlyph(img, code, look, m, 0, 0);
}

void clearCell(Image& img, const FontLook& look, int code) {
    for (int y = 0; y < look.cellH; ++y)
        for (int x = 0; x < look.cellW; ++x) img.clear((code % 16) * look.cellW + x, (code / 16) * look.cellH + y);
}

// Font 2 spells only "Exit" and draws the two pointers. "X" is centred 4 pixels in, where the
// mouse points. "x" is the keyboard cursor and the x of "Exit": its crossing stands at (4, 7),
// between where the menus aim the cursor (its own corner) and where the play field aims it (10
// pixels on), and right where the labyrinth's ball walks to. At this 9-pixel pitch bold letters
// as wide as the cross follow each other 2 pixels apart, so the label reads as one word.
void pointerFont(Image& img, const FontLook& look) {
    clearCell(img, look, 'X');
    clearCell(img, look, 'x');
    crossGlyph(img, look, 'X', 4.5, 4.5, 3.2);
    crossGlyph(img, look, 'x', 4.5, 7.5, 3.2);
    static const char* const E[] = {"######", "######", "##", "##", "#####", "#####", "##", "##", "######", "######"};
    static const char* const i[] = {"..##", "..##", "", "####", "..##", "..##", "..##", "..##", "######", "######"};
    static const char* const t[] = {"..##", "..##", "..##", "######", "######", "..##", "..##", "..##", "..###", "...###"};
    const struct {
        char code;
        const char* const* rows;
        int gx;
    } letters[] = {{'E', E, 2}, {'i', i, 1}, {'t', t, 1}};
    for (const auto& l : letters) {
        clearCell(img, look, l.code);
        paintGlyph(img, l.code, look, maskFromRows(l.rows, 10), l.gx, 1);
    }
}

}  // namespace

Image makeFont(int slot) {
    static const FontLook looks[3] = {
        {font1W, font1H, rgb(0xffffff), rgb(0xffd93b)},
        {font2W, font2H, rgb(0xffffff), rgb(0xffd93b)},
        // Small dark letters without an outline: the version stands on the light sky.
        {font3W, font3H, rgb(0x3b2570), rgb(0x2a1850), false},
    };
    const FontLook& look = looks[slot - 1];
    Image img(look.cellW * 16, look.cellH * 8);
    for (int code = 33; code < 127; ++code) {
        if (slot == 1) {
            // The heads-up numbers and the names: large bold monospace, hard-edged.
            TextInk ink = renderGlyph(FontId::MonoBold, 17, code);
            Mask hard(ink.mask.w, ink.mask.h);
            for (size_t k = 0; k < ink.mask.v.size(); ++k) hard.v[k] = ink.mask.v[k] >= 0.42f ? 1.f : 0.f;
            paintGlyph(img, code, look, hard, int(std::lround(look.cellW / 2.0 - ink.mask.w / 2.0)), 13 + ink.top);
        } else if (slot == 2) {
            pixelCell(img, look, code, true, 10, [&](int w) { return (look.cellW - w) / 2; });
        } else {
            // Right-aligned at a 5-pixel pitch, with a 2 x 2 full stop in the middle of its
            // cell: "V3.2" keeps 1 pixel between V and 3 and 2 on each side of the stop.
            if (code == '.') {
                Mask dot(2, 2);
                dot.v.assign(4, 1.f);
                paintGlyph(img, code, look, dot, 2, 5);
            } else {
                pixelCell(img, look, code, false, 6, [&](int w) { return look.cellW - w; });
            }
        }
    }
    if (slot == 2) pointerFont(img, look);
    return img;
}

}  // namespace gen
