#include "points/ui/CAutoStoreDlg.h"

#include "common/ui/StoredValueEntry.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointNameEntry.h"

#include <cmath>

const AutoStoreDlgForm &SharedAutoStoreForm() {
    static const AutoStoreDlgForm form{IDD_AUTO_STORE,      IDC_AUTO_START_NAME,   IDC_AUTO_CODE,
                                       IDC_AUTO_ANT_HEIGHT, IDC_AUTO_ANT_VERTICAL, IDC_AUTO_START,
                                       IDC_AUTO_STOP,       IDC_AUTO_COUNT};
    return form;
}

BEGIN_MESSAGE_MAP(CAutoStoreDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr UINT kCountRefreshMs = 1000;

} // namespace

CAutoStoreDlg::CAutoStoreDlg(CSystemParam &param, AutoStoreState &state, std::function<bool()> saveSettings,
                             CWnd *parent, const AutoStoreDlgForm &form)
    : CDialog(form.dialog, parent), m_param(param), m_state(state), m_saveSettings(std::move(saveSettings)),
      m_form(form) {}

BOOL CAutoStoreDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && int(LOWORD(wParam)) == m_form.start) {
        OnStart();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && int(LOWORD(wParam)) == m_form.stop) {
        OnStop();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CAutoStoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (CWnd *start = GetDlgItem(m_form.start))
        start->EnableWindow(m_state.autoRecord == 0);
    if (CWnd *stop = GetDlgItem(m_form.stop))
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
    SetDlgItemText(m_form.count, m_strCount);
}

void CAutoStoreDlg::OnTimer(UINT_PTR id) {
    if (id == IDT_AUTO_STORE_COUNT)
        ShowCount();
    CDialog::OnTimer(id);
}

void CAutoStoreDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, m_form.antennaHeight, m_strAntHeight);
    // Read as a number below: text that is none (a letter for a digit, a decimal comma, an emptied field)
    // is refused here rather than read as its leading digits or as 0 for every point recorded.
    DDV_CoordinateText(dx, m_form.antennaHeight);
    DDX_Text(dx, m_form.code, m_strCode);
    DDV_PointCode(dx, m_strCode);
    DDX_Text(dx, m_form.startName, m_strStartName);
    DDV_PointName(dx, m_strStartName);
    DDX_Radio(dx, m_form.antennaVertical, m_nAntType);
    // The height read as OK reads it gives an antenna height the job's ".ini" reads back at the next start.
    DDV_AntennaHeightOfKind(dx, m_form.antennaHeight, _wtof(m_strAntHeight), m_nAntType, m_state.phaseOffset,
                            m_state.poleOffset, m_state.antennaRadius);
    DDX_Text(dx, m_form.count, m_strCount);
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
    if (m_state.slantBeyondRim) {
        CDataExchange dx(this, TRUE);
        try {
            DDV_AntennaHeightBeyondRim(&dx, m_form.antennaHeight, _wtof(m_strAntHeight), m_nAntType,
                                       m_state.phaseOffset, m_state.poleOffset, m_state.antennaRadius);
        } catch (const platform::DataExchangeFailure &) {
            return;
        }
    }
    if (m_state.acceptRecord && !m_state.acceptRecord(*this, m_strStartName, m_strCode, VerticalHeight()))
        return;
    m_state.autoRecord = 1;
    OnOK();
}

void CAutoStoreDlg::OnStop() {
    if (!UpdateData(TRUE))
        return;
    m_state.autoRecord = 0;
    OnOK();
}

double CAutoStoreDlg::VerticalHeight() const {
    const double entered = _wtof(m_strAntHeight);
    double vertical = entered;
    if (m_nAntType == 1) {
        // A slant height shorter than the antenna's radius reaches no lower than the phase centre, as in the
        // storage dialog (not the square root of a negative number).
        const double under = entered * entered - m_state.antennaRadius * m_state.antennaRadius;
        vertical = std::sqrt(under > 0.0 ? under : 0.0) + m_state.phaseOffset;
    } else if (m_nAntType == 2)
        vertical = entered + m_state.poleOffset;
    return m_nAntType == 1 || m_nAntType == 2 ? _wtof(FormatString(L"%.3f", vertical)) : entered;
}

void CAutoStoreDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    m_param.nAntHgtType = m_nAntType;
    m_param.szdSourceAntHgt = _wtof(m_strAntHeight);
    m_dAntVertical = VerticalHeight();
    m_param.szdRoverAntH = m_dAntVertical;
    if (m_saveSettings && !m_saveSettings())
        AfxMessageBox(storetext::kIniFileError, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}
