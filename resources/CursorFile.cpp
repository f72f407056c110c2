/*
 * Qt decodes the picture; the hot spot comes from the raw bytes of the first directory entry.
 */
#include "CursorFile.h"

#include <QPixmap>
#include <QtEndian>

QCursor cursorFromFile(const QByteArray &bytes)
{
    // The six-byte header plus one sixteen-byte entry, so bytes 10-13 exist before they are read.
    constexpr qsizetype directoryEnd = 6 + 16;
    QPixmap picture;
    if (bytes.size() < directoryEnd || !picture.loadFromData(bytes, "cur"))
        return QCursor(Qt::PointingHandCursor);
    const auto *file = reinterpret_cast<const uchar *>(bytes.constData());
    const int hotX = qFromLittleEndian<quint16>(file + 10);
    const int hotY = qFromLittleEndian<quint16>(file + 12);
    return QCursor(picture, hotX, hotY);
}
