// Joint stereo: mid/side and intensity stereo, band by band on the unreordered spectrum.
#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

// The two spectra a band pass rewrites in place, with the header's mid/side and LSF flags.
// lsfScale picks the kIsLsf row.
struct Bands {
    int32_t* l;
    int32_t* r;
    bool ms;
    bool lsf;
    int lsfScale;
};

// Mid/side decoding gives left = (m + s)/sqrt2 and right = (m - s)/sqrt2. Without mid/side, both
// lines stay as they are.
void plainBand(const Bands& b, int from, int to) {
    if (!b.ms) return;
    for (int i = from; i < to; ++i) {
        const int32_t m = b.l[i], s = b.r[i];
        if ((m | s) == 0) continue;  // common in music, and cheaper to pass over on the handheld
        b.l[i] = mulQ31(m + s, kInvSqrt2);
        b.r[i] = mulQ31(m - s, kInvSqrt2);
    }
}

// pos: the band's intensity position; maxPos: the value that means "no intensity here" (MPEG-1
// positions run to 6 only, larger fields mean none as well).
void intensityBand(const Bands& b, int from, int to, int pos, int maxPos) {
    if (pos >= maxPos) {
        plainBand(b, from, to);
        return;
    }
    // 0x7FFFFFFF marks a side that copies the left value unscaled. In LSF only one side is scaled:
    // left for odd positions, using entry (pos + 1)/2, and right for even ones, using entry pos/2.
    // So pos 3 scales left by entry 2.
    int32_t kl = 0x7FFFFFFF, kr = 0x7FFFFFFF;
    if (!b.lsf) {
        kl = kIsLeft[pos];
        kr = kIsRight[pos];
    } else if (pos & 1) {
        kl = kIsLsf[b.lsfScale][(pos + 1) >> 1];
    } else {
        kr = kIsLsf[b.lsfScale][pos >> 1];
    }
    for (int i = from; i < to; ++i) {
        const int32_t v = b.l[i];
        b.l[i] = kl == 0x7FFFFFFF ? v : mulQ31(v, kl);
        b.r[i] = kr == 0x7FFFFFFF ? v : mulQ31(v, kr);
    }
}

// Returns -1 when every line before end is zero.
int lastNonZero(const int32_t* r, int end) {
    int i = end - 1;
    while (i >= 0 && r[i] == 0) --i;
    return i;
}

// Bands are clipped at upTo. A band starting at or below lastNz still holds right-channel data and
// is decoded plainly. Later bands take intensity, and band 21 reuses band 20's position.
void intensityLong(const Bands& b, const ScaleFactors& sf, const int16_t* lbands, int lastNz, int upTo) {
    for (int sfb = 0; sfb < 22 && lbands[sfb] < upTo; ++sfb) {
        const int from = lbands[sfb], to = lbands[sfb + 1] < upTo ? lbands[sfb + 1] : upTo;
        if (from <= lastNz) {
            plainBand(b, from, to);
            continue;
        }
        const int k = sfb < 21 ? sfb : 20;
        intensityBand(b, from, to, sf.l[k], b.lsf ? sf.lMax[k] : 7);
    }
}

void intensityShort(const Bands& b, const ScaleFactors& sf, const int16_t* sbands, int firstSfb) {
    int lastSfb[3] = {firstSfb - 1, firstSfb - 1, firstSfb - 1};
    for (int sfb = firstSfb; sfb < 13; ++sfb) {
        const int width = sbands[sfb + 1] - sbands[sfb];
        for (int w = 0; w < 3; ++w) {
            const int from = 3 * sbands[sfb] + w * width;
            for (int i = from; i < from + width; ++i)
                if (b.r[i]) lastSfb[w] = sfb;
        }
    }
    for (int sfb = firstSfb; sfb < 13; ++sfb) {
        const int width = sbands[sfb + 1] - sbands[sfb];
        for (int w = 0; w < 3; ++w) {
            const int from = 3 * sbands[sfb] + w * width;
            if (sfb <= lastSfb[w]) {
                plainBand(b, from, from + width);
                continue;
            }
            const int k = sfb < 12 ? sfb : 11;
            intensityBand(b, from, from + width, sf.s[k][w], b.lsf ? sf.sMax[k] : 7);
        }
    }
}

}  // namespace

void applyStereo(const StereoInput& in, int32_t left[576], int32_t right[576], int end[2]) {
    const FrameHeader& h = *in.header;
    // Both channels are processed to the larger end, because mid/side and intensity write both
    // channels.
    const int n = end[0] > end[1] ? end[0] : end[1];
    end[0] = end[1] = n;
    const Bands b{left, right, h.msStereo(), h.lsf(), in.right->sfCompress & 1};
    if (!h.intensityStereo()) {
        plainBand(b, 0, n);
        return;
    }
    const GranuleInfo& g = *in.right;
    const int16_t* lbands = kSfbLong[h.rateIndex];
    const int16_t* sbands = kSfbShort[h.rateIndex];
    if (g.blockType != 2) {
        intensityLong(b, *in.rightSf, lbands, lastNonZero(right, 576), 576);
        return;
    }
    if (!g.mixed) {
        intensityShort(b, *in.rightSf, sbands, 0);
        return;
    }
    // Mixed: the long part takes intensity only when the whole short part of the right channel is zero.
    const int shortNz = lastNonZero(right + 36, 576 - 36);
    // A nonzero short part passes lastNz 36, so every long band, all of which start below 36,
    // stays plain.
    intensityLong(b, *in.rightSf, lbands, shortNz >= 0 ? 36 : lastNonZero(right, 36), 36);
    intensityShort(b, *in.rightSf, sbands, 3);
}

}  // namespace mp3
