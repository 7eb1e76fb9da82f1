// Frames of an MP3 file, read incrementally: tags skipped, frame sync kept and regained.
#include "runtime/core/mp3/mp3_stream.h"

#include <cstring>

#include "runtime/core/backend.h"

namespace mp3 {
namespace {

// How far open() looks for the first frame past the tags.
constexpr long kSearchLimit = 256 * 1024;
// How far a stream that has lost its sync looks for it again: about five of the largest frames.
// A longer stretch of damage ends the stream, as the end of a damaged file does.
constexpr long kResyncLimit = 8 * 1024;
// The tags skipped before the audio, in count and bytes.
constexpr int kMaxTags = 8;
constexpr long kMaxTagBytes = 16L << 20;

long id3v2Size(const uint8_t* p) {
    if (p[0] != 'I' || p[1] != 'D' || p[2] != '3' || p[3] == 0xFF || p[4] == 0xFF) return 0;
    if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return 0;
    const long size = (long(p[6]) << 21) | (long(p[7]) << 14) | (long(p[8]) << 7) | long(p[9]);
    return 10 + size + ((p[5] & 0x10) ? 10 : 0);
}

}  // namespace

void FrameStream::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    haveFirst_ = false;
}

bool FrameStream::seekTo(long offset) {
    if (!file_ || std::fseek(file_, offset, SEEK_SET) != 0) return false;
    bufOffset_ = offset;
    bufLen_ = 0;
    cursor_ = 0;
    return true;
}

// At least need bytes from the cursor, within the audio; false when the audio ends first.
bool FrameStream::fill(int need) {
    if (cursor_ + need <= bufLen_) return true;
    if (bufOffset_ + cursor_ + need > audioEnd_) return false;
    std::memmove(buf_, buf_ + cursor_, size_t(bufLen_ - cursor_));
    bufOffset_ += cursor_;
    bufLen_ -= cursor_;
    cursor_ = 0;
    const long room = audioEnd_ - (bufOffset_ + bufLen_);
    const long want = kBufferSize - bufLen_ < room ? kBufferSize - bufLen_ : room;
    if (want > 0) bufLen_ += int(std::fread(buf_ + bufLen_, 1, size_t(want), file_));
    std::memset(buf_ + bufLen_, 0, sizeof buf_ - size_t(bufLen_));
    return need <= bufLen_;
}

// Through the back end's open: only a regular file, and the very file that was checked is read.
bool FrameStream::open(const std::string& path) {
    close();
    file_ = backend::openRegularFile(path);
    if (!file_) return false;
    if (std::fseek(file_, 0, SEEK_END) != 0) return close(), false;
    const long size = std::ftell(file_);
    if (size < 4) return close(), false;
    audioStart_ = 0;
    audioEnd_ = size;
    uint8_t tag[128];
    if (size >= 128 && seekTo(size - 128) && std::fread(tag, 1, 128, file_) == 128 &&
        std::memcmp(tag, "TAG", 3) == 0)
        audioEnd_ = size - 128;
    for (int tags = 0; tags < kMaxTags && audioStart_ < kMaxTagBytes; ++tags) {
        if (!seekTo(audioStart_) || std::fread(tag, 1, 10, file_) != 10) break;
        const long skip = id3v2Size(tag);
        if (skip == 0) break;
        audioStart_ += skip;
    }
    if (audioStart_ >= audioEnd_ || !seekTo(audioStart_)) return close(), false;
    locked_ = false;
    searchLimit_ = kSearchLimit;
    FrameHeader h;
    const uint8_t* frame;
    const bool found = next(h, frame);
    searchLimit_ = kResyncLimit;
    if (!found) return close(), false;
    first_ = h;
    firstOffset_ = frameOffset_;
    haveFirst_ = true;
    return rewind();
}

bool FrameStream::rewind() {
    locked_ = true;
    return haveFirst_ && seekTo(firstOffset_);
}

bool FrameStream::resumeAt(long offset) {
    locked_ = true;
    return haveFirst_ && seekTo(offset);
}

// A header at p that opens a frame of this stream; strict also wants the next frame to follow.
bool FrameStream::checkedHeader(const uint8_t* p, FrameHeader& h, bool strict) {
    if (!parseHeader(p, h)) return false;
    if (haveFirst_ && !h.sameStream(first_)) return false;
    if (!strict) return true;
    if (!fill(h.frameBytes + 4)) return fill(h.frameBytes);  // the last frame of the file
    FrameHeader n;
    const uint8_t* q = buf_ + cursor_ + h.frameBytes;
    return parseHeader(q, n) && n.sameStream(h);
}

bool FrameStream::next(FrameHeader& h, const uint8_t*& frame) {
    if (!file_) return false;
    long searchEnd = -1;  // set where the search for a frame began
    for (;;) {
        if (!fill(4)) return false;
        const bool ok = buf_[cursor_] == 0xFF && checkedHeader(buf_ + cursor_, h, !locked_);
        if (ok && fill(h.frameBytes)) {
            locked_ = true;
            frame = buf_ + cursor_;
            frameOffset_ = bufOffset_ + cursor_;
            cursor_ += h.frameBytes;
            return true;
        }
        if (ok) return false;  // a truncated last frame
        locked_ = false;
        if (searchEnd < 0) searchEnd = bufOffset_ + cursor_ + searchLimit_;
        ++cursor_;
        if (bufOffset_ + cursor_ > searchEnd) return false;
    }
}

}  // namespace mp3
