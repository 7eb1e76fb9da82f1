// Effect playback: the PC and handheld rules for a sound that still plays, pan, volume in
// decibels, the limiter and slot numbers.
#include <cmath>
#include <cstdint>

#include "audio_fixture.h"
#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/core/mixer.h"

namespace audiotest {
namespace {

// Loads a mono 44.1 kHz sound of a constant level into the slot.
void loadConstant(double slot, int frames, int16_t level, double buffers = 1) {
    // A mono, 16-bit, 44.1 kHz file holding `frames` copies of `level`; the right value 0 is
    // ignored because the channel count is 1.
    const std::vector<uint8_t> file = wav(kRate, 1, 16, constant(frames, level, 0, 1));
    // The slot, truncated to an int, goes into the name, so a test that loads several slots writes
    // one file per slot instead of rewriting one.
    const std::string path = writeFile("c" + std::to_string(int(slot)) + ".wav", file);
    ASSERT_EQ(audio::loadSound(path, slot, buffers), 1.0);
}

TEST_F(AudioTest, PcDropsARequestForASoundStillPlaying) {
    loadConstant(1, 1000, 1000);
    EXPECT_NE(audio::playSound(1, 0, 1), 0.0);
    mix(400);
    // 400 of the 1000 frames have played and 600 remain; on the PC, with one buffer, a second
    // request for the slot returns 0 and starts nothing.
    EXPECT_EQ(audio::playSound(1, 0, 1), 0.0);
    const std::vector<int16_t> rest = mix(1000);
    EXPECT_EQ(extent(rest).sounding, 600);  // the first play ran on, nothing restarted
    EXPECT_EQ(rest[0], 1000);               // and nothing overlapped
    EXPECT_NE(audio::playSound(1, 0, 1), 0.0) << "a finished sound plays again";
    // Once ended, the sound starts over from its first frame and sounds for all 1000 frames.
    EXPECT_EQ(extent(mix(2000)).sounding, 1000);
}

// The headless back end has no device: its effects move on with the virtual clock instead.
TEST_F(AudioTest, HeadlessSoundsEndWithVirtualTime) {
    // The headless back end is reset before audio restarts, so the start below runs against that
    // fresh back end.
    headless::reset();
    startAudio(false);
    // The file is 4410 frames at 44100 Hz.
    loadConstant(1, 4410, 1000);  // 100 ms
    // The first 60 ms of virtual time fall short of the 100 ms length, so the next request is
    // dropped; after 120 ms in all the sound is over and a request starts it again.
    EXPECT_NE(::playSound(1, 1, 1), 0.0);
    ::sleepMs(60);
    EXPECT_EQ(::playSound(1, 1, 1), 0.0) << "still playing after 60 ms";
    ::sleepMs(60);
    EXPECT_NE(::playSound(1, 1, 1), 0.0) << "ended after 120 ms";
}

// buffers is what loadSound receives for the slot; voices is how many plays of that slot may sound
// at once.
struct BufferCase {
    double buffers;
    int voices;
};
void PrintTo(const BufferCase& v, std::ostream* os) { *os << "buffers " << v.buffers; }

class PcBuffers : public AudioTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(PcBuffers, AllowThatManyVoicesOfOneSlot) {
    loadConstant(5, 1000, 100, GetParam().buffers);
    int started = 0;
    // Six requests, each counted when playSound returns non-zero, which is more than the largest
    // number expected.
    for (int i = 0; i < 6; ++i) started += audio::playSound(5, 0, 1) != 0.0;
    EXPECT_EQ(started, GetParam().voices);
    // Every voice adds 100 at pan 0, so the first left sample is 100 times the voice count: 4
    // voices give 400.
    EXPECT_EQ(mix(1)[0], 100 * GetParam().voices);
}

// 9 buffers still give only 4 voices, 0 gives 1, and 2.9 gives 2, so the fraction is dropped.
INSTANTIATE_TEST_SUITE_P(Table, PcBuffers,
                         ::testing::Values(BufferCase{1, 1}, BufferCase{2, 2}, BufferCase{4, 4}, BufferCase{9, 4},
                                           BufferCase{0, 1}, BufferCase{2.9, 2}));

TEST_F(AudioTest, HandheldRestartsASoundOverItself) {
    // SetUp started the mixer in PC mode; this restarts it in handheld mode.
    startAudio(true);
    loadConstant(1, 1000, 1000);
    EXPECT_NE(audio::playSound(1, 1, 1), 0.0);
    const std::vector<int16_t> first = mix(400);
    EXPECT_EQ(first[0], 1000);
    EXPECT_EQ(first[1], 1000) << "pan ignored: centred";
    // The first voice has 600 frames left, yet on the handheld the request is taken and a second
    // voice starts at frame 0.
    EXPECT_NE(audio::playSound(1, 1, 1), 0.0);
    const std::vector<int16_t> rest = mix(2000);
    EXPECT_EQ(rest[0], 2000);                    // both voices
    // The first voice had 600 frames left, so at frame 700 only the second sounds.
    EXPECT_EQ(rest[2 * 700], 1000);              // the first has ended
    EXPECT_EQ(extent(rest).sounding, 1000);      // the second runs its full length
    EXPECT_TRUE(extent(rest).silentAfter);
}

struct PanCase {
    double pan;
    int left, right;
};
void PrintTo(const PanCase& v, std::ostream* os) { *os << "pan " << v.pan; }

class Pan : public AudioTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(Pan, BalancesTheSpeakersOnThePc) {
    loadConstant(0, 100, 20000);
    ASSERT_NE(audio::playSound(0, GetParam().pan, 1), 0.0);
    const std::vector<int16_t> out = mix(50);
    // Entries 20 and 21 are the left and right samples of frame 10, well inside the 100-frame
    // sound.
    EXPECT_EQ(out[20], GetParam().left);
    EXPECT_EQ(out[21], GetParam().right);
}

// Pan 0.5 halves the left (20000 to 10000) and -0.25 takes a quarter off the right (20000 to
// 15000); pans past ±1 act as ±1, and the centre plays both sides at full level.
INSTANTIATE_TEST_SUITE_P(Table, Pan,
                         ::testing::Values(PanCase{1, 0, 20000}, PanCase{-1, 20000, 0}, PanCase{0, 20000, 20000},
                                           PanCase{0.5, 10000, 20000}, PanCase{-0.25, 20000, 15000},
                                           PanCase{2, 0, 20000}, PanCase{-3, 20000, 0}));

struct VolumeCase {
    double volume;
    double decibels;  // -1000: silent
};
void PrintTo(const VolumeCase& v, std::ostream* os) { *os << "volume " << v.volume; }

class Volume : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(Volume, AttenuatesByAHundredDecibelsOverTheRange) {
    loadConstant(7, 100, 24500);  // below the limiter's knee
    audio::playSound(7, 0, GetParam().volume);
    // Entry 10 is the left sample of frame 5.
    const int16_t level = mix(10)[10];
    // The -1000 marker is for rows that must come out exactly 0, where a logarithm is not
    // possible.
    if (GetParam().decibels < -999) {
        EXPECT_EQ(level, 0);
        return;
    }
    ASSERT_GT(level, 0);
    EXPECT_NEAR(20 * std::log10(level / 24500.0), GetParam().decibels, 0.1);
}

// Each 0.1 below 1 takes off 10 dB, so 0.5 gives -50 dB, about 78 out of 24500; 1.5 acts as 1, and
// 0 or below is silent.
INSTANTIATE_TEST_SUITE_P(Table, Volume,
                         ::testing::Values(VolumeCase{1, 0}, VolumeCase{0.9, -10}, VolumeCase{0.7, -30},
                                           VolumeCase{0.5, -50}, VolumeCase{1.5, 0}, VolumeCase{0, -1000},
                                           VolumeCase{-2, -1000}));

// Sums up to the knee pass untouched; above it the limiter bends them smoothly (never steeper
// than the input, never flat at a full-scale value) and keeps them short of full scale.
TEST(Limiter, IsTheIdentityUpToTheKneeAndSmoothAndBelowFullScaleAbove) {
    // The sweep covers ±40 full scales (±1310720), which is more than the 32 full-scale voices in
    // the Overlap table.
    int32_t previous = audio::limitSample(-40 * 32768);
    for (int32_t sum = -40 * 32768 + 1; sum <= 40 * 32768; ++sum) {
        const int32_t out = audio::limitSample(sum);
        if (sum >= -audio::kLimiterKnee && sum <= audio::kLimiterKnee) {
            ASSERT_EQ(out, sum);
        }
        // With the step from one sum to the next held between 0 and 1, the output never falls and
        // never climbs faster than its input.
        ASSERT_GE(out - previous, 0) << sum;
        ASSERT_LE(out - previous, 1) << sum;
        ASSERT_LT(out, 32767) << sum;
        ASSERT_GT(out, -32767) << sum;
        previous = out;
    }
    // INT32_MAX / 2 lies far beyond the sweep, and it still gives the same value as the sweep's
    // top end.
    EXPECT_EQ(audio::limitSample(INT32_MAX / 2), audio::limitSample(40 * 32768)) << "the top is held, not wrapped";
    EXPECT_GT(audio::limitSample(2 * 30000), 30000) << "two loud sounds stay louder than one";
}

struct OverlapCase {
    int16_t level;
    int sounds;
};
void PrintTo(const OverlapCase& v, std::ostream* os) { *os << v.sounds << " sounds at " << v.level; }

class Overlap : public AudioTest, public ::testing::WithParamInterface<OverlapCase> {};

// Every sound plays at pan 0 and volume 1, so the expected value limits the total rather than each
// voice: two at 30000 give limitSample(60000).
TEST_P(Overlap, SoundsTogetherAreLimitedAsOneSum) {
    const OverlapCase c = GetParam();
    for (int k = 0; k < c.sounds; ++k) loadConstant(1 + k, 100, c.level);
    for (int k = 0; k < c.sounds; ++k) audio::playSound(1 + k, 0, 1);
    const std::vector<int16_t> out = mix(10);
    EXPECT_EQ(out[0], audio::limitSample(int32_t(c.level) * c.sounds));
    EXPECT_EQ(out[1], out[0]);
}

// 32 voices at 32767 sum to 1048544, which still lies within the range the Limiter test sweeps.
INSTANTIATE_TEST_SUITE_P(Table, Overlap,
                         ::testing::Values(OverlapCase{24576, 1}, OverlapCase{-24576, 1}, OverlapCase{32767, 1},
                                           OverlapCase{-32768, 1}, OverlapCase{12000, 2}, OverlapCase{30000, 2},
                                           OverlapCase{-30000, 3}, OverlapCase{32767, 32}));

TEST_F(AudioTest, SlotsAboveTheLastAreTheLast) {
    // Loading slot 300 then playing 127 shows that loading folds high slots down to 127.
    loadConstant(300, 100, 1234);  // lands in 127
    EXPECT_NE(audio::playSound(127, 0, 1), 0.0);
    EXPECT_EQ(mix(1)[0], 1234);
    // reset clears every slot, so the 4321 read below can only come from the second load.
    audio::reset();
    loadConstant(127, 100, 4321);
    // Fractional slots above the last fold down to 127 when playing too.
    EXPECT_NE(audio::playSound(128.7, 0, 1), 0.0);
    EXPECT_EQ(mix(1)[0], 4321);
}

TEST_F(AudioTest, AnEmptySlotPlaysNothing) {
    // SetUp's reset left slot 12 empty, so the request returns 0.
    EXPECT_EQ(audio::playSound(12, 0, 1), 0.0);
    EXPECT_EQ(extent(mix(100)).sounding, 0);
}

TEST_F(AudioTest, ReloadingASlotStopsWhatItPlayed) {
    loadConstant(6, 1000, 500);
    audio::playSound(6, 0, 1);
    mix(10);
    // 990 frames of the first load had not played yet, and the reload silences them at once.
    loadConstant(6, 1000, 700);
    EXPECT_EQ(extent(mix(100)).sounding, 0);
    audio::playSound(6, 0, 1);
    EXPECT_EQ(mix(1)[0], 700);
}

}  // namespace
}  // namespace audiotest
