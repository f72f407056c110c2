#include "cCommonDialog.h"

#include "ByteArray.h"
#include "ChooseColor.h"
#include "ChooseFont.h"
#include "CommDlgError.h"
#include "Currency.h"
#include "FileDialogs.h"
#include "GlobalMemory.h"
#include "PageSetupDlg.h"
#include "PrintDlg.h"
#include "PrinterContext.h"
#include "Rounding.h"
#include "RuntimeError.h"
#include "ScreenMetrics.h"
#include "StdFont.h"
#include "SystemColors.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

// ---- Shared helpers ----

// An omitted argument reads as its default ...
template<typename T> T argumentOr(const T *argument, const std::type_identity_t<T> &fallback)
{
    return argument ? *argument : fallback;
}

// ... and what would be written back into it is dropped.
template<typename T> void writeArgument(T *argument, const std::type_identity_t<T> &value)
{
    if (argument)
        *argument = value;
}

// ---- File dialogs ----

constexpr std::size_t FileBufferLength = 260;
// A filter list's length is a 16-bit signed count: from 32,767 characters
// on, the call raises Overflow before any dialog is shown.
constexpr std::size_t FilterCounterLimit = 32767;
constexpr std::uint32_t CallerFlagsMask = 0xFFFFFF9F; // no hook, no template
const std::string DefaultFilter = "All (*.*)| *.*";

// What the file dialogs' record points to; it lives for one call.
struct FileRecordStorage
{
    std::string filterList;
    std::string file;
    std::string fileTitle;
    std::string initialDir;
    std::string title;
    std::string defaultExt;
    Platform::OPENFILENAME record;
};

// The text followed by NULs up to the buffer's length; a longer text is an
// invalid argument.
std::string paddedBuffer(const std::string &text)
{
    if (text.size() > FileBufferLength)
        Runtime::raiseError(Runtime::InvalidProcedureCall, "text longer than its buffer");
    std::string buffer = text;
    buffer.resize(FileBufferLength, '\0');
    return buffer;
}

// Fills the record of both file dialogs. The order is what callers see when
// several arguments are bad: a filter that is too long raises its Overflow
// before a file name that is too long raises Invalid procedure call.
void fillFileDialogRecord(FileRecordStorage &call, std::uint32_t composedFlags,
    const std::string &Filename, const std::string &FileTitle, const std::string &Filter,
    std::int32_t FilterIndex, const std::string &InitDir, const std::string &DlgTitle,
    const std::string &DefaultExt, std::int32_t Owner)
{
    Platform::OPENFILENAME &ofn = call.record;
    ofn.Flags = composedFlags;
    ofn.lStructSize = Platform::OpenFileNameRecordSize;
    ofn.hwndOwner = Owner == -1 ? 0 : Owner;
    call.initialDir = InitDir;
    call.title = DlgTitle;
    call.defaultExt = DefaultExt;
    ofn.lpstrInitialDir = call.initialDir.empty() ? nullptr : call.initialDir.c_str();
    ofn.lpstrDefExt = call.defaultExt.empty() ? nullptr : call.defaultExt.c_str();
    ofn.lpstrTitle = call.title.empty() ? nullptr : call.title.c_str();

    if (Filter.size() >= FilterCounterLimit)
        Runtime::raiseError(Runtime::Overflow, "filter text too long");
    call.filterList.reserve(Filter.size() + 2);
    for (const char c : Filter)
        call.filterList.push_back(c == '|' || c == ':' ? '\0' : c);
    call.filterList.append(2, '\0');
    ofn.lpstrFilter = call.filterList.c_str();

    ofn.nFilterIndex = static_cast<std::uint32_t>(FilterIndex);

    call.file = paddedBuffer(Filename);
    ofn.lpstrFile = call.file.data();
    ofn.nMaxFile = FileBufferLength;
    call.fileTitle = paddedBuffer(FileTitle);
    ofn.lpstrFileTitle = call.fileTitle.data();
    ofn.nMaxFileTitle = FileBufferLength;
}

} // namespace

// ---- File dialogs ----

Runtime::TruthValue cCommonDialog::VBGetOpenFileName(std::string &Filename, std::string *FileTitle,
    Runtime::TruthValue *FileMustExist, Runtime::TruthValue *MultiSelect,
    Runtime::TruthValue *ReadOnly, Runtime::TruthValue *HideReadOnly, std::string *Filter,
    std::int32_t *FilterIndex, std::string *InitDir, std::string *DlgTitle, std::string *DefaultExt,
    std::int32_t *Owner, std::int32_t *flags)
{
    std::uint32_t composed = 0;
    if (argumentOr(FileMustExist, Runtime::True))
        composed |= Platform::OFN_FILEMUSTEXIST;
    if (argumentOr(MultiSelect, Runtime::False))
        composed |= Platform::OFN_ALLOWMULTISELECT;
    if (argumentOr(ReadOnly, Runtime::False))
        composed |= Platform::OFN_READONLY;
    if (argumentOr(HideReadOnly, Runtime::False))
        composed |= Platform::OFN_HIDEREADONLY;
    composed |= static_cast<std::uint32_t>(argumentOr(flags, 0)) & CallerFlagsMask;

    return RunFileDialog(Platform::GetOpenFileNameA, composed, -1, Filename, FileTitle, ReadOnly,
        Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, flags);
}

Runtime::TruthValue cCommonDialog::VBGetSaveFileName(std::string &Filename, std::string *FileTitle,
    Runtime::TruthValue *OverWritePrompt, std::string *Filter, std::int32_t *FilterIndex,
    std::string *InitDir, std::string *DlgTitle, std::string *DefaultExt, std::int32_t *Owner,
    std::int32_t *flags)
{
    std::uint32_t composed = 0;
    if (argumentOr(OverWritePrompt, Runtime::True))
        composed |= Platform::OFN_OVERWRITEPROMPT;
    composed |= static_cast<std::uint32_t>(argumentOr(flags, 0)) & CallerFlagsMask;
    composed |= Platform::OFN_HIDEREADONLY;

    return RunFileDialog(Platform::GetSaveFileNameA, composed, 0, Filename, FileTitle, nullptr,
        Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, flags);
}

Runtime::TruthValue cCommonDialog::RunFileDialog(
    std::int32_t (*ShowDialog)(Platform::OPENFILENAME &), std::uint32_t composedFlags,
    std::int32_t CancelledFilterIndex, std::string &Filename, std::string *FileTitle,
    Runtime::TruthValue *ReadOnly, std::string *Filter, std::int32_t *FilterIndex,
    std::string *InitDir, std::string *DlgTitle, std::string *DefaultExt, std::int32_t *Owner,
    std::int32_t *flags)
{
    LastApiReturn = 0;
    LastExtendedError = 0;

    FileRecordStorage call;
    fillFileDialogRecord(call, composedFlags, Filename, argumentOr(FileTitle, std::string()),
        argumentOr(Filter, DefaultFilter), argumentOr(FilterIndex, 1),
        argumentOr(InitDir, std::string()), argumentOr(DlgTitle, std::string()),
        argumentOr(DefaultExt, std::string()), argumentOr(Owner, -1));

    LastApiReturn = ShowDialog(call.record);

    if (LastApiReturn == 1) {
        const Platform::OPENFILENAME &ofn = call.record;
        Filename = TrimAtNull(call.file);
        writeArgument(FileTitle, TrimAtNull(call.fileTitle));
        writeArgument(flags, static_cast<std::int32_t>(ofn.Flags));
        writeArgument(FilterIndex, static_cast<std::int32_t>(ofn.nFilterIndex));
        writeArgument(
            Filter, FilterPairAt(call.filterList, static_cast<std::int32_t>(ofn.nFilterIndex)));
        if (ofn.Flags & Platform::OFN_READONLY)
            writeArgument(ReadOnly, Runtime::True);
        return Runtime::True;
    }

    if (LastApiReturn != 0)
        LastExtendedError = static_cast<std::int32_t>(Platform::CommDlgExtendedError());
    Filename.clear();
    writeArgument(FileTitle, std::string());
    writeArgument(flags, 0);
    writeArgument(FilterIndex, CancelledFilterIndex);
    writeArgument(Filter, std::string());
    return Runtime::False;
}

std::string cCommonDialog::VBGetFileTitle(std::string &sFile)
{
    std::string buffer(FileBufferLength, '\0');
    if (Platform::GetFileTitleA(sFile.c_str(), buffer.data(), FileBufferLength) != 0)
        return {};
    return TrimAtNull(buffer);
}

std::string cCommonDialog::TrimAtNull(const std::string &s)
{
    return s.substr(0, s.find('\0'));
}

// Piece k is found by walking k - 1 pieces forward. An Index below 1 names
// no piece, and neither does one past the last piece (the one that runs to
// the end of the list): both give the empty text, so the walk always ends.
std::string cCommonDialog::FilterPairAt(const std::string &Filters, std::int32_t Index)
{
    if (Filters.empty() || Index < 1)
        return {};
    std::size_t p = 0;
    for (;;) {
        const std::size_t m = Filters.find('\0', p);
        if (m == std::string::npos)
            return {};
        const std::size_t e = Filters.find('\0', m + 1);
        if (Index == 1)
            return Filters.substr(p, e == std::string::npos ? std::string::npos : e - p);
        if (e == std::string::npos)
            return {};
        --Index;
        p = e + 1;
    }
}

// ---- Colour dialog and custom colours ----

namespace {

// No hook and no template, whatever was asked for.
constexpr std::uint32_t ChooseColorMask = 0xFFFFFFCF;

bool isCustomColorIndex(std::int16_t i)
{
    return i >= 0 && i < Platform::CustomColorCount;
}

} // namespace

Runtime::TruthValue cCommonDialog::VBChooseColor(std::int32_t &Color, Runtime::TruthValue *AnyColor,
    Runtime::TruthValue *FullOpen, Runtime::TruthValue *DisableFullOpen, std::int32_t *Owner,
    std::int32_t *flags)
{
    // The caller's flags take no part: the composition below is the whole.
    (void)flags;

    Platform::CHOOSECOLOR record;
    record.lStructSize = Platform::ChooseColorRecordSize;
    const std::int32_t owner = argumentOr(Owner, -1);
    if (owner != -1)
        record.hwndOwner = owner;
    record.rgbResult = static_cast<std::uint32_t>(Color);

    std::uint32_t composed = Platform::CC_RGBINIT;
    composed
        |= argumentOr(AnyColor, Runtime::True) ? Platform::CC_ANYCOLOR : Platform::CC_SOLIDCOLOR;
    if (argumentOr(FullOpen, Runtime::False))
        composed |= Platform::CC_FULLOPEN;
    if (argumentOr(DisableFullOpen, Runtime::False))
        composed |= Platform::CC_PREVENTFULLOPEN;
    record.Flags = composed & ChooseColorMask;

    if (!CustomColorsLoaded)
        LoadCustomColors();
    // The table itself, not a copy: the dialog's edits land in it.
    record.lpCustColors = CustomColorTable.data();

    LastApiReturn = Platform::ChooseColorA(record);
    if (LastApiReturn == 1) {
        Color = static_cast<std::int32_t>(record.rgbResult);
        return Runtime::True;
    }
    if (LastApiReturn != 0)
        LastExtendedError = static_cast<std::int32_t>(Platform::CommDlgExtendedError());
    Color = -1;
    return Runtime::False;
}

std::int32_t cCommonDialog::CustomColor(std::int16_t i)
{
    if (!CustomColorsLoaded)
        LoadCustomColors();
    if (!isCustomColorIndex(i))
        return -1;
    return CustomColorTable[static_cast<std::size_t>(i)];
}

void cCommonDialog::setCustomColor(std::int16_t i, std::int32_t iValue)
{
    if (!CustomColorsLoaded)
        LoadCustomColors();
    if (!isCustomColorIndex(i))
        return;
    CustomColorTable[static_cast<std::size_t>(i)] = iValue;
}

void cCommonDialog::LoadCustomColors()
{
    for (std::size_t i = 0; i < CustomColorTable.size(); ++i)
        CustomColorTable[i]
            = static_cast<std::int32_t>(Platform::GetSysColor(static_cast<std::int32_t>(i)));
    CustomColorsLoaded = Runtime::True;
}

// ---- Font dialog ----

namespace {

// Hook, template and apply are taken out of the caller's bits.
constexpr std::uint32_t ChooseFontCallerMask = 0xFFFFFDE7;

// The face-name field's bytes, as wide as the class lays the field out.
constexpr std::int32_t FaceNameUpperBound
    = static_cast<std::int32_t>(Platform::FaceNameFieldBytes) - 1;

std::uint8_t styleByte(Runtime::TruthValue value)
{
    return value != 0 ? 255 : 0;
}

} // namespace

Runtime::TruthValue cCommonDialog::VBChooseFont(Platform::StdFont *CurFont, std::int32_t *PrinterDC,
    std::int32_t *Owner, std::int32_t *Color, std::int32_t *MinSize, std::int32_t *MaxSize,
    std::int32_t *flags)
{
    Platform::LOGFONT logFont;
    Platform::CHOOSEFONT record;
    LastApiReturn = 0;
    LastExtendedError = 0;

    // PrinterDC and flags are rewritten in the caller's variables before the
    // dialog, and stay rewritten whatever happens next; an omitted one is a
    // local holding its default.
    std::int32_t omittedPrinterDC = -1;
    std::int32_t omittedFlags = 0;
    std::int32_t &printerDC = PrinterDC ? *PrinterDC : omittedPrinterDC;
    std::int32_t &fontFlags = flags ? *flags : omittedFlags;
    const std::int32_t owner = argumentOr(Owner, -1);
    const std::int32_t color = argumentOr(Color, 0);
    const std::int32_t minSize = argumentOr(MinSize, 0);
    const std::int32_t maxSize = argumentOr(MaxSize, 0);
    const auto addFlag = [&fontFlags](std::uint32_t bit) {
        fontFlags = static_cast<std::int32_t>(static_cast<std::uint32_t>(fontFlags) | bit);
    };
    const auto holdsFlag = [&fontFlags](std::uint32_t bit) {
        return (static_cast<std::uint32_t>(fontFlags) & bit) != 0;
    };

    if (printerDC == -1) {
        printerDC = 0;
        if (holdsFlag(Platform::CF_PRINTERFONTS))
            printerDC = Platform::currentPrinterDC();
    } else {
        addFlag(Platform::CF_PRINTERFONTS);
    }

    if (!holdsFlag(Platform::CF_PRINTERFONTS))
        addFlag(Platform::CF_SCREENFONTS);
    if (color != 0)
        addFlag(Platform::CF_EFFECTS);
    if (minSize != 0)
        addFlag(Platform::CF_LIMITSIZE);
    if (maxSize != 0)
        addFlag(Platform::CF_LIMITSIZE);
    fontFlags
        = static_cast<std::int32_t>((static_cast<std::uint32_t>(fontFlags) & ChooseFontCallerMask)
            | Platform::CF_INITTOLOGFONTSTRUCT);

    const double twipsPerPixel = Platform::twipsPerPixelY();

    if (!CurFont)
        Runtime::raiseError(Runtime::ObjectVariableNotSet, "no font object");
    logFont.lfHeight = Runtime::toLong(-(CurFont->Size().toDouble() * (20.0 / twipsPerPixel)));
    logFont.lfWeight = CurFont->Weight();
    logFont.lfItalic = styleByte(CurFont->Italic());
    logFont.lfUnderline = styleByte(CurFont->Underline());
    logFont.lfStrikeOut = styleByte(CurFont->Strikethrough());

    Runtime::ByteArray faceName(0, FaceNameUpperBound);
    std::string name = CurFont->Name();
    StringToBytes(faceName, name);
    std::copy(faceName.bytes().begin(), faceName.bytes().end(), logFont.lfFaceName.begin());

    record.lStructSize = Platform::ChooseFontRecordSize;
    if (owner != -1)
        record.hwndOwner = owner;
    record.hDC = printerDC;
    record.lpLogFont = &logFont;
    record.iPointSize = CurFont->Size().timesRoundedToLong(10);
    record.Flags = static_cast<std::uint32_t>(fontFlags);
    record.rgbColors = static_cast<std::uint32_t>(color);
    record.nSizeMin = minSize;
    record.nSizeMax = maxSize;

    LastApiReturn = Platform::ChooseFontA(record);
    if (LastApiReturn == 0)
        return Runtime::False;
    if (LastApiReturn != 1) {
        LastExtendedError = static_cast<std::int32_t>(Platform::CommDlgExtendedError());
        return Runtime::False;
    }

    fontFlags = static_cast<std::int32_t>(record.Flags);
    writeArgument(Color, static_cast<std::int32_t>(record.rgbColors));
    CurFont->setBold(static_cast<Runtime::TruthValue>(record.nFontType & Platform::BOLD_FONTTYPE));
    CurFont->setItalic(logFont.lfItalic);
    CurFont->setStrikethrough(logFont.lfStrikeOut);
    CurFont->setUnderline(logFont.lfUnderline);
    CurFont->setWeight(Runtime::toInteger(logFont.lfWeight));
    CurFont->setSize(Runtime::Currency::fromDouble(record.iPointSize / 10.0));
    std::copy(logFont.lfFaceName.begin(), logFont.lfFaceName.end(), faceName.bytes().begin());
    CurFont->setName(TrimAtNull(BytesToString(faceName)));
    return Runtime::True;
}

// Texts in this system are already byte strings in the system's code page,
// the same bytes the face-name field holds, so converting them on the way in
// and out is the identity: a face name comes back from the dialog byte for
// byte.
void cCommonDialog::StringToBytes(Runtime::ByteArray &bytes, std::string &text)
{
    if (text.size() < bytes.size())
        text.resize(bytes.size(), '\0');
    const std::size_t count = std::min(text.size(), bytes.size());
    std::copy_n(text.begin(), count, bytes.bytes().begin());
}

std::string cCommonDialog::BytesToString(Runtime::ByteArray &bytes)
{
    return std::string(bytes.bytes().begin(), bytes.bytes().end());
}

// ---- Print and page-setup dialogs: shared helpers ----

namespace {

// The class keeps the device mode's first 122 bytes, every field up to the
// low half of dmDisplayFrequency: the fields its printer properties are read
// from, and all that LastPrinterDevMode promises.
constexpr std::size_t DevModeCopyLength = 122;

// The dialogs hand out their settings in global memory that the caller owns.
// Nothing of it is kept once the device mode is copied, so it is freed on
// every way out of the method, also when a dialog left it after a cancel.
class DialogMemoryRelease
{
public:
    DialogMemoryRelease(Runtime::GlobalHandle &devMode, Runtime::GlobalHandle &devNames)
        : m_devMode(devMode)
        , m_devNames(devNames)
    {
    }
    ~DialogMemoryRelease()
    {
        if (m_devMode != 0)
            Runtime::GlobalFree(m_devMode);
        if (m_devNames != 0)
            Runtime::GlobalFree(m_devNames);
    }
    DialogMemoryRelease(const DialogMemoryRelease &) = delete;
    DialogMemoryRelease &operator=(const DialogMemoryRelease &) = delete;

private:
    Runtime::GlobalHandle &m_devMode;
    Runtime::GlobalHandle &m_devNames;
};

// Copies the first 122 bytes of the device mode over `target`, leaving the
// rest of `target` as it was. False, with `target` untouched, when the
// dialog handed out no memory, memory that cannot be locked, or a block too
// small to hold those bytes.
bool copyDevMode(Runtime::GlobalHandle devMode, Platform::DEVMODE &target)
{
    const void *source = Runtime::GlobalLock(devMode);
    if (!source)
        return false;
    const bool complete = Runtime::GlobalSize(devMode) >= DevModeCopyLength;
    if (complete)
        Runtime::RtlMoveMemory(target.bytes.data(), source, DevModeCopyLength);
    Runtime::GlobalUnlock(devMode);
    return complete;
}

// The printer property sets, in their order. Each set that fails, by
// refusing or by throwing, is skipped and the next one still runs.
void setPrinterProperties(
    Platform::PrinterObject *Printer, const Platform::DEVMODE &mode, std::int16_t copies)
{
    if (!Printer)
        return;
    const std::pair<const char *, std::int16_t> sets[] = {
        {"Copies", copies},
        {"Orientation", mode.int16At(Platform::DEVMODE::dmOrientation)},
        {"PaperSize", mode.int16At(Platform::DEVMODE::dmPaperSize)},
        {"PrintQuality", mode.int16At(Platform::DEVMODE::dmPrintQuality)},
    };
    for (const auto &[name, value] : sets) {
        try {
            Printer->setProperty(name, value);
        } catch (...) {
            // Skipped like every failing set: the printer keeps what it had.
        }
    }
}

// The dialogs' raw result is read as a signed 16-bit value.
std::int16_t lowWordOf(std::int32_t result)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(result & 0xFFFF));
}

} // namespace

// ---- Print dialog ----

namespace {

constexpr std::uint16_t PrintFirstPage = 1;
constexpr std::uint16_t PrintLastPage = 65535;

// A page number as the record's 16-bit field holds it; a number outside the
// signed 16-bit range overflows. A negative one reaches the dialog as 65536
// plus the value.
std::uint16_t toPageField(std::int32_t page)
{
    return static_cast<std::uint16_t>(Runtime::toInteger(page));
}

} // namespace

Runtime::TruthValue cCommonDialog::VBPrintDlg(std::int32_t &hdc, std::int32_t *PrintRange,
    Runtime::TruthValue *DisablePageNumbers, std::int32_t *FromPage, std::int32_t *ToPage,
    Runtime::TruthValue *DisableSelection, std::int16_t *Copies,
    Runtime::TruthValue *ShowPrintToFile, Runtime::TruthValue *DisablePrintToFile,
    Runtime::TruthValue *PrintToFile, Runtime::TruthValue *Collate,
    Runtime::TruthValue *PreventWarning, std::int32_t *Owner, Platform::PrinterObject *Printer,
    std::int32_t * /*flags: not read, not written*/)
{
    LastApiReturn = 0;
    LastExtendedError = 0;

    std::uint32_t composed = 0;
    if (argumentOr(DisablePageNumbers, Runtime::False))
        composed |= Platform::PD_NOPAGENUMS;
    if (argumentOr(DisablePrintToFile, Runtime::True))
        composed |= Platform::PD_DISABLEPRINTTOFILE;
    if (argumentOr(DisableSelection, Runtime::False))
        composed |= Platform::PD_NOSELECTION;
    if (argumentOr(PrintToFile, Runtime::False))
        composed |= Platform::PD_PRINTTOFILE;
    if (!argumentOr(ShowPrintToFile, Runtime::False))
        composed |= Platform::PD_HIDEPRINTTOFILE;
    if (argumentOr(PreventWarning, Runtime::False))
        composed |= Platform::PD_NOWARNING;
    if (argumentOr(Collate, Runtime::False))
        composed |= Platform::PD_COLLATE;
    composed |= Platform::PD_USEDEVMODECOPIESANDCOLLATE | Platform::PD_RETURNDC;
    const std::int32_t range = argumentOr(PrintRange, 0);
    if (range == 1)
        composed |= Platform::PD_PAGENUMS;
    else if (range == 2)
        composed |= Platform::PD_SELECTION;

    Platform::PRINTDLG record;
    record.lStructSize = Platform::PrintDlgRecordSize;
    record.hwndOwner = argumentOr(Owner, 0);
    record.Flags = composed;
    record.nFromPage = toPageField(argumentOr(FromPage, 1));
    record.nToPage = toPageField(argumentOr(ToPage, -1));
    record.nMinPage = PrintFirstPage;
    record.nMaxPage = PrintLastPage;

    const DialogMemoryRelease release(record.hDevMode, record.hDevNames);
    LastApiReturn = lowWordOf(Platform::PrintDlgA(record));
    if (LastApiReturn == 0)
        return Runtime::False;
    if (LastApiReturn != 1) {
        LastExtendedError = static_cast<std::int32_t>(Platform::CommDlgExtendedError());
        return Runtime::False;
    }

    hdc = record.hDC;
    std::int32_t chosenRange = 0;
    if (record.Flags & Platform::PD_PAGENUMS)
        chosenRange = 1;
    else if (record.Flags & Platform::PD_SELECTION)
        chosenRange = 2;
    writeArgument(PrintRange, chosenRange);
    writeArgument(FromPage, std::int32_t(static_cast<std::int16_t>(record.nFromPage)));
    writeArgument(ToPage, std::int32_t(static_cast<std::int16_t>(record.nToPage)));
    writeArgument(
        PrintToFile, Runtime::toTruthValue((record.Flags & Platform::PD_PRINTTOFILE) != 0));

    // Without a readable device mode there are no copies, no collation and
    // nothing to pass on: those arguments and the printer keep their values.
    if (!copyDevMode(record.hDevMode, LastPrinterDevMode))
        return Runtime::True;
    const std::int16_t copies = LastPrinterDevMode.int16At(Platform::DEVMODE::dmCopies);
    writeArgument(Copies, copies);
    writeArgument(Collate,
        Runtime::toTruthValue(
            LastPrinterDevMode.int16At(Platform::DEVMODE::dmCollate) == Platform::DMCOLLATE_TRUE));
    setPrinterProperties(Printer, LastPrinterDevMode, copies);
    return Runtime::True;
}

// ---- Page-setup dialog ----

namespace {

// A margin in the record's unit; a product that leaves the signed 32-bit
// range overflows.
std::int32_t toMarginField(std::int32_t margin, std::int32_t factor)
{
    const std::int64_t product = std::int64_t(margin) * factor;
    if (product < std::numeric_limits<std::int32_t>::min()
        || product > std::numeric_limits<std::int32_t>::max())
        Runtime::raiseError(Runtime::Overflow, "margin too large for the record");
    return static_cast<std::int32_t>(product);
}

// A margin back in whole units, the quotient rounded half to even.
std::int32_t fromMarginField(std::int32_t field, std::int32_t factor)
{
    return Runtime::toLong(double(field) / double(factor));
}

} // namespace

Runtime::TruthValue cCommonDialog::VBPageSetupDlg(std::int32_t *Owner,
    Runtime::TruthValue *DisableMargins, Runtime::TruthValue *DisableOrientation,
    Runtime::TruthValue *DisablePaper, Runtime::TruthValue *DisablePrinter,
    std::int32_t *LeftMargin, std::int32_t *MinLeftMargin, std::int32_t *RightMargin,
    std::int32_t *MinRightMargin, std::int32_t *TopMargin, std::int32_t *MinTopMargin,
    std::int32_t *BottomMargin, std::int32_t *MinBottomMargin, std::int32_t *PaperSize,
    std::int32_t *Orientation, std::int32_t *PrintQuality, std::int32_t *Units,
    Platform::PrinterObject *Printer, std::int32_t * /*flags: not read, not written*/)
{
    LastApiReturn = 0;
    LastExtendedError = 0;

    std::uint32_t composed = Platform::PSD_MARGINS | Platform::PSD_MINMARGINS;
    if (argumentOr(DisableMargins, Runtime::False))
        composed |= Platform::PSD_DISABLEMARGINS;
    if (argumentOr(DisableOrientation, Runtime::False))
        composed |= Platform::PSD_DISABLEORIENTATION;
    if (argumentOr(DisablePaper, Runtime::False))
        composed |= Platform::PSD_DISABLEPAPER;
    if (argumentOr(DisablePrinter, Runtime::False))
        composed |= Platform::PSD_DISABLEPRINTER;
    const bool inches = argumentOr(Units, 0) == 0;
    composed
        |= inches ? Platform::PSD_INTHOUSANDTHSOFINCHES : Platform::PSD_INHUNDREDTHSOFMILLIMETERS;
    const std::int32_t factor = inches ? 1000 : 100;

    Platform::PAGESETUPDLG record;
    record.lStructSize = Platform::PageSetupDlgRecordSize;
    record.hwndOwner = argumentOr(Owner, 0);
    // Each margin's field and argument, in the order they are filled and
    // written back.
    const std::pair<std::int32_t *, std::int32_t *> margins[] = {
        {&record.rtMargin.top, TopMargin},
        {&record.rtMargin.left, LeftMargin},
        {&record.rtMargin.bottom, BottomMargin},
        {&record.rtMargin.right, RightMargin},
        {&record.rtMinMargin.top, MinTopMargin},
        {&record.rtMinMargin.left, MinLeftMargin},
        {&record.rtMinMargin.bottom, MinBottomMargin},
        {&record.rtMinMargin.right, MinRightMargin},
    };
    for (const auto &[field, margin] : margins)
        *field = toMarginField(argumentOr(margin, 0), factor);
    record.Flags = composed;

    const DialogMemoryRelease release(record.hDevMode, record.hDevNames);
    if (lowWordOf(Platform::PageSetupDlgA(record)) == 0)
        return Runtime::False;

    for (const auto &[field, margin] : margins)
        writeArgument(margin, fromMarginField(*field, factor));

    // This call's own device mode, zero-filled but for what is copied.
    Platform::DEVMODE mode;
    if (!copyDevMode(record.hDevMode, mode))
        return Runtime::True;
    writeArgument(PaperSize, std::int32_t(mode.int16At(Platform::DEVMODE::dmPaperSize)));
    writeArgument(Orientation, std::int32_t(mode.int16At(Platform::DEVMODE::dmOrientation)));
    writeArgument(PrintQuality, std::int32_t(mode.int16At(Platform::DEVMODE::dmPrintQuality)));
    setPrinterProperties(Printer, mode, mode.int16At(Platform::DEVMODE::dmCopies));
    return Runtime::True;
}
