#include "PageSetupDlg.h"

#include "CommDlgError.h"
#include "DevMode.h"
#include "PageSetupDialogWidget.h"
#include "Seam.h"
#include "WindowHandles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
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

// Two opposite minimums in whole units of the caller, on a side `length`
// long, with the printer's own beside them: as asked while, together with
// the printer's, they leave some paper between them; otherwise cut down in
// proportion to whole units that do, so that what the fields offer and what
// goes back to the caller still agree. The larger of each and the printer's
// comes back.
std::pair<double, double> fitAcross(
    double first, double second, double length, double printerFirst, double printerSecond)
{
    auto held = [&](double a, double b) {
        return std::pair(std::max(a, printerFirst), std::max(b, printerSecond));
    };
    auto across = [&](double a, double b) {
        const auto [x, y] = held(a, b);
        return x + y;
    };
    if (across(first, second) < length)
        return held(first, second);
    first = std::max(first, 0.0);
    second = std::max(second, 0.0);
    // The largest whole total that still leaves some paper.
    const double room = std::max(std::ceil(length) - 1, 0.0);
    const double total = first + second;
    double a = total > 0 ? std::floor(first * room / total) : 0;
    double b = total > 0 ? std::floor(second * room / total) : 0;
    // The printer's own may take more of the room than in proportion.
    while (across(a, b) >= length && (a > 0 || b > 0)) {
        if (a >= b)
            --a;
        else
            --b;
    }
    return held(a, b);
}

// The minimums that hold on a paper of `paper` as it lies: the caller's
// (`asked`), fitted to the paper beside the printer's own, all in the
// caller's unit.
QMarginsF heldMinimums(const QMarginsF &asked, const QMarginsF &printer, const QSizeF &paper)
{
    const auto [left, right]
        = fitAcross(asked.left(), asked.right(), paper.width(), printer.left(), printer.right());
    const auto [top, bottom]
        = fitAcross(asked.top(), asked.bottom(), paper.height(), printer.top(), printer.bottom());
    return QMarginsF(left, top, right, bottom);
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

// The paper that Qt's page-setup widget shows, as it lies, in `unit`: from
// the list and the orientation where it is a listed one, since the size
// fields lag behind while the widget updates them; from the size fields
// (in the unit shown, `scale` units of it to one of `unit`) where it is a
// custom one.
QSizeF paperShown(const QPageSetupDialog &dialog, QPageLayout::Unit unit, double scale)
{
    const auto *list = dialog.findChild<QComboBox *>(QLatin1String("pageSizeCombo"));
    if (list && list->currentData().canConvert<QPageSize>()) {
        QSizeF paper = list->currentData().value<QPageSize>().size(QPageSize::Unit(unit));
        const auto *landscape = dialog.findChild<QAbstractButton *>(QLatin1String("landscape"));
        if (landscape && landscape->isChecked())
            paper.transpose();
        return paper;
    }
    const auto *width = dialog.findChild<QDoubleSpinBox *>(QLatin1String("pageWidth"));
    const auto *height = dialog.findChild<QDoubleSpinBox *>(QLatin1String("pageHeight"));
    if (!width || !height)
        return QSizeF();
    return QSizeF(width->value(), height->value()) / scale;
}

// Puts the minimums that hold for the paper shown (the caller's `asked`,
// beside the printer's own `printer`, both in `unit`) on the margin fields,
// so that no field offers a margin below them.
void holdMinimumsOnFields(QPageSetupDialog &dialog, const QMarginsF &asked,
    const QMarginsF &printer, QPageLayout::Unit unit)
{
    QPageLayout::Unit shown = unit;
    const auto *unitCombo = dialog.findChild<QComboBox *>(QLatin1String("unitCombo"));
    if (unitCombo && unitCombo->currentData().canConvert<QPageLayout::Unit>())
        shown = unitCombo->currentData().value<QPageLayout::Unit>();
    const double scale = pointsPer(unit) / pointsPer(shown);
    const QMarginsF held = heldMinimums(asked, printer, paperShown(dialog, unit, scale));
    const std::pair<const char *, double> fields[] = {{"leftMargin", held.left()},
        {"topMargin", held.top()}, {"rightMargin", held.right()}, {"bottomMargin", held.bottom()}};
    for (const auto &[name, lowest] : fields) {
        auto *field = dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
        if (!field)
            continue;
        // Rounded up to the field's decimals, so that the smallest value it
        // shows is not below the minimum; the small allowance keeps an exact
        // conversion (1 inch, 25.4 mm) from going a step up.
        const double step = std::pow(10.0, field->decimals());
        field->setMinimum(std::ceil(lowest * scale * step - 1e-6) / step);
    }
}

// Qt's page-setup widget gives its margin fields the printer's own minimums
// again whenever the paper, the orientation or the unit it shows changes.
// The minimums that hold go on the fields as the dialog opens and again
// after each such change, so that they hold while the dialog is open. The
// widget's own reactions are connected when it is built, so these run after
// them.
void holdMinimumsWhileOpen(QPageSetupDialog &dialog, const QMarginsF &asked,
    const QMarginsF &printer, QPageLayout::Unit unit)
{
    auto reapply
        = [&dialog, asked, printer, unit] { holdMinimumsOnFields(dialog, asked, printer, unit); };
    reapply();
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
    if (auto *unitCombo = dialog.findChild<QComboBox *>(QLatin1String("unitCombo")))
        QObject::connect(unitCombo, &QComboBox::activated, &dialog, reapply);
}

// The caller's margins go on the printer, each at least the minimum that
// holds for it on the printer's paper. The minimums themselves stay with the
// dialog's fields: Qt's widget keeps the layout's minimums when the paper is
// turned, where the caller's, fitted to one side, may not fit the other.
void seedPrinter(QPrinter &printer, const PAGESETUPDLG &record, const Unit &unit,
    const QMarginsF &printerMinimums)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(unit.layoutUnit);
    if (record.Flags & PSD_MARGINS) {
        QMarginsF lowest = layout.minimumMargins();
        if (record.Flags & PSD_MINMARGINS) {
            lowest = heldMinimums(toMargins(record.rtMinMargin, unit.factor), printerMinimums,
                layout.fullRect().size());
        }
        layout.setMargins(
            clampMargins(toMargins(record.rtMargin, unit.factor), lowest, layout.maximumMargins()));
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
    QPageLayout initial = printer.pageLayout();
    initial.setUnits(unit.layoutUnit);
    const QMarginsF printerMinimums = initial.minimumMargins();
    seedPrinter(printer, record, unit, printerMinimums);
    {
        const PageSetupWarningFilter quiet;
        PageSetupDialogWidget dialog(&printer, WindowHandles::widgetOf(record.hwndOwner));
        if (minimums)
            holdMinimumsWhileOpen(dialog, asked, printerMinimums, unit.layoutUnit);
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
    // The widget hands back the printer's minimums, and its fields round in
    // their own unit; the minimums that hold on the paper chosen go over
    // both, and the layout moves the margins inside them.
    if (minimums)
        layout.setMinimumMargins(heldMinimums(asked, printerMinimums, layout.fullRect().size()));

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
