#pragma once

#include <QByteArray>
#include <QCursor>

// A cursor from the bytes of a cursor file. Qt decodes the picture but keeps
// no hot spot, so it is read from the file's directory entry (bytes 10-13,
// x then y, little-endian). Bytes that do not decode give the platform's
// own pointing hand rather than an empty cursor.
QCursor cursorFromFile(const QByteArray &bytes);
