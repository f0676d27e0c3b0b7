// The pointer and the keys as the window system delivers them to the controls: a tap on a list's rows
// reaches the list's own handlers, track-select lights the row under the pointer without choosing it, a
// key that types a character sends WM_CHAR, the window holding the capture hears the pointer hover, and
// the arrow keys keep to a radio group.
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/QtWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::HoverAt;
using platform::testing::PressHostKey;
using platform::testing::ProcessEvents;
using platform::testing::ShownPixel;
using platform::testing::Tap;

// Logs the clicks of the buttons in its window.
class CClickLog : public CWnd {
public:
    std::vector<UINT> clicks;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// A parent window shown and active, as a dialog on the screen is.
class ShownParent : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        ASSERT_TRUE(m_parent.Create(nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0));
        m_parent.SetForegroundWindow();
        ProcessEvents();
    }
    CWnd m_parent;
};

// Takes over a control and logs the stylus presses its window hears, in its own coordinates.
class CPressLog : public CWnd {
public:
    std::vector<CPoint> presses;

protected:
    void OnLButtonDown(UINT flags, CPoint point) {
        presses.push_back(point);
        CWnd::OnLButtonDown(flags, point);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPressLog, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// Every control that shows its contents in an inner view: a tap there is a tap on the control, at the
// same point of the control's own area, and the control's own handling (a row selected) still follows.
TEST_F(ShownParent, ATapOnAControlsInnerViewReachesTheControlsHandlerAtThatPoint) {
    CListCtrl list, ownerData;
    CTreeCtrl tree;
    CListBox box;
    CEdit multi;
    const struct {
        const char *what;
        CWnd *control;
        std::function<bool(CWnd &)> make;
    } cases[] = {
        {"report list", &list,
         [&](CWnd &) {
             list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 150), &m_parent, 1);
             list.InsertColumn(0, L"点名", LVCFMT_LEFT, 100);
             for (int r = 0; r < 4; ++r)
                 list.InsertItem(r, FormatString(L"P%d", r + 1));
             return true;
         }},
        {"owner-data list", &ownerData,
         [&](CWnd &) {
             ownerData.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 200, 150),
                              &m_parent, 2);
             ownerData.InsertColumn(0, L"点名", LVCFMT_LEFT, 100);
             ownerData.SetItemCount(4);
             return true;
         }},
        {"tree", &tree,
         [&](CWnd &) {
             tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &m_parent, 3);
             for (const wchar_t *name : {L"A", L"B", L"C"})
                 tree.InsertItem(name);
             return true;
         }},
        {"list box", &box,
         [&](CWnd &) {
             box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &m_parent, 4);
             for (const wchar_t *name : {L"A", L"B", L"C"})
                 box.AddString(name);
             return true;
         }},
        {"multi-line edit", &multi,
         [&](CWnd &) {
             return multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 150), &m_parent, 5) !=
                    FALSE;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(m_parent));
        ProcessEvents();
        CPressLog log;
        ASSERT_TRUE(log.SubclassWindow(c.control->GetSafeHwnd()));
        const CPoint at(40, 60);
        Tap(log, at);
        ASSERT_EQ(log.presses.size(), 1u);
        EXPECT_EQ(log.presses[0], at);
        log.ShowWindow(SW_HIDE);
    }
}

// A track-select list lights the row under the pointer; the selected row stays the one tapped, whichever
// rows the pointer crosses afterwards (on its way to a button below the list), for a list that holds its
// rows and for one whose parent keeps them.
TEST_F(ShownParent, TrackSelectLightsTheRowUnderThePointerAndOnlyATapSelects) {
    for (const DWORD style : {DWORD(0), DWORD(LVS_OWNERDATA)}) {
        SCOPED_TRACE(style ? "owner data" : "rows held");
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | style,
                                CRect(0, 0, 200, 200), &m_parent, 1));
        list.InsertColumn(0, L"点名", LVCFMT_LEFT, 150);
        if (style)
            list.SetItemCount(6);
        else
            for (int r = 0; r < 6; ++r)
                list.InsertItem(r, L"");
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
        ProcessEvents();
        const auto rowPoint = [&](int row) {
            CRect r;
            list.GetItemRect(row, &r, LVIR_BOUNDS);
            return CPoint(r.left + 120, r.CenterPoint().y);
        };
        const COLORREF plain = ShownPixel(list, rowPoint(4));
        Tap(list, rowPoint(1));
        const COLORREF selected = ShownPixel(list, rowPoint(1));
        EXPECT_NE(selected, plain);
        HoverAt(list, rowPoint(3));
        ProcessEvents();
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1) << "the pointer over row 3 chose it";
        EXPECT_EQ(list.GetSelectionMark(), 1);
        const COLORREF hot = ShownPixel(list, rowPoint(3));
        EXPECT_NE(hot, plain) << "the row under the pointer is lit";
        EXPECT_NE(hot, selected) << "lit, not drawn as selected";
        EXPECT_EQ(ShownPixel(list, rowPoint(1)), selected);
        HoverAt(m_parent, CPoint(220, 300)); // off the list: no row lit
        ProcessEvents();
        EXPECT_EQ(ShownPixel(list, rowPoint(3)), plain);
        list.DestroyWindow();
    }
}

// Logs the key messages an edit hears; the character '5' is refused (not handed on to the edit).
class CKeyLog : public CEdit {
public:
    std::vector<std::wstring> log;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) {
        log.push_back(L"down " + std::to_wstring(key));
        CEdit::OnKeyDown(key, repeat, flags);
    }
    void OnChar(UINT ch, UINT repeat, UINT flags) {
        log.push_back(std::wstring(L"char ") + wchar_t(ch));
        if (ch != L'5')
            CEdit::OnChar(ch, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyLog, CEdit)
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

// A key that types a character sends WM_KEYDOWN with its key code (when it has one) and then WM_CHAR with
// the character; the edit types the character as WM_CHAR's default, so a character handler decides what
// is typed. A key that types nothing sends WM_KEYDOWN only.
TEST_F(ShownParent, AKeyThatTypesACharacterSendsWmCharAndTheEditTypesItThere) {
    CKeyLog edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 30), &m_parent, 1));
    ProcessEvents();
    Tap(edit, CPoint(20, 10));
    ASSERT_EQ(CWnd::GetFocus(), &edit);
    for (int key : {Qt::Key_1, Qt::Key_A, Qt::Key_5, Qt::Key_Period, Qt::Key_Left})
        EXPECT_TRUE(PressHostKey(edit, key)) << key;
    platform::testing::input::TypeKeys(QStringLiteral("B"));
    const std::vector<std::wstring> expected = {L"down 49", L"char 1", L"down 65", L"char a",  L"down 53",
                                                L"char 5",  L"char .", L"down 37", L"down 66", L"char B"};
    EXPECT_EQ(edit.log, expected);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"1aB.")) << "the refused 5 is not typed; B where the caret moved left";
}

// A character beyond the basic plane (an emoji, a rare character of a place name) is typed whole, as the
// input method hands it over: never as two halves that no edit keeps.
TEST_F(ShownParent, ACharacterBeyondTheBasicPlaneIsTypedWhole) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 30), &m_parent, 1));
    ProcessEvents();
    for (const CString &typed : {CString(L"路线\U0001F600"), CString(L"\U00020000家村")}) {
        ASSERT_TRUE(platform::testing::TypeText(m_parent, 1, typed));
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(text, typed);
    }
}

// Logs the pointer's moves and presses a window hears.
class CCaptureLog : public CWnd {
public:
    std::vector<CPoint> moves;
    std::vector<CPoint> presses;

protected:
    void OnMouseMove(UINT, CPoint point) { moves.push_back(point); }
    void OnLButtonDown(UINT, CPoint point) { presses.push_back(point); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCaptureLog, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// A popup window holding the capture hears the pointer move over it without a press (a hovering pointer)
// and takes a tap outside it, at that point in its own coordinates; the button under the tap is not
// clicked. Released, it hears no hovering pointer.
TEST(Capture, TheWindowHoldingItHearsThePointerHoverAndTheTapsOutsideIt) {
    platform::testing::EnsureOffscreenApp();
    CClickLog parent;
    ASSERT_TRUE(parent.Create(nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0));
    CButton button;
    ASSERT_TRUE(
        button.Create(L"确定", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 250, 90, 280), &parent, 7));
    CCaptureLog popup;
    ASSERT_TRUE(
        popup.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(20, 40, 120, 140), &parent, 0));
    popup.SetForegroundWindow();
    ProcessEvents();
    popup.SetCapture();
    HoverAt(popup, CPoint(50, 50));
    ASSERT_FALSE(popup.moves.empty());
    EXPECT_EQ(popup.moves.back(), CPoint(50, 50));
    platform::testing::Click(parent, 7);
    EXPECT_TRUE(parent.clicks.empty()) << "the button under the popup was clicked";
    ASSERT_EQ(popup.presses.size(), 1u) << "the tap outside went to the window holding the capture";
    CRect buttonRect, popupRect;
    button.GetWindowRect(&buttonRect);
    popup.GetWindowRect(&popupRect);
    buttonRect.OffsetRect(-popupRect.left, -popupRect.top);
    EXPECT_TRUE(buttonRect.PtInRect(popup.presses[0])) << "the point in the popup's coordinates";
    ReleaseCapture();
    popup.moves.clear();
    HoverAt(popup, CPoint(60, 60));
    EXPECT_TRUE(popup.moves.empty()) << "released, the window hears no hovering pointer";
}

// The arrow keys on a radio button move the focus to the next (Right, Down) or previous (Left, Up) button
// of its group, wrapping round and passing a disabled one, and check it as a tap would; the focus never
// leaves the group for the edit after it.
TEST(RadioGroup, ArrowKeysMoveTheFocusAndTheCheckWithinTheGroup) {
    platform::testing::EnsureOffscreenApp();
    CClickLog parent;
    ASSERT_TRUE(parent.Create(nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 200), nullptr, 0));
    constexpr DWORD Radio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    CButton first, second, disabled, third, after;
    ASSERT_TRUE(first.Create(L"一", Radio | WS_GROUP, CRect(4, 4, 60, 24), &parent, 11));
    ASSERT_TRUE(second.Create(L"二", Radio, CRect(64, 4, 120, 24), &parent, 12));
    ASSERT_TRUE(disabled.Create(L"停", Radio | WS_DISABLED, CRect(124, 4, 180, 24), &parent, 13));
    ASSERT_TRUE(third.Create(L"三", Radio, CRect(184, 4, 236, 24), &parent, 14));
    CEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, CRect(4, 40, 100, 60), &parent, 20));
    edit.SetWindowText(L"5");
    parent.SetForegroundWindow();
    ProcessEvents();
    Tap(second, CPoint(10, 10));
    ASSERT_EQ(CWnd::GetFocus(), &second);
    parent.clicks.clear();
    const struct {
        int key;
        CWnd *focus;
    } steps[] = {{Qt::Key_Right, &third}, {Qt::Key_Right, &first}, {Qt::Key_Down, &second},
                 {Qt::Key_Left, &first},  {Qt::Key_Up, &third},    {Qt::Key_Space, &third}};
    std::vector<UINT> expectedClicks;
    for (const auto &s : steps) {
        PressHostKey(parent, s.key);
        EXPECT_EQ(CWnd::GetFocus(), s.focus) << s.key;
        EXPECT_EQ(parent.GetCheckedRadioButton(11, 14), s.focus->GetDlgCtrlID()) << s.key;
        expectedClicks.push_back(UINT(s.focus->GetDlgCtrlID()));
    }
    EXPECT_EQ(parent.clicks, expectedClicks);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"5"));
}

} // namespace
