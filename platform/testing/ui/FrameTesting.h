// Test helpers for the program framework: host key presses as the keyboard delivers them (so that the
// application's key pre-translation sees them first), and a wait for a condition while events run.
#pragma once

#include "platform/ui/CWnd.h"

#include <functional>
#include <set>
#include <vector>

namespace platform::testing {

// Presses a host key (a Qt::Key value) on the window's focused control, or on the window itself when
// none of its controls has the focus; true when the key reached a widget (not consumed on the way).
// Printable keys carry their character (letters in lower case), so an edit with the focus types it.
bool PressHostKey(CWnd &window, int hostKey, bool alt = false);
// Holds a host key down on the window's focused control: its press, then repeats presses repeated as a
// held key repeats, and no release (as when the release never arrives).
void HoldHostKey(CWnd &window, int hostKey, int repeats);
// Opens the popup of the menu titled title on the window's menu bar, as a tap on the title does; false
// when there is no such menu.
bool OpenBarMenu(CWnd &window, const CString &title);
// Presses a host key in the popup menu open now (Down and Up move, Right opens a submenu, Escape closes
// one); false when no popup is open.
bool PressMenuKey(int hostKey);
// Where the item with the text lies on the screen in the popup menu open now; empty when no popup is open
// or the item is not in view (scrolled out of a menu taller than the screen).
CRect ShownMenuItem(const CString &text);
// The text of the highlighted item of the popup menu open now (empty when none) and where it lies on the
// screen.
CString ActiveMenuItem(CRect *place = nullptr);
// A stylus tap (press and release) at a screen point in the popup menu open now, delivered to the menu as
// the window system delivers it; false when no popup is open.
bool TapShownMenu(CPoint screenPoint);
// Where the row with the text lies on the screen in the list dropped down now (a combo box's); empty when
// no list is dropped down or the row is not wholly in view (scrolled out of a list cut to the screen).
CRect ShownListRow(const CString &text);
// Where the vertical scroll bar of the list dropped down now lies on the screen; empty when there is none
// in view.
CRect ShownListScrollBar();
// A stylus tap (press and release) at a screen point on the popup open now, delivered as the window system
// delivers it to the popup's child under the point (a dropped list's row, its scroll bar); false when no
// popup is open.
bool TapShownPopup(CPoint screenPoint);
// Where the popup windows shown now lie (open menus and submenus, dropped lists), in screen coordinates.
std::vector<CRect> ShownPopups();
// The program's visible top-level windows (the main window, modeless dialogs), in no set order.
std::vector<CWnd *> ShownTopLevelWindows();
// Processes events until done() holds or timeoutMs passes; returns done().
bool WaitUntil(const std::function<bool()> &done, int timeoutMs = 5000);
// Processes events until a pass finds none left to take (posted messages and calls, the window system's
// events, timers due) or timeoutMs passes; true when none was left. What a step set going on this thread
// is then done; a timer not yet due and what another thread has not yet handed over are not waited for.
bool Settle(int timeoutMs = 2000);

// The top-level windows a step opens (a modeless dialog, a bar), from the making of this on: Close closes
// them again, so that the next step starts from the windows shown before this one.
class OpenedWindows {
public:
    OpenedWindows();
    // Settles, closes every top-level window shown now that was not shown at the making, and settles again.
    void Close() const;

private:
    std::set<const void *> m_shownBefore;
};

} // namespace platform::testing
