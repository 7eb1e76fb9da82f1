// The sound effects and the music: they load through the runtime, are short 16-bit PCM, and the
// music is a constant-rate MP3 loop.
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "asset_fixture.h"
#include "assets/asset_table.h"
#include "runtime/core/music_decoder.h"
#include "runtime/core/wav.h"

namespace {

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<size_t>(1, to - from))) / 32768.0;
}

}  // namespace

TEST_F(AssetTest, EverySoundOfTheTableLoadsIntoItsSlot) {
    for (const AssetSlot& a : soundAssets) EXPECT_EQ(loadSound(a.file, a.slot, 1), 1) << a.file;
}

TEST_F(AssetTest, SoundsAreShortClickFree16BitPcm) {
    for (const AssetSlot& a : soundAssets) {
        SCOPED_TRACE(a.file);
        std::string bytes = readAll(path(a.file));
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(le(bytes, 20, 2), 1u);   // PCM
        EXPECT_EQ(le(bytes, 34, 2), 16u);  // bits per sample
        uint32_t rate = le(bytes, 24, 4);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
        audio::WavSound wav;
        ASSERT_TRUE(audio::parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav));
        double seconds = double(wav.samples.size()) / wav.channels / wav.rate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 3.0);
        int peak = 0;
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000);  // audible
        EXPECT_LT(std::abs(int(wav.samples.front())), 600);  // starts and ends near silence
        EXPECT_LT(std::abs(int(wav.samples.back())), 600);
    }
}

TEST_F(AssetTest, MusicIsConstantRate128kbitStereoMp3Frames) {
    std::string b = readAll(path(musicFile));
    ASSERT_GT(b.size(), 100000u);
    size_t at = 0;
    int frames = 0;
    while (at + 4 <= b.size()) {
        uint32_t h = (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
                     (uint32_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
        ASSERT_EQ(h >> 21, 0x7FFu) << "frame sync lost at byte " << at;
        ASSERT_EQ((h >> 19) & 3, 3u);    // MPEG-1
        ASSERT_EQ((h >> 17) & 3, 1u);    // Layer III
        ASSERT_EQ((h >> 12) & 15, 9u);   // 128 kbit/s
        ASSERT_EQ((h >> 10) & 3, 0u);    // 44.1 kHz
        ASSERT_NE((h >> 6) & 3, 3u);     // not mono
        at += 144 * 128000 / 44100 + ((h >> 9) & 1);
        ++frames;
    }
    EXPECT_EQ(at, b.size());  // whole frames only, no tags
    double seconds = frames * 1152 / 44100.0;
    EXPECT_GT(seconds, 20);
    EXPECT_LT(seconds, 40);
}

TEST_F(AssetTest, MusicDecodesAsALoopThatDoesNotFadeOut) {
    auto decoder = makeMusicDecoder();
    ASSERT_TRUE(decoder->open(path(musicFile)));
    EXPECT_EQ(decoder->sampleRate(), 44100);
    EXPECT_EQ(decoder->channels(), 2);
    EXPECT_GT(decoder->lengthMs(), 20000);
    EXPECT_LT(decoder->lengthMs(), 40000);
    std::vector<int16_t> all, chunk(4096 * 2);
    for (int n; (n = decoder->read(chunk.data(), 4096)) > 0;) all.insert(all.end(), chunk.begin(), chunk.begin() + n * 2);
    double seconds = double(all.size()) / 2 / 44100;
    EXPECT_NEAR(seconds * 1000, decoder->lengthMs(), 100);
    // It restarts from the top when it ends: the last second should sound like the first.
    size_t second = 44100 * 2;
    double head = rms(all, second / 10, second), tail = rms(all, all.size() - second, all.size());
    EXPECT_GT(head, 0.05);
    EXPECT_GT(tail, head / 3);
    EXPECT_LT(tail, head * 3);
}
