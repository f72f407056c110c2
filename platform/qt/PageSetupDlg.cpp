#include "PageSetupDlg.h"

#include "CommDlgError.h"
#include "DevMode.h"
#include "Seam.h"
#include "WindowHandles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRectF>
#include <QWidget>
#include <QtGlobal>

#include <cmath>
#include <utility>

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

// The printer's own minimum still holds: a caller may ask for more, never
// for less. `asked` is in the layout's unit.
void holdMinimumMargins(QPageLayout &layout, const QMarginsF &asked)
{
    layout.setMinimumMargins(clampMargins(asked, layout.minimumMargins(), layout.maximumMargins()));
}

// Points in one of each unit that Qt's page-setup widget can show. A didot
// is 0.376 mm, a cicero 12 didots.
double pointsPer(QPageLayout::Unit unit)
{
    const double pointsPerMillimetre = 72.0 / 25.4;
    switch (unit) {
    case QPageLayout::Millimeter:
        return pointsPerMillimetre;
    case QPageLayout::Point:
        return 1.0;
    case QPageLayout::Inch:
        return 72.0;
    case QPageLayout::Pica:
        return 12.0;
    case QPageLayout::Didot:
        return 0.376 * pointsPerMillimetre;
    case QPageLayout::Cicero:
        return 12 * 0.376 * pointsPerMillimetre;
    }
    return 1.0;
}

// Qt's page-setup widget gives its margin fields the printer's own minimums
// again whenever the paper, the orientation or the unit it shows changes.
// Each time, the caller's minimums (`asked`, in `unit`) go back on top of
// them, so that no field offers a margin below them while the dialog is
// open. The widget's own reactions are connected when it is built, so these
// run after them.
void holdMinimumsWhileOpen(QPageSetupDialog &dialog, const QMarginsF &asked, QPageLayout::Unit unit)
{
    auto *unitCombo = dialog.findChild<QComboBox *>(QLatin1String("unitCombo"));
    auto reapply = [&dialog, asked, unit, unitCombo] {
        QPageLayout::Unit shown = unit;
        if (unitCombo && unitCombo->currentData().canConvert<QPageLayout::Unit>())
            shown = unitCombo->currentData().value<QPageLayout::Unit>();
        const double scale = pointsPer(unit) / pointsPer(shown);
        const std::pair<const char *, double> fields[]
            = {{"leftMargin", asked.left()}, {"topMargin", asked.top()},
                {"rightMargin", asked.right()}, {"bottomMargin", asked.bottom()}};
        for (const auto &[name, lowest] : fields) {
            auto *field = dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
            if (!field)
                continue;
            // Rounded up to the field's decimals, so that the smallest value
            // it shows is not below the caller's minimum; the small allowance
            // keeps an exact conversion (1 inch, 25.4 mm) from going a step up.
            const double step = std::pow(10.0, field->decimals());
            const double inField = std::ceil(lowest * scale * step - 1e-6) / step;
            if (inField > field->minimum())
                field->setMinimum(inField);
        }
    };

    if (auto *paper = dialog.findChild<QComboBox *>(QLatin1String("pageSizeCombo")))
        QObject::connect(paper, &QComboBox::currentIndexChanged, &dialog, reapply);
    for (const char *name : {"pageWidth", "pageHeight"}) {
        if (auto *size = dialog.findChild<QDoubleSpinBox *>(QLatin1String(name)))
            QObject::connect(size, &QDoubleSpinBox::valueChanged, &dialog, reapply);
    }
    for (const char *name : {"portrait", "landscape", "reverseLandscape", "reversePortrait"}) {
        if (auto *orientation = dialog.findChild<QAbstractButton *>(QLatin1String(name)))
            QObject::connect(orientation, &QAbstractButton::clicked, &dialog, reapply);
    }
    if (unitCombo)
        QObject::connect(unitCombo, &QComboBox::activated, &dialog, reapply);
}

void seedPrinter(QPrinter &printer, const PAGESETUPDLG &record, const Unit &unit)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(unit.layoutUnit);
    if (record.Flags & PSD_MINMARGINS)
        holdMinimumMargins(layout, toMargins(record.rtMinMargin, unit.factor));
    if (record.Flags & PSD_MARGINS) {
        layout.setMargins(clampMargins(toMargins(record.rtMargin, unit.factor),
            layout.minimumMargins(), layout.maximumMargins()));
    }
    printer.setPageLayout(layout);
}

// Qt logs a warning for every page-setup dialog made on a printer that is
// not the system's, which is how it is used here: a PDF printer stands in
// for the device. While one lives, exactly that warning is dropped; every
// other message goes on to the handler that was in place.
class PageSetupWarningFilter
{
public:
    PageSetupWarningFilter()
    {
        const QtMessageHandler before = qInstallMessageHandler(filter);
        // A dialog opened while another one's filter is in place leaves it.
        if (before != filter) {
            s_next = before;
            m_installed = true;
        }
    }
    ~PageSetupWarningFilter()
    {
        if (m_installed)
            qInstallMessageHandler(s_next);
    }
    PageSetupWarningFilter(const PageSetupWarningFilter &) = delete;
    PageSetupWarningFilter &operator=(const PageSetupWarningFilter &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg
            && message == QLatin1String("QPageSetupDialog: Cannot be used on non-native printers"))
            return;
        if (s_next)
            s_next(type, context, message);
    }

    static inline QtMessageHandler s_next = nullptr;
    bool m_installed = false;
};

std::int32_t showRealDialog(PAGESETUPDLG &record)
{
    const Unit unit = unitOf(record.Flags);
    const bool minimums = record.Flags & PSD_MINMARGINS;
    const QMarginsF asked = toMargins(record.rtMinMargin, unit.factor);
    QPrinter printer(QPrinter::HighResolution);
    seedPrinter(printer, record, unit);
    {
        const PageSetupWarningFilter quiet;
        QPageSetupDialog dialog(&printer, WindowHandles::widgetOf(record.hwndOwner));
        if (minimums)
            holdMinimumsWhileOpen(dialog, asked, unit.layoutUnit);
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
    // The widget hands back the printer's minimums for the paper chosen, and
    // its fields round in their own unit; the caller's hold over both.
    if (minimums) {
        holdMinimumMargins(layout, asked);
        layout.setMargins(
            clampMargins(layout.margins(), layout.minimumMargins(), layout.maximumMargins()));
    }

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
