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
    // Qt enables "Pages from" and its two boxes on showing. It enables the
    // print server's page list again whenever another printer is picked, so
    // that one is hidden instead.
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
