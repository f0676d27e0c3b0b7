#include "points/ui/CAutoStoreDlg.h"

#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointNameEntry.h"

#include <cmath>

BEGIN_MESSAGE_MAP(CAutoStoreDlg, CDialog)
ON_BN_CLICKED(IDC_AUTO_START, OnStart)
ON_BN_CLICKED(IDC_AUTO_STOP, OnStop)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr UINT kCountRefreshMs = 1000;

} // namespace

CAutoStoreDlg::CAutoStoreDlg(CSystemParam &param, AutoStoreState &state, std::function<bool()> saveSettings,
                             CWnd *parent)
    : CDialog(IDD_AUTO_STORE, parent), m_param(param), m_state(state),
      m_saveSettings(std::move(saveSettings)) {}

BOOL CAutoStoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (CWnd *start = GetDlgItem(IDC_AUTO_START))
        start->EnableWindow(m_state.autoRecord == 0);
    if (CWnd *stop = GetDlgItem(IDC_AUTO_STOP))
        stop->EnableWindow(m_state.autoRecord != 0);
    m_strAntHeight = FormatString(L"%.3f", m_param.szdSourceAntHgt);
    m_nAntType = m_param.nAntHgtType;
    m_strStartName = m_state.lastStoredName;
    UpdateData(FALSE);
    // Recording goes on while the dialog is open: its count follows.
    ShowCount();
    SetTimer(IDT_AUTO_STORE_COUNT, kCountRefreshMs);
    return TRUE;
}

void CAutoStoreDlg::ShowCount() {
    m_strCount = m_state.storedCount ? FormatString(L"%d", m_state.storedCount()) : CString();
    SetDlgItemText(IDC_AUTO_COUNT, m_strCount);
}

void CAutoStoreDlg::OnTimer(UINT_PTR id) {
    if (id == IDT_AUTO_STORE_COUNT)
        ShowCount();
    CDialog::OnTimer(id);
}

void CAutoStoreDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_AUTO_ANT_HEIGHT, m_strAntHeight);
    DDX_Text(dx, IDC_AUTO_CODE, m_strCode);
    DDV_PointCode(dx, m_strCode);
    DDX_Text(dx, IDC_AUTO_START_NAME, m_strStartName);
    DDV_PointName(dx, m_strStartName);
    DDX_Radio(dx, IDC_AUTO_ANT_VERTICAL, m_nAntType);
    DDX_Text(dx, IDC_AUTO_COUNT, m_strCount);
}

BOOL CAutoStoreDlg::PreTranslateMessage(MSG *msg) {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN)
        return FALSE;
    if (m_state.autoRecord)
        OnStop();
    else
        OnStart();
    return TRUE;
}

void CAutoStoreDlg::OnStart() {
    if (!UpdateData(TRUE))
        return;
    if (m_strStartName.IsEmpty()) {
        AfxMessageBox(storetext::kEmptyName);
        return;
    }
    m_state.autoRecord = 1;
    OnOK();
}

void CAutoStoreDlg::OnStop() {
    if (!UpdateData(TRUE))
        return;
    m_state.autoRecord = 0;
    OnOK();
}

void CAutoStoreDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    m_param.nAntHgtType = m_nAntType;
    const double entered = _wtof(m_strAntHeight);
    m_param.szdSourceAntHgt = entered;
    m_dAntVertical = entered;
    double vertical = entered;
    if (m_nAntType == 1)
        vertical = std::sqrt(entered * entered - m_state.antennaRadius * m_state.antennaRadius) +
                   m_state.phaseOffset;
    else if (m_nAntType == 2)
        vertical = entered + m_state.poleOffset;
    if (m_nAntType == 1 || m_nAntType == 2)
        m_dAntVertical = _wtof(FormatString(L"%.3f", vertical));
    m_param.szdRoverAntH = m_dAntVertical;
    if (m_saveSettings && !m_saveSettings())
        AfxMessageBox(storetext::kIniFileError, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}
