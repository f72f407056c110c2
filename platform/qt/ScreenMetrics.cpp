#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform {

namespace {

constexpr float FallbackTwipsPerPixel = 15.0f;

TwipsPerPixelHandler &handler()
{
    static TwipsPerPixelHandler instance;
    return instance;
}

float fromScreen(Qt::Orientation direction)
{
    if (handler())
        return handler()(direction);
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    if (!screen)
        return FallbackTwipsPerPixel;
    const qreal dpi = direction == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                                  : screen->logicalDotsPerInchY();
    if (!(dpi > 0))
        return FallbackTwipsPerPixel;
    return float(TwipsPerInch) / float(dpi);
}

} // namespace

float twipsPerPixelX()
{
    return fromScreen(Qt::Horizontal);
}

float twipsPerPixelY()
{
    return fromScreen(Qt::Vertical);
}

void setTwipsPerPixelHandler(TwipsPerPixelHandler newHandler)
{
    handler() = std::move(newHandler);
}

} // namespace Platform
