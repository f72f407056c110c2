/*
 * Keeps a one-pixel Box frame so its contents are inset, but paints only a hairline border around
 * its rect in the text colour.
 */
#include "FlatBox.h"

#include "EventHandlers.h"
#include "HairlineBorder.h"

#include <QPainter>

FlatBox::FlatBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void FlatBox::paintEvent(QPaintEvent *)
{
    EventHandlers::run([this] {
        QPainter painter(this);
        HairlineBorder::draw(painter, rect(), palette().color(QPalette::WindowText));
    });
}
