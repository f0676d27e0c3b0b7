#include "platform/testing/ui/WindowTesting.h"

#include "platform/testing/ui/SystemInput.h"

#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace platform::detail;

namespace platform::testing {
namespace {

QWidget *WidgetOf(CWnd &wnd) {
    return wnd.Impl() ? wnd.Impl()->widget.data() : nullptr;
}

QPoint At(CPoint point) {
    return QPoint(point.x, point.y);
}

// Where on the screen a point of the window's client area lies.
QPoint OnScreen(CWnd &wnd, CPoint point) {
    QWidget *w = WidgetOf(wnd);
    return w ? input::ScreenPoint(w, At(point)) : QPoint();
}

// What a widget shows as its text, to name it in a message.
QString WidgetText(const QWidget *w) {
    const QVariant text = w->property("text");
    return text.isValid() ? text.toString() : w->windowTitle();
}

// Names a window that covers another: its kind, its title and where it lies.
QString CoveringWindow(QWindow *window) {
    QString kind;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            kind = QString::fromLatin1(w->metaObject()->className());
    const QRect g = window->geometry();
    return QStringLiteral(" %1 \"%2\" at %3,%4 %5x%6")
        .arg(kind, window->title())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// A tap in the middle of a control that a person can reach: shown, enabled and not covered there.
bool Reachable(QWidget *control, QPoint local) {
    if (!control)
        return false;
    if (!control->isVisible() || !control->isEnabled()) {
        qWarning("test input: the control %s \"%s\" is %s", control->metaObject()->className(),
                 qPrintable(WidgetText(control)), control->isVisible() ? "disabled" : "hidden");
        return false;
    }
    if (!input::ReachesWidget(control, local)) {
        const QPoint screen = input::ScreenPoint(control, local);
        QWindow *window = input::WindowAt(screen);
        const QWidget *top = control->window();
        const QWidget *under =
            window == top->windowHandle() ? top->childAt(top->mapFromGlobal(screen)) : nullptr;
        qWarning("test input: the control %s \"%s\" is covered where it would be tapped, by %s \"%s\"%s",
                 control->metaObject()->className(), qPrintable(WidgetText(control)),
                 under ? under->metaObject()->className() : "another window",
                 under ? qPrintable(WidgetText(under)) : "",
                 window && window != top->windowHandle() ? qPrintable(CoveringWindow(window)) : "");
        return false;
    }
    return true;
}

bool TapControl(QWidget *control, QPoint local) {
    if (!Reachable(control, local))
        return false;
    input::TapScreen(input::ScreenPoint(control, local));
    return true;
}

} // namespace

bool Click(CWnd &parent, int id) {
    auto *button = WidgetAs<QAbstractButton>(parent.GetDlgItem(id));
    return button && TapControl(button, button->rect().center());
}

void Tap(CWnd &wnd, CPoint point) {
    QWidget *w = WidgetOf(wnd);
    if (!w)
        return;
    // The tap lands on whatever is on top there; a test that meant the window named hears so.
    if (!input::ReachesWidget(w, At(point))) {
        const QPoint screen = OnScreen(wnd, point);
        QWindow *window = input::WindowAt(screen);
        const QWidget *top = w->window();
        const QWidget *under =
            window == top->windowHandle() ? top->childAt(top->mapFromGlobal(screen)) : nullptr;
        qWarning("test input: the tap at %d,%d on %s lands on%s", point.x, point.y,
                 w->metaObject()->className(),
                 window && window != top->windowHandle()
                     ? qPrintable(CoveringWindow(window))
                     : qPrintable(under ? QStringLiteral(" %1 \"%2\"")
                                              .arg(QString::fromLatin1(under->metaObject()->className()),
                                                   WidgetText(under))
                                        : QStringLiteral(" nothing")));
    }
    input::TapScreen(OnScreen(wnd, point));
}

void TapAt(CWnd &window, CPoint point) {
    Tap(window, point);
}

bool TapReaches(CWnd &window, CPoint point) {
    return Reachable(WidgetOf(window), At(point));
}

void HoverAt(CWnd &window, CPoint point) {
    if (WidgetOf(window))
        input::MovePointer(OnScreen(window, point));
    QCoreApplication::processEvents();
}

void DragAt(CWnd &window, CPoint from, CPoint to) {
    if (WidgetOf(window))
        input::DragScreen(OnScreen(window, from), OnScreen(window, to));
}

void DoubleTapAt(CWnd &window, CPoint point) {
    if (WidgetOf(window))
        input::DoubleTapScreen(OnScreen(window, point));
}

void DoubleTap(CWnd &wnd, CPoint point) {
    DoubleTapAt(wnd, point);
}

void MoveStylus(CWnd &wnd, CPoint point, bool pressed) {
    if (!WidgetOf(wnd))
        return;
    if (pressed && !input::ButtonIsDown())
        input::PressButtonAlone();
    input::MovePointer(OnScreen(wnd, point));
    QCoreApplication::processEvents();
}

void PressStylus(CWnd &wnd, CPoint point) {
    if (!WidgetOf(wnd))
        return;
    input::MovePointer(OnScreen(wnd, point));
    input::PressButtonAlone();
    QCoreApplication::processEvents();
}

void ReleaseStylus(CWnd &wnd, CPoint point) {
    if (!WidgetOf(wnd))
        return;
    input::MovePointer(OnScreen(wnd, point));
    input::ReleaseButton();
    QCoreApplication::processEvents();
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
    QWidget *field = nullptr;
    bool multiLine = false;
    if (auto *e = WidgetAs<QLineEdit>(item))
        field = e;
    else if (auto *m = WidgetAs<QPlainTextEdit>(item)) {
        field = m;
        multiLine = true;
    } else if (auto *c = WidgetAs<QComboBox>(item); c && c->lineEdit())
        field = c->lineEdit();
    if (!field)
        return false;
    // The stylus in the field, everything in it chosen with the keys, then the new text typed over it
    // (or the old deleted).
    if (!TapControl(field, field->rect().center()))
        return false;
    if (multiLine) {
        input::PressKey(Qt::Key_End, Qt::ControlModifier);
        input::PressKey(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        input::PressKey(Qt::Key_End);
        input::PressKey(Qt::Key_Home, Qt::ShiftModifier);
    }
    const QString t = ToQString(text);
    if (t.isEmpty())
        input::PressKey(Qt::Key_Delete);
    else
        input::TypeKeys(t);
    return true;
}

namespace {

// Taps the vertical scroll bar of a list (its arrows, or the track for a page) until the row is wholly
// in view; false when the list cannot show it.
bool ScrollIntoView(QAbstractItemView *view, const QModelIndex &index) {
    QScrollBar *bar = view->verticalScrollBar();
    for (int taps = 0; taps < 100000; ++taps) {
        const QRect viewport = view->viewport()->rect();
        const QRect row = view->visualRect(index);
        if (!row.isEmpty() && row.top() >= viewport.top() && row.bottom() <= viewport.bottom())
            return true;
        if (!bar || !bar->isVisible())
            return false;
        const bool down = row.isEmpty() ? index.row() > view->indexAt(viewport.topLeft()).row()
                                        : row.top() > viewport.top();
        const bool farAway =
            row.isEmpty() || !viewport.intersects(row.adjusted(0, -viewport.height(), 0, viewport.height()));
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        const QStyle::SubControl part =
            farAway ? (down ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage)
                    : (down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
        const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
        const int before = bar->value();
        if (r.isEmpty() || !TapControl(bar, r.center()) || bar->value() == before)
            return false;
    }
    return false;
}

// Taps a row of a list in view (scrolled to it with the scroll bar first). The pointer goes to the row
// first and the hand aims again when the list moved under it on the way (a list that follows the
// pointer scrolls a row it crosses at its edge into view).
bool TapRow(QAbstractItemView *view, int row, bool twice = false) {
    if (!view->model() || row < 0 || row >= view->model()->rowCount())
        return false;
    const QModelIndex index = view->model()->index(row, 0);
    for (int aim = 0; aim < 5; ++aim) {
        if (!ScrollIntoView(view, index))
            return false;
        const QRect r = view->visualRect(index).intersected(view->viewport()->rect());
        if (!input::ReachesWidget(view->viewport(), r.center()))
            return TapControl(view->viewport(), r.center()); // says what is in the way
        input::MovePointer(input::ScreenPoint(view->viewport(), r.center()));
        QCoreApplication::processEvents();
        const QPoint under = view->viewport()->mapFromGlobal(input::PointerPosition());
        if (view->indexAt(under).row() == row) {
            if (!Reachable(view->viewport(), under))
                return false;
            if (twice)
                input::DoubleTapScreen(input::PointerPosition());
            else
                input::TapScreen(input::PointerPosition());
            return true;
        }
    }
    return false;
}

} // namespace

bool ChooseItem(CWnd &parent, int id, int index) {
    CWnd *item = parent.GetDlgItem(id);
    if (auto *c = WidgetAs<QComboBox>(item); c && index >= 0 && index < c->count()) {
        // A tap opens the list (on the arrow of a combo box one can type into), a tap on the row picks.
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = c->isEditable();
        const QRect arrow =
            c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, c);
        const QPoint at = c->isEditable() && !arrow.isEmpty() ? arrow.center() : c->rect().center();
        if (!TapControl(c, at))
            return false;
        QAbstractItemView *list = c->view();
        if (!list || !list->isVisible())
            return false;
        return TapRow(list, index);
    }
    // A list box's or a list control's row.
    if (auto *l = WidgetAs<QAbstractItemView>(item))
        return TapRow(l, index);
    return false;
}

bool DoubleTapItem(CWnd &parent, int id, int index) {
    auto *list = WidgetAs<QAbstractItemView>(parent.GetDlgItem(id));
    return list && TapRow(list, index, true);
}

namespace {

// The model's index of a tree item (a handle is the item itself).
QModelIndex IndexOfTreeItem(const QTreeWidget *tree, QTreeWidgetItem *item) {
    QTreeWidgetItem *parent = item->parent();
    const int row = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    if (row < 0)
        return QModelIndex();
    return tree->model()->index(row, 0, parent ? IndexOfTreeItem(tree, parent) : QModelIndex());
}

} // namespace

bool ScrollTreeItemIntoView(CTreeCtrl &tree, HTREEITEM item) {
    auto *t = WidgetAs<QTreeWidget>(&tree);
    if (!t || !item || item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST)
        return false;
    auto *i = reinterpret_cast<QTreeWidgetItem *>(item);
    if (i->treeWidget() != t)
        return false;
    const QModelIndex index = IndexOfTreeItem(t, i);
    // A row under a closed folder has no place in the view to scroll to.
    if (!index.isValid() || t->visualRect(index).isEmpty())
        return false;
    return ScrollIntoView(t, index);
}

bool ChooseTab(CWnd &tab, int index) {
    auto *t = WidgetAs<QTabBar>(&tab);
    if (!t || index < 0 || index >= t->count())
        return false;
    // A tab scrolled out of a row too narrow for all of them is brought in with the row's arrows first.
    for (int taps = 0; taps < 100; ++taps) {
        QRect free = t->rect();
        const auto *back = t->findChild<QWidget *>(QStringLiteral("ScrollLeftButton"));
        const auto *on = t->findChild<QWidget *>(QStringLiteral("ScrollRightButton"));
        const bool vertical = t->shape() == QTabBar::RoundedWest || t->shape() == QTabBar::RoundedEast ||
                              t->shape() == QTabBar::TriangularWest || t->shape() == QTabBar::TriangularEast;
        for (const QWidget *arrow : {back, on})
            if (arrow && arrow->isVisible()) {
                const QRect g = arrow->geometry();
                if (vertical)
                    free.setBottom(std::min(free.bottom(), g.top() - 1));
                else
                    free.setRight(std::min(free.right(), g.left() - 1));
            }
        const QRect r = t->tabRect(index);
        if (free.contains(r.center())) {
            TapControl(t, r.center());
            return t->currentIndex() == index;
        }
        const bool before = vertical ? r.center().y() < free.top() : r.center().x() < free.left();
        auto *arrow = const_cast<QWidget *>(before ? back : on);
        if (!arrow || !TapControl(arrow, arrow->rect().center()))
            return false;
    }
    return false;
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
    input::TapScreen(input::ScreenPoint(bar, TitleBarCloseBox(bar).center()));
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
    const QList<QAbstractButton *> buttons = box->buttons();
    seen.buttonsInside = !buttons.empty() && std::all_of(buttons.begin(), buttons.end(), [box](QWidget *b) {
        return b->isVisible() && box->rect().contains(QRect(b->mapTo(box, QPoint(0, 0)), b->size()));
    });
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
        m_seen.emplace_back();
        SeeBox(m_seen.back());
        for (int key : n < m_keys.size() ? m_keys[n] : std::vector<int>()) {
            if (!box || !box->isVisible())
                break;
            input::PressKey(key, Qt::NoModifier, input::TypedText(key));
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

namespace {

// Runs act on the next message box once it is up (a box open now is not the next one). The event loop is
// watched every few milliseconds, for half a minute at most: the taps and keys that open the box run the
// loop on their way, before the box is there.
void OnNextMessageBox(const std::function<void(QMessageBox *)> &act) {
    auto *timer = new QTimer(qApp);
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    const QDeadlineTimer deadline(30000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, deadline, act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        const bool next = box && box != before.data();
        if (next || deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
        if (next)
            act(box);
    });
    timer->start(5);
}

} // namespace

void CloseNextMessageBoxFromTitleBar(SeenMessageBox &seen) {
    OnNextMessageBox([&seen](QMessageBox *box) {
        SeeBox(seen);
        seen.pressed = TapCloseBox(box);
    });
}

void PressInNextMessageBox(const CString &buttonText, SeenMessageBox &seen) {
    const QString wanted = ToQString(buttonText);
    OnNextMessageBox([wanted, &seen](QMessageBox *box) {
        SeeBox(seen);
        for (QAbstractButton *b : box->buttons())
            if (b->text() == wanted) {
                seen.pressed = TapControl(b, b->rect().center());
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
