#include "PatternSearcher.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define VERIDANE_X86 1
#include <immintrin.h>
#endif

namespace {

// How common a byte is in executables and other binary files, higher is more
// common: zero padding and zero-extended fields first, then fill bytes, small
// numbers and frequent opcodes, then text. Only the order matters; it keeps
// the filter off bytes that would let through most of a typical file.
constexpr int commonness(std::uint8_t byte)
{
    switch (byte) {
    case 0x00:
        return 255;
    case 0xFF:
        return 220;
    case 0xCC: // int3 padding
    case 0x90: // nop padding
        return 200;
    case 0x8B: // frequent x86 opcodes and prefixes
    case 0x89:
    case 0x48:
    case 0xE8:
    case 0x83:
    case 0x24:
    case 0x8D:
    case 0x4C:
        return 160;
    default:
        break;
    }
    if (byte < 0x20)
        return 150;
    if (byte == ' ' || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9'))
        return 100;
    if (byte >= 'A' && byte <= 'Z')
        return 80;
    return 60;
}

struct Plan
{
    const std::uint8_t *pattern;
    std::size_t size; // at least 2
    std::size_t firstOffset;
    std::size_t secondOffset;
    std::uint8_t firstByte;
    std::uint8_t secondByte;
};

// Checks the candidates whose bits are set in mask; positions are relative to
// base. Returns the first full match or NotFound.
inline std::size_t verifyCandidates(
    const std::uint8_t *bytes, std::size_t base, std::uint64_t mask, const Plan &plan)
{
    while (mask != 0) {
        const std::size_t position = base + static_cast<std::size_t>(__builtin_ctzll(mask));
        if (std::memcmp(bytes + position, plan.pattern, plan.size) == 0)
            return position;
        mask &= mask - 1;
    }
    return PatternSearcher::NotFound;
}

// The portable kernel: memchr (which the C library vectorises itself) finds
// the first filter byte, the second one and then memcmp confirm.
std::size_t findScalar(
    const std::uint8_t *bytes, std::size_t size, const Plan &plan, std::size_t start)
{
    if (size < plan.size)
        return PatternSearcher::NotFound;
    const std::size_t lastStart = size - plan.size;
    std::size_t position = start;
    while (position <= lastStart) {
        const void *hit = std::memchr(
            bytes + position + plan.firstOffset, plan.firstByte, lastStart - position + 1);
        if (!hit)
            return PatternSearcher::NotFound;
        position = static_cast<std::size_t>(static_cast<const std::uint8_t *>(hit) - bytes)
            - plan.firstOffset;
        if (bytes[position + plan.secondOffset] == plan.secondByte
            && std::memcmp(bytes + position, plan.pattern, plan.size) == 0) {
            return position;
        }
        ++position;
    }
    return PatternSearcher::NotFound;
}

#ifdef VERIDANE_X86

// The vector kernels have two parts. The skip loop only asks whether any
// position of a round of 64 or 128 passes the filter, and calls nothing, so
// its constants stay in registers; most of a file passes through it alone.
// Rounds with candidates, and the last few positions, are handled outside it.
// Rounds only cover start positions that leave room for the whole pattern,
// so no load leaves the buffer.

// Byte lanes of one block where both filter bytes agree.
__attribute__((target("sse2"))) inline __m128i sse2Both(
    const std::uint8_t *a, const std::uint8_t *b, __m128i first, __m128i second)
{
    return _mm_and_si128(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a)), first),
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(b)), second));
}

// The first start position from `start` on whose round holds a candidate, or
// the first one where less than a round remains.
__attribute__((target("sse2"), noinline)) std::size_t skipSse2(const std::uint8_t *a,
    const std::uint8_t *b, std::size_t start, std::size_t positions, const Plan &plan)
{
    const __m128i first = _mm_set1_epi8(static_cast<char>(plan.firstByte));
    const __m128i second = _mm_set1_epi8(static_cast<char>(plan.secondByte));
    std::size_t i = start;
    for (; i + 64 <= positions; i += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(sse2Both(a + i, b + i, first, second),
                                             sse2Both(a + i + 16, b + i + 16, first, second)),
            _mm_or_si128(sse2Both(a + i + 32, b + i + 32, first, second),
                sse2Both(a + i + 48, b + i + 48, first, second)));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
    return i;
}

// One bit per position of the 64 from `at` on that passes the filter.
__attribute__((target("sse2"))) std::uint64_t sse2Round(
    const std::uint8_t *a, const std::uint8_t *b, std::size_t at, const Plan &plan)
{
    const __m128i first = _mm_set1_epi8(static_cast<char>(plan.firstByte));
    const __m128i second = _mm_set1_epi8(static_cast<char>(plan.secondByte));
    std::uint64_t mask = 0;
    for (std::size_t block = 0; block < 64; block += 16) {
        const auto bits = static_cast<std::uint32_t>(
            _mm_movemask_epi8(sse2Both(a + at + block, b + at + block, first, second)));
        mask |= std::uint64_t(bits) << block;
    }
    return mask;
}

__attribute__((target("sse2"))) std::size_t findSse2(
    const std::uint8_t *bytes, std::size_t size, const Plan &plan)
{
    if (size < plan.size)
        return PatternSearcher::NotFound;
    const std::size_t positions = size - plan.size + 1;
    const std::uint8_t *const a = bytes + plan.firstOffset;
    const std::uint8_t *const b = bytes + plan.secondOffset;

    std::size_t i = 0;
    // Start the skip loop where the first filter byte's loads are aligned:
    // a load that straddles two cache lines costs two.
    const std::size_t head = (16 - reinterpret_cast<std::uintptr_t>(a) % 16) % 16;
    if (head != 0 && head + 64 <= positions) {
        const std::uint64_t mask = sse2Round(a, b, 0, plan) & ((std::uint64_t(1) << head) - 1);
        const std::size_t hit = verifyCandidates(bytes, 0, mask, plan);
        if (hit != PatternSearcher::NotFound)
            return hit;
        i = head;
    }
    for (;;) {
        i = skipSse2(a, b, i, positions, plan);
        if (i + 64 > positions)
            break;
        const std::size_t hit = verifyCandidates(bytes, i, sse2Round(a, b, i, plan), plan);
        if (hit != PatternSearcher::NotFound)
            return hit;
        i += 64;
    }
    return findScalar(bytes, size, plan, i);
}

// The same with 32-byte blocks and rounds of 128.
__attribute__((target("avx2"))) inline __m256i avx2Both(
    const std::uint8_t *a, const std::uint8_t *b, __m256i first, __m256i second)
{
    return _mm256_and_si256(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(a)), first),
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(b)), second));
}

__attribute__((target("avx2"), noinline)) std::size_t skipAvx2(const std::uint8_t *a,
    const std::uint8_t *b, std::size_t start, std::size_t positions, const Plan &plan)
{
    const __m256i first = _mm256_set1_epi8(static_cast<char>(plan.firstByte));
    const __m256i second = _mm256_set1_epi8(static_cast<char>(plan.secondByte));
    std::size_t i = start;
    for (; i + 128 <= positions; i += 128) {
        const __m256i any = _mm256_or_si256(_mm256_or_si256(avx2Both(a + i, b + i, first, second),
                                                avx2Both(a + i + 32, b + i + 32, first, second)),
            _mm256_or_si256(avx2Both(a + i + 64, b + i + 64, first, second),
                avx2Both(a + i + 96, b + i + 96, first, second)));
        if (!_mm256_testz_si256(any, any))
            break;
    }
    return i;
}

__attribute__((target("avx2"))) std::uint64_t avx2Round(
    const std::uint8_t *a, const std::uint8_t *b, std::size_t at, const Plan &plan)
{
    const __m256i first = _mm256_set1_epi8(static_cast<char>(plan.firstByte));
    const __m256i second = _mm256_set1_epi8(static_cast<char>(plan.secondByte));
    std::uint64_t mask = 0;
    for (std::size_t block = 0; block < 64; block += 32) {
        const auto bits = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(avx2Both(a + at + block, b + at + block, first, second)));
        mask |= std::uint64_t(bits) << block;
    }
    return mask;
}

__attribute__((target("avx2"))) std::size_t findAvx2(
    const std::uint8_t *bytes, std::size_t size, const Plan &plan)
{
    if (size < plan.size)
        return PatternSearcher::NotFound;
    const std::size_t positions = size - plan.size + 1;
    const std::uint8_t *const a = bytes + plan.firstOffset;
    const std::uint8_t *const b = bytes + plan.secondOffset;

    std::size_t i = 0;
    // Start the skip loop where the first filter byte's loads are aligned:
    // a load that straddles two cache lines costs two.
    const std::size_t head = (32 - reinterpret_cast<std::uintptr_t>(a) % 32) % 32;
    if (head != 0 && head + 128 <= positions) {
        const std::uint64_t mask = avx2Round(a, b, 0, plan) & ((std::uint64_t(1) << head) - 1);
        const std::size_t hit = verifyCandidates(bytes, 0, mask, plan);
        if (hit != PatternSearcher::NotFound)
            return hit;
        i = head;
    }
    for (;;) {
        i = skipAvx2(a, b, i, positions, plan);
        if (i + 128 > positions)
            break;
        for (std::size_t half = i; half < i + 128; half += 64) {
            const std::size_t hit
                = verifyCandidates(bytes, half, avx2Round(a, b, half, plan), plan);
            if (hit != PatternSearcher::NotFound)
                return hit;
        }
        i += 128;
    }
    // Less than a round left: single rounds of 64, then the scalar kernel.
    for (; i + 64 <= positions; i += 64) {
        const std::size_t hit = verifyCandidates(bytes, i, avx2Round(a, b, i, plan), plan);
        if (hit != PatternSearcher::NotFound)
            return hit;
    }
    return findScalar(bytes, size, plan, i);
}

#endif

} // namespace

PatternSearcher::PatternSearcher(std::string_view pattern)
    : PatternSearcher(pattern, bestKernel())
{
}

PatternSearcher::PatternSearcher(std::string_view pattern, Kernel kernel)
    : m_pattern(pattern)
    , m_kernel(isSupported(kernel) ? kernel : Kernel::Scalar)
{
    const std::size_t size = m_pattern.size();
    if (size >= 2) {
        // The rarest byte first, then the rarest at another offset, preferring
        // a different value: two equal bytes filter less on repetitive data.
        auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(m_pattern[i]); };
        std::size_t rarest = 0;
        for (std::size_t i = 1; i < size; ++i) {
            if (commonness(byteAt(i)) < commonness(byteAt(rarest)))
                rarest = i;
        }
        auto cost = [&](std::size_t i) {
            return commonness(byteAt(i)) * 2 + (byteAt(i) == byteAt(rarest) ? 1 : 0);
        };
        std::size_t partner = rarest == 0 ? 1 : 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (i != rarest && cost(i) < cost(partner))
                partner = i;
        }
        m_firstOffset = std::min(rarest, partner);
        m_secondOffset = std::max(rarest, partner);
        m_firstByte = byteAt(m_firstOffset);
        m_secondByte = byteAt(m_secondOffset);
    }
    m_carry.reserve(size);
}

PatternSearcher::Kernel PatternSearcher::bestKernel()
{
    if (isSupported(Kernel::Avx2))
        return Kernel::Avx2;
    if (isSupported(Kernel::Sse2))
        return Kernel::Sse2;
    return Kernel::Scalar;
}

bool PatternSearcher::isSupported(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Scalar:
        return true;
#ifdef VERIDANE_X86
    case Kernel::Sse2:
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse2");
    case Kernel::Avx2:
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#endif
    default:
        return false;
    }
}

std::size_t PatternSearcher::find(std::span<const std::uint8_t> bytes) const
{
    return findFrom(bytes.data(), bytes.size());
}

std::size_t PatternSearcher::findFrom(const std::uint8_t *bytes, std::size_t size) const
{
    const std::size_t patternSize = m_pattern.size();
    if (size == 0 || size < patternSize)
        return NotFound;
    if (patternSize == 0)
        return 0;
    const auto *pattern = reinterpret_cast<const std::uint8_t *>(m_pattern.data());
    if (patternSize == 1) {
        const void *hit = std::memchr(bytes, pattern[0], size);
        return hit ? static_cast<std::size_t>(static_cast<const std::uint8_t *>(hit) - bytes)
                   : NotFound;
    }

    const Plan plan {
        pattern, patternSize, m_firstOffset, m_secondOffset, m_firstByte, m_secondByte};
    switch (m_kernel) {
#ifdef VERIDANE_X86
    case Kernel::Avx2:
        return findAvx2(bytes, size, plan);
    case Kernel::Sse2:
        return findSse2(bytes, size, plan);
#endif
    default:
        return findScalar(bytes, size, plan, 0);
    }
}

bool PatternSearcher::feed(std::span<std::uint8_t> piece, std::size_t lead)
{
    if (m_found || piece.empty())
        return m_found;
    const std::size_t keep = m_pattern.empty() ? 0 : m_pattern.size() - 1;
    const std::size_t carried = m_carry.size();

    if (carried <= lead) {
        // The end of the previous piece goes just in front of this one, so a
        // single search covers the boundary.
        std::uint8_t *const start = piece.data() - carried;
        if (carried != 0)
            std::memcpy(start, m_carry.data(), carried);
        const std::size_t windowSize = carried + piece.size();
        if (findFrom(start, windowSize) != NotFound) {
            m_found = true;
            return true;
        }
        const std::size_t tail = std::min(keep, windowSize);
        m_carry.assign(start + windowSize - tail, start + windowSize);
        return false;
    }

    // A pattern longer than the free lead: search the boundary on its own in
    // scratch space, then the piece.
    m_scratch.assign(m_carry.begin(), m_carry.end());
    m_scratch.insert(m_scratch.end(), piece.begin(),
        piece.begin() + static_cast<std::ptrdiff_t>(std::min(keep, piece.size())));
    if (findFrom(m_scratch.data(), m_scratch.size()) != NotFound
        || findFrom(piece.data(), piece.size()) != NotFound) {
        m_found = true;
        return true;
    }
    if (piece.size() >= keep) {
        m_carry.assign(piece.end() - static_cast<std::ptrdiff_t>(keep), piece.end());
    } else {
        // A piece shorter than the carry: keep the newest bytes of both.
        m_scratch.assign(m_carry.begin(), m_carry.end());
        m_scratch.insert(m_scratch.end(), piece.begin(), piece.end());
        const std::size_t tail = std::min(keep, m_scratch.size());
        m_carry.assign(m_scratch.end() - static_cast<std::ptrdiff_t>(tail), m_scratch.end());
    }
    return false;
}
