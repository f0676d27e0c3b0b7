/*
 * Runs the installer's window and the worker thread that does the copying. Pressing install resets
 * the shared progress values, starts the worker and releases it through an event; from then on the
 * timer reads those values and updates the status line and the bar. A failed install comes back as
 * a message that enables the buttons again. Closing goes through DestroyWindow, which stops the
 * worker before the window disappears.
 */
#include "installer/app/CHalbrinDlg.h"

#include "installer/app/CAboutDlg.h"
#include "installer/app/InstallThread.h"
#include "installer/res/HalbrinResource.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CScreenDC.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/WhenOnScreen.h"

namespace {

constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT kProgressPeriodMs = 1000;

} // namespace

BEGIN_MESSAGE_MAP(CHalbrinDlg, CDialog)
ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMessage)
ON_BN_CLICKED(IDC_EXIT, OnExit)
ON_BN_CLICKED(IDC_INSTALL, OnInstall)
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
ON_MESSAGE(WM_INSTALL_FAILED, OnInstallFailed)
END_MESSAGE_MAP()

CHalbrinDlg::CHalbrinDlg(CWnd *parent)
    : CDialog(IDD_HALBRIN_DIALOG, parent), m_hIcon(LoadIcon(IDR_MAINFRAME)) {}

CHalbrinDlg::~CHalbrinDlg() {
    StopWorker();
}

void CHalbrinDlg::DoDataExchange(CDataExchange *dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STATUS, m_StatusLabel);
    DDX_Control(dx, IDC_STATUS_CAPTION, m_CaptionLabel);
    DDX_Control(dx, IDC_EXIT, m_btnExit);
    DDX_Control(dx, IDC_INSTALL, m_btnInstall);
    DDX_Control(dx, IDC_PROGRESS, m_Progress);
}

BOOL CHalbrinDlg::OnInitDialog() {
    // The base call has to come first: the controls are attached to their members by
    // DoDataExchange during it, and the lines below use them.
    CDialog::OnInitDialog();
    g_hInstallWnd = m_hWnd;
    g_bStopCopy = false;
    CString about;
    about.LoadString(IDS_ABOUTBOX);
    if (!about.IsEmpty()) {
        // GetSystemMenu(FALSE) gives this window its own copy of the menu, so the added entry does
        // not show in other windows.
        if (CMenu *menu = GetSystemMenu(FALSE)) {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    if (auto *picture = static_cast<CStatic *>(GetDlgItem(IDC_PICTURE))) {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(IDB_PICTURE))
            picture->SetBitmap(bitmap);
    }
    SetTimer(kProgressTimer, kProgressPeriodMs);
    m_Progress.SetRange(1, 100);
    m_Progress.SetBkColour(RGB(250, 250, 250));
    m_Progress.SetShowText(TRUE);
    m_Progress.SetStep(1);
    m_Progress.SetPos(0);
    m_StatusLabel.SetWindowText(L"正准备拷贝...");
    ConnectToDevice();
    return TRUE;
}

LRESULT CHalbrinDlg::OnSysCommandMessage(WPARAM wParam, LPARAM) {
    OnSysCommand(UINT(wParam));
    return 0;
}

// The system menu's commands 16 to 31 open the about box.
void CHalbrinDlg::OnSysCommand(UINT id) {
    // Windows uses the low four bits of a system command itself, so they are masked off: 0x0013
    // becomes 0x0010.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
    } else {
        // Everything else, such as moving or closing, must go on to the default handling.
        Default();
    }
}

void CHalbrinDlg::OnExit() {
    OnCancel();
}

void CHalbrinDlg::OnInstall() {
    UpdateData(TRUE);
    // A worker of an earlier press has ended (its install failed): start afresh.
    if (m_worker.IsRunning())
        return;
    // Collects the ended thread before the same member starts a new one.
    m_worker.Join();
    m_btnInstall.EnableWindow(FALSE);
    m_btnExit.EnableWindow(TRUE);
    g_nCopyMode = 1;
    // The flag and the progress values are reset before the thread starts. Otherwise the new
    // worker could see an old stop request and the timer an old final state.
    g_bStopCopy = false;
    g_copyProgress.state = COPY_IDLE;
    g_copyProgress.copied = 0;
    g_copyProgress.total = 0;
    m_worker.Start(InstallThreadProc);
    // The worker waits for this event before it starts copying.
    g_evStartCopy.SetEvent();
}

LRESULT CHalbrinDlg::OnInstallFailed(WPARAM, LPARAM) {
    // The user can now press install again; OnInstall clears away the ended worker.
    m_btnInstall.EnableWindow(TRUE);
    m_btnExit.EnableWindow(TRUE);
    return 0;
}

void CHalbrinDlg::OnTimer(UINT_PTR id) {
    // The mode becomes 1 with the first install, so the opening status text stays until then.
    if (g_nCopyMode == 1) {
        switch (g_copyProgress.state.load()) {
        case COPY_RUNNING:
            m_StatusLabel.SetWindowText(g_strCopyStatus);
            break;
        case COPY_DONE:
            m_StatusLabel.SetWindowText(L"安装完毕!");
            m_btnInstall.EnableWindow(TRUE);
            m_btnExit.EnableWindow(TRUE);
            m_btnExit.SetWindowText(L"退出");
            break;
        default:
            m_StatusLabel.SetWindowText(L"");
            break;
        }
    }
    // Local copies keep the zero test and the division on the same total while the worker may be
    // changing it. Fractions are cut off: 1 of 3 gives 33, and a total of 0 gives 0.
    const std::int64_t total = g_copyProgress.total, copied = g_copyProgress.copied;
    m_Progress.SetPos(total != 0 ? int(double(copied) * 100.0 / double(total)) : 0);
    m_Progress.StepIt();
    CDialog::OnTimer(id);
}

void CHalbrinDlg::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // DestroyWindow shows the window once more for its closing animation, and that must not start
    // the opening one.
    if (!show || m_bClosing)
        return;
    // The window is on the screen only after this: the animation plays over it once it is there (played
    // now it would show nothing and hold back the window's first paint).
    platform::WhenOnScreen(*this, [this] { PlayOpening(); });
}

void CHalbrinDlg::PlayOpening() {
    // Checked again because this call is delayed and closing may have begun in the meantime.
    if (m_bClosing)
        return;
    CRect window;
    GetWindowRect(window);
    CScreenDC screen(this);
    m_Effect.Play(window, &screen, [&screen] { screen.Flush(); });
}

void CHalbrinDlg::StopWorker() {
    // The flag is set before the event, so a worker woken by it already finds the stop request.
    g_bStopCopy = true;
    g_evStartCopy.SetEvent(); // a worker still waiting to start ends at once
    // Waits up to ten seconds. A worker that has not ended by then is detached and no longer tied
    // to this object.
    if (m_worker.Join(10000) != WAIT_OBJECT_0)
        m_worker.Detach();
}

BOOL CHalbrinDlg::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    StopWorker();
    // Clears the shared handle just when it still names this window.
    if (g_hInstallWnd.load() == m_hWnd)
        g_hInstallWnd = nullptr;
    // The modal loop has hidden the window by now; it shows again for its closing animation.
    m_bClosing = TRUE;
    ShowWindow(SW_SHOW);
    CRect from;
    GetWindowRect(from);
    // The frame shrinks to a 20 x 20 square about the centre. A window of 0, 0, 240, 320 becomes
    // 2, 2, 238, 318 with its centre at 120, 160, and ends as 110, 150, 130, 170.
    from.DeflateRect(2, 2);
    const CPoint centre((from.left + from.right) / 2, (from.top + from.bottom) / 2);
    const CRect to(centre.x - 10, centre.y - 10, centre.x + 10, centre.y + 10);
    {
        // The inner block releases the screen context before the window it was made for is
        // destroyed.
        CScreenDC screen(this);
        DrawZoomRect(from, to, 10, &screen, [&screen] { screen.Flush(); });
    }
    return CDialog::DestroyWindow();
}
