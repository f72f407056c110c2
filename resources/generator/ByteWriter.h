#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Assets {

// Collects a file's bytes. Every layout written here (icon, cursor, version
// record) is little-endian, whatever the build machine is.
class ByteWriter
{
public:
    void u8(std::uint8_t value);
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void bytes(const std::vector<std::uint8_t> &data);
    // UTF-16 of plain ASCII text, followed by a NUL code unit.
    void utf16z(std::string_view ascii);
    // Zero bytes up to the next multiple of four.
    void alignTo4();
    void patchU16(std::size_t offset, std::uint16_t value);

    std::size_t size() const { return m_data.size(); }
    const std::vector<std::uint8_t> &data() const { return m_data; }

private:
    std::vector<std::uint8_t> m_data;
};

} // namespace Assets
