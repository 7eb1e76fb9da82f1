// Scale factors of a granule: the MPEG-1 scheme with its reuse across granules, and the MPEG-2
// scheme with its own partitions for the intensity-stereo channel.
#include <cstring>

#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {

// Granule 1 depends on sf still holding granule 0's values, because a long-block group whose scfsi
// bit is set is not read and keeps them. sfCompress picks slen1 for the lower bands and slen2 for
// the upper ones.
void readScalefactorsMpeg1(BitReader& br, const GranuleInfo& g, int scfsi, int gr, ScaleFactors& sf) {
    const unsigned slen1 = kSlen[0][g.sfCompress];
    const unsigned slen2 = kSlen[1][g.sfCompress];
    if (g.blockType == 2) {
        int sfb = 0;
        if (g.mixed) {
            for (; sfb < 8; ++sfb) sf.l[sfb] = uint8_t(br.read(slen1));
            // The long part's eight bands are read first, and the short bands then continue from
            // band 3.
            sfb = 3;
        }
        for (; sfb < 12; ++sfb)
            for (int w = 0; w < 3; ++w) sf.s[sfb][w] = uint8_t(br.read(sfb < 6 ? slen1 : slen2));
        // Short band 12 and long band 21 carry no bits, so they are zeroed.
        for (int w = 0; w < 3; ++w) sf.s[12][w] = 0;
        return;
    }
    static const int kGroupStart[5] = {0, 6, 11, 16, 21};
    for (int k = 0; k < 4; ++k) {
        // Group 0 is the top bit of the four: scfsi 0b1010 keeps groups 0 and 2 (bands 0-5 and
        // 11-15) from granule 0.
        if (gr == 1 && ((scfsi >> (3 - k)) & 1)) continue;
        const unsigned bits = k < 2 ? slen1 : slen2;
        for (int sfb = kGroupStart[k]; sfb < kGroupStart[k + 1]; ++sfb) sf.l[sfb] = uint8_t(br.read(bits));
    }
    sf.l[21] = 0;
}

namespace {

// Holds the bit widths of up to four partitions, the kLsfBandCount row their band counts come
// from, and whether pretab applies.
struct LsfLayout {
    unsigned slen[4] = {};
    int table = 0;
    bool preflag = false;
};

// Splits sfCompress into partition widths, and a partition left unset stays at 0 bits. For the
// intensity channel the low bit is dropped here: c = 100 gives widths 2, 4, 4 on table 3.
// Otherwise sfc = 300 gives widths 3, 3, 3, 0 on table 0.
LsfLayout lsfLayout(int sfc, bool intensityRight) {
    LsfLayout o;
    if (intensityRight) {
        const int c = sfc >> 1;
        if (c < 180) {
            o.slen[0] = unsigned(c / 36), o.slen[1] = unsigned((c % 36) / 6), o.slen[2] = unsigned(c % 6);
            o.table = 3;
        } else if (c < 244) {
            const int d = c - 180;
            o.slen[0] = unsigned((d & 63) >> 4), o.slen[1] = unsigned((d & 15) >> 2), o.slen[2] = unsigned(d & 3);
            o.table = 4;
        } else {
            const int d = c - 244;
            o.slen[0] = unsigned(d / 3), o.slen[1] = unsigned(d % 3);
            o.table = 5;
        }
        return o;
    }
    if (sfc < 400) {
        o.slen[0] = unsigned((sfc >> 4) / 5), o.slen[1] = unsigned((sfc >> 4) % 5);
        o.slen[2] = unsigned((sfc & 15) >> 2), o.slen[3] = unsigned(sfc & 3);
    } else if (sfc < 500) {
        const int d = sfc - 400;
        o.slen[0] = unsigned((d >> 2) / 5), o.slen[1] = unsigned((d >> 2) % 5), o.slen[2] = unsigned(d & 3);
        o.table = 1;
    } else {
        const int d = sfc - 500;
        o.slen[0] = unsigned(d / 3), o.slen[1] = unsigned(d % 3);
        o.table = 2;
        o.preflag = true;
    }
    return o;
}

}  // namespace

// Values are read in partition order and then spread over the bands. Each band also gets the
// largest value its width can hold, which stereo decoding treats as no intensity position. sf is
// zeroed first, so bands left unset read 0.
void readScalefactorsLsf(BitReader& br, GranuleInfo& g, bool intensityRight, ScaleFactors& sf) {
    const LsfLayout lay = lsfLayout(g.sfCompress, intensityRight);
    g.preflag = lay.preflag;
    const int block = g.blockType == 2 ? (g.mixed ? 2 : 1) : 0;
    const uint8_t* counts = kLsfBandCount[lay.table][block];
    uint8_t value[40] = {}, maxv[40] = {};
    int n = 0;
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i < counts[p]; ++i, ++n) {
            const unsigned bits = lay.slen[p];
            value[n] = uint8_t(br.read(bits));
            maxv[n] = uint8_t((1u << bits) - 1);
        }
    }
    sf = ScaleFactors{};
    if (block == 0) {
        for (int sfb = 0; sfb < 21; ++sfb) sf.l[sfb] = value[sfb], sf.lMax[sfb] = maxv[sfb];
        sf.lMax[21] = sf.lMax[20];
        return;
    }
    int k = 0;
    int sfb = 0;
    if (block == 2) {
        for (; k < 6; ++k) sf.l[k] = value[k], sf.lMax[k] = maxv[k];
        sfb = 3;
    }
    for (; sfb < 12; ++sfb) {
        for (int w = 0; w < 3; ++w, ++k) sf.s[sfb][w] = value[k];
        // The band's maximum comes from the width of its last window's value.
        sf.sMax[sfb] = maxv[k - 1];
    }
    sf.sMax[12] = sf.sMax[11];
}

}  // namespace mp3
