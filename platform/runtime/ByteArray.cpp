/*
 * Implements a byte array with caller-chosen 32-bit bounds as a vector plus optional bounds, where
 * no bounds means erased. Every indexed access goes through offsetOf, which raises
 * SubscriptOutOfRange when there are no bounds or the index lies outside them. Allocation failures
 * are raised as runtime errors through outOfMemoryAsError.
 */
#include "ByteArray.h"

#include "RuntimeError.h"

#include <limits>
#include <string_view>

namespace Runtime {

namespace {

std::size_t elementCount(std::int32_t lower, std::int32_t upper)
{
    // Counting in 64 bits keeps extreme bounds exact: lower 1 and upper 0 give 0 elements, while
    // lower -2147483648 and upper 2147483647 give 2^32.
    const std::int64_t count = std::int64_t(upper) - std::int64_t(lower) + 1;
    // Only an upper bound two or more below the lower, such as 5..3, gives a negative count.
    if (count < 0)
        raiseError(SubscriptOutOfRange);
    return static_cast<std::size_t>(count);
}

std::int32_t upperFor(std::int32_t lower, std::size_t count)
{
    // No elements at the lowest lower bound would need an upper bound below
    // the 32-bit range; wrapped, it would claim 2^32 elements.
    const std::int64_t upper = std::int64_t(lower) + std::int64_t(count) - 1;
    if (upper > std::numeric_limits<std::int32_t>::max()
        || upper < std::numeric_limits<std::int32_t>::min())
        raiseError(SubscriptOutOfRange);
    return static_cast<std::int32_t>(upper);
}

} // namespace

ByteArray::ByteArray(std::int32_t lowerBound, std::int32_t upperBound)
{
    resize(lowerBound, upperBound);
}

// The bounds follow the byte count: three bytes at lower bound 1 span 1..3, and no bytes at lower
// bound 0 span 0..-1.
ByteArray::ByteArray(std::span<const std::uint8_t> bytes, std::int32_t lowerBound)
    : m_bounds(Bounds {lowerBound, upperFor(lowerBound, bytes.size())})
    , m_bytes(
          outOfMemoryAsError([&] { return std::vector<std::uint8_t>(bytes.begin(), bytes.end()); }))
{
}

ByteArray::ByteArray(std::initializer_list<std::uint8_t> bytes, std::int32_t lowerBound)
    : ByteArray(std::span<const std::uint8_t>(bytes.begin(), bytes.size()), lowerBound)
{
}

ByteArray ByteArray::fromString(std::string_view text, std::int32_t lowerBound)
{
    return ByteArray(std::span<const std::uint8_t>(
                         reinterpret_cast<const std::uint8_t *>(text.data()), text.size()),
        lowerBound);
}

std::int32_t ByteArray::lowerBound() const
{
    if (!m_bounds)
        raiseError(SubscriptOutOfRange);
    return m_bounds->lower;
}

std::int32_t ByteArray::upperBound() const
{
    if (!m_bounds)
        raiseError(SubscriptOutOfRange);
    return m_bounds->upper;
}

std::size_t ByteArray::offsetOf(std::int32_t index) const
{
    if (!m_bounds || index < m_bounds->lower || index > m_bounds->upper)
        raiseError(SubscriptOutOfRange);
    // Subtracting in 64 bits keeps the offset right across the whole range; index 7 with lower
    // bound 5 is offset 2.
    return static_cast<std::size_t>(std::int64_t(index) - m_bounds->lower);
}

std::uint8_t &ByteArray::at(std::int32_t index)
{
    return m_bytes[offsetOf(index)];
}

std::uint8_t ByteArray::at(std::int32_t index) const
{
    return m_bytes[offsetOf(index)];
}

const std::uint8_t *ByteArray::elementAddress(std::int32_t index) const
{
    return m_bytes.data() + offsetOf(index);
}

void ByteArray::resize(std::int32_t lowerBound, std::int32_t upperBound)
{
    const std::size_t count = elementCount(lowerBound, upperBound);
    // Up to 2^32 elements: the allocator may well refuse.
    outOfMemoryAsError([&] { m_bytes.assign(count, 0); });
    // The bounds are set only after the allocation succeeds, so a raised error never leaves them
    // describing storage that was not made.
    m_bounds = Bounds {lowerBound, upperBound};
}

void ByteArray::erase() noexcept
{
    m_bounds.reset();
    m_bytes.clear();
    // Releases the storage itself; clear alone keeps the capacity.
    m_bytes.shrink_to_fit();
}

} // namespace Runtime
