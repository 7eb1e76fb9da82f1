// The hybrid filter bank: short-block reordering, alias reduction, IMDCT with windowing and
// overlap-add, and frequency inversion, giving 18 slots of 32 subband samples.
#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

// The unroll hints on short fixed-count loops matter: an -O2 build leaves them rolled and slow.

void reorderShort(int32_t xr[576], int rateIndex, bool mixed) {
    const int16_t* sbands = kSfbShort[rateIndex];
    int32_t tmp[576];
    const int first = mixed ? 3 : 0;
    const int base = 3 * sbands[first];
    for (int sfb = first; sfb < 13; ++sfb) {
        const int start = 3 * sbands[sfb];
        const int width = sbands[sfb + 1] - sbands[sfb];
        #pragma GCC unroll 9
        for (int w = 0; w < 3; ++w)
            for (int j = 0; j < width; ++j) tmp[start + 3 * j + w] = xr[start + w * width + j];
    }
    std::memcpy(xr + base, tmp + base, sizeof(int32_t) * size_t(576 - base));
}

void antialias(int32_t xr[576], int bounds) {
    for (int sb = 1; sb < bounds; ++sb) {
        int32_t* a = xr + 18 * sb - 1;
        int32_t* b = xr + 18 * sb;
        #pragma GCC unroll 9
        for (int i = 0; i < 8; ++i) {
            const int64_t u = a[-i], d = b[i];
            a[-i] = int32_t((u * kAliasCs[i] - d * kAliasCa[i]) >> 31);
            b[i] = int32_t((d * kAliasCs[i] + u * kAliasCa[i]) >> 31);
        }
    }
}

struct Cplx {
    int32_t re, im;
};

// a * (c - i s), coefficients Q31, result scaled by 2^-shift more and rounded.
inline Cplx rotate(Cplx a, const int32_t cs[2], int shift) {
    const int64_t c = cs[0], s = cs[1], half = int64_t(1) << (30 + shift);
    return {int32_t((a.re * c + a.im * s + half) >> (31 + shift)),
            int32_t((a.im * c - a.re * s + half) >> (31 + shift))};
}

// In place 3-point DFT (exponent sign -) of p[0], p[stride], p[2 * stride].
inline void dft3(Cplx* p, int stride) {
    const Cplx a = p[0], b = p[stride], c = p[2 * stride];
    const int32_t sr = b.re + c.re, si = b.im + c.im;
    const int32_t dr = mulQ31(b.re - c.re, kSqrt3Half), di = mulQ31(b.im - c.im, kSqrt3Half);
    const int32_t mr = a.re - (sr >> 1), mi = a.im - (si >> 1);
    p[0] = {a.re + sr, a.im + si};
    p[stride] = {mr + di, mi - dr};
    p[2 * stride] = {mr - di, mi + dr};
}

// 18-point DCT-IV, y[i] = sum x[k] cos(pi/72 (2i+1)(2k+1)), through a 9-point complex FFT (3 x 3).
// The inputs are scaled to use the bits the FFT's sums leave free (block floating point), and
// halved on the way in.
void dct4x18(const int32_t* x, int32_t* y) {
    uint32_t peak = 0;
    #pragma GCC unroll 9
    for (int n = 0; n < 18; ++n) peak |= uint32_t(x[n] < 0 ? -x[n] : x[n]);
    const int up = peak ? std::max(0, 26 - int(std::bit_width(peak))) : 0;
    Cplx t[9];
    #pragma GCC unroll 9
    for (int n = 0; n < 9; ++n)
        t[n] = rotate({int32_t(uint32_t(x[2 * n]) << up), int32_t(uint32_t(x[17 - 2 * n]) << up)}, kImdctPre[n], 1);
    // t[3a + b]: DFTs over a, twiddles W^(b c), DFTs over b; result index c + 3d sits at 3c + d.
    #pragma GCC unroll 9
    for (int b = 0; b < 3; ++b) dft3(t + b, 3);
    t[4] = rotate(t[4], kFft9Twiddle[0], 0);
    t[5] = rotate(t[5], kFft9Twiddle[1], 0);
    t[7] = rotate(t[7], kFft9Twiddle[1], 0);
    t[8] = rotate(t[8], kFft9Twiddle[2], 0);
    #pragma GCC unroll 9
    for (int c = 0; c < 3; ++c) dft3(t + 3 * c, 1);
    #pragma GCC unroll 9
    for (int c = 0; c < 3; ++c)
        #pragma GCC unroll 9
        for (int d = 0; d < 3; ++d) {
            const int k = c + 3 * d;
            const Cplx u = rotate(t[3 * c + d], kImdctPost[k], up - 1);
            y[2 * k] = u.re;
            y[17 - 2 * k] = -u.im;
        }
}

// 36-point IMDCT of one subband, windowed, overlapped with the previous granule's tail.
void imdctLong(const int32_t* x, const int32_t* win, int32_t* prev, int32_t* out) {
    int32_t c[18];
    dct4x18(x, c);
    // IMDCT output z[i], i = 0..35, from the DCT-IV (the n/2 offset folds it).
    #pragma GCC unroll 9
    for (int i = 0; i < 9; ++i) {
        out[i] = saturate(int64_t(prev[i]) + mulQ31(c[9 + i], win[i]));
        out[9 + i] = saturate(int64_t(prev[9 + i]) - mulQ31(c[17 - i], win[9 + i]));
    }
    #pragma GCC unroll 9
    for (int i = 0; i < 9; ++i) {
        prev[i] = saturate(-int64_t(mulQ31(c[8 - i], win[18 + i])));
        prev[9 + i] = saturate(-int64_t(mulQ31(c[i], win[27 + i])));
    }
}

// 12-point IMDCT of one short window.
void imdct12(const int32_t* x, int32_t* z) {
    int32_t c[6];
    #pragma GCC unroll 9
    for (int i = 0; i < 6; ++i) {
        int64_t s = 0;
        #pragma GCC unroll 9
        for (int k = 0; k < 6; ++k) s += int64_t(x[3 * k]) * kDct6[6 * i + k];
        c[i] = int32_t(s >> 31);
    }
    #pragma GCC unroll 9
    for (int i = 0; i < 3; ++i) {
        z[i] = mulQ31(c[3 + i], kWindowShort[i]);
        z[3 + i] = -mulQ31(c[5 - i], kWindowShort[3 + i]);
        z[6 + i] = -mulQ31(c[2 - i], kWindowShort[6 + i]);
        z[9 + i] = -mulQ31(c[i], kWindowShort[9 + i]);
    }
}

void imdctShort(const int32_t* x, int32_t* prev, int32_t* out) {
    int32_t z[36] = {};
    #pragma GCC unroll 9
    for (int w = 0; w < 3; ++w) {
        int32_t y[12];
        imdct12(x + w, y);
        #pragma GCC unroll 9
        for (int i = 0; i < 12; ++i) z[6 + 6 * w + i] += y[i];
    }
    #pragma GCC unroll 9
    for (int i = 0; i < 18; ++i) {
        out[i] = saturate(int64_t(prev[i]) + z[i]);
        prev[i] = saturate(z[18 + i]);
    }
}

}  // namespace

void hybridSynthesis(const GranuleInfo& g, int rateIndex, int32_t xr[576], int end,
                     int32_t overlap[576], int32_t out[18 * 32]) {
    if (g.blockType == 2) {
        reorderShort(xr, rateIndex, g.mixed);
        end = 576;
        if (g.mixed) antialias(xr, 2);
    } else {
        const int bands = (end + 17) / 18 + 1;
        antialias(xr, bands < 32 ? bands : 32);
        end = bands * 18 < 576 ? bands * 18 : 576;
    }
    const int active = (end + 17) / 18;
    for (int sb = 0; sb < 32; ++sb) {
        int32_t res[18];
        int32_t* prev = overlap + 18 * sb;
        if (sb >= active) {
            for (int i = 0; i < 18; ++i) res[i] = prev[i], prev[i] = 0;
        } else if (g.blockType == 2 && !(g.mixed && sb < 2)) {
            imdctShort(xr + 18 * sb, prev, res);
        } else {
            const int type = g.mixed && sb < 2 ? 0 : g.blockType;
            imdctLong(xr + 18 * sb, kWindowLong[type], prev, res);
        }
        if (sb & 1)
            for (int i = 1; i < 18; i += 2) res[i] = -res[i];
        for (int i = 0; i < 18; ++i) out[i * 32 + sb] = res[i];
    }
}

}  // namespace mp3
