// Frames of an MP3 file, read incrementally: tags skipped, frame sync kept and regained.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/core/mp3/mp3_frame.h"

namespace mp3 {

class FrameStream {
public:
    FrameStream() = default;
    FrameStream(const FrameStream&) = delete;
    FrameStream& operator=(const FrameStream&) = delete;
    ~FrameStream() { close(); }

    // Opens the file (a regular file only) and finds its first frame; false when there is none.
    bool open(const std::string& path);
    void close();
    // Back to the first frame.
    bool rewind();
    // On to the frame at offset, a frame of this stream that nextOffset() gave earlier.
    bool resumeAt(long offset);
    // The next frame of the stream: header and bytes (valid until the next call, followed by
    // kBitPadding readable bytes). False at the end.
    bool next(FrameHeader& h, const uint8_t*& frame);

    const FrameHeader& first() const { return first_; }
    long firstOffset() const { return firstOffset_; }
    // File offset of the frame last returned by next().
    long frameOffset() const { return frameOffset_; }
    // Where the audio ends: the end of the file, less a trailing tag.
    long audioEnd() const { return audioEnd_; }
    // File offset of the frame that next() returns next, while the stream is in sync.
    long nextOffset() const { return bufOffset_ + cursor_; }

private:
    bool seekTo(long offset);
    bool fill(int need);
    bool checkedHeader(const uint8_t* p, FrameHeader& h, bool strict);

    static constexpr int kBufferSize = 16384;
    std::FILE* file_ = nullptr;
    long audioStart_ = 0;
    long audioEnd_ = 0;
    long searchLimit_ = 0;  // how many bytes a search for the next frame may cover
    long firstOffset_ = 0;
    FrameHeader first_;
    bool haveFirst_ = false;
    bool locked_ = false;
    uint8_t buf_[kBufferSize + 8] = {};
    long bufOffset_ = 0;  // file offset of buf_[0]
    int bufLen_ = 0;
    int cursor_ = 0;
    long frameOffset_ = 0;
};

}  // namespace mp3
