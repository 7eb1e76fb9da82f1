// Drawing state operations of the seam: viewport, blend mode and lines.
#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"
#include "runtime/core/surface.h"

using namespace core;

void setViewport(double x, double y, double width, double height) {
    const int64_t vx = truncWhole(x), vy = truncWhole(y);
    int64_t w = truncWhole(width), h = truncWhole(height);
    if (w <= 0) w = kWidth;
    if (h <= 0) h = kHeight;
    DrawState& state = drawState();
    const auto clampX = [](int64_t v) { return int(std::clamp<int64_t>(v, 0, kWidth)); };
    const auto clampY = [](int64_t v) { return int(std::clamp<int64_t>(v, 0, kHeight)); };
    state.clipLeft = clampX(vx);
    state.clipRight = clampX(vx + w);
    state.clipTop = clampY(vy);
    state.clipBottom = clampY(vy + h);
    state.originX = int(std::clamp<int64_t>(vx, -(1 << 24), 1 << 24));
    state.originY = int(std::clamp<int64_t>(vy, -(1 << 24), 1 << 24));
}

void setBlendMode(double a) {
    DrawState& state = drawState();
    if (a == 0 || a != a) {
        state.blend = Blend::Opaque;
        state.amount = 256;
        return;
    }
    const double amount = std::min(a < 0 ? -a : a, 1.0);
    state.blend = a < 0 ? Blend::Translucent : Blend::Additive;
    state.amount = int(amount * 256 + 0.5);
}

void drawLine(double x1, double y1, double x2, double y2, double colour) {
    const DrawState& state = drawState();
    const uint32_t bgr = uint32_t(uint64_t(truncWhole(colour)) & 0xFFFFFF);
    const uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16;
    // Far ends are pulled in to a margin outside the screen; the visible part is unchanged only
    // for lines that stay near it, which every line the game draws does.
    const auto pull = [](int64_t v) { return int(std::clamp<int64_t>(v, -4096, 4096)); };
    int x = pull(truncWhole(x1) + state.originX), y = pull(truncWhole(y1) + state.originY);
    const int xEnd = pull(truncWhole(x2) + state.originX), yEnd = pull(truncWhole(y2) + state.originY);
    const int dx = std::abs(xEnd - x), dy = -std::abs(yEnd - y);
    const int stepX = x < xEnd ? 1 : -1, stepY = y < yEnd ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(x, y, rgb);
        if (x == xEnd && y == yEnd) break;
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; x += stepX; }
        if (twice <= dx) { error += dx; y += stepY; }
    }
}
