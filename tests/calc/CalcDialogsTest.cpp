// The calculators driven through their own controls on a job under a fresh device root: a known case
// typed in and computed, the report on the result page, the rows stored, the figure on the graph page,
// the pages' mends (no store button without a point, the prompt without a result), the graphic picker
// on the job's library, and the angle and midpoint calculators.
#include "calc/ui/CalcDialogs.h"
#include "calc/ui/CAngleCalcDlg.h"
#include "calc/ui/CCogoCalcDlgs.h"
#include "calc/ui/CGraphicPickDlg.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/FileDialogInput.h"
#include "tests/geodesy_ui/ToolHostDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using platform::testing::Click;
using platform::testing::Tap;
using platform::testing::TypeText;

// These tests type values into the calculators' real controls, press their buttons and compare
// what comes out: the text on the pages, public members of the dialogs and the bytes of the job's
// files. Run opens one calculator modally and hands it to the test's script, then closes it. The
// picker tests register handlers of their own, since the picker opens from inside another dialog
// or directly. Message boxes are recorded by boxes and checked once the dialogs have closed, in
// the order they were shown. The last test works on a CPointPlan alone and needs neither a dialog
// nor a job.
class CalcDialogs : public ::testing::Test {
protected:
    // The application and the dialog templates have to be in place before a test constructs its
    // first dialog. The folder is the job's own: the rows stored by the calculators are looked for
    // in it and in its result subfolder.
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterCalcDialogs();
        root.MakeFolder("Project/job1/result");
    }
    // The handler is registered before DoModal because DoModal returns only once the dialog has
    // ended, so the script runs inside that call. The cast holds because the handler is keyed by
    // the dialog's own IDD.
    template <class Dlg> void Run(const std::function<void(Dlg &)> &script) {
        driver.When(Dlg::IDD, [&](CDialog &d) {
            script(static_cast<Dlg &>(d));
            // Reached even when a fatal assertion returns early from the script, so that DoModal
            // still comes back.
            d.EndDialog(IDCANCEL);
        });
        // A new dialog for each Run: nothing typed or computed in one is held over to the next
        // within the same test.
        Dlg dlg(context);
        dlg.DoModal();
        EXPECT_TRUE(driver.Unexpected().empty());
    }
    static CString Shown(CWnd &dlg, int id) {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    // The ten lines of the result page joined by '|', as UTF-8 so that a failure shows them.
    static std::string ResultLines(CCogoResultPage &page) {
        // A filled report line keeps its trailing \r and an empty one adds only its bar. A report
        // of four lines therefore ends in seven bars, three of them having gone before, which
        // makes ten.
        CString all;
        for (int id : CCogoResultPage::kLineIds)
            all += Shown(page, id) + L"|";
        return platform::ToUtf8(all.str());
    }
    static std::string Utf8(const CString &text) { return platform::ToUtf8(text.str()); }
    // The outcome of the read is not checked here; a file that was never written shows up as a
    // mismatch with the expected rows.
    static std::string File(const char *path) {
        std::string bytes;
        platform::ReadWholeFile(CString(path), bytes);
        return bytes;
    }

    // Declared first and so destroyed last: the driver, the boxes and the host are gone before the
    // device root is.
    platform::testing::TempDeviceRoot root;
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    ToolHostDouble host;
    // Initialised from host, which must therefore stay declared above it.
    CalcContext context{host, QuarnoCalcFlavour(), false};
};

// Follows one result through the input, result and graph pages, then replaces it with a failed
// computation to see what storing does afterwards.
TEST_F(CalcDialogs, DistanceIntersectionComputesReportsStoresAndDraws) {
    using P = CDistIntersectPage;
    Run<CDistIntersectDlg>([&](CDistIntersectDlg &dlg) {
        CDialog &page = dlg.m_pageInput;
        TypeText(page, P::IDC_START_X, L"0");
        TypeText(page, P::IDC_START_Y, L"0");
        TypeText(page, P::IDC_END_X, L"7");
        TypeText(page, P::IDC_END_Y, L"0");
        // Radii 15 and 20 about (0,0) and (7,0) meet at X=-9, Y=12 or -12: 81+144=225 and
        // 256+144=400. IDC_RIGHT selects the solution with Y=12.
        TypeText(page, P::IDC_START_DIST, L"15");
        TypeText(page, P::IDC_END_DIST, L"20");
        Click(page, P::IDC_RIGHT);
        TypeText(page, P::IDC_RESULT_NAME, L"J1");
        Click(page, P::IDC_COMPUTE);
        // Computing moves to the result page by itself; the script has not touched the tabs yet.
        EXPECT_EQ(dlg.m_tab.GetActivePage(), 1);
        EXPECT_EQ(
            ResultLines(dlg.m_pageResult),
            Utf8(L"测边交会计算——计算成功\r|交会点名 :J1\r|交会坐标X:-9.0000\r|交会坐标Y:12.0000\r|||||||"));
        EXPECT_TRUE(dlg.m_pageResult.GetDlgItem(CCogoResultPage::IDC_STORE)->IsWindowVisible());
        Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
        platform::testing::ChooseTab(dlg.m_tab, 2);
        // The start, the end and the computed point, in that order, so the result has index 2 in
        // the plan's arrays.
        EXPECT_EQ(dlg.m_pageGraph.m_plan.GetCount(), 3);
        EXPECT_EQ(dlg.m_pageGraph.m_plan.m_arrName[2], CString(L"J1"));
        // A tap on the result point shows its data; the height reads 0 and the chainage text is fixed.
        CCogoGraphPage &graph = dlg.m_pageGraph;
        // The tap below is aimed with m_ptClient, so the points are placed first.
        graph.m_plan.PlacePoints();
        Tap(graph, graph.m_plan.m_ptClient[2]);
        EXPECT_EQ(graph.m_nPicked, 2);
        EXPECT_EQ(Utf8(graph.m_strInfo),
                  Utf8(L"J1:X:     -9.0000,Y:     12.0000\r\nH:0.0000,属性:K12+230.0"));
        // A tap away from the points drops the pick and its text instead of keeping the last one.
        Tap(graph, CPoint(1, 1));
        EXPECT_EQ(graph.m_nPicked, -1);
        EXPECT_TRUE(graph.m_strInfo.IsEmpty());
        // Distances that cannot meet: the prompt for correct data, the earlier point stays to be stored.
        platform::testing::ChooseTab(dlg.m_tab, 0);
        // With 15 from the start and 3 from the end the circles stay apart, since 15 is more than
        // 7+3.
        TypeText(page, P::IDC_END_DIST, L"3");
        Click(page, P::IDC_COMPUTE);
        EXPECT_EQ(Shown(dlg.m_pageResult, CCogoResultPage::kLineIds[0]), CString(L"请输入正确数据"));
        // This second press stores nothing: it brings up the request to compute first, and the
        // files checked below still have a single row.
        Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
    });
    // The library row is the calcoord.dat row with a leading "0," column; both are written by one
    // press of the store button.
    EXPECT_EQ(File("Project/job1/job1.lib"), "0,J1,-9.0000,12.0000,0.0000,00000000\r\n");
    EXPECT_EQ(File("Project/job1/result/calcoord.dat"), "J1,-9.0000,12.0000,0.0000,00000000\r\n");
    // Only the two presses of the store button bring up a box. The failed computation reports on
    // the result page alone.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"数据保存完毕！"));
    EXPECT_EQ(boxes.Shown()[1].text, CString(L"请计算后再保存坐标"));
}

// Neither of these calculators yields a point, so the result page has nothing to store and the
// graph holds only what was typed.
TEST_F(CalcDialogs, InverseAndDeflectionShowNoStoreButtonAndTheirReports) {
    using I = CInversePage;
    Run<CInverseCalcDlg>([&](CInverseCalcDlg &dlg) {
        EXPECT_FALSE(dlg.m_pageResult.GetDlgItem(CCogoResultPage::IDC_STORE)->IsWindowVisible());
        platform::testing::ChooseTab(dlg.m_tab, 1); // before any computation
        EXPECT_EQ(Shown(dlg.m_pageResult, CCogoResultPage::kLineIds[0]), CString(L"请输入正确数据"));
        platform::testing::ChooseTab(dlg.m_tab, 2);
        // The two end points are drawn although nothing has been computed.
        EXPECT_EQ(dlg.m_pageGraph.m_plan.GetCount(), 2);
        platform::testing::ChooseTab(dlg.m_tab, 0);
        // From (0,0) to (-5,0) the azimuth is 180 degrees. The distance reads 5 and not 5.59, so
        // the height difference of 2.5 does not enter it.
        TypeText(dlg.m_pageInput, I::IDC_END_X, L"-5");
        TypeText(dlg.m_pageInput, I::IDC_END_H, L"2.5");
        Click(dlg.m_pageInput, I::IDC_COMPUTE);
        EXPECT_EQ(
            ResultLines(dlg.m_pageResult),
            Utf8(
                L"坐标反算——计算成功\r|方  位:180°00' 00.0000\"\r| 距  离:5.0000\r| 高  差:2.5000\r|||||||"));
    });
    // The open mark of a calculator is cleared once its dialog has closed.
    EXPECT_FALSE(CCogoCalcDlg::IsOpen(CInverseCalcDlg::IDD));
    using D = CDeflectOffsetPage;
    Run<CDeflectOffsetDlg>([&](CDeflectOffsetDlg &dlg) {
        // One window per calculator kind: the program opens no second one while this one is open.
        EXPECT_TRUE(CCogoCalcDlg::IsOpen(CDeflectOffsetDlg::IDD));
        EXPECT_FALSE(CCogoCalcDlg::IsOpen(CInverseCalcDlg::IDD));
        EXPECT_FALSE(dlg.m_pageResult.GetDlgItem(CCogoResultPage::IDC_STORE)->IsWindowVisible());
        // The line runs from (0,0) to (10,0) and the point is (15,5). Its distances are taken
        // along the line, 15 from the start and 15-10=5 from the end, with 5 to the side; the turn
        // at the end is atan(5/5)=45 degrees to the right.
        TypeText(dlg.m_pageInput, D::IDC_END_X, L"10");
        TypeText(dlg.m_pageInput, D::IDC_POINT_X, L"15");
        TypeText(dlg.m_pageInput, D::IDC_POINT_Y, L"5");
        Click(dlg.m_pageInput, D::IDC_COMPUTE);
        EXPECT_EQ(ResultLines(dlg.m_pageResult),
                  Utf8(L"偏距计算——计算成功\r|起点距:15.0000\r|终点距:5.0000\r|偏移距:5.0000\r|"
                       L"偏转角:右偏:45.000000度\r|偏转角:右偏: 45度0分0.0000秒\r|||||"));
    });
}

TEST_F(CalcDialogs, ForwardOffsetAndIntersectionComputeTheirPoints) {
    Run<CForwardCalcDlg>([&](CForwardCalcDlg &dlg) {
        using P = CForwardPage;
        TypeText(dlg.m_pageInput, P::IDC_START_X, L"100");
        TypeText(dlg.m_pageInput, P::IDC_START_Y, L"200");
        // The azimuth is typed as dd.mmss: 90.3 means 90°30', hence the 90.5 degrees in the
        // expected values.
        TypeText(dlg.m_pageInput, P::IDC_AZIMUTH, L"90.3");
        TypeText(dlg.m_pageInput, P::IDC_DISTANCE, L"10");
        TypeText(dlg.m_pageInput, P::IDC_RESULT_NAME, L"F1");
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        EXPECT_NEAR(dlg.m_pageResult.m_ptResult.x, 100 + 10 * std::cos(90.5 * std::numbers::pi / 180), 1e-9);
        EXPECT_NEAR(dlg.m_pageResult.m_ptResult.y, 200 + 10 * std::sin(90.5 * std::numbers::pi / 180), 1e-9);
        EXPECT_EQ(Shown(dlg.m_pageResult, CCogoResultPage::kLineIds[1]), CString(L"点名:F1\r"));
    });
    Run<COffsetPointDlg>([&](COffsetPointDlg &dlg) {
        using P = COffsetPointPage;
        CDialog &page = dlg.m_pageInput;
        // The line runs from (0,0) to (10,0). An angle of 90 and a distance of 5 at its end give
        // (10,-5), on the negative Y side.
        TypeText(page, P::IDC_END_X, L"10");
        Click(page, P::IDC_MODE_ANGLE);
        // The angle mode swaps the inputs: the offset is greyed and the distance from the end can
        // be typed.
        EXPECT_FALSE(page.GetDlgItem(P::IDC_OFFSET)->IsWindowEnabled());
        EXPECT_TRUE(page.GetDlgItem(P::IDC_END_DIST)->IsWindowEnabled());
        TypeText(page, P::IDC_END_DIST, L"5");
        TypeText(page, P::IDC_ANGLE, L"90");
        Click(page, P::IDC_COMPUTE);
        EXPECT_NEAR(dlg.m_pageResult.m_ptResult.x, 10, 1e-9);
        EXPECT_NEAR(dlg.m_pageResult.m_ptResult.y, -5, 1e-9);
        // No result name was typed, so the point carries the default one.
        EXPECT_EQ(dlg.m_pageResult.m_ptResult.name, CString(L"P"));
    });
    Run<CIntersectCalcDlg>([&](CIntersectCalcDlg &dlg) {
        using P = CIntersectPage;
        // The first two points make one line and the last two the other; they cross at (5,0).
        const wchar_t *xy[4][2] = {{L"0", L"0"}, {L"10", L"0"}, {L"5", L"-5"}, {L"5", L"5"}};
        for (int i = 0; i < 4; ++i) {
            TypeText(dlg.m_pageInput, P::kXIds[i], xy[i][0]);
            TypeText(dlg.m_pageInput, P::kYIds[i], xy[i][1]);
        }
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        EXPECT_EQ(dlg.m_pageResult.m_strReport,
                  CString(L"交会计算——计算成功\r\n交点点名 :JD\r\n交点坐标X:5.0000\r\n交点坐标Y:0.0000\r\n"));
        platform::testing::ChooseTab(dlg.m_tab, 2);
        // Four typed points and the intersection; after the failed case below only the four
        // remain.
        EXPECT_EQ(dlg.m_pageGraph.m_plan.GetCount(), 5);
        // Parallel oblique lines: no point.
        platform::testing::ChooseTab(dlg.m_tab, 0);
        // Both lines rise one for one, the second shifted by 5 in Y, so they have no common point.
        // They are oblique so that the case does not rest on a line parallel to an axis.
        const wchar_t *parallel[4][2] = {{L"0", L"0"}, {L"10", L"10"}, {L"0", L"5"}, {L"10", L"15"}};
        for (int i = 0; i < 4; ++i) {
            TypeText(dlg.m_pageInput, P::kXIds[i], parallel[i][0]);
            TypeText(dlg.m_pageInput, P::kYIds[i], parallel[i][1]);
        }
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        EXPECT_EQ(dlg.m_pageInput.m_bResult, 0);
        EXPECT_EQ(Shown(dlg.m_pageResult, CCogoResultPage::kLineIds[0]), CString(L"请输入正确数据"));
        platform::testing::ChooseTab(dlg.m_tab, 2);
        EXPECT_EQ(dlg.m_pageGraph.m_plan.GetCount(), 4);
    });
}

TEST_F(CalcDialogs, GraphicPickerShowsTheJobLibraryAndHandsBackTheTappedPoint) {
    // Of these rows the one starting with 1 is left out and the blank line is skipped, while the
    // spaces around C's row do no harm. That leaves A, B and C at indices 0 to 2.
    ASSERT_TRUE(platform::AppendToFile(L"\\Project\\job1\\job1.lib",
                                       "0,A,100,200,5,c1\r\n1,HIDDEN,150,250,0,x\r\n"
                                       "0,B,120,260,6,c2\r\n\r\n  2,C,110,230,7,c3  \r\n"));
    // Set before the dialog is made. It disables the library button, yet the graphic picker still
    // reads the job's file.
    host.libraries = false;
    using P = CDistIntersectPage;
    // Registered before Run, because the click on IDC_END_GRAPH opens the picker modally and
    // returns only after it has closed.
    driver.When(CGraphicPickDlg::IDD, [&](CDialog &d) {
        auto &pick = static_cast<CGraphicPickDlg &>(d);
        ASSERT_EQ(pick.m_plan.GetCount(), 3);
        EXPECT_EQ(pick.m_plan.m_arrName[2], CString(L"C"));
        pick.m_plan.PlacePoints();
        int px, py;
        pick.WorldToClient(px, py, 120, 260);
        // Three pixels beside B is still near enough to pick it.
        Tap(pick, CPoint(px + 3, py));
        EXPECT_EQ(pick.m_nPicked, 1);
        EXPECT_NE(pick.m_strInfo.Find(L"B:北:"), -1);
        Click(pick, IDOK);
    });
    Run<CDistIntersectDlg>([&](CDistIntersectDlg &dlg) {
        EXPECT_FALSE(dlg.m_pageInput.GetDlgItem(P::IDC_START_LIB)->IsWindowEnabled()); // no library yet
        Click(dlg.m_pageInput, P::IDC_END_GRAPH);
        // The picked point goes both into the page's members and into its controls.
        EXPECT_EQ(dlg.m_pageInput.m_strEndName, CString(L"B"));
        EXPECT_EQ(dlg.m_pageInput.m_dEndX, 120);
        EXPECT_EQ(Shown(dlg.m_pageInput, P::IDC_END_Y), CString(L"260"));
    });
}

TEST_F(CalcDialogs, GraphicPickerOpeningAnotherFileDropsThePickAndKeepsTheRowForm) {
    // SetUp registers the calculators' templates only; the file dialog opened from the picker
    // needs its own.
    common::RegisterFileDialogTemplates(common::QuarnoFileDialogs());
    ASSERT_TRUE(platform::AppendToFile(L"\\Project\\job1\\job1.lib", "0,A,100,200,5,c1\r\n"));
    // These rows lack the leading number column of the library's rows, and both of them still
    // load.
    ASSERT_TRUE(
        platform::AppendToFile(L"\\Project\\job1\\result\\calcoord.dat", "R1,1,2,3,c\r\nR2,4,5,6,c\r\n"));
    driver.When(CGraphicPickDlg::IDD, [&](CDialog &d) {
        auto &pick = static_cast<CGraphicPickDlg &>(d);
        pick.m_plan.PlacePoints();
        Tap(pick, pick.m_plan.m_ptClient[0]);
        ASSERT_EQ(pick.m_nPicked, 0);
        Click(pick, CGraphicPickDlg::IDC_OPEN);
        EXPECT_EQ(pick.m_nFileKind, 0);
        EXPECT_EQ(pick.m_plan.GetCount(), 2);
        // Index 0 was picked in the old file. Kept, it would now stand for R1, a point nobody
        // tapped.
        EXPECT_EQ(pick.m_nPicked, -1);
        EXPECT_TRUE(pick.m_strInfo.IsEmpty());
        // The answer is set before the click because the question comes up inside it: with the
        // pick dropped, OK asks before closing.
        boxes.Answer(IDYES);
        Click(pick, IDOK);
    });
    driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
        EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, L"\\Project\\job1\\result\\calcoord.dat"));
        Click(open, IDOK);
    });
    CGraphicPickDlg dlg(host, false);
    // IDOK alone does not mean that a point was chosen. A caller has to ask GetPickedPoint, which
    // returns false here.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    CCoordPoint p;
    EXPECT_FALSE(dlg.GetPickedPoint(p));
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(CalcDialogs, GraphicPickerAsksBeforeClosingWithoutAPick) {
    driver.When(CGraphicPickDlg::IDD, [&](CDialog &d) {
        // Answering No must leave the picker open, or the second click could not bring up the
        // second of the two boxes counted below.
        boxes.Answer(IDNO);
        Click(d, IDOK); // stays open
        boxes.Answer(IDYES);
        Click(d, IDOK);
    });
    CGraphicPickDlg dlg(host, false);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    CCoordPoint p;
    EXPECT_FALSE(dlg.GetPickedPoint(p));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"没有选中任何点,是否结束选择!"));
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L"信息提示"));
}

TEST_F(CalcDialogs, AngleCalculatorHorizontalVerticalAndRefusals) {
    using A = CAngleCalcDlg;
    Run<CAngleCalcDlg>([&](CAngleCalcDlg &dlg) {
        // With the other fields at 0, point 1 is (0,10) and point 2 is (10,0), at right angles
        // seen from the vertex.
        TypeText(dlg, A::IDC_Y1, L"10");
        TypeText(dlg, A::IDC_X2, L"10");
        Click(dlg, A::IDC_HORIZONTAL);
        EXPECT_NEAR(dlg.m_dAngle, 90, 1e-9);
        // In line in plan, rising to point 2: 135 degrees at the vertex.
        TypeText(dlg, A::IDC_X1, L"0");
        // The vertex lies between the points in plan. The directions (0,-10,0) and (0,10,10) give
        // a cosine of -100/(10·14.14), about -0.707.
        TypeText(dlg, A::IDC_Y1, L"-10");
        TypeText(dlg, A::IDC_X2, L"0");
        TypeText(dlg, A::IDC_Y2, L"10");
        TypeText(dlg, A::IDC_H2, L"10");
        Click(dlg, A::IDC_VERTICAL);
        EXPECT_NEAR(dlg.m_dAngle, 135, 1e-9);
        TypeText(dlg, A::IDC_VERTEX_X, L"1.5");
        Click(dlg, A::IDC_VERTICAL); // 1.5 m off the line
        TypeText(dlg, A::IDC_VERTEX_X, L"0");
        // Point 1 coincides with the vertex, so there is no direction to measure an angle from.
        TypeText(dlg, A::IDC_X1, L"0");
        TypeText(dlg, A::IDC_Y1, L"0");
        Click(dlg, A::IDC_HORIZONTAL); // point 1 on the vertex
        // Neither refusal leaves the angle of earlier points on the screen.
        EXPECT_EQ(Shown(dlg, A::IDC_ANGLE), CString());
    });
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"三点没有同一直线上"));
    EXPECT_EQ(boxes.Shown()[1].text, CString(L"点位输入错误！"));
    EXPECT_EQ(boxes.Shown()[1].caption, CString(L"提示"));
}

TEST_F(CalcDialogs, MidpointIsComputedAndStoredUnderItsName) {
    using M = CLineMidpointDlg;
    Run<CLineMidpointDlg>([&](CLineMidpointDlg &dlg) {
        // Pressed before anything is computed; this gives the first of the three boxes checked
        // below.
        Click(dlg, M::IDC_STORE);
        // The mean of the two X values is 100.0008, shown and stored to three decimals as 100.001.
        TypeText(dlg, M::IDC_START_X, L"100.0004");
        TypeText(dlg, M::IDC_END_X, L"100.0012");
        TypeText(dlg, M::IDC_START_Y, L"150");
        TypeText(dlg, M::IDC_END_Y, L"250");
        Click(dlg, M::IDC_COMPUTE);
        EXPECT_EQ(Shown(dlg, M::IDC_MID_X), CString(L"100.001"));
        // The result is there but the name is still empty. This calculator refuses that, where the
        // offset calculator falls back on a default name.
        Click(dlg, M::IDC_STORE);
        TypeText(dlg, M::IDC_MID_NAME, L"M1");
        Click(dlg, M::IDC_STORE);
    });
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"请计算后再存储"));
    EXPECT_EQ(boxes.Shown()[1].text, CString(L"点名不可为空"));
    EXPECT_EQ(boxes.Shown()[2].text, CString(L"数据保存完毕！"));
    // One row in each file: the two refused presses wrote nothing.
    EXPECT_EQ(File("Project/job1/job1.lib"), "0,M1,100.001,200.000,0.0,00000000\r\n");
    EXPECT_EQ(File("Project/job1/result/calcoord.dat"), "M1,100.001,200.000,0.0,00000000\r\n");
}

TEST(CPointPlan, ZoomToAllWithoutPointsLeavesTheViewAndOnePointSitsInTheMiddle) {
    CPointPlan plan;
    // The drawing area is 200 by 100 pixels with its middle at (106,56). Origin and scale get odd
    // values so that a change by the call on the empty plan would show.
    plan.m_rcDraw = CRect(6, 6, 206, 106);
    plan.m_dOriginE = 12;
    plan.m_dOriginN = 34;
    plan.m_dScale = 0.5;
    EXPECT_FALSE(plan.ZoomToExtents(true));
    EXPECT_EQ(plan.m_dOriginE, 12);
    EXPECT_EQ(plan.m_dScale, 0.5);
    plan.Add(L"A", 100, 200, 0, L"");
    ASSERT_TRUE(plan.ZoomToExtents(true));
    // A single point has no extent to fit, so the scale ends at a small value above zero.
    EXPECT_NEAR(plan.m_dScale, 0.011, 1e-12);
    int px, py;
    plan.WorldToClient(px, py, 100, 200);
    EXPECT_NEAR(px, 106, 1);
    EXPECT_NEAR(py, 56, 1);
    // The graph page's fit: two points 100 m apart east-west on the lower corners.
    plan.RemoveAll();
    plan.Add(L"W", 0, 0, 0, L"");
    plan.Add(L"E", 0, 100, 0, L"");
    ASSERT_TRUE(plan.ZoomToExtents(false));
    // The scale is ground units per pixel: 100 m over 200 pixels is 0.5. The second world
    // coordinate runs to the right, so Y=100 lands on the right edge at 6+200=206.
    EXPECT_DOUBLE_EQ(plan.m_dScale, 0.5);
    plan.WorldToClient(px, py, 0, 100);
    EXPECT_EQ(px, 206);
    EXPECT_EQ(py, 106);
    // A window dragged to no size would give a scale of zero; the scale stops at 0.01 instead.
    plan.ZoomWindow(CPoint(50, 50), CPoint(50, 50));
    EXPECT_EQ(plan.m_dScale, 0.01);
}

} // namespace
