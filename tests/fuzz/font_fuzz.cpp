// Font sheets through the real font load, then every character and a number printed in the three
// blend modes, at the screen's edges and inside a viewport.
#include <string>

#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string everyCharacter() {
    std::string text;
    for (int c = 0; c < 256; ++c) text.push_back(char(c));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string characters = everyCharacter();
    fuzz::startHeadless();
    const Text name = fuzz::pictureName("font", data, size);
    fuzz::writeScratchFile(name, data, size);
    const int status = headless::run([&] {
        loadFont(name, 2);
        selectFont(2);
        for (const double blend : {0.0, -0.5, 0.75}) {
            setBlendMode(blend);
            for (int row = 0; row < 16; ++row) printText(characters.substr(size_t(row) * 16, 16), -3 + row, row * 15.5);
            printNumber(-1234567.25, 250, 230);
        }
        setViewport(40, 30, 50, 20);
        printText(characters, -10, -4);
        FUZZ_CHECK(fuzz::surfaceIsRgb());
    });
    FUZZ_CHECK(status == 0);
    return 0;
}
