#include "korvel/stakeout/CTowerCalcDlg.h"

#include "common/SettingsRanges.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/record/RecordEntry.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

#include <iterator>

namespace {

namespace tower_calc_dlg {

// A length below this is none.
constexpr double kShortestLength = 0.000001;

const struct {
    const wchar_t *title;
    int width;
} kColumns[] = {{L"桩基", 110}, {L"坐标x", 100}, {L"坐标y", 100}, {L"坐标h", 100}, {L"编码", 100}};

CString Fixed3(double value) {
    return FormatString(L"%.3f", value);
}

} // namespace tower_calc_dlg

} // namespace

BEGIN_MESSAGE_MAP(CTowerCalcDlg, CDialog)
ON_BN_CLICKED(IDC_COMPUTE, OnCompute)
END_MESSAGE_MAP()

CTowerCalcDlg::CTowerCalcDlg(CWnd *parent) : CDialog(IDD, parent) {}

void CTowerCalcDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_POINTS, m_list);
    DDX_Text(dx, IDC_CENTRE_NAME, m_strName);
    DDX_Text(dx, IDC_CENTRE_X, m_strX);
    DDX_Text(dx, IDC_CENTRE_Y, m_strY);
    DDX_Text(dx, IDC_CENTRE_H, m_strH);
    DDX_Text(dx, IDC_CENTRE_CODE, m_strCode);
    DDX_Text(dx, IDC_LENGTH, m_dLength);
    // The tower file keeps the length; its reader takes no number beyond any map.
    DDV_MinMaxDouble(dx, m_dLength, kGridRange.low, kGridRange.high);
}

BOOL CTowerCalcDlg::OnInitDialog() {
    const CCoordPoint &c = m_tower.centre.point;
    m_strName = c.name;
    m_strCode = c.code;
    m_strX = tower_calc_dlg::Fixed3(c.x);
    m_strY = tower_calc_dlg::Fixed3(c.y);
    m_strH = tower_calc_dlg::Fixed3(c.h);
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    for (int i = 0; i < int(std::size(tower_calc_dlg::kColumns)); ++i)
        m_list.InsertColumn(i, tower_calc_dlg::kColumns[i].title, LVCFMT_CENTER,
                            tower_calc_dlg::kColumns[i].width);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_bComputed = 0;
    if (CWnd *length = GetDlgItem(IDC_LENGTH))
        length->SetFocus();
    return FALSE; // the focus is on the length
}

void CTowerCalcDlg::OnCompute() {
    Compute();
}

bool CTowerCalcDlg::Compute() {
    if (!UpdateData(TRUE))
        return false; // a length that is no number: the data exchange has said so
    if (m_dLength < tower_calc_dlg::kShortestLength) {
        AfxMessageBox(L"长度必须大于0，请重新输入计算长度!", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The tower file keeps the length and the direction, from which its reader computes the foundation
    // points again: a longer tower would come back with its points moved.
    if (m_dLength > stakefiles::kLongestTowerLength) {
        AfxMessageBox(FormatString(L"长度不能大于%g米，请重新输入计算长度!", stakefiles::kLongestTowerLength),
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    // The tower joins the tower file: its foundation points must lie on a map, and its line must be one the
    // file keeps whole. A refused length keeps the last computation.
    CTowerRecord tower = m_tower;
    tower.dLength = m_dLength;
    towergeo::ComputeFoundationPoints(tower, m_bEightMode != 0);
    const int count = towergeo::FoundationPointCount(m_bEightMode != 0);
    for (int i = 0; i < count; ++i) {
        const CCoordPoint &p = tower.points[std::size_t(i)];
        if (!AcceptComputedPlace(*this, IDC_LENGTH, p.x, p.y, p.h))
            return false;
    }
    if (!AcceptLineLength(*this, stakefiles::LibraryLineExcess(tower), {{IDC_CENTRE_NAME, &m_strName}}))
        return false;
    m_tower = tower;
    m_list.DeleteAllItems();
    for (int i = 0; i < count; ++i) {
        const CCoordPoint &p = m_tower.points[std::size_t(i)];
        m_list.InsertItem(i, p.name);
        m_list.SetItemText(i, 1, tower_calc_dlg::Fixed3(p.x));
        m_list.SetItemText(i, 2, tower_calc_dlg::Fixed3(p.y));
        m_list.SetItemText(i, 3, tower_calc_dlg::Fixed3(p.h));
        m_list.SetItemText(i, 4, p.code);
    }
    UpdateData(FALSE);
    m_bComputed = 1;
    return true;
}

void CTowerCalcDlg::OnOK() {
    // The tower taken is the one of the length shown: a length typed after the last 计算 is computed now,
    // and one that 计算 refuses keeps the dialog open, instead of the earlier length's tower being taken.
    if (m_bComputed) {
        if (!UpdateData(TRUE) || (m_dLength != m_tower.dLength && !Compute()))
            return;
        EndDialog(IDOK);
        return;
    }
    if (platform::ShowMessageBox(L"还没有计算塔基，确定退出吗?", L"提示", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    EndDialog(IDOK);
}

void RegisterTowerCalcDialogs() {
    using T = TowerCalcDlgIds;
    platform::DialogTemplate dialog{
        T::IDD, L"桩基计算", 0, 0, 184, 123, WS_POPUP | WS_CAPTION | WS_SYSMENU, L"System", 8, {}};
    // Two columns of label and text: centre name and length, x and y, h and code.
    const struct {
        const wchar_t *label;
        int id;
        DWORD style;
    } fields[3][2] = {{{L"中桩:", T::IDC_CENTRE_NAME, platform::kReadOnlyEditStyle},
                       {L"长度:", T::IDC_LENGTH, platform::kEditStyle}},
                      {{L"坐标x:", T::IDC_CENTRE_X, platform::kReadOnlyEditStyle},
                       {L"坐标y:", T::IDC_CENTRE_Y, platform::kReadOnlyEditStyle}},
                      {{L"坐标h:", T::IDC_CENTRE_H, platform::kReadOnlyEditStyle},
                       {L"编码:", T::IDC_CENTRE_CODE, platform::kReadOnlyEditStyle}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            const int x = 2 + 91 * c, y = 2 + 14 * r;
            dialog.controls.push_back({WC_STATIC, fields[r][c].label, IDC_LABEL, x, y + 2, 26, 10, SS_LEFT});
            dialog.controls.push_back(
                {WC_EDIT, L"", UINT(fields[r][c].id), x + 27, y, 62, 12, fields[r][c].style});
        }
    dialog.controls.push_back(
        {WC_LISTVIEW, L"", UINT(T::IDC_POINTS), 1, 45, 182, 56, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER});
    dialog.controls.push_back({WC_BUTTON, L"计算", UINT(T::IDC_COMPUTE), 14, 105, 44, 15, BS_PUSHBUTTON});
    dialog.controls.push_back({WC_BUTTON, L"确定", IDOK, 70, 105, 44, 15, BS_DEFPUSHBUTTON});
    dialog.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 126, 105, 44, 15, BS_PUSHBUTTON});
    const platform::DialogTemplate dialogs[] = {dialog};
    platform::DialogResources::Register(dialogs);
}
