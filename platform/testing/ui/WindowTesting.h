// Test helpers that act on windows as the user would: taps, clicks and typing by control id, choosing
// list items, firing timers by id, and snapshots of windows to PNG files.
#pragma once

#include "platform/CString.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/CWnd.h"

#include <memory>
#include <vector>

namespace platform::testing {

// Clicks the button id of parent (it must be enabled and visible); false when there is no such button.
bool Click(CWnd &parent, int id);
// A stylus tap (press and release) at a point of the window's client area.
void Tap(CWnd &wnd, CPoint point);
// A stylus tap at a point of the window's client area delivered as the window system delivers it: to
// the topmost visible child window under the point (whatever covers a control gets the tap instead).
void TapAt(CWnd &window, CPoint point);
// Whether a tap at a point of the window's client area would reach the window (or a child of it): it is
// shown and enabled, and nothing covers it there; when not, the test's output says what is in the way.
bool TapReaches(CWnd &window, CPoint point);
// The pointer moving, no button down, onto a point of the window's client area, delivered the same way.
void HoverAt(CWnd &window, CPoint point);
// A drag with the stylus down from one point of the window's client area to another: press, moves and
// release, all to the topmost visible child window under the first point (it holds the capture).
void DragAt(CWnd &window, CPoint from, CPoint to);
// A double tap delivered the same way (a list row's double tap reaches the list's rows).
void DoubleTapAt(CWnd &window, CPoint point);
void DoubleTap(CWnd &wnd, CPoint point);
// The stylus moving over the window (pressed: dragging with the stylus down).
void MoveStylus(CWnd &wnd, CPoint point, bool pressed = false);
// The stylus put down on, and lifted from, a point of the window's client area (a drag is a press, moves
// and a release; the point may lie outside the window while it holds the capture). The press is one of its
// own, also right after a tap at the same place (a double tap is DoubleTapAt).
void PressStylus(CWnd &wnd, CPoint point);
void ReleaseStylus(CWnd &wnd, CPoint point);
// Replaces the text of edit (or editable combo box) id as if typed: the parent sees EN_CHANGE or
// CBN_EDITCHANGE.
bool TypeText(CWnd &parent, int id, const CString &text);
// Picks item index of combo box, list box or list control id as the user does (the combo box opened by a
// tap and its row tapped; a list's row tapped, scrolled into view by the list's scroll bar first): the
// parent sees CBN_SELCHANGE, LBN_SELCHANGE or the list control's notifications.
bool ChooseItem(CWnd &parent, int id, int index);
// Double taps row index of list box or list control id (scrolled into view by its scroll bar first): the
// parent sees LBN_DBLCLK or the list control's NM_DBLCLK.
bool DoubleTapItem(CWnd &parent, int id, int index);
// Brings the row of a tree control's item into view as the user does, with the tree's vertical scroll bar
// (its arrows, or the track for a page); true when the row is then wholly in view, false when the tree
// cannot show it (an item of another tree, a folder above it closed, no bar to scroll with, the bar
// disabled or covered). Where the row then lies: CTreeCtrl::GetItemRect.
bool ScrollTreeItemIntoView(CTreeCtrl &tree, HTREEITEM item);
// Picks tab index of a tab control as the user does (TCN_SELCHANGE).
bool ChooseTab(CWnd &tab, int index);
// Sends WM_TIMER for a timer the window has set; false when no timer of that id is running.
bool FireTimer(CWnd &wnd, UINT_PTR id);
// The colour the window shows at a point of its client area, as painted now.
COLORREF ShownPixel(CWnd &wnd, CPoint point);
// Everything the window shows now, row by row from the top (width × height pixels), taken at once.
std::vector<COLORREF> ShownPixels(CWnd &wnd, int *width, int *height);
// For tests of the real message box (QtUiRuntime): once the next box is up, records its caption and text
// and presses the button with buttonText ("是", "取消"...).
struct SeenMessageBox {
    CString caption;
    CString text;
    bool pressed = false;
    CRect place; // where the box showed with its title bar, in screen coordinates
    // Every line of the text fits in the box's width (none runs past its right edge).
    bool textFits = false;
    // Every button of the box lies inside it, shown.
    bool buttonsInside = false;
};
void PressInNextMessageBox(const CString &buttonText, SeenMessageBox &seen);
// Answers the message boxes that open while it lives with keys: the n-th box gets the n-th list of host
// keys, pressed in order on its focused control as the keyboard delivers them. A box still open after its
// keys (or beyond the lists) is closed as its dismissing button closes it and counted as left open.
class MessageBoxKeys {
public:
    explicit MessageBoxKeys(std::vector<std::vector<int>> keysPerBox);
    ~MessageBoxKeys();
    MessageBoxKeys(const MessageBoxKeys &) = delete;
    MessageBoxKeys &operator=(const MessageBoxKeys &) = delete;
    // The texts of the boxes seen, in the order they opened.
    const std::vector<CString> &Texts() const { return m_texts; }
    // The same boxes as they showed, before their keys (pressed: false).
    const std::vector<SeenMessageBox> &Seen() const { return m_seen; }
    int LeftOpen() const { return m_leftOpen; }

private:
    struct Poll;
    std::vector<std::vector<int>> m_keys;
    std::vector<CString> m_texts;
    std::vector<SeenMessageBox> m_seen;
    int m_leftOpen = 0;
    std::unique_ptr<Poll> m_poll;
};
// The same, closing the box with the close box of its title bar.
void CloseNextMessageBoxFromTitleBar(SeenMessageBox &seen);
// Taps the close box of a window's title bar as the stylus does; false when the window has none or it is
// hidden. The window closes from the event loop's next turn (ProcessEvents).
bool TapTitleBarClose(CWnd &window);
// Where a window's title bar lies in screen coordinates (empty without one).
CRect TitleBarRect(CWnd &window);
// Processes pending events (posted messages, repaints).
void ProcessEvents();
// Writes what the window shows to a PNG file; the folder is created when missing. The default folder
// is $SUITE_TEST_OUTPUT (else the current folder). Returns the path written, empty on failure.
CString SaveSnapshot(CWnd &wnd, const CString &fileName);

} // namespace platform::testing
