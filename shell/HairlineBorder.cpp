/*
 * Draws a border one device pixel thick. It turns the box into device-pixel edges and fills four
 * one-pixel strips with the widget scale undone.
 */
#include "HairlineBorder.h"

#include <QPaintDevice>
#include <QPainter>

namespace HairlineBorder {

void draw(QPainter &painter, const QRect &box, const QColor &colour)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The box's edges in device pixels, rounded as the toolkit sizes the
    // widget's own device area.
    const int left = qRound(box.left() * ratio);
    const int top = qRound(box.top() * ratio);
    // Far edges are rounded from the outer edge itself. At ratio 1.5, a box at x 3 and 10 wide
    // spans qRound(4.5) = 5 to qRound(19.5) = 20.
    const int right = qRound((box.left() + box.width()) * ratio);
    const int bottom = qRound((box.top() + box.height()) * ratio);
    if (right - left < 1 || bottom - top < 1)
        return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Scaling by 1/ratio makes painter units device pixels. With antialiasing off, each strip
    // fills whole pixels.
    painter.scale(1 / ratio, 1 / ratio);
    painter.fillRect(QRect(left, top, right - left, 1), colour);
    painter.fillRect(QRect(left, bottom - 1, right - left, 1), colour);
    painter.fillRect(QRect(left, top, 1, bottom - top), colour);
    painter.fillRect(QRect(right - 1, top, 1, bottom - top), colour);
    painter.restore();
}

} // namespace HairlineBorder
