#include "DisableQtSettings.h"

#include <QSettings>
#include <QString>

namespace Platform {

void disableQtSettings()
{
    // A folder below a device file: a read finds no file there, and a write
    // fails at its first step, when making the folder finds a file in its
    // place; so no folder, lock file or temporary file is ever made.
    static const bool disabled = [] {
        const QString nowhere = QStringLiteral("/dev/null");
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, nowhere);
        }
        return true;
    }();
    (void)disabled;
}

} // namespace Platform
