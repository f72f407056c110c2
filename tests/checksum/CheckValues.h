#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Inputs with their known CRC-32, from a single byte to a mebibyte (long
// enough for every fast path of the engine).
struct CheckValue
{
    std::string bytes;
    std::uint32_t checksum;
};

inline const std::vector<CheckValue> &checkValues()
{
    static const std::vector<CheckValue> values = {
        {"a", 0xE8B7BE43u},
        {"abc", 0x352441C2u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {std::string(std::size_t(1) << 20, '\x55'), 0x0026D5FBu},
    };
    return values;
}
