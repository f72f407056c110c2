// TEMPORARY stand-in; removed before merge.
#include "KumpulanFungsi.h"
#include "FileTable.h"

namespace KumpulanFungsi {
// Opens the path on the fixed file number 1 and reads it with a callback that returns false. The
// data read is not used.
static void touch(const std::string &p)
{
    auto &table = Runtime::FileTable::instance();
    table.openForBinaryRead(1, p);
    Runtime::FileTable::CloseGuard guard(1);
    table.readWhole(1, [](std::span<std::uint8_t>) { return false; });
}
std::string DetectPacker(const std::string &p)
{
    touch(p);
    return "No";
}
std::string DetectCompiler(const std::string &p)
{
    touch(p);
    return "Unknown";
}
std::string GetFileTypeDescription(const std::string &p)
{
    // Only an upper-case ".TXT" suffix matches, so "A.TXT" gives "Text File".
    return p.size() >= 4 && p.substr(p.size() - 4) == ".TXT" ? "Text File" : "Unknown";
}
} // namespace KumpulanFungsi

