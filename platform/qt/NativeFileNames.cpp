/*
 * Maps names as Qt shows them back to the file system's bytes, and answers questions about those
 * bytes with POSIX calls. A name that is not valid UTF-8 may not encode back to its own bytes, so
 * resolve tries paths the caller already knows, then the direct encoding, then resolves the parent
 * and matches its entries by decoded name. cleanPath, writableAt, exists and isDirectory work on
 * bytes only and never decode.
 */
#include "NativeFileNames.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

QByteArray joinNative(const QByteArray &folder, const QByteArray &name)
{
    // Avoids a doubled slash under the root: joining "/" and "a" gives "/a".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The entry of `folder` whose name Qt shows as `name`. When several do
// (they differ only in bytes that Qt cannot show), the first in byte order
// wins, so the choice at least stays the same from call to call.
QByteArray findEntry(const QByteArray &folder, const QString &name)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return {};
    std::vector<QByteArray> matches;
    // Every entry is read, "." and ".." included; decoded names are compared, so distinct byte
    // names that decode alike all match.
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        if (QFile::decodeName(entryName) == name)
            matches.push_back(entryName);
    }
    ::closedir(dir);
    if (matches.empty())
        return {};
    // QByteArray compares bytes, so min_element gives the byte order the comment above promises.
    return *std::min_element(matches.begin(), matches.end());
}

QByteArray resolveClean(const QString &path, const QList<QByteArray> &knownPaths)
{
    for (const QByteArray &known : knownPaths) {
        // A known path wins when its decoded, cleaned form equals the cleaned text, which keeps
        // bytes the text lost in decoding.
        if (!known.isEmpty() && QDir::cleanPath(QFile::decodeName(known)) == path)
            return known;
    }
    const QByteArray direct = QFile::encodeName(path);
    if (NativeFileNames::exists(direct))
        return direct;
    const qsizetype slash = path.lastIndexOf(u'/');
    // A name with no slash, or "/" itself, has no parent to search, so the direct encoding is
    // returned even though it does not exist.
    if (slash < 0 || path.size() == 1)
        return direct;
    const QString parent = slash == 0 ? QStringLiteral("/") : path.left(slash);
    const QString name = path.mid(slash + 1);
    // The parent is resolved the same way, recursively: for "/a/b", "/a" is resolved before "b" is
    // joined to it.
    const QByteArray nativeParent = resolveClean(parent, knownPaths);
    const QByteArray candidate = joinNative(nativeParent, QFile::encodeName(name));
    if (NativeFileNames::exists(candidate))
        return candidate;
    const QByteArray entry = findEntry(nativeParent, name);
    // With no matching entry the joined encoding comes back although it does not exist, so a path
    // to a file not yet made still yields bytes.
    return entry.isEmpty() ? candidate : joinNative(nativeParent, entry);
}

} // namespace

QString NativeFileNames::toDisplay(const QByteArray &nativePath)
{
    return QFile::decodeName(nativePath);
}

QByteArray NativeFileNames::resolve(const QString &path, const QList<QByteArray> &knownPaths)
{
    return resolveClean(QDir::cleanPath(path), knownPaths);
}

QByteArray NativeFileNames::cleanPath(const QByteArray &nativePath)
{
    const bool absolute = nativePath.startsWith('/');
    QList<QByteArray> parts;
    for (const QByteArray &part : nativePath.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // ".." removes the previous real component. At the start of an absolute path it is
        // dropped, since "/.." is "/". In a relative path it is kept: "a/../../b" gives "../b".
        if (part == "..") {
            if (!parts.isEmpty() && parts.back() != "..")
                parts.removeLast();
            else if (!absolute)
                parts << part;
            continue;
        }
        parts << part;
    }
    const QByteArray joined = parts.join('/');
    if (absolute)
        return '/' + joined;
    // An empty relative result becomes ".", so "a/.." gives "." and the result is never empty.
    return joined.isEmpty() ? QByteArray(".") : joined;
}

NativeFileNames::Writable NativeFileNames::writableAt(const QByteArray &nativePath)
{
    // An existing path is writable when the process may write it; otherwise its folder must exist
    // and allow both writing and searching, which creating an entry needs.
    if (exists(nativePath))
        return ::access(nativePath.constData(), W_OK) == 0 ? Writable::Yes : Writable::Denied;
    const qsizetype slash = nativePath.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".")
        : slash == 0                    ? QByteArray("/")
                                        : nativePath.left(slash);
    if (!isDirectory(folder))
        return Writable::NoFolder;
    return ::access(folder.constData(), W_OK | X_OK) == 0 ? Writable::Yes : Writable::Denied;
}

bool NativeFileNames::exists(const QByteArray &nativePath)
{
    struct stat info;
    // An empty path counts as missing without calling stat; stat follows symbolic links, so a
    // dangling link counts as missing.
    return !nativePath.isEmpty() && ::stat(nativePath.constData(), &info) == 0;
}

bool NativeFileNames::isDirectory(const QByteArray &nativePath)
{
    struct stat info;
    return !nativePath.isEmpty() && ::stat(nativePath.constData(), &info) == 0
        && S_ISDIR(info.st_mode);
}

} // namespace Platform
