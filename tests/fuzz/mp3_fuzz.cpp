// MP3 streams: the stream decoder read to the end twice (the second pass after a rewind must give
// the same samples), then played as the music through the real mix.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/core/audio.h"
#include "runtime/core/music_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kReadFrames = 1500;  // not a multiple of a frame's samples

struct Pass {
    long frames = 0;
    uint64_t hash = 14695981039346656037ull;
};

Pass decodeAll(MusicDecoder& decoder, long bound) {
    Pass pass;
    std::vector<int16_t> out(size_t(kReadFrames) * 2);
    for (int n; (n = decoder.read(out.data(), kReadFrames)) > 0;) {
        FUZZ_CHECK(n <= kReadFrames);
        pass.frames += n;
        FUZZ_CHECK(pass.frames <= bound);
        for (int i = 0; i < n * decoder.channels(); ++i) pass.hash = (pass.hash ^ uint16_t(out[size_t(i)])) * 1099511628211ull;
    }
    return pass;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startHeadless();
    fuzz::writeScratchFile("music.mp3", data, size);
    std::unique_ptr<MusicDecoder> decoder = makeMusicDecoder();
    if (decoder->open(fuzz::scratchFolder() + "/music.mp3")) {
        FUZZ_CHECK(decoder->channels() == 1 || decoder->channels() == 2);
        FUZZ_CHECK(decoder->sampleRate() > 0);
        FUZZ_CHECK(std::isfinite(decoder->lengthMs()) && decoder->lengthMs() >= 0);
        // No stream gives more than one frame of 1152 samples per 24 bytes, its smallest frame.
        const long bound = long(size / 24 + 1) * 1152;
        const Pass first = decodeAll(*decoder, bound);
        decoder->rewind();
        const Pass second = decodeAll(*decoder, bound);
        FUZZ_CHECK(first.frames == second.frames && first.hash == second.hash);
    }
    const int status = headless::run([] {
        playMusic("music.mp3");
        setMusicVolume(0.8);
        std::vector<int16_t> out(2 * 4096);
        for (int block = 0; block < 4; ++block) audio::mixWhileLocked(out.data(), 4096);
    });
    FUZZ_CHECK(status == 0);
    return 0;
}
