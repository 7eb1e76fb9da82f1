// Whole numbers from the game's doubles, read from the bits so that targets without a
// floating-point unit get the same results cheaply.
#pragma once

#include <cstdint>

namespace core {

// Rounded up, as drawing positions are; far-off values are pulled in to +-2^24.
int ceilPixel(double v);
// Truncated toward zero; NaN is 0 and far-off values stop at +-10^15.
int64_t truncWhole(double v);
// Truncated, then held within lo..hi.
int wholeIn(double v, int lo, int hi);

}  // namespace core
