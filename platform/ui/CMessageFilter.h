// Pre-translation of messages: before a key message reaches its window, the program framework offers it
// to every window from that window up to its top-level window that is a CMessageFilter (frames, and
// controls that take keys early such as an in-place cell editor), then to the application. A filter
// that returns TRUE consumes the message.
#pragma once

#include "platform/ui/WinMessages.h"

constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_HOTKEY = 0x0312;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};
using LPMSG = MSG *;

class CMessageFilter {
public:
    virtual ~CMessageFilter() = default;
    virtual BOOL PreTranslateMessage(MSG *msg) = 0;
};
