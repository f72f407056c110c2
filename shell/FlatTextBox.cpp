#include "FlatTextBox.h"

#include "EventHandlers.h"
#include "HairlineBorder.h"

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
    EventHandlers::run([&] {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        HairlineBorder::draw(painter, rect(), palette().color(QPalette::WindowText));
    });
}
