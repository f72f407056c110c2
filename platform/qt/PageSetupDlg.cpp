#include "PageSetupDlg.h"

#include "CommDlgError.h"
#include "DevMode.h"
#include "Seam.h"
#include "WindowHandles.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRectF>
#include <QWidget>

#include <cmath>

namespace Platform {

PLATFORM_SEAM(seam, setPageSetupDlgHandler, PageSetupDlgHandler);

namespace {

struct Unit
{
    QPageLayout::Unit layoutUnit;
    double factor;
    std::uint32_t flag;
};

Unit unitOf(std::uint32_t flags)
{
    const Unit inches {QPageLayout::Inch, 1000.0, PSD_INTHOUSANDTHSOFINCHES};
    const Unit millimetres {QPageLayout::Millimeter, 100.0, PSD_INHUNDREDTHSOFMILLIMETERS};
    if (flags & PSD_INTHOUSANDTHSOFINCHES)
        return inches;
    if (flags & PSD_INHUNDREDTHSOFMILLIMETERS)
        return millimetres;
    return QLocale().measurementSystem() == QLocale::MetricSystem ? millimetres : inches;
}

QMarginsF toMargins(const PAGESETUPDLG::Rect &rect, double factor)
{
    return QMarginsF(
        rect.left / factor, rect.top / factor, rect.right / factor, rect.bottom / factor);
}

std::int32_t toRecordValue(double value, double factor)
{
    const double scaled = std::round(value * factor);
    if (scaled >= 2147483647.0)
        return 2147483647;
    if (scaled <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(scaled);
}

PAGESETUPDLG::Rect toRect(const QMarginsF &margins, double factor)
{
    return {toRecordValue(margins.left(), factor), toRecordValue(margins.top(), factor),
        toRecordValue(margins.right(), factor), toRecordValue(margins.bottom(), factor)};
}

QMarginsF clampMargins(const QMarginsF &wanted, const QMarginsF &lowest, const QMarginsF &highest)
{
    auto clamp = [](double value, double low, double high) {
        return std::max(low, std::min(value, high));
    };
    return QMarginsF(clamp(wanted.left(), lowest.left(), highest.left()),
        clamp(wanted.top(), lowest.top(), highest.top()),
        clamp(wanted.right(), lowest.right(), highest.right()),
        clamp(wanted.bottom(), lowest.bottom(), highest.bottom()));
}

// Qt's dialog has no switches for these parts; each is a group box around a
// control whose name is stable across Qt versions.
void disableGroupOf(QDialog &dialog, const char *controlName)
{
    if (auto *control = dialog.findChild<QWidget *>(QLatin1String(controlName))) {
        if (QWidget *group = control->parentWidget(); group && group != &dialog)
            group->setEnabled(false);
    }
}

void seedPrinter(QPrinter &printer, const PAGESETUPDLG &record, const Unit &unit)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(unit.layoutUnit);
    if (record.Flags & PSD_MINMARGINS) {
        // The printer's own minimum still holds: a caller may ask for more,
        // never for less.
        const QMarginsF device = layout.minimumMargins();
        const QMarginsF asked = toMargins(record.rtMinMargin, unit.factor);
        layout.setMinimumMargins(clampMargins(asked, device, layout.maximumMargins()));
    }
    if (record.Flags & PSD_MARGINS) {
        layout.setMargins(clampMargins(toMargins(record.rtMargin, unit.factor),
            layout.minimumMargins(), layout.maximumMargins()));
    }
    printer.setPageLayout(layout);
}

std::int32_t showRealDialog(PAGESETUPDLG &record)
{
    const Unit unit = unitOf(record.Flags);
    QPrinter printer(QPrinter::HighResolution);
    seedPrinter(printer, record, unit);
    {
        QPageSetupDialog dialog(&printer, WindowHandles::widgetOf(record.hwndOwner));
        if (record.Flags & PSD_DISABLEMARGINS)
            disableGroupOf(dialog, "topMargin");
        if (record.Flags & PSD_DISABLEORIENTATION)
            disableGroupOf(dialog, "portrait");
        if (record.Flags & PSD_DISABLEPAPER)
            disableGroupOf(dialog, "pageSizeCombo");
        if (dialog.exec() != QDialog::Accepted)
            return 0;
    }

    // The user may have switched the dialog's own unit; the record keeps its.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(unit.layoutUnit);

    if (!handOutPrinterSettings(printer, record.hDevMode, record.hDevNames))
        return 0;
    record.Flags |= unit.flag;
    record.rtMargin = toRect(layout.margins(), unit.factor);
    record.rtMinMargin = toRect(layout.minimumMargins(), unit.factor);
    const QRectF paper = layout.fullRect();
    record.ptPaperSize
        = {toRecordValue(paper.width(), unit.factor), toRecordValue(paper.height(), unit.factor)};
    return 1;
}

} // namespace

std::int32_t PageSetupDlgA(PAGESETUPDLG &record)
{
    return callDialog(seam, showRealDialog, record, PageSetupDlgRecordSize);
}

} // namespace Platform
