/*
 * Builds and throws the runtime's error exceptions: each holds its number, and its text is either
 * a static wording for a known number or a shared string built once at construction, which what()
 * prefers when one is present.
 */
#include "RuntimeError.h"

namespace Runtime {

namespace {

// The fixed wording of a number, or null for a number that has none.
const char *fixedWording(int number) noexcept
{
    switch (number) {
    case InvalidProcedureCall:
        return "Invalid procedure call or argument";
    case Overflow:
        return "Overflow";
    case OutOfMemory:
        return "Out of memory";
    case SubscriptOutOfRange:
        return "Subscript out of range";
    case BadFileNameOrNumber:
        return "Bad file name or number";
    case FileNotFound:
        return "File not found";
    case FileAlreadyOpen:
        return "File already open";
    case InputPastEndOfFile:
        return "Input past end of file";
    case TooManyFiles:
        return "Too many files";
    case PermissionDenied:
        return "Permission denied";
    case PathFileAccessError:
        return "Path/File access error";
    case ObjectVariableNotSet:
        return "Object variable or With block variable not set";
    case PrinterError:
        return "Printer error";
    default:
        return nullptr;
    }
}

} // namespace

RuntimeError::RuntimeError(int number)
    : m_number(number)
{
    // Known numbers hold no string; what() then returns their static wording.
    if (!fixedWording(number))
        m_message = std::make_shared<const std::string>(description(number));
}

// A detail always builds a string, whether or not the number is known, such as "File not found: "
// followed by the path.
RuntimeError::RuntimeError(int number, const std::string &detail)
    : m_number(number)
    , m_message(std::make_shared<const std::string>(description(number) + ": " + detail))
{
}

const char *RuntimeError::what() const noexcept
{
    if (m_message)
        return m_message->c_str();
    return fixedWording(m_number);
}

std::string RuntimeError::description(int number)
{
    if (const char *wording = fixedWording(number))
        return wording;
    // An unlisted number such as 1234 reads "Run-time error 1234".
    return "Run-time error " + std::to_string(number);
}

void raiseError(int number)
{
    // Never returns: each call ends in a throw.
    throw RuntimeError(number);
}

void raiseError(int number, const std::string &detail)
{
    throw RuntimeError(number, detail);
}

} // namespace Runtime
