#pragma once

#include <exception>
#include <memory>
#include <new>
#include <string>

namespace Runtime {

// The numbered run-time errors this system's runtime raises. Callers catch
// them by number, and only them, so the numbers are the API: every failure
// that reaches a caller, exhausted memory included, arrives as one of these.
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

// Raising one allocates nothing beyond the exception object itself when no
// detail is given, so error 7 can still be raised when memory has run out.
class RuntimeError : public std::exception
{
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, const std::string &detail);

    int number() const noexcept { return m_number; }
    const char *what() const noexcept override;

    // The fixed wording for a number ("Overflow", ...).
    static std::string description(int number);

private:
    int m_number;
    // The wording with its detail, or for a number without fixed wording;
    // empty for the common case, which what() answers from a constant.
    std::shared_ptr<const std::string> m_message;
};

[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const std::string &detail);

// Runs the call and returns what it returns; an allocation that fails inside
// it raises error 7 instead of escaping as std::bad_alloc, which no caller
// of the runtime catches.
template<typename Call> decltype(auto) outOfMemoryAsError(Call &&call)
{
    try {
        return call();
    } catch (const std::bad_alloc &) {
        raiseError(OutOfMemory);
    }
}

} // namespace Runtime
