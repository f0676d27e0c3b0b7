// The survey point library on a job's survey data file written by hand, driven through the modal driver.
#include "platform/CodePage.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "points/ui/CSurveyPointEditDlg.h"
#include "points/ui/CSurveyPointLibDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// Checks the survey point library against the bytes of its data file. A test writes the lines,
// queues box answers and edit scripts, and calls RunLibrary, which opens the dialog, runs the
// test's script and closes with Cancel. Deletes and edits reach the file as soon as they are
// confirmed, so that Cancel does not undo them. The file is in the order of recording and the list
// runs newest first, so list row 0 is the last line of the file.
const char *const kDataFile = "job/data/job.dat";
// The dialog takes folder and name apart; together they are the device path of the same file as
// kDataFile.
const CString kFolder = L"\\job\\data\\";
const CString kFileName = L"job.dat";

// A survey data file line as the program writes it (16 fields).
std::string Line(const std::string &name, const std::string &h, const std::string &state,
                 const std::string &antenna) {
    // The code is made from the name, so P1 gets CODEP1. The state is the sixth field and the
    // antenna height the fourteenth; the tests leave the other values fixed to see that a rewrite
    // keeps them.
    return name + ",2600157.611,423391.430," + h + ",CODE" + name + "," + state +
           ",0.012,0.020,12,0.90,02:15:05.25,0.0000,0.0000," + antenna + ",0,124.567\r\n";
}

// Splits at each line end and drops it. Text after the last line end is not returned, so a file
// whose final line is not ended comes out one line short.
std::vector<std::string> FileLines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// Gives each test its own device root with the data folder but without a data file, which the test
// writes itself or leaves out to try a missing file.
class SurveyPointLibDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterSurveyPointLibDialogs();
        root.MakeFolder("job/data");
    }

    // Opens the library; script runs while it is up, then the dialog is closed.
    void RunLibrary(const std::function<void(CSurveyPointLibDlg &)> &script) {
        // The script has to leave the dialog open, as Cancel is clicked after it.
        driver.When(IDD_SURVEY_POINT_LIB, [&](CDialog &d) {
            script(static_cast<CSurveyPointLibDlg &>(d));
            Click(d, IDCANCEL);
        });
        // Built anew for each run, so a second RunLibrary shows what really reached the file.
        CSurveyPointLibDlg dlg(kFolder, kFileName);
        dlg.DoModal();
    }

    static CListCtrl &List(CDialog &d) { return *static_cast<CListCtrl *>(d.GetDlgItem(IDC_LIB_LIST)); }
    static std::vector<CString> Names(CDialog &d) {
        std::vector<CString> names;
        for (int i = 0; i < List(d).GetItemCount(); ++i)
            names.push_back(List(d).GetItemText(i, kLibColName));
        return names;
    }
    // Clears every row first, because the dialog opens with row 0 selected. The order of the
    // numbers in the braces does not matter to the dialog, which goes through the selection in
    // list order.
    static void SelectOnly(CDialog &d, std::initializer_list<int> items) {
        CListCtrl &list = List(d);
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int i : items)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    static CString Text(CDialog &d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

TEST_F(SurveyPointLibDialogTest, ShowsThePointsNewestFirstWithTheirStatePicturesAndTheFirstInTheEdits) {
    // P3 is a line of three fields. It still gets a row with its name and coordinates, and its
    // remaining columns stay empty.
    root.WriteFile(kDataFile, Line("P1", "20.000", "10", "1.800") + Line("P2", "21.000", "9", "1.800") +
                                  "P3,100.5,200.25\r\n");
    RunLibrary([&](CSurveyPointLibDlg &d) {
        EXPECT_EQ(Names(d), (std::vector<CString>{L"P3", L"P2", L"P1"}));
        CListCtrl &list = List(d);
        EXPECT_EQ(list.GetColumnCount(), 8);
        EXPECT_EQ(list.GetItemText(2, kLibColCode), CString(L"CODEP1"));
        EXPECT_EQ(list.GetItemText(2, kLibColHrms), CString(L"0.012"));
        EXPECT_EQ(list.GetItemText(2, kLibColVrms), CString(L"0.020"));
        EXPECT_EQ(list.GetItemText(2, kLibColAntenna), CString(L"1.800"));
        for (int column = kLibColH; column <= kLibColAntenna; ++column)
            EXPECT_TRUE(list.GetItemText(0, column).IsEmpty()) << column; // the short line
        EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(Text(d, IDC_LIB_NAME), CString(L"P3"));
        EXPECT_DOUBLE_EQ(d.m_dX, 100.5);
        EXPECT_DOUBLE_EQ(d.m_dY, 200.25);
        EXPECT_EQ(d.RowCount(), 3);
        // The picture is only checked for having been saved; its content is not compared.
        const CString png = platform::testing::SaveSnapshot(d, L"survey-point-library.png");
        EXPECT_FALSE(png.IsEmpty());
    });
    // A static method, so it needs no open dialog. An empty state, as a short line has, falls to
    // the same picture as state 1.
    EXPECT_EQ(CSurveyPointLibDlg::StateImage(L"10"), 2);
    EXPECT_EQ(CSurveyPointLibDlg::StateImage(L"9"), 3);
    EXPECT_EQ(CSurveyPointLibDlg::StateImage(L"8"), 3);
    EXPECT_EQ(CSurveyPointLibDlg::StateImage(L"1"), 4);
    EXPECT_EQ(CSurveyPointLibDlg::StateImage(L""), 4);
}

// A missing file counts as an empty library and not as an error: the two boxes come from Edit and
// Delete alone. Opening the library does not create the file either.
TEST_F(SurveyPointLibDialogTest, AMissingFileGivesAnEmptyListAndEditAndDeleteSayNothingIsSelected) {
    RunLibrary([&](CSurveyPointLibDlg &d) {
        EXPECT_EQ(List(d).GetItemCount(), 0);
        Click(d, IDC_LIB_EDIT);
        Click(d, IDC_LIB_DELETE);
    });
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"没有选中点"));
    EXPECT_FALSE(std::filesystem::exists(root.HostPath(kDataFile)));
}

TEST_F(SurveyPointLibDialogTest, DeletingTheMiddlePointKeepsTheOthersInOrderAndEveryOtherFieldOfTheirLines) {
    root.WriteFile(kDataFile, Line("P1", "20.000", "10", "1.800") + Line("P2", "21.000", "10", "1.800") +
                                  Line("P3", "22.000", "10", "1.800"));
    boxes.Answer(IDYES);
    RunLibrary([&](CSurveyPointLibDlg &d) {
        SelectOnly(d, {1});
        Click(d, IDC_LIB_DELETE);
        EXPECT_EQ(Names(d), (std::vector<CString>{L"P3", L"P1"}));
    });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"确认是否删除?"));
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L"提示"));
    EXPECT_EQ(boxes.Shown()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    // The kept lines have to match in all 16 fields. A rewrite from the eight columns of the list
    // would lose the others and fail here.
    EXPECT_EQ(root.ReadFile(kDataFile),
              Line("P1", "20.000", "10", "1.800") + Line("P3", "22.000", "10", "1.800"));
    // Read again from the file, to show that list and file agree after the delete.
    RunLibrary([&](CSurveyPointLibDlg &d) { EXPECT_EQ(Names(d), (std::vector<CString>{L"P3", L"P1"})); });
}

TEST_F(SurveyPointLibDialogTest, PointsRecordedWhileTheLibraryIsOpenAreKeptByItsRewrites) {
    root.WriteFile(kDataFile, Line("P1", "20.000", "10", "1.800") + Line("P2", "21.000", "10", "1.800"));
    boxes.Answer(IDYES);
    RunLibrary([&](CSurveyPointLibDlg &d) {
        // Automatic recording appends two points while the list shows P2, P1.
        root.WriteFile(kDataFile, root.ReadFile(kDataFile) + Line("A1", "30.000", "10", "1.800") +
                                      Line("A2", "31.000", "10", "1.800"));
        // On screen row 1 is P1, but counted from the end of the grown file it would now be A1.
        // The delete has to find the point the user sees and not the line at that place.
        SelectOnly(d, {1});
        Click(d, IDC_LIB_DELETE); // P1
        // After the delete the list takes in the two new points as well, newest first.
        EXPECT_EQ(Names(d), (std::vector<CString>{L"A2", L"A1", L"P2"}));
    });
    EXPECT_EQ(root.ReadFile(kDataFile), Line("P2", "21.000", "10", "1.800") +
                                            Line("A1", "30.000", "10", "1.800") +
                                            Line("A2", "31.000", "10", "1.800"));
}

TEST_F(SurveyPointLibDialogTest, SelectingRowsTwoAndFiveAndAnsweringYesTwiceDeletesExactlyThose) {
    std::string bytes;
    for (const char *name : {"P1", "P2", "P3", "P4", "P5", "P6"})
        bytes += Line(name, "20.000", "10", "1.800");
    root.WriteFile(kDataFile, bytes);
    // Each selected point gets a question of its own.
    boxes.Answer(IDYES);
    boxes.Answer(IDYES);
    RunLibrary([&](CSurveyPointLibDlg &d) {
        // Once P4 is gone, P1 moves from row 5 to row 4, and the second delete still has to hit
        // P1.
        SelectOnly(d, {2, 5}); // P4 and P1
        Click(d, IDC_LIB_DELETE);
        EXPECT_EQ(Names(d), (std::vector<CString>{L"P6", L"P5", L"P3", L"P2"}));
        EXPECT_EQ(d.RowCount(), 4);
    });
    EXPECT_EQ(boxes.Shown().size(), 2u);
    // The remaining lines stay in the order of recording, so P2 comes first and P6 last, the
    // reverse of the list.
    const std::vector<std::string> lines = FileLines(root.ReadFile(kDataFile));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 3), "P2,");
    EXPECT_EQ(lines[3].substr(0, 3), "P6,");
}

TEST_F(SurveyPointLibDialogTest, AnsweringNoKeepsThatPointAndTheNextQuestionStillConcernsTheNextSelected) {
    root.WriteFile(kDataFile, Line("P1", "20.000", "10", "1.800") + Line("P2", "21.000", "10", "1.800") +
                                  Line("P3", "22.000", "10", "1.800"));
    // The answers meet the points in list order: Yes for P3, No for P2, Yes for P1. When P3 goes,
    // the other two move up a row, and the later answers must not shift with them.
    boxes.Answer(IDYES);
    boxes.Answer(IDNO);
    boxes.Answer(IDYES);
    RunLibrary([&](CSurveyPointLibDlg &d) {
        SelectOnly(d, {0, 1, 2});
        Click(d, IDC_LIB_DELETE);
        EXPECT_EQ(Names(d), (std::vector<CString>{L"P2"}));
    });
    EXPECT_EQ(root.ReadFile(kDataFile), Line("P2", "21.000", "10", "1.800"));
}

// The antenna's own height is the point height plus the antenna height, 10.000 + 1.800 = 11.800.
// It stays fixed in an edit, so an antenna height of 2.000 makes the point height 11.800 - 2.000 =
// 9.800.
TEST_F(SurveyPointLibDialogTest, EditingTheAntennaHeightKeepsTheAntennasOwnHeight) {
    root.WriteFile(kDataFile, Line("P1", "10.000", "10", "1.800") + "Q2,1,2,x,c,10,,,,,,,,1.5\r\n");
    driver.When(IDD_SURVEY_POINT_EDIT, [&](CDialog &e) { // Q2: its height is no number, so it stays
        TypeText(e, IDC_EDIT_POINT_ANT_HEIGHT, L"2");
        Click(e, IDOK);
    });
    // Scripts queued for the same dialog are used in the order they were queued, so this one meets
    // P1.
    driver.When(IDD_SURVEY_POINT_EDIT, [&](CDialog &e) {
        EXPECT_EQ(Text(e, IDC_EDIT_POINT_NAME), CString(L"P1"));
        EXPECT_EQ(Text(e, IDC_EDIT_POINT_CODE), CString(L"CODEP1"));
        TypeText(e, IDC_EDIT_POINT_NAME, L"P1a");
        TypeText(e, IDC_EDIT_POINT_CODE, L"电杆");
        TypeText(e, IDC_EDIT_POINT_ANT_HEIGHT, L"2.000");
        Click(e, IDOK);
    });
    RunLibrary([&](CSurveyPointLibDlg &d) {
        SelectOnly(d, {1, 0}); // offered in list order: Q2, then P1
        Click(d, IDC_LIB_EDIT);
        EXPECT_EQ(List(d).GetItemText(1, kLibColName), CString(L"P1a"));
        EXPECT_EQ(List(d).GetItemText(1, kLibColH), CString(L"9.800"));
        EXPECT_EQ(List(d).GetItemText(1, kLibColAntenna), CString(L"2.000"));
        EXPECT_EQ(List(d).GetItemText(0, kLibColH), CString(L"x"));
    });
    const std::vector<std::string> lines = FileLines(root.ReadFile(kDataFile));
    ASSERT_EQ(lines.size(), 2u);
    // Name, height, code and antenna height have changed; the other fields are those Line wrote.
    // The code is Chinese, so the expected line is converted to GBK, the encoding of the file.
    EXPECT_EQ(lines[0],
              platform::ToGbk(L"P1a,2600157.611,423391.430,9.800,电杆,10,0.012,0.020,12,0.90,02:15:05.25,"
                              L"0.0000,0.0000,2.000,0,124.567"));
    // The height x cannot be recalculated and is kept as it is, while the typed 2 is written as
    // 2.000.
    EXPECT_EQ(lines[1], "Q2,1,2,x,c,10,,,,,,,,2.000,");
}

TEST_F(SurveyPointLibDialogTest, ATypedAntennaHeightThatIsNoNumberIsRefusedAndCancelChangesNothing) {
    const std::string original = Line("P1", "10.000", "10", "1.800");
    root.WriteFile(kDataFile, original);
    driver.When(IDD_SURVEY_POINT_EDIT, [&](CDialog &e) {
        // Starts with a valid number, but the rest of the text makes the entry as a whole no
        // number.
        TypeText(e, IDC_EDIT_POINT_ANT_HEIGHT, L"1.8m");
        Click(e, IDOK);
        EXPECT_TRUE(e.IsWindowVisible()); // still open after the refusal
        Click(e, IDCANCEL);
    });
    // No row is selected here by hand: Edit works on row 0, which the dialog selects when it
    // opens.
    RunLibrary([&](CSurveyPointLibDlg &d) { Click(d, IDC_LIB_EDIT); });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"请输入一个数字。"));
    EXPECT_EQ(root.ReadFile(kDataFile), original);
}

TEST_F(SurveyPointLibDialogTest, ARewriteThatFailsIsReportedAndNothingIsTakenAsDone) {
    const std::string original = Line("P1", "10.000", "10", "1.800") + Line("P2", "11.000", "10", "1.800");
    root.WriteFile(kDataFile, original);
    // Once the list is read, the data folder is moved away and a plain file takes its name, so the
    // survey data file cannot be written any more.
    auto breakFolder = [&] {
        // Renaming keeps the original bytes under job/moved, where the last check reads them.
        std::filesystem::rename(root.HostPath("job/data"), root.HostPath("job/moved"));
        root.WriteFile("job/data", "not a folder");
    };
    // The answer is for the delete question; the two failure messages that follow get none.
    boxes.Answer(IDYES);
    driver.When(IDD_SURVEY_POINT_EDIT, [&](CDialog &e) {
        TypeText(e, IDC_EDIT_POINT_ANT_HEIGHT, L"2.000");
        Click(e, IDOK);
    });
    RunLibrary([&](CSurveyPointLibDlg &d) {
        breakFolder();
        Click(d, IDC_LIB_DELETE);
        // P2 has to stay in the list because it is still in the file; a row dropped ahead of the
        // write would make the two disagree.
        EXPECT_EQ(Names(d), (std::vector<CString>{L"P2", L"P1"}));
        EXPECT_EQ(d.RowCount(), 2);
        Click(d, IDC_LIB_EDIT);
        // A finished edit would show 11.000 + 1.800 - 2.000 = 10.800 here.
        EXPECT_EQ(List(d).GetItemText(0, kLibColH), CString(L"11.000"));
        // Looks at the row held in memory as well, since the list alone could hide a change kept
        // there.
        EXPECT_EQ(d.Row(0).fields[kSurveyAntennaHeight], CString(L"1.800"));
        // A failed write has to end its wait cursor too, or it would stay up after the message.
        EXPECT_EQ(CWaitCursor::Depth(), 0);
    });
    const auto shown = boxes.Shown();
    // The delete question, then one failure message for the delete and one for the edit.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text, CString(L"写入测量数据文件错误,修改未保存,请检查!"));
    EXPECT_EQ(shown[2].text, CString(L"写入测量数据文件错误,修改未保存,请检查!"));
    EXPECT_EQ(root.ReadFile("job/moved/job.dat"), original);
}

TEST_F(SurveyPointLibDialogTest, AClickInTheListShowsTheLastSelectedPointInTheEdits) {
    root.WriteFile(kDataFile, Line("P1", "10.000", "10", "1.800") + Line("P2", "11.000", "10", "1.800") +
                                  Line("P3", "12.000", "10", "1.800"));
    RunLibrary([&](CSurveyPointLibDlg &d) {
        auto click = [&] {
            // Selecting rows from code is no click, so the notification is sent by hand. The
            // header can be a local because SendMessage returns only after the dialog has handled
            // it.
            NMHDR header{List(d).GetSafeHwnd(), IDC_LIB_LIST, NM_CLICK};
            d.SendMessage(WM_NOTIFY, IDC_LIB_LIST, reinterpret_cast<LPARAM>(&header));
        };
        // Rows 0 and 2 are P3 and P1; the edits show the one furthest down the list, P1.
        SelectOnly(d, {0, 2});
        click();
        EXPECT_EQ(Text(d, IDC_LIB_NAME), CString(L"P1"));
        EXPECT_EQ(Text(d, IDC_LIB_CODE), CString(L"CODEP1"));
        EXPECT_DOUBLE_EQ(d.m_dH, 10.0);
        SelectOnly(d, {});
        click();
        EXPECT_EQ(Text(d, IDC_LIB_NAME), CString(L"P1")); // nothing selected: the edits stay
    });
}

} // namespace
