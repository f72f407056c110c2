#pragma once

#include <cstdint>
#include <vector>

namespace Assets {

// The version record that file-property viewers read: a fixed part with the
// numeric versions, the translation list, then one string table. Binary
// layout of a version resource: nested blocks of length, value length, type
// (0 binary, 1 text), a NUL-terminated UTF-16 key, the value and the
// children, each aligned to 32 bits.
std::vector<std::uint8_t> encodeVersionRecord();

} // namespace Assets
