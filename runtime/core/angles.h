// Sine of degrees by the fixed series that every target shares; the seam's sinDegrees and
// cosDegrees take whole degrees from a table filled by it.
#pragma once

namespace core {
double sineOfDegreesBySeries(double degrees);
}
