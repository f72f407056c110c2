#include "RuntimeError.h"

namespace Runtime {

RuntimeError::RuntimeError(int number)
    : std::runtime_error(description(number))
    , m_number(number)
{
}

RuntimeError::RuntimeError(int number, const std::string &detail)
    : std::runtime_error(description(number) + ": " + detail)
    , m_number(number)
{
}

std::string RuntimeError::description(int number)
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
        return "Run-time error " + std::to_string(number);
    }
}

void raiseError(int number)
{
    throw RuntimeError(number);
}

void raiseError(int number, const std::string &detail)
{
    throw RuntimeError(number, detail);
}

} // namespace Runtime
