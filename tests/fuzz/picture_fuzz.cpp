// Pictures (PNG and BMP) through the real sprite and background loads, then drawn in the three
// blend modes, clipped by the screen and a viewport, and tested for collision with themselves.
#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Corners, edges and off-screen positions, in whole and fractional pixels.
constexpr double kPlaces[][2] = {{0, 0}, {-7, -5}, {300, 220}, {160.5, 119.25}, {-1000, 40}, {319, 239}};
constexpr double kBlends[] = {0, -0.5, 0.75};

void drawEverywhere() {
    for (const double blend : kBlends) {
        setBlendMode(blend);
        for (const auto& place : kPlaces) drawSprite(1, place[0], place[1]);
    }
    setViewport(10, 20, 100, 80);
    for (const double blend : kBlends) {
        setBlendMode(blend);
        drawSprite(1, 5, 15);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startHeadless();
    const Text name = fuzz::pictureName("picture", data, size);
    fuzz::writeScratchFile(name, data, size);
    const int status = headless::run([&] {
        const bool loaded = loadSprite(name, 1) != 0;
        drawEverywhere();
        FUZZ_CHECK(fuzz::surfaceIsRgb());
        const bool collides = testSpriteCollision(1, 3, 2, 1, 4, 3) != 0;
        FUZZ_CHECK(loaded || !collides);  // an empty slot collides with nothing
        loadBackground(name);
        presentFrame();
        FUZZ_CHECK(fuzz::surfaceIsRgb());
    });
    FUZZ_CHECK(status == 0);
    return 0;
}
