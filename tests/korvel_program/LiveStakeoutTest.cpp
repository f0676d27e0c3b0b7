// Staking out against the simulated receiver: Korvel reads real BESTPOSA logs from its receiver port; a
// point library and a line file are laid around the position it shows; the point and the line stake-out
// screens, opened from the menu, follow the live position with their figures (checked against the vector
// forms), and each stores a point into the job's point file and its own result file. The screens are
// written as PNGs for a person to look at.
#include "FakeHandheldDevice.h"
#include "KorvelMenuRoad.h"
#include "KorvelSimTest.h"
#include "korvel/geometry/StakeGuidance.h"
#include "korvel/record/CPlainPointStoreDlg.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/stakeout/CLineStakeoutDlg.h"
#include "korvel/stakeout/CPointStakeoutDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/SolutionState.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::WaitUntil;

class LiveStakeout : public korvel_test::KorvelOnCapture {
protected:
    LiveStakeout() : KorvelOnCapture("/korvel_e2e/bestpos.log", 115200) {}

    static std::string Number(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.4f", value);
        return text;
    }

    // Picks the first row of the library dialog that opens next.
    static void ChooseFirstRow(ModalDriver &driver, UINT dialog, int listId) {
        driver.When(dialog, [listId](CDialog &lib) {
            ASSERT_TRUE(platform::testing::ChooseItem(lib, listId, 0));
            Click(lib, IDOK);
        });
    }

    // Installed before the program starts: the frame's LEDs go through it from its creation on.
    korvel_test::ScopedFakeDevice m_device;

    static bool Positioned(const CStakeScreenDlg &screen) {
        const CReceiverState &s = screen.GetState();
        return HasPositionFix(s.nSolution, s.dLat, s.dLon);
    }

    static int Lines(const std::string &text) {
        int n = 0;
        for (char c : text)
            n += c == '\n';
        return n;
    }
};

TEST_F(LiveStakeout, StakesAPointAndALineAtTheSimulatedPosition) {
    ASSERT_TRUE(
        WaitUntil([&] { return m_view->EpochsShown() >= 2 && m_view->GetState().nSolution == 5; }, 30000));
    const CReceiverState here = m_view->GetState();
    const double tx = here.dX + 3, ty = here.dY + 4;
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.ptb",
                     "0,T1," + Number(tx) + "," + Number(ty) + "," + Number(here.dH) + ",live,\r\n");
    const double ax = here.dX - 5000, ay = here.dY - 1, bx = here.dX + 5000, by = here.dY - 1;
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.lnb", "A," + Number(ax) + "," + Number(ay) + ",0,c,B," +
                                                          Number(bx) + "," + Number(by) + ",0,c,0\r\n");
    // The capture's single solutions are over the job's precision limits; these points are wanted anyway.
    korvel_test::TypePrecisionLimits(*m_frame, L"100", L"100");
    ModalDriver driver;

    // Point stake-out.
    driver.When(PointStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        ChooseFirstRow(driver, StakePointLibDlgIds::IDD, StakePointLibDlgIds::IDC_LIST);
        Click(dlg, PointStakeoutDlgIds::IDC_LIBRARY);
        ASSERT_TRUE(screen.HasTarget());
        const int start = screen.EpochsShown();
        for (int wanted : {start + 1, start + 3}) {
            // The capture's epochs without a position show no figures: an epoch with one is looked at.
            ASSERT_TRUE(
                WaitUntil([&] { return screen.EpochsShown() >= wanted && Positioned(screen); }, 20000));
            const CReceiverState &s = screen.GetState();
            const double dx = s.dX - tx, dy = s.dY - ty;
            EXPECT_EQ(screen.ValueText(CPointStakeoutDlg::kDistance),
                      FormatString(L"%.3f", std::hypot(dx, dy)));
            EXPECT_EQ(screen.ValueText(CPointStakeoutDlg::kDx), stakeguide::NorthSouthText(dx, 0.0));
            EXPECT_EQ(screen.ValueText(CPointStakeoutDlg::kStatus),
                      FormatString(L"(%d)%s", s.nSatUsed, s.strSolution));
        }
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &store) { Click(store, IDOK); });
        // The capture has epochs without a solution, whose store is refused: the key on one with a position.
        ASSERT_TRUE(WaitUntil([&] { return screen.GetState().nSolution == 5; }, 20000));
        ASSERT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
        EXPECT_EQ(screen.RecordedPoints().size(), 1u);
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-point-stakeout-live.png").IsEmpty());
        Click(dlg, PointStakeoutDlgIds::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_POINT_STAKEOUT));

    // Line stake-out.
    driver.When(LineStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CLineStakeoutDlg &>(dlg);
        ChooseFirstRow(driver, StakeLineLibDlgIds::IDD, StakeLineLibDlgIds::IDC_LIST);
        Click(dlg, LineStakeoutDlgIds::IDC_LIBRARY);
        ASSERT_TRUE(screen.HasLine());
        const int start = screen.EpochsShown();
        for (int wanted : {start + 2, start + 4}) { // the texts show the epoch before
            ASSERT_TRUE(
                WaitUntil([&] { return screen.EpochsShown() >= wanted && Positioned(screen); }, 20000));
            const CReceiverState &s = screen.GetState();
            // The vector forms: along the line from A and to its left (x north, y east).
            const double L = std::hypot(bx - ax, by - ay);
            const double along = ((s.dX - ax) * (bx - ax) + (s.dY - ay) * (by - ay)) / L;
            const double left = -((bx - ax) * (s.dY - ay) - (by - ay) * (s.dX - ax)) / L;
            EXPECT_NEAR(screen.Values().mileage, along, 1e-3);
            EXPECT_NEAR(screen.Values().offset, left, 1e-3);
            EXPECT_FALSE(screen.ValueText(CLineStakeoutDlg::kMileage).IsEmpty());
        }
        driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &store) { Click(store, IDOK); });
        ASSERT_TRUE(WaitUntil([&] { return screen.GetState().nSolution == 5; }, 20000));
        ASSERT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
        EXPECT_EQ(screen.StoredPoints().size(), 1u);
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-line-stakeout-live.png").IsEmpty());
        Click(dlg, LineStakeoutDlgIds::IDC_CLOSE);
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_LINE_STAKEOUT));
    EXPECT_TRUE(driver.Unexpected().empty());

    // Both points in the job's point file, each in its screen's result file.
    EXPECT_EQ(Lines(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh")), 2);
    EXPECT_EQ(Lines(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.ptr")), 1);
    EXPECT_EQ(Lines(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lnr")), 1);
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.ptr").rfind("T1,", 0), 0u);
}

} // namespace
