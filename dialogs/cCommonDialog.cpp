#include "cCommonDialog.h"

#include "ByteArray.h"
#include "ChooseColor.h"
#include "ChooseFont.h"
#include "CommDlgError.h"
#include "Currency.h"
#include "FileDialogs.h"
#include "PrinterContext.h"
#include "Rounding.h"
#include "RuntimeError.h"
#include "ScreenMetrics.h"
#include "StdFont.h"
#include "SystemColors.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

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
// The filter list's characters were counted in a 16-bit signed counter:
// 32,767 characters overflow it.
constexpr std::size_t FilterCounterLimit = 32767;
constexpr std::uint32_t CallerFlagsMask = 0xFFFFFF9F; // no hook, no template
const std::string DefaultFilter = "All (*.*)| *.*";

// What the file dialogs' record points to; it lives for one call.
struct FileDialogCall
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

// Fills the record of both file dialogs in the order the original did, so
// that the first error raised is the same (the filter's overflow before a
// file name that is too long).
void fillFileDialogRecord(FileDialogCall &call, std::uint32_t composedFlags,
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
    LastApiReturn = 0;
    LastExtendedError = 0;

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

    FileDialogCall call;
    fillFileDialogRecord(call, composed, Filename, argumentOr(FileTitle, std::string()),
        argumentOr(Filter, DefaultFilter), argumentOr(FilterIndex, 1),
        argumentOr(InitDir, std::string()), argumentOr(DlgTitle, std::string()),
        argumentOr(DefaultExt, std::string()), argumentOr(Owner, -1));

    LastApiReturn = Platform::GetOpenFileNameA(call.record);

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
    writeArgument(FilterIndex, -1);
    writeArgument(Filter, std::string());
    return Runtime::False;
}

Runtime::TruthValue cCommonDialog::VBGetSaveFileName(std::string &Filename, std::string *FileTitle,
    Runtime::TruthValue *OverWritePrompt, std::string *Filter, std::int32_t *FilterIndex,
    std::string *InitDir, std::string *DlgTitle, std::string *DefaultExt, std::int32_t *Owner,
    std::int32_t *flags)
{
    LastApiReturn = 0;
    LastExtendedError = 0;

    std::uint32_t composed = 0;
    if (argumentOr(OverWritePrompt, Runtime::True))
        composed |= Platform::OFN_OVERWRITEPROMPT;
    composed |= static_cast<std::uint32_t>(argumentOr(flags, 0)) & CallerFlagsMask;
    composed |= Platform::OFN_HIDEREADONLY;

    FileDialogCall call;
    fillFileDialogRecord(call, composed, Filename, argumentOr(FileTitle, std::string()),
        argumentOr(Filter, DefaultFilter), argumentOr(FilterIndex, 1),
        argumentOr(InitDir, std::string()), argumentOr(DlgTitle, std::string()),
        argumentOr(DefaultExt, std::string()), argumentOr(Owner, -1));

    LastApiReturn = Platform::GetSaveFileNameA(call.record);

    if (LastApiReturn == 1) {
        const Platform::OPENFILENAME &ofn = call.record;
        Filename = TrimAtNull(call.file);
        writeArgument(FileTitle, TrimAtNull(call.fileTitle));
        writeArgument(flags, static_cast<std::int32_t>(ofn.Flags));
        writeArgument(FilterIndex, static_cast<std::int32_t>(ofn.nFilterIndex));
        writeArgument(
            Filter, FilterPairAt(call.filterList, static_cast<std::int32_t>(ofn.nFilterIndex)));
        return Runtime::True;
    }

    if (LastApiReturn != 0)
        LastExtendedError = static_cast<std::int32_t>(Platform::CommDlgExtendedError());
    Filename.clear();
    writeArgument(FileTitle, std::string());
    writeArgument(flags, 0);
    writeArgument(FilterIndex, 0);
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

// Texts here are already in the system's code page, so the conversion the
// original made on the way in and out is the identity.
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
