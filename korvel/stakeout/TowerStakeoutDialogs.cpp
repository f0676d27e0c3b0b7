/*
 * Runs the dialogs for staking out towers: choosing a tower and one of its points, confirming the
 * stakeout target, changing the display settings and adding a peg. The caller fills a dialog's
 * public members, opens it, and reads the choices back from the same members once EndDialog has
 * returned a code. RegisterTowerStakeoutDialogs supplies the templates these dialogs are built
 * from, so it has to run before one is opened. Tower indices count from 0 with -1 for none, while
 * point indices count the listed foundation points from 1, leaving 0 and -1 for no listed point.
 */
#include "korvel/stakeout/TowerStakeoutDialogs.h"

#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"
#include "korvel/geometry/TowerGuidance.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/stakeout/PointStakeoutDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "points/ui/PointNameEntry.h"

namespace {

namespace tower_stakeout_dialogs {

constexpr const wchar_t *kAll = L"全部";
// Asked by both stake buttons of the tower view when no tower is chosen; OK goes on without one.
constexpr const wchar_t *kNoTower = L"没有选择中桩点，确认不放样?";
constexpr const wchar_t *kChoosePoint = L"请选择一个塔基点,再开始线放样";

// Rounds for display only, so 12.3456 reads 12.346 while the stored coordinate or mileage keeps
// its full value.
CString Number(double value) {
    return FormatString(L"%.3f", value);
}

} // namespace tower_stakeout_dialogs

} // namespace

// Brings the index and the point of a target into agreement. An index outside 0 to 4 is written
// back as 0 before the lookup, so the -1 the tower view uses for "no point" ends up as PointAt(0).
// Call it again after changing the tower or the index, as the point is not refreshed by itself.
void SetTargetPoint(CStakeTarget &target) {
    if (target.nPointIndex < 0 || target.nPointIndex > 4)
        target.nPointIndex = 0;
    target.point = target.tower.PointAt(target.nPointIndex);
}

// ---- 塔基查看 ----

BEGIN_MESSAGE_MAP(CTowerViewDlg, CDialog)
ON_WM_CLOSE()
ON_NOTIFY(NM_CLICK, IDC_TOWERS, OnClickTowers)
ON_NOTIFY(NM_CLICK, IDC_POINTS, OnClickPoints)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_POINT_STAKE, OnPointStake)
ON_BN_CLICKED(IDC_LINE_STAKE, OnLineStake)
END_MESSAGE_MAP()

void CTowerViewDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_TOWERS, m_towerList);
    DDX_Control(dx, IDC_POINTS, m_pointList);
}

// Builds both lists, then restores the choice the caller passed in m_nTowerIndex and
// m_nPointIndex. The tower is restored first because its points must be in the lower list before a
// point row can be selected.
BOOL CTowerViewDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which binds the two list members to their controls; no
    // column or row can be added before it.
    CDialog::OnInitDialog();
    m_towerList.InsertColumn(0, L"点名", LVCFMT_CENTER, 80);
    int column = 1;
    // The order of the titles fixes the column numbers FillTowers writes to: x, y, h, code and
    // mileage in 1 to 5. The point list below has the same order without mileage, so FillPoints
    // stops at 4.
    for (const wchar_t *title : {L"坐标x", L"坐标y", L"坐标h", L"编码", L"里程"})
        m_towerList.InsertColumn(column++, title, LVCFMT_CENTER, 100);
    m_pointList.InsertColumn(0, L"塔基", LVCFMT_CENTER, 80);
    column = 1;
    for (const wchar_t *title : {L"坐标x", L"坐标y", L"坐标h", L"编码"})
        m_pointList.InsertColumn(column++, title, LVCFMT_CENTER, 100);
    for (CListCtrl *list : {&m_towerList, &m_pointList})
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    FillTowers();
    if (m_nTowerIndex >= 0 && m_nTowerIndex < m_towerList.GetItemCount()) {
        m_towerList.SetItemState(m_nTowerIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_towerList.EnsureVisible(m_nTowerIndex, FALSE);
        m_towerList.SetFocus();
        FillPoints(m_nTowerIndex);
        // Point index 3 selects row 2. With 0 or -1, or an index beyond the rows of the current
        // mode, no point row is selected and the focus stays on the tower list.
        if (m_nPointIndex > 0 && m_nPointIndex <= m_pointList.GetItemCount()) {
            const int row = m_nPointIndex - 1;
            m_pointList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_pointList.EnsureVisible(row, FALSE);
            m_pointList.SetFocus();
        }
        return FALSE; // the focus is set
    }
    // An index that matches no row is dropped, so the buttons treat the dialog as having no tower
    // chosen.
    m_nTowerIndex = -1;
    return TRUE;
}

// Rebuilds the upper list so that each row number equals the tower's index in m_towers. The click
// and delete handlers use the row directly as that index, so the list must not be sorted or
// filtered on its own.
void CTowerViewDlg::FillTowers() {
    m_towerList.DeleteAllItems();
    for (int row = 0; row < int(m_towers.size()); ++row) {
        const CStakePoint &c = m_towers[std::size_t(row)].centre;
        m_towerList.InsertItem(row, c.point.name);
        m_towerList.SetItemText(row, 1, tower_stakeout_dialogs::Number(c.point.x));
        m_towerList.SetItemText(row, 2, tower_stakeout_dialogs::Number(c.point.y));
        m_towerList.SetItemText(row, 3, tower_stakeout_dialogs::Number(c.point.h));
        m_towerList.SetItemText(row, 4, c.point.code);
        m_towerList.SetItemText(row, 5, tower_stakeout_dialogs::Number(c.dMileage));
    }
}

// Shows the foundation points of one tower. The old rows go first, so an index out of range leaves
// the list empty instead of showing another tower's points.
void CTowerViewDlg::FillPoints(int tower) {
    m_pointList.DeleteAllItems();
    if (tower < 0 || tower >= int(m_towers.size()))
        return;
    // The eight mode decides how many rows there are. Row 0 shows PointAt(1), row 1 shows
    // PointAt(2) and so on; PointAt(0) is not listed.
    const int count = towergeo::FoundationPointCount(m_bEightMode != 0);
    for (int row = 0; row < count; ++row) {
        const CCoordPoint p = m_towers[std::size_t(tower)].PointAt(row + 1);
        m_pointList.InsertItem(row, p.name);
        m_pointList.SetItemText(row, 1, tower_stakeout_dialogs::Number(p.x));
        m_pointList.SetItemText(row, 2, tower_stakeout_dialogs::Number(p.y));
        m_pointList.SetItemText(row, 3, tower_stakeout_dialogs::Number(p.h));
        m_pointList.SetItemText(row, 4, p.code);
    }
}

void CTowerViewDlg::OnClickTowers(NMHDR *, LRESULT *result) {
    *result = 0;
    // The row comes from the list's selection, not from the notification. A click that leaves
    // nothing selected returns -1 and keeps the earlier choice and its points.
    const int row = m_towerList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    m_nTowerIndex = row;
    // The old point index belonged to the rows about to be replaced, so it is cleared even when
    // the same tower is clicked again.
    m_nPointIndex = -1;
    FillPoints(row);
}

// Stores the row plus one, the numbering PointAt and the restore in OnInitDialog expect. A click
// with no selected row keeps the earlier point.
void CTowerViewDlg::OnClickPoints(NMHDR *, LRESULT *result) {
    *result = 0;
    const int row = m_pointList.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0)
        m_nPointIndex = row + 1;
}

// Removes the chosen tower after a confirmation, from the vector and the list together so that
// rows and indices stay equal. Both choices are then cleared, so another deletion needs a new
// click on a tower.
void CTowerViewDlg::OnDelete() {
    if (m_nTowerIndex < 0 || m_nTowerIndex >= int(m_towers.size())) {
        platform::ShowMessageBox(L"没有选择中桩点，请先选择放样的中桩点！", L"提示",
                                 MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (platform::ShowMessageBox(L"确定要删除吗?", L"提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_towers.erase(m_towers.begin() + m_nTowerIndex);
    m_towerList.DeleteItem(m_nTowerIndex);
    m_pointList.DeleteAllItems();
    // Each entry is the position at the moment of that deletion, not in the original list.
    // Deleting row 1 twice from A, B, C, D records 1, 1 and means B and then C, so the entries
    // must be replayed in this order.
    m_removed.push_back(m_nTowerIndex);
    m_bModified = TRUE;
    m_nTowerIndex = -1;
    m_nPointIndex = -1;
    UpdateData(FALSE);
}

// Closes with the point stakeout as the action. With a tower but no point chosen, the index goes
// from -1 to 0, which SetTargetPoint accepts as it is. Without a tower the user may still go on,
// so after IDOK the caller must be ready for m_nTowerIndex being -1.
void CTowerViewDlg::OnPointStake() {
    if (m_nTowerIndex >= 0) {
        if (m_nPointIndex == -1 && m_pointList.GetItemCount() > 0)
            m_nPointIndex = 0;
        m_nAction = kPointStake;
        EndDialog(IDOK);
        return;
    }
    if (platform::ShowMessageBox(tower_stakeout_dialogs::kNoTower, L"提示",
                                 MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    m_nAction = kPointStake;
    EndDialog(IDOK);
}

// Closes with the line stakeout as the action. It is stricter than the point stakeout: once a
// tower is chosen, a foundation point is required too. Without a tower it only asks for
// confirmation and may end with m_nTowerIndex at -1.
void CTowerViewDlg::OnLineStake() {
    if (m_nTowerIndex < 0) {
        if (platform::ShowMessageBox(tower_stakeout_dialogs::kNoTower, L"提示",
                                     MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return;
        m_nAction = kLineStake;
        EndDialog(IDOK);
        return;
    }
    if (m_nPointIndex == -1 && m_pointList.GetItemCount() > 0)
        m_nPointIndex = 0;
    // Both 0 and -1 stop here and the dialog stays open, since the line needs a listed point,
    // numbered from 1.
    if (m_nPointIndex <= 0) {
        platform::ShowMessageBox(tower_stakeout_dialogs::kChoosePoint, L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_nAction = kLineStake;
    EndDialog(IDOK);
}

// Handles the window's close box. With nothing deleted it ends as a cancel; after a deletion, Yes
// ends with IDOK so that the caller learns of the change, and No keeps the dialog open. m_nAction
// is not set here, so IDOK alone does not mean that a stakeout was asked for.
void CTowerViewDlg::OnClose() {
    UpdateData(TRUE);
    if (!m_bModified) {
        EndDialog(IDCANCEL);
        return;
    }
    if (platform::ShowMessageBox(L"塔基数据有修改,确定退出吗?", L"提示", MB_YESNO | MB_ICONQUESTION) == IDYES)
        EndDialog(IDOK);
}

// The cancel button ends with IDCANCEL without a question, unlike the close box, even when towers
// were deleted.
void CTowerViewDlg::OnCancel() {
    EndDialog(IDCANCEL);
}

// ---- 放样 ----

BOOL CStakeTargetDlg::OnInitDialog() {
    // Only displays m_target, so the caller must have run SetTargetPoint or otherwise matched the
    // point to its index beforehand.
    CDialog::OnInitDialog();
    const CStakePoint &centre = m_target.tower.centre;
    const CCoordPoint &p = m_target.point;
    SetDlgItemText(IDC_QUESTION, m_strQuestion);
    SetDlgItemText(IDC_CENTRE, centre.point.name);
    SetDlgItemText(IDC_MILEAGE, tower_stakeout_dialogs::Number(centre.dMileage));
    SetDlgItemText(IDC_NAME, p.name);
    SetDlgItemText(IDC_CODE, p.code);
    SetDlgItemText(IDC_X, tower_stakeout_dialogs::Number(p.x));
    SetDlgItemText(IDC_Y, tower_stakeout_dialogs::Number(p.y));
    // A point without a height gets an empty field, because 0.000 would read as a real height.
    SetDlgItemText(IDC_H, towerguide::PointHasHeight(m_target.nPointIndex)
                              ? tower_stakeout_dialogs::Number(p.h)
                              : CString());
    return TRUE;
}

// ---- 设置 ----

BEGIN_MESSAGE_MAP(CTowerSettingsDlg, CDialog)
ON_BN_CLICKED(IDC_SHOW_RECORDED, OnShowRecorded)
ON_BN_CLICKED(IDC_VIEW_MODE, OnViewMode)
END_MESSAGE_MAP()

BOOL CTowerSettingsDlg::OnInitDialog() {
    // The entry is added before the base call, whose data exchange puts m_strCount into the combo
    // box, so the list already holds it by then. EnableCount has to come after that call, as it
    // reads the check box the exchange sets.
    if (auto *combo = dynamic_cast<CComboBox *>(GetDlgItem(IDC_COUNT)))
        combo->AddString(tower_stakeout_dialogs::kAll);
    CDialog::OnInitDialog();
    EnableCount();
    return TRUE;
}

void CTowerSettingsDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_SHOW_ALL, m_nShowAllLayoutPoint);
    DDX_Check(dx, IDC_SHOW_RECORDED, m_nShowRecordLayoutPoint);
    DDX_Check(dx, IDC_SOUND, m_nSoundPrompt);
    DDX_Text(dx, IDC_MAX, m_dMaxLayoutPrompt);
    DDX_Text(dx, IDC_MIN, m_dMinLayoutPrompt);
    DDX_ShownPointCount(dx, IDC_COUNT, m_strCount);
    DDX_Check(dx, IDC_SHOW_STAKES, m_nShowAllConstructions);
    DDX_Check(dx, IDC_SHOW_TOWERS, m_nShowAllTGs);
    DDX_Check(dx, IDC_VIEW_MODE, m_nViewMode);
    DDX_Check(dx, IDC_PLUMB, m_nShowPlumb);
    DDX_Check(dx, IDC_EIGHT_MODE, m_nTowerEightMode);
}

// Asks the check box itself, not m_nShowRecordLayoutPoint, because the member lags behind the
// click until the next data exchange.
void CTowerSettingsDlg::EnableCount() {
    if (CWnd *combo = GetDlgItem(IDC_COUNT))
        combo->EnableWindow(IsDlgButtonChecked(IDC_SHOW_RECORDED) != 0);
}

void CTowerSettingsDlg::OnShowRecorded() {
    EnableCount();
}

void CTowerSettingsDlg::OnViewMode() {
    // The view mode acts when it is clicked: the screen takes it after OK and after cancel alike.
    m_nViewMode = IsDlgButtonChecked(IDC_VIEW_MODE) != 0;
}

// UpdateData must come first, as the check of the minimum and maximum works on the members it
// fills. If either step fails, the dialog stays open with the members possibly already
// overwritten, so apart from the view mode they count only after IDOK.
void CTowerSettingsDlg::OnOK() {
    if (UpdateData(TRUE) &&
        CheckPromptDistances(*this, IDC_MIN, IDC_MAX, m_dMinLayoutPrompt, m_dMaxLayoutPrompt))
        EndDialog(IDOK);
}

// ---- 加桩 ----

BOOL CAddPegDlg::OnInitDialog() {
    // Shows the stake the peg is measured from in read-only fields; only the peg name and the
    // interval go through DoDataExchange.
    CDialog::OnInitDialog();
    const CCoordPoint &p = m_stake.point;
    SetDlgItemText(IDC_NAME, p.name);
    SetDlgItemText(IDC_X, tower_stakeout_dialogs::Number(p.x));
    SetDlgItemText(IDC_Y, tower_stakeout_dialogs::Number(p.y));
    SetDlgItemText(IDC_H, tower_stakeout_dialogs::Number(p.h));
    SetDlgItemText(IDC_CODE, p.code);
    SetDlgItemText(IDC_MILEAGE, tower_stakeout_dialogs::Number(m_stake.dMileage));
    return TRUE;
}

void CAddPegDlg::DoDataExchange(CDataExchange *dx) {
    // The range check has to follow directly on the exchange of its own field, since it reports a
    // failure against the control exchanged last.
    DDX_Text(dx, IDC_INTERVAL, m_dInterval);
    // The peg's mileage and place go into the stake file, whose reader takes no number beyond any map.
    DDV_MinMaxDouble(dx, m_dInterval, kGridRange.low, kGridRange.high);
    DDX_Text(dx, IDC_PEG_NAME, m_strPegName);
}

// Checks in the order fields, name, line length, and closes only when all pass. A refusal leaves
// the dialog open for correction.
void CAddPegDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Trims a copy, so a name of blanks alone is refused while m_strPegName goes to the name check
    // as typed.
    CString trimmed = m_strPegName;
    if (trimmed.Trim().IsEmpty()) {
        platform::ShowMessageBox(L"加桩点名不能为空，请输入加桩点名!", L"提示", MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(IDC_PEG_NAME));
        return;
    }
    if (!AcceptTypedPointName(*this, IDC_PEG_NAME, m_strPegName))
        return;
    // Runs after the name check because the length depends on the name as well as the interval.
    // The callback is optional: a caller that leaves m_lineExcess unset gets no length check.
    if (m_lineExcess &&
        !AcceptLineLength(*this, m_lineExcess(m_dInterval, m_strPegName), {{IDC_PEG_NAME, &m_strPegName}}))
        return;
    EndDialog(IDOK);
}

// ---- Templates ----

void RegisterTowerStakeoutDialogs() {
    using V = TowerViewDlgIds;
    using T = StakeTargetDlgIds;
    using S = TowerSettingsDlgIds;
    using P = AddPegDlgIds;
    using platform::kEditStyle;
    using platform::kReadOnlyEditStyle;
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // LVS_SHOWSELALWAYS keeps the chosen tower highlighted while the focus is in the point list,
    // and the other way round.
    const DWORD list = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER;
    // Sizes and positions are dialog units, not pixels. Captions and group boxes share IDC_LABEL
    // because no code looks them up, while a control that is read or filled needs an id of its
    // own. The combo box height of 60 includes its dropped-down list.
    std::vector<platform::DialogTemplate> dialogs = {
        {V::IDD,
         L"塔基查看",
         0,
         0,
         182, // 318 pixels: the screen's width
         124,
         popup,
         L"System",
         8,
         {
             {WC_LISTVIEW, L"", UINT(V::IDC_TOWERS), 1, 1, 180, 50, list},
             {WC_LISTVIEW, L"", UINT(V::IDC_POINTS), 1, 53, 180, 50, list},
             {WC_BUTTON, L"删除", UINT(V::IDC_DELETE), 2, 106, 42, 15, BS_PUSHBUTTON},
             {WC_BUTTON, L"点放样", UINT(V::IDC_POINT_STAKE), 47, 106, 42, 15, BS_PUSHBUTTON},
             {WC_BUTTON, L"线放样", UINT(V::IDC_LINE_STAKE), 92, 106, 42, 15, BS_PUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 137, 106, 42, 15, BS_PUSHBUTTON},
         }},
        {T::IDD,
         L"放样",
         0,
         0,
         170,
         118,
         popup,
         L"System",
         8,
         {
             {WC_STATIC, L"", UINT(T::IDC_QUESTION), 4, 3, 162, 10, SS_LEFT},
             {WC_BUTTON, L"放样", IDC_LABEL, 2, 14, 166, 82, BS_GROUPBOX},
             {WC_STATIC, L"中桩:", IDC_LABEL, 6, 26, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(T::IDC_CENTRE), 30, 24, 52, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"里程:", IDC_LABEL, 86, 26, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(T::IDC_MILEAGE), 110, 24, 54, 12, kReadOnlyEditStyle},
             {WC_BUTTON, L"", IDC_LABEL, 5, 38, 160, 55, BS_GROUPBOX},
             {WC_STATIC, L"放样:", IDC_LABEL, 8, 48, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(T::IDC_NAME), 30, 46, 52, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"编码:", IDC_LABEL, 86, 48, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(T::IDC_CODE), 110, 46, 52, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"坐标x:", IDC_LABEL, 8, 63, 24, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(T::IDC_X), 34, 61, 56, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"坐标y:", IDC_LABEL, 92, 63, 24, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(T::IDC_Y), 116, 61, 46, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"坐标h:", IDC_LABEL, 8, 78, 24, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(T::IDC_H), 34, 76, 56, 12, kReadOnlyEditStyle},
             {WC_BUTTON, L"确定", IDOK, 32, 99, 44, 15, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 94, 99, 44, 15, BS_PUSHBUTTON},
         }},
        {S::IDD,
         L"设置",
         0,
         0,
         183,
         126,
         popup,
         L"System",
         8,
         {
             {WC_BUTTON, L"提示", IDC_LABEL, 3, 1, 80, 58, BS_GROUPBOX},
             {WC_STATIC, L"最小值(米)", IDC_LABEL, 6, 12, 40, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(S::IDC_MIN), 46, 10, 34, 12, kEditStyle},
             {WC_STATIC, L"最大值(米)", IDC_LABEL, 6, 27, 40, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(S::IDC_MAX), 46, 25, 34, 12, kEditStyle},
             {WC_BUTTON, L"声音提示", UINT(S::IDC_SOUND), 6, 43, 70, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"显示", IDC_LABEL, 86, 1, 95, 74, BS_GROUPBOX},
             {WC_BUTTON, L"显示所有放样点", UINT(S::IDC_SHOW_ALL), 89, 11, 90, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"显示测量点", UINT(S::IDC_SHOW_RECORDED), 89, 23, 90, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"显示设计线路", UINT(S::IDC_SHOW_STAKES), 89, 35, 90, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"显示所有塔基", UINT(S::IDC_SHOW_TOWERS), 89, 47, 90, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"八断面模式", UINT(S::IDC_EIGHT_MODE), 89, 59, 90, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"查看模式", UINT(S::IDC_VIEW_MODE), 6, 63, 70, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"起点距终点距用垂距显示", UINT(S::IDC_PLUMB), 6, 78, 170, 10, BS_AUTOCHECKBOX},
             {WC_STATIC, L"显示测量点个数:", IDC_LABEL, 6, 93, 64, 10, SS_LEFT},
             {WC_COMBOBOX, L"", UINT(S::IDC_COUNT), 72, 91, 50, 60, CBS_DROPDOWN | WS_VSCROLL},
             {WC_BUTTON, L"确定", IDOK, 36, 108, 44, 15, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 108, 44, 15, BS_PUSHBUTTON},
         }},
        {P::IDD,
         L"加桩",
         0,
         0,
         170,
         118,
         popup,
         L"System",
         8,
         {
             {WC_STATIC, L"点名:", IDC_LABEL, 4, 5, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(P::IDC_PEG_NAME), 28, 3, 52, 12, kEditStyle},
             {WC_STATIC, L"间距:", IDC_LABEL, 86, 5, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(P::IDC_INTERVAL), 110, 3, 56, 12, kEditStyle},
             {WC_BUTTON, L"选择点坐标", IDC_LABEL, 2, 18, 166, 78, BS_GROUPBOX},
             {WC_STATIC, L"点名:", IDC_LABEL, 6, 30, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(P::IDC_NAME), 30, 28, 52, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"编码:", IDC_LABEL, 86, 30, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(P::IDC_CODE), 110, 28, 54, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"坐标x:", IDC_LABEL, 6, 45, 24, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(P::IDC_X), 32, 43, 132, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"坐标y:", IDC_LABEL, 6, 60, 24, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(P::IDC_Y), 32, 58, 132, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"高程h:", IDC_LABEL, 6, 78, 24, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(P::IDC_H), 32, 76, 50, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"里程:", IDC_LABEL, 86, 78, 22, 10, SS_LEFT},
             {WC_EDIT, L"", UINT(P::IDC_MILEAGE), 110, 76, 54, 12, kReadOnlyEditStyle},
             {WC_BUTTON, L"确定", IDOK, 32, 99, 44, 15, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 94, 99, 44, 15, BS_PUSHBUTTON},
         }},
    };
    // 计算提示: a title, three points each with its x and y side by side, two full-width lines.
    platform::DialogTemplate result{
        TowerCalcResultDlgIds::IDD, L"计算提示", 0, 0, 176, 124, popup, L"System", 8, {}};
    // Adds one static whose id is the first line's id plus the index. CCalcResultDlg finds its
    // lines by these consecutive ids, so the indices must run from 0 without a gap; this template
    // has 12, and the dialog has to be constructed with that count.
    const auto line = [&](int index, int x, int y, int width) {
        result.controls.push_back(
            {WC_STATIC, L"", UINT(TowerCalcResultDlgIds::IDC_LINE_FIRST + index), x, y, width, 9, SS_LEFT});
    };
    line(0, 4, 2, 168);
    for (int point = 0; point < 3; ++point) {
        const int y = 12 + point * 22;
        line(1 + point * 3, 4, y, 168);
        line(2 + point * 3, 4, y + 10, 82);
        line(3 + point * 3, 88, y + 10, 84);
    }
    line(10, 4, 79, 168);
    line(11, 4, 89, 168);
    result.controls.push_back({WC_BUTTON, L"确定", IDOK, 66, 104, 44, 15, BS_DEFPUSHBUTTON});
    // The template is copied into the vector, so its controls, the button included, must be
    // complete before this step, and the registration must come after it.
    dialogs.push_back(result);
    platform::DialogResources::Register(dialogs);
}
