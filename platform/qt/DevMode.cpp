/*
 * Turns a QPrinter's state into the two blocks a print dialog hands back: a DEVMODE byte image and
 * a device-names block, each stored in a movable global memory block. DEVMODE's accessors read and
 * write the image little-endian through bounds-checked at(), and fromPrinter fills it field by
 * field. storeInGlobal reuses the caller's block when it is large enough. handOutPrinterSettings
 * builds both blocks and replaces both caller handles, or clears both and reports
 * CDERR_MEMALLOCFAILURE.
 */
#include "DevMode.h"

#include "CommDlgError.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

// Clamping before narrowing saturates rather than wraps: a copy count of 40000 becomes 32767.
std::int16_t clampToInt16(long long value, long long lowest, long long highest)
{
    return static_cast<std::int16_t>(std::clamp(value, lowest, highest));
}

// Copies the image into the block behind `handle`, which must be locked-able
// and large enough.
bool writeInto(Runtime::GlobalHandle handle, const void *data, std::size_t size)
{
    // The copy happens only between a successful lock and the unlock, so a failed lock writes
    // nothing.
    void *target = Runtime::GlobalLock(handle);
    if (!target)
        return false;
    Runtime::RtlMoveMemory(target, data, size);
    Runtime::GlobalUnlock(handle);
    return true;
}

// A block holding `size` bytes of `data`: the reused one when it is large
// enough, else a new one (and the too small one is freed, as the dialogs
// replace a block they cannot use).
Runtime::GlobalHandle storeInGlobal(const void *data, std::size_t size, Runtime::GlobalHandle reuse)
{
    // A reused block that is too small, or cannot be locked, is freed here. The caller's old
    // handle is then stale, and only the returned handle may be used.
    if (reuse != 0) {
        if (Runtime::GlobalSize(reuse) >= size && writeInto(reuse, data, size))
            return reuse;
        Runtime::GlobalFree(reuse);
    }
    const Runtime::GlobalHandle handle
        = Runtime::GlobalAlloc(Runtime::GMEM_MOVEABLE | Runtime::GMEM_ZEROINIT, size);
    if (handle == 0)
        return 0;
    if (!writeInto(handle, data, size)) {
        Runtime::GlobalFree(handle);
        return 0;
    }
    return handle;
}

// PDF output, or a printer without a name, reports the device as "PDF". Otherwise the printer's
// name is given in the local 8-bit encoding.
QByteArray deviceNameOf(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return QByteArrayLiteral("PDF");
    return printer.printerName().toLocal8Bit();
}

} // namespace

std::int16_t DEVMODE::int16At(std::size_t offset) const
{
    // The low byte comes first: bytes 0x01 then 0x04 read as 0x0401. at() throws past the image's
    // end.
    return static_cast<std::int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

void DEVMODE::setInt16At(std::size_t offset, std::int16_t value)
{
    const auto raw = static_cast<std::uint16_t>(value);
    bytes.at(offset) = static_cast<std::uint8_t>(raw & 0xFF);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(raw >> 8);
}

std::uint32_t DEVMODE::uint32At(std::size_t offset) const
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(bytes.at(offset + i)) << (8 * i);
    return value;
}

void DEVMODE::setUint32At(std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string DEVMODE::nameAt(std::size_t offset) const
{
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto last = first + NameLength;
    // The read stops at the first NUL within NameLength bytes. A field with no NUL comes back at
    // its full NameLength.
    return std::string(first, std::find(first, last, std::uint8_t(0)));
}

void DEVMODE::setNameAt(std::size_t offset, std::string_view name)
{
    // At most NameLength - 1 bytes are copied into a field cleared first, so a NUL always ends the
    // name.
    const std::size_t length = std::min(name.size(), NameLength - 1);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), NameLength, std::uint8_t(0));
    std::memcpy(bytes.data() + offset, name.data(), length);
}

DEVMODE DEVMODE::fromPrinter(const QPrinter &printer)
{
    DEVMODE mode;
    mode.setNameAt(dmDeviceName, deviceNameOf(printer).toStdString());
    mode.setInt16At(dmSpecVersion, 0x0401);
    mode.setInt16At(dmSize, static_cast<std::int16_t>(Size));
    mode.setUint32At(dmFields,
        DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES
            | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE | DM_FORMNAME);

    const QPageLayout layout = printer.pageLayout();
    mode.setInt16At(dmOrientation,
        layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);

    const QPageSize page = layout.pageSize();
    // Qt's paper number is used when it fits a positive int16. Otherwise, for example 0 for a size
    // with no number, DMPAPER_USER is written and the width and length below describe the paper.
    const int paperNumber = page.windowsId();
    mode.setInt16At(dmPaperSize,
        paperNumber > 0 && paperNumber <= 0x7FFF ? static_cast<std::int16_t>(paperNumber)
                                                 : DMPAPER_USER);
    // Tenths of a millimetre, of the paper as it stands upright.
    const QSizeF millimetres = page.size(QPageSize::Millimeter);
    // A4, at 210 by 297 millimetres, gives 2100 and 2970.
    mode.setInt16At(dmPaperWidth, clampToInt16(std::llround(millimetres.width() * 10), 0, 0x7FFF));
    mode.setInt16At(
        dmPaperLength, clampToInt16(std::llround(millimetres.height() * 10), 0, 0x7FFF));
    mode.setInt16At(dmScale, 100);

    mode.setInt16At(dmCopies, clampToInt16(printer.copyCount(), 1, 0x7FFF));
    // One resolution fills both print quality and vertical resolution, at least 1 dot per inch.
    const std::int16_t dotsPerInch = clampToInt16(printer.resolution(), 1, 0x7FFF);
    mode.setInt16At(dmPrintQuality, dotsPerInch);
    mode.setInt16At(dmYResolution, dotsPerInch);
    mode.setInt16At(
        dmColor, printer.colorMode() == QPrinter::Color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME);
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        mode.setInt16At(dmDuplex, DMDUP_SIMPLEX);
        break;
    case QPrinter::DuplexShortSide:
        mode.setInt16At(dmDuplex, DMDUP_HORIZONTAL);
        break;
    case QPrinter::DuplexLongSide:
    // Automatic duplex is reported as long-edge.
    case QPrinter::DuplexAuto:
        mode.setInt16At(dmDuplex, DMDUP_VERTICAL);
        break;
    }
    mode.setInt16At(dmCollate, printer.collateCopies() ? DMCOLLATE_TRUE : DMCOLLATE_FALSE);
    mode.setNameAt(dmFormName, page.name().toLocal8Bit().toStdString());
    return mode;
}

Runtime::GlobalHandle DEVMODE::toGlobal(Runtime::GlobalHandle reuse) const
{
    return storeInGlobal(bytes.data(), bytes.size(), reuse);
}

Runtime::GlobalHandle devNamesFor(const QPrinter &printer, Runtime::GlobalHandle reuse)
{
    // Output to a file gives driver "PDF" and the file name as the output. A printer gives driver
    // "CUPS" and its device name as the output.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QByteArray driver = toFile ? QByteArrayLiteral("PDF") : QByteArrayLiteral("CUPS");
    const QByteArray device = deviceNameOf(printer);
    const QByteArray output = toFile ? printer.outputFileName().toLocal8Bit() : device;

    // Offsets are 16-bit: names that do not fit are cut, never wrapped.
    constexpr std::size_t HeaderSize = 8;
    // The header holds three 16-bit offsets and wDefault. With each name capped at 0x3FFF bytes,
    // the last offset is at most 8 + 2 * 0x4000 = 0x8008, which fits.
    constexpr std::size_t MaxName = 0x3FFF;
    const QByteArray names[] = {driver.left(MaxName), device.left(MaxName), output.left(MaxName)};
    std::string block(HeaderSize, '\0');
    std::uint16_t offsets[3];
    for (int i = 0; i < 3; ++i) {
        // Each name starts where the block ends before it is appended. "CUPS" sits at 8, so the
        // device name starts at 13.
        offsets[i] = static_cast<std::uint16_t>(block.size());
        block.append(names[i].constData(), static_cast<std::size_t>(names[i].size()));
        block.push_back('\0');
    }
    for (int i = 0; i < 3; ++i) {
        // Offsets go low byte first into header bytes 0 to 5. Bytes 6 and 7 stay zero from the
        // block's initial fill.
        block[std::size_t(2 * i)] = static_cast<char>(offsets[i] & 0xFF);
        block[std::size_t(2 * i + 1)] = static_cast<char>(offsets[i] >> 8);
    }
    // wDefault stays 0: the dialogs never claim the system's default printer.
    return storeInGlobal(block.data(), block.size(), reuse);
}

bool handOutPrinterSettings(
    const QPrinter &printer, Runtime::GlobalHandle &hDevMode, Runtime::GlobalHandle &hDevNames)
{
    const Runtime::GlobalHandle devMode = DEVMODE::fromPrinter(printer).toGlobal(hDevMode);
    const Runtime::GlobalHandle devNames = devNamesFor(printer, hDevNames);
    // If either block is missing, neither is handed out. Both handles are zeroed because
    // storeInGlobal may already have freed the caller's old blocks.
    if (devMode == 0 || devNames == 0) {
        Runtime::GlobalFree(devMode);
        Runtime::GlobalFree(devNames);
        hDevMode = 0;
        hDevNames = 0;
        setCommDlgExtendedError(CDERR_MEMALLOCFAILURE);
        return false;
    }
    hDevMode = devMode;
    hDevNames = devNames;
    return true;
}

} // namespace Platform
