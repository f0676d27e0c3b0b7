// A dialog worked as the surveyor works it: a control tapped with the stylus where the window system shows
// it, and a field typed on the keypad, its old text deleted key by key first.
#pragma once

#include "platform/CString.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CWnd.h"

#include <QString>
#include <Qt>

namespace dialog_input {

// A tap on the middle of control id of dlg; false when the dialog has no such control.
inline bool TapControl(CWnd &dlg, int id) {
    CWnd *control = dlg.GetDlgItem(id);
    if (!control)
        return false;
    CRect place;
    control->GetWindowRect(&place);
    dlg.ScreenToClient(&place);
    platform::testing::TapAt(dlg, place.CenterPoint());
    return true;
}

// Field id tapped, emptied with End and Backspace, and text typed into it key by key (digits, '.', '-',
// ',', letters, a capital with the shift key, any other character as an input method commits it); true when
// the field then shows text (false when the tap gave it no focus).
inline bool KeyIn(CWnd &dlg, int id, const CString &text) {
    if (!TapControl(dlg, id))
        return false;
    // The tap puts the keyboard's focus on the field, as the window system delivers it.
    if (CWnd::GetFocus() != dlg.GetDlgItem(id))
        return false;
    CString old;
    dlg.GetDlgItemText(id, old);
    if (!platform::testing::PressHostKey(dlg, Qt::Key_End))
        return false;
    for (int i = 0; i < old.GetLength(); ++i)
        platform::testing::PressHostKey(dlg, Qt::Key_Backspace);
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z')
            platform::testing::input::PressKey(int(c), Qt::ShiftModifier, QString(QChar(c)));
        else if (c > L'~')
            // A character no key types comes as an input method commits it.
            platform::testing::input::PressKey(Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
        else
            platform::testing::PressHostKey(dlg, int(c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c));
    }
    CString shown;
    dlg.GetDlgItemText(id, shown);
    return shown == text;
}

} // namespace dialog_input
