#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace Platform {

// Texts of the dialog records are byte strings in the system's code page,
// which here is the locale's (UTF-8). These convert them at their full
// length, NUL characters included. A byte that is not valid in the code
// page shows as the replacement character: good enough for titles and
// labels, never for file names (see NativeFileNames).
QString fromAnsi(std::string_view text);
QByteArray toAnsi(const QString &text);

} // namespace Platform
