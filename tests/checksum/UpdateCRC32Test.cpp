/*
 * Tests the two CRC-32 update routines, the table step UpdateCRC32ByTable and the faster
 * UpdateCRC32. They are checked against the known check values and against each other. Both take a
 * register pointer, the bytes, the 256-entry table and a count, and update the register in place;
 * checksumOf adds the start value and final complement. GuardedBytes sets the input flush against
 * inaccessible pages. The table step is the reference for every length, alignment, long run and
 * split into pieces.
 */
#include "UpdateCRC32.h"

#include "CheckValues.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Computed at compile time and shared by every test.
constexpr auto Table = crc32TableConstants();

std::uint32_t checksumOf(UpdateCRC32Routine routine, const std::string &bytes)
{
    std::uint32_t crcRegister = 0xFFFFFFFFu;
    routine(&crcRegister, reinterpret_cast<const std::uint8_t *>(bytes.data()), Table.data(),
        bytes.size());
    return ~crcRegister;
}

// Wrappers that take the register by value and return it, so the two routines can be compared from
// any start value.
std::uint32_t byTable(std::uint32_t crcRegister, const std::uint8_t *bytes, std::size_t count)
{
    UpdateCRC32ByTable(&crcRegister, bytes, Table.data(), count);
    return crcRegister;
}

std::uint32_t accelerated(std::uint32_t crcRegister, const std::uint8_t *bytes, std::size_t count)
{
    UpdateCRC32(&crcRegister, bytes, Table.data(), count);
    return crcRegister;
}

// Random bytes between two inaccessible pages, so that a routine reading one
// byte before the first or after the last one it was given crashes the test
// instead of passing unnoticed (the fast kernels are assembly, which the
// sanitizers do not see into).
class GuardedBytes
{
public:
    explicit GuardedBytes(std::size_t pages)
        : m_pageSize(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)))
        , m_size(pages * m_pageSize)
    {
        // One guard page is mapped on each side of the data, and both are then made inaccessible
        // with mprotect.
        void *map = ::mmap(nullptr, m_size + 2 * m_pageSize, PROT_READ | PROT_WRITE,
            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            throw std::runtime_error("mmap failed");
        m_map = static_cast<std::uint8_t *>(map);
        ::mprotect(m_map, m_pageSize, PROT_NONE);
        ::mprotect(m_map + m_pageSize + m_size, m_pageSize, PROT_NONE);
        // A fixed seed, so the bytes are the same on each run.
        std::mt19937 random(20240611);
        for (std::size_t i = 0; i < m_size; ++i)
            first()[i] = static_cast<std::uint8_t>(random());
    }
    ~GuardedBytes() { ::munmap(m_map, m_size + 2 * m_pageSize); }
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;

    // Skips the leading guard page; end() is the first byte of the trailing one.
    std::uint8_t *first() const { return m_map + m_pageSize; }
    std::uint8_t *end() const { return first() + m_size; }
    std::size_t size() const { return m_size; }

private:
    std::size_t m_pageSize;
    std::size_t m_size;
    std::uint8_t *m_map = nullptr;
};

} // namespace

TEST(UpdateCRC32Test, TableHoldsTheReflectedPolynomialSteps)
{
    // Entry 0 is zero and entry 128 is the reflected CRC-32 polynomial itself.
    EXPECT_EQ(Table[0], 0u);
    EXPECT_EQ(Table[1], 0x77073096u);
    EXPECT_EQ(Table[2], 0xEE0E612Cu);
    EXPECT_EQ(Table[128], 0xEDB88320u);
    EXPECT_EQ(Table[255], 0x2D02EF8Du);
}

TEST(UpdateCRC32Test, BothRoutinesGiveTheCheckValues)
{
    for (const CheckValue &c : checkValues()) {
        EXPECT_EQ(checksumOf(&UpdateCRC32ByTable, c.bytes), c.checksum) << c.bytes.size();
        EXPECT_EQ(checksumOf(&UpdateCRC32, c.bytes), c.checksum) << c.bytes.size();
    }
}

// Every length up to 1100, at every offset within a cache line, from random
// registers, reaching right up to a guard page at either end.
TEST(UpdateCRC32Test, FastRoutineMatchesTheTableStepForEveryLengthAndAlignment)
{
    const GuardedBytes bytes(2);
    std::mt19937 random(7);
    for (std::size_t count = 1; count <= 1100; ++count) {
        for (std::size_t offset = 0; offset < 64; ++offset) {
            const std::uint32_t start = static_cast<std::uint32_t>(random());
            const std::uint8_t *atFront = bytes.first() + offset;
            // Ends offset bytes before the trailing guard. With count 1100 and offset 63 it starts
            // 1163 bytes before that guard, still inside the two pages.
            const std::uint8_t *atBack = bytes.end() - count - offset;
            // ASSERT stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(accelerated(start, atFront, count), byTable(start, atFront, count))
                << "count " << count << " offset " << offset;
            ASSERT_EQ(accelerated(start, atBack, count), byTable(start, atBack, count))
                << "count " << count << " offset from end " << offset;
        }
    }
}

TEST(UpdateCRC32Test, FastRoutineMatchesTheTableStepOnLongRuns)
{
    // With 4096-byte pages this is 4202496 bytes, room for the longest run of 4194337 bytes at
    // offset 13.
    const GuardedBytes bytes(1024 + 2);
    // Lengths around one page, 64 KiB, 1 MiB and just past 4 MiB.
    for (const std::size_t count : {std::size_t(4095), std::size_t(4096), std::size_t(4097),
             std::size_t(65536 + 7), std::size_t(1) << 20, (std::size_t(1) << 22) + 33}) {
        for (const std::size_t offset : {std::size_t(0), std::size_t(1), std::size_t(13)}) {
            const std::uint8_t *from = bytes.first() + offset;
            EXPECT_EQ(accelerated(0x12345678u, from, count), byTable(0x12345678u, from, count))
                << "count " << count << " offset " << offset;
        }
    }
}

// A register handed from one call to the next (and from one routine to the
// other) carries on exactly: feeding in pieces gives what feeding at once does.
TEST(UpdateCRC32Test, PiecesGiveTheSameRegisterAsOneRun)
{
    const GuardedBytes bytes(1);
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t count = 1 + random() % 1100;
        const std::uint32_t start = static_cast<std::uint32_t>(random());
        const std::uint32_t whole = byTable(start, bytes.first(), count);

        // 0 and count plus up to four random cuts; sorting and removing duplicates leaves pieces
        // of at least one byte.
        std::vector<std::size_t> cuts {0, count};
        for (std::size_t n = random() % 5; n > 0; --n)
            cuts.push_back(1 + random() % count);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

        std::uint32_t crcRegister = start;
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            // Pieces alternate between the fast routine and the table step, so the register must
            // carry across both.
            const UpdateCRC32Routine routine = (i % 2) ? &UpdateCRC32ByTable : &UpdateCRC32;
            CallWindowProcA(routine, &crcRegister, bytes.first() + cuts[i], Table.data(),
                cuts[i + 1] - cuts[i]);
        }
        ASSERT_EQ(crcRegister, whole) << "count " << count << " in " << cuts.size() - 1;
    }
}
