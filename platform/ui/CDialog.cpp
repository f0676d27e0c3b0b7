#include "platform/ui/CDialog.h"

#include "platform/MessageBox.h"
#include "platform/ui/CFont.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/ModalWindows.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWindow.h"
#include "platform/ui/QtWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPointer>

#include <map>
#include <mutex>

using namespace platform::detail;

namespace platform {

constexpr int PixelsPerInch = 96;
constexpr int PointsPerInch = 72;

// Buttons (not group boxes), edits, lists, trees, combo boxes and tabs are tab stops unless the
// template says otherwise.
static bool TabStopByDefault(const ControlTemplate &c) {
    const std::wstring kind = c.className;
    if (kind == WC_BUTTON)
        return (c.style & BS_TYPEMASK) != BS_GROUPBOX;
    return kind == WC_EDIT || kind == WC_COMBOBOX || kind == WC_LISTBOX || kind == WC_LISTVIEW ||
           kind == WC_TREEVIEW || kind == WC_TABCONTROL;
}

namespace {

struct TemplateStore {
    std::mutex lock;
    std::map<UINT, DialogTemplate> dialogs;
};
TemplateStore &Templates() {
    static TemplateStore store;
    return store;
}

ModalDialogHook &Hook() {
    static ModalDialogHook hook;
    return hook;
}

} // namespace

void DialogResources::Register(std::span<const DialogTemplate> dialogs) {
    TemplateStore &store = Templates();
    std::lock_guard guard(store.lock);
    for (const DialogTemplate &d : dialogs)
        store.dialogs.insert_or_assign(d.id, d);
}

const DialogTemplate *DialogResources::Find(UINT id) {
    TemplateStore &store = Templates();
    std::lock_guard guard(store.lock);
    auto it = store.dialogs.find(id);
    return it == store.dialogs.end() ? nullptr : &it->second;
}

std::vector<UINT> DialogResources::Ids() {
    TemplateStore &store = Templates();
    std::lock_guard guard(store.lock);
    std::vector<UINT> ids;
    for (const auto &entry : store.dialogs)
        ids.push_back(entry.first);
    return ids;
}

CRect DialogResources::ToPixels(int x, int y, int cx, int cy) {
    const int left = x * BaseUnitX / 4, top = y * BaseUnitY / 8;
    return CRect(left, top, left + cx * BaseUnitX / 4, top + cy * BaseUnitY / 8);
}

ModalDialogHook SetModalDialogHook(ModalDialogHook hook) {
    ModalDialogHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

bool ModalWindowOpen() {
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace platform

namespace {

// The dialog's Qt window: closing it, Escape and Enter become the IDCANCEL and IDOK commands.
class DialogHost : public Host<QDialog> {
public:
    using Host<QDialog>::Host;
    void reject() override { Command(IDCANCEL); }
    void accept() override { Command(IDOK); }

protected:
    // The close box of the title bar: WM_CLOSE, which a dialog turns into IDCANCEL unless it handles it.
    void closeEvent(QCloseEvent *e) override {
        e->ignore();
        if (impl && impl->owner)
            impl->owner->SendMessage(WM_CLOSE);
    }
    // The system menu, where the window has one.
    void contextMenuEvent(QContextMenuEvent *e) override {
        if (!impl || !impl->owner || !impl->systemMenu || impl->systemMenu->Items().empty() || !isWindow()) {
            e->ignore();
            return;
        }
        QMenu menu(this);
        for (const CMenu::Item &item : impl->systemMenu->Items()) {
            if (item.flags & MF_SEPARATOR)
                menu.addSeparator();
            else
                menu.addAction(ToQString(item.text))->setData(item.id);
        }
        const HWND self = impl->hwnd;
        if (QAction *chosen = menu.exec(e->globalPos()))
            if (CWnd *wnd = CWnd::FromHandle(self))
                wnd->SendMessage(WM_SYSCOMMAND, WPARAM(chosen->data().toUInt()), 0);
    }

private:
    void Command(int id) {
        if (!impl || !impl->owner)
            return;
        if (isWindow()) {
            impl->owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            return;
        }
        // A page inside another window has no Escape or Enter of its own: they are the dialog's that
        // holds it (the page would otherwise end itself and leave a blank hole in that dialog).
        if (auto *outer = dynamic_cast<CDialog *>(platform::detail::WndOf(window())))
            outer->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
};

} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_WM_CLOSE()
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

void CDialog::OnClose() {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

namespace platform::detail {

void CreateTemplateControls(CWnd *parent, const DialogTemplate &t) {
    for (const platform::ControlTemplate &c : t.controls) {
        std::unique_ptr<CWnd> control = MakeWrapper(c.className, c.style);
        DWORD style = c.style | WS_CHILD;
        if (!c.hidden)
            style |= WS_VISIBLE;
        if (!c.noTabStop && platform::TabStopByDefault(c))
            style |= WS_TABSTOP;
        const CRect cr = platform::DialogResources::ToPixels(c.x, c.y, c.cx, c.cy);
        if (control->Create(c.className, c.text, style, cr, parent, c.id))
            parent->Impl()->ownedChildren.push_back(std::move(control));
    }
}

LOGFONT TemplateLogFont(const DialogTemplate &t) {
    LOGFONT lf = platform::gdi::SystemLogFont();
    if (t.fontFace && t.fontPoints > 0) {
        lf.lfHeight =
            -(t.fontPoints * platform::PixelsPerInch + platform::PointsPerInch / 2) / platform::PointsPerInch;
        std::wcsncpy(lf.lfFaceName, t.fontFace, LF_FACESIZE - 1);
    }
    return lf;
}

} // namespace platform::detail

BOOL CDialog::CreateFromTemplate(UINT templateId, CWnd *parent, bool modal) {
    const platform::DialogTemplate *t = platform::DialogResources::Find(templateId);
    if (!t || m_hWnd)
        return FALSE;
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    m_modal = modal;
    m_ended = false;
    m_result = IDCANCEL;
    QWidget *parentWidget = parent && parent->Impl() ? parent->Impl()->widget.data() : nullptr;
    const bool child = (t->style & WS_CHILD) && !modal;
    platform::detail::EnsureWindowPlacement();
    auto *w = new DialogHost(parentWidget, Qt::Dialog);
    // A page lives inside its parent (QDialog makes itself a window unless told otherwise).
    if (child)
        w->setWindowFlags(Qt::Widget);
    // A captioned dialog has the handheld's title bar over the area its template gives.
    const bool titled = !child && (t->style & WS_CAPTION) == WS_CAPTION;
    if (titled)
        platform::detail::AddTitleBar(w);
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    // The template places the dialog; Qt must not centre it on its own when it is first shown.
    w->setAttribute(Qt::WA_Moved);
    auto impl = std::make_unique<WindowImpl>(this, w, 0, t->style, L"");
    AttachImpl(std::move(impl));
    w->setWindowTitle(QString::fromWCharArray(t->caption ? t->caption : L""));
    w->setAutoFillBackground(true);
    // Dialogs have the button-face colour, as on the handheld.
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, platform::gdi::ToQColor(GetSysColor(COLOR_BTNFACE)));
    // Disabled labels (radio buttons, check boxes) in the system's grey text, readable on the face.
    const QColor grey = platform::gdi::ToQColor(GetSysColor(COLOR_GRAYTEXT));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, grey);
    w->setPalette(palette);
    w->setFont(platform::gdi::ToQFont(platform::detail::TemplateLogFont(*t)));
    CRect r = platform::DialogResources::ToPixels(t->x, t->y, t->cx, t->cy);
    if (titled)
        r.OffsetRect(0, platform::detail::TitleBarHeight);
    if (!child && parentWidget) {
        const QPoint origin = parentWidget->mapToGlobal(QPoint(0, 0));
        r.OffsetRect(origin.x(), origin.y());
    }
    w->setGeometry(r.left, r.top, r.Width(), r.Height());
    platform::FontWarmUp::AddTemplate(*t);
    platform::detail::CreateTemplateControls(this, *t);
    if (t->style & DS_CENTER)
        CenterWindow();
    const BOOL focusDefault = OnInitDialog();
    if (focusDefault && m_hWnd)
        if (CWnd *first = GetNextDlgTabItem(nullptr))
            first->SetFocus();
    return m_hWnd ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT templateId, CWnd *parent) {
    if (!CreateFromTemplate(templateId, parent, false))
        return FALSE;
    const platform::DialogTemplate *t = platform::DialogResources::Find(templateId);
    if (m_hWnd && t && (t->style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return m_hWnd ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    // The window that opens the dialog takes the keys again when it goes: its parent's window, else the
    // window active now (a window system without a window manager activates none when a window goes).
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (m_pParentWnd && m_pParentWnd->Impl() && m_pParentWnd->Impl()->widget)
        owner = m_pParentWnd->Impl()->widget->window();
    if (!CreateFromTemplate(m_nIDTemplate, m_pParentWnd, true))
        return -1;
    auto *dialog = WidgetAs<QDialog>(this);
    if (dialog && !m_ended) {
        if (!dialog->isVisible())
            dialog->show();
        dialog->activateWindow();
        if (platform::ModalDialogHook hook = platform::Hook()) {
            const HWND self = m_hWnd;
            QTimer::singleShot(0, dialog, [this, self, hook] {
                if (FromHandle(self) == this)
                    hook(*this);
            });
        }
        m_running = true;
        if (!m_ended)
            dialog->exec();
        m_running = false;
    }
    const int result = m_result;
    DestroyWindow();
    if (owner && owner->isVisible())
        owner->activateWindow();
    return result;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    auto *dialog = WidgetAs<QDialog>(this);
    if (!dialog)
        return;
    if (m_modal)
        dialog->done(result);
    else
        dialog->hide();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const platform::DataExchangeFailure &) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::NextDlgCtrl() const {
    if (CWnd *next = GetNextDlgTabItem(GetFocus(), FALSE))
        next->SetFocus();
}

void CDialog::PrevDlgCtrl() const {
    if (CWnd *prev = GetNextDlgTabItem(GetFocus(), TRUE))
        prev->SetFocus();
}

void CDialog::GotoDlgCtrl(CWnd *control) {
    if (control)
        control->SetFocus();
}
