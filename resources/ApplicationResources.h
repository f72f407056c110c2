#pragma once

#include <QCursor>
#include <QIcon>

// Temporary stand-in until the real resources library is merged.
class ApplicationResources
{
public:
    static QIcon applicationIcon();
    static QCursor handCursor();
};
