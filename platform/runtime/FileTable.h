#pragma once

#include "PageAlignedBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace Runtime {

// The process's one table of open file numbers, and binary read access to
// the files opened under them.
//
// Only regular files are opened: the path is first taken without opening
// what it names, and a FIFO, socket, device or folder is refused with error
// 75 before it is opened, so no writer waiting on a FIFO is released and no
// driver's open runs. What was checked is what is read, even when the path
// names something else by the time the file is opened for reading. Files are
// only ever read; nothing here can write, create or truncate.
// Lengths are 64-bit. A file is read front to back in pieces through one
// reused, page-aligned buffer, so memory stays flat whatever the file's size,
// and exactly the length measured at the open is delivered: a file that
// delivers fewer bytes raises error 62.
//
// Not thread-safe: its only callers run on the one user-interface thread.
class FileTable
{
public:
    static constexpr int FirstNumber = 1;
    static constexpr int LastNumber = 255;

    // Bytes read per piece: few enough system calls, and a piece small
    // enough to be still in the core's own cache when it is worked on right
    // after the read (bench_checksum measures 1, 2 and 4 MiB; 1 MiB was
    // fastest for read + checksum).
    static constexpr std::size_t PieceSize = std::size_t(1) << 20;
    // Every piece handed to a sink has this many bytes of the same buffer in
    // front of it, free for the sink to use (to keep the end of the previous
    // piece just before the new one without moving the aligned read target).
    static constexpr std::size_t PieceLead = 4096;

    // Called with each piece in file order; returns false to stop reading.
    using PieceSink = std::function<bool(std::span<std::uint8_t> piece)>;
    // Test seam: runs after the path's kind was checked and before the file
    // is opened for reading, with the path as the caller gave it.
    using BeforeOpenHook = std::function<void(const std::string &path)>;
    // Test seam: runs after the length of the open file is measured and
    // before its first byte is read.
    using BeforeReadHook = std::function<void(int number)>;
    // Test seam: asked each time a read needs the piece buffer, with its size
    // in bytes; false makes that request fail as an exhausted allocator
    // would, with error 7.
    using AllocationHook = std::function<bool(std::size_t bytes)>;

    static FileTable &instance();

    // The lowest free file number; error 67 when every number is taken.
    int freeFile() const;

    // Opens a path for binary reading under the number. Errors: 52 for a
    // number outside the table, 55 when the number is in use, 53 when the
    // path names nothing, 70 when access is denied, 75 for anything that is
    // not a regular file or cannot be opened otherwise, 67 when the process
    // has no descriptor left.
    void openForBinaryRead(int number, const std::string &path);

    // The length of the open file as measured when it was opened (error 52
    // when the number is not open).
    std::int64_t lengthOf(int number) const;

    // Reads the open file from its first byte, exactly lengthOf(number)
    // bytes, handing each piece to the sink. Returns true when every byte was
    // delivered, false when the sink stopped early. Error 62 when the file
    // ends before that length, 75 when a read fails; the file stays open.
    bool readWhole(int number, const PieceSink &sink);

    // Closes the number; error 52 when it is not open.
    void close(int number);
    // Closes the number when it is open; never fails.
    void closeQuietly(int number) noexcept;

    bool isOpen(int number) const;
    int openCount() const;

    // The length of a file by name, without opening it; error 53 when the
    // path names nothing, 70 when it cannot be examined, 75 when it names
    // something that is not a regular file.
    static std::int64_t fileLength(const std::string &path);

    void setBeforeOpenHook(BeforeOpenHook hook) { m_beforeOpen = std::move(hook); }
    void setBeforeReadHook(BeforeReadHook hook) { m_beforeRead = std::move(hook); }
    void setAllocationHook(AllocationHook hook) { m_allocation = std::move(hook); }

    // Closes a number when it goes out of scope, on every path.
    class CloseGuard
    {
    public:
        explicit CloseGuard(int number)
            : m_number(number)
        {
        }
        ~CloseGuard() { FileTable::instance().closeQuietly(m_number); }
        CloseGuard(const CloseGuard &) = delete;
        CloseGuard &operator=(const CloseGuard &) = delete;

    private:
        int m_number;
    };

private:
    FileTable() = default;

    struct Entry
    {
        int descriptor = -1;
        std::int64_t length = 0;
    };
    Entry &entry(int number);
    const Entry &entry(int number) const;
    std::uint8_t *pieceBuffer();

    std::array<Entry, LastNumber + 1> m_entries {};
    PageAlignedBuffer m_buffer;
    BeforeOpenHook m_beforeOpen;
    BeforeReadHook m_beforeRead;
    AllocationHook m_allocation;
};

} // namespace Runtime
