/*
 * Holds the last extended error in one file-level value that each dialog start overwrites.
 * startDialogCall checks the record's size before the application, so a wrong size reports
 * CDERR_STRUCTSIZE even when no QApplication exists.
 */
#include "CommDlgError.h"

#include "DisableQtSettings.h"

#include <QApplication>

namespace Platform {

namespace {
std::uint32_t lastCode = 0;
}

std::uint32_t CommDlgExtendedError()
{
    return lastCode;
}

void setCommDlgExtendedError(std::uint32_t code)
{
    lastCode = code;
}

bool startDialogCall(std::uint32_t statedSize, std::uint32_t knownSize)
{
    if (statedSize != knownSize) {
        setCommDlgExtendedError(CDERR_STRUCTSIZE);
        return false;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        setCommDlgExtendedError(CDERR_INITIALIZATION);
        return false;
    }
    // This is reached only after both checks pass, so a refused call leaves Qt's settings as they
    // were.
    disableQtSettings();
    setCommDlgExtendedError(0);
    return true;
}

} // namespace Platform
