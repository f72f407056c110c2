// The fixed-point currency type that font sizes and other scaled values use:
// rounding into four decimals and exact multiplication.
#include "Currency.h"
#include "RuntimeError.h"

#include "RuntimeErrors.h"

#include <cmath>
#include <cstdint>
#include <iomanip>

#include <gtest/gtest.h>

using Runtime::Currency;

namespace {

TEST(CurrencyTest, RoundsToFourDecimalsAndMultipliesExactly)
{
    struct Case
    {
        double value;
        std::int64_t scaled;
        std::int32_t timesTenRounded;
    };
    // Each row traces both steps. 8.25 scales to 82500, and times 10 gives 82.5, a tie that goes
    // to the even 82. 9.75 gives 97.5 and goes up to 98. 0.00005 is half a ten-thousandth and goes
    // to 0, while 0.00015 is one and a half and goes to 2.
    const Case cases[] = {
        {8.25, 82500, 82},
        {9.75, 97500, 98},
        {8.35, 83500, 84},
        {8.2, 82000, 82},
        {0.00005, 0, 0},
        {0.00015, 2, 0},
        {-8.25, -82500, -82},
        {-9.75, -97500, -98},
        {12.34565, 123456, 123},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const Currency value = Currency::fromDouble(c.value);
        EXPECT_EQ(value.scaled(), c.scaled);
        EXPECT_EQ(value.timesRoundedToLong(10), c.timesTenRounded);
    }
    // 1e16 times 10000 is 1e20, far past the 64-bit top of about 9.22e18 for the scaled value. NaN
    // has no value to scale.
    EXPECT_THROW(Currency::fromDouble(1e16), Runtime::RuntimeError);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), Runtime::RuntimeError);
    // The scaled value 9223372036854770000 fits in 64 bits. Times 10 it leaves both that range and
    // any 32-bit result, so the call must raise.
    EXPECT_THROW(Currency::fromScaled(922337203685477LL * 10000).timesRoundedToLong(10),
        Runtime::RuntimeError);
}

// Every value of the range with at most four decimals converts exactly, also
// where value x 10000 no longer fits a double; halves still go to even.
TEST(CurrencyTest, ConvertsExactlyAcrossTheWholeRange)
{
    struct Case
    {
        double value;
        std::int64_t scaled;
    };
    // Above about 9e11, value x 10000 needs more digits than a double holds, so these rows expect
    // the exact decimal scaling. Ties still go to even: 100000000.03125 gives 1000000000312.5 and
    // becomes 312, while .09375 gives 937.5 and becomes 938.
    const Case cases[] = {
        {1000000000000.01, 10000000000000100},
        {1000000000000.0001, 10000000000000001},
        {100000000000000.25, 1000000000000002500},
        {100000000000000.0625, 1000000000000000625},
        {500000000000000.75, 5000000000000007500},
        {500000000000000.0625, 5000000000000000625},
        {900000000000000.25, 9000000000000002500},
        {900000000000000.125, 9000000000000001250},
        {-900000000000000.125, -9000000000000001250},
        {922337203685477.5, 9223372036854775000},
        {-922337203685477.5, -9223372036854775000},
        {100000000.03125, 1000000000312},
        {100000000.09375, 1000000000938},
        {-100000000.09375, -1000000000938},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::setprecision(17) << c.value);
        EXPECT_EQ(Currency::fromDouble(c.value).scaled(), c.scaled);
    }
    // 922337203685477.625 scales to 9223372036854776250, just past the int64 maximum of
    // 9223372036854775807. The .5 rows above still fit.
    for (const double outside : {922337203685477.625, -922337203685477.625, 1e300})
        EXPECT_EQ(errorOf([&] { Currency::fromDouble(outside); }), Runtime::Overflow) << outside;
}

} // namespace
