#include "platform/ui/WhenOnScreen.h"

#include "platform/ui/QtWindow.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// Watches the top-level window until the window system exposes it. Widgets paint an exposed window while
// the expose is handled, so the call is queued behind it. Owned by the window: goes with it.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWidget *window, HWND hwnd, std::function<void()> then)
        : QObject(window), m_window(window), m_hwnd(hwnd), m_then(std::move(then)) {
        m_window->installEventFilter(this);
        Watch();
    }

    // Runs the call on the loop's next turn, while the window that asked is still the same window.
    static void Queue(QObject *context, HWND hwnd, std::function<void()> then) {
        QMetaObject::invokeMethod(
            context,
            [hwnd, then = std::move(then)] {
                CWnd *wnd = CWnd::FromHandle(hwnd);
                QWidget *w = wnd && wnd->Impl() ? wnd->Impl()->widget.data() : nullptr;
                if (w && w->isVisible())
                    then();
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (watched == m_window && e->type() == QEvent::Hide) {
            deleteLater(); // hidden before it was on the screen
        } else if (watched == m_window && e->type() == QEvent::Show) {
            Watch();
        } else if (watched == m_handle && e->type() == QEvent::Expose && m_handle->isExposed()) {
            m_window->removeEventFilter(this);
            m_handle->removeEventFilter(this);
            Queue(m_window, m_hwnd, std::move(m_then));
            deleteLater();
        }
        return false;
    }

private:
    void Watch() {
        QWindow *handle = m_window->windowHandle();
        if (handle == m_handle || !handle)
            return;
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        m_handle->installEventFilter(this);
    }

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    HWND m_hwnd;
    std::function<void()> m_then;
};

} // namespace

void WhenOnScreen(CWnd &wnd, std::function<void()> then) {
    QWidget *w = wnd.Impl() ? wnd.Impl()->widget.data() : nullptr;
    if (!w || !then)
        return;
    QWidget *window = w->window();
    const HWND hwnd = wnd.GetSafeHwnd();
    if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed())
        ExposeWatch::Queue(window, hwnd, std::move(then));
    else
        new ExposeWatch(window, hwnd, std::move(then));
}

} // namespace platform
