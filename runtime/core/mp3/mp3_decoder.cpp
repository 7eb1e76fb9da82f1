// The MP3 music decoder every program uses: frames decoded as read() asks for samples.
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

// Frame count of a Xing/Info header frame: -1 when the frame is audio, 0 when it gives none.
// Encoders put the tag right after the side information, some not counting the CRC.
long infoFrames(const FrameHeader& h, const uint8_t* frame) {
    for (int at : {4 + h.sideInfoBytes, h.mainDataOffset()}) {
        const uint8_t* p = frame + at;
        if (h.frameBytes < at + 12) continue;
        if (std::memcmp(p, "Xing", 4) != 0 && std::memcmp(p, "Info", 4) != 0) continue;
        return (be32(p + 4) & 1) ? long(be32(p + 8)) : 0;
    }
    return -1;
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
        const long info = infoFrames(fh, frame);
        skipFirst_ = info >= 0;
        totalFrames_ = info > 0 ? info : countFrames() - (skipFirst_ ? 1 : 0);
        if (!stream_.rewind()) return close(), false;
        rate_ = h.sampleRate;
        channels_ = h.channels;
        samplesPerFrame_ = h.samplesPerFrame;
        open_ = true;
        rewind();
        return true;
    }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    double lengthMs() const override {
        return rate_ ? double(totalFrames_) * samplesPerFrame_ * 1000.0 / rate_ : 0.0;
    }
    int read(int16_t* out, int frames) override {
        int written = 0;
        while (open_ && written < frames) {
            if (pcmPos_ == pcmLen_ && !decodeNext()) break;
            const int n = std::min(frames - written, pcmLen_ - pcmPos_);
            std::memcpy(out + written * channels_, pcm_ + pcmPos_ * channels_,
                        sizeof(int16_t) * size_t(n * channels_));
            written += n;
            pcmPos_ += n;
        }
        return written;
    }
    void rewind() override {
        if (!open_) return;
        stream_.rewind();
        layer3_.reset();
        pcmPos_ = pcmLen_ = 0;
    }

private:
    void close() {
        stream_.close();
        open_ = false;
        rate_ = channels_ = 0;
        totalFrames_ = 0;
        pcmPos_ = pcmLen_ = 0;
    }

    long countFrames() {
        long n = 0;
        FrameHeader h;
        const uint8_t* frame;
        if (!stream_.rewind()) return 0;
        while (stream_.next(h, frame)) ++n;
        return n;
    }

    bool decodeNext() {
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
        return true;
    }

    FrameStream stream_;
    Layer3Decoder layer3_;
    bool open_ = false;
    bool skipFirst_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int samplesPerFrame_ = 1152;
    long totalFrames_ = 0;
    int16_t pcm_[1152 * 2] = {};
    int pcmPos_ = 0;
    int pcmLen_ = 0;
};

}  // namespace
}  // namespace mp3

std::unique_ptr<MusicDecoder> makeMusicDecoder() { return std::make_unique<mp3::Mp3Decoder>(); }
