#include "PrinterContext.h"

#include "PrinterDeviceContexts.h"
#include "RuntimeError.h"
#include "Seam.h"

#include <QGuiApplication>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <memory>

namespace Platform {

PLATFORM_SEAM(seam, setPrinterDCHandler, PrinterDCHandler);

namespace {

// The context each printer was given, keyed by printer name; the empty name
// is the file printer. The contexts themselves live in the one table of
// printer device contexts.
QHash<QString, std::int32_t> &contextsByPrinter()
{
    static QHash<QString, std::int32_t> instance;
    return instance;
}

std::int32_t contextOfDefaultPrinter()
{
    // Qt makes no printer without a GUI application; it would end the
    // process instead.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        Runtime::raiseError(Runtime::PrinterError, "no application to reach a printer through");
    const QString name = QPrinterInfo::defaultPrinterName();
    QHash<QString, std::int32_t> &contexts = contextsByPrinter();
    const auto it = contexts.constFind(name);
    if (it != contexts.constEnd() && PrinterDeviceContexts::printerOf(it.value()))
        return it.value();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The empty name makes it the PDF file printer.
    printer->setPrinterName(name);
    const std::int32_t handle = PrinterDeviceContexts::adopt(std::move(printer));
    contexts.insert(name, handle);
    return handle;
}

} // namespace

std::int32_t currentPrinterDC()
{
    return seam.callOr(contextOfDefaultPrinter);
}

} // namespace Platform
