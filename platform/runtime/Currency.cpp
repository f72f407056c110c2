#include "Currency.h"

#include "Rounding.h"
#include "RuntimeError.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Runtime {

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        raiseError(Overflow);
    // The largest count that a double still holds exactly is well inside
    // 64 bits; beyond the runtime's own range (about 9.2e14) it overflows.
    const double scaledValue = roundHalfEven(value, 4) * double(Scale);
    const double rounded = roundHalfEven(scaledValue);
    constexpr double limit = 9223372036854775807.0;
    if (rounded >= limit || rounded < -limit)
        raiseError(Overflow);
    return fromScaled(static_cast<std::int64_t>(rounded));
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
