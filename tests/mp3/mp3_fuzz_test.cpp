// Randomly damaged fixtures through the decoder built with AddressSanitizer and
// UndefinedBehaviorSanitizer: any memory fault, overflow or hang fails the run.
#include <gtest/gtest.h>

#include <random>

#include "runtime/core/music_decoder.h"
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

}  // namespace
}  // namespace mp3test
