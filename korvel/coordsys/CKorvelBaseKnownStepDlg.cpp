#include "korvel/coordsys/CKorvelBaseKnownStepDlg.h"

#include "platform/ui/CComboBox.h"

#include <algorithm>

namespace {

// The rows of the receiver identification's model table (its R400-1 antenna's phase-centre offset, 0.0131,
// where the model takes the phase centre from the antenna): R400 adds 0.092 to it for the pole, R500 0.066,
// NR500 (R500N) 0.059; R700 with its R700-1 antenna puts the phase centre and the pole top at 0.0786.
constexpr double kPhaseCentre = 0.0131;
const std::vector<ReceiverModelConstants> kModels = {
    {L"R400", kPhaseCentre, kPhaseCentre + 0.092},
    {L"R500", kPhaseCentre, kPhaseCentre + 0.066},
    {L"R700", 0.0786, 0.0786},
    {L"NR500", kPhaseCentre, kPhaseCentre + 0.059},
};

} // namespace

const std::vector<ReceiverModelConstants> &CKorvelBaseKnownStepDlg::Models() {
    return kModels;
}

CKorvelBaseKnownStepDlg::CKorvelBaseKnownStepDlg(
    ICalibHost &host, const CString &identifiedModel,
    std::function<void(const ReceiverModelConstants &)> setConstants, CWnd *parent)
    : CBaseKnownStep1Dlg(host, parent, KorvelBaseKnownStepDlgIds::IDD), m_strIdentified(identifiedModel),
      m_setConstants(std::move(setConstants)) {
    // The identified model, when it is one of the box's ("R500-2" is an R500, "NR500" not an R500).
    int longest = 0;
    for (int i = 0; i < int(kModels.size()); ++i) {
        const CString model = kModels[std::size_t(i)].model;
        if (m_strIdentified.Find(model) == 0 && model.GetLength() > longest) {
            m_nModel = i;
            longest = model.GetLength();
        }
    }
}

BOOL CKorvelBaseKnownStepDlg::OnInitDialog() {
    CBaseKnownStep1Dlg::OnInitDialog();
    if (auto *box = dynamic_cast<CComboBox *>(GetDlgItem(IDC_RECEIVER_MODEL))) {
        for (const ReceiverModelConstants &m : kModels)
            box->AddString(m.model);
        box->SetCurSel(m_nModel);
    }
    ShowConstants();
    return TRUE;
}

void CKorvelBaseKnownStepDlg::ShowConstants() {
    const ReceiverModelConstants &m = kModels[std::size_t(m_nModel)];
    SetDlgItemText(IDC_MODEL_CONSTANTS, FormatString(L"斜%.4f 杆%.4f", m.slantOffset, m.poleOffset));
}

BOOL CKorvelBaseKnownStepDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = int(LOWORD(wParam));
    if (id == IDC_RECEIVER_MODEL && HIWORD(wParam) == CBN_SELCHANGE) {
        if (auto *box = dynamic_cast<CComboBox *>(GetDlgItem(IDC_RECEIVER_MODEL)))
            m_nModel = std::max(0, box->GetCurSel());
        ShowConstants();
    }
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_KNOWN_1_CALIBRATE || id == IDC_KNOWN_1_NEXT)) {
        if (auto *box = dynamic_cast<CComboBox *>(GetDlgItem(IDC_RECEIVER_MODEL)))
            m_nModel = std::max(0, box->GetCurSel());
        if (m_setConstants)
            m_setConstants(kModels[std::size_t(m_nModel)]);
    }
    return CBaseKnownStep1Dlg::OnCommand(wParam, lParam);
}
