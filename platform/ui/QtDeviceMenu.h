// Inside the window layer only: the popup menu of the program's menus. A menu taller than the program's
// screen shows as many items as fit, with a scroll arrow band above and below them as the handheld's
// menus have: a tap on a band (held, it repeats) or the wheel moves the items by one, and Up and Down
// scroll the item they move to into view (wrapping round at the ends), so every item can be reached.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace platform::detail {

class DeviceMenu : public QMenu {
public:
    // beforeShowing runs first whenever the menu is about to open (it brings the items' states up to date).
    DeviceMenu(const QString &title, QWidget *parent, std::function<void()> beforeShowing = {});

    // Whether the menu scrolls now (it is taller than the program's screen), and the index among its
    // actions of the first one shown.
    bool Scrolls() const { return m_scrolls; }
    int FirstShown() const { return m_first; }
    // Where the arrow bands lie in the menu (empty when it does not scroll).
    QRect UpBand() const;
    QRect DownBand() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void Prepare();
    void ShowAll();
    void ShowFrom(int first);
    int LastFirst() const;
    int LastShown() const;
    bool Selectable(int index) const;
    // Scrolls by one step towards the next selectable item in the direction; false at the end.
    bool RevealNext(int step);

    std::function<void()> m_beforeShowing;
    std::vector<QPointer<QAction>> m_hidden; // the actions this menu hid to scroll
    bool m_scrolls = false;
    int m_first = 0;
    int m_room = 0;             // the height the items may take
    std::vector<int> m_heights; // each action's height when shown
    std::vector<bool> m_enabled;
    int m_held = 0; // the band held by the stylus: -1 up, 1 down
    QTimer m_repeat;
};

} // namespace platform::detail
