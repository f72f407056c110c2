/*
 * Allocates memory that starts on a page boundary, with the size rounded up to whole pages; the
 * deleter gives it back with free.
 */
#include "PageAlignedBuffer.h"

#include <cstdlib>

namespace Runtime {

PageAlignedBuffer PageAlignedBuffer::allocate(std::size_t bytes) noexcept
{
    // aligned_alloc wants a whole number of alignments.
    const std::size_t rounded = (bytes + PageSize - 1) / PageSize * PageSize;
    PageAlignedBuffer buffer;
    // If rounding up wraps past the size_t maximum, the buffer stays empty.
    if (rounded >= bytes)
        buffer.m_memory.reset(static_cast<std::uint8_t *>(std::aligned_alloc(PageSize, rounded)));
    return buffer;
}

void PageAlignedBuffer::Free::operator()(std::uint8_t *memory) const noexcept
{
    std::free(memory);
}

} // namespace Runtime
