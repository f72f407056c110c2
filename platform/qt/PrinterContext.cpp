#include "PrinterContext.h"

#include <QHash>
#include <QPrinterInfo>
#include <QString>

namespace Platform {

namespace {

PrinterDCHandler &handler()
{
    static PrinterDCHandler instance;
    return instance;
}

struct Registry
{
    // Keyed by printer name; the empty name is the file printer.
    QHash<QString, std::int32_t> handles;
    // Far from the window handles, so neither is mistaken for the other.
    std::int32_t next = 0x40000000;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

std::int32_t currentPrinterDC()
{
    if (handler())
        return handler()();
    const QString name = QPrinterInfo::defaultPrinterName();
    Registry &r = registry();
    const auto it = r.handles.constFind(name);
    if (it != r.handles.constEnd())
        return it.value();
    const std::int32_t handle = r.next;
    r.next += 4;
    r.handles.insert(name, handle);
    return handle;
}

void setPrinterDCHandler(PrinterDCHandler newHandler)
{
    handler() = std::move(newHandler);
}

} // namespace Platform
