// TEMPORARY stand-in; removed before merge.
#include "ApplicationResources.h"
#include <QPainter>
#include <QPixmap>

QIcon ApplicationResources::applicationIcon()
{
    QPixmap p(32, 32);
    p.fill(Qt::darkCyan);
    return QIcon(p);
}

QCursor ApplicationResources::handCursor()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter(&p).fillRect(4, 0, 6, 20, Qt::white);
    return QCursor(p, 0, 0);
}
