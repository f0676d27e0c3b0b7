/*
 * Collects receiver setup choices in small dialogs: radio choices such as work mode and data link,
 * the values for static work, and two buttons for the way a base starts. Each leaves its answer in
 * members. The radio dialogs exchange an index counted from 0; the data-link one also translates
 * between that index and a GSMMODE, on opening and on OK.
 */
#include "receiver/ui/CInstrumentSetupDlgs.h"

#include "common/ReceiverKinds.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "receiver/CBaseCommandSet.h"
#include "receiver/ui/ReceiverSetupTexts.h"

namespace {

// GSMMODE by data-link choice.
constexpr int kGsmModeOfChoice[] = {0, 2, 3};

// The data-link choice of a GSMMODE; -1 leaves the choice as it is.
int ChoiceOfGsmMode(int gsmMode) {
    // Modes 1 and 2 share a choice, and the way back yields 2, so a 1 confirmed with OK comes out
    // as 2.
    switch (gsmMode) {
    case 0:
        return 0;
    case 1:
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return -1;
    }
}

} // namespace

BOOL CInstrumentSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    return TRUE;
}

void CInstrumentSetupDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Radio(dx, IDC_SETUP_WORK_MODE, m_nChoice);
}

BOOL CWorkModeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd *base = GetDlgItem(IDC_MODE_BASE)) {
        // The base button is greyed for a rover; a mode that is neither rover nor base leaves it
        // as the template has it.
        if (m_nReceiverWorkMode == kWorkRover) {
            base->EnableWindow(FALSE);
            AfxMessageBox(setuptext::kRoverOnly, MB_OK);
        } else if (m_nReceiverWorkMode == kWorkBase) {
            base->EnableWindow(TRUE);
        }
    }
    return TRUE;
}

void CWorkModeDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Radio(dx, IDC_SETUP_WORK_MODE, m_nChoice);
}

BOOL CDataLinkDlg::OnInitDialog() {
    // Chosen before the base call, whose data exchange then marks the matching radio button.
    const int choice = ChoiceOfGsmMode(m_gsmMode);
    if (choice >= 0)
        m_nChoice = choice;
    return CDialog::OnInitDialog();
}

void CDataLinkDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Radio(dx, IDC_SETUP_DATA_LINK, m_nChoice);
}

void CDataLinkDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // With no button marked the index is -1, and m_gsmMode keeps its old value.
    if (m_nChoice >= 0 && m_nChoice < int(std::size(kGsmModeOfChoice)))
        m_gsmMode = kGsmModeOfChoice[m_nChoice];
    EndDialog(IDOK);
}

BOOL CStaticModeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CStaticModeDlg::DoDataExchange(CDataExchange *dx) {
    // Each refused where typed when its bytes of the static frame cannot carry it.
    using namespace receiver;
    DDX_Text(dx, IDC_STATIC_INTERVAL, m_nInterval);
    // Each check directly follows its own exchange, because a failed one returns the focus to the
    // control exchanged last.
    DDV_MinMaxInt(dx, m_nInterval, int(kStaticIntervalField.low), int(kStaticIntervalField.high));
    DDX_Text(dx, IDC_STATIC_MASK, m_nMask);
    DDV_MinMaxInt(dx, m_nMask, int(kElevationMaskField.low), int(kElevationMaskField.high));
    DDX_Text(dx, IDC_STATIC_PDOP, m_dPdop);
    DDV_MinMaxDouble(dx, m_dPdop, kPdopLimitField.low, kPdopLimitField.high);
    DDX_Text(dx, IDC_STATIC_ANTENNA, m_dAntenna);
    DDV_MinMaxDouble(dx, m_dAntenna, kStaticAntennaField.low, kStaticAntennaField.high);
}

BEGIN_MESSAGE_MAP(CBaseStartChoiceDlg, CDialog)
ON_BN_CLICKED(IDC_BASE_AUTO, OnAuto)
ON_BN_CLICKED(IDC_BASE_TYPED, OnTyped)
END_MESSAGE_MAP()

BOOL CBaseStartChoiceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CBaseStartChoiceDlg::OnAuto() {
    // Both buttons close with IDOK, so only m_nChoice tells them apart: 0 here, 1 for the typed
    // one.
    m_nChoice = 0;
    EndDialog(IDOK);
}

void CBaseStartChoiceDlg::OnTyped() {
    m_nChoice = 1;
    EndDialog(IDOK);
}
