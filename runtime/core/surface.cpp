// The drawing surface and its pixel loops.
#include "runtime/core/surface.h"

#include <algorithm>
#include <cstring>

namespace core {
namespace {

// Two buffers: a presented frame stays as it was in one while the next is drawn in the other.
uint32_t gBuffers[2][kWidth * kHeight];
uint32_t* gSurface = gBuffers[0];
// Clearing is put off until something is drawn that does not hide the whole surface: most
// frames begin with an opaque picture over all of it.
bool gClearPending = false;
DrawState gState;

void settle() {
    if (!gClearPending) return;
    std::fill(gSurface, gSurface + kWidth * kHeight, 0u);
    gClearPending = false;
}

// Red and blue share one word, their products kept 16 bits apart (each stays below 2^16), so
// two channels cost one multiply; green goes alone.
constexpr uint32_t kRedBlue = 0xFF00FF, kGreen = 0xFF00;

inline uint32_t mixPixel(uint32_t dst, uint32_t src, uint32_t o) {
    const uint32_t redBlue = ((src & kRedBlue) * o + (dst & kRedBlue) * (256 - o) + 0x800080) >> 8 & kRedBlue;
    const uint32_t green = ((src & kGreen) * o + (dst & kGreen) * (256 - o) + 0x8000) >> 8 & kGreen;
    return redBlue | green;
}

// Sums above 255 set the ninth bit of their channel; that bit turns into a full channel.
inline uint32_t addPixel(uint32_t dst, uint32_t src, uint32_t a) {
    uint32_t redBlue = (dst & kRedBlue) + (((src & kRedBlue) * a + 0x800080) >> 8 & kRedBlue);
    uint32_t green = (dst & kGreen) + (((src & kGreen) * a + 0x8000) >> 8 & kGreen);
    const uint32_t redBlueOver = redBlue & 0x1000100, greenOver = green & 0x10000;
    redBlue |= redBlueOver - (redBlueOver >> 8);
    green |= greenOver - (greenOver >> 8);
    return (redBlue & kRedBlue) | (green & kGreen);
}

// src has its own alpha (1..255); the blend amount is scaled by it (alpha 255 leaves it as it is).
inline uint32_t blendFactor(int alpha, int amount) { return uint32_t((amount * (alpha + (alpha >> 7))) >> 8); }

template <Blend kMode>
inline uint32_t blendPixel(uint32_t dst, uint32_t src, uint32_t factor) {
    if constexpr (kMode == Blend::Opaque) return src;
    else if constexpr (kMode == Blend::Translucent) return mixPixel(dst, src, factor);
    else return addPixel(dst, src, factor);
}

uint32_t blendPixel(uint32_t dst, uint32_t src) {
    switch (gState.blend) {
        case Blend::Opaque: return src;
        case Blend::Translucent: return blendPixel<Blend::Translucent>(dst, src, uint32_t(gState.amount));
        default: return blendPixel<Blend::Additive>(dst, src, uint32_t(gState.amount));
    }
}

// Most runs are a few pixels long, where a call of memcpy costs more than the copy; long ones go
// eight pixels a block, which the handheld does with load- and store-multiple pairs.
struct EightPixels {
    uint32_t pixel[8];
};

inline void copyPixels(const uint32_t* src, int n, uint32_t* dst) {
    auto* to = reinterpret_cast<EightPixels*>(dst);
    const auto* from = reinterpret_cast<const EightPixels*>(src);
    for (; n >= 16; n -= 16, from += 2, to += 2) {  // two blocks a step: half the loop per pixel
        to[0] = from[0];
        to[1] = from[1];
    }
    if (n >= 8) {
        *to++ = *from++;
        n -= 8;
    }
    dst = reinterpret_cast<uint32_t*>(to);
    src = reinterpret_cast<const uint32_t*>(from);
    for (int i = 0; i < n; ++i) dst[i] = src[i];
}

// Calls span(at, n, dst) for each run of drawn pixels of the picture's rectangle clipped to
// [left, right) x [top, bottom): n pixels from picture.pixels[at] go to dst. A glyph is a cell of
// a row of the whole font sheet, so the runs left of the rectangle are skipped by halving.
template <typename Span>
void eachRun(const Picture& picture, int srcX, int srcY, int left, int top, int right, int bottom, int x, int y,
             Span span) {
    const int shift = x - srcX;  // surface column of picture column c is c + shift
    const int from = left - shift, to = right - shift;  // picture columns
    const bool wholeRows = from <= 0 && to >= picture.width;
    const Picture::Run* const runs = picture.runs.data();
    for (int sy = top; sy < bottom; ++sy) {
        const int row = srcY + sy - y;
        const size_t rowAt = size_t(row) * size_t(picture.width);
        uint32_t* dst = &gSurface[sy * kWidth];
        const Picture::Run* run = runs + picture.rowRuns[size_t(row)];
        const Picture::Run* const end = runs + picture.rowRuns[size_t(row) + 1];
        if (wholeRows) {
            for (; run != end; ++run) span(rowAt + size_t(run->start), run->end - run->start, dst + run->start + shift);
            continue;
        }
        run = std::partition_point(run, end, [from](const Picture::Run& r) { return r.end <= from; });
        for (; run != end && run->start < to; ++run) {
            const int a = std::max(run->start, from), b = std::min(run->end, to);
            span(rowAt + size_t(a), b - a, dst + a + shift);
        }
    }
}

// The blend mode is fixed for the whole rectangle, so each mode gets its own loop.
template <Blend kMode>
void blitRuns(const Picture& picture, int srcX, int srcY, int left, int top, int right, int bottom, int x, int y) {
    const uint32_t* const pixels = picture.pixels.data();
    if constexpr (kMode == Blend::Opaque) {
        // A solid picture as wide as the surface over whole rows (a background): one copy of
        // rows end to end, without a run loop per row.
        if (picture.solid && picture.width == kWidth && x == srcX && left == 0 && right == kWidth) {
            const size_t firstRow = size_t(srcY + top - y), count = size_t(bottom - top) * kWidth;
            std::memcpy(&gSurface[top * kWidth], pixels + firstRow * kWidth, count * sizeof *pixels);
            return;
        }
        eachRun(picture, srcX, srcY, left, top, right, bottom, x, y,
                [pixels](size_t at, int n, uint32_t* dst) { copyPixels(pixels + at, n, dst); });
    } else if (picture.fullAlpha) {
        const uint32_t factor = uint32_t(gState.amount);
        eachRun(picture, srcX, srcY, left, top, right, bottom, x, y, [=](size_t at, int n, uint32_t* dst) {
            for (int i = 0; i < n; ++i) dst[i] = blendPixel<kMode>(dst[i], pixels[at + i], factor);
        });
    } else {
        const uint8_t* const alpha = picture.alpha.data();
        const int amount = gState.amount;
        eachRun(picture, srcX, srcY, left, top, right, bottom, x, y, [=](size_t at, int n, uint32_t* dst) {
            for (int i = 0; i < n; ++i)
                dst[i] = blendPixel<kMode>(dst[i], pixels[at + i], blendFactor(alpha[at + i], amount));
        });
    }
}

}  // namespace

bool Picture::indexRuns(BudgetCharge* charge) {
    runs.clear();
    // At most one run for every other pixel of a row; what the runs do not take is given back.
    const uint64_t mostRuns = uint64_t(height) * ((uint64_t(width) + 1) / 2);
    if (charge && !charge->add(mostRuns * sizeof(Run) + (uint64_t(height) + 1) * sizeof(int))) return false;
    rowRuns.assign(size_t(height) + 1, 0);
    uint8_t drawnAlphas = 0xFF;  // 0xFF while every drawn pixel's alpha is
    for (int y = 0; y < height; ++y) {
        rowRuns[size_t(y)] = int(runs.size());
        const uint8_t* row = &alpha[size_t(y) * size_t(width)];
        for (int x = 0; x < width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            for (; x < width && row[x]; ++x) drawnAlphas &= row[x];
            runs.push_back({start, x});
        }
    }
    rowRuns[size_t(height)] = int(runs.size());
    fullAlpha = drawnAlphas == 0xFF;
    solid = width > 0 && height > 0 && int(runs.size()) == height;
    for (const Run& run : runs) solid = solid && run.start == 0 && run.end == width;
    if (charge) charge->release((mostRuns - runs.size()) * sizeof(Run));
    return true;
}

uint32_t* surface() {
    settle();
    return gSurface;
}
void swapSurfaces() { gSurface = gSurface == gBuffers[0] ? gBuffers[1] : gBuffers[0]; }
DrawState& drawState() { return gState; }
void resetDrawState() { gState = DrawState{}; }
void clearSurface() { gClearPending = true; }

void blitRect(const Picture& picture, int srcX, int srcY, int w, int h, int x, int y) {
    const int left = std::max(x, gState.clipLeft), top = std::max(y, gState.clipTop);
    const int right = std::min(x + w, gState.clipRight), bottom = std::min(y + h, gState.clipBottom);
    if (left >= right || top >= bottom) return;
    const bool hidesAll = gState.blend == Blend::Opaque && picture.solid && left == 0 && top == 0 &&
                          right == kWidth && bottom == kHeight;
    if (hidesAll) gClearPending = false;
    else settle();
    switch (gState.blend) {
        case Blend::Opaque: return blitRuns<Blend::Opaque>(picture, srcX, srcY, left, top, right, bottom, x, y);
        case Blend::Translucent:
            return blitRuns<Blend::Translucent>(picture, srcX, srcY, left, top, right, bottom, x, y);
        default: return blitRuns<Blend::Additive>(picture, srcX, srcY, left, top, right, bottom, x, y);
    }
}

void blitBackground(const Picture& picture) {
    if (coversSurface(picture)) gClearPending = false;
    else settle();
    blitRuns<Blend::Opaque>(picture, 0, 0, 0, 0, std::min(picture.width, kWidth), std::min(picture.height, kHeight), 0,
                            0);
}

bool coversSurface(const Picture& picture) {
    return picture.solid && picture.width >= kWidth && picture.height >= kHeight;
}

void plot(int x, int y, uint32_t rgb) {
    if (x < gState.clipLeft || x >= gState.clipRight || y < gState.clipTop || y >= gState.clipBottom) return;
    settle();
    uint32_t& dst = gSurface[y * kWidth + x];
    dst = blendPixel(dst, rgb);
}

}  // namespace core
