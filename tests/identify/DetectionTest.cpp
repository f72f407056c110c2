/*
 * Tests the signature detection that reports a file's packer and compiler, and the single-pattern
 * search beneath it. DetectPacker and DetectCompiler each try a table of byte signatures and
 * return the first matching row's name, or "No" and "Unknown". StringSignature::FindSignature
 * returns its name argument on a match and "" otherwise. The search opens the file as runtime file
 * number 1 through FileTable and reads it in pieces of FileTable::PieceSize. FileTable's read and
 * allocation hooks let a test change the file or refuse memory during a search.
 */
#include "KumpulanFungsi.h"
#include "StringSignature.h"

#include "FileTable.h"
#include "RuntimeError.h"

#include "RuntimeErrors.h"
#include "TemporaryFolder.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;
using Runtime::FileTable;

namespace {

// Each constant holds one table row's bytes; the s suffix keeps embedded zero bytes inside the
// string instead of ending it there.
const std::string Mew = "\0\0\0MEW"s;
const std::string Upx = "UPX!\x0c\x09"s;
const std::string Aspack = "\xc0.aspack\0"s;
const std::string PeCompact = "\x89\x08PECompact"s;
const std::string VisualBasic = "\0\0\0MSVBVM60.DLL\0\0\0"s;
const std::string Delphi = "W\0e\0d\0\x03\0T\0h\0u\0\x03\0F\0r\0i\0\x03\0S\0a\0t"s;
const std::string VisualCpp = "\0\0\0\0Microsoft Visual C++ Runtime"s;

// Some bytes that hold no signature, to surround the ones under test.
const std::string Filler = "MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0 This program cannot be run"s;

class DetectionTest : public ::testing::Test
{
protected:
    // A hook left installed by a failed assertion would fire inside later tests, and a file left
    // open under number 1 makes later detections fail with FileAlreadyOpen, so both hooks are
    // reset and number 1 is closed after every test.
    void TearDown() override
    {
        FileTable::instance().setBeforeReadHook({});
        FileTable::instance().setAllocationHook({});
        FileTable::instance().closeQuietly(1);
    }

    TemporaryFolder folder;
};

} // namespace

TEST_F(DetectionTest, TheLowestMatchingRowWinsWhereverItsBytesLie)
{
    struct Case
    {
        const char *what;
        std::string content;
        std::string packer;
        std::string compiler;
    };
    // The first row in table order that occurs anywhere in the file wins, not the earliest bytes:
    // Upx's bytes before Mew's still give the Mew row. A signature cut short by one byte, a
    // capitalised variant and near-miss repeats must not match, while a longer zero run before a
    // pattern that starts with zeros must.
    const Case cases[] = {
        {"empty file", "", "No", "Unknown"},
        {"no signature", Filler + Filler, "No", "Unknown"},
        {"MEW", Filler + Mew + Filler, "MEW", "Unknown"},
        {"UPX", Filler + Upx + Filler, "UPX", "Unknown"},
        {"Aspack", Filler + Aspack + Filler, "Aspack", "Unknown"},
        {"PECompact", Filler + PeCompact + Filler, "PECompact", "Unknown"},
        {"Visual Basic", Filler + VisualBasic + Filler, "No", "Microsoft Visual Basic"},
        {"Delphi", Filler + Delphi + Filler, "No", "Borland Delphi 7"},
        {"Visual C++", Filler + VisualCpp + Filler, "No", "Microsoft Visual C++"},
        {"MEW after UPX", Upx + Filler + Mew, "MEW", "Unknown"},
        {"Aspack after PECompact", PeCompact + Aspack, "Aspack", "Unknown"},
        {"Visual Basic after Visual C++ and Delphi", VisualCpp + Delphi + VisualBasic, "No",
            "Microsoft Visual Basic"},
        {"both tables", Filler + PeCompact + Delphi + Filler, "PECompact", "Borland Delphi 7"},
        {"signatures alone, first byte to last", PeCompact, "PECompact", "Unknown"},
        {"ending at the last byte", Filler + VisualCpp, "No", "Microsoft Visual C++"},
        {"cut off by the end", Filler + VisualCpp.substr(0, 31), "No", "Unknown"},
        {"MEW inside a longer zero run", "\0\0\0\0\0\0\0MEW"s, "MEW", "Unknown"},
        {".ASPACK in capitals", Filler + "\xc0.ASPACK\0"s + Filler, "No", "Unknown"},
        {"UPX! followed by other bytes", Filler + "UPX!\x0c\x08UPX!\x0d\x09UPX!"s, "No", "Unknown"},
        {"Delphi followed by a zero byte", Delphi + "\0"s + Filler, "No", "Borland Delphi 7"},
        {"Delphi followed by 74", Delphi + "\x74"s, "No", "Borland Delphi 7"},
        {"Delphi followed by FF", Delphi + "\xff"s, "No", "Borland Delphi 7"},
        {"Delphi without its last byte", Filler + Delphi.substr(0, 28) + "\0"s, "No", "Unknown"},
    };
    for (const Case &c : cases) {
        const std::string path = folder.writeFile("sample.bin", c.content);
        EXPECT_EQ(KumpulanFungsi::DetectPacker(path), c.packer) << c.what;
        EXPECT_EQ(KumpulanFungsi::DetectCompiler(path), c.compiler) << c.what;
        // Each detection, matched or not, must close number 1 again, or the next call on any file
        // would be refused.
        EXPECT_FALSE(FileTable::instance().isOpen(1)) << c.what;
    }
}

TEST_F(DetectionTest, EveryRowTriedReadsTheFileAfresh)
{
    int reads = 0;
    // The hook runs before each read of file number 1, so counting its calls counts the reads the
    // search makes.
    FileTable::instance().setBeforeReadHook([&reads](int number) {
        EXPECT_EQ(number, 1);
        ++reads;
    });

    const std::string empty = folder.writeFile("empty", "");
    EXPECT_EQ(KumpulanFungsi::DetectPacker(empty), "No");
    // An empty file is still read once for every row tried: four packer rows give 4, and three
    // compiler rows bring the total to 7, so each row opens and reads the file anew rather than
    // sharing one pass.
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(KumpulanFungsi::DetectCompiler(empty), "Unknown");
    EXPECT_EQ(reads, 7);

    reads = 0;
    const std::string upx = folder.writeFile("upx", Filler + Upx);
    EXPECT_EQ(KumpulanFungsi::DetectPacker(upx), "UPX");
    // Two reads: the Mew row is tried and misses, the Upx row matches, and the rows after it are
    // never tried.
    EXPECT_EQ(reads, 2);
}

TEST_F(DetectionTest, MatchesStraddlingAPieceBoundaryAreFound)
{
    // Zero bytes around the pattern are the hardest background for the
    // signatures that begin or end with zeros.
    const std::size_t piece = FileTable::PieceSize;
    // A sparse file of three pieces reads as all zero bytes, so only the pattern written into it
    // can match.
    const std::string path = folder.writeSparseFile("large.bin", std::int64_t(3 * piece));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);

    struct Row
    {
        std::string bytes;
        std::string name;
    };
    const Row rows[] = {{Mew, "MEW"}, {Upx, "UPX"}, {Aspack, "Aspack"}, {PeCompact, "PECompact"},
        {VisualBasic, "Microsoft Visual Basic"}, {Delphi, "Borland Delphi 7"},
        {VisualCpp, "Microsoft Visual C++"}};
    for (const Row &row : rows) {
        const std::size_t size = row.bytes.size();
        const std::string zeros(size, '\0');
        for (std::size_t boundary : {piece, 2 * piece}) {
            // Positions run from size + 1 bytes before the boundary to 1 past it: for the 6-byte
            // Upx row at boundary B that is B - 7 to B + 1, covering the pattern wholly before the
            // boundary, split at every byte, and wholly after it.
            for (std::size_t at = boundary - size - 1; at <= boundary + 1; ++at) {
                ASSERT_EQ(::pwrite(fd, row.bytes.data(), size, off_t(at)), ssize_t(size));
                EXPECT_EQ(StringSignature::FindSignature(path, row.bytes, row.name), row.name)
                    << row.name << " at " << at;
                // Writing zeros back restores the background, so each position tests a single copy
                // of the pattern.
                ASSERT_EQ(::pwrite(fd, zeros.data(), size, off_t(at)), ssize_t(size));
            }
        }
        // The background alone holds none of them.
        EXPECT_EQ(StringSignature::FindSignature(path, row.bytes, row.name), "") << row.name;
    }
    ::close(fd);
}

TEST_F(DetectionTest, LengthsBeyondTwoGibibytesAreSearchedToTheEnd)
{
    // A length of 2^31 + 1000 does not fit a signed 32-bit count, so the pattern is found only if
    // the search handles the full length.
    const std::string path
        = folder.writeSparseFile("huge.bin", (std::int64_t(1) << 31) + 1000, Upx);
    EXPECT_EQ(StringSignature::FindSignature(path, Upx, "UPX"), "UPX");
}

TEST_F(DetectionTest, FailuresRiseAndLeaveFileNumberOneFree)
{
    const std::string good = folder.writeFile("good.bin", Filler + Upx + Delphi);
    const std::string fifo = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string shrinking = folder.writeFile("shrinking.bin", Filler + Filler + Upx);

    struct Case
    {
        const char *what;
        std::string path;
        int error;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        // A FIFO without a writer would block an ordinary open for ever.
        {"FIFO", fifo, Runtime::PathFileAccessError, {}},
        {"folder", folder.path(), Runtime::PathFileAccessError, {}},
        {"missing file", folder.filePath("missing"), Runtime::FileNotFound, {}},
        {"empty path", "", Runtime::BadFileNameOrNumber, {}},
        {"shrinks after the open", shrinking, Runtime::InputPastEndOfFile,
            [&] {
                // Cutting the file to 10 bytes after the open but before the first read leaves the
                // file shorter than the length taken at the open, so reading runs out and raises
                // InputPastEndOfFile.
                FileTable::instance().setBeforeReadHook(
                    [&](int) { ASSERT_EQ(::truncate(shrinking.c_str(), 10), 0); });
            }},
        // Callers catch numbered errors only: exhausted memory is error 7,
        // whether the piece buffer or any other allocation is refused.
        {"no memory for the piece buffer", good, Runtime::OutOfMemory,
            [] { FileTable::instance().setAllocationHook([](std::size_t) { return false; }); }},
        {"no memory during the search", good, Runtime::OutOfMemory,
            [] { FileTable::instance().setBeforeReadHook([](int) { throw std::bad_alloc(); }); }},
    };
    using Detect = std::string (*)(const std::string &);
    for (Detect detect :
        {Detect(KumpulanFungsi::DetectPacker), Detect(KumpulanFungsi::DetectCompiler)}) {
        for (const Case &c : cases) {
            // The shrink case truncates this file, so it is rewritten before every case to keep
            // the signature in it for both detect functions.
            folder.writeFile("shrinking.bin", Filler + Filler + Upx);
            if (c.arrange)
                c.arrange();
            EXPECT_EQ(errorOf([&] { detect(c.path); }), c.error) << c.what;
            // The hooks are cleared here as well as in TearDown, because every case runs inside
            // one test and a hook from one case would otherwise disturb the next.
            FileTable::instance().setBeforeReadHook({});
            FileTable::instance().setAllocationHook({});
            EXPECT_FALSE(FileTable::instance().isOpen(1)) << c.what;
            // An open count of 0 shows that a failure left no other file number open either.
            EXPECT_EQ(FileTable::instance().openCount(), 0) << c.what;
        }
    }
    // Nothing is left behind that would disturb the next detection.
    EXPECT_EQ(KumpulanFungsi::DetectPacker(good), "UPX");
    EXPECT_EQ(KumpulanFungsi::DetectCompiler(good), "Borland Delphi 7");
}

TEST_F(DetectionTest, BytesAddedAfterTheOpenAreNotSearched)
{
    const std::string path = folder.writeFile("growing.bin", Filler);
    // The appended bytes land after the length taken at the open, so the first search finds
    // nothing; once the hook is gone, the second search sees the whole grown file and finds the
    // pattern.
    FileTable::instance().setBeforeReadHook([&](int) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, Upx.data(), Upx.size()), ssize_t(Upx.size()));
        ::close(fd);
    });
    EXPECT_EQ(StringSignature::FindSignature(path, Upx, "UPX"), "");
    FileTable::instance().setBeforeReadHook({});
    EXPECT_EQ(StringSignature::FindSignature(path, Upx, "UPX"), "UPX");
}

TEST_F(DetectionTest, AFileUnderNumberOneThatIsNotOursStaysOpen)
{
    const std::string other = folder.writeFile("other.bin", "x");
    const std::string good = folder.writeFile("good.bin", Mew);
    FileTable &files = FileTable::instance();
    files.openForBinaryRead(1, other);

    EXPECT_EQ(errorOf([&] { KumpulanFungsi::DetectPacker(good); }), Runtime::FileAlreadyOpen);
    EXPECT_TRUE(files.isOpen(1));
    // A length of 1 confirms that number 1 still refers to the one-byte other.bin, which detection
    // neither closed nor reopened.
    EXPECT_EQ(files.lengthOf(1), 1);

    files.close(1);
    EXPECT_EQ(KumpulanFungsi::DetectPacker(good), "MEW");
}

namespace {

// What a detection call saw in a child process that runs without the
// superuser's privileges, or why no such child could be had.
struct UnprivilegedOutcome
{
    // A non-empty reason means the child gave no result and the other fields stay at their
    // defaults; an error of 0 means no runtime error was raised.
    std::string skipReason;
    int error = 0;
    std::string packer;
    bool leftOpen = false;
};

UnprivilegedOutcome skipped(std::string reason)
{
    UnprivilegedOutcome outcome;
    outcome.skipReason = std::move(reason);
    return outcome;
}

// Runs DetectPacker on `path` in a forked child. A superuser's child first
// drops to the unprivileged "nobody" ids, because file permissions do not
// bind the superuser; any other user's child runs as that user.
UnprivilegedOutcome detectPackerUnprivileged(const std::string &path)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return skipped("no pipe to hear the child: " + std::string(std::strerror(errno)));
    const pid_t child = ::fork();
    if (child < 0)
        return skipped("no child process: " + std::string(std::strerror(errno)));
    if (child == 0) {
        ::close(channel[0]);
        std::string report;
        constexpr uid_t Nobody = 65534;
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0
                || ::setuid(0) == 0)) {
            report = "skip the superuser's privileges cannot be dropped here";
        } else {
            int error = 0;
            std::string packer;
            try {
                packer = KumpulanFungsi::DetectPacker(path);
            } catch (const Runtime::RuntimeError &e) {
                error = e.number();
            }
            // The report is the error number, 1 or 0 for whether number 1 is still open, then the
            // packer name, each separated by a single space; a refusal that found nothing ends in
            // a trailing space.
            report = std::to_string(error) + ' ' + (FileTable::instance().isOpen(1) ? '1' : '0')
                + ' ' + packer;
        }
        const ssize_t written = ::write(channel[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[256];
    // End of file arrives only once every write end is closed, which is why the parent closed its
    // own copy before reading; reads interrupted by a signal are retried.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    // Waiting for the child reaps it so no zombie is left behind; waitpid is retried when a signal
    // interrupts it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (report.rfind("skip ", 0) == 0)
        return skipped(report.substr(5));
    if (report.empty())
        return skipped("the child process said nothing");
    UnprivilegedOutcome outcome;
    std::istringstream fields(report);
    fields >> outcome.error >> outcome.leftOpen;
    // Skipping the single space lets getline take the packer name whole, and an empty name comes
    // out as an empty string.
    fields.ignore(1);
    std::getline(fields, outcome.packer);
    return outcome;
}

} // namespace

TEST_F(DetectionTest, AFileThatCannotBeReadIsRefused)
{
    // The folder must let an unprivileged user reach its files, so that the
    // refusal comes from the file's own permissions; the readable file next
    // to it shows that it does.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0711), 0);
    const std::string readable = folder.writeFile("readable.bin", Upx);
    ASSERT_EQ(::chmod(readable.c_str(), 0644), 0);
    const std::string locked = folder.writeFile("locked.bin", Upx);
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);

    const UnprivilegedOutcome control = detectPackerUnprivileged(readable);
    if (!control.skipReason.empty())
        GTEST_SKIP() << control.skipReason;
    // If even the readable file is refused, the unprivileged child cannot reach the folder at all,
    // and the locked file's refusal would prove nothing.
    if (control.error == Runtime::PermissionDenied)
        GTEST_SKIP() << "an unprivileged user cannot reach the temporary folder " << folder.path();
    ASSERT_EQ(control.error, 0);
    ASSERT_EQ(control.packer, "UPX");

    const UnprivilegedOutcome refused = detectPackerUnprivileged(locked);
    EXPECT_EQ(refused.error, Runtime::PermissionDenied);
    EXPECT_EQ(refused.packer, "");
    EXPECT_FALSE(refused.leftOpen);
}
