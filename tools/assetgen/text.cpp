// TrueType rendering through stb_truetype, with the DejaVu fonts from the system.
#include "text.h"

#include "pixelfont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <stb_truetype.h>

#ifndef QUIRP_FONT_DIR
// Fonts are read from this directory unless the build defines QUIRP_FONT_DIR; loaded() appends a
// slash and the file name.
#define QUIRP_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace gen {
namespace {

// The bytes are kept beside the stbtt_fontinfo because stb_truetype reads glyph data from that
// buffer later, so the buffer must stay in place for as long as info is used.
struct LoadedFont {
    std::string bytes;
    stbtt_fontinfo info{};
};

// Loads each font on first use and returns the cached copy afterwards; the file order must match
// the FontId enumerators. A missing or unparsable file throws runtime_error.
const LoadedFont& loaded(FontId id) {
    static const std::array<const char*, 6> files = {"DejaVuSans.ttf",     "DejaVuSans-Bold.ttf",
                                                     "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                                     "DejaVuSerif.ttf",    "DejaVuSerif-Bold.ttf"};
    static std::array<std::unique_ptr<LoadedFont>, 6> cache;
    auto& slot = cache[size_t(id)];
    if (!slot) {
        std::string path = std::string(QUIRP_FONT_DIR) + "/" + files[size_t(id)];
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read font " + path);
        slot = std::make_unique<LoadedFont>();
        slot->bytes.assign(std::istreambuf_iterator<char>(in), {});
        auto* data = reinterpret_cast<const unsigned char*>(slot->bytes.data());
        if (!stbtt_InitFont(&slot->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
            throw std::runtime_error("bad font " + path);
    }
    return *slot;
}

// Adds one glyph's coverage into a canvas mask whose baseline lies at row base.
void addGlyph(const stbtt_fontinfo& info, float scale, int cp, double penX, int base, Mask& m, int originX) {
    // The fractional pen part is passed as a subpixel shift, e.g. pen 12.3 gives shift 0.3 at
    // whole column 12, so spacing is kept without snapping.
    float shift = float(penX - std::floor(penX));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(&info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // Glyphs with an empty box, such as a space, add nothing.
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> buf(size_t(w) * h);
    stbtt_MakeCodepointBitmapSubpixel(&info, buf.data(), w, h, w, scale, scale, shift, 0, cp);
    // The mask column is the pen position minus originX, so with originX = -margin the pen start
    // lies at column margin.
    int ox = int(std::floor(penX)) + x0 - originX, oy = base + y0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int mx = ox + x, my = oy + y;
            if (mx < 0 || my < 0 || mx >= m.w || my >= m.h) continue;
            // Coverage is summed, so overlapping glyphs add up, clamped to 1; pixels outside the
            // mask are dropped.
            m.at(mx, my) = std::min(1.f, m.at(mx, my) + buf[size_t(y) * w + x] / 255.f);
        }
}

// Crops to the box of pixels with coverage above 0.02 and expresses its corner relative to the pen
// start and baseline. An all-blank mask gives an empty ink with left and top 0.
TextInk trim(const Mask& m, int originX, int base) {
    int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.v[size_t(y) * m.w + x] > 0.02f)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    TextInk ink;
    if (x1 < 0) return ink;
    ink.mask = Mask(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ink.mask.at(x - x0, y - y0) = m.v[size_t(y) * m.w + x];
    ink.left = x0 + originX;
    // E.g. a first inked row 3 with base 20 gives top -17, above the baseline.
    ink.top = y0 - base;
    return ink;
}

// Sequence length comes from the lead byte alone; 0x3f >> n keeps its payload bits (5, 4 or 3),
// and each continuation byte adds its low six bits. A sequence cut off at the end keeps only the
// bits read.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
        char32_t cp = n == 0 ? c : c & (0x3f >> n);
        for (int k = 1; k <= n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

}  // namespace

TextInk renderText(FontId font, double px, const std::string& utf8) {
    // Below pixelFontBelow the bitmap font is used, told only whether the font id is one of the
    // bold ones.
    if (px < pixelFontBelow)
        return renderPixelText(utf8, font == FontId::SansBold || font == FontId::MonoBold || font == FontId::SerifBold);
    const auto& f = loaded(font);
    std::u32string text = decodeUtf8(utf8);
    float scale = stbtt_ScaleForPixelHeight(&f.info, float(px));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    // base is the ascent plus two rows of headroom; height adds the descent and four more rows, so
    // the tall and low parts of glyphs fit before trimming.
    int base = int(std::ceil(ascent * scale)) + 2;
    int height = base + int(std::ceil(-descent * scale)) + 4;
    double pen = 0;
    std::vector<double> pens;
    // First pass: each glyph starts at the running pen, which then advances by its advance width
    // and the kerning with the next character.
    for (size_t i = 0; i < text.size(); ++i) {
        pens.push_back(pen);
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&f.info, int(text[i]), &adv, &lsb);
        pen += adv * scale;
        if (i + 1 < text.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&f.info, int(text[i]), int(text[i + 1]));
    }
    // A margin of one pixel size on each side catches ink overhanging the pen start or end; e.g.
    // px 20 and pen 85.4 give a mask 126 wide.
    const int margin = int(px);
    Mask m(int(std::ceil(pen)) + 2 * margin, height);
    for (size_t i = 0; i < text.size(); ++i) addGlyph(f.info, scale, int(text[i]), pens[i], base, m, -margin);
    return trim(m, -margin, base);
}

TextInk renderGlyph(FontId font, double px, int codepoint) {
    // Only the low seven bits of the codepoint are kept, passed as a one-character string.
    return renderText(font, px, std::string(1, char(codepoint & 0x7f)));
}

TextStyle solid(FontId font, double size, Rgb fill, int outline, Rgb outlineColour) {
    TextStyle s;
    s.font = font;
    s.size = size;
    s.fill = s.fillBottom = fill;
    s.outline = outline;
    s.outlineColour = outlineColour;
    return s;
}

TextStyle headingStyle(double size) {
    TextStyle s = solid(FontId::SansBold, size, rgb(0xfffbe0), 2);
    s.fillBottom = rgb(0xffd93b);
    s.shadow = 1;
    return s;
}

void paintInk(Image& img, const Mask& ink, int x, int y, const TextStyle& style) {
    // Drawn in the order shadow, outline, fill, each covering the one before; the dilated mask is
    // moved up-left by the outline width to stay centred on the ink.
    if (style.outline > 0) {
        Mask out = dilate(ink, style.outline);
        if (style.shadow) stamp(img, out, x - style.outline + style.shadow, y - style.outline + style.shadow, style.outlineColour);
        stamp(img, out, x - style.outline, y - style.outline, style.outlineColour);
    } else if (style.shadow) {
        stamp(img, ink, x + style.shadow, y + style.shadow, style.outlineColour);
    }
    // The gradient fraction runs from 0 at the ink top to about 1 at its bottom; max with 1 keeps
    // an empty ink from dividing by zero.
    double top = y, h = std::max(1, ink.h);
    stamp(img, ink, x, y, [&](double, double py) { return mix(style.fill, style.fillBottom, (py - top) / h); });
}

void drawText(Image& img, const TextStyle& style, const std::string& text, int x, int baseline) {
    TextInk ink = renderText(style.font, style.size, text);
    paintInk(img, ink.mask, x + ink.left, baseline + ink.top, style);
}

void drawTextCentred(Image& img, const TextStyle& style, const std::string& text, double cx, double cy) {
    TextInk ink = renderText(style.font, style.size, text);
    // Centring uses the trimmed ink, not the font metrics, rounded to the nearest pixel.
    paintInk(img, ink.mask, int(std::lround(cx - ink.mask.w / 2.0)), int(std::lround(cy - ink.mask.h / 2.0)), style);
}

int textWidth(const TextStyle& style, const std::string& text) {
    // Both measures render the whole text; the outline counts on both sides, the shadow not at
    // all.
    return renderText(style.font, style.size, text).mask.w + 2 * style.outline;
}

int textHeight(const TextStyle& style, const std::string& text) {
    return renderText(style.font, style.size, text).mask.h + 2 * style.outline;
}

}  // namespace gen
