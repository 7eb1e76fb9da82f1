// Layer III audio decoding of whole frames: reservoir, spectrum, stereo, hybrid filter bank and
// polyphase synthesis, all in fixed point.
#pragma once

#include <cstdint>

#include "runtime/core/mp3/mp3_bits.h"
#include "runtime/core/mp3/mp3_frame.h"

namespace mp3 {

// Spectral and subband samples: 1.0 (full scale) is 1 << kFrac.
constexpr int kFrac = 22;
// Saturation bound of spectral and subband samples: keeps every later sum inside 32 bits.
constexpr int32_t kSampleLimit = (1 << 25) - 1;

inline int32_t saturate(int64_t v) {
    v = v < kSampleLimit ? v : kSampleLimit;
    return int32_t(v > -kSampleLimit ? v : -kSampleLimit);
}
// One unsigned test lets the usual value through.
inline int32_t saturate(int32_t v) {
    if (uint32_t(v) + uint32_t(kSampleLimit) <= 2u * uint32_t(kSampleLimit)) return v;
    return v < 0 ? -kSampleLimit : kSampleLimit;
}
// saturate(int64_t(a) + b) in 32-bit arithmetic: a sum that overflows is far outside the limit.
inline int32_t saturateSum(int32_t a, int32_t b) {
    int32_t v;
    if (__builtin_add_overflow(a, b, &v)) return a < 0 ? -kSampleLimit : kSampleLimit;
    return saturate(v);
}
// a * b >> (32 - up): the high word of one 32x32-bit product shifted up, a single multiply on a
// 32-bit machine, the lowest up bits dropped.
template <int up>
inline int32_t mulHigh(int32_t a, int32_t b) {
    return int32_t(uint32_t(int32_t((int64_t(a) * b) >> 32)) << up);
}
// a * b with b in Q31.
inline int32_t mulQ31(int32_t a, int32_t b) { return mulHigh<1>(a, b); }

struct ScaleFactors {
    uint8_t l[22] = {};     // long bands; 21 is never transmitted
    uint8_t s[13][3] = {};  // short bands by window; 12 is never transmitted
    // Largest value each band's field can hold: the "no intensity" position of MPEG-2.
    uint8_t lMax[22] = {};
    uint8_t sMax[13] = {};
};

// Reads the scale factors of one granule and channel (part 2 of its main data).
void readScalefactorsMpeg1(BitReader& br, const GranuleInfo& g, int scfsi, int gr, ScaleFactors& sf);
// MPEG-2 scheme; sets g.preflag. intensityRight: the right channel of an intensity-stereo frame.
void readScalefactorsLsf(BitReader& br, GranuleInfo& g, bool intensityRight, ScaleFactors& sf);

// Quantised values (magnitudes at most 8206, as Huffman decoding gives) to spectral samples;
// lines from end on are zero.
void requantize(const int32_t in[576], int end, const GranuleInfo& g, const ScaleFactors& sf,
                int rateIndex, int32_t xr[576]);

struct StereoInput {
    const FrameHeader* header;
    const GranuleInfo* right;       // granule info of channel 1
    const ScaleFactors* rightSf;
};
// Mid/side and intensity stereo on both channels; updates the non-zero ends.
void applyStereo(const StereoInput& in, int32_t left[576], int32_t right[576], int end[2]);

// Reorder, alias reduction, IMDCT with overlap and frequency inversion: spectrum to 18 time slots
// of 32 subband samples (out[slot * 32 + subband]). tailBands: the subbands whose overlap may
// not be zero, 32 when not known; updated for the next granule.
void hybridSynthesis(const GranuleInfo& g, int rateIndex, int32_t xr[576], int end,
                     int32_t overlap[576], int& tailBands, int32_t out[18 * 32]);

// Polyphase synthesis filter bank of one channel.
class Synthesis {
public:
    void reset();
    // 18 slots of 32 subband samples to 576 PCM samples written at pcm[i * stride].
    void run(const int32_t in[18 * 32], int16_t* pcm, int stride);

private:
    // Per slot parity and DCT output: its last 8 values, newest first from pos_[parity], stored
    // twice so that every read is contiguous.
    int32_t history_[2][32][16] = {};
    int pos_[2] = {};
    int parity_ = 0;
};

// Pow(n, 4/3) * 2^13 for the magnitudes of quantised values.
const uint32_t* pow43Table();

// The audio decoder of a stream; frames go in, interleaved PCM comes out.
class Layer3Decoder {
public:
    Layer3Decoder() { reset(); }
    void reset();
    // Decodes one whole frame into samplesPerFrame * channels samples. A frame whose main data
    // is not all there (missing reservoir, corrupt lengths) gives silence and returns false.
    bool decodeFrame(const FrameHeader& h, const uint8_t* frame, int16_t* pcm);

private:
    static constexpr int kReservoirSize = 4096;
    bool decodeGranule(const FrameHeader& h, SideInfo& si, int gr, BitReader& br, size_t& bitPos,
                       int16_t* pcm);

    uint8_t reservoir_[kReservoirSize + kBitPadding] = {};
    int reservoirLen_ = 0;
    ScaleFactors sf_[2];
    int32_t quant_[576] = {};
    int32_t xr_[2][576] = {};
    int32_t overlap_[2][576] = {};
    int tailBands_[2] = {};
    int32_t subband_[18 * 32] = {};
    Synthesis synth_[2];
};

}  // namespace mp3
