#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Runtime {

// Memory that starts on a page boundary, freed when its owner goes: read()
// into such a target runs at full speed, into a misaligned one at a fraction.
class PageAlignedBuffer
{
public:
    static constexpr std::size_t PageSize = 4096;

    // No memory yet.
    PageAlignedBuffer() = default;

    // `bytes` bytes (rounded up to whole pages); empty when the allocator
    // has none to give, so each caller reports that in its own terms.
    static PageAlignedBuffer allocate(std::size_t bytes) noexcept;

    std::uint8_t *data() const noexcept { return m_memory.get(); }
    explicit operator bool() const noexcept { return m_memory != nullptr; }

private:
    struct Free
    {
        void operator()(std::uint8_t *memory) const noexcept;
    };
    std::unique_ptr<std::uint8_t[], Free> m_memory;
};

} // namespace Runtime
