/*
 * Table-driven tests pin the exact strings the result helpers return: checksums as unsigned
 * upper-case hex, byte counts as kilobytes with two decimals rounded half to even, and twips as
 * pixels at a given resolution, also rounded half to even. Each row is checked on its own, and its
 * input is streamed into the failure message so a failing row can be found.
 */
#include "ResultTexts.h"
#include "Twips.h"

#include <QLocale>

#include <cstdint>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

using ResultTexts::checksumText;
using ResultTexts::sizeText;

// The signed value is printed as its 32-bit unsigned pattern, so -1 gives FFFFFFFF and the minimum
// gives 80000000; an absent checksum prints the same as zero.
TEST(ChecksumTextTest, UpperCaseHexWithoutLeadingZeros)
{
    const struct
    {
        std::optional<std::int32_t> checksum;
        const char *text;
    } cases[] = {
        {std::nullopt, "0"},
        {0, "0"},
        {0x352441C2, "352441C2"},
        {static_cast<std::int32_t>(0xCBF43926u), "CBF43926"},
        {0x06B9DF6F, "6B9DF6F"},
        {0x0000000F, "F"},
        {-1, "FFFFFFFF"},
        {std::numeric_limits<std::int32_t>::min(), "80000000"},
        {0x00ABCDEF, "ABCDEF"},
    };
    // An empty optional has no value to stream, so 0 is shown for it in the failure message.
    for (const auto &c : cases)
        EXPECT_EQ(checksumText(c.checksum).toStdString(), c.text) << (c.checksum ? *c.checksum : 0);
}

// Bytes are divided by 1024 and kept to two decimals: 128 bytes is exactly 0.125, which goes to
// the even 0.12, while 384 bytes is 0.375, which goes up to the even 0.38.
TEST(SizeTextTest, KilobytesRoundedHalfToEvenWithoutTrailingZeros)
{
    const struct
    {
        std::int64_t bytes;
        const char *text;
    } cases[] = {
        {0, "0 Kb."},
        {1, "0 Kb."},
        {5, "0 Kb."}, // 0.0048..: below half of the last place
        {6, "0.01 Kb."}, // 0.0058..
        {10, "0.01 Kb."},
        {127, "0.12 Kb."},
        {128, "0.12 Kb."}, // 0.125 exactly: to the even 0.12
        {384, "0.38 Kb."}, // 0.375 exactly: to the even 0.38
        {640, "0.62 Kb."},
        {896, "0.88 Kb."},
        {102, "0.1 Kb."}, // 0.0996..: a trailing zero is dropped
        {512, "0.5 Kb."},
        {1000, "0.98 Kb."},
        {1023, "1 Kb."}, // 0.999..: rounds up to a whole number
        {1024, "1 Kb."},
        {1536, "1.5 Kb."},
        {5000, "4.88 Kb."},
        {1152, "1.12 Kb."}, // 1.125: to the even 1.12
        {1408, "1.38 Kb."}, // 1.375: to the even 1.38
        {1048576, "1024 Kb."},
        {10240000, "10000 Kb."}, // no thousands separators
        {2147483647, "2097152 Kb."},
        // Two GiB and more use the true 64-bit length.
        {2147483648LL, "2097152 Kb."},
        {4294967296LL + 1536, "4194305.5 Kb."},
        {(std::int64_t(1) << 53) + 128, "8796093022208.12 Kb."},
        {std::numeric_limits<std::int64_t>::max(), "9007199254740992 Kb."},
    };
    // The separator is passed in, so these results do not depend on the user's locale.
    for (const auto &c : cases)
        EXPECT_EQ(sizeText(c.bytes, QStringLiteral(".")).toStdString(), c.text) << c.bytes;
}

TEST(SizeTextTest, UsesTheGivenOrTheUsersDecimalSeparator)
{
    EXPECT_EQ(sizeText(128, QStringLiteral(",")), QStringLiteral("0,12 Kb."));
    EXPECT_EQ(sizeText(1024, QStringLiteral(",")), QStringLiteral("1 Kb."));

    // A default-constructed QLocale holds the current default, kept here so the end of the test
    // can restore it for later tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(sizeText(1536), QStringLiteral("1,5 Kb."));
    EXPECT_EQ(sizeText(2147483647), QStringLiteral("2097152 Kb."));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(sizeText(1536), QStringLiteral("1.5 Kb."));
    QLocale::setDefault(previous);
}

// Pixels are twips times dots per inch over 1440: 4935 twips at 144 dpi is 493.5, which goes to
// the even 494, and -30 twips at 120 dpi is -2.5, which goes to -2.
TEST(TwipsTest, FifteenTwipsAPixelAt96DotsPerInchAndHalvesToEven)
{
    const struct
    {
        double twips;
        qreal dpi;
        int pixels;
    } cases[] = {
        {15, 96, 1},
        {4935, 96, 329},
        {4920, 96, 328},
        {255, 96, 17},
        {7, 96, 0},
        {8, 96, 1},
        {12, 120, 1},
        {6, 120, 0},
        {18, 120, 2},
        {4935, 120, 411},
        {4935, 144, 494},
        {480, 192, 64},
        {0, 96, 0},
        // The about box's scroll top: fractional and negative twips.
        {22.5, 96, 2},
        {37.5, 96, 2},
        {-30, 120, -2},
        {-5790, 96, -386},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Twips::toPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;

    // Left and width use the fifth argument and top and height the sixth: 240/15 = 16, 720/12 =
    // 60, 3375/15 = 225, and 375/12 = 31.25, which rounds to 31.
    EXPECT_EQ(Twips::toPixels(240, 720, 3375, 375, 96, 120), QRect(16, 60, 225, 31));
}
