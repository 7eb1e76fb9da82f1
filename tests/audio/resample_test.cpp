// The effect resampler: sample for sample what the straightforward formula (one 64-bit division
// per output frame, kept here as the reference) gives, and its length limit.
#include <algorithm>
#include <random>

#include "audio_fixture.h"
#include "runtime/core/mixer.h"

namespace audiotest {
namespace {

// The reference output length is floor(srcFrames × mixRate / rate): 441 frames from 22050 Hz to
// 44100 Hz give 882.
std::vector<int16_t> referenceResample(const audio::WavSound& wav, int mixRate) {
    const uint64_t srcFrames = wav.samples.size() / std::size_t(wav.channels);
    const uint64_t dstFrames = srcFrames * uint64_t(mixRate) / uint64_t(wav.rate);
    const int ch = wav.channels;
    std::vector<int16_t> out(std::size_t(dstFrames) * std::size_t(ch));
    for (uint64_t i = 0; i < dstFrames; ++i) {
        // The source position is in 16.16 fixed point: for output frame 1 of 22050 to 44100 Hz it
        // is (22050 << 16) / 44100 = 32768, so at is 0 and frac is one half.
        const uint64_t pos = (i * uint64_t(wav.rate) << 16) / uint64_t(mixRate);
        const uint64_t at = pos >> 16;
        // Clamping makes the final frame, and a one-frame sound, interpolate with itself instead
        // of reading past the end.
        const uint64_t next = std::min(at + 1, srcFrames - 1);
        const int64_t frac = int64_t(pos & 0xFFFF);
        for (int c = 0; c < ch; ++c) {
            const int64_t a = wav.samples[at * ch + c];
            const int64_t b = wav.samples[next * ch + c];
            // The shift takes the floor of the product: a = 0, b = -1 and frac = 0x8000 give -1,
            // not 0, and the mixer has to match that.
            out[i * ch + c] = int16_t(a + (((b - a) * frac) >> 16));
        }
    }
    return out;
}

// Full-scale noise, so every difference b - a and every fraction occurs.
audio::WavSound noise(int rate, int channels, int frames, std::mt19937& rng) {
    audio::WavSound w;
    w.rate = rate;
    w.channels = channels;
    w.samples.resize(std::size_t(frames) * std::size_t(channels));
    // The conversion keeps the low 16 bits of each 32-bit draw, so samples span the whole int16
    // range.
    for (int16_t& s : w.samples) s = int16_t(rng());
    return w;
}

void expectSameAsReference(const audio::WavSound& w, int mixRate) {
    audio::Sound s;
    ASSERT_TRUE(audio::resampleSound(w, mixRate, s));
    const std::vector<int16_t> want = referenceResample(w, mixRate);
    ASSERT_EQ(s.channels, w.channels);
    // The length is checked first because the three-argument std::mismatch reads s.samples as far
    // as want's length.
    ASSERT_EQ(std::size_t(s.frames) * std::size_t(w.channels), want.size());
    const auto diff = std::mismatch(want.begin(), want.end(), s.samples.begin());
    ASSERT_TRUE(diff.first == want.end()) << w.rate << " Hz to " << mixRate << " Hz, " << w.channels
                                          << " channels: first difference at sample " << (diff.first - want.begin());
}

struct RatePair {
    int from, to;
};
void PrintTo(const RatePair& v, std::ostream* os) { *os << v.from << " Hz to " << v.to << " Hz"; }

class ResampleRates : public ::testing::TestWithParam<RatePair> {};

TEST_P(ResampleRates, EqualsTheDivisionFormulaSampleForSample) {
    // The seed comes from the rate pair, so each row is repeatable and gets its own noise.
    std::mt19937 rng(uint32_t(GetParam().from * 7 + GetParam().to));
    // Lengths of 1 to 3 frames exercise the end clamp on almost every output frame, and 30011
    // gives long runs of fractions.
    for (int channels : {1, 2})
        for (int frames : {1, 2, 3, 441, 30011}) expectSameAsReference(noise(GetParam().from, channels, frames, rng), GetParam().to);
}

// The game's own (22050 to 44100), the usual rates both ways, and pairs with large remainders.
INSTANTIATE_TEST_SUITE_P(Table, ResampleRates,
                         ::testing::Values(RatePair{22050, 44100}, RatePair{11025, 44100}, RatePair{44100, 44100},
                                           RatePair{8000, 44100}, RatePair{48000, 44100}, RatePair{96000, 44100},
                                           RatePair{22050, 48000}, RatePair{44100, 48000}, RatePair{8000, 48000},
                                           RatePair{96000, 8000}, RatePair{12345, 44100}, RatePair{95999, 44099},
                                           RatePair{8001, 96000}));

// 300 rounds, each with a random rate pair inside the accepted WAV rates, a random length up to
// 3000 frames, and mono or stereo at random.
TEST(Resample, RandomRatePairsEqualTheDivisionFormula) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> rate(audio::kMinWavRate, audio::kMaxWavRate);
    std::uniform_int_distribution<int> frames(1, 3000);
    for (int round = 0; round < 300; ++round) {
        const int from = rate(rng), to = rate(rng), channels = 1 + int(rng() % 2);
        expectSameAsReference(noise(from, channels, frames(rng), rng), to);
        // An ASSERT inside the helper only returns from the helper, so the loop checks for a fatal
        // failure and stops at the first bad pair.
        if (HasFatalFailure()) return;
    }
}

TEST(Resample, RefusesAResultAboveTheLengthLimit) {
    audio::WavSound w;
    w.rate = 8000;
    w.channels = 1;
    // 8000 to 44100 Hz makes this just over the limit; one frame less is just under it.
    const std::size_t over = std::size_t(audio::kMaxSoundFrames * 8000 / 44100 + 1);
    w.samples.assign(over, 100);
    audio::Sound s;
    EXPECT_FALSE(audio::resampleSound(w, 44100, s));
    // A refused resample leaves the output empty, with no partial result.
    EXPECT_EQ(s.frames, 0u);
    EXPECT_TRUE(s.samples.empty());
    // Dropping one source sample takes the result back under the limit.
    w.samples.pop_back();
    ASSERT_TRUE(audio::resampleSound(w, 44100, s));
    EXPECT_LE(s.frames, audio::kMaxSoundFrames);
}

}  // namespace
}  // namespace audiotest
