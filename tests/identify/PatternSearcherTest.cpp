#include "PatternSearcher.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

using Kernel = PatternSearcher::Kernel;

std::vector<Kernel> supportedKernels()
{
    std::vector<Kernel> kernels;
    for (Kernel kernel : {Kernel::Scalar, Kernel::Sse2, Kernel::Avx2}) {
        if (PatternSearcher::isSupported(kernel))
            kernels.push_back(kernel);
    }
    return kernels;
}

std::span<const std::uint8_t> bytesOf(const std::string &text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

// The obvious search, as the reference.
std::size_t naiveFind(const std::string &haystack, const std::string &pattern)
{
    if (haystack.empty())
        return PatternSearcher::NotFound;
    const std::size_t at = haystack.find(pattern);
    return at == std::string::npos ? PatternSearcher::NotFound : at;
}

// Bytes from a small alphabet, so that partial matches are everywhere.
std::string randomBytes(std::mt19937 &random, std::size_t size, int alphabet)
{
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    std::string bytes(size, '\0');
    for (char &c : bytes)
        c = static_cast<char>(pick(random) == 0 ? 0 : pick(random) + 'A');
    return bytes;
}

// Feeds the bytes in pieces of the given sizes (cycled), each piece with
// `lead` writable bytes in front that hold junk, as a reused buffer would.
bool streamedFind(PatternSearcher &searcher, const std::string &bytes,
    const std::vector<std::size_t> &pieceSizes, std::size_t lead)
{
    std::vector<std::uint8_t> buffer;
    std::size_t offset = 0;
    for (std::size_t i = 0; offset < bytes.size(); ++i) {
        const std::size_t size = std::min(pieceSizes[i % pieceSizes.size()], bytes.size() - offset);
        buffer.assign(lead + size, 0xA5);
        std::memcpy(buffer.data() + lead, bytes.data() + offset, size);
        offset += size;
        if (searcher.feed(std::span<std::uint8_t>(buffer.data() + lead, size), lead))
            return true;
    }
    return false;
}

} // namespace

TEST(PatternSearcherTest, FindsTheFirstWholeOccurrenceWithEveryKernel)
{
    struct Case
    {
        const char *what;
        std::string haystack;
        std::string pattern;
        std::size_t at;
    };
    const std::string zeros(200, '\0');
    const Case cases[] = {
        {"at the start", "MEWxxxxxxx", "MEW", 0},
        {"ending at the last byte", zeros + "\0\0\0MEW"s, "\0\0\0MEW"s, 200},
        {"cut off by the end", zeros + "\0\0\0ME"s, "\0\0\0MEW"s, PatternSearcher::NotFound},
        {"after a partial match", "aaab", "aab", 1},
        {"both ends agree, middle differs", zeros + "MxxxxxxxxE" + zeros, "MyyyyyyyyE",
            PatternSearcher::NotFound},
        {"first of two", zeros + "UPX!" + zeros + "UPX!", "UPX!", 200},
        {"inside a zero run", zeros + "\0\0\0\0\0\0\0\0"s + zeros, "\0\0\0\0"s, 0},
        {"one byte", zeros + "q", "q", 200},
        {"longer than the bytes", "abc", "abcd", PatternSearcher::NotFound},
        {"empty bytes", "", "a", PatternSearcher::NotFound},
        {"empty pattern", "abc", "", 0},
        {"empty pattern in empty bytes", "", "", PatternSearcher::NotFound},
    };
    for (Kernel kernel : supportedKernels()) {
        for (const Case &c : cases) {
            const PatternSearcher searcher(c.pattern, kernel);
            EXPECT_EQ(searcher.find(bytesOf(c.haystack)), c.at)
                << c.what << ", kernel " << int(kernel);
        }
    }
}

TEST(PatternSearcherTest, AgreesWithANaiveSearchAtEveryPositionAndLength)
{
    // Sizes around the blocks and rounds of the vector kernels, and every
    // alignment of the first byte, so that the aligned start, the skip loop
    // and the tails after it all meet matches and near misses.
    std::mt19937 random(20240601);
    for (Kernel kernel : supportedKernels()) {
        for (std::size_t patternSize : {1u, 2u, 3u, 6u, 17u, 32u, 33u, 70u}) {
            for (std::size_t size = 0; size < 420; size += 13) {
                const std::size_t shift = random() % 32;
                std::string buffer = randomBytes(random, shift + size, 3);
                const std::string pattern = randomBytes(random, patternSize, 3);
                if (size >= patternSize && random() % 2 == 0)
                    buffer.replace(
                        shift + random() % (size - patternSize + 1), patternSize, pattern);
                const std::string haystack = buffer.substr(shift);
                const PatternSearcher searcher(pattern, kernel);
                ASSERT_EQ(
                    searcher.find(bytesOf(buffer).subspan(shift)), naiveFind(haystack, pattern))
                    << "kernel " << int(kernel) << ", pattern " << patternSize << ", size " << size
                    << ", shift " << shift;
            }
        }
    }
}

TEST(PatternSearcherTest, StreamedSearchFindsMatchesAcrossEveryPieceBoundary)
{
    // Piece sizes smaller and larger than the pattern, and leads that do and
    // do not hold the pattern's length: both ways across a boundary.
    std::mt19937 random(7);
    const std::string pattern = "\0\0\0MSVBVM60.DLL\0\0\0"s;
    const std::string background(300, '\0');
    for (std::size_t lead : {std::size_t(0), std::size_t(5), std::size_t(4096)}) {
        for (const std::vector<std::size_t> &pieces :
            {std::vector<std::size_t> {64}, {1}, {7, 3, 50}, {17}, {1000}}) {
            for (std::size_t at = 0; at + pattern.size() <= background.size(); ++at) {
                std::string bytes = background;
                bytes.replace(at, pattern.size(), pattern);
                PatternSearcher searcher(pattern);
                ASSERT_TRUE(streamedFind(searcher, bytes, pieces, lead))
                    << "lead " << lead << ", at " << at << ", first piece " << pieces[0];
            }
            // The same bytes missing the pattern's last byte hold nothing,
            // whatever junk sits in front of the pieces.
            std::string cut = background;
            cut.replace(background.size() - pattern.size() + 1, pattern.size() - 1,
                pattern.substr(0, pattern.size() - 1));
            PatternSearcher searcher(pattern);
            EXPECT_FALSE(streamedFind(searcher, cut, pieces, lead)) << "lead " << lead;
        }
    }

    // Random bytes and random splits against the whole-buffer search.
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = randomBytes(random, random() % 400, 2);
        const std::string pattern = randomBytes(random, 1 + random() % 12, 2);
        const std::vector<std::size_t> pieces = {1 + random() % 20, 1 + random() % 20};
        PatternSearcher searcher(pattern);
        EXPECT_EQ(streamedFind(searcher, bytes, pieces, random() % 16),
            naiveFind(bytes, pattern) != PatternSearcher::NotFound)
            << "round " << round;
    }
}
