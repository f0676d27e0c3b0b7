// Scripted message-box answers: installed as the message-box service while the object lives. Each box
// shown takes the next scripted answer (or, when the script is used up, the dismissing answer of its
// buttons) and is recorded with its text, caption and type. Safe to use from several threads.
//
//   platform::testing::ScriptedMessageBox boxes;
//   boxes.Answer(IDYES);
//   list.OnDelete();
//   ASSERT_EQ(boxes.Shown().size(), 1u);
//   EXPECT_EQ(boxes.Shown()[0].text, L"确实要删除该项吗?");
#pragma once

#include "platform/MessageBox.h"

#include <deque>
#include <mutex>
#include <vector>

namespace platform::testing {

struct ShownMessageBox {
    CString text;
    CString caption;
    UINT type = 0;
    int answer = 0;
    UINT Buttons() const { return type & MB_TYPEMASK; }
    UINT Icon() const { return type & MB_ICONMASK; }
};

class ScriptedMessageBox : public MessageBoxService {
public:
    ScriptedMessageBox();
    ~ScriptedMessageBox() override;

    // Queues answers for the next boxes, in order.
    void Answer(int answer);
    // The boxes shown so far (a copy).
    std::vector<ShownMessageBox> Shown() const;
    // Forgets the boxes shown.
    void Clear();
    // Answers still queued.
    std::size_t PendingAnswers() const;

    int Show(const CString &text, const CString &caption, UINT type) override;

private:
    mutable std::mutex m_mutex;
    std::deque<int> m_answers;
    std::vector<ShownMessageBox> m_shown;
    MessageBoxService *m_previous;
};

} // namespace platform::testing
