#pragma once

// A scripted stand-in for the open-file or save-file dialog, for tests of
// code that asks the user for a file. While it lives it answers every
// GetOpenFileNameA (or GetSaveFileNameA) call as a user would, and keeps a
// copy of each record it was shown. Header-only; link veridane_platform_qt.

#include "CommDlgError.h"
#include "FileDialogs.h"

#include "SeamGuard.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A record as the dialog saw it, with its texts copied out.
struct FileDialogCall
{
    std::uint32_t structSize = 0;
    std::int32_t owner = 0;
    std::int32_t instance = 0;
    // Up to and including the two NULs that end it.
    std::string filterList;
    bool customFilterIsNull = true;
    std::uint32_t maxCustomFilter = 0;
    std::uint32_t filterIndex = 0;
    // The whole buffers, nMaxFile and nMaxFileTitle characters long.
    std::string file;
    std::string fileTitle;
    std::uint32_t maxFile = 0;
    std::uint32_t maxFileTitle = 0;
    // No value where the record holds a null pointer.
    std::optional<std::string> initialDir;
    std::optional<std::string> title;
    std::uint32_t flags = 0;
    std::uint16_t fileOffset = 0;
    std::uint16_t fileExtension = 0;
    std::optional<std::string> defaultExt;
    std::uint32_t customData = 0;
    bool hookIsNull = true;
    bool templateNameIsNull = true;

    static FileDialogCall of(const Platform::OPENFILENAME &record)
    {
        FileDialogCall call;
        call.structSize = record.lStructSize;
        call.owner = record.hwndOwner;
        call.instance = record.hInstance;
        if (const char *list = record.lpstrFilter) {
            std::size_t length = 0;
            while (list[length] != '\0' || list[length + 1] != '\0')
                ++length;
            call.filterList.assign(list, length + 2);
        }
        call.customFilterIsNull = record.lpstrCustomFilter == nullptr;
        call.maxCustomFilter = record.nMaxCustFilter;
        call.filterIndex = record.nFilterIndex;
        if (record.lpstrFile)
            call.file.assign(record.lpstrFile, record.nMaxFile);
        if (record.lpstrFileTitle)
            call.fileTitle.assign(record.lpstrFileTitle, record.nMaxFileTitle);
        call.maxFile = record.nMaxFile;
        call.maxFileTitle = record.nMaxFileTitle;
        call.initialDir = textOf(record.lpstrInitialDir);
        call.title = textOf(record.lpstrTitle);
        call.flags = record.Flags;
        call.fileOffset = record.nFileOffset;
        call.fileExtension = record.nFileExtension;
        call.defaultExt = textOf(record.lpstrDefExt);
        call.customData = record.lCustData;
        call.hookIsNull = record.lpfnHook == nullptr;
        call.templateNameIsNull = record.lpTemplateName == nullptr;
        return call;
    }

private:
    static std::optional<std::string> textOf(const char *text)
    {
        return text ? std::optional<std::string>(text) : std::nullopt;
    }
};

class ScriptedFileDialog
{
public:
    enum class Which { Open, Save };
    using Answer = std::function<std::int32_t(Platform::OPENFILENAME &)>;

    explicit ScriptedFileDialog(Which which = Which::Open)
        : m_seam(which == Which::Open ? Platform::setGetOpenFileNameHandler
                                      : Platform::setGetSaveFileNameHandler,
            [this](Platform::OPENFILENAME &record) {
                m_calls.push_back(FileDialogCall::of(record));
                return m_answer ? m_answer(record) : 0;
            })
    {
        cancel();
    }

    // The user picks `path` (and, when given, a filter and the final state
    // of the flags) and accepts. A path that does not fit the buffer gives
    // the real dialog's answer: 0 with FNERR_BUFFERTOOSMALL.
    void acceptWith(std::string path, std::optional<std::uint32_t> filterIndex = {},
        std::optional<std::uint32_t> flags = {})
    {
        m_answer = [path = std::move(path), filterIndex, flags](Platform::OPENFILENAME &record) {
            if (!Platform::storeChosenFile(record, path))
                return 0;
            if (filterIndex)
                record.nFilterIndex = *filterIndex;
            if (flags)
                record.Flags = *flags;
            return 1;
        };
    }

    void cancel()
    {
        m_answer = [](Platform::OPENFILENAME &) { return 0; };
    }

    // The dialog fails: it returns `result` and CommDlgExtendedError gives
    // `code`.
    void failWith(std::int32_t result, std::uint32_t code)
    {
        m_answer = [result, code](Platform::OPENFILENAME &) {
            Platform::setCommDlgExtendedError(code);
            return result;
        };
    }

    // Anything else: the function gets the record and returns the result.
    void answerWith(Answer answer) { m_answer = std::move(answer); }

    const std::vector<FileDialogCall> &calls() const { return m_calls; }
    const FileDialogCall &lastCall() const { return m_calls.back(); }

private:
    Answer m_answer;
    std::vector<FileDialogCall> m_calls;
    // Last, so the seam is handed back before what its handler uses goes.
    SeamGuard<Platform::FileDialogHandler> m_seam;
};
