#include "PrintDialogWidget.h"

#include <QWidget>

namespace Platform {

PrintDialogWidget::PrintDialogWidget(QPrinter *printer, bool pageNumbersAllowed, QWidget *owner)
    : QPrintDialog(printer, owner)
    , m_pageNumbersAllowed(pageNumbersAllowed)
{
}

void PrintDialogWidget::setVisible(bool visible)
{
    QPrintDialog::setVisible(visible);
    if (!visible || m_pageNumbersAllowed)
        return;
    // "Pages from" with its two boxes, and the print server's page list,
    // which Qt enables again whenever another printer is picked: hidden,
    // that one stays out of reach.
    for (const char *name : {"printRange", "from", "to"}) {
        if (auto *widget = findChild<QWidget *>(QLatin1String(name)))
            widget->setEnabled(false);
    }
    for (const char *name : {"pagesRadioButton", "pagesLineEdit"}) {
        if (auto *widget = findChild<QWidget *>(QLatin1String(name)))
            widget->setVisible(false);
    }
}

} // namespace Platform
