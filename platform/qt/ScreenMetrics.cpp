/*
 * Answers twips per screen pixel in each direction, through the test handler when one is set,
 * otherwise from the primary screen's logical dots per inch.
 */
#include "ScreenMetrics.h"

#include "Seam.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform {

PLATFORM_SEAM(seam, setTwipsPerPixelHandler, TwipsPerPixelHandler);

namespace {

constexpr float FallbackTwipsPerPixel = 15.0f;

float fromScreen(Qt::Orientation direction)
{
    // Only a GUI application has screens; a core application, or none, gets the fallback.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    if (!screen)
        return FallbackTwipsPerPixel;
    const qreal dpi = direction == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                                  : screen->logicalDotsPerInchY();
    // The negated comparison also sends NaN to the fallback; at 120 dots per inch the answer is
    // 1440 / 120 = 12.
    if (!(dpi > 0))
        return FallbackTwipsPerPixel;
    return float(TwipsPerInch) / float(dpi);
}

} // namespace

float twipsPerPixelX()
{
    return seam.callOr(fromScreen, Qt::Horizontal);
}

float twipsPerPixelY()
{
    return seam.callOr(fromScreen, Qt::Vertical);
}

} // namespace Platform
