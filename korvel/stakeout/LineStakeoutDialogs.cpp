/*
 * Gives two dialogs their behaviour and their layouts: one edits the settings of line stake-out,
 * the other shows a line's two ends and its start mileage and waits for OK or Cancel. Both work
 * through public members, which the caller fills before opening; DoDataExchange then copies them
 * to the controls and back. The layouts are built in code by RegisterLineStakeoutDialogs, which
 * has to run before either dialog opens, because the constructors pass on only a template id.
 */
#include "korvel/stakeout/LineStakeoutDialogs.h"

#include "common/ui/StoredValueEntry.h"
#include "korvel/stakeout/PointStakeoutDialogs.h"
#include "korvel/stakeout/StakeSettingRanges.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

BEGIN_MESSAGE_MAP(CLineStakeoutSettingsDlg, CDialog)
ON_BN_CLICKED(IDC_SHOW_RECORDED, OnShowRecorded)
END_MESSAGE_MAP()

BOOL CLineStakeoutSettingsDlg::OnInitDialog() {
    // The entry has to be in the list before CDialog::OnInitDialog, which runs DoDataExchange and
    // so loads IDC_COUNT.
    if (auto *combo = dynamic_cast<CComboBox *>(GetDlgItem(IDC_COUNT)))
        combo->AddString(RecordedCountText(-1));
    CDialog::OnInitDialog();
    CenterWindow();
    EnableCount();
    return TRUE;
}

// Runs in both directions, load and save. The two prompt distances are not checked here but in
// OnOK, where both have been read and can be judged together.
void CLineStakeoutSettingsDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_MIN, m_dMinPrompt);
    DDX_Text(dx, IDC_MAX, m_dMaxPrompt);
    DDX_Check(dx, IDC_SOUND, m_nSoundPrompt);
    DDX_Check(dx, IDC_INTERVAL_PROMPT, m_nIntMilPrompt);
    DDX_Text(dx, IDC_INTERVAL, m_dIntMileage);
    // Checks the value just exchanged, so it stays directly behind the DDX_Text of the same field.
    DDV_StoredRange(dx, m_dIntMileage, stakesetting::kMileageInterval);
    DDX_Check(dx, IDC_PLUMB, m_nShowPlumb);
    DDX_Check(dx, IDC_SHOW_ALL_LINES, m_nShowAllLayoutLine);
    DDX_Check(dx, IDC_SHOW_RECORDED, m_nShowRecordLayoutPoint);
    DDX_ShownPointCount(dx, IDC_COUNT, m_strCount);
    DDX_Check(dx, IDC_VIEW_MODE, m_nViewMode);
}

// Decides from the member, not from the check box, so the member must be current when this is
// called.
void CLineStakeoutSettingsDlg::EnableCount() {
    if (CWnd *combo = GetDlgItem(IDC_COUNT))
        combo->EnableWindow(m_nShowRecordLayoutPoint != 0);
}

// UpdateData(TRUE) brings the new tick into the member EnableCount reads. It overwrites the other
// members too, even if the user cancels later, so a caller should take them over only after IDOK.
void CLineStakeoutSettingsDlg::OnShowRecorded() {
    UpdateData(TRUE);
    EnableCount();
}

void CLineStakeoutSettingsDlg::OnOK() {
    // The order matters: the distances are compared only after UpdateData has refreshed them. If
    // either step fails, the dialog stays open.
    if (!UpdateData(TRUE) || !CheckPromptDistances(*this, IDC_MIN, IDC_MAX, m_dMinPrompt, m_dMaxPrompt))
        return;
    EndDialog(IDOK);
}

void CLineStakeoutPromptDlg::SetLine(const CStakeLine &line) {
    // Negative zero equals 0.0, so the test turns it into plain zero and the text reads "0", not
    // "-0". Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    const auto number = [](double value) { return FormatString(L"%.15g", value == 0.0 ? 0.0 : value); };
    m_strStartName = line.start.name;
    m_strStartX = number(line.start.x);
    m_strStartY = number(line.start.y);
    m_strStartH = number(line.start.h);
    m_strStartCode = line.start.code;
    m_strEndName = line.end.name;
    m_strEndX = number(line.end.x);
    m_strEndY = number(line.end.y);
    m_strEndH = number(line.end.h);
    m_strEndCode = line.end.code;
    m_strMileage = number(line.dStartMileage);
}

BOOL CLineStakeoutPromptDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

// Every field is already text, so nothing is parsed or range-checked here; SetLine must have run
// before the dialog opens.
void CLineStakeoutPromptDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_MESSAGE, m_strMessage);
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    DDX_Text(dx, IDC_START_X, m_strStartX);
    DDX_Text(dx, IDC_START_Y, m_strStartY);
    DDX_Text(dx, IDC_START_H, m_strStartH);
    DDX_Text(dx, IDC_START_CODE, m_strStartCode);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    DDX_Text(dx, IDC_END_X, m_strEndX);
    DDX_Text(dx, IDC_END_Y, m_strEndY);
    DDX_Text(dx, IDC_END_H, m_strEndH);
    DDX_Text(dx, IDC_END_CODE, m_strEndCode);
    DDX_Text(dx, IDC_MILEAGE, m_strMileage);
}

void RegisterLineStakeoutDialogs() {
    using S = LineStakeoutSettingsDlgIds;
    using P = LineStakeoutPromptDlgIds;
    using platform::kEditStyle;
    using platform::kReadOnlyEditStyle;
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    platform::DialogTemplate settings{
        S::IDD,
        L"设置",
        0,
        0,
        183,
        124,
        popup,
        L"System",
        8,
        {
            {WC_BUTTON, L"提示", IDC_LABEL, 2, 0, 179, 46, BS_GROUPBOX},
            {WC_STATIC, L"最小值:", IDC_LABEL, 6, 11, 28, 10, SS_LEFT},
            {WC_EDIT, L"", S::IDC_MIN, 34, 9, 30, 12, kEditStyle},
            {WC_STATIC, L"最大值:", IDC_LABEL, 70, 11, 28, 10, SS_LEFT},
            {WC_EDIT, L"", S::IDC_MAX, 98, 9, 30, 12, kEditStyle},
            {WC_BUTTON, L"声音提示", S::IDC_SOUND, 134, 10, 44, 10, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"整里程提示  距离:", S::IDC_INTERVAL_PROMPT, 6, 29, 84, 10, BS_AUTOCHECKBOX},
            {WC_EDIT, L"", S::IDC_INTERVAL, 92, 27, 36, 12, kEditStyle},
            {WC_BUTTON, L"显示", IDC_LABEL, 2, 47, 179, 44, BS_GROUPBOX},
            {WC_BUTTON, L"起点距和终点距用垂距显示", S::IDC_PLUMB, 6, 57, 120, 10, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"显示所有放样线段", S::IDC_SHOW_ALL_LINES, 6, 68, 90, 10, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"显示测量点", S::IDC_SHOW_RECORDED, 6, 79, 70, 10, BS_AUTOCHECKBOX},
            {WC_STATIC, L"显示测量点个数:", IDC_LABEL, 4, 96, 64, 10, SS_LEFT},
            {WC_COMBOBOX, L"", S::IDC_COUNT, 68, 94, 46, 60, CBS_DROPDOWN | WS_VSCROLL},
            {WC_BUTTON, L"查看模式", S::IDC_VIEW_MODE, 124, 96, 54, 10, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"确定", IDOK, 40, 107, 44, 15, BS_DEFPUSHBUTTON},
            {WC_BUTTON, L"取消", IDCANCEL, 100, 107, 44, 15, BS_PUSHBUTTON},
        }};
    // Starts without controls; the pushes below add them, and their order is also the tab order.
    platform::DialogTemplate prompt{P::IDD, L"线放样提示", 0, 0, 178, 120, popup, L"System", 8, {}};
    prompt.controls.push_back({WC_STATIC, L"", UINT(P::IDC_MESSAGE), 4, 2, 170, 10, SS_LEFT});
    const struct {
        const wchar_t *caption;
        int id;
    } rows[2][5] = {{{L"起  点:", P::IDC_START_NAME},
                     {L"坐标x:", P::IDC_START_X},
                     {L"坐标y:", P::IDC_START_Y},
                     {L"高程h:", P::IDC_START_H},
                     {L"编 码:", P::IDC_START_CODE}},
                    {{L"终  点:", P::IDC_END_NAME},
                     {L"坐标x:", P::IDC_END_X},
                     {L"坐标y:", P::IDC_END_Y},
                     {L"高程h:", P::IDC_END_H},
                     {L"编 码:", P::IDC_END_CODE}}};
    for (int side = 0; side < 2; ++side)
        for (int r = 0; r < 5; ++r) {
            // The end point's column lies 88 units right of the start point's. For side 1, r 2, x
            // is 90 and y is 42; the edit box runs from 117 to 174, inside the width of 178. The
            // last row ends at 82, just above the mileage box at 84.
            const int x = 2 + 88 * side, y = 14 + 14 * r;
            prompt.controls.push_back(
                {WC_STATIC, rows[side][r].caption, IDC_LABEL, x, y + 2, 26, 10, SS_LEFT});
            // The id is a run-time int here, so braces would reject it as a narrowing conversion
            // without the UINT cast.
            prompt.controls.push_back(
                {WC_EDIT, L"", UINT(rows[side][r].id), x + 27, y, 57, 12, kReadOnlyEditStyle});
        }
    prompt.controls.push_back({WC_STATIC, L"里 程:", IDC_LABEL, 2, 86, 26, 10, SS_LEFT});
    prompt.controls.push_back({WC_EDIT, L"", UINT(P::IDC_MILEAGE), 29, 84, 57, 12, kReadOnlyEditStyle});
    prompt.controls.push_back({WC_BUTTON, L"确定", IDOK, 36, 101, 44, 15, BS_DEFPUSHBUTTON});
    prompt.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 98, 101, 44, 15, BS_PUSHBUTTON});
    const platform::DialogTemplate dialogs[] = {settings, prompt};
    platform::DialogResources::Register(dialogs);
}
