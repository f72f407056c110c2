/*
 * Tests the clsCRC engine through its public members. CalculateBytes clears the register and then
 * feeds one array, while AddBytes goes on from the current register; both return the checksum that
 * Value also reads. Arrays come with any lower bound, and arrays without elements are checked in
 * their never-sized and empty-bounds states. The Value and Algorithm setters are checked for how
 * they store, round, reject and clear. Failures are compared with Runtime error numbers through
 * errorOf.
 */
#include "clsCRC.h"

#include "ByteArray.h"
#include "RuntimeError.h"

#include "CheckValues.h"
#include "RuntimeErrors.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Runtime::ByteArray;

namespace {

constexpr std::int32_t DigitsChecksum = -873187034; // 0xCBF43926
// The CRC-32 of "1234"; feeding "56789" after it must reach DigitsChecksum.
constexpr std::int32_t FirstFourDigitsChecksum = static_cast<std::int32_t>(0x9BE3E0A3u);

// The nine check digits, placed at the given lower bound.
ByteArray digits(std::int32_t lowerBound = 0)
{
    return ByteArray::fromString("123456789", lowerBound);
}

} // namespace

TEST(clsCRCTest, ANewEngineReadsZero)
{
    const clsCRC engine;
    EXPECT_EQ(engine.Value(), 0);
    // A fresh engine reads zero for both the checksum and the flag.
    EXPECT_EQ(engine.Algorithm(), 0);
}

TEST(clsCRCTest, CalculateBytesGivesTheCheckValues)
{
    clsCRC engine;
    for (const CheckValue &c : checkValues()) {
        EXPECT_EQ(engine.CalculateBytes(ByteArray::fromString(c.bytes)),
            static_cast<std::int32_t>(c.checksum))
            << c.bytes.size();
        EXPECT_EQ(engine.Value(), static_cast<std::int32_t>(c.checksum));
    }
    // The empty input: a never-sized array.
    EXPECT_EQ(engine.CalculateBytes(ByteArray()), 0);
}

TEST(clsCRCTest, AddBytesCarriesOnFromThePreviousCall)
{
    clsCRC engine;
    engine.CalculateBytes(ByteArray::fromString("garbage"));
    engine.Clear();
    EXPECT_EQ(engine.AddBytes(ByteArray::fromString("1234")), FirstFourDigitsChecksum);
    // Lower bound 17 makes no difference, and the register carries on from "1234".
    EXPECT_EQ(engine.AddBytes(ByteArray::fromString("56789", 17)), DigitsChecksum);
}

TEST(clsCRCTest, EveryElementIsFedWhateverTheLowerBound)
{
    clsCRC engine;
    // Includes the lowest bound and 2147483639, whose nine elements end exactly at index
    // 2147483647.
    for (const std::int32_t lowerBound : {0, 1, -1, 1000, -2147483647 - 1, 2147483647 - 8}) {
        EXPECT_EQ(engine.CalculateBytes(digits(lowerBound)), DigitsChecksum) << lowerBound;
    }
}

// Arrays of random sizes and lower bounds fed in turn give the checksum of
// all their bytes together.
TEST(clsCRCTest, ArraysFedInTurnGiveTheChecksumOfTheirConcatenation)
{
    std::mt19937 random(3);
    clsCRC whole;
    clsCRC inTurn;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes(1 + random() % 1100);
        for (std::uint8_t &byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        const std::int32_t expected = whole.CalculateBytes(ByteArray(bytes, 0));

        inTurn.Clear();
        std::size_t from = 0;
        std::int32_t last = 0;
        while (from < bytes.size()) {
            // Pieces of 1 to 300 bytes, the last one cut to what remains.
            const std::size_t count = std::min(bytes.size() - from, 1 + random() % 300);
            // Each piece gets a lower bound from -1000 to 1000.
            const auto lowerBound = static_cast<std::int32_t>(random() % 2001) - 1000;
            last = inTurn.AddBytes(
                ByteArray(std::span<const std::uint8_t>(bytes.data() + from, count), lowerBound));
            from += count;
        }
        ASSERT_EQ(last, expected) << "size " << bytes.size();
    }
}

// The three array states. A never-sized array feeds nothing and is no
// failure; bounds without elements is error 9 before anything is fed.
TEST(clsCRCTest, ArraysWithoutElementsLeaveTheRegisterAlone)
{
    clsCRC engine;
    const std::int32_t fed = engine.CalculateBytes(ByteArray::fromString("abc"));

    EXPECT_EQ(engine.AddBytes(ByteArray()), fed);
    EXPECT_EQ(engine.Value(), fed);

    for (const std::int32_t lowerBound : {0, 5, -3}) {
        // An upper bound one below the lower gives bounds but no elements.
        EXPECT_EQ(errorOf([&] { engine.AddBytes(ByteArray(lowerBound, lowerBound - 1)); }),
            Runtime::SubscriptOutOfRange);
        EXPECT_EQ(engine.Value(), fed);
    }

    // CalculateBytes clears first, so the same failures leave a cleared register.
    EXPECT_EQ(engine.CalculateBytes(ByteArray()), 0);
    engine.CalculateBytes(ByteArray::fromString("abc"));
    EXPECT_EQ(
        errorOf([&] { engine.CalculateBytes(ByteArray(1, 0)); }), Runtime::SubscriptOutOfRange);
    // Zero, not the "abc" checksum, because CalculateBytes cleared the register before it failed.
    EXPECT_EQ(engine.Value(), 0);

    // An array that was sized and then erased is never-sized again.
    ByteArray erased = digits();
    erased.erase();
    EXPECT_EQ(engine.CalculateBytes(erased), 0);
}

// The Value write stores the register as it is: what reads back is its
// complement, and writing a read Value's complement resumes a computation.
TEST(clsCRCTest, ValueWriteStoresTheRegisterUncomplemented)
{
    clsCRC engine;
    engine.setValue(12345);
    // 12345 is stored as the register, and Value reads its complement, -12346.
    EXPECT_EQ(engine.Value(), ~12345);

    engine.CalculateBytes(digits());
    // -1 is a register of all ones, whose complement 0 reads as cleared.
    engine.setValue(-1);
    EXPECT_EQ(engine.Value(), 0); // the same as Clear

    // The register after "1234" is the complement of its checksum, so storing it lets "56789"
    // finish the digits.
    engine.setValue(double(~FirstFourDigitsChecksum));
    EXPECT_EQ(engine.AddBytes(ByteArray::fromString("56789")), DigitsChecksum);

    struct Case
    {
        double value;
        std::int32_t stored;
    };
    // Halves round to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, and 2147483647.4 rounds
    // down into range.
    for (const Case &c : {Case {2.5, 2}, Case {3.5, 4}, Case {-2.5, -2}, Case {0.4999, 0},
             Case {2147483647.0, 2147483647}, Case {-2147483648.0, -2147483647 - 1},
             Case {2147483647.4, 2147483647}}) {
        engine.setValue(c.value);
        EXPECT_EQ(engine.Value(), ~c.stored) << c.value;
    }
}

TEST(clsCRCTest, ValueWriteOutsideTheRangeIsOverflowAndKeepsTheRegister)
{
    clsCRC engine;
    const std::int32_t fed = engine.CalculateBytes(digits());
    // 2147483647.5 rounds to even 2147483648 and -2147483648.6 rounds to -2147483649. Both fall
    // outside 32 bits, so they overflow like 1e300, the infinities and NaN.
    for (const double value : {2147483648.0, 2147483647.5, -2147483649.0, -2147483648.6, 1e300,
             -HUGE_VAL, HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(errorOf([&] { engine.setValue(value); }), Runtime::Overflow) << value;
        EXPECT_EQ(engine.Value(), fed);
    }
}

TEST(clsCRCTest, AlgorithmIsAFlagThatClearsTheRegisterAndSelectsNothing)
{
    struct Case
    {
        std::int32_t written;
        std::int32_t read;
    };
    clsCRC engine;
    // Any non-zero value reads back as -1 and zero as 0. Each write clears the register, and the
    // digits checksum comes out the same afterwards.
    for (const Case &c : {Case {1, -1}, Case {0, 0}, Case {-1, -1}, Case {2, -1}, Case {65536, -1},
             Case {-2147483647 - 1, -1}, Case {0, 0}}) {
        engine.CalculateBytes(ByteArray::fromString("abc"));
        engine.setAlgorithm(c.written);
        EXPECT_EQ(engine.Algorithm(), c.read) << c.written;
        EXPECT_EQ(engine.Value(), 0);
        EXPECT_EQ(engine.CalculateBytes(digits()), DigitsChecksum);
    }
}

TEST(clsCRCTest, ClearResetsOnlyTheRegister)
{
    clsCRC engine;
    engine.setAlgorithm(7);
    engine.CalculateBytes(digits());
    engine.Clear();
    EXPECT_EQ(engine.Value(), 0);
    // The flag keeps its -1 through Clear.
    EXPECT_EQ(engine.Algorithm(), -1);
    EXPECT_EQ(engine.AddBytes(digits()), DigitsChecksum);
}
