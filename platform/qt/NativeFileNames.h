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

    // The path with its "." and ".." parts and doubled "/" taken out by
    // the text alone, as the dialogs show folders; a final "/" goes too.
    static QByteArray cleanPath(const QByteArray &nativePath);

    // Whether something exists at these bytes (links are followed).
    static bool exists(const QByteArray &nativePath);
    static bool isDirectory(const QByteArray &nativePath);

    // Whether a file could be written at these bytes: an existing file
    // that the user may change, or a new name in an existing folder that
    // the user may write to. Nothing is created to find out.
    enum class Writable { Yes, NoFolder, Denied };
    static Writable writableAt(const QByteArray &nativePath);
};

} // namespace Platform
