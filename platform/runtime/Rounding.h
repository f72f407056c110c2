#pragma once

#include <cstdint>

namespace Runtime {

// Rounds to the nearest integer, an exact half to the even neighbour, the way
// the runtime converted fractions to integers.
double roundHalfEven(double value);

// Rounds to the given number of decimals (0 to 15), an exact half of the last
// place to the even neighbour.
double roundHalfEven(double value, int decimals);

// A number converted to a signed 32-bit integer (half to even); error 6
// (overflow) when the rounded value does not fit, or for a NaN.
std::int32_t toLong(double value);

// A number converted to a signed 16-bit integer (half to even); error 6
// (overflow) when it does not fit.
std::int16_t toInteger(double value);

} // namespace Runtime
