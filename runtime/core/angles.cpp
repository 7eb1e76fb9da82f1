// Sine and cosine of angles in degrees. Every target must draw the same frames, so the C library's
// sin and cos are not used: the reductions below are exact in binary floating point, and the
// series is fixed.
#include "runtime/core/angles.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// For |x| <= pi/4 both series reach far past double precision.
double sinSmall(double x) {
    const double x2 = x * x;
    const double coefficients[] = {1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0,
                                   -1.0 / 39916800.0,       1.0 / 362880.0,         -1.0 / 5040.0,
                                   1.0 / 120.0,             -1.0 / 6.0,             1.0};
    double sum = 0;
    for (const double c : coefficients) sum = sum * x2 + c;
    return sum * x;
}

double cosSmall(double x) {
    const double x2 = x * x;
    const double coefficients[] = {-1.0 / 6402373705728000.0, 1.0 / 20922789888000.0, -1.0 / 87178291200.0,
                                   1.0 / 479001600.0,         -1.0 / 3628800.0,       1.0 / 40320.0,
                                   -1.0 / 720.0,              1.0 / 24.0,             -1.0 / 2.0,
                                   1.0};
    double sum = 0;
    for (const double c : coefficients) sum = sum * x2 + c;
    return sum;
}

}  // namespace

double core::sineOfDegreesBySeries(double degrees) {
    if (!std::isfinite(degrees)) return std::nan("");
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    double sign = 1;
    if (d >= 180.0) {
        d -= 180.0;
        sign = -1;
    }
    if (d > 90.0) d = 180.0 - d;
    if (d <= 45.0) return sign * sinSmall(d * kRadiansPerDegree);
    return sign * cosSmall((90.0 - d) * kRadiansPerDegree);
}

namespace {

// The game's angles are whole degrees 0..359 (star bursts), and the series costs the handheld,
// which has no floating-point unit, thousands of instructions: each whole degree's sine is
// worked out once, by the same series. Sines of 0..449 cover the cosines too.
constexpr int kTabled = 450;
double gSines[kTabled];
bool gKnown[kTabled];

// The whole number 0..449 that angle holds, read from its bits (-0 is not one: its sine is -0),
// or -1.
int wholeDegree(double angle) {
    uint64_t bits;
    std::memcpy(&bits, &angle, sizeof bits);
    if (bits == 0) return 0;
    const uint32_t high = uint32_t(bits >> 32);
    const int exponent = int(high >> 20) - 1023;  // the sign bit makes it far too large
    if (uint32_t(bits) != 0 || exponent < 0 || exponent > 8) return -1;
    const uint32_t significand = (high & 0xFFFFF) | 0x100000;
    const int drop = 20 - exponent;
    if (significand & ((1u << drop) - 1)) return -1;
    const int whole = int(significand >> drop);
    return whole < kTabled ? whole : -1;
}

double tabledSine(int degree) {
    if (!gKnown[degree]) {
        gSines[degree] = core::sineOfDegreesBySeries(degree);
        gKnown[degree] = true;
    }
    return gSines[degree];
}

}  // namespace

double sinDegrees(double angle) {
    const int whole = wholeDegree(angle);
    return whole >= 0 && whole < 360 ? tabledSine(whole) : core::sineOfDegreesBySeries(angle);
}

double cosDegrees(double angle) {
    const int whole = wholeDegree(angle);
    // The remainder of 0..359 is the angle itself.
    if (whole >= 0 && whole < 360) return tabledSine(whole + 90);
    if (!std::isfinite(angle)) return std::nan("");
    // cos a = sin(a + 90); the remainder first keeps the addition exact.
    return core::sineOfDegreesBySeries(std::fmod(angle, 360.0) + 90.0);
}
