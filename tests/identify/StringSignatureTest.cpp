/*
 * Tests the StringSignature tables. GetPackerSignature and GetCompilerSignature each return a
 * "hex:name" entry for a slot, an end-marker entry right after the last row, and empty strings for
 * the other slots from 0 to 100. Slots outside that range must raise SubscriptOutOfRange. rowsOf
 * walks the slots from 1, decoding each entry with HexToString, so the row checks depend on
 * HexToString. The HexToString tests pin down its rule for mixed case, odd lengths, non-hex
 * characters and inputs longer than 16-bit positions.
 */
#include "StringSignature.h"

#include "RuntimeError.h"

#include "RuntimeErrors.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace std::string_literals;
using namespace StringSignature;

namespace {

using Lookup = std::string (*)(std::int16_t);

// One decoded entry: the signature bytes and the name after the colon.
struct Row
{
    std::string bytes;
    std::string name;
};

// The rows of a table as its lookup gives them, up to the end marker.
std::vector<Row> rowsOf(Lookup lookup)
{
    std::vector<Row> rows;
    // Slot 0 is skipped because it is empty. The walk stops at the end marker, and 100 is the
    // highest slot the lookups accept.
    for (std::int16_t slot = 1; slot <= 100; ++slot) {
        const std::string entry = lookup(slot);
        if (entry == "Selesai:Selesai")
            break;
        // Splits at the first colon: the hex text before it, the name after it.
        const std::size_t colon = entry.find(':');
        rows.push_back({HexToString(entry.substr(0, colon)), entry.substr(colon + 1)});
    }
    return rows;
}

} // namespace

TEST(SignatureTableTest, EmptySlotsAndTheEndMarkerSitWhereTheTablesEnd)
{
    struct Case
    {
        const char *table;
        Lookup lookup;
        std::int16_t slot;
        std::string entry;
    };
    const Case cases[] = {
        {"packers", GetPackerSignature, 0, ""},
        {"packers", GetPackerSignature, 5, "Selesai:Selesai"},
        {"packers", GetPackerSignature, 6, ""},
        {"packers", GetPackerSignature, 100, ""},
        {"compilers", GetCompilerSignature, 0, ""},
        {"compilers", GetCompilerSignature, 4, "Selesai:Selesai"},
        {"compilers", GetCompilerSignature, 5, ""},
        {"compilers", GetCompilerSignature, 100, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.lookup(c.slot), c.entry) << c.table << " slot " << c.slot;
}

// -1 and 101 sit just outside the accepted range; the int16 minimum and maximum test the extremes.
TEST(SignatureTableTest, SlotsOutsideTheTablesRaiseSubscriptOutOfRange)
{
    for (Lookup lookup : {GetPackerSignature, GetCompilerSignature}) {
        for (std::int16_t slot :
            {std::int16_t(-1), std::int16_t(101), std::numeric_limits<std::int16_t>::min(),
                std::numeric_limits<std::int16_t>::max()}) {
            // The lookup's result is discarded; only the error that errorOf reports for the call
            // is compared.
            EXPECT_EQ(errorOf([&] { (void)lookup(slot); }), Runtime::SubscriptOutOfRange) << slot;
        }
    }
}

TEST(SignatureTableTest, EveryRowStandsForItsBytesAndName)
{
    const std::vector<Row> packers = {
        {"\0\0\0MEW"s, "MEW"},
        {"UPX!\x0c\x09"s, "UPX"},
        {"\xc0.aspack\0"s, "Aspack"},
        {"\x89\x08PECompact"s, "PECompact"},
    };
    const std::vector<Row> compilers = {
        {"\0\0\0MSVBVM60.DLL\0\0\0"s, "Microsoft Visual Basic"},
        {"W\0e\0d\0\x03\0T\0h\0u\0\x03\0F\0r\0i\0\x03\0S\0a\0t"s, "Borland Delphi 7"},
        {"\0\0\0\0Microsoft Visual C++ Runtime"s, "Microsoft Visual C++"},
    };
    // The byte counts as documented, so that a wrong literal above cannot
    // hide a wrong table.
    const std::vector<std::size_t> packerSizes = {6, 6, 9, 11};
    // Byte counts, each half the length of the hex text. For example, the MEW row is three zero
    // bytes plus three letters, which makes 6.
    const std::vector<std::size_t> compilerSizes = {18, 29, 32};

    const std::vector<Row> packerRows = rowsOf(GetPackerSignature);
    // ASSERT, so a short table stops the test before packers[i] is indexed past the rows found.
    ASSERT_EQ(packerRows.size(), packers.size());
    for (std::size_t i = 0; i < packers.size(); ++i) {
        EXPECT_EQ(packerRows[i].bytes.size(), packerSizes[i]) << packers[i].name;
        EXPECT_EQ(packerRows[i].bytes, packers[i].bytes) << packers[i].name;
        EXPECT_EQ(packerRows[i].name, packers[i].name);
    }
    const std::vector<Row> compilerRows = rowsOf(GetCompilerSignature);
    ASSERT_EQ(compilerRows.size(), compilers.size());
    for (std::size_t i = 0; i < compilers.size(); ++i) {
        EXPECT_EQ(compilerRows[i].bytes.size(), compilerSizes[i]) << compilers[i].name;
        EXPECT_EQ(compilerRows[i].bytes, compilers[i].bytes) << compilers[i].name;
        EXPECT_EQ(compilerRows[i].name, compilers[i].name);
    }
}

// Each output byte comes from two input characters: the hex digits at the start of the pair give
// its value, and anything from the first non-digit on is ignored.
TEST(HexToStringTest, EachPairGivesTheValueOfItsLeadingHexDigits)
{
    struct Case
    {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"", ""},
        {"0c09", "\x0c\x09"s},
        {"0C09", "\x0c\x09"s},
        {"fF00", "\xff\0"s},
        {"abc", "\xab\x0c"s}, // a lone last digit is a byte of its own
        {"4g", "\x04"s}, // digits end at the first other character
        {"g4", "\0"s}, // a pair that starts with another character is 0
        {" 4\t5", "\0\0"s}, // blanks and tabs end the digits as well
        {"Selesai", "\0\0\0\0"s},
        {"5\n", "\x05"s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexToString(c.text), c.bytes) << '"' << c.text << '"';
}

// 70001 characters give (70001+1)/2 = 35001 bytes. Each "aa" pair gives 0xaa, and the lone last
// 'a' gives 0x0a. The length is past 65535, so positions held in 16 bits would cut the result
// short.
TEST(HexToStringTest, TextsBeyondSixteenBitPositionsAreConvertedWhole)
{
    const std::string bytes = HexToString(std::string(70001, 'a'));
    ASSERT_EQ(bytes.size(), 35001u);
    EXPECT_EQ(bytes.front(), '\xaa');
    EXPECT_EQ(bytes[35000], '\x0a');
}
