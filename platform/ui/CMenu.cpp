/*
 * Keeps a menu's items in the order appended and finds them by position or id. Separators take up
 * positions too, but the search by id passes over them.
 */
#include "platform/ui/CMenu.h"

BOOL CMenu::AppendMenu(UINT flags, std::uintptr_t id, LPCTSTR text) {
    if (flags & MF_SEPARATOR)
        m_items.push_back(Item{MF_SEPARATOR, 0, CString()});
    else
        m_items.push_back(Item{flags, UINT(id), CString(text ? text : L"")});
    return TRUE;
}

UINT CMenu::GetMenuItemID(int pos) const {
    if (pos < 0 || pos >= int(m_items.size()))
        return UINT(-1);
    return m_items[std::size_t(pos)].id;
}

int CMenu::GetMenuString(UINT id, CString &text, UINT) const {
    for (const Item &item : m_items)
        if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            text = item.text;
            return text.GetLength();
        }
    // Emptied so that the caller is not left with an earlier text.
    text.Empty();
    return 0;
}
