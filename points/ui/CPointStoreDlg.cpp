#include "points/ui/CPointStoreDlg.h"

#include "common/ui/StoredValueEntry.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "points/AveragedRun.h"
#include "points/PointStoreTexts.h"
#include "points/SolutionState.h"
#include "points/ui/PointNameEntry.h"
#include "points/ui/StoredPlace.h"

#include <cmath>

namespace {

constexpr int kAveragedMinimum = 2; // fewer epochs than this store the position as it is

} // namespace

BEGIN_MESSAGE_MAP(CPointStoreDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CPointStoreDlg::CPointStoreDlg(IPointStoreHost &host, CWnd *parent)
    : CDialog(IDD_POINT_STORE, parent), m_host(host) {}

BOOL CPointStoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    if (m_host.IsAveragedStorage())
        m_host.RawData().m_epochs.clear();
    m_bConfirmed = 0;
    m_nRemaining = m_host.SmoothCount();
    m_averager.Start(m_nRemaining);
    m_run.Reset();
    m_strName = m_host.NextPointName();
    m_nAntType = m_host.AntennaHeightType();
    m_dAntHeight = m_host.EnteredAntennaHeight();
    const CGnssSolution &s = m_host.StoreSolution();
    m_dX = s.dX;
    m_dY = s.dY;
    m_dH = s.dH;
    m_dHrms = s.dHrms;
    m_dVrms = s.dVrms;
    if (m_bCodeIsName)
        m_strCode = m_strName;
    if (const CString mnemonic = m_host.DrawingCodeMnemonic(); !mnemonic.IsEmpty())
        m_strCode = mnemonic;
    UpdateData(FALSE);
    SetTimer(IDT_POINT_STORE, kPointStoreTimerMs);
    SetDlgItemText(IDC_STORE_NUMBER, FormatString(L"%d", m_host.LastSurveyPointNumber() + 1));
    return TRUE;
}

void CPointStoreDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_STORE_NAME, m_strName);
    DDV_PointName(dx, m_strName);
    DDX_Text(dx, IDC_STORE_CODE, m_strCode);
    DDV_PointCode(dx, m_strCode);
    DDX_Text(dx, IDC_STORE_ANT_HEIGHT, m_dAntHeight);
    DDX_Radio(dx, IDC_STORE_ANT_VERTICAL, m_nAntType);
    if (dx->m_bSaveAndValidate) {
        // The height and the vertical height of its kind, as the .ini holds them.
        double phaseOffset = 0.0, poleOffset = 0.0, radius = 0.0;
        m_host.GetAntennaConstants(phaseOffset, poleOffset, radius);
        DDV_AntennaHeightOfKind(dx, IDC_STORE_ANT_HEIGHT, m_dAntHeight, m_nAntType, phaseOffset, poleOffset,
                                radius);
    }
    if (!dx->m_bSaveAndValidate)
        ShowFigures();
    DDX_Check(dx, IDC_STORE_NO_HEIGHT, m_bNoHeight);
    DDX_Check(dx, IDC_STORE_NO_MODEL, m_bNoModel);
    DDX_Text(dx, IDC_STORE_STATE, m_strStatus);
}

void CPointStoreDlg::ShowFigures() {
    // The position and its precision are shown to the millimetre; the fields are read-only, so the
    // members keep their full values.
    const struct {
        int id;
        double value;
    } shown[] = {{IDC_STORE_X, m_dX},
                 {IDC_STORE_Y, m_dY},
                 {IDC_STORE_H, m_dH},
                 {IDC_STORE_RANGE_X, m_dRangeX},
                 {IDC_STORE_RANGE_Y, m_dRangeY},
                 {IDC_STORE_RANGE_H, m_dRangeH},
                 {IDC_STORE_HRMS, m_dHrms},
                 {IDC_STORE_VRMS, m_dVrms}};
    for (const auto &field : shown)
        SetDlgItemText(field.id, platform::FixedText(field.value, 3));
}

void CPointStoreDlg::DrawStatus(const CString &text) {
    m_strStatusText = text;
    SetDlgItemText(IDC_STORE_STATUS, text);
}

void CPointStoreDlg::FinishAveraging() {
    KillTimer(IDT_POINT_STORE);
    SetWindowText(storetext::kCollecting);
    DrawStatus(L"OK");
}

void CPointStoreDlg::OnTimer(UINT_PTR id) {
    if (id != IDT_POINT_STORE || !m_host.IsAveragedStorage() || !m_host.HasNewPosition())
        return;
    const int count = m_host.SmoothCount();
    if (count < kAveragedMinimum) {
        m_nRemaining = 0;
        FinishAveraging();
        return;
    }
    if (m_nRemaining < 1)
        return;
    const CGnssSolution &last = m_host.LastSolution();
    if (!HasPositionFix(last.nState, last.dLat, last.dLon)) {
        // An epoch without a fix repeats the last fix, or has none: it is not one of the averaged epochs.
        m_host.ClearNewPosition();
        return;
    }
    // One base and one kind of solution per point: an epoch of another begins the point again.
    const RunBreak why = m_run.Take(OriginOf(last));
    if (why != RunBreak::None) {
        m_host.RawData().m_epochs.clear();
        m_averager.Start(count);
        m_nRemaining = count;
    }
    if (why != RunBreak::None || m_host.RawData().m_epochs.empty())
        m_strProgress = RunBreakText(why);
    StoreKindRecord &kind = m_host.StoreKind();
    kind.smoothRemaining = m_nRemaining;
    CGnssSolution &store = m_host.StoreSolution();
    store = last;
    store.nStoreKind = kStoreAveraged;
    store.nSmoothCount = count;
    store.nSmoothIndex = count - m_nRemaining + 1;
    m_host.RawData().m_epochs.push_back(store);
    kind.smoothCount = count;
    SetWindowText(FormatString(L"%s(%d)...", m_strProgress, m_nRemaining));
    DrawStatus(FormatString(L"L%d", m_nRemaining));
    // The state of the epochs being averaged, as the store checks name it.
    m_strStatus = store.nState == kStateFixed ? storetext::kFixed : storetext::kNotFixed;
    SetDlgItemText(IDC_STORE_STATE, m_strStatus);
    m_host.ClearNewPosition();

    m_averager.Add(store.dX, store.dY, store.dH);
    m_nRemaining = m_averager.Remaining();
    m_dRangeX = m_averager.RangeX();
    m_dRangeY = m_averager.RangeY();
    m_dRangeH = m_averager.RangeH();
    // The point is the mean of its epochs in every figure the files and the map take from it (its
    // geodetic position, plain projection and baseline as well as its grid position), not the last epoch.
    store = MeanEpoch(m_host.RawData().m_epochs);
    m_dX = store.dX;
    m_dY = store.dY;
    m_dH = store.dH;
    // Only the figures the epoch changed: the name, code and antenna height stay as the surveyor is
    // typing them.
    ShowFigures();
    if (m_nRemaining < 1)
        FinishAveraging();
}

void CPointStoreDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_bCodeIsName)
        m_strCode = m_strName;
    if (m_host.IsAveragedStorage() && m_nRemaining >= 1)
        return;
    if (!AcceptRecordText(*this, IDC_STORE_CODE, m_host.SurveyPointLinesFit(m_strName, m_strCode)))
        return;
    // The point is stored at the ground under the antenna; beyond any map it is refused, and the antenna
    // height stays as it was.
    const int typeBefore = m_host.AntennaHeightType();
    const double heightBefore = m_host.EnteredAntennaHeight();
    m_host.SetAntennaHeightInput(m_nAntType, m_dAntHeight);
    if (!AcceptStoredPlace(m_dX, m_dY, m_dH - m_host.AntennaVerticalHeight())) {
        m_host.SetAntennaHeightInput(typeBefore, heightBefore);
        return;
    }
    m_dAntHeight = m_host.AntennaVerticalHeight();
    m_bConfirmed = 1;
    m_bSettingsSaved = m_host.SaveJobSettings() ? 1 : 0;
    KillTimer(IDT_POINT_STORE);
    EndDialog(IDOK);
}
