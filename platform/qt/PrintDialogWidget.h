#pragma once

#include <QPrintDialog>

namespace Platform {

// The Qt dialog behind PrintDlgA. Qt sets its widgets up again each time it
// is shown and, where a print server can pick pages itself, offers the page
// choices even when the page range option is off. A caller that forbids page
// numbers relies on getting no range of pages back, so this dialog takes
// those choices away again once Qt is done.
class PrintDialogWidget : public QPrintDialog
{
public:
    PrintDialogWidget(QPrinter *printer, bool pageNumbersAllowed, QWidget *owner);

    void setVisible(bool visible) override;

private:
    bool m_pageNumbersAllowed;
};

} // namespace Platform
