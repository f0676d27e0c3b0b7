/*
 * Fits a menu to the program's screen by hiding its own actions and showing them again as it
 * scrolls. Each opening runs Prepare; if the menu is too tall, that records the items' heights,
 * fixes the menu's size and calls ShowFrom, through which band presses, the wheel and the arrow
 * keys move the list as well. The recorded heights and enabled flags share their indices with
 * actions(), so the action list must stay the same while the menu scrolls. Closing runs ShowAll,
 * which brings back the hidden items and frees the size.
 */
#include "platform/ui/QtDeviceMenu.h"

#include "platform/ui/QtWindowPlacement.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>

namespace platform::detail {
namespace {

// The height of a scroll arrow band in logical pixels.
constexpr int BandHeight = 12;
// A band held by the stylus scrolls once at once, then again after the first delay, then at the rate.
constexpr int RepeatDelayMs = 350;
constexpr int RepeatRateMs = 100;

// The triangle follows the band's height within limits: 12 gives a half width of 4, 14 gives 5.
void DrawArrow(QPainter &p, const QRect &band, bool up, const QColor &colour) {
    const QPoint c = band.center();
    const int half = std::max(2, std::min(band.height() / 2 - 2, 5));
    QPolygon arrow;
    if (up)
        arrow << QPoint(c.x() - half, c.y() + half / 2) << QPoint(c.x() + half, c.y() + half / 2)
              << QPoint(c.x(), c.y() - half / 2 - 1);
    else
        arrow << QPoint(c.x() - half, c.y() - half / 2) << QPoint(c.x() + half, c.y() - half / 2)
              << QPoint(c.x(), c.y() + half / 2 + 1);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(arrow);
}

} // namespace

DeviceMenu::DeviceMenu(const QString &title, QWidget *parent, std::function<void()> beforeShowing)
    : QMenu(title, parent), m_beforeShowing(std::move(beforeShowing)) {
    connect(this, &QMenu::aboutToShow, this, [this] { Prepare(); });
    m_repeat.setInterval(RepeatRateMs);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // A press starts the timer with the longer delay, so the first tick has to set the rate
        // for those after it.
        m_repeat.setInterval(RepeatRateMs);
        if (m_held != 0)
            ShowFrom(m_first + m_held);
    });
}

// Stopping the timer here also ends a band still held when the menu closes. A deleted action reads
// as null in m_hidden and is passed over.
void DeviceMenu::ShowAll() {
    m_held = 0;
    m_repeat.stop();
    for (QAction *a : m_hidden)
        if (a)
            a->setVisible(true);
    m_hidden.clear();
    m_scrolls = false;
    m_first = 0;
    setContentsMargins(0, 0, 0, 0);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void DeviceMenu::Prepare() {
    // Comes first so that the callback meets the items' own visibility and sizeHint covers the
    // whole menu, without old bands or a fixed size.
    ShowAll();
    if (m_beforeShowing)
        m_beforeShowing();
    const QRect screen = ProgramScreenOf(this);
    const int full = sizeHint().height();
    if (screen.isEmpty() || full <= screen.height())
        return;
    const QList<QAction *> acts = actions();
    m_heights.clear();
    m_enabled.clear();
    for (QAction *a : acts) {
        m_heights.push_back(a->isVisible() ? actionGeometry(a).height() : 0);
        m_enabled.push_back(a->isVisible() && !a->isSeparator() && a->isEnabled());
    }
    const int items = std::accumulate(m_heights.begin(), m_heights.end(), 0);
    setContentsMargins(0, BandHeight, 0, BandHeight);
    // The difference full - items is the frame and padding, measured before the bands were added.
    // With a screen of 320, full 500 and items 490, the room is 320 - 10 - 24 = 286.
    m_room = screen.height() - (full - items) - 2 * BandHeight;
    m_scrolls = m_room > 0;
    if (!m_scrolls)
        return;
    // As high as the screen and as wide as its widest item whatever items show, so that it stays in place
    // (inside the screen) while it scrolls.
    setFixedSize(sizeHint().width(), screen.height());
    ShowFrom(0);
}

// Finds the furthest scroll position by adding heights from the end. With ten items of 20 and a
// room of 90, items 9 to 6 take 80 and item 5 would make 100, so the answer is 6. A last item
// taller than the room still gives its own index.
int DeviceMenu::LastFirst() const {
    int used = 0;
    for (int i = int(m_heights.size()) - 1; i >= 0; --i) {
        used += m_heights[std::size_t(i)];
        if (used > m_room)
            return std::min(int(m_heights.size()) - 1, i + 1);
    }
    return 0;
}

// The item at m_first counts as shown even when it alone is taller than the room.
int DeviceMenu::LastShown() const {
    int used = 0, last = m_first;
    for (int i = m_first; i < int(m_heights.size()); ++i) {
        used += m_heights[std::size_t(i)];
        if (used > m_room)
            break;
        last = i;
    }
    return last;
}

void DeviceMenu::ShowFrom(int first) {
    if (!m_scrolls)
        return;
    // Callers may step past either end, as the repeat timer does; the clamp then leaves the list
    // where it is.
    m_first = std::clamp(first, 0, LastFirst());
    const int last = LastShown();
    const QList<QAction *> acts = actions();
    for (int i = 0; i < int(acts.size()) && i < int(m_heights.size()); ++i) {
        QAction *a = acts[i];
        const bool shown = i >= m_first && i <= last;
        // Only an action this menu hid is shown again: one the program hid is not in m_hidden and
        // stays hidden.
        if (shown && !a->isVisible() && std::find(m_hidden.begin(), m_hidden.end(), a) != m_hidden.end()) {
            a->setVisible(true);
            m_hidden.erase(std::find(m_hidden.begin(), m_hidden.end(), a));
        } else if (!shown && a->isVisible()) {
            a->setVisible(false);
            m_hidden.push_back(a);
        }
    }
    update();
}

bool DeviceMenu::Selectable(int index) const {
    return index >= 0 && index < int(m_enabled.size()) && m_enabled[std::size_t(index)];
}

// Looks ahead from the active item, passing over separators and disabled items. False tells
// keyPressEvent that nothing selectable is left that way; without an active item nothing scrolls.
bool DeviceMenu::RevealNext(int step) {
    const int current = int(actions().indexOf(activeAction()));
    if (current < 0)
        return true;
    int next = current + step;
    while (next >= 0 && next < int(m_enabled.size()) && !Selectable(next))
        next += step;
    if (next < 0 || next >= int(m_enabled.size()))
        return false;
    if (step > 0 && next > LastShown()) {
        // The first item from which the next one is the last shown.
        int first = next, used = m_heights[std::size_t(next)];
        // With items of 20, a room of 90 and item 4 next, items 3 to 1 fit above it (80 in all)
        // and item 0 would make 100, so the list starts at 1.
        while (first > 0 && used + m_heights[std::size_t(first - 1)] <= m_room)
            used += m_heights[std::size_t(--first)];
        ShowFrom(first);
    } else if (step < 0 && next < m_first) {
        ShowFrom(next);
    }
    return true;
}

// The band above the items shown and the band below them. (The menu leaves out a separator at either end
// of the items shown: it takes no room there.)
QRect DeviceMenu::UpBand() const {
    if (!m_scrolls)
        return {};
    // Starting low and rising to the highest visible item makes any gap above the items part of
    // the band.
    int top = height() - BandHeight;
    for (QAction *a : actions())
        if (const QRect r = actionGeometry(a); a->isVisible() && !r.isEmpty())
            top = std::min(top, r.top());
    top = std::max(top, BandHeight);
    return QRect(0, 0, width(), top);
}

QRect DeviceMenu::DownBand() const {
    if (!m_scrolls)
        return {};
    int bottom = BandHeight;
    for (QAction *a : actions())
        if (const QRect r = actionGeometry(a); a->isVisible() && !r.isEmpty())
            bottom = std::max(bottom, r.bottom() + 1);
    bottom = std::min(bottom, height() - BandHeight);
    return QRect(0, bottom, width(), height() - bottom);
}

void DeviceMenu::paintEvent(QPaintEvent *e) {
    QMenu::paintEvent(e);
    if (!m_scrolls)
        return;
    QPainter p(this);
    const QColor on = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor off = palette().color(QPalette::Disabled, QPalette::WindowText);
    // The arrows sit at the menu's ends, whatever room the items leave.
    const QRect up = UpBand();
    // The same height serves both arrows; the disabled colour marks an end already reached.
    const QRect arrowUp(0, 0, width(), std::min(up.height(), BandHeight + 2));
    DrawArrow(p, arrowUp, true, m_first > 0 ? on : off);
    DrawArrow(p, arrowUp.translated(0, height() - arrowUp.height()), false, m_first < LastFirst() ? on : off);
}

void DeviceMenu::mousePressEvent(QMouseEvent *e) {
    const QPoint at = e->position().toPoint();
    m_held = UpBand().contains(at) ? -1 : DownBand().contains(at) ? 1 : 0;
    if (m_held == 0) {
        QMenu::mousePressEvent(e);
        return;
    }
    ShowFrom(m_first + m_held);
    m_repeat.start(RepeatDelayMs);
    e->accept();
}

void DeviceMenu::mouseReleaseEvent(QMouseEvent *e) {
    // The release of a band press is kept from QMenu, so lifting the stylus over an item does not
    // choose it.
    if (m_held == 0) {
        QMenu::mouseReleaseEvent(e);
        return;
    }
    m_held = 0;
    m_repeat.stop();
    e->accept();
}

void DeviceMenu::mouseMoveEvent(QMouseEvent *e) {
    const QPoint at = e->position().toPoint();
    if (m_held != 0 || UpBand().contains(at) || DownBand().contains(at)) {
        e->accept();
        return;
    }
    QMenu::mouseMoveEvent(e);
}

void DeviceMenu::wheelEvent(QWheelEvent *e) {
    if (!m_scrolls) {
        QMenu::wheelEvent(e);
        return;
    }
    const int dy = e->angleDelta().y();
    // One item for each event, however large the turn; a positive angle moves towards the first
    // item.
    if (dy != 0)
        ShowFrom(m_first + (dy > 0 ? -1 : 1));
    e->accept();
}

void DeviceMenu::keyPressEvent(QKeyEvent *e) {
    if (m_scrolls && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
        const int step = e->key() == Qt::Key_Down ? 1 : -1;
        // Past the last item the selection wraps round to the other end.
        if (!RevealNext(step))
            ShowFrom(step > 0 ? 0 : LastFirst());
    }
    // Called after the scrolling, because QMenu can only select an item that is visible.
    QMenu::keyPressEvent(e);
}

void DeviceMenu::hideEvent(QHideEvent *e) {
    QMenu::hideEvent(e);
    // Closed, the menu holds all its items again (a hidden item cannot be chosen).
    ShowAll();
}

} // namespace platform::detail
