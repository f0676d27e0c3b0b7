#include "platform/ui/QtUiRuntime.h"

#include "platform/MessageBox.h"
#include "platform/UiCallQueue.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <thread>

namespace platform {
namespace {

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
    static int ShowHere(const CString &text, const CString &caption, UINT type) {
        QMessageBox box;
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
        box.exec();
        for (const auto &m : made)
            if (box.clickedButton() == m.first)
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
