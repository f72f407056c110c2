#pragma once

// Header-only; link veridane_platform_qt.

#include "MessageBox.h"

#include "SeamGuard.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Answers the program's message boxes while it lives, and keeps every box
// that was asked for. Each box takes the next scripted answer. Once the
// script is used up, a box takes the standing answer when there is one;
// without one it is a test failure, answered No (or OK) so that a quit
// question keeps the window.
class ScriptedMessageBoxes
{
public:
    explicit ScriptedMessageBoxes(std::deque<int> answers = {})
        : m_answers(std::move(answers))
        , m_seam(Platform::setMessageBoxHandler,
              [this](const Platform::MessageBoxCall &call) { return answer(call); })
    {
    }

    void answerNext(int answer) { m_answers.push_back(answer); }
    // Every box the script does not answer gets `answer`, as expected.
    void answerUnscriptedBoxesWith(int answer) { m_standing = answer; }

    const std::vector<Platform::MessageBoxCall> &calls() const { return m_calls; }
    std::vector<std::string> prompts() const
    {
        std::vector<std::string> texts;
        for (const Platform::MessageBoxCall &call : m_calls)
            texts.push_back(call.prompt);
        return texts;
    }

private:
    int answer(const Platform::MessageBoxCall &call)
    {
        m_calls.push_back(call);
        if (!m_answers.empty()) {
            const int next = m_answers.front();
            m_answers.pop_front();
            return next;
        }
        if (m_standing)
            return *m_standing;
        ADD_FAILURE() << "unexpected message box: " << call.prompt;
        return (call.style & 0xF) == Platform::StyleYesNo ? int(Platform::AnswerNo)
                                                          : int(Platform::AnswerOk);
    }

    std::deque<int> m_answers;
    std::optional<int> m_standing;
    std::vector<Platform::MessageBoxCall> m_calls;
    // Last, so the seam is handed back before what its handler uses goes.
    SeamGuard<Platform::MessageBoxHandler> m_seam;
};
