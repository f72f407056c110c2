#pragma once

#include "FileDialogs.h"
#include "RuntimeError.h"

#include "ScriptedFileDialog.h"
#include "SeamGuard.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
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
        : m_seam(Platform::setGetOpenFileNameHandler,
            [this](Platform::OPENFILENAME &record) -> std::int32_t {
                m_requests.push_back(requestOf(record));
                if (m_picks.empty()) {
                    ADD_FAILURE() << "unexpected open-file dialog";
                    return 0;
                }
                const Pick pick = m_picks.front();
                m_picks.pop_front();
                if (pick.error != 0)
                    Runtime::raiseError(pick.error);
                if (!pick.path)
                    return 0;
                EXPECT_TRUE(Platform::storeChosenFile(record, *pick.path));
                return 1;
            })
    {
    }

    void pick(const std::string &path) { m_picks.push_back({path, 0}); }
    void cancel() { m_picks.push_back({std::nullopt, 0}); }
    // The dialog call fails with a run-time error.
    void raise(int number) { m_picks.push_back({std::nullopt, number}); }
    const std::vector<Request> &requests() const { return m_requests; }

private:
    static Request requestOf(const Platform::OPENFILENAME &record)
    {
        FileDialogCall call = FileDialogCall::of(record);
        return {call.owner, call.flags, static_cast<std::int32_t>(call.filterIndex),
            std::move(call.filterList), std::move(call.file)};
    }

    struct Pick
    {
        std::optional<std::string> path;
        int error;
    };
    std::deque<Pick> m_picks;
    std::vector<Request> m_requests;
    // Last, so the seam is handed back before what its handler uses goes.
    SeamGuard<Platform::FileDialogHandler> m_seam;
};
