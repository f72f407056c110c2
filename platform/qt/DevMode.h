#pragma once

#include "GlobalMemory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QPrinter;

namespace Platform {

// The device mode: a printer's settings as the print and page-setup dialogs
// hand them back, in the 124-byte ANSI image the program reads. Numbers are
// little-endian; the two texts are 32-byte, NUL-terminated fields in the
// system's code page. The image is plain bytes, so a caller may copy any
// part of it.
struct DEVMODE
{
    static constexpr std::size_t Size = 124;

    // Byte offsets of the fields. Widths: the two names 32 bytes, dmFields,
    // dmBitsPerPel, dmPelsWidth, dmPelsHeight, dmDisplayFlags and
    // dmDisplayFrequency 32 bits, everything else 16 bits.
    enum Field : std::size_t {
        dmDeviceName = 0,
        dmSpecVersion = 32,
        dmDriverVersion = 34,
        dmSize = 36,
        dmDriverExtra = 38,
        dmFields = 40,
        dmOrientation = 44,
        dmPaperSize = 46,
        dmPaperLength = 48,
        dmPaperWidth = 50,
        dmScale = 52,
        dmCopies = 54,
        dmDefaultSource = 56,
        dmPrintQuality = 58,
        dmColor = 60,
        dmDuplex = 62,
        dmYResolution = 64,
        dmTTOption = 66,
        dmCollate = 68,
        dmFormName = 70,
        dmLogPixels = 102,
        dmBitsPerPel = 104,
        dmPelsWidth = 108,
        dmPelsHeight = 112,
        dmDisplayFlags = 116,
        dmDisplayFrequency = 120,
    };
    static constexpr std::size_t NameLength = 32;

    std::array<std::uint8_t, Size> bytes {};

    std::int16_t int16At(std::size_t offset) const;
    void setInt16At(std::size_t offset, std::int16_t value);
    std::uint32_t uint32At(std::size_t offset) const;
    void setUint32At(std::size_t offset, std::uint32_t value);
    // One of the two names, up to its first NUL.
    std::string nameAt(std::size_t offset) const;
    // Stores a name, cut to 31 bytes so that a NUL always ends it.
    void setNameAt(std::size_t offset, std::string_view name);

    // The image of a printer's current settings: orientation, paper (the
    // platform's paper number, and its size in tenths of a millimetre),
    // copies, resolution as print quality in dots per inch, colour, duplex,
    // collation and the paper's name.
    static DEVMODE fromPrinter(const QPrinter &printer);

    // Puts the image into global memory: into `reuse` when that block holds
    // at least Size bytes, else into a new block. Returns the block's handle,
    // or 0 when no memory could be had.
    Runtime::GlobalHandle toGlobal(Runtime::GlobalHandle reuse = 0) const;
};

// Bits of dmFields: which fields the image fills.
inline constexpr std::uint32_t DM_ORIENTATION = 0x1;
inline constexpr std::uint32_t DM_PAPERSIZE = 0x2;
inline constexpr std::uint32_t DM_PAPERLENGTH = 0x4;
inline constexpr std::uint32_t DM_PAPERWIDTH = 0x8;
inline constexpr std::uint32_t DM_SCALE = 0x10;
inline constexpr std::uint32_t DM_COPIES = 0x100;
inline constexpr std::uint32_t DM_PRINTQUALITY = 0x400;
inline constexpr std::uint32_t DM_COLOR = 0x800;
inline constexpr std::uint32_t DM_DUPLEX = 0x1000;
inline constexpr std::uint32_t DM_YRESOLUTION = 0x2000;
inline constexpr std::uint32_t DM_COLLATE = 0x8000;
inline constexpr std::uint32_t DM_FORMNAME = 0x10000;

// Values of the fields.
inline constexpr std::int16_t DMORIENT_PORTRAIT = 1;
inline constexpr std::int16_t DMORIENT_LANDSCAPE = 2;
// A paper without a platform number; its size is in dmPaperLength/Width.
inline constexpr std::int16_t DMPAPER_USER = 256;
// Print quality as a code instead of dots per inch.
inline constexpr std::int16_t DMRES_DRAFT = -1;
inline constexpr std::int16_t DMRES_LOW = -2;
inline constexpr std::int16_t DMRES_MEDIUM = -3;
inline constexpr std::int16_t DMRES_HIGH = -4;
inline constexpr std::int16_t DMCOLOR_MONOCHROME = 1;
inline constexpr std::int16_t DMCOLOR_COLOR = 2;
inline constexpr std::int16_t DMDUP_SIMPLEX = 1;
inline constexpr std::int16_t DMDUP_VERTICAL = 2;
inline constexpr std::int16_t DMDUP_HORIZONTAL = 3;
inline constexpr std::int16_t DMCOLLATE_FALSE = 0;
inline constexpr std::int16_t DMCOLLATE_TRUE = 1;

// The names that go with a device mode (driver, device, output port) in
// global memory: four 16-bit offsets (from the block's start) to the three
// NUL-terminated names and a "default printer" word, then the names. For a
// printer that writes a PDF file the output port is the file's path.
// Returns 0 when no memory could be had.
Runtime::GlobalHandle devNamesFor(const QPrinter &printer, Runtime::GlobalHandle reuse = 0);

// Hands a printer's settings out as the print and page-setup dialogs do: its
// device mode into hDevMode and its names into hDevNames, each reusing the
// block its handle holds when that is large enough. When memory runs out,
// what was made is freed, both handles become 0, and false comes back with
// CDERR_MEMALLOCFAILURE as the extended error.
bool handOutPrinterSettings(
    const QPrinter &printer, Runtime::GlobalHandle &hDevMode, Runtime::GlobalHandle &hDevNames);

} // namespace Platform
