// Dialog resource templates: each program lists its dialogs as C++ tables and registers them at start.
// Positions and sizes are in dialog units, converted with fixed base units (a dialog unit is
// BaseUnitX / 4 pixels wide and BaseUnitY / 8 pixels high), so that a 135 × 156 dialog fills most of a
// 240 × 320 screen as on the handheld.
//
//   const platform::DialogTemplate dialogs[] = {
//       {15152, L"打开", 0, 0, 135, 156, WS_POPUP | WS_CAPTION, L"System", 8, {
//           {WC_BUTTON, L"确定", IDOK, 4, 138, 40, 14, BS_DEFPUSHBUTTON},
//           {WC_TREEVIEW, L"", 1011, 2, 20, 131, 112, TVS_HASBUTTONS | TVS_LINESATROOT | WS_BORDER},
//       }},
//   };
//   platform::DialogResources::Register(dialogs);
//
// Controls are created visible (unless hidden is set), in the order listed, which is the tab order.
// Buttons, edits, combo boxes, list boxes, list views and trees are tab stops unless noTabStop is set.
#pragma once

#include "platform/CRect.h"
#include "platform/ui/WinMessages.h"

#include <span>
#include <vector>

// The id of a label that nothing refers to.
constexpr UINT IDC_LABEL = 0xFFFF;

namespace platform {

// Styles of the usual one-line edit boxes of the templates.
constexpr DWORD kEditStyle = ES_AUTOHSCROLL | WS_BORDER;
constexpr DWORD kReadOnlyEditStyle = kEditStyle | ES_READONLY;

struct ControlTemplate {
    const wchar_t *className; // WC_BUTTON, WC_EDIT, WC_STATIC, ...
    const wchar_t *text;
    UINT id;
    int x, y, cx, cy; // dialog units
    DWORD style;
    bool hidden = false;
    bool noTabStop = false;
};

struct DialogTemplate {
    UINT id;
    const wchar_t *caption;
    int x, y, cx, cy; // dialog units
    DWORD style;      // WS_POPUP | WS_CAPTION, or WS_CHILD for pages
    const wchar_t *fontFace;
    int fontPoints;
    std::vector<ControlTemplate> controls;
};

class DialogResources {
public:
    static constexpr int BaseUnitX = 7;
    static constexpr int BaseUnitY = 14;
    // Adds the dialogs of a table; a dialog id registered again replaces the earlier one.
    static void Register(std::span<const DialogTemplate> dialogs);
    // nullptr when the id is unknown.
    static const DialogTemplate *Find(UINT id);
    // The ids of every dialog registered, in increasing order.
    static std::vector<UINT> Ids();
    // A rectangle in dialog units as pixels.
    static CRect ToPixels(int x, int y, int cx, int cy);
};

} // namespace platform
