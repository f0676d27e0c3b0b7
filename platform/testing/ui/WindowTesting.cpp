#include "platform/testing/ui/WindowTesting.h"

#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace platform::detail;

namespace platform::testing {
namespace {

// A stylus event; hover: a move with no button down.
void SendMouse(QWidget *w, QEvent::Type type, QPoint at, bool hover = false) {
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    const Qt::MouseButtons buttons =
        hover || type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, global, hover ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QWidget *WidgetOf(CWnd &wnd) {
    return wnd.Impl() ? wnd.Impl()->widget.data() : nullptr;
}

} // namespace

bool Click(CWnd &parent, int id) {
    CWnd *item = parent.GetDlgItem(id);
    auto *button = WidgetAs<QAbstractButton>(item);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void Tap(CWnd &wnd, CPoint point) {
    QWidget *w = WidgetOf(wnd);
    if (!w)
        return;
    SendMouse(w, QEvent::MouseButtonPress, QPoint(point.x, point.y));
    if (QWidget *still = WidgetOf(wnd))
        SendMouse(still, QEvent::MouseButtonRelease, QPoint(point.x, point.y));
}

namespace {

// Mouse events of the given types to the topmost visible child window under a point of the window's
// client area, as the window system delivers them.
QWidget *TargetAt(QWidget *top, QPoint at) {
    QWidget *target = top->childAt(at);
    return target ? target : top;
}

void SendAt(CWnd &window, CPoint point, std::initializer_list<QEvent::Type> types, bool hover = false) {
    QWidget *top = WidgetOf(window);
    if (!top)
        return;
    const QPoint at(point.x, point.y);
    QWidget *target = TargetAt(top, at);
    const QPoint local = target->mapFrom(top, at);
    QPointer<QWidget> guard(target);
    for (QEvent::Type type : types)
        if (guard)
            SendMouse(guard, type, local, hover);
}

} // namespace

void TapAt(CWnd &window, CPoint point) {
    SendAt(window, point, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
}

void HoverAt(CWnd &window, CPoint point) {
    SendAt(window, point, {QEvent::MouseMove}, true);
}

void DragAt(CWnd &window, CPoint from, CPoint to) {
    QWidget *top = WidgetOf(window);
    if (!top)
        return;
    QPointer<QWidget> target(TargetAt(top, QPoint(from.x, from.y)));
    const QPoint start = target->mapFrom(top, QPoint(from.x, from.y));
    const QPoint end = target->mapFrom(top, QPoint(to.x, to.y));
    SendMouse(target, QEvent::MouseButtonPress, start);
    // In steps, as a hand moves: past the start threshold first, then on to the end.
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps && target; ++i)
        SendMouse(target, QEvent::MouseMove, start + (end - start) * i / kSteps);
    if (target)
        SendMouse(target, QEvent::MouseButtonRelease, end);
}

void DoubleTapAt(CWnd &window, CPoint point) {
    SendAt(window, point,
           {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
            QEvent::MouseButtonRelease});
}

void DoubleTap(CWnd &wnd, CPoint point) {
    QWidget *w = WidgetOf(wnd);
    if (!w)
        return;
    const QPoint at(point.x, point.y);
    SendMouse(w, QEvent::MouseButtonPress, at);
    SendMouse(w, QEvent::MouseButtonRelease, at);
    SendMouse(w, QEvent::MouseButtonDblClick, at);
    SendMouse(w, QEvent::MouseButtonRelease, at);
}

void MoveStylus(CWnd &wnd, CPoint point, bool pressed) {
    QWidget *w = WidgetOf(wnd);
    if (!w)
        return;
    const QPoint at(point.x, point.y);
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton,
                  pressed ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void PressStylus(CWnd &wnd, CPoint point) {
    if (QWidget *w = WidgetOf(wnd))
        SendMouse(w, QEvent::MouseButtonPress, QPoint(point.x, point.y));
}

void ReleaseStylus(CWnd &wnd, CPoint point) {
    if (QWidget *w = WidgetOf(wnd))
        SendMouse(w, QEvent::MouseButtonRelease, QPoint(point.x, point.y));
}

COLORREF ShownPixel(CWnd &wnd, CPoint point) {
    QWidget *w = WidgetOf(wnd);
    if (!w)
        return COLORREF(-1);
    const QImage shown = w->grab().toImage();
    if (!shown.rect().contains(point.x, point.y))
        return COLORREF(-1);
    const QRgb c = shown.pixel(point.x, point.y);
    return RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c)));
}

std::vector<COLORREF> ShownPixels(CWnd &wnd, int *width, int *height) {
    QWidget *w = WidgetOf(wnd);
    const QImage shown = w ? w->grab().toImage() : QImage();
    *width = shown.width();
    *height = shown.height();
    std::vector<COLORREF> pixels;
    pixels.reserve(std::size_t(shown.width() * shown.height()));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y);
            pixels.push_back(RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c))));
        }
    return pixels;
}

bool TypeText(CWnd &parent, int id, const CString &text) {
    CWnd *item = parent.GetDlgItem(id);
    const QString t = ToQString(text);
    if (auto *e = WidgetAs<QLineEdit>(item)) {
        e->setText(t);
        emit e->textEdited(t);
        return true;
    }
    if (auto *m = WidgetAs<QPlainTextEdit>(item)) {
        m->setPlainText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return true;
    }
    if (auto *c = WidgetAs<QComboBox>(item); c && c->lineEdit()) {
        c->lineEdit()->setText(t);
        emit c->lineEdit()->textEdited(t);
        return true;
    }
    return false;
}

bool ChooseItem(CWnd &parent, int id, int index) {
    CWnd *item = parent.GetDlgItem(id);
    if (auto *c = WidgetAs<QComboBox>(item); c && index >= 0 && index < c->count()) {
        c->setCurrentIndex(index);
        emit c->activated(index);
        return true;
    }
    if (auto *l = WidgetAs<QListWidget>(item); l && index >= 0 && index < l->count()) {
        l->setCurrentRow(index);
        return true;
    }
    return false;
}

bool ChooseTab(CWnd &tab, int index) {
    auto *t = WidgetAs<QTabBar>(&tab);
    if (!t || index < 0 || index >= t->count())
        return false;
    Tap(tab, CPoint(t->tabRect(index).center().x(), t->tabRect(index).center().y()));
    return t->currentIndex() == index;
}

bool FireTimer(CWnd &wnd, UINT_PTR id) {
    if (!wnd.IsTimerSet(id))
        return false;
    wnd.SendMessage(WM_TIMER, id, 0);
    return true;
}

namespace {

bool TapCloseBox(QWidget *window) {
    QWidget *bar = TitleBarOf(window);
    if (!bar || !bar->isVisible())
        return false;
    const QPoint at = TitleBarCloseBox(bar).center();
    QPointer<QWidget> guard(bar);
    SendMouse(bar, QEvent::MouseButtonPress, at);
    if (guard)
        SendMouse(guard, QEvent::MouseButtonRelease, at);
    return true;
}

CRect ScreenRect(const QRect &r) {
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

QMessageBox *SeeBox(SeenMessageBox &seen) {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return nullptr;
    seen.caption = FromQString(box->windowTitle());
    // The text as it reads (without the zero-width spaces at which a long word may break).
    seen.text = FromQString(box->text().remove(QChar(0x200B)));
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    seen.textFits = label && label->minimumSizeHint().width() <= label->width() &&
                    box->rect().contains(label->geometry());
    seen.place = ScreenRect(box->geometry().adjusted(0, -TitleBarHeightOf(box), 0, 0));
    return box;
}

} // namespace

bool TapTitleBarClose(CWnd &window) {
    return TapCloseBox(WidgetOf(window));
}

CRect TitleBarRect(CWnd &window) {
    QWidget *bar = TitleBarOf(WidgetOf(window));
    return bar ? ScreenRect(bar->geometry()) : CRect();
}

struct MessageBoxKeys::Poll {
    QObject context;
    std::shared_ptr<std::function<void()>> turn;
};

MessageBoxKeys::MessageBoxKeys(std::vector<std::vector<int>> keysPerBox)
    : m_keys(std::move(keysPerBox)), m_poll(std::make_unique<Poll>()) {
    // Each turn schedules the next before it presses anything: a key that opens a box runs that box's
    // loop inside this turn, and the next turn answers it there.
    auto turn = std::make_shared<std::function<void()>>();
    *turn = [this, weak = std::weak_ptr<std::function<void()>>(turn)] {
        auto again = weak.lock();
        if (!again)
            return;
        QTimer::singleShot(5, &m_poll->context, [again] { (*again)(); });
        QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("answeredByKeys").toBool())
            return;
        box->setProperty("answeredByKeys", true);
        const std::size_t n = m_texts.size();
        m_texts.push_back(FromQString(box->text().remove(QChar(0x200B))));
        for (int key : n < m_keys.size() ? m_keys[n] : std::vector<int>()) {
            if (!box || !box->isVisible())
                break;
            QPointer<QWidget> target = box->focusWidget() ? box->focusWidget() : box.data();
            QString text;
            if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
                text = QString(QChar(key)).toLower();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(target.data(), &press);
            if (!target)
                continue;
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(target.data(), &release);
        }
        if (box && box->isVisible()) {
            ++m_leftOpen;
            box->reject();
        }
    };
    m_poll->turn = turn;
    QTimer::singleShot(0, &m_poll->context, [turn] { (*turn)(); });
}

MessageBoxKeys::~MessageBoxKeys() = default;

void CloseNextMessageBoxFromTitleBar(SeenMessageBox &seen) {
    QTimer::singleShot(0, [&seen] {
        if (QMessageBox *box = SeeBox(seen))
            seen.pressed = TapCloseBox(box);
    });
}

void PressInNextMessageBox(const CString &buttonText, SeenMessageBox &seen) {
    const QString wanted = ToQString(buttonText);
    QTimer::singleShot(0, [wanted, &seen] {
        QMessageBox *box = SeeBox(seen);
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            if (b->text() == wanted) {
                seen.pressed = true;
                b->click();
                return;
            }
    });
}

void ProcessEvents() {
    QApplication::processEvents();
}

CString SaveSnapshot(CWnd &wnd, const CString &fileName) {
    QWidget *w = WidgetOf(wnd);
    if (!w)
        return CString();
    const char *out = std::getenv("SUITE_TEST_OUTPUT");
    const QString folder = out && *out ? QString::fromLocal8Bit(out) : QDir::currentPath();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(ToQString(fileName));
    ProcessEvents();
    if (!w->grab().save(path, "PNG"))
        return CString();
    return FromQString(path);
}

} // namespace platform::testing
