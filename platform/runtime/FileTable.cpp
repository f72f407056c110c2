#include "FileTable.h"

#include "RuntimeError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Runtime {

namespace {

constexpr std::size_t PageSize = 4096;

[[noreturn]] void raiseForErrno(int error, const std::string &path)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        raiseError(FileNotFound, path);
    case EACCES:
    case EPERM:
    case EROFS:
        raiseError(PermissionDenied, path);
    case EMFILE:
    case ENFILE:
        raiseError(TooManyFiles, path);
    default:
        raiseError(PathFileAccessError, path);
    }
}

} // namespace

FileTable &FileTable::instance()
{
    static FileTable table;
    return table;
}

FileTable::Entry &FileTable::entry(int number)
{
    if (number < FirstNumber || number > LastNumber)
        raiseError(BadFileNameOrNumber);
    return m_entries[static_cast<std::size_t>(number)];
}

const FileTable::Entry &FileTable::entry(int number) const
{
    if (number < FirstNumber || number > LastNumber)
        raiseError(BadFileNameOrNumber);
    return m_entries[static_cast<std::size_t>(number)];
}

int FileTable::freeFile() const
{
    for (int number = FirstNumber; number <= LastNumber; ++number) {
        if (m_entries[static_cast<std::size_t>(number)].descriptor < 0)
            return number;
    }
    raiseError(TooManyFiles);
}

void FileTable::openForBinaryRead(int number, const std::string &path)
{
    Entry &slot = entry(number);
    if (slot.descriptor >= 0)
        raiseError(FileAlreadyOpen);

    // Anything but a regular file is refused before it is opened: opening a
    // FIFO releases a writer that waits for a reader, opening a device runs
    // its driver. The length by name checks exactly that.
    (void)fileLength(path);

    // The path may name something else by now. O_NONBLOCK: opening a FIFO
    // for reading would otherwise wait for a writer. The descriptor is
    // examined before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        raiseForErrno(errno, path);

    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        raiseError(PathFileAccessError, path);
    }
    slot.descriptor = fd;
    slot.length = static_cast<std::int64_t>(info.st_size);
}

std::int64_t FileTable::lengthOf(int number) const
{
    const Entry &slot = entry(number);
    if (slot.descriptor < 0)
        raiseError(BadFileNameOrNumber);
    return slot.length;
}

std::uint8_t *FileTable::pieceBuffer()
{
    if (m_allocation && !m_allocation(PieceLead + PieceSize))
        raiseError(OutOfMemory);
    if (!m_buffer) {
        // Page-aligned read target: read() into a misaligned buffer runs at a
        // fraction of the speed. The lead area in front stays page-sized so
        // the read target keeps its alignment.
        m_buffer = static_cast<std::uint8_t *>(std::aligned_alloc(PageSize, PieceLead + PieceSize));
        if (!m_buffer)
            raiseError(OutOfMemory);
    }
    return m_buffer + PieceLead;
}

bool FileTable::readWhole(int number, const PieceSink &sink)
{
    const Entry &slot = entry(number);
    if (slot.descriptor < 0)
        raiseError(BadFileNameOrNumber);
    const int fd = slot.descriptor;
    const std::int64_t length = slot.length;

    if (m_beforeRead)
        m_beforeRead(number);

    std::uint8_t *const buffer = pieceBuffer();
    std::int64_t offset = 0;
    while (offset < length) {
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(length - offset, static_cast<std::int64_t>(PieceSize)));
        std::size_t filled = 0;
        // Fill the whole piece before handing it on, so pieces stay large and
        // aligned even when the kernel returns short reads.
        while (filled < wanted) {
            const ssize_t got = ::pread(fd, buffer + filled, wanted - filled,
                static_cast<off_t>(offset + std::int64_t(filled)));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                raiseError(PathFileAccessError);
            }
            if (got == 0)
                raiseError(InputPastEndOfFile);
            filled += static_cast<std::size_t>(got);
        }
        offset += std::int64_t(filled);
        if (!sink(std::span<std::uint8_t>(buffer, filled)))
            return false;
    }
    return true;
}

void FileTable::close(int number)
{
    Entry &slot = entry(number);
    if (slot.descriptor < 0)
        raiseError(BadFileNameOrNumber);
    ::close(slot.descriptor);
    slot = Entry {};
}

void FileTable::closeQuietly(int number) noexcept
{
    if (number < FirstNumber || number > LastNumber)
        return;
    Entry &slot = m_entries[static_cast<std::size_t>(number)];
    if (slot.descriptor >= 0)
        ::close(slot.descriptor);
    slot = Entry {};
}

bool FileTable::isOpen(int number) const
{
    return number >= FirstNumber && number <= LastNumber
        && m_entries[static_cast<std::size_t>(number)].descriptor >= 0;
}

int FileTable::openCount() const
{
    int count = 0;
    for (const Entry &slot : m_entries)
        count += slot.descriptor >= 0 ? 1 : 0;
    return count;
}

std::int64_t FileTable::fileLength(const std::string &path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        raiseError(BadFileNameOrNumber);
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0)
        raiseForErrno(errno, path);
    if (!S_ISREG(info.st_mode))
        raiseError(PathFileAccessError, path);
    return static_cast<std::int64_t>(info.st_size);
}

} // namespace Runtime
