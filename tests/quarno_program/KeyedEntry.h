// A dialog worked as the surveyor works it, through the window system: a tap on a field, its old text
// taken away with the keypad and the new one typed key by key; a tap on a button.
#pragma once

#include "platform/CString.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CWnd.h"

#include <gtest/gtest.h>

#include <QString>
#include <Qt>

namespace quarno_test {

// Where a control of the window lies in the window's client area (empty when there is none).
inline CRect ControlPlace(CWnd &window, int id) {
    CRect place;
    if (CWnd *control = window.GetDlgItem(id)) {
        control->GetWindowRect(&place);
        window.ScreenToClient(&place);
    }
    return place;
}

// The host key that types a character of a number, a name or a code.
inline int KeyOf(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return Qt::Key_0 + (c - L'0');
    if (c >= L'a' && c <= L'z')
        return Qt::Key_A + (c - L'a');
    if (c >= L'A' && c <= L'Z')
        return Qt::Key_A + (c - L'A');
    switch (c) {
    case L'.':
        return Qt::Key_Period;
    case L'-':
        return Qt::Key_Minus;
    case L'+':
        return Qt::Key_Plus;
    case L',':
        return Qt::Key_Comma;
    default:
        return Qt::Key_Space;
    }
}

// Taps the field, clears it with End and Backspace and types text (digits, '.', '-', '+', ',', letters, a
// capital with the shift key, any other character as an input method commits it) key by key.
inline void TypeKeys(CWnd &window, int id, const CString &text) {
    CWnd *field = window.GetDlgItem(id);
    ASSERT_NE(field, nullptr) << id;
    platform::testing::TapAt(window, ControlPlace(window, id).CenterPoint());
    ASSERT_EQ(CWnd::GetFocus(), field) << "the tap gave field " << id << " no focus";
    CString old;
    field->GetWindowText(old);
    ASSERT_TRUE(platform::testing::PressHostKey(window, Qt::Key_End)) << "the window has not the keyboard";
    for (int i = 0; i < old.GetLength(); ++i)
        platform::testing::PressHostKey(window, Qt::Key_Backspace);
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] >= L'A' && text[i] <= L'Z')
            platform::testing::input::PressKey(KeyOf(text[i]), Qt::ShiftModifier, QString(QChar(text[i])));
        else if (KeyOf(text[i]) == Qt::Key_Space && text[i] != L' ')
            // A character no key of the keypad types comes as an input method commits it.
            platform::testing::input::PressKey(Qt::Key_unknown, Qt::NoModifier, QString(QChar(text[i])));
        else
            platform::testing::PressHostKey(window, KeyOf(text[i]));
    }
    CString typed;
    field->GetWindowText(typed);
    EXPECT_TRUE(typed == text) << "the keys did not reach field " << id;
}

// Taps the button id of the window.
inline void TapButton(CWnd &window, int id) {
    ASSERT_NE(window.GetDlgItem(id), nullptr) << id;
    platform::testing::TapAt(window, ControlPlace(window, id).CenterPoint());
}

} // namespace quarno_test
