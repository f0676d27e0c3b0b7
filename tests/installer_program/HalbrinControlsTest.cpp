// The installer's button and progress bar as the surveyor sees them: face shading, hover frame, the
// gradient bar with its end on a band edge, and the percentage text.
#include "installer/controls/CTextProgressCtrl.h"
#include "installer/controls/CXPButton.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// Drives the progress bar and the button on a real dialog and checks single pixels against colours
// worked out by hand. Each test of a drawn control builds its own ControlsDlg, which attaches the
// two controls to the dialog's windows. Bar tests set range, background and position, then read
// the pixels the window shows. Button tests mostly skip the window's own painting: they hand
// DrawItem a bitmap through DrawnButton and read that back. The face shading is also checked by
// itself through the static FaceColour, without a window.
constexpr UINT IDD_CONTROLS = 9100;
constexpr UINT IDC_BAR = 9101;
constexpr UINT IDC_BUTTON = 9102;

// A dialog holding one bar of 350 × 28 pixels and one button of 66 × 29 pixels.
class ControlsDlg : public CDialog {
public:
    ControlsDlg() {
        // Sizes are in dialog units, which this font turns into pixels at 7/4 across and 14/8
        // down: the bar is 200 × 7/4 = 350 by 16 × 14/8 = 28, the button 38 × 7/4 = 66.5, cut to
        // 66, by 17 × 14/8 = 29.75, cut to 29. Another font or size would move every pixel the
        // tests read.
        static const platform::DialogTemplate dialogs[] = {
            {IDD_CONTROLS,
             L"controls",
             0,
             0,
             220,
             60,
             WS_POPUP | WS_CAPTION,
             L"宋体",
             9,
             {
                 {PROGRESS_CLASS, L"", IDC_BAR, 0, 0, 200, 16, 0},
                 {WC_BUTTON, L"安装", IDC_BUTTON, 0, 30, 38, 17, BS_PUSHBUTTON},
             }},
        };
        platform::testing::EnsureOffscreenApp();
        platform::DialogResources::Register(dialogs);
        Create(IDD_CONTROLS);
        // Attaching needs the child windows, so it has to come after Create.
        m_bar.SubclassDlgItem(IDC_BAR, this);
        m_button.SubclassDlgItem(IDC_BUTTON, this);
        ShowWindow(SW_SHOW);
    }
    // The window goes in the destructor's body, while m_bar and m_button still exist; members are
    // destroyed only after it.
    ~ControlsDlg() override { DestroyWindow(); }
    CTextProgressCtrl m_bar;
    CXPButton m_button;
};

// kBackground is handed to the bar by the tests, but kStart and kText are never set: they have to
// equal the control's own defaults.
constexpr COLORREF kStart = RGB(255, 215, 0);
constexpr COLORREF kBackground = RGB(250, 250, 250);
constexpr COLORREF kText = RGB(128, 0, 128);

// Counts exact matches only, so a glyph edge blended with the bar behind it is not counted.
int CountTextPixels(CWnd &wnd) {
    int width = 0, height = 0;
    const std::vector<COLORREF> shown = platform::testing::ShownPixels(wnd, &width, &height);
    return int(std::count(shown.begin(), shown.end(), kText));
}

struct BarCase {
    int pos;
    bool barShown;
};

class TextProgressBar : public ::testing::TestWithParam<BarCase> {};

// Range 1 to 100: at or below the minimum and above the maximum only the background shows.
TEST_P(TextProgressBar, ShowsItsBarOnlyInsideTheRange) {
    ControlsDlg dlg;
    dlg.m_bar.SetRange(1, 100);
    dlg.m_bar.SetBkColour(kBackground);
    dlg.m_bar.SetPos(GetParam().pos);
    // The leftmost column lies in the first band, so it has the start colour as soon as any bar is
    // drawn, even the few pixels of position 2.
    const COLORREF first = platform::testing::ShownPixel(dlg.m_bar, CPoint(0, 1));
    EXPECT_EQ(first, GetParam().barShown ? kStart : kBackground);
    EXPECT_EQ(CountTextPixels(dlg.m_bar) > 0, GetParam().barShown);
}

// GoogleTest names these Positions/TextProgressBar, a suite apart from the plain TextProgressBar
// tests below, which do not use the fixture class.
INSTANTIATE_TEST_SUITE_P(Positions, TextProgressBar,
                         ::testing::Values(BarCase{0, false}, BarCase{1, false}, BarCase{2, true},
                                           BarCase{100, true}, BarCase{101, false}));

TEST(TextProgressBar, EndsOnTheFirstBandEdgeBeyondThePosition) {
    ControlsDlg dlg;
    dlg.m_bar.SetRange(1, 100);
    dlg.m_bar.SetBkColour(kBackground);
    dlg.m_bar.SetPos(51);
    // 350 pixels, 208 bands (the blue change from 0 to 208); 51 % ends at pixel 178.5 → 178, inside
    // band 107 = pixels 178 and 179, coloured start + 106 × change / 208.
    EXPECT_EQ(platform::testing::ShownPixel(dlg.m_bar, CPoint(179, 1)), RGB(158, 219, 106));
    // Band 107 stops where the next begins, at 107 × 350 / 208 = 180.05, cut to 180, so this is
    // the first pixel without a bar.
    EXPECT_EQ(platform::testing::ShownPixel(dlg.m_bar, CPoint(180, 1)), kBackground);
    EXPECT_EQ(platform::testing::ShownPixel(dlg.m_bar, CPoint(349, 1)), kBackground);
}

TEST(TextProgressBar, PrintsThePercentageOfTheRangeCentred) {
    ControlsDlg dlg;
    dlg.m_bar.SetRange(1, 100);
    dlg.m_bar.SetBkColour(kBackground);
    dlg.m_bar.SetPos(51);
    // (51 - 1) × 100 / 99 = 50.5, printed as " 51 %": the same text drawn by hand on a blank bar.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&memory, 350, 28);
    memory.SelectObject(&bitmap);
    CRect all(0, 0, 350, 28);
    memory.FillSolidRect(all, kBackground);
    memory.SetTextColor(kText);
    memory.SetBkMode(TRANSPARENT);
    // The leading space counts in the centred width; without it the digits would shift and the
    // comparison fail. No font is selected, so the bar must print in the default one.
    memory.DrawText(L" 51 %", all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int width = 0, height = 0;
    const std::vector<COLORREF> shown = platform::testing::ShownPixels(dlg.m_bar, &width, &height);
    // The loop below indexes the pixels row by row as y × 350 + x, so any other size has to stop
    // the test first.
    ASSERT_EQ(width, 350);
    ASSERT_EQ(height, 28);
    int drawn = 0, differing = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 350; ++x) {
            const bool expected = memory.GetPixel(x, y) == kText;
            drawn += expected;
            differing += expected != (shown[std::size_t(y * 350 + x)] == kText);
        }
    // Two blank pictures would also differ nowhere; this makes sure there was text to compare.
    EXPECT_GT(drawn, 20);
    EXPECT_EQ(differing, 0);
    dlg.m_bar.SetShowText(FALSE);
    dlg.m_bar.Invalidate();
    EXPECT_EQ(CountTextPixels(dlg.m_bar), 0);
}

// A standard progress control goes back to its minimum when a step passes the maximum; this one
// keeps 100 + 1 = 101, which is out of range and so draws no bar.
TEST(TextProgressBar, StepsWithoutWrappingPastTheEnd) {
    ControlsDlg dlg;
    dlg.m_bar.SetRange(1, 100);
    dlg.m_bar.SetStep(1);
    dlg.m_bar.SetPos(100);
    dlg.m_bar.StepIt();
    EXPECT_EQ(dlg.m_bar.GetPos(), 101);
    // No background was set in this test, so the default one, the system's button face, shows.
    EXPECT_EQ(platform::testing::ShownPixel(dlg.m_bar, CPoint(0, 1)), GetSysColor(COLOR_BTNFACE));
}

// The face colours by hand from the shading rules: brush i of 64, top row 0, bottom row 63.
struct FaceCase {
    int i;
    bool hover, focus;
    COLORREF colour;
};
class ButtonFace : public ::testing::TestWithParam<FaceCase> {};
TEST_P(ButtonFace, ShadesFromWhiteAtTheTop) {
    EXPECT_EQ(CXPButton::FaceColour(GetParam().i, GetParam().hover, GetParam().focus), GetParam().colour);
}
// In the bottom row hover alone sets red and green, 240 with it and 234 without. Blue is 243
// without focus; with focus it is 234 under hover and 240 otherwise.
INSTANTIATE_TEST_SUITE_P(Rows, ButtonFace,
                         ::testing::Values(FaceCase{0, false, false, RGB(255, 255, 255)},
                                           FaceCase{0, true, true, RGB(255, 255, 255)},
                                           FaceCase{63, true, true, RGB(240, 240, 234)},
                                           FaceCase{63, false, false, RGB(234, 234, 243)},
                                           FaceCase{63, true, false, RGB(240, 240, 243)},
                                           FaceCase{63, false, true, RGB(234, 234, 240)}));

// The button drawn into a bitmap of its size, as its paint does.
struct DrawnButton {
    // The odd ground colour marks pixels that DrawItem leaves untouched. Focus, pressed and
    // disabled arrive in the item state, while hover has no flag here and comes from the button
    // itself.
    DrawnButton(CXPButton &button, UINT state) {
        memory.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&memory, 66, 29);
        memory.SelectObject(&bitmap);
        memory.FillSolidRect(CRect(0, 0, 66, 29), RGB(10, 20, 30));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemState = state;
        item.hDC = &memory;
        item.rcItem = RECT{0, 0, 66, 29};
        button.DrawItem(&item);
    }
    COLORREF At(int x, int y) const { return memory.GetPixel(x, y); }
    CDC memory;
    CBitmap bitmap;
};

TEST(XPButton, DrawsARoundedBorderAndAShadedFace) {
    ControlsDlg dlg;
    // The template asks for BS_PUSHBUTTON, so the owner-drawn style was set when the control was
    // attached.
    EXPECT_EQ(dlg.m_button.GetButtonStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));
    DrawnButton drawn(dlg.m_button, 0);
    EXPECT_EQ(drawn.At(33, 0), RGB(0, 0, 0));       // the border along the top
    EXPECT_EQ(drawn.At(0, 0), RGB(10, 20, 30));     // the rounded corner leaves the outside alone
    EXPECT_EQ(drawn.At(3, 2), RGB(255, 255, 255));  // the face's top row: brush 0
    EXPECT_EQ(drawn.At(3, 26), RGB(234, 234, 243)); // its bottom row: brush 63, no hover, no focus
    // Row 14 is midway between rows 2 and 26, as brush 31 is in 0 to 63.
    EXPECT_EQ(drawn.At(3, 14), CXPButton::FaceColour(31, false, false));
}

TEST(XPButton, FramesItselfInOrangeWhileTheMouseRestsOnIt) {
    ControlsDlg dlg;
    // The hover messages are sent by hand, so no mouse has to move or rest.
    dlg.m_button.SendMessage(WM_MOUSEHOVER, 0, 0);
    EXPECT_TRUE(dlg.m_button.IsHovering());
    {
        DrawnButton drawn(dlg.m_button, ODS_FOCUS);
        EXPECT_EQ(drawn.At(2, 14), RGB(250, 196, 88));   // the left pen
        EXPECT_EQ(drawn.At(63, 14), RGB(251, 202, 106)); // the right pen
        EXPECT_EQ(drawn.At(33, 2), RGB(252, 210, 121));  // the top pen
    }
    dlg.m_button.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(dlg.m_button.IsHovering());
    // Focus is passed as before, so the frame's absence depends on hover alone; column 2, where
    // the left pen ran, shows the face again.
    DrawnButton drawn(dlg.m_button, ODS_FOCUS);
    EXPECT_EQ(drawn.At(2, 14), CXPButton::FaceColour(30, false, true));
}

TEST(XPButton, CentresItsCaptionAndMovesItWhilePressed) {
    ControlsDlg dlg;
    // Returns the first pixel, row by row from the top, that has exactly the text colour, or (-1,
    // -1) if there is none. The scan starts 3 pixels in, to keep off the black border, which could
    // match the text colour.
    auto darkest = [](const DrawnButton &b) {
        for (int y = 3; y < 26; ++y)
            for (int x = 3; x < 63; ++x)
                if (b.At(x, y) == GetSysColor(COLOR_BTNTEXT))
                    return CPoint(x, y);
        return CPoint(-1, -1);
    };
    // Both drawings hold the same glyphs, so their first matching pixels differ by just the
    // distance the caption moved.
    const CPoint up = darkest(DrawnButton(dlg.m_button, 0));
    const CPoint down = darkest(DrawnButton(dlg.m_button, ODS_SELECTED));
    ASSERT_GE(up.x, 0);
    EXPECT_EQ(down.x, up.x + 1);
    EXPECT_EQ(down.y, up.y + 1);
    // The window and the item state both say disabled, so the result does not hang on which of
    // them DrawItem reads.
    dlg.m_button.EnableWindow(FALSE);
    const CPoint disabled = darkest(DrawnButton(dlg.m_button, ODS_DISABLED));
    EXPECT_EQ(disabled.x, -1); // embossed, not in the text colour
}

} // namespace
