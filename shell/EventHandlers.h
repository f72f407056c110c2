#pragma once

#include "RuntimeError.h"

#include <exception>
#include <new>
#include <utility>

// Qt's event loop cannot carry an exception: one that leaves an event handler
// or slot ends the program. Every handler of both windows therefore runs its
// body through run(), which stops any exception at the handler's edge.
namespace EventHandlers {

// What a run-time error that ends a handler means to the user.
enum class OnRuntimeError {
    // The handler's own error handling: the error ends it at once, without a
    // message and without a log entry ("&Browse...": the fields written so far
    // stay).
    EndSilently,
    // The handler has no error handling of its own: the error ends it, is
    // written to the program's log with its number and wording, and the
    // program keeps running.
    Log,
};

// Writes a handler's ending to the program's log; never throws.
void logRuntimeError(const char *handler, int number) noexcept;
void logFault(const char *handler, const char *what) noexcept;

// Runs a handler's body and returns true when it ran to its end. An exhausted
// allocator is run-time error 7 ("Out of memory"), as the runtime raises it.
// Any other exception is a fault of the program, not a run-time error: it is
// always logged, then the handler ends like on a run-time error.
template<typename Body> bool run(const char *handler, OnRuntimeError onError, Body &&body) noexcept
{
    int number = 0;
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const Runtime::RuntimeError &error) {
        number = error.number();
    } catch (const std::bad_alloc &) {
        number = Runtime::OutOfMemory;
    } catch (const std::exception &error) {
        logFault(handler, error.what());
        return false;
    } catch (...) {
        logFault(handler, "an exception of unknown type");
        return false;
    }
    if (onError == OnRuntimeError::Log)
        logRuntimeError(handler, number);
    return false;
}

} // namespace EventHandlers
