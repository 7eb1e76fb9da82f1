// The music loop through the desktop build's own sound path: SDL's disk driver pulls the mix from
// the audio thread as a device would, only faster, and the recording must run lap after lap with
// every sample of the piece in place: no gap, no cut at the seam.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "runtime/backends/sdl2/sound.h"
#include "runtime/core/audio.h"
#include "runtime/core/backend.h"
#include "runtime/core/music_decoder.h"

namespace {

const std::string kMusic = std::string(QUIRP_ASSET_DIR) + "/music.mp3";

// One lap as our decoder gives it, interleaved stereo.
std::vector<int16_t> decodeLap() {
    std::vector<int16_t> lap, chunk(4096 * 2);
    auto decoder = makeMusicDecoder();
    if (!decoder->open(kMusic) || decoder->channels() != 2) return lap;
    for (int n; (n = decoder->read(chunk.data(), 4096)) > 0;) lap.insert(lap.end(), chunk.begin(), chunk.begin() + 2 * n);
    return lap;
}

long fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? long(in.tellg()) : 0;
}

long leadingSilentFrames(const std::vector<int16_t>& s) {
    long i = 0;
    while (2 * i + 1 < long(s.size()) && s[2 * i] == 0 && s[2 * i + 1] == 0) ++i;
    return i;
}

TEST(Sdl2MusicSeam, TheRecordedMusicRunsLapAfterLapWithoutAGapOrACut) {
    const std::vector<int16_t> lap = decodeLap();
    const long lapFrames = long(lap.size() / 2);
    ASSERT_GT(lapFrames, 44100 * 10);
    const std::string raw = ::testing::TempDir() + "quirp_music_seam_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the mixer goes

    int rate = 44100;
    backend::startAudio(rate);
    ASSERT_EQ(rate, 44100);
    audio::start(rate, false);
    audio::playMusic(kMusic);
    ASSERT_TRUE(audio::musicActive());
    // The device writes silence until it is started; then the mix begins with the music's first sample.
    sdl2::startAudioPlayback();
    const long wanted = (2 * lapFrames + lapFrames / 4 + 44100) * 4;
    for (int waited = 0; fileBytes(raw) < wanted && waited < 6000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // closes the device and its file

    std::ifstream in(raw, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::remove(raw.c_str());
    ASSERT_GE(long(bytes.size()), wanted) << "the disk driver did not record enough";
    std::vector<int16_t> rec(bytes.size() / 2);
    std::memcpy(rec.data(), bytes.data(), rec.size() * 2);

    const long start = leadingSilentFrames(rec) - leadingSilentFrames(lap);
    ASSERT_GE(start, 0);
    const long frames = long(rec.size() / 2) - start;
    ASSERT_GT(frames, 2 * lapFrames + lapFrames / 4);
    long mismatches = 0, first = -1;
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < 2; ++c)
            if (rec[2 * (start + i) + c] != lap[2 * (i % lapFrames) + c]) {
                if (first < 0) first = i;
                ++mismatches;
            }
    EXPECT_EQ(mismatches, 0) << "first differing frame " << first << " (lap of " << lapFrames << " frames)";
    RecordProperty("laps recorded", std::to_string(double(frames) / double(lapFrames)));
}

}  // namespace
