#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Runtime {

// Rounds to the nearest integer, an exact half to the even neighbour: every
// conversion of a fraction to an integer in this system rounds this way.
double roundHalfEven(double value);

// Rounds to the given number of decimals (1 to 15) as the number reads in
// decimal: the shortest decimal text that reads back as the same double is
// rounded, an exact half of the last place to the even neighbour. A value
// that already has no more decimals than asked comes back unchanged at every
// magnitude. 0 decimals is roundHalfEven(value).
double roundHalfEven(double value, int decimals);

// A finite number's decimal text, "-123.45" style, never with an exponent.
struct DecimalText
{
    // The longest such text, the smallest subnormal's, has 327 characters.
    std::array<char, 352> chars {};
    std::size_t size = 0;

    std::string_view view() const { return {chars.data(), size}; }
};

// The shortest decimal text that reads back as the value, rounded to at most
// `decimals` decimals (0 to 15) like roundHalfEven(value, decimals). Never
// allocates. The value must be finite.
DecimalText decimalTextHalfEven(double value, int decimals);

// A number converted to a signed 32-bit integer (half to even); error 6
// (overflow) when the rounded value does not fit, or for a NaN.
std::int32_t toLong(double value);

// A number converted to a signed 16-bit integer (half to even); error 6
// (overflow) when it does not fit.
std::int16_t toInteger(double value);

} // namespace Runtime
