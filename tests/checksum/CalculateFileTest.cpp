/*
 * Tests clsCRC::CalculateFile on a POSIX system: regular files and links to them give the CRC-32
 * of their content, and anything else gives nothing. The fixture keeps the engine holding the
 * checksum of "abc" before each call. expectOutcome can then check that a failure leaves that
 * value and a success replaces it, and that the shared FileTable has nothing open and number 1
 * free afterwards. Hooks on FileTable let a test act before each read or refuse the piece buffer;
 * TearDown removes them. Expected values come from a second clsCRC fed the same bytes, or from
 * streamedChecksum, which reads the file itself.
 */
#include "clsCRC.h"

#include "ByteArray.h"
#include "FileTable.h"
#include "UpdateCRC32.h"

#include "TemporaryFolder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <new>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Runtime::ByteArray;
using Runtime::FileTable;

namespace {

constexpr std::int32_t DigitsChecksum = -873187034; // 0xCBF43926

// The same size and seed always give the same bytes, so each case can be reproduced; each byte is
// the low 8 bits of one draw.
std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Reads the whole file as binary so its bytes can be compared exactly.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The checksum of a file streamed with plain read() in odd-sized pieces,
// independent of the file table and of the engine's file path.
std::uint32_t streamedChecksum(const std::string &path)
{
    constexpr auto table = crc32TableConstants();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    // An odd size (one MiB plus three), so the reads split the file differently from any
    // power-of-two piece.
    std::vector<std::uint8_t> buffer((1 << 20) + 3);
    // The usual CRC-32 inversion: the register starts at all ones and is complemented on return.
    std::uint32_t crcRegister = 0xFFFFFFFFu;
    ssize_t got;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0)
        UpdateCRC32(&crcRegister, buffer.data(), table.data(), static_cast<std::size_t>(got));
    // A last read of 0 means end of file; -1 would mean the loop stopped on an error.
    EXPECT_EQ(got, 0);
    ::close(fd);
    return ~crcRegister;
}

// The descriptor the process holds for a path, found through /proc.
int descriptorOf(const std::string &path)
{
    // Each entry is a link named by a descriptor number whose target is the opened path. The path
    // must equal that target string exactly, so it has to be absolute as the kernel reports it; -1
    // means no descriptor has it open.
    for (const auto &link : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(link.path(), ignored) == path)
            return std::stoi(link.path().filename().string());
    }
    return -1;
}

} // namespace

class CalculateFileTest : public ::testing::Test
{
protected:
    // Every test starts with the engine holding a known non-zero checksum, so a failure that
    // touched the register would show.
    void SetUp() override { holdOtherChecksum(); }
    void TearDown() override
    {
        // FileTable is one shared instance, so a hook left set would run in later tests; a file
        // left open fails the test here.
        FileTable::instance().setBeforeReadHook({});
        FileTable::instance().setAllocationHook({});
        EXPECT_EQ(FileTable::instance().openCount(), 0);
    }

    // Puts the engine in the middle of another computation.
    void holdOtherChecksum() { before = engine.CalculateBytes(ByteArray::fromString("abc")); }

    // After every call the engine holds either the new checksum or what it
    // held before, and every file number is free again.
    void expectOutcome(const std::optional<std::int32_t> &result,
        const std::optional<std::int32_t> &expected, const std::string &what)
    {
        // On failure the engine must still read the "abc" checksum, and freeFile() returning 1
        // shows number 1 was given back.
        EXPECT_EQ(result, expected) << what;
        EXPECT_EQ(engine.Value(), result.value_or(before)) << what;
        EXPECT_EQ(FileTable::instance().openCount(), 0) << what;
        EXPECT_EQ(FileTable::instance().freeFile(), 1) << what;
    }

    TemporaryFolder folder;
    clsCRC engine;
    std::int32_t before = 0;
};

TEST_F(CalculateFileTest, ChecksumsRegularFilesAndGivesNothingForEverythingElse)
{
    const std::string digits = folder.writeFile("digits", "123456789");
    const std::string link = folder.filePath("link");
    // A link to a regular file is followed, while a link to a device is refused like the device
    // itself.
    std::filesystem::create_symlink(digits, link);
    const std::string deviceLink = folder.filePath("device-link");
    std::filesystem::create_symlink("/dev/zero", deviceLink);

    struct Case
    {
        std::string path;
        std::optional<std::int32_t> expected;
    };
    // An empty file gives nothing rather than the checksum of no bytes. A trailing slash on a
    // file, a folder, a device, an empty path and an eight-byte path with an embedded NUL also
    // give nothing.
    const Case cases[] = {
        {digits, DigitsChecksum},
        {link, DigitsChecksum},
        {folder.writeFile("empty", ""), std::nullopt},
        {folder.filePath("missing"), std::nullopt},
        {digits + "/", std::nullopt},
        {folder.path(), std::nullopt},
        {"/dev/zero", std::nullopt},
        {deviceLink, std::nullopt},
        {"", std::nullopt},
        {std::string("digits\0x", 8), std::nullopt},
    };
    for (const Case &c : cases) {
        // Without this, after a successful case the engine would read the digits checksum while
        // before still held that of "abc".
        holdOtherChecksum();
        expectOutcome(engine.CalculateFile(c.path), c.expected, c.path);
    }
}

TEST_F(CalculateFileTest, AFifoIsRefusedWithoutWaitingForAWriter)
{
    const std::string fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Runs on another thread, because opening a FIFO for reading with no writer can block; the
    // engine is expected to refuse it without waiting.
    auto call = std::async(std::launch::async, [&] { return engine.CalculateFile(fifo); });
    if (call.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
        // A writer that comes and goes frees an open that waits for one, so
        // the test reports instead of hanging.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        ADD_FAILURE() << "CalculateFile waited on a FIFO";
    }
    // get() comes after any release, and the call must give nothing and leave no file open.
    expectOutcome(call.get(), std::nullopt, fifo);
}

TEST_F(CalculateFileTest, FilesOfSeveralPiecesGiveTheChecksumOfTheirWholeContent)
{
    // Sizes around the piece boundary: 1 byte, PieceSize - 1, exactly PieceSize, and two full
    // pieces plus 13 bytes.
    for (const std::size_t size : {std::size_t(1), FileTable::PieceSize - 1, FileTable::PieceSize,
             2 * FileTable::PieceSize + 13}) {
        const std::string content = randomBytes(size, unsigned(size));
        const std::string path = folder.writeFile("pieces", content);
        // A separate engine computes the expected value from the same bytes in memory.
        clsCRC reference;
        const std::int32_t expected = reference.CalculateBytes(ByteArray::fromString(content));

        holdOtherChecksum();
        expectOutcome(engine.CalculateFile(path), expected, std::to_string(size));
        // Each call starts from a cleared register, whatever the engine held.
        expectOutcome(engine.CalculateFile(path), expected, std::to_string(size) + " again");
    }
}

// Lengths are 64-bit: a length cut to 32 bits, signed or not, would read 4105
// bytes or refuse the file.
TEST_F(CalculateFileTest, AFileOverFourGibibytesGetsItsTrueChecksum)
{
    const std::int64_t length = (std::int64_t(1) << 32) + 4096 + 9;
    const std::string path = folder.writeSparseFile("sparse", length, "123456789");
    // The expected value comes from reading the whole file with read(), not from the engine.
    const auto expected = static_cast<std::int32_t>(streamedChecksum(path));
    expectOutcome(engine.CalculateFile(path), expected, path);
}

// What the open measured is what is read: a file that delivers fewer bytes,
// or whose read fails, gives nothing and leaves the engine alone; bytes
// added after the open are not read.
TEST_F(CalculateFileTest, OnlyTheLengthMeasuredAtTheOpenCounts)
{
    // One piece and 100 bytes, so the content spans two pieces.
    const std::string content = randomBytes(FileTable::PieceSize + 100, 5);
    clsCRC reference;
    const std::int32_t original = reference.CalculateBytes(ByteArray::fromString(content));

    struct Case
    {
        std::string what;
        std::function<void(const std::string &path)> meanwhile;
        std::optional<std::int32_t> expected;
    };
    // Each case acts from the before-read hook. Shrinking to zero or by a single byte, a failing
    // read, a thrown bad_alloc and a refused buffer all give nothing; appending after the open
    // leaves the original checksum.
    const Case cases[] = {
        {"shrinks to nothing", [](const std::string &path) { ::truncate(path.c_str(), 0); },
            std::nullopt},
        {"shrinks by a byte",
            [&](const std::string &path) { ::truncate(path.c_str(), off_t(content.size() - 1)); },
            std::nullopt},
        {"grows",
            [](const std::string &path) {
                std::ofstream(path, std::ios::binary | std::ios::app) << "more";
            },
            original},
        {"read fails",
            [](const std::string &path) {
                // Puts a directory descriptor in place of the one the engine reads, so the
                // engine's next read fails while its file still counts as open.
                const int folderDescriptor = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                ::dup2(folderDescriptor, descriptorOf(path));
                ::close(folderDescriptor);
            },
            std::nullopt},
        {"memory runs out", [](const std::string &) { throw std::bad_alloc(); }, std::nullopt},
        {"no memory for the piece buffer",
            [](const std::string &) {
                FileTable::instance().setAllocationHook([](std::size_t) { return false; });
            },
            std::nullopt},
    };
    for (const Case &c : cases) {
        const std::string path = folder.writeFile("changes", content);
        // Captures c and path by reference; both live until this iteration ends, and the next
        // iteration replaces the hook.
        FileTable::instance().setBeforeReadHook([&](int) { c.meanwhile(path); });
        holdOtherChecksum();
        expectOutcome(engine.CalculateFile(path), c.expected, c.what);
        // Removed each round so a refused allocation does not carry into the next case.
        FileTable::instance().setAllocationHook({});
    }
}

TEST_F(CalculateFileTest, TakesTheLowestFreeNumberAndGivesNothingWhenNoneIsFree)
{
    const std::string digits = folder.writeFile("digits", "123456789");
    FileTable &files = FileTable::instance();
    // Number 1 is taken, so the engine must use 2 and close it, leaving 1 open and 2 free again.
    files.openForBinaryRead(1, digits);
    EXPECT_EQ(engine.CalculateFile(digits), DigitsChecksum);
    EXPECT_TRUE(files.isOpen(1));
    EXPECT_EQ(files.freeFile(), 2);

    // Fills every remaining number, so the engine has none to take and must give nothing without
    // changing its register.
    for (int number = 2; number <= FileTable::LastNumber; ++number)
        files.openForBinaryRead(number, digits);
    holdOtherChecksum();
    EXPECT_EQ(engine.CalculateFile(digits), std::nullopt);
    EXPECT_EQ(engine.Value(), before);
    // Closes them all so TearDown's check that nothing is open passes.
    for (int number = 1; number <= FileTable::LastNumber; ++number)
        files.close(number);
}

TEST_F(CalculateFileTest, TheFileIsOnlyRead)
{
    const std::string content = randomBytes(FileTable::PieceSize + 7, 11);
    const std::string path = folder.writeFile("read-only", content);
    // A fixed time in the past, so that any write would show.
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    struct stat was
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &was), 0);

    EXPECT_TRUE(engine.CalculateFile(path).has_value());

    struct stat is
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &is), 0);
    // Modification time, change time and mode must match to the nanosecond, and the content must
    // be unchanged.
    EXPECT_EQ(is.st_mtim.tv_sec, was.st_mtim.tv_sec);
    EXPECT_EQ(is.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    EXPECT_EQ(is.st_ctim.tv_sec, was.st_ctim.tv_sec);
    EXPECT_EQ(is.st_ctim.tv_nsec, was.st_ctim.tv_nsec);
    EXPECT_EQ(is.st_mode, was.st_mode);
    EXPECT_EQ(readFile(path), content);
}
