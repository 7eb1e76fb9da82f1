// Music: streaming, the mixer's sample-exact loop, volume, stop and replace, with a decoder double.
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
    void play(const std::string& name = "music.mp3") { audio::playMusic(name); }
    std::shared_ptr<Probe> probe;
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
            for (int i = 2500; i < 3000; ++i) ASSERT_EQ(out[2 * i], ((i - 2500 + 1) * gain) >> 16) << "the next lap, frame " << i;
        }
    }
}

// Frame i of the output as the decoder double gives it looping over `frames` frames.
int32_t lapValue(long i, int frames) { return int32_t(i % frames) + 1; }

struct LoopCase {
    int frames;      // what the stream holds
    int maxPerRead;  // how the decoder hands it over
    double lengthMs;  // what the stream claims (not what the loop follows)
};
void PrintTo(const LoopCase& v, std::ostream* os) { *os << v.frames << " frames, reads of " << v.maxPerRead; }

class MusicLoop : public MusicTest, public ::testing::WithParamInterface<LoopCase> {};

// The last frame of a lap is followed by the first of the next, in whatever mix calls the sink
// makes: no gap, no cut, whatever length the file claims.
TEST_P(MusicLoop, TheMixerWrapsTheStreamSampleExactly) {
    probe->frames = GetParam().frames;
    probe->maxPerRead = GetParam().maxPerRead;
    probe->lengthMs = GetParam().lengthMs;
    play();
    const int frames = GetParam().frames, calls[] = {1, 511, 1024, 7, 4096, 3000};
    long at = 0;
    for (int k = 0; at < 3L * frames; ++k) {
        const int call = calls[k % 6];
        const std::vector<int16_t> out = mix(call);
        for (int i = 0; i < call; ++i, ++at) {
            ASSERT_EQ(out[2 * i], lapValue(at, frames)) << "frame " << at;
            ASSERT_EQ(out[2 * i + 1], -lapValue(at, frames)) << "frame " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MusicLoop,
                         ::testing::Values(LoopCase{441, 1 << 30, 2000}, LoopCase{2500, 333, 10}, LoopCase{1, 1 << 30, 0},
                                           LoopCase{4097, 1024, 92.9}, LoopCase{1152, 1152, 26.1}));

// Resampled, the seam interpolates from the last frame to the first like any other pair.
TEST_F(MusicTest, ASlowerLoopInterpolatesAcrossTheSeam) {
    probe->rate = kRate / 2;
    probe->channels = 1;
    probe->frames = 300;
    play();
    const std::vector<int16_t> out = mix(1300);
    EXPECT_EQ(out[2 * 598], 300);  // the last source frame
    EXPECT_EQ(out[2 * 599], 150);  // halfway down to the first, rounded down
    EXPECT_EQ(out[2 * 600], 1);    // the first again
    EXPECT_EQ(out[2 * 1200], 1);   // and after the second lap
}

TEST_F(MusicTest, AStreamThatGivesNothingFromItsStartStaysSilent) {
    probe->frames = 0;
    play();
    EXPECT_EQ(extent(mix(5000)).sounding, 0);
    EXPECT_LE(probe->rewinds, 2) << "no spinning on an empty stream";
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
    const std::vector<int16_t> out = mix(600);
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
