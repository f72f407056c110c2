#pragma once

#include "DevMode.h"
#include "PrinterObject.h"
#include "TruthValue.h"

#include <array>
#include <cstdint>
#include <string>

namespace Platform {
class StdFont;
struct OPENFILENAME;
} // namespace Platform
namespace Runtime {
class ByteArray;
}

// The system's common dialogs behind one object. Each dialog method fills
// the platform's record from its arguments, shows the dialog modally, keeps
// the raw result (and after a failure the extended error code), writes the
// user's choices back into its arguments and returns whether the user
// accepted.
//
// Every argument is the caller's variable. Optional arguments are pointers:
// a null pointer behaves like a local variable holding the default, so it
// is read as the default and what would be written back is dropped.
// Texts are byte strings in the system's code page; NUL is an ordinary
// character in them.
class cCommonDialog
{
public:
    // ---- Shared: status of the last dialog call ----

    // The raw result of the last dialog call that set it.
    std::int32_t APIReturn() const { return LastApiReturn; }
    // The extended error code kept after a failed dialog call.
    std::int32_t ExtendedError() const { return LastExtendedError; }

    // ---- File dialogs ----

    // Defaults: FileTitle empty, FileMustExist true, MultiSelect false,
    // ReadOnly false, HideReadOnly false, Filter "All (*.*)| *.*",
    // FilterIndex 1, InitDir, DlgTitle, DefaultExt empty, Owner -1 (no
    // owner), flags 0. Raises error 6 for a Filter of 32,767 characters or
    // more and error 5 for a Filename or FileTitle longer than 260, before
    // any dialog is shown and before any argument is written.
    Runtime::TruthValue VBGetOpenFileName(std::string &Filename, std::string *FileTitle = nullptr,
        Runtime::TruthValue *FileMustExist = nullptr, Runtime::TruthValue *MultiSelect = nullptr,
        Runtime::TruthValue *ReadOnly = nullptr, Runtime::TruthValue *HideReadOnly = nullptr,
        std::string *Filter = nullptr, std::int32_t *FilterIndex = nullptr,
        std::string *InitDir = nullptr, std::string *DlgTitle = nullptr,
        std::string *DefaultExt = nullptr, std::int32_t *Owner = nullptr,
        std::int32_t *flags = nullptr);

    // Defaults as for the open-file dialog, with OverWritePrompt true; the
    // read-only box is always hidden.
    Runtime::TruthValue VBGetSaveFileName(std::string &Filename, std::string *FileTitle = nullptr,
        Runtime::TruthValue *OverWritePrompt = nullptr, std::string *Filter = nullptr,
        std::int32_t *FilterIndex = nullptr, std::string *InitDir = nullptr,
        std::string *DlgTitle = nullptr, std::string *DefaultExt = nullptr,
        std::int32_t *Owner = nullptr, std::int32_t *flags = nullptr);

    // The display title of a path, or the empty text when the system gives
    // none. Touches neither status field.
    std::string VBGetFileTitle(std::string &sFile);

private:
    // Lets the tests reach the private helpers.
    friend class CommonDialogTestAccess;

    // ---- File dialogs ----

    // The characters of s before its first NUL; all of s without one.
    static std::string TrimAtNull(const std::string &s);
    // Piece `Index` (from 1) of a NUL-separated filter list: a description,
    // the NUL after it, and its pattern.
    static std::string FilterPairAt(const std::string &Filters, std::int32_t Index);
    // What both file dialogs do once their flags are composed: resets the
    // status, fills the record, shows the dialog through ShowDialog and
    // writes the choices back. ReadOnly (the open-file dialog's; null for the
    // other) becomes true when the box came back ticked. A cancel or failure
    // writes CancelledFilterIndex to FilterIndex.
    Runtime::TruthValue RunFileDialog(std::int32_t (*ShowDialog)(Platform::OPENFILENAME &),
        std::uint32_t composedFlags, std::int32_t CancelledFilterIndex, std::string &Filename,
        std::string *FileTitle, Runtime::TruthValue *ReadOnly, std::string *Filter,
        std::int32_t *FilterIndex, std::string *InitDir, std::string *DlgTitle,
        std::string *DefaultExt, std::int32_t *Owner, std::int32_t *flags);

    // ---- Fields ----

    // The custom colours of the colour dialog, kept between its calls.
    std::array<std::int32_t, 16> CustomColorTable {};
    Runtime::TruthValue CustomColorsLoaded = Runtime::False;
    std::int32_t LastApiReturn = 0;
    std::int32_t LastExtendedError = 0;
    // The device mode of the last accepted print dialog (its first 122
    // bytes; the last two keep what they held).
    Platform::DEVMODE LastPrinterDevMode;

public:
    // ---- Colour dialog and custom colours ----

    // Opens the colour dialog on Color. Defaults: AnyColor true, FullOpen
    // false, DisableFullOpen false, Owner -1 (no owner); flags is ignored.
    // Color becomes the chosen colour on acceptance and -1 otherwise. The
    // dialog works on the custom colour table itself, so the user's edits
    // stay for later calls. Resets neither status field: a cancel or an
    // acceptance keeps the extended error of an earlier failed call.
    Runtime::TruthValue VBChooseColor(std::int32_t &Color, Runtime::TruthValue *AnyColor = nullptr,
        Runtime::TruthValue *FullOpen = nullptr, Runtime::TruthValue *DisableFullOpen = nullptr,
        std::int32_t *Owner = nullptr, std::int32_t *flags = nullptr);

    // Custom colour i (0 to 15); -1 for any other index. The first use
    // fills the table from the system colours.
    std::int32_t CustomColor(std::int16_t i);
    // Stores iValue as custom colour i; does nothing for an index outside 0
    // to 15. The first use fills the table from the system colours.
    void setCustomColor(std::int16_t i, std::int32_t iValue);

    // ---- Font dialog ----

    // Opens the font dialog on CurFont. Defaults: PrinterDC -1 (none given),
    // Owner -1 (no owner), Color 0, MinSize 0, MaxSize 0, flags 0. Before
    // the dialog, PrinterDC -1 becomes 0 (or the current printer's context
    // when flags asks for printer fonts) and flags becomes the composed
    // flags; both stay so whatever follows. On acceptance flags, Color and
    // the font's properties take the dialog's choice. A null CurFont raises
    // error 91 after PrinterDC and flags were rewritten, with both status
    // fields 0.
    Runtime::TruthValue VBChooseFont(Platform::StdFont *CurFont, std::int32_t *PrinterDC = nullptr,
        std::int32_t *Owner = nullptr, std::int32_t *Color = nullptr,
        std::int32_t *MinSize = nullptr, std::int32_t *MaxSize = nullptr,
        std::int32_t *flags = nullptr);

private:
    // ---- Colour dialog and custom colours ----

    // Fills the custom colour table from system colours 0 to 15, once.
    void LoadCustomColors();

    // ---- Font dialog ----

    // Pads text in place with NULs to the array's length when it is shorter,
    // then copies as many of its bytes as the array holds into the array.
    static void StringToBytes(Runtime::ByteArray &bytes, std::string &text);
    // One character for every byte of the array, NULs included.
    static std::string BytesToString(Runtime::ByteArray &bytes);

public:
    // ---- Print dialog ----

    // Defaults: PrintRange 0 (all pages), DisablePageNumbers false,
    // FromPage 1, ToPage -1, DisableSelection false, ShowPrintToFile false,
    // DisablePrintToFile true, PrintToFile false, Collate false,
    // PreventWarning false, Owner 0 (handed on unchanged, -1 included),
    // Printer none. hdc, Copies and flags are not read. Raises error 6 for a
    // FromPage or ToPage outside -32768 to 32767 before the dialog opens.
    // Accepted: hdc receives a printer device context that the caller owns
    // (Platform::DeleteDC); PrintRange, FromPage, ToPage, PrintToFile,
    // Copies and Collate receive the choices; the device mode is kept in
    // LastPrinterDevMode and its copies, orientation, paper size and print
    // quality are set on Printer, a refused set being skipped. Cancelled or
    // failed: nothing is written.
    Runtime::TruthValue VBPrintDlg(std::int32_t &hdc, std::int32_t *PrintRange = nullptr,
        Runtime::TruthValue *DisablePageNumbers = nullptr, std::int32_t *FromPage = nullptr,
        std::int32_t *ToPage = nullptr, Runtime::TruthValue *DisableSelection = nullptr,
        std::int16_t *Copies = nullptr, Runtime::TruthValue *ShowPrintToFile = nullptr,
        Runtime::TruthValue *DisablePrintToFile = nullptr,
        Runtime::TruthValue *PrintToFile = nullptr, Runtime::TruthValue *Collate = nullptr,
        Runtime::TruthValue *PreventWarning = nullptr, std::int32_t *Owner = nullptr,
        Platform::PrinterObject *Printer = nullptr, std::int32_t *flags = nullptr);

    // ---- Page-setup dialog ----

    // Margins are in whole inches (Units 0, the default) or whole
    // millimetres (any other Units). Defaults: Owner 0 (handed on
    // unchanged), the four Disable arguments false, every margin 0,
    // Printer none; PaperSize, Orientation, PrintQuality and flags are not
    // read. Raises error 6 before the dialog opens when a margin in the
    // record's unit (thousandths of an inch, hundredths of a millimetre)
    // leaves the 32-bit range. Any non-zero dialog result is acceptance:
    // the margins come back rounded to whole units (halves to even), the
    // paper size, orientation and print quality from the chosen device
    // mode, which is also set on Printer as the print dialog does.
    // LastPrinterDevMode is left alone, and APIReturn and ExtendedError
    // stay 0 whatever happens.
    Runtime::TruthValue VBPageSetupDlg(std::int32_t *Owner = nullptr,
        Runtime::TruthValue *DisableMargins = nullptr,
        Runtime::TruthValue *DisableOrientation = nullptr,
        Runtime::TruthValue *DisablePaper = nullptr, Runtime::TruthValue *DisablePrinter = nullptr,
        std::int32_t *LeftMargin = nullptr, std::int32_t *MinLeftMargin = nullptr,
        std::int32_t *RightMargin = nullptr, std::int32_t *MinRightMargin = nullptr,
        std::int32_t *TopMargin = nullptr, std::int32_t *MinTopMargin = nullptr,
        std::int32_t *BottomMargin = nullptr, std::int32_t *MinBottomMargin = nullptr,
        std::int32_t *PaperSize = nullptr, std::int32_t *Orientation = nullptr,
        std::int32_t *PrintQuality = nullptr, std::int32_t *Units = nullptr,
        Platform::PrinterObject *Printer = nullptr, std::int32_t *flags = nullptr);
};
