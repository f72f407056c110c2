#include "VersionRecord.h"

#include "ByteWriter.h"

#include <array>
#include <string_view>
#include <utility>

namespace Assets {

namespace {

constexpr std::uint16_t BinaryValue = 0;
constexpr std::uint16_t TextValue = 1;

constexpr std::uint16_t Language = 0x0409; // English (United States)
constexpr std::uint16_t CodePage = 1200; // UTF-16

// In the order file-property viewers list them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> Strings = {{
    {"Comments", "CRC32 Checksum"},
    {"CompanyName", "Veridane Project"},
    {"FileDescription", "CRC32"},
    {"LegalCopyright", "Copyright (C) 2026 Veridane Project"},
    {"LegalTrademarks", "Veridane"},
    {"ProductName", "Veridane"},
    {"FileVersion", "3.00"},
    {"ProductVersion", "3.00"},
    {"InternalName", "Veridane"},
    {"OriginalFilename", "veridane"},
}};

// One block: its header, key and value, then its children, each child
// starting on a 32-bit boundary. The length covers all of it but no padding
// after the last child.
std::vector<std::uint8_t> block(std::string_view key, std::uint16_t type, std::uint16_t valueLength,
    const std::vector<std::uint8_t> &value,
    const std::vector<std::vector<std::uint8_t>> &children = {})
{
    ByteWriter out;
    out.u16(0); // length, known at the end
    out.u16(valueLength);
    out.u16(type);
    out.utf16z(key);
    out.alignTo4();
    out.bytes(value);
    for (const auto &child : children) {
        out.alignTo4();
        out.bytes(child);
    }
    out.patchU16(0, static_cast<std::uint16_t>(out.size()));
    return out.data();
}

std::vector<std::uint8_t> fixedPart()
{
    constexpr std::uint32_t version = 3u << 16; // 3.0, then .0.0 in the low word
    ByteWriter out;
    out.u32(0xFEEF04BD); // signature
    out.u32(0x00010000); // layout version 1.0
    out.u32(version); // file version, high and low words
    out.u32(0);
    out.u32(version); // product version
    out.u32(0);
    out.u32(0); // flags mask
    out.u32(0); // flags
    out.u32(4); // 32-bit Windows
    out.u32(1); // application
    out.u32(0); // subtype
    out.u32(0); // date, high and low words
    out.u32(0);
    return out.data();
}

} // namespace

std::vector<std::uint8_t> encodeVersionRecord()
{
    ByteWriter translation;
    translation.u16(Language);
    translation.u16(CodePage);
    const auto varFileInfo = block("VarFileInfo", TextValue, 0, {},
        {block("Translation", BinaryValue, 4, translation.data())});

    std::vector<std::vector<std::uint8_t>> strings;
    for (const auto &[key, text] : Strings) {
        ByteWriter value;
        value.utf16z(text);
        // Text lengths count UTF-16 code units, the terminating NUL included.
        strings.push_back(
            block(key, TextValue, static_cast<std::uint16_t>(text.size() + 1), value.data()));
    }
    const auto stringFileInfo
        = block("StringFileInfo", TextValue, 0, {}, {block("040904B0", TextValue, 0, {}, strings)});

    const auto fixed = fixedPart();
    return block("VS_VERSION_INFO", BinaryValue, static_cast<std::uint16_t>(fixed.size()), fixed,
        {varFileInfo, stringFileInfo});
}

} // namespace Assets
