/*
 * Exercises the handle-based global memory calls. A block comes back zeroed and is reached by
 * address only while locked. Locks are counted, so it stays locked until the matching unlocks.
 * GlobalFree returns 0 when it frees and hands the handle back when it cannot. A freed handle is
 * unknown from then on, and a zero-byte block gets a handle but never an address.
 */
#include "GlobalMemory.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace Runtime;

TEST(GlobalMemoryTest, ABlockIsZeroedAddressedWhileLockedAndGoneWhenFreed)
{
    const std::size_t liveBefore = GlobalMemory::liveHandleCount();
    const GlobalHandle handle = GlobalAlloc(GMEM_MOVEABLE, 124);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(GlobalSize(handle), 124u);
    // liveHandleCount is compared against its value before, so blocks left by other tests do not
    // matter.
    EXPECT_EQ(GlobalMemory::liveHandleCount(), liveBefore + 1);

    auto *bytes = static_cast<std::uint8_t *>(GlobalLock(handle));
    ASSERT_NE(bytes, nullptr);
    for (std::size_t i = 0; i < 124; ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    std::memset(bytes, 0x5A, 124);

    // Locks count: the block stays locked until the last unlock.
    EXPECT_EQ(GlobalLock(handle), bytes);
    // Two locks are held at this point. The first unlock leaves one and returns true; the second
    // drops the count to zero and returns false.
    EXPECT_TRUE(GlobalUnlock(handle));
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_FALSE(GlobalUnlock(handle)) << "not locked any more";

    // The copy is two bytes shorter than the block, so only the first and last copied bytes are
    // checked.
    std::uint8_t copy[122] = {};
    const void *source = GlobalLock(handle);
    RtlMoveMemory(copy, source, sizeof copy);
    GlobalUnlock(handle);
    EXPECT_EQ(copy[0], 0x5A);
    EXPECT_EQ(copy[121], 0x5A);

    // A successful free returns 0; a handle that cannot be freed comes back unchanged, as the
    // calls after it show.
    EXPECT_EQ(GlobalFree(handle), 0u);
    EXPECT_EQ(GlobalMemory::liveHandleCount(), liveBefore);

    // A freed handle is unknown from then on and is never handed out again.
    EXPECT_EQ(GlobalLock(handle), nullptr);
    EXPECT_EQ(GlobalSize(handle), 0u);
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GlobalFree(handle), handle);
    // A fresh allocation must not reuse the number just freed, so a stale handle can never reach a
    // new block.
    const GlobalHandle next = GlobalAlloc(0, 124);
    EXPECT_NE(next, handle);
    GlobalFree(next);
}

TEST(GlobalMemoryTest, UnknownAndEmptyHandlesGiveNoAddress)
{
    EXPECT_EQ(GlobalLock(0), nullptr);
    EXPECT_EQ(GlobalFree(0), 0u) << "0 is returned as the handle given";
    EXPECT_EQ(GlobalLock(0x7777), nullptr);
    EXPECT_EQ(GlobalFree(0x7777), 0x7777u);

    const GlobalHandle empty = GlobalAlloc(0, 0);
    ASSERT_NE(empty, 0u);
    // A zero-byte block has a valid handle and a size of 0, but locking it yields no address.
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_EQ(GlobalFree(empty), 0u);
}
