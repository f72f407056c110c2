#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The flat border of the windows' frames and boxes: one device pixel thick
// on every side at any display scale. A one-pixel pen in widget coordinates
// would grow to two device pixels on the right and bottom at 125%, and stand
// a pixel inside the edge at 150%.
namespace HairlineBorder {

// Draws the line just inside `box` (widget coordinates) with the painter of
// a widget.
void draw(QPainter &painter, const QRect &box, const QColor &colour);

} // namespace HairlineBorder
