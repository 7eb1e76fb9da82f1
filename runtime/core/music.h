// The one music stream: decoded as the mixer asks, resampled to the mixer rate, and looped by
// the mixer itself: the stream's last sample is followed by its first.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/core/music_decoder.h"

namespace audio {

class MusicStream {
public:
    void setMixRate(int mixRate);
    // Plays an opened decoder from its start at full volume.
    void start(std::unique_ptr<MusicDecoder> decoder);
    // Ends the music and hands the decoder back so it can be destroyed outside the audio lock.
    std::unique_ptr<MusicDecoder> release();
    bool active() const { return decoder_ != nullptr; }
    // Linear gain: 0 silent, 1 the decoded level.
    void setVolume(double volume);
    // Adds the next frames of music into acc (interleaved stereo); silence only once a stream
    // gives nothing even from its start.
    void mixInto(int32_t* acc, int frames);

private:
    static constexpr int kChunkFrames = 1152;
    void rewind();
    bool refill();
    bool nextSourceFrame(int32_t frame[2]);
    void mixDirect(int32_t* acc, int frames);
    void takeNextFrame();
    void advance();

    std::unique_ptr<MusicDecoder> decoder_;
    int mixRate_ = 44100;
    int channels_ = 2;
    uint32_t step_ = 1u << 16;  // source frames per output frame, Q16
    uint32_t frac_ = 0;
    int32_t gain_ = 1 << 16;
    bool primed_ = false;
    bool sourceEnded_ = false;  // the decoder has nothing more, even from its start
    bool onLastFrame_ = false;  // a_ is the stream's last frame
    bool finished_ = false;     // every frame has been played
    int32_t a_[2] = {0, 0};  // the two source frames the output lies between
    int32_t b_[2] = {0, 0};
    const int16_t* chunk_ = nullptr;  // the decoder's, valid until the next call on it
    int chunkFrames_ = 0;
    int chunkPos_ = 0;
};

}  // namespace audio
