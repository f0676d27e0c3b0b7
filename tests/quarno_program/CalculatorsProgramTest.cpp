// The calculators opened from the running program's menu: each computes a known case through its own
// controls, stores its point where it makes one, and the stored points are in the job's library and
// result file and on the graphic picker's plan when a calculator next picks a point.
#include "KeyedEntry.h"
#include "QuarnoProgramTest.h"
#include "calc/CalcReports.h"
#include "calc/ui/CAngleCalcDlg.h"
#include "calc/ui/CCogoCalcDlgs.h"
#include "calc/ui/CGraphicPickDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CNaviTargetDlg.h"
#include "tests/DialogInput.h"
#include "tests/FileDialogInput.h"
#include "tests/PointLinesWithoutAPlace.h"

#include <gtest/gtest.h>

#include <Qt>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::TypeText;
using quarno_test::QuarnoProgram;

// The files the picker draws: the job's library (each point behind its kind) and a ".dat" file.
struct PickerFile {
    const char *what;
    bool library;
    const char *kind; // in front of each point
};
constexpr PickerFile kPickerFiles[] = {{"the job's library", true, "0,"},
                                       {"a .dat file opened with 打开", false, ""}};

// What the graphic picker showed (CalculatorsFromTheMenu::PickEveryPoint), and the file drawn afterwards.
struct PickerSeen {
    std::vector<std::string> names, messages;
    std::string fileAfter;
};

class CalculatorsFromTheMenu : public QuarnoProgram {
protected:
    // Chooses the menu item; the script runs in the calculator, which is then closed with the close box of
    // its title bar.
    // Further dialogs the calculator opens have their scripts queued by more.
    template <class Dlg>
    void Open(UINT command, const std::function<void(Dlg &)> &script,
              const std::function<void(platform::testing::ModalDriver &)> &more = {}) {
        platform::testing::ModalDriver driver;
        if (more)
            more(driver);
        driver.When(Dlg::IDD, [&](CDialog &d) {
            script(static_cast<Dlg &>(d));
            EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
            platform::testing::ProcessEvents();
        });
        EXPECT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(command));
        EXPECT_TRUE(ChooseFromMenu(command));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    std::string Library() const {
        std::string bytes;
        platform::ReadWholeFile(JobLibraryPath(m_doc->m_strJobFolder, m_doc->m_strIniFile), bytes);
        return bytes;
    }
    // The graphic picker opened from 单点导航 on the file of the kind holding bytes: the job's library, or a
    // ".dat" file opened with its "打开" (the library beside it then holds one other point). The name of
    // every point it draws, each tapped (the point data it shows begins with the name), and the messages.
    PickerSeen PickEveryPoint(const PickerFile &kind, const std::string &bytes) {
        const CString library = JobLibraryPath(m_doc->m_strJobFolder, m_doc->m_strIniFile);
        const CString file = kind.library ? library : m_doc->m_strJobFolder + L"picked.dat";
        EXPECT_TRUE(platform::SaveFileAtomically(file, bytes));
        if (!kind.library)
            EXPECT_TRUE(platform::SaveFileAtomically(library, "0,L1,10,10,0,K\r\n"));
        platform::testing::ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        PickerSeen seen;
        driver.When(CNaviTargetDlg::IDD, [](CDialog &d) {
            Click(d, CNaviTargetDlg::IDC_PICK_MAP);
            Click(d, IDCANCEL);
        });
        driver.When(CGraphicPickDlg::IDD, [&](CDialog &d) {
            auto &pick = static_cast<CGraphicPickDlg &>(d);
            if (!kind.library)
                Click(pick, CGraphicPickDlg::IDC_OPEN);
            platform::testing::ProcessEvents();
            pick.m_plan.PlacePoints();
            for (const CPoint &at : pick.m_plan.m_ptClient) {
                platform::testing::TapAt(*pick.GetDlgItem(CGraphicPickDlg::IDC_MAP), at);
                CString info;
                pick.GetDlgItemText(CGraphicPickDlg::IDC_INFO, info);
                seen.names.push_back(platform::ToUtf8(info.Left(info.Find(L':')).str()));
            }
            Click(pick, IDCANCEL);
        });
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &open) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, file));
            Click(open, IDOK);
        });
        EXPECT_TRUE(ChooseFromMenu(ID_SINGLE_POINT_NAVI));
        EXPECT_TRUE(driver.Unexpected().empty());
        for (const auto &box : boxes.Shown())
            seen.messages.push_back(platform::ToUtf8(box.text.str()));
        EXPECT_TRUE(platform::ReadWholeFile(file, seen.fileAfter));
        return seen;
    }
    std::string ResultFile() const {
        std::string bytes;
        platform::ReadWholeFile(m_doc->m_strResultFolder + L"calcoord.dat", bytes);
        return bytes;
    }
    // Types x and y of a point of an input page.
    static void TypePoint(CWnd &page, int xId, int yId, const wchar_t *x, const wchar_t *y) {
        TypeText(page, xId, x);
        TypeText(page, yId, y);
    }
    static CString ReportLine(CCogoResultPage &page, int line = 0) {
        CString text;
        page.GetDlgItemText(CCogoResultPage::kLineIds[line], text);
        return text.TrimRight();
    }
    // A good computation of a tabbed calculator, then one field refused by the page and "计算" again: the
    // input page stays in front, the result page has no result (the prompt for correct data, also when
    // the result tab is chosen by hand) and 存入坐标库 answers as after a failed computation.
    template <class Dlg>
    void ComputeThenRefuse(UINT command, const std::vector<std::pair<int, const wchar_t *>> &good, int field,
                           const wchar_t *refused) {
        using Page = decltype(Dlg::m_pageInput);
        Open<Dlg>(command, [&](Dlg &dlg) {
            for (const auto &[id, text] : good)
                TypeText(dlg.m_pageInput, id, text);
            Click(dlg.m_pageInput, Page::IDC_COMPUTE);
            ASSERT_EQ(dlg.m_tab.GetActivePage(), 1);
            EXPECT_NE(ReportLine(dlg.m_pageResult).Find(L"计算成功"), -1);
            platform::testing::ChooseTab(dlg.m_tab, 0);
            TypeText(dlg.m_pageInput, field, refused);
            Click(dlg.m_pageInput, Page::IDC_COMPUTE);
            EXPECT_EQ(dlg.m_tab.GetActivePage(), 0);
            EXPECT_EQ(dlg.m_pageInput.m_bResult, 0);
            EXPECT_EQ(ReportLine(dlg.m_pageResult), CString(L"请输入正确数据"));
            EXPECT_TRUE(platform::testing::ChooseTab(dlg.m_tab, 1));
            EXPECT_EQ(ReportLine(dlg.m_pageResult), CString(L"请输入正确数据"));
            EXPECT_EQ(ReportLine(dlg.m_pageResult, 1), CString()); // no line of the earlier report
            if (dlg.m_pageResult.m_bShowStore) {
                EXPECT_TRUE(Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE));
            }
        });
    }
    // A good computation, then one value the computation reads is changed and no "计算": the result
    // tab shows no result, 存入坐标库 stores nothing, the graph draws only the typed points. A new "计算"
    // computes from the changed value and stores that.
    template <class Dlg>
    void ComputeThenChange(UINT command, const std::vector<std::pair<int, const wchar_t *>> &good, int field,
                           const wchar_t *changed, int typedPoints) {
        using Page = decltype(Dlg::m_pageInput);
        Open<Dlg>(command, [&](Dlg &dlg) {
            for (const auto &[id, text] : good)
                TypeText(dlg.m_pageInput, id, text);
            Click(dlg.m_pageInput, Page::IDC_COMPUTE);
            ASSERT_EQ(dlg.m_tab.GetActivePage(), 1);
            platform::testing::ChooseTab(dlg.m_tab, 0);
            TypeText(dlg.m_pageInput, field, changed);
            platform::testing::ChooseTab(dlg.m_tab, 1);
            EXPECT_EQ(ReportLine(dlg.m_pageResult), CString(L"请输入正确数据"));
            EXPECT_EQ(ReportLine(dlg.m_pageResult, 1), CString());
            if (dlg.m_pageResult.m_bShowStore)
                Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
            platform::testing::ChooseTab(dlg.m_tab, 2);
            EXPECT_EQ(dlg.m_pageGraph.m_plan.GetCount(), typedPoints);
            platform::testing::ChooseTab(dlg.m_tab, 0);
            Click(dlg.m_pageInput, Page::IDC_COMPUTE);
            EXPECT_NE(ReportLine(dlg.m_pageResult).Find(L"计算成功"), -1);
            if (dlg.m_pageResult.m_bShowStore)
                Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
        });
    }
};

// The tab row reached with the Tab key: Right chooses 结果 and its page shows, with the report of the
// input computed (east 2000 + 25 m at azimuth 90°: 2025), in place of the input page; Left, from the tab
// row reached again, chooses 输入 and its page.
TEST_F(CalculatorsFromTheMenu, ThePageOfTheTabChosenWithTheArrowKeysIsShown) {
    Open<CForwardCalcDlg>(ID_FORWARD_CALC, [](CForwardCalcDlg &dlg) {
        using P = CForwardPage;
        TypePoint(dlg.m_pageInput, P::IDC_START_X, P::IDC_START_Y, L"1000", L"2000");
        TypeText(dlg.m_pageInput, P::IDC_AZIMUTH, L"90");
        TypeText(dlg.m_pageInput, P::IDC_DISTANCE, L"25");
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        platform::testing::ChooseTab(dlg.m_tab, 0);
        ASSERT_TRUE(dlg.m_pageInput.IsWindowVisible());
        const auto toTheTabRow = [&] {
            for (int i = 0; i < 30 && CWnd::GetFocus() != &dlg.m_tab; ++i)
                EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Tab));
            return CWnd::GetFocus() == &dlg.m_tab;
        };
        ASSERT_TRUE(toTheTabRow()) << "the Tab key reaches the tab row";
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Right));
        EXPECT_EQ(dlg.m_tab.GetCurSel(), 1);
        EXPECT_TRUE(dlg.m_pageResult.IsWindowVisible());
        EXPECT_FALSE(dlg.m_pageInput.IsWindowVisible());
        CString report;
        for (int line = 0; line < CCogoResultPage::kLineCount; ++line)
            report += ReportLine(dlg.m_pageResult, line) + L"\n";
        EXPECT_NE(report.Find(L"计算成功"), -1) << platform::ToUtf8(report.GetString());
        EXPECT_NE(report.Find(L"2025.000"), -1) << platform::ToUtf8(report.GetString());
        ASSERT_TRUE(toTheTabRow());
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Left));
        EXPECT_EQ(dlg.m_tab.GetCurSel(), 0);
        EXPECT_TRUE(dlg.m_pageInput.IsWindowVisible());
        EXPECT_FALSE(dlg.m_pageResult.IsWindowVisible());
    });
}

TEST_F(CalculatorsFromTheMenu, EachCalculatorComputesAndStoresItsPoint) {
    platform::testing::ScriptedMessageBox boxes;
    Open<CForwardCalcDlg>(ID_FORWARD_CALC, [](CForwardCalcDlg &dlg) {
        using P = CForwardPage;
        TypePoint(dlg.m_pageInput, P::IDC_START_X, P::IDC_START_Y, L"1000", L"2000");
        TypeText(dlg.m_pageInput, P::IDC_AZIMUTH, L"90");
        TypeText(dlg.m_pageInput, P::IDC_DISTANCE, L"25");
        TypeText(dlg.m_pageInput, P::IDC_RESULT_NAME, L"F1");
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
    });
    Open<CDistIntersectDlg>(ID_DIST_INTERSECTION, [](CDistIntersectDlg &dlg) {
        using P = CDistIntersectPage;
        TypePoint(dlg.m_pageInput, P::IDC_START_X, P::IDC_START_Y, L"0", L"0");
        TypePoint(dlg.m_pageInput, P::IDC_END_X, P::IDC_END_Y, L"10", L"0");
        TypeText(dlg.m_pageInput, P::IDC_START_DIST, L"7.0710678");
        TypeText(dlg.m_pageInput, P::IDC_END_DIST, L"7.0710678");
        TypeText(dlg.m_pageInput, P::IDC_RESULT_NAME, L"D1");
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
    });
    Open<CIntersectCalcDlg>(ID_INTERSECTION, [](CIntersectCalcDlg &dlg) {
        using P = CIntersectPage;
        const wchar_t *xy[4][2] = {{L"0", L"0"}, {L"10", L"10"}, {L"0", L"10"}, {L"10", L"0"}};
        for (int i = 0; i < 4; ++i)
            TypePoint(dlg.m_pageInput, P::kXIds[i], P::kYIds[i], xy[i][0], xy[i][1]);
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
    });
    Open<COffsetPointDlg>(ID_OFFSET_POINT, [](COffsetPointDlg &dlg) {
        using P = COffsetPointPage;
        TypePoint(dlg.m_pageInput, P::IDC_END_X, P::IDC_END_Y, L"10", L"0");
        TypeText(dlg.m_pageInput, P::IDC_START_DIST, L"4");
        TypeText(dlg.m_pageInput, P::IDC_OFFSET, L"3");
        Click(dlg.m_pageInput, P::IDC_RIGHT);
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
    });
    Open<CInverseCalcDlg>(ID_INVERSE_CALC, [](CInverseCalcDlg &dlg) {
        using P = CInversePage;
        TypePoint(dlg.m_pageInput, P::IDC_END_X, P::IDC_END_Y, L"3", L"4");
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        EXPECT_EQ(dlg.m_pageInput.m_dDistance, 5.0);
    });
    Open<CDeflectOffsetDlg>(ID_BEARING_OFFSET, [](CDeflectOffsetDlg &dlg) {
        using P = CDeflectOffsetPage;
        TypePoint(dlg.m_pageInput, P::IDC_END_X, P::IDC_END_Y, L"10", L"0");
        TypePoint(dlg.m_pageInput, P::IDC_POINT_X, P::IDC_POINT_Y, L"15", L"-5");
        Click(dlg.m_pageInput, P::IDC_COMPUTE);
        EXPECT_EQ(dlg.m_pageInput.m_strDeflection, CString(L"左偏:45.000000度"));
    });
    Open<CLineMidpointDlg>(ID_LINE_MIDPOINT, [](CLineMidpointDlg &dlg) {
        using M = CLineMidpointDlg;
        TypePoint(dlg, M::IDC_START_X, M::IDC_START_Y, L"0", L"0");
        TypePoint(dlg, M::IDC_END_X, M::IDC_END_Y, L"20", L"40");
        Click(dlg, M::IDC_COMPUTE);
        TypeText(dlg, M::IDC_MID_NAME, L"M1");
        Click(dlg, M::IDC_STORE);
    });
    Open<CAngleCalcDlg>(ID_ANGLE_CALC, [](CAngleCalcDlg &dlg) {
        TypeText(dlg, CAngleCalcDlg::IDC_Y1, L"10");
        TypeText(dlg, CAngleCalcDlg::IDC_X2, L"10");
        Click(dlg, CAngleCalcDlg::IDC_HORIZONTAL);
        EXPECT_NEAR(dlg.m_dAngle, 90, 1e-9);
    });
    EXPECT_EQ(Library(), "0,F1,1000.0000,2025.0000,0.0000,00000000\r\n"
                         "0,D1,5.0000,-5.0000,0.0000,00000000\r\n"
                         "0,JD,5.0000,5.0000,0.0000,00000000\r\n"
                         "0,P,4.0000,3.0000,0.0000,00000000\r\n"
                         "0,M1,10.000,20.000,0.0,00000000\r\n");
    EXPECT_EQ(ResultFile(), "F1,1000.0000,2025.0000,0.0000,00000000\r\n"
                            "D1,5.0000,-5.0000,0.0000,00000000\r\n"
                            "JD,5.0000,5.0000,0.0000,00000000\r\n"
                            "P,4.0000,3.0000,0.0000,00000000\r\n"
                            "M1,10.000,20.000,0.0,00000000\r\n");
    EXPECT_EQ(boxes.Shown().size(), 5u); // the five confirmations

    // The stored points are on the picker's plan: pick D1 for the inverse calculator's start point.
    Open<CInverseCalcDlg>(
        ID_INVERSE_CALC,
        [](CInverseCalcDlg &dlg) {
            Click(dlg.m_pageInput, CInversePage::IDC_START_GRAPH);
            EXPECT_EQ(dlg.m_pageInput.m_strStartName, CString(L"D1"));
            EXPECT_EQ(dlg.m_pageInput.m_dStartY, -5.0);
        },
        [](platform::testing::ModalDriver &driver) {
            driver.When(CGraphicPickDlg::IDD, [](CDialog &d) {
                auto &pick = static_cast<CGraphicPickDlg &>(d);
                ASSERT_EQ(pick.m_plan.GetCount(), 5);
                pick.m_plan.PlacePoints();
                platform::testing::TapAt(pick, pick.m_plan.m_ptClient[1]);
                Click(pick, IDOK);
            });
        });
}

// A packed angle whose minutes or seconds reach 60 is refused in the angle fields of 坐标正算 and 偏点计算
// with the form the fields take, and no result is shown: the conversion would carry 60 and drop the rest,
// so 45.75 (75 minutes) turned by 46 degrees. The angles just inside are computed; the points by hand
// (azimuth 45°59′59″ for 100 m from north 1000, east 2000; from the end (10, 0) of the line from the origin,
// 4 m at 45°30′30″ to the left of the line's bearing, 90°).
TEST_F(CalculatorsFromTheMenu, AnAngleWhoseMinutesOrSecondsReachSixtyIsRefused) {
    const wchar_t *const refused[] = {L"45.75", L"45.6130", L"45.2961", L"-45.3075"};
    platform::testing::ScriptedMessageBox boxes;
    const auto report = [](CCogoResultPage &page) {
        CString text;
        for (int line = 0; line < CCogoResultPage::kLineCount; ++line)
            text += ReportLine(page, line) + L"\n";
        return text;
    };
    // The angle typed into its field and computed: refused with the form, or the report of the point.
    const auto tryAngles = [&](auto &dlg, int field, const wchar_t *taken, const wchar_t *x,
                               const wchar_t *y) {
        using Page = std::remove_reference_t<decltype(dlg.m_pageInput)>;
        for (const wchar_t *angle : refused) {
            SCOPED_TRACE(platform::ToUtf8(angle));
            platform::testing::ChooseTab(dlg.m_tab, 0);
            TypeText(dlg.m_pageInput, field, angle);
            boxes.Clear();
            Click(dlg.m_pageInput, Page::IDC_COMPUTE);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, CString(L"输入格式:dd.mmssssss"));
            EXPECT_EQ(dlg.m_tab.GetActivePage(), 0);
            EXPECT_EQ(ReportLine(dlg.m_pageResult), CString(L"请输入正确数据"));
        }
        TypeText(dlg.m_pageInput, field, taken);
        boxes.Clear();
        Click(dlg.m_pageInput, Page::IDC_COMPUTE);
        EXPECT_TRUE(boxes.Shown().empty());
        ASSERT_EQ(dlg.m_tab.GetActivePage(), 1);
        const CString shown = report(dlg.m_pageResult);
        EXPECT_NE(shown.Find(x), -1) << platform::ToUtf8(shown.GetString());
        EXPECT_NE(shown.Find(y), -1) << platform::ToUtf8(shown.GetString());
    };
    Open<CForwardCalcDlg>(ID_FORWARD_CALC, [&](CForwardCalcDlg &dlg) {
        using P = CForwardPage;
        TypePoint(dlg.m_pageInput, P::IDC_START_X, P::IDC_START_Y, L"1000", L"2000");
        TypeText(dlg.m_pageInput, P::IDC_DISTANCE, L"100");
        tryAngles(dlg, P::IDC_AZIMUTH, L"45.5959", L"1069.4662", L"2071.9336");
    });
    Open<COffsetPointDlg>(ID_OFFSET_POINT, [&](COffsetPointDlg &dlg) {
        using P = COffsetPointPage;
        TypePoint(dlg.m_pageInput, P::IDC_END_X, P::IDC_END_Y, L"10", L"0");
        Click(dlg.m_pageInput, P::IDC_MODE_ANGLE);
        TypeText(dlg.m_pageInput, P::IDC_END_DIST, L"4");
        tryAngles(dlg, P::IDC_ANGLE, L"45.3030", L"12.8032", L"-2.8534");
    });
}

// A refused input ends the computation on every calculator page: nothing of the earlier input is shown
// as a success or stored. Numbers that are not numbers ("260,5" with a decimal comma, letters, nothing)
// and result names that would break the rows of the library and the result file.
TEST_F(CalculatorsFromTheMenu, ARefusedInputEndsTheComputationOnEveryPage) {
    const struct Refusal {
        const wchar_t *text, *message;
    } numbers[] = {{L"260,5", L"请输入一个数字。"},
                   {L"abc", L"请输入一个数字。"},
                   {L"", L"请输入一个数字。"}},
      names[] = {{L"F,2\"q", L"点名不可含有逗号、引号或空格，请重新输入!"},
                 {L"F 2", L"点名不可含有逗号、引号或空格，请重新输入!"},
                 {L"F[2", L"点名不可含有“[”，请重新输入!"}};
    using Typed = std::vector<std::pair<int, const wchar_t *>>;
    const Typed forward = {{CForwardPage::IDC_START_X, L"1000"}, {CForwardPage::IDC_DISTANCE, L"25"}};
    const Typed distance = {{CDistIntersectPage::IDC_END_X, L"10"},
                            {CDistIntersectPage::IDC_START_DIST, L"7.0710678"},
                            {CDistIntersectPage::IDC_END_DIST, L"7.0710678"}};
    const Typed intersect = {{CIntersectPage::kXIds[1], L"10"},
                             {CIntersectPage::kYIds[1], L"10"},
                             {CIntersectPage::kYIds[2], L"10"},
                             {CIntersectPage::kXIds[3], L"10"}};
    const Typed offset = {{COffsetPointPage::IDC_END_X, L"10"},
                          {COffsetPointPage::IDC_START_DIST, L"4"},
                          {COffsetPointPage::IDC_OFFSET, L"3"}};
    const Typed inverse = {{CInversePage::IDC_END_X, L"3"}, {CInversePage::IDC_END_Y, L"4"}};
    const Typed deflect = {{CDeflectOffsetPage::IDC_END_X, L"10"},
                           {CDeflectOffsetPage::IDC_POINT_X, L"15"},
                           {CDeflectOffsetPage::IDC_POINT_Y, L"5"}};
    std::vector<CString> expected;
    platform::testing::ScriptedMessageBox boxes;
    for (const Refusal &r : numbers) {
        ComputeThenRefuse<CForwardCalcDlg>(ID_FORWARD_CALC, forward, CForwardPage::IDC_START_Y, r.text);
        ComputeThenRefuse<CDistIntersectDlg>(ID_DIST_INTERSECTION, distance, CDistIntersectPage::IDC_END_DIST,
                                             r.text);
        ComputeThenRefuse<CIntersectCalcDlg>(ID_INTERSECTION, intersect, CIntersectPage::kXIds[2], r.text);
        ComputeThenRefuse<COffsetPointDlg>(ID_OFFSET_POINT, offset, COffsetPointPage::IDC_OFFSET, r.text);
        ComputeThenRefuse<CInverseCalcDlg>(ID_INVERSE_CALC, inverse, CInversePage::IDC_START_X, r.text);
        ComputeThenRefuse<CDeflectOffsetDlg>(ID_BEARING_OFFSET, deflect, CDeflectOffsetPage::IDC_POINT_Y,
                                             r.text);
        // Four pages that store a point: the refusal, the refusal of the change to the result tab, the
        // store's answer there; the inverse and deflection pages store nothing.
        for (int i = 0; i < 4; ++i)
            expected.insert(expected.end(), {r.message, r.message, L"请计算后再保存坐标"});
        for (int i = 0; i < 2; ++i)
            expected.insert(expected.end(), {r.message, r.message});
    }
    for (const Refusal &r : names) {
        ComputeThenRefuse<CForwardCalcDlg>(ID_FORWARD_CALC, forward, CForwardPage::IDC_RESULT_NAME, r.text);
        ComputeThenRefuse<CDistIntersectDlg>(ID_DIST_INTERSECTION, distance,
                                             CDistIntersectPage::IDC_RESULT_NAME, r.text);
        ComputeThenRefuse<CIntersectCalcDlg>(ID_INTERSECTION, intersect, CIntersectPage::IDC_RESULT_NAME,
                                             r.text);
        ComputeThenRefuse<COffsetPointDlg>(ID_OFFSET_POINT, offset, COffsetPointPage::IDC_RESULT_NAME,
                                           r.text);
        for (int i = 0; i < 4; ++i)
            expected.insert(expected.end(), {r.message, r.message, L"请计算后再保存坐标"});
    }

    // The angle: no angle for refused input. The midpoint: none shown, and none stored after the input is
    // mended without a new computation; a name it cannot write is refused at the store.
    for (const Refusal &r : numbers) {
        Open<CAngleCalcDlg>(ID_ANGLE_CALC, [&](CAngleCalcDlg &dlg) {
            TypeText(dlg, CAngleCalcDlg::IDC_Y1, L"10");
            TypeText(dlg, CAngleCalcDlg::IDC_X2, L"10");
            Click(dlg, CAngleCalcDlg::IDC_HORIZONTAL);
            EXPECT_NEAR(dlg.m_dAngle, 90, 1e-9);
            TypeText(dlg, CAngleCalcDlg::IDC_X2, r.text);
            Click(dlg, CAngleCalcDlg::IDC_HORIZONTAL);
            CString shown;
            dlg.GetDlgItemText(CAngleCalcDlg::IDC_ANGLE, shown);
            EXPECT_EQ(shown, CString());
            TypeText(dlg, CAngleCalcDlg::IDC_Y2, r.text);
            Click(dlg, CAngleCalcDlg::IDC_VERTICAL);
        });
        Open<CLineMidpointDlg>(ID_LINE_MIDPOINT, [&](CLineMidpointDlg &dlg) {
            using M = CLineMidpointDlg;
            TypePoint(dlg, M::IDC_END_X, M::IDC_END_Y, L"20", L"40");
            TypeText(dlg, M::IDC_MID_NAME, L"M1");
            Click(dlg, M::IDC_COMPUTE);
            TypeText(dlg, M::IDC_END_X, r.text);
            Click(dlg, M::IDC_COMPUTE);
            CString shown;
            dlg.GetDlgItemText(M::IDC_MID_X, shown);
            EXPECT_EQ(shown, CString());
            TypeText(dlg, M::IDC_END_X, L"30");
            Click(dlg, M::IDC_STORE);
        });
        expected.insert(expected.end(), {r.message, r.message, r.message, L"请计算后再存储"});
    }
    for (const Refusal &r : names) {
        Open<CLineMidpointDlg>(ID_LINE_MIDPOINT, [&](CLineMidpointDlg &dlg) {
            using M = CLineMidpointDlg;
            TypePoint(dlg, M::IDC_END_X, M::IDC_END_Y, L"20", L"40");
            Click(dlg, M::IDC_COMPUTE);
            TypeText(dlg, M::IDC_MID_NAME, r.text);
            Click(dlg, M::IDC_STORE);
        });
        expected.push_back(r.message);
    }
    std::vector<CString> shown;
    for (const auto &box : boxes.Shown())
        shown.push_back(box.text);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Library(), "");
    EXPECT_EQ(ResultFile(), "");
}

// A direction or a deflection typed as packed degrees dd.mmss with 75 minutes or seconds names no angle:
// the conversion's carry would drop 15 of them (45.75 would be laid off as 46°), so 计算 refuses it with
// the format the page shows, nothing is shown as a result and the store has nothing to store. 60, the
// rounding of a whole minute, is carried: 89.5960 is 90°, and 25 m at 90° from (1000, 2000) is
// (1000, 2025); 5 m from the end (10, 0) at 89.5960 to the right is (10, 5), by hand. Keys and taps as the
// surveyor gives them.
TEST_F(CalculatorsFromTheMenu, APackedAngleWithMoreThanSixtyMinutesOrSecondsIsRefused) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    using F = CForwardPage;
    using O = COffsetPointPage;
    const struct {
        const wchar_t *angle;
        const wchar_t *refusal; // none: computed
        const char *x, *y;
    } cases[] = {{L"45.75", L"输入格式:dd.mmssssss", "", ""},
                 {L"45.3075", L"输入格式:dd.mmssssss", "", ""},
                 {L"89.5960", nullptr, "1000.0000", "2025.0000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.angle));
        platform::testing::ScriptedMessageBox boxes;
        CString forward, offset;
        Open<CForwardCalcDlg>(ID_FORWARD_CALC, [&](CForwardCalcDlg &dlg) {
            CWnd &page = dlg.m_pageInput;
            EXPECT_TRUE(KeyIn(page, F::IDC_START_X, L"1000"));
            EXPECT_TRUE(KeyIn(page, F::IDC_START_Y, L"2000"));
            EXPECT_TRUE(KeyIn(page, F::IDC_AZIMUTH, c.angle));
            EXPECT_TRUE(KeyIn(page, F::IDC_DISTANCE, L"25"));
            EXPECT_TRUE(KeyIn(page, F::IDC_RESULT_NAME, L"F1"));
            EXPECT_TRUE(TapControl(page, F::IDC_COMPUTE));
            platform::testing::ProcessEvents();
            for (int line = 0; line < CCogoResultPage::kLineCount; ++line)
                forward += ReportLine(dlg.m_pageResult, line) + L"\n";
        });
        Open<COffsetPointDlg>(ID_OFFSET_POINT, [&](COffsetPointDlg &dlg) {
            CWnd &page = dlg.m_pageInput;
            EXPECT_TRUE(KeyIn(page, O::IDC_END_X, L"10"));
            EXPECT_TRUE(TapControl(page, O::IDC_MODE_ANGLE));
            EXPECT_TRUE(TapControl(page, O::IDC_RIGHT));
            EXPECT_TRUE(KeyIn(page, O::IDC_END_DIST, L"5"));
            EXPECT_TRUE(KeyIn(page, O::IDC_ANGLE, c.angle));
            EXPECT_TRUE(TapControl(page, O::IDC_COMPUTE));
            platform::testing::ProcessEvents();
            for (int line = 0; line < CCogoResultPage::kLineCount; ++line)
                offset += ReportLine(dlg.m_pageResult, line) + L"\n";
        });
        std::vector<CString> shown;
        for (const auto &box : boxes.Shown())
            shown.push_back(box.text);
        if (c.refusal) {
            EXPECT_EQ(shown, (std::vector<CString>{c.refusal, c.refusal}));
            EXPECT_EQ(forward.Find(L"计算成功"), -1) << platform::ToUtf8(forward.GetString());
            EXPECT_EQ(offset.Find(L"计算成功"), -1) << platform::ToUtf8(offset.GetString());
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_NE(forward.Find(CString(L"X:") + platform::FromUtf8(c.x)), -1)
                << platform::ToUtf8(forward.GetString());
            EXPECT_NE(forward.Find(CString(L"Y:") + platform::FromUtf8(c.y)), -1)
                << platform::ToUtf8(forward.GetString());
            EXPECT_NE(offset.Find(L"X:10.0000"), -1) << platform::ToUtf8(offset.GetString());
            EXPECT_NE(offset.Find(L"Y:5.0000"), -1) << platform::ToUtf8(offset.GetString());
        }
    }
}

// The surveyor changes a value after "计算" and looks at the result or stores it without computing again:
// no calculator shows or stores the result of the earlier input. Worked by hand: 25 m at 90° from
// (5000, 2000) is (5000, 2025); 3 m left of the line (0,0)-(10,0), which runs north, at 8 m from its
// start is (8, -3), west of it; the midpoint of (0,0)-(30,40) is (15, 20).
TEST_F(CalculatorsFromTheMenu, AChangedInputLeavesNoResultUntilComputedAgain) {
    using Typed = std::vector<std::pair<int, const wchar_t *>>;
    platform::testing::ScriptedMessageBox boxes;
    ComputeThenChange<CForwardCalcDlg>(ID_FORWARD_CALC,
                                       {{CForwardPage::IDC_START_X, L"1000"},
                                        {CForwardPage::IDC_START_Y, L"2000"},
                                        {CForwardPage::IDC_AZIMUTH, L"90"},
                                        {CForwardPage::IDC_DISTANCE, L"25"},
                                        {CForwardPage::IDC_RESULT_NAME, L"F1"}},
                                       CForwardPage::IDC_START_X, L"5000", 1);
    ComputeThenChange<COffsetPointDlg>(ID_OFFSET_POINT,
                                       {{COffsetPointPage::IDC_END_X, L"10"},
                                        {COffsetPointPage::IDC_START_DIST, L"4"},
                                        {COffsetPointPage::IDC_OFFSET, L"3"}},
                                       COffsetPointPage::IDC_START_DIST, L"8", 2);
    const Typed distance = {{CDistIntersectPage::IDC_END_X, L"10"},
                            {CDistIntersectPage::IDC_START_DIST, L"7.0710678"},
                            {CDistIntersectPage::IDC_END_DIST, L"7.0710678"},
                            {CDistIntersectPage::IDC_RESULT_NAME, L"D1"}};
    ComputeThenChange<CDistIntersectDlg>(ID_DIST_INTERSECTION, distance, CDistIntersectPage::IDC_START_X,
                                         L"-1", 2);
    const Typed intersect = {{CIntersectPage::kXIds[1], L"10"},
                             {CIntersectPage::kYIds[1], L"10"},
                             {CIntersectPage::kYIds[2], L"10"},
                             {CIntersectPage::kXIds[3], L"10"}};
    ComputeThenChange<CIntersectCalcDlg>(ID_INTERSECTION, intersect, CIntersectPage::kYIds[3], L"-10", 4);
    ComputeThenChange<CInverseCalcDlg>(ID_INVERSE_CALC,
                                       {{CInversePage::IDC_END_X, L"3"}, {CInversePage::IDC_END_Y, L"4"}},
                                       CInversePage::IDC_END_H, L"2", 2);
    ComputeThenChange<CDeflectOffsetDlg>(ID_BEARING_OFFSET,
                                         {{CDeflectOffsetPage::IDC_END_X, L"10"},
                                          {CDeflectOffsetPage::IDC_POINT_X, L"15"},
                                          {CDeflectOffsetPage::IDC_POINT_Y, L"5"}},
                                         CDeflectOffsetPage::IDC_POINT_Y, L"-5", 3);
    Open<CLineMidpointDlg>(ID_LINE_MIDPOINT, [](CLineMidpointDlg &dlg) {
        using M = CLineMidpointDlg;
        TypePoint(dlg, M::IDC_END_X, M::IDC_END_Y, L"20", L"40");
        TypeText(dlg, M::IDC_MID_NAME, L"M1");
        Click(dlg, M::IDC_COMPUTE);
        TypeText(dlg, M::IDC_END_X, L"30");
        Click(dlg, M::IDC_STORE);
        CString shown;
        dlg.GetDlgItemText(M::IDC_MID_X, shown);
        EXPECT_EQ(shown, CString());
        Click(dlg, M::IDC_COMPUTE);
        Click(dlg, M::IDC_STORE);
    });
    std::vector<CString> shown;
    for (const auto &box : boxes.Shown())
        shown.push_back(box.text);
    const std::vector<CString> stores = {L"请计算后再保存坐标", L"数据保存完毕！"};
    std::vector<CString> expected;
    for (int i = 0; i < 4; ++i) // the four calculators that make a point
        expected.insert(expected.end(), stores.begin(), stores.end());
    expected.insert(expected.end(), {L"请计算后再存储", L"数据保存完毕！"});
    EXPECT_EQ(shown, expected);
    const std::string library = Library();
    EXPECT_EQ(library.find("0,F1,5000.0000,2025.0000,0.0000,00000000\r\n"), 0u);
    EXPECT_NE(library.find("0,P,8.0000,-3.0000,0.0000,00000000\r\n"), std::string::npos);
    EXPECT_NE(library.find("0,M1,15.000,20.000,0.0,00000000\r\n"), std::string::npos);
    EXPECT_EQ(library.find("2025.0000", 24), std::string::npos) << library; // F1 once, at the new point
}

// A result point that no map or point library can hold (the library leaves a row beyond 1e9 m unread, "文件
// 第3行格式错误,未读入!") is no result: each calculator that stores a point says "计算点超出图形范围！" as
// the COGO bar does, stays on its input and stores nothing, whether the typed distance, a typed point or a
// height takes the point there. Typed with the keys, tapped as the surveyor taps.
TEST_F(CalculatorsFromTheMenu, AResultNoMapCanHoldIsRefusedAndNothingIsStored) {
    using quarno_test::TapButton;
    using quarno_test::TypeKeys;
    using Typed = std::vector<std::pair<int, const wchar_t *>>;
    platform::testing::ScriptedMessageBox boxes;
    // Types the fields of a tabbed calculator's input page, computes and tries to store.
    const auto tabbed = [&](auto &dlg, const Typed &typed, int compute) {
        for (const auto &[id, text] : typed)
            TypeKeys(dlg.m_pageInput, id, text);
        TapButton(dlg.m_pageInput, compute);
        EXPECT_EQ(dlg.m_tab.GetActivePage(), 0);
        EXPECT_EQ(dlg.m_pageInput.m_bResult, 0);
        platform::testing::ChooseTab(dlg.m_tab, 1);
        EXPECT_EQ(ReportLine(dlg.m_pageResult), CString(L"请输入正确数据"));
        TapButton(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
    };
    const struct {
        const char *what;
        Typed typed;
    } forward[] = {
        {"a distance of 1e12 m",
         {{CForwardPage::IDC_START_X, L"1000"}, {CForwardPage::IDC_DISTANCE, L"1e12"}}},
        {"a start X of 1e12 m", {{CForwardPage::IDC_START_X, L"1e12"}, {CForwardPage::IDC_DISTANCE, L"25"}}},
        {"a distance just past the bound",
         {{CForwardPage::IDC_START_Y, L"999999990"}, {CForwardPage::IDC_DISTANCE, L"10.5"}}},
    };
    for (const auto &c : forward) {
        SCOPED_TRACE(c.what);
        Open<CForwardCalcDlg>(ID_FORWARD_CALC, [&](CForwardCalcDlg &dlg) {
            Typed typed = c.typed;
            typed.push_back({CForwardPage::IDC_AZIMUTH, L"90"});
            tabbed(dlg, typed, CForwardPage::IDC_COMPUTE);
        });
    }
    // Two circles of 1.1e12 m about points 2e12 m apart meet 4.6e11 m off the line.
    Open<CDistIntersectDlg>(ID_DIST_INTERSECTION, [&](CDistIntersectDlg &dlg) {
        tabbed(dlg,
               {{CDistIntersectPage::IDC_END_X, L"2e12"},
                {CDistIntersectPage::IDC_START_DIST, L"1.1e12"},
                {CDistIntersectPage::IDC_END_DIST, L"1.1e12"}},
               CDistIntersectPage::IDC_COMPUTE);
    });
    // The line x = 1e12 meets y = 5 at (1e12, 5).
    Open<CIntersectCalcDlg>(ID_INTERSECTION, [&](CIntersectCalcDlg &dlg) {
        using P = CIntersectPage;
        tabbed(dlg,
               {{P::kXIds[0], L"1e12"},
                {P::kXIds[1], L"1e12"},
                {P::kYIds[1], L"10"},
                {P::kYIds[2], L"5"},
                {P::kXIds[3], L"10"},
                {P::kYIds[3], L"5"}},
               P::IDC_COMPUTE);
    });
    Open<COffsetPointDlg>(ID_OFFSET_POINT, [&](COffsetPointDlg &dlg) {
        tabbed(dlg,
               {{COffsetPointPage::IDC_END_X, L"10"},
                {COffsetPointPage::IDC_START_DIST, L"4"},
                {COffsetPointPage::IDC_OFFSET, L"1e12"}},
               COffsetPointPage::IDC_COMPUTE);
    });
    Open<CLineMidpointDlg>(ID_LINE_MIDPOINT, [&](CLineMidpointDlg &dlg) {
        using M = CLineMidpointDlg;
        TypeKeys(dlg, M::IDC_START_X, L"1e12");
        TypeKeys(dlg, M::IDC_END_X, L"20");
        TypeKeys(dlg, M::IDC_MID_NAME, L"m1");
        TapButton(dlg, M::IDC_COMPUTE);
        CString shown;
        dlg.GetDlgItemText(M::IDC_MID_X, shown);
        EXPECT_EQ(shown, CString());
        TapButton(dlg, M::IDC_STORE);
    });
    std::vector<CString> shown;
    for (const auto &box : boxes.Shown())
        shown.push_back(box.text);
    std::vector<CString> expected;
    for (int i = 0; i < 6; ++i) // the tabbed calculators: the refusal, then the store's answer
        expected.insert(expected.end(), {L"计算点超出图形范围！", L"请计算后再保存坐标"});
    expected.insert(expected.end(), {L"计算点超出图形范围！", L"请计算后再存储"});
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Library(), "");
    EXPECT_EQ(ResultFile(), "");
}

// A result point is stored under a name, or not at all; a coordinate that rounds to zero is shown and
// stored without a sign. By hand: 25 m at 270° from (0, 0) is (0, -25), its north a few 1e-15 below 0.
TEST_F(CalculatorsFromTheMenu, AResultPointIsStoredOnlyWithANameAndZeroHasNoSign) {
    platform::testing::ScriptedMessageBox boxes;
    Open<CForwardCalcDlg>(ID_FORWARD_CALC, [](CForwardCalcDlg &dlg) {
        using P = CForwardPage;
        TypeText(dlg.m_pageInput, P::IDC_AZIMUTH, L"270");
        TypeText(dlg.m_pageInput, P::IDC_DISTANCE, L"25");
        for (const wchar_t *name : {L"", L"W1"}) {
            platform::testing::ChooseTab(dlg.m_tab, 0);
            TypeText(dlg.m_pageInput, P::IDC_RESULT_NAME, name);
            Click(dlg.m_pageInput, P::IDC_COMPUTE);
            EXPECT_EQ(ReportLine(dlg.m_pageResult, 2), CString(L"坐标X:0.0000"));
            Click(dlg.m_pageResult, CCogoResultPage::IDC_STORE);
        }
    });
    std::vector<CString> shown;
    for (const auto &box : boxes.Shown())
        shown.push_back(box.text);
    EXPECT_EQ(shown, (std::vector<CString>{L"点名不可为空", L"数据保存完毕！"}));
    EXPECT_EQ(Library(), "0,W1,0.0000,-25.0000,0.0000,00000000\r\n");
    EXPECT_EQ(ResultFile(), "W1,0.0000,-25.0000,0.0000,00000000\r\n");
}

TEST_F(CalculatorsFromTheMenu, TheNavigationTargetIsPickedFromADrawingOfTheJobLibrary) {
    ASSERT_TRUE(platform::AppendToFile(JobLibraryPath(m_doc->m_strJobFolder, m_doc->m_strIniFile),
                                       "0,T1,3000.5,500.25,12,00000000\r\n0,T2,3100,520,12,00000000\r\n"));
    platform::testing::ModalDriver driver;
    driver.When(CNaviTargetDlg::IDD, [](CDialog &d) {
        Click(d, CNaviTargetDlg::IDC_PICK_MAP);
        CString name, north;
        d.GetDlgItemText(CNaviTargetDlg::IDC_NAME, name);
        d.GetDlgItemText(CNaviTargetDlg::IDC_NORTH, north);
        EXPECT_EQ(name, CString(L"T1"));
        EXPECT_EQ(north, CString(L"3000.5000"));
        Click(d, IDOK);
    });
    driver.When(CGraphicPickDlg::IDD, [](CDialog &d) {
        auto &pick = static_cast<CGraphicPickDlg &>(d);
        pick.m_plan.PlacePoints();
        platform::testing::TapAt(pick, pick.m_plan.m_ptClient[0]);
        Click(pick, IDOK);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_SINGLE_POINT_NAVI));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(m_doc->m_dNaviTargetNorth, 3000.5);
    EXPECT_EQ(m_doc->m_dNaviTargetEast, 500.25);
}

// A line of a file the picker draws that gives no point (a place that is not wholly a number, or a line
// cut before its height) is named when the file is drawn and cannot be picked: the job's library, which the
// picker draws when it opens, and a ".dat" file opened with its "打开". The library's deleted rows ("1") are
// passed over without a word, as before.
TEST_F(CalculatorsFromTheMenu, APickerFileLineWithoutAPlaceIsNamedAndCannotBePicked) {
    for (const PickerFile &f : kPickerFiles)
        for (const char *bad : point_lines_without_a_place::kAfterTheName) {
            SCOPED_TRACE(std::string(f.what) + ": " + bad);
            const std::string kind = f.kind;
            std::string bytes = kind + "T1,3000.5,500.25,12,00000000\r\n" + kind + "B," + bad + "\r\n";
            if (f.library)
                bytes += "1,D,3050,510,12,00000000\r\n";
            bytes += kind + "T2,3100,520,12,00000000\r\n";
            const PickerSeen seen = PickEveryPoint(f, bytes);
            EXPECT_EQ(seen.names, (std::vector<std::string>{"T1", "T2"}));
            EXPECT_EQ(seen.messages, std::vector<std::string>{"文件第2行格式错误,未读入!"});
            EXPECT_EQ(seen.fileAfter, bytes); // drawn, never written
        }
}

// A file saved as UTF-8 with its byte order mark (as desktop editors save "UTF-8" text) is drawn with the
// names the coordinate library and the imports read in it, not with its bytes taken as code page 936.
TEST_F(CalculatorsFromTheMenu, APickerFileSavedAsUtf8IsDrawnWithItsNames) {
    for (const PickerFile &f : kPickerFiles) {
        SCOPED_TRACE(f.what);
        const std::string kind = f.kind;
        const std::string bytes = "\xEF\xBB\xBF" + kind + "甲1,3000.5,500.25,12,00000000\r\n" + kind +
                                  "乙2,3100,520,12,00000000\r\n";
        const PickerSeen seen = PickEveryPoint(f, bytes);
        EXPECT_EQ(seen.names, (std::vector<std::string>{"甲1", "乙2"}));
        EXPECT_TRUE(seen.messages.empty());
    }
}

} // namespace
