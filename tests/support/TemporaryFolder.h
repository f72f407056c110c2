#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A folder under the system's temporary directory that lives as long as the
// object; tests create their fixture files in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::string &path() const { return m_path; }

    // Full path of a name inside the folder.
    std::string filePath(std::string_view name) const;

    // Writes bytes to a new file and returns its full path.
    std::string writeFile(std::string_view name, std::string_view bytes) const;

    // Creates a sparse file of the given length whose only non-zero bytes
    // are `tail` at its very end, and returns its full path.
    std::string writeSparseFile(
        std::string_view name, std::int64_t length, std::string_view tail = {}) const;

private:
    std::string m_path;
};
