/*
 * Appends little-endian values by shifting, so host byte order never matters; wider writes are
 * built from narrower ones.
 */
#include "ByteWriter.h"

namespace Assets {

void ByteWriter::u8(std::uint8_t value)
{
    m_data.push_back(value);
}

void ByteWriter::u16(std::uint16_t value)
{
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::u32(std::uint32_t value)
{
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::bytes(const std::vector<std::uint8_t> &data)
{
    m_data.insert(m_data.end(), data.begin(), data.end());
}

void ByteWriter::utf16z(std::string_view ascii)
{
    // Casting through uint8_t keeps a negative char from sign-extending into the high byte.
    for (char c : ascii)
        u16(static_cast<std::uint8_t>(c));
    u16(0);
}

void ByteWriter::alignTo4()
{
    while (m_data.size() % 4 != 0)
        u8(0);
}

void ByteWriter::patchU16(std::size_t offset, std::uint16_t value)
{
    // at() throws std::out_of_range, so only bytes already written can be patched.
    m_data.at(offset) = static_cast<std::uint8_t>(value);
    m_data.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

} // namespace Assets
