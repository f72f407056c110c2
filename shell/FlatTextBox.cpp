#include "FlatTextBox.h"

#include <QPainter>

FlatTextBox::FlatTextBox(QWidget *parent)
    : QLineEdit(parent)
{
    // The style's own frame would add a sunken edge; the line drawn below
    // replaces it, and the margins keep the text clear of that line.
    setFrame(false);
    setTextMargins(1, 1, 1, 1);
}

void FlatTextBox::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
