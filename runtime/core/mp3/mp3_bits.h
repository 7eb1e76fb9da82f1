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

    // The next 32 bits, MSB first, without consuming them; zeros past the end.
    uint32_t peek32() const {
        const size_t at = pos_ < limit_ ? pos_ : limit_;
        const uint8_t* p = data_ + (at >> 3);
        const uint64_t v = (uint64_t(p[0]) << 56) | (uint64_t(p[1]) << 48) | (uint64_t(p[2]) << 40) |
                           (uint64_t(p[3]) << 32) | (uint64_t(p[4]) << 24) | (uint64_t(p[5]) << 16) |
                           (uint64_t(p[6]) << 8) | uint64_t(p[7]);
        if (pos_ >= limit_) return 0;
        return uint32_t((v << (at & 7)) >> 32);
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
    void seek(size_t bit) { pos_ = bit; }
    size_t limit() const { return limit_; }

private:
    const uint8_t* data_ = nullptr;
    size_t limit_ = 0;
    size_t pos_ = 0;
};

}  // namespace mp3
