#include "EventHandlers.h"

#include <QtGlobal>

namespace EventHandlers {

void logRuntimeError(const char *handler, int number) noexcept
{
    try {
        qCritical("%s ended on run-time error %d (%s)", handler, number,
            Runtime::RuntimeError::description(number).c_str());
    } catch (...) {
        // Nothing is left to report with; the program still keeps running.
    }
}

void logFault(const char *handler, const char *what) noexcept
{
    try {
        qCritical("%s ended on %s", handler, what);
    } catch (...) {
        // As above.
    }
}

} // namespace EventHandlers
