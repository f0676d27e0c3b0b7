// The job's point libraries in the running program: kept from the menu, and picked from by the dialogs
// whose pick buttons wait for them; what the surveyor checks is the library file on the device root.
#include "QuarnoProgramTest.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListCtrl.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CGeoLibraryDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CNaviTargetDlg.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// Both paths are relative to the temporary device root, which is how m_root reads and writes
// files.
const char *const kJobLibrary = "Program Files/Quarno/Project/ngraph/ngraph.lib";
const char *const kJobGeoLibrary = "Program Files/Quarno/Project/ngraph/ngraph.WGS";

class PointLibraryProgram : public quarno_test::QuarnoProgram {
protected:
    // The cast is unchecked, so the dialog passed must hold a list control under this id; the
    // coordinate and the geodetic library dialogs both do.
    CListCtrl &List(CDialog &d) { return *static_cast<CListCtrl *>(d.GetDlgItem(IDC_POINT_LIB_LIST)); }
    // The dialog runs inside ChooseMenuItem and has closed when this returns, so a test registers
    // its handlers with the driver first and checks files and captured values afterwards.
    void Choose(UINT command) {
        EXPECT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(command)) << command;
        EXPECT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(command)) << command;
    }
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

TEST_F(PointLibraryProgram, TheMenusLibraryKeepsTypedPointsInTheJobsFileAcrossARestart) {
    // Registered before the library's handler because the click on its add button opens this
    // dialog inside that handler.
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
    // The typed 2563100.5 is stored as 2563100.500: coordinates and height get three decimals, the
    // name is in GBK and the row ends in CR LF.
    EXPECT_EQ(m_root.ReadFile(kJobLibrary),
              platform::ToGbk(L"0,控制点1,2563100.500,438200.250,35.000,00000000\r\n"));
    EXPECT_EQ(m_doc->m_nDialogContext, kContextCoordLibraryClosed);

    // After the restart the row can only come from the library file.
    Quit();
    Start();
    // Starts at -1 so that a handler that never ran is not mistaken for an empty list.
    int rows = -1;
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        rows = List(d).GetItemCount();
        Click(d, IDCANCEL);
    });
    Choose(ID_COORD_LIBRARY);
    EXPECT_EQ(rows, 1);
}

TEST_F(PointLibraryProgram, TheGeodeticLibraryOpensFromTheMenuForKeepingOnly) {
    // Written while the program is already running, so the one row expected below shows that the
    // dialog takes in the file as it now stands.
    m_root.WriteFile(kJobGeoLibrary, "A,23.07591234,113.30000000,35.5,C,\r\n");
    driver.When(IDD_GEO_LIBRARY, [&](CDialog &d) {
        EXPECT_EQ(List(d).GetItemCount(), 1);
        // A yes stands ready, so a question asked by mistake would be agreed to, and would show up
        // in the list of boxes and perhaps in the file.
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
    // Of the two rows only the one starting with 0 is listed, so row 0 of the list is T1, the
    // second line of the file.
    m_root.WriteFile(kJobLibrary, "1,SRC,1,2,3,C\r\n0,T1,2563100.500,438200.250,35.000,C\r\n");
    CString north, east, name;
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        EXPECT_EQ(List(d).GetItemCount(), 1); // known points only
        List(d).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Click(d, IDOK);
    });
    // This dialog opens first; its pick button runs the library's handler above to the end, so the
    // fields can be read right after the click.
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
    // The texts were read while the dialog was open; these values show that its OK carried them
    // into the document.
    EXPECT_DOUBLE_EQ(m_doc->m_dNaviTargetNorth, 2563100.5);
    EXPECT_DOUBLE_EQ(m_doc->m_dNaviTargetEast, 438200.25);
}

TEST_F(PointLibraryProgram, TheListSelectsTheRowUnderTheStylusAndItsColumnsAreDraggedByTheirHeaders) {
    m_root.WriteFile(kJobLibrary, "0,T1,1.000,2.000,3.000,C\r\n0,T2,4.000,5.000,6.000,C\r\n");
    CString name;
    // Copied out inside the handler, since the list is gone once Choose returns.
    int order[5] = {};
    driver.When(IDD_COORD_LIBRARY, [&](CDialog &d) {
        CListCtrl &list = List(d);
        ASSERT_EQ(list.GetItemCount(), 2);
        CRect first, second;
        ASSERT_TRUE(list.GetItemRect(0, first, LVIR_BOUNDS));
        ASSERT_TRUE(list.GetItemRect(1, second, LVIR_BOUNDS));
        platform::testing::HoverAt(list, second.CenterPoint());
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
        // The name column's header dragged past the north column's: shown second, still column 0.
        const int header = first.top / 2;
        // The header lies above the first row, so half of that row's top is a height inside it.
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
    // The array gives the column shown at each place: 1 then 0 means the name column, still
    // numbered 0, now stands second.
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
}

} // namespace
