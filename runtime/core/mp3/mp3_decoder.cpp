// The MP3 music decoder every program uses: frames decoded as read() asks for samples, from the
// file that the back end opened as a regular file.
#include <algorithm>
#include <cstring>
#include <memory>

#include "runtime/core/music_decoder.h"
#include "runtime/core/mp3/mp3_layer3.h"
#include "runtime/core/mp3/mp3_stream.h"

namespace mp3 {
namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// What the first frame says when it is a Xing/Info header frame rather than audio.
struct InfoTag {
    bool present = false;
    int64_t frames = 0;  // 0 when it gives none
    bool gapless = false;
    int delay = 0;      // encoder delay and padding, in samples
    int padding = 0;
};

// The decoder's own delay: the filter banks give the first input sample 529 samples late.
constexpr int kDecoderDelay = 529;

// Encoders put the tag right after the side information, some not counting the CRC. After its
// optional fields may follow the LAME extension: a 9-byte encoder name, 12 bytes we skip, then
// 12 bits of delay and 12 of padding.
InfoTag readInfoTag(const FrameHeader& h, const uint8_t* frame) {
    InfoTag tag;
    for (int at : {4 + h.sideInfoBytes, h.mainDataOffset()}) {
        const uint8_t* p = frame + at;
        if (h.frameBytes < at + 12) continue;
        if (std::memcmp(p, "Xing", 4) != 0 && std::memcmp(p, "Info", 4) != 0) continue;
        tag.present = true;
        const uint32_t flags = be32(p + 4);
        int ext = at + 8;
        if (flags & 1) tag.frames = be32(p + 8);
        ext += (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
        const uint8_t* e = frame + ext;
        if (h.frameBytes < ext + 24) return tag;
        if (std::memcmp(e, "LAME", 4) != 0 && std::memcmp(e, "Lav", 3) != 0) return tag;
        tag.delay = (e[21] << 4) | (e[22] >> 4);
        tag.padding = ((e[22] & 0x0F) << 8) | e[23];
        tag.gapless = tag.frames > 0;
        return tag;
    }
    return tag;
}

class Mp3Decoder final : public MusicDecoder {
public:
    bool open(const std::string& path) override {
        close();
        if (!stream_.open(path)) return false;
        const FrameHeader& h = stream_.first();
        FrameHeader fh;
        const uint8_t* frame;
        if (!stream_.next(fh, frame)) return close(), false;
        const InfoTag info = readInfoTag(fh, frame);
        skipFirst_ = info.present;
        totalFrames_ = info.frames > 0 ? info.frames : countFrames() - (skipFirst_ ? 1 : 0);
        if (totalFrames_ < 0) totalFrames_ = 0;
        if (!stream_.rewind()) return close(), false;
        rate_ = h.sampleRate;
        channels_ = h.channels;
        samplesPerFrame_ = h.samplesPerFrame;
        // Gapless: the encoder's delay and padding and our own delay trimmed, as the tag asks.
        const int64_t whole = int64_t(totalFrames_) * samplesPerFrame_;
        const int64_t trimmed = whole - info.delay - info.padding;
        gapless_ = info.gapless && trimmed > 0;
        skipSamples_ = gapless_ ? info.delay + kDecoderDelay : 0;
        totalSamples_ = gapless_ ? trimmed : whole;
        open_ = true;
        rewind();
        return true;
    }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    double lengthMs() const override {
        return rate_ ? double(totalSamples_) * 1000.0 / rate_ : 0.0;
    }
    int read(int16_t* out, int frames) override {
        int written = 0;
        const int16_t* data;
        for (int n; written < frames && (n = readDirect(data, frames - written)) > 0; written += n)
            std::memcpy(out + written * channels_, data, sizeof(int16_t) * size_t(n * channels_));
        return written;
    }
    int readDirect(const int16_t*& data, int frames) override {
        while (open_ && pcmPos_ == pcmLen_)
            if (!decodeNext()) return 0;
        if (!open_ || frames <= 0) return 0;
        const int n = std::min(frames, pcmLen_ - pcmPos_);
        data = pcm_ + pcmPos_ * channels_;
        pcmPos_ += n;
        return n;
    }
    void rewind() override {
        if (!open_) return;
        if (start_ && resumeAtStart()) return;
        stream_.rewind();
        layer3_.reset();
        pcmPos_ = pcmLen_ = 0;
        toSkip_ = skipSamples_;
        left_ = gapless_ ? totalSamples_ : -1;
        keepStart_ = toSkip_ > 0 && !start_;
    }

private:
    // A looping piece restarts often. Its trimmed start takes frames to decode, all in one mix
    // call: the decoder's state where the first sample is played is kept, and a restart goes on
    // from there, with the very samples a decode from the first frame would give.
    struct Start {
        long nextFrame;
        Layer3Decoder layer3;
        int16_t pcm[1152 * 2];
        int pcmPos, pcmLen;
        int64_t left;
    };

    void keepStart() {
        start_ = std::make_unique<Start>();
        start_->nextFrame = stream_.nextOffset();
        start_->layer3 = layer3_;
        std::memcpy(start_->pcm, pcm_, sizeof pcm_);
        start_->pcmPos = pcmPos_;
        start_->pcmLen = pcmLen_;
        start_->left = left_;
    }

    bool resumeAtStart() {
        if (!stream_.resumeAt(start_->nextFrame)) return false;
        layer3_ = start_->layer3;
        std::memcpy(pcm_, start_->pcm, sizeof pcm_);
        pcmPos_ = start_->pcmPos;
        pcmLen_ = start_->pcmLen;
        toSkip_ = 0;
        left_ = start_->left;
        keepStart_ = false;
        return true;
    }

    void close() {
        stream_.close();
        start_.reset();
        open_ = false;
        rate_ = channels_ = 0;
        totalFrames_ = totalSamples_ = 0;
        gapless_ = false;
        pcmPos_ = pcmLen_ = 0;
    }

    // Without a tag that gives the count, the frames are counted through the first kCountedBytes
    // of audio; a longer stream is reckoned from their mean size, so that no start reads the
    // whole file.
    int64_t countFrames() {
        constexpr int64_t kCountedBytes = 64 * 1024;
        int64_t n = 0, bytes = 0;
        FrameHeader h;
        const uint8_t* frame;
        if (!stream_.rewind()) return 0;
        while (bytes < kCountedBytes) {
            if (!stream_.next(h, frame)) return n;
            ++n;
            bytes += h.frameBytes;
        }
        const int64_t rest = stream_.audioEnd() - stream_.nextOffset();
        return n + (rest * n + bytes / 2) / bytes;
    }

    // The next frame's samples, less what gapless playback trims.
    bool decodeNext() {
        if (left_ == 0) return false;
        FrameHeader h;
        const uint8_t* frame;
        for (;;) {
            if (!stream_.next(h, frame)) return false;
            if (skipFirst_ && stream_.frameOffset() == stream_.firstOffset()) continue;
            break;
        }
        layer3_.decodeFrame(h, frame, pcm_);
        pcmPos_ = 0;
        pcmLen_ = h.samplesPerFrame;
        if (toSkip_ > 0) {
            pcmPos_ = int(std::min<int64_t>(toSkip_, pcmLen_));
            toSkip_ -= pcmPos_;
        }
        if (left_ > 0) {
            pcmLen_ = int(std::min<int64_t>(pcmLen_, pcmPos_ + left_));
            left_ -= pcmLen_ - pcmPos_;
        }
        if (keepStart_ && toSkip_ == 0 && pcmPos_ < pcmLen_) {
            keepStart();
            keepStart_ = false;
        }
        return true;
    }

    FrameStream stream_;
    Layer3Decoder layer3_;
    bool open_ = false;
    bool skipFirst_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int samplesPerFrame_ = 1152;
    int64_t totalFrames_ = 0;
    bool gapless_ = false;
    int64_t skipSamples_ = 0;
    int64_t totalSamples_ = 0;  // what a pass plays
    int64_t toSkip_ = 0;        // still to trim at the start of this pass
    int64_t left_ = -1;         // still to play in this pass; -1 when not counted
    std::unique_ptr<Start> start_;
    bool keepStart_ = false;  // this pass keeps its start when it reaches it
    int16_t pcm_[1152 * 2] = {};
    int pcmPos_ = 0;
    int pcmLen_ = 0;
};

}  // namespace
}  // namespace mp3

std::unique_ptr<MusicDecoder> makeMusicDecoder() { return std::make_unique<mp3::Mp3Decoder>(); }
