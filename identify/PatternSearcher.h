#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Finds a byte pattern in a buffer, or in a file handed over piece by piece,
// fast enough that the search costs little next to reading the file.
//
// Two bytes of the pattern are compared at 16 or 32 positions at once, and
// only positions where both agree are checked in full. The two bytes are the
// pattern's rarest by a fixed ranking rather than simply its first and last:
// several signatures begin and end with zero bytes, and on executables full
// of zero runs a filter on those would let nearly every position through.
class PatternSearcher
{
public:
    enum class Kernel { Scalar, Sse2, Avx2 };

    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    // Searches with the best kernel this processor runs.
    explicit PatternSearcher(std::string_view pattern);
    // Searches with the given kernel, or the scalar one when this processor
    // cannot run it.
    PatternSearcher(std::string_view pattern, Kernel kernel);

    static Kernel bestKernel();
    static bool isSupported(Kernel kernel);

    Kernel kernel() const { return m_kernel; }
    std::size_t patternSize() const { return m_pattern.size(); }

    // The offset of the first occurrence of the pattern in the bytes, or
    // NotFound. An empty pattern occurs at the first byte of any non-empty
    // buffer and nowhere in an empty one.
    std::size_t find(std::span<const std::uint8_t> bytes) const;

    // Streamed search over consecutive pieces of one byte sequence. Returns
    // true as soon as the pattern has occurred anywhere in the bytes fed so
    // far, also across piece boundaries. The `lead` bytes
    // in front of piece.data() must be writable: the end of the previous
    // piece is copied there so that one contiguous search covers the
    // boundary without moving the piece.
    bool feed(std::span<std::uint8_t> piece, std::size_t lead);
    bool found() const { return m_found; }

private:
    std::size_t findFrom(const std::uint8_t *bytes, std::size_t size) const;

    std::string m_pattern;
    Kernel m_kernel;
    // The two filter bytes and their offsets in the pattern.
    std::size_t m_firstOffset = 0;
    std::size_t m_secondOffset = 0;
    std::uint8_t m_firstByte = 0;
    std::uint8_t m_secondByte = 0;

    // The last pattern-size-minus-one bytes fed so far.
    std::vector<std::uint8_t> m_carry;
    std::vector<std::uint8_t> m_scratch;
    bool m_found = false;
};
