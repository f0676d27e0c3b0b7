// The colour picker and its popup grid.
#include "common/ui/CColourPicker.h"
#include "common/ui/CColourPickerPopup.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"

#include <gtest/gtest.h>

#include <Qt>

namespace {

class ColourPicker : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        ASSERT_TRUE(
            m_parent.Create(nullptr, L"dlg", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0));
        ASSERT_TRUE(m_picker.Create(L"颜色", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 30),
                                    &m_parent, 1));
        m_picker.PreSubclassWindow();
    }
    // The picker tapped: its grid opens, starting from the colour.
    void Open(COLORREF start) {
        m_picker.SetBkColour(start);
        OpenGrid();
    }
    // The picker tapped: its grid opens.
    void OpenGrid() {
        CRect face;
        m_picker.GetClientRect(&face);
        platform::testing::Tap(m_picker, face.CenterPoint());
        platform::testing::ProcessEvents();
        ASSERT_NE(m_picker.Popup(), nullptr);
    }
    // A key pressed while the grid is open: the keyboard delivers it to the grid, which has the focus.
    void Press(int key) {
        CColourPickerPopup *popup = m_picker.Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(platform::testing::PressHostKey(*popup, key)) << "the grid does not have the keys";
        platform::testing::ProcessEvents();
    }
    CWnd m_parent;
    CColourPicker m_picker;
};

TEST(ColourPickerPopupGrid, FindsTheFirstCellOfAColourAndNoneOutsideTheTable) {
    int row = 0, column = 0;
    EXPECT_TRUE(CColourPickerPopup::FindCellFromColour(RGB(255, 0, 0), row, column));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 0);
    EXPECT_TRUE(CColourPickerPopup::FindCellFromColour(RGB(255, 255, 255), row, column));
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 7);
    EXPECT_FALSE(CColourPickerPopup::FindCellFromColour(RGB(1, 2, 3), row, column));
    EXPECT_EQ(row, -2);
    EXPECT_EQ(column, -2);
    EXPECT_EQ(CColourPickerPopup::Rows, 5);
}

// Counts its own clicks (reflected).
class CCountedButton : public CButton {
public:
    int clicks = 0;

protected:
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountedButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

// The open popup holds the stylus until the selection ends: the pointer hovering over a cell makes it
// the hot cell (a picker that tracks shows its colour at once), and a tap outside the popup cancels the
// selection with the starting colour and reaches no window below it.
TEST_F(ColourPicker, TheOpenPopupHoldsTheStylusUntilTheSelectionEnds) {
    CCountedButton ok;
    ASSERT_TRUE(
        ok.Create(L"确定", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(120, 260, 200, 290), &m_parent, 2));
    m_parent.SetForegroundWindow();
    m_picker.m_bTrackSelection = TRUE;
    m_picker.SetBkColour(RGB(1, 2, 3));
    CRect face;
    m_picker.GetClientRect(&face);
    platform::testing::Tap(m_picker, face.CenterPoint());
    CColourPickerPopup *popup = m_picker.Popup();
    ASSERT_NE(popup, nullptr);
    CRect cell;
    ASSERT_TRUE(popup->GetCellRect(2, 0, cell));
    platform::testing::HoverAt(*popup, cell.CenterPoint());
    EXPECT_EQ(popup->HotRow(), 2);
    EXPECT_EQ(popup->HotColumn(), 0);
    EXPECT_EQ(m_picker.GetBkColour(), RGB(255, 0, 0)) << "the tracking picker shows the hot cell's colour";
    EXPECT_TRUE(platform::testing::Click(m_parent, 2));
    EXPECT_EQ(ok.clicks, 0) << "the tap outside the popup reached the button below";
    EXPECT_FALSE(m_picker.m_bActive) << "the tap outside ends the selection";
    EXPECT_EQ(m_picker.GetBkColour(), RGB(1, 2, 3));
    EXPECT_TRUE(platform::testing::Click(m_parent, 2));
    EXPECT_EQ(ok.clicks, 1) << "with the popup closed the button takes its taps";
}

TEST_F(ColourPicker, PickerHasItsArrowSizeAndTakesTheOkColourOfItsMode) {
    CRect r;
    m_picker.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 20 + 2 * CColourPicker::EdgeWidth);
    EXPECT_EQ(r.Width(), 80);
    Open(RGB(255, 0, 0)); // cell (2, 0)
    Press(Qt::Key_Right);
    EXPECT_EQ(m_picker.GetBkColour(), RGB(255, 0, 0)) << "no tracking: the colour waits for OK";
    Press(Qt::Key_Return);
    EXPECT_EQ(m_picker.GetBkColour(), RGB(0, 0, 0)) << "no hot cell before: Right goes to (0, 0)";
    EXPECT_FALSE(m_picker.m_bActive);
}

TEST_F(ColourPicker, KeysMoveTheHotCellWithWrapAndTheCustomCell) {
    Open(RGB(1, 2, 3));
    CColourPickerPopup *popup = m_picker.Popup();
    const int down = Qt::Key_Down, up = Qt::Key_Up, left = Qt::Key_Left, right = Qt::Key_Right;
    const struct {
        int key;
        int row, column;
    } steps[] = {
        {down, 0, 0}, {down, 1, 0},   {down, 2, 0}, {down, 3, 0}, {left, 3, 7}, {right, 3, 0},
        {down, 4, 0}, {down, -2, -2}, {up, 4, 0},   {up, 3, 0},   {left, 3, 7},
    };
    for (const auto &s : steps) {
        Press(s.key);
        EXPECT_EQ(popup->HotRow(), s.row) << s.key;
        EXPECT_EQ(popup->HotColumn(), s.column) << s.key;
    }
    Press(Qt::Key_Escape);
    EXPECT_EQ(m_picker.GetBkColour(), RGB(1, 2, 3)) << "Esc gives back the starting colour";
}

TEST_F(ColourPicker, OkOnTheCustomCellAsksTheColourDialog) {
    COLORREF asked = 0;
    const auto old = CColourPickerPopup::SetCustomColourChooser([&](COLORREF start, COLORREF &chosen) {
        asked = start;
        chosen = RGB(9, 8, 7);
        return true;
    });
    m_picker.m_nSelectionMode = CColourPicker::SelectText;
    m_picker.SetTextColour(RGB(0, 0, 255));
    OpenGrid();
    Press(Qt::Key_Up);   // to the last row
    Press(Qt::Key_Down); // last row down: the custom cell
    Press(Qt::Key_Return);
    CColourPickerPopup::SetCustomColourChooser(old);
    EXPECT_EQ(asked, RGB(0, 0, 255));
    EXPECT_EQ(m_picker.GetTextColour(), RGB(9, 8, 7));
}

TEST_F(ColourPicker, PopupNearTheBottomOpensAboveThePicker) {
    m_picker.MoveWindow(10, 290, 80, 24);
    Open(RGB(0, 0, 0));
    CRect popup, picker;
    m_picker.Popup()->GetWindowRect(&popup);
    m_picker.GetWindowRect(&picker);
    EXPECT_LE(popup.bottom, picker.top + 1);
    EXPECT_GE(popup.top, 0);
}

// The keys typed while the grid is open are the grid's, as the keyboard delivers them to the window that
// has it; once a colour is taken they go back to the picker in its dialog, so that the dialog's own keys
// (Enter for 确定, Esc for 取消) work again.
TEST_F(ColourPicker, TheOpenGridTakesTheKeysAndGivesThemBackToThePicker) {
    m_parent.SetForegroundWindow();
    m_picker.SetBkColour(RGB(1, 2, 3));
    CRect picker;
    m_picker.GetClientRect(&picker);
    platform::testing::Tap(m_picker, picker.CenterPoint());
    platform::testing::ProcessEvents();
    ASSERT_NE(m_picker.Popup(), nullptr);
    const auto keyToFocus = [](int key) {
        CWnd *focus = CWnd::GetFocus();
        if (focus)
            platform::testing::PressHostKey(*focus, key);
        platform::testing::ProcessEvents();
        return focus;
    };
    EXPECT_EQ(keyToFocus(Qt::Key_Down), m_picker.Popup());  // none hot: (0, 0)
    EXPECT_EQ(keyToFocus(Qt::Key_Right), m_picker.Popup()); // (0, 1)
    keyToFocus(Qt::Key_Return);
    EXPECT_EQ(m_picker.GetBkColour(), RGB(165, 42, 0));
    EXPECT_EQ(CWnd::GetFocus(), &m_picker) << "the keys go back to the picker";
}

} // namespace
