/*
 * Runs the settings dialog modally and plays the user's part from inside it. Each test registers a
 * handler under the dialog's IDD before calling DoModal; while the dialog is up, the handler reads
 * its controls, taps a colour, clicks the check box and ends the loop with OK or Cancel. The test
 * then compares m_colour and m_bBold on the dialog object with what went in.
 */
#include "quarno/shell/CInfoBarSetDlg.h"

#include "common/ui/CColourPickerPopup.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"
#include "quarno/res/QuarnoResources.h"

#include <gtest/gtest.h>

namespace {

class InfoBarSetDlg : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        quarno::RegisterResources();
    }

    platform::testing::ModalDriver driver;
};

// The picker tapped, and in the popup grid it opens the cell of the row and column tapped; the cell's
// colour.
COLORREF TapColourCell(CInfoBarSetDlg &dlg, int row, int column) {
    CColourPicker &picker = dlg.Picker();
    CRect face;
    picker.GetClientRect(&face);
    platform::testing::Tap(picker, face.CenterPoint());
    CColourPickerPopup *popup = picker.Popup();
    CRect cell;
    // ADD_FAILURE records the failure without ending the handler, so the caller still reaches its
    // OK or Cancel click and DoModal can return.
    if (!popup || !popup->GetCellRect(row, column, cell)) {
        ADD_FAILURE() << "no popup cell " << row << "," << column;
        return 0;
    }
    platform::testing::Tap(*popup, cell.CenterPoint());
    return CColourPickerPopup::Colours[CColourPickerPopup::CellIndex(row, column)].colour;
}

} // namespace

TEST_F(InfoBarSetDlg, ShowsTheGivenSettingsAndReturnsThePickedOnesOnOk) {
    COLORREF shownColour = 0, picked = 0;
    // Neither BST_UNCHECKED (0) nor BST_CHECKED (1), so a handler that did not run fails the check
    // below.
    int shownCheck = -1;
    driver.When(CInfoBarSetDlg::IDD, [&](CDialog &dialog) {
        auto &dlg = static_cast<CInfoBarSetDlg &>(dialog);
        shownColour = dlg.Picker().GetBkColour();
        shownCheck = static_cast<CButton *>(dlg.GetDlgItem(CInfoBarSetDlg::IDC_BOLD))->GetCheck();
        picked = TapColourCell(dlg, 2, 0);
        platform::testing::Click(dlg, CInfoBarSetDlg::IDC_BOLD);
        platform::testing::Click(dlg, IDOK);
    });
    CInfoBarSetDlg dlg;
    dlg.m_colour = RGB(10, 36, 106);
    dlg.m_bBold = 1;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownColour, RGB(10, 36, 106));
    EXPECT_EQ(shownCheck, BST_CHECKED);
    // If the tapped cell had the starting colour, the next check would pass even with the pick
    // lost.
    EXPECT_NE(picked, RGB(10, 36, 106));
    EXPECT_EQ(dlg.m_colour, picked);
    EXPECT_EQ(dlg.m_bBold, 0);
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(InfoBarSetDlg, CancelKeepsTheOwnersValues) {
    driver.When(CInfoBarSetDlg::IDD, [](CDialog &dlg) {
        // Both settings are changed before Cancel, so there is something to discard.
        EXPECT_NE(TapColourCell(static_cast<CInfoBarSetDlg &>(dlg), 2, 0), RGB(10, 36, 106));
        platform::testing::Click(dlg, CInfoBarSetDlg::IDC_BOLD);
        platform::testing::Click(dlg, IDCANCEL);
    });
    CInfoBarSetDlg dlg;
    dlg.m_colour = RGB(10, 36, 106);
    dlg.m_bBold = 0;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_colour, RGB(10, 36, 106));
    EXPECT_EQ(dlg.m_bBold, 0);
}
