/*
 * Translates Qt key codes by arithmetic where both numberings run in parallel, then by a table
 * scan, giving 0 when neither matches.
 */
#include "platform/ui/HardwareKeys.h"

#include "platform/ui/CMessageFilter.h"

#include <Qt>

namespace platform {
namespace {

struct KeyMapping {
    int host;
    UINT handheld;
};

// Shift+Tab reaches Qt programs as Key_Backtab, so it needs its own row to stay VK_TAB.
constexpr KeyMapping Keys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_F9, VK_APP1},
    {Qt::Key_F10, VK_APP2},
    {Qt::Key_F12, VK_OFF},
};

} // namespace

UINT HandheldKeyCode(int hostKey) {
    if ((hostKey >= Qt::Key_0 && hostKey <= Qt::Key_9) || (hostKey >= Qt::Key_A && hostKey <= Qt::Key_Z))
        return UINT(hostKey);
    // F1 to F8 are consecutive in both numberings: Key_F5 gives 0x70 + 4 = 0x74. F9 must fall
    // through to the table, which makes it VK_APP1, not VK_F9.
    if (hostKey >= Qt::Key_F1 && hostKey <= Qt::Key_F8)
        return VK_F1 + UINT(hostKey - Qt::Key_F1);
    for (const KeyMapping &k : Keys)
        if (k.host == hostKey)
            return k.handheld;
    return 0;
}

UINT HandheldKeyMessage(bool altHeld) {
    return altHeld ? WM_SYSKEYDOWN : WM_KEYDOWN;
}

} // namespace platform
