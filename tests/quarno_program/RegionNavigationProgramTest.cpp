// Region navigation and the line layouts in the running program: the region's corners tapped on the map,
// the planned lines' dialog driven as the surveyor fills it, the lines drawn and walked by hand and by
// position, and the area and strip layouts laying map lines; figures and pixels against values worked
// out here by hand.
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapModelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/Gdi.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CNaviBar.h"
#include "quarno/shell/CPlanLineParamDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/LayoutPointDialogs.h"

#include "KeyedEntry.h"
#include "LoggedWall.h"
#include "QuarnoProgramTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::ChooseItem;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::ProcessEvents;
using platform::testing::ShownPixel;
using platform::testing::TapAt;
using platform::testing::TypeText;
using quarno_test::QuarnoProgram;

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(198, 198, 198);
constexpr int kLineType = 7;

class QuarnoRegion : public QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        // One metre per pixel with (1000 E, 2000 N) at the view's top-left pixel: pixel (x, y) is east
        // 1000 + x, north 2000 - y.
        g_dMapScale = g_dPrevMapScale = 1.0;
        g_dMapLeft = g_dPrevMapLeft = 1000.0;
        g_dMapTop = g_dPrevMapTop = 2000.0;
    }

    void Choose(UINT command) { ASSERT_TRUE(ChooseCommand(command)) << command; }

    // Queues one opening of the planned lines' dialog: the three texts typed, then OK.
    void PlanLines(ModalDriver &driver, const CString &angle, const CString &spacing, const CString &offset) {
        driver.When(CPlanLineParamDlg::IDD, [=](CDialog &dlg) {
            TypeText(dlg, CPlanLineParamDlg::IDC_ANGLE, angle);
            TypeText(dlg, CPlanLineParamDlg::IDC_SPACING, spacing);
            TypeText(dlg, CPlanLineParamDlg::IDC_OFFSET, offset);
            Click(dlg, IDOK);
        });
    }

    // Region navigation on, and the corners of the square east 1020 .. 1120, north 1900 .. 1980 tapped.
    void TapSquareRegion() {
        Choose(ID_NAVI_ENABLE);
        ASSERT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModeRegion);
        for (CPoint corner : {CPoint(20, 20), CPoint(120, 20), CPoint(120, 100), CPoint(20, 100)})
            TapAt(*m_view, corner);
        ProcessEvents();
    }

    bool ColumnHas(int x, int top, int bottom, COLORREF colour) {
        for (int y = top; y <= bottom; ++y)
            if (ShownPixel(*m_view, {x, y}) == colour)
                return true;
        return false;
    }

    std::vector<CLine *> MapLines() {
        std::vector<CLine *> lines;
        for (int i = 0; i <= m_doc->GetLastIndex(kLineType); ++i)
            lines.push_back(dynamic_cast<CLine *>(m_doc->GetEntity(kLineType, i)));
        return lines;
    }
};

TEST_F(QuarnoRegion, TappedCornersAndTheDialogLayPlannedLinesThatAreWalkedByHand) {
    CCommandBar &menu = m_frame->GetCommandBar();
    EXPECT_FALSE(menu.IsMenuItemEnabled(ID_AUTO_LINE_CHANGE)); // only in region navigation
    EXPECT_FALSE(menu.IsMenuItemEnabled(ID_DRAW_REGION));
    ASSERT_FALSE(m_doc->IsModified());
    TapSquareRegion();
    EXPECT_TRUE(m_doc->IsModified()) << "a tap of a tool marks the map edited";
    EXPECT_TRUE(m_frame->GetNaviBar().IsWindowVisible());
    EXPECT_EQ(menu.GetMenuItemCheck(ID_NAVI_ENABLE), 1);
    EXPECT_EQ(menu.GetMenuItemCheck(ID_DRAW_REGION), 1);
    ASSERT_EQ(m_doc->m_regionNavi.m_boundary.size(), 4u);
    EXPECT_DOUBLE_EQ(m_doc->m_regionNavi.m_boundary[1].y, 1120.0);
    EXPECT_DOUBLE_EQ(m_doc->m_regionNavi.m_boundary[2].x, 1900.0);
    // The boundary shows in grey along the top edge.
    EXPECT_EQ(ShownPixel(*m_view, {70, 20}), kGrey);

    // Lines along north (direction 0), 20 m apart from the western edge: east 1020, 1040, .., 1120, each
    // from north 1900 to 1980.
    ASSERT_TRUE(menu.IsMenuItemEnabled(ID_GENERATE_PLAN_LINES));
    EXPECT_FALSE(menu.IsMenuItemEnabled(ID_NEXT_LINE) && !m_doc->m_regionNavi.m_lines.empty());
    ModalDriver driver;
    PlanLines(driver, L"0", L"20", L"0");
    Choose(ID_GENERATE_PLAN_LINES);
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    const std::vector<CWorkLine> &lines = m_doc->m_regionNavi.m_lines;
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i].ptStart.y, 1020.0 + 20.0 * double(i));
        EXPECT_DOUBLE_EQ(lines[i].ptStart.x, 1900.0);
        EXPECT_DOUBLE_EQ(lines[i].ptEnd.x, 1980.0);
    }
    // Not yet walked: dashed blue, at x = 40 between the top and the bottom edge.
    ProcessEvents();
    EXPECT_TRUE(ColumnHas(40, 22, 98, kBlue));
    EXPECT_FALSE(ColumnHas(40, 22, 98, kRed));

    // "下一测线": the first line is current, in red; the navigation line follows it.
    EXPECT_TRUE(menu.IsMenuItemEnabled(ID_NEXT_LINE));
    EXPECT_FALSE(menu.IsMenuItemEnabled(ID_PREV_LINE));
    Choose(ID_NEXT_LINE);
    ProcessEvents();
    EXPECT_EQ(m_doc->m_regionNavi.m_nCurrent, 0);
    EXPECT_TRUE(ColumnHas(20, 22, 98, kRed));
    EXPECT_DOUBLE_EQ(m_doc->m_naviLine.ptStart.y, 1020.0);

    // "手动选线", then a tap at east 1081: the line at east 1080 becomes current, the first one walked.
    Choose(ID_SAVE_MAP); // the map saved: no longer edited
    ASSERT_FALSE(m_doc->IsModified());
    Choose(ID_MANUAL_LINE);
    EXPECT_EQ(menu.GetMenuItemCheck(ID_MANUAL_LINE), 1);
    TapAt(*m_view, {81, 60});
    ProcessEvents();
    EXPECT_EQ(m_doc->m_regionNavi.m_nCurrent, 3);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view->GetToolState(), CQuarnoView::kToolNone);
    EXPECT_TRUE(ColumnHas(80, 22, 98, kRed));
    EXPECT_TRUE(ColumnHas(20, 22, 98, kGrey));
    EXPECT_FALSE(ColumnHas(20, 22, 98, kRed));
    EXPECT_TRUE(menu.IsMenuItemEnabled(ID_PREV_LINE));

    // "自动换线" is on from the start and toggles.
    EXPECT_EQ(menu.GetMenuItemCheck(ID_AUTO_LINE_CHANGE), 1);
    Choose(ID_AUTO_LINE_CHANGE);
    EXPECT_EQ(menu.GetMenuItemCheck(ID_AUTO_LINE_CHANGE), 0);

    // "绘制区域" again asks whether to keep the corners; No clears corners and lines.
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDNO);
    Choose(ID_DRAW_REGION); // ends the taps
    Choose(ID_DRAW_REGION); // starts them again, asking
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"是否保留当前边界点？"));
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L"提示"));
    EXPECT_TRUE(m_doc->m_regionNavi.m_boundary.empty());
    EXPECT_TRUE(m_doc->m_regionNavi.m_lines.empty());
    EXPECT_FALSE(menu.IsMenuItemEnabled(ID_GENERATE_PLAN_LINES));

    // "启用" again switches navigation off.
    Choose(ID_NAVI_ENABLE);
    EXPECT_EQ(m_doc->m_nNaviMode, CQuarnoDoc::kNaviModeOff);
    EXPECT_FALSE(m_frame->GetNaviBar().IsWindowVisible());
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(QuarnoRegion, ThePlannedLinesDialogRefusesBadInputAndFoldsTheDirection) {
    TapSquareRegion();
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
    CString shownAngle, foldedAngle;
    driver.When(CPlanLineParamDlg::IDD, [&](CDialog &dlg) {
        // The dialog opens with the control's values: 30 degrees, 10 m, 0 m.
        dlg.GetDlgItemText(CPlanLineParamDlg::IDC_ANGLE, shownAngle);
        TypeText(dlg, CPlanLineParamDlg::IDC_ANGLE, L"北");
        Click(dlg, IDOK);
        TypeText(dlg, CPlanLineParamDlg::IDC_ANGLE, L"45");
        TypeText(dlg, CPlanLineParamDlg::IDC_SPACING, L"0");
        Click(dlg, IDOK);
        // 100 degrees is the same family as -80: shown for confirmation, the dialog stays.
        TypeText(dlg, CPlanLineParamDlg::IDC_SPACING, L"25");
        TypeText(dlg, CPlanLineParamDlg::IDC_ANGLE, L"100");
        Click(dlg, IDOK);
        dlg.GetDlgItemText(CPlanLineParamDlg::IDC_ANGLE, foldedAngle);
        Click(dlg, IDOK);
    });
    Choose(ID_GENERATE_PLAN_LINES);
    EXPECT_EQ(shownAngle, CString(L"30.00"));
    EXPECT_EQ(foldedAngle, CString(L"-80.00"));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"方向角不是数字,请重新输入!"));
    EXPECT_EQ(boxes.Shown()[1].text, CString(L"间距不能为0,请重新输入!"));
    EXPECT_NEAR(m_doc->m_regionNavi.GetAngle() * 180 / 3.141592653589793, -80.0, 1e-9);
    EXPECT_DOUBLE_EQ(m_doc->m_regionNavi.GetSpacing(), 25.0);
    EXPECT_FALSE(m_doc->m_regionNavi.m_lines.empty());
    for (const CWorkLine &line : m_doc->m_regionNavi.m_lines) {
        EXPECT_TRUE(std::isfinite(line.ptStart.x) && std::isfinite(line.ptEnd.y));
        // -80 degrees sorts by east: each line runs from its lower to its higher east.
        EXPECT_LE(line.ptStart.y, line.ptEnd.y);
    }
    EXPECT_TRUE(driver.LeftOpen().empty());
}

TEST_F(QuarnoRegion, AreaLayoutLaysMapLinesAcrossTheTypedCornersAndRefusesTooFewCorners) {
    ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    // OK on an empty list is refused with a message; the dialog stays.
    // Then the corners of a 30 m square at (north 1900 .. 1930, east 1020 .. 1050), typed and added;
    // the second corner inserted before the third is selected, then moved down into place.
    auto add = [](CDialog &dlg, const wchar_t *x, const wchar_t *y, int button) {
        TypeText(dlg, CAreaLayoutDlg::IDC_X, x);
        TypeText(dlg, CAreaLayoutDlg::IDC_Y, y);
        Click(dlg, button);
    };
    int rowsBeforeOk = 0;
    driver.When(CAreaLayoutDlg::IDD_AREA, [&](CDialog &dlg) {
        Click(dlg, IDOK);
        add(dlg, L"1900", L"1020", CAreaLayoutDlg::IDC_ADD);
        add(dlg, L"1930", L"1050", CAreaLayoutDlg::IDC_ADD);
        add(dlg, L"1900", L"1050", CAreaLayoutDlg::IDC_INSERT); // no row selected: appended
        auto *list = dynamic_cast<CListCtrl *>(dlg.GetDlgItem(CAreaLayoutDlg::IDC_POINT_LIST));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(ChooseItem(dlg, CAreaLayoutDlg::IDC_POINT_LIST, 1));
        Click(dlg, CAreaLayoutDlg::IDC_DOWN); // (1930, 1050) after (1900, 1050)
        add(dlg, L"1930", L"1020", CAreaLayoutDlg::IDC_ADD);
        EXPECT_EQ(list->GetItemText(1, 1), CString(L"1900.0000"));
        EXPECT_EQ(list->GetItemText(2, 2), CString(L"1050.0000"));
        TypeText(dlg, CAreaLayoutDlg::IDC_DIRECTION, L"90");
        TypeText(dlg, CAreaLayoutDlg::IDC_AREA_SPACING, L"10");
        rowsBeforeOk = list->GetItemCount();
        Click(dlg, IDOK);
    });
    const size_t before = MapLines().size();
    ASSERT_TRUE(ChooseFromMenu(ID_AREA_LAYOUT));
    EXPECT_EQ(rowsBeforeOk, 4);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"选取的点少于3个,不能做区域布线,退出请按取消"));
    // Direction 90: lines of constant north 10 m apart from the southern edge: north 1910, 1920 and 1930
    // (the northern edge itself), each across the square from east 1020 to 1050.
    const std::vector<CLine *> lines = MapLines();
    ASSERT_EQ(lines.size() - before, 3u);
    for (size_t i = 0; i < 3; ++i) {
        const CLine &line = *lines[before + i];
        EXPECT_DOUBLE_EQ(line.m_start.y, 1910.0 + 10.0 * double(i));
        EXPECT_DOUBLE_EQ(line.m_end.y, line.m_start.y);
        EXPECT_NEAR(std::min(line.m_start.x, line.m_end.x), 1020.0, 1e-9);
        EXPECT_NEAR(std::max(line.m_start.x, line.m_end.x), 1050.0, 1e-9);
        EXPECT_EQ(line.m_nLayer, 0);
    }
    EXPECT_TRUE(m_doc->IsModified());
    // Each line is one undo step.
    ASSERT_TRUE(TapBarButton(ID_UNDO));
    const std::vector<CLine *> after = MapLines();
    const auto kept = std::count_if(after.begin(), after.end(), [](CLine *l) { return l->m_nDeleted == 0; });
    EXPECT_EQ(size_t(kept), before + 2) << after.size();
    EXPECT_TRUE(driver.LeftOpen().empty());
}

// The direction of the area layout is a packed angle: minutes or seconds of 60 and more are refused at OK
// with the form it takes and the dialog stays, where 90.60 laid the lines at 91 degrees and 45.75 at 46;
// 90 then lays them as the square's north rows (north 1910, 1920, 1930).
TEST_F(QuarnoRegion, AnAreaLayoutDirectionOfSixtyMinutesOrSecondsIsRefused) {
    ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    std::vector<CString> refusals;
    driver.When(CAreaLayoutDlg::IDD_AREA, [&](CDialog &dlg) {
        const wchar_t *const corners[][2] = {
            {L"1900", L"1020"}, {L"1900", L"1050"}, {L"1930", L"1050"}, {L"1930", L"1020"}};
        for (const auto &corner : corners) {
            TypeText(dlg, CAreaLayoutDlg::IDC_X, corner[0]);
            TypeText(dlg, CAreaLayoutDlg::IDC_Y, corner[1]);
            Click(dlg, CAreaLayoutDlg::IDC_ADD);
        }
        TypeText(dlg, CAreaLayoutDlg::IDC_AREA_SPACING, L"10");
        for (const wchar_t *direction : {L"90.61", L"89.5961", L"45.75", L"-90.0075"}) {
            TypeText(dlg, CAreaLayoutDlg::IDC_DIRECTION, direction);
            boxes.Clear();
            Click(dlg, IDOK);
            ASSERT_TRUE(dlg.IsWindowVisible()) << platform::ToUtf8(direction);
            refusals.push_back(boxes.Shown().size() == 1 ? boxes.Shown()[0].text : CString(L"?"));
        }
        TypeText(dlg, CAreaLayoutDlg::IDC_DIRECTION, L"90");
        Click(dlg, IDOK);
    });
    const size_t before = MapLines().size();
    ASSERT_TRUE(ChooseFromMenu(ID_AREA_LAYOUT));
    EXPECT_EQ(refusals, std::vector<CString>(4, L"输入格式:dd.mmssssss"));
    const std::vector<CLine *> lines = MapLines();
    ASSERT_EQ(lines.size() - before, 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(lines[before + i]->m_start.y, 1910.0 + 10.0 * double(i));
        EXPECT_DOUBLE_EQ(lines[before + i]->m_end.y, lines[before + i]->m_start.y);
    }
    EXPECT_TRUE(driver.LeftOpen().empty());
}

// A cell of the point list typed with what is no number of a place on a map (a letter O for a zero, a
// decimal comma, a place beyond any map) is refused at OK with the message the dialog's fields give, in
// both layouts: the layout is not laid across the number its first digits make.
TEST_F(QuarnoRegion, ALayoutCellThatIsNoPlaceIsRefusedAtOk) {
    struct Case {
        const char *what;
        UINT command, dialog;
        const char *typed;
        const wchar_t *refusal;
    } cases[] = {
        {"area, letter O", ID_AREA_LAYOUT, CAreaLayoutDlg::IDD_AREA, "4418O02.5", L"请输入一个数字。"},
        {"area, comma", ID_AREA_LAYOUT, CAreaLayoutDlg::IDD_AREA, "1,5", L"请输入一个数字。"},
        {"area, beyond any map", ID_AREA_LAYOUT, CAreaLayoutDlg::IDD_AREA, "1e39",
         L"请输入一个介于 -1000000000 和 1000000000 之间的数。"},
        {"strip, letter O", ID_STRIP_LAYOUT, CStripLayoutDlg::IDD_STRIP, "4418O02.5", L"请输入一个数字。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        const size_t before = MapLines().size();
        bool stayedOpen = false;
        CString kept;
        driver.When(c.dialog, [&](CDialog &dlg) {
            for (auto [x, y] : {std::pair{L"1900", L"1020"}, {L"1900", L"1050"}, {L"1930", L"1050"}}) {
                quarno_test::TypeKeys(dlg, CLayoutPointListDlg::IDC_X, x);
                quarno_test::TypeKeys(dlg, CLayoutPointListDlg::IDC_Y, y);
                quarno_test::TapButton(dlg, CLayoutPointListDlg::IDC_ADD);
            }
            quarno_test::TypeKeys(dlg,
                                  c.command == ID_AREA_LAYOUT ? int(CAreaLayoutDlg::IDC_AREA_SPACING)
                                                              : int(CStripLayoutDlg::IDC_STRIP_SPACING),
                                  L"10");
            auto &list = *dynamic_cast<CListCtrl *>(dlg.GetDlgItem(CLayoutPointListDlg::IDC_POINT_LIST));
            CRect row;
            ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
            // The 北坐标 cell of the second row.
            TapAt(list, CPoint(row.left + list.GetColumnWidth(0) + list.GetColumnWidth(1) / 2,
                               row.CenterPoint().y));
            platform::testing::input::TypeKeys(QString::fromUtf8(c.typed));
            EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Return));
            kept = list.GetItemText(1, 1);
            quarno_test::TapButton(dlg, IDOK);
            stayedOpen = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
            if (stayedOpen)
                quarno_test::TapButton(dlg, IDCANCEL);
        });
        ASSERT_TRUE(ChooseFromMenu(c.command));
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_EQ(kept, platform::FromUtf8(c.typed));
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(c.refusal));
        EXPECT_EQ(MapLines().size(), before);
    }
}

// The area layout's direction is typed key by key in packed degrees (dd.mmss): the lines run at the
// direction it names, worked out here by hand, and a text that names none (minutes beyond 60 on a negative
// direction, more than a turn) is refused with the system's message, the dialog left open and nothing
// laid.
TEST_F(QuarnoRegion, TheAreaLayoutsDirectionIsTakenAsPackedDegreesOrRefused) {
    struct Case {
        const wchar_t *typed;
        double degrees;         // the lines' azimuth, from north towards east, within a half turn
        const wchar_t *refusal; // nullptr: laid
    } cases[] = {
        {L"45.30", 45.5, nullptr},
        {L"-30.1530", 180.0 - (30.0 + 15.0 / 60.0 + 30.0 / 3600.0), nullptr},
        {L"120.0059", 120.0 + 59.0 / 3600.0, nullptr},
        {L"-10.9", 0.0, L"输入格式:dd.mmssssss"},
        {L"361", 0.0, L"请输入一个介于 -360 和 360 之间的数。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        const size_t before = MapLines().size();
        bool stayedOpen = false;
        CString kept;
        driver.When(CAreaLayoutDlg::IDD_AREA, [&](CDialog &dlg) {
            // The corners of a 30 m square at north 1900 .. 1930, east 1020 .. 1050.
            for (auto [x, y] :
                 {std::pair{L"1900", L"1020"}, {L"1900", L"1050"}, {L"1930", L"1050"}, {L"1930", L"1020"}}) {
                quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_X, x);
                quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_Y, y);
                quarno_test::TapButton(dlg, CAreaLayoutDlg::IDC_ADD);
            }
            quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_DIRECTION, c.typed);
            quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_AREA_SPACING, L"5");
            quarno_test::TapButton(dlg, IDOK);
            stayedOpen = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
            if (stayedOpen) {
                dlg.GetDlgItemText(CAreaLayoutDlg::IDC_DIRECTION, kept);
                quarno_test::TapButton(dlg, IDCANCEL);
            }
        });
        ASSERT_TRUE(ChooseFromMenu(ID_AREA_LAYOUT));
        EXPECT_TRUE(driver.LeftOpen().empty());
        const std::vector<CLine *> lines = MapLines();
        if (c.refusal) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(kept, CString(c.typed));
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, CString(c.refusal));
            EXPECT_EQ(lines.size(), before);
            continue;
        }
        EXPECT_FALSE(stayedOpen);
        EXPECT_TRUE(boxes.Shown().empty());
        ASSERT_GT(lines.size(), before);
        for (size_t i = before; i < lines.size(); ++i) {
            const CLine &line = *lines[i];
            const double azimuth = std::atan2(line.m_end.x - line.m_start.x, line.m_end.y - line.m_start.y);
            EXPECT_NEAR(std::fmod(azimuth * 180.0 / M_PI + 360.0, 180.0), c.degrees, 1e-9) << i;
        }
    }
}

// The planned lines' direction is shown as the lines take it, in the dialog's range (-90, 90]: a direction
// typed with more than two decimals (or folded into range from one) is shown again with them, 90 as 90, and
// confirming the dialog unchanged closes it and leaves the lines where they were, at the direction worked
// out here by hand.
TEST_F(QuarnoRegion, ThePlannedLinesDirectionIsShownAsTheLinesTakeIt) {
    TapSquareRegion();
    struct Case {
        const wchar_t *typed;
        const wchar_t *folded; // shown for confirmation when the typed direction lies outside (-90, 90]
        const wchar_t *reopened;
        double degrees;
    } cases[] = {
        {L"30.123", nullptr, L"30.123", 30.123},
        {L"100.123", L"-79.877", L"-79.877", -79.877},
        {L"-12.3456789", nullptr, L"-12.3456789", -12.3456789},
        {L"45", nullptr, L"45.00", 45.0},
        {L"90", nullptr, L"90.00", 90.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        ModalDriver driver;
        CString folded, reopened;
        driver.When(CPlanLineParamDlg::IDD, [&](CDialog &dlg) {
            quarno_test::TypeKeys(dlg, CPlanLineParamDlg::IDC_ANGLE, c.typed);
            quarno_test::TypeKeys(dlg, CPlanLineParamDlg::IDC_SPACING, L"20");
            quarno_test::TapButton(dlg, IDOK);
            if (c.folded) {
                dlg.GetDlgItemText(CPlanLineParamDlg::IDC_ANGLE, folded);
                quarno_test::TapButton(dlg, IDOK);
            }
        });
        Choose(ID_GENERATE_PLAN_LINES);
        // Opened again only to be confirmed as it shows.
        driver.When(CPlanLineParamDlg::IDD, [&](CDialog &dlg) {
            dlg.GetDlgItemText(CPlanLineParamDlg::IDC_ANGLE, reopened);
            quarno_test::TapButton(dlg, IDOK);
        });
        Choose(ID_GENERATE_PLAN_LINES);
        EXPECT_TRUE(driver.LeftOpen().empty());
        if (c.folded)
            EXPECT_EQ(folded, CString(c.folded));
        EXPECT_EQ(reopened, CString(c.reopened));
        const std::vector<CWorkLine> &lines = m_doc->m_regionNavi.m_lines;
        ASSERT_FALSE(lines.empty());
        for (const CWorkLine &line : lines) {
            // Direction from north towards east, within a half turn.
            const double d = std::atan2(line.ptEnd.y - line.ptStart.y, line.ptEnd.x - line.ptStart.x);
            EXPECT_NEAR(std::fmod(d * 180.0 / M_PI + 360.0, 180.0), std::fmod(c.degrees + 360.0, 180.0),
                        1e-9);
        }
    }
}

// The lines lie |spacing| apart: a negative spacing typed into 计划线参数 is kept as its size (-10 as 10, and
// an offset of -3 then as 7) and lays the lines 10 does, and the area layout lays the square's north rows
// (north 1910, 1920, 1930) for -10 as for 10. Only 0, which would lay lines without end, is refused.
TEST_F(QuarnoRegion, ANegativeSpacingLaysTheLinesOfItsSize) {
    TapSquareRegion();
    std::vector<std::vector<CWorkLine>> planned;
    for (const wchar_t *spacing : {L"10", L"-10"}) {
        SCOPED_TRACE(platform::ToUtf8(spacing));
        ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        driver.When(CPlanLineParamDlg::IDD, [&](CDialog &dlg) {
            quarno_test::TypeKeys(dlg, CPlanLineParamDlg::IDC_ANGLE, L"30");
            quarno_test::TypeKeys(dlg, CPlanLineParamDlg::IDC_SPACING, spacing);
            quarno_test::TypeKeys(dlg, CPlanLineParamDlg::IDC_OFFSET, L"-3");
            quarno_test::TapButton(dlg, IDOK);
        });
        Choose(ID_GENERATE_PLAN_LINES);
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_DOUBLE_EQ(m_doc->m_regionNavi.GetSpacing(), 10.0);
        EXPECT_DOUBLE_EQ(m_doc->m_regionNavi.GetOffset(), 7.0);
        planned.push_back(m_doc->m_regionNavi.m_lines);
    }
    ASSERT_EQ(planned.size(), 2u);
    ASSERT_FALSE(planned[0].empty());
    ASSERT_EQ(planned[1].size(), planned[0].size());
    for (size_t i = 0; i < planned[0].size(); ++i) {
        EXPECT_DOUBLE_EQ(planned[1][i].ptStart.x, planned[0][i].ptStart.x);
        EXPECT_DOUBLE_EQ(planned[1][i].ptEnd.y, planned[0][i].ptEnd.y);
    }

    ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    driver.When(CAreaLayoutDlg::IDD_AREA, [&](CDialog &dlg) {
        const wchar_t *const corners[][2] = {
            {L"1900", L"1020"}, {L"1900", L"1050"}, {L"1930", L"1050"}, {L"1930", L"1020"}};
        for (const auto &corner : corners) {
            quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_X, corner[0]);
            quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_Y, corner[1]);
            quarno_test::TapButton(dlg, CAreaLayoutDlg::IDC_ADD);
        }
        quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_DIRECTION, L"90");
        quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_AREA_SPACING, L"-10");
        quarno_test::TapButton(dlg, IDOK);
    });
    const size_t before = MapLines().size();
    ASSERT_TRUE(ChooseFromMenu(ID_AREA_LAYOUT));
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_TRUE(boxes.Shown().empty())
        << (boxes.Shown().empty() ? std::string() : platform::ToUtf8(boxes.Shown()[0].text.GetString()));
    const std::vector<CLine *> lines = MapLines();
    ASSERT_EQ(lines.size() - before, 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(lines[before + i]->m_start.y, 1910.0 + 10.0 * double(i));
        EXPECT_DOUBLE_EQ(lines[before + i]->m_end.y, lines[before + i]->m_start.y);
    }
}

// An area laid out with its boundary, between a wall drawn before and one drawn after: every step undone
// and then redone gives the map back as it was, the boundary and both walls in place. The boundary is
// one more step of the layout: the undo of the walls does not move it about in the list of polylines.
TEST_F(QuarnoRegion, AnAreaLayoutWithItsBoundaryUndoesAndRedoesWithTheWallsAroundIt) {
    auto wall = [&](double north) { quarno_test::AddLoggedWall(*m_doc, 1000.0, north, 80.0); };
    wall(1800.0);
    ModalDriver driver;
    driver.When(CAreaLayoutDlg::IDD_AREA, [&](CDialog &dlg) {
        for (auto [x, y] :
             {std::pair{L"1900", L"1020"}, {L"1900", L"1050"}, {L"1930", L"1050"}, {L"1930", L"1020"}}) {
            TypeText(dlg, CAreaLayoutDlg::IDC_X, x);
            TypeText(dlg, CAreaLayoutDlg::IDC_Y, y);
            Click(dlg, CAreaLayoutDlg::IDC_ADD);
        }
        TypeText(dlg, CAreaLayoutDlg::IDC_DIRECTION, L"90");
        TypeText(dlg, CAreaLayoutDlg::IDC_AREA_SPACING, L"10");
        Click(dlg, CAreaLayoutDlg::IDC_BOUNDARY);
        Click(dlg, IDOK);
    });
    Choose(ID_AREA_LAYOUT);
    EXPECT_TRUE(driver.LeftOpen().empty());
    wall(1700.0);
    // The polylines by their first vertex's north: the two walls and the boundary from (1900, 1020).
    auto polylines = [&] {
        std::vector<double> norths;
        for (int i = 0; i <= m_doc->GetLastIndex(3); ++i)
            if (auto *line = dynamic_cast<CPline *>(m_doc->GetEntity(3, i)); line && line->m_nDeleted == 0)
                norths.push_back(line->m_vertices.front().north);
        return norths;
    };
    const std::vector<double> drawn = {1800.0, 1900.0, 1700.0};
    ASSERT_EQ(polylines(), drawn);
    const int lines = m_doc->GetEntities().CountLive(7);
    ASSERT_EQ(lines, 3);
    platform::testing::ScriptedMessageBox boxes;
    // Undo and redo from the tool bar's commands, every step of the history.
    const int steps = m_doc->GetUndoLog().GetPosition() + 1;
    for (int i = 0; i < steps; ++i)
        Choose(ID_UNDO);
    EXPECT_EQ(m_doc->GetUndoLog().GetPosition(), -1);
    EXPECT_TRUE(polylines().empty());
    EXPECT_EQ(m_doc->GetEntities().CountLive(7), 0);
    for (int i = 0; i < steps; ++i)
        Choose(ID_REDO);
    EXPECT_EQ(m_doc->GetUndoLog().GetPosition() + 1, steps);
    EXPECT_EQ(polylines(), drawn);
    EXPECT_EQ(m_doc->GetEntities().CountLive(7), lines);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(QuarnoRegion, StripLayoutLaysEdgesCentreVertexLinesAndCrossSections) {
    ModalDriver driver;
    driver.When(CStripLayoutDlg::IDD_STRIP, [&](CDialog &dlg) {
        // A route 100 m north from (1900, 1030); the default widths 10 and 5 and spacing 20.
        TypeText(dlg, CStripLayoutDlg::IDC_X, L"1900");
        TypeText(dlg, CStripLayoutDlg::IDC_Y, L"1030");
        Click(dlg, CStripLayoutDlg::IDC_ADD);
        TypeText(dlg, CStripLayoutDlg::IDC_X, L"2000");
        Click(dlg, CStripLayoutDlg::IDC_ADD);
        Click(dlg, IDOK);
    });
    const size_t before = MapLines().size();
    ASSERT_TRUE(ChooseFromMenu(ID_STRIP_LAYOUT));
    const std::vector<CLine *> all = MapLines();
    const std::vector<CLine *> lines(all.begin() + long(before), all.end());
    // Left and right feature edges (east 1025 and 1035), survey edges (1027.5, 1032.5), the centre,
    // two vertex cross lines, and cross sections of the survey strip at north 1920, 1940, .., 2000.
    ASSERT_EQ(lines.size(), 4u + 1u + 2u + 5u);
    const double edges[] = {1025.0, 1027.5, 1035.0, 1032.5, 1030.0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(lines[i]->m_start.x, edges[i], 1e-9) << i;
        EXPECT_NEAR(lines[i]->m_end.x, edges[i], 1e-9) << i;
        EXPECT_NEAR(lines[i]->m_start.y, 1900.0, 1e-9) << i;
        EXPECT_NEAR(lines[i]->m_end.y, 2000.0, 1e-9) << i;
    }
    for (size_t i = 5; i < 7; ++i) {
        EXPECT_NEAR(lines[i]->m_start.x, 1032.5, 1e-9); // from the right survey edge
        EXPECT_NEAR(lines[i]->m_end.x, 1027.5, 1e-9);   // to the left one
    }
    for (size_t i = 7; i < 12; ++i) {
        EXPECT_NEAR(lines[i]->m_start.y, 1920.0 + 20.0 * double(i - 7), 1e-9) << i;
        EXPECT_NEAR(std::fabs(lines[i]->m_end.x - lines[i]->m_start.x), 5.0, 1e-9) << i;
    }
    EXPECT_TRUE(driver.LeftOpen().empty());
}

} // namespace

namespace {

TEST_F(QuarnoRegion, LayoutPointListRowsAreDeletedAfterTheQuestionAndReorderedOnlyWithANeighbour) {
    ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    boxes.Answer(IDNO);
    boxes.Answer(IDYES);
    std::vector<CString> names;
    CString tappedName;
    driver.When(CStripLayoutDlg::IDD_STRIP, [&](CDialog &dlg) {
        for (const wchar_t *name : {L"A", L"B", L"C"}) {
            TypeText(dlg, CStripLayoutDlg::IDC_NAME, name);
            Click(dlg, CStripLayoutDlg::IDC_ADD);
        }
        auto *list = dynamic_cast<CListCtrl *>(dlg.GetDlgItem(CStripLayoutDlg::IDC_POINT_LIST));
        ASSERT_NE(list, nullptr);
        // A tap on a row brings its point into the fields.
        CRect row;
        list->GetItemRect(1, &row, LVIR_BOUNDS);
        TapAt(*list, CPoint(row.left + 10, row.CenterPoint().y));
        dlg.GetDlgItemText(CStripLayoutDlg::IDC_NAME, tappedName);
        // "上移" on the first row has nothing above it.
        EXPECT_TRUE(ChooseItem(dlg, CStripLayoutDlg::IDC_POINT_LIST, 0));
        Click(dlg, CStripLayoutDlg::IDC_UP);
        // "清除" asks; No keeps the row, Yes deletes it.
        EXPECT_TRUE(ChooseItem(dlg, CStripLayoutDlg::IDC_POINT_LIST, 0));
        Click(dlg, CStripLayoutDlg::IDC_DELETE);
        Click(dlg, CStripLayoutDlg::IDC_DELETE);
        for (int i = 0; i < list->GetItemCount(); ++i)
            names.push_back(list->GetItemText(i, 0));
        // Down to one row, OK is refused with the strip's message; Cancel leaves the map alone.
        EXPECT_TRUE(ChooseItem(dlg, CStripLayoutDlg::IDC_POINT_LIST, 0));
        boxes.Answer(IDYES);
        Click(dlg, CStripLayoutDlg::IDC_DELETE);
        Click(dlg, IDOK);
        EXPECT_TRUE(dlg.IsWindowVisible());
        Click(dlg, IDCANCEL);
    });
    const size_t before = MapLines().size();
    ASSERT_TRUE(ChooseFromMenu(ID_STRIP_LAYOUT));
    EXPECT_EQ(tappedName, CString(L"B"));
    EXPECT_EQ(names, (std::vector<CString>{L"B", L"C"}));
    const std::vector<platform::testing::ShownMessageBox> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, CString(L"确实要删除该点吗?"));
    EXPECT_EQ(shown[0].caption, CString(L"提示"));
    EXPECT_EQ(shown[0].Buttons(), UINT(MB_YESNO));
    EXPECT_EQ(shown[3].text, CString(L"选取的点少于2个,不能做航道布线,退出请按取消"));
    EXPECT_EQ(MapLines().size(), before);
    EXPECT_TRUE(driver.LeftOpen().empty());
}

// Both layout lists drag their columns by their headers, and "上移" moves the row tapped, whichever row the
// pointer rests on afterwards (the area list lights that row only).
TEST_F(QuarnoRegion, LayoutListsDragTheirColumnsAndMoveTheRowTapped) {
    const struct {
        const char *what;
        UINT command;
        UINT dialog;
    } cases[] = {
        {"area layout", ID_AREA_LAYOUT, CAreaLayoutDlg::IDD_AREA},
        {"strip layout", ID_STRIP_LAYOUT, CStripLayoutDlg::IDD_STRIP},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        std::vector<std::wstring> names;
        int order[2] = {};
        driver.When(c.dialog, [&](CDialog &dlg) {
            for (const wchar_t *name : {L"A", L"B", L"C"}) {
                TypeText(dlg, CLayoutPointListDlg::IDC_NAME, name);
                Click(dlg, CLayoutPointListDlg::IDC_ADD);
            }
            auto *list = dynamic_cast<CListCtrl *>(dlg.GetDlgItem(CLayoutPointListDlg::IDC_POINT_LIST));
            ASSERT_NE(list, nullptr);
            CRect first, second, third;
            ASSERT_TRUE(list->GetItemRect(0, first, LVIR_BOUNDS));
            ASSERT_TRUE(list->GetItemRect(1, second, LVIR_BOUNDS));
            ASSERT_TRUE(list->GetItemRect(2, third, LVIR_BOUNDS));
            platform::testing::TapAt(*list, CPoint(second.left + 10, second.CenterPoint().y));
            platform::testing::HoverAt(*list, CPoint(third.left + 10, third.CenterPoint().y));
            Click(dlg, CLayoutPointListDlg::IDC_UP);
            for (int i = 0; i < list->GetItemCount(); ++i)
                names.emplace_back(list->GetItemText(i, 0).GetString());
            // The name column's header dragged past the middle of the north column's: shown second.
            const int header = first.top / 2;
            const int pastNorth = list->GetColumnWidth(0) + list->GetColumnWidth(1) * 3 / 4;
            platform::testing::DragAt(*list, {10, header}, {pastNorth, header});
            list->GetColumnOrderArray(order, 2);
            Click(dlg, IDCANCEL);
        });
        Choose(c.command);
        EXPECT_EQ(names, (std::vector<std::wstring>{L"B", L"A", L"C"}));
        EXPECT_EQ(order[0], 1);
        EXPECT_EQ(order[1], 0);
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
}

TEST_F(QuarnoRegion, MoveToBackgroundPutsTheImagesCornerAtTheViewsTopLeft) {
    // The image's upper-left corner typed in 背景设置.
    ModalDriver driver;
    driver.When(IDD_BACKGROUND, [](CDialog &dlg) {
        EXPECT_TRUE(TypeText(dlg, IDC_BACKGROUND_EAST, L"501234.5"));
        EXPECT_TRUE(TypeText(dlg, IDC_BACKGROUND_NORTH, L"3001234.25"));
        EXPECT_TRUE(Click(dlg, IDOK));
    });
    ASSERT_TRUE(ChooseFromMenu(ID_BACKGROUND_SETTINGS));
    ASSERT_TRUE(driver.LeftOpen().empty());
    ASSERT_TRUE(ChooseFromMenu(ID_MOVE_TO_BACKGROUND));
    EXPECT_DOUBLE_EQ(g_dMapLeft, 501234.5);
    EXPECT_DOUBLE_EQ(g_dMapTop, 3001234.25);
    EXPECT_DOUBLE_EQ(g_dMapScale, 1.0); // the scale stays
}

// The map file counts the entities of each type in a 16-bit word that is read back signed: a map holds
// 32767 lines at most. An area layout that would take the map beyond that is refused with the layout's
// message and lays nothing, whether its spacing lays more lines than any map holds (0.0009 m across the
// 30 m square: 33 334) or only more than the map has room for; one that fills the map exactly is laid. The
// map is then saved, its file counting 32767 lines (read by the file's layout: header, then the counts of
// the types 1 to 6, all 0 here, then that of the lines), and the next start has them all.
TEST_F(QuarnoRegion, AnAreaLayoutBeyondTheMapsRoomIsRefusedAndTheMapStillSavesAndComesBack) {
    constexpr int kLinesAMapHolds = 32767;
    for (int i = 0; i < kLinesAMapHolds - 3; ++i) {
        auto line = std::make_unique<CLine>();
        line->m_start = {5000.0, 5000.0 + i, 0.0F};
        line->m_end = {5001.0, 5000.0 + i, 0.0F};
        m_doc->GetEntities().Add(std::move(line));
    }
    m_doc->SetModifiedFlag(TRUE);
    struct Case {
        const wchar_t *spacing;
        bool laid;
    } const cases[] = {{L"0.0009", false}, {L"10", true}, {L"10", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.spacing));
        ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        driver.When(CAreaLayoutDlg::IDD_AREA, [&](CDialog &dlg) {
            for (auto [x, y] :
                 {std::pair{L"1900", L"1020"}, {L"1900", L"1050"}, {L"1930", L"1050"}, {L"1930", L"1020"}}) {
                quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_X, x);
                quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_Y, y);
                quarno_test::TapButton(dlg, CAreaLayoutDlg::IDC_ADD);
            }
            quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_DIRECTION, L"90");
            quarno_test::TypeKeys(dlg, CAreaLayoutDlg::IDC_AREA_SPACING, c.spacing);
            quarno_test::TapButton(dlg, IDOK);
        });
        const size_t before = MapLines().size();
        ASSERT_TRUE(ChooseFromMenu(ID_AREA_LAYOUT));
        EXPECT_TRUE(driver.LeftOpen().empty());
        if (c.laid) {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(MapLines().size(), before + 3);
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"布线条数过多,请加大间距!"));
        EXPECT_EQ(MapLines().size(), before);
    }

    platform::testing::ScriptedMessageBox boxes;
    ASSERT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"图形文件保存完毕!"));
    EXPECT_FALSE(m_doc->IsModified());
    std::string path = platform::ToUtf8(m_doc->m_strMapPath.GetString());
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string map = m_root.ReadFile(path.substr(path.find_first_not_of('/')));
    constexpr std::size_t kHeader = 54;
    ASSERT_GT(map.size(), kHeader + 14);
    const auto count = [&](int type) {
        const std::size_t at = kHeader + 2 * std::size_t(type - 1);
        return int(std::uint8_t(map[at])) | int(std::uint8_t(map[at + 1])) << 8;
    };
    for (int type = 1; type <= 6; ++type)
        EXPECT_EQ(count(type), 0) << type;
    EXPECT_EQ(count(kLineType), kLinesAMapHolds);

    Quit();
    Start();
    ASSERT_NE(m_doc, nullptr);
    EXPECT_EQ(m_doc->GetEntities().CountLive(kLineType), kLinesAMapHolds);
}

// 生成计划线 lays at most 1000 passes and never cuts a region short: across the square region (100 m east to
// west, lines along north) 0.1001 m lays passes at east 1020, 1020.1001, .., 1119.999 (1000), 0.1 would need
// 1001 and 0.001 100 001; each is refused with the number named, the lines and their spacing kept.
TEST_F(QuarnoRegion, PlannedLinesThatWouldTakeMoreThanAThousandPassesAreRefused) {
    TapSquareRegion();
    struct Case {
        const wchar_t *spacing;
        bool laid;
    } const cases[] = {{L"0.1001", true}, {L"0.1", false}, {L"0.001", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.spacing));
        ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        PlanLines(driver, L"0", c.spacing, L"0");
        Choose(ID_GENERATE_PLAN_LINES);
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_EQ(m_doc->m_regionNavi.m_lines.size(), 1000u);
        EXPECT_DOUBLE_EQ(m_doc->m_regionNavi.GetSpacing(), 0.1001);
        if (c.laid) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(L"计划线最多1000条,请加大间距!"));
    }
}

} // namespace
