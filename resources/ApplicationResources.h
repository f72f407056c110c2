#pragma once

#include <QByteArray>
#include <QCursor>
#include <QIcon>

// The program's icon, hand cursor, manifest and version record, compiled
// into the program. Any executable that links this library can use them
// without registering anything first.
class ApplicationResources
{
public:
    // The seven-image icon; each use picks the image that suits it.
    static QIcon applicationIcon();
    // The pointing hand for buttons, with the hot spot the cursor file gives.
    static QCursor handCursor();

    // Each asset's bytes exactly as built.
    static QByteArray iconFile();
    static QByteArray cursorFile();
    static QByteArray manifest();
    static QByteArray versionRecord();
};
