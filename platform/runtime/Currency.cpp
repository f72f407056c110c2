#include "Currency.h"

#include "Rounding.h"
#include "RuntimeError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace Runtime {

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        raiseError(Overflow);
    constexpr __int128 lowest = std::numeric_limits<std::int64_t>::min();
    constexpr __int128 highest = std::numeric_limits<std::int64_t>::max();
    // From 2^63 sixteenths on, the value is far outside the range anyway.
    constexpr double sixteenthsLimit = 9223372036854775808.0;

    __int128 scaled = 0;
    const double sixteenths = value * 16.0; // exact: a power of two
    if (std::abs(sixteenths) < sixteenthsLimit && sixteenths == std::trunc(sixteenths)) {
        // A whole number of sixteenths has at most four decimals: the double
        // itself is the value, whatever its shortest text.
        scaled = __int128(static_cast<std::int64_t>(sixteenths)) * (Scale / 16);
    } else if (std::abs(value) < 1e16) {
        // The decimal text rounded to four places, read as a count of
        // ten-thousandths without passing through floating point.
        const DecimalText text = decimalTextHalfEven(value, 4);
        const std::string_view digits = text.view();
        bool negative = false;
        int decimals = -1;
        for (const char c : digits) {
            if (c == '-') {
                negative = true;
            } else if (c == '.') {
                decimals = 0;
            } else {
                scaled = scaled * 10 + (c - '0');
                if (decimals >= 0)
                    ++decimals;
            }
        }
        for (int place = std::max(decimals, 0); place < 4; ++place)
            scaled *= 10;
        if (negative)
            scaled = -scaled;
    } else {
        raiseError(Overflow);
    }
    if (scaled < lowest || scaled > highest)
        raiseError(Overflow);
    return fromScaled(static_cast<std::int64_t>(scaled));
}

std::int32_t Currency::timesRoundedToLong(std::int32_t factor) const
{
    // Work in 128 bits: a scaled value times any 32-bit factor fits there.
    const __int128 product = __int128(m_scaled) * factor;
    __int128 quotient = product / Scale;
    const __int128 remainder = product % Scale;
    const __int128 twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    if (twice > Scale || (twice == Scale && (quotient % 2 != 0)))
        quotient += product < 0 ? -1 : 1;
    if (quotient < std::numeric_limits<std::int32_t>::min()
        || quotient > std::numeric_limits<std::int32_t>::max())
        raiseError(Overflow);
    return static_cast<std::int32_t>(quotient);
}

} // namespace Runtime
