#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Platform {

// File names cross between the records (bytes, as the file system holds
// them) and Qt (QString). Qt decodes names that are not valid UTF-8 with
// replacement characters and cannot encode them back, and it leaves such
// names out of its folder listings; these helpers find the name's own bytes
// again so that such a name comes back byte for byte.
class NativeFileNames
{
public:
    // The name as Qt shows it.
    static QString toDisplay(const QByteArray &nativePath);

    // The bytes of an absolute path that Qt handed back. A path that
    // decodes from one of `knownPaths` (the names the caller passed in) is
    // that path; otherwise each component is matched against the bytes of
    // its folder's entries, and a component that matches none (a new
    // file's name) is encoded as it is.
    static QByteArray resolve(const QString &path, const QList<QByteArray> &knownPaths = {});

    // Whether something exists at these bytes (links are followed).
    static bool exists(const QByteArray &nativePath);
    static bool isDirectory(const QByteArray &nativePath);
};

} // namespace Platform
