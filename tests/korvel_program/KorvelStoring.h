// Korvel started on a job whose central meridian is at 114° W, with fixed epochs there handed to the main
// screen and the ways a surveyor stores them: the store key by hand, and automatic storage at every second.
#pragma once

#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/korvel_program/FixedEpoch.h"

#include <Qt>

#include <sstream>
#include <string>
#include <vector>

namespace korvel_test {

// The lines of a file, each with its CR; a part line (no CR LF) is kept as it is, and so shows.
inline std::vector<std::string> Lines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The comma-separated field of a line, counted from 0.
inline std::string Field(const std::string &line, int index) {
    std::istringstream in(line);
    std::string field;
    for (int i = 0; i <= index; ++i)
        std::getline(in, field, ',');
    return field;
}

class KorvelStoring : public KorvelProgram {
protected:
    // The epochs lie at 114 degrees west: the job's central meridian is there.
    void SetUp() override {
        ASSERT_TRUE(WriteJobAtMeridian(m_root, -114.0));
        KorvelProgram::SetUp();
    }

    // A fixed epoch at the second of the hour from 10:00, a metre north of the one before.
    static CReceiverState Epoch(int second) {
        return korvel_test::FixedEpoch(5650000.0 + second, 51.0, 10, second / 60, second % 60);
    }

    void Send(CReceiverState state) { m_view->SendMessage(WM_POSITION_UPDATE, WPARAM(&state), 4); }

    // The store key on the main screen, the plain point dialog answered with OK.
    void StoreByHand(int second) {
        Send(Epoch(second));
        platform::testing::ModalDriver driver;
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &d) { platform::testing::Click(d, IDOK); });
        ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
    }

    // Automatic storage by time at every second from now on.
    void StartAutomaticStorage() {
        korvel::CSystemParam &p = m_frame->m_systemParam;
        p.nSaveType = korvel::kSaveAutomatic;
        p.nAsMode = 0;
        p.nAutoSaveTime = 1;
        p.nAsCondition = 3;
        m_frame->m_nAutoStore = 1;
    }
};

} // namespace korvel_test
