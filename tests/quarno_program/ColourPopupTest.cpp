// The colour popup of "信息颜色" in the running program: opened from the menu's dialog with the stylus,
// a colour chosen with the stylus and then with the keys, the information bar's values recoloured.
#include "common/ui/CColourPicker.h"
#include "common/ui/CColourPickerPopup.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CInfoBarSetDlg.h"

#include "QuarnoProgramTest.h"

#include <Qt>

namespace {
namespace colour_popup_test {

using quarno_test::QuarnoProgram;

COLORREF CellColour(int row, int column) {
    return CColourPickerPopup::Colours[CColourPickerPopup::CellIndex(row, column)].colour;
}

TEST_F(QuarnoProgram, TheInformationColourIsChosenInItsPopupWithTheStylusAndWithKeys) {
    platform::testing::ModalDriver driver;
    COLORREF tapped = 0, keyed = 0;
    bool popupOpened = false;
    driver.When(CInfoBarSetDlg::IDD, [&](CDialog &dlg) {
        CColourPicker &picker = static_cast<CInfoBarSetDlg &>(dlg).Picker();
        CRect face;
        picker.GetClientRect(&face);

        // The stylus: a tap on the picker opens the popup; a tap on a cell takes its colour.
        platform::testing::TapAt(picker, face.CenterPoint());
        CColourPickerPopup *popup = picker.Popup();
        ASSERT_NE(popup, nullptr);
        popupOpened = popup->IsWindowVisible() != FALSE;
        CRect cell;
        ASSERT_TRUE(popup->GetCellRect(2, 0, cell));
        platform::testing::TapAt(*popup, cell.CenterPoint());
        tapped = picker.GetBkColour();
        EXPECT_EQ(popup->GetSafeHwnd(), nullptr) << "the popup closes with the choice";

        // The keys: open it again; with no hot cell Right goes to the first cell, Down one row lower; Enter.
        platform::testing::TapAt(picker, face.CenterPoint());
        ASSERT_NE(picker.Popup(), nullptr);
        EXPECT_TRUE(platform::testing::PressHostKey(*picker.Popup(), Qt::Key_Right));
        EXPECT_TRUE(platform::testing::PressHostKey(*picker.Popup(), Qt::Key_Down));
        EXPECT_TRUE(platform::testing::PressHostKey(*picker.Popup(), Qt::Key_Return));
        keyed = picker.GetBkColour();
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_INFOBAR_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(popupOpened);
    EXPECT_EQ(tapped, CellColour(2, 0));
    EXPECT_EQ(keyed, CellColour(1, 0));
    EXPECT_EQ(m_frame->m_infoColour, CellColour(1, 0));
}

// While the popup is open it holds the stylus: the pointer hovering over a cell makes it the hot cell, a
// tap on the dialog's 确定 outside the popup only closes the popup (with the colour it started with) and
// leaves the dialog open; the next tap on 确定 closes the dialog, and the information colour is unchanged.
TEST_F(QuarnoProgram, TheOpenColourPopupHoldsTheStylusUntilItCloses) {
    platform::testing::ModalDriver driver;
    const COLORREF before = m_frame->m_infoColour;
    bool dialogStayed = false;
    int hotRow = -1, hotColumn = -1;
    driver.When(CInfoBarSetDlg::IDD, [&](CDialog &dlg) {
        CColourPicker &picker = static_cast<CInfoBarSetDlg &>(dlg).Picker();
        CColourPickerPopup *popup = quarno_test::TapColourPicker(picker);
        ASSERT_NE(popup, nullptr);
        CRect cell;
        ASSERT_TRUE(popup->GetCellRect(3, 5, cell));
        platform::testing::HoverAt(*popup, cell.CenterPoint());
        hotRow = popup->HotRow();
        hotColumn = popup->HotColumn();
        platform::testing::Click(dlg, IDOK);
        dialogStayed = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
        EXPECT_EQ(picker.Popup() ? picker.Popup()->GetSafeHwnd() : nullptr, nullptr) << "the popup closed";
        EXPECT_EQ(picker.GetBkColour(), before);
        if (dialogStayed)
            platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_INFOBAR_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(hotRow, 3);
    EXPECT_EQ(hotColumn, 5);
    EXPECT_TRUE(dialogStayed) << "the tap on 确定 outside the popup closed the dialog under it";
    EXPECT_EQ(m_frame->m_infoColour, before);
}

} // namespace colour_popup_test
} // namespace
