// The command bar at the top of the main frame: a menu bar made from a menu resource, command buttons
// and controls such as a combo box, on one row. Menu items send their commands to the frame (routed
// view, document, frame, application); before a menu opens, the update handlers enable, check and
// retitle its items. The buttons behave as a tool bar's (CToolBar.h), pressed states included.
#pragma once

#include "platform/ui/CToolBar.h"

#include <memory>

class CComboBox;

class CCommandBar : public CToolBar {
public:
    CCommandBar();
    ~CCommandBar() override;

    static constexpr int BarHeight = 24;

    BOOL Create(CWnd *parent, UINT id = 1100);
    // The menu bar of a menu resource, at row position button (0: first).
    BOOL InsertMenuBar(UINT menuId, int button = 0);
    // A combo box on the row at position (the menu bar counts as position 0); the bar owns it. Its
    // notifications go to the bar's top-level window.
    CComboBox *InsertComboBox(int width, DWORD style, UINT id, int position);

    // The state a menu item would show now (its menu's update handlers are run first); FALSE / 0 /
    // empty when the menu has no such item.
    BOOL IsMenuItemEnabled(UINT id);
    int GetMenuItemCheck(UINT id);
    CString GetMenuItemText(UINT id);
    // Runs the update handlers of every menu item (what opening each menu does).
    void UpdateMenus();

private:
    struct Menus;
    std::unique_ptr<Menus> m_menus;
    std::unique_ptr<CComboBox> m_combo;
};
