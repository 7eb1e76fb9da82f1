// WAV files: parsed from memory, then loaded through the real sound load (read, parse, resample
// to the mix rate), played on two voices and mixed.
#include <vector>

#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/core/audio.h"
#include "runtime/core/wav.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kMixFrames = 4096;
constexpr int kMixBlocks = 8;  // about three quarters of a second at 44100 Hz

void checkParsed(const uint8_t* data, size_t size) {
    audio::WavSound wav;
    if (!audio::parseWav(data, size, wav)) return;
    FUZZ_CHECK(wav.channels == 1 || wav.channels == 2);
    FUZZ_CHECK(wav.rate > 0);
    FUZZ_CHECK(wav.samples.size() % size_t(wav.channels) == 0);
    FUZZ_CHECK(wav.samples.size() <= size);  // never more samples than the file has bytes
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkParsed(data, size);
    fuzz::startHeadless();
    fuzz::writeScratchFile("sound.wav", data, size);
    const int status = headless::run([] {
        if (loadSound("sound.wav", 3, 2) == 0) return;
        playSound(3, -0.5, 1);
        playSound(3, 0.25, 0.9);
        std::vector<int16_t> out(2 * kMixFrames);
        for (int block = 0; block < kMixBlocks; ++block) audio::mixWhileLocked(out.data(), kMixFrames);
    });
    FUZZ_CHECK(status == 0);
    return 0;
}
