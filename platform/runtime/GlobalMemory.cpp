#include "GlobalMemory.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>

namespace Runtime {

namespace {

struct Block
{
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::uint32_t lockCount = 0;
};

struct Table
{
    std::unordered_map<GlobalHandle, Block> blocks;
    // Starts far from small numbers and from the window handles, and steps
    // by 4 like the system's handles, so a handle is never mistaken for a
    // count or for another kind of handle.
    GlobalHandle next = 0x01000000;
};

Table &table()
{
    static Table instance;
    return instance;
}

Block *find(GlobalHandle handle)
{
    if (handle == 0)
        return nullptr;
    const auto it = table().blocks.find(handle);
    return it == table().blocks.end() ? nullptr : &it->second;
}

} // namespace

GlobalHandle GlobalAlloc(std::uint32_t /*flags*/, std::size_t bytes)
{
    Table &t = table();
    if (t.next > std::numeric_limits<GlobalHandle>::max() - 4)
        return 0;
    Block block;
    if (bytes > 0) {
        block.bytes.reset(new (std::nothrow) std::uint8_t[bytes]());
        if (!block.bytes)
            return 0;
    }
    block.size = bytes;
    const GlobalHandle handle = t.next;
    // The table's own entry needs memory too; without it the call fails the
    // way an exhausted allocation does, with no handle.
    try {
        t.blocks.emplace(handle, std::move(block));
    } catch (const std::bad_alloc &) {
        return 0;
    }
    t.next += 4;
    return handle;
}

void *GlobalLock(GlobalHandle handle)
{
    Block *block = find(handle);
    if (!block || block->size == 0)
        return nullptr;
    ++block->lockCount;
    return block->bytes.get();
}

bool GlobalUnlock(GlobalHandle handle)
{
    Block *block = find(handle);
    if (!block || block->lockCount == 0)
        return false;
    --block->lockCount;
    return block->lockCount > 0;
}

GlobalHandle GlobalFree(GlobalHandle handle)
{
    if (!find(handle))
        return handle;
    table().blocks.erase(handle);
    return 0;
}

std::size_t GlobalSize(GlobalHandle handle)
{
    const Block *block = find(handle);
    return block ? block->size : 0;
}

void RtlMoveMemory(void *destination, const void *source, std::size_t bytes)
{
    if (bytes > 0)
        std::memmove(destination, source, bytes);
}

std::size_t GlobalMemory::liveHandleCount()
{
    return table().blocks.size();
}

} // namespace Runtime
