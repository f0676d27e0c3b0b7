// Korvel started in this process (KorvelProgramBase) with its main screen at hand.
#pragma once

#include "KorvelProgramBase.h"
#include "korvel/shell/CFrmGraphView.h"

namespace korvel_test {

class KorvelProgram : public KorvelProgramBase {
protected:
    void Start() override {
        KorvelProgramBase::Start();
        ASSERT_NE(m_frame, nullptr);
        m_view = dynamic_cast<CFrmGraphView *>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
    }

    void Close() override {
        KorvelProgramBase::Close();
        m_view = nullptr;
    }

    CFrmGraphView *m_view = nullptr;
};

} // namespace korvel_test
