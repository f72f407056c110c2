#pragma once

#include "GlobalMemory.h"

#include <cstdint>
#include <functional>

namespace Platform {

// The record the page-setup dialog is driven by. The dialog class fills it
// field by field, and the flags its callers pass refer to these fields by
// these names and meanings; handles are 32-bit values, pointers have the
// native width. Sizes and margins are in thousandths of an inch or
// hundredths of a millimetre, as the unit flag says.
struct PAGESETUPDLG
{
    struct Point
    {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    struct Rect
    {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
    };

    std::uint32_t lStructSize = 0;
    std::int32_t hwndOwner = 0;
    // Out: the chosen settings (a DEVMODE image), owned by the caller.
    Runtime::GlobalHandle hDevMode = 0;
    // Out: the driver, device and output names, owned by the caller.
    Runtime::GlobalHandle hDevNames = 0;
    std::uint32_t Flags = 0;
    // Out: the chosen paper as it lies (wider than high in landscape).
    Point ptPaperSize;
    Rect rtMinMargin;
    Rect rtMargin;
    std::int32_t hInstance = 0;
    std::uint32_t lCustData = 0;
    void *lpfnPageSetupHook = nullptr;
    void *lpfnPagePaintHook = nullptr;
    const char *lpPageSetupTemplateName = nullptr;
    std::int32_t hPageSetupTemplate = 0;
};

// The record's size as the program states it in lStructSize. The entry
// point refuses any other value (CDERR_STRUCTSIZE).
inline constexpr std::uint32_t PageSetupDlgRecordSize = 84;

// Flag bits of the page-setup dialog.
inline constexpr std::uint32_t PSD_MINMARGINS = 0x1;
inline constexpr std::uint32_t PSD_MARGINS = 0x2;
inline constexpr std::uint32_t PSD_INTHOUSANDTHSOFINCHES = 0x4;
inline constexpr std::uint32_t PSD_INHUNDREDTHSOFMILLIMETERS = 0x8;
inline constexpr std::uint32_t PSD_DISABLEMARGINS = 0x10;
inline constexpr std::uint32_t PSD_DISABLEPRINTER = 0x20;
inline constexpr std::uint32_t PSD_DISABLEORIENTATION = 0x100;
inline constexpr std::uint32_t PSD_DISABLEPAPER = 0x200;

// Shows the modal page-setup dialog that the record describes
// (QPageSetupDialog).
//
// In: the owner; the unit (thousandths of an inch or hundredths of a
// millimetre; with neither flag the locale's measuring system decides and
// its flag is added); with PSD_MARGINS the margins shown at first, with
// PSD_MINMARGINS the smallest margins the user may choose; the disable
// flags, which grey out the margins, the orientation and the paper.
// Qt's page-setup dialog has no printer button, so PSD_DISABLEPRINTER has
// nothing to act on. Two opposite minimums too wide or too tall for the
// paper are cut down to whole units that leave some of it between them. OK
// is refused with a message while the paper has no size or the margins the
// user can change leave nothing to print on. Out, when accepted (result 1):
// the chosen margins, the smallest margins allowed (the caller's, or the
// printer's when those are larger), the paper size as it lies, hDevMode and
// hDevNames (new blocks, or the given ones reused). Result 0 when cancelled
// or failed, and then nothing is handed out; CommDlgExtendedError tells
// which.
std::int32_t PageSetupDlgA(PAGESETUPDLG &record);

// Test seam: while a handler is set, PageSetupDlgA calls it, after the same
// start as the real dialog (the record's size and the application checked,
// the extended error cleared), instead of showing the dialog, and returns
// what it returns. An empty function restores the real dialog.
using PageSetupDlgHandler = std::function<std::int32_t(PAGESETUPDLG &)>;
void setPageSetupDlgHandler(PageSetupDlgHandler handler);

} // namespace Platform
