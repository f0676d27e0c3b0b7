/*
 * Exercises a flat button, a colour label and a page tab control, mostly inside a real modal
 * dialog on an offscreen application. The fixture registers the dialog templates and an icon
 * before each test. WithDialog then runs the dialog modally, hands it to the test's check once it
 * is up, and ends it. Checks feed simulated taps, keys and timer ticks to the controls, then
 * compare control getters, counters kept by the dialog, recorded drawing calls or shown pixels.
 * Tests of limits and stored settings use a bare control that has no window.
 */
#include "common/ui/CColourLabel.h"
#include "common/ui/CFlatButton.h"
#include "common/ui/CPageTabCtrl.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DrawRecorder.h"
#include "platform/ui/ResourceImages.h"

#include <gtest/gtest.h>

#include <vector>

#include <Qt>

namespace {

// The unnumbered entries count up from IDC_FLAT = 1100, so IDC_TABS is 1105 and an entry inserted
// in the middle shifts those after it. IDC_PAGE_TEXT stands in both page templates without a
// clash, because each page is a dialog of its own.
enum : UINT {
    IDD_WIDGETS = 950,
    IDD_PAGE_INPUT = 951,
    IDD_PAGE_RESULT = 952,
    IDC_FLAT = 1100,
    IDC_FLAT_CHECK,
    IDC_FLAT_PLAIN,
    IDC_LABEL_X,
    IDC_LABEL_Y,
    IDC_TABS,
    IDC_PAGE_EDIT,
    IDC_PAGE_TEXT,
    IDI_POINT = 182,
};
constexpr COLORREF Green = RGB(0, 160, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);

// clang-format off
const platform::DialogTemplate WidgetDialogs[] = {
    {IDD_WIDGETS, L"坐标计算", 0, 0, 135, 156, WS_POPUP | WS_CAPTION, L"System", 8,
     {
         {WC_STATIC, L"X: 3456789.123", IDC_LABEL_X, 2, 2, 131, 10, SS_LEFT},
         {WC_STATIC, L"Y: 512345.678", IDC_LABEL_Y, 2, 13, 131, 10, SS_LEFT},
         {WC_TABCONTROL, L"", IDC_TABS, 0, 25, 135, 92, 0},
         {WC_BUTTON, L"取点", IDC_FLAT, 2, 120, 48, 16, BS_PUSHBUTTON},
         {WC_BUTTON, L"锁定", IDC_FLAT_CHECK, 52, 120, 40, 16, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"计算", IDC_FLAT_PLAIN, 94, 120, 39, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"确定", IDOK, 20, 140, 40, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 70, 140, 40, 14, BS_PUSHBUTTON},
     }},
    {IDD_PAGE_INPUT, L"", 0, 0, 130, 80, WS_CHILD, L"System", 8,
     {
         {WC_STATIC, L"起点", IDC_PAGE_TEXT, 2, 4, 30, 10, SS_LEFT},
         {WC_EDIT, L"K12", IDC_PAGE_EDIT, 34, 2, 90, 12, WS_BORDER},
     }},
    {IDD_PAGE_RESULT, L"", 0, 0, 130, 80, WS_CHILD, L"System", 8,
     {
         {WC_STATIC, L"方位角 123°45′06″", IDC_PAGE_TEXT, 2, 4, 120, 10, SS_LEFT},
     }},
};
// clang-format on

// A dialog styled the way the calculators style theirs.
class CWidgetsDlg : public CDialog {
public:
    CWidgetsDlg() : CDialog(IDD_WIDGETS) {}
    // OnInitDialog turns flat mode off for m_pick and m_lock, which leaves m_plain as the one that
    // tracks hovering. m_lock comes from a check-box template entry and m_plain from a default
    // push button.
    CFlatButton m_pick, m_lock, m_plain;
    CColourLabel m_x, m_y;
    CPageTabCtrl m_tabs;
    // The tab control is handed pointers to these dialogs, so they are members and live as long as
    // the dialog that holds the control.
    CDialog m_input{IDD_PAGE_INPUT}, m_result{IDD_PAGE_RESULT};
    int m_pickClicks = 0;
    int m_lockClicks = 0;
    // Whether the flat button still hovered when its command ran (where a command opens its dialog).
    std::vector<bool> m_plainHoveringAtCommand;

    void DoDataExchange(CDataExchange *dx) override {
        DDX_Control(dx, IDC_FLAT, m_pick);
        DDX_Control(dx, IDC_FLAT_CHECK, m_lock);
        DDX_Control(dx, IDC_FLAT_PLAIN, m_plain);
        DDX_Control(dx, IDC_LABEL_X, m_x);
        DDX_Control(dx, IDC_LABEL_Y, m_y);
        DDX_Control(dx, IDC_TABS, m_tabs);
    }
    BOOL OnInitDialog() override {
        // Must come first: the base class runs the data exchange that attaches the members to
        // their controls, and the setters below are meant for attached controls.
        CDialog::OnInitDialog();
        // 28 by 22 is the size of the picture that SetUp registers under this id.
        m_pick.SetIcon(IDI_POINT, 28, 22);
        m_pick.SetColor(CFlatButton::ColourBkIn, GetSysColor(COLOR_BTNFACE));
        m_pick.SetColor(CFlatButton::ColourFgIn, Green);
        m_pick.SetAlign(CFlatButton::AlignRight);
        m_pick.SetFlat(FALSE);
        m_lock.SetFlat(FALSE);
        // Just the X label is styled. The Y label keeps its defaults, so that the tests have an
        // unstyled label to compare with.
        m_x.SetBkColour(Yellow);
        m_x.SetTextColour(RGB(0, 0, 255));
        m_x.SetFontHeight(12);
        m_x.SetBold(TRUE);
        // The order of the AddPage calls gives the page numbers: input is 0 and result is 1. Page
        // 0 is the one the tests expect to see when the dialog opens.
        m_tabs.AddPage(L"输入", &m_input, IDD_PAGE_INPUT);
        m_tabs.AddPage(L"结果", &m_result, IDD_PAGE_RESULT);
        m_tabs.CreatePages();
        return TRUE;
    }
    void OnPick() { ++m_pickClicks; }
    void OnLock() { ++m_lockClicks; }
    // Samples the hover state while the command runs, because a look after the tap could not tell
    // whether hovering ended before or after the command.
    void OnPlain() { m_plainHoveringAtCommand.push_back(m_plain.IsHovering() != FALSE); }
    // The paint notices of the labels that tell this dialog.
    int m_paintNotices = 0;
    // Counts notices without asking which label sent them; the test tells the labels apart by
    // switching the notice on for m_x alone.
    LRESULT OnLabelPainted(WPARAM, LPARAM) {
        ++m_paintNotices;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWidgetsDlg, CDialog)
ON_BN_CLICKED(IDC_FLAT, OnPick)
ON_BN_CLICKED(IDC_FLAT_CHECK, OnLock)
ON_BN_CLICKED(IDC_FLAT_PLAIN, OnPlain)
ON_MESSAGE(WM_LABEL_PAINTED, OnLabelPainted)
END_MESSAGE_MAP()

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        platform::DialogResources::Register(WidgetDialogs);
        std::vector<COLORREF> icon(28 * 22, RGB(255, 0, 255));
        // Paints a 12 by 14 checkerboard in the middle of the plain fill. Pixels lie row by row,
        // so (8, 4) is at index 4 * 28 + 8 = 120, and its even sum 12 makes it blue.
        for (int y = 4; y < 18; ++y)
            for (int x = 8; x < 20; ++x)
                icon[std::size_t(y * 28 + x)] = (x + y) % 2 ? RGB(200, 0, 0) : RGB(0, 0, 200);
        platform::ResourceImages::RegisterIconPixels(IDI_POINT, 28, 22, icon, RGB(255, 0, 255));
    }
    // Runs the dialog, calls check with it up, then closes it.
    void WithDialog(const std::function<void(CWidgetsDlg &)> &check) {
        CWidgetsDlg dlg;
        // The handler has to be in place before DoModal, which does not return until the dialog
        // ends.
        driver.When(IDD_WIDGETS, [&](CDialog &d) {
            check(static_cast<CWidgetsDlg &>(d));
            // A failed ASSERT inside check returns from that lambda alone, so this line is still
            // reached and DoModal can return.
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        EXPECT_TRUE(driver.Unexpected().empty());
    }
    // GoogleTest builds a new fixture for each test, so handlers set in one test do not carry over
    // to the next.
    platform::testing::ModalDriver driver;
};

TEST_F(WidgetTest, FlatButtonSettersRefuseBadArgumentsWithoutChange) {
    CFlatButton button;
    // 2 is AlignRight and is accepted, 3 is the first value past it. The getter after each call
    // shows that a refusal keeps the old value.
    EXPECT_EQ(button.SetAlign(3), CFlatButton::InvalidAlign);
    EXPECT_EQ(button.GetAlign(), CFlatButton::AlignLeft);
    EXPECT_EQ(button.SetAlign(2), CFlatButton::Ok);
    EXPECT_EQ(button.GetAlign(), CFlatButton::AlignRight);
    // Entry 6 sits just below the refused index 7. Comparing it before and after shows that the
    // refused call did not change its neighbour.
    const COLORREF before = button.GetColor(6);
    EXPECT_EQ(button.SetColor(7, Green), CFlatButton::InvalidIndex);
    EXPECT_EQ(button.GetColor(6), before);
    EXPECT_EQ(button.GetColor(0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(button.GetColor(1), GetSysColor(COLOR_BTNTEXT));
    // Outside check-box mode SetCheck is ignored.
    button.SetCheck(1);
    EXPECT_EQ(button.GetCheck(), 0);
}

TEST_F(WidgetTest, FlatButtonSubclassingReadsTheStyle) {
    WithDialog([](CWidgetsDlg &d) {
        EXPECT_FALSE(d.m_pick.IsCheckBox());
        EXPECT_TRUE(d.m_lock.IsCheckBox());
        EXPECT_TRUE(d.m_plain.IsDefault());
        // The window style says owner-drawn whatever the template asked for, so the default and
        // check-box roles have to be remembered by the button itself.
        EXPECT_EQ(d.m_plain.GetButtonStyle() & BS_TYPEMASK, BS_OWNERDRAW);
        // The dialog code is how a dialog recognises its default button. The owner-draw style no
        // longer tells it, so the button must answer for itself.
        EXPECT_EQ(d.m_plain.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
        // Taking the default role away must leave the owner-draw type in place, since Windows asks
        // for DrawItem just for buttons of that type.
        d.m_plain.SetButtonStyle(BS_PUSHBUTTON);
        EXPECT_FALSE(d.m_plain.IsDefault());
        EXPECT_EQ(d.m_plain.GetButtonStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    });
}

TEST_F(WidgetTest, OnlyAFlatButtonTracksHoverAndStopsWhenTheStylusLeaves) {
    WithDialog([](CWidgetsDlg &d) {
        platform::testing::MoveStylus(d.m_pick, CPoint(5, 5));
        EXPECT_FALSE(d.m_pick.IsTimerSet(CFlatButton::HoverTimer));
        EXPECT_FALSE(d.m_pick.IsHovering());

        platform::testing::MoveStylus(d.m_plain, CPoint(5, 5));
        EXPECT_TRUE(d.m_plain.IsHovering());
        EXPECT_TRUE(d.m_plain.IsTimerSet(CFlatButton::HoverTimer));
        // Still over the button: the timer keeps running.
        EXPECT_TRUE(platform::testing::FireTimer(d.m_plain, CFlatButton::HoverTimer));
        // The leave is posted, not sent, so the queue must be emptied before the state says
        // anything. Here it shows that no leave was waiting.
        platform::testing::ProcessEvents();
        EXPECT_TRUE(d.m_plain.IsHovering());
        // The stylus is elsewhere: the timer posts the leave and hovering ends.
        platform::testing::Tap(d, CPoint(2, 2));
        EXPECT_TRUE(platform::testing::FireTimer(d.m_plain, CFlatButton::HoverTimer));
        platform::testing::ProcessEvents();
        EXPECT_FALSE(d.m_plain.IsHovering());
        EXPECT_FALSE(d.m_plain.IsTimerSet(CFlatButton::HoverTimer));
    });
}

TEST_F(WidgetTest, ATapEndsAFlatButtonsHoverBeforeItsCommandRuns) {
    // The command may open a dialog over the button; the stylus resting where it tapped must not leave
    // the button in its hover colours under the dialog and after it.
    WithDialog([](CWidgetsDlg &d) {
        CRect client;
        d.m_plain.GetClientRect(client);
        platform::testing::MoveStylus(d.m_plain, client.CenterPoint());
        // Without this the later checks could pass on a button that had not hovered at all.
        ASSERT_TRUE(d.m_plain.IsHovering());
        platform::testing::Tap(d.m_plain, client.CenterPoint());
        // Comparing the whole vector checks two things: the command ran exactly once, and hovering
        // was already over when it did.
        EXPECT_EQ(d.m_plainHoveringAtCommand, std::vector<bool>{false});
        EXPECT_FALSE(d.m_plain.IsHovering());
        EXPECT_FALSE(d.m_plain.IsTimerSet(CFlatButton::HoverTimer));
    });
}

TEST_F(WidgetTest, FlatButtonDoubleTapMakesTwoClicksAndCheckBoxToggles) {
    WithDialog([](CWidgetsDlg &d) {
        // The second press of a double tap reaches a window as a double-click message. A button
        // that ignored it would count 1 here.
        platform::testing::DoubleTap(d.m_pick, CPoint(10, 10));
        EXPECT_EQ(d.m_pickClicks, 2);
        // The box starts unchecked, so three clicks give 1, 0, 1 and leave it checked.
        for (int expected : {1, 0, 1}) {
            platform::testing::Click(d, IDC_FLAT_CHECK);
            EXPECT_EQ(d.m_lock.GetCheck(), expected);
        }
        EXPECT_EQ(d.m_lockClicks, 3); // the parent sees every click too
    });
}

TEST_F(WidgetTest, FlatButtonDrawsPressedWhileCheckedAndDisabledCaptionTwice) {
    // A check box that is checked draws with the pressed face (entry 0).
    struct Case {
        UINT state;
        bool checkBox;
        int checked;
        COLORREF face;
    };
    WithDialog([&](CWidgetsDlg &d) {
        // Red is the pressed face, blue the resting one and green the focused one. The last case
        // passes state 0, so its red can come from the check mark alone.
        const Case cases[] = {
            {0, false, 0, RGB(0, 0, 255)},
            {ODS_SELECTED, false, 0, RGB(255, 0, 0)},
            {ODS_FOCUS, false, 0, RGB(0, 255, 0)},
            {0, true, 1, RGB(255, 0, 0)},
        };
        for (const Case &c : cases) {
            CFlatButton &target = c.checkBox ? d.m_lock : d.m_pick;
            target.SetFlat(TRUE, FALSE);
            target.SetColor(CFlatButton::ColourBkIn, RGB(255, 0, 0), FALSE);
            target.SetColor(CFlatButton::ColourBkOut, RGB(0, 0, 255), FALSE);
            target.SetColor(CFlatButton::ColourBkFocus, RGB(0, 255, 0), FALSE);
            if (c.checkBox && target.GetCheck() != c.checked)
                platform::testing::Click(d, IDC_FLAT_CHECK);
            // Attached after the click above, so that the recorder holds what this DrawItem call
            // draws and nothing from the click.
            platform::DrawRecorder recorder;
            CDC dc;
            dc.SetRecorder(&recorder);
            CRect r;
            target.GetClientRect(r);
            DRAWITEMSTRUCT item{
                ODT_BUTTON, UINT(target.GetDlgCtrlID()), 0, ODA_DRAWENTIRE, c.state, target.m_hWnd, &dc, r,
                0};
            target.DrawItem(&item);
            // The face must fill the whole client rectangle. Each colour channel is padded to two
            // hex digits, so RGB(255, 0, 0) is looked for as #ff0000.
            EXPECT_TRUE(recorder.Contains(
                FormatString(L"FillRect(%d,%d,%d,%d,#%02x%02x%02x)", int(r.left), int(r.top), int(r.right),
                             int(r.bottom), GetRValue(c.face), GetGValue(c.face), GetBValue(c.face))))
                << "state " << c.state;
        }
        // Disabled: the caption in the highlight colour one pixel down and right, then in the shadow colour.
        platform::DrawRecorder recorder;
        CDC dc;
        dc.SetRecorder(&recorder);
        CRect r;
        d.m_plain.GetClientRect(r);
        DRAWITEMSTRUCT item{
            ODT_BUTTON, IDC_FLAT_PLAIN, 0, ODA_DRAWENTIRE, ODS_DISABLED, d.m_plain.m_hWnd, &dc, r, 0};
        d.m_plain.DrawItem(&item);
        std::vector<CString> texts;
        // Keeps the colour changes and the caption draws in call order, leaving out draws whose
        // record holds ",1041)". Find gives 0 for a match at the start and a negative number for
        // none.
        for (const CString &call : recorder.Calls())
            if (call.Find(L"SetTextColor(") == 0 ||
                (call.Find(L"DrawText(\"计算\"") == 0 && call.Find(L",1041)") < 0))
                texts.push_back(call);
        // Expected order is colour, caption, colour, caption. The count is asserted first because
        // the lines below index all four.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0], L"SetTextColor(#ffffff)");
        EXPECT_EQ(texts[2], L"SetTextColor(#808080)");
        // Same caption, different record: the two draws must differ in more than the text colour,
        // as the one-pixel shift makes them do.
        EXPECT_NE(texts[1], texts[3]);
    });
}

TEST_F(WidgetTest, ColourLabelKeepsOneBrushAndBothFontSettings) {
    platform::testing::EnsureOffscreenApp();
    CColourLabel label;
    // Counted once the label exists. An equal count after two colour changes means that each new
    // brush took the place of an old one.
    const int live = platform::gdi::LiveObjectCount();
    label.SetBkColour(RGB(1, 2, 3));
    label.SetBkColour(RGB(4, 5, 6));
    EXPECT_EQ(platform::gdi::LiveObjectCount(), live);
    label.SetFontHeight(16);
    label.SetBold(TRUE);
    // A negative lfHeight asks for a character height, not a cell height. Height and weight share
    // one LOGFONT, so switching bold on and off must not lose the 16.
    EXPECT_EQ(label.GetLogFont().lfHeight, -16);
    EXPECT_EQ(label.GetLogFont().lfWeight, FW_BOLD);
    label.SetBold(FALSE);
    EXPECT_EQ(label.GetLogFont().lfWeight, FW_NORMAL);
    EXPECT_EQ(label.GetLogFont().lfHeight, -16);
}

TEST_F(WidgetTest, ColourLabelPaintsItsBackgroundAndText) {
    WithDialog([](CWidgetsDlg &d) {
        EXPECT_EQ(platform::testing::ShownPixel(d.m_x, CPoint(1, 1)), Yellow);
        EXPECT_NE(platform::testing::ShownPixel(d.m_y, CPoint(1, 1)), Yellow);
        // Some text pixels are the label's blue.
        int blue = 0;
        // Scans the left half, where the left-aligned text begins, for pixels of exactly the
        // label's blue. The low threshold leaves room for differing glyph shapes and blended
        // edges.
        CRect r;
        d.m_x.GetClientRect(r);
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right / 2; ++x)
                blue += platform::testing::ShownPixel(d.m_x, CPoint(x, y)) == RGB(0, 0, 255);
        EXPECT_GT(blue, 10);
    });
}

// The paint notice Korvel's graph screens draw their picture again by: after each paint of the label, to
// the window it names, while it is switched on; none while it is off, or with no window named.
TEST_F(WidgetTest, ColourLabelTellsTheWindowItNamesOfEachPaintWhileTheNoticeIsOn) {
    WithDialog([](CWidgetsDlg &d) {
        // The last case repeats the first, to show that the notice comes back after being off and
        // after having no window.
        const struct {
            bool toDialog, on;
            bool told;
        } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {true, true, true}};
        for (const auto &c : cases) {
            d.m_x.SetPaintNotify(c.toDialog ? &d : nullptr, c.on ? TRUE : FALSE);
            // Lets paints still pending from the setter happen before the counter is reset, so
            // that they are not counted for the Invalidate below.
            platform::testing::ProcessEvents();
            d.m_paintNotices = 0;
            d.m_x.Invalidate();
            platform::testing::ProcessEvents();
            EXPECT_EQ(d.m_paintNotices > 0, c.told) << c.toDialog << c.on;
            // The other label, never switched on, tells nothing.
            const int before = d.m_paintNotices;
            d.m_y.Invalidate();
            // Forces the paint now, so an unchanged count means a silent label and not a paint
            // that is still to come.
            d.m_y.UpdateWindow();
            platform::testing::ProcessEvents();
            EXPECT_EQ(d.m_paintNotices, before);
        }
    });
}

TEST_F(WidgetTest, PageTabControlShowsOnePageBelowTheTabs) {
    WithDialog([](CWidgetsDlg &d) {
        EXPECT_TRUE(d.m_input.IsWindowVisible());
        EXPECT_FALSE(d.m_result.IsWindowVisible());
        CRect client, tab, page;
        d.m_tabs.GetClientRect(client);
        d.m_tabs.GetItemRect(0, tab);
        d.m_input.GetWindowRect(page);
        // The page is a child of the tab control, so its screen rectangle is turned into that
        // control's coordinates before comparing. With a first tab ending at 20 and a client area
        // of 200 by 150, the page runs from 21 down to 148 and ends at 198 on the right.
        d.m_tabs.ScreenToClient(page);
        EXPECT_EQ(page, CRect(tab.left, tab.bottom + 1, client.right - 2, client.bottom - 2))
            << page.left << "," << page.top << "," << page.right << "," << page.bottom << " tab " << tab.left
            << "," << tab.bottom << " client " << client.right << "," << client.bottom;
        EXPECT_EQ(d.m_tabs.GetItemCount(), 2);
        EXPECT_EQ(d.m_input.GetParent(), &d.m_tabs);
    });
}

TEST_F(WidgetTest, PageTabControlSwitchesPagesByTapAndByCode) {
    WithDialog([](CWidgetsDlg &d) {
        EXPECT_TRUE(platform::testing::ChooseTab(d.m_tabs, 1));
        EXPECT_EQ(d.m_tabs.GetActivePage(), 1);
        EXPECT_TRUE(d.m_result.IsWindowVisible());
        EXPECT_FALSE(d.m_input.IsWindowVisible());
        // Tapping the visible page's tab changes nothing.
        platform::testing::ChooseTab(d.m_tabs, 1);
        EXPECT_TRUE(d.m_result.IsWindowVisible());

        // The return value is the page active before the call, or -1 for a number out of range.
        // The final call still returns 1, so the two refused numbers left page 1 active.
        EXPECT_EQ(d.m_tabs.SetActivePage(1), 1);
        EXPECT_EQ(d.m_tabs.SetActivePage(-1), -1);
        EXPECT_EQ(d.m_tabs.SetActivePage(2), -1);
        EXPECT_EQ(d.m_tabs.SetActivePage(0), 1);
        EXPECT_EQ(d.m_tabs.GetCurSel(), 0);
        EXPECT_TRUE(d.m_input.IsWindowVisible());
        d.m_tabs.ActivatePage(0);
        EXPECT_EQ(d.m_tabs.GetActivePage(), 0);
        d.m_tabs.ActivatePage(1);
        EXPECT_EQ(d.m_tabs.GetActivePage(), 1);
        EXPECT_TRUE(d.m_result.IsWindowVisible());
    });
}

// The tab row reached with the Tab key: Right and Left choose the next and previous tab, and the page
// shown follows the tab chosen.
TEST_F(WidgetTest, PageTabControlShowsThePageOfTheTabChosenWithTheArrowKeys) {
    WithDialog([](CWidgetsDlg &d) {
        // The bound makes an unreachable tab row fail the assertion below instead of looping for
        // ever.
        for (int i = 0; i < 12 && CWnd::GetFocus() != &d.m_tabs; ++i)
            platform::testing::PressHostKey(d, Qt::Key_Tab);
        ASSERT_EQ(CWnd::GetFocus(), &d.m_tabs) << "the Tab key reaches the tab row";
        platform::testing::PressHostKey(d, Qt::Key_Right);
        EXPECT_EQ(d.m_tabs.GetCurSel(), 1);
        EXPECT_EQ(d.m_tabs.GetActivePage(), 1);
        EXPECT_TRUE(d.m_result.IsWindowVisible());
        EXPECT_FALSE(d.m_input.IsWindowVisible());
        platform::testing::PressHostKey(d, Qt::Key_Left);
        EXPECT_EQ(d.m_tabs.GetActivePage(), 0);
        EXPECT_TRUE(d.m_input.IsWindowVisible());
        EXPECT_FALSE(d.m_result.IsWindowVisible());
    });
}

TEST_F(WidgetTest, PageTabControlHoldsSixteenPages) {
    CPageTabCtrl tabs;
    // One dialog more than the control takes. AddPage returns 1 when it accepts a page and 0 when
    // full, and the refused page must not be counted.
    CDialog pages[CPageTabCtrl::MaxPages + 1];
    for (int i = 0; i < CPageTabCtrl::MaxPages; ++i)
        EXPECT_EQ(tabs.AddPage(L"页", &pages[i], IDD_PAGE_INPUT), 1);
    EXPECT_EQ(tabs.AddPage(L"多余", &pages[CPageTabCtrl::MaxPages], IDD_PAGE_INPUT), 0);
    EXPECT_EQ(tabs.GetPageCount(), CPageTabCtrl::MaxPages);
}

TEST_F(WidgetTest, WritesASnapshotOfADialogUsingTheWidgets) {
    WithDialog([](CWidgetsDlg &d) {
        // Switching away and back first means that the picture shows page 0 after it has been
        // hidden once. The test checks that a file was saved, not what it looks like.
        d.m_tabs.SetActivePage(1);
        d.m_tabs.SetActivePage(0);
        const CString path = platform::testing::SaveSnapshot(d, L"widgets-dialog.png");
        EXPECT_FALSE(path.IsEmpty());
    });
}

} // namespace
