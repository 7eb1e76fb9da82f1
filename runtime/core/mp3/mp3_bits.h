// MSB-first bit reader over a byte buffer that carries at least kBitPadding zero bytes past its end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mp3 {

constexpr size_t kBitPadding = 8;

class BitReader {
public:
    BitReader() = default;
    BitReader(const uint8_t* data, size_t bytes) : data_(data), limit_(bytes * 8) {}

    // The next 32 bits, MSB first, without consuming them; zeros past the end. Five bytes in
    // 32-bit arithmetic: a 32-bit machine has no cheap 64-bit shifts.
    uint32_t peek32() const {
        if (pos_ >= limit_) return 0;
        const uint8_t* p = data_ + (pos_ >> 3);
        const unsigned s = unsigned(pos_ & 7);
        const uint32_t w = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        return (w << s) | (uint32_t(p[4]) >> (8 - s));
    }
    void skip(unsigned n) { pos_ += n; }
    // Up to 25 bits.
    uint32_t read(unsigned n) {
        if (n == 0) return 0;
        const uint32_t v = peek32() >> (32 - n);
        pos_ += n;
        return v;
    }
    bool bit() { return read(1) != 0; }

    size_t position() const { return pos_; }
    const uint8_t* data() const { return data_; }
    void seek(size_t bit) { pos_ = bit; }
    size_t limit() const { return limit_; }

private:
    const uint8_t* data_ = nullptr;
    size_t limit_ = 0;
    size_t pos_ = 0;
};

// Reads that go on from a BitReader's position with its next bits kept in a word, topped up a
// byte at a time: cheaper on a 32-bit machine than gathering 32 bits for every read. Zeros past
// the end, as the reader gives.
class BitCache {
public:
    explicit BitCache(const BitReader& br) : pos_(br.position()) {
        const size_t bytes = br.limit() >> 3, at = pos_ >> 3;
        next_ = br.data() + (at < bytes ? at : bytes);
        stop_ = br.data() + bytes;
        fill();
        const unsigned s = unsigned(pos_ & 7);
        cache_ <<= s;
        avail_ -= int(s);
    }
    // At least 25 bits at the top of the word after this.
    void fill() {
        while (avail_ <= 24) {
            const uint32_t byte = next_ < stop_ ? *next_++ : 0;
            cache_ |= byte << (24 - avail_);
            avail_ += 8;
        }
    }
    uint32_t top() const { return cache_; }
    void skip(unsigned n) {
        cache_ <<= n;
        avail_ -= int(n);
        pos_ += n;
    }
    size_t position() const { return pos_; }

private:
    const uint8_t* next_;
    const uint8_t* stop_;
    uint32_t cache_ = 0;
    int avail_ = 0;
    size_t pos_;
};

}  // namespace mp3
