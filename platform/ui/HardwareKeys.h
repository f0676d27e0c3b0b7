// The handheld's keypad on a host keyboard. Digits and letters keep their codes ('0'..'9', 'A'..'Z'
// whatever the shift state); the keys below map to the handheld's virtual-key codes. The handheld's
// own keys without a host key are F9 and F10 (the side keys) and F12 (the power key). A key with no
// handheld code gives 0 and reaches the widgets as the host delivered it.
#pragma once

#include "platform/ui/WinMessages.h"

constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_F1 = 0x70; // F2 to F9 follow: VK_F1 + 1 ...
constexpr UINT VK_F2 = VK_F1 + 1;
constexpr UINT VK_F3 = VK_F1 + 2;
constexpr UINT VK_F5 = VK_F1 + 4;
constexpr UINT VK_F6 = VK_F1 + 5;
constexpr UINT VK_F7 = VK_F1 + 6;
constexpr UINT VK_F8 = VK_F1 + 7;
constexpr UINT VK_F9 = VK_F1 + 8;
constexpr UINT VK_OEM_4 = 0xDB; // '['
constexpr UINT VK_OEM_5 = 0xDC; // '\'
constexpr UINT VK_OEM_6 = 0xDD; // ']': the handheld's base-station key (221)
constexpr UINT VK_OFF = 0xDF;   // the handheld's power key (223)
constexpr UINT VK_APP1 = 0xC1;  // the handheld's side keys
constexpr UINT VK_APP2 = 0xC2;

namespace platform {

// The handheld's virtual-key code for a host key (a Qt::Key value); 0 when it has none.
UINT HandheldKeyCode(int hostKey);
// The key message the handheld would send: WM_SYSKEYDOWN when Alt is held, else WM_KEYDOWN.
UINT HandheldKeyMessage(bool altHeld);

} // namespace platform
