// Requantisation: |n|^(4/3) * 2^(exponent/4) in fixed point, band by band.
#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

constexpr int kPowEntries = 8207;  // 15 + 2^13 - 1: the largest escaped value, plus zero

// floor(cbrt(x)) for x < 2^63.
uint64_t cubeRoot(uint64_t x) {
    uint64_t lo = 0, hi = 1u << 21;
    while (lo < hi) {
        const uint64_t mid = (lo + hi + 1) / 2;
        if (mid * mid * mid <= x) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

struct Pow43 {
    uint32_t v[kPowEntries];
    Pow43() {
        // n^(1/3) * 2^16 = cbrt(n * 2^48), so n^(4/3) * 2^13 = n * that / 8.
        for (uint64_t n = 0; n < kPowEntries; ++n) v[n] = uint32_t((n * cubeRoot(n << 48) + 4) >> 3);
    }
};

// The lines scaled by the product's shift right, taken from its two 32-bit halves (the same
// value as the 64-bit shift, cheaper on a 32-bit machine): kHigh for shifts of 32 to 62, else 10
// to 31. Zeros, common in music, skip the multiply: fewer instructions on the handheld.
template <bool kHigh>
void scaleLines(const int32_t* in, int32_t* out, int from, int to, uint32_t mul, int shift) {
    const uint32_t* pow43 = pow43Table();
    for (int i = from; i < to; ++i) {
        const int32_t n = in[i];
        if (n == 0) {
            out[i] = 0;
            continue;
        }
        // Huffman values are at most 15 + 2^13 - 1, inside the table.
        const uint32_t mag = uint32_t(n < 0 ? -n : n);
        const uint64_t x = uint64_t(pow43[mag]) * mul;
        const uint32_t hi = uint32_t(x >> 32), lo = uint32_t(x);
        uint32_t v;
        if constexpr (kHigh) v = hi >> (shift - 32);
        else v = (hi >> shift) != 0 ? uint32_t(kSampleLimit) : (lo >> shift) | (hi << (32 - shift));
        v = v < uint32_t(kSampleLimit) ? v : uint32_t(kSampleLimit);
        out[i] = n < 0 ? -int32_t(v) : int32_t(v);
    }
}

// Lines [from, to) scaled by 2^(exponent/4).
void scaleBand(const int32_t* in, int32_t* out, int from, int to, int exponent) {
    const int shift = 21 - (exponent >> 2);  // pow43 (Q13) * quarter power (Q30) -> kFrac
    if (shift >= 63) {
        for (int i = from; i < to; ++i) out[i] = 0;
        return;
    }
    const uint32_t mul = uint32_t(kQuarterPow[exponent & 3]);
    if (shift >= 32) scaleLines<true>(in, out, from, to, mul, shift);
    else scaleLines<false>(in, out, from, to, mul, shift);
}

}  // namespace

const uint32_t* pow43Table() {
    static const Pow43 table;
    return table.v;
}

void requantize(const int32_t in[576], int end, const GranuleInfo& g, const ScaleFactors& sf,
                int rateIndex, int32_t xr[576]) {
    const int base = g.globalGain - 210;
    const int sfMul = 2 * (1 + g.sfScale);
    const int16_t* lbands = kSfbLong[rateIndex];
    const int16_t* sbands = kSfbShort[rateIndex];
    int line = 0;
    if (g.blockType != 2 || g.mixed) {
        const int longEnd = g.blockType == 2 ? 36 : 576;
        for (int sfb = 0; sfb < 22 && line < end && line < longEnd; ++sfb) {
            const int to = lbands[sfb + 1] < longEnd ? lbands[sfb + 1] : longEnd;
            const int pre = g.preflag ? kPretab[sfb] : 0;
            scaleBand(in, xr, line, to < end ? to : end, base - sfMul * (sf.l[sfb] + pre));
            line = to;
        }
    }
    if (g.blockType == 2) {
        for (int sfb = g.mixed ? 3 : 0; sfb < 13 && line < end; ++sfb) {
            const int width = sbands[sfb + 1] - sbands[sfb];
            for (int w = 0; w < 3; ++w) {
                const int to = line + width;
                const int exponent = base - 8 * g.subblockGain[w] - sfMul * sf.s[sfb][w];
                scaleBand(in, xr, line, to < end ? to : end, exponent);
                line = to;
            }
        }
    }
    for (int i = line < end ? line : end; i < 576; ++i) xr[i] = 0;
}

}  // namespace mp3
