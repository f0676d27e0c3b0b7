// A menu's items as a window's system menu holds them (CWnd::GetSystemMenu): strings with command ids and
// separators, in order. Choosing an item sends the window WM_SYSCOMMAND with the item's id.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <cstdint>
#include <vector>

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;

class CMenu {
public:
    struct Item {
        UINT flags;
        UINT id;
        CString text;
    };
    BOOL AppendMenu(UINT flags, std::uintptr_t id = 0, LPCTSTR text = nullptr);
    int GetMenuItemCount() const { return int(m_items.size()); }
    // The id of the item at pos; 0 for a separator, (UINT)-1 past the end.
    UINT GetMenuItemID(int pos) const;
    // The text of the item with the id (MF_BYCOMMAND); its length, 0 when there is none.
    int GetMenuString(UINT id, CString &text, UINT flags) const;
    const std::vector<Item> &Items() const { return m_items; }

private:
    std::vector<Item> m_items;
};
