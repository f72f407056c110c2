#pragma once

#include "MessageBox.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

// Answers the program's message boxes from a script while it lives, and keeps
// every box that was asked for. A box nobody scripted an answer for is a test
// failure; it is answered No (or OK), so a quit question keeps the window.
class ScriptedMessageBoxes
{
public:
    explicit ScriptedMessageBoxes(std::deque<int> answers = {})
        : m_answers(std::move(answers))
    {
        Platform::setMessageBoxHandler([this](const Platform::MessageBoxCall &call) {
            m_calls.push_back(call);
            if (m_answers.empty()) {
                ADD_FAILURE() << "unexpected message box: " << call.prompt;
                return (call.style & 0xF) == Platform::StyleYesNo ? int(Platform::AnswerNo)
                                                                  : int(Platform::AnswerOk);
            }
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~ScriptedMessageBoxes() { Platform::setMessageBoxHandler({}); }
    ScriptedMessageBoxes(const ScriptedMessageBoxes &) = delete;
    ScriptedMessageBoxes &operator=(const ScriptedMessageBoxes &) = delete;

    void answerNext(int answer) { m_answers.push_back(answer); }
    const std::vector<Platform::MessageBoxCall> &calls() const { return m_calls; }

private:
    std::deque<int> m_answers;
    std::vector<Platform::MessageBoxCall> m_calls;
};
