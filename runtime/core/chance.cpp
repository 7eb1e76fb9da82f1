// Random numbers: ISAAC, uniform over 0..n inclusive.
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/core/isaac.h"
#include "runtime/core/numbers.h"

namespace core {
namespace {

Isaac gRandom;

// Uniform in 0..range-1 without the bias of a plain remainder.
uint64_t drawBelow(uint64_t range) {
    constexpr uint64_t kWords = uint64_t(1) << 32;
    if (range <= kWords) {
        const uint64_t limit = kWords - kWords % range;
        uint64_t v;
        do v = gRandom.next(); while (v >= limit);
        return v % range;
    }
    const uint64_t limit = ~uint64_t(0) - (~uint64_t(0) % range + 1) % range;
    uint64_t v;
    do v = uint64_t(gRandom.next()) << 32 | gRandom.next(); while (v > limit);
    return v % range;
}

}  // namespace

void seedRandom(uint32_t seed) { gRandom.seed(seed); }

}  // namespace core

double randomInt(double n) {
    const int64_t whole = core::truncWhole(n);
    if (whole <= 0) return 0;
    return double(core::drawBelow(uint64_t(whole) + 1));
}
