// The main frame's receiver side: the link's reader thread hands every line to the frame on the
// user-interface thread, the dispatcher decodes it, and positions go to the windows that show them.
#include "quarno/shell/CMainFrame.h"

#include "platform/Clock.h"
#include "platform/ui/CView.h"
#include "quarno/shell/CParamWarningDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/QuarnoStartup.h"
#include "receiver/CReceiverLink.h"

namespace {

// Posted by the frame to itself when a solution copy waits for the status window.
constexpr UINT WM_STATUS_QUEUED = WM_RECEIVER_STATUS;
constexpr char kParity = 'N';
constexpr int kDataBits = 8;
constexpr int kStopBits = 1;

} // namespace

receiver::CReceiverLink &QuarnoReceiverLink() {
    static receiver::CReceiverLink link;
    return link;
}

void CMainFrame::StartReceiver(CQuarnoDoc &doc) {
    receiver::CReceiverLink &link = QuarnoReceiverLink();
    m_dispatcher = std::make_unique<CReceiverLineDispatcher>(doc, *this);
    m_receiverShell = std::make_unique<CDocReceiverShell>(doc);
    m_receiverShell->SetLineHandler([this](const CString &line) { OnReceiverLine(line); });
    m_receiverShell->SetBytesHandler([this](std::string_view line) { OnReceiverBytes(line); });
    m_receiverShell->SetStopCheck([&link] { return link.Stopping(); });
    link.SetNotifyWindow(m_receiverShell.get());
    const ReceiverPortChoice port = StartupPortChoice(doc.m_systemRecord);
    link.SetPortConfig(port.useGiven, port.port, port.baud, kParity, kDataBits, kStopBits);
    link.StartThread();
}

void CMainFrame::OnReceiverLine(const CString &line) {
    if (m_dispatcher)
        m_dispatcher->OnReceiverLine(line);
}

void CMainFrame::OnReceiverBytes(std::string_view line) {
    if (m_dispatcher)
        m_dispatcher->OnReceiverBytes(line);
}

void CMainFrame::SendReceiverCommand(const CString &text) {
    QuarnoReceiverLink().SendLine(text);
}

void CMainFrame::ShowMeridianWarning() {
    auto *dlg = new CParamWarningDlg([this] {
        if (m_dispatcher)
            m_dispatcher->AcknowledgeMeridianWarning();
    });
    if (dlg->Create(CParamWarningDlg::IDD_MERIDIAN, this)) {
        dlg->ShowWindow(SW_SHOW);
        m_pMeridianWarning = dlg;
    } else {
        delete dlg;
    }
    Invalidate();
}

void CMainFrame::CloseJobWarnings() {
    for (CDialog *warning : {m_pMeridianWarning, m_pScaleWarning})
        if (warning && warning->GetSafeHwnd())
            warning->ShowWindow(SW_HIDE);
    if (m_dispatcher)
        m_dispatcher->StartJob();
}

void CMainFrame::ShowScaleWarning() {
    auto *dlg = new CParamWarningDlg([this] {
        if (m_dispatcher)
            m_dispatcher->AcknowledgeScaleWarning();
    });
    if (dlg->Create(CParamWarningDlg::IDD_SCALE, this)) {
        dlg->ShowWindow(SW_SHOW);
        m_pScaleWarning = dlg;
    } else {
        delete dlg;
    }
    Invalidate();
}

void CMainFrame::RecolourInfoBar() {
    for (CColourLabel &label : m_infoLabels) {
        if (!label.GetSafeHwnd())
            continue;
        label.SetTextColour(m_infoColour);
        label.SetBold(m_bInfoBold);
        label.Invalidate();
    }
}

void CMainFrame::PostStatus(const CGnssSolution &copy, LPARAM kind) {
    if (m_queuedStatus.size() >= kMaxQueuedStatus)
        m_queuedStatus.pop_front();
    m_queuedStatus.push_back({copy, kind});
    if (!m_bStatusPosted)
        m_bStatusPosted = PostMessage(WM_STATUS_QUEUED, 0, kind) != FALSE;
}

void CMainFrame::SendStatus(const CGnssSolution &copy, LPARAM kind) {
    if (m_pInfoWindow)
        m_pInfoWindow->OnReceiverStatus(copy, kind);
}

void CMainFrame::SendStatusToAll(const CGnssSolution &copy, LPARAM kind) {
    if (m_pStatusWindow)
        m_pStatusWindow->OnReceiverStatus(copy, kind);
    SendStatus(copy, kind);
}

void CMainFrame::PointRecorded() {
    if (m_pStatusWindow)
        m_pStatusWindow->OnPointRecorded();
}

LRESULT CMainFrame::OnStatusQueued(WPARAM, LPARAM) {
    m_bStatusPosted = false;
    if (m_queuedStatus.empty())
        return 0;
    const QueuedStatus status = m_queuedStatus.front();
    m_queuedStatus.pop_front();
    if (!m_queuedStatus.empty())
        m_bStatusPosted = PostMessage(WM_STATUS_QUEUED, 0, m_queuedStatus.front().kind) != FALSE;
    if (m_pStatusWindow)
        m_pStatusWindow->OnReceiverStatus(status.copy, status.kind);
    return 0;
}

void CMainFrame::OnDestroy() {
    // The view's window goes with this one: the view hears of it first, while the frame and the window
    // system are still there (its own object is deleted later, with the frame object).
    if (CView *view = GetActiveView(); view && view->GetSafeHwnd())
        view->SendMessage(WM_DESTROY);
    receiver::CReceiverLink &link = QuarnoReceiverLink();
    link.Close();
    link.SetNotifyWindow(nullptr);
    // The link is stopped for good: the frame object, deleted later (at the end of the program by a
    // static object's destructor, after the link itself), has no link left to stop.
    m_receiverShell.reset();
    m_pStatusWindow = nullptr;
    m_pInfoWindow = nullptr;
    CFrameWnd::OnDestroy();
    // The handheld's serial driver needs a moment after the port is closed before the program ends;
    // the wait is the same whether the port was open or not.
    Sleep(kPortCloseSettleMs);
}
