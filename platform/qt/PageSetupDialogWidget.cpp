#include "PageSetupDialogWidget.h"

#include <QDoubleSpinBox>
#include <QMessageBox>

namespace Platform {

namespace {

// The fields of Qt's page-setup widget; their names are stable across Qt
// versions. They all show one unit, the one the user picked in the dialog.
QDoubleSpinBox *fieldOf(const QDialog &dialog, const char *name)
{
    return dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
}

} // namespace

PageSetupDialogWidget::PageSetupDialogWidget(QPrinter *printer, QWidget *owner)
    : QPageSetupDialog(printer, owner)
{
}

void PageSetupDialogWidget::accept()
{
    QString why;
    if (QAbstractSpinBox *field = fieldToCorrect(why)) {
        QMessageBox::warning(this, windowTitle(), why);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    QPageSetupDialog::accept();
}

QAbstractSpinBox *PageSetupDialogWidget::fieldToCorrect(QString &why) const
{
    QDoubleSpinBox *width = fieldOf(*this, "pageWidth");
    QDoubleSpinBox *height = fieldOf(*this, "pageHeight");
    if (!width || !height)
        return nullptr;
    for (QDoubleSpinBox *side : {width, height}) {
        if (side->value() <= 0) {
            why = tr("The paper has no size.\nEnter a width and a height greater than 0.");
            return side;
        }
    }

    // Margins the user cannot change are the caller's business.
    const struct
    {
        QDoubleSpinBox *first;
        QDoubleSpinBox *second;
        QDoubleSpinBox *across;
    } pairs[] = {
        {fieldOf(*this, "leftMargin"), fieldOf(*this, "rightMargin"), width},
        {fieldOf(*this, "topMargin"), fieldOf(*this, "bottomMargin"), height},
    };
    for (const auto &pair : pairs) {
        if (!pair.first || !pair.second || !pair.first->isEnabled())
            continue;
        // The fields hold a few decimals; the allowance keeps two halves
        // that sum to the paper in decimals from passing in binary.
        if (pair.first->value() + pair.second->value() >= pair.across->value() - 1e-9) {
            why = tr("The margins overlap or leave no room to print on.\n"
                     "Enter smaller margins.");
            return pair.second->hasFocus() ? pair.second : pair.first;
        }
    }
    return nullptr;
}

} // namespace Platform
