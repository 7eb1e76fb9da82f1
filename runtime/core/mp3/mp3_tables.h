// Constant tables of the Layer III decoder: the standard's band and code tables and our
// fixed-point coefficients.
#pragma once

#include <cstdint>

namespace mp3 {

// Sample-rate index: 0..2 MPEG-1 (44.1, 48, 32 kHz), 3..5 MPEG-2 (22.05, 24, 16 kHz),
// 6..8 MPEG-2.5 (11.025, 12, 8 kHz).
extern const int kSampleRates[9];
extern const int16_t kSfbLong[9][23];   // start line of each long band, 576 at the end
extern const int16_t kSfbShort[9][14];  // start line of each short band (one window), 192 at the end

extern const uint8_t kPretab[22];
extern const uint8_t kSlen[2][16];          // MPEG-1 scalefac_compress -> slen1, slen2
extern const uint8_t kLsfBandCount[6][3][4];  // MPEG-2 bands per partition: long, short, mixed

struct HuffSource {
    const uint16_t* codes;
    const uint8_t* lens;
    int dim;  // values per axis; 0 for the quadruple tables 32 and 33
    int linbits;
};
extern const HuffSource kHuffSource[34];

extern const int32_t kSynthWindowHalf[257];

extern const int32_t kQuarterPow[4];
extern const int32_t kAliasCs[8];
extern const int32_t kAliasCa[8];
extern const int32_t kDct9Even[3];
extern const int32_t kDct9Odd[3];
extern const int32_t kSqrt3Half;
extern const int32_t kImdctOdd9[9];
extern const int32_t kImdctOdd3[3];
extern const int32_t kImdctWindowLong[4][36];
extern const int32_t kImdctWindowShort[12];
extern const int32_t kIsLeft[7];
extern const int32_t kIsRight[7];
extern const int32_t kIsLsf[2][32];
extern const int32_t kInvSqrt2;

}  // namespace mp3
