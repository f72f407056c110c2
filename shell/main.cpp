#include "frmCRC32.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the running program to its installed entry and
    // icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("veridane"));

    // Creating the main window is the program's start; the program ends when
    // it has closed.
    frmCRC32 window;
    window.show();
    return app.exec();
}
