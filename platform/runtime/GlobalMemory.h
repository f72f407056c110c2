#pragma once

#include <cstddef>
#include <cstdint>

namespace Runtime {

// Movable global memory as the system dialogs hand it out: a block is known
// by a 32-bit handle, and its address is only valid between a lock and the
// matching unlock. Whoever receives a handle from a dialog owns the block
// and frees it.
//
// Handles are never reused, so a freed (stale) handle stays unknown instead
// of reaching another block. Not thread-safe: the dialogs and their callers
// all run on the one user-interface thread.
using GlobalHandle = std::uint32_t;

inline constexpr std::uint32_t GMEM_MOVEABLE = 0x2;
inline constexpr std::uint32_t GMEM_ZEROINIT = 0x40;

// A new block of `bytes` bytes (0 allowed), always zero-filled; the flags
// are accepted for the callers' sake (every block is movable and zeroed).
// Returns 0 when the block cannot be had.
GlobalHandle GlobalAlloc(std::uint32_t flags, std::size_t bytes);

// The block's address, counting one more lock; nullptr for 0, an unknown or
// freed handle, or an empty block (there is nothing to address).
void *GlobalLock(GlobalHandle handle);

// Counts one lock off. True while the block is still locked; false once it
// is unlocked, and for a handle that is unknown or was not locked.
bool GlobalUnlock(GlobalHandle handle);

// Frees the block, locked or not. Returns 0 on success and the handle itself
// when it is unknown (0 included), so a caller can tell that nothing was
// freed.
GlobalHandle GlobalFree(GlobalHandle handle);

// The block's size in bytes; 0 for an unknown handle.
std::size_t GlobalSize(GlobalHandle handle);

// Copies `bytes` bytes; the areas may overlap. This is how callers copy a
// record out of locked memory.
void RtlMoveMemory(void *destination, const void *source, std::size_t bytes);

class GlobalMemory
{
public:
    // How many blocks are allocated and not yet freed: a caller that forgets
    // to free what a dialog handed it shows up here.
    static std::size_t liveHandleCount();
};

} // namespace Runtime
