#pragma once

#include "PrinterObject.h"

class QPrinter;

namespace Platform {

// The printer object over a QPrinter (for instance the one behind a device
// context from the print dialog). Names are matched exactly. Refused:
// "Copies" below 1, an "Orientation" other than 1 or 2, a "PaperSize" with
// no matching paper or one the printer does not take, and a "PrintQuality"
// of 0 or below: QPrinter has no draft-to-high quality levels, and its
// resolution can only be given in dots per inch.
class PrinterAdapter : public PrinterObject
{
public:
    explicit PrinterAdapter(QPrinter &printer)
        : m_printer(printer)
    {
    }

    bool setProperty(std::string_view name, std::int16_t value) override;

private:
    QPrinter &m_printer;
};

} // namespace Platform
