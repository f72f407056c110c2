#pragma once

#include <QPageSetupDialog>

class QAbstractSpinBox;

namespace Platform {

// The Qt dialog behind PageSetupDlgA. Qt's own dialog accepts margins that
// meet or cross and a custom paper with no width or height, which leaves the
// caller a page with nothing to print on. This one answers OK with a message
// and stays up until the paper has a size and the margins that the user can
// change leave some of it between them.
class PageSetupDialogWidget : public QPageSetupDialog
{
    Q_OBJECT

public:
    PageSetupDialogWidget(QPrinter *printer, QWidget *owner);

public slots:
    void accept() override;

private:
    // The field to put right, with the message that says why; no field when
    // there is something to print on.
    QAbstractSpinBox *fieldToCorrect(QString &why) const;
};

} // namespace Platform
