// Our decoder against libmpg123 on a table of lame-encoded fixtures: same format, same number of
// samples (both trimming the encoder delay and padding the LAME tag gives), SNR of at least 60 dB.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "runtime/core/mp3/mp3_frame.h"
#include "runtime/core/mp3/mp3_stream.h"
#include "tests/mp3/mp3_compare.h"
#include "tests/mp3/mp3_fixture.h"

namespace mp3test {
namespace {

// Each fixture lasts the default 2 s. The two -t fixtures have no info frame, so they take the
// else branch in the test.
const Encoding kFixtures[] = {
    {"stereo44_cbr_chord", Signal::Chord, 44100, 2, "-m s -b 128"},
    {"joint44_cbr_sweep", Signal::Sweep, 44100, 2, "-m j -b 192"},
    {"joint44_vbr_transients", Signal::Transients, 44100, 2, "-m j -V 2"},
    {"mono44_cbr_transients", Signal::Transients, 44100, 1, "-m m -b 96"},
    {"stereo44_vbr_transients_nores", Signal::Transients, 44100, 2, "-m s -V 0 --nores"},
    {"dual44_cbr_chord", Signal::Chord, 44100, 2, "-m d -b 160"},
    {"stereo48_cbr_sweep", Signal::Sweep, 48000, 2, "-m s -b 160"},
    {"stereo32_cbr_sweep", Signal::Sweep, 32000, 2, "-m s -b 112"},
    {"joint32_vbr_chord", Signal::Chord, 32000, 2, "-m j -V 4"},
    {"mono32_vbr_transients", Signal::Transients, 32000, 1, "-m m -V 3"},
    {"mono22_cbr_transients", Signal::Transients, 22050, 1, "-m m -b 64"},
    {"joint22_vbr_sweep", Signal::Sweep, 22050, 2, "-m j -V 5"},
    {"joint24_cbr_transients", Signal::Transients, 24000, 2, "-m j -b 80"},
    {"mono16_vbr_chord", Signal::Chord, 16000, 1, "-m m -V 6"},
    {"mono8_cbr_transients", Signal::Transients, 8000, 1, "-m m -b 16"},
    {"joint11_cbr_sweep", Signal::Sweep, 11025, 2, "-m j -b 32"},
    {"mono12_vbr_transients", Signal::Transients, 12000, 1, "-m m -V 5"},
    {"stereo22_cbr_chord_id3v2", Signal::Chord, 22050, 2, "-m s -b 96 --add-id3v2 --tt Fixture --ta Quirp"},
    {"joint44_cbr_chord_id3v1", Signal::Chord, 44100, 2, "-m j -b 128 --id3v1-only --tt Fixture"},
    {"joint44_cbr_sweep_padded_id3v2", Signal::Sweep, 44100, 2, "-m j -b 128 --pad-id3v2-size 3000 --tt Fixture"},
    {"joint44_cbr_transients_crc", Signal::Transients, 44100, 2, "-m j -b 128 -p"},
    {"joint44_cbr_chord_no_info_frame", Signal::Chord, 44100, 2, "-m j -b 128 -t"},
    {"joint22_vbr_transients_no_info_frame", Signal::Transients, 22050, 2, "-m j -V 4 -t"},
};

// Granules coded with short blocks: proof that a fixture reaches the short-block paths.
int shortGranules(const std::string& path) {
    // Counts per granule and per channel, and skips frames whose side info fails to parse.
    mp3::FrameStream stream;
    if (!stream.open(path)) return 0;
    mp3::FrameHeader h;
    const uint8_t* frame;
    int count = 0;
    while (stream.next(h, frame)) {
        mp3::SideInfo si;
        // Side info follows the 4-byte header, plus 2 bytes when a CRC is present.
        if (!mp3::parseSideInfo(h, frame + 4 + (h.crc ? 2 : 0), si)) continue;
        for (int gr = 0; gr < h.granules(); ++gr)
            for (int ch = 0; ch < h.channels; ++ch) count += si.gr[gr][ch].blockType == 2;
    }
    return count;
}

class ReferenceTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(ReferenceTest, MatchesLibmpg123) {
    const Encoding& e = GetParam();
    // encode caches by name, so lame runs once per fixture per process.
    const std::string path = encode(e);
    ASSERT_FALSE(path.empty()) << "lame failed for " << e.name;
    const Decoded ref = decodeReference(path);
    ASSERT_TRUE(ref.ok);
    const Decoded ours = decodeOurs(path);
    ASSERT_TRUE(ours.ok);

    EXPECT_EQ(ours.rate, e.rate);
    EXPECT_EQ(ours.rate, ref.rate);
    EXPECT_EQ(ours.channels, ref.channels);
    // The channel count comes from lame's -m option, not from the WAV: dual channel (-m d) still
    // decodes to 2.
    EXPECT_EQ(ours.channels, e.lame.find("-m m") != std::string::npos ? 1 : 2);
    // ASSERT, so the SNR below is never taken over mismatched lengths.
    ASSERT_EQ(ours.frames(), ref.frames());
    // The info frame's delay and padding trimmed, exactly what was encoded remains (lame leaves
    // the tag out with -t and where a frame is too small to hold it).
    if (lameTrim(path).delay >= 0)
        EXPECT_EQ(ours.frames(), long(e.rate * e.seconds));
    else
        EXPECT_GT(ours.frames(), long(e.rate * e.seconds));

    // Taken over interleaved samples, both channels together.
    const double snr = snrDb(ref.pcm, ours.pcm);
    std::printf("[ snr      ] %-40s %6.1f dB\n", e.name.c_str(), snr);
    EXPECT_GE(snr, 60.0);

    // One frame is 1152 samples at 32 kHz and above, 576 below: 26.1 ms at 44.1 kHz, 72 ms at 8
    // kHz. The length must match both the reference and our own sample count within that.
    const double frameMs = (e.rate >= 32000 ? 1152.0 : 576.0) * 1000.0 / e.rate;
    EXPECT_NEAR(ours.lengthMs, ref.lengthMs, frameMs);
    EXPECT_NEAR(ours.lengthMs, ours.frames() * 1000.0 / ours.rate, frameMs);
    // Transients must drive lame to at least one short-block granule, or the short paths went
    // untested.
    if (e.signal == Signal::Transients) {
        EXPECT_GT(shortGranules(path), 0);
    }
}

// Tests are named after the fixture.
INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceTest, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Encoding>& info) { return info.param.name; });

}  // namespace
}  // namespace mp3test
