// Places of the scene's faces and stars, and its pictures written as small 24-bit BMP files.
#include "scene.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

namespace scene {
namespace {

using Painter = std::function<uint32_t(int x, int y)>;  // 0xRRGGBB at a pixel

// Stores the low byte first, as BMP fields are stored.
void put16(std::vector<uint8_t>& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

void writeBmp(const std::string& path, int w, int h, const Painter& paint) {
    // Rows are padded to a multiple of 4 bytes: a 19-pixel row uses 57 bytes and is stored in 60.
    const int stride = (w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b;
    b.insert(b.end(), {'B', 'M'});
    // File size: the 14-byte file header and the 40-byte info header make the 54 bytes before the
    // pixels.
    put32(b, uint32_t(54 + stride * h));
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, uint32_t(w));
    put32(b, uint32_t(h));
    put16(b, 1);
    put16(b, 24);
    // Compression 0, the pixel data size, the two resolution fields and two zero palette counts.
    for (uint32_t v : {0u, uint32_t(stride * h), 2835u, 2835u, 0u, 0u}) put32(b, v);
    for (int y = h - 1; y >= 0; --y) {  // bottom-up rows
        for (int x = 0; x < w; ++x) {
            const uint32_t c = paint(x, y);
            // Each pixel is stored blue, green, red.
            b.insert(b.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        }
        b.resize(b.size() + size_t(stride - w * 3), 0);
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

uint32_t face(int x, int y) {
    const int dx = x - 9, dy = y - 9;
    // A disc of radius 9 around the centre of the 19x19 picture. Everything outside it gets the
    // key colour, which makes it transparent.
    if (dx * dx + dy * dy > 81) return kKeyColour;
    // Two eye pixels at (6, 6) and (12, 6) and a nine-pixel mouth at y = 13, x 5..13, in picture
    // coordinates.
    if ((dy == -3 && (dx == -3 || dx == 3)) || (dy == 4 && dx >= -4 && dx <= 4)) return 0x202020;
    return 0xF0D020;
}

uint32_t star(int x, int y) {
    // Manhattan distance from (4, 4), so the star is a diamond that dims toward its tips. At d = 4
    // the colour is 0xFFFFFF - 0x808000 = 0x7F7FFF.
    const int d = (x > 4 ? x - 4 : 4 - x) + (y > 4 ? y - 4 : 4 - y);
    return d <= 4 ? 0xFFFFFF - uint32_t(d) * 0x202000 : kKeyColour;
}

// Each glyph a pattern of its code's bits, on black.
uint32_t glyph(int x, int y) {
    // Glyphs sit in 16 columns of 8x8 cells, so the cell at x 8..15, y 16..23 holds code 2 * 16 +
    // 1 = 33.
    const int code = (y / kGlyphSize) * kFontColumns + x / kGlyphSize;
    const int gx = x % kGlyphSize, gy = y % kGlyphSize;
    if (gx == 0 || gy == 0 || gx == 7 || gy == 7) return 0;
    // Each cell's one-pixel frame stays black, and an interior pixel (gx, gy) shows bit (gx + gy)
    // % 7 of the code.
    return (code >> ((gx + gy) % 7)) & 1 ? 0xFFFFFF : 0;
}

}  // namespace

// Ten faces per row, 30 pixels apart, with rows starting at y = 90; face 29 sits at (285, 150).
Point facePosition(int i) { return {15 + 30 * (i % 10), 90 + 30 * (i / 10)}; }

// Positions are scattered by multiplying modulo the screen size less 4, then shifted 4 up and
// left. So x lies in -4..311 and y in -4..231, and star 0 lands at (7, 3).
Point starPosition(int i) { return {(i * 37 + 11) % (kWidth - 4) - 4, (i * 53 + 7) % (kHeight - 4) - 4}; }

void writePictures(const std::string& folder) {
    writeBmp(folder + "/" + kBackground, kWidth, kHeight,
             [](int x, int y) { return uint32_t((x * 255 / 319) << 16 | (y * 255 / 239) << 8 | 0x60); });
    writeBmp(folder + "/" + kFace, 19, 19, face);
    writeBmp(folder + "/" + kStar, 9, 9, star);
    writeBmp(folder + "/" + kFont, kFontColumns * kGlyphSize, kFontRows * kGlyphSize, glyph);
    writeBmp(folder + "/" + kPage, 308, 300,
             [](int x, int y) { return (y / 12) % 2 ? 0x303050u : (x / 8 + y / 12) % 5 ? 0x101020u : 0xC0C0E0u; });
}

}  // namespace scene
