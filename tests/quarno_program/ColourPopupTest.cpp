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
        platform::testing::Tap(picker, face.CenterPoint());
        CColourPickerPopup *popup = picker.Popup();
        ASSERT_NE(popup, nullptr);
        popupOpened = popup->IsWindowVisible() != FALSE;
        CRect cell;
        ASSERT_TRUE(popup->GetCellRect(2, 0, cell));
        platform::testing::Tap(*popup, cell.CenterPoint());
        tapped = picker.GetBkColour();
        EXPECT_EQ(popup->GetSafeHwnd(), nullptr) << "the popup closes with the choice";

        // The keys: open it again; with no hot cell Right goes to the first cell, Down one row lower; Enter.
        platform::testing::Tap(picker, face.CenterPoint());
        ASSERT_NE(picker.Popup(), nullptr);
        platform::testing::PressHostKey(*picker.Popup(), Qt::Key_Right);
        platform::testing::PressHostKey(*picker.Popup(), Qt::Key_Down);
        platform::testing::PressHostKey(*picker.Popup(), Qt::Key_Return);
        keyed = picker.GetBkColour();
        platform::testing::Click(dlg, IDOK);
    });
    EXPECT_TRUE(m_frame->GetCommandBar().ChooseMenuItem(ID_INFOBAR_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(popupOpened);
    EXPECT_EQ(tapped, CellColour(2, 0));
    EXPECT_EQ(keyed, CellColour(1, 0));
    EXPECT_EQ(m_frame->m_infoColour, CellColour(1, 0));
}

} // namespace
