// Joint stereo on hand-made spectra: lame writes no intensity stereo, so its rules are checked here.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_tables.h"

namespace {

constexpr int32_t kOne = 1 << mp3::kFrac;

struct Case {
    mp3::FrameHeader h;
    mp3::GranuleInfo right;
    mp3::ScaleFactors sf;
    int32_t l[576] = {};
    int32_t r[576] = {};
    int end[2] = {576, 576};

    Case(int version, int modeExt) {
        h.version = version;
        h.rateIndex = version == 0 ? 0 : 3;
        h.mode = mp3::kJointStereo;
        h.modeExt = modeExt;
        for (int i = 0; i < 576; ++i) l[i] = kOne / 2;
    }
    void run() {
        const mp3::StereoInput in{&h, &right, &sf};
        mp3::applyStereo(in, l, r, end);
    }
    // First line of long band sfb.
    int at(int sfb) const { return mp3::kSfbLong[h.rateIndex][sfb]; }
};

double value(int32_t v) { return double(v) / kOne; }

TEST(Mp3Stereo, MidSideGivesSumAndDifferenceOverRootTwo) {
    Case c(0, 2);
    c.r[0] = kOne / 4;
    c.run();
    EXPECT_NEAR(value(c.l[0]), 0.75 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(value(c.r[0]), 0.25 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(value(c.r[100]), 0.5 / std::sqrt(2.0), 1e-6);
}

TEST(Mp3Stereo, Mpeg1IntensityStartsAboveTheRightChannelsLastBand) {
    Case c(0, 1);
    c.r[c.at(3) + 1] = kOne / 8;  // right is non-zero up to band 3
    const int pos[] = {0, 0, 0, 0, 0, 3, 6, 7, 1};
    for (int sfb = 0; sfb < 9; ++sfb) c.sf.l[sfb] = uint8_t(pos[sfb]);
    c.sf.l[20] = 2;
    c.run();
    // Bands up to 3 stay as they are (no mid/side in this frame).
    EXPECT_EQ(c.l[c.at(2)], kOne / 2);
    EXPECT_EQ(c.r[c.at(3) + 1], kOne / 8);
    EXPECT_EQ(c.r[c.at(3)], 0);
    // Position 0: all to the right; 3: even split; 6: all to the left; 7: no intensity.
    EXPECT_NEAR(value(c.l[c.at(4)]), 0.0, 1e-6);
    EXPECT_NEAR(value(c.r[c.at(4)]), 0.5, 1e-6);
    EXPECT_NEAR(value(c.l[c.at(5)]), 0.25, 1e-6);
    EXPECT_NEAR(value(c.r[c.at(5)]), 0.25, 1e-6);
    EXPECT_NEAR(value(c.l[c.at(6)]), 0.5, 1e-6);
    EXPECT_NEAR(value(c.r[c.at(6)]), 0.0, 1e-6);
    EXPECT_EQ(c.l[c.at(7)], kOne / 2);
    EXPECT_EQ(c.r[c.at(7)], 0);
    const double t = std::tan(3.14159265358979 / 12);
    EXPECT_NEAR(value(c.l[c.at(8)]), 0.5 * t / (1 + t), 1e-6);
    EXPECT_NEAR(value(c.r[c.at(8)]), 0.5 / (1 + t), 1e-6);
    // The top band has no scale factor of its own: it takes band 20's position.
    const double t2 = std::tan(2 * 3.14159265358979 / 12);
    EXPECT_NEAR(value(c.l[c.at(21) + 5]), 0.5 * t2 / (1 + t2), 1e-6);
    EXPECT_EQ(c.end[1], 576);
}

TEST(Mp3Stereo, Mpeg2IntensityUsesPowersOfTheScaleAndItsOwnIllegalPosition) {
    for (int scale : {0, 1}) {
        Case c(1, 1);
        c.right.sfCompress = scale;
        const double io = scale ? std::pow(2.0, -0.5) : std::pow(2.0, -0.25);
        const int pos[] = {0, 1, 2, 5, 7};
        for (int sfb = 0; sfb < 5; ++sfb) c.sf.l[sfb] = uint8_t(pos[sfb]), c.sf.lMax[sfb] = 7;
        c.run();
        EXPECT_NEAR(value(c.l[c.at(0)]), 0.5, 1e-6);
        EXPECT_NEAR(value(c.r[c.at(0)]), 0.5, 1e-6);
        EXPECT_NEAR(value(c.l[c.at(1)]), 0.5 * io, 1e-6);
        EXPECT_NEAR(value(c.r[c.at(1)]), 0.5, 1e-6);
        EXPECT_NEAR(value(c.l[c.at(2)]), 0.5, 1e-6);
        EXPECT_NEAR(value(c.r[c.at(2)]), 0.5 * io, 1e-6);
        EXPECT_NEAR(value(c.l[c.at(3)]), 0.5 * io * io * io, 1e-6);
        EXPECT_NEAR(value(c.r[c.at(3)]), 0.5, 1e-6);
        EXPECT_EQ(c.l[c.at(4)], kOne / 2);  // the largest value of a 3-bit field: no intensity
        EXPECT_EQ(c.r[c.at(4)], 0);
    }
}

TEST(Mp3Stereo, ShortBlockIntensityIsDecidedPerWindow) {
    Case c(0, 1);
    c.right.blockType = 2;
    const int16_t* sb = mp3::kSfbShort[0];
    // Window 1 of the right channel is non-zero in short band 5; windows 0 and 2 are empty.
    const int width5 = sb[6] - sb[5];
    c.r[3 * sb[5] + width5] = kOne / 8;
    for (int sfb = 0; sfb < 12; ++sfb)
        for (int w = 0; w < 3; ++w) c.sf.s[sfb][w] = 0;
    c.run();
    const int width2 = sb[3] - sb[2];
    EXPECT_NEAR(value(c.r[3 * sb[2]]), 0.5, 1e-6);               // window 0, band 2: intensity
    EXPECT_EQ(c.l[3 * sb[2] + width2], kOne / 2);                // window 1, band 2: below its last band
    EXPECT_EQ(c.r[3 * sb[2] + width2], 0);
    EXPECT_NEAR(value(c.r[3 * sb[6] + (sb[7] - sb[6])]), 0.5, 1e-6);  // window 1, band 6: intensity
}

}  // namespace
