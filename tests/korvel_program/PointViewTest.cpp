// 查看测量点 and 数据编辑: the job's point file listed newest first with each package's columns, a point
// deleted or edited through the dialogs, and the rewrite that changes that point's line only (the lines
// after an empty line, an unterminated last line and points stored meanwhile stay as they were).
#include "KorvelProgramTest.h"
#include "ResultFixtures.h"
#include "korvel/job/PointFile.h"
#include "korvel/output/CPointViewDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sstream>

namespace {
namespace point_view_test {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

constexpr const char *PointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";

// The fixture's lines (with their CR LF), in file order.
std::vector<std::string> FixtureLines() {
    std::vector<std::string> lines;
    std::istringstream in(korvel_test::ResultFixture("job.xyh"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    return lines;
}

std::string Join(const std::vector<std::string> &lines) {
    std::string out;
    for (const std::string &line : lines)
        out += line;
    return out;
}

CPointViewDlg &View(CDialog &dlg) {
    return dynamic_cast<CPointViewDlg &>(dlg);
}

// The row tapped with the stylus (scrolled to with the list's scroll bar first).
void Select(CDialog &dlg, int row) {
    ASSERT_TRUE(platform::testing::ChooseItem(dlg, IDC_VIEW_LIST, row));
}

class PointView : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        m_root.WriteFile(PointFile, korvel_test::ResultFixture("job.xyh"));
    }
    // 查看测量点 from the menu, the script run in the view, the view closed with 退出.
    void WithView(const std::function<void(CDialog &)> &script, ModalDriver &driver) {
        driver.When(IDD_POINT_VIEW, [&](CDialog &dlg) {
            script(dlg);
            Click(dlg, IDCANCEL);
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_POINTS));
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_TRUE(driver.Unexpected().empty());
    }
    std::string File() const { return m_root.ReadFile(PointFile); }
};

TEST_F(PointView, ListsTheNewestPointFirstWithEachPackagesColumns) {
    ModalDriver driver;
    WithView(
        [&](CDialog &dlg) {
            CPointViewDlg &view = View(dlg);
            CListCtrl &list = view.List();
            ASSERT_EQ(list.GetItemCount(), 10);
            // Row 0 is the file's last line, selected, its name and position in the texts below.
            EXPECT_EQ(list.GetItemText(0, 0), CString(L"R1"));
            EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
            EXPECT_EQ(view.m_strName, CString(L"R1"));
            EXPECT_EQ(view.m_strX, CString(L"3378980.000"));
            EXPECT_EQ(view.m_strY, CString(L"512420.000"));
            EXPECT_EQ(view.m_strH, CString(L"52.000"));
            const struct {
                int row, column;
                const wchar_t *text;
            } cells[] = {
                {9, 0, L"J1"},
                {9, 1, L"有效点"},
                {9, 2, L"3378901.234"},
                {9, 5, L"电杆"},
                {9, 6, L"1点测标注跨越物"},
                {9, 9, L"跨行树-----89"},
                {9, 10, L"5--[LIJJ]"},
                {9, 11, L"12.345"},
                {9, 12, L"7.250"},
                {9, 14, L"跨越"},
                {9, 8, L"1.250"},
                {9, 17, L"0.012"},
                {8, 1, L"边桩点"},
                {8, 15, L"-0.350"},
                {8, 14, L""},
                {6, 10, L"0.000"},
                {6, 13, L"T3"},
                {6, 14, L"备注S"},
                {5, 10, L"转角杆"},
                {5, 14, L""},
                {4, 1, L"地形点"},
                {4, 6, L""},
                {3, 10, L""},
                {0, 1, L"参考点"},
                {0, 16, L"1.800"},
            };
            for (const auto &c : cells)
                EXPECT_EQ(list.GetItemText(c.row, c.column), CString(c.text)) << c.row << "," << c.column;
            // Tapping a row selects it and shows its texts.
            list.EnsureVisible(3, FALSE);
            CRect row;
            ASSERT_TRUE(list.GetItemRect(3, &row, LVIR_BOUNDS));
            CRect placed;
            list.GetWindowRect(placed);
            dlg.ScreenToClient(placed);
            // The row is wider than the screen: its start is tapped.
            platform::testing::TapAt(dlg, placed.TopLeft() + CPoint(row.left + 20, row.CenterPoint().y));
            EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
            EXPECT_EQ(view.m_strName, CString(L"X1"));
            EXPECT_EQ(view.m_strH, CString(L"49.000"));
        },
        driver);
}

// The row tapped is the selected one, whichever row the pointer rests on afterwards (the list lights
// that row only), and the columns are put in another order by dragging their headers (a column keeps its
// number, so 编辑 still finds the point's fields).
TEST_F(PointView, TheRowTappedIsSelectedAndTheColumnsAreDraggedByTheirHeaders) {
    ModalDriver driver;
    int order[3] = {};
    WithView(
        [&](CDialog &dlg) {
            CListCtrl &list = View(dlg).List();
            ASSERT_GE(list.GetItemCount(), 3);
            CRect first, third;
            ASSERT_TRUE(list.GetItemRect(0, first, LVIR_BOUNDS));
            ASSERT_TRUE(list.GetItemRect(2, third, LVIR_BOUNDS));
            platform::testing::TapAt(list, {third.left + 20, third.CenterPoint().y});
            platform::testing::HoverAt(list, {first.left + 20, first.CenterPoint().y});
            EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
            // The header of 点名 (80 pixels) dragged past 点类型 (the next 80).
            const int header = first.top / 2;
            platform::testing::DragAt(list, {20, header}, {150, header});
            list.GetColumnOrderArray(order, 3);
            EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2) << "a drag of a header selects no row";
            EXPECT_EQ(list.GetItemText(2, 0), CString(L"D1")) << "column 0 is still the name";
        },
        driver);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(order[2], 2);
}

// Every list of the program whose buttons act on the selected row: row 1 tapped, the pointer resting on
// row 2 on its way to the button. 删除 (Yes) takes the tapped point's line out of the point file; 编辑 opens
// the record editor on the tapped point.
TEST_F(PointView, ItsButtonsActOnTheRowTappedNotOnARowThePointerCrossed) {
    const std::vector<std::string> lines = FixtureLines();
    ASSERT_EQ(lines.size(), 10u);
    std::vector<std::string> kept = lines;
    kept.erase(kept.begin() + 8); // the list shows the newest first: row 1 is the file's ninth line
    const struct {
        const char *what;
        UINT button;
        std::string expectedFile;
        const wchar_t *expectedEdited;
    } cases[] = {
        {"坐标查看: 删除", IDC_VIEW_DELETE, Join(kept), L""},
        {"坐标查看: 编辑", IDC_VIEW_EDIT, Join(lines), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile(PointFile, Join(lines));
        ModalDriver driver;
        CString tapped, edited;
        driver.When(IDD_RECORD_EDIT, [&](CDialog &edit) {
            edit.GetDlgItemText(IDC_RECEDIT_NAME, edited);
            Click(edit, IDCANCEL);
        });
        WithView(
            [&](CDialog &dlg) {
                CListCtrl &list = View(dlg).List();
                ASSERT_EQ(list.GetItemCount(), 10);
                CRect row1, row2;
                ASSERT_TRUE(list.GetItemRect(1, row1, LVIR_BOUNDS));
                ASSERT_TRUE(list.GetItemRect(2, row2, LVIR_BOUNDS));
                tapped = list.GetItemText(1, 0);
                m_boxes->Answer(IDYES);
                platform::testing::TapAt(list, {row1.left + 20, row1.CenterPoint().y});
                platform::testing::HoverAt(list, {row2.left + 20, row2.CenterPoint().y});
                EXPECT_TRUE(Click(dlg, int(c.button)));
            },
            driver);
        EXPECT_EQ(File(), c.expectedFile);
        EXPECT_EQ(edited, CString(c.expectedEdited ? c.expectedEdited : tapped.GetString()));
    }
}

TEST_F(PointView, DeletingAPointRewritesItsLineOnlyAndKeepsTheUnreadLines) {
    // An empty line ends the reading: the two lines after it are not listed but must survive; so must an
    // unterminated last line.
    std::vector<std::string> lines = FixtureLines();
    const std::string tail =
        "\r\nLATE1,1.000,2.000,3.000,c,0.000,10,,,,,,,1,3,0,0,0.00,1,30,0.000,184,0.000,,,0.000,,,0.000,"
        "0.000,,,,\r\nhalf a line";
    m_root.WriteFile(PointFile, Join(lines) + tail);
    ModalDriver driver;
    WithView(
        [&](CDialog &dlg) {
            ASSERT_EQ(View(dlg).List().GetItemCount(), 10);
            Select(dlg, 9); // J1, the first line
            m_boxes->Answer(IDNO);
            Click(dlg, IDC_VIEW_DELETE);
            EXPECT_EQ(View(dlg).List().GetItemCount(), 10);
            m_boxes->Answer(IDYES);
            Select(dlg, 9);
            Click(dlg, IDC_VIEW_DELETE);
            EXPECT_EQ(View(dlg).List().GetItemCount(), 9);
        },
        driver);
    lines.erase(lines.begin());
    EXPECT_EQ(File(), Join(lines) + tail);
    ASSERT_EQ(m_boxes->Shown().size(), 2u);
    EXPECT_EQ(m_boxes->Shown()[1].text, CString(L"确实要删除该项吗?"));
    EXPECT_EQ(m_boxes->Shown()[1].Buttons(), UINT(MB_YESNO));
}

// A point deleted or corrected in the view is deleted or corrected in the record file beside the point
// file too, which the KML, waypoint and BLH outputs read: a deleted point does not come back in them, a
// corrected one not under its old name. Two points named P2 (stored at 08:00:02 and 08:00:04): the older
// is deleted, the newer stays; P3 becomes Q3 with another code and antenna height. The record file's
// headers, the other points and each line's latitude, longitude and height stay as they were.
TEST_F(PointView, ADeletedOrCorrectedPointIsDeletedOrCorrectedInTheRecordFileToo) {
    constexpr const char *RecordFile = "SystemCF/Jobs/vemla/data/vemla.blh";
    const auto grid = [](const char *name, const char *code, const char *time) {
        return std::string(name) + ",100.000,200.000,10.000," + code + ",1.800,10,0.012,0.020,09,1.80," +
               time + ",2024-05-01,1,3,0,0,0.00,1,30,0.000,184,0.000,,,0.000,,,0.000,0.000,,,,\r\n";
    };
    const auto geodetic = [](const char *name, const char *code, const char *antenna, const char *time) {
        return std::string(name) + ",30.1200000000,114.2000000000,55.000," + code + "," + antenna +
               ",10,0.012,0.020,09,1.80," + time +
               ",2024-05-01,3,0,0,0.00,1,30,0.000,184,0.000,,,0.000,,,0.000,"
               "0.000,,,,0,\r\n";
    };
    const std::string headers =
        "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n"
        "Rem BaseStation  30.12000000 114.20000000 35.000 0.000 0.000 0.000 0.000 0.000 "
        "0.000 0001 \r\n";
    m_root.WriteFile(PointFile, grid("P1", "c", "08:00:01") + grid("P2", "c", "08:00:02") +
                                    grid("P3", "c", "08:00:03") + grid("P2", "c", "08:00:04"));
    m_root.WriteFile(RecordFile, headers + geodetic("P1", "c", "1.800", "08:00:01") +
                                     geodetic("P2", "c", "1.800", "08:00:02") +
                                     geodetic("P3", "c", "1.800", "08:00:03") +
                                     geodetic("P2", "c", "1.800", "08:00:04"));
    ModalDriver driver;
    driver.When(IDD_RECORD_EDIT, [&](CDialog &edit) {
        TypeText(edit, IDC_RECEDIT_NAME, L"Q3");
        TypeText(edit, IDC_RECEDIT_MEASURED, L"d"); // the code of a point that is no valid point
        TypeText(edit, IDC_RECEDIT_ANTENNA, L"2.1");
        m_boxes->Answer(IDYES);
        Click(edit, IDOK);
    });
    WithView(
        [&](CDialog &dlg) {
            ASSERT_EQ(View(dlg).List().GetItemCount(), 4); // newest first: P2, P3, P2, P1
            m_boxes->Answer(IDYES);
            Select(dlg, 2);
            Click(dlg, IDC_VIEW_DELETE);
            Select(dlg, 1);
            Click(dlg, IDC_VIEW_EDIT);
        },
        driver);
    EXPECT_EQ(m_root.ReadFile(RecordFile), headers + geodetic("P1", "c", "1.800", "08:00:01") +
                                               geodetic("Q3", "d", "2.100", "08:00:03") +
                                               geodetic("P2", "c", "1.800", "08:00:04"));
}

// Several rows selected (a row tapped, the selection drawn over the next rows with Shift and the arrow
// keys, up or down): 编辑 and 删除 act on the topmost of them and on no other point, wherever the
// selection ends.
TEST_F(PointView, WithSeveralRowsSelectedTheTopmostIsEditedOrDeleted) {
    const std::vector<std::string> lines = FixtureLines();
    const auto selectRows = [](CDialog &dlg, int tapped, int key) {
        Select(dlg, tapped);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(platform::testing::input::PressKey(key, Qt::ShiftModifier));
        CListCtrl &list = View(dlg).List();
        EXPECT_EQ(list.GetSelectedCount(), 3u);
    };
    CString edited, topmost;
    ModalDriver driver;
    driver.When(IDD_RECORD_EDIT, [&](CDialog &edit) {
        edit.GetDlgItemText(IDC_RECEDIT_NAME, edited);
        Click(edit, IDCANCEL);
    });
    WithView(
        [&](CDialog &dlg) {
            CListCtrl &list = View(dlg).List();
            ASSERT_EQ(list.GetItemCount(), 10);
            topmost = list.GetItemText(3, 0);
            selectRows(dlg, 3, Qt::Key_Down); // rows 3 to 5, ending on 5
            Click(dlg, IDC_VIEW_EDIT);
            m_boxes->Answer(IDYES);
            selectRows(dlg, 5, Qt::Key_Up); // rows 5 to 3
            Click(dlg, IDC_VIEW_DELETE);
            EXPECT_EQ(list.GetItemCount(), 9);
        },
        driver);
    EXPECT_EQ(edited, topmost);
    // Row 3 of ten, newest first, is the file's seventh line (index 6).
    std::vector<std::string> kept = lines;
    kept.erase(kept.begin() + 6);
    EXPECT_EQ(File(), Join(kept));
    EXPECT_EQ(platform::FromGbk(lines[6].substr(0, lines[6].find(','))), topmost);
}

// Bytes the heap holds now.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST_F(PointView, AJobOfFiftyThousandPointsTakesLittleMoreMemoryThanItsFile) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers keep the heap their own way";
#endif
    // The fixture's first point 50 000 times under names of their own.
    const std::string first = FixtureLines()[0];
    const std::string rest = first.substr(first.find(','));
    std::string file;
    for (int i = 0; i < 50000; ++i)
        file += "Q" + std::to_string(i) + rest;
    m_root.WriteFile(PointFile, file);
    const std::size_t before = HeapInUse();
    std::size_t open = 0, deleted = 0;
    ModalDriver driver;
    WithView(
        [&](CDialog &dlg) {
            CListCtrl &list = View(dlg).List();
            ASSERT_EQ(list.GetItemCount(), 50000);
            EXPECT_EQ(list.GetItemText(0, 0), CString(L"Q49999"));
            EXPECT_EQ(list.GetItemText(49999, 9), CString(L"跨行树-----89"));
            open = HeapInUse();
            Select(dlg, 25000);
            m_boxes->Answer(IDYES);
            Click(dlg, IDC_VIEW_DELETE);
            EXPECT_EQ(list.GetItemCount(), 49999);
            EXPECT_EQ(list.GetItemText(25000, 0), CString(L"Q24998"));
            deleted = HeapInUse();
        },
        driver);
    // The view holds the file's bytes and an offset a line, not a record of every point.
    EXPECT_LT(open - before, 2 * file.size());
    EXPECT_LT(deleted - before, 2 * file.size());
    const std::string gone = "Q24999" + rest;
    EXPECT_EQ(File(), file.substr(0, file.find(gone)) + file.substr(file.find(gone) + gone.size()));
}

TEST_F(PointView, EditingARemarkKeepsACodeTheListsDoNotHoldAndReReadsTheFile) {
    // J1 with the crossing code 1234, which no list entry has.
    std::vector<std::string> lines = FixtureLines();
    const std::size_t at = lines[0].find(",89,");
    lines[0].replace(at, 4, ",1234,");
    m_root.WriteFile(PointFile, Join(lines));
    const std::string stored =
        "N1,1.000,2.000,3.000,c,0.000,10,,,,,,,1,3,0,0,0.00,1,30,0.000,184,0.000,,,0.000,,,0.000,"
        "0.000,,,,\r\n";
    ModalDriver driver;
    driver.When(IDD_RECORD_EDIT, [&](CDialog &edit) {
        CString shown;
        edit.GetDlgItemText(IDC_RECEDIT_DATA_TYPE, shown);
        EXPECT_EQ(shown, CString(L"有效点--zu"));
        TypeText(edit, IDC_RECEDIT_REMARK, L"跨越,改");
        // Meanwhile another point is stored: the rewrite must keep it.
        m_root.WriteFile(PointFile, Join(lines) + stored);
        m_boxes->Answer(IDNO);
        Click(edit, IDOK); // asked, declined: still open
        m_boxes->Answer(IDYES);
        Click(edit, IDOK);
    });
    WithView(
        [&](CDialog &dlg) {
            Select(dlg, 9);
            Click(dlg, IDC_VIEW_EDIT);
            // The list follows the file: the point stored meanwhile is row 0.
            EXPECT_EQ(View(dlg).List().GetItemCount(), 11);
            EXPECT_EQ(View(dlg).List().GetItemText(0, 0), CString(L"N1"));
        },
        driver);
    const CSurveyRecord edited =
        korvel::ParsePointFileLine(platform::FromGbk(File().substr(0, File().find('\n'))));
    EXPECT_EQ(edited.nCrossCode, 1234);
    EXPECT_EQ(edited.nPoleType, 5);
    EXPECT_EQ(edited.szText1, CString(L"跨越，改")); // a comma would start a new field
    lines[0] = platform::ToGbk(korvel::FormatPointFileLine(edited)) + "\r\n";
    EXPECT_EQ(File(), Join(lines) + stored);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"确定编辑吗?"));
}

// The edit dialog opened with 编辑 on the point's row: each case writes its point into the point file,
// acts in the dialog and checks the point's line the view wrote back.
TEST_F(PointView, TheEditDialogShowsAndStoresEachKindOfPoint) {
    const std::vector<std::string> lines = FixtureLines();
    auto record = [&](std::size_t line) {
        return korvel::ParsePointFileLine(platform::FromGbk(lines[line].substr(0, lines[line].size() - 2)));
    };
    auto selected = [](CDialog &dlg, UINT id) {
        return dynamic_cast<CComboBox *>(dlg.GetDlgItem(int(id)))->GetCurSel();
    };
    auto text = [](CDialog &dlg, UINT id) {
        CString t;
        dlg.GetDlgItemText(int(id), t);
        return t;
    };
    auto visible = [](CDialog &dlg, UINT id) { return dlg.GetDlgItem(int(id))->IsWindowVisible() != FALSE; };
    auto enabled = [](CDialog &dlg, UINT id) { return dlg.GetDlgItem(int(id))->IsWindowEnabled() != FALSE; };
    const CSurveyRecord j1 = record(0), s1 = record(3), h1 = record(4), r1 = record(9);
    struct Case {
        const char *what;
        CSurveyRecord in;
        std::function<void(CDialog &)> act;
        std::function<void(const CSurveyRecord &)> check;
    };
    CSurveyRecord auxiliary = j1, feature191 = j1, feature937 = j1, siweiTerrain = s1, siwei35 = s1,
                  branch = h1;
    auxiliary.nPointType = 2;
    feature191.nPointType = 4;
    feature191.nFeatureCode = 191;
    feature937.nPointType = 6;
    feature937.nFeatureCode = 937;
    siweiTerrain.nPointType = 5;
    siwei35.nPointType = 8;
    branch.szText1 = L"分支杆";
    const Case cases[] = {
        {"reference point: name, code and antenna height only; a higher antenna lowers h", r1,
         [&](CDialog &d) {
             EXPECT_EQ(text(d, IDC_RECEDIT_DATA_TYPE), CString(L"参考点"));
             EXPECT_EQ(text(d, IDC_RECEDIT_MEASURED_LABEL), CString(L"编  码:"));
             for (UINT id : {IDC_RECEDIT_REMARK, IDC_RECEDIT_CROSSING, IDC_RECEDIT_POLE, IDC_RECEDIT_ANGLE,
                             IDC_RECEDIT_KIND})
                 EXPECT_FALSE(visible(d, id)) << id;
             EXPECT_TRUE(visible(d, IDC_RECEDIT_ANTENNA));
             TypeText(d, IDC_RECEDIT_MEASURED, L"KZ2");
             TypeText(d, IDC_RECEDIT_ANTENNA, L"2.000");
         },
         [](const CSurveyRecord &r) {
             EXPECT_EQ(r.szCode, CString(L"KZ2"));
             EXPECT_DOUBLE_EQ(r.dAntennaHeight, 2.0);
             EXPECT_NEAR(r.dH, 51.8, 1e-9);
         }},
        {"zu 辅助点: greyed, its values kept", auxiliary,
         [&](CDialog &d) {
             EXPECT_FALSE(enabled(d, IDC_RECEDIT_NAME));
             EXPECT_FALSE(enabled(d, IDC_RECEDIT_CROSSING));
             EXPECT_FALSE(enabled(d, IDC_RECEDIT_ANGLE));
             EXPECT_EQ(selected(d, IDC_RECEDIT_KIND), 2);
         },
         [](const CSurveyRecord &r) {
             EXPECT_EQ(r.nPointType, 2);
             EXPECT_DOUBLE_EQ(r.dAngle, 12.345);
             EXPECT_DOUBLE_EQ(r.dMeasuredHeight, 7.25);
         }},
        {"zu crossing: pole type 5 shows its row and is kept", j1,
         [&](CDialog &d) {
             EXPECT_EQ(selected(d, IDC_RECEDIT_POLE), 4);
             EXPECT_EQ(selected(d, IDC_RECEDIT_CROSSING), 17); // 跨行树-----89
             EXPECT_TRUE(visible(d, IDC_RECEDIT_CROSSING));
             EXPECT_FALSE(visible(d, IDC_RECEDIT_FEATURE));
         },
         [](const CSurveyRecord &r) {
             EXPECT_EQ(r.nPoleType, 5);
             EXPECT_EQ(r.nCrossCode, 89);
         }},
        {"zu feature 191 shows 双线沟; 双线河 stores 1191", feature191,
         [&](CDialog &d) {
             EXPECT_EQ(selected(d, IDC_RECEDIT_FEATURE), 6);
             EXPECT_TRUE(visible(d, IDC_RECEDIT_WIDTH));
             platform::testing::ChooseItem(d, IDC_RECEDIT_FEATURE, 9);
         },
         [](const CSurveyRecord &r) { EXPECT_EQ(r.nFeatureCode, 1191); }},
        {"zu feature 937 keeps 左加固的坎", feature937,
         [&](CDialog &d) { EXPECT_EQ(selected(d, IDC_RECEDIT_FEATURE), 25); },
         [](const CSurveyRecord &r) { EXPECT_EQ(r.nFeatureCode, 937); }},
        {"思维 terrain point: its code empties", siweiTerrain, [](CDialog &) {},
         [](const CSurveyRecord &r) { EXPECT_EQ(r.szCode, CString()); }},
        {"思维 35KV: the code from the dimensions", siwei35,
         [&](CDialog &d) {
             EXPECT_EQ(text(d, IDC_RECEDIT_FEATURE_LABEL), CString(L"量  高:"));
             TypeText(d, IDC_RECEDIT_HEIGHT, L"12.5");
             TypeText(d, IDC_RECEDIT_ANGLE, L"3");
         },
         [](const CSurveyRecord &r) { EXPECT_EQ(r.szCode, CString(L"35KV-12.50-3.00")); }},
        {"海智: 分支杆 shown, 终端杆 stored", branch,
         [&](CDialog &d) {
             EXPECT_EQ(selected(d, IDC_RECEDIT_POLE), 2);
             platform::testing::ChooseItem(d, IDC_RECEDIT_POLE, 3);
         },
         [](const CSurveyRecord &r) { EXPECT_EQ(r.szText1, CString(L"终端杆")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile(PointFile, platform::ToGbk(korvel::FormatPointFileLine(c.in)) + "\r\n");
        ModalDriver driver;
        driver.When(IDD_RECORD_EDIT, [&](CDialog &d) {
            c.act(d);
            m_boxes->Answer(IDYES);
            Click(d, IDOK);
        });
        WithView(
            [&](CDialog &dlg) {
                Select(dlg, 0);
                EXPECT_TRUE(Click(dlg, IDC_VIEW_EDIT));
            },
            driver);
        EXPECT_EQ(driver.Opened(), (std::vector<UINT>{IDD_POINT_VIEW, IDD_RECORD_EDIT}));
        const std::string file = File();
        ASSERT_EQ(file.find("\r\n"), file.size() - 2) << "one line";
        c.check(korvel::ParsePointFileLine(platform::FromGbk(file.substr(0, file.size() - 2))));
    }
}

} // namespace point_view_test
} // namespace
