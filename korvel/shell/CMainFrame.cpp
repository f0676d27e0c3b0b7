/*
 * Runs the main window: it builds the command bar, starts the receiver timer, translates keys for
 * the graph screens and owns the receiver state they display. Other code reaches the frame through
 * g_pMainFrame, which is set while the frame exists. A status text travels the same way as a
 * position: the state is reset, given the text and sent to the registered position window.
 */
#include "korvel/shell/CMainFrame.h"

#include "korvel/res/KorvelResource.h"
#include "platform/ui/HardwareKeys.h"

CMainFrame *g_pMainFrame = nullptr;

namespace {

// Key translation of the graph screens: a key-down's virtual key to the program's key code.
struct KeyRow {
    UINT key;
    int code;
};
constexpr int RestartTrackingKey = 132;
constexpr int DataVerifyKey = 133;
// Searched from the top for a key-down's virtual key; several keys may share one code, as the left
// arrow, Delete and A do.
constexpr KeyRow KeyDownTable[] = {
    {VK_LEFT, 'A'},
    {VK_DELETE, 'A'},
    {'A', 'A'},
    {VK_UP, 'B'},
    {VK_PRIOR, 'B'},
    {'B', 'B'},
    {VK_NEXT, 'C'},
    {'C', 'C'},
    {VK_RIGHT, 'D'},
    {VK_INSERT, 'D'},
    {'D', 'D'},
    {'S', 'S'},
    {'2', '2'},
    {VK_F2, '2'},
    {'3', '3'},
    {VK_F3, '3'},
    {'5', '5'},
    {VK_F5, '5'},
    {'6', '6'},
    {VK_F6, '6'},
    {'7', '7'},
    {VK_F7, '7'},
    {'8', '8'},
    {VK_F8, '8'},
    {'9', '9'},
    {VK_F9, '9'},
    {221, 221},
    {219, RestartTrackingKey},
    {VK_DOWN, DataVerifyKey},
};

} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_COMMAND(ID_CLOSE_MAIN, OnCloseMain)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() {
    g_pMainFrame = this;
    ResetReceiverState(TRUE);
}

CMainFrame::~CMainFrame() {
    // Clears the global only if it still points here, so destroying one frame does not cut off
    // another that replaced it.
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

int CMainFrame::OnCreate(LPCREATESTRUCT create) {
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    // Returning -1 from OnCreate makes the window's creation fail.
    if (!m_wndCommandBar.Create(this, IDC_COMMANDBAR) || !m_wndCommandBar.InsertMenuBar(IDR_MAINFRAME))
        return -1;
    SetTimer(TIMER_RECEIVER_WATCH, ReceiverWatchMs);
    RecalcLayout();
    return 0;
}

void CMainFrame::StartUp() {
    SetWindowText(L"Korvel");
}

void CMainFrame::SetStoreWindow(HWND window) {
    m_hStoreWindow = window;
    m_bStoreFlag = window != nullptr;
}

void CMainFrame::SetVerifyWindow(HWND window) {
    m_hVerifyWindow = window;
    m_bVerifyFlag = window != nullptr;
}

int CMainFrame::TranslateKey(UINT message, UINT key) const {
    if (message == WM_KEYDOWN) {
        for (const KeyRow &row : KeyDownTable)
            if (row.key == key)
                return row.code;
        return 0;
    }
    // With Alt held, only A to D pass, as their own codes; other messages and unlisted keys give
    // 0.
    if (message == WM_SYSKEYDOWN && key >= 'A' && key <= 'D')
        return int(key);
    return 0;
}

// A partial reset clears the position, quality and solution but keeps the base station and
// receiver identity. IsModuleReceiver reads that identity, so a status text must not wipe it.
void CMainFrame::ResetReceiverState(BOOL full) {
    CReceiverState &s = m_state;
    s.nValid = 0;
    s.dPdop = s.dHdop = s.dVdop = 0.0;
    s.nGpsInView = s.nSatUsed = s.nGlonassInView = s.nGlonassUsed = 0;
    s.dLatSigma = s.dHgtSigma = 0.0;
    s.nDiffAge = 0;
    s.nSolution = 0;
    s.strSolution.Empty();
    s.dLat = s.dLon = s.dHgt = 0.0;
    s.dX = s.dY = s.dH = 0.0;
    s.dProjX = s.dProjY = s.dProjH = 0.0;
    s.dUndulation = 0.0;
    if (!full)
        return;
    s.strBaseType = L"RTCA";
    s.strBaseId = L"0000";
    s.dBaseLat = s.dBaseLon = s.dBaseHgt = 0.0;
    s.dBaseX = s.dBaseY = s.dBaseZ = 0.0;
    for (CString &text : s.strReceiverId)
        text.Empty();
    s.strBoardCode.Empty();
    s.strModelName.Empty();
}

void CMainFrame::ShowStatusText(CString text) {
    // The reset empties strSolution, so it has to come before the text is set.
    ResetReceiverState(FALSE);
    m_state.strSolution = text;
    // SendMessage returns only after the window has handled the state, so passing the address of
    // m_state is enough.
    if (CWnd *window = CWnd::FromHandle(m_hPositionWindow))
        window->SendMessage(WM_POSITION_UPDATE, reinterpret_cast<WPARAM>(&m_state), 0);
}

void CMainFrame::OnTimer(UINT_PTR id) {
    (void)id;
}

void CMainFrame::OnCloseMain() {
    SendMessage(WM_CLOSE);
}

void CMainFrame::OnDestroy() {
    KillTimer(TIMER_RECEIVER_WATCH);
    CFrameWnd::OnDestroy();
}
