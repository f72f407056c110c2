#include "ApplicationResources.h"

QIcon ApplicationResources::applicationIcon()
{
    return QIcon();
}

QCursor ApplicationResources::handCursor()
{
    return QCursor(Qt::PointingHandCursor);
}
