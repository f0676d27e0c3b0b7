/*
 * Runs the shared life of a storage dialog: opening, optional averaging, and the chain of checks
 * at OK. When averaging, OnInitDialog starts the StoreSmoothing object, registers the window and
 * sets a timer; each WM_STORE_POSITION message hands over an epoch, and each timer tick advances
 * the averaging and refreshes the fields. OnOK goes through its checks in a fixed order and
 * changes the settings only after the last of them has passed. Derived dialogs join in through
 * OnOpening, OnOpened, PackageChecks and OwnTexts.
 */
#include "korvel/record/CStoreFrameDlg.h"

#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/res/KorvelResource.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "points/SolutionState.h"
#include "points/ui/PointNameEntry.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr const wchar_t *StoreInfoTitle = L"信息提示";
constexpr const wchar_t *NoGoodData = L"没有合格数据,不能平滑存储";
constexpr const wchar_t *SmoothingDone = L"平滑处理完成";

// Rounds by printing three decimals and reading them back, so the number kept is the one its text
// shows: 1.23456 becomes 1.235.
double Millimetres(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return std::wcstod(text.GetString(), nullptr);
}

} // namespace

CString SolutionStatusText(int solutionCode) {
    return solutionCode == kStateFixed ? L"解算状态:固定解状态" : L"解算状态:非固定解状态";
}

BEGIN_MESSAGE_MAP(CStoreFrameDlg, CDialog)
ON_MESSAGE(WM_STORE_POSITION, OnStorePosition)
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_STORE_STOP, OnStop)
END_MESSAGE_MAP()

CStoreFrameDlg::CStoreFrameDlg(UINT templateId, CWnd *parent) : CDialog(templateId, parent) {}

CStoreFrameDlg::~CStoreFrameDlg() {
    // Last chance to take the window out of the main frame's hands; m_context still exists here
    // because members are destroyed after this body.
    Unregister();
}

korvel::CSystemParam &CStoreFrameDlg::Param() {
    // Without a context the dialog works on its own settings object, and what OnOK writes then
    // stays inside the dialog.
    return m_context.param ? *m_context.param : m_ownParam;
}

void CStoreFrameDlg::FillList(UINT id, std::span<const wchar_t *const> items) {
    // A control that is absent or is not a combo box leaves the call without effect, so a template
    // may omit a list.
    auto *list = dynamic_cast<CComboBox *>(GetDlgItem(id));
    if (!list)
        return;
    list->ResetContent();
    for (const wchar_t *item : items)
        list->AddString(item);
}

void CStoreFrameDlg::EnableItem(UINT id, bool enable) {
    if (CWnd *item = GetDlgItem(id))
        item->EnableWindow(enable ? TRUE : FALSE);
}

void CStoreFrameDlg::ShowItem(UINT id, bool show) {
    if (CWnd *item = GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

double CStoreFrameDlg::VerticalHeight(double entered, int kind, double radius, double slantOffset,
                                      double poleOffset) {
    // A slant of 1.5 with radius 0.09 and offset 0.02 gives sqrt(2.25 - 0.0081) + 0.02, kept as
    // 1.517. The slant must not be shorter than the radius, or the root has a negative argument. A
    // vertical height returns as entered, without rounding.
    switch (kind) {
    case 1:
        return Millimetres(std::sqrt(entered * entered - radius * radius) + slantOffset);
    case 2:
        return Millimetres(entered + poleOffset);
    default:
        return entered;
    }
}

BOOL CStoreFrameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    OnOpening();
    korvel::CSystemParam &p = Param();
    // Taken after OnOpening, so these settings replace any antenna values a derived dialog sets
    // there. The source height is what the surveyor entered last time, not the vertical height
    // made from it.
    m_dAntennaHeight = p.szdSourceAntHgt;
    m_nAntennaKind = p.nAntHgtType;
    CWnd *stop = GetDlgItem(IDC_STORE_STOP);
    if (!m_context.smoothing) {
        if (stop)
            stop->ShowWindow(SW_HIDE);
        UpdateData(FALSE);
        OnOpened();
        return TRUE;
    }
    // The averaging starts before the window is registered, so the first epoch to arrive finds it
    // ready.
    m_smoothing.Start(p.nSmoothSecond);
    if (m_context.setStoreWindow) {
        m_context.setStoreWindow(GetSafeHwnd());
        m_bRegistered = true;
    }
    SetTimer(TIMER_SMOOTHING, SmoothingTickMs, nullptr);
    if (stop) {
        stop->ShowWindow(SW_SHOW);
        stop->EnableWindow(TRUE);
    }
    // The lists filled by OnOpening are in place by now; OnOpened follows because it sets field
    // states on controls that already show their values.
    UpdateData(FALSE);
    OnOpened();
    return TRUE;
}

void CStoreFrameDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_STORE_STATUS, m_strStatus);
    DDX_Text(dx, IDC_STORE_NAME, m_strName);
    DDX_Text(dx, IDC_STORE_CODE, m_strCode);
    DDX_Radio(dx, IDC_STORE_ANT_VERTICAL, m_nAntennaKind);
    DDX_Text(dx, IDC_STORE_ANT_HEIGHT, m_dAntennaHeight);
    DDV_AntennaHeightBeyondRim(dx, IDC_STORE_ANT_HEIGHT, m_dAntennaHeight, m_nAntennaKind,
                               m_context.slantOffset, m_context.poleOffset, m_context.antennaRadius);
    DDX_Text(dx, IDC_STORE_X, m_strX);
    DDX_Text(dx, IDC_STORE_Y, m_strY);
    DDX_Text(dx, IDC_STORE_H, m_strH);
    DDX_Text(dx, IDC_STORE_RMSH, m_strRmsh);
    DDX_Text(dx, IDC_STORE_RMSV, m_strRmsv);
    DDX_Text(dx, IDC_STORE_COUNT, m_strCount);
    // A dialog whose HasPointClass is false skips this exchange, and m_nPointClass keeps its
    // initial 0.
    if (HasPointClass())
        DDX_Radio(dx, IDC_STORE_VALID, m_nPointClass);
}

std::vector<TypedText> CStoreFrameDlg::OwnTexts() const {
    if (const CString *remark = Remark())
        return {{IDC_STORE_REMARK, remark}};
    return {};
}

LRESULT CStoreFrameDlg::OnStorePosition(WPARAM state, LPARAM) {
    // The message carries the address of the sender's state, which must stay valid until this
    // handler returns.
    if (const auto *live = reinterpret_cast<const CReceiverState *>(state))
        m_smoothing.TakeEpoch(*live);
    return 0;
}

// Only the position, precision and count fields change while averaging: what the surveyor is typing
// elsewhere stays as typed.
void CStoreFrameDlg::ShowSmoothed() {
    SetDlgItemText(IDC_STORE_X, m_strX);
    SetDlgItemText(IDC_STORE_Y, m_strY);
    SetDlgItemText(IDC_STORE_H, m_strH);
    SetDlgItemText(IDC_STORE_RMSH, m_strRmsh);
    SetDlgItemText(IDC_STORE_RMSV, m_strRmsv);
    SetDlgItemText(IDC_STORE_COUNT, m_strCount);
}

void CStoreFrameDlg::OnTimer(UINT_PTR id) {
    if (id != TIMER_SMOOTHING)
        return;
    // Read before Tick, which may move the index on, so the caption and the count show the slot
    // this tick worked on.
    int slot = m_smoothing.Index();
    const korvel::CSystemParam &p = Param();
    const StoreSmoothing::Step step = m_smoothing.Tick(p.dRmshLimit, p.dRmsvLimit);
    switch (step) {
    case StoreSmoothing::NoEpoch:
        return;
    case StoreSmoothing::Ended:
        // The position members are not recomputed here; ShowSmoothed writes what the last accepted
        // tick left in them.
        KillTimer(TIMER_SMOOTHING);
        SetWindowText(SmoothingDone);
        ShowSmoothed();
        return;
    case StoreSmoothing::Accepted:
    case StoreSmoothing::Restarted: {
        // After a restart the epoch just taken is the first of the new run, hence slot 1 instead
        // of the index read above.
        const CReceiverState &a = m_smoothing.Averaged();
        if (step == StoreSmoothing::Restarted)
            slot = 1;
        // The state of the epochs being averaged.
        m_strStatus = SolutionStatusText(a.nSolution);
        SetDlgItemText(IDC_STORE_STATUS, m_strStatus);
        m_strX.Format(L"%.3f", a.dX);
        m_strY.Format(L"%.3f", a.dY);
        m_strH.Format(L"%.3f", a.dH);
        m_strRmsh.Format(L"%.3f", a.dLatSigma);
        m_strRmsv.Format(L"%.3f", a.dHgtSigma);
        [[fallthrough]];
    }
    // A dropped epoch renews only the caption and the count; the position and precision keep their
    // earlier values.
    case StoreSmoothing::Dropped: {
        CString caption;
        caption.Format(L"%s(%d)...", RunBreakText(m_smoothing.BeganAgain()), slot);
        SetWindowText(caption);
        m_strCount.Format(L"%d/%d", slot, m_smoothing.Wanted());
        ShowSmoothed();
        return;
    }
    }
}

void CStoreFrameDlg::OnStop() {
    if (!m_context.smoothing)
        return;
    KillTimer(TIMER_SMOOTHING);
    // Stop reports whether there is a result. Without one the count reads NO, and OnOK refuses for
    // as long as the accepted epochs are empty.
    if (m_smoothing.Stop()) {
        SetWindowText(SmoothingDone);
    } else {
        SetWindowText(NoGoodData);
        m_strCount = L"NO";
    }
    ShowSmoothed();
}

void CStoreFrameDlg::Unregister() {
    if (!m_bRegistered)
        return;
    // Cleared before the callback, so the later calls from OnDestroy and the destructor find
    // nothing left to do.
    m_bRegistered = false;
    if (m_context.setStoreWindow)
        m_context.setStoreWindow(nullptr);
}

void CStoreFrameDlg::OnClose() {
    OnCancel();
}

void CStoreFrameDlg::OnCancel() {
    // Closing waits for the averaging to end (by itself or by 停止).
    if (m_context.smoothing && m_smoothing.Running())
        return;
    // Cancel gives up the registration before the dialog closes, so no further epoch is directed
    // at its window.
    Unregister();
    CDialog::OnCancel();
}

void CStoreFrameDlg::OnDestroy() {
    KillTimer(TIMER_SMOOTHING);
    Unregister();
    CDialog::OnDestroy();
}

void CStoreFrameDlg::OnOK() {
    // UpdateData brings the typed values into the members; the checks below work on those members.
    if (!UpdateData(TRUE) || !AcceptTypedPointName(*this, IDC_STORE_NAME, m_strName))
        return;
    korvel::CSystemParam &p = Param();
    const double rmsh = std::wcstod(m_strRmsh.GetString(), nullptr);
    const double rmsv = std::wcstod(m_strRmsv.GetString(), nullptr);
    // Only a value above its limit raises the question; one equal to the limit passes, and an
    // empty precision text reads as 0.
    if ((rmsh > p.dRmshLimit || rmsv > p.dRmsvLimit) &&
        platform::ShowMessageBox(kStorePrecisionQuestion, StoreInfoTitle, MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
        return;
    if (m_context.smoothing) {
        if (m_smoothing.Running())
            return;
        if (m_smoothing.AcceptedEpochs().empty()) {
            platform::ShowMessageBox(NoGoodData, StoreInfoTitle, MB_OK);
            return;
        }
        // The averaging has ended, so no more epochs are needed even if a later check keeps the
        // dialog open.
        Unregister();
    }
    if (!PackageChecks())
        return;
    // A line its file cannot keep whole would be cut, and the point lose what follows the cut.
    std::vector<TypedText> typed = {{IDC_STORE_NAME, &m_strName}, {IDC_STORE_CODE, &m_strCode}};
    // PackageChecks has already built the code, so the line length is measured with the final one.
    const std::vector<TypedText> own = OwnTexts();
    typed.insert(typed.end(), own.begin(), own.end());
    if (m_context.lineExcess && !AcceptLineLength(*this, m_context.lineExcess(*this), typed))
        return;
    // The settings keep the height as entered along with its kind, for the next opening to show
    // again. The conversion comes after the last check because the field is rewritten too: a
    // return behind it would make the next OK convert a height that is already vertical.
    p.nAntHgtType = m_nAntennaKind;
    p.szdSourceAntHgt = m_dAntennaHeight;
    m_dAntennaHeight = VerticalHeight(m_dAntennaHeight, m_nAntennaKind, m_context.antennaRadius,
                                      m_context.slantOffset, m_context.poleOffset);
    CString shown;
    shown.Format(L"%.3f", m_dAntennaHeight);
    SetDlgItemText(IDC_STORE_ANT_HEIGHT, shown);
    p.szdRoverAntH = m_dAntennaHeight;
    if (SavesSettings() && m_context.saveSettings)
        m_context.saveSettings();
    EndDialog(IDOK);
}
