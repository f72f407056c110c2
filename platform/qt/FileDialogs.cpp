#include "FileDialogs.h"

#include "CommDlgError.h"

#include <cstring>

namespace Platform {

namespace {

FileDialogHandler &openHandler()
{
    static FileDialogHandler instance;
    return instance;
}

FileDialogHandler &saveHandler()
{
    static FileDialogHandler instance;
    return instance;
}

FileTitleHandler &titleHandler()
{
    static FileTitleHandler instance;
    return instance;
}

enum class FileDialogKind { Open, Save };

std::int32_t showRealFileDialog(OPENFILENAME &, FileDialogKind)
{
    return 0;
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
    std::memcpy(buffer, title.data(), title.size());
    buffer[title.size()] = '\0';
    return 0;
}

// Tells a caller whose lpstrFile is too small how much it would need, as
// the original dialogs did, in the buffer's first two bytes.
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
    std::memcpy(record.lpstrFileTitle, title.data(), title.size());
    record.lpstrFileTitle[title.size()] = '\0';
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
    setCommDlgExtendedError(0);
    if (openHandler())
        return openHandler()(record);
    return showRealFileDialog(record, FileDialogKind::Open);
}

std::int32_t GetSaveFileNameA(OPENFILENAME &record)
{
    setCommDlgExtendedError(0);
    if (saveHandler())
        return saveHandler()(record);
    return showRealFileDialog(record, FileDialogKind::Save);
}

std::int16_t GetFileTitleA(const char *file, char *buffer, std::uint16_t size)
{
    if (titleHandler())
        return titleHandler()(file, buffer, size);
    return realFileTitle(file, buffer, size);
}

void setGetOpenFileNameHandler(FileDialogHandler handler)
{
    openHandler() = std::move(handler);
}

void setGetSaveFileNameHandler(FileDialogHandler handler)
{
    saveHandler() = std::move(handler);
}

void setGetFileTitleHandler(FileTitleHandler handler)
{
    titleHandler() = std::move(handler);
}

bool storeChosenFile(OPENFILENAME &record, std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameOffset = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view title = path.substr(nameOffset);
    if (!record.lpstrFile || path.size() + 1 > record.nMaxFile
        || (record.lpstrFileTitle && title.size() + 1 > record.nMaxFileTitle))
        return reportTooSmall(record, path.size() + 1);
    std::memcpy(record.lpstrFile, path.data(), path.size());
    record.lpstrFile[path.size()] = '\0';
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
    std::memcpy(out, folder.data(), folder.size());
    out += folder.size();
    *out++ = '\0';
    for (const std::string &name : names) {
        std::memcpy(out, name.data(), name.size());
        out += name.size();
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
