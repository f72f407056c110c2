#pragma once

#include "GlobalMemory.h"

#include <cstdint>
#include <functional>

namespace Platform {

// The record the print dialog is driven by. The dialog class fills it field
// by field, and the flags its callers pass refer to these fields by these
// names and meanings; window, device-context, memory and instance handles
// are 32-bit values, pointers have the native width. The page numbers are 16-bit and unsigned: a
// caller's negative page number arrives as 65536 plus the value.
struct PRINTDLG
{
    std::uint32_t lStructSize = 0;
    std::int32_t hwndOwner = 0;
    // Out: the chosen settings (a DEVMODE image), owned by the caller.
    Runtime::GlobalHandle hDevMode = 0;
    // Out: the driver, device and output names, owned by the caller.
    Runtime::GlobalHandle hDevNames = 0;
    // Out, with PD_RETURNDC: a printer device context the caller owns
    // (PrinterDeviceContexts, DeleteDC).
    std::int32_t hDC = 0;
    std::uint32_t Flags = 0;
    std::uint16_t nFromPage = 0;
    std::uint16_t nToPage = 0;
    std::uint16_t nMinPage = 0;
    std::uint16_t nMaxPage = 0;
    std::uint16_t nCopies = 0;
    std::int32_t hInstance = 0;
    std::uint32_t lCustData = 0;
    void *lpfnPrintHook = nullptr;
    void *lpfnSetupHook = nullptr;
    const char *lpPrintTemplateName = nullptr;
    const char *lpSetupTemplateName = nullptr;
    std::int32_t hPrintTemplate = 0;
    std::int32_t hSetupTemplate = 0;
};

// The record's size as the program states it in lStructSize (its packed
// form). The entry point refuses any other value (CDERR_STRUCTSIZE).
inline constexpr std::uint32_t PrintDlgRecordSize = 66;

// Flag bits of the print dialog.
inline constexpr std::uint32_t PD_SELECTION = 0x1;
inline constexpr std::uint32_t PD_PAGENUMS = 0x2;
inline constexpr std::uint32_t PD_NOSELECTION = 0x4;
inline constexpr std::uint32_t PD_NOPAGENUMS = 0x8;
inline constexpr std::uint32_t PD_COLLATE = 0x10;
inline constexpr std::uint32_t PD_PRINTTOFILE = 0x20;
inline constexpr std::uint32_t PD_NOWARNING = 0x80;
inline constexpr std::uint32_t PD_RETURNDC = 0x100;
inline constexpr std::uint32_t PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
inline constexpr std::uint32_t PD_DISABLEPRINTTOFILE = 0x80000;
inline constexpr std::uint32_t PD_HIDEPRINTTOFILE = 0x100000;

// Shows the modal print dialog that the record describes (QPrintDialog).
//
// In: the owner, the flags above, the first and last page (PD_PAGENUMS
// preselects that range, PD_SELECTION the selection; PD_NOPAGENUMS and
// PD_NOSELECTION take those choices away), the lowest and highest page the
// user may enter, collation (PD_COLLATE) and print-to-file (PD_PRINTTOFILE).
// Out, when accepted (result 1): Flags with the chosen range, PD_COLLATE
// and PD_PRINTTOFILE; the pages of a chosen page range; hDevMode and
// hDevNames (new blocks, or the given ones reused); hDC with PD_RETURNDC;
// nCopies (1 with PD_USEDEVMODECOPIESANDCOLLATE, whose copies and collation
// are in the device mode). Result 0 when cancelled or failed, and then
// nothing is handed out; CommDlgExtendedError tells which.
//
// With no printer installed the printer is a PDF file, and the dialog
// always offers it. Unless the caller named a file before, the file is
// "print.pdf" in the user's home folder; the dialog shows it and the user
// may change it.
std::int32_t PrintDlgA(PRINTDLG &record);

// Test seam: while a handler is set, PrintDlgA calls it, after the same
// start as the real dialog (the record's size and the application checked,
// the extended error cleared), instead of showing the dialog, and returns
// what it returns. An empty function restores the real dialog.
using PrintDlgHandler = std::function<std::int32_t(PRINTDLG &)>;
void setPrintDlgHandler(PrintDlgHandler handler);

} // namespace Platform
