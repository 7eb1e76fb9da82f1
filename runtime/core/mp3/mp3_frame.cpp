// Layer III frame header and side information.
#include "runtime/core/mp3/mp3_frame.h"

#include <algorithm>

#include "runtime/core/mp3/mp3_tables.h"

namespace mp3 {
namespace {

// Kbit/s by the 4-bit bitrate index; index 0 (free format) and 15 are refused by parseHeader.
const int kBitrateMpeg1[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
const int kBitrateLsf[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

// Region boundaries of a window-switching granule are implicit: region 0 ends after three
// short bands or eight long ones, region 1 takes the rest.
void implicitRegions(const FrameHeader& h, GranuleInfo& g) {
    g.region1Start = g.blockType == 2 && !g.mixed ? 3 * kSfbShort[h.rateIndex][3] : kSfbLong[h.rateIndex][8];
    g.region2Start = 576;
}

void parseGranule(const FrameHeader& h, BitReader& br, GranuleInfo& g) {
    g.part23Length = int(br.read(12));
    // Capped at 288 pairs, 576 spectral lines, the granule's size.
    g.bigValues = std::min(int(br.read(9)), 288);
    g.globalGain = int(br.read(8));
    // The field is 9 bits wide in the lower-rate versions and 4 bits in MPEG-1.
    g.sfCompress = int(br.read(h.lsf() ? 9 : 4));
    if (br.bit()) {
        g.blockType = int(br.read(2));
        g.mixed = br.bit();
        for (int i = 0; i < 2; ++i) g.tableSelect[i] = int(br.read(5));
        // With window switching, region 2 starts at 576, so no third table is used.
        g.tableSelect[2] = 0;
        for (int i = 0; i < 3; ++i) g.subblockGain[i] = int(br.read(3));
        implicitRegions(h, g);
    } else {
        g.blockType = 0;
        g.mixed = false;
        for (int i = 0; i < 3; ++i) g.tableSelect[i] = int(br.read(5));
        const int r0 = int(br.read(4));
        const int r1 = int(br.read(3));
        // r0 + r1 + 2 can reach 24; the index is capped at 22, the last boundary read.
        g.region1Start = kSfbLong[h.rateIndex][std::min(r0 + 1, 22)];
        g.region2Start = kSfbLong[h.rateIndex][std::min(r0 + r1 + 2, 22)];
    }
    g.preflag = h.lsf() ? false : br.bit();
    g.sfScale = int(br.read(1));
    g.count1Table = int(br.read(1));
}

}  // namespace

bool parseHeader(const uint8_t* p, FrameHeader& h) {
    // The sync word: 11 set bits.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int ver = (p[1] >> 3) & 3;
    const int layer = (p[1] >> 1) & 3;
    const int brIndex = p[2] >> 4;
    const int srIndex = (p[2] >> 2) & 3;
    // Version 1 and sample-rate index 3 are reserved; layer bits 1 mean Layer III.
    if (ver == 1 || layer != 1 || brIndex == 0 || brIndex == 15 || srIndex == 3) return false;
    // Version 0 is MPEG-1, 1 is MPEG-2 and 2 is MPEG-2.5; rateIndex picks the row of the rate and
    // band tables.
    h.version = ver == 3 ? 0 : ver == 2 ? 1 : 2;
    h.rateIndex = h.version * 3 + srIndex;
    h.sampleRate = kSampleRates[h.rateIndex];
    h.bitrateKbps = h.version == 0 ? kBitrateMpeg1[brIndex] : kBitrateLsf[brIndex];
    h.crc = (p[1] & 1) == 0;
    h.padding = (p[2] >> 1) & 1;
    h.mode = p[3] >> 6;
    h.modeExt = (p[3] >> 4) & 3;
    h.channels = h.mode == kMono ? 1 : 2;
    h.samplesPerFrame = h.version == 0 ? 1152 : 576;
    const int slot = h.version == 0 ? 144 : 72;
    // Integer bytes per frame. For MPEG-1 at 128 kbit/s and 44100 Hz: 144 * 1000 * 128 / 44100 =
    // 417, or 418 with padding.
    h.frameBytes = slot * 1000 * h.bitrateKbps / h.sampleRate + (h.padding ? 1 : 0);
    if (h.version == 0) h.sideInfoBytes = h.channels == 1 ? 17 : 32;
    else h.sideInfoBytes = h.channels == 1 ? 9 : 17;
    // A frame shorter than mainDataOffset() is refused.
    return h.frameBytes >= h.mainDataOffset();
}

bool parseSideInfo(const FrameHeader& h, const uint8_t* p, SideInfo& si) {
    // The reader's limit is the side-information size; reads past it give zeros.
    BitReader br(p, size_t(h.sideInfoBytes));
    const int nch = h.channels;
    if (h.lsf()) {
        si.mainDataBegin = int(br.read(8));
        // Private bits are skipped: 1 or 2 here, 5 or 3 for MPEG-1, where 4 scfsi bits per channel
        // follow.
        br.skip(nch == 1 ? 1 : 2);
    } else {
        si.mainDataBegin = int(br.read(9));
        br.skip(nch == 1 ? 5 : 3);
        for (int ch = 0; ch < nch; ++ch) si.scfsi[ch] = int(br.read(4));
    }
    for (int gr = 0; gr < h.granules(); ++gr) {
        for (int ch = 0; ch < nch; ++ch) parseGranule(h, br, si.gr[gr][ch]);
    }
    // Every field is taken as read, so this never fails.
    return true;
}

}  // namespace mp3
