// Sine and cosine of angles in degrees. Every target must draw the same frames, so the C library's
// sin and cos are not used: the reductions below are exact in binary floating point, and the
// series is fixed.
#include <cmath>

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

double sineOfDegrees(double degrees) {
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

}  // namespace

double sinDegrees(double angle) { return sineOfDegrees(angle); }

double cosDegrees(double angle) {
    if (!std::isfinite(angle)) return std::nan("");
    // cos a = sin(a + 90); the remainder first keeps the addition exact.
    return sineOfDegrees(std::fmod(angle, 360.0) + 90.0);
}
