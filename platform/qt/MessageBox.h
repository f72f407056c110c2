#pragma once

#include <functional>
#include <string>

class QWidget;

namespace Platform {

// The modal message box: a prompt, a style value and a title in, the code of
// the pressed button out. Styles: the low bits choose the buttons (0 OK,
// 4 Yes and No), 32 adds the question icon and 64 the information icon.
struct MessageBoxCall
{
    std::string prompt;
    int style = 0;
    std::string title;
    QWidget *owner = nullptr;
};

enum MessageBoxAnswer : int { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

enum MessageBoxStyle : int {
    StyleOkOnly = 0,
    StyleYesNo = 4,
    StyleQuestion = 32,
    StyleInformation = 64,
};

// Shows the box modally to the owner (or to the active window) and returns
// the pressed button's code. A box closed without a button answers as its
// escape button: No when there is one, else OK.
int MsgBox(
    const std::string &prompt, int style, const std::string &title, QWidget *owner = nullptr);

// Test seam: while set, MsgBox calls the handler instead of showing a box.
using MessageBoxHandler = std::function<int(const MessageBoxCall &)>;
void setMessageBoxHandler(MessageBoxHandler handler);

} // namespace Platform
