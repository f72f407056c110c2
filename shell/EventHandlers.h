#pragma once

#include <utility>

// Qt's event loop cannot carry an exception: one that leaves an event handler
// or slot ends the program. Every handler of both windows therefore runs its
// body through run(), which stops any exception at the handler's edge.
//
// A run-time error (an exhausted allocator among them, which the runtime
// raises as error 7) ends the handler at once, as the "&Browse..." click's
// own error handling asks; the program shows no message of its own and logs
// nothing, so the handler simply ends and the program keeps running.
namespace EventHandlers {

// Runs a handler's body; true when it ran to its end, false when an exception
// ended it.
template<typename Body> bool run(Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace EventHandlers
