// Checks every search kernel, and the streamed search over random piece
// sizes and lead sizes, against the obvious search on the same bytes.
//
// Input: [pattern size] [lead] [flags] [split seed, 2 bytes] [alignment]
//        pattern... bytes...
#include "PatternSearcher.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Kernel = PatternSearcher::Kernel;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 6)
        return 0;
    const std::size_t patternSize = data[0] % 65;
    const std::size_t lead = data[1] % 2 == 0 ? data[1] : 4096;
    const std::uint8_t flags = data[2];
    std::uint32_t seed = static_cast<std::uint32_t>(data[3]) << 8 | data[4];
    const std::size_t shift = data[5] % 64;
    data += 6;
    size -= 6;
    if (size < patternSize)
        return 0;

    std::string pattern(reinterpret_cast<const char *>(data), patternSize);
    std::string bytes(reinterpret_cast<const char *>(data + patternSize), size - patternSize);
    if (flags & 0x08) {
        // A two-letter alphabet: partial matches everywhere.
        for (char &c : pattern)
            c = static_cast<char>(c & 1);
        for (char &c : bytes)
            c = static_cast<char>(c & 1);
    }

    const std::size_t at = bytes.empty() ? std::string::npos : bytes.find(pattern);
    const std::size_t expected = at == std::string::npos ? PatternSearcher::NotFound : at;

    // Whole-buffer search, at any alignment, from a heap copy that ends with
    // the bytes so that ASan sees any read past their end.
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[shift + bytes.size()]);
    std::memset(exact.get(), 0x5A, shift);
    std::memcpy(exact.get() + shift, bytes.data(), bytes.size());
    for (Kernel kernel : {Kernel::Scalar, Kernel::Sse2, Kernel::Avx2}) {
        const PatternSearcher searcher(pattern, kernel);
        check(searcher.find({exact.get() + shift, bytes.size()}) == expected);
    }

    // Streamed search: each piece in an exactly sized buffer behind `lead`
    // bytes of junk.
    const Kernel kernel = static_cast<Kernel>(flags % 3);
    PatternSearcher searcher(pattern, kernel);
    const std::size_t largestPiece = 1 + (flags >> 4) * 9;
    bool found = false;
    for (std::size_t offset = 0; offset < bytes.size() && !found;) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t piece = std::min(1 + (seed >> 16) % largestPiece, bytes.size() - offset);
        const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[lead + piece]);
        std::memset(buffer.get(), 0xA5 ^ static_cast<int>(seed & 1), lead);
        std::memcpy(buffer.get() + lead, bytes.data() + offset, piece);
        found = searcher.feed({buffer.get() + lead, piece}, lead);
        offset += piece;
    }
    check(found == (expected != PatternSearcher::NotFound));
    return 0;
}
