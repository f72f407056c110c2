#include "ApplicationResources.h"

#include "CursorFile.h"

#include <QFile>
#include <QString>

// Resources compiled into a static library are registered by an initialiser
// that nothing references, so the linker would drop it; calling it from the
// accessors below pulls it into every program that uses them. It has to be
// named from the global namespace.
static void registerVeridaneResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(veridane);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

QByteArray readResource(const QString &name)
{
    registerVeridaneResources();
    QFile file(QStringLiteral(":/veridane/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QIcon ApplicationResources::applicationIcon()
{
    registerVeridaneResources();
    return QIcon(QStringLiteral(":/veridane/veridane.ico"));
}

QCursor ApplicationResources::handCursor()
{
    return cursorFromFile(cursorFile());
}

QByteArray ApplicationResources::iconFile()
{
    return readResource(QStringLiteral("veridane.ico"));
}

QByteArray ApplicationResources::cursorFile()
{
    return readResource(QStringLiteral("hand.cur"));
}

QByteArray ApplicationResources::manifest()
{
    return readResource(QStringLiteral("veridane.manifest"));
}

QByteArray ApplicationResources::versionRecord()
{
    return readResource(QStringLiteral("versioninfo.bin"));
}
