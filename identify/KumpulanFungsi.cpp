/*
 * Names a file's packer and compiler by searching its bytes, and describes its type from its path
 * alone. detect walks one signature table from slot 1 until the end marker. Each row is split at
 * its first colon and the hex pattern is decoded to bytes. The file is then searched for those
 * bytes, and the first row that matches names the result. Every public function runs its work
 * under outOfMemoryAsError.
 */
#include "KumpulanFungsi.h"

#include "StringSignature.h"

#include "RuntimeError.h"

#include <cstdint>

namespace KumpulanFungsi {

namespace {

using Lookup = std::string (*)(std::int16_t);

// Tries the rows of one signature table in order; the first whose pattern
// occurs in the file names the result.
std::string detect(const std::string &filePath, Lookup lookup, const char *fallback)
{
    // Slot 0 is skipped. Only the end marker stops the loop, so a table without one would reach
    // slot 101, where the lookup raises error 9.
    for (std::int16_t slot = 1;; ++slot) {
        const std::string entry = lookup(slot);
        if (entry == StringSignature::EndMarker)
            break;
        // The name is everything after the first colon, further colons
        // included.
        const std::size_t colon = entry.find(':');
        // With no colon, substr(0, npos) makes the whole entry the pattern and the name empty. A
        // match then returns empty text, which counts as no match.
        const std::string pattern = entry.substr(0, colon);
        const std::string name
            = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        // Each row tried opens and reads the file again.
        std::string found
            = StringSignature::FindSignature(filePath, StringSignature::HexToString(pattern), name);
        if (!found.empty())
            return found;
    }
    return fallback;
}

constexpr char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool endsWithKey(const std::string &path, std::string_view key)
{
    if (path.size() < key.size())
        return false;
    // Example: "c:\a.exe" with key ".EXE" starts at 4 and compares ".exe", upper-cased, with
    // ".EXE".
    const std::size_t start = path.size() - key.size();
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (upperAscii(path[start + i]) != key[i])
            return false;
    }
    return true;
}

} // namespace

std::string DetectPacker(const std::string &FilePath)
{
    return Runtime::outOfMemoryAsError(
        [&] { return detect(FilePath, &StringSignature::GetPackerSignature, "No"); });
}

std::string DetectCompiler(const std::string &FilePath)
{
    return Runtime::outOfMemoryAsError(
        [&] { return detect(FilePath, &StringSignature::GetCompilerSignature, "Unknown"); });
}

std::string GetFileTypeDescription(const std::string &FilePath)
{
    return Runtime::outOfMemoryAsError([&] {
        // The first matching row wins. "x.html" meets "HTML" before ".HTM", while "x.htm" ends
        // only with ".HTM".
        for (const FileType &row : FileTypeTable) {
            if (endsWithKey(FilePath, row.key))
                return std::string(row.description);
        }
        return std::string("Unknown");
    });
}

} // namespace KumpulanFungsi
