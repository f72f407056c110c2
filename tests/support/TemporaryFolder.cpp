/*
 * Creates a uniquely named folder under the system temporary directory and deletes it, contents
 * included, when the object dies. Fixture files are written into it through filePath, and both
 * writers throw runtime_error on failure.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

TemporaryFolder::TemporaryFolder()
{
    std::string pattern
        = (std::filesystem::temp_directory_path() / "veridane-test-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in place, so pattern then holds the created folder's
    // path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // Tests may leave read-only files or folders behind; make them removable.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Owner rights are added without removing others, and every error is swallowed so the
        // destructor never throws.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::filePath(std::string_view name) const
{
    return m_path + "/" + std::string(name);
}

std::string TemporaryFolder::writeFile(std::string_view name, std::string_view bytes) const
{
    const std::string path = filePath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TemporaryFolder::writeSparseFile(
    std::string_view name, std::int64_t length, std::string_view tail) const
{
    const std::string path = filePath(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    // ftruncate extends the file with holes, so a large length costs little disk.
    bool ok = ::ftruncate(fd, length) == 0;
    if (ok && !tail.empty()) {
        // The tail ends exactly at length: length 100 with a 4-byte tail writes at offset 96.
        const auto offset = static_cast<off_t>(length - static_cast<std::int64_t>(tail.size()));
        ok = ::pwrite(fd, tail.data(), tail.size(), offset) == static_cast<ssize_t>(tail.size());
    }
    ::close(fd);
    // The descriptor is closed before this check, so a failed fill does not leak it.
    if (!ok)
        throw std::runtime_error("cannot fill " + path);
    return path;
}
