/*
 * Moves settings between the controls and the dialogs' public members and checks their ranges. The
 * constructors take the starting values, DoDataExchange shows them and reads them back, and the
 * caller uses the members only after IDOK. The rover and time zone dialogs check during the
 * exchange, the mask dialog in its own OnOK.
 */
#include "receiver/ui/CReceiverSettingDlgs.h"

#include "common/SettingsRanges.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "receiver/ui/CBaseCoordDlgs.h"
#include "receiver/ui/ReceiverSetupTexts.h"

namespace {

constexpr int kMinMaskAngle = 0;
constexpr int kMaxMaskAngle = 60;

// Replaces the list's entries in the order given, which fixes the index the data exchange works
// with. A control that is missing or is no combo box is passed over.
void Fill(CDialog &dlg, int id, std::initializer_list<const wchar_t *> items) {
    if (auto *combo = dynamic_cast<CComboBox *>(dlg.GetDlgItem(id))) {
        combo->ResetContent();
        for (const wchar_t *item : items)
            combo->AddString(item);
    }
}

} // namespace

CRoverSetupDlg::CRoverSetupDlg(const CSystemParam &param, CWnd *parent)
    : CDialog(IDD_ROVER_SETUP, parent), m_nFixLevel(param.nFixLevel), m_nFormat(param.nRadioFormat),
      m_dRmsh(param.dRmshLimit), m_dRmsv(param.dRmsvLimit), m_bUsePdop(param.nPDOPLimit),
      m_dPdop(param.dPDOPLimit) {}

BOOL CRoverSetupDlg::OnInitDialog() {
    // The lists are filled before the base call, because that call runs the exchange that selects
    // entries by index: m_nFixLevel 1 selects "common", and an empty list would have nothing to
    // select.
    Fill(*this, IDC_ROVER_FIX_LEVEL, {L"high", L"common"});
    Fill(*this, IDC_ROVER_RTK_MODE, {L"NORMAL", L"EXTRA_SAFT"});
    FillFormatList(*this, IDC_ROVER_FORMAT);
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    return TRUE;
}

void CRoverSetupDlg::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_ROVER_FIX_LEVEL, m_nFixLevel);
    DDX_CBIndex(dx, IDC_ROVER_RTK_MODE, m_nRtkMode);
    DDX_CBIndex(dx, IDC_ROVER_FORMAT, m_nFormat);
    // The limits are those the job's ".ini" reads back at the next start.
    DDX_Text(dx, IDC_ROVER_RMSH, m_dRmsh);
    // Each check has to follow its own field's exchange directly: a failed check returns the caret
    // to the field exchanged last.
    DDV_MinMaxDouble(dx, m_dRmsh, kRmsLimitRange.low, kRmsLimitRange.high);
    DDX_Text(dx, IDC_ROVER_RMSV, m_dRmsv);
    DDV_MinMaxDouble(dx, m_dRmsv, kRmsLimitRange.low, kRmsLimitRange.high);
    DDX_Check(dx, IDC_ROVER_USE_PDOP, m_bUsePdop);
    DDX_Text(dx, IDC_ROVER_PDOP, m_dPdop);
    DDV_MinMaxDouble(dx, m_dPdop, kPdopLimitRange.low, kPdopLimitRange.high);
}

BOOL CElevationMaskDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CElevationMaskDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_MASK_ANGLE, m_nAngle);
}

void CElevationMaskDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Both ends are allowed: 0 and 60 pass, 61 brings the message and leaves the dialog open.
    // m_nAngle then holds the refused number, so it counts only after IDOK.
    if (m_nAngle < kMinMaskAngle || m_nAngle > kMaxMaskAngle) {
        AfxMessageBox(setuptext::kMaskWrong, MB_OK);
        return;
    }
    // The fields have been read above, so the dialog ends directly; the base OnOK would read them
    // a second time.
    EndDialog(IDOK);
}

void CTimeZoneDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_TIME_ZONE, m_dZone);
    DDV_MinMaxDouble(dx, m_dZone, kTimeZoneRange.low, kTimeZoneRange.high);
}
