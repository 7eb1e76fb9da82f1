// The hybrid filter bank: short-block reordering, alias reduction, IMDCT with windowing and
// overlap-add, and frequency inversion, giving 18 slots of 32 subband samples.
#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

// The unroll hints on short fixed-count loops matter: an -O2 build leaves them rolled and slow.

// Reorders the short bands that may hold non-zero lines (those starting before end); returns the
// end of the reordered part, past which all lines are zero.
int reorderShort(int32_t xr[576], int rateIndex, bool mixed, int end) {
    const int16_t* sbands = kSfbShort[rateIndex];
    int32_t tmp[576];
    const int first = mixed ? 3 : 0;
    const int base = 3 * sbands[first];
    int sfb = first;
    for (; sfb < 13 && 3 * sbands[sfb] < end; ++sfb) {
        const int start = 3 * sbands[sfb];
        const int width = sbands[sfb + 1] - sbands[sfb];
        #pragma GCC unroll 9
        for (int w = 0; w < 3; ++w)
            for (int j = 0; j < width; ++j) tmp[start + 3 * j + w] = xr[start + w * width + j];
    }
    const int newEnd = 3 * sbands[sfb];
    if (newEnd > base) std::memcpy(xr + base, tmp + base, sizeof(int32_t) * size_t(newEnd - base));
    return newEnd;
}

void antialias(int32_t xr[576], int bounds) {
    for (int sb = 1; sb < bounds; ++sb) {
        int32_t* a = xr + 18 * sb - 1;
        int32_t* b = xr + 18 * sb;
        #pragma GCC unroll 9
        for (int i = 0; i < 8; ++i) {
            // High words shifted up: one multiply-accumulate each on a 32-bit machine.
            const int64_t u = a[-i], d = b[i];
            a[-i] = int32_t(uint32_t((u * kAliasCs[i] + d * -kAliasCa[i]) >> 32) << 1);
            b[i] = int32_t(uint32_t((d * kAliasCs[i] + u * kAliasCa[i]) >> 32) << 1);
        }
    }
}

inline int32_t mulQ28(int32_t a, int32_t b) { return mulHigh<4>(a, b); }

// Block floating point for one subband: the left shift that puts its peak at 25 bits, which
// leaves the transforms' growth (below 2^5.2) room in 32 bits and uses the rest for precision.
// kNoSignal when all 18 lines are zero.
constexpr int kNoSignal = -100;
int blockShift(const int32_t* x) {
    // x ^ (x >> 31) is |x| or |x| - 1: a bound by bit width that vectorises.
    uint32_t peak = 0, any = 0;
    #pragma GCC unroll 18
    for (int n = 0; n < 18; ++n) {
        peak |= uint32_t(x[n] ^ (x[n] >> 31));
        any |= uint32_t(x[n]);
    }
    return any ? 25 - int(std::bit_width(peak)) : kNoSignal;
}

void scaleBlock(const int32_t* in, int shift, int32_t* x) {
    if (shift >= 0) {
        #pragma GCC unroll 18
        for (int n = 0; n < 18; ++n) x[n] = int32_t(uint32_t(in[n]) << shift);
    } else {
        #pragma GCC unroll 18
        for (int n = 0; n < 18; ++n) x[n] = in[n] >> -shift;
    }
}

// d[k] = sum_s w[s] cos(pi s (2k+1) / 18): outputs k and 8 - k share the even and odd sums, and
// the angles' multiples of pi/6 need no multiply.
void dct3x9(const int32_t* w, int32_t* d) {
    const int32_t a1 = kDct9Even[0], a2 = kDct9Even[1], a3 = kDct9Even[2];
    const int32_t b1 = kDct9Odd[0], b5 = kDct9Odd[1], b7 = kDct9Odd[2];
    const int32_t base = w[0] + (w[6] >> 1), s3 = mulQ31(w[3], kSqrt3Half);
    const int32_t ev0 = base + mulQ31(w[2], a1) + mulQ31(w[4], a2) + mulQ31(w[8], a3);
    const int32_t ev2 = base - mulQ31(w[2], a3) - mulQ31(w[4], a1) + mulQ31(w[8], a2);
    const int32_t ev3 = base - mulQ31(w[2], a2) + mulQ31(w[4], a3) - mulQ31(w[8], a1);
    const int32_t od0 = mulQ31(w[1], b1) + s3 + mulQ31(w[5], b5) + mulQ31(w[7], b7);
    const int32_t od2 = mulQ31(w[1], b5) - s3 - mulQ31(w[5], b7) + mulQ31(w[7], b1);
    const int32_t od3 = mulQ31(w[1], b7) - s3 + mulQ31(w[5], b1) - mulQ31(w[7], b5);
    const int32_t ev1 = w[0] - w[6] + ((w[2] - w[4] - w[8]) >> 1);
    const int32_t od1 = mulQ31(w[1] - w[5] - w[7], kSqrt3Half);
    d[0] = ev0 + od0, d[8] = ev0 - od0;
    d[1] = ev1 + od1, d[7] = ev1 - od1;
    d[2] = ev2 + od2, d[6] = ev2 - od2;
    d[3] = ev3 + od3, d[5] = ev3 - od3;
    d[4] = w[0] - w[2] + w[4] - w[6] + w[8];
}

// The 18-point DCT-IV y[k] = sum x[n] cos(pi/72 (2n+1)(2k+1)) times 2 cos(pi (2k+1)/72).
// Adding neighbours, x[n] + x[n-1], turns it into a DCT-III, whose even inputs make a 9-point
// DCT-III and whose odd ones a 9-point DCT-IV, done the same way once more.
void dct4x18(const int32_t* x, int32_t* c) {
    int32_t v[18], even[9], odd[9], e[9], o[9];
    v[0] = x[0];
    #pragma GCC unroll 17
    for (int n = 1; n < 18; ++n) v[n] = x[n] + x[n - 1];
    even[0] = v[0];
    odd[0] = v[1];
    #pragma GCC unroll 8
    for (int r = 1; r < 9; ++r) {
        even[r] = v[2 * r];
        odd[r] = v[2 * r + 1] + v[2 * r - 1];
    }
    dct3x9(even, e);
    dct3x9(odd, o);
    #pragma GCC unroll 9
    for (int k = 0; k < 9; ++k) {
        const int32_t ok = mulQ28(o[k], kImdctOdd9[k]);
        c[k] = e[k] + ok;
        c[17 - k] = e[k] - ok;
    }
}

// The 6-point DCT-IV of x[0], x[3], ..., x[15] the same way, times 2 cos(pi (2k+1)/24).
void dct4x6(const int32_t* x, int32_t* c) {
    const int32_t v0 = x[0], v1 = x[3] + x[0], v2 = x[6] + x[3], v3 = x[9] + x[6];
    const int32_t v4 = x[12] + x[9], v5 = x[15] + x[12];
    const int32_t es = mulQ31(v2, kSqrt3Half), eh = v0 + (v4 >> 1);
    const int32_t e0 = eh + es, e1 = v0 - v4, e2 = eh - es;
    const int32_t w0 = v1, w1 = v3 + v1, w2 = v5 + v3;
    const int32_t os = mulQ31(w1, kSqrt3Half), oh = w0 + (w2 >> 1);
    const int32_t o0 = mulQ28(oh + os, kImdctOdd3[0]);
    const int32_t o1 = mulQ28(w0 - w2, kImdctOdd3[1]);
    const int32_t o2 = mulQ28(oh - os, kImdctOdd3[2]);
    c[0] = e0 + o0, c[5] = e0 - o0;
    c[1] = e1 + o1, c[4] = e1 - o1;
    c[2] = e2 + o2, c[3] = e2 - o2;
}

// Window taps are Q27; the DCT outputs carry the block shift on top, so the product is shifted
// right by 27 to 52 bits. Block shifts of 5 and more (all but loud subbands) take the high word of
// the product alone, truncated: a single multiply on a 32-bit machine. Smaller ones round and
// take the shifted value from the two 32-bit halves (cheaper than a 64-bit shift by a variable
// amount).
template <bool kHigh>
struct Windowing {
    int shift;
    int64_t half;
    explicit Windowing(int blockShift) : shift(27 + blockShift), half(int64_t(1) << (26 + blockShift)) {}
    int32_t operator()(int32_t c, std::int_fast32_t w) const {
        if constexpr (kHigh) {
            return int32_t(uint64_t(int64_t(c) * w) >> 32) >> (shift - 32);
        } else {
            const uint64_t x = uint64_t(int64_t(c) * w + half);
            const uint32_t hi = uint32_t(x >> 32), lo = uint32_t(x);
            return int32_t((lo >> shift) | (hi << (32 - shift)));
        }
    }
};

// Frequency inversion (odd time slots of odd subbands negated) is folded into the windows: odd
// subbands use copies with the taps of odd positions negated, which also leaves their overlap
// tails inverted, as the next granule's windows expect.
struct Windows {
    std::int_fast32_t longWin[2][4][36];
    std::int_fast32_t shortWin[2][12];
    Windows() {
        for (int odd = 0; odd < 2; ++odd) {
            for (int t = 0; t < 4; ++t)
                for (int i = 0; i < 36; ++i) longWin[odd][t][i] = signAt(odd, i) * kImdctWindowLong[t][i];
            for (int i = 0; i < 12; ++i) shortWin[odd][i] = signAt(odd, i) * kImdctWindowShort[i];
        }
    }
    static int signAt(int odd, int i) { return odd && (i & 1) ? -1 : 1; }
};

const Windows& windows() {
    static const Windows w;
    return w;
}

// A tail plus a new half, each a windowed transform of 18 lines within kSampleLimit and so below
// 2^29.2: the sum fits 32 bits.
inline int32_t clampSum(int32_t a, int32_t b) { return saturate(int32_t(uint32_t(a) + uint32_t(b))); }

// 36-point IMDCT of one subband, windowed, overlapped with the previous granule's tail; out
// has a stride of 32. Only the subband samples are clamped: the tails, transforms of bounded
// lines, stay well inside 32 bits.
template <bool kHigh>
void imdctLong(const int32_t* x, int shift, const std::int_fast32_t* win, int32_t* prev, int32_t* out) {
    int32_t c[18];
    dct4x18(x, c);
    const Windowing<kHigh> w(shift);
    // IMDCT output i = 0..35 reads DCT output 9 + i, 17 - i, 8 - i, i in its four quarters.
    #pragma GCC unroll 9
    for (int i = 0; i < 9; ++i) {
        out[32 * i] = clampSum(prev[i], w(c[9 + i], win[i]));
        out[32 * (9 + i)] = clampSum(prev[9 + i], w(c[17 - i], win[9 + i]));
        prev[i] = w(c[8 - i], win[18 + i]);
        prev[9 + i] = w(c[i], win[27 + i]);
    }
}

// Three 12-point IMDCTs over the interleaved windows of one subband, overlapped in the middle:
// window b covers positions 6 + 6b .. 17 + 6b of the 36.
template <bool kHigh>
void imdctShort(const int32_t* x, int shift, const std::int_fast32_t* win, int32_t* prev, int32_t* out) {
    int32_t z[36] = {};
    const Windowing<kHigh> w(shift);
    #pragma GCC unroll 3
    for (int b = 0; b < 3; ++b) {
        int32_t c[6];
        dct4x6(x + b, c);
        int32_t* y = z + 6 + 6 * b;
        #pragma GCC unroll 3
        for (int i = 0; i < 3; ++i) {
            y[i] += w(c[3 + i], win[i]);
            y[3 + i] += w(c[5 - i], win[3 + i]);
            y[6 + i] += w(c[2 - i], win[6 + i]);
            y[9 + i] += w(c[i], win[9 + i]);
        }
    }
    #pragma GCC unroll 9
    for (int i = 0; i < 18; ++i) {
        out[32 * i] = saturateSum(prev[i], z[i]);
        prev[i] = z[18 + i];
    }
}

}  // namespace

void hybridSynthesis(const GranuleInfo& g, int rateIndex, int32_t xr[576], int end,
                     int32_t overlap[576], int& tailBands, int32_t out[18 * 32]) {
    if (g.blockType == 2) {
        end = reorderShort(xr, rateIndex, g.mixed, end);
        if (g.mixed) antialias(xr, 2);
    } else {
        // Alias reduction spreads the last non-zero subband into the next one.
        const int bands = (end + 17) / 18 + 1;
        antialias(xr, bands < 32 ? bands : 32);
        end = bands * 18 < 576 ? bands * 18 : 576;
    }
    const int active = (end + 17) / 18;
    const Windows& win = windows();
    for (int sb = 0; sb < active; ++sb) {
        int32_t* prev = overlap + 18 * sb;
        const int shift = blockShift(xr + 18 * sb);
        const int odd = sb & 1;
        if (shift == kNoSignal) {
            // No input: the output is the previous tail alone.
            for (int i = 0; i < 18; ++i) out[32 * i + sb] = saturate(prev[i]), prev[i] = 0;
            continue;
        }
        int32_t x[18];
        scaleBlock(xr + 18 * sb, shift, x);
        const bool high = 27 + shift >= 32;
        if (g.blockType == 2 && !(g.mixed && sb < 2)) {
            const std::int_fast32_t* taps = win.shortWin[odd];
            high ? imdctShort<true>(x, shift, taps, prev, out + sb) : imdctShort<false>(x, shift, taps, prev, out + sb);
        } else {
            const std::int_fast32_t* taps = win.longWin[odd][g.mixed && sb < 2 ? 0 : g.blockType];
            high ? imdctLong<true>(x, shift, taps, prev, out + sb) : imdctLong<false>(x, shift, taps, prev, out + sb);
        }
    }
    // Above the input only tails remain, none above tailBands.
    for (int sb = active; sb < tailBands; ++sb) {
        int32_t* prev = overlap + 18 * sb;
        for (int i = 0; i < 18; ++i) out[32 * i + sb] = saturate(prev[i]), prev[i] = 0;
    }
    for (int sb = active > tailBands ? active : tailBands; sb < 32; ++sb)
        for (int i = 0; i < 18; ++i) out[32 * i + sb] = 0;
    tailBands = active;
}

}  // namespace mp3
