// A streaming music decoder: decodes as the mixer asks, never the whole file at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MusicDecoder {
public:
    virtual ~MusicDecoder() = default;
    // Opens the file and reads its header; false when it is missing or not a stream we play.
    virtual bool open(const std::string& path) = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;  // 1 or 2
    virtual double lengthMs() const = 0;
    // Decodes up to frames sample frames (interleaved by channels()); returns the frames written,
    // 0 at the end of the stream.
    virtual int read(int16_t* out, int frames) = 0;
    // As read, but points data at the frames instead of copying them where the decoder holds
    // them itself; they stay valid until the next call on the decoder.
    virtual int readDirect(const int16_t*& data, int frames) {
        copy_.resize(size_t(frames) * 2);
        data = copy_.data();
        return read(copy_.data(), frames);
    }
    // Back to the first sample.
    virtual void rewind() = 0;

private:
    std::vector<int16_t> copy_;
};

// The decoder every program uses.
std::unique_ptr<MusicDecoder> makeMusicDecoder();
