// The controls Korvel's landscape dialog templates are made of, in dialog units of "System" 9.
#pragma once

#include "platform/ui/DialogTemplate.h"

namespace korvel {

inline constexpr DWORD kLandscapeDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;

inline platform::ControlTemplate Label(const wchar_t *text, int x, int y, int cx, UINT id = IDC_LABEL) {
    return {WC_STATIC, text, id, x, y, cx, 10, SS_LEFT};
}
inline platform::ControlTemplate Edit(UINT id, int x, int y, int cx, DWORD style = platform::kEditStyle) {
    return {WC_EDIT, L"", id, x, y, cx, 12, style};
}
inline platform::ControlTemplate Button(const wchar_t *text, UINT id, int x, int y, int cx,
                                        DWORD style = BS_PUSHBUTTON) {
    return {WC_BUTTON, text, id, x, y, cx, 14, style};
}

} // namespace korvel
