// The coordinate management library and the geodetic library on library files written by hand, driven
// through the modal driver: their select modes, editing, finding, importing and what reaches the file.
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "platform/CodePage.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CGeoLibraryDlg.h"
#include "points/ui/CPointFindDlg.h"
#include "points/ui/PointLibraryPick.h"
#include "tests/FileDialogInput.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// Drives two modal point libraries from end to end. A test writes a library file under a temporary
// device root, queues scripts and message box answers, and opens the dialog, whose script runs
// inside DoModal. Once the dialog has closed, the test compares the picked values, the box texts
// in order and the exact bytes of the file. Scripts have to be queued before the call or click
// that opens their dialog, since that call does not return until a script has closed it. Both
// libraries reach the job through one fake host.
const char *const kLibFile = "job/job.lib";
const char *const kGeoFile = "job/job.WGS";

// Plays the job that the dialogs ask for folders, coordinate system and transform. The fixed names
// have to agree with kLibFile, kGeoFile and the import paths in the tests, or a dialog would read
// and write elsewhere than the tests look.
class FakeLibraryHost : public IPointLibraryHost {
public:
    CString JobFolder() const override { return L"\\job\\"; }
    CString IniFileName() const override { return L"job.ini"; }
    CString DataFolder() const override { return L"\\job\\data\\"; }
    // The ellipsoid, the meridian 114 and the 500000 are the values of the cs2cs line in the raw
    // data import test. A change to one of them changes the 2559410.006 and 448787.810 expected
    // there.
    CCoordSysParam CoordSystem() const override {
        CCoordSysParam p;
        p.szdDa = 6378245.0;
        p.szdDf = 298.3;
        p.szdCenter = 114.0;
        p.szlTx = 0;
        p.szlTy = 500000;
        p.szdTk = 1.0;
        return p;
    }
    // Hands out the one member by reference, so a change a dialog makes to the transform lasts
    // through the later runs of the same test.
    CCoordTransform &Transform() override { return transform; }
    // Keeps just the latest code: tests read it inside a script for the open code and after the
    // run to see whether the closed code followed.
    void SetDialogContext(int code) override { context = code; }

    CCoordTransform transform;
    int context = 0;
};

// Holds the fakes and the two runners. googletest builds a new fixture for each test, so files,
// queued answers and the host's context start fresh there, but they carry over between several
// runs inside one test. The picked values are copied into members because the dialog is a local of
// the runner and is gone when it returns.
class PointLibraryDialogTest : public ::testing::Test {
protected:
    // The templates have to be registered before a dialog is opened from them, the file dialog's
    // included, as Import opens it. Making job/data also makes the job folder that the library
    // files go into.
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterPointLibraryDialogs();
        common::RegisterFileDialogTemplates(common::QuarnoFileDialogs());
        root.MakeFolder("job/data");
    }

    // Runs the coordinate library in mode (0: no call); script runs while it is up.
    int RunCoord(int mode, const std::function<void(CCoordLibraryDlg &)> &script) {
        // The cast holds because the driver calls the script for the dialog of this template,
        // which is the one built below. Capturing by reference works since DoModal ends before
        // this method returns.
        driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) { script(static_cast<CCoordLibraryDlg &>(d)); });
        CCoordLibraryDlg dlg(host);
        // Leaving the call out for 0 exercises the mode the dialog starts in by itself, which
        // lists the known points.
        if (mode != 0)
            dlg.SetSelectMode(mode);
        const int result = dlg.DoModal();
        // Copied after a cancelled run too, so a test can check that nothing was picked.
        picked = dlg.m_bPicked;
        pickedName = dlg.m_strName;
        pickedX = dlg.m_strX;
        return result;
    }
    // Works as RunCoord does. With management set, OK closes the dialog without a chosen row.
    // pickedX is not touched here and keeps the value of an earlier coordinate run.
    int RunGeo(bool management, const std::function<void(CGeoLibraryDlg &)> &script) {
        driver.When(IDD_GEO_LIBRARY, [&](CDialog &d) { script(static_cast<CGeoLibraryDlg &>(d)); });
        CGeoLibraryDlg dlg(host);
        dlg.m_bNoPickNeeded = management;
        const int result = dlg.DoModal();
        picked = dlg.m_bPicked;
        pickedName = dlg.m_strName;
        return result;
    }

    // Both libraries give their list the same control id, so this helper and the two below serve
    // either dialog.
    static CListCtrl &List(CDialog &d) { return *static_cast<CListCtrl *>(d.GetDlgItem(IDC_POINT_LIB_LIST)); }
    static std::vector<CString> Column(CDialog &d, int column) {
        std::vector<CString> cells;
        for (int i = 0; i < List(d).GetItemCount(); ++i)
            cells.push_back(List(d).GetItemText(i, column));
        return cells;
    }
    // Sets the state of this row and leaves the clearing of other rows to the caller; the edit and
    // delete test takes its first selection off by hand before it moves on.
    static void Select(CDialog &d, int row) {
        List(d).SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The add or edit dialog of the plane library gets these texts and OK.
    void TypePoint(UINT id, const wchar_t *x, const wchar_t *y, const wchar_t *h) {
        // Captured by value because the script runs after TypePoint has returned. The pointers
        // stay valid as the tests pass string literals.
        driver.When(id, [=](CDialog &d) {
            TypeText(d, IDC_LIBRARY_POINT_X, x);
            TypeText(d, IDC_LIBRARY_POINT_Y, y);
            TypeText(d, IDC_LIBRARY_POINT_H, h);
            Click(d, IDOK);
        });
    }
    // Queues the answer to the file dialog, so it has to come before the click on Import. A path
    // that cannot be reached by taps is reported by the EXPECT before OK is clicked.
    void ChooseFile(const wchar_t *path) {
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &open) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, path));
            Click(open, IDOK);
        });
    }
    // Gives the texts of the whole test so far, in order. Comparing them with a complete vector
    // therefore also shows that no further box came up.
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &b : boxes.Shown())
            texts.push_back(b.text);
        return texts;
    }

    platform::testing::TempDeviceRoot root;
    // The tests here queue an answer for questions; the boxes that merely report a refusal go
    // through without one.
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
    FakeLibraryHost host;
    BOOL picked = FALSE;
    CString pickedName, pickedX;
};

// ---- Coordinate management library -------------------------------------------------------------------

TEST_F(PointLibraryDialogTest, EachSelectModeListsItsKindsAndAnUnchangedOkLeavesTheFileAlone) {
    // One source point (kind 1) and one known point (kind 0). The numbers have one decimal where
    // the dialog writes three, so a rewrite by the unchanged OK would show as 1.000 in the
    // comparison at the end.
    const std::string file = "1,A,1.0,2.0,3.0,C\r\n0,B,4.0,5.0,6.0,D\r\n";
    root.WriteFile(kLibFile, file);
    struct Case {
        int mode;
        std::vector<CString> names;
    } const cases[] = {{0, {L"B"}}, {1, {L"A"}}, {2, {L"A", L"B"}}};
    for (const Case &c : cases) {
        RunCoord(c.mode, [&](CCoordLibraryDlg &d) {
            EXPECT_EQ(Column(d, CCoordLibraryDlg::kColName), c.names) << c.mode;
            EXPECT_EQ(host.context, kContextCoordLibraryOpen);
            Click(d, IDOK); // mode 2 closes; the others refuse without a row
            if (c.mode != 2)
                Click(d, IDCANCEL);
        });
    }
    // The same default mode, now with a row selected, so OK is a real pick. The caller gets the
    // text as the list shows it: 4.0 in the file comes out as 4.000.
    RunCoord(0, [&](CCoordLibraryDlg &d) {
        EXPECT_EQ(List(d).GetItemText(0, CCoordLibraryDlg::kColX), CString(L"4.000"));
        Select(d, 0);
        Click(d, IDOK);
    });
    EXPECT_TRUE(picked);
    EXPECT_EQ(pickedName, CString(L"B"));
    EXPECT_EQ(pickedX, CString(L"4.000"));
    EXPECT_EQ(host.context, kContextCoordLibraryClosed);
    EXPECT_EQ(root.ReadFile(kLibFile), file);
    // Three modes were tried without a row, but mode 2 accepts OK, so there are two refusals and
    // not three.
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"没有选中任何点，退出请按退出按钮",
                                                L"没有选中任何点，退出请按退出按钮"}));
}

// A height left empty is refused as any coordinate is (it would be kept as a 0 the surveyor never typed);
// typed as 0, the point is written as the documented line.
TEST_F(PointLibraryDialogTest,
       AnAddedPointWithAnEmptyHeightIsRefusedAndWithHeightZeroWrittenAsTheDocumentedLine) {
    // Set inside the script and checked after the run. It starts as false, so a script that did
    // not run would fail the test too.
    bool refusedOpen = false;
    driver.When(IDD_LIBRARY_ADD_POINT, [&](CDialog &d) {
        TypeText(d, IDC_LIBRARY_POINT_X, L"10");
        TypeText(d, IDC_LIBRARY_POINT_Y, L"20");
        // The empty text is typed on purpose, so the case does not depend on what the field holds
        // when the dialog opens.
        TypeText(d, IDC_LIBRARY_POINT_H, L"");
        Click(d, IDOK);
        refusedOpen = d.IsWindowVisible() != FALSE;
        TypeText(d, IDC_LIBRARY_POINT_H, L"0");
        Click(d, IDOK);
    });
    RunCoord(0, [&](CCoordLibraryDlg &d) {
        Click(d, IDC_POINT_LIB_ADD);
        // Neither a name nor a code was typed: the row appears as PT with the code 00000000.
        EXPECT_EQ(Column(d, CCoordLibraryDlg::kColName), std::vector<CString>{L"PT"});
        // The list keeps the typed 10 for now; the three decimals of 10.000 appear when the
        // library is written.
        EXPECT_EQ(List(d).GetItemText(0, CCoordLibraryDlg::kColX), CString(L"10"));
        EXPECT_EQ(List(d).GetItemText(0, CCoordLibraryDlg::kColCode), CString(L"00000000"));
        // In this mode OK needs a selected row even when the added point is all there is to save.
        Select(d, 0);
        Click(d, IDOK);
    });
    EXPECT_TRUE(refusedOpen);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"请输入一个数字。"});
    EXPECT_EQ(root.ReadFile(kLibFile), "0,PT,10.000,20.000,0.000,00000000\r\n");
}

// One script takes the add dialog through two refusals, as it stays open after each. The name is
// checked first: with both Q,1 and 12x wrong, the box speaks of the name alone. Mode 2 then
// accepts OK without a row and writes 12 as 12.000.
TEST_F(PointLibraryDialogTest, ATypedCoordinateThatIsNoNumberIsRefusedAndSourcePointsCannotBeAdded) {
    driver.When(IDD_LIBRARY_ADD_POINT, [&](CDialog &d) {
        // A comma would split the row: the name is refused as the storage dialogs refuse it.
        TypeText(d, IDC_LIBRARY_POINT_NAME, L"Q,1");
        TypeText(d, IDC_LIBRARY_POINT_X, L"12x");
        Click(d, IDOK); // refused for the name
        TypeText(d, IDC_LIBRARY_POINT_NAME, L"Q1");
        // Y and H are made valid before the second OK, so 12x is the one entry left to refuse.
        TypeText(d, IDC_LIBRARY_POINT_Y, L"0");
        TypeText(d, IDC_LIBRARY_POINT_H, L"0");
        Click(d, IDOK); // refused for the coordinate
        TypeText(d, IDC_LIBRARY_POINT_X, L"12");
        Click(d, IDOK);
    });
    RunCoord(2, [&](CCoordLibraryDlg &d) {
        Click(d, IDC_POINT_LIB_ADD);
        Click(d, IDOK);
    });
    EXPECT_EQ(BoxTexts(),
              (std::vector<CString>{L"点名不可含有逗号、引号或空格，请重新输入!", L"请输入一个数字。"}));
    EXPECT_EQ(root.ReadFile(kLibFile), "0,Q1,12.000,0.000,0.000,00000000\r\n");

    // The list of source points takes no points typed by hand, so Add ends in a message there.
    RunCoord(1, [&](CCoordLibraryDlg &d) {
        Click(d, IDC_POINT_LIB_ADD);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(boxes.Shown().back().text, CString(L"不能增加原始坐标"));
}

// Makes the same edit twice, first cancelled and then confirmed. The list shows 40 straight after
// the edit, while the file follows only on OK.
TEST_F(PointLibraryDialogTest, EditAndDeleteChangeTheRowsArrayAndCancelWritesNothing) {
    // The whole numbers give a rewrite away: an untouched file still has 1,2,3 where a written one
    // has 1.000,2.000,3.000.
    const std::string file = "1,S,1,2,3,C\r\n2,K,4,5,6,D\r\n0,L,7,8,9,E\r\n";
    root.WriteFile(kLibFile, file);
    TypePoint(IDD_LIBRARY_EDIT_POINT, L"40", L"50", L"60");
    RunCoord(2, [&](CCoordLibraryDlg &d) {
        Select(d, 1);
        Click(d, IDC_POINT_LIB_EDIT);
        EXPECT_EQ(List(d).GetItemText(1, CCoordLibraryDlg::kColX), CString(L"40"));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(root.ReadFile(kLibFile), file);

    // The script queued above went with the first run, so the second opening of the edit dialog
    // needs its own.
    TypePoint(IDD_LIBRARY_EDIT_POINT, L"40", L"50", L"60");
    RunCoord(2, [&](CCoordLibraryDlg &d) {
        Select(d, 1);
        Click(d, IDC_POINT_LIB_EDIT);
        // Row 1 has to be deselected, so that L in row 2 is the one target when Delete is clicked.
        List(d).SetItemState(1, 0, LVIS_SELECTED);
        Select(d, 2);
        // Queued before the click because the question comes up inside it.
        boxes.Answer(IDYES);
        Click(d, IDC_POINT_LIB_DELETE);
        EXPECT_EQ(Column(d, CCoordLibraryDlg::kColName), (std::vector<CString>{L"S", L"K"}));
        Click(d, IDOK);
    });
    // The edited known point of kind 2 is written back with kind 0.
    EXPECT_EQ(root.ReadFile(kLibFile), "1,S,1.000,2.000,3.000,C\r\n0,K,40.000,50.000,60.000,D\r\n");
    EXPECT_EQ(boxes.Shown().back().text, CString(L"目标已选中，是否确认删除?"));
}

// Clear empties the rows in memory and leaves the file to OK. In the default mode OK then finds no
// row to pick and is refused, so Cancel is the way out and both points survive. Mode 2 needs no
// row, so its OK writes the emptied library.
TEST_F(PointLibraryDialogTest, ClearingInModeTwoEmptiesTheFileButInTheDefaultModeOnlyCancelCloses) {
    root.WriteFile(kLibFile, "1,A,1,2,3,C\r\n0,B,4,5,6,D\r\n");
    RunCoord(0, [&](CCoordLibraryDlg &d) {
        boxes.Answer(IDYES);
        Click(d, IDC_POINT_LIB_CLEAR);
        Click(d, IDOK); // nothing to select: refused
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(root.ReadFile(kLibFile), "1,A,1,2,3,C\r\n0,B,4,5,6,D\r\n");
    RunCoord(2, [&](CCoordLibraryDlg &d) {
        boxes.Answer(IDYES);
        Click(d, IDC_POINT_LIB_CLEAR);
        Click(d, IDOK);
    });
    EXPECT_EQ(root.ReadFile(kLibFile), "");
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"确实要清除所有数据吗?", L"没有选中任何点，退出请按退出按钮",
                                                L"确实要清除所有数据吗?"}));
}

TEST_F(PointLibraryDialogTest, ImportingALibraryListsTheKnownRowAndWritesBothAtTheNextOk) {
    // Three lines for three outcomes: kind 0 is taken as a known point, kind 7 as a source point,
    // and the last line does not parse and is reported by its number, 3.
    root.WriteFile("job/data/other.lib", "0,KN,1,2,3,C\r\n7,SRC,4,5,6,D\r\nbroken line\r\n");
    ChooseFile(L"\\job\\data\\other.lib");
    RunCoord(0, [&](CCoordLibraryDlg &d) {
        boxes.Answer(IDOK);
        Click(d, IDC_POINT_LIB_IMPORT);
        // SRC has been read as well, but the default mode does not list source points; the file
        // below shows it.
        EXPECT_EQ(Column(d, CCoordLibraryDlg::kColName), std::vector<CString>{L"KN"});
        EXPECT_EQ(d.m_nImportKind, 3);
        Select(d, 0);
        Click(d, IDOK);
    });
    // Source points are written before known ones whatever their order in the imported file, and
    // SRC gets kind 1 in place of its 7.
    EXPECT_EQ(root.ReadFile(kLibFile), "1,SRC,4.000,5.000,6.000,D\r\n0,KN,1.000,2.000,3.000,C\r\n");
    EXPECT_EQ(BoxTexts(),
              (std::vector<CString>{L"确定将文件中的数据加入坐标管理库吗?", L"文件第3行格式错误,未读入!"}));
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L"打开数据文件"));
}

TEST_F(PointLibraryDialogTest, ImportingRawDataAddsProjectedSourcePointsAfterTheSourceRows) {
    // One row of each kind, so the place of the imported point shows that it goes behind the last
    // source row and before the first known one.
    root.WriteFile(kLibFile, "1,S0,1,2,3,C\r\n0,K0,4,5,6,D\r\n");
    // The angles are packed degrees, minutes and seconds: 23.07591234 means 23 degrees 07 minutes
    // 59.1234 seconds, and 113.30000000 is 113 degrees 30 minutes. That is half a degree west of
    // the meridian 114, so the projected Y falls below 500000.
    root.WriteFile("job/data/job.RTK", "Rem header\r\nA1,23.07591234,113.30000000,50.000,CODE,1.500,10\r\n");
    ChooseFile(L"\\job\\data\\job.RTK");
    RunCoord(2, [&](CCoordLibraryDlg &d) {
        boxes.Answer(IDOK);
        Click(d, IDC_POINT_LIB_IMPORT);
        EXPECT_EQ(Column(d, CCoordLibraryDlg::kColName), (std::vector<CString>{L"S0", L"A1", L"K0"}));
        // cs2cs +proj=tmerc +a=6378245 +rf=298.3 +lon_0=114 +k=1 +x_0=500000: 2559410.0058 448787.8104.
        EXPECT_EQ(List(d).GetItemText(1, CCoordLibraryDlg::kColX), CString(L"2559410.006"));
        EXPECT_EQ(List(d).GetItemText(1, CCoordLibraryDlg::kColY), CString(L"448787.810"));
        // The raw height 50.000 less the antenna height 1.500 of the same line.
        EXPECT_EQ(List(d).GetItemText(1, CCoordLibraryDlg::kColH), CString(L"48.500"));
        Click(d, IDOK);
    });
    EXPECT_EQ(root.ReadFile(kLibFile),
              "1,S0,1.000,2.000,3.000,C\r\n1,A1,2559410.006,448787.810,48.500,CODE\r\n"
              "0,K0,4.000,5.000,6.000,D\r\n");
}

TEST_F(PointLibraryDialogTest, FindOrdersMatchesByWhereTheTextStartsAndSelectsTheChosenRow) {
    // The search for pt ignores case. PT2 has it at the start, APT1 and XPT one character in, and
    // B not at all, which gives three matches with PT2 first. APT1 and XPT tie and keep their
    // order in the library.
    root.WriteFile(kLibFile, "0,APT1,1,2,3,C\r\n0,PT2,4,5,6,D\r\n0,XPT,7,8,9,E\r\n0,B,1,1,1,F\r\n");
    driver.When(IDD_LIBRARY_FIND, [&](CDialog &f) {
        auto &find = static_cast<CPointFindDlg &>(f);
        // Nothing is selected in the library yet, so the find dialog starts on its first row,
        // APT1, and shows that X with four decimals.
        EXPECT_EQ(find.m_nChosenRow, 0);
        CString x;
        f.GetDlgItemText(IDC_FIND_X, x);
        EXPECT_EQ(x, CString(L"1.0000"));
        TypeText(f, IDC_FIND_TEXT, L"pt");
        Click(f, IDC_FIND_SEARCH);
        auto *names = static_cast<CListBox *>(f.GetDlgItem(IDC_FIND_LIST));
        ASSERT_EQ(names->GetCount(), 3);
        CString first;
        names->GetText(0, first);
        EXPECT_EQ(first, CString(L"PT2"));
        // The chosen row counts in the library and not among the matches: PT2 is match 0 but
        // library row 1.
        EXPECT_EQ(find.m_nChosenRow, 1);
        platform::testing::ChooseItem(f, IDC_FIND_LIST, 2);
        EXPECT_EQ(find.m_nChosenRow, 2); // XPT
        Click(f, IDOK);
    });
    RunCoord(0, [&](CCoordLibraryDlg &d) {
        Click(d, IDC_POINT_LIB_FIND);
        // OK in the find dialog turns its choice into the selection of the library's list.
        EXPECT_EQ(List(d).GetNextItem(-1, LVNI_SELECTED), 2);
        Click(d, IDCANCEL);
    });
    // A search without matches chooses nothing.
    driver.When(IDD_LIBRARY_FIND, [&](CDialog &f) {
        TypeText(f, IDC_FIND_TEXT, L"zz");
        Click(f, IDC_FIND_SEARCH);
        // The row chosen on opening is dropped when nothing matches, so the library's list stays
        // without a selection after OK.
        EXPECT_EQ(static_cast<CPointFindDlg &>(f).m_nChosenRow, -1);
        Click(f, IDOK);
    });
    RunCoord(0, [&](CCoordLibraryDlg &d) {
        Click(d, IDC_POINT_LIB_FIND);
        EXPECT_EQ(List(d).GetNextItem(-1, LVNI_SELECTED), -1);
        Click(d, IDCANCEL);
    });
}

TEST_F(PointLibraryDialogTest, AFailedWriteIsReportedAndTheDialogStaysWithItsRows) {
    root.MakeFolder(kLibFile); // a folder where the file should be: it cannot be written
    TypePoint(IDD_LIBRARY_ADD_POINT, L"1", L"2", L"3");
    RunCoord(2, [&](CCoordLibraryDlg &d) {
        Click(d, IDC_POINT_LIB_ADD);
        // Selected so that the missing pick below cannot be put down to a missing row.
        Select(d, 0);
        Click(d, IDOK);
        EXPECT_EQ(List(d).GetItemCount(), 1);
        EXPECT_FALSE(d.m_bPicked);
        Click(d, IDCANCEL);
    });
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, CString(L"保存坐标库文件错误,修改未保存,请检查!"));
    EXPECT_FALSE(picked);
    // The failed OK did not report the closed code, nor did the Cancel after it.
    EXPECT_EQ(host.context, kContextCoordLibraryOpen);
}

TEST_F(PointLibraryDialogTest, LinesThatDoNotParseAreReportedOnOpeningAndKeptInTheFile) {
    root.WriteFile(kLibFile, "0,A,1,2,3,C\r\n0,B,x,2,3,C\r\n");
    TypePoint(IDD_LIBRARY_ADD_POINT, L"1", L"2", L"3");
    RunCoord(2, [&](CCoordLibraryDlg &d) {
        EXPECT_EQ(Column(d, CCoordLibraryDlg::kColName), std::vector<CString>{L"A"});
        Click(d, IDC_POINT_LIB_ADD);
        Click(d, IDOK);
    });
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"文件第2行格式错误,未读入!"});
    // The rows the dialog knows are written first, the added PT among them. The line it could not
    // read follows them unchanged, so a rewrite does not lose it.
    EXPECT_EQ(root.ReadFile(kLibFile), "0,A,1.000,2.000,3.000,C\r\n0,PT,1.000,2.000,3.000,00000000\r\n"
                                       "0,B,x,2,3,C\r\n");
}

// ---- Geodetic library --------------------------------------------------------------------------------

TEST_F(PointLibraryDialogTest, GeoRowsStayTextsAndAreWrittenWithTheTrailingComma) {
    // One line ends in a comma and the other does not, yet both are written with one. 22.5 and
    // 114.0 keep their digits, as this library holds texts and does not format them as numbers.
    // The file is in GBK, hence the conversion here and in the comparison.
    root.WriteFile(kGeoFile,
                   platform::ToGbk(L"基站,23.07591234,113.30000000,35.5,界桩,\r\nCONV,22.5,114.0,0.0,X\r\n"));
    driver.When(IDD_GEO_ADD_POINT, [&](CDialog &a) {
        // Unlike the plane library, this one accepts a comma in a name; it is written as the
        // full-width comma, which does not split the row.
        TypeText(a, IDC_GEO_POINT_NAME, L"N,1");
        TypeText(a, IDC_GEO_POINT_LATITUDE, L"north");
        Click(a, IDOK); // refused
        TypeText(a, IDC_GEO_POINT_LATITUDE, L"22.30155");
        TypeText(a, IDC_GEO_POINT_LONGITUDE, L"114.010225");
        TypeText(a, IDC_GEO_POINT_HEIGHT, L"12.5");
        Click(a, IDOK);
    });
    RunGeo(false, [&](CGeoLibraryDlg &d) {
        EXPECT_EQ(Column(d, 0), (std::vector<CString>{L"基站", L"CONV"}));
        Click(d, IDC_POINT_LIB_ADD);
        Select(d, 0);
        Click(d, IDOK);
    });
    EXPECT_TRUE(picked);
    EXPECT_EQ(pickedName, CString(L"基站"));
    EXPECT_EQ(root.ReadFile(kGeoFile), platform::ToGbk(L"基站,23.07591234,113.30000000,35.5,界桩,\r\n"
                                                       L"CONV,22.5,114.0,0.0,X,\r\n"
                                                       L"N，1,22.30155,114.010225,12.5,,\r\n"));
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"请输入一个数字。"});
}

TEST_F(PointLibraryDialogTest, GeoPickerRefusesOkWithoutARowAndCancelAsksToSaveAfterAClearAnsweredNo) {
    root.WriteFile(kGeoFile, "A,23,113,1,C,\r\n");
    // Clear answered with No removes nothing, but it still counts as a change, so Cancel asks
    // about saving. The second No leaves the file as it was.
    RunGeo(false, [&](CGeoLibraryDlg &d) {
        Click(d, IDOK); // refused
        boxes.Answer(IDNO);
        Click(d, IDC_POINT_LIB_CLEAR);
        boxes.Answer(IDNO);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{L"没有选中任何点，退出请按退出按钮", L"确实要清除所有数据吗?",
                                                L"坐标已修改，是否保存?"}));
    EXPECT_EQ(root.ReadFile(kGeoFile), "A,23,113,1,C,\r\n");
    // The management caller's OK closes without a row.
    EXPECT_EQ(RunGeo(true, [&](CGeoLibraryDlg &d) { Click(d, IDOK); }), IDOK);
    EXPECT_FALSE(picked);
}

TEST_F(PointLibraryDialogTest, GeoOpenOverwritesWithTheRawPointsLessTheirAntennaHeights) {
    root.WriteFile(kGeoFile, "OLD,23,113,1,C,\r\n");
    root.WriteFile("job/data/job.RTK", "Rem header\r\nA1,23.07591234,113.30000000,50.000,CODE,1.500,10\r\n");
    ChooseFile(L"\\job\\data\\job.RTK");
    // The file dialog, this choice of mode and the question all come up within the one click on
    // Import, so their answers have to be ready before it.
    driver.When(IDD_FILE_OPEN_MODE, [](CDialog &m) { Click(m, IDC_OPEN_MODE_OVERWRITE); });
    RunGeo(true, [&](CGeoLibraryDlg &d) {
        boxes.Answer(IDOK);
        Click(d, IDC_POINT_LIB_IMPORT);
        Click(d, IDOK);
    });
    // OLD is gone because the rows were replaced, not added to. The angles are copied as texts
    // without a projection, and the height is 50.000 less 1.500.
    EXPECT_EQ(root.ReadFile(kGeoFile), "A1,23.07591234,113.30000000,48.500,CODE,\r\n");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{L"确实要覆盖吗?"});
}

// The find dialog opens on the first row and shows its latitude with ten decimals. A search
// without matches leaves that choice standing, where the plane library's find drops it, so OK in
// the library picks A although no test line selects a row.
TEST_F(PointLibraryDialogTest, GeoFindWithoutMatchesKeepsTheRowChosenBefore) {
    root.WriteFile(kGeoFile, "A,23,113,1,C,\r\nB,22,114,2,D,\r\n");
    driver.When(IDD_GEO_FIND, [&](CDialog &f) {
        CString b;
        f.GetDlgItemText(IDC_FIND_X, b);
        EXPECT_EQ(b, CString(L"23.0000000000"));
        TypeText(f, IDC_FIND_TEXT, L"zz");
        Click(f, IDC_FIND_SEARCH);
        Click(f, IDOK);
    });
    RunGeo(false, [&](CGeoLibraryDlg &d) {
        Click(d, IDC_POINT_LIB_FIND);
        Click(d, IDOK);
    });
    EXPECT_TRUE(picked);
    EXPECT_EQ(pickedName, CString(L"A"));
}

// The helper builds and runs the dialog itself, so the scripts are queued on the driver directly
// and not through RunCoord. It hands over the texts as the list shows them, 3 as 3.000, and
// returns false after Cancel.
TEST_F(PointLibraryDialogTest, PickHelpersGiveTheChosenTexts) {
    root.WriteFile(kLibFile, "1,S,1,2,3,C\r\n0,K,4,5,6,D\r\n");
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        EXPECT_EQ(Column(d, 0), std::vector<CString>{L"S"});
        Select(d, 0);
        Click(d, IDOK);
    });
    LibraryPickTexts pick;
    ASSERT_TRUE(PickFromCoordLibrary(host, nullptr, 1, pick));
    EXPECT_EQ(pick.name, CString(L"S"));
    EXPECT_EQ(pick.height, CString(L"3.000"));
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) { Click(d, IDCANCEL); });
    EXPECT_FALSE(PickFromCoordLibrary(host, nullptr, 0, pick));
}

} // namespace
