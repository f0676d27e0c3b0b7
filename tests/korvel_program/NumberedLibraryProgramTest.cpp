// Korvel's numbered coordinate library opened from 工具 → 坐标管理库 of the running program: the worker
// fills the list while the buttons are hidden, rows are deleted, added, filtered and imported, and the
// library file on disk is what a surveyor expects.
#include "KorvelProgramTest.h"
#include "PointListLooks.h"

#include "common/ui/CommonResource.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/PointsResource.h"
#include "tests/HandInput.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
namespace numbered_library_program_test {

using korvel_test::KorvelProgram;

constexpr const char *kLibrary = "SystemCF/Jobs/vemla/vemla.lib";

// 25 library lines: P0 ... P24, kinds 0 to 5 in turn.
std::string LibraryOf25() {
    std::string bytes;
    for (int i = 0; i < 25; ++i)
        bytes += std::to_string(i % 6) + ",P" + std::to_string(i) + "," + std::to_string(100 + i) +
                 ".5,200,3," + "c\r\n";
    return bytes;
}

std::vector<CString> Column(CListCtrl &list, int column) {
    std::vector<CString> cells;
    for (int item = 0; item < list.GetItemCount(); ++item)
        cells.push_back(list.GetItemText(item, column));
    return cells;
}

bool Shown(CDialog &dlg, int id) {
    CWnd *control = dlg.GetDlgItem(id);
    return control && control->IsWindowVisible();
}

// Pumps the program's events until the library's worker is done; records the progress texts seen.
void WaitForWorker(CKorvelCoordLibraryDlg &dlg, std::vector<CString> *progress = nullptr) {
    // Up to 10 s: the worker may wait long for the processor on a loaded machine.
    for (int turn = 0; turn < 10000 && dlg.IsBusy(); ++turn) {
        CString text;
        dlg.GetDlgItemText(IDC_NUMLIB_PROGRESS, text);
        if (progress && !text.IsEmpty() && (progress->empty() || progress->back() != text))
            progress->push_back(text);
        platform::testing::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The library's row tapped with the stylus (scrolled to with the list's scroll bar first).
bool Select(CDialog &dlg, int item) {
    return platform::testing::ChooseItem(dlg, IDC_NUMLIB_LIST, item);
}

// 工具 → 坐标管理库 chosen from the command bar's menus.
bool OpenLibrary(CMainFrame &frame) {
    return menu_road::ChooseFromMenu(frame, frame.GetCommandBar(), IDR_MAINFRAME, ID_COORD_LIBRARY);
}

TEST_F(KorvelProgram, TheNumberedLibraryIsFilledByItsWorkerAndSavesWhatTheSurveyorChanged) {
    std::string file = LibraryOf25();
    file +=
        "\r\n0,AfterBlank,1,2,3,\r\n0,Bad,x,2,3,\r\n0,Tail,4,5,6,"; // a blank line, a bad line, no last LF
    m_root.WriteFile(kLibrary, file);
    m_root.WriteFile("SystemCF/Jobs/vemla/data/field.xyh",
                     "Q1,10.5,20.25,30,pole\r\nQ2,1,2,3,c,0,,,,,,,,,1,\r\n");

    platform::testing::ModalDriver driver;
    std::vector<CString> progress;
    driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
        auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(d);
        EXPECT_EQ(m_frame->m_nDialogContext, kContextCoordLibraryOpen);
        // The file is parsed on the worker: the commands are away and the progress text is up.
        if (dlg.IsBusy()) {
            EXPECT_FALSE(Shown(dlg, IDOK));
            EXPECT_FALSE(Shown(dlg, IDC_NUMLIB_ADD));
            EXPECT_TRUE(Shown(dlg, IDC_NUMLIB_PROGRESS));
            platform::testing::Click(dlg, IDOK); // nothing while busy
            EXPECT_TRUE(dlg.IsBusy() || dlg.GetSafeHwnd());
        }
        WaitForWorker(dlg, &progress);
        EXPECT_TRUE(Shown(dlg, IDOK));
        EXPECT_FALSE(Shown(dlg, IDC_NUMLIB_PROGRESS));
        ASSERT_EQ(dlg.m_list.GetItemCount(), 27);
        EXPECT_EQ(dlg.m_list.GetItemText(0, CKorvelCoordLibraryDlg::kColNumber), CString(L"0"));
        EXPECT_EQ(dlg.m_list.GetItemText(5, CKorvelCoordLibraryDlg::kColKind), CString(L"原始点"));
        EXPECT_EQ(dlg.m_list.GetItemText(3, CKorvelCoordLibraryDlg::kColX), CString(L"103.5"));
        EXPECT_EQ(dlg.m_list.GetItemText(26, CKorvelCoordLibraryDlg::kColName), CString(L"Tail"));
        EXPECT_EQ(dlg.m_list.GetItemText(26, CKorvelCoordLibraryDlg::kColNumber), CString(L"26"));

        // Delete P1 (number 1), then add a point: it takes the next free number, no row is overwritten.
        ASSERT_TRUE(Select(dlg, 1));
        m_boxes->Answer(IDYES);
        platform::testing::Click(dlg, IDC_NUMLIB_DELETE);
        driver.When(IDD_LIBRARY_ADD_POINT, [](CDialog &add) {
            platform::testing::TypeText(add, IDC_LIBRARY_POINT_NAME, L"N1");
            platform::testing::TypeText(add, IDC_LIBRARY_POINT_X, L"2500000.5");
            platform::testing::TypeText(add, IDC_LIBRARY_POINT_Y, L"500000.25");
            platform::testing::TypeText(add, IDC_LIBRARY_POINT_H, L"0");
            platform::testing::Click(add, IDOK);
        });
        platform::testing::Click(dlg, IDC_NUMLIB_ADD);
        ASSERT_EQ(dlg.m_list.GetItemCount(), 27);
        EXPECT_EQ(dlg.m_list.GetItemText(26, CKorvelCoordLibraryDlg::kColNumber), CString(L"27"));
        EXPECT_EQ(dlg.m_list.GetItemText(26, CKorvelCoordLibraryDlg::kColKind), CString(L"输入点"));

        // A filter change lists again: the raw points (kind 5) drop out, and so do the hidden terrain ones.
        driver.When(IDD_POINT_FILTER, [](CDialog &filter) {
            EXPECT_EQ(filter.IsDlgButtonChecked(IDC_FILTER_TERRAIN), 1u);
            EXPECT_TRUE(platform::testing::Click(filter, IDC_FILTER_TERRAIN));
            // No button says OK: the Enter key takes what is ticked.
            EXPECT_TRUE(platform::testing::PressHostKey(filter, Qt::Key_Return));
        });
        platform::testing::Click(dlg, IDC_NUMLIB_FILTER);
        WaitForWorker(dlg);
        for (const CString &kind : Column(dlg.m_list, CKorvelCoordLibraryDlg::kColKind)) {
            EXPECT_NE(kind, CString(L"原始点"));
            EXPECT_NE(kind, CString(L"地形点"));
        }
        EXPECT_EQ(dlg.m_list.GetItemCount(), 27 - 4 - 4);

        // Import a point file: five fields give a valid point, field 15 the point type less one.
        driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
            platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit,
                                        L"\\SystemCF\\Jobs\\vemla\\data\\field.xyh");
            platform::testing::Click(open, IDOK);
        });
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDC_NUMLIB_IMPORT);
        WaitForWorker(dlg);
        const int last = dlg.m_list.GetItemCount() - 1;
        EXPECT_EQ(dlg.m_list.GetItemText(last - 1, CKorvelCoordLibraryDlg::kColName), CString(L"Q1"));
        EXPECT_EQ(dlg.m_list.GetItemText(last - 1, CKorvelCoordLibraryDlg::kColKind), CString(L"有效点"));
        EXPECT_EQ(dlg.m_list.GetItemText(last, CKorvelCoordLibraryDlg::kColKind), CString(L"参考点"));
        EXPECT_EQ(dlg.m_list.GetItemText(last, CKorvelCoordLibraryDlg::kColNumber), CString(L"29"));

        // OK takes the chosen row and writes the library.
        ASSERT_TRUE(Select(dlg, last - 1));
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(OpenLibrary(*m_frame));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(m_frame->m_nDialogContext, kContextCoordLibraryClosed);
    for (const CString &text : progress)
        EXPECT_EQ(text, CString(L"进度: 10"));

    std::string expected;
    for (int i = 0; i < 25; ++i)
        if (i != 1)
            expected += std::to_string(i % 6) + ",P" + std::to_string(i) + "," + std::to_string(100 + i) +
                        ".500,200.000,3.000,c\r\n";
    expected += "0,AfterBlank,1.000,2.000,3.000,\r\n0,Tail,4.000,5.000,6.000,\r\n"
                "0,N1,2500000.500,500000.250,0.000,\r\n"
                "1,Q1,10.500,20.250,30.000,pole\r\n2,Q2,1.000,2.000,3.000,c\r\n"
                "0,Bad,x,2,3,\r\n";
    EXPECT_EQ(m_root.ReadFile(kLibrary), expected);
}

TEST_F(KorvelProgram, TheNumberedLibraryAsksBeforeClosingWithChangesAndRefusesOkWithoutARow) {
    m_root.WriteFile(kLibrary, "0,A,1,2,3,\r\n");
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
        auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(d);
        WaitForWorker(dlg);
        platform::testing::Click(dlg, IDOK); // no row chosen
        m_boxes->Answer(IDYES);
        platform::testing::Click(dlg, IDC_NUMLIB_CLEAR);
        m_boxes->Answer(IDNO);
        EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg)); // the close box: not saved
        platform::testing::ProcessEvents();
    });
    EXPECT_TRUE(OpenLibrary(*m_frame));
    EXPECT_TRUE(driver.LeftOpen().empty());
    const auto shown = m_boxes->Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, CString(L"没有选中任何点，退出请按退出按钮"));
    EXPECT_EQ(shown[1].text, CString(L"确实要清除所有数据吗?"));
    EXPECT_EQ(shown[2].text, CString(L"数据已修改,保存修改的数据吗?"));
    EXPECT_EQ(shown[2].caption, CString(L"提示"));
    EXPECT_EQ(m_root.ReadFile(kLibrary), "0,A,1,2,3,\r\n");
    EXPECT_EQ(m_frame->m_nDialogContext, kContextCoordLibraryClosed);
}

// The list of a library read in batches answers the keys, the edit, the find and the pick as a surveyor
// uses them: the arrow keys move the chosen row, an edit shows in the row at once, a name found is chosen,
// and OK takes the row's cells and writes the edit.
TEST_F(KorvelProgram, TheNumberedLibraryListAnswersKeysEditFindAndPick) {
    m_root.WriteFile(kLibrary, LibraryOf25());
    platform::testing::ModalDriver driver;
    CString picked;
    driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
        auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(d);
        WaitForWorker(dlg);
        ASSERT_EQ(dlg.m_list.GetItemCount(), 25);
        ASSERT_TRUE(Select(dlg, 0));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(platform::testing::PressHostKey(dlg.m_list, Qt::Key_Down));
        const int chosen = dlg.m_list.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_EQ(chosen, 3);
        EXPECT_EQ(dlg.m_list.GetItemText(chosen, CKorvelCoordLibraryDlg::kColName), CString(L"P3"));

        // The edit dialog opens with the row's cells; the typed name shows in the row.
        driver.When(IDD_LIBRARY_EDIT_POINT, [](CDialog &edit) {
            CString name;
            edit.GetDlgItemText(IDC_LIBRARY_POINT_NAME, name);
            EXPECT_EQ(name, CString(L"P3"));
            platform::testing::TypeText(edit, IDC_LIBRARY_POINT_NAME, L"E3");
            platform::testing::Click(edit, IDOK);
        });
        platform::testing::Click(dlg, IDC_NUMLIB_EDIT);
        EXPECT_EQ(dlg.m_list.GetItemText(3, CKorvelCoordLibraryDlg::kColName), CString(L"E3"));
        EXPECT_EQ(dlg.m_list.GetItemText(3, CKorvelCoordLibraryDlg::kColNumber), CString(L"3"));

        // P13 found by name: its row is chosen.
        driver.When(IDD_LIBRARY_FIND, [](CDialog &find) {
            platform::testing::TypeText(find, IDC_FIND_TEXT, L"P13");
            platform::testing::Click(find, IDC_FIND_SEARCH);
            platform::testing::Click(find, IDOK);
        });
        platform::testing::Click(dlg, IDC_NUMLIB_FIND);
        const int found = dlg.m_list.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_EQ(found, 13);
        EXPECT_EQ(dlg.m_list.GetItemText(found, CKorvelCoordLibraryDlg::kColNumber), CString(L"13"));
        EXPECT_TRUE(platform::testing::PressHostKey(dlg.m_list, Qt::Key_Up));
        EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), 12);
        platform::testing::Click(dlg, IDOK);
        picked = dlg.m_strName;
    });
    EXPECT_TRUE(OpenLibrary(*m_frame));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(picked, CString(L"P12"));
    const std::string file = m_root.ReadFile(kLibrary);
    EXPECT_NE(file.find("3,E3,103.500,200.000,3.000,c\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find(",P3,"), std::string::npos) << file;
}

// 工具 → 坐标管理库 chosen with the menu keys: the list shows the rows with their small pictures; a column
// is moved by dragging its header (the picked cells are still the name's, north's ... columns); the row
// under the stylus shows before a tap, and 确定 takes the row that was tapped, whichever row the stylus
// crossed on its way to the button.
TEST_F(KorvelProgram, TheNumberedLibraryListDragsItsHeadersAndTakesTheRowTapped) {
    m_root.WriteFile(kLibrary, LibraryOf25());
    platform::testing::ModalDriver driver;
    korvel_test::PointListLooks looks;
    CString name, x;
    driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
        auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(d);
        WaitForWorker(dlg);
        ASSERT_EQ(dlg.m_list.GetItemCount(), 25);
        // The header of 编号 (50 pixels) dragged past the middle of 点名 (the next 80).
        CRect first;
        ASSERT_TRUE(dlg.m_list.GetItemRect(0, first, LVIR_BOUNDS));
        const int header = first.top / 2;
        platform::testing::DragAt(dlg.m_list, {20, header}, {110, header});
        looks = korvel_test::PointListLooks::Of(dlg.m_list);
        // P4 tapped, the stylus then over P6 on its way to 确定.
        platform::testing::TapAt(dlg, hand::ListRowPoint(dlg, dlg.m_list, 4));
        platform::testing::HoverAt(dlg, hand::ListRowPoint(dlg, dlg.m_list, 6));
        platform::testing::SaveSnapshot(dlg, L"numbered-library-dragged.png");
        EXPECT_TRUE(hand::TapControl(dlg, IDOK));
        name = dlg.m_strName;
        x = dlg.m_strX;
    });
    ASSERT_TRUE(hand::ChooseMenuItemByKeys(*m_frame, L"工具T", L"6坐标管理库"));
    EXPECT_TRUE(driver.LeftOpen().empty());
    looks.ExpectWithTheFirstColumnDraggedPastTheSecond();
    EXPECT_EQ(name, CString(L"P4"));
    EXPECT_EQ(x, CString(L"104.5"));
}

// A point file from elsewhere imported into the library: a '"' in a name or code is turned into '＂' where
// it is read, as Korvel's storage dialogs turn a typed one (blanks kept), and the surveyor is told.
TEST_F(KorvelProgram, NamesAndCodesImportedIntoTheNumberedLibraryAreTurnedWhereTheyAreRead) {
    m_root.WriteFile(kLibrary, "0,P0,1,2,3,c\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/data/odd.xyh",
                     platform::ToGbk(L"\"Q1,10.5,20.25,30,\"pole\r\na\"b c,1,2,3,c\r\n界址点,4,5,6,界\r\n"));
    platform::testing::ModalDriver driver;
    std::vector<CString> names, codes;
    driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
        auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(d);
        WaitForWorker(dlg);
        driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
            platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit,
                                        L"\\SystemCF\\Jobs\\vemla\\data\\odd.xyh");
            platform::testing::Click(open, IDOK);
        });
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDC_NUMLIB_IMPORT);
        WaitForWorker(dlg);
        names = Column(dlg.m_list, CKorvelCoordLibraryDlg::kColName);
        codes = Column(dlg.m_list, CKorvelCoordLibraryDlg::kColCode);
        m_boxes->Answer(IDNO); // not saved
        platform::testing::Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(OpenLibrary(*m_frame));
    EXPECT_EQ(names, (std::vector<CString>{L"P0", L"＂Q1", L"a＂b c", L"界址点"}));
    EXPECT_EQ(codes, (std::vector<CString>{L"c", L"＂pole", L"c", L"界"}));
    std::vector<CString> texts;
    for (const auto &box : m_boxes->Shown())
        texts.push_back(box.text);
    EXPECT_NE(
        std::find(texts.begin(), texts.end(),
                  CString(L"有3个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!")),
        texts.end());
}

// A point file imported into the library, blank lines among its rows: the message names the lines it
// could not read by their numbers in the file, blank lines counted, whatever ends its lines (CR LF, LF or
// CR alone), so that the surveyor finds them in an editor.
TEST_F(KorvelProgram, TheLinesAnImportCouldNotReadAreNamedByTheirNumbersInTheFile) {
    const char *const ends[] = {"\r\n", "\n", "\r"};
    for (const char *end : ends) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        m_root.WriteFile(kLibrary, "0,P0,1,2,3,c\r\n");
        // Lines 3 and 6 cannot be read; lines 2, 4 and 5 are blank.
        const std::string e = end;
        m_root.WriteFile("SystemCF/Jobs/vemla/data/gaps.xyh",
                         "K1,1,2,3,c" + e + e + "broken" + e + e + e + "K2,abc,2,3,c" + e + "K3,4,5,6,c" + e);
        platform::testing::ScriptedMessageBox boxes; // this round's answers alone
        platform::testing::ModalDriver driver;
        std::vector<CString> names;
        driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
            auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(d);
            WaitForWorker(dlg);
            driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
                platform::testing::TypeText(open, common::KorvelFileDialogs().openPathEdit,
                                            L"\\SystemCF\\Jobs\\vemla\\data\\gaps.xyh");
                platform::testing::Click(open, IDOK);
            });
            boxes.Answer(IDOK);
            platform::testing::Click(dlg, IDC_NUMLIB_IMPORT);
            WaitForWorker(dlg);
            names = Column(dlg.m_list, CKorvelCoordLibraryDlg::kColName);
            platform::testing::Click(dlg, IDCANCEL); // not saved: the question's dismissing answer
        });
        EXPECT_TRUE(OpenLibrary(*m_frame));
        EXPECT_EQ(names, (std::vector<CString>{L"P0", L"K1", L"K3"}));
        std::vector<std::string> texts;
        for (const auto &box : boxes.Shown())
            texts.push_back(platform::ToUtf8(box.text.GetString()));
        EXPECT_NE(std::find(texts.begin(), texts.end(), platform::ToUtf8(L"文件第3、6行格式错误,未读入!")),
                  texts.end())
            << testing::PrintToString(texts);
    }
}

// A library file saved as UTF-8 with its byte order mark (as desktop editors save "UTF-8" text) is read as
// the shared library of both programs reads it: every row, with its names and codes, and no line named.
TEST_F(KorvelProgram, ALibraryFileSavedAsUtf8IsReadWithItsNames) {
    m_root.WriteFile(kLibrary, "\xEF\xBB\xBF"
                               "0,甲1,100.5,200,3,c\r\n0,P2,101,200,3,乙\r\n");
    platform::testing::ScriptedMessageBox boxes;
    platform::testing::ModalDriver driver;
    std::vector<CString> names, codes;
    driver.When(IDD_KORVEL_COORD_LIBRARY, [&](CDialog &d) {
        auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(d);
        WaitForWorker(dlg);
        names = Column(dlg.m_list, CKorvelCoordLibraryDlg::kColName);
        codes = Column(dlg.m_list, CKorvelCoordLibraryDlg::kColCode);
        platform::testing::Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(OpenLibrary(*m_frame));
    EXPECT_EQ(names, (std::vector<CString>{L"甲1", L"P2"}));
    EXPECT_EQ(codes, (std::vector<CString>{L"c", L"乙"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace numbered_library_program_test
} // namespace
