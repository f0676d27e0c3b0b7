#include "platform/ui/QtUiRuntime.h"

#include "platform/MessageBox.h"
#include "platform/UiCallQueue.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <thread>

namespace platform {
namespace {

// A word wider than room (a long file path) may break anywhere, as the handheld breaks a word that does
// not fit on its line: a zero-width space follows each of its characters.
QString BreakLongWords(const QString &text, const QFontMetrics &metrics, int room) {
    if (room <= 0)
        return text;
    QString out;
    QString word;
    auto flush = [&] {
        if (metrics.horizontalAdvance(word) > room) {
            for (QChar c : word) {
                out += c;
                out += QChar(0x200B);
            }
        } else {
            out += word;
        }
        word.clear();
    };
    for (QChar c : text) {
        if (c.isSpace()) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

// A message box never larger than the program's screen, as on the handheld: a long text wraps, the buttons
// share the width, and a text taller than the screen scrolls above the buttons, which stay on the screen.
// (Qt sizes its boxes for the desktop's screen each time it lays them out.)
class ScreenMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // Sized for the screen before it shows, so that it shows laid out once.
    void FitBeforeShowing() { Fit(); }

protected:
    bool event(QEvent *e) override {
        const bool handled = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest && isVisible())
            Fit();
        return handled;
    }
    void showEvent(QShowEvent *e) override {
        QMessageBox::showEvent(e);
        Fit();
    }

private:
    void Fit() {
        const QRect screen = detail::ProgramScreenOf(this);
        const CSize device = DeviceScreen::Size();
        const int limit = screen.isEmpty() ? device.cx : screen.width();
        const int tallest = (screen.isEmpty() ? device.cy : screen.height()) - detail::TitleBarHeightOf(this);
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (m_textArea && label) {
            KeepTall(*label);
            return;
        }
        if (width() <= limit && height() <= tallest)
            return;
        if (width() > limit) {
            const QList<QAbstractButton *> buttons = this->buttons();
            if (!buttons.empty()) {
                constexpr int margins = 24, spacing = 6;
                const int n = int(buttons.size());
                const int each = std::max(40, (limit - margins - spacing * (n - 1)) / n);
                for (QAbstractButton *b : buttons)
                    b->setMaximumWidth(each);
            }
            if (label) {
                label->setWordWrap(true);
                const int room = limit - (width() - label->width());
                label->setText(BreakLongWords(label->text(), label->fontMetrics(), room));
            }
        }
        QLayout *grid = layout();
        if (!grid)
            return;
        const int wide = std::min(width(), limit);
        setFixedWidth(wide);
        grid->activate();
        int high = grid->hasHeightForWidth() ? grid->totalHeightForWidth(wide) : height();
        high = std::max(high, grid->totalMinimumSize().height());
        if (high > tallest && label && MakeTall(*label, wide, high, tallest))
            return;
        setFixedSize(wide, high);
        detail::KeepInsideProgramScreen(this);
    }

    // Puts the text in a scrolled area that leaves the box as tall as the screen: high is the box's height
    // with the whole text at the width wide. False when the box's layout has no place for it.
    bool MakeTall(QLabel &label, int wide, int high, int tallest) {
        auto *grid = qobject_cast<QGridLayout *>(layout());
        const int at = grid ? grid->indexOf(&label) : -1;
        if (at < 0)
            return false;
        const int textWide = label.width();
        const int textHigh =
            label.heightForWidth(textWide) > 0 ? label.heightForWidth(textWide) : label.height();
        int row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        grid->removeWidget(&label);
        m_textArea = new QScrollArea(this);
        m_textArea->setFrameShape(QFrame::NoFrame);
        m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_textArea->setWidgetResizable(true);
        label.setWordWrap(true);
        // The text wraps beside the scroll bar: a word wider than that room breaks where the line ends.
        const int room = textWide - m_textArea->verticalScrollBar()->sizeHint().width();
        label.setText(BreakLongWords(label.text(), label.fontMetrics(), room));
        m_textArea->setWidget(&label);
        m_textArea->setMinimumWidth(textWide);
        m_textArea->setFixedHeight(
            std::max(label.fontMetrics().lineSpacing() * 2, tallest - (high - textHigh)));
        grid->addWidget(m_textArea, row, column, rows, columns);
        grid->activate();
        m_tallSize = QSize(wide, std::max(tallest, grid->totalMinimumSize().height()));
        KeepTall(label);
        return true;
    }

    // The tall box keeps its size and its wrapped text whatever the message box's own layout makes of it.
    void KeepTall(QLabel &label) {
        label.setWordWrap(true);
        if (size() != m_tallSize || minimumSize() != m_tallSize || maximumSize() != m_tallSize)
            setFixedSize(m_tallSize);
        detail::KeepInsideProgramScreen(this);
    }

    QScrollArea *m_textArea = nullptr;
    QSize m_tallSize;
};

// The message box on the screen, with the handheld's Chinese button texts.
class QtMessageBoxService : public MessageBoxService {
public:
    int Show(const CString &text, const CString &caption, UINT type) override {
        UiCallQueue *queue = GetUiCallQueue();
        if (queue && !queue->IsUiThread()) {
            int answer = DismissAnswer(type);
            queue->Send([&] { answer = ShowHere(text, caption, type); });
            return answer;
        }
        return ShowHere(text, caption, type);
    }

private:
    struct Button {
        int id;
        const wchar_t *text;
        QMessageBox::ButtonRole role;
    };
    // The window a box belongs to: the one the user works in (a modal dialog, else the active window),
    // else the program's main window. The box opens inside the program's screen. A window that is no
    // longer shown is passed over: a dialog just closed is hidden and on its way out, and the box's own
    // event loop would delete it, and the box with it.
    static QWidget *Owner() {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            return modal;
        if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
            return active;
        CWnd *main = AfxGetMainWnd();
        return main && main->Impl() ? main->Impl()->widget.data() : nullptr;
    }
    static int ShowHere(const CString &text, const CString &caption, UINT type) {
        detail::EnsureWindowPlacement();
        QWidget *owner = Owner();
        // On the heap and watched: should the owner still go while the box is open, it takes the box
        // with it, and the answer is the box's dismissing one.
        QPointer<ScreenMessageBox> held = new ScreenMessageBox(owner);
        ScreenMessageBox &box = *held;
        detail::AddTitleBar(&box);
        box.setWindowTitle(QString::fromWCharArray(caption.GetString()));
        box.setText(QString::fromWCharArray(text.GetString()));
        switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONASTERISK:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        const Button ok{IDOK, L"确定", QMessageBox::AcceptRole},
            cancel{IDCANCEL, L"取消", QMessageBox::RejectRole}, yes{IDYES, L"是", QMessageBox::YesRole},
            no{IDNO, L"否", QMessageBox::NoRole}, abort{IDABORT, L"中止", QMessageBox::RejectRole},
            retry{IDRETRY, L"重试", QMessageBox::AcceptRole},
            ignore{IDIGNORE, L"忽略", QMessageBox::AcceptRole};
        std::vector<Button> buttons;
        switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            buttons = {ok, cancel};
            break;
        case MB_ABORTRETRYIGNORE:
            buttons = {abort, retry, ignore};
            break;
        case MB_YESNOCANCEL:
            buttons = {yes, no, cancel};
            break;
        case MB_YESNO:
            buttons = {yes, no};
            break;
        case MB_RETRYCANCEL:
            buttons = {retry, cancel};
            break;
        default:
            buttons = {ok};
            break;
        }
        std::vector<std::pair<QAbstractButton *, int>> made;
        for (const Button &b : buttons)
            made.emplace_back(box.addButton(QString::fromWCharArray(b.text), b.role), b.id);
        const std::size_t defaultIndex = (type & MB_DEFMASK) >> 8;
        if (defaultIndex < made.size())
            box.setDefaultButton(static_cast<QPushButton *>(made[defaultIndex].first));
        // Centred in the program's screen, as the handheld shows its boxes: never over the title bar of
        // the dialog that asks (a box placed over a dialog at the screen's top would show two close
        // boxes). Without a window yet (a question at start) the screen is where its window will be.
        QRect screen = owner ? detail::ProgramScreenOf(owner) : QRect();
        if (screen.isEmpty() && owner)
            screen = owner->window()->geometry();
        if (screen.isEmpty()) {
            const CSize size = DeviceScreen::Size();
            screen = QRect(0, 0, size.cx, size.cy);
        }
        box.adjustSize();
        box.FitBeforeShowing();
        const int bar = detail::TitleBarHeightOf(&box);
        box.move(screen.x() + std::max(0, (screen.width() - box.width()) / 2),
                 screen.y() + std::max(bar, (screen.height() - box.height() + bar) / 2));
        box.exec();
        // The window that asked takes the keys again (a window system without a window manager leaves
        // none active when the box goes).
        if (owner && owner->isVisible())
            owner->window()->activateWindow();
        if (!held)
            return DismissAnswer(type);
        QAbstractButton *clicked = held->clickedButton();
        delete held.data();
        for (const auto &m : made)
            if (clicked == m.first)
                return m.second;
        return DismissAnswer(type);
    }
};

// The cross-thread send woken through the Qt event loop: a queued call to the context object, which
// dies with the queue, so no call reaches a queue that is gone.
class QtCallQueue : public UiCallQueue {
public:
    QtCallQueue() : m_context(std::make_unique<QObject>()) {}

protected:
    void Wake() override {
        QMetaObject::invokeMethod(
            m_context.get(), [this] { RunPending(); }, Qt::QueuedConnection);
    }

private:
    std::unique_ptr<QObject> m_context;
};

} // namespace

struct QtUiRuntime::Impl {
    QtMessageBoxService boxes;
    QtCallQueue queue;
    MessageBoxService *previousBoxes = nullptr;
    UiCallQueue *previousQueue = nullptr;
    QMetaObject::Connection quit;
};

QtUiRuntime::QtUiRuntime() : m_impl(std::make_unique<Impl>()) {
    m_impl->queue.SetUiThread(std::this_thread::get_id());
    m_impl->previousBoxes = SetMessageBoxService(&m_impl->boxes);
    m_impl->previousQueue = SetUiCallQueue(&m_impl->queue);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        UiCallQueue *queue = &m_impl->queue;
        m_impl->quit = QObject::connect(app, &QCoreApplication::aboutToQuit, [queue] { queue->Shutdown(); });
    }
}

QtUiRuntime::~QtUiRuntime() {
    QObject::disconnect(m_impl->quit);
    m_impl->queue.Shutdown();
    SetUiCallQueue(m_impl->previousQueue);
    SetMessageBoxService(m_impl->previousBoxes);
}

} // namespace platform
