#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class QPrinter;

namespace Platform {

// The process's one table of printer device contexts: those the print
// dialog returns and those of the current printer (currentPrinterDC). A
// context is a 32-bit handle that owns a configured QPrinter until it is
// deleted with DeleteDC. Paint on a context through printerOf(handle).
// Handles are never reused, so a deleted handle stays unknown.
// User-interface thread only.
class PrinterDeviceContexts
{
public:
    // Takes the printer over and returns its new handle (never 0).
    static std::int32_t adopt(std::unique_ptr<QPrinter> printer);
    // The printer behind a handle; nullptr for 0 and unknown or deleted
    // handles.
    static QPrinter *printerOf(std::int32_t handle);
    // Contexts created and not yet deleted.
    static std::size_t liveCount();
};

// Deletes a device context and its printer. False for an unknown handle.
bool DeleteDC(std::int32_t handle);

} // namespace Platform
