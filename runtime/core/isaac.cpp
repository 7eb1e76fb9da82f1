// ISAAC written from its published description.
#include "runtime/core/isaac.h"

namespace core {
namespace {

void mix(uint32_t (&v)[8]) {
    v[0] ^= v[1] << 11; v[3] += v[0]; v[1] += v[2];
    v[1] ^= v[2] >> 2;  v[4] += v[1]; v[2] += v[3];
    v[2] ^= v[3] << 8;  v[5] += v[2]; v[3] += v[4];
    v[3] ^= v[4] >> 16; v[6] += v[3]; v[4] += v[5];
    v[4] ^= v[5] << 10; v[7] += v[4]; v[5] += v[6];
    v[5] ^= v[6] >> 4;  v[0] += v[5]; v[6] += v[7];
    v[6] ^= v[7] << 8;  v[1] += v[6]; v[7] += v[0];
    v[7] ^= v[0] >> 9;  v[2] += v[7]; v[0] += v[1];
}

}  // namespace

// c_ counts rounds, so each round differs even from equal memory. All 256 results are refilled and
// remaining_ is reset.
void Isaac::round() {
    c_ += 1;
    b_ += c_;
    for (int i = 0; i < 256; ++i) {
        const uint32_t x = memory_[i];
        switch (i & 3) {
            case 0: a_ ^= a_ << 13; break;
            case 1: a_ ^= a_ >> 6; break;
            case 2: a_ ^= a_ << 2; break;
            default: a_ ^= a_ >> 16; break;
        }
        // Each word is paired with the one half the array away.
        a_ = memory_[(i + 128) & 255] + a_;
        const uint32_t y = memory_[(x >> 2) & 255] + a_ + b_;
        memory_[i] = y;
        b_ = memory_[(y >> 10) & 255] + x;
        results_[i] = b_;
    }
    remaining_ = 256;
}

void Isaac::seed(const uint32_t (&words)[256]) {
    uint32_t v[8];
    for (uint32_t& w : v) w = 0x9e3779b9u;  // the golden ratio
    for (int i = 0; i < 4; ++i) mix(v);
    for (int pass = 0; pass < 2; ++pass) {
        // A second pass over memory_ spreads every seed word through all of memory.
        const uint32_t* source = pass == 0 ? words : memory_;
        for (int i = 0; i < 256; i += 8) {
            for (int j = 0; j < 8; ++j) v[j] += source[i + j];
            mix(v);
            for (int j = 0; j < 8; ++j) memory_[i + j] = v[j];
        }
    }
    // A round right after seeding leaves a full batch for next().
    a_ = b_ = c_ = 0;
    round();
}

void Isaac::seed(uint32_t word) {
    uint32_t words[256] = {};
    words[0] = word;
    seed(words);
}

uint32_t Isaac::next() {
    if (remaining_ == 0) round();
    // Results are handed out from last to first: results_[255] comes first after a round.
    return results_[--remaining_];
}

}  // namespace core
