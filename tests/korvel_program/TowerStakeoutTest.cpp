// Korvel's tower-foundation stake-out screen in the running program, opened from 测量 > 塔基断面放样 with a
// stake file, its tower file and its result file written by hand from the files' layouts: what a tap
// picks, the point and line targets chosen in the tower view with the figures, rings and tones of each
// epoch, the keys that step and stake targets with their messages, the tower view's deletions (every
// kept index follows its tower), the tools that add pegs and towers and measure, the stores with their
// result file, and the settings file.
#include "FakeHandheldDevice.h"
#include "KorvelProgramTest.h"
#include "StakeScreenEpochs.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "korvel/screen/CKorvelReceiverInfoDlg.h"
#include "korvel/stakeout/CTowerStakeoutDlg.h"
#include "receiver/ui/ReceiverResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "tests/HandInput.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace tower_stakeout_test {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::PressHostKey;
using platform::testing::TapAt;
using platform::testing::TypeText;
using Ids = TowerStakeoutDlgIds;
using ViewIds = TowerViewDlgIds;
using TargetIds = StakeTargetDlgIds;
using F = CTowerStakeoutDlg;

constexpr const char *kJob = "SystemCF/Jobs/vemla/";
constexpr const wchar_t *kStakePath = L"\\SystemCF\\Jobs\\vemla\\line.cnb";

// Three stakes of a line running north, with their mileages.
const std::string kStakes = "S1,0.0000,0.0000,10.0000,ZX,0.0000\r\n"
                            "S2,100.0000,0.0000,12.0000,ZX,100.0000\r\n"
                            "S3,200.0000,0.0000,14.0000,ZX,200.0000\r\n";
// A tower at each stake, 20 m from the centre to each corner, the layout turned towards the start (π):
// A at 225°, B at 315°, C at 45°, D at 135° from north, i.e. centre ± 14.1421 m in x and y.
const std::string kTowerLines[] = {
    "S1, 0.0000, 0.0000, 10.0000, ZX, 0.0000, 20.00000000, 3.14159265\r\n",
    "S2, 100.0000, 0.0000, 12.0000, ZX, 100.0000, 20.00000000, 3.14159265\r\n",
    "S3, 200.0000, 0.0000, 14.0000, ZX, 200.0000, 20.00000000, 3.14159265\r\n",
};
constexpr double kCorner = 14.1421356;
// Two points stored on the screen before: one on stake S2, one beside the line.
const std::string kResults = "R1,100.0000,0.0000,12.0000,c\r\n"
                             "R2,150.0000,10.0000,13.0000,c\r\n";

std::string Settings(int showRecorded, int count, int eight) {
    return "[ShowAllLayoutPoint]0\r\n[ShowRecordLayoutPoint]" + std::to_string(showRecorded) +
           "\r\n[SoundPrompt]1\r\n[ShowAllConstructions]1\r\n[ShowAllTGs]1\r\n[MinLayoutPrompt]0.30000000\r\n"
           "[MaxLayoutPrompt]1.50000000\r\n[CurLayoutFileName]\\SystemCF\\Jobs\\vemla\\line.cnb\r\n"
           "[ShowSurveyPoint]" +
           std::to_string(count) + "\r\n[SoundPrompt]1\r\n[TowerEightMode]" + std::to_string(eight) + "\r\n";
}

CReceiverState Epoch(double x, double y, double h = 13.0) {
    return korvel_test::FixedEpoch(x, y, h);
}

void Send(CWnd &screen, CReceiverState state) {
    korvel_test::SendEpoch(screen, state);
}

// Where a ground point shows in the screen's client area.
CPoint Shown(F &screen, double x, double y) {
    CGraphCanvas &canvas = screen.Canvas();
    POINT at{};
    canvas.WorldToScreen(x, y, 0.0, &at);
    return CPoint(at.x + canvas.m_nOffsetX, at.y + canvas.m_nOffsetY);
}

// A stylus tap on the drawing, dx pixels to the right of a ground point.
void TapGround(F &screen, double x, double y, int dx = 0) {
    TapAt(screen, Shown(screen, x, y) + CPoint(dx, 0));
}

// A stylus tap on a row of a list of the dialog (scrolled to with the list's scroll bar first).
void TapRow(CDialog &dlg, int listId, int row) {
    ASSERT_TRUE(platform::testing::ChooseItem(dlg, listId, row));
}

CString Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

class TowerStakeout : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        // The epochs (FixedEpoch) lie at 114 degrees east: the job's central meridian is there.
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelProgram::SetUp();
        m_root.WriteFile(std::string(kJob) + "line.cnb", kStakes);
        m_root.WriteFile(std::string(kJob) + "line.tgd", kTowerLines[0] + kTowerLines[1] + kTowerLines[2]);
        m_root.WriteFile(std::string(kJob) + "line.sgr", kResults);
        m_root.WriteFile(std::string(kJob) + "kvconauto", Settings(1, -1, 0));
    }

    // Runs the screen from the menu with the script; the frame's position window is back afterwards.
    void RunScreen(const std::function<void(F &)> &script) {
        m_driver.When(Ids::IDD, [&](CDialog &dlg) {
            auto &screen = dynamic_cast<F &>(dlg);
            EXPECT_EQ(g_pMainFrame->GetPositionWindow(), dlg.GetSafeHwnd());
            platform::testing::ProcessEvents(); // shown and drawn, as the surveyor sees it
            script(screen);
            Click(dlg, Ids::IDC_CLOSE);
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_TOWER_STAKEOUT));
        EXPECT_TRUE(m_driver.Unexpected().empty()) << m_driver.Unexpected().front();
        EXPECT_TRUE(m_driver.LeftOpen().empty());
        EXPECT_EQ(m_frame->GetPositionWindow(), m_view->GetSafeHwnd());
    }

    // Chooses a target in the tower view: the tower's row, the foundation point's row (-1: none), then
    // 点放样 or 线放样.
    void ChooseInTowerView(F &screen, int tower, int pointRow, int button) {
        m_driver.When(ViewIds::IDD, [=](CDialog &view) {
            TapRow(view, ViewIds::IDC_TOWERS, tower);
            if (pointRow >= 0)
                TapRow(view, ViewIds::IDC_POINTS, pointRow);
            Click(view, button);
        });
        Click(screen, Ids::IDC_TOWER_VIEW);
    }

    // Answers the next stake target dialog, keeping its question and point name.
    void AnswerTarget(int answer) {
        m_driver.When(TargetIds::IDD, [this, answer](CDialog &dlg) {
            m_question = Text(dlg, TargetIds::IDC_QUESTION);
            m_targetName = Text(dlg, TargetIds::IDC_NAME);
            m_targetCentre = Text(dlg, TargetIds::IDC_CENTRE);
            Click(dlg, answer);
        });
    }

    // What the foundation dialog showed after drive: whether it stayed open, its 长度 and the messages.
    struct CalcSeen {
        bool open = false;
        CString length;
        std::vector<CString> shown;
    };
    // 加塔基 tapped on the stake at (x, 0), the foundation dialog driven by drive; leave then closes it when
    // it is still open.
    CalcSeen AddTowerAt(F &screen, double x, const std::function<void(CDialog &)> &drive,
                        const std::function<void(CDialog &)> &leave) {
        CalcSeen seen;
        m_driver.When(TowerCalcDlgIds::IDD, [&](CDialog &dlg) {
            drive(dlg);
            seen.open = dlg.IsWindowVisible() != FALSE;
            seen.length = Text(dlg, TowerCalcDlgIds::IDC_LENGTH);
            for (const auto &box : m_boxes->Shown())
                seen.shown.push_back(box.text);
            if (seen.open)
                leave(dlg);
        });
        m_boxes->Clear();
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ADD_TOWER));
        TapGround(screen, x, 0);
        return seen;
    }

    CString LastBox() const {
        const auto shown = m_boxes->Shown();
        return shown.empty() ? CString() : shown.back().text;
    }

    korvel_test::ScopedFakeDevice m_device;
    ModalDriver m_driver;
    CString m_question, m_targetName, m_targetCentre;
};

// 塔基查看 tapped on the screen opens the tower view on the program's screen: it and its title bar lie
// inside the 320 × 240 screen with every button, none of them cut at the right edge.
// 信 names the job's point file as the main screen's information does: its name alone, without its folder
// and extension.
TEST_F(TowerStakeout, TheReceiverInformationNamesThePointFileWithoutFolderOrExtension) {
    CString help;
    RunScreen([&](F &screen) {
        m_driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
            help = dynamic_cast<CKorvelReceiverInfoDlg &>(d).m_receiverPage.m_strText;
            Click(d, IDOK);
        });
        Click(screen, Ids::IDC_RECEIVER_INFO);
    });
    EXPECT_EQ(help.Left(help.Find(L"\n按")), CString(L"当前模式:电力线施工\n\n数据文件名:vemla\n"))
        << platform::ToUtf8(help.str());
}

TEST_F(TowerStakeout, TheTowerViewOpensWholeOnTheScreen) {
    CRect screenRect, window, bar, lowestRight;
    RunScreen([&](F &screen) {
        m_frame->GetWindowRect(&screenRect);
        m_driver.When(ViewIds::IDD, [&](CDialog &view) {
            view.GetWindowRect(&window);
            bar = platform::testing::TitleBarRect(view);
            for (int id : {int(ViewIds::IDC_DELETE), int(ViewIds::IDC_POINT_STAKE),
                           int(ViewIds::IDC_LINE_STAKE), IDCANCEL}) {
                CRect r;
                view.GetDlgItem(id)->GetWindowRect(&r);
                if (r.right > lowestRight.right)
                    lowestRight = r;
            }
            platform::testing::SaveSnapshot(view, L"tower-view.png");
            EXPECT_TRUE(hand::TapControl(view, IDCANCEL));
        });
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_TOWER_VIEW));
    });
    ASSERT_EQ(m_driver.Opened().size(), 2u);
    EXPECT_EQ(screenRect.Width(), 320);
    const CRect whole(window.left, bar.IsRectEmpty() ? window.top : bar.top, window.right, window.bottom);
    EXPECT_GE(whole.left, screenRect.left);
    EXPECT_GE(whole.top, screenRect.top);
    EXPECT_LE(whole.right, screenRect.right) << "the tower view is " << whole.Width() << " px wide";
    EXPECT_LE(whole.bottom, screenRect.bottom);
    EXPECT_LE(lowestRight.right, screenRect.right);
}

// A blank line between the stored points of the result file (a line end doubled by an editor): every
// opening shows both points and says nothing of the file.
TEST_F(TowerStakeout, ABlankLineInTheResultFileIsPassedOverWithoutAWord) {
    const std::string results = "R1,100.0000,0.0000,12.0000,c\r\n\r\nR2,150.0000,10.0000,13.0000,c\r\n";
    m_root.WriteFile(std::string(kJob) + "line.sgr", results);
    for (int opening = 0; opening < 2; ++opening) {
        m_boxes->Clear();
        std::size_t stored = 0;
        RunScreen([&](F &screen) { stored = screen.StoredPoints().size(); });
        EXPECT_EQ(stored, 2u) << opening;
        EXPECT_TRUE(m_boxes->Shown().empty()) << platform::ToUtf8(m_boxes->Shown().at(0).text.str());
    }
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.sgr"), results);
}

TEST_F(TowerStakeout, OpensWithItsFilesAndATapPicksStakeBeforeTowerBeforeStoredPoint) {
    RunScreen([&](F &screen) {
        ASSERT_EQ(screen.Stakes().size(), 3u);
        ASSERT_EQ(screen.Towers().size(), 3u);
        EXPECT_EQ(screen.StoredPoints().size(), 2u);
        EXPECT_EQ(screen.StakeFilePath(), CString(kStakePath));
        // Stake S2, the centre of the second tower and R1 lie on one spot: the stake wins.
        TapGround(screen, 100, 0);
        ASSERT_TRUE(screen.Picked());
        EXPECT_EQ(screen.PickKindOf(), F::kPickStake);
        EXPECT_EQ(screen.PickIndex(), 1);
        EXPECT_EQ(screen.ValueText(F::kName), CString(L"S2"));
        EXPECT_EQ(screen.ValueText(F::kMiddle1), CString(L"100.000"));
        EXPECT_EQ(screen.ValueText(F::kMiddle3), CString(L"12.000"));
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_3));
        EXPECT_EQ(LastBox(), CString(L"选中的不是塔基点，请选择塔基点放样!"));
        // Corner A of the second tower, 4 pixels beside it: a tower point.
        TapGround(screen, 100 - kCorner, -kCorner, 4);
        ASSERT_TRUE(screen.Picked());
        EXPECT_EQ(screen.PickKindOf(), F::kPickTower);
        EXPECT_EQ(screen.PickIndex(), 1);
        EXPECT_EQ(screen.PickTowerPoint(), 1);
        EXPECT_EQ(screen.ValueText(F::kName), CString(L"A"));
        EXPECT_EQ(screen.ValueText(F::kMiddle1), CString(L"85.858"));
        EXPECT_EQ(screen.ValueText(F::kMiddle2), CString(L"-14.142"));
        // The stored point beside the line.
        TapGround(screen, 150, 10);
        EXPECT_EQ(screen.PickKindOf(), F::kPickStored);
        EXPECT_EQ(screen.PickIndex(), 1);
        // 5 pixels beside corner A: nothing.
        TapGround(screen, 100 - kCorner, -kCorner, 5);
        EXPECT_FALSE(screen.Picked());
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_3));
        EXPECT_EQ(LastBox(), CString(L"没有选中点，请先选中塔基点放样!"));
        // '3' on a picked corner proposes it; the point target is not yet the screen's target kind.
        TapGround(screen, 100 - kCorner, -kCorner);
        AnswerTarget(IDOK);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_3));
        EXPECT_EQ(m_question, CString(L"确实要对该点放样吗?"));
        EXPECT_EQ(m_targetName, CString(L"A"));
        EXPECT_EQ(m_targetCentre, CString(L"S2"));
        EXPECT_TRUE(screen.PointTarget().bActive);
        EXPECT_EQ(screen.PointTarget().nPointIndex, 1);
        EXPECT_EQ(screen.TargetKind(), towerguide::LineTarget);
        Send(screen, Epoch(90, -10));
        EXPECT_EQ(screen.ValueText(F::kName), CString(L"请选择塔基线"));
        EXPECT_EQ(screen.ValueText(F::kDistance), CString());
        EXPECT_FALSE(platform::testing::SaveSnapshot(screen, L"korvel-tower-stakeout-picks.png").IsEmpty());
    });
}

TEST_F(TowerStakeout, PointTargetFromTheTowerViewGuidesWithRingsAndOneTonePerApproach) {
    RunScreen([&](F &screen) {
        // No point chosen: the centre of the tower.
        ChooseInTowerView(screen, 1, -1, ViewIds::IDC_POINT_STAKE);
        ASSERT_TRUE(screen.PointTarget().bActive);
        EXPECT_EQ(screen.TargetKind(), towerguide::PointTarget);
        EXPECT_EQ(screen.PointTarget().nPointIndex, 0);
        // 5 m south of the centre stake S2 (h 12), the antenna at 13.
        Send(screen, Epoch(95, 0));
        const struct {
            F::ValueField field;
            const wchar_t *text;
        } shown[] = {
            {F::kName, L"S2"},         {F::kAzimuth, L"0°00′00″"}, {F::kDistance, L"5.000"},
            {F::kMiddle1, L"北5.000"}, {F::kMiddle2, L"东0.000"},  {F::kMiddle3, L"-1.000"},
            {F::kCentre, L"S2"},       {F::kHorizontal, L"5.000"}, {F::kHeightDiff, L"1.000"},
            {F::kStatus, L"固定解"},   {F::kSatellites, L"8"},     {F::kHr, L"0.011"},
        };
        for (const auto &s : shown)
            EXPECT_EQ(screen.ValueText(s.field), CString(s.text)) << int(s.field);
        EXPECT_EQ(Text(screen, Ids::IDC_MIDDLE1_LABEL), CString(L"Dx"));
        EXPECT_EQ(Text(screen, Ids::IDC_MIDDLE3_LABEL), CString(L"Dh"));
        // South-west of the target by 3 and 4: 南 and 西 are the way back... the target lies north-east.
        Send(screen, Epoch(103, 4));
        EXPECT_EQ(screen.ValueText(F::kMiddle1), CString(L"南3.000"));
        EXPECT_EQ(screen.ValueText(F::kMiddle2), CString(L"西4.000"));
        EXPECT_EQ(screen.ValueText(F::kAzimuth), CString(L"233°07′48″"));
        // Entering the 1.5 m circle sounds once; leaving and coming back sounds again.
        std::vector<int> tones, rings;
        for (double d : {3.0, 1.0, 0.5, 2.0, 1.2}) {
            Send(screen, Epoch(100 - d, 0));
            tones.push_back(korvel_test::ToneCount());
            rings.push_back(int(screen.RingRadii().size()));
        }
        EXPECT_EQ(tones, (std::vector<int>{0, 1, 1, 1, 2}));
        EXPECT_EQ(rings, (std::vector<int>{0, 5, 5, 0, 5}));
        EXPECT_FALSE(platform::testing::SaveSnapshot(screen, L"korvel-tower-stakeout-point.png").IsEmpty());

        // '2' and '8' step through centre, A, B, C, D after the confirmation.
        AnswerTarget(IDOK);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_2));
        EXPECT_EQ(m_question, CString(L"确实要放下一点吗?"));
        EXPECT_EQ(m_targetName, CString(L"A"));
        EXPECT_EQ(screen.PointTarget().point.name, CString(L"A"));
        EXPECT_NEAR(screen.PointTarget().point.x, 100 - kCorner, 1e-4);
        EXPECT_EQ(screen.ToneGiven(), 0);
        // Cancelled: the target and the tone state stay.
        Send(screen, Epoch(100 - kCorner, -kCorner + 0.5));
        ASSERT_EQ(screen.ToneGiven(), 1);
        AnswerTarget(IDCANCEL);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_2));
        EXPECT_EQ(screen.PointTarget().nPointIndex, 1);
        EXPECT_EQ(screen.ToneGiven(), 1);
        AnswerTarget(IDOK);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_8));
        EXPECT_EQ(m_question, CString(L"确实要放上一点吗?"));
        EXPECT_EQ(screen.PointTarget().nPointIndex, 0);
        // From the second tower's centre back to the first tower's D.
        AnswerTarget(IDOK);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_8));
        EXPECT_EQ(m_targetName, CString(L"D"));
        EXPECT_EQ(m_targetCentre, CString(L"S1"));
        EXPECT_EQ(screen.PointTarget().nTowerIndex, 0);
        EXPECT_EQ(screen.PointTarget().nPointIndex, 4);
    });
}

// The height difference to the tower's centre stake (h 12) as the surveyor reads it: within half a
// millimetre the figure is 0.000 either side, never "-0.000"; beyond, with its sign.
TEST_F(TowerStakeout, AHeightDifferenceOfZeroIsShownWithoutASign) {
    const struct {
        double antennaH;
        const wchar_t *dh;
    } cases[] = {{12.0002, L"0.000"}, {11.9998, L"0.000"}, {12.0006, L"-0.001"}, {11.9994, L"0.001"}};
    RunScreen([&](F &screen) {
        ChooseInTowerView(screen, 1, -1, ViewIds::IDC_POINT_STAKE);
        ASSERT_TRUE(screen.PointTarget().bActive);
        for (const auto &c : cases) {
            Send(screen, Epoch(95, 0, c.antennaH));
            EXPECT_EQ(screen.ValueText(F::kMiddle3), CString(c.dh)) << c.antennaH;
        }
    });
}

TEST_F(TowerStakeout, TheKeysStopAtTheFirstAndTheLastPoint) {
    RunScreen([&](F &screen) {
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_2));
        EXPECT_EQ(LastBox(), CString(L"当前没有放样点，请先打开塔基放样库选择放样点!"));
        ChooseInTowerView(screen, 0, -1, ViewIds::IDC_POINT_STAKE);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_8));
        EXPECT_EQ(LastBox(), CString(L"当前放样点已经是第一点！"));
        ChooseInTowerView(screen, 2, 3, ViewIds::IDC_POINT_STAKE);
        EXPECT_EQ(screen.PointTarget().point.name, CString(L"D"));
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_2));
        EXPECT_EQ(LastBox(), CString(L"当前放样点已经是最后一点！"));
        EXPECT_EQ(screen.PointTarget().nPointIndex, 4);
    });
}

TEST_F(TowerStakeout, LineTargetFromTheTowerViewShowsTheOffsetAndTheDistances) {
    m_frame->m_systemParam.szdRoverAntH = 1.8;
    RunScreen([&](F &screen) {
        // 线放样 without a foundation point keeps the tower view open with the message.
        m_driver.When(ViewIds::IDD, [&](CDialog &view) {
            TapRow(view, ViewIds::IDC_TOWERS, 1);
            Click(view, ViewIds::IDC_LINE_STAKE);
            EXPECT_EQ(LastBox(), CString(L"请选择一个塔基点,再开始线放样"));
            TapRow(view, ViewIds::IDC_POINTS, 0);
            Click(view, ViewIds::IDC_LINE_STAKE);
        });
        Click(screen, Ids::IDC_TOWER_VIEW);
        ASSERT_TRUE(screen.LineTargetActive());
        EXPECT_FALSE(screen.PointTarget().bActive);
        EXPECT_EQ(screen.TargetKind(), towerguide::LineTarget);
        EXPECT_EQ(screen.LineTarget().start.name, CString(L"S2"));
        EXPECT_EQ(screen.LineTarget().end.name, CString(L"A"));
        // From S2 (100, 0) towards A (85.858, -14.142): the vector forms, x north and y east.
        const double sx = 100, sy = 0, ex = 100 - kCorner, ey = -kCorner;
        const double L = std::hypot(ex - sx, ey - sy);
        for (const auto &p : {std::pair{90.0, -5.0}, std::pair{95.0, -15.0}}) {
            Send(screen, Epoch(p.first, p.second, 14.5));
            const double left = -((ex - sx) * (p.second - sy) - (ey - sy) * (p.first - sx)) / L;
            const double along = ((p.first - sx) * (ex - sx) + (p.second - sy) * (ey - sy)) / L;
            EXPECT_EQ(screen.ValueText(F::kMiddle1),
                      FormatString(L"%s%.3f", left >= 0.000001 ? L"左" : L"右", std::fabs(left)));
            EXPECT_EQ(screen.ValueText(F::kMiddle2),
                      FormatString(L"%.3f", std::hypot(p.first - sx, p.second - sy)));
            EXPECT_EQ(screen.ValueText(F::kMiddle3),
                      FormatString(L"%.3f", std::hypot(p.first - ex, p.second - ey)));
            EXPECT_NEAR(screen.Values().startFoot, std::fabs(along), 1e-6);
            EXPECT_EQ(screen.ValueText(F::kName), CString(L"A"));
            EXPECT_EQ(screen.ValueText(F::kCentre), CString(L"S2"));
            EXPECT_EQ(screen.ValueText(F::kAzimuth), CString());
            // The height less the antenna height, against the centre stake.
            EXPECT_EQ(screen.ValueText(F::kHeightDiff), CString(L"0.700"));
        }
        EXPECT_EQ(Text(screen, Ids::IDC_MIDDLE1_LABEL), CString(L"偏离距"));
        EXPECT_EQ(Text(screen, Ids::IDC_MIDDLE2_LABEL), CString(L"起点距"));
        EXPECT_EQ(Text(screen, Ids::IDC_MIDDLE3_LABEL), CString(L"终点距"));
        // With the perpendicular distances the foot distances show.
        m_driver.When(TowerSettingsDlgIds::IDD, [](CDialog &dlg) {
            Click(dlg, TowerSettingsDlgIds::IDC_PLUMB);
            Click(dlg, IDOK);
        });
        Click(screen, Ids::IDC_SETTINGS);
        Send(screen, Epoch(95, -15, 14.5));
        EXPECT_EQ(screen.ValueText(F::kMiddle2), FormatString(L"%.3f", screen.Values().startFoot));
        EXPECT_FALSE(platform::testing::SaveSnapshot(screen, L"korvel-tower-stakeout-line.png").IsEmpty());
    });
}

TEST_F(TowerStakeout, DeletingTowersInTheTowerViewKeepsEveryIndexOnItsTower) {
    RunScreen([&](F &screen) {
        ChooseInTowerView(screen, 2, 2, ViewIds::IDC_POINT_STAKE);
        ASSERT_EQ(screen.PointTarget().point.name, CString(L"C"));
        // Opening again selects the target's tower and point; a deletion cancelled changes nothing.
        m_driver.When(ViewIds::IDD, [&](CDialog &view) {
            auto *towers = dynamic_cast<CListCtrl *>(view.GetDlgItem(ViewIds::IDC_TOWERS));
            auto *points = dynamic_cast<CListCtrl *>(view.GetDlgItem(ViewIds::IDC_POINTS));
            EXPECT_EQ(towers->GetNextItem(-1, LVNI_SELECTED), 2);
            EXPECT_EQ(points->GetNextItem(-1, LVNI_SELECTED), 2);
            EXPECT_EQ(points->GetItemCount(), 4);
            EXPECT_EQ(towers->GetItemText(1, 0), CString(L"S2"));
            EXPECT_EQ(towers->GetItemText(1, 5), CString(L"100.000"));
            TapRow(view, ViewIds::IDC_TOWERS, 0);
            m_boxes->Answer(IDYES);
            Click(view, ViewIds::IDC_DELETE);
            EXPECT_EQ(towers->GetItemCount(), 2);
            Click(view, IDCANCEL);
        });
        Click(screen, Ids::IDC_TOWER_VIEW);
        EXPECT_EQ(screen.Towers().size(), 3u);
        EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"),
                  kTowerLines[0] + kTowerLines[1] + kTowerLines[2]);

        // Deleting the first tower and closing by the title bar: the towers and the file follow.
        m_driver.When(ViewIds::IDD, [&](CDialog &view) {
            TapRow(view, ViewIds::IDC_TOWERS, 0);
            m_boxes->Answer(IDYES);
            Click(view, ViewIds::IDC_DELETE);
            m_boxes->Answer(IDYES);
            platform::testing::TapTitleBarClose(view);
            platform::testing::ProcessEvents();
        });
        Click(screen, Ids::IDC_TOWER_VIEW);
        EXPECT_EQ(LastBox(), CString(L"塔基数据有修改,确定退出吗?"));
        ASSERT_EQ(screen.Towers().size(), 2u);
        EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"), kTowerLines[1] + kTowerLines[2]);
        // The target is still C of S3, now the second tower: '2' leads to its D, then to the end.
        EXPECT_EQ(screen.PointTarget().nTowerIndex, 1);
        AnswerTarget(IDOK);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_2));
        EXPECT_EQ(m_targetName, CString(L"D"));
        EXPECT_EQ(m_targetCentre, CString(L"S3"));
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_2));
        EXPECT_EQ(LastBox(), CString(L"当前放样点已经是最后一点！"));

        // Every tower deleted: no towers, an empty tower file; the target stays but has nowhere to step.
        m_driver.When(ViewIds::IDD, [&](CDialog &view) {
            for (int i = 0; i < 2; ++i) {
                TapRow(view, ViewIds::IDC_TOWERS, 0);
                m_boxes->Answer(IDYES);
                Click(view, ViewIds::IDC_DELETE);
            }
            m_boxes->Answer(IDYES);
            platform::testing::TapTitleBarClose(view);
            platform::testing::ProcessEvents();
        });
        Click(screen, Ids::IDC_TOWER_VIEW);
        EXPECT_TRUE(screen.Towers().empty());
        EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"), "");
        EXPECT_TRUE(screen.PointTarget().bActive);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_8));
        EXPECT_EQ(LastBox(), CString(L"当前没有放样点，请先打开塔基放样库选择放样点!"));
    });
}

TEST_F(TowerStakeout, ToolsAddAPegAndATowerAndMeasureBetweenTappedPoints) {
    RunScreen([&](F &screen) {
        Click(screen, Ids::IDC_ZOOM_OUT); // every stake well inside the drawing
        platform::testing::ProcessEvents();
        // The peg tool refuses a tower point and stays armed.
        Click(screen, Ids::IDC_ADD_PEG);
        EXPECT_EQ(screen.ValueText(F::kStatus), CString(L"请选择加桩点"));
        TapGround(screen, 100 + kCorner, kCorner);
        EXPECT_EQ(LastBox(), CString(L"选中的不是电力线上的点，请选中电力线上的点加桩!"));
        EXPECT_EQ(screen.ArmedTool(), F::kAddPeg);
        // 30 m back from S2: towards S1, before S2, mileage 70, the mean height.
        CString name, mileage;
        m_driver.When(AddPegDlgIds::IDD, [&](CDialog &dlg) {
            name = Text(dlg, AddPegDlgIds::IDC_NAME);
            mileage = Text(dlg, AddPegDlgIds::IDC_MILEAGE);
            TypeText(dlg, AddPegDlgIds::IDC_PEG_NAME, L"  ");
            TypeText(dlg, AddPegDlgIds::IDC_INTERVAL, L"-30");
            Click(dlg, IDOK);
            EXPECT_EQ(LastBox(), CString(L"加桩点名不能为空，请输入加桩点名!"));
            TypeText(dlg, AddPegDlgIds::IDC_PEG_NAME, L"P1");
            Click(dlg, IDOK);
        });
        TapGround(screen, 100, 0);
        EXPECT_EQ(name, CString(L"S2"));
        EXPECT_EQ(mileage, CString(L"100.000"));
        EXPECT_EQ(screen.ArmedTool(), F::kNoTool);
        ASSERT_EQ(screen.Stakes().size(), 4u);
        EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.cnb"),
                  "S1,0.0000,0.0000,10.0000,ZX,0.0000\r\n"
                  "P1,70.0000,0.0000,11.0000,AddPeg,70.0000\r\n"
                  "S2,100.0000,0.0000,12.0000,ZX,100.0000\r\n"
                  "S3,200.0000,0.0000,14.0000,ZX,200.0000\r\n");

        // A tower at the peg: on a straight line the layout turns towards the start.
        Click(screen, Ids::IDC_ADD_TOWER);
        m_driver.When(TowerCalcDlgIds::IDD, [](CDialog &dlg) {
            TypeText(dlg, TowerCalcDlgIds::IDC_LENGTH, L"20");
            Click(dlg, TowerCalcDlgIds::IDC_COMPUTE);
            Click(dlg, IDOK);
        });
        platform::testing::ProcessEvents();
        TapGround(screen, 70, 0);
        ASSERT_EQ(screen.Towers().size(), 4u);
        EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"),
                  kTowerLines[0] + kTowerLines[1] + kTowerLines[2] +
                      "P1, 70.0000, 0.0000, 11.0000, AddPeg, 70.0000, 20.00000000, 3.14159265\r\n");

        // The deflection at S2 of S1 -> S2 -> the stored point R2 (50 m on, 10 m east): 右偏 atan(10 / 50),
        // 11.3099325°, the seconds cut.
        std::vector<CString> lines;
        const auto readLines = [&](CDialog &dlg) {
            lines.clear();
            for (int i = 0; i < TowerCalcResultDlgIds::kLines; ++i)
                lines.push_back(Text(dlg, TowerCalcResultDlgIds::IDC_LINE_FIRST + i));
            Click(dlg, IDOK);
        };
        Click(screen, Ids::IDC_DEFLECTION);
        TapGround(screen, 0, 0);
        EXPECT_EQ(screen.ValueText(F::kStatus), CString(L"请选择第二点"));
        TapGround(screen, 100, 0);
        EXPECT_EQ(screen.ValueText(F::kStatus), CString(L"请选择第三点"));
        m_driver.When(TowerCalcResultDlgIds::IDD, readLines);
        TapGround(screen, 150, 10);
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[0], CString(L"计算偏转角:"));
        EXPECT_EQ(lines[1], CString(L"第一点: S1        编码: ZX"));
        EXPECT_EQ(lines[2], CString(L"坐标x:      0.000"));
        EXPECT_EQ(lines[5], CString(L"坐标x:    100.000"));
        EXPECT_EQ(lines[7], CString(L"第三点: R2        编码: c"));
        EXPECT_EQ(lines[10], CString(L"偏角:  右偏11°18′35″"));
        EXPECT_EQ(lines[11], CString(L"距离1: 100.000     距离2: 50.990    "));
        EXPECT_TRUE(screen.CollectedPoints().empty());

        // Horizontal distance and height difference from S2 to S3.
        Click(screen, Ids::IDC_DISTANCE_HEIGHT);
        TapGround(screen, 100, 0);
        m_driver.When(TowerCalcResultDlgIds::IDD, readLines);
        TapGround(screen, 200, 0);
        EXPECT_EQ(lines[0], CString(L"计算平距高差:"));
        EXPECT_EQ(lines[4], CString(L"第二点: S3        编码: ZX"));
        EXPECT_EQ(lines[7], CString());
        EXPECT_EQ(lines[8], CString(L"平距: 100.000     高差: 2.000     "));
        EXPECT_EQ(screen.ArmedTool(), F::kNoTool);
    });
}

TEST_F(TowerStakeout, StoreKeysRecordConstructionAndTerrainPointsIntoTheResultFile) {
    RunScreen([&](F &screen) {
        Send(screen, Epoch(95, 0));
        // No target: 'A' records nothing, 'C' a plain point; a name that would break its row (a comma) is
        // refused where it is typed and typed again.
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_A));
        EXPECT_TRUE(m_driver.Opened().size() == 1u);
        m_driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &store) {
            TypeText(store, IDC_STORE_NAME, L"T,1");
            Click(store, IDOK);
            TypeText(store, IDC_STORE_NAME, L"T1");
            Click(store, IDOK);
        });
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_C));
        ASSERT_EQ(screen.StoredPoints().size(), 3u);

        // With the centre of S2 as the target: the construction point with 平距 and 高差 of the moment.
        ChooseInTowerView(screen, 1, -1, ViewIds::IDC_POINT_STAKE);
        Send(screen, Epoch(97, 4, 13.5));
        CString distance, heightDiff, stake;
        m_driver.When(IDD_CONSTRUCTION_STORE, [&](CDialog &store) {
            distance = Text(store, IDC_STORE_DISTANCE);
            heightDiff = Text(store, IDC_STORE_HEIGHT_DIFF);
            stake = Text(store, IDC_STORE_STAKE_NAME);
            TypeText(store, IDC_STORE_NAME, L"K1");
            Click(store, IDOK);
        });
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_A));
        EXPECT_EQ(distance, CString(L"5.000"));
        EXPECT_EQ(heightDiff, CString(L"1.500"));
        EXPECT_EQ(stake, CString(L"S2"));
        ASSERT_EQ(screen.StoredPoints().size(), 4u);
        EXPECT_EQ(screen.StoredPoints().back().name, CString(L"K1"));

        // A fixed solution without a position, and automatic storage: nothing.
        CReceiverState noPosition = Epoch(97, 4);
        noPosition.strSolution = L"NARROW_FIXED";
        noPosition.dLat = 0.0;
        Send(screen, noPosition);
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_A));
        Send(screen, Epoch(97, 4));
        m_frame->m_systemParam.nSaveType = 3;
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_A));
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_C));
        Click(screen, Ids::IDC_STORE);
        m_frame->m_systemParam.nSaveType = 0;
        EXPECT_EQ(screen.StoredPoints().size(), 4u);
    });
    // The two points appended to the result file in storing order, five fields each.
    const std::string results = m_root.ReadFile(std::string(kJob) + "line.sgr");
    ASSERT_EQ(results.rfind(kResults, 0), 0u);
    const std::string added = results.substr(kResults.size());
    const std::size_t firstEnd = added.find("\r\n");
    ASSERT_NE(firstEnd, std::string::npos);
    const std::string first = added.substr(0, firstEnd), second = added.substr(firstEnd + 2);
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 4) << first;
    EXPECT_NE(first.find(",95.0000,0.0000,"), std::string::npos) << first;
    EXPECT_EQ(second.rfind("K1,97.0000,4.0000,", 0), 0u) << second;
    EXPECT_EQ(second.substr(second.size() - 2), "\r\n");
}

// The keys move the point target on to the next tower: a point stored there belongs to that tower's
// centre stake, as the screen shows it: the storage dialog's 中桩点名 and the record line's stake name,
// stake number and height difference (antenna h - antenna height - that stake's h).
TEST_F(TowerStakeout, APointStoredAfterTheKeysMovedTheTargetBelongsToTheTargetsTower) {
    const struct {
        int tower, pointRow, steps;
        const wchar_t *centre;
        const char *stake, *number;
        double stakeH;
    } cases[] = {
        // From D of the first tower, '2' proposes the second tower's centre.
        {0, 3, 1, L"S2", "S2", "0", 12.0},
        // From the second tower's centre, '2' twice: its B.
        {1, -1, 2, L"S2", "S2", "2", 12.0},
        // From D of the second tower on to the third tower's A.
        {1, 3, 2, L"S3", "S3", "1", 14.0},
    };
    for (const auto &c : cases) {
        CString shownCentre, dialogCentre;
        RunScreen([&](F &screen) {
            ChooseInTowerView(screen, c.tower, c.pointRow, ViewIds::IDC_POINT_STAKE);
            ASSERT_TRUE(screen.PointTarget().bActive);
            for (int i = 0; i < c.steps; ++i) {
                AnswerTarget(IDOK);
                EXPECT_TRUE(PressHostKey(screen, Qt::Key_2));
            }
            Send(screen, Epoch(150, 3, 16.5));
            shownCentre = screen.ValueText(F::kCentre);
            m_driver.When(IDD_CONSTRUCTION_STORE, [&](CDialog &store) {
                dialogCentre = Text(store, IDC_STORE_STAKE_NAME);
                Click(store, IDC_STORE_ANT_VERTICAL);
                TypeText(store, IDC_STORE_ANT_HEIGHT, L"2");
                TypeText(store, IDC_STORE_NAME, L"K9");
                Click(store, IDOK);
            });
            EXPECT_TRUE(PressHostKey(screen, Qt::Key_A));
        });
        EXPECT_EQ(std::wstring(shownCentre.GetString()), std::wstring(c.centre));
        EXPECT_EQ(std::wstring(dialogCentre.GetString()), std::wstring(c.centre));
        const std::string record = m_root.ReadFile(std::string(kJob) + "data/vemla.blh");
        const std::size_t start = record.rfind("\nK9,");
        ASSERT_NE(start, std::string::npos) << record;
        std::vector<std::string> fields;
        std::string line = record.substr(start + 1, record.find('\n', start + 1) - start - 1);
        for (std::size_t from = 0, comma; (comma = line.find(',', from)) != std::string::npos;
             from = comma + 1)
            fields.push_back(line.substr(from, comma - from));
        ASSERT_GE(fields.size(), 29u) << line;
        EXPECT_EQ(fields[25], c.stake) << line;
        EXPECT_EQ(fields[26], c.number) << line;
        EXPECT_NEAR(std::stod(fields[28]), 16.5 - 2.0 - c.stakeH, 5e-4) << line;
    }
}

TEST_F(TowerStakeout, AResultFileThatCannotBeWrittenIsReported) {
    // The stake file's result file is a folder here.
    std::filesystem::remove(m_root.HostPath(std::string(kJob) + "line.sgr"));
    m_root.MakeFolder(std::string(kJob) + "line.sgr");
    RunScreen([&](F &screen) {
        Send(screen, Epoch(95, 0));
        m_driver.When(IDD_PLAIN_POINT_STORE, [](CDialog &store) { Click(store, IDOK); });
        EXPECT_TRUE(PressHostKey(screen, Qt::Key_C));
        EXPECT_NE(LastBox().Find(L"写入失败"), -1) << LastBox().GetString();
    });
}

TEST_F(TowerStakeout, SettingsAreSavedOnlyWhenChangedWithTheViewModeForTheSessionOnly) {
    std::filesystem::remove(m_root.HostPath(std::string(kJob) + "kvconauto"));
    RunScreen([&](F &screen) {
        EXPECT_EQ(screen.m_dMaxLayoutPrompt, 1.5);
        EXPECT_EQ(screen.m_nShowAllTGs, 1);
        EXPECT_TRUE(screen.Stakes().empty());
    });
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(std::string(kJob) + "kvconauto")));

    m_root.WriteFile(std::string(kJob) + "kvconauto", Settings(1, -1, 0));
    RunScreen([&](F &screen) {
        // The view mode acts at once, also when the dialog is cancelled; nothing is saved.
        m_driver.When(TowerSettingsDlgIds::IDD, [](CDialog &dlg) {
            Click(dlg, TowerSettingsDlgIds::IDC_VIEW_MODE);
            Click(dlg, IDCANCEL);
        });
        Click(screen, Ids::IDC_SETTINGS);
        EXPECT_EQ(screen.m_nViewMode, 1);
        EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "kvconauto"), Settings(1, -1, 0));
        // Unticking 显示测量点 disables the count at once; the count and eight-section mode are saved.
        m_driver.When(TowerSettingsDlgIds::IDD, [](CDialog &dlg) {
            CWnd *count = dlg.GetDlgItem(TowerSettingsDlgIds::IDC_COUNT);
            EXPECT_EQ(Text(dlg, TowerSettingsDlgIds::IDC_COUNT), CString(L"全部"));
            EXPECT_TRUE(count->IsWindowEnabled());
            Click(dlg, TowerSettingsDlgIds::IDC_SHOW_RECORDED);
            EXPECT_FALSE(count->IsWindowEnabled());
            Click(dlg, TowerSettingsDlgIds::IDC_SHOW_RECORDED);
            TypeText(dlg, TowerSettingsDlgIds::IDC_COUNT, L"5");
            Click(dlg, TowerSettingsDlgIds::IDC_EIGHT_MODE);
            Click(dlg, IDOK);
        });
        Click(screen, Ids::IDC_SETTINGS);
        EXPECT_EQ(screen.m_nShowSurveyPoint, 5);
        EXPECT_EQ(screen.m_nTowerEightMode, 1);
        // Eight-section mode shows points 5 to 8 in the tower view.
        m_driver.When(ViewIds::IDD, [](CDialog &view) {
            TapRow(view, ViewIds::IDC_TOWERS, 0);
            auto *points = dynamic_cast<CListCtrl *>(view.GetDlgItem(ViewIds::IDC_POINTS));
            EXPECT_EQ(points->GetItemCount(), 8);
            EXPECT_EQ(points->GetItemText(7, 0), CString(L"8"));
            Click(view, IDCANCEL);
        });
        Click(screen, Ids::IDC_TOWER_VIEW);
    });
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "kvconauto"), Settings(1, 5, 1));
    // A second start reads them back; the view mode starts off again.
    RunScreen([&](F &screen) {
        EXPECT_EQ(screen.m_nShowSurveyPoint, 5);
        EXPECT_EQ(screen.m_nViewMode, 0);
    });
}

// A peg's interval or a tower's length that the stake and tower files cannot keep is refused where it is
// typed (the range named, the field kept); an interval that puts the peg beyond any map is refused when
// the peg is placed. Neither file changes.
TEST_F(TowerStakeout, APegIntervalOrATowerLengthNoFileKeepsIsRefused) {
    const std::string stakes = m_root.ReadFile(std::string(kJob) + "line.cnb");
    const std::string towers = m_root.ReadFile(std::string(kJob) + "line.tgd");
    const CString outside(L"请输入一个介于 -1000000000 和 1000000000 之间的数。");
    RunScreen([&](F &screen) {
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ZOOM_OUT));
        std::vector<CString> shown;
        const auto keepBoxes = [&] {
            for (const auto &box : m_boxes->Shown())
                shown.push_back(box.text);
            m_boxes->Clear();
        };
        m_boxes->Clear();
        CString keptInterval;
        bool pegOpen = false;
        m_driver.When(AddPegDlgIds::IDD, [&](CDialog &dlg) {
            EXPECT_TRUE(hand::TypeIntoControl(dlg, AddPegDlgIds::IDC_PEG_NAME, L"P1"));
            EXPECT_TRUE(hand::TypeIntoControl(dlg, AddPegDlgIds::IDC_INTERVAL, L"1e39"));
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
            pegOpen = dlg.IsWindowVisible() != FALSE;
            keptInterval = Text(dlg, AddPegDlgIds::IDC_INTERVAL);
            keepBoxes();
            EXPECT_TRUE(hand::TypeIntoControl(dlg, AddPegDlgIds::IDC_INTERVAL, L"1e9"));
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
        });
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ADD_PEG));
        TapGround(screen, 100, 0);
        keepBoxes();
        EXPECT_TRUE(pegOpen);
        EXPECT_EQ(keptInterval, CString(L"1e39"));
        EXPECT_EQ(screen.Stakes().size(), 3u);

        CString keptLength;
        bool towerOpen = false;
        m_driver.When(TowerCalcDlgIds::IDD, [&](CDialog &dlg) {
            EXPECT_TRUE(hand::TypeIntoControl(dlg, TowerCalcDlgIds::IDC_LENGTH, L"1e39"));
            EXPECT_TRUE(hand::TapControl(dlg, TowerCalcDlgIds::IDC_COMPUTE));
            towerOpen = dlg.IsWindowVisible() != FALSE;
            keptLength = Text(dlg, TowerCalcDlgIds::IDC_LENGTH);
            keepBoxes();
            m_boxes->Answer(IDYES); // 还没有计算塔基，确定退出吗?
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
        });
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ADD_TOWER));
        TapGround(screen, 100, 0);
        keepBoxes();
        EXPECT_TRUE(towerOpen);
        EXPECT_EQ(keptLength, CString(L"1e39"));
        EXPECT_EQ(screen.Towers().size(), 3u);
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown[0], outside);
        EXPECT_EQ(shown[1], CString(L"计算点超出图形范围！"));
        EXPECT_EQ(shown[2], outside);
    });
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.cnb"), stakes);
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"), towers);
}

// The tower file keeps a tower's direction to 1e-8 rad and its centre to a tenth of a millimetre, and the
// next start computes the foundation points again from them: a length at which that direction moves a point
// by more than the file's tenth of a millimetre (beyond 10 km) is refused when the foundation is computed,
// the longest named, where 1e9 m came back 3.6 m away. At the bound the tower the next opening reads stands
// where it was computed: A of the tower at S2 (layout turned towards the start) 10000 m away at 225°, by hand
// (100 - 7071.0678, -7071.0678).
TEST_F(TowerStakeout, ATowerLengthTheTowerFileCannotGiveBackIsRefused) {
    const std::string towers = m_root.ReadFile(std::string(kJob) + "line.tgd");
    const CString longer(L"长度不能大于10000米，请重新输入计算长度!");
    CTowerRecord computed;
    RunScreen([&](F &screen) {
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ZOOM_OUT));
        for (const wchar_t *length : {L"1e9", L"10000.001", L"10000"}) {
            SCOPED_TRACE(platform::ToUtf8(length));
            const CalcSeen seen = AddTowerAt(
                screen, 100.0,
                [&](CDialog &dlg) {
                    EXPECT_TRUE(hand::TypeIntoControl(dlg, TowerCalcDlgIds::IDC_LENGTH, length));
                    EXPECT_TRUE(hand::TapControl(dlg, TowerCalcDlgIds::IDC_COMPUTE));
                    if (m_boxes->Shown().empty())
                        EXPECT_TRUE(hand::TapControl(dlg, IDOK));
                },
                [&](CDialog &dlg) {
                    m_boxes->Answer(IDYES); // 还没有计算塔基，确定退出吗?
                    EXPECT_TRUE(hand::TapControl(dlg, IDOK));
                });
            if (std::wcscmp(length, L"10000") != 0) {
                EXPECT_TRUE(seen.open);
                EXPECT_EQ(seen.length, CString(length));
                EXPECT_EQ(seen.shown, std::vector<CString>{longer});
                EXPECT_EQ(screen.Towers().size(), 3u);
            }
        }
        ASSERT_EQ(screen.Towers().size(), 4u);
        computed = screen.Towers().back();
    });
    EXPECT_NEAR(computed.points[0].x, 100 - 7071.0678, 1e-4);
    EXPECT_NEAR(computed.points[0].y, -7071.0678, 1e-4);
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"),
              towers + "S2, 100.0000, 0.0000, 12.0000, ZX, 100.0000, 10000.00000000, 3.14159265\r\n");
    // Opened again, the screen reads the tower from the file.
    CTowerRecord read;
    RunScreen([&](F &screen) {
        ASSERT_EQ(screen.Towers().size(), 4u);
        read = screen.Towers().back();
    });
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(read.points[std::size_t(i)].x, computed.points[std::size_t(i)].x, 1e-4) << i;
        EXPECT_NEAR(read.points[std::size_t(i)].y, computed.points[std::size_t(i)].y, 1e-4) << i;
    }
}

// A peg's name whose line the stake file cannot keep whole (a line is at most 509 bytes) is refused where it
// is typed, naming the characters a name may have, as the stake library's own edit refuses it: written, the
// line would be cut and the peg not read back. A name of that many characters is kept whole.
TEST_F(TowerStakeout, APegNameWhoseLineTheStakeFileCannotKeepIsRefusedWhereItIsTyped) {
    const std::string path = std::string(kJob) + "line.cnb";
    const std::string stakes = m_root.ReadFile(path);
    const CString tooLong(std::wstring(600, L'p').c_str());
    int room = -1;
    RunScreen([&](F &screen) {
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ZOOM_OUT));
        m_boxes->Clear();
        bool open = false;
        CString kept;
        m_driver.When(AddPegDlgIds::IDD, [&](CDialog &dlg) {
            EXPECT_TRUE(hand::TypeIntoControl(dlg, AddPegDlgIds::IDC_PEG_NAME, tooLong));
            EXPECT_TRUE(hand::TypeIntoControl(dlg, AddPegDlgIds::IDC_INTERVAL, L"5"));
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
            open = dlg.IsWindowVisible() != FALSE;
            kept = Text(dlg, AddPegDlgIds::IDC_PEG_NAME);
            if (open)
                EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
        });
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ADD_PEG));
        TapGround(screen, 100, 0);
        EXPECT_TRUE(open);
        EXPECT_EQ(kept, tooLong);
        EXPECT_EQ(screen.Stakes().size(), 3u);
        const auto shown = m_boxes->Shown();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(std::swscanf(shown[0].text.GetString(), L"请输入不超过 %d 个字符。", &room), 1)
            << platform::ToUtf8(shown[0].text.GetString());
        EXPECT_EQ(m_root.ReadFile(path), stakes);

        // As many characters (of two bytes) as named: the peg is added and its line kept whole.
        ASSERT_GT(room, 0);
        m_driver.When(AddPegDlgIds::IDD, [&](CDialog &dlg) {
            EXPECT_TRUE(hand::TypeIntoControl(dlg, AddPegDlgIds::IDC_PEG_NAME,
                                              CString(std::wstring(std::size_t(room) * 2, L'p').c_str())));
            EXPECT_TRUE(hand::TypeIntoControl(dlg, AddPegDlgIds::IDC_INTERVAL, L"5"));
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
        });
        m_boxes->Clear();
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ADD_PEG));
        TapGround(screen, 100, 0);
        EXPECT_TRUE(m_boxes->Shown().empty());
        EXPECT_EQ(screen.Stakes().size(), 4u);
    });
    const std::string written = m_root.ReadFile(path);
    const std::string name(std::size_t(room) * 2, 'p');
    const std::size_t line = written.find(name + ",");
    ASSERT_NE(line, std::string::npos) << written;
    const std::size_t end = written.find("\r\n", line);
    ASSERT_NE(end, std::string::npos);
    const std::string peg = written.substr(line, end - line);
    EXPECT_EQ(std::count(peg.begin(), peg.end(), ','), 5) << peg;
    EXPECT_NE(peg.find(",AddPeg,"), std::string::npos) << peg;
    EXPECT_LE(peg.size() + 2, std::size_t(509) + 2);
}

// 加塔基 refuses, when its foundation is computed, a tower the tower file cannot keep: a length the file
// cannot give back (1e9 m, which would also put the points of the eight-section layout beyond any map), and
// a line longer than the file keeps (509 bytes), as the stake library's own edit refuses a stake's line. The
// stake's name, 473 bytes, fits its line of the stake file, 509 bytes; its tower line is 539 bytes, 30 too
// long, so the name may have (473 - 30) / 2 = 221 characters of two bytes. Neither file changes.
TEST_F(TowerStakeout, ATowerTheTowerFileCannotKeepIsRefusedWhenItsFoundationIsComputed) {
    const std::string name(473, 'L');
    const std::string stakes = "S1,0.0000,0.0000,10.0000,ZX,0.0000\r\n" + name +
                               ",100.0000,0.0000,12.0000,ZX,100.0000\r\n"
                               "S3,200.0000,0.0000,14.0000,ZX,200.0000\r\n";
    m_root.WriteFile(std::string(kJob) + "line.cnb", stakes);
    m_root.WriteFile(std::string(kJob) + "kvconauto", Settings(1, -1, 1));
    const std::string towers = m_root.ReadFile(std::string(kJob) + "line.tgd");
    const struct {
        double stakeX;
        const wchar_t *length;
        const wchar_t *message;
    } rows[] = {
        {100.0, L"20", L"请输入不超过 221 个字符。"},
        {200.0, L"1e9", L"长度不能大于10000米，请重新输入计算长度!"},
    };
    RunScreen([&](F &screen) {
        ASSERT_EQ(screen.Stakes().size(), 3u);
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ZOOM_OUT));
        for (const auto &row : rows) {
            const CalcSeen seen = AddTowerAt(
                screen, row.stakeX,
                [&](CDialog &dlg) {
                    EXPECT_TRUE(hand::TypeIntoControl(dlg, TowerCalcDlgIds::IDC_LENGTH, row.length));
                    EXPECT_TRUE(hand::TapControl(dlg, TowerCalcDlgIds::IDC_COMPUTE));
                },
                [&](CDialog &dlg) {
                    m_boxes->Answer(IDYES); // 还没有计算塔基，确定退出吗?
                    EXPECT_TRUE(hand::TapControl(dlg, IDOK));
                });
            EXPECT_TRUE(seen.open) << platform::ToUtf8(row.length);
            EXPECT_EQ(seen.length, CString(row.length));
            EXPECT_EQ(seen.shown, std::vector<CString>{row.message}) << platform::ToUtf8(row.length);
            EXPECT_EQ(screen.Towers().size(), 3u) << platform::ToUtf8(row.length);
        }
    });
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.cnb"), stakes);
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"), towers);
}

// 加塔基 takes the tower of the length its 长度 shows at 确定: a length typed after 计算 is computed then,
// and one that 计算 refuses keeps the dialog open with its message, instead of the tower of the length
// computed before going into the tower file. At S2 of the straight line the layout turns towards the start,
// π.
TEST_F(TowerStakeout, TheTowerAddedIsTheOneOfTheLengthShownAtOk) {
    const std::string towers = m_root.ReadFile(std::string(kJob) + "line.tgd");
    const struct {
        const wchar_t *retyped;
        const wchar_t *message; // nullptr: taken
    } rows[] = {
        {L"-5", L"长度必须大于0，请重新输入计算长度!"},
        {L"1e39", L"请输入一个介于 -1000000000 和 1000000000 之间的数。"},
        {L"30", nullptr},
    };
    RunScreen([&](F &screen) {
        EXPECT_TRUE(hand::TapControl(screen, Ids::IDC_ZOOM_OUT));
        for (const auto &row : rows) {
            const CalcSeen seen = AddTowerAt(
                screen, 100,
                [&](CDialog &dlg) {
                    EXPECT_TRUE(hand::TypeIntoControl(dlg, TowerCalcDlgIds::IDC_LENGTH, L"20"));
                    EXPECT_TRUE(hand::TapControl(dlg, TowerCalcDlgIds::IDC_COMPUTE));
                    EXPECT_TRUE(hand::TypeIntoControl(dlg, TowerCalcDlgIds::IDC_LENGTH, row.retyped));
                    m_boxes->Clear();
                    EXPECT_TRUE(hand::TapControl(dlg, IDOK));
                },
                [](CDialog &dlg) { EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL)); });
            const std::string what = platform::ToUtf8(row.retyped);
            EXPECT_EQ(seen.open, row.message != nullptr) << what;
            EXPECT_EQ(seen.shown, row.message ? std::vector<CString>{row.message} : std::vector<CString>{})
                << what;
            if (row.message) {
                EXPECT_EQ(seen.length, CString(row.retyped)) << what;
                EXPECT_EQ(screen.Towers().size(), 3u) << what;
                EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"), towers) << what;
            }
        }
        ASSERT_EQ(screen.Towers().size(), 4u);
        EXPECT_EQ(screen.Towers()[3].dLength, 30.0);
    });
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "line.tgd"),
              towers + "S2, 100.0000, 0.0000, 12.0000, ZX, 100.0000, 30.00000000, 3.14159265\r\n");
}

} // namespace tower_stakeout_test
} // namespace
