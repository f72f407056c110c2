#include "FileTable.h"

#include "RuntimeError.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Runtime {

namespace {

static_assert(FileTable::PieceLead % PageAlignedBuffer::PageSize == 0);

// Closes a descriptor on every path out of the open.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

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

// A path the system cannot be handed as it is: nothing, or a NUL inside it,
// which would cut it short and name another file.
void requireUsableName(const std::string &path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        raiseError(BadFileNameOrNumber);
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

    requireUsableName(path);

    // O_PATH names the file without opening it: a FIFO's writer stays
    // waiting and a device's driver is not called. Links are followed.
    const Descriptor named(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (named.get() < 0)
        raiseForErrno(errno, path);
    struct stat checked
    {
    };
    if (::fstat(named.get(), &checked) != 0)
        raiseForErrno(errno, path);
    if (!S_ISREG(checked.st_mode))
        raiseError(PathFileAccessError, path);

    if (m_beforeOpen)
        m_beforeOpen(path);

    // Reopened through the descriptor, not the path: whatever the path names
    // by now, this opens the file that was checked. O_NONBLOCK keeps even a
    // kernel that resolved it differently from waiting for a FIFO's writer.
    const std::string reopen = "/proc/self/fd/" + std::to_string(named.get());
    Descriptor opened(::open(reopen.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.get() < 0) {
        const int error = errno;
        // The checked file is held by the first descriptor, so "no such
        // file" here means the descriptor folder is missing, not the file.
        if (error == ENOENT || error == ENOTDIR)
            raiseError(PathFileAccessError, path);
        raiseForErrno(error, path);
    }
    struct stat info
    {
    };
    if (::fstat(opened.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != checked.st_dev
        || info.st_ino != checked.st_ino)
        raiseError(PathFileAccessError, path);

    slot.descriptor = opened.release();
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
        // The lead area in front is page-sized, so the read target keeps the
        // buffer's page alignment.
        m_buffer = PageAlignedBuffer::allocate(PieceLead + PieceSize);
        if (!m_buffer)
            raiseError(OutOfMemory);
    }
    return m_buffer.data() + PieceLead;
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
    requireUsableName(path);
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
