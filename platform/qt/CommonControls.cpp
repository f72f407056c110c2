#include "CommonControls.h"

#include "Seam.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace Platform {

PLATFORM_SEAM(seam, setInitCommonControlsExHandler, InitCommonControlsExHandler);

namespace {

bool applyDesktopStyle(const INITCOMMONCONTROLSEX &controls)
{
    if (controls.dwSize != sizeof(INITCOMMONCONTROLSEX))
        return false;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // The first request for the application style resolves it from the
    // desktop: the style a user forced (QT_STYLE_OVERRIDE, -style) or else
    // the first one the platform theme names that is installed. Installing it
    // explicitly before any window exists polishes every window once, with
    // this style and the palette that goes with it.
    const QString desktopStyle = QApplication::style()->name();
    QStyle *themed = QStyleFactory::create(desktopStyle);
    if (!themed)
        return false;
    QApplication::setStyle(themed);
    return true;
}

} // namespace

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX &controls)
{
    return seam.callOr(applyDesktopStyle, controls);
}

} // namespace Platform
