#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The byte signatures of packers and compilers, and the search for one of
// them in a file.
//
// Each table entry is "pattern:name": the pattern as lower-case hexadecimal,
// two digits per byte, then the name to report. Rows fill the slots from 1
// on in the order in which they are tried; the entry "Selesai:Selesai" marks
// the end of a table, every other slot is empty.
namespace StringSignature {

inline constexpr std::size_t SlotCount = 101;

inline constexpr std::string_view EndMarker = "Selesai:Selesai";

inline constexpr std::array<std::string_view, SlotCount> PackerSignatures = {
    "",
    "0000004d4557:MEW",
    "555058210c09:UPX",
    "c02e61737061636b00:Aspack",
    "89085045436f6d70616374:PECompact",
    EndMarker,
};

inline constexpr std::array<std::string_view, SlotCount> CompilerSignatures = {
    "",
    "0000004d535642564d36302e444c4c000000:Microsoft Visual Basic",
    // 29 bytes: the last day name stops at the "t" of "Sat", without the
    // zero byte that would complete it in UTF-16LE.
    "5700650064000300540068007500030046007200690003005300610074:Borland Delphi 7",
    "000000004d6963726f736f66742056697375616c20432b2b2052756e74696d65:Microsoft Visual C++",
    EndMarker,
};

// The entry in a slot, or the empty text for an empty slot. Error 9 for a
// slot outside 0 to 100.
std::string GetPackerSignature(std::int16_t Index);
std::string GetCompilerSignature(std::int16_t Index);

// The bytes a hexadecimal text stands for. The text is cut into pieces of two
// characters (the last may have one); each piece gives one byte, the value of
// the hexadecimal digits at its start, or 0 when it starts with anything else
// (a blank, tab or line feed included). Never fails.
std::string HexToString(const std::string &HexText);

// SigName when the bytes of Pattern occur in the file, else the empty text.
// The file is opened under file number 1, which is free again when this
// returns, on every path; run-time errors of the file access rise to the
// caller, and memory that runs out is error 7. Only regular files are read,
// front to back in pieces, exactly the length measured at the open; an empty
// Pattern occurs in any non-empty file.
std::string FindSignature(
    const std::string &FilePath, const std::string &Pattern, const std::string &SigName);

} // namespace StringSignature
