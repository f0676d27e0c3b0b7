// A command chosen as a surveyor chooses it. From the menu bar: the title of the menu that holds it tapped
// on the command bar (or in the list of the bar's overflow button), the submenus on the way and the item
// brought into view with the menu keys, and the item tapped with the stylus; the way to the item is read
// from the program's own menu resource. From a tool bar: its button tapped where it shows.
#pragma once

#include "platform/CString.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/FrameResources.h"

#include <Qt>

#include <initializer_list>
#include <vector>

namespace menu_road {

// The items from a menu's title down to the item of the command (titles and submenus first); empty when
// the menu holds no such command.
inline bool FindWay(const std::vector<platform::MenuItemTemplate> &items, UINT command,
                    std::vector<const platform::MenuItemTemplate *> &way) {
    for (const platform::MenuItemTemplate &item : items) {
        way.push_back(&item);
        if (item.popup.empty() ? item.id == command && item.text && *item.text
                               : FindWay(item.popup, command, way))
            return true;
        way.pop_back();
    }
    return false;
}

// The Down key pressed in the open menu until the item with the text is highlighted; false when the menu
// has no such item it can highlight (a disabled one is passed over).
inline bool HighlightWithKeys(const CString &text) {
    for (int i = 0; i < 80; ++i) {
        if (!platform::testing::PressMenuKey(Qt::Key_Down))
            return false;
        if (platform::testing::ActiveMenuItem() == text)
            return true;
    }
    return false;
}

// Every menu open closed with Escape.
inline void CloseMenus() {
    for (int i = 0; i < 6 && platform::testing::PressMenuKey(Qt::Key_Escape); ++i) {
    }
}

// Chooses the command from the menu bar of the window (menu resource menuId) as above; false when the menu
// holds no such command, or its way or the item itself cannot be taken (a disabled item: the menus are
// then closed again).
inline bool ChooseFromMenu(CWnd &window, CCommandBar &bar, UINT menuId, UINT command) {
    const platform::MenuTemplate *menu = platform::FrameResources::FindMenu(menuId);
    std::vector<const platform::MenuItemTemplate *> way;
    if (!menu || !FindWay(menu->items, command, way))
        return false;
    // The item's text as it shows (an update handler may have changed it).
    const CString text = bar.GetMenuItemText(command);
    if (!platform::testing::OpenBarMenu(window, way.front()->text))
        return false;
    for (std::size_t i = 1; i + 1 < way.size(); ++i) {
        const std::size_t open = platform::testing::ShownPopups().size();
        if (!HighlightWithKeys(way[i]->text) || !platform::testing::PressMenuKey(Qt::Key_Right) ||
            platform::testing::ShownPopups().size() <= open) {
            CloseMenus();
            return false;
        }
    }
    if (!HighlightWithKeys(text)) {
        CloseMenus();
        return false;
    }
    const CRect item = platform::testing::ShownMenuItem(text);
    if (item.IsRectEmpty()) {
        CloseMenus();
        return false;
    }
    return platform::testing::TapShownMenu(item.CenterPoint());
}

// Taps the button of the command on the first of the bars that shows it, where it shows in the window;
// false when none shows it.
inline bool TapBarButton(CWnd &window, std::initializer_list<CToolBar *> bars, UINT command) {
    // The buttons' states as the program's idle time leaves them.
    if (auto *frame = dynamic_cast<CFrameWnd *>(&window))
        frame->UpdateControlBars();
    for (CToolBar *bar : bars) {
        const int index = bar->CommandToIndex(command);
        if (index < 0 || !bar->IsWindowVisible())
            continue;
        CRect r;
        bar->GetItemRect(index, &r);
        if (r.IsRectEmpty())
            continue;
        bar->ClientToScreen(&r);
        window.ScreenToClient(&r);
        platform::testing::TapAt(window, r.CenterPoint());
        return true;
    }
    return false;
}

// The items of a menu that choose a command (its leaves), in menu order, submenus walked in place.
inline void Leaves(const std::vector<platform::MenuItemTemplate> &items,
                   std::vector<platform::MenuItemTemplate> &out) {
    for (const auto &item : items) {
        if (!item.popup.empty())
            Leaves(item.popup, out);
        else if (item.id != 0)
            out.push_back(item);
    }
}

} // namespace menu_road
