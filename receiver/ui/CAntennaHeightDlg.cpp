#include "receiver/ui/CAntennaHeightDlg.h"

#include "common/SettingsRanges.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "receiver/AntennaHeight.h"

namespace {

constexpr int kRadioSlant = 0;
constexpr int kRadioPole = 1;

} // namespace

BEGIN_MESSAGE_MAP(CAntennaHeightDlg, CDialog)
ON_BN_CLICKED(IDC_ANT_CALCULATE, OnCalculate)
END_MESSAGE_MAP()

CAntennaHeightDlg::CAntennaHeightDlg(const AntennaToolValues &values, CWnd *parent)
    : CDialog(IDD_ANTENNA_HEIGHT, parent), m_strReceiverType(values.receiverType),
      m_strAntennaType(values.antennaType), m_constants(values.constants) {}

BOOL CAntennaHeightDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    UpdateData(FALSE);
    return TRUE;
}

void CAntennaHeightDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_ANT_INPUT, m_dInput);
    // A slant or pole height is an antenna height as the rover's and the base's are kept.
    DDV_MinMaxDouble(dx, m_dInput, kAntennaHeightRange.low, kAntennaHeightRange.high);
    DDX_Radio(dx, IDC_ANT_SLANT, m_nType);
    // The vertical height is the tool's answer: shown, never read back.
    if (!dx->m_bSaveAndValidate)
        DDX_Text(dx, IDC_ANT_VERTICAL, m_dVertical);
    DDX_Text(dx, IDC_ANT_RECEIVER_TYPE, m_strReceiverType);
    DDX_Text(dx, IDC_ANT_ANTENNA_TYPE, m_strAntennaType);
}

void CAntennaHeightDlg::OnCalculate() {
    if (!UpdateData(TRUE)) {
        // Refused input gives no height: the height of the earlier input leaves the screen.
        m_dVertical = 0.0;
        SetDlgItemText(IDC_ANT_VERTICAL, L"");
        return;
    }
    int type = 0;
    if (m_nType == kRadioSlant)
        type = kAntennaSlant;
    else if (m_nType == kRadioPole)
        type = kAntennaPole;
    else
        return;
    const double vertical = VerticalAntennaHeight(type, m_dInput, m_constants.dPhaseOffset,
                                                  m_constants.dPoleOffset, m_constants.dRadius);
    m_dVertical = _wtof(FormatString(L"%.3f", vertical));
    UpdateData(FALSE);
}
