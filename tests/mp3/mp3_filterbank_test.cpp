// The fast hybrid filter bank and polyphase synthesis against their textbook definitions in
// double precision: every block type, mixed blocks (which lame never writes) and the overlap
// from one granule to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace {

// Fixed-point one, 2^kFrac; dividing by it turns the decoder's int32 values into doubles.
constexpr double kPi = 3.14159265358979323846;
constexpr double kOne = 1 << mp3::kFrac;

// Types 0 and 2 use the plain 36-point sine. Type 1 (start) keeps the sine for 0–17, then ones for
// 18–23, a falling 12-point half sine for 24–29 and zeros. Type 3 (stop) is the mirror: zeros for
// 0–5, a rising half sine for 6–11, ones for 12–17, then the sine.
double longWindow(int type, int i) {
    const double s36 = std::sin(kPi / 36 * (i + 0.5));
    if (type == 1) return i < 18 ? s36 : i < 24 ? 1 : i < 30 ? std::sin(kPi / 12 * (i - 18 + 0.5)) : 0;
    if (type == 3) return i < 6 ? 0 : i < 12 ? std::sin(kPi / 12 * (i - 6 + 0.5)) : i < 18 ? 1 : s36;
    return s36;
}

// Reordering, alias reduction, IMDCT, windows, overlap-add and frequency inversion, as defined.
struct ReferenceHybrid {
    std::vector<double> overlap = std::vector<double>(576, 0.0);

    // x is taken by value because reorder and antialias change it. Long granules are alias-reduced
    // at all 31 subband boundaries. Mixed ones are reduced only at the boundary of subband 1
    // (subbands 2 lets only sb = 1 run). Pure short granules get none.
    void run(const mp3::GranuleInfo& g, int rateIndex, std::vector<double> x, double out[576]) {
        const bool isShort = g.blockType == 2;
        if (isShort) reorder(x, rateIndex, g.mixed);
        antialias(x, isShort ? (g.mixed ? 2 : 0) : 32);
        for (int sb = 0; sb < 32; ++sb) {
            double z[36] = {};
            const double* in = &x[size_t(18 * sb)];
            // Three 6-to-12 IMDCTs, one per window, each windowed and laid at 6, 12 and 18 in z,
            // so neighbours overlap by six. Mixed granules keep subbands 0 and 1 long.
            if (isShort && !(g.mixed && sb < 2)) {
                for (int w = 0; w < 3; ++w)
                    for (int i = 0; i < 12; ++i) {
                        double s = 0;
                        for (int k = 0; k < 6; ++k) s += in[3 * k + w] * std::cos(kPi / 24 * (2 * i + 7) * (2 * k + 1));
                        z[6 + 6 * w + i] += s * std::sin(kPi / 12 * (i + 0.5));
                    }
            } else {
                // The long subbands of a mixed granule use the normal window.
                const int type = isShort ? 0 : g.blockType;
                for (int i = 0; i < 36; ++i) {
                    double s = 0;
                    for (int k = 0; k < 18; ++k) s += in[k] * std::cos(kPi / 72 * (2 * i + 19) * (2 * k + 1));
                    z[i] = s * longWindow(type, i);
                }
            }
            // The first half of z plus the previous granule's tail is this granule's output, and
            // the second half becomes the next tail. Odd time samples in odd subbands are negated
            // (frequency inversion). The output is time-major, out[i*32 + sb].
            for (int i = 0; i < 18; ++i) {
                const double v = z[i] + overlap[size_t(18 * sb + i)];
                out[i * 32 + sb] = (sb & 1) && (i & 1) ? -v : v;
                overlap[size_t(18 * sb + i)] = z[18 + i];
            }
        }
    }

    // Undoes the window-by-window order of each short band into interleaved order: input start +
    // w×width + j moves to start + 3j + w. With width 4, index start + 4 (window 1, j 0) goes to
    // start + 1. Mixed granules leave the bands below sfb 3 in place.
    static void reorder(std::vector<double>& x, int rateIndex, bool mixed) {
        const int16_t* bands = mp3::kSfbShort[rateIndex];
        const std::vector<double> in = x;
        for (int sfb = mixed ? 3 : 0; sfb < 13; ++sfb) {
            const int start = 3 * bands[sfb], width = bands[sfb + 1] - bands[sfb];
            for (int w = 0; w < 3; ++w)
                for (int j = 0; j < width; ++j) x[size_t(start + 3 * j + w)] = in[size_t(start + w * width + j)];
        }
    }

    // A butterfly across each boundary between subbands sb−1 and sb, on eight pairs mirrored about
    // it. For c = −0.6: cs = 1/√1.36 ≈ 0.857 and ca ≈ −0.514.
    static void antialias(std::vector<double>& x, int subbands) {
        static const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
        for (int sb = 1; sb < subbands; ++sb)
            for (int i = 0; i < 8; ++i) {
                const double cs = 1 / std::sqrt(1 + c[i] * c[i]), ca = c[i] * cs;
                double& u = x[size_t(18 * sb - 1 - i)];
                double& d = x[size_t(18 * sb + i)];
                const double a = u, b = d;
                u = a * cs - b * ca;
                d = b * cs + a * ca;
            }
    }
};

struct HybridCase {
    const char* name;
    int rateIndex;
    int types[4];  // block type of four granules in a row; 4 = short and mixed
};

class Mp3Hybrid : public ::testing::TestWithParam<HybridCase> {};

TEST_P(Mp3Hybrid, MatchesTheDefinition) {
    const HybridCase& c = GetParam();
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0.0, 0.2);
    ReferenceHybrid ref;
    // The fast version's state is carried through all four granules, just as ref carries its own
    // overlap.
    int32_t overlap[576] = {};
    int tailBands = 32;
    double worst = 0;
    for (int granule = 0; granule < 4; ++granule) {
        mp3::GranuleInfo g;
        g.blockType = c.types[granule] == 4 ? 2 : c.types[granule];
        g.mixed = c.types[granule] == 4;
        // A spectrum that falls with frequency and ends early, as real ones do, at times far
        // below the last granule's, leaving only tails above it; every fourth subband is silent.
        constexpr int kEnds[4] = {400, 520, 160, 440};
        const int end = kEnds[granule];
        int32_t xr[576] = {};
        std::vector<double> x(576, 0.0);
        for (int i = 0; i < end; ++i) {
            if ((i / 18) % 4 == 3) continue;
            xr[i] = int32_t(std::lround(noise(rng) * kOne / (1 + i / 64.0)));
            x[size_t(i)] = xr[i] / kOne;
        }
        int32_t out[576];
        double expect[576];
        // end tells the fast version where the nonzero lines stop.
        mp3::hybridSynthesis(g, c.rateIndex, xr, end, overlap, tailBands, out);
        ref.run(g, c.rateIndex, x, expect);
        // The worst error is taken over all four granules, so mistakes in the overlap carried
        // between granules count too.
        for (int i = 0; i < 576; ++i) worst = std::max(worst, std::fabs(out[i] / kOne - expect[i]));
    }
    // Within a quarter of a 16-bit output step (2^-15).
    EXPECT_LT(worst, std::ldexp(1.0, -17));
}

// Types 1, 2, 3 follow the start, short, stop order; 4 is a short mixed granule.
const HybridCase kHybridCases[] = {
    {"long", 0, {0, 0, 0, 0}},
    {"start_short_stop", 0, {1, 2, 3, 0}},
    {"short_runs", 1, {2, 2, 2, 2}},
    {"mixed_44k", 0, {1, 4, 4, 3}},
    {"mixed_22k", 3, {4, 2, 4, 3}},
    {"mixed_16k", 5, {1, 4, 2, 3}},
};
INSTANTIATE_TEST_SUITE_P(BlockTypes, Mp3Hybrid, ::testing::ValuesIn(kHybridCases),
                         [](const ::testing::TestParamInfo<HybridCase>& info) { return info.param.name; });

// Matrixing into the 1024-value buffer V and the 512-tap window, as defined.
struct ReferenceSynthesis {
    std::vector<double> v = std::vector<double>(1024, 0.0);

    // Taps up to 256 come straight from the half table. Above that the table is mirrored at m =
    // 512 − i and negated unless m is a multiple of 64. For i = 300, m = 212 and the tap is
    // negated; for i = 320, m = 192 and it is not.
    static double window(int i) {
        if (i <= 256) return mp3::kSynthWindowHalf[i] / 65536.0;
        const int m = 512 - i;
        return (m % 64 == 0 ? 1 : -1) * mp3::kSynthWindowHalf[m] / 65536.0;
    }

    // Shifts V by 64, dropping the oldest values, and matrixes 32 subband samples into the 64 new
    // front values. Each output j sums 16 products over eight 128-value blocks: V at 128i + j and
    // 128i + 96 + j, with taps 64i + j and 64i + 32 + j.
    void slot(const double s[32], double out[32]) {
        std::copy_backward(v.begin(), v.end() - 64, v.end());
        for (int i = 0; i < 64; ++i) {
            double sum = 0;
            for (int k = 0; k < 32; ++k) sum += std::cos((16 + i) * (2 * k + 1) * kPi / 64) * s[k];
            v[size_t(i)] = sum;
        }
        for (int j = 0; j < 32; ++j) {
            double sum = 0;
            for (int i = 0; i < 8; ++i) {
                sum += v[size_t(128 * i + j)] * window(64 * i + j);
                sum += v[size_t(128 * i + 96 + j)] * window(64 * i + 32 + j);
            }
            out[j] = sum;
        }
    }
};

TEST(Mp3Synthesis, MatchesTheDefinitionWithinOneStep) {
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 0.15);
    mp3::Synthesis synth;
    // Reset so the fast V starts at zero, as the reference's does.
    synth.reset();
    ReferenceSynthesis ref;
    int worst = 0;
    for (int granule = 0; granule < 6; ++granule) {
        int32_t in[18 * 32];
        for (int i = 0; i < 18 * 32; ++i) in[i] = int32_t(std::lround(noise(rng) * kOne / (1 + (i % 32) / 4.0)));
        int16_t pcm[576 * 2];
        // Odd slots are filled with 0x55 bytes so a stray write there shows up.
        std::memset(pcm, 0x55, sizeof pcm);
        synth.run(in, pcm, 2);  // every other sample, as for one of two channels
        for (int t = 0; t < 18; ++t) {
            double s[32], out[32];
            for (int k = 0; k < 32; ++k) s[k] = in[32 * t + k] / kOne;
            ref.slot(s, out);
            for (int j = 0; j < 32; ++j) {
                // The reference is rounded and clamped to 16 bits; a tolerance of one step absorbs
                // differences in rounding.
                const long expect = std::clamp(std::lround(out[j] * 32768), -32768L, 32767L);
                worst = std::max(worst, int(std::labs(pcm[2 * (32 * t + j)] - expect)));
                ASSERT_EQ(pcm[2 * (32 * t + j) + 1], 0x5555) << "wrote outside its channel";
            }
        }
    }
    EXPECT_LE(worst, 1);
}

}  // namespace
