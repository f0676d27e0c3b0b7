/*
 * Builds a bar that holds a menu bar and, if asked, a combo box. InsertMenuBar turns a menu
 * template into Qt menus and records each command's action by id in m_menus. A chosen action sends
 * WM_COMMAND to CommandTarget, and UpdateMenus asks that same target through CCmdUI how each
 * action should look. The queries about single items run UpdateMenus first, so they answer for the
 * present state and not for the last time a menu was opened.
 */
#include "platform/ui/CCommandBar.h"

#include "platform/ui/CComboBox.h"
#include "platform/ui/FrameResources.h"
#include "platform/ui/QtDeviceMenu.h"
#include "platform/ui/QtWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

#include <map>

// Qt's menus own the actions. The QPointers become null when Qt deletes one, so each entry must be
// tested before use.
struct CCommandBar::Menus {
    QPointer<QMenuBar> bar;
    std::map<UINT, QPointer<QAction>> actions;
};

namespace {

// An item without text becomes a separator, even if it has an id; one with a popup becomes a
// submenu, filled by recursion; the rest are commands. addCommand is passed down so that commands
// at every depth are recorded and connected alike.
void FillMenu(QMenu *menu, const std::vector<platform::MenuItemTemplate> &items,
              const std::function<void(QAction *, UINT, QMenu *)> &addCommand) {
    for (const platform::MenuItemTemplate &item : items) {
        if (!item.text || !*item.text) {
            menu->addSeparator();
        } else if (!item.popup.empty()) {
            auto *sub = new platform::detail::DeviceMenu(QString::fromWCharArray(item.text), menu);
            menu->addMenu(sub);
            FillMenu(sub, item.popup, addCommand);
        } else {
            QAction *action = menu->addAction(QString::fromWCharArray(item.text));
            addCommand(action, item.id, menu);
        }
    }
}

// The menu bar's overflow button opens its list of the titles the bar has no room for as a title opens its
// own menu: shown and left to the program's one event loop. Qt's tool button would run a loop of its own
// inside the tap until the list closes, so that the tap never returned while the list is open.
class OverflowOpener : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps an event from the button, so Qt's own handling, with its nested loop,
    // does not start.
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *button = qobject_cast<QToolButton *>(watched);
        if (!button)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // The second of two quick taps arrives as a double click instead of a press, so both are
        // treated alike.
        case QEvent::MouseButtonDblClick: {
            if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
                return false;
            QMenu *list = button->menu();
            if (!list || list->isVisible())
                return true;
            // A tap on the button while its list is open closes the list (the list takes that tap) and
            // opens nothing again.
            list->setNoReplayFor(button);
            // The button never sees the press, so its pressed look is set by hand and taken back
            // when the list hides. The connection ends after one use; otherwise one more would
            // pile up with each opening.
            button->setDown(true);
            QObject::connect(
                list, &QMenu::aboutToHide, button, [button] { button->setDown(false); },
                Qt::SingleShotConnection);
            list->popup(button->mapToGlobal(QPoint(0, button->height())));
            return true;
        }
        // The release is held back as well: the button is marked down, so it would take the
        // release as the end of a click.
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

CCommandBar::CCommandBar() : m_menus(std::make_unique<Menus>()) {}

// Defined here, where Menus is a complete type, because destroying the pointer to it needs the
// full definition.
CCommandBar::~CCommandBar() = default;

BOOL CCommandBar::Create(CWnd *parent, UINT id) {
    if (!CreateEx(parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), id))
        return FALSE;
    CRect r;
    GetWindowRect(&r);
    // The bar was created with an empty rectangle; this keeps its width and gives it its fixed
    // height. The frame lays itself out only afterwards, so that it reckons with the final height.
    MoveWindow(0, 0, r.Width(), BarHeight);
    if (auto *frame = dynamic_cast<CFrameWnd *>(parent))
        frame->RecalcLayout();
    return TRUE;
}

BOOL CCommandBar::InsertMenuBar(UINT menuId, int button) {
    const platform::MenuTemplate *t = platform::FrameResources::FindMenu(menuId);
    if (!t || !Impl())
        return FALSE;
    auto *bar = new QMenuBar(Impl()->widget);
    bar->setNativeMenuBar(false);
    // This is the name Qt gives its internal overflow button. If no such button is found, the bar
    // still works, with Qt's own way of opening the list. The filter is a child of the button and
    // is deleted with it.
    if (auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button")))
        overflow->installEventFilter(new OverflowOpener(overflow));
    auto addCommand = [this](QAction *action, UINT id, QMenu *) {
        m_menus->actions[id] = action;
        // The target is looked up when the action fires, not when the menu is built, so a later
        // change of target is followed.
        QObject::connect(action, &QAction::triggered, action, [this, id] {
            if (CWnd *target = CommandTarget())
                target->SendMessage(WM_COMMAND, MAKEWPARAM(int(id), BN_CLICKED), 0);
        });
    };
    for (const platform::MenuItemTemplate &top : t->items) {
        // A top entry without a popup runs its command straight from the bar.
        if (top.popup.empty()) {
            QAction *action = bar->addAction(QString::fromWCharArray(top.text ? top.text : L""));
            addCommand(action, top.id, nullptr);
            continue;
        }
        auto *menu = new platform::detail::DeviceMenu(QString::fromWCharArray(top.text ? top.text : L""), bar,
                                                      [this] { UpdateMenus(); });
        bar->addMenu(menu);
        FillMenu(menu, top.popup, addCommand);
    }
    m_menus->bar = bar;
    InsertRowWidget(button, bar);
    return TRUE;
}

CComboBox *CCommandBar::InsertComboBox(int width, DWORD style, UINT id, int position) {
    // The bar owns the combo box, so a second call destroys the first one and pointers to it
    // become invalid.
    m_combo = std::make_unique<CComboBox>();
    if (!m_combo->Create(style | WS_CHILD, CRect(0, 0, width, BarHeight * 6), this, id)) {
        // Drops the object that got no window, so that m_combo is either null or usable.
        m_combo.reset();
        return nullptr;
    }
    QWidget *w = m_combo->Impl()->widget;
    w->setFixedWidth(width);
    InsertRowWidget(position, w);
    return m_combo.get();
}

void CCommandBar::UpdateMenus() {
    CWnd *route = CommandTarget();
    for (auto &[id, action] : m_menus->actions) {
        if (!action)
            continue;
        CCmdUI ui;
        ui.m_nID = id;
        // Starts from the present check mark, so a handler that says nothing about it leaves it
        // unchanged.
        ui.check = action->isChecked() ? 1 : 0;
        // With no target, DoUpdate returns at once and ui keeps its defaults, so the action ends
        // up enabled.
        ui.DoUpdate(route);
        action->setEnabled(ui.enabled);
        // A plain command becomes checkable only once a handler checks it. It then stays
        // checkable, so a later check of 0 still reaches setChecked and removes the mark.
        if (ui.check != 0 || action->isCheckable()) {
            action->setCheckable(true);
            action->setChecked(ui.check != 0);
        }
        if (ui.textSet)
            action->setText(QString::fromWCharArray(ui.text));
    }
}

BOOL CCommandBar::IsMenuItemEnabled(UINT id) {
    UpdateMenus();
    const auto it = m_menus->actions.find(id);
    // An unknown id, or one whose action Qt has deleted, counts as disabled.
    return it != m_menus->actions.end() && it->second && it->second->isEnabled() ? TRUE : FALSE;
}

int CCommandBar::GetMenuItemCheck(UINT id) {
    UpdateMenus();
    const auto it = m_menus->actions.find(id);
    return it != m_menus->actions.end() && it->second && it->second->isChecked() ? 1 : 0;
}

CString CCommandBar::GetMenuItemText(UINT id) {
    UpdateMenus();
    const auto it = m_menus->actions.find(id);
    return it != m_menus->actions.end() && it->second ? platform::detail::FromQString(it->second->text())
                                                      : CString();
}
