// The sounds as a listener judges them, by the generator's own figures (sound_stats.h): music
// that carries on small speakers, effects of one loudness that end cleanly, a cheer that roars,
// and overlapping effects that the mixer's limiter keeps off full scale.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "asset_fixture.h"
#include "assets/asset_table.h"
#include "runtime/core/audio.h"
#include "runtime/core/backend.h"
#include "runtime/core/mixer.h"
#include "runtime/core/music_decoder.h"
#include "runtime/core/wav.h"
#include "sound_stats.h"

namespace {

audio::WavSound readWav(const std::string& file) {
    std::ifstream in(AssetTest::path(file), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    audio::WavSound wav;
    EXPECT_TRUE(audio::parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav)) << file;
    return wav;
}

soundstats::Figures figuresOf(const std::string& file) {
    const audio::WavSound wav = readWav(file);
    return soundstats::measure(wav.samples.data(), wav.samples.size(), wav.channels, wav.rate);
}

// Loaded as the runtime loads it, at the mixer's rate.
audio::Sound mixerSound(const std::string& file) {
    audio::Sound s;
    EXPECT_TRUE(audio::resampleSound(readWav(file), 44100, s)) << file;
    return s;
}

// The effects the game plays; "keyclick.wav", "quirp4-6.wav" and "beep.wav" are only loaded.
const char* const kPlayed[] = {"boing.wav", "chime.wav", "quirp.wav", "buzz.wav", "quirp2.wav", "quirp3.wav", "buzz2.wav",
                               "halle.wav", "applaus.wav", "clock.wav", "fanfare.wav", "cheer.wav", "bloop.wav"};

std::vector<int16_t> mixTogether(const std::vector<std::string>& files, const std::vector<long>& startFrames, long frames) {
    audio::reset();
    audio::start(44100, false);
    for (size_t k = 0; k < files.size(); ++k) EXPECT_EQ(audio::loadSound(AssetTest::path(files[k]), double(k + 1), 1), 1);
    std::vector<int16_t> out(size_t(2 * frames));
    long at = 0;
    std::vector<size_t> order(files.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return startFrames[a] < startFrames[b]; });
    for (size_t k : order) {
        backend::lockAudio();
        audio::mixWhileLocked(out.data() + 2 * at, int(startFrames[k] - at));
        backend::unlockAudio();
        at = startFrames[k];
        audio::playSound(double(k + 1), 0, 1);
    }
    backend::lockAudio();
    audio::mixWhileLocked(out.data() + 2 * at, int(frames - at));
    backend::unlockAudio();
    audio::reset();
    return out;
}

int peakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

}  // namespace

TEST_F(AssetTest, EveryEffectIsLoudnessMatchedEndsCleanlyAndStaysUnderTheLimiterKnee) {
    std::vector<double> levels;
    for (const AssetSlot& a : soundAssets) {
        if (std::string(a.file) == "keyclick.wav") continue;  // 30 ms, never played: meant to be soft
        const soundstats::Figures f = figuresOf(a.file);
        SCOPED_TRACE(a.file);
        RecordProperty(a.file, soundstats::tableRow(a.file, f));
        EXPECT_LE(f.tailMs, 50);
        EXPECT_LE(f.largestDropDb, 24) << "cut off mid-sound";
        EXPECT_LT(std::lround(f.peak * 32768), audio::kLimiterKnee) << "a sound alone would be bent";
        EXPECT_LT(std::abs(f.dc), 0.002);
        levels.push_back(20 * std::log10(f.rms));
    }
    std::sort(levels.begin(), levels.end());
    const double middle = levels[levels.size() / 2];
    EXPECT_LE(levels.back() - middle, 3.0);
    EXPECT_GE(levels.front() - middle, -3.0);
}

// The game-over slide changes note every 250 ms: no change may cut the wave (the steps there are
// no larger than the wave's own steps in the 20 ms on either side).
TEST_F(AssetTest, TheGameOverSlideChangesNoteWithoutAClick) {
    const audio::WavSound wav = readWav("buzz.wav");
    ASSERT_EQ(wav.channels, 1);
    const long ms = wav.rate / 1000;
    for (long change : {250, 500, 750}) {
        auto largestStep = [&](long fromMs, long toMs) {
            int largest = 0;
            for (long i = fromMs * ms; i < toMs * ms; ++i) largest = std::max(largest, std::abs(wav.samples[i] - wav.samples[i - 1]));
            return largest;
        };
        const int around = std::max(largestStep(change - 22, change - 2), largestStep(change + 3, change + 23));
        EXPECT_LE(largestStep(change - 2, change + 3), around) << "at " << change << " ms";
    }
}

TEST_F(AssetTest, TheCheerRoarsLikeACrowdWhereTheHalleluiaSings) {
    const soundstats::Figures cheer = figuresOf("cheer.wav"), halle = figuresOf("halle.wav");
    RecordProperty("flatness cheer, halle", std::to_string(cheer.flatness) + ", " + std::to_string(halle.flatness));
    EXPECT_GT(cheer.flatness, 0.2) << "a crowd is mostly breath and noise";
    EXPECT_LT(halle.flatness, 0.05) << "a chord is a few steady tones";
    EXPECT_GT(cheer.mid250to4k(), 0.6);
}

TEST_F(AssetTest, TheMusicCarriesOnSmallSpeakers) {
    auto decoder = makeMusicDecoder();
    ASSERT_TRUE(decoder->open(path(musicFile)));
    std::vector<int16_t> all, chunk(4096 * 2);
    for (int n; (n = decoder->read(chunk.data(), 4096)) > 0;) all.insert(all.end(), chunk.begin(), chunk.begin() + 2 * n);
    const soundstats::Figures f = soundstats::measure(all.data(), all.size(), 2, decoder->sampleRate());
    RecordProperty("music", soundstats::tableRow(musicFile, f));
    EXPECT_LE(f.below250(), 0.40);
    EXPECT_GE(f.mid250to4k(), 0.25);
    EXPECT_LT(std::abs(f.dc), 0.002);
}

// A sound alone goes through the mixer untouched: the limiter's knee lies above every effect.
TEST_F(AssetTest, EachEffectAloneLeavesTheMixerSampleForSample) {
    for (const char* file : kPlayed) {
        const audio::Sound s = mixerSound(file);
        const std::vector<int16_t> out = mixTogether({file}, {0}, long(s.frames));
        for (uint32_t i = 0; i < s.frames; ++i) ASSERT_EQ(out[2 * i], s.samples[i]) << file << " frame " << i;
    }
}

// Two and three effects at once, started together, a frame apart (735 samples) and with their
// loudest samples meeting: nothing reaches full scale.
TEST_F(AssetTest, OverlappingEffectsNeverClip) {
    std::map<std::string, audio::Sound> sounds;
    std::map<std::string, long> loudestAt;
    for (const char* file : kPlayed) {
        sounds[file] = mixerSound(file);
        const std::vector<int16_t>& v = sounds[file].samples;
        loudestAt[file] = long(std::max_element(v.begin(), v.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); }) - v.begin());
    }
    int worst = 0;
    long hardSumOver = 0;
    const int n = int(std::size(kPlayed));
    auto check = [&](const std::vector<std::string>& files) {
        long align = 0;
        for (const std::string& f : files) align = std::max(align, loudestAt[f]);
        const std::vector<std::vector<long>> offsets = {
            std::vector<long>(files.size(), 0),
            [&] { std::vector<long> o; for (size_t k = 0; k < files.size(); ++k) o.push_back(735 * long(k)); return o; }(),
            [&] { std::vector<long> o; for (const std::string& f : files) o.push_back(align - loudestAt[f]); return o; }(),
        };
        for (const std::vector<long>& start : offsets) {
            long frames = 0;
            for (size_t k = 0; k < files.size(); ++k) frames = std::max(frames, start[k] + long(sounds[files[k]].frames));
            const std::vector<int16_t> out = mixTogether(files, start, frames);
            const int peak = peakOf(out);
            worst = std::max(worst, peak);
            ASSERT_LT(peak, 32767) << files[0] << " + " << files[1] << (files.size() > 2 ? " + " + files[2] : "");
            // How far a plain sum would have gone over full scale, to show the limiter had work.
            std::vector<int32_t> sum(size_t(frames), 0);
            for (size_t k = 0; k < files.size(); ++k)
                for (uint32_t i = 0; i < sounds[files[k]].frames; ++i) sum[size_t(start[k]) + i] += sounds[files[k]].samples[i];
            hardSumOver += std::count_if(sum.begin(), sum.end(), [](int32_t v) { return v > 32767 || v < -32768; });
        }
    };
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            check({kPlayed[a], kPlayed[b]});
            for (int c = b + 1; c < n; ++c) check({kPlayed[a], kPlayed[b], kPlayed[c]});
        }
    RecordProperty("loudest mixed sample", worst);
    RecordProperty("samples a plain sum would have clipped", std::to_string(hardSumOver));
    EXPECT_GT(hardSumOver, 0) << "the cases never tested the limiter";
}
