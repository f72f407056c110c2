#include "Rounding.h"

#include "RuntimeError.h"

#include <charconv>
#include <cmath>
#include <cstring>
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

DecimalText decimalTextHalfEven(double value, int decimals)
{
    DecimalText text;
    char *const begin = text.chars.data();
    const auto written
        = std::to_chars(begin, begin + text.chars.size(), value, std::chars_format::fixed);
    std::size_t size = static_cast<std::size_t>(written.ptr - begin);
    const std::string_view shortest(begin, size);

    const std::size_t point = shortest.find('.');
    if (point == std::string_view::npos || size - point - 1 <= std::size_t(decimals)) {
        text.size = size;
        return text;
    }

    // Keep `decimals` places; the dropped digits decide the direction.
    const std::size_t kept = point + 1 + std::size_t(decimals);
    const std::string_view dropped = shortest.substr(kept);
    const bool beyondHalf = dropped.find_first_not_of('0', 1) != std::string_view::npos;
    const char lastKept = decimals > 0 ? begin[kept - 1] : begin[point - 1];
    const bool up
        = dropped[0] > '5' || (dropped[0] == '5' && (beyondHalf || (lastKept - '0') % 2 != 0));
    size = decimals > 0 ? kept : point;

    if (up) {
        std::size_t at = size;
        bool carry = true;
        while (carry && at > 0) {
            char &digit = begin[--at];
            if (digit == '.')
                continue;
            if (digit < '0' || digit > '9')
                break; // the sign
            carry = digit == '9';
            digit = carry ? '0' : char(digit + 1);
        }
        if (carry) {
            // All nines: one more integer digit in front.
            const std::size_t first = begin[0] == '-' ? 1 : 0;
            std::memmove(begin + first + 1, begin + first, size - first);
            begin[first] = '1';
            ++size;
        }
    }
    text.size = size;
    return text;
}

double roundHalfEven(double value, int decimals)
{
    if (decimals <= 0 || !std::isfinite(value))
        return roundHalfEven(value);
    // Decimal rather than binary: the product value x 10^decimals is not
    // exact for large values, and a tie the user reads (8.345) is no tie in
    // the binary value. A text with no more decimals than asked is the
    // shortest text of the value itself and reads back as the same double.
    const DecimalText text = decimalTextHalfEven(value, decimals);
    double rounded = value;
    std::from_chars(text.chars.data(), text.chars.data() + text.size, rounded);
    return rounded;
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
