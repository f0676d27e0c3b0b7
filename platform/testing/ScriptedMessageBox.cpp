/*
 * Answers message boxes from a queue and logs them, in place of the installed service, which the
 * destructor puts back. Show takes its answer and records the box under one lock, so boxes shown
 * by several threads never share a queued answer.
 */
#include "platform/testing/ScriptedMessageBox.h"

namespace platform::testing {

ScriptedMessageBox::ScriptedMessageBox() : m_previous(SetMessageBoxService(this)) {}

ScriptedMessageBox::~ScriptedMessageBox() {
    SetMessageBoxService(m_previous);
}

void ScriptedMessageBox::Answer(int answer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

std::vector<ShownMessageBox> ScriptedMessageBox::Shown() const {
    std::lock_guard lock(m_mutex);
    return m_shown;
}

// Empties only the log; queued answers stay for later boxes.
void ScriptedMessageBox::Clear() {
    std::lock_guard lock(m_mutex);
    m_shown.clear();
}

std::size_t ScriptedMessageBox::PendingAnswers() const {
    std::lock_guard lock(m_mutex);
    return m_answers.size();
}

int ScriptedMessageBox::Show(const CString &text, const CString &caption, UINT type) {
    std::lock_guard lock(m_mutex);
    int answer = DismissAnswer(type);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_shown.push_back({text, caption, type, answer});
    return answer;
}

} // namespace platform::testing
