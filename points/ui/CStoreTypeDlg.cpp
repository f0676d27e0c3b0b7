/*
 * Shows the storage type, its intervals and the display choices, and writes them into two objects
 * the dialog holds by reference: the job's parameters and the document's storage state.
 * OnInitDialog copies both into members, DoDataExchange moves the members to and from the
 * controls, and OnOK writes them back and calls the save function. The button handlers and
 * OnShowCountEdited write to the shared objects at once, without waiting for OK. Storage types 3
 * and 4 share one radio button and are told apart by m_nAutoBy.
 */
#include "points/ui/CStoreTypeDlg.h"

#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "points/PointStoreTexts.h"

namespace {

// Values of storageType; 0 and 1, normal and offset, are used as plain numbers.
constexpr int kTypeAveraged = 2;
constexpr int kTypeAutoTime = 3;
constexpr int kTypeAutoDistance = 4;
// An index in the radio group, not a storage type: it equals kTypeAutoTime but stands for
// automatic storage by distance as well.
constexpr int kRadioAutomatic = 3;
constexpr int kAllPoints = -1;

// nAsCondition holds the index of the chosen entry, so another order here changes what an already
// stored number shows.
const wchar_t *const kConditions[] = {L"SINGLE", L"DGPS", L"FLOAT", L"FIXED"};

} // namespace

BEGIN_MESSAGE_MAP(CStoreTypeDlg, CDialog)
ON_BN_CLICKED(IDC_TYPE_NORMAL, OnNormal)
ON_BN_CLICKED(IDC_TYPE_OFFSET, OnOffset)
ON_BN_CLICKED(IDC_TYPE_AVERAGED, OnAveraged)
ON_BN_CLICKED(IDC_TYPE_AUTOMATIC, OnAutomatic)
ON_BN_CLICKED(IDC_TYPE_BY_TIME, OnByTime)
ON_BN_CLICKED(IDC_TYPE_BY_DISTANCE, OnByDistance)
ON_CBN_EDITCHANGE(IDC_TYPE_SHOW_COUNT, OnShowCountEdited)
END_MESSAGE_MAP()

CStoreTypeDlg::CStoreTypeDlg(CSystemParam &param, StorageSettingsState &state,
                             std::function<bool()> saveSettings, CWnd *parent)
    : CDialog(IDD_STORE_TYPE, parent), m_param(param), m_state(state),
      m_saveSettings(std::move(saveSettings)) {}

BOOL CStoreTypeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The entries have to be in the box before UpdateData below selects one by its index.
    if (auto *condition = static_cast<CComboBox *>(GetDlgItem(IDC_TYPE_CONDITION)))
        for (const wchar_t *text : kConditions)
            condition->AddString(text);
    if (auto *count = static_cast<CComboBox *>(GetDlgItem(IDC_TYPE_SHOW_COUNT)))
        count->AddString(storetext::kAllPoints);
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();

    // Every field shows what the job holds, whichever storage type is chosen: a field left at 0 would be
    // taken as the new interval when the surveyor switches to automatic storage.
    const int t = m_state.storageType;
    m_nAutoTime = m_state.timeInterval;
    m_dAutoDist = m_state.distanceInterval;
    m_nSmoothCount = m_state.smoothCount;
    // Type 4, for example, becomes radio button 3 with m_nAutoBy 1. Types 0 to 2 are the radio
    // index themselves and leave m_nAutoBy at its initial 0, by time.
    if (t == kTypeAutoTime) {
        m_nStoreType = kRadioAutomatic;
        m_nAutoBy = 0;
    } else if (t == kTypeAutoDistance) {
        m_nStoreType = kRadioAutomatic;
        m_nAutoBy = 1;
    } else {
        m_nStoreType = t;
    }
    // EnableModeControls counts from 1, so types 0 to 3 become 1 to 4. Type 4 would become 5 and
    // is mapped to 4, as both automatic types use the same controls.
    EnableModeControls(t == kTypeAutoDistance ? 4 : t + 1);
    // Cleared as soon as the dialog opens; Cancel does not set it again.
    m_state.autoRecord = 0;
    m_strShowCount = m_param.nShowSurveyPoint == kAllPoints ? CString(storetext::kAllPoints)
                                                            : FormatString(L"%d", m_param.nShowSurveyPoint);
    m_nCondition = m_param.nAsCondition;
    m_nDisplay = m_param.nDisplayType;
    m_nCodeSave = m_param.CodeSaveType;
    UpdateData(FALSE);
    return TRUE;
}

void CStoreTypeDlg::DoDataExchange(CDataExchange *dx) {
    // A field greyed out by the chosen storage type is not taken: what was typed there before another type
    // was chosen neither holds the dialog open nor replaces the job's value.
    const auto taken = [&](int id) {
        // Filling the dialog writes greyed fields too; the test matters when reading back. A
        // control the template lacks counts as taken.
        const CWnd *field = GetDlgItem(id);
        return !dx->m_bSaveAndValidate || !field || field->IsWindowEnabled();
    };
    // The intervals are those the job's ".ini" can be read back with: a value beyond them would be refused
    // at the next start.
    if (taken(IDC_TYPE_DISTANCE)) {
        DDX_Text(dx, IDC_TYPE_DISTANCE, m_dAutoDist);
        DDV_MinMaxDouble(dx, m_dAutoDist, kSpacingRange.low, kSpacingRange.high);
    }
    DDX_Radio(dx, IDC_TYPE_NORMAL, m_nStoreType);
    if (taken(IDC_TYPE_TIME)) {
        DDX_Text(dx, IDC_TYPE_TIME, m_nAutoTime);
        DDV_MinMaxInt(dx, m_nAutoTime, int(kSecondsRange.low), int(kSecondsRange.high));
    }
    DDX_Radio(dx, IDC_TYPE_BY_TIME, m_nAutoBy);
    if (taken(IDC_TYPE_SMOOTH_COUNT)) {
        DDX_Text(dx, IDC_TYPE_SMOOTH_COUNT, m_nSmoothCount);
        DDV_MinMaxInt(dx, m_nSmoothCount, int(kSecondsRange.low), int(kSecondsRange.high));
    }
    DDX_ShownPointCount(dx, IDC_TYPE_SHOW_COUNT, m_strShowCount);
    DDX_CBIndex(dx, IDC_TYPE_CONDITION, m_nCondition);
    DDX_Radio(dx, IDC_TYPE_SHOW_NAME, m_nDisplay);
    DDX_Radio(dx, IDC_TYPE_CODE_KEEP, m_nCodeSave);
}

// This also decides what OK checks, since DoDataExchange passes over the disabled interval and
// count fields. Types 1 and 2 disable all the controls handled here.
void CStoreTypeDlg::EnableModeControls(int type) {
    const bool automatic = type == 4;
    const bool averaged = type == 3;
    for (UINT id :
         {IDC_TYPE_BY_TIME, IDC_TYPE_BY_DISTANCE, IDC_TYPE_TIME, IDC_TYPE_DISTANCE, IDC_TYPE_CONDITION})
        if (CWnd *control = GetDlgItem(int(id)))
            control->EnableWindow(automatic);
    if (CWnd *count = GetDlgItem(IDC_TYPE_SMOOTH_COUNT))
        count->EnableWindow(averaged);
}

// The kind changes at the click, while storageType and smoothing wait for OnOK.
void CStoreTypeDlg::OnNormal() {
    EnableModeControls(1);
    m_state.storeKind.kind = kStoreNormal;
}
void CStoreTypeDlg::OnOffset() {
    EnableModeControls(2);
    m_state.storeKind.kind = kStoreOffset;
}
void CStoreTypeDlg::OnAveraged() {
    EnableModeControls(3);
    m_state.storeKind.kind = kStoreAveraged;
}
// Leaves autoBy as it was; the by-time and by-distance buttons or OnOK set it.
void CStoreTypeDlg::OnAutomatic() {
    EnableModeControls(4);
    m_state.storeKind.kind = kStoreAutomatic;
}
void CStoreTypeDlg::OnByTime() {
    m_state.storeKind.autoBy = kAutoByTime;
}
void CStoreTypeDlg::OnByDistance() {
    m_state.storeKind.autoBy = kAutoByDistance;
}

// Follows the typing in the editable box. Choosing from its list sends no CBN_EDITCHANGE, so such
// a choice arrives through OnOK, which sets the count again from the whole text.
void CStoreTypeDlg::OnShowCountEdited() {
    CString text;
    GetDlgItemText(IDC_TYPE_SHOW_COUNT, text);
    // A text typed so far that is no count ("1,", "0x") leaves the count as it was.
    int count = 0;
    text.Trim();
    if (text == storetext::kAllPoints)
        m_param.nShowSurveyPoint = kAllPoints;
    else if (platform::ParseInt(text.str(), count) && count >= int(kShownPointsRange.low))
        m_param.nShowSurveyPoint = count;
}

void CStoreTypeDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // The distance is tested as whole metres, the way it is stored: 0.9 would become 0, an
    // interval of nothing. The test applies to the interval chosen by m_nAutoBy, not to the other
    // one.
    if (m_nStoreType > kTypeAveraged && (m_nAutoBy == 0 ? m_nAutoTime < 1 : int(m_dAutoDist) < 1)) {
        AfxMessageBox(storetext::kAutoIntervalZero, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Cleared first so that leaving averaged storage ends smoothing; the averaged branch alone
    // sets it again.
    m_state.smoothing = 0;
    if (m_nStoreType <= kTypeAveraged) {
        m_state.storageType = m_nStoreType;
        if (m_nStoreType == kTypeAveraged) {
            m_state.smoothing = 1;
            m_state.smoothCount = m_nSmoothCount;
            m_state.storeKind.smoothCount = m_nSmoothCount;
        } else if (m_nStoreType == 1) {
            m_state.storeKind.kind = kStoreOffset;
        }
    } else {
        // Both intervals of automatic storage are kept, the one not chosen as well: it shows again as typed
        // when the surveyor turns to it.
        m_state.timeInterval = m_nAutoTime;
        // The fraction is cut, not rounded: 12.7 is kept as 12.
        m_state.distanceInterval = int(m_dAutoDist);
        const bool byTime = m_nAutoBy == 0;
        m_state.storageType = byTime ? kTypeAutoTime : kTypeAutoDistance;
        m_state.storeKind.autoBy = byTime ? kAutoByTime : kAutoByDistance;
        // The unit follows autoBy, seconds or metres. With 5 s and 10 m entered and distance
        // chosen, storageType becomes 4 and autoInterval 10.
        m_state.storeKind.autoInterval = byTime ? m_state.timeInterval : m_state.distanceInterval;
    }
    m_param.nShowSurveyPoint = ShownPointCountOf(m_strShowCount);
    // Taken from the state rather than from the members, so a value that does not belong to the
    // chosen type goes back as the job held it.
    m_param.nSaveType = m_state.storageType;
    m_param.nAutoSaveTime = m_state.timeInterval;
    m_param.nSmoothSecond = m_state.smoothCount;
    m_param.szdAutoSaveDis = m_state.distanceInterval;
    m_param.nAsCondition = m_nCondition;
    m_param.nDisplayType = m_nDisplay;
    m_param.CodeSaveType = m_nCodeSave;
    // A failed save is reported, but the dialog still closes with OK and the new settings stay in
    // force in memory. An empty save function counts as success.
    if (m_saveSettings && !m_saveSettings())
        AfxMessageBox(storetext::kIniFileError, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}
