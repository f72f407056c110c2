#pragma once

#include "TruthValue.h"

#include <array>
#include <cstdint>
#include <string>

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

    // ---- Fields ----

    // The custom colours of the colour dialog, kept between its calls.
    std::array<std::int32_t, 16> CustomColorTable {};
    Runtime::TruthValue CustomColorsLoaded = Runtime::False;
    std::int32_t LastApiReturn = 0;
    std::int32_t LastExtendedError = 0;
};
