#pragma once

#include <QRect>

namespace Twips {

// A twip is a twentieth of a printer's point: 1440 make an inch, so 15 make
// one pixel at 96 dots per inch.
inline constexpr int PerInch = 1440;

// Twips to whole pixels at the given resolution, an exact half going to the
// even neighbour.
int toPixels(int twips, qreal dotsPerInch);

// A control's Left, Top, Width and Height in twips as a pixel rectangle; each
// value is converted on its own, as the form designer did.
QRect toPixels(int left, int top, int width, int height, qreal dotsPerInchX, qreal dotsPerInchY);

} // namespace Twips
