#include "platform/ui/QtWindowPlacement.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace platform::detail {
namespace {

const char *const TitleBarName = "platform.titleBar";

QWidget *MainWidget();

// The strip above a captioned window: a window of its own (the dialog's controls keep the places their
// template gives them), owned by the window so that the window's modality never blocks it.
class TitleBar : public QWidget {
public:
    explicit TitleBar(QWidget *window)
        : QWidget(window, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          m_window(window) {
        setObjectName(TitleBarName);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        window->installEventFilter(this);
    }

    QRect CloseBox() const { return TitleBarCloseBox(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (m_showOnExpose && watched == m_handle && e->type() == QEvent::Expose && m_handle->isExposed()) {
            // The window paints while its expose is handled: the strip follows once that is done.
            m_showOnExpose = false;
            m_handle->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window && m_window->isVisible())
                        show();
                },
                Qt::QueuedConnection);
            return false;
        }
        if (watched != m_window)
            return false;
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            Follow();
            break;
        case QEvent::Show:
            Follow();
            // A window shown by the program comes up as a modal window only after its show event, and a
            // strip shown before that would stay blocked by the modal window beneath (a dialog opened
            // over another): it follows once the window is up. A window the window system shows again
            // gets no second notice.
            if (e->spontaneous())
                show();
            break;
        case QEvent::ShowToParent:
            Follow();
            ShowWithWindow();
            break;
        case QEvent::Hide:
            m_showOnExpose = false;
            hide();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
            update();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), gdi::ToQColor(GetSysColor(COLOR_ACTIVECAPTION)));
        QFont font = m_window ? m_window->font() : this->font();
        font.setBold(true);
        p.setFont(font);
        p.setPen(gdi::ToQColor(GetSysColor(COLOR_CAPTIONTEXT)));
        const QRect box = CloseBox();
        const QRect textArea(4, 0, std::max(0, box.left() - 6), height());
        const QString title = m_window ? m_window->windowTitle() : QString();
        p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font).elidedText(title, Qt::ElideRight, textArea.width()));
        // The close box: a small raised button (sunken while pressed) with a cross.
        const QColor light = gdi::ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        const QColor dark = gdi::ToQColor(GetSysColor(COLOR_3DDKSHADOW));
        p.fillRect(box, gdi::ToQColor(GetSysColor(COLOR_BTNFACE)));
        p.setPen(m_pressed ? dark : light);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(m_pressed ? light : dark);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
        const QRect cross = box.adjusted(4, 4, -4, -4).translated(m_pressed ? 1 : 0, m_pressed ? 1 : 0);
        p.setPen(QPen(gdi::ToQColor(GetSysColor(COLOR_BTNTEXT)), 2));
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.bottomLeft(), cross.topRight());
    }

    void mousePressEvent(QMouseEvent *e) override {
        m_pressed = CloseBox().contains(e->position().toPoint());
        update();
    }

    void mouseReleaseEvent(QMouseEvent *e) override {
        const bool close = m_pressed && CloseBox().contains(e->position().toPoint());
        m_pressed = false;
        update();
        // Closed from the event loop's next turn: closing may end the window and this strip with it.
        if (close && m_window)
            QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
    }

private:
    // The program's main window comes on the screen first and its strip just after, at the start: the
    // strip's own window, made and shown with it, would hold back the window's first paint. Any other window,
    // and the main window shown again, shows its strip with it.
    void ShowWithWindow() {
        QWindow *handle = m_window ? m_window->windowHandle() : nullptr;
        const bool first = !m_shownBefore;
        m_shownBefore = true;
        if (!first || !handle || handle->isExposed() || m_window != MainWidget()) {
            show();
            return;
        }
        if (m_handle != handle) {
            if (m_handle)
                m_handle->removeEventFilter(this);
            m_handle = handle;
            m_handle->installEventFilter(this);
        }
        m_showOnExpose = true;
    }

    void Follow() {
        if (!m_window)
            return;
        const QRect g = m_window->geometry();
        setGeometry(g.x(), g.y() - TitleBarHeight, g.width(), TitleBarHeight);
    }

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    bool m_pressed = false;
    bool m_showOnExpose = false;
    bool m_shownBefore = false;
};

QWidget *MainWidget() {
    CWnd *main = AfxGetMainWnd();
    return main && main->Impl() ? main->Impl()->widget.data() : nullptr;
}

} // namespace

void RaiseOwnedWindows(QWidget *window) {
    if (!window || !window->isWindow())
        return;
    // Each owned window with what it owns in turn (a captioned dialog's title bar), so that nothing of it
    // stays behind the window that came forward.
    for (QObject *child : window->children())
        if (auto *owned = qobject_cast<QWidget *>(child); owned && owned->isWindow() && owned->isVisible()) {
            owned->raise();
            RaiseOwnedWindows(owned);
        }
}

namespace {

// The top left corner that puts extent inside area; one larger than the area keeps that corner in it.
QPoint Inside(const QRect &extent, const QRect &area) {
    int x = extent.x(), y = extent.y();
    if (extent.right() > area.right())
        x = area.right() - extent.width() + 1;
    if (extent.bottom() > area.bottom())
        y = area.bottom() - extent.height() + 1;
    return QPoint(std::max(x, area.left()), std::max(y, area.top()));
}

} // namespace

QRect DisplayAreaOf(const QWidget *window) {
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void KeepInsideProgramScreen(QWidget *window) {
    // Inside the program's screen, and the whole of it inside the display the program opens on: a
    // program's screen at a large scale can be larger than the host's display.
    const int bar = TitleBarHeightOf(window);
    const QRect extent = window->geometry().adjusted(0, -bar, 0, 0);
    QPoint at = extent.topLeft();
    const QRect screen = ProgramScreenOf(window);
    if (!screen.isEmpty())
        at = Inside(extent, screen);
    const QRect display = DisplayAreaOf(window);
    if (!display.isEmpty())
        at = Inside(QRect(at, extent.size()), display);
    if (at != extent.topLeft())
        window->move(at.x(), at.y() + bar);
}

namespace {

class WindowPlacement : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && w->objectName() != TitleBarName)
                KeepInsideProgramScreen(w);
        }
        return false;
    }
};

} // namespace

void AddTitleBar(QWidget *window) {
    if (!window || TitleBarHeightOf(window) > 0)
        return;
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
    new TitleBar(window);
}

int TitleBarHeightOf(const QWidget *window) {
    return TitleBarOf(window) ? TitleBarHeight : 0;
}

QWidget *TitleBarOf(const QWidget *window) {
    if (!window)
        return nullptr;
    for (QObject *child : window->children())
        if (child->objectName() == TitleBarName && child->isWidgetType())
            return static_cast<QWidget *>(child);
    return nullptr;
}

QRect TitleBarCloseBox(const QWidget *titleBar) {
    const int side = TitleBarHeight - 4;
    return QRect(titleBar->width() - side - 2, 2, side, side);
}

QRect ProgramScreenOf(const QWidget *window) {
    if (!window)
        return {};
    const QWidget *own = window->window();
    QWidget *main = MainWidget();
    if (main && main->isVisible())
        return main == own ? QRect() : main->geometry();
    const QWidget *top = own;
    while (top->parentWidget())
        top = top->parentWidget()->window();
    return top == own ? QRect() : top->geometry();
}

QRect PopupScreenOf(const QWidget *widget) {
    if (!widget)
        return {};
    const QRect screen = ProgramScreenOf(widget);
    if (!screen.isEmpty())
        return screen;
    const QWidget *main = MainWidget();
    return main && main->isVisible() && main == widget->window() ? main->geometry() : QRect();
}

void EnsureWindowPlacement() {
    static QPointer<QObject> placement;
    QCoreApplication *app = QCoreApplication::instance();
    if (placement || !app)
        return;
    placement = new WindowPlacement(app);
    app->installEventFilter(placement);
}

} // namespace platform::detail
