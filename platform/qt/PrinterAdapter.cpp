/*
 * Turns one named 16-bit printer setting into the matching call on the borrowed QPrinter,
 * answering false for an unknown name or a refused value.
 */
#include "PrinterAdapter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace Platform {

bool PrinterAdapter::setProperty(std::string_view name, std::int16_t value)
{
    if (name == "Copies") {
        if (value < 1)
            return false;
        m_printer.setCopyCount(value);
        return true;
    }
    if (name == "Orientation") {
        if (value != 1 && value != 2)
            return false;
        // Value 1 is portrait and 2 is landscape; QPrinter's own answer is returned, so a layout
        // the printer rejects also gives false.
        return m_printer.setPageOrientation(
            value == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    }
    if (name == "PaperSize") {
        // The value is read as a platform paper number; QPageSize::id answers Custom when no paper
        // matches, and that is refused.
        const QPageSize::PageSizeId id = QPageSize::id(int(value));
        if (value <= 0 || id == QPageSize::Custom)
            return false;
        return m_printer.setPageSize(QPageSize(id));
    }
    if (name == "PrintQuality") {
        if (value <= 0)
            return false;
        // The value is taken as dots per inch, since the negative quality levels never get past
        // the check above.
        m_printer.setResolution(value);
        return true;
    }
    return false;
}

} // namespace Platform
