#include "ShellExecute.h"

#include "AnsiText.h"
#include "Seam.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace Platform {

PLATFORM_SEAM(seam, setShellExecuteHandler, ShellExecuteHandler);

namespace {

std::int32_t openWithDesktop(const ShellExecuteCall &call)
{
    const QString operation = fromAnsi(call.operation);
    if (!operation.isEmpty() && operation.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return ShellNoAssociation;

    const QString file = fromAnsi(call.file);
    if (file.isEmpty())
        return ShellFileNotFound;

    // A scheme of one letter is a drive letter, not an address.
    const QUrl address(file, QUrl::StrictMode);
    QUrl target;
    if (address.isValid() && address.scheme().size() > 1) {
        target = address;
    } else {
        // A path that is not valid in the locale's encoding cannot be
        // named to the desktop and is reported as not found.
        const QDir base(call.directory.empty()
                ? QDir::currentPath()
                : QFile::decodeName(QByteArray::fromStdString(call.directory)));
        const QFileInfo info(base, QFile::decodeName(QByteArray::fromStdString(call.file)));
        if (!info.exists())
            return ShellFileNotFound;
        target = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    return QDesktopServices::openUrl(target) ? ShellOpened : ShellNoAssociation;
}

} // namespace

std::int32_t ShellExecuteA(std::int32_t hwnd, const std::string &lpOperation,
    const std::string &lpFile, const std::string &lpParameters, const std::string &lpDirectory,
    std::int32_t nShowCmd)
{
    const ShellExecuteCall call {hwnd, lpOperation, lpFile, lpParameters, lpDirectory, nShowCmd};
    return seam.callOr(openWithDesktop, call);
}

} // namespace Platform
