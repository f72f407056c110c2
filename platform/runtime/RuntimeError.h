#pragma once

#include <stdexcept>
#include <string>

namespace Runtime {

// The numbered run-time errors of the language runtime that the program was
// written against. Callers catch them by number, so the numbers are the API.
enum ErrorNumber : int {
    InvalidProcedureCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    FileAlreadyOpen = 55,
    InputPastEndOfFile = 62,
    TooManyFiles = 67,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    ObjectVariableNotSet = 91,
    PrinterError = 482,
};

class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, const std::string &detail);

    int number() const noexcept { return m_number; }

    // The runtime's own wording for a number ("Overflow", ...).
    static std::string description(int number);

private:
    int m_number;
};

[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const std::string &detail);

} // namespace Runtime
