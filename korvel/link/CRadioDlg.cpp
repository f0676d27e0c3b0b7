/*
 * Turns four buttons into command sequences for the radio module and shows what comes back. Each
 * handler gives Start a member function that queues its one command, and Start puts the opening
 * and closing commands around it and sends the first. The answer arrives later as a window message
 * in OnRadioReply, which updates channel and status and enables the controls again. The frame
 * holds the queue, so this class keeps only the channel index and the status text.
 */
#include "korvel/link/CRadioDlg.h"

#include "korvel/frame/CMainFrame.h"
#include "korvel/res/KorvelResource.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

BEGIN_MESSAGE_MAP(CRadioDlg, CDialog)
ON_BN_CLICKED(IDC_RADIO_READ, OnRead)
ON_BN_CLICKED(IDC_RADIO_TURN, OnTurn)
ON_BN_CLICKED(IDC_RADIO_AUTO_SEARCH, OnAutoSearch)
ON_BN_CLICKED(IDC_RADIO_STOP_SCAN, OnStopSearch)
ON_MESSAGE(WM_RADIO_REPLY, OnRadioReply)
END_MESSAGE_MAP()

namespace {
constexpr int ChannelItems = 9; // "" and "1" to "8"
}

CRadioDlg::CRadioDlg(CMainFrame &frame, CWnd *parent) : CDialog(IDD_RADIO, parent), m_frame(frame) {}

BOOL CRadioDlg::OnInitDialog() {
    // The list is filled before the base call, because that runs the data exchange which selects
    // m_nChannel, and an empty list has nothing to select. Item index and channel number are
    // equal, as the empty item takes index 0.
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_RADIO_CHANNEL_LIST))) {
        list->ResetContent();
        list->AddString(L"");
        for (int channel = 1; channel < ChannelItems; ++channel) {
            CString item;
            item.Format(L"%d", channel);
            list->AddString(item);
        }
    }
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CRadioDlg::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_RADIO_CHANNEL_LIST, m_nChannel);
    DDX_Text(dx, IDC_RADIO_STATUS, m_strStatus);
}

// The exit button is not among these, so the dialog can still be left while a reply is awaited.
void CRadioDlg::EnableControls(BOOL enable) {
    for (UINT id :
         {IDC_RADIO_CHANNEL_LIST, IDC_RADIO_READ, IDC_RADIO_TURN, IDC_RADIO_AUTO_SEARCH, IDC_RADIO_STOP_SCAN})
        if (CWnd *control = GetDlgItem(int(id)))
            control->EnableWindow(enable);
}

// The reset comes first because it also leaves module mode, which is then set anew. The radio
// window is set before anything is sent, so a reply finds its receiver. FALSE as restart keeps the
// commands already queued; TRUE would empty the queue and lose the opening command.
void CRadioDlg::Start(void (CRadioDlg::*queue)(), const wchar_t *progress) {
    m_frame.ResetModule();
    m_frame.SetModuleMode(2);
    m_frame.SetRadioWindow(GetSafeHwnd());
    m_frame.QueueOpenModule(FALSE, 0);
    (this->*queue)();
    m_frame.QueueCloseModule(FALSE);
    m_frame.SendNextModuleCommand();
    m_strStatus = progress;
    SetDlgItemText(IDC_RADIO_STATUS, m_strStatus);
    EnableControls(FALSE);
}

void CRadioDlg::QueueRead() {
    m_frame.QueueReadRadioNoRestart();
}

void CRadioDlg::QueueTurn() {
    m_frame.QueueTurnRadio(BYTE(m_nChannel), FALSE);
}

void CRadioDlg::QueueAutoSearch() {
    m_frame.QueueAutoSearchRadio(FALSE);
}

void CRadioDlg::QueueStopSearch() {
    m_frame.QueueStopSearchRadio(FALSE);
}

void CRadioDlg::OnRead() {
    Start(&CRadioDlg::QueueRead, L"正在读取当前通道，请稍候...");
}

void CRadioDlg::OnTurn() {
    if (!UpdateData(TRUE))
        return;
    // Refuses -1 (no selection) and 0 (the empty item); 8 passes as the last index below
    // ChannelItems. The cast to BYTE in QueueTurn relies on this check.
    if (m_nChannel < 1 || m_nChannel >= ChannelItems) {
        platform::ShowMessageBox(L"没有选择通道号，请选择正确的通道号！", L"提示", MB_OK);
        return;
    }
    Start(&CRadioDlg::QueueTurn, L"正在切换当前通道，请稍候...");
}

void CRadioDlg::OnAutoSearch() {
    Start(&CRadioDlg::QueueAutoSearch, L"正在自动搜索，请稍候...");
}

void CRadioDlg::OnStopSearch() {
    Start(&CRadioDlg::QueueStopSearch, L"正在停止自动搜索，请稍候...");
}

LRESULT CRadioDlg::OnRadioReply(WPARAM wParam, LPARAM) {
    const auto *reply = reinterpret_cast<const korvel::RadioReply *>(wParam);
    if (!reply)
        return 0;
    // The text is shown for a failed reply too, but the channel is taken only from a successful
    // one whose number is an index of the list.
    m_strStatus = reply->strText;
    if (reply->bSuccess && reply->nChannel >= 0 && reply->nChannel < ChannelItems)
        m_nChannel = reply->nChannel;
    UpdateData(FALSE);
    EnableControls(TRUE);
    return 0;
}

void CRadioDlg::OnOK() {
    m_frame.ResetModule();
    CDialog::OnOK();
}

void CRadioDlg::OnCancel() {
    m_frame.ResetModule();
    CDialog::OnCancel();
}

void RegisterRadioDialog() {
    const platform::DialogTemplate dialogs[] = {
        {IDD_RADIO,
         L"电台设置",
         0,
         0,
         150,
         110,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_STATIC, L"通道:", IDC_LABEL, 8, 10, 30, 10, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_RADIO_CHANNEL_LIST, 40, 8, 50, 80, CBS_DROPDOWNLIST | WS_VSCROLL},
             {WC_BUTTON, L"读取", IDC_RADIO_READ, 8, 28, 64, 14, BS_PUSHBUTTON},
             {WC_BUTTON, L"切换", IDC_RADIO_TURN, 78, 28, 64, 14, BS_PUSHBUTTON},
             {WC_BUTTON, L"自动搜索", IDC_RADIO_AUTO_SEARCH, 8, 46, 64, 14, BS_PUSHBUTTON},
             {WC_BUTTON, L"停止搜索", IDC_RADIO_STOP_SCAN, 78, 46, 64, 14, BS_PUSHBUTTON},
             {WC_STATIC, L"状态:", IDC_LABEL, 8, 68, 30, 10, SS_LEFT},
             {WC_STATIC, L"", IDC_RADIO_STATUS, 40, 68, 104, 20, SS_LEFT},
             {WC_BUTTON, L"退出", IDOK, 50, 92, 50, 14, BS_DEFPUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
