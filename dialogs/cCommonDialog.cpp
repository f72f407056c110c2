#include "cCommonDialog.h"

#include "CommDlgError.h"
#include "FileDialogs.h"
#include "RuntimeError.h"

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
