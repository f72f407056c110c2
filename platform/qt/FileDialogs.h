#pragma once

#include "CommDlgError.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The record that the open-file and save-file dialogs are driven by. The
// dialog class fills it field by field, and the flags its callers pass
// through the class refer to these fields by these names and meanings;
// pointers have the native width, window and instance handles stay 32-bit
// values (a window handle comes from WindowHandles). Every text is a byte
// string in the system's code page (here the locale's, UTF-8); the list in
// lpstrFilter ends with two NULs, the other texts with one.
struct OPENFILENAME
{
    std::uint32_t lStructSize = 0;
    std::int32_t hwndOwner = 0;
    std::int32_t hInstance = 0;
    // Description, NUL, pattern(s), NUL, ... , NUL: pairs until an empty
    // description. Patterns are separated by ';'.
    const char *lpstrFilter = nullptr;
    char *lpstrCustomFilter = nullptr;
    std::uint32_t nMaxCustFilter = 0;
    // Counts from 1 into the pairs of lpstrFilter.
    std::uint32_t nFilterIndex = 0;
    // In: the name shown at first. Out: the chosen path, or for several
    // files the folder, NUL, each name, NUL, and one more NUL.
    char *lpstrFile = nullptr;
    std::uint32_t nMaxFile = 0;
    // Out: the chosen file's name without its folder.
    char *lpstrFileTitle = nullptr;
    std::uint32_t nMaxFileTitle = 0;
    const char *lpstrInitialDir = nullptr;
    const char *lpstrTitle = nullptr;
    std::uint32_t Flags = 0;
    std::uint16_t nFileOffset = 0;
    std::uint16_t nFileExtension = 0;
    const char *lpstrDefExt = nullptr;
    std::uint32_t lCustData = 0;
    void *lpfnHook = nullptr;
    // A resource number, never a text here.
    const char *lpTemplateName = nullptr;
};

// The record's size as the program states it in lStructSize. The entry
// points refuse any other value (CDERR_STRUCTSIZE).
inline constexpr std::uint32_t OpenFileNameRecordSize = 76;

// Flag bits of the file dialogs.
inline constexpr std::uint32_t OFN_READONLY = 0x1;
inline constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr std::uint32_t OFN_HIDEREADONLY = 0x4;
inline constexpr std::uint32_t OFN_ENABLEHOOK = 0x20;
inline constexpr std::uint32_t OFN_ENABLETEMPLATE = 0x40;
inline constexpr std::uint32_t OFN_ALLOWMULTISELECT = 0x200;
inline constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;

// The file dialogs' own extended error code (CommDlgError.h has
// those every dialog shares): the file buffer is too small.
inline constexpr std::uint32_t FNERR_BUFFERTOOSMALL = 0x3003;

// Shows the modal open-file (save-file) dialog that the record describes.
// Returns 1 when the user accepted, having written the choice into
// lpstrFile, lpstrFileTitle, nFileOffset, nFileExtension, nFilterIndex and
// Flags (bit OFN_READONLY: the read-only box); 0 when the user cancelled or
// the call failed, CommDlgExtendedError telling which.
std::int32_t GetOpenFileNameA(OPENFILENAME &record);
std::int32_t GetSaveFileNameA(OPENFILENAME &record);

// Puts the last component of `file` (up to its first NUL) into `buffer`,
// NUL-terminated. Returns 0 on success; -1 for an empty path or one that
// ends in a separator; the size the buffer would need (title and NUL) when
// `size` is too small.
std::int16_t GetFileTitleA(const char *file, char *buffer, std::uint16_t size);

// Test seams: while a handler is set, the entry point calls it instead of
// showing a dialog (or looking the title up), and returns what it returns.
// A dialog's handler is called after the same start as the real dialog (the
// record's size and the application checked, the extended error cleared).
// An empty function restores the real implementation.
using FileDialogHandler = std::function<std::int32_t(OPENFILENAME &)>;
using FileTitleHandler = std::function<std::int16_t(const char *, char *, std::uint16_t)>;
void setGetOpenFileNameHandler(FileDialogHandler handler);
void setGetSaveFileNameHandler(FileDialogHandler handler);
void setGetFileTitleHandler(FileTitleHandler handler);

// Writes an accepted choice into the record the way the dialogs do: one
// path, or a folder and several names. Returns false and leaves lpstrFile
// holding only the size it would need (in its first two bytes, when there
// is room for them) when the result and its NULs do not fit nMaxFile, or the
// title does not fit nMaxFileTitle. The real dialogs use these; scripted
// handlers use them to answer like a user who picked a file.
bool storeChosenFile(OPENFILENAME &record, std::string_view path);
bool storeChosenFiles(
    OPENFILENAME &record, std::string_view folder, const std::vector<std::string> &names);

// The pairs of a filter list (description, patterns) as a dialog reads
// them: up to the first empty description or the double NUL.
struct FilterPair
{
    std::string description;
    std::string patterns;
};
std::vector<FilterPair> readFilterList(const char *list);

} // namespace Platform
