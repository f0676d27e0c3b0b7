// Korvel's geodetic library in the running program: opened from 工具 → 7经纬度库 by the menu's key, rows
// added, edited, deleted and taken over from a record file, the library file on disk as a surveyor
// expects; and every geodetic pick of Korvel answered by this library.
#include "KorvelProgramTest.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CommonResource.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/PointLibraryPick.h"
#include "tests/FileDialogInput.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <QKeySequence>

namespace {
namespace geo_library_program_test {

using korvel_test::KorvelProgram;
using platform::testing::Click;
using platform::testing::TypeText;

constexpr const char *kLibrary = "SystemCF/Jobs/vemla/vemla.WGS";

// Whether the dialog lies whole on the program's 320 x 240 screen (the main window's).
bool OnTheScreen(CWnd &dlg) {
    CRect r, screen;
    dlg.GetWindowRect(&r);
    AfxGetMainWnd()->GetWindowRect(&screen);
    return !r.IsRectEmpty() && r.left >= screen.left && r.top >= screen.top && r.right <= screen.right &&
           r.bottom <= screen.bottom;
}

// Opens 工具 → 7经纬度库 as the keypad does: the menu, down to the item, Enter.
void OpenFromToolsMenu(CMainFrame &frame) {
    ASSERT_TRUE(platform::testing::OpenBarMenu(frame, L"工具&T"));
    for (int i = 0; i < 12 && platform::testing::ActiveMenuItem().Find(L"经纬度库") < 0; ++i)
        platform::testing::PressMenuKey(Qt::Key_Down);
    ASSERT_GE(platform::testing::ActiveMenuItem().Find(L"经纬度库"), 0);
    EXPECT_TRUE(platform::testing::PressMenuKey(Qt::Key_Return));
}

TEST_F(KorvelProgram, TheGeodeticLibraryFromTheToolsMenuWritesWhatTheSurveyorChanged) {
    // A row written by the library, an empty line, a line of the conversion tool (no last comma) and a
    // last line without its line feed.
    m_root.WriteFile(kLibrary, platform::ToGbk(L"基站,51.0300000000,-114.0500000000,1050.123,界桩,\r\n\r\n"
                                               L"B2,51.1,-114.1,1000,X\r\n"
                                               L"Tail,51.2,-114.2,900,Y"));
    // The job's record file: remarks, then name, latitude, longitude, height, code, antenna height, ...
    m_root.WriteFile("SystemCF/Jobs/vemla/data/vemla.blh",
                     "Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n"
                     "Rem BaseStation  51.00000000 -114.00000000 1000.000\r\n"
                     "R1,51.0412345678,-114.0612345678,1080.500,stk,1.800,1,0,\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/data/notes.txt", "x");

    platform::testing::ModalDriver driver;
    bool shown = false;
    driver.When(IDD_KORVEL_GEO_LIBRARY, [&](CDialog &d) {
        shown = true;
        auto *dlg = dynamic_cast<CKorvelGeoLibraryDlg *>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(OnTheScreen(*dlg));
        CListCtrl &list = dlg->m_list;
        ASSERT_EQ(list.GetColumnCount(), 5);
        const int widths[] = {80, 110, 110, 70, 70};
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(list.GetColumnWidth(column), widths[column]);
        // Nothing after the empty line is lost, and the last line is read.
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetItemText(2, 0), CString(L"Tail"));

        driver.When(IDD_KORVEL_GEO_ADD_POINT, [](CDialog &add) {
            EXPECT_TRUE(OnTheScreen(add));
            TypeText(add, IDC_GEOLIB_POINT_NAME, L"N1");
            TypeText(add, IDC_GEOLIB_POINT_LATITUDE, L"51.0");
            TypeText(add, IDC_GEOLIB_POINT_LONGITUDE, L"-114.0");
            TypeText(add, IDC_GEOLIB_POINT_HEIGHT, L"1100.5");
            TypeText(add, IDC_GEOLIB_POINT_CODE, L"桩");
            Click(add, IDOK);
        });
        Click(*dlg, IDC_GEOLIB_ADD);

        ASSERT_TRUE(platform::testing::ChooseItem(*dlg, IDC_GEOLIB_LIST, 1));
        driver.When(IDD_KORVEL_GEO_EDIT_POINT, [](CDialog &edit) {
            CString name;
            edit.GetDlgItemText(IDC_GEOLIB_POINT_NAME, name);
            EXPECT_EQ(name, CString(L"B2"));
            TypeText(edit, IDC_GEOLIB_POINT_HEIGHT, L"1001.25");
            Click(edit, IDOK);
        });
        Click(*dlg, IDC_GEOLIB_EDIT);

        ASSERT_TRUE(platform::testing::ChooseItem(*dlg, IDC_GEOLIB_LIST, 0));
        m_boxes->Answer(IDYES);
        Click(*dlg, IDC_GEOLIB_DELETE);
        ASSERT_EQ(list.GetItemCount(), 3);

        // 打开: the record file from the job's data folder, appended.
        driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
            EXPECT_FALSE(
                file_dialog_input::ChooseFileByTaps(open, L"\\SystemCF\\Jobs\\vemla\\data\\notes.txt"));
            EXPECT_TRUE(
                file_dialog_input::ChooseFileByTaps(open, L"\\SystemCF\\Jobs\\vemla\\data\\vemla.blh"));
            Click(open, IDOK);
        });
        driver.When(IDD_KORVEL_FILE_OPEN_MODE, [](CDialog &mode) {
            EXPECT_TRUE(OnTheScreen(mode));
            Click(mode, IDC_KORVEL_OPEN_MODE_APPEND);
        });
        m_boxes->Answer(IDOK);
        Click(*dlg, IDC_GEOLIB_OPEN);
        ASSERT_EQ(list.GetItemCount(), 4);
        EXPECT_EQ(list.GetItemText(3, 3), CString(L"1078.700"));

        // Cancel with changes asks, and Yes writes.
        m_boxes->Answer(IDYES);
        Click(*dlg, IDCANCEL);
    });
    OpenFromToolsMenu(*m_frame);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());

    const auto boxes = m_boxes->Shown();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, CString(L"确实要删除该项吗?"));
    EXPECT_EQ(boxes[1].text, CString(L"确实要追加吗?"));
    EXPECT_EQ(boxes[1].caption, CString(L"打开数据文件"));
    EXPECT_EQ(boxes[2].text, CString(L"保存修改过的坐标库吗?"));
    EXPECT_EQ(m_root.ReadFile(kLibrary),
              platform::ToGbk(L"B2,51.1,-114.1,1001.25,X,\r\n"
                              L"Tail,51.2,-114.2,900,Y,\r\n"
                              L"N1,51.0,-114.0,1100.5,桩,\r\n"
                              L"R1,51.0412345678,-114.0612345678,1078.700,stk,\r\n"));
}

// A library line whose packed latitude or longitude (d.mmss) holds minutes or seconds beyond 60 is
// named and left out of the list, as the library's add and edit dialogs refuse such an angle: a pick would
// carry it into the next degree or minute, and the control point with it.
TEST_F(KorvelProgram, ALibraryLineBeyondSixtyMinutesOrSecondsIsNamedAndLeftOut) {
    m_root.WriteFile(kLibrary, "G1,51.0300000000,-114.0500000000,1050.1,a,\r\n"
                               "G2,51.6300000000,-114.0500000000,1050.1,a,\r\n"
                               "G3,51.0300000000,-114.0575000000,1050.1,a,\r\n"
                               "G4,-51.0300000000,114.0500000000,1050.1,a,\r\n");
    std::vector<CString> names;
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_GEO_LIBRARY, [&](CDialog &d) {
        CListCtrl &list = dynamic_cast<CKorvelGeoLibraryDlg &>(d).m_list;
        for (int i = 0; i < list.GetItemCount(); ++i)
            names.push_back(list.GetItemText(i, 0));
        EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
    });
    OpenFromToolsMenu(*m_frame);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(names, (std::vector<CString>{L"G1", L"G4"}));
    const auto boxes = m_boxes->Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"文件第2、3行格式错误,未读入!"));
}

TEST_F(KorvelProgram, EveryGeodeticPickOfKorvelIsItsOwnGeodeticLibrary) {
    m_root.WriteFile(kLibrary, "A,51.03,-114.05,1050.1,C1,\r\nB,51.04,-114.06,1051.2,C2,\r\n");
    platform::testing::ModalDriver driver;
    driver.When(IDD_KORVEL_GEO_LIBRARY, [&](CDialog &d) {
        auto *dlg = dynamic_cast<CKorvelGeoLibraryDlg *>(&d);
        ASSERT_NE(dlg, nullptr);
        Click(*dlg, IDOK); // no row chosen: refused
        // The find dialog with Korvel's labels chooses the row.
        driver.When(IDD_KORVEL_GEO_FIND, [](CDialog &find) {
            EXPECT_TRUE(OnTheScreen(find));
            TypeText(find, IDC_FIND_TEXT, L"B");
            Click(find, IDC_FIND_SEARCH);
            CString latitude;
            find.GetDlgItemText(IDC_FIND_X, latitude);
            EXPECT_EQ(latitude, CString(L"51.0400000000"));
            Click(find, IDOK);
        });
        Click(*dlg, IDC_GEOLIB_FIND);
        Click(*dlg, IDOK);
    });
    FramePointLibraryHost host(*m_frame);
    LibraryPickTexts pick;
    ASSERT_TRUE(PickFromGeoLibrary(host, m_frame, pick));
    EXPECT_EQ(pick.name, CString(L"B"));
    EXPECT_EQ(pick.first, CString(L"51.04"));
    EXPECT_EQ(pick.second, CString(L"-114.06"));
    EXPECT_EQ(pick.height, CString(L"1051.2"));
    // The parameter tools' host picks through the same library; its Cancel takes nothing.
    bool cancelled = false;
    driver.When(IDD_KORVEL_GEO_LIBRARY, [&](CDialog &d) {
        cancelled = dynamic_cast<CKorvelGeoLibraryDlg *>(&d) != nullptr;
        Click(d, IDCANCEL);
    });
    FrameSolveHost solveHost(*m_frame);
    LibraryPointPick point;
    EXPECT_FALSE(solveHost.PickLibraryPoint(PointLibrary::Geodetic, m_frame, point));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(driver.LeftOpen().empty());
    const auto boxes = m_boxes->Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"没有选中任何点，退出请按退出按钮"));
    // Nothing changed: the file stays as it was.
    EXPECT_EQ(m_root.ReadFile(kLibrary), "A,51.03,-114.05,1050.1,C1,\r\nB,51.04,-114.06,1051.2,C2,\r\n");
}

} // namespace geo_library_program_test
} // namespace
