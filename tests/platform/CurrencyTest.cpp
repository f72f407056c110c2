#include "Currency.h"
#include "RuntimeError.h"

#include <cmath>
#include <cstdint>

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
    EXPECT_THROW(Currency::fromDouble(1e16), Runtime::RuntimeError);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), Runtime::RuntimeError);
    EXPECT_THROW(Currency::fromScaled(922337203685477LL * 10000).timesRoundedToLong(10),
        Runtime::RuntimeError);
}

} // namespace
