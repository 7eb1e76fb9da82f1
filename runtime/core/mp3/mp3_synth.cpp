// Polyphase synthesis: a 32-point DCT per slot (Lee's recursive split) and the 512-tap window,
// with the window's sign and index symmetries folded into per-output tables.
#include <cstring>

#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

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
void dct2(int32_t* x) {
    if constexpr (N == 1) {
        (void)x;
    } else {
        const int32_t* f = leeFactors<N>();
        int32_t g[N / 2], h[N / 2];
        for (int k = 0; k < N / 2; ++k) {
            const int32_t a = x[k], b = x[N - 1 - k];
            g[k] = a + b;
            h[k] = int32_t((int64_t(a - b) * f[k]) >> 27);
        }
        dct2<N / 2>(g);
        dct2<N / 2>(h);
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

// For output j and tap m: coefficients and DCT indices of the even (newer) and odd vectors.
struct WindowTables {
    int32_t even[8][32];
    int32_t odd[8][32];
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
                even[m][j] = se * windowAt(64 * m + j);
                odd[m][j] = -windowAt(64 * m + 32 + j);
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

}  // namespace

void Synthesis::reset() {
    std::memset(ring_, 0, sizeof ring_);
    pos_ = 0;
}

void Synthesis::run(const int32_t in[18 * 32], int16_t* pcm, int stride) {
    const WindowTables& wt = windowTables();
    for (int slot = 0; slot < 18; ++slot) {
        pos_ = (pos_ + 1) & 15;
        int32_t* a = ring_[pos_];
        std::memcpy(a, in + 32 * slot, sizeof(int32_t) * 32);
        dct2<32>(a);
        for (int j = 0; j < 32; ++j) {
            int64_t acc = 0;
            for (int m = 0; m < 8; ++m) {
                acc += int64_t(wt.even[m][j]) * ring_[(pos_ - 2 * m) & 15][wt.evenIndex[j]];
                acc += int64_t(wt.odd[m][j]) * ring_[(pos_ - 2 * m - 1) & 15][wt.oddIndex[j]];
            }
            pcm[(slot * 32 + j) * stride] = toPcm(acc);
        }
    }
}

}  // namespace mp3
