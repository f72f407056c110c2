#include "FileDialogs.h"

#include "CommDlgError.h"
#include "FileDialogWidget.h"
#include "Seam.h"
#include "WindowHandles.h"

#include <cstring>

namespace Platform {

PLATFORM_SEAM(openSeam, setGetOpenFileNameHandler, FileDialogHandler);
PLATFORM_SEAM(saveSeam, setGetSaveFileNameHandler, FileDialogHandler);
PLATFORM_SEAM(titleSeam, setGetFileTitleHandler, FileTitleHandler);

namespace {

// Copies bytes and returns the position after them; an empty text may have
// no storage at all.
char *copyBytes(char *out, std::string_view bytes)
{
    if (!bytes.empty())
        std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// Several chosen files come back as the folder they were chosen in and
// their names; a file outside that folder (typed with a path of its own)
// keeps its full path. Only a caller that allowed several files reads that
// form: any other reads lpstrFile as one full path, and would take the
// folder for the file.
bool storeChosenPaths(
    OPENFILENAME &record, const QByteArray &folder, const QList<QByteArray> &paths)
{
    if (paths.size() == 1)
        return storeChosenFile(record,
            std::string_view(
                paths.front().constData(), static_cast<std::size_t>(paths.front().size())));
    if (!(record.Flags & OFN_ALLOWMULTISELECT))
        return false;
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    std::vector<std::string> names;
    for (const QByteArray &path : paths) {
        const QByteArray name = path.startsWith(prefix) ? path.mid(prefix.size()) : path;
        names.emplace_back(name.constData(), static_cast<std::size_t>(name.size()));
    }
    return storeChosenFiles(record,
        std::string_view(folder.constData(), static_cast<std::size_t>(folder.size())), names);
}

std::int32_t showRealFileDialog(OPENFILENAME &record, FileDialogWidget::Kind kind)
{
    FileDialogWidget dialog(record, kind, WindowHandles::widgetOf(record.hwndOwner));
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPaths().isEmpty())
        return 0;
    if (!storeChosenPaths(record, dialog.chosenFolder(), dialog.chosenPaths()))
        return 0;
    record.nFilterIndex = dialog.chosenFilterIndex();
    record.Flags = dialog.resultFlags();
    return 1;
}

std::int16_t realFileTitle(const char *file, char *buffer, std::uint16_t size)
{
    if (!file || !*file)
        return -1;
    const std::string_view path(file);
    if (path.back() == '/')
        return -1;
    const std::size_t slash = path.rfind('/');
    const std::string_view title = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!buffer || title.size() + 1 > size)
        return static_cast<std::int16_t>(title.size() + 1 > 0x7FFF ? 0x7FFF : title.size() + 1);
    *copyBytes(buffer, title) = '\0';
    return 0;
}

// Tells a caller whose lpstrFile is too small how much it would need: the
// size, low byte first, in the buffer's first two bytes, where a caller that
// gets FNERR_BUFFERTOOSMALL reads it to try again with a larger buffer.
bool reportTooSmall(OPENFILENAME &record, std::size_t needed)
{
    if (record.lpstrFile && record.nMaxFile >= 2) {
        const std::uint16_t size = needed > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(needed);
        record.lpstrFile[0] = static_cast<char>(size & 0xFF);
        record.lpstrFile[1] = static_cast<char>(size >> 8);
    }
    setCommDlgExtendedError(FNERR_BUFFERTOOSMALL);
    return false;
}

bool storeTitle(OPENFILENAME &record, std::string_view title)
{
    if (!record.lpstrFileTitle || record.nMaxFileTitle == 0)
        return true;
    if (title.size() + 1 > record.nMaxFileTitle)
        return false;
    *copyBytes(record.lpstrFileTitle, title) = '\0';
    return true;
}

std::uint16_t clampOffset(std::size_t offset)
{
    return offset > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(offset);
}

// Offset of the extension within a name at `nameOffset`: just after its
// last dot, or its terminating NUL when it has none.
std::uint16_t extensionOffset(std::string_view name, std::size_t nameOffset)
{
    const std::size_t dot = name.rfind('.');
    return clampOffset(nameOffset + (dot == std::string_view::npos ? name.size() : dot + 1));
}

} // namespace

std::int32_t GetOpenFileNameA(OPENFILENAME &record)
{
    return callDialog(
        openSeam,
        [](OPENFILENAME &r) { return showRealFileDialog(r, FileDialogWidget::Kind::Open); }, record,
        OpenFileNameRecordSize);
}

std::int32_t GetSaveFileNameA(OPENFILENAME &record)
{
    return callDialog(
        saveSeam,
        [](OPENFILENAME &r) { return showRealFileDialog(r, FileDialogWidget::Kind::Save); }, record,
        OpenFileNameRecordSize);
}

std::int16_t GetFileTitleA(const char *file, char *buffer, std::uint16_t size)
{
    return titleSeam.callOr(realFileTitle, file, buffer, size);
}

bool storeChosenFile(OPENFILENAME &record, std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameOffset = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view title = path.substr(nameOffset);
    if (!record.lpstrFile || path.size() + 1 > record.nMaxFile
        || (record.lpstrFileTitle && title.size() + 1 > record.nMaxFileTitle))
        return reportTooSmall(record, path.size() + 1);
    *copyBytes(record.lpstrFile, path) = '\0';
    storeTitle(record, title);
    record.nFileOffset = clampOffset(nameOffset);
    record.nFileExtension = extensionOffset(title, nameOffset);
    return true;
}

bool storeChosenFiles(
    OPENFILENAME &record, std::string_view folder, const std::vector<std::string> &names)
{
    if (names.size() == 1) {
        std::string path(folder);
        if (!path.empty() && path.back() != '/')
            path += '/';
        return storeChosenFile(record, path + names.front());
    }
    std::size_t needed = folder.size() + 1 + 1;
    for (const std::string &name : names)
        needed += name.size() + 1;
    if (!record.lpstrFile || needed > record.nMaxFile)
        return reportTooSmall(record, needed);
    char *out = record.lpstrFile;
    out = copyBytes(out, folder);
    *out++ = '\0';
    for (const std::string &name : names) {
        out = copyBytes(out, name);
        *out++ = '\0';
    }
    *out = '\0';
    storeTitle(record, {});
    record.nFileOffset = clampOffset(folder.size() + 1);
    record.nFileExtension = 0;
    return true;
}

std::vector<FilterPair> readFilterList(const char *list)
{
    std::vector<FilterPair> pairs;
    if (!list)
        return pairs;
    for (;;) {
        const std::string_view description(list);
        if (description.empty())
            break;
        list += description.size() + 1;
        const std::string_view patterns(list);
        if (patterns.empty())
            break;
        list += patterns.size() + 1;
        pairs.push_back({std::string(description), std::string(patterns)});
    }
    return pairs;
}

} // namespace Platform
