#pragma once

#include <QRect>

// Screen units of both windows: their layouts are given in twips (1440 an
// inch) and placed at the screen's logical resolution.
namespace Twips {

// Twips to whole pixels at the given resolution, an exact half going to the
// even neighbour. Fractional and negative twips are taken as they are: the
// about box's scroll keeps its top in fractional twips and moves above the
// viewport.
int toPixels(double twips, qreal dotsPerInch);

// A control's Left, Top, Width and Height in twips as a pixel rectangle; each
// value is converted on its own, so a control's size does not depend on where
// it stands.
QRect toPixels(int left, int top, int width, int height, qreal dotsPerInchX, qreal dotsPerInchY);

} // namespace Twips
