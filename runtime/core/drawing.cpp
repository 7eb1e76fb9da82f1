// Drawing state operations of the seam: viewport, blend mode and lines.
#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "runtime/core/numbers.h"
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

namespace {

// Pixels of the line from (x0, y0) along its major axis, step k from first to last: the minor
// coordinate is the nearest whole pixel, halves rounded away from the start (Bresenham's choice).
// Only the steps that lie in the clip range are visited, so far-off ends cost nothing.
struct LineAxis {
    int64_t start, length, step;  // major axis
    int64_t minorStart, minorLength, minorStep;
};

void plotSteps(const LineAxis& a, int64_t first, int64_t last, bool xMajor, uint32_t rgb) {
    first = std::max<int64_t>(first, 0);
    last = std::min(last, a.length);
    if (first > last) return;
    // The minor offset of step k is (2mk + L) / 2L (m <= L): one division for the first step,
    // then the quotient moves on by at most one a step, as the remainder says.
    const int64_t twoLength = 2 * a.length, twoMinor = 2 * a.minorLength;
    const int64_t numerator = twoMinor * first + a.length;
    int64_t offset, remainder;
    if (numerator <= INT32_MAX && twoLength <= INT32_MAX) {  // lines on the screen: no 64-bit division
        offset = int32_t(numerator) / int32_t(twoLength);
        remainder = int32_t(numerator) % int32_t(twoLength);
    } else {
        offset = numerator / twoLength;
        remainder = numerator % twoLength;
    }
    int64_t major = a.start + a.step * first;
    for (int64_t k = first; k <= last; ++k) {
        const int64_t minor = a.minorStart + a.minorStep * offset;
        if (xMajor) plot(int(major), int(minor), rgb);
        else plot(int(minor), int(major), rgb);
        major += a.step;
        remainder += twoMinor;
        if (remainder >= twoLength) {
            remainder -= twoLength;
            ++offset;
        }
    }
}

}  // namespace

void drawLine(double x1, double y1, double x2, double y2, double colour) {
    const DrawState& state = drawState();
    const uint32_t bgr = uint32_t(uint64_t(truncWhole(colour)) & 0xFFFFFF);
    const uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16;
    // Ends beyond 2^29 pixels are pulled in, so that the step arithmetic stays within 64 bits.
    const auto pull = [](int64_t v) { return std::clamp<int64_t>(v, -(int64_t(1) << 29), int64_t(1) << 29); };
    const int64_t xa = pull(truncWhole(x1) + state.originX), ya = pull(truncWhole(y1) + state.originY);
    const int64_t xb = pull(truncWhole(x2) + state.originX), yb = pull(truncWhole(y2) + state.originY);
    const int64_t dx = xb > xa ? xb - xa : xa - xb, dy = yb > ya ? yb - ya : ya - yb;
    const int64_t sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1;
    if (dx == 0 && dy == 0) return plot(int(xa), int(ya), rgb);
    const bool xMajor = dx >= dy;
    const LineAxis axis = xMajor ? LineAxis{xa, dx, sx, ya, dy, sy} : LineAxis{ya, dy, sy, xa, dx, sx};
    const int64_t low = xMajor ? state.clipLeft : state.clipTop, high = (xMajor ? state.clipRight : state.clipBottom) - 1;
    if (axis.step > 0) plotSteps(axis, low - axis.start, high - axis.start, xMajor, rgb);
    else plotSteps(axis, axis.start - high, axis.start - low, xMajor, rgb);
}
