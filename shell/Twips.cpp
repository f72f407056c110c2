/*
 * Converts twips to pixels by scaling with the resolution over TwipsPerInch, then rounding half to
 * even.
 */
#include "Twips.h"

#include "Rounding.h"
#include "ScreenMetrics.h"

namespace Twips {

int toPixels(double twips, qreal dotsPerInch)
{
    // At 1440 twips an inch and 96 dpi, 375 twips give 25 pixels, and 7.5 twips give 0.5, which
    // rounds to 0.
    return static_cast<int>(Runtime::roundHalfEven(twips * dotsPerInch / Platform::TwipsPerInch));
}

QRect toPixels(int left, int top, int width, int height, qreal dotsPerInchX, qreal dotsPerInchY)
{
    return QRect(toPixels(left, dotsPerInchX), toPixels(top, dotsPerInchY),
        toPixels(width, dotsPerInchX), toPixels(height, dotsPerInchY));
}

} // namespace Twips
