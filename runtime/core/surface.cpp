// The drawing surface and its pixel loops.
#include "runtime/core/surface.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

uint32_t gSurface[kWidth * kHeight];
DrawState gState;

inline uint32_t mixChannel(uint32_t dst, uint32_t src, int shift, int o) {
    const int d = int((dst >> shift) & 0xFF);
    const int s = int((src >> shift) & 0xFF);
    return uint32_t((s * o + d * (256 - o) + 128) >> 8) << shift;
}

inline uint32_t addChannel(uint32_t dst, uint32_t src, int shift, int a) {
    const int d = int((dst >> shift) & 0xFF);
    const int s = int((src >> shift) & 0xFF);
    return uint32_t(std::min(255, d + ((s * a + 128) >> 8))) << shift;
}

// src has its own alpha (1..255); the blend amount is scaled by it.
template <Blend kMode>
inline uint32_t blendPixel(uint32_t dst, uint32_t src, int alpha, int amount) {
    if constexpr (kMode == Blend::Opaque) {
        return src;
    } else {
        const int factor = (amount * (alpha + (alpha >> 7))) >> 8;
        if constexpr (kMode == Blend::Translucent)
            return mixChannel(dst, src, 16, factor) | mixChannel(dst, src, 8, factor) | mixChannel(dst, src, 0, factor);
        else
            return addChannel(dst, src, 16, factor) | addChannel(dst, src, 8, factor) | addChannel(dst, src, 0, factor);
    }
}

uint32_t blendPixel(uint32_t dst, uint32_t src) {
    switch (gState.blend) {
        case Blend::Opaque: return blendPixel<Blend::Opaque>(dst, src, 255, gState.amount);
        case Blend::Translucent: return blendPixel<Blend::Translucent>(dst, src, 255, gState.amount);
        default: return blendPixel<Blend::Additive>(dst, src, 255, gState.amount);
    }
}

// Opaque drawing copies the row's runs of drawn pixels that fall inside [left, right).
void copyRuns(const Picture& picture, int srcX, int srcY, int left, int top, int right, int bottom, int x, int y) {
    for (int sy = top; sy < bottom; ++sy) {
        const int row = srcY + sy - y;
        const uint32_t* src = &picture.pixels[size_t(row) * size_t(picture.width)];
        uint32_t* dst = &gSurface[sy * kWidth];
        const int shift = x - srcX;  // surface column of picture column c is c + shift
        for (int r = picture.rowRuns[size_t(row)]; r < picture.rowRuns[size_t(row) + 1]; ++r) {
            const int from = std::max(picture.runs[size_t(r)].start + shift, left);
            const int to = std::min(picture.runs[size_t(r)].end + shift, right);
            if (from < to) std::copy(src + (from - shift), src + (to - shift), dst + from);
        }
    }
}

// The blend mode is fixed for the whole rectangle, so each mode gets its own loop.
template <Blend kMode>
void blitRows(const Picture& picture, int srcX, int srcY, int left, int top, int right, int bottom, int x, int y) {
    const int amount = gState.amount;
    for (int sy = top; sy < bottom; ++sy) {
        const size_t at = size_t(srcY + sy - y) * size_t(picture.width) + size_t(srcX + left - x);
        const uint32_t* src = &picture.pixels[at];
        const uint8_t* alpha = &picture.alpha[at];
        uint32_t* dst = &gSurface[sy * kWidth + left];
        for (int i = 0; i < right - left; ++i)
            if (alpha[i]) dst[i] = blendPixel<kMode>(dst[i], src[i], alpha[i], amount);
    }
}

}  // namespace

void Picture::indexRuns() {
    runs.clear();
    rowRuns.assign(size_t(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        rowRuns[size_t(y)] = int(runs.size());
        const uint8_t* row = &alpha[size_t(y) * size_t(width)];
        for (int x = 0; x < width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x]) ++x;
            runs.push_back({start, x});
        }
    }
    rowRuns[size_t(height)] = int(runs.size());
}

uint32_t* surface() { return gSurface; }
DrawState& drawState() { return gState; }
void resetDrawState() { gState = DrawState{}; }
void clearSurface() { std::fill(std::begin(gSurface), std::end(gSurface), 0u); }

void blitRect(const Picture& picture, int srcX, int srcY, int w, int h, int x, int y) {
    const int left = std::max(x, gState.clipLeft), top = std::max(y, gState.clipTop);
    const int right = std::min(x + w, gState.clipRight), bottom = std::min(y + h, gState.clipBottom);
    if (left >= right || top >= bottom) return;
    switch (gState.blend) {
        case Blend::Opaque: return copyRuns(picture, srcX, srcY, left, top, right, bottom, x, y);
        case Blend::Translucent:
            return blitRows<Blend::Translucent>(picture, srcX, srcY, left, top, right, bottom, x, y);
        default: return blitRows<Blend::Additive>(picture, srcX, srcY, left, top, right, bottom, x, y);
    }
}

void blitBackground(const Picture& picture) {
    const int w = std::min(picture.width, kWidth), h = std::min(picture.height, kHeight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = size_t(y) * size_t(picture.width) + size_t(x);
            if (picture.alpha[at]) gSurface[y * kWidth + x] = picture.pixels[at];
        }
}

void plot(int x, int y, uint32_t rgb) {
    if (x < gState.clipLeft || x >= gState.clipRight || y < gState.clipTop || y >= gState.clipBottom) return;
    uint32_t& dst = gSurface[y * kWidth + x];
    dst = blendPixel(dst, rgb);
}

// Far-off positions are pulled in so that pixel arithmetic cannot overflow.
constexpr double kFar = 1 << 24;

int ceilPixel(double v) {
    if (!(v > -kFar)) return -int(kFar);
    if (v > kFar) return int(kFar);
    return int(std::ceil(v));
}

int64_t truncWhole(double v) {
    if (!(v > -1e15)) return v != v ? 0 : -1000000000000000LL;
    if (v > 1e15) return 1000000000000000LL;
    return int64_t(v);
}

}  // namespace core
