// Menu and tool-bar resources: each program lists its menus and tool bars as C++ tables and registers
// them at start, as it does its dialogs (DialogTemplate.h).
//
//   const platform::MenuTemplate menus[] = {
//       {103, {{L"文件", 0, {{L"保存", 33808}, {}, {L"退出", 57665}}}, {L"工具", 0, {...}}}},
//   };
//   platform::FrameResources::RegisterMenus(menus);
//
// A menu item with an id runs that command; one with sub-items is a popup; an empty item (no text) is a
// separator. A tool bar lists its buttons' command ids in order; id 0 is a separator.
#pragma once

#include "platform/Types.h"

#include <span>
#include <vector>

namespace platform {

struct MenuItemTemplate {
    const wchar_t *text = nullptr;
    UINT id = 0;
    std::vector<MenuItemTemplate> popup{};
};

struct MenuTemplate {
    UINT id;
    std::vector<MenuItemTemplate> items;
};

struct ToolBarTemplate {
    UINT id;
    std::vector<UINT> buttons;
};

class FrameResources {
public:
    // A menu or tool bar registered again under the same id replaces the earlier one.
    static void RegisterMenus(std::span<const MenuTemplate> menus);
    static void RegisterToolBars(std::span<const ToolBarTemplate> toolBars);
    // nullptr when the id is unknown.
    static const MenuTemplate *FindMenu(UINT id);
    static const ToolBarTemplate *FindToolBar(UINT id);
};

} // namespace platform
