/*
 * Tests the runtime beneath the program: numbered RuntimeError exceptions and their wording,
 * ByteArray with arbitrary 32-bit bounds, half-to-even rounding and the checked conversions toLong
 * and toInteger, and the process-wide FileTable of numbered binary files. Errors are compared
 * through errorOf, which runs a callable and gives the number of the RuntimeError it raised; the
 * swap test expects 0 when nothing is raised. FileTable tests share one instance, so every number
 * opened must be closed, which the fixture checks after each test. Several tests install hooks
 * that run before an open, a read or an allocation to force the case they check, and clear them
 * afterwards.
 */
#include "ByteArray.h"
#include "FileTable.h"
#include "Rounding.h"
#include "RuntimeError.h"

#include "RuntimeErrors.h"
#include "TemporaryFolder.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Runtime;

TEST(RuntimeErrorTest, CarriesItsNumberAndWording)
{
    struct Case
    {
        int number;
        const char *detail;
        std::string what;
    };
    // Known numbers get their own wording, while an unknown number becomes "Run-time error N". A
    // detail is appended after ": " in both forms.
    const Case cases[] = {
        {OutOfMemory, nullptr, "Out of memory"},
        {SubscriptOutOfRange, nullptr, "Subscript out of range"},
        {FileNotFound, "/tmp/gone", "File not found: /tmp/gone"},
        {PrinterError, nullptr, "Printer error"},
        {1234, nullptr, "Run-time error 1234"},
        {1234, "x", "Run-time error 1234: x"},
    };
    for (const Case &c : cases) {
        try {
            // The ternary picks the overload with or without a detail, so the no-detail rows check
            // the bare wording.
            c.detail ? raiseError(c.number, c.detail) : raiseError(c.number);
        } catch (const RuntimeError &error) {
            EXPECT_EQ(error.number(), c.number);
            EXPECT_EQ(std::string(error.what()), c.what);
            // Copies, as a catch by value makes them, keep the wording.
            const RuntimeError copy = error;
            EXPECT_EQ(std::string(copy.what()), c.what);
        }
    }
}

TEST(ByteArrayTest, NeverSizedSizedEmptyAndSizedArraysAnswerApart)
{
    // A default-constructed array is never sized. Asking it for bounds or an element raises error
    // 9, unlike an array sized to zero elements.
    const ByteArray never;
    EXPECT_FALSE(never.isSized());
    EXPECT_EQ(errorOf([&] { (void)never.lowerBound(); }), SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)never.elementAddress(0); }), SubscriptOutOfRange);

    // ByteArray(5, 4) gives bounds 5 to 4: upper - lower + 1 = 0 elements, yet the array counts as
    // sized and reports its bounds.
    const ByteArray empty(5, 4);
    EXPECT_TRUE(empty.isSized());
    EXPECT_EQ(empty.lowerBound(), 5);
    EXPECT_EQ(empty.upperBound(), 4);
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(errorOf([&] { (void)empty.elementAddress(5); }), SubscriptOutOfRange);

    // Contents with a lower bound of -7 run to -5. Index -6 is the second byte, 2, and anything
    // outside -7..-5 raises.
    const ByteArray shifted({1, 2, 3}, -7);
    EXPECT_EQ(shifted.lowerBound(), -7);
    EXPECT_EQ(shifted.upperBound(), -5);
    EXPECT_EQ(shifted.at(-6), 2);
    EXPECT_EQ(errorOf([&] { (void)shifted.at(-4); }), SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)shifted.at(-8); }), SubscriptOutOfRange);

    // Bounds 3 to 1 would be -1 elements, which is refused rather than treated as empty.
    EXPECT_EQ(errorOf([] { ByteArray(3, 1); }), SubscriptOutOfRange);
}

// Bounds that a 32-bit bound cannot hold are refused, never wrapped: an empty
// array at the lowest lower bound would otherwise claim 2^32 elements.
TEST(ByteArrayTest, BoundsOutsideThe32BitRangeAreRefused)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    // Empty at the lowest bound needs an upper bound of lowest - 1, and two bytes at the highest
    // bound need highest + 1. Neither fits in 32 bits.
    EXPECT_EQ(errorOf([] { ByteArray::fromString("", lowest); }), SubscriptOutOfRange);
    EXPECT_EQ(errorOf([] { ByteArray::fromString("ab", highest); }), SubscriptOutOfRange);

    const ByteArray lowestOne({7}, lowest);
    EXPECT_EQ(lowestOne.upperBound(), lowest);
    // An empty string at the highest bound still works, because its upper bound, highest - 1,
    // fits.
    const ByteArray emptyAtTop = ByteArray::fromString("", highest);
    EXPECT_EQ(emptyAtTop.upperBound(), highest - 1);
    EXPECT_EQ(emptyAtTop.size(), 0u);
}

// Memory the allocator refuses is error 7, the only way callers hear of it.
// Checked in a child whose address space is capped, so the refusal is real
// and this process keeps its memory.
TEST(ByteArrayTest, SizingBeyondTheMemoryAtHandRaisesOutOfMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the cap allows";
#else
    // The child does the work under the cap and reports only through its exit status, so gtest
    // assertions are not used in it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        try {
            // 1 GiB of address space, below the roughly 2 GiB each request below needs.
            constexpr rlim_t cap = rlim_t(1) << 30;
            const rlimit limit {cap, cap};
            // Exit code 16 tells the parent that the cap itself could not be set.
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                ::_exit(16);
            // About 2 GiB of elements each.
            constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
            if (errorOf([] { ByteArray(1, top); }) != OutOfMemory)
                failures |= 1;
            ByteArray sized({1, 2, 3}, 1);
            // The failed resize must leave the earlier bounds 1..3 and contents untouched, which
            // the next check verifies.
            if (errorOf([&] { sized.resize(1, top); }) != OutOfMemory)
                failures |= 2;
            if (sized.lowerBound() != 1 || sized.upperBound() != 3 || sized.at(2) != 2)
                failures |= 4;
        } catch (...) {
            failures |= 8;
        }
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal, for example on a failed allocation that was not caught, fails
    // here instead of reading as success.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 sizing, 2 resizing, 4 array changed by a "
                                         "failed resize, 8 another exception, 16 no cap";
#endif
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour)
{
    struct Case
    {
        double value;
        double rounded;
    };
    // 0.5 and 2.5 go down to the even 0 and 2, and 1.5 goes up to 2. Values off the tie, like
    // 2.4999 and 2.5001, round normally.
    for (const Case &c : {Case {0.5, 0}, Case {1.5, 2}, Case {2.5, 2}, Case {-0.5, 0},
             Case {-1.5, -2}, Case {2.4999, 2}, Case {2.5001, 3}, Case {-2.5, -2}}) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    }
    // 0.125 is 12.5 hundredths and goes to 0.12, while 0.375 is 37.5 and goes to 0.38. Both are
    // exact in binary, so these are true ties.
    EXPECT_EQ(roundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(roundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(
        roundHalfEven(8.345, 2), 8.34); // 8.345 is not exact in binary; its decimal tie counts
    // 4.8828125 is 488.28125 hundredths, below the tie, so it goes to 4.88.
    EXPECT_EQ(roundHalfEven(4.8828125, 2), 4.88);
}

// Large values carry only a few bits of fraction once scaled; a value that
// already has no more decimals than asked for must come back unchanged, and a
// tie that the double holds exactly still goes to the even neighbour.
TEST(RoundingTest, LargeValuesKeepTheirLastDecimal)
{
    struct Case
    {
        double value;
        int decimals;
        double rounded;
    };
    for (const Case &c : {Case {100000000000.0001, 4, 100000000000.0001},
             Case {10000000000000.01, 2, 10000000000000.01},
             Case {5629499534213.13, 2, 5629499534213.13},
             Case {5629499534213.125, 2, 5629499534213.12},
             Case {4503599627370497.0, 2, 4503599627370497.0},
             // Already within the decimals asked: unchanged at every magnitude.
             Case {1000000000000.01, 2, 1000000000000.01},
             Case {1000000000000.0001, 4, 1000000000000.0001},
             Case {100000000000000.25, 2, 100000000000000.25},
             Case {100000000000000.0625, 4, 100000000000000.0625},
             Case {500000000000000.75, 2, 500000000000000.75},
             Case {500000000000000.0625, 4, 500000000000000.0625},
             Case {900000000000000.25, 2, 900000000000000.25},
             Case {900000000000000.125, 4, 900000000000000.125},
             Case {-900000000000000.125, 4, -900000000000000.125},
             // Exact halves of the last place kept go to the even neighbour.
             Case {1000000000000.125, 2, 1000000000000.12},
             Case {1000000000000.375, 2, 1000000000000.38},
             Case {-1000000000000.375, 2, -1000000000000.38},
             Case {100000000.03125, 4, 100000000.0312}, Case {100000000.09375, 4, 100000000.0938},
             Case {99.995, 2, 100.0}, Case {-9.99995, 4, -10.0}}) {
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.rounded)
            << std::setprecision(17) << c.value << " to " << c.decimals;
    }
}

TEST(RoundingTest, ConversionsRaiseOverflowOutsideTheirRange)
{
    // toLong covers the 32-bit range. 2147483646.5 is a tie that goes to the even 2147483646.
    EXPECT_EQ(toLong(2147483647.0), 2147483647);
    EXPECT_EQ(toLong(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(toLong(2147483646.5), 2147483646);
    EXPECT_EQ(errorOf([] { toLong(2147483648.0); }), Overflow);
    EXPECT_EQ(errorOf([] { toLong(-2147483649.0); }), Overflow);
    EXPECT_EQ(errorOf([] { toLong(std::nan("")); }), Overflow);
    // toInteger covers 16 bits. -32768.4 rounds into range, but 32767.5 is a tie that goes to the
    // even 32768, one past the top.
    EXPECT_EQ(toInteger(-32768.4), -32768);
    EXPECT_EQ(errorOf([] { toInteger(32767.5); }), Overflow);
}

// Waits until the thread sits in an open() call, for at most five seconds.
bool waitUntilInOpen(const std::atomic<pid_t> &thread)
{
    for (int tries = 0; tries < 500; ++tries) {
        if (const pid_t tid = thread.load(); tid != 0) {
            std::ifstream syscall("/proc/self/task/" + std::to_string(tid) + "/syscall");
            long number = -1;
            if (syscall >> number && number == SYS_openat)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// TearDown fails any test that leaves a file number open on the shared FileTable, so each test
// closes what it opens, often through CloseGuard.
class FileTableTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(FileTable::instance().openCount(), 0); }

    FileTable &table = FileTable::instance();
    TemporaryFolder folder;
};

TEST_F(FileTableTest, NumbersAreTakenLowestFirstAndFreedByClose)
{
    const std::string path = folder.writeFile("a", "abc");
    // Numbers are handed out lowest first. After 1 is closed it is the free number again, even
    // while 2 is still open.
    EXPECT_EQ(table.freeFile(), 1);
    table.openForBinaryRead(1, path);
    EXPECT_EQ(table.freeFile(), 2);
    EXPECT_EQ(errorOf([&] { table.openForBinaryRead(1, path); }), FileAlreadyOpen);
    table.openForBinaryRead(2, path);
    table.close(1);
    EXPECT_EQ(table.freeFile(), 1);
    table.close(2);
    EXPECT_EQ(errorOf([&] { table.close(2); }), BadFileNameOrNumber);
    // Only numbers 1 to 255 are valid; 0 and 256 are refused before any path is looked at.
    EXPECT_EQ(errorOf([&] { table.openForBinaryRead(0, path); }), BadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { table.openForBinaryRead(256, path); }), BadFileNameOrNumber);
}

TEST_F(FileTableTest, OnlyRegularFilesOpen)
{
    const std::string fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        int error;
    };
    // A missing path is FileNotFound, a directory, FIFO or device is PathFileAccessError, and an
    // empty path is BadFileNameOrNumber. fileLength must give the same error as the open for each.
    for (const Case &c : {Case {folder.filePath("missing"), FileNotFound},
             Case {folder.path(), PathFileAccessError}, Case {fifo, PathFileAccessError},
             Case {"/dev/zero", PathFileAccessError}, Case {"", BadFileNameOrNumber}}) {
        EXPECT_EQ(errorOf([&] { table.openForBinaryRead(1, c.path); }), c.error) << c.path;
        EXPECT_FALSE(table.isOpen(1));
        EXPECT_EQ(errorOf([&] { FileTable::fileLength(c.path); }), c.error) << c.path;
    }
    // Root ignores file mode bits, so the permission case is only checked for other users.
    if (::geteuid() != 0) {
        const std::string locked = folder.writeFile("locked", "x");
        ::chmod(locked.c_str(), 0);
        EXPECT_EQ(errorOf([&] { table.openForBinaryRead(1, locked); }), PermissionDenied);
    }
}

// Opening a FIFO lets a writer that waits for a reader go on (into a broken
// pipe), and opening a device runs its driver; a refused path must not have
// been opened at all.
TEST_F(FileTableTest, NothingButARegularFileIsOpenedEvenForAMoment)
{
    const std::string fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string subfolder = folder.filePath("sub");
    ASSERT_EQ(::mkdir(subfolder.c_str(), 0700), 0);
    const std::string regular = folder.writeFile("regular", "x");

    // Non-blocking, so the read below returns at once if no open was reported.
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(::inotify_add_watch(watcher, folder.path().c_str(), IN_OPEN), 0);

    for (const std::string &path : {fifo, subfolder})
        EXPECT_EQ(errorOf([&] { table.openForBinaryRead(1, path); }), PathFileAccessError);
    table.openForBinaryRead(1, regular);
    table.close(1);

    std::vector<std::string> opened;
    alignas(inotify_event) char events[4096];
    const ssize_t size = ::read(watcher, events, sizeof events);
    // Events have variable length: a fixed header followed by len bytes of name. Each step
    // therefore advances by both.
    for (ssize_t at = 0; at < size;) {
        const auto *event = reinterpret_cast<const inotify_event *>(events + at);
        // An event with no name is recorded as empty, which also makes the list differ from the
        // expected one.
        opened.emplace_back(event->len != 0 ? event->name : "");
        at += ssize_t(sizeof(inotify_event) + event->len);
    }
    ::close(watcher);
    EXPECT_EQ(opened, std::vector<std::string> {"regular"});
}

// The path can name something else between the check of its kind and the
// open for reading. What is read is the file that was checked; what was
// swapped in is never opened, so a writer waiting on a swapped-in FIFO keeps
// waiting.
TEST_F(FileTableTest, APathSwappedAfterItsCheckStillReadsTheCheckedFile)
{
    const std::string fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string other = folder.writeFile("other", "some other, longer bytes");

    // The writer opens the FIFO by its inode, whatever name it has by then,
    // and waits there for a reader.
    const int fifoByInode = ::open(fifo.c_str(), O_PATH | O_CLOEXEC);
    ASSERT_GE(fifoByInode, 0);
    std::atomic<pid_t> writerThread = 0;
    std::atomic<bool> writerReleased = false;
    std::thread writer([&] {
        // The thread id lets waitUntilInOpen watch this thread's syscall.
        writerThread = ::gettid();
        const std::string self = "/proc/self/fd/" + std::to_string(fifoByInode);
        // Opening a FIFO for writing blocks until some reader opens it. writerReleased therefore
        // turns true only if the FIFO gets opened for reading.
        const int fd = ::open(self.c_str(), O_WRONLY | O_CLOEXEC);
        writerReleased = true;
        if (fd >= 0)
            ::close(fd);
    });
    // The writer must already be blocked in its open before the swaps; otherwise a missing release
    // would prove nothing.
    EXPECT_TRUE(waitUntilInOpen(writerThread));

    int round = 0;
    // One round swaps in the FIFO and the other a longer regular file. Each time, what is read
    // must still be the checked file's own bytes.
    for (const std::string &swapIn : {fifo, other}) {
        SCOPED_TRACE(swapIn);
        const std::string checked
            = folder.writeFile("checked" + std::to_string(++round), "checked bytes");
        // Reports every open of what is swapped in, under any name.
        const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watcher, 0);
        // The watch is on the swapped-in file's inode, so it reports opens of it under the checked
        // name after the rename too.
        ASSERT_GE(::inotify_add_watch(watcher, swapIn.c_str(), IN_OPEN), 0);

        // The hook runs between the kind check and the open, with the path being opened. It
        // renames the swapped-in file over that path, replacing the checked file's name.
        table.setBeforeOpenHook(
            [&](const std::string &path) { EXPECT_EQ(::rename(swapIn.c_str(), path.c_str()), 0); });
        const int error = errorOf([&] { table.openForBinaryRead(1, checked); });
        table.setBeforeOpenHook({});
        EXPECT_EQ(error, 0);

        std::string seen;
        if (table.isOpen(1)) {
            // CloseGuard closes number 1 when the block ends, so TearDown finds nothing open.
            FileTable::CloseGuard guard(1);
            table.readWhole(1, [&](std::span<std::uint8_t> piece) {
                seen.append(reinterpret_cast<const char *>(piece.data()), piece.size());
                return true;
            });
        }
        EXPECT_EQ(seen, "checked bytes");

        inotify_event event {};
        // With no event queued, the non-blocking read fails, which is what proves the swapped-in
        // file was never opened.
        EXPECT_LT(::read(watcher, &event, sizeof event), 0) << "the swapped-in file was opened";
        ::close(watcher);
        // Back under its own name, for the writer's release.
        if (swapIn == fifo) {
            ASSERT_EQ(::rename(checked.c_str(), fifo.c_str()), 0);
        }
    }

    EXPECT_FALSE(writerReleased);
    // This first reader releases the writer's blocked open so the thread can be joined.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    ::close(reader);
    ::close(fifoByInode);
}

TEST_F(FileTableTest, ReadsExactlyTheMeasuredLengthInPieces)
{
    // Two full pieces plus 17 bytes, so the read takes three pieces and the last one is short.
    std::string content(FileTable::PieceSize * 2 + 17, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = char(i * 131 % 251);
    const std::string path = folder.writeFile("pieces", content);
    EXPECT_EQ(FileTable::fileLength(path), std::int64_t(content.size()));

    table.openForBinaryRead(1, path);
    FileTable::CloseGuard guard(1);
    EXPECT_EQ(table.lengthOf(1), std::int64_t(content.size()));
    std::string seen;
    int pieces = 0;
    EXPECT_TRUE(table.readWhole(1, [&](std::span<std::uint8_t> piece) {
        // Every piece handed to the callback starts on a 4096-byte boundary.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece.data()) % 4096, 0u);
        seen.append(reinterpret_cast<const char *>(piece.data()), piece.size());
        ++pieces;
        return true;
    }));
    EXPECT_EQ(pieces, 3);
    EXPECT_EQ(seen, content);
    // A callback that returns false stops the read, and readWhole then returns false.
    EXPECT_FALSE(table.readWhole(1, [](std::span<std::uint8_t>) { return false; }));
}

// Callers catch numbered errors only; a piece buffer the allocator refuses is
// error 7, and the file stays open for the caller to close.
TEST_F(FileTableTest, APieceBufferThatCannotBeHadRaisesOutOfMemory)
{
    const std::string path = folder.writeFile("any", "abc");
    table.openForBinaryRead(1, path);
    FileTable::CloseGuard guard(1);
    std::vector<std::size_t> asked;
    // Refusing the allocation stands in for the allocator failing. The hook records each size
    // asked for: one request of PieceLead + PieceSize bytes before anything is read.
    table.setAllocationHook([&](std::size_t bytes) {
        asked.push_back(bytes);
        return false;
    });
    bool delivered = false;
    EXPECT_EQ(errorOf([&] {
        table.readWhole(1, [&](std::span<std::uint8_t>) { return delivered = true; });
    }),
        OutOfMemory);
    table.setAllocationHook({});
    EXPECT_FALSE(delivered);
    EXPECT_EQ(asked, std::vector<std::size_t> {FileTable::PieceLead + FileTable::PieceSize});
    EXPECT_TRUE(table.isOpen(1));
    // Once the hook is cleared, the same open file reads normally as one 3-byte piece.
    EXPECT_TRUE(
        table.readWhole(1, [](std::span<std::uint8_t> piece) { return piece.size() == 3; }));
}

TEST_F(FileTableTest, AFileThatShrinksAfterTheOpenRaisesInputPastEnd)
{
    const std::string path = folder.writeFile("shrinks", std::string(10000, 'x'));
    table.openForBinaryRead(1, path);
    FileTable::CloseGuard guard(1);
    // The length is measured at 10000 bytes, and the file is cut to 100 before the read. Reading
    // the measured length then runs past the end and raises error 62 rather than returning short
    // data.
    table.setBeforeReadHook([&](int) { ::truncate(path.c_str(), 100); });
    EXPECT_EQ(errorOf([&] { table.readWhole(1, [](std::span<std::uint8_t>) { return true; }); }),
        InputPastEndOfFile);
    table.setBeforeReadHook({});
}
