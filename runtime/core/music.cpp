// Streaming music playback with a fixed-point linear resampler.
#include "runtime/core/music.h"

#include <cmath>

namespace audio {

void MusicStream::setMixRate(int mixRate) { mixRate_ = mixRate; }

void MusicStream::start(std::unique_ptr<MusicDecoder> decoder) {
    decoder_ = std::move(decoder);
    channels_ = decoder_->channels();
    step_ = uint32_t((uint64_t(decoder_->sampleRate()) << 16) / uint64_t(mixRate_));
    if (step_ == 0) step_ = 1;
    gain_ = 1 << 16;
    rewind();
}

std::unique_ptr<MusicDecoder> MusicStream::release() {
    primed_ = false;
    return std::move(decoder_);
}

void MusicStream::setVolume(double volume) {
    if (!(volume >= 0.0)) volume = 0.0;
    if (volume > 1.0) volume = 1.0;
    gain_ = int32_t(std::lround(volume * 65536.0));
}

void MusicStream::rewind() {
    frac_ = 0;
    primed_ = false;
    sourceEnded_ = onLastFrame_ = finished_ = false;
    chunkFrames_ = chunkPos_ = 0;
}

// The next chunk from the decoder. At the end of the stream the decoder starts again at once,
// so the loop is exact to the sample whatever the device's clock; false only when the start
// gives nothing either (or the decoder misbehaves).
bool MusicStream::refill() {
    if (sourceEnded_) return false;
    chunkPos_ = 0;
    chunkFrames_ = decoder_->readDirect(chunk_, kChunkFrames);
    if (chunkFrames_ == 0) {
        decoder_->rewind();
        chunkFrames_ = decoder_->readDirect(chunk_, kChunkFrames);
    }
    if (chunkFrames_ > 0 && chunkFrames_ <= kChunkFrames) return true;
    chunkFrames_ = 0;
    sourceEnded_ = true;
    return false;
}

bool MusicStream::nextSourceFrame(int32_t frame[2]) {
    if (sourceEnded_) return false;
    if (chunkPos_ == chunkFrames_ && !refill()) return false;
    if (channels_ == 1) {
        frame[0] = frame[1] = chunk_[chunkPos_];
    } else {
        frame[0] = chunk_[2 * chunkPos_];
        frame[1] = chunk_[2 * chunkPos_ + 1];
    }
    ++chunkPos_;
    return true;
}

// b_ becomes the next source frame; past the end it repeats a_, which is then the last.
void MusicStream::takeNextFrame() {
    if (nextSourceFrame(b_)) return;
    b_[0] = a_[0];
    b_[1] = a_[1];
    onLastFrame_ = true;
}

void MusicStream::advance() {
    for (frac_ += step_; frac_ >= (1u << 16); frac_ -= 1u << 16) {
        if (onLastFrame_) {
            finished_ = true;
            return;
        }
        a_[0] = b_[0];
        a_[1] = b_[1];
        takeNextFrame();
    }
}

// Equal rates: every output frame is the next source frame, so the chunk is mixed straight.
void MusicStream::mixDirect(int32_t* acc, int frames) {
    const int32_t gain = gain_;
    while (frames > 0) {
        if (chunkPos_ == chunkFrames_ && !refill()) {
            finished_ = true;
            return;
        }
        const int n = frames < chunkFrames_ - chunkPos_ ? frames : chunkFrames_ - chunkPos_;
        const int16_t* src = chunk_ + channels_ * chunkPos_;
        if (channels_ == 1) {
            for (int i = 0; i < n; ++i) {
                const int32_t s = (src[i] * gain) >> 16;
                acc[2 * i] += s;
                acc[2 * i + 1] += s;
            }
        } else if (gain == 1 << 16) {
            // Full volume, the usual case, needs no multiply; unrolled, the loop costs less.
            #pragma GCC unroll 4
            for (int i = 0; i < 2 * n; ++i) acc[i] += src[i];
        } else {
            #pragma GCC unroll 4
            for (int i = 0; i < 2 * n; ++i) acc[i] += (src[i] * gain) >> 16;
        }
        chunkPos_ += n;
        acc += 2 * n;
        frames -= n;
    }
}

void MusicStream::mixInto(int32_t* acc, int frames) {
    if (!decoder_ || finished_) return;
    if (step_ == 1u << 16) return mixDirect(acc, frames);
    if (!primed_) {
        primed_ = true;
        if (!nextSourceFrame(a_)) {
            finished_ = true;
            return;
        }
        takeNextFrame();
    }
    for (int i = 0; i < frames && !finished_; ++i) {
        const int32_t f = int32_t(frac_ >> 1);  // Q15 keeps (b - a) * f inside 32 bits
        for (int c = 0; c < 2; ++c) {
            const int32_t s = a_[c] + (((b_[c] - a_[c]) * f) >> 15);
            acc[2 * i + c] += (s * gain_) >> 16;
        }
        advance();
    }
}

}  // namespace audio
