#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

// The device context of the current printer, as the runtime's printer object
// gave it: a 32-bit handle, never 0 or -1, from the same table as the print
// dialog's contexts (PrinterDeviceContexts::printerOf finds its printer). The
// current printer is the system's default printer; on a machine without any
// printer it is the "print to file" (PDF) printer that every Qt print dialog
// offers, so a context exists whenever a GUI application runs. Without one
// there is no printer to reach: run-time error 482 (Printer error), which the
// font dialog passes on to its caller. Each printer keeps its handle for the
// life of the process; should a caller delete it with DeleteDC, the next call
// makes the printer a new one.
std::int32_t currentPrinterDC();

// Test seam: while set, currentPrinterDC answers through the handler (which
// may also throw a Runtime::RuntimeError to stand for a failing printer).
using PrinterDCHandler = std::function<std::int32_t()>;
void setPrinterDCHandler(PrinterDCHandler handler);

} // namespace Platform
