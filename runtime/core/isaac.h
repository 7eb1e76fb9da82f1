// ISAAC, the 32-bit cryptographic random generator by Robert J. Jenkins Jr.
#pragma once

#include <cstdint>

namespace core {

class Isaac {
public:
    // Seeds from the 256 words of seed (the full initialisation with a seed array).
    void seed(const uint32_t (&words)[256]);
    // Seeds with the single word in the first place and zeros elsewhere.
    void seed(uint32_t word);
    uint32_t next();

    // The 256 results of the last round, in the order the round wrote them.
    const uint32_t* results() const { return results_; }
    void round();

private:
    uint32_t memory_[256] = {};
    uint32_t results_[256] = {};
    uint32_t a_ = 0, b_ = 0, c_ = 0;
    int remaining_ = 0;
};

}  // namespace core
