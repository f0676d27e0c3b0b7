// Korvel's main screen when the receiver reports an epoch without a position: the BESTPOSA logs of
// tests/data/korvel_e2e/bestpos.log go into the program's port (single solutions, and one INSUFFICIENT_OBS
// log with latitude and longitude 0). The panel shows that epoch's status and satellites but no place, the
// view stays where the last position left it, and the next position shows its own place at once.
#include "KorvelProgramTest.h"
#include "korvel/frame/CFrmGraphView.h"
#include "platform/testing/ui/FrameTesting.h"
#include "points/SolutionState.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::testing::WaitUntil;

CString Metres(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

class KorvelMainScreenWithoutPosition : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        // The capture was made at 114 degrees west: the job's central meridian is there.
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, -114.0));
        KorvelProgram::SetUp();
        m_frame->m_systemParam.nUseAntHgt = 0;
        ASSERT_TRUE(receiversim::LoadCapture(SUITE_TEST_DATA "/korvel_e2e/bestpos.log", m_capture));
        ASSERT_EQ(m_capture.size(), 16u);
        ASSERT_NE(m_capture[10].find(";INSUFFICIENT_OBS,NONE,0.00000000000,0.00000000000,"),
                  std::string::npos);
    }

    // A log into the port, until the main screen has taken it.
    void Feed(const std::string &line) {
        const CReceiverState before = m_view->GetState();
        ASSERT_TRUE(m_receiverPort.Send(line + "\r\n"));
        ASSERT_TRUE(WaitUntil(
            [&] {
                const CReceiverState &now = m_view->GetState();
                return now.nSolution != before.nSolution || now.dLat != before.dLat ||
                       now.nSecond != before.nSecond;
            },
            5000))
            << line;
    }

    std::vector<std::string> m_capture;
};

TEST_F(KorvelMainScreenWithoutPosition, ThePanelAndTheViewTakeNoPlaceFromAnEpochWithoutAPosition) {
    using F = CFrmGraphView;
    ASSERT_NO_FATAL_FAILURE(Feed(m_capture[0]));
    const CReceiverState first = m_view->GetState();
    ASSERT_NEAR(first.dLat, 51.15043874397, 1e-9);
    ASSERT_EQ(m_view->PanelText(F::kX), Metres(first.dX));
    const double scale = m_view->Canvas().m_dScale, originX = m_view->Canvas().m_dOriginX,
                 originY = m_view->Canvas().m_dOriginY;

    ASSERT_NO_FATAL_FAILURE(Feed(m_capture[10]));
    ASSERT_EQ(m_view->GetState().nSolution, kStateNone);
    EXPECT_EQ(m_view->PanelText(F::kStatus), CString(L"无效解"));
    EXPECT_EQ(m_view->PanelText(F::kSatellites), CString(L"0"));
    for (F::PanelField place : {F::kX, F::kY, F::kH})
        EXPECT_EQ(m_view->PanelText(place), CString()) << place;
    EXPECT_EQ(m_view->Canvas().m_dScale, scale);
    EXPECT_EQ(m_view->Canvas().m_dOriginX, originX);
    EXPECT_EQ(m_view->Canvas().m_dOriginY, originY);

    ASSERT_NO_FATAL_FAILURE(Feed(m_capture[14]));
    const CReceiverState next = m_view->GetState();
    ASSERT_NEAR(next.dLat, 51.15044969214, 1e-9);
    EXPECT_EQ(m_view->PanelText(F::kX), Metres(next.dX));
    EXPECT_EQ(m_view->PanelText(F::kY), Metres(next.dY));
    EXPECT_EQ(m_view->PanelText(F::kH), Metres(next.dH));
}

} // namespace
