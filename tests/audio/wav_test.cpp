// WAV effects: the formats that load, their length at the mixer rate, and files that must not.
#include <cstring>
#include <random>

#include "audio_fixture.h"
#include "runtime/core/wav.h"

namespace audiotest {
namespace {

struct Format {
    int bits, channels, rate;
};
void PrintTo(const Format& v, std::ostream* os) {
    *os << v.bits << " bit, " << v.channels << " channels, " << v.rate << " Hz";
}

class WavFormats : public AudioTest, public ::testing::WithParamInterface<Format> {};

TEST_P(WavFormats, LoadsAtTheMixerRateWithItsLevelsAndLength) {
    const Format f = GetParam();
    const int frames = 1000;
    // The levels 16384 and 8192 are multiples of 256, so 8-bit files hold them exactly: 16384 is
    // stored as 64 + 128 = 192 and read back as 64 × 256.
    const std::vector<int16_t> samples = constant(frames, 16384, 8192, f.channels);
    const std::string path = writeFile("fmt.wav", wav(f.rate, f.channels, f.bits, samples));
    ASSERT_EQ(audio::loadSound(path, 3, 1), 1.0);
    ASSERT_NE(audio::playSound(3, 0, 1), 0.0);
    // Eight times the length covers the longest stretch in the table, 8000 Hz, where 1000 frames
    // become 5512.
    const std::vector<int16_t> out = mix(8 * frames);
    const Extent e = extent(out);
    // The expected length is truncated: at 96000 Hz, 1000 frames become 459.
    EXPECT_EQ(e.sounding, int64_t(frames) * kRate / f.rate);
    EXPECT_TRUE(e.silentAfter);
    EXPECT_EQ(out[0], 16384);
    EXPECT_EQ(out[1], f.channels == 2 ? 8192 : 16384);  // mono feeds both speakers
    // The input is constant, so interpolation keeps the last sounding frame at full level.
    EXPECT_EQ(out[2 * (e.sounding - 1)], 16384);
}

INSTANTIATE_TEST_SUITE_P(Table, WavFormats,
                         ::testing::Values(Format{8, 1, 11025}, Format{8, 2, 22050}, Format{8, 1, 44100},
                                           Format{16, 1, 11025}, Format{16, 2, 22050}, Format{16, 2, 44100},
                                           Format{16, 1, 8000}, Format{16, 2, 48000}, Format{16, 1, 96000}));

TEST(WavParse, EightBitSamplesAreUnsignedAroundTheMiddle) {
    // Three 8-bit samples make an odd data size of 3.
    std::vector<uint8_t> file = riff({fmtChunk(8000, 1, 8), {'d', 'a', 't', 'a', 3, 0, 0, 0, 0x00, 0x80, 0xFF}});
    file.push_back(0);  // pad byte of the odd data chunk
    audio::WavSound w;
    ASSERT_TRUE(audio::parseWav(file.data(), file.size(), w));
    // 0x00, 0x80 and 0xFF become (byte - 128) × 256: -32768, 0 and 127 × 256 = 32512.
    EXPECT_EQ(w.samples, (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(WavParse, SkipsUnknownChunksInAnyOrder) {
    // An unknown 5-byte chunk padded to an even length, placed first, with data ahead of fmt.
    std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0};  // odd: padded
    std::vector<uint8_t> file = riff({list, dataChunk(16, {100, -200, 300, -400}), fmtChunk(22050, 2, 16)});
    audio::WavSound w;
    ASSERT_TRUE(audio::parseWav(file.data(), file.size(), w));
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.samples, (std::vector<int16_t>{100, -200, 300, -400}));
}

TEST(WavParse, EveryCutOfAFileIsRefused) {
    const std::vector<uint8_t> file = wav(11025, 2, 16, constant(50, 1000, -1000, 2));
    // Every prefix shorter than the whole file is refused, from 0 bytes up to one byte short.
    for (std::size_t n = 0; n < file.size(); ++n) {
        audio::WavSound w;
        EXPECT_FALSE(audio::parseWav(file.data(), n, w)) << "cut at " << n;
    }
}

TEST(WavParse, ACutChunkAfterTheWholeDataIsHarmless) {
    std::vector<uint8_t> file = wav(11025, 1, 16, {7, 8, 9});
    // The trailing chunk claims 100 bytes but holds 1; the file is still accepted because fmt and
    // all of data come before it.
    const std::vector<uint8_t> cut = {'L', 'I', 'S', 'T', 100, 0, 0, 0, 'x'};
    file.insert(file.end(), cut.begin(), cut.end());
    audio::WavSound w;
    ASSERT_TRUE(audio::parseWav(file.data(), file.size(), w));
    EXPECT_EQ(w.samples, (std::vector<int16_t>{7, 8, 9}));
}

TEST(WavParse, FlippedBytesNeverGiveAnUnplayableSound) {
    const std::vector<uint8_t> good = wav(22050, 2, 16, constant(64, 1000, -1000, 2));
    std::mt19937 rng(7);
    for (int round = 0; round < 5000; ++round) {
        std::vector<uint8_t> file = good;
        // The first 44 bytes are the RIFF header (12), the fmt chunk (24) and the data chunk
        // header (8).
        for (int k = 0; k < 3; ++k) file[rng() % 44] = uint8_t(rng());  // the header region
        audio::WavSound w;
        if (audio::parseWav(file.data(), file.size(), w)) {
            // Whatever a damaged header yields, an accepted result must have 1 or 2 channels, a
            // rate inside the limits and whole frames.
            ASSERT_TRUE(w.channels == 1 || w.channels == 2);
            ASSERT_GE(w.rate, audio::kMinWavRate);
            ASSERT_LE(w.rate, audio::kMaxWavRate);
            ASSERT_EQ(w.samples.size() % std::size_t(w.channels), 0u);
        }
    }
}

struct BadFile {
    const char* name;
    std::vector<uint8_t> bytes;
};
void PrintTo(const BadFile& v, std::ostream* os) { *os << v.name; }

// b is taken by value, so each call returns an edited copy and leaves the source unchanged.
std::vector<uint8_t> withByte(std::vector<uint8_t> b, std::size_t at, uint8_t v) {
    b[at] = v;
    return b;
}

std::vector<BadFile> badFiles() {
    const std::vector<int16_t> s = constant(200, 5000, 5000, 1);
    // Layout: WAVE at 8, sample rate at 24 to 27, block align at 32 and data size at 40 to 43,
    // followed by 400 data bytes.
    const std::vector<uint8_t> good = wav(22050, 1, 16, s);
    std::vector<uint8_t> garbage(300);
    std::mt19937 rng(3);
    for (uint8_t& b : garbage) b = uint8_t(rng());
    return {
        {"empty", {}},
        {"riff_only", {'R', 'I', 'F', 'F'}},
        {"not_wave", withByte(good, 8, 'X')},
        {"data_cut_short", std::vector<uint8_t>(good.begin(), good.end() - 100)},
        {"header_cut", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"float_format", riff({fmtChunk(22050, 1, 32, 3), dataChunk(16, s)})},
        {"adpcm_format", riff({fmtChunk(22050, 1, 16, 2), dataChunk(16, s)})},
        {"24_bit", riff({fmtChunk(22050, 1, 24), dataChunk(16, s)})},
        {"three_channels", riff({fmtChunk(22050, 3, 16), dataChunk(16, s)})},
        {"rate_zero", riff({fmtChunk(0, 1, 16), dataChunk(16, s)})},
        {"rate_1_hz", riff({fmtChunk(1, 1, 16), dataChunk(16, s)})},
        {"rate_7999_hz", riff({fmtChunk(7999, 1, 16), dataChunk(16, s)})},
        {"rate_96001_hz", riff({fmtChunk(96001, 1, 16), dataChunk(16, s)})},
        {"rate_all_ones", withByte(withByte(withByte(withByte(good, 24, 0xFF), 25, 0xFF), 26, 0xFF), 27, 0xFF)},
        {"block_align_wrong", withByte(good, 32, 7)},
        {"no_data", riff({fmtChunk(22050, 1, 16)})},
        {"no_fmt", riff({dataChunk(16, s)})},
        {"huge_chunk_size", withByte(withByte(good, 43, 0xFF), 42, 0xFF)},
        {"garbage", garbage},
    };
}

class WavBadFiles : public AudioTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(WavBadFiles, LeaveTheSlotSilent) {
    // A good sound first, so the failed load must also clear what the slot held.
    ASSERT_EQ(audio::loadSound(writeFile("good.wav", wav(22050, 1, 16, constant(100, 9000, 0, 1))), 9, 1), 1.0);
    // The row name goes into the file name, so each row writes its own file.
    EXPECT_EQ(audio::loadSound(writeFile(std::string(GetParam().name) + ".wav", GetParam().bytes), 9, 1), 0.0);
    EXPECT_EQ(audio::playSound(9, 0, 1), 0.0);
    // 500 frames would cover the old 100 frames at 22050 Hz after stretching, so any sound left
    // behind would show.
    EXPECT_EQ(extent(mix(500)).sounding, 0);
}

// The row names become the test names, so each one uses only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, WavBadFiles, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

// A megabyte of samples claimed at 1 Hz once asked for 88 GB at the mixer rate.
TEST_F(AudioTest, AOneHertzMegabyteIsAFailedLoad) {
    // 512 K 16-bit samples make the megabyte; 1 Hz also lies below the accepted rates.
    const std::vector<int16_t> s(512 * 1024, 1000);
    EXPECT_EQ(audio::loadSound(writeFile("1hz.wav", riff({fmtChunk(1, 1, 16), dataChunk(16, s)})), 4, 1), 0.0);
    EXPECT_EQ(audio::playSound(4, 0, 1), 0.0);
}

TEST(WavParse, RefusesMoreFramesThanTheLimit) {
    // 8-bit mono: one byte a frame.
    std::vector<uint8_t> data = {'d', 'a', 't', 'a'};
    put32(data, audio::kMaxWavFrames + 1);
    // 0x80 is the 8-bit middle, so the filler is silence.
    data.resize(data.size() + audio::kMaxWavFrames + 1, 0x80);
    std::vector<uint8_t> file = riff({fmtChunk(44100, 1, 8), data});
    audio::WavSound w;
    EXPECT_FALSE(audio::parseWav(file.data(), file.size(), w));
    // A refused parse leaves the samples empty.
    EXPECT_TRUE(w.samples.empty());
    // One frame less (the last byte becomes the pad byte) is a sound.
    for (int i = 0; i < 4; ++i) file[40 + std::size_t(i)] = uint8_t(audio::kMaxWavFrames >> (8 * i));
    ASSERT_TRUE(audio::parseWav(file.data(), file.size(), w));
    EXPECT_EQ(w.samples.size(), std::size_t(audio::kMaxWavFrames));
}

// Within the file limits, but too long once resampled to the mixer rate.
TEST_F(AudioTest, ASoundTooLongAtTheMixerRateIsAFailedLoad) {
    const std::vector<int16_t> s(800000, 1000);  // 100 s at 8 kHz: 4.4 M frames at 44.1 kHz
    // Eight bits a sample keep the file at 800000 bytes; it fails only because the resampled
    // length is too long.
    EXPECT_EQ(audio::loadSound(writeFile("long.wav", wav(8000, 1, 8, s)), 5, 1), 0.0);
    EXPECT_EQ(audio::playSound(5, 0, 1), 0.0);
}

TEST_F(AudioTest, AMissingFileLeavesTheSlotSilent) {
    // Nothing ever writes this path, so the load has no file to read.
    EXPECT_EQ(audio::loadSound(::testing::TempDir() + "quirp_audio_no_such_file.wav", 2, 1), 0.0);
    EXPECT_EQ(audio::playSound(2, 0, 1), 0.0);
    EXPECT_EQ(extent(mix(100)).sounding, 0);
}

}  // namespace
}  // namespace audiotest
