// Damaged input: missing, empty, truncated, bit-flipped and front-cut files, garbage and
// free-format streams. Our decoder refuses or ends cleanly and keeps what is intact.
#include <gtest/gtest.h>

#include <random>

#include "runtime/core/mp3/mp3_bits.h"
#include "runtime/core/mp3/mp3_stream.h"
#include "runtime/core/music_decoder.h"
#include "tests/mp3/mp3_compare.h"
#include "tests/mp3/mp3_fixture.h"

namespace mp3test {
namespace {

const Encoding kSource{"robust_joint44", Signal::Transients, 44100, 2, "-m j -V 2", 2.0};
const Encoding kCbr{"robust_joint44_cbr", Signal::Chord, 44100, 2, "-m j -b 128", 1.0};

std::string variant(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = scratchDir() + "/" + name;
    writeFile(path, bytes);
    return path;
}

// The Huffman decoder's cached reads give the reader's bits from any start, across byte edges and
// past the end (zeros there), with the position kept.
TEST(Mp3Bits, CachedReadsGiveTheReadersBits) {
    std::mt19937 rng(3);
    std::vector<uint8_t> bytes(13 + mp3::kBitPadding, 0);
    for (size_t i = 0; i < 13; ++i) bytes[i] = uint8_t(rng() | 1);
    const size_t limit = 13 * 8;
    for (size_t start = 0; start < limit + 24; ++start)
        for (unsigned step : {1u, 7u, 19u, 21u}) {
            mp3::BitReader br(bytes.data(), 13), expect(bytes.data(), 13);
            br.seek(start);
            expect.seek(start);
            mp3::BitCache bc(br);
            for (int k = 0; k < 8; ++k) {
                bc.fill();
                ASSERT_EQ(bc.top() >> 7, expect.peek32() >> 7) << start << " " << step << " " << k;
                bc.skip(step);
                expect.skip(step);
                ASSERT_EQ(bc.position(), expect.position());
            }
        }
}

// File offsets of every frame of a file.
std::vector<long> frameOffsets(const std::string& path) {
    std::vector<long> offsets;
    mp3::FrameStream s;
    if (!s.open(path)) return offsets;
    mp3::FrameHeader h;
    const uint8_t* frame;
    while (s.next(h, frame)) offsets.push_back(s.frameOffset());
    return offsets;
}

TEST(Mp3Robustness, RefusesMissingEmptyAndTinyFiles) {
    auto dec = makeMusicDecoder();
    EXPECT_FALSE(dec->open(scratchDir() + "/does_not_exist.mp3"));
    EXPECT_FALSE(dec->open(variant("empty.mp3", {})));
    EXPECT_FALSE(dec->open(variant("tiny.mp3", {0xFF, 0xFB, 0x90})));
    EXPECT_FALSE(dec->open(variant("header_only.mp3", {0xFF, 0xFB, 0x90, 0x64})));
    int16_t out[64];
    EXPECT_EQ(dec->read(out, 32), 0);
}

TEST(Mp3Robustness, RefusesGarbageAndTagOnlyFiles) {
    std::mt19937 rng(7);
    std::vector<uint8_t> noise(65536);
    for (auto& b : noise) b = uint8_t(rng());
    auto dec = makeMusicDecoder();
    EXPECT_FALSE(dec->open(variant("noise.mp3", noise)));
    std::vector<uint8_t> tag = {'I', 'D', '3', 3, 0, 0, 0, 0, 2, 0};
    tag.resize(10 + 256, 0);
    EXPECT_FALSE(dec->open(variant("tag_only.mp3", tag)));
}

TEST(Mp3Robustness, RefusesFreeFormat) {
    const std::string path = encode(kCbr);
    ASSERT_FALSE(path.empty());
    std::vector<uint8_t> bytes = readFile(path);
    const std::vector<long> offsets = frameOffsets(path);
    ASSERT_GT(offsets.size(), 10u);
    for (long off : offsets) bytes[size_t(off) + 2] &= 0x0F;  // bitrate index 0
    auto dec = makeMusicDecoder();
    EXPECT_FALSE(dec->open(variant("free_format.mp3", bytes)));
}

TEST(Mp3Robustness, TruncatedFileKeepsEveryWholeFrame) {
    const std::string path = encode(kSource);
    ASSERT_FALSE(path.empty());
    const Decoded full = decodeOurs(path);
    const std::vector<uint8_t> bytes = readFile(path);
    const std::vector<long> offsets = frameOffsets(path);
    for (double cut : {0.1, 0.37, 0.5, 0.83, 0.999}) {
        const size_t size = size_t(double(bytes.size()) * cut);
        const Decoded part = decodeOurs(variant("cut.mp3", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(size))));
        ASSERT_TRUE(part.ok) << cut;
        // Every frame that ends before the cut is decoded exactly as in the whole file.
        long whole = 0;
        for (size_t i = 1; i < offsets.size(); ++i)
            if (size_t(offsets[i]) <= size) ++whole;  // frame i-1 is complete (the first is the info frame)
        EXPECT_GE(part.frames(), (whole - 1) * 1152 - lameTrim(path).lead()) << cut;
        EXPECT_LE(part.frames(), full.frames()) << cut;
        ASSERT_LE(part.pcm.size(), full.pcm.size());
        EXPECT_TRUE(std::equal(part.pcm.begin(), part.pcm.end(), full.pcm.begin())) << cut;
    }
}

TEST(Mp3Robustness, FrontCutFileRecoversExactlyAfterAFewFrames) {
    const std::string path = encode(kCbr);
    ASSERT_FALSE(path.empty());
    const Decoded full = decodeOurs(path);
    const std::vector<uint8_t> bytes = readFile(path);
    const std::vector<long> offsets = frameOffsets(path);
    ASSERT_GT(offsets.size(), 20u);
    // Cut in the middle of frame 10: the decoder resyncs on frame 11 whose reservoir is gone. The
    // cut file has no info frame, so nothing of it is trimmed, while the whole file's decode
    // starts lead samples into frame 1 and ends before the padding.
    const long from = offsets[10] + 100;
    const Decoded tail = decodeOurs(variant("front_cut.mp3", std::vector<uint8_t>(bytes.begin() + from, bytes.end())));
    ASSERT_TRUE(tail.ok);
    const LameTrim trim = lameTrim(path);
    ASSERT_GE(trim.delay, 0);
    ASSERT_EQ(tail.frames(), long(offsets.size() - 11) * 1152);
    const long lost = 10 * 1152 - trim.lead();  // frames 1..10 of the whole decode (frame 0 is the info frame)
    const size_t skip = 4 * 1152 * 2;  // frames whose reservoir or overlap reached before the cut
    const long shared = full.frames() - lost - long(skip / 2);
    ASSERT_GT(shared, 0);
    EXPECT_TRUE(std::equal(tail.pcm.begin() + long(skip), tail.pcm.begin() + long(skip) + shared * 2,
                           full.pcm.begin() + lost * 2 + long(skip)));
}

TEST(Mp3Robustness, BitFlipsLoseAtMostTheDamagedFrames) {
    const std::string path = encode(kSource);
    ASSERT_FALSE(path.empty());
    const Decoded full = decodeOurs(path);
    const std::vector<uint8_t> clean = readFile(path);
    std::mt19937 rng(42);
    for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> bytes = clean;
        const int flips = 1 + round;
        for (int i = 0; i < flips; ++i) {
            const size_t at = 400 + rng() % (bytes.size() - 400);
            bytes[at] ^= uint8_t(1u << (rng() % 8));
        }
        const Decoded d = decodeOurs(variant("flipped.mp3", bytes));
        ASSERT_TRUE(d.ok) << round;
        EXPECT_LE(d.frames(), full.frames() + flips * 1152) << round;
        EXPECT_GE(d.frames(), full.frames() - 2 * flips * 1152) << round;
    }
}

}  // namespace
}  // namespace mp3test
