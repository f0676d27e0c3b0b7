// Staking out a tower corner against the simulated receiver: the capture walks north 0.25 m per epoch
// and then stands still (tests/data/korvel_e2e/tower_walk.log). Korvel shows where the walk ends; a tower
// is laid out by hand so that its corner A lies there, the screen is opened from the menu, corner A is
// chosen in the tower view, and while the capture walks again the screen's figures follow the live
// position (checked against the vector from the position to the corner), the distance falls, the
// arrival tone sounds once, and the store key records the corner into the job and the result file (then
// once more by 偏移存储, a point 10 m east with its own distance to the centre stake); a corner has no
// height, so neither the screen nor the next corner's target dialog shows one.
#include "FakeHandheldDevice.h"
#include "KorvelSimTest.h"
#include "PrecisionLimits.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/job/PointFile.h"
#include "korvel/record/CKorvelOffsetStoreDlg.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "korvel/stakeout/CTowerStakeoutDlg.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/ui/CListCtrl.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {
namespace tower_stakeout_live_test {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::WaitUntil;
using F = CTowerStakeoutDlg;

constexpr double kLength = 20.0;             // centre to corner
constexpr double kCornerOffset = 14.1421356; // kLength · cos 45°

class LiveTowerStakeout : public korvel_test::KorvelOnCapture {
protected:
    LiveTowerStakeout() : KorvelOnCapture("/korvel_e2e/tower_walk.log", 19200) {}

    static std::string Number(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.4f", value);
        return text;
    }

    // A stylus tap on a row of a list of the dialog.
    static void TapRow(CDialog &dlg, int listId, int row) {
        ASSERT_TRUE(platform::testing::ChooseItem(dlg, listId, row));
    }

    korvel_test::ScopedFakeDevice m_device;
};

TEST_F(LiveTowerStakeout, WalksTowardsATowerCornerAndStoresItWithTheStoreKey) {
    // Where the walk ends: two epochs in a row at the same place.
    double lastX = 0, lastY = 0;
    int lastEpoch = -1;
    bool standing = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const int epoch = m_view->EpochsShown();
            if (standing || epoch == lastEpoch)
                return standing;
            const CReceiverState &s = m_view->GetState();
            standing =
                lastEpoch >= 0 && epoch == lastEpoch + 1 && s.dX == lastX && s.dY == lastY && s.dX != 0;
            lastEpoch = epoch;
            lastX = s.dX;
            lastY = s.dY;
            return standing;
        },
        40000));
    const double ax = lastX, ay = lastY;
    // A tower whose corner A (at 225° from north, the layout turned by π) is the walk's end, and a second
    // stake 50 m north of its centre for the design line.
    const double cx = ax + kCornerOffset, cy = ay + kCornerOffset;
    const std::string job = "SystemCF/Jobs/vemla/";
    m_root.WriteFile(job + "walk.cnb", "Z1," + Number(cx) + "," + Number(cy) + ",0.0000,ZX,0.0000\r\n" +
                                           "Z2," + Number(cx + 50) + "," + Number(cy) +
                                           ",0.0000,ZX,50.0000\r\n");
    m_root.WriteFile(job + "walk.tgd", "Z1, " + Number(cx) + ", " + Number(cy) + ", 0.0000, ZX, 0.0000, " +
                                           "20.00000000, 3.14159265\r\n");
    m_root.WriteFile(job + "kvconauto",
                     "[CurLayoutFileName]\\SystemCF\\Jobs\\vemla\\walk.cnb\r\n"
                     "[ShowAllConstructions]1\r\n[ShowAllTGs]1\r\n[ShowRecordLayoutPoint]1\r\n"
                     "[SoundPrompt]1\r\n[MinLayoutPrompt]0.3\r\n[MaxLayoutPrompt]1.5\r\n"
                     "[ShowSurveyPoint]-1\r\n");
    // The capture's epochs are over the job's precision limits; this corner is wanted anyway.
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));

    ModalDriver driver;
    std::vector<double> distances;
    CString offsetDistanceShown;
    // Corner A chosen in the tower view as the point target.
    const auto chooseCornerA = [&](CDialog &dlg) {
        driver.When(TowerViewDlgIds::IDD, [](CDialog &view) {
            TapRow(view, TowerViewDlgIds::IDC_TOWERS, 0);
            TapRow(view, TowerViewDlgIds::IDC_POINTS, 0);
            Click(view, TowerViewDlgIds::IDC_POINT_STAKE);
        });
        Click(dlg, TowerStakeoutDlgIds::IDC_TOWER_VIEW);
    };
    const auto openScreen = [&] {
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_TOWER_STAKEOUT));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    };
    driver.When(TowerStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<F &>(dlg);
        ASSERT_EQ(screen.Towers().size(), 1u);
        chooseCornerA(dlg);
        ASSERT_TRUE(screen.PointTarget().bActive);
        ASSERT_EQ(screen.PointTarget().point.name, CString(L"A"));
        const double tx = screen.PointTarget().point.x, ty = screen.PointTarget().point.y;
        EXPECT_NEAR(tx, ax, 1e-4);
        EXPECT_NEAR(ty, ay, 1e-4);
        // Follow the walk from its start (more than 5 m away) until the antenna is within the arrival
        // distance.
        int seen = screen.EpochsShown();
        bool walking = false, arrived = false;
        int tonesAtStart = 0;
        ASSERT_TRUE(WaitUntil(
            [&] {
                if (arrived || screen.EpochsShown() == seen)
                    return arrived;
                seen = screen.EpochsShown();
                const CReceiverState &s = screen.GetState();
                const double dx = tx - s.dX, dy = ty - s.dY, d = std::hypot(dx, dy);
                EXPECT_EQ(screen.ValueText(F::kDistance), FormatString(L"%.3f", d));
                EXPECT_EQ(screen.ValueText(F::kMiddle1),
                          FormatString(L"%s%.3f", dx >= 0 ? L"北" : L"南", std::fabs(dx)));
                EXPECT_EQ(screen.ValueText(F::kMiddle2),
                          FormatString(L"%s%.3f", dy >= 0 ? L"东" : L"西", std::fabs(dy)));
                EXPECT_EQ(screen.ValueText(F::kStatus), s.strSolution);
                if (!walking && d > 5) {
                    walking = true;
                    tonesAtStart = korvel_test::ToneCount();
                }
                if (walking)
                    distances.push_back(d);
                arrived = walking && d < 1.5;
                return arrived;
            },
            40000));
        EXPECT_EQ(korvel_test::ToneCount(), tonesAtStart + 1);
        driver.When(IDD_CONSTRUCTION_STORE, [](CDialog &store) {
            platform::testing::TypeText(store, IDC_STORE_NAME, L"JA");
            Click(store, IDOK);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
        EXPECT_EQ(screen.StoredPoints().size(), 1u);
        Click(dlg, TowerStakeoutDlgIds::IDC_CLOSE);
    });
    openScreen();

    // 偏移 chosen in 存储设置, the screen opened again on corner A: the same corner stored 10 m east of the
    // antenna, the construction dialog offering the distance of that point to the centre stake, not the
    // antenna's.
    driver.When(IDD_KORVEL_STORE_TYPE, [](CDialog &settings) {
        EXPECT_TRUE(Click(settings, IDC_KST_OFFSET));
        Click(settings, IDOK);
    });
    ASSERT_TRUE(
        menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_STORAGE_SETTINGS));
    ASSERT_EQ(m_frame->m_systemParam.nSaveType, 1);
    driver.When(TowerStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<F &>(dlg);
        EXPECT_EQ(screen.StoredPoints().size(), 1u) << "JA read back from the result file";
        chooseCornerA(dlg);
        ASSERT_EQ(screen.PointTarget().point.name, CString(L"A"));
        // The surveyor stores once the screen shows where the antenna is.
        const int opened = screen.EpochsShown();
        ASSERT_TRUE(WaitUntil([&] { return screen.EpochsShown() > opened; }, 5000));
        driver.When(CKorvelOffsetStoreDlg::IDD, [](CDialog &offset) {
            platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_DISTANCE, L"10");
            platform::testing::TypeText(offset, CKorvelOffsetStoreDlg::IDC_ANGLE, L"90");
            Click(offset, IDOK);
        });
        driver.When(IDD_CONSTRUCTION_STORE, [&](CDialog &store) {
            store.GetDlgItemText(IDC_STORE_DISTANCE, offsetDistanceShown);
            platform::testing::TypeText(store, IDC_STORE_NAME, L"JB");
            Click(store, IDOK);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_A));
        EXPECT_EQ(screen.StoredPoints().size(), 2u);
        // A corner is laid out on the plane: it has no height, so no height difference is shown to it.
        EXPECT_EQ(screen.ValueText(F::kMiddle3), CString());
        // The next corner, B, offered with '2': no height in the target dialog either.
        CString heightOffered = L"-";
        driver.When(StakeTargetDlgIds::IDD, [&](CDialog &target) {
            target.GetDlgItemText(StakeTargetDlgIds::IDC_H, heightOffered);
            Click(target, IDOK);
        });
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_2));
        EXPECT_EQ(heightOffered, CString());
        EXPECT_EQ(screen.PointTarget().point.name, CString(L"B"));
        EXPECT_FALSE(platform::testing::SaveSnapshot(dlg, L"korvel-tower-stakeout-live.png").IsEmpty());
        Click(dlg, TowerStakeoutDlgIds::IDC_CLOSE);
    });
    openScreen();

    // The walk came nearer epoch by epoch (0.25 m each) before it arrived.
    ASSERT_GE(distances.size(), 6u);
    int falling = 0;
    for (std::size_t i = 1; i < distances.size(); ++i)
        falling += distances[i] < distances[i - 1] ? 1 : 0;
    EXPECT_GE(falling, 5);
    // The corner in the result file beside the stake file and in the job's point file.
    EXPECT_EQ(m_root.ReadFile(job + "walk.sgr").rfind("JA,", 0), 0u);
    EXPECT_NE(m_root.ReadFile(job + "data/vemla.xyh").find("JA,"), std::string::npos);
    // The offset corner: its own distance to the centre stake in the dialog and the point file.
    const std::vector<CString> points =
        korvel::RecordFileLines(platform::FromGbk(m_root.ReadFile(job + "data/vemla.xyh")));
    ASSERT_EQ(points.size(), 2u);
    const CSurveyRecord jb = korvel::ParsePointFileLine(points[1]);
    EXPECT_EQ(jb.szPointName, CString(L"JB"));
    EXPECT_NEAR(std::wcstod(offsetDistanceShown.GetString(), nullptr), std::hypot(cx - jb.dX, cy - jb.dY),
                0.002);
    EXPECT_NEAR(jb.dOffsetDistance, std::hypot(cx - jb.dX, cy - jb.dY), 0.002);
}

} // namespace tower_stakeout_live_test
} // namespace
