/*
 * Backs MsgBox: the arguments are bundled into a MessageBoxCall and passed to the test handler
 * when one is set, else to showRealBox, which builds a modal QMessageBox and maps the clicked
 * standard button back to the answer codes.
 */
#include "MessageBox.h"

#include "Seam.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace Platform {

PLATFORM_SEAM(seam, setMessageBoxHandler, MessageBoxHandler);

namespace {

int showRealBox(const MessageBoxCall &call)
{
    // With no owner given, the box is parented to the active window, which may be none.
    QWidget *owner = call.owner ? call.owner : QApplication::activeWindow();
    QMessageBox box(owner);
    box.setWindowTitle(QString::fromLocal8Bit(call.title.c_str()));
    box.setText(QString::fromLocal8Bit(call.prompt.c_str()));
    // Plain text keeps a prompt that happens to look like markup from being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    if (call.style & StyleInformation)
        box.setIcon(QMessageBox::Information);
    else if (call.style & StyleQuestion)
        box.setIcon(QMessageBox::Question);
    else
        box.setIcon(QMessageBox::NoIcon);

    // Only the low four bits pick the buttons, so icon bits do not change them: style 36 is 32
    // plus 4, giving Yes and No with the question icon.
    if ((call.style & 0xF) == StyleYesNo) {
        // Yes stands first, left of No, also on desktops whose convention
        // puts the affirmative button last.
        box.setStyleSheet(QStringLiteral("QDialogButtonBox { button-layout: %1; }")
                              .arg(int(QDialogButtonBox::WinLayout)));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.exec();
    const auto *clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Yes))
        return AnswerYes;
    if (clicked == box.button(QMessageBox::No))
        return AnswerNo;
    // An OK click and a box closed with no clicked button both end here, answering No for a Yes/No
    // box and OK otherwise.
    return (call.style & 0xF) == StyleYesNo ? AnswerNo : AnswerOk;
}

} // namespace

int MsgBox(const std::string &prompt, int style, const std::string &title, QWidget *owner)
{
    const MessageBoxCall call {prompt, style, title, owner};
    return seam.callOr(showRealBox, call);
}

} // namespace Platform
