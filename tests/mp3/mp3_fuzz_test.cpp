// Randomly damaged fixtures through the decoder built with AddressSanitizer and
// UndefinedBehaviorSanitizer: any memory fault, overflow or hang fails the run.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "runtime/core/music_decoder.h"
#include "runtime/core/mp3/mp3_layer3.h"
#include "tests/mp3/mp3_fixture.h"

namespace mp3test {
namespace {

const Encoding kSeeds[] = {
    {"fuzz_joint44_vbr", Signal::Transients, 44100, 2, "-m j -V 2", 1.0},
    {"fuzz_stereo32_crc", Signal::Sweep, 32000, 2, "-m s -b 96 -p --add-id3v2 --tt Fuzz", 1.0},
    {"fuzz_mono22", Signal::Transients, 22050, 1, "-m m -b 48 --id3v1-only --tt Fuzz", 1.0},
    {"fuzz_joint8", Signal::Chord, 8000, 2, "-m j -b 24", 1.0},
};

std::vector<uint8_t> mutate(std::vector<uint8_t> b, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n ? size_t(rng()) % n : 0; };
    const int kind = int(rng() % 6);
    const int count = 1 + int(rng() % 40);
    for (int i = 0; i < count && !b.empty(); ++i) {
        switch (kind) {
        case 0: b[pick(b.size())] ^= uint8_t(1u << (rng() % 8)); break;
        case 1: b[pick(b.size())] = uint8_t(rng()); break;
        case 2: {  // a run of noise
            const size_t at = pick(b.size()), len = std::min(b.size() - at, size_t(1 + rng() % 64));
            for (size_t k = 0; k < len; ++k) b[at + k] = uint8_t(rng());
            break;
        }
        case 3: {  // fake frame headers
            const size_t at = pick(b.size() - 1);
            b[at] = 0xFF;
            b[at + 1] = uint8_t(0xE0 | rng());
            break;
        }
        case 4: {  // move a slice elsewhere
            const size_t from = pick(b.size()), len = std::min(b.size() - from, size_t(rng() % 2000));
            std::vector<uint8_t> slice(b.begin() + long(from), b.begin() + long(from + len));
            b.insert(b.begin() + long(pick(b.size())), slice.begin(), slice.end());
            break;
        }
        default: b.resize(pick(b.size())); break;
        }
    }
    return b;
}

TEST(Mp3Fuzz, DamagedStreamsDecodeWithoutFaults) {
    std::vector<std::vector<uint8_t>> seeds;
    for (const Encoding& e : kSeeds) {
        const std::string path = encode(e);
        ASSERT_FALSE(path.empty()) << e.name;
        seeds.push_back(readFile(path));
    }
    std::mt19937 rng(20240601);
    const std::string path = scratchDir() + "/fuzz.mp3";
    std::vector<int16_t> out(4096 * 2);
    for (int iter = 0; iter < 250; ++iter) {
        const std::vector<uint8_t> bytes = mutate(seeds[iter % seeds.size()], rng);
        writeFile(path, bytes);
        auto dec = makeMusicDecoder();
        if (!dec->open(path)) continue;
        ASSERT_TRUE(dec->channels() == 1 || dec->channels() == 2);
        ASSERT_GT(dec->sampleRate(), 0);
        ASSERT_GE(dec->lengthMs(), 0.0);
        // No stream can give more than one frame per 24 bytes (the smallest frame).
        const long bound = long(bytes.size() / 24 + 1) * 1152;
        for (int pass = 0; pass < 2; ++pass) {
            long total = 0;
            for (int n; (n = dec->read(out.data(), 1 + int(rng() % 4096))) > 0;) {
                total += n;
                ASSERT_LE(total, bound);
            }
            dec->rewind();
        }
    }
}

// Lines at the largest size that reaches the filter bank (the requantiser's bound, raised by
// mid/side), in the sign patterns that pile up in each transform: the sanitizers catch any
// overflow, and the subband samples stay clamped.
TEST(Mp3Fuzz, FullScaleSpectraStayInRange) {
    const double pi = 3.14159265358979323846;
    const int32_t peak = int32_t(mp3::kSampleLimit * std::sqrt(2.0));
    std::mt19937 rng(7);
    int32_t overlap[576] = {};
    int tailBands = 32;
    int32_t sub[576];
    int16_t pcm[576];
    mp3::Synthesis synth;
    synth.reset();
    bool clipped = false;
    for (int iter = 0; iter < 400; ++iter) {
        mp3::GranuleInfo g;
        g.blockType = iter % 4;
        g.mixed = g.blockType == 2 && iter % 8 == 6;
        const int k = iter / 4 % 18;
        int32_t xr[576];
        for (int i = 0; i < 576; ++i) {
            const int n = i % 18;
            const double sign = iter % 3 == 0 ? std::cos(pi / 72 * (2 * n + 1) * (2 * k + 1))
                              : iter % 3 == 1 ? std::cos(pi / 24 * (2 * (n / 3) + 1) * (2 * (k % 6) + 1))
                                              : double(int(rng() % 2)) - 0.5;
            xr[i] = sign < 0 ? -peak : peak;
        }
        mp3::hybridSynthesis(g, 0, xr, 576, overlap, tailBands, sub);
        for (int32_t v : sub) ASSERT_LE(std::abs(v), mp3::kSampleLimit);
        if (iter % 2) {
            // Subband samples at the clamp in the signs that pile up in DCT output iter % 32.
            for (int t = 0; t < 18; ++t)
                for (int b = 0; b < 32; ++b) {
                    const double c = std::cos(pi / 64 * (iter % 32) * (2 * b + 1)) * (t % 2 ? 1 : -1);
                    sub[32 * t + b] = c < 0 ? -mp3::kSampleLimit : mp3::kSampleLimit;
                }
        }
        synth.run(sub, pcm, 1);
        for (int16_t v : pcm) clipped = clipped || v == 32767 || v == -32768;
    }
    EXPECT_TRUE(clipped) << "the drive never reached full scale";
}

}  // namespace
}  // namespace mp3test
