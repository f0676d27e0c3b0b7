// Point and segment navigation in the running program: the target dialog, the swap of the information
// bar and the navigation bar, the menu checks, and the navigation bar's texts for real receiver
// positions against figures worked out here.
#include "mapmodel/MapDisplayState.h"
#include "platform/Numbers.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/Gdi.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/res/QuarnoResources.h"
#include "quarno/shell/CNaviBar.h"
#include "quarno/shell/CNaviTargetDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"

#include "QuarnoProgramTest.h"

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ProcessEvents;
using platform::testing::ShownPixel;
using platform::testing::TypeText;
using quarno_test::QuarnoProgram;

// Two fixes of the bundled Hemisphere capture (a receiver near 42.36 N, 71.03 W), 0.5 s apart.
const wchar_t *const kFirstFix =
    L"$GPGGA,194050.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*62";
const wchar_t *const kSecondFix =
    L"$GPGGA,194050.50,4221.8237941,N,07101.9410746,W,1,00,3.3,10.526,M,-33.320,M,,*67";
// Ellipsoidal height of the first fix: altitude plus geoid separation.
constexpr double kFirstFixHeight = 10.835 - 33.320;
constexpr UINT kCentreOnPosition = 32781; // the view's command

class QuarnoNavigation : public QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        // The job's central meridian on the capture's longitude, west negative.
        m_doc->m_coordParam.szdCenter = -71.0;
    }

    void Choose(UINT command) { ASSERT_TRUE(ChooseCommand(command)) << command; }

    // Queues one opening of the target dialog that types the coordinates and presses OK (or Cancel).
    void Target(ModalDriver &driver, const CString &north, const CString &east, int button = IDOK) {
        driver.When(CNaviTargetDlg::IDD, [=](CDialog &dlg) {
            TypeText(dlg, CNaviTargetDlg::IDC_NORTH, north);
            TypeText(dlg, CNaviTargetDlg::IDC_EAST, east);
            Click(dlg, button);
        });
    }

    // Hands a receiver line to the frame as the link would and lets the view take the position.
    CGnssSolution Receive(const wchar_t *line) {
        m_frame->OnReceiverLine(line);
        for (int i = 0; i < 5; ++i)
            ProcessEvents();
        return m_view->GetSolution();
    }

    double BarNumber(const CString &label) {
        CString text;
        EXPECT_TRUE(m_frame->GetNaviBar().GetValue(label, text))
            << std::wstring(static_cast<const wchar_t *>(label));
        return _wtof(text);
    }
    CString BarText(const CString &label) {
        CString text;
        m_frame->GetNaviBar().GetValue(label, text);
        return text;
    }
};

TEST_F(QuarnoNavigation, PointNavigationShowsTheWayToTheTargetFromADecodedPosition) {
    // A first position tells where the receiver is; the target lies about 30 m south and 40 m east.
    const CGnssSolution here = Receive(kFirstFix);
    ASSERT_GT(here.dX, 1000.0);
    const double targetNorth = std::round(here.dX) - 30.0;
    const double targetEast = std::round(here.dY) + 40.0;
    ModalDriver driver;
    CString north, east;
    north.Format(L"%.3lf", targetNorth);
    east.Format(L"%.3lf", targetEast);
    Target(driver, north, east);
    Choose(ID_SINGLE_POINT_NAVI);
    ASSERT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModePoint);
    EXPECT_DOUBLE_EQ(m_doc->m_dNaviTargetNorth, targetNorth);

    const CGnssSolution p = Receive(kFirstFix);
    const double dx = targetNorth - p.dX, dy = targetEast - p.dY;
    EXPECT_NEAR(BarNumber(L"坐标x"), p.dX, 0.0005);
    EXPECT_NEAR(BarNumber(L"坐标y"), p.dY, 0.0005);
    EXPECT_NEAR(BarNumber(L"高程h"), kFirstFixHeight, 0.0005);
    EXPECT_NEAR(BarNumber(L"DX"), dx, 0.0005);
    EXPECT_NEAR(BarNumber(L"DY"), dy, 0.0005);
    EXPECT_NEAR(BarNumber(L"偏 距"), std::hypot(dx, dy), 0.0005);
    // The azimuth of a target south-east of the position, clockwise from north: 180 degrees less the
    // angle whose tangent is east over south.
    const double azimuth = 180.0 - std::atan(dy / -dx) * 180.0 / std::numbers::pi;
    CString expected;
    expected.Format(L"%d度", int(std::lround(azimuth)));
    EXPECT_EQ(BarText(L"方 位"), expected);
    EXPECT_EQ(BarText(L"方 位").Right(1), CString(L"度"));

    // The table shows "向南" for the negative DX without its sign, and "向东" for DY.
    CString label, value = BarText(L"DX");
    CNaviBar::ShownLabel(L"DX", label, value);
    EXPECT_EQ(label, CString(L"向南"));
    EXPECT_GT(_wtof(value), 0.0);

    // A snapshot of the main window navigating with a live position, centred on it at half a metre per
    // pixel so that the line to the target shows.
    g_dMapScale = 0.5;
    Choose(kCentreOnPosition);
    Receive(kSecondFix);
    platform::testing::SaveSnapshot(*m_frame, L"quarno-point-navigation.png");
}

TEST_F(QuarnoNavigation, SegmentNavigationShowsTheFiguresOfTheLineForADecodedPosition) {
    const CGnssSolution here = Receive(kFirstFix);
    ASSERT_GT(here.dX, 1000.0);
    // A segment from 20 m south-west of the position to 100 m north-east of it.
    const double sN = std::round(here.dX) - 20.0, sE = std::round(here.dY) - 35.0;
    const double eN = sN + 120.0, eE = sE + 90.0;
    ModalDriver driver;
    CString text[4];
    const double values[] = {sN, sE, eN, eE};
    for (int i = 0; i < 4; ++i)
        text[i].Format(L"%.3lf", values[i]);
    Target(driver, text[0], text[1]);
    Target(driver, text[2], text[3]);
    Choose(ID_LINE_NAVI);
    ASSERT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModeLine);
    EXPECT_EQ(m_frame->GetNaviBar().GetLayout(), CNaviBar::LayoutLine);

    const CGnssSolution p = Receive(kSecondFix);
    // Projection on the line and the signed distance from it (right of the direction of travel
    // positive), by vectors.
    const double ux = (eN - sN) / 150.0, uy = (eE - sE) / 150.0; // unit direction, the length is 150 m
    const double px = p.dX - sN, py = p.dY - sE;
    const double along = px * ux + py * uy;
    const double offset = ux * py - uy * px;
    EXPECT_NEAR(BarNumber(L"起点距"), along, 0.0005);
    EXPECT_NEAR(BarNumber(L"终点距"), 150.0 - along, 0.0005);
    EXPECT_NEAR(BarNumber(L"偏 距"), offset, 0.0005);
    EXPECT_NEAR(BarNumber(L"高程h"), 10.526 - 33.320, 0.0005);
    // The way to the line: a quarter turn to the left of the line's direction on its right side.
    double toLine = std::atan2(uy, ux) * 180.0 / std::numbers::pi + (offset >= 0 ? -90.0 : 90.0);
    toLine = std::fmod(toLine + 360.0, 360.0);
    CString expected;
    expected.Format(L"%d度", int(std::lround(toLine)));
    EXPECT_EQ(BarText(L"方 位"), expected);
}

// 测量 → 线段导航 by the stylus: the end point's dialog shows the pick buttons' pictures as the start point's
// did (the second dialog had blank buttons that were not the ones its pictures were given to).
TEST_F(QuarnoNavigation, TheEndPointDialogShowsThePickPicturesAsTheStartPointDialogDoes) {
    ModalDriver driver;
    std::vector<COLORREF> shown[2];
    for (int i = 0; i < 2; ++i)
        driver.When(CNaviTargetDlg::IDD, [&shown, i](CDialog &dlg) {
            for (const int id : {CNaviTargetDlg::IDC_PICK_LIBRARY, CNaviTargetDlg::IDC_PICK_MAP}) {
                int width = 0, height = 0;
                const std::vector<COLORREF> pixels =
                    platform::testing::ShownPixels(*dlg.GetDlgItem(id), &width, &height);
                shown[i].insert(shown[i].end(), pixels.begin(), pixels.end());
            }
            EXPECT_TRUE(TypeText(dlg, CNaviTargetDlg::IDC_NORTH, i ? L"3375600" : L"3375500"));
            EXPECT_TRUE(TypeText(dlg, CNaviTargetDlg::IDC_EAST, L"524000"));
            EXPECT_TRUE(Click(dlg, IDOK));
        });
    ASSERT_TRUE(platform::testing::OpenBarMenu(*m_frame, L"测量"));
    const CRect item = platform::testing::ShownMenuItem(L"线段导航");
    ASSERT_FALSE(item.IsRectEmpty());
    ASSERT_TRUE(platform::testing::TapShownMenu(item.CenterPoint()));
    ASSERT_TRUE(driver.Unexpected().empty());
    ASSERT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModeLine);
    ASSERT_FALSE(shown[0].empty());
    EXPECT_GT(std::set<COLORREF>(shown[0].begin(), shown[0].end()).size(), 2u) << "no pictures at the start";
    EXPECT_TRUE(shown[1] == shown[0]) << "the end point's pick buttons differ from the start point's";
}

// The receiver goes quiet during a stake-out: once the information bar says "无数据" the navigation bar
// no longer guides by the position from before (a distance to go of a place the surveyor has left), and
// the next position brings the figures back.
TEST_F(QuarnoNavigation, AReceiverGoneQuietLeavesNoGuidanceFiguresOnTheBar) {
    struct Case {
        UINT command;
        int targets;
        std::vector<const wchar_t *> figures; // the labels guided by the position
    };
    const Case cases[] = {
        {ID_SINGLE_POINT_NAVI, 1, {L"坐标x", L"坐标y", L"高程h", L"DX", L"DY", L"偏 距", L"方 位"}},
        {ID_LINE_NAVI, 2, {L"坐标x", L"坐标y", L"高程h", L"起点距", L"终点距", L"偏 距", L"方 位"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const CGnssSolution here = Receive(kFirstFix);
        ASSERT_GT(here.dX, 1000.0);
        ModalDriver driver;
        CString north, east;
        north.Format(L"%.3lf", std::round(here.dX) - 30.0);
        east.Format(L"%.3lf", std::round(here.dY) + 40.0);
        Target(driver, north, east);
        if (c.targets == 2) {
            north.Format(L"%.3lf", std::round(here.dX) + 70.0);
            Target(driver, north, east);
        }
        Choose(c.command);
        Receive(kFirstFix);
        for (const wchar_t *label : c.figures)
            EXPECT_FALSE(BarText(label).IsEmpty()) << std::wstring(label);

        // Five seconds of half-second ticks without a position.
        for (int tick = 0; tick < 10; ++tick)
            ASSERT_TRUE(platform::testing::FireTimer(*m_view, IDT_POSITION_AGE));
        for (const wchar_t *label : c.figures)
            EXPECT_EQ(std::wstring(BarText(label).GetString()), L"") << std::wstring(label);
        CString shown, value = BarText(L"DX");
        CNaviBar::ShownLabel(L"DX", shown, value);
        EXPECT_EQ(shown, CString(L"DX")) << "no direction without a figure";

        Receive(kSecondFix);
        for (const wchar_t *label : c.figures)
            EXPECT_FALSE(BarText(label).IsEmpty()) << std::wstring(label);
        Choose(c.command); // navigation off again
        ASSERT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModeOff);
    }
}

TEST_F(QuarnoNavigation, ChoosingAModeSwapsTheBarsAndChoosingItAgainSwitchesNavigationOff) {
    CNaviBar &navi = m_frame->GetNaviBar();
    CInfoBar &info = m_frame->GetInfoBar();
    CCommandBar &menu = m_frame->GetCommandBar();
    ASSERT_TRUE(info.IsWindowVisible());
    EXPECT_FALSE(navi.IsWindowVisible());
    EXPECT_TRUE(menu.IsMenuItemEnabled(ID_SINGLE_POINT_NAVI));
    EXPECT_TRUE(menu.IsMenuItemEnabled(ID_LINE_NAVI));
    EXPECT_TRUE(menu.IsMenuItemEnabled(ID_NAVI_ENABLE));

    ModalDriver driver;
    Target(driver, L"3000.5", L"500");
    Choose(ID_SINGLE_POINT_NAVI);
    EXPECT_TRUE(navi.IsWindowVisible());
    EXPECT_FALSE(info.IsWindowVisible());
    // Shown, the bar carries its font: 宋体, 12 pixels high.
    LOGFONT barFont{};
    ASSERT_NE(navi.GetFont(), nullptr);
    ASSERT_TRUE(navi.GetFont()->GetLogFont(&barFont));
    EXPECT_EQ(barFont.lfHeight, 12);
    EXPECT_STREQ(barFont.lfFaceName, L"宋体");
    EXPECT_EQ(menu.GetMenuItemCheck(ID_SINGLE_POINT_NAVI), 1);
    EXPECT_EQ(menu.GetMenuItemCheck(ID_LINE_NAVI), 0);
    EXPECT_EQ(m_doc->m_dNaviTargetEast, 500.0);
    // The bar sits at the bottom of the frame over its whole width, the view above it.
    CRect client, bar, view;
    m_frame->GetClientRect(&client);
    navi.GetWindowRect(&bar);
    m_frame->ScreenToClient(&bar);
    m_view->GetWindowRect(&view);
    m_frame->ScreenToClient(&view);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.Width(), client.Width());
    EXPECT_GE(bar.Height(), 76); // two sections of two 18-pixel rows and their lines
    EXPECT_EQ(view.bottom, bar.top);
    // The table's lines: the top double line, the title column's edge.
    const COLORREF line = RGB(0, 130, 90);
    EXPECT_EQ(ShownPixel(navi, {100, 0}), line);
    EXPECT_EQ(ShownPixel(navi, {18, 50}), line);
    EXPECT_EQ(ShownPixel(navi, {100, 10}), RGB(255, 255, 255));

    // The same command again: navigation off, the information bar back, no dialog.
    Choose(ID_SINGLE_POINT_NAVI);
    EXPECT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModeOff);
    EXPECT_FALSE(navi.IsWindowVisible());
    EXPECT_TRUE(info.IsWindowVisible());
    EXPECT_EQ(menu.GetMenuItemCheck(ID_SINGLE_POINT_NAVI), 0);

    // Segment navigation with the end point cancelled: navigation stays off, the line unchanged.
    m_doc->m_naviLine.SetLine(CPointXY(1, 2), CPointXY(3, 4));
    Target(driver, L"10", L"20");
    Target(driver, L"30", L"40", IDCANCEL);
    Choose(ID_LINE_NAVI);
    EXPECT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModeOff);
    EXPECT_EQ(m_doc->m_naviLine.ptStart.x, 1.0);
    EXPECT_EQ(m_doc->m_naviLine.ptEnd.y, 4.0);
    EXPECT_TRUE(info.IsWindowVisible());
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(QuarnoNavigation, TheMapShowsTheSegmentInRedOnlyWhileSegmentNavigationIsOn) {
    // One metre per pixel with (1000 E, 2000 N) at the view's top-left pixel; a segment from pixel
    // (20, 30) to pixel (120, 30).
    g_dMapScale = g_dPrevMapScale = 1.0;
    g_dMapLeft = g_dPrevMapLeft = 1000.0;
    g_dMapTop = g_dPrevMapTop = 2000.0;
    m_doc->m_naviLine.SetLine(CPointXY(1970.0, 1020.0), CPointXY(1970.0, 1120.0));
    const COLORREF red = RGB(255, 0, 0);
    m_doc->m_nNaviMode = CQuarnoDoc::kNaviModeLine;
    m_view->Invalidate();
    EXPECT_EQ(ShownPixel(*m_view, {70, 30}), red);
    EXPECT_NE(ShownPixel(*m_view, {70, 32}), red);
    m_doc->m_nNaviMode = CQuarnoDoc::kNaviModePoint;
    m_view->Invalidate();
    EXPECT_NE(ShownPixel(*m_view, {70, 30}), red);
}

TEST_F(QuarnoNavigation, TypedCoordinatesThatAreNotNumbersGetTheSystemsMessage) {
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
    bool stayedOpen = false;
    driver.When(CNaviTargetDlg::IDD, [&](CDialog &dlg) {
        EXPECT_TRUE(dlg.GetDlgItem(CNaviTargetDlg::IDC_PICK_LIBRARY)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(CNaviTargetDlg::IDC_PICK_MAP)->IsWindowEnabled());
        TypeText(dlg, CNaviTargetDlg::IDC_NORTH, L"北3000");
        TypeText(dlg, CNaviTargetDlg::IDC_EAST, L"500");
        platform::testing::SaveSnapshot(dlg, L"quarno-navi-target.png");
        Click(dlg, IDOK);
        stayedOpen = dlg.IsWindowVisible() != FALSE;
        Click(dlg, IDCANCEL);
    });
    Choose(ID_SINGLE_POINT_NAVI);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"请输入一个数字。"));
    EXPECT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModeOff);
    EXPECT_FALSE(m_frame->GetNaviBar().IsWindowVisible());
}

TEST_F(QuarnoNavigation, TheReceiversStatusWordsReachTheNavigationBarToo) {
    const CGnssSolution here = Receive(kFirstFix);
    ModalDriver driver;
    CString north, east;
    north.Format(L"%.3lf", std::round(here.dX) - 30.0);
    east.Format(L"%.3lf", std::round(here.dY) + 40.0);
    Target(driver, north, east);
    Choose(ID_SINGLE_POINT_NAVI);
    Receive(kFirstFix);
    EXPECT_NEAR(BarNumber(L"高程h"), kFirstFixHeight, 0.0005);
    // A search for the radio clears the height and PDOP: the bar shows them as the message brings them.
    const CGnssSolution searching = Receive(L"FINDRADIO");
    EXPECT_EQ(searching.strStatus, CString(L"FINDRADIO"));
    EXPECT_EQ(BarText(L"高程h"), CString(L"0.000"));
    EXPECT_EQ(BarText(L"PDOP"), CString(L"0.000"));
    EXPECT_NEAR(BarNumber(L"坐标x"), searching.dX, 0.0005);
}

TEST(NaviBarLabels, DirectionWordsReplaceDxAndDyAndTakeTheSign) {
    quarno::RegisterResources(); // the direction words are the program's strings
    const struct {
        const wchar_t *label, *value, *shown, *shownValue;
    } cases[] = {
        {L"DX", L"-12.500", L"向南", L"12.500"},    {L"DX", L"0.000", L"向北", L"0.000"},
        {L"DY", L"3.250", L"向东", L"3.250"},       {L"DY", L"-0.001", L"向西", L"0.001"},
        {L"偏 距", L"-4.000", L"偏 距", L"-4.000"},
    };
    for (const auto &c : cases) {
        CString shown, value = c.value;
        CNaviBar::ShownLabel(c.label, shown, value);
        EXPECT_EQ(shown, CString(c.shown)) << std::wstring(c.value);
        EXPECT_EQ(value, CString(c.shownValue));
    }
}

} // namespace
