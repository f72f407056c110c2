#include "Rounding.h"

#include "RuntimeError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Runtime {

double roundHalfEven(double value)
{
    // Decided by hand rather than with nearbyint(), whose result depends on
    // the process's floating-point rounding mode.
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    if (fraction > 0.5)
        return floorValue + 1.0;
    if (fraction < 0.5)
        return floorValue;
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

double roundHalfEven(double value, int decimals)
{
    if (decimals <= 0 || !std::isfinite(value))
        return roundHalfEven(value);
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // The product can be off by one unit in the last place; judge the tie on
    // the decimal value the user sees, not on that error. The band stays
    // narrower than an eighth: a large product has only a few bits of
    // fraction left, and a band reaching 0.5 made every whole value a tie.
    const double lower = std::floor(scaled);
    const double fraction = scaled - lower;
    const double tolerance
        = std::min(std::abs(scaled) * std::numeric_limits<double>::epsilon() * 4, 0.125);
    double rounded;
    if (std::abs(fraction - 0.5) <= tolerance)
        rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    else
        rounded = fraction > 0.5 ? lower + 1.0 : lower;
    return rounded / scale;
}

namespace {

// Half to even into the integer type; a NaN or a rounded value outside the
// type's range overflows. Both limits of the types used are exact doubles.
template<typename Integer> Integer roundInto(double value)
{
    if (std::isnan(value))
        raiseError(Overflow);
    const double rounded = roundHalfEven(value);
    if (rounded < double(std::numeric_limits<Integer>::min())
        || rounded > double(std::numeric_limits<Integer>::max()))
        raiseError(Overflow);
    return static_cast<Integer>(rounded);
}

} // namespace

std::int32_t toLong(double value)
{
    return roundInto<std::int32_t>(value);
}

std::int16_t toInteger(double value)
{
    return roundInto<std::int16_t>(value);
}

} // namespace Runtime
