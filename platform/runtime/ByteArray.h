#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Runtime {

// A byte array with explicit bounds: either never sized (no bounds at all),
// or sized with a lower and an upper bound, where upper = lower - 1 means
// bounds but no elements. Any lower bound is allowed. Reading the bounds of a
// never-sized array, or addressing an element outside the bounds, raises
// error 9 (subscript out of range), the error callers test for.
class ByteArray
{
public:
    // Never sized.
    ByteArray() = default;

    // Sized with the given bounds, every element 0. Raises error 9 when
    // upper < lower - 1, error 7 when the memory cannot be had.
    ByteArray(std::int32_t lowerBound, std::int32_t upperBound);

    // Sized and filled with the bytes, from the given lower bound on.
    explicit ByteArray(std::span<const std::uint8_t> bytes, std::int32_t lowerBound = 0);
    ByteArray(std::initializer_list<std::uint8_t> bytes, std::int32_t lowerBound = 0);

    static ByteArray fromString(std::string_view text, std::int32_t lowerBound = 0);

    bool isSized() const noexcept { return m_bounds.has_value(); }

    // Raise error 9 when never sized.
    std::int32_t lowerBound() const;
    std::int32_t upperBound() const;

    // The number of elements; 0 for a never-sized array.
    std::size_t size() const noexcept { return m_bytes.size(); }
    bool isEmpty() const noexcept { return m_bytes.empty(); }

    // Raise error 9 outside the bounds (and always for a never-sized array
    // or one with bounds but no elements).
    std::uint8_t &at(std::int32_t index);
    std::uint8_t at(std::int32_t index) const;
    const std::uint8_t *elementAddress(std::int32_t index) const;

    // Every element from the lower bound to the upper bound.
    std::span<const std::uint8_t> bytes() const noexcept { return m_bytes; }
    std::span<std::uint8_t> bytes() noexcept { return m_bytes; }

    // Resizes to new bounds (ReDim without Preserve: the content is zeroed);
    // errors as for the sizing constructor. On error 7 the array is as it was.
    void resize(std::int32_t lowerBound, std::int32_t upperBound);
    // Back to never sized (Erase).
    void erase() noexcept;

private:
    struct Bounds
    {
        std::int32_t lower;
        std::int32_t upper;
    };
    std::size_t offsetOf(std::int32_t index) const;

    std::optional<Bounds> m_bounds;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace Runtime
