// Stream handling of our decoder: tags, rewind, chunked reads, length, and the game's own music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "runtime/core/music_decoder.h"
#include "tests/mp3/mp3_compare.h"
#include "tests/mp3/mp3_fixture.h"

#ifndef QUIRP_BIN_DIR
#define QUIRP_BIN_DIR "."
#endif

namespace mp3test {
namespace {

const Encoding kPlain{"stream_joint44", Signal::Chord, 44100, 2, "-m j -b 128", 1.5};
const Encoding kNoInfo{"stream_joint44_no_info", Signal::Chord, 44100, 2, "-m j -b 128 -t", 1.5};

// An ID3v2.4 tag with a footer, whose body looks like frames (to catch resyncing into it).
std::vector<uint8_t> id3v2WithFooter(size_t body) {
    std::vector<uint8_t> tag = {'I', 'D', '3', 4, 0, 0x10};
    for (int shift : {21, 14, 7, 0}) tag.push_back(uint8_t((body >> shift) & 0x7F));
    for (size_t i = 0; i < body; ++i) tag.push_back(i % 4 == 0 ? 0xFF : i % 4 == 1 ? 0xFB : i % 4 == 2 ? 0x90 : 0x64);
    const uint8_t footer[] = {'3', 'D', 'I', 4, 0, 0x10};
    tag.insert(tag.end(), footer, footer + 6);
    for (int shift : {21, 14, 7, 0}) tag.push_back(uint8_t((body >> shift) & 0x7F));
    return tag;
}

TEST(Mp3Stream, SkipsId3v2TagWithFooterBySize) {
    const std::string plain = encode(kPlain);
    ASSERT_FALSE(plain.empty());
    std::vector<uint8_t> bytes = id3v2WithFooter(5000);
    const std::vector<uint8_t> audio = readFile(plain);
    bytes.insert(bytes.end(), audio.begin(), audio.end());
    const std::string tagged = scratchDir() + "/footer_tag.mp3";
    writeFile(tagged, bytes);
    const Decoded a = decodeOurs(plain), b = decodeOurs(tagged);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(a.pcm, b.pcm);
    EXPECT_DOUBLE_EQ(a.lengthMs, b.lengthMs);
}

TEST(Mp3Stream, ChunkSizeDoesNotChangeTheSamples) {
    const std::string path = encode(kPlain);
    ASSERT_FALSE(path.empty());
    const Decoded whole = decodeOurs(path, 4096);
    for (int chunk : {1, 7, 575, 1152, 1153}) EXPECT_EQ(decodeOurs(path, chunk).pcm, whole.pcm) << chunk;
}

// The mixer takes the decoder's own samples: the same stream as read() copies, never more than
// asked, over the gapless trims at both ends and again after a rewind.
TEST(Mp3Stream, DirectReadsGiveTheSamplesReadCopies) {
    const std::string path = encode(kPlain);
    ASSERT_FALSE(path.empty());
    const Decoded copied = decodeOurs(path);
    auto dec = makeMusicDecoder();
    ASSERT_TRUE(dec->open(path));
    for (int chunk : {1, 700, 5000}) {
        dec->rewind();
        std::vector<int16_t> all;
        const int16_t* data = nullptr;
        for (int n; (n = dec->readDirect(data, chunk)) > 0;) {
            ASSERT_LE(n, chunk);
            all.insert(all.end(), data, data + n * 2);
        }
        EXPECT_EQ(all, copied.pcm) << chunk;
        EXPECT_EQ(dec->readDirect(data, chunk), 0);
    }
}

TEST(Mp3Stream, RewindStartsOverAtTheFirstSample) {
    const std::string path = encode(kPlain);
    ASSERT_FALSE(path.empty());
    const Decoded fresh = decodeOurs(path);
    auto dec = makeMusicDecoder();
    ASSERT_TRUE(dec->open(path));
    std::vector<int16_t> buf(3000 * 2);
    ASSERT_EQ(dec->read(buf.data(), 3000), 3000);
    for (int pass = 0; pass < 2; ++pass) {
        dec->rewind();
        std::vector<int16_t> all;
        for (int n; (n = dec->read(buf.data(), 3000)) > 0;) all.insert(all.end(), buf.begin(), buf.begin() + n * 2);
        EXPECT_EQ(all, fresh.pcm);
        EXPECT_EQ(dec->read(buf.data(), 3000), 0);
    }
}

TEST(Mp3Stream, ReopensAnotherFileOnTheSameDecoder) {
    const std::string a = encode(kPlain);
    const std::string b = encode({"stream_mono22", Signal::Sweep, 22050, 1, "-m m -b 48", 1.0});
    ASSERT_FALSE(a.empty() || b.empty());
    auto dec = makeMusicDecoder();
    ASSERT_TRUE(dec->open(a));
    std::vector<int16_t> buf(500 * 2);
    dec->read(buf.data(), 500);
    ASSERT_TRUE(dec->open(b));
    EXPECT_EQ(dec->sampleRate(), 22050);
    EXPECT_EQ(dec->channels(), 1);
    std::vector<int16_t> all;
    for (int n; (n = dec->read(buf.data(), 500)) > 0;) all.insert(all.end(), buf.begin(), buf.begin() + n);
    EXPECT_EQ(all, decodeOurs(b).pcm);
}

// Without an info frame every decoded sample plays; with one, the decoder's and encoder's delay
// are trimmed at the start and the padding at the end, and the sound between is the same.
TEST(Mp3Stream, TheInfoFrameTrimsDelayAndPadding) {
    const std::string with = encode(kPlain), without = encode(kNoInfo);
    ASSERT_FALSE(with.empty() || without.empty());
    const Decoded a = decodeOurs(with), b = decodeOurs(without);
    const LameTrim trim = lameTrim(with);
    ASSERT_GT(trim.delay, 0);
    ASSERT_GT(trim.padding, 0);
    EXPECT_EQ(lameTrim(without).delay, -1);
    EXPECT_EQ(a.frames(), b.frames() - trim.delay - trim.padding);
    EXPECT_DOUBLE_EQ(a.lengthMs, a.frames() * 1000.0 / 44100);
    EXPECT_DOUBLE_EQ(b.lengthMs, b.frames() * 1000.0 / 44100);
    // The no-info decode lags by the leading trim; the samples it has beyond a.frames() are the
    // decoder delay's and the padding's.
    ASSERT_GE(b.frames(), a.frames() + trim.lead());
    EXPECT_TRUE(std::equal(a.pcm.begin(), a.pcm.end(), b.pcm.begin() + 2 * trim.lead()));
}

// The samples on both sides of a loop point: the end of one pass, then (after a rewind) the start
// of the next.
struct Seam {
    int rate = 0;
    int channels = 0;
    int longestQuiet = 0;  // frames in the longest run below -60 dBFS on every channel
    double stepRatio = 0;  // the step across the seam over the largest step 5 ms either side
};

Seam measureSeam(const std::string& path) {
    Seam seam;
    auto dec = makeMusicDecoder();
    if (!dec->open(path)) return seam;
    seam.rate = dec->sampleRate();
    const int ch = seam.channels = dec->channels();
    const int side = seam.rate / 10;
    std::vector<int16_t> buf(size_t(side) * size_t(ch)), pass;
    for (int n; (n = dec->read(buf.data(), side)) > 0;) pass.insert(pass.end(), buf.begin(), buf.begin() + n * ch);
    if (pass.size() < buf.size()) return seam;
    std::vector<int16_t> w(pass.end() - long(buf.size()), pass.end());
    dec->rewind();
    if (dec->read(buf.data(), side) != side) return seam;
    w.insert(w.end(), buf.begin(), buf.end());
    int run = 0;
    for (size_t i = 0; i < w.size() / size_t(ch); ++i) {
        bool quiet = true;
        for (int c = 0; c < ch; ++c) quiet = quiet && std::abs(w[i * size_t(ch) + size_t(c)]) < 33;  // 32768 * 10^-3
        run = quiet ? run + 1 : 0;
        seam.longestQuiet = std::max(seam.longestQuiet, run);
    }
    const auto step = [&](int frame, int c) {
        return std::abs(int(w[size_t(frame * ch + c)]) - int(w[size_t((frame - 1) * ch + c)]));
    };
    int across = 0, around = 64;  // a floor, so that near-silence does not count as a click
    const int near = seam.rate / 200;
    for (int c = 0; c < ch; ++c) {
        across = std::max(across, step(side, c));
        for (int k = 1; k <= near; ++k) around = std::max({around, step(side - k, c), step(side + k, c)});
    }
    seam.stepRatio = double(across) / around;
    return seam;
}

// Gapless decoding of a tone of whole cycles: its loop point is as smooth as its inside. Without
// the info frame, the encoder's delay and padding make a gap of silence.
TEST(Mp3Stream, ALoopableSignalLoopsWithoutAGapOrClick) {
    const Encoding loop{"stream_loop44", Signal::Loop, 44100, 2, "-m j -b 128", 2.0};
    const Encoding plain{"stream_loop44_no_info", Signal::Loop, 44100, 2, "-m j -b 128 -t", 2.0};
    const std::string with = encode(loop), without = encode(plain);
    ASSERT_FALSE(with.empty() || without.empty());
    const Seam s = measureSeam(with);
    std::printf("[ seam     ] quiet %d frames, step ratio %.2f; without the info frame quiet %d\n", s.longestQuiet,
                s.stepRatio, measureSeam(without).longestQuiet);
    ASSERT_EQ(s.rate, 44100);
    EXPECT_LE(s.longestQuiet, s.rate * 2 / 1000);
    EXPECT_LE(s.stepRatio, 2.0);
    EXPECT_GT(measureSeam(without).longestQuiet, s.rate * 2 / 1000);
}

// The game's music across its loop point: no run of more than 2 ms below -60 dBFS, no click.
TEST(Mp3Stream, GameMusicLoopsWithoutAGapOrClick) {
    const std::string path = std::string(QUIRP_BIN_DIR) + "/music.mp3";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " has not been generated";
    ASSERT_GE(lameTrim(path).delay, 0) << "music.mp3 records no encoder delay and padding (LAME tag)";
    const Seam s = measureSeam(path);
    std::printf("[ seam     ] quiet %d frames, step ratio %.2f\n", s.longestQuiet, s.stepRatio);
    ASSERT_GT(s.rate, 0);
    EXPECT_LE(s.longestQuiet, s.rate * 2 / 1000);
    EXPECT_LE(s.stepRatio, 2.0);
}

TEST(Mp3Stream, GameMusicDecodesWithTheReferenceLength) {
    const std::string path = std::string(QUIRP_BIN_DIR) + "/music.mp3";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " has not been generated";
    const Decoded ref = decodeReference(path);
    const Decoded ours = decodeOurs(path);
    ASSERT_TRUE(ref.ok);
    ASSERT_TRUE(ours.ok);
    EXPECT_EQ(ours.rate, ref.rate);
    EXPECT_EQ(ours.channels, ref.channels);
    EXPECT_NEAR(ours.lengthMs, ref.lengthMs, 1152.0 * 1000.0 / ref.rate);
    EXPECT_EQ(ours.frames(), ref.frames());
    EXPECT_GE(snrDb(ref.pcm, ours.pcm), 60.0);
}

}  // namespace
}  // namespace mp3test
