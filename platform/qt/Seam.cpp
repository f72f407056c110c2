/*
 * Enforces every seam's thread rule: a call off the application's thread ends the process, and a
 * call without an application returns.
 */
#include "Seam.h"

#include <QCoreApplication>
#include <QThread>

namespace Platform {

void requireMainThread(const char *seamName)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        qFatal("%s was used off the application's main thread", seamName);
}

} // namespace Platform
