// Input as a surveyor's hand gives it, for the program tests: taps on a dialog's controls, text typed key by
// key on the keypad, and a menu item chosen with the menu keys, each delivered through the window system.
#pragma once

#include "platform/CString.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWnd.h"

#include <Qt>

namespace hand {

// The middle of control id of the window, in the window's client coordinates; (-1, -1) without it.
inline CPoint ControlCentre(CWnd &window, int id) {
    CWnd *control = window.GetDlgItem(id);
    if (!control)
        return {-1, -1};
    CRect r;
    control->GetWindowRect(&r);
    window.ScreenToClient(&r);
    return r.CenterPoint();
}

// A stylus tap on control id: on its middle, or on the mark of a check box or radio button (at its left);
// false when the window has no such control shown and enabled (a person's tap would not take it).
inline bool TapControl(CWnd &window, int id) {
    CWnd *control = window.GetDlgItem(id);
    if (!control || !control->IsWindowVisible())
        return false;
    CPoint at = ControlCentre(window, id);
    if (dynamic_cast<CButton *>(control)) {
        const DWORD type = control->GetStyle() & BS_TYPEMASK;
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_OWNERDRAW) {
            CRect r;
            control->GetWindowRect(&r);
            window.ScreenToClient(&r);
            at.x = r.left + 6;
        }
    }
    platform::testing::TapAt(window, at);
    platform::testing::ProcessEvents();
    return true;
}

// Where a row of a list shows in the window's client area: a little in from the row's start, at its middle;
// (-1, -1) when the row is not in view (a person scrolls to it first, with the list's scroll bar:
// platform::testing::ChooseItem).
inline CPoint ListRowPoint(CWnd &window, CListCtrl &list, int item) {
    CRect row, client, placed;
    if (!list.GetItemRect(item, &row, LVIR_BOUNDS))
        return {-1, -1};
    list.GetClientRect(&client);
    if (row.top < client.top || row.bottom > client.bottom)
        return {-1, -1};
    list.GetWindowRect(placed);
    window.ScreenToClient(placed);
    return placed.TopLeft() + CPoint(row.left + 30, row.CenterPoint().y);
}

// The keys of a text of digits, letters, '.', '-' and blanks pressed one after the other on the window's
// focused control; false when a key went to another window (the window did not have the focus).
inline bool PressKeys(CWnd &window, const CString &text) {
    bool all = true;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        const int key = c >= L'a' && c <= L'z' ? int(c - L'a' + L'A') : int(c);
        all = platform::testing::PressHostKey(window, key) && all;
    }
    return all;
}

// Edit id tapped, what it holds taken out with the keys, and the text typed in its place; false when the
// tap or a key did not reach it.
inline bool TypeIntoControl(CWnd &window, int id, const CString &text) {
    if (!TapControl(window, id))
        return false;
    CString before;
    window.GetDlgItemText(id, before);
    bool all = platform::testing::PressHostKey(window, Qt::Key_End);
    for (int i = 0; i < before.GetLength(); ++i)
        all = platform::testing::PressHostKey(window, Qt::Key_Backspace) && all;
    return PressKeys(window, text) && all;
}

// The item with the text of the menu titled menu on the window's menu bar, reached with the Down key and
// chosen with Enter; false when the menu or the item is not there (the menu is then closed). Both texts as
// they show: a title's last letter may be its key letter ("工程F" for "工程&F").
// A menu's text as it shows, without the '&' that marks its key letter.
inline CString ShownMenuText(CString text) {
    text.Remove(L'&');
    return text;
}

inline bool ChooseMenuItemByKeys(CWnd &window, const CString &menu, const CString &item) {
    if (!platform::testing::OpenBarMenu(window, menu) &&
        !platform::testing::OpenBarMenu(window, menu.Left(menu.GetLength() - 1) + L"&" + menu.Right(1)))
        return false;
    for (int i = 0; i < 80; ++i) {
        platform::testing::PressMenuKey(Qt::Key_Down);
        if (ShownMenuText(platform::testing::ActiveMenuItem()) == item) {
            platform::testing::PressMenuKey(Qt::Key_Return);
            platform::testing::ProcessEvents();
            return true;
        }
    }
    for (int i = 0; i < 4 && platform::testing::PressMenuKey(Qt::Key_Escape); ++i) {
    }
    return false;
}

} // namespace hand
