#pragma once

#include <cstdint>

namespace Runtime {

// The runtime's fixed-point number with four decimals, held as a 64-bit count
// of ten-thousandths. OLE font sizes use it, so a size such as 8.25 is kept
// exactly and a product such as size x 10 is exact before it is rounded.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    // From a count of ten-thousandths (82500 is 8.25).
    static constexpr Currency fromScaled(std::int64_t scaled) noexcept
    {
        Currency value;
        value.m_scaled = scaled;
        return value;
    }

    // From a double, rounded to four decimals with halves to the even
    // neighbour; error 6 (overflow) for NaN or a value out of range.
    static Currency fromDouble(double value);

    constexpr std::int64_t scaled() const noexcept { return m_scaled; }
    double toDouble() const noexcept { return double(m_scaled) / double(Scale); }

    // The value times a whole number, rounded to an integer (halves to the
    // even neighbour) exactly, without passing through floating point; error
    // 6 when the result does not fit 32 bits.
    std::int32_t timesRoundedToLong(std::int32_t factor) const;

    friend constexpr bool operator==(Currency, Currency) = default;

private:
    std::int64_t m_scaled = 0;
};

} // namespace Runtime
