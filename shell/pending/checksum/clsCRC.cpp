// TEMPORARY stand-in; removed before merge.
#include "clsCRC.h"
#include "FileTable.h"
#include "RuntimeError.h"

clsCRC::clsCRC() = default;

// Returns no value for an empty file or for any run-time error, so a zero-length file is never
// shown with a checksum.
std::optional<std::int32_t> clsCRC::CalculateFile(const std::string &Filename)
{
    auto &table = Runtime::FileTable::instance();
    try {
        const int n = table.freeFile();
        table.openForBinaryRead(n, Filename);
        Runtime::FileTable::CloseGuard guard(n);
        if (table.lengthOf(n) == 0)
            return std::nullopt;
        std::uint32_t crc = 0xFFFFFFFFu;
        table.readWhole(n, [&](std::span<std::uint8_t> piece) {
            for (auto b : piece) {
                crc ^= b;
                for (int k = 0; k < 8; ++k)
                    crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            }
            return true;
        });
        // The register starts at all ones and is inverted at the end. The signed result keeps the
        // bit pattern, so large values read as negative.
        return static_cast<std::int32_t>(~crc);
    } catch (const Runtime::RuntimeError &) {
        return std::nullopt;
    }
}

