// Whole parts of doubles without floating-point arithmetic.
#include "runtime/core/numbers.h"

#include <algorithm>
#include <cstring>

namespace core {
namespace {

// Far-off positions are pulled in so that pixel arithmetic cannot overflow.
constexpr uint64_t kFar = 1 << 24;
constexpr uint64_t kFarWhole = 1000000000000000ULL;

// The handheld has no floating-point unit, so whole parts are read from the bits of the double:
// |v| split exactly into its whole part (at least 2^62 for anything that large, infinities
// included) and whether a fraction remains.
struct Magnitude {
    uint64_t whole;
    bool fraction, negative, nan;
};

Magnitude magnitude(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Magnitude m{0, false, (bits >> 63) != 0, false};
    const int exponent = int(bits >> 52 & 0x7FF) - 1023;
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    if (exponent == 1024) {
        m.nan = fraction != 0;
        m.whole = uint64_t(1) << 62;
    } else if (exponent < 0) {
        m.fraction = (bits << 1) != 0;
    } else if (exponent >= 62) {
        m.whole = uint64_t(1) << 62;
    } else if (exponent >= 52) {
        m.whole = (fraction | uint64_t(1) << 52) << (exponent - 52);
    } else {
        const uint64_t significand = fraction | uint64_t(1) << 52;
        m.whole = significand >> (52 - exponent);
        m.fraction = (significand & ((uint64_t(1) << (52 - exponent)) - 1)) != 0;
    }
    return m;
}

// The common case, 1 <= |v| < 2^20: the whole part lies in the high word of the double.
struct Small {
    bool is;
    int whole;  // of |v|
    bool fraction, negative;
};

Small small(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const uint32_t high = uint32_t(bits >> 32);
    const int exponent = int(high >> 20 & 0x7FF) - 1023;
    if (unsigned(exponent) >= 20) return {false, 0, false, false};
    const uint32_t significand = (high & 0xFFFFF) | 0x100000;
    const int drop = 20 - exponent;
    const bool fraction = uint32_t(bits) != 0 || (significand & ((1u << drop) - 1)) != 0;
    return {true, int(significand >> drop), fraction, (high >> 31) != 0};
}

}  // namespace

int ceilPixel(double v) {
    const Small s = small(v);
    if (s.is) return s.negative ? -s.whole : s.whole + s.fraction;
    const Magnitude m = magnitude(v);
    if (m.nan) return -int(kFar);
    if (m.negative) return -int(std::min(m.whole, kFar));
    return int(std::min(m.whole + m.fraction, kFar));
}

int64_t truncWhole(double v) {
    const Small s = small(v);
    if (s.is) return s.negative ? -s.whole : s.whole;
    const Magnitude m = magnitude(v);
    if (m.nan) return 0;
    const int64_t whole = int64_t(std::min(m.whole, kFarWhole));
    return m.negative ? -whole : whole;
}

int wholeIn(double v, int lo, int hi) { return int(std::clamp<int64_t>(truncWhole(v), lo, hi)); }

}  // namespace core
