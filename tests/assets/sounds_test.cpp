// The sound effects and the music: they load through the runtime, are short 16-bit PCM, and the
// music is a constant-rate MP3 loop, DC-free, gapless by its LAME tag and quiet enough for the
// effects over it.
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "asset_fixture.h"
#include "assets/asset_table.h"
#include "runtime/core/audio.h"
#include "runtime/core/backend.h"
#include "runtime/core/mixer.h"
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


// The frames of the music file: every one 128 kbit/s MPEG-1 Layer III stereo at 44.1 kHz.
std::vector<size_t> mp3Frames(const std::string& b) {
    std::vector<size_t> starts;
    size_t at = 0;
    while (at + 4 <= b.size()) {
        uint32_t h = (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
                     (uint32_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
        EXPECT_EQ(h >> 21, 0x7FFu) << "frame sync lost at byte " << at;
        EXPECT_EQ((h >> 19) & 3, 3u);    // MPEG-1
        EXPECT_EQ((h >> 17) & 3, 1u);    // Layer III
        EXPECT_EQ((h >> 12) & 15, 9u);   // 128 kbit/s
        EXPECT_EQ((h >> 10) & 3, 0u);    // 44.1 kHz
        EXPECT_NE((h >> 6) & 3, 3u);     // not mono
        if (h >> 21 != 0x7FFu) break;
        starts.push_back(at);
        at += 144 * 128000 / 44100 + ((h >> 9) & 1);
    }
    EXPECT_EQ(at, b.size());  // whole frames only
    return starts;
}

// The gapless fields of the LAME tag in the first frame (after the header and 32 bytes of side
// information), checked against the tag's own CRC.
struct LameTag {
    bool ok = false;
    long frames = 0, delay = 0, padding = 0;
};
LameTag lameTag(const std::string& b) {
    LameTag t;
    const auto* p = reinterpret_cast<const uint8_t*>(b.data());
    if (b.size() < 192 || std::memcmp(p + 36, "Info", 4) != 0 || std::memcmp(p + 156, "LAME", 4) != 0) return t;
    uint16_t crc = 0;
    for (int i = 0; i < 190; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    if ((p[40 + 3] & 1) == 0 || crc != (p[190] << 8 | p[191])) return t;
    t.frames = long(uint32_t(p[44]) << 24 | uint32_t(p[45]) << 16 | uint32_t(p[46]) << 8 | p[47]);
    t.delay = (p[177] << 4) | (p[178] >> 4);
    t.padding = ((p[178] & 15) << 8) | p[179];
    t.ok = true;
    return t;
}

// Every sample of the music as our decoder gives it, interleaved stereo.
std::vector<int16_t> decodeMusic() {
    auto decoder = makeMusicDecoder();
    EXPECT_TRUE(decoder->open(AssetTest::path(musicFile)));
    std::vector<int16_t> all, chunk(4096 * 2);
    for (int n; (n = decoder->read(chunk.data(), 4096)) > 0;) all.insert(all.end(), chunk.begin(), chunk.begin() + n * 2);
    return all;
}

// One lap as a gapless player gives it: libmpg123 trimming by the LAME tag.
std::vector<int16_t> decodeGapless(const std::string& file) {
    static const bool init = mpg123_init() == MPG123_OK;
    std::vector<int16_t> pcm;
    mpg123_handle* h = init ? mpg123_new(nullptr, nullptr) : nullptr;
    if (!h) return pcm;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(h);
    mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, file.c_str()) == MPG123_OK) {
        unsigned char buf[16384];
        size_t done = 0;
        int ret;
        do {
            ret = mpg123_read(h, buf, sizeof buf, &done);
            const auto* s = reinterpret_cast<const int16_t*>(buf);
            pcm.insert(pcm.end(), s, s + done / 2);
        } while (ret == MPG123_OK || ret == MPG123_NEW_FORMAT);
        mpg123_close(h);
    }
    mpg123_delete(h);
    return pcm;
}

constexpr long kLoopFrames = 32 * 44100;  // 16 bars at 120 beats a minute

}  // namespace

TEST_F(AssetTest, MusicIsConstantRate128kbitStereoMp3WithALameTag) {
    std::string b = readAll(path(musicFile));
    ASSERT_GT(b.size(), 100000u);
    std::vector<size_t> frames = mp3Frames(b);
    LameTag tag = lameTag(b);
    ASSERT_TRUE(tag.ok) << "no Info frame with a LAME tag whose CRC holds";
    EXPECT_EQ(tag.frames, long(frames.size()) - 1);  // the tag frame carries no music
    // Delay and padding cover everything but one lap of the loop.
    EXPECT_EQ(tag.delay + kLoopFrames + tag.padding, tag.frames * 1152);
    EXPECT_GE(tag.delay, 576);  // LAME's own delay at least
    EXPECT_GE(tag.padding, 529);  // the decoder's delay at the end
}

TEST_F(AssetTest, MusicHasNoDcOffset) {
    std::vector<int16_t> all = decodeMusic();
    ASSERT_GT(all.size(), 44100u * 2 * 20);
    for (int ch = 0; ch < 2; ++ch) {
        double sum = 0;
        for (size_t i = ch; i < all.size(); i += 2) sum += all[i];
        double mean = sum / double(all.size() / 2) / 32768.0;
        RecordProperty(ch ? "dc right" : "dc left", std::to_string(mean));
        EXPECT_LT(std::abs(mean), 0.002) << "channel " << ch;
    }
}

TEST_F(AssetTest, MusicDecodesAsALoopThatDoesNotFadeOut) {
    auto decoder = makeMusicDecoder();
    ASSERT_TRUE(decoder->open(path(musicFile)));
    EXPECT_EQ(decoder->sampleRate(), 44100);
    EXPECT_EQ(decoder->channels(), 2);
    EXPECT_GT(decoder->lengthMs(), 20000);
    EXPECT_LT(decoder->lengthMs(), 40000);
    std::vector<int16_t> all = decodeMusic();
    double seconds = double(all.size()) / 2 / 44100;
    EXPECT_NEAR(seconds * 1000, decoder->lengthMs(), 100);
    // It restarts from the top when it ends: the last second should sound like the first.
    size_t second = 44100 * 2;
    double head = rms(all, second / 10, second), tail = rms(all, all.size() - second, all.size());
    EXPECT_GT(head, 0.02);
    EXPECT_GT(tail, head / 3);
    EXPECT_LT(tail, head * 3);
}

TEST_F(AssetTest, GaplessDecodingGivesOneLapWhoseSeamHasNoGapAndNoClick) {
    std::vector<int16_t> lap = decodeGapless(path(musicFile));
    ASSERT_EQ(long(lap.size()), 2 * kLoopFrames);
    // Across the seam: the end of the lap followed by its start, as the loop plays them.
    const long side = 4410;  // 100 ms
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<int> seam;
        for (long i = kLoopFrames - side; i < kLoopFrames; ++i) seam.push_back(lap[2 * i + ch]);
        for (long i = 0; i < side; ++i) seam.push_back(lap[2 * i + ch]);
        long quiet = 0, longestQuiet = 0;
        int largestStep = 0;
        for (size_t i = 0; i < seam.size(); ++i) {
            quiet = std::abs(seam[i]) < 33 ? quiet + 1 : 0;  // -60 dBFS
            longestQuiet = std::max(longestQuiet, quiet);
            if (i > 0 && i != size_t(side)) largestStep = std::max(largestStep, std::abs(seam[i] - seam[i - 1]));
        }
        RecordProperty(std::string(ch ? "right" : "left") + " seam: longest quiet run, step, largest step around",
                       std::to_string(longestQuiet) + ", " + std::to_string(std::abs(seam[side] - seam[side - 1])) + ", " +
                           std::to_string(largestStep));
        EXPECT_LE(longestQuiet, 88) << "channel " << ch;  // 2 ms
        // The step across the seam is no larger than the steps of the music around it.
        EXPECT_LE(std::abs(seam[side] - seam[side - 1]), largestStep) << "channel " << ch;
    }
}

TEST_F(AssetTest, EffectsOverTheMusicAtItsStartVolumeStayBelowFullScale) {
    // The loudest effect, played (pan 1: right channel) so that its extreme sample meets the
    // music's extreme sample of the same sign, through the runtime's own mixer.
    std::vector<int16_t> music = decodeMusic();
    ASSERT_FALSE(music.empty());
    std::string loudest;
    audio::Sound loudestSound;
    int loudestPeak = 0;
    for (const AssetSlot& a : soundAssets) {
        std::string bytes = readAll(path(a.file));
        audio::WavSound wav;
        ASSERT_TRUE(audio::parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav));
        audio::Sound s;
        audio::resampleSound(wav, 44100, s);
        int peak = 0;
        for (int16_t v : s.samples) peak = std::max(peak, std::abs(int(v)));
        if (peak > loudestPeak) loudestPeak = peak, loudest = a.file, loudestSound = std::move(s);
    }
    ASSERT_EQ(loudestSound.channels, 1);
    for (int sign : {1, -1}) {
        long musicAt = 0, effectAt = 0;
        for (long i = 0; i < long(music.size() / 2); ++i)
            if (sign * music[2 * i + 1] > sign * music[2 * musicAt + 1]) musicAt = i;
        for (long i = 0; i < long(loudestSound.frames); ++i)
            if (sign * loudestSound.samples[i] > sign * loudestSound.samples[effectAt]) effectAt = i;
        ASSERT_GE(musicAt, effectAt) << "the music peaks before the effect could start";
        audio::reset();
        audio::start(44100, false);
        ASSERT_EQ(audio::loadSound(path(loudest), 1, 1), 1);
        audio::playMusic(path(musicFile));
        audio::setMusicVolume(0.4);  // the game's start volume
        std::vector<int16_t> out(2 * size_t(musicAt - effectAt));
        backend::lockAudio();
        audio::mixWhileLocked(out.data(), int(musicAt - effectAt));
        backend::unlockAudio();
        audio::playSound(1, 1, 1);
        out.assign(2 * size_t(loudestSound.frames), 0);
        backend::lockAudio();
        audio::mixWhileLocked(out.data(), int(loudestSound.frames));
        backend::unlockAudio();
        int peak = 0;
        for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
        RecordProperty(sign > 0 ? "mix peak +" : "mix peak -", peak);
        EXPECT_LT(peak, 32767) << loudest << " reaches full scale";
        EXPECT_GT(sign * out[2 * effectAt + 1], sign * loudestSound.samples[effectAt]) << "the peaks did not meet";
        audio::reset();
    }
}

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
        EXPECT_GT(peak, 4000);  // audible (the effects are matched by loudness, not by peak)
        EXPECT_LT(std::abs(int(wav.samples.front())), 600);  // starts and ends near silence
        EXPECT_LT(std::abs(int(wav.samples.back())), 600);
    }
}
