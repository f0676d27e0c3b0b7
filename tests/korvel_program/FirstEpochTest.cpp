// Korvel's graph screens against a receiver that sends a position about every second and a half, as a
// receiver in the field does: the main screen and each stake-out and survey screen, opened before it had
// a position of its own, shows the position marker with its first epoch, not only from its third on.
#include "KorvelSimTest.h"
#include "WalkCapture.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "korvel/stakeout/CStakeScreenDlg.h"
#include "platform/testing/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::testing::WaitUntil;

class FirstEpoch : public korvel_test::KorvelWithSim {
protected:
    // One log every 1.7 seconds.
    receiversim::SimOptions Options() const override { return korvel_test::WalkingReceiver(1200, false); }
};

// The dark pixels the drawing control shows within 9 pixels of the screen's position (the marker's
// circles have a radius of 8).
int MarkerPixels(CWnd &screen, int drawingId, CGraphCanvas &canvas, const CReceiverState &state) {
    CWnd *drawing = screen.GetDlgItem(drawingId);
    if (!drawing)
        return -1;
    POINT at{};
    canvas.WorldToScreen(state.dX, state.dY, state.dH, &at);
    int width = 0, height = 0;
    const std::vector<COLORREF> pixels = platform::testing::ShownPixels(*drawing, &width, &height);
    int dark = 0;
    for (int y = at.y - 9; y <= at.y + 9; ++y)
        for (int x = at.x - 9; x <= at.x + 9; ++x)
            if (x >= 0 && y >= 0 && x < width && y < height &&
                pixels[std::size_t(y * width + x)] == RGB(0, 0, 0))
                ++dark;
    return dark;
}

TEST_F(FirstEpoch, EveryGraphScreenShowsThePositionWithItsFirstEpoch) {
    ASSERT_TRUE(WaitUntil([&] { return m_view->EpochsShown() >= 1; }, 20000));
    // Looked at before a third epoch came (a marker drawn only from the third would not show yet).
    ASSERT_LE(m_view->EpochsShown(), 2);
    EXPECT_GT(MarkerPixels(*m_view, IDC_MAIN_DRAWING, m_view->Canvas(), m_view->GetState()), 10);

    const struct {
        UINT command, dialog;
    } screens[] = {{ID_POINT_STAKEOUT, PointStakeoutDlgIds::IDD},
                   {ID_LINE_STAKEOUT, LineStakeoutDlgIds::IDD},
                   {ID_TOWER_STAKEOUT, TowerStakeoutDlgIds::IDD},
                   {ID_LINE_SURVEY, LineSurveyDlgIds::IDD}};
    for (const auto &s : screens) {
        SCOPED_TRACE(s.command);
        platform::testing::ModalDriver driver;
        int epochs = -1, marker = -1;
        driver.When(s.dialog, [&](CDialog &dlg) {
            auto &screen = dynamic_cast<CStakeScreenDlg &>(dlg);
            EXPECT_EQ(screen.EpochsShown(), 0);
            if (WaitUntil([&] { return screen.EpochsShown() >= 1; }, 20000)) {
                epochs = screen.EpochsShown();
                marker =
                    MarkerPixels(screen, StakeScreenIds::IDC_DRAWING, screen.Canvas(), screen.GetState());
            }
            dlg.EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(Choose(s.command));
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{s.dialog});
        ASSERT_GE(epochs, 1);
        ASSERT_LE(epochs, 2);
        EXPECT_GT(marker, 10);
    }
}

} // namespace
