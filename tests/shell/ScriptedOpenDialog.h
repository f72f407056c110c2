#pragma once

#include "cCommonDialog.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Stands in for the user at the open-file dialog while it lives: each dialog
// is answered with the next scripted pick (a path is chosen and accepted, or
// nothing: cancelled). Keeps what the program put into each dialog's record.
class ScriptedOpenDialog
{
public:
    struct Request
    {
        std::int32_t owner = 0;
        std::uint32_t flags = 0;
        std::int32_t filterIndex = 0;
        std::string filterList;
        std::string file;
    };

    ScriptedOpenDialog()
    {
        Platform::setGetOpenFileNameHandler([this](Platform::OPENFILENAME &record) -> std::int32_t {
            m_requests.push_back({record.hwndOwner, static_cast<std::uint32_t>(record.Flags),
                record.nFilterIndex, record.lpstrFilter, record.lpstrFile});
            if (m_picks.empty()) {
                ADD_FAILURE() << "unexpected open-file dialog";
                return 0;
            }
            const std::optional<std::string> pick = m_picks.front();
            m_picks.pop_front();
            if (!pick)
                return 0;
            record.lpstrFile = *pick + std::string(260 - pick->size(), '\0');
            return 1;
        });
    }
    ~ScriptedOpenDialog() { Platform::setGetOpenFileNameHandler({}); }
    ScriptedOpenDialog(const ScriptedOpenDialog &) = delete;
    ScriptedOpenDialog &operator=(const ScriptedOpenDialog &) = delete;

    void pick(const std::string &path) { m_picks.emplace_back(path); }
    void cancel() { m_picks.emplace_back(std::nullopt); }
    const std::vector<Request> &requests() const { return m_requests; }

private:
    std::deque<std::optional<std::string>> m_picks;
    std::vector<Request> m_requests;
};
