// The job's point libraries in the running program: kept from the menu, and picked from by the dialogs
// whose pick buttons wait for them; what the surveyor checks is the library file on the device root.
#include "QuarnoProgramTest.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CGeoLibraryDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CNaviTargetDlg.h"
#include "tests/FileDialogInput.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

const char *const kJobLibrary = "Program Files/Quarno/Project/ngraph/ngraph.lib";
const char *const kJobGeoLibrary = "Program Files/Quarno/Project/ngraph/ngraph.WGS";

class PointLibraryProgram : public quarno_test::QuarnoProgram {
protected:
    CListCtrl &List(CDialog &d) { return *static_cast<CListCtrl *>(d.GetDlgItem(IDC_POINT_LIB_LIST)); }
    void Choose(UINT command) {
        EXPECT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(command)) << command;
        EXPECT_TRUE(ChooseFromMenu(command)) << command;
    }
    // "坐标管理库" from the menu: the data folder's file imported, the dialog closed with OK.
    void ImportIntoTheLibrary(const wchar_t *dataFile) {
        boxes.Answer(IDOK);
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &open) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(
                open, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\data\\") + dataFile));
            Click(open, IDOK);
        });
        driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
            Click(d, IDC_POINT_LIB_IMPORT);
            Click(d, IDOK);
        });
        Choose(ID_COORD_LIBRARY);
    }
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

TEST_F(PointLibraryProgram, TheMenusLibraryKeepsTypedPointsInTheJobsFileAcrossARestart) {
    driver.When(IDD_LIBRARY_ADD_POINT, [](CDialog &a) {
        TypeText(a, IDC_LIBRARY_POINT_NAME, L"控制点1");
        TypeText(a, IDC_LIBRARY_POINT_X, L"2563100.5");
        TypeText(a, IDC_LIBRARY_POINT_Y, L"438200.25");
        TypeText(a, IDC_LIBRARY_POINT_H, L"35");
        Click(a, IDOK);
    });
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        EXPECT_EQ(m_doc->m_nDialogContext, kContextCoordLibraryOpen);
        Click(d, IDC_POINT_LIB_ADD);
        Click(d, IDOK); // management: closes without a chosen row
    });
    Choose(ID_COORD_LIBRARY);
    EXPECT_EQ(m_root.ReadFile(kJobLibrary),
              platform::ToGbk(L"0,控制点1,2563100.500,438200.250,35.000,00000000\r\n"));
    EXPECT_EQ(m_doc->m_nDialogContext, kContextCoordLibraryClosed);

    Quit();
    Start();
    int rows = -1;
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        rows = List(d).GetItemCount();
        Click(d, IDCANCEL);
    });
    Choose(ID_COORD_LIBRARY);
    EXPECT_EQ(rows, 1);
}

// 增加 takes a name as the storage dialogs do: none, or one with a blank or comma, is refused where it is
// typed and the dialog stays open; the name typed again is stored.
TEST_F(PointLibraryProgram, APointIsAddedOnlyUnderANameTheStorageDialogsTake) {
    const struct {
        const wchar_t *name, *message;
    } refused[] = {{L"", L"点名不可为空"},
                   {L"  ", L"点名不可为空"},
                   {L"K 1", L"点名不可含有逗号、引号或空格，请重新输入!"},
                   {L"K,1", L"点名不可含有逗号、引号或空格，请重新输入!"}};
    driver.When(IDD_LIBRARY_ADD_POINT, [&](CDialog &a) {
        TypeText(a, IDC_LIBRARY_POINT_X, L"100");
        TypeText(a, IDC_LIBRARY_POINT_Y, L"0");
        TypeText(a, IDC_LIBRARY_POINT_H, L"0");
        for (const auto &r : refused) {
            TypeText(a, IDC_LIBRARY_POINT_NAME, r.name);
            Click(a, IDOK);
            EXPECT_TRUE(a.GetSafeHwnd() && a.IsWindowVisible()) << "closed on a refused name";
        }
        TypeText(a, IDC_LIBRARY_POINT_NAME, L"K1");
        Click(a, IDOK);
    });
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        Click(d, IDC_POINT_LIB_ADD);
        Click(d, IDOK);
    });
    Choose(ID_COORD_LIBRARY);
    std::vector<CString> shown;
    for (const auto &box : boxes.Shown())
        shown.push_back(box.text);
    std::vector<CString> expected;
    for (const auto &r : refused)
        expected.push_back(r.message);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(m_root.ReadFile(kJobLibrary), "0,K1,100.000,0.000,0.000,00000000\r\n");
}

// A name or code longer than a line of the library keeps is refused where it is typed, naming the
// characters (of two bytes) it may have, in 增加 and in 编辑: the dialog stays open with the text, and the
// file is left as it was. A text of as many bytes as the line keeps is stored whole.
TEST_F(PointLibraryProgram, ANameOrCodeTheLibrarysLineCannotKeepIsRefusedWhereItIsTyped) {
    const std::string before = "0,K1,100.000,0.000,0.000,c1\r\n";
    const CString tooLong(std::wstring(65, L'a').c_str());
    const CString fits(std::wstring(64, L'b').c_str());
    const struct {
        const char *name;
        UINT dialog;
        int button, field;
        std::string stored;
    } kCases[] = {
        {"add, name", IDD_LIBRARY_ADD_POINT, IDC_POINT_LIB_ADD, IDC_LIBRARY_POINT_NAME,
         before + "0," + std::string(64, 'b') + ",0.000,0.000,0.000,00000000\r\n"},
        {"add, code", IDD_LIBRARY_ADD_POINT, IDC_POINT_LIB_ADD, IDC_LIBRARY_POINT_CODE,
         before + "0,p1,0.000,0.000,0.000," + std::string(64, 'b') + "\r\n"},
        {"edit, name", IDD_LIBRARY_EDIT_POINT, IDC_POINT_LIB_EDIT, IDC_LIBRARY_POINT_NAME,
         "0," + std::string(64, 'b') + ",100.000,0.000,0.000,c1\r\n"},
        {"edit, code", IDD_LIBRARY_EDIT_POINT, IDC_POINT_LIB_EDIT, IDC_LIBRARY_POINT_CODE,
         "0,K1,100.000,0.000,0.000," + std::string(64, 'b') + "\r\n"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        for (const bool keep : {false, true}) {
            m_root.WriteFile(kJobLibrary, before);
            boxes.Clear();
            bool refusedOpen = false;
            CString kept;
            driver.When(c.dialog, [&](CDialog &a) {
                if (c.dialog == IDD_LIBRARY_ADD_POINT && c.field == IDC_LIBRARY_POINT_CODE)
                    EXPECT_TRUE(hand::TypeIntoControl(a, IDC_LIBRARY_POINT_NAME, L"p1"));
                if (c.dialog == IDD_LIBRARY_ADD_POINT) // a coordinate left empty is refused
                    for (const int id : {IDC_LIBRARY_POINT_X, IDC_LIBRARY_POINT_Y, IDC_LIBRARY_POINT_H})
                        EXPECT_TRUE(hand::TypeIntoControl(a, id, L"0"));
                EXPECT_TRUE(hand::TypeIntoControl(a, c.field, keep ? fits : tooLong));
                EXPECT_TRUE(hand::TapControl(a, IDOK));
                if (keep)
                    return;
                refusedOpen = a.GetSafeHwnd() && a.IsWindowVisible();
                a.GetDlgItemText(c.field, kept);
                EXPECT_TRUE(hand::TapControl(a, IDCANCEL));
            });
            driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
                if (c.dialog == IDD_LIBRARY_EDIT_POINT)
                    EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_POINT_LIB_LIST, 0));
                EXPECT_TRUE(hand::TapControl(d, c.button));
                EXPECT_TRUE(hand::TapControl(d, IDOK));
            });
            Choose(ID_COORD_LIBRARY);
            if (keep) {
                EXPECT_TRUE(boxes.Shown().empty());
                EXPECT_EQ(m_root.ReadFile(kJobLibrary), c.stored);
                continue;
            }
            EXPECT_TRUE(refusedOpen);
            EXPECT_EQ(kept, tooLong);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, CString(L"请输入不超过 32 个字符。"));
            EXPECT_EQ(m_root.ReadFile(kJobLibrary), before);
        }
    }
}

// A survey data file from elsewhere imported into the library: the names lose their blanks and quotes as
// typed names may not hold them, the codes their quotes; the surveyor is told, and the library file keeps
// the turned texts.
TEST_F(PointLibraryProgram, ImportedNamesAndCodesAreTurnedWhereTheyComeIn) {
    m_root.WriteFile("Program Files/Quarno/Project/ngraph/data/odd.dat",
                     platform::ToGbk(L"A 1,2563100.5,438200.25,35,房 角\r\n\"T2,2563110,438210,36,\"c\r\n"
                                     L"界址点,2563120,438220,37,界\r\n"));
    boxes.Answer(IDOK);
    driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
        EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(
            open, L"\\Program Files\\Quarno\\Project\\ngraph\\data\\odd.dat"));
        Click(open, IDOK);
    });
    std::vector<std::pair<CString, CString>> rows;
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        Click(d, IDC_POINT_LIB_IMPORT);
        for (int i = 0; i < List(d).GetItemCount(); ++i)
            rows.emplace_back(List(d).GetItemText(i, CCoordLibraryDlg::kColName),
                              List(d).GetItemText(i, CCoordLibraryDlg::kColCode));
        Click(d, IDOK);
    });
    Choose(ID_COORD_LIBRARY);
    EXPECT_EQ(rows, (std::vector<std::pair<CString, CString>>{
                        {L"A_1", L"房 角"}, {L"＂T2", L"＂c"}, {L"界址点", L"界"}}));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text,
              CString(L"有3个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!"));
    EXPECT_EQ(m_root.ReadFile(kJobLibrary),
              platform::ToGbk(L"0,A_1,2563100.500,438200.250,35.000,房 角\r\n0,＂T2,2563110.000,438210.000,"
                              L"36.000,＂c\r\n0,界址点,2563120.000,438220.000,37.000,界\r\n"));
}

// A raw data file imported into the coordinate library: a line whose latitude lies beyond the pole or whose
// longitude beyond half a turn is named and left out, not projected to a grid point far off any map.
// PROJ: cct -d 4 +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3 113.3 23.1
//   -> 428284.7471 2555829.4784 (the job's default grid: Krassovsky, central meridian 114 E).
TEST_F(PointLibraryProgram, RawLinesBeyondThePoleAreNamedAndLeftOutOfTheLibrary) {
    m_doc->m_coordParam.szdCenter = 114.0;
    m_root.WriteFile("Program Files/Quarno/Project/ngraph/data/field.RTK",
                     "Rem Station 1\r\n"
                     "P1,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n"
                     "P2,95.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n"
                     "P3,23.0600000000,413.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n");
    ImportIntoTheLibrary(L"field.RTK");
    EXPECT_EQ(m_root.ReadFile(kJobLibrary), "1,P1,2555829.478,428284.747,33.620,tree\r\n");
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, CString(L"文件第3、4行格式错误,未读入!"));
}

// A survey data file saved as UTF-8 with its byte order mark comes into the coordinate library with its
// Chinese names and codes as written (the library file keeps them in its own code page).
TEST_F(PointLibraryProgram, AFileSavedAsUtf8WithItsMarkComesInWithItsChineseNames) {
    m_root.WriteFile("Program Files/Quarno/Project/ngraph/data/utf8.dat",
                     "\xEF\xBB\xBF" + platform::ToUtf8(L"桩1,2563100.5,438200.25,-35,界址\r\n"));
    ImportIntoTheLibrary(L"utf8.dat");
    EXPECT_EQ(m_root.ReadFile(kJobLibrary),
              platform::ToGbk(L"0,桩1,2563100.500,438200.250,-35.000,界址\r\n"));
}

// Packed latitudes and longitudes (d.mmss) with minutes or seconds beyond 60, in the geodetic library
// file and in a raw data file taken into either library: each line is named and left out, as the library's
// own entry refuses such an angle, instead of being carried into the next degree or minute. Lines the
// reader left out stay in the library file when it is saved. The grid of P1 is PROJ's, as in the test
// above (cct -d 4 +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245 +rf=298.3 113.3 23.1).
TEST_F(PointLibraryProgram, AnAngleBeyondSixtyMinutesOrSecondsIsNamedAndLeftOutOfEitherLibrary) {
    m_doc->m_coordParam.szdCenter = 114.0;
    const std::string library = "G1,23.0600000000,113.1800000000,35.5,a,\r\n"   // whole
                                "G2,23.6500000000,113.1800000000,35.5,a,\r\n"   // 65 minutes
                                "G3,23.0600000000,113.0075000000,35.5,a,\r\n"   // 75 seconds
                                "G4,-33.5959990000,-70.5959990000,500,b\r\n"    // south and west, whole
                                "G5,-23.9900000000,113.1800000000,35.5,a,\r\n"; // 99 minutes
    m_root.WriteFile(kJobGeoLibrary, library);
    m_root.WriteFile("Program Files/Quarno/Project/ngraph/data/field.RTK",
                     "Rem Station 1\r\n"
                     "P1,23.0600000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n"
                     "P2,23.0600000000,113.1875000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n"
                     "P3,23.7000000000,113.1800000000,35.120,tree,1.500,a,b,c,d,e,,1\r\n");
    const CString raw = L"\\Program Files\\Quarno\\Project\\ngraph\\data\\field.RTK";
    const auto names = [this](CDialog &d) {
        std::vector<CString> shown;
        for (int i = 0; i < List(d).GetItemCount(); ++i)
            shown.push_back(List(d).GetItemText(i, 0));
        return shown;
    };

    // 经纬度库: the file's whole rows listed, then the raw file appended with 打开 → 追加, OK saves.
    std::vector<CString> listed, appended;
    driver.When(IDD_GEO_LIBRARY, [&](CDialog &d) {
        listed = names(d);
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &open) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, raw));
            EXPECT_TRUE(hand::TapControl(open, IDOK));
        });
        driver.When(IDD_FILE_OPEN_MODE,
                    [](CDialog &mode) { EXPECT_TRUE(hand::TapControl(mode, IDC_OPEN_MODE_APPEND)); });
        boxes.Answer(IDOK); // 确实要追加吗?
        EXPECT_TRUE(hand::TapControl(d, IDC_POINT_LIB_IMPORT));
        appended = names(d);
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    Choose(ID_GEODETIC_LIBRARY);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(listed, (std::vector<CString>{L"G1", L"G4"}));
    EXPECT_EQ(appended, (std::vector<CString>{L"G1", L"G4", L"P1"}));
    std::vector<CString> texts;
    for (const auto &box : boxes.Shown())
        texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<CString>{L"文件第2、3、5行格式错误,未读入!", L"确实要追加吗?",
                                           L"文件第3、4行格式错误,未读入!"}));
    EXPECT_EQ(m_root.ReadFile(kJobGeoLibrary), "G1,23.0600000000,113.1800000000,35.5,a,\r\n"
                                               "G4,-33.5959990000,-70.5959990000,500,b,\r\n"
                                               "P1,23.0600000000,113.1800000000,33.620,tree,\r\n"
                                               "G2,23.6500000000,113.1800000000,35.5,a,\r\n"
                                               "G3,23.0600000000,113.0075000000,35.5,a,\r\n"
                                               "G5,-23.9900000000,113.1800000000,35.5,a,\r\n");

    // 坐标管理库 → 导入: the same raw file gives the one source point.
    boxes.Clear();
    boxes.Answer(IDOK); // 确定将文件中的数据加入坐标管理库吗?
    driver.When(common::IDD_FILE_OPEN, [&](CDialog &open) {
        EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, raw));
        EXPECT_TRUE(hand::TapControl(open, IDOK));
    });
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        EXPECT_TRUE(hand::TapControl(d, IDC_POINT_LIB_IMPORT));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    Choose(ID_COORD_LIBRARY);
    EXPECT_EQ(m_root.ReadFile(kJobLibrary), "1,P1,2555829.478,428284.747,33.620,tree\r\n");
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, CString(L"文件第3、4行格式错误,未读入!"));
}

TEST_F(PointLibraryProgram, TheGeodeticLibraryOpensFromTheMenuForKeepingOnly) {
    m_root.WriteFile(kJobGeoLibrary, "A,23.07591234,113.30000000,35.5,C,\r\n");
    driver.When(IDD_GEO_LIBRARY, [&](CDialog &d) {
        EXPECT_EQ(List(d).GetItemCount(), 1);
        boxes.Answer(IDYES);
        Click(d, IDC_POINT_LIB_DELETE); // nothing selected: nothing asked
        Click(d, IDOK);
    });
    Choose(ID_GEODETIC_LIBRARY);
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_GEO_LIBRARY});
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(m_root.ReadFile(kJobGeoLibrary), "A,23.07591234,113.30000000,35.5,C,\r\n");
}

TEST_F(PointLibraryProgram, TheNavigationTargetTakesAPointFromTheLibrary) {
    m_root.WriteFile(kJobLibrary, "1,SRC,1,2,3,C\r\n0,T1,2563100.500,438200.250,35.000,C\r\n");
    CString north, east, name;
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        EXPECT_EQ(List(d).GetItemCount(), 1); // known points only
        ASSERT_TRUE(platform::testing::ChooseItem(d, IDC_POINT_LIB_LIST, 0));
        Click(d, IDOK);
    });
    driver.When(CNaviTargetDlg::IDD, [&](CDialog &t) {
        EXPECT_TRUE(t.GetDlgItem(CNaviTargetDlg::IDC_PICK_LIBRARY)->IsWindowEnabled());
        Click(t, CNaviTargetDlg::IDC_PICK_LIBRARY);
        t.GetDlgItemText(CNaviTargetDlg::IDC_NAME, name);
        t.GetDlgItemText(CNaviTargetDlg::IDC_NORTH, north);
        t.GetDlgItemText(CNaviTargetDlg::IDC_EAST, east);
        Click(t, IDOK);
    });
    Choose(ID_SINGLE_POINT_NAVI);
    EXPECT_EQ(name, CString(L"T1"));
    EXPECT_EQ(north, CString(L"2563100.500"));
    EXPECT_EQ(east, CString(L"438200.250"));
    EXPECT_DOUBLE_EQ(m_doc->m_dNaviTargetNorth, 2563100.5);
    EXPECT_DOUBLE_EQ(m_doc->m_dNaviTargetEast, 438200.25);
}

// The row tapped is the one taken, whichever row the pointer rests on afterwards (the list lights that
// row only), and a drag of a header moves its column without choosing a row.
TEST_F(PointLibraryProgram, TheListTakesTheRowTappedAndItsColumnsAreDraggedByTheirHeaders) {
    m_root.WriteFile(kJobLibrary, "0,T1,1.000,2.000,3.000,C\r\n0,T2,4.000,5.000,6.000,C\r\n");
    CString name;
    int order[5] = {};
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        CListCtrl &list = List(d);
        ASSERT_EQ(list.GetItemCount(), 2);
        CRect first, second;
        ASSERT_TRUE(list.GetItemRect(0, first, LVIR_BOUNDS));
        ASSERT_TRUE(list.GetItemRect(1, second, LVIR_BOUNDS));
        platform::testing::TapAt(list, second.CenterPoint());
        platform::testing::HoverAt(list, first.CenterPoint());
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
        // The name column's header dragged past the north column's: shown second, still column 0.
        const int header = first.top / 2;
        platform::testing::DragAt(list, {20, header}, {150, header});
        list.GetColumnOrderArray(order, 5);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1) << "a drag of a header selects no row";
        Click(d, IDOK);
    });
    driver.When(CNaviTargetDlg::IDD, [&](CDialog &t) {
        Click(t, CNaviTargetDlg::IDC_PICK_LIBRARY);
        t.GetDlgItemText(CNaviTargetDlg::IDC_NAME, name);
        Click(t, IDCANCEL);
    });
    Choose(ID_SINGLE_POINT_NAVI);
    EXPECT_EQ(name, CString(L"T2"));
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
}

} // namespace
