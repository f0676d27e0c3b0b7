// Update handlers: before a menu opens, and while the program is idle for tool-bar and command-bar
// buttons, the frame asks the command route (view, document, frame, application) about each command id.
// A handler bound with ON_UPDATE_COMMAND_UI(id, OnUpdateXxx) receives a CCmdUI for the item and may
// enable, check or retitle it. An item whose enabling no update handler decides (none answers, or the one
// that answers only checks or retitles it) is enabled when some handler runs the command, and is
// disabled otherwise.
#pragma once

#include "platform/CString.h"
#include "platform/ui/MessageMap.h"

#include <functional>

class CCmdTarget;

// The notification code of the update query in the command maps.
constexpr UINT CN_UPDATE_COMMAND_UI = UINT(-1);

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(LPCTSTR text);

    // Asks target (and its route) about m_nID; when no update handler called Enable, the item is enabled
    // exactly when a handler for the command exists. Returns TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget *target, BOOL disableIfNoHandler = TRUE);

    UINT m_nID = 0;
    bool m_bEnableChanged = false;

    // The item's state as the handlers left it.
    bool enabled = true;
    int check = 0;
    bool textSet = false;
    CString text;
};

namespace platform::msg {
template <auto F> bool UpdateUi(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(reinterpret_cast<CCmdUI *>(c.lParam));
    return true;
}
template <auto F> bool UpdateUiRange(CCmdTarget *t, const MessageCall &c) {
    (Self<F>(t)->*F)(reinterpret_cast<CCmdUI *>(c.lParam));
    return true;
}
} // namespace platform::msg

// void OnUpdateXxx(CCmdUI *cmdUi)
#define ON_UPDATE_COMMAND_UI(id, fn)                                                                         \
    PLATFORM_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, UpdateUi, fn)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn)                                                          \
    PLATFORM_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last, UpdateUiRange, fn)

namespace platform {
// A bar whose buttons follow the update handlers; the frame calls UpdateButtons when the program falls
// idle, with itself as the start of the command route.
class CommandUpdater {
public:
    virtual ~CommandUpdater() = default;
    virtual void UpdateButtons(CCmdTarget *route) = 0;
};
} // namespace platform
