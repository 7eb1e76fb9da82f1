// Polyphase synthesis: a 32-point DCT per slot (Lee's recursive split) and the 512-tap window,
// with the window's sign and index symmetries folded into per-output tables.
#include <cstring>

#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

// The unroll hints on short fixed-count loops matter: an -O2 build leaves them rolled and slow.

template <int N>
const int32_t* leeFactors() {
    if constexpr (N == 32) return kLee32;
    else if constexpr (N == 16) return kLee16;
    else if constexpr (N == 8) return kLee8;
    else if constexpr (N == 4) return kLee4;
    else return kLee2;
}

// In place: x[j] becomes sum_k x[k] cos(j (2k+1) pi / 2N). Inputs within kSampleLimit keep every
// intermediate inside 32 bits (worst-case gain below 51).
template <int N>
inline void dct2(int32_t* x) {
    if constexpr (N == 2) {
        const int32_t a = x[0], b = x[1];
        x[0] = a + b;
        x[1] = int32_t((int64_t(a - b) * kLee2[0]) >> 27);
    } else {
        const int32_t* f = leeFactors<N>();
        int32_t g[N / 2], h[N / 2];
        #pragma GCC unroll 16
        for (int k = 0; k < N / 2; ++k) {
            const int32_t a = x[k], b = x[N - 1 - k];
            g[k] = a + b;
            h[k] = int32_t((int64_t(a - b) * f[k]) >> 27);
        }
        dct2<N / 2>(g);
        dct2<N / 2>(h);
        #pragma GCC unroll 16
        for (int j = 0; j < N / 2 - 1; ++j) {
            x[2 * j] = g[j];
            x[2 * j + 1] = h[j] + h[j + 1];
        }
        x[N - 2] = g[N / 2 - 1];
        x[N - 1] = h[N / 2 - 1];
    }
}

int32_t windowAt(int i) {
    if (i <= 256) return kSynthWindowHalf[i];
    const int m = 512 - i;
    return m % 64 == 0 ? kSynthWindowHalf[m] : -kSynthWindowHalf[m];
}

// For output j: the window taps that meet the even (newer) and odd history vectors, signs folded
// in, and which DCT output each reads. Outputs j and 32 - j read the same two DCT outputs.
struct WindowTables {
    int32_t even[32][8];
    int32_t odd[32][8];
    uint8_t evenIndex[32];
    uint8_t oddIndex[32];
    WindowTables() {
        for (int j = 0; j < 32; ++j) {
            int se = 1;
            if (j < 16) evenIndex[j] = uint8_t(16 + j);
            else if (j == 16) evenIndex[j] = 0, se = 0;
            else evenIndex[j] = uint8_t(48 - j), se = -1;
            oddIndex[j] = uint8_t(j < 16 ? 16 - j : j - 16);
            for (int m = 0; m < 8; ++m) {
                even[j][m] = se * windowAt(64 * m + j);
                odd[j][m] = -windowAt(64 * m + 32 + j);
            }
        }
    }
};

const WindowTables& windowTables() {
    static const WindowTables t;
    return t;
}

inline int16_t toPcm(int64_t acc) {
    // Window Q16 times samples Q22: drop 23 bits for 16-bit output.
    const int64_t v = (acc + (int64_t(1) << 22)) >> 23;
    return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

// Eight taps over every other history value.
inline int64_t dot8(const int32_t* w, const int32_t* h) {
    const int64_t a = int64_t(w[0]) * h[0] + int64_t(w[1]) * h[2] + int64_t(w[2]) * h[4] + int64_t(w[3]) * h[6];
    const int64_t b = int64_t(w[4]) * h[8] + int64_t(w[5]) * h[10] + int64_t(w[6]) * h[12] + int64_t(w[7]) * h[14];
    return a + b;
}

// One output from its eight even taps over e and eight odd taps over o (64-bit products).
inline int64_t dot16(const int32_t* we, const int32_t* wo, const int64_t* e, const int64_t* o) {
    const int64_t a = we[0] * e[0] + we[1] * e[1] + we[2] * e[2] + we[3] * e[3];
    const int64_t b = we[4] * e[4] + we[5] * e[5] + we[6] * e[6] + we[7] * e[7];
    const int64_t c = wo[0] * o[0] + wo[1] * o[1] + wo[2] * o[2] + wo[3] * o[3];
    const int64_t d = wo[4] * o[4] + wo[5] * o[5] + wo[6] * o[6] + wo[7] * o[7];
    return (a + b) + (c + d);
}

}  // namespace

void Synthesis::reset() {
    std::memset(history_, 0, sizeof history_);
    pos_ = 0;
}

void Synthesis::run(const int32_t in[18 * 32], int16_t* pcm, int stride) {
    const WindowTables& wt = windowTables();
    for (int slot = 0; slot < 18; ++slot, pcm += 32 * stride) {
        int32_t a[32];
        std::memcpy(a, in + 32 * slot, sizeof a);
        dct2<32>(a);
        // Each DCT output keeps its last 16 values twice over, newest first from pos_.
        pos_ = (pos_ + 15) & 15;
        for (int k = 0; k < 32; ++k) history_[k][pos_] = history_[k][pos_ + 16] = a[k];
        const int32_t* h0 = &history_[16][pos_];
        const int32_t* h16 = &history_[0][pos_ + 1];
        pcm[0] = toPcm(dot8(wt.even[0], h0) + dot8(wt.odd[0], h0 + 1));
        pcm[16 * stride] = toPcm(dot8(wt.odd[16], h16));
        for (int j = 1; j < 16; ++j) {
            const int32_t* he = &history_[16 + j][pos_];
            const int32_t* ho = &history_[16 - j][pos_ + 1];
            const int64_t e[8] = {he[0], he[2], he[4], he[6], he[8], he[10], he[12], he[14]};
            const int64_t o[8] = {ho[0], ho[2], ho[4], ho[6], ho[8], ho[10], ho[12], ho[14]};
            pcm[j * stride] = toPcm(dot16(wt.even[j], wt.odd[j], e, o));
            pcm[(32 - j) * stride] = toPcm(dot16(wt.even[32 - j], wt.odd[32 - j], e, o));
        }
    }
}

}  // namespace mp3
