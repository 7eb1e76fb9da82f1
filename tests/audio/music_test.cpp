// Music: streaming, the restart-time loop, volume, stop and replace, with a decoder double.
#include <cmath>
#include <memory>

#include "audio_fixture.h"
#include "runtime/core/music_decoder.h"

namespace audiotest {
namespace {

// What the decoder double did, kept past its destruction.
struct Probe {
    int rate = kRate;
    int channels = 2;
    double lengthMs = 1000;
    int frames = 44100;  // what the stream really holds
    int maxPerRead = 1 << 30;
    bool opens = true;
    std::string openedPath;
    long framesRead = 0;
    int rewinds = 0;
    int alive = 0;
};

// Frame i carries the value i + 1 on the left and -(i + 1) on the right.
class FakeDecoder final : public MusicDecoder {
public:
    explicit FakeDecoder(std::shared_ptr<Probe> p) : p_(std::move(p)) { ++p_->alive; }
    ~FakeDecoder() override { --p_->alive; }
    bool open(const std::string& path) override {
        p_->openedPath = path;
        return p_->opens;
    }
    int sampleRate() const override { return p_->rate; }
    int channels() const override { return p_->channels; }
    double lengthMs() const override { return p_->lengthMs; }
    int read(int16_t* out, int frames) override {
        int n = std::min({frames, p_->frames - pos_, p_->maxPerRead});
        for (int i = 0; i < n; ++i) {
            const int v = (pos_ + i) % 30000 + 1;
            out[p_->channels * i] = int16_t(v);
            if (p_->channels == 2) out[2 * i + 1] = int16_t(-v);
        }
        pos_ += n;
        p_->framesRead += n;
        return n;
    }
    void rewind() override {
        pos_ = 0;
        ++p_->rewinds;
    }

private:
    std::shared_ptr<Probe> p_;
    int pos_ = 0;
};

class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        probe = std::make_shared<Probe>();
        audio::setMusicDecoderFactory([p = probe] { return std::make_unique<FakeDecoder>(p); });
    }
    // Starts the music; playedAt bounds the clock reading playMusic took.
    void play(const std::string& name = "music.mp3") {
        before = backend::nowMs();
        audio::playMusic(name);
        after = backend::nowMs();
    }
    std::shared_ptr<Probe> probe;
    double before = 0, after = 0;
};

TEST_F(MusicTest, DecodesOnlyAsTheMixerAsks) {
    play();
    EXPECT_TRUE(audio::musicActive());
    EXPECT_EQ(probe->framesRead, 0);
    const std::vector<int16_t> out = mix(100);
    EXPECT_GE(probe->framesRead, 100);
    EXPECT_LT(probe->framesRead, 5000);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2 * 99], 100);  // same rate: sample for sample
}

TEST_F(MusicTest, ShortReadsStillGiveAnUnbrokenStream) {
    probe->maxPerRead = 7;
    play();
    const std::vector<int16_t> out = mix(3000);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(out[2 * i], i + 1) << i;
}

// Equal rates skip the interpolation: each output frame is the next source frame times the gain,
// rounded down as the interpolating path rounds it, mono on both speakers.
TEST_F(MusicTest, EqualRatesGiveEachSourceFrameScaledByTheGain) {
    for (int channels : {1, 2}) {
        for (double volume : {0.3, 1.0}) {
            probe->channels = channels;
            probe->frames = 2500;
            probe->maxPerRead = 333;
            play();
            audio::setMusicVolume(volume);
            const int32_t gain = int32_t(std::lround(volume * 65536.0));
            const std::vector<int16_t> out = mix(3000);
            for (int i = 0; i < 2500; ++i) {
                const int32_t v = i % 30000 + 1;
                ASSERT_EQ(out[2 * i], (v * gain) >> 16) << channels << " channels, frame " << i;
                ASSERT_EQ(out[2 * i + 1], ((channels == 2 ? -v : v) * gain) >> 16) << channels << " channels, frame " << i;
            }
            for (int i = 2500; i < 3000; ++i) ASSERT_EQ(out[2 * i], 0) << "past the end, frame " << i;
        }
    }
}

struct LoopCase {
    double lengthMs;
    double periodMs;
};
void PrintTo(const LoopCase& v, std::ostream* os) { *os << "length " << v.lengthMs << " ms"; }

class MusicLoop : public MusicTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(MusicLoop, RestartsWhenTheRestartTimeComes) {
    probe->lengthMs = GetParam().lengthMs;
    const double period = GetParam().periodMs;
    play();
    audio::keepMusicLooping(before + period - 1);
    EXPECT_EQ(probe->rewinds, 0);
    const double first = after + period;
    audio::keepMusicLooping(first);
    EXPECT_EQ(probe->rewinds, 1);
    audio::keepMusicLooping(first + period - 1);
    EXPECT_EQ(probe->rewinds, 1);
    audio::keepMusicLooping(first + period);
    EXPECT_EQ(probe->rewinds, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, MusicLoop,
                         ::testing::Values(LoopCase{2000, 2000}, LoopCase{123456, 123456}, LoopCase{500, 500},
                                           LoopCase{100, 500}, LoopCase{0, 500}));

TEST_F(MusicTest, AnEndedStreamStaysSilentUntilItsRestartTime) {
    probe->frames = 441;  // 10 ms of sound in a piece that claims 2 s
    probe->lengthMs = 2000;
    play();
    const Extent e = extent(mix(3000));
    EXPECT_EQ(e.sounding, 441);
    EXPECT_TRUE(e.silentAfter);
    audio::keepMusicLooping(before + 1999);
    EXPECT_EQ(extent(mix(1000)).sounding, 0);
    audio::keepMusicLooping(after + 2000);
    const std::vector<int16_t> again = mix(1000);
    EXPECT_EQ(again[0], 1) << "restarted from the beginning";
    EXPECT_EQ(extent(again).sounding, 441);
}

TEST_F(MusicTest, ARestartCutsThePieceAndBeginsAgain) {
    probe->lengthMs = 500;
    play();
    mix(1000);
    audio::keepMusicLooping(after + 500);
    EXPECT_EQ(mix(1)[0], 1);
}

TEST_F(MusicTest, VolumeIsALinearGainAndPlayMusicResetsItToFull) {
    play();
    mix(999);  // next frame carries 1000
    audio::setMusicVolume(0.5);
    EXPECT_EQ(mix(1)[0], 500);
    audio::setMusicVolume(0);
    EXPECT_EQ(extent(mix(100)).sounding, 0);
    audio::setMusicVolume(7);  // taken as 1
    EXPECT_EQ(mix(1)[0], 1101);
    audio::setMusicVolume(0.25);
    play();
    EXPECT_EQ(mix(1)[0], 1);
    mix(998);
    EXPECT_EQ(mix(1)[0], 1000);
}

TEST_F(MusicTest, StopReleasesTheDecoderAndEndsTheLoop) {
    play();
    mix(10);
    audio::stopMusic();
    EXPECT_FALSE(audio::musicActive());
    EXPECT_EQ(probe->alive, 0);
    EXPECT_EQ(extent(mix(100)).sounding, 0);
    audio::keepMusicLooping(after + 1e9);
    audio::setMusicVolume(1);
    EXPECT_EQ(probe->rewinds, 0);
    EXPECT_EQ(extent(mix(100)).sounding, 0);
}

TEST_F(MusicTest, PlayMusicReplacesTheMusicAndOpensTheNamedFile) {
    play("one.mp3");
    mix(10);
    play("two.mp3");
    EXPECT_EQ(probe->alive, 1);
    EXPECT_NE(probe->openedPath.find("two.mp3"), std::string::npos);
    EXPECT_EQ(mix(1)[0], 1);
}

TEST_F(MusicTest, AFileThatDoesNotOpenGivesNoMusicAndStopsTheOld) {
    play();
    mix(10);
    probe->opens = false;
    play("missing.mp3");
    EXPECT_FALSE(audio::musicActive());
    EXPECT_EQ(probe->alive, 0);
    EXPECT_EQ(extent(mix(100)).sounding, 0);
}

TEST_F(MusicTest, SlowerMusicIsStretchedToTheMixerRate) {
    probe->rate = kRate / 2;
    probe->channels = 1;
    probe->frames = 300;
    play();
    const std::vector<int16_t> out = mix(1000);
    EXPECT_EQ(extent(out).sounding, 600);
    EXPECT_EQ(out[2 * 10], 6);   // on a source frame
    EXPECT_EQ(out[2 * 11], 6);   // halfway between 6 and 7, rounded down
    EXPECT_EQ(out[2 * 11 + 1], 6) << "mono feeds both speakers";
}

TEST_F(MusicTest, MusicAndEffectsMixTogether) {
    const std::string path = writeFile("fx.wav", wav(kRate, 1, 16, constant(100, 1000, 0, 1)));
    ASSERT_EQ(audio::loadSound(path, 1, 1), 1.0);
    play();
    audio::playSound(1, 1, 1);
    const std::vector<int16_t> out = mix(2);
    EXPECT_EQ(out[0], 1);          // left: music only (the effect is panned right)
    EXPECT_EQ(out[1], -1 + 1000);  // right: both
}

}  // namespace
}  // namespace audiotest
