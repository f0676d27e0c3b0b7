// Every list of the running program whose buttons act on a row, or whose cells are edited in place, driven
// as a surveyor's hand drives it: the pointer moves along its path, taps, rests on another row on its way
// to a button; the keys type into the focused window. A button acts on the row tapped, never on a row the
// pointer crossed; a tapped cell opens its editor over itself, and what is typed there lands in that
// cell, also after its column was moved by dragging its header. What the surveyor checks is the file on
// the device root, the list's rows and the editor on the screen.
#include "QuarnoProgramTest.h"
#include "common/ui/CCellEdit.h"
#include "common/ui/CEditableListCtrl.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/QtWindow.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/view/LayoutPointDialogs.h"
#include "tests/HandInput.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::HoverAt;
using platform::testing::ModalDriver;
using platform::testing::TapAt;
using platform::testing::TypeText;

const char *const kRowJobLibrary = "Program Files/Quarno/Project/ngraph/ngraph.lib";
const char *const kRowSurveyData = "job/data/job.dat";

// The five points of the job's coordinate library, and of its survey data file.
const std::string kLibraryLines =
    "0,K1,2563101.000,438201.000,31.000,C\r\n0,K2,2563102.000,438202.000,32.000,C\r\n"
    "0,K3,2563103.000,438203.000,33.000,C\r\n0,K4,2563104.000,438204.000,34.000,C\r\n"
    "0,K5,2563105.000,438205.000,35.000,C\r\n";
std::string SurveyLine(int i) {
    return "P" + std::to_string(i) + ",1,2,3,c,10,,,,,,,,1.8,\r\n";
}

class TappedRows : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        QuarnoProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_root.WriteFile(kRowJobLibrary, kLibraryLines);
        m_doc->m_strDataFolder = L"\\job\\data\\";
        m_doc->m_strDataFile = L"job.dat";
        m_root.MakeFolder("job/data");
        std::string survey;
        for (int i = 1; i <= 5; ++i)
            survey += SurveyLine(i);
        m_root.WriteFile(kRowSurveyData, survey);
    }

    void Choose(UINT command) {
        EXPECT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(command)) << command;
        EXPECT_TRUE(ChooseFromMenu(command)) << command;
    }
};

// The middle of a row of a list, in the list's own coordinates.
CPoint RowPoint(CListCtrl &list, int row) {
    CRect r;
    EXPECT_TRUE(list.GetItemRect(row, &r, LVIR_BOUNDS));
    return CPoint(std::max(0, int(r.left)) + 20, r.CenterPoint().y);
}

// Points A to E typed into a layout dialog and added one by one with 添加.
void AddLayoutPoints(CDialog &dlg) {
    const wchar_t *names[] = {L"A", L"B", L"C", L"D", L"E"};
    for (int i = 0; i < 5; ++i) {
        TypeText(dlg, CLayoutPointListDlg::IDC_NAME, names[i]);
        TypeText(dlg, CLayoutPointListDlg::IDC_X, FormatString(L"%d", 1900 + 10 * i));
        TypeText(dlg, CLayoutPointListDlg::IDC_Y, FormatString(L"%d", 1020 + 10 * i));
        Click(dlg, CLayoutPointListDlg::IDC_ADD);
    }
}

// A list's rows as "name,column 1,column 2" lines.
std::string Rows(CListCtrl &list, int columns) {
    std::string out;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            out += (c ? "," : "") + platform::ToUtf8(list.GetItemText(r, c).GetString());
        out += "\n";
    }
    return out;
}

// Every list with a button that acts on the selected row (track-select lists among them), and every list
// whose cells are edited in place. For a row's button: row 1 tapped, the pointer rests on row 2 on its way
// to the button. For an editable list: the 北坐标 column dragged by its header past 东坐标, then row 1's
// cell shown under 东坐标 tapped and a number longer than the cell typed with the keys and Enter.
TEST_F(TappedRows, ButtonsActOnTheRowTappedAndTypedNumbersLandInTheCellTapped) {
    struct ListCase {
        const char *what;
        UINT command;
        // Queues what leads from the command to the list's dialog; the list's dialog runs script.
        std::function<void(ModalDriver &, const std::function<void(CDialog &)> &)> open;
        int listId;
        // Fills the list where its dialog does not (the layouts' points are typed in).
        std::function<void(CDialog &)> fill;
        UINT button;    // acts on the selected row (0: none)
        UINT closeWith; // how the list's dialog is closed after the button
        std::function<std::string()> outcome;
        std::string expected;
        bool editable;
    };
    std::string layoutRows;
    const auto openDirectly = [](UINT dialog) {
        return [dialog](ModalDriver &driver, const std::function<void(CDialog &)> &script) {
            driver.When(dialog, script);
        };
    };
    const auto fileOf = [&](const char *file) { return [this, file] { return m_root.ReadFile(file); }; };
    const auto layoutList = [](CDialog &dlg) -> CListCtrl & {
        return *static_cast<CListCtrl *>(dlg.GetDlgItem(CLayoutPointListDlg::IDC_POINT_LIST));
    };
    std::string survey;
    for (int i : {1, 2, 3, 5}) // the list shows the newest first: row 1 is P4
        survey += SurveyLine(i);
    const ListCase cases[] = {
        {"坐标管理库: 删除", ID_COORD_LIBRARY, openDirectly(IDD_COORD_LIBRARY), IDC_POINT_LIB_LIST, nullptr,
         IDC_POINT_LIB_DELETE, IDOK, fileOf(kRowJobLibrary),
         "0,K1,2563101.000,438201.000,31.000,C\r\n0,K3,2563103.000,438203.000,33.000,C\r\n"
         "0,K4,2563104.000,438204.000,34.000,C\r\n0,K5,2563105.000,438205.000,35.000,C\r\n",
         false},
        {"测量 → 查看测量点: 删除", ID_VIEW_SURVEY_POINTS, openDirectly(IDD_SURVEY_POINT_LIB), IDC_LIB_LIST,
         nullptr, IDC_LIB_DELETE, IDCANCEL, fileOf(kRowSurveyData), survey, false},
        {"区域布线 → 选取: 确定", ID_AREA_LAYOUT,
         [&](ModalDriver &driver, const std::function<void(CDialog &)> &script) {
             driver.When(IDD_COORD_LIBRARY, script);
             driver.When(CAreaLayoutDlg::IDD_AREA, [&](CDialog &dlg) {
                 Click(dlg, CLayoutPointListDlg::IDC_PICK);
                 layoutRows = Rows(layoutList(dlg), 4);
                 Click(dlg, IDCANCEL);
             });
         },
         IDC_POINT_LIB_LIST, nullptr, IDOK, 0, [&] { return layoutRows; },
         "K2,2563102.0000,438202.0000,32.0000\n", false},
        {"区域布线: 清除", ID_AREA_LAYOUT, openDirectly(CAreaLayoutDlg::IDD_AREA),
         CLayoutPointListDlg::IDC_POINT_LIST, AddLayoutPoints, CLayoutPointListDlg::IDC_DELETE, 0,
         [&] { return layoutRows; },
         "A,1900.0000,1020.0000\nC,1920.0000,1040.0000\nD,1930.0000,1050.0000\nE,1940.0000,1060.0000\n",
         true},
        {"带状布线: 清除", ID_STRIP_LAYOUT, openDirectly(CStripLayoutDlg::IDD_STRIP),
         CLayoutPointListDlg::IDC_POINT_LIST, AddLayoutPoints, CLayoutPointListDlg::IDC_DELETE, 0,
         [&] { return layoutRows; },
         "A,1900.0000,1020.0000\nC,1920.0000,1040.0000\nD,1930.0000,1050.0000\nE,1940.0000,1060.0000\n",
         true},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile(kRowJobLibrary, kLibraryLines);
        layoutRows.clear();
        ModalDriver driver;
        platform::testing::ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        CString tapped;
        c.open(driver, [&](CDialog &dlg) {
            if (c.fill)
                c.fill(dlg);
            auto &list = *static_cast<CListCtrl *>(dlg.GetDlgItem(c.listId));
            ASSERT_GE(list.GetItemCount(), 3);
            tapped = list.GetItemText(1, 0);
            TapAt(list, RowPoint(list, 1));
            HoverAt(list, RowPoint(list, 2));
            if (c.button) {
                EXPECT_TRUE(Click(dlg, int(c.button)));
            }
            if (!c.closeWith)
                layoutRows = Rows(list, 3);
            if (!c.closeWith)
                Click(dlg, IDCANCEL);
            else if (dlg.GetDlgItem(int(c.closeWith)))
                EXPECT_TRUE(Click(dlg, int(c.closeWith)));
            else // a dialog without the button closes with its title bar's close box
                EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
        });
        Choose(c.command);
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_EQ(c.outcome(), c.expected) << "tapped " << platform::ToUtf8(tapped.GetString());
        if (!c.editable)
            continue;

        // The cell of row B shown under 东坐标, after 北坐标 was dragged past it.
        CRect editor, east;
        int editorColumn = -1;
        driver.When(c.command == ID_AREA_LAYOUT ? UINT(CAreaLayoutDlg::IDD_AREA)
                                                : UINT(CStripLayoutDlg::IDD_STRIP),
                    [&](CDialog &dlg) {
                        AddLayoutPoints(dlg);
                        auto &list = static_cast<CEditableListCtrl &>(layoutList(dlg));
                        CRect row;
                        ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
                        const int header = row.top / 2;
                        const int north = list.GetColumnWidth(0),
                                  pastEast = north + list.GetColumnWidth(1) + list.GetColumnWidth(2) * 3 / 4;
                        platform::testing::DragAt(list, {north + 10, header}, {pastEast, header});
                        int order[4] = {};
                        list.GetColumnOrderArray(order, 4);
                        ASSERT_EQ(order[1], 2) << "东坐标 shown second";
                        const CPoint eastCell(north + list.GetColumnWidth(2) / 2, RowPoint(list, 1).y);
                        TapAt(list, eastCell);
                        auto *edit = dynamic_cast<CCellEdit *>(list.GetDlgItem(CEditableListCtrl::EditorId));
                        ASSERT_NE(edit, nullptr) << "a tap on the cell opens its editor";
                        ASSERT_EQ(CWnd::GetFocus(), edit);
                        platform::testing::input::TypeKeys(QStringLiteral("3456789.1234567890"));
                        edit->GetWindowRect(&editor);
                        list.ScreenToClient(&editor);
                        list.HitTestEx(CPoint(editor.left + 3, editor.CenterPoint().y), &editorColumn);
                        east = CRect(row.left + north, 0, row.left + north + list.GetColumnWidth(2), 0);
                        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Return));
                        layoutRows = Rows(list, 3);
                        Click(dlg, IDCANCEL);
                    });
        Choose(c.command);
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_EQ(editorColumn, 2) << "the editor lies over 东坐标";
        EXPECT_EQ(editor.left, east.left);
        EXPECT_GT(editor.Width(), east.Width()) << "the editor widened to the number typed";
        EXPECT_EQ(layoutRows, "A,1900.0000,1020.0000\nB,1910.0000,3456789.1234567890\nC,1920.0000,1040.0000\n"
                              "D,1930.0000,1050.0000\nE,1940.0000,1060.0000\n");
    }
}

} // namespace

namespace {

// The dark pixels (text, caret) the screen shows inside a rectangle of the list, by column: the leftmost
// and rightmost column holding one, and how many there are (0 when none).
struct Ink {
    int left = 0, right = -1, count = 0;
};
Ink InkIn(CListCtrl &list, const CRect &area) {
    int width = 0, height = 0;
    const std::vector<COLORREF> shown = platform::testing::ShownPixels(list, &width, &height);
    Ink ink;
    ink.left = area.right;
    for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x) {
            const COLORREF c = shown[std::size_t(y * width + x)];
            if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    return ink;
}

} // namespace

// The layouts' point lists show their columns centred. A tapped cell's editor shows each digit as it is
// typed, centred over the cell as the column's own text is: the ink inside the editor's border grows
// with every key, and lies as far from the editor's left edge as from its right (within a pixel or two
// for the caret and the glyphs' side bearings).
// The job's survey data file saved as UTF-8 with its mark (as a desktop editor saves "UTF-8"): 查看测量点
// lists its Chinese names as written, and an edit of one point's antenna height rewrites the file with
// every name kept, in the program's code page (in which it appends its points), instead of the names read
// as code page 936 and written back as such. Worked with the stylus and the keypad; h follows the antenna:
// 35.000 + 1.500 - 2.000 = 34.500.
TEST_F(TappedRows, ASurveyDataFileSavedAsUtf8KeepsItsNamesWhenAPointIsEdited) {
    const std::wstring tail = L",10,0.012,0.020,12,1.50,10:15:05.25,0.0000,0.0000,";
    m_root.WriteFile(kRowSurveyData,
                     "\xEF\xBB\xBF" + platform::ToUtf8(L"桩1,2563100.500,438200.250,35.000,界址" + tail +
                                                       L"1.500,0,0.000\r\n点2,2563110.000,"
                                                       L"438210.000,36.000,房角" +
                                                       tail + L"1.500,0,0.000\r\n"));
    ModalDriver driver;
    std::string shown;
    driver.When(IDD_SURVEY_POINT_EDIT, [](CDialog &e) {
        EXPECT_TRUE(hand::TypeIntoControl(e, IDC_EDIT_POINT_ANT_HEIGHT, L"2.000"));
        EXPECT_TRUE(hand::TapControl(e, IDOK));
    });
    driver.When(IDD_SURVEY_POINT_LIB, [&](CDialog &d) {
        auto &list = *static_cast<CListCtrl *>(d.GetDlgItem(IDC_LIB_LIST));
        shown = Rows(list, 1);
        TapAt(list, RowPoint(list, 1));
        EXPECT_TRUE(hand::TapControl(d, IDC_LIB_EDIT));
        EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
    });
    Choose(ID_VIEW_SURVEY_POINTS);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(shown, "点2\n桩1\n");
    EXPECT_EQ(m_root.ReadFile(kRowSurveyData),
              platform::ToGbk(L"桩1,2563100.500,438200.250,34.500,界址" + tail +
                              L"2.000,0,0.000\r\n点2,2563110.000," + L"438210.000,36.000,房角" + tail +
                              L"1.500,0,0.000\r\n"));
}

// A corner far from the grid's origin (a northing of seven digits, an easting of eight with its zone) shows
// whole in the layouts' lists: each cell's "%.4f" text in its column, and in the editor a tap on the cell
// opens, from its first digit to its last (the editor opened as wide as its cell, scrolled to the text's
// end, with the leading digit hidden).
TEST_F(TappedRows, AFarCornersCoordinatesShowWholeInTheirCellsAndTheirEditors) {
    for (const UINT command : {UINT(ID_AREA_LAYOUT), UINT(ID_STRIP_LAYOUT)}) {
        SCOPED_TRACE(command);
        ModalDriver driver;
        driver.When(
            command == ID_AREA_LAYOUT ? UINT(CAreaLayoutDlg::IDD_AREA) : UINT(CStripLayoutDlg::IDD_STRIP),
            [&](CDialog &dlg) {
                TypeText(dlg, CLayoutPointListDlg::IDC_NAME, L"F");
                TypeText(dlg, CLayoutPointListDlg::IDC_X, L"-4418400.1234");
                TypeText(dlg, CLayoutPointListDlg::IDC_Y, L"39500000.5678");
                TypeText(dlg, CLayoutPointListDlg::IDC_H, L"-1234.5678");
                Click(dlg, CLayoutPointListDlg::IDC_ADD);
                auto &list = *static_cast<CListCtrl *>(dlg.GetDlgItem(CLayoutPointListDlg::IDC_POINT_LIST));
                ASSERT_EQ(list.GetItemCount(), 1);
                auto *view = platform::detail::WidgetAs<QTreeView>(&list);
                ASSERT_NE(view, nullptr);
                const QFontMetrics metrics(view->font());
                const int margin =
                    view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
                for (int column = 1; column <= 3; ++column) {
                    SCOPED_TRACE(column);
                    const CString text = list.GetItemText(0, column);
                    ASSERT_FALSE(text.IsEmpty());
                    const int needs = metrics.horizontalAdvance(QString::fromWCharArray(text.GetString()));
                    EXPECT_LE(needs + 2 * margin, list.GetColumnWidth(column))
                        << platform::ToUtf8(text.GetString()) << " in its column";
                    // The cell where the list shows it now (an editor before may have scrolled it).
                    CRect row;
                    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
                    int left = row.left;
                    for (int before = 0; before < column; ++before)
                        left += list.GetColumnWidth(before);
                    CRect client;
                    list.GetClientRect(&client);
                    if (left + 8 >= client.right)
                        continue; // the list shows the cell once scrolled sideways
                    TapAt(list, CPoint(left + 8, row.CenterPoint().y));
                    CWnd *edit = list.GetDlgItem(CEditableListCtrl::EditorId);
                    ASSERT_NE(edit, nullptr) << "a tap on the cell opens its editor";
                    platform::testing::ProcessEvents();
                    // The editor opens with its whole text chosen: the choice's marking spans the text it
                    // shows, the whole of it only when no digit lies outside the editor.
                    CRect inside;
                    edit->GetWindowRect(&inside);
                    list.ScreenToClient(&inside);
                    inside.DeflateRect(2, 2); // the border
                    int width = 0, height = 0;
                    const std::vector<COLORREF> shown = platform::testing::ShownPixels(list, &width, &height);
                    int from = inside.right, to = inside.left - 1;
                    for (int y = std::max(0, int(inside.top)); y < std::min(height, int(inside.bottom)); ++y)
                        for (int x = std::max(0, int(inside.left)); x < std::min(width, int(inside.right));
                             ++x)
                            if (shown[std::size_t(y * width + x)] != RGB(255, 255, 255)) {
                                from = std::min(from, x);
                                to = std::max(to, x);
                            }
                    EXPECT_GE(to - from + 1, needs - 1) << "the editor shows part of the text";
                    EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Return));
                    platform::testing::ProcessEvents();
                }
                Click(dlg, IDCANCEL);
            });
        ASSERT_TRUE(ChooseFromMenu(command));
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
}

TEST_F(TappedRows, TheCellEditorShowsEachKeyTypedAlignedAsItsColumn) {
    for (const UINT command : {UINT(ID_AREA_LAYOUT), UINT(ID_STRIP_LAYOUT)}) {
        SCOPED_TRACE(command);
        ModalDriver driver;
        std::vector<Ink> seen;
        CRect inside;
        driver.When(
            command == ID_AREA_LAYOUT ? UINT(CAreaLayoutDlg::IDD_AREA) : UINT(CStripLayoutDlg::IDD_STRIP),
            [&](CDialog &dlg) {
                AddLayoutPoints(dlg);
                auto &list = *static_cast<CListCtrl *>(dlg.GetDlgItem(CLayoutPointListDlg::IDC_POINT_LIST));
                // Row 1's 北坐标 cell, 75 pixels wide, right of the 40 of 点名.
                CRect row;
                ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
                TapAt(list, CPoint(row.left + 40 + 37, row.CenterPoint().y));
                CWnd *edit = list.GetDlgItem(CEditableListCtrl::EditorId);
                ASSERT_NE(edit, nullptr) << "a tap on the cell opens its editor";
                for (const QString key : {"7", "2", "5", "0", "1"}) {
                    platform::testing::input::TypeKeys(key);
                    platform::testing::ProcessEvents();
                    edit->GetWindowRect(&inside);
                    list.ScreenToClient(&inside);
                    inside.DeflateRect(2, 2); // the border
                    seen.push_back(InkIn(list, inside));
                }
                EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_Return));
                Click(dlg, IDCANCEL);
            });
        ASSERT_TRUE(ChooseFromMenu(command));
        EXPECT_TRUE(driver.LeftOpen().empty());
        ASSERT_EQ(seen.size(), 5u);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const Ink &ink = seen[i];
            ASSERT_GT(ink.count, 0) << "the cell shows nothing of the keys typed";
            if (i > 0)
                EXPECT_GT(ink.right - ink.left, seen[i - 1].right - seen[i - 1].left)
                    << "the key typed does not show";
            const int leftGap = ink.left - inside.left, rightGap = inside.right - 1 - ink.right;
            EXPECT_LE(std::abs(leftGap - rightGap), 3)
                << "the text lies " << leftGap << " px from the left, " << rightGap << " from the right";
        }
    }
}
