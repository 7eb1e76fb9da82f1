// Layer III frame header and side information.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/core/mp3/mp3_bits.h"

namespace mp3 {

enum Mode { kStereo = 0, kJointStereo = 1, kDualChannel = 2, kMono = 3 };

struct FrameHeader {
    int version = 0;      // 0 MPEG-1, 1 MPEG-2, 2 MPEG-2.5
    int rateIndex = 0;    // into kSampleRates / the band tables
    int sampleRate = 0;
    int bitrateKbps = 0;
    bool crc = false;
    bool padding = false;
    int mode = kStereo;
    int modeExt = 0;
    int channels = 2;
    int frameBytes = 0;
    int samplesPerFrame = 1152;
    int sideInfoBytes = 32;

    bool lsf() const { return version != 0; }
    int granules() const { return version == 0 ? 2 : 1; }
    // Offset of the main data (after header, CRC and side information).
    int mainDataOffset() const { return 4 + (crc ? 2 : 0) + sideInfoBytes; }
    bool msStereo() const { return mode == kJointStereo && (modeExt & 2); }
    bool intensityStereo() const { return mode == kJointStereo && (modeExt & 1); }
    // Frames of one stream keep these fixed.
    bool sameStream(const FrameHeader& o) const {
        return version == o.version && rateIndex == o.rateIndex && channels == o.channels;
    }
};

// Reads a 4-byte header; false unless it is a Layer III header we can decode (free format and
// reserved values refused).
bool parseHeader(const uint8_t* p, FrameHeader& h);

struct GranuleInfo {
    int part23Length = 0;
    int bigValues = 0;
    int globalGain = 0;
    int sfCompress = 0;
    int blockType = 0;  // 0 normal, 1 start, 2 short, 3 stop
    bool mixed = false;
    int tableSelect[3] = {};
    int subblockGain[3] = {};
    int region1Start = 0;  // first line of region 1
    int region2Start = 0;
    bool preflag = false;
    int sfScale = 0;
    int count1Table = 0;
};

struct SideInfo {
    int mainDataBegin = 0;
    int scfsi[2] = {};
    GranuleInfo gr[2][2];
};

// Parses the side information that follows the header (and CRC); false when it is inconsistent.
bool parseSideInfo(const FrameHeader& h, const uint8_t* p, SideInfo& si);

}  // namespace mp3
