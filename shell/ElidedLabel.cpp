/*
 * Paints a plain-text label that shortens its text only when the text overflows the contents
 * rectangle, and keeps the whole text as the tooltip.
 */
#include "ElidedLabel.h"

#include "EventHandlers.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    setToolTip(text);
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    EventHandlers::run([&] {
        const QRect room = contentsRect();
        const QFontMetrics metrics(font());
        // Text that fits is painted by QLabel unchanged. Otherwise the style draws the
        // right-elided text with the label's alignment, mirrored for right-to-left layouts.
        if (metrics.horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawItemText(&painter, room,
            QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
            metrics.elidedText(text(), Qt::ElideRight, room.width()), foregroundRole());
    });
}
