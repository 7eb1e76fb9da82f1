// Polyphase synthesis: a 32-point DCT per slot (Lee's recursive split) and the 512-tap window,
// with the window's sign and mirror symmetries folded into per-output tables.
#include <cstdint>
#include <cstring>

#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

// The unroll hints on short fixed-count loops matter: an -O2 build leaves them rolled and slow.

// 1/(2 cos((2k+1) pi / 2N)) for N = 32, 16, 8, 4, 2 (N/2 entries each), Q27.
constexpr int32_t kLee32[16] = {
    67189797, 67843164, 69182167, 71275330,
    74236348, 78240207, 83551089, 90571242,
    99929967, 112655602, 130535899, 156959571,
    199201203, 276190692, 457361460, 1367679739,
};
constexpr int32_t kLee16[8] = {
    67433575, 70128577, 76093940, 86814950,
    105784323, 142361749, 231182936, 684664578,
};
constexpr int32_t kLee8[4] = {
    68423604, 80711144, 120792764, 343988688,
};
constexpr int32_t kLee4[2] = {
    72638111, 175363913,
};
constexpr int32_t kLee2[1] = {
    94906266,
};

template <int N>
constexpr const int32_t* leeFactors() {
    if constexpr (N == 32) return kLee32;
    else if constexpr (N == 16) return kLee16;
    else if constexpr (N == 8) return kLee8;
    else if constexpr (N == 4) return kLee4;
    else return kLee2;
}

// The smallest s with a Q27 factor below 2^(26 + s): the factor in Q(32 - s) fits a signed word.
constexpr int leeShift(int32_t q27) {
    int s = 1;
    while (int64_t(q27) >= (int64_t(1) << (26 + s))) ++s;
    return s;
}

// x times a Q27 factor: the high word of one 32x32-bit product, shifted back up, which is a
// single multiply on a 32-bit machine; the low leeShift bits (at most 5 of Q22) are dropped.
inline int32_t mulLee(int32_t x, int32_t q27) {
    const int s = leeShift(q27);
    const int32_t hi = int32_t((int64_t(x) * (q27 << (5 - s))) >> 32);
    return int32_t(uint32_t(hi) << s);
}

// Where a DCT stage puts its outputs: an array, or (the last stage) both copies of each output's
// history, with no array in between.
struct ToArray {
    int32_t* x;
    void operator()(int j, int32_t v) const { x[j] = v; }
};
struct ToHistory {
    int32_t (*h)[16];
    int at;
    void operator()(int j, int32_t v) const { h[j][at] = h[j][at + 8] = v; }
};

// out(j, sum_k in[k] cos(j (2k+1) pi / 2N)) for each j; out may write over in. Inputs within
// kSampleLimit keep every intermediate inside 32 bits (worst-case gain below 51).
template <int N, typename Out>
inline void dct2(const int32_t* in, Out out) {
    if constexpr (N == 2) {
        const int32_t a = in[0], b = in[1];
        out(0, a + b);
        out(1, mulLee(a - b, kLee2[0]));
    } else {
        constexpr const int32_t* f = leeFactors<N>();
        int32_t g[N / 2], h[N / 2];
        #pragma GCC unroll 16
        for (int k = 0; k < N / 2; ++k) {
            const int32_t a = in[k], b = in[N - 1 - k];
            g[k] = a + b;
            h[k] = mulLee(a - b, f[k]);
        }
        dct2<N / 2>(g, ToArray{g});
        dct2<N / 2>(h, ToArray{h});
        #pragma GCC unroll 16
        for (int j = 0; j < N / 2 - 1; ++j) {
            out(2 * j, g[j]);
            out(2 * j + 1, h[j] + h[j + 1]);
        }
        out(N - 2, g[N / 2 - 1]);
        out(N - 1, h[N / 2 - 1]);
    }
}

// Tap i of the window, Q16 scaled up to Q25: times samples Q22 that puts the 16-bit output in
// the high word of the sum, which a 32-bit machine has without a 64-bit shift.
int32_t windowAt(int i) {
    const int32_t q25 = kSynthWindowHalf[i <= 256 ? i : 512 - i] * 512;
    if (i <= 256) return q25;
    return (512 - i) % 64 == 0 ? q25 : -q25;
}

// Output j (1..15) windows the newest-first history e of DCT output 16 + j over the slots of
// the current slot's parity and o of DCT output 16 - j over the others; output 32 - j reads the
// same e and o. Mirrored, the window's taps make the pair the real and imaginary parts of
// sum_m (c[m] + i d[m]) (e[m] + i o[7 - m]), c and d the e-taps of j and of 32 - j. Outputs 0
// and 16 go tap by tap. Four products a term and taps c, d and -d in reading order take fewer
// instructions on a 32-bit ARM, whose multiply-accumulate is one, than three products and sums.
struct WindowTables {
    int32_t even0[8], odd0[8], odd16[8];
    int32_t pair[16][8][3];  // by j, row 0 unused
    WindowTables() {
        for (int m = 0; m < 8; ++m) {
            even0[m] = windowAt(64 * m);
            odd0[m] = -windowAt(64 * m + 32);
            odd16[m] = -windowAt(64 * m + 48);
        }
        for (int j = 1; j < 16; ++j)
            for (int m = 0; m < 8; ++m) {
                const int32_t cm = windowAt(64 * m + j), dm = -windowAt(64 * m + 32 - j);
                pair[j][m][0] = cm;
                pair[j][m][1] = dm;
                pair[j][m][2] = -dm;
            }
    }
};

const WindowTables& windowTables() {
    static const WindowTables t;
    return t;
}

// The rounding half of the output step.
constexpr int64_t kHalf = int64_t(1) << 31;

// acc already holds the rounding half. The sums stay below 2^58, so the high word holds the
// output, clamped there.
inline int16_t roundedToPcm(int64_t acc) {
    const int32_t v = int32_t(acc >> 32);
    if (uint32_t(v + 32768) > 65535u) return int16_t(v < 0 ? -32768 : 32767);
    return int16_t(v);
}

inline int16_t toPcm(int64_t acc) { return roundedToPcm(acc + kHalf); }

inline int64_t dot8(const int32_t* w, const int32_t* h) {
    int64_t s = 0;
    #pragma GCC unroll 8
    for (int m = 0; m < 8; ++m) s += int64_t(w[m]) * h[m];
    return s;
}

}  // namespace

void Synthesis::reset() {
    std::memset(history_, 0, sizeof history_);
    pos_[0] = pos_[1] = 0;
    parity_ = 0;
}

void Synthesis::run(const int32_t in[18 * 32], int16_t* pcm, int stride) {
    const WindowTables& wt = windowTables();
    for (int slot = 0; slot < 18; ++slot, pcm += 32 * stride) {
        const int p = parity_ ^= 1;
        const int pe = pos_[p] = (pos_[p] + 7) & 7, po = pos_[p ^ 1];
        dct2<32>(in + 32 * slot, ToHistory{history_[p], pe});
        const int32_t(*same)[16] = history_[p];
        const int32_t(*other)[16] = history_[p ^ 1];
        pcm[0] = toPcm(dot8(wt.even0, same[16] + pe) + dot8(wt.odd0, other[16] + po));
        pcm[16 * stride] = toPcm(dot8(wt.odd16, other[0] + po));
        const int32_t* t = wt.pair[1][0];
        for (int j = 1; j < 16; ++j) {
            const int32_t* e = same[16 + j] + pe;
            const int32_t* o = other[16 - j] + po;
            int64_t re = kHalf, im = kHalf;
            #pragma GCC unroll 8
            for (int m = 0; m < 8; ++m, t += 3) {
                re += int64_t(t[0]) * e[m];
                im += int64_t(t[1]) * e[m];
                im += int64_t(t[0]) * o[7 - m];
                re += int64_t(t[2]) * o[7 - m];
            }
            // One test for the pair, as both are nearly always in range.
            const int32_t r = int32_t(re >> 32), i = int32_t(im >> 32);
            if ((uint32_t(r + 32768) | uint32_t(i + 32768)) <= 65535u) {
                pcm[j * stride] = int16_t(r);
                pcm[(32 - j) * stride] = int16_t(i);
            } else {
                pcm[j * stride] = roundedToPcm(re);
                pcm[(32 - j) * stride] = roundedToPcm(im);
            }
        }
    }
}

}  // namespace mp3
