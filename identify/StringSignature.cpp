/*
 * Serves the packer and compiler signature tables slot by slot, decodes their hexadecimal patterns
 * to bytes, and searches a file for those bytes. The search opens the file under number 1 and
 * streams it in pieces through a PatternSearcher, stopping at the first occurrence. The public
 * functions wrap the internal ones so that memory running out becomes a run-time error.
 */
#include "StringSignature.h"

#include "PatternSearcher.h"

#include "FileTable.h"
#include "RuntimeError.h"

#include <algorithm>

namespace StringSignature {

namespace {

std::string lookUp(const std::array<std::string_view, SlotCount> &table, std::int16_t index)
{
    // The sign is checked before the cast, because a negative index cast to size_t would become a
    // huge value.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        Runtime::raiseError(Runtime::SubscriptOutOfRange);
    return Runtime::outOfMemoryAsError(
        [&] { return std::string(table[static_cast<std::size_t>(index)]); });
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The signature search always uses this number.
constexpr int SearchFileNumber = 1;

std::string hexToBytes(const std::string &hexText)
{
    std::string bytes;
    // One byte per two digits, rounded up: 5 digits give 3 bytes.
    bytes.reserve((hexText.size() + 1) / 2);
    for (std::size_t start = 0; start < hexText.size(); start += 2) {
        // An odd-length text leaves a one-digit last piece: "abc" gives 0xab, then 0x0c.
        const std::size_t end = std::min(start + 2, hexText.size());
        int value = 0;
        for (std::size_t i = start; i < end; ++i) {
            const int digit = hexDigitValue(hexText[i]);
            // Digits stop at the first non-digit: "4g" gives 4, and "g4" gives 0.
            if (digit < 0)
                break;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::string findSignature(
    const std::string &filePath, const std::string &pattern, const std::string &sigName)
{
    Runtime::FileTable &files = Runtime::FileTable::instance();
    // The guard comes after the open: when the open fails because number 1 is
    // in use, the file open under it is not ours to close.
    files.openForBinaryRead(SearchFileNumber, filePath);
    Runtime::FileTable::CloseGuard guard(SearchFileNumber);

    PatternSearcher searcher(pattern);
    // Reading stops at the first occurrence: the rest cannot change the result.
    files.readWhole(SearchFileNumber, [&searcher](std::span<std::uint8_t> piece) {
        // feed is true once the pattern has occurred, so the callback's false ends the reading.
        return !searcher.feed(piece, Runtime::FileTable::PieceLead);
    });
    files.close(SearchFileNumber);
    // An empty SigName makes a match indistinguishable from no match.
    return searcher.found() ? sigName : std::string();
}

} // namespace

std::string GetPackerSignature(std::int16_t Index)
{
    return lookUp(PackerSignatures, Index);
}

std::string GetCompilerSignature(std::int16_t Index)
{
    return lookUp(CompilerSignatures, Index);
}

std::string HexToString(const std::string &HexText)
{
    return Runtime::outOfMemoryAsError([&] { return hexToBytes(HexText); });
}

std::string FindSignature(
    const std::string &FilePath, const std::string &Pattern, const std::string &SigName)
{
    return Runtime::outOfMemoryAsError([&] { return findSignature(FilePath, Pattern, SigName); });
}

} // namespace StringSignature
