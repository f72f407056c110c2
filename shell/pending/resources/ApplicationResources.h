#pragma once
// TEMPORARY stand-in until the resources land; removed before merge.
#include <QCursor>
#include <QIcon>
class ApplicationResources
{
public:
    static QIcon applicationIcon();
    static QCursor handCursor();
};
