// The handheld's whole-frame RGB565 conversion (hand-written ARM) against the one-pixel rule the
// host test checks on every colour: all 2^24 colours pass through it, with junk in the top byte.
#include <cstdint>
#include <cstdio>

#include "runtime/backends/gp2x/devices.h"

int main() {
    constexpr int kPixels = 320 * 240;
    static uint32_t frame[kPixels];
    static uint16_t out[kPixels + 2];
    long wrong = 0;
    for (uint32_t first = 0; first < (1u << 24); first += kPixels) {
        for (int i = 0; i < kPixels; ++i) {
            const uint32_t colour = (first + uint32_t(i)) & 0xFFFFFF;
            frame[i] = colour | (colour * 0x9E3779B1u & 0xFF000000u);
        }
        out[kPixels] = out[kPixels + 1] = 0xA5A5;  // guards: nothing is written past the frame
        gp2x::toRgb565(frame, out);
        for (int i = 0; i < kPixels; ++i)
            if (out[i] != gp2x::rgb565(frame[i]) && wrong++ < 5)
                std::printf("pixel %d: %08lx gave %04x, not %04x\n", i, (unsigned long)frame[i], out[i],
                            gp2x::rgb565(frame[i]));
        if (out[kPixels] != 0xA5A5 || out[kPixels + 1] != 0xA5A5) {
            std::printf("written past the frame\n");
            return 1;
        }
    }
    std::printf("%ld pixels wrong\n", wrong);
    return wrong == 0 ? 0 : 1;
}
