#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

// Asking the desktop to open a document or a web address. The texts are in
// the local 8-bit encoding; an empty text stands for "none".
struct ShellExecuteCall
{
    std::int32_t owner = 0;
    std::string operation;
    std::string file;
    std::string parameters;
    std::string directory;
    std::int32_t showCommand = 0;
};

enum ShellExecuteResult : std::int32_t {
    // Any result above 32 means the request was handed on.
    ShellFileNotFound = 2,
    ShellNoAssociation = 31,
    ShellOpened = 42,
};

enum ShowCommand : std::int32_t { ShowNormal = 1 };

// Opens `lpFile` with the verb "open" (an empty verb means the same): an
// address with a scheme goes to the desktop's handler for that scheme, a
// path (relative ones taken from `lpDirectory`) to the desktop's handler for
// that file. Returns ShellOpened on success, ShellFileNotFound for an empty
// or missing path and ShellNoAssociation for another verb or when the desktop
// could not open it. `hwnd`, `lpParameters` and `nShowCmd` are carried for the
// seam; the desktop decides how the page is shown.
std::int32_t ShellExecuteA(std::int32_t hwnd, const std::string &lpOperation,
    const std::string &lpFile, const std::string &lpParameters, const std::string &lpDirectory,
    std::int32_t nShowCmd);

// Test seam: while set, ShellExecuteA calls the handler instead of the desktop.
using ShellExecuteHandler = std::function<std::int32_t(const ShellExecuteCall &)>;
void setShellExecuteHandler(ShellExecuteHandler handler);

} // namespace Platform
