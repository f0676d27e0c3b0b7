/*
 * Lets the user edit the map's graphic parameters in one maximized dialog. The public fields carry
 * the values in before the dialog runs and out after OK. The check boxes, the point-mode radio
 * pair and the autosave list go through DoDataExchange, while the zoom, the pick radius and the
 * grid code are set by hand in OnInitDialog and read back in OnOK. The grid code packs a switch
 * and two list positions into one number, which ShowGridCombos takes apart and OnOK puts together
 * again.
 */
#include "quarno/shell/CGraphParamDlg.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using D = CGraphParamDlg;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kCheck = BS_AUTOCHECKBOX;
// Sixteen steps of 0.1 starting at 1.5 end at 1.5 + 0.1 × 15 = 3.0.
constexpr int kZoomEntries = 16;
// Eleven entries stand for 0 to 10 pixels, so the list position is the radius itself.
constexpr int kPickRadiusEntries = 11;
constexpr int kAutoSaveEntries = 30;

// clang-format off
const platform::DialogTemplate kGraphParamDialog[] = {
    {D::IDD, L"图形参数设置", 0, 0, 137, 172, WS_POPUP | WS_CAPTION, L"System", 9,
     {
         // The lists wide enough for their longest entries ("1.5倍", "10像素").
         {WC_STATIC, L"缩放倍数", IDC_LABEL, 2, 5, 32, 10, SS_LEFT},
         {WC_COMBOBOX, L"", D::IDC_ZOOM, 34, 3, 33, 100, kDropList},
         {WC_STATIC, L"捕捉范围", IDC_LABEL, 68, 5, 32, 10, SS_LEFT},
         {WC_COMBOBOX, L"", D::IDC_PICK_RADIUS, 100, 3, 37, 100, kDropList},
         {WC_BUTTON, L"捕捉方式", IDC_LABEL, 2, 17, 133, 31, BS_GROUPBOX},
         {WC_BUTTON, L"端点", D::IDC_END_SNAP, 6, 26, 60, 10, kCheck},
         {WC_BUTTON, L"最近点", D::IDC_NEAREST_SNAP, 70, 26, 60, 10, kCheck},
         {WC_BUTTON, L"线中点", D::IDC_MID_SNAP, 6, 37, 60, 10, kCheck},
         {WC_BUTTON, L"线垂足", D::IDC_FOOT_SNAP, 70, 37, 60, 10, kCheck},
         {WC_BUTTON, L"三点定位", D::IDC_THREE_POINT, 4, 49, 42, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"四点定位", D::IDC_FOUR_POINT, 47, 49, 42, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"四点地物", D::IDC_FOUR_POINT_FEATURE, 90, 49, 44, 10, kCheck | WS_GROUP},
         {WC_BUTTON, L"工具栏设置", IDC_LABEL, 2, 60, 133, 31, BS_GROUPBOX},
         {WC_BUTTON, L"图形操作", D::IDC_BAR_OPERATION, 6, 69, 60, 10, kCheck},
         {WC_BUTTON, L"图形绘制", D::IDC_BAR_DRAW, 70, 69, 60, 10, kCheck},
         {WC_BUTTON, L"图形编辑", D::IDC_BAR_EDIT, 6, 80, 60, 10, kCheck},
         {WC_BUTTON, L"GPS相关", D::IDC_BAR_GPS, 70, 80, 60, 10, kCheck},
         {WC_BUTTON, L"分幅", D::IDC_GRID, 6, 94, 28, 10, kCheck},
         {WC_COMBOBOX, L"", D::IDC_GRID_STEP, 36, 92, 48, 100, kDropList},
         {WC_COMBOBOX, L"", D::IDC_GRID_SPACING, 86, 92, 48, 60, kDropList},
         {WC_BUTTON, L"显示比例尺", D::IDC_SCALE_BAR, 6, 106, 62, 10, kCheck},
         {WC_BUTTON, L"GPS信息栏", D::IDC_INFO_BAR, 70, 106, 62, 10, kCheck},
         {WC_BUTTON, L"角点坐标", D::IDC_CORNER, 6, 117, 62, 10, kCheck},
         {WC_BUTTON, L"跟踪显示", D::IDC_TRACK, 70, 117, 62, 10, kCheck},
         {WC_BUTTON, L"检查电量", D::IDC_CHECK_POWER, 6, 128, 62, 10, kCheck},
         {WC_STATIC, L"定时保存间隔:", IDC_LABEL, 6, 142, 58, 10, SS_LEFT},
         {WC_COMBOBOX, L"", D::IDC_AUTOSAVE, 66, 140, 36, 100, kDropList},
         {WC_STATIC, L"分钟", IDC_LABEL, 106, 142, 20, 10, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 28, 156, 38, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 156, 38, 14, BS_PUSHBUTTON},
     }},
};
// clang-format on

// The map scale of each grid step (its grid spacing 50, 100, 250, 500 and 1000 m), and the two spacing
// variants (the second shrinks the spacing to 0.8 times).
const wchar_t *const kGridSteps[] = {L"1:500", L"1:1000", L"1:2500", L"1:5000", L"1:10000"};
const wchar_t *const kGridSpacings[] = {L"5×5", L"5×4"};

} // namespace

void RegisterGraphParamDialog() {
    platform::DialogResources::Register(kGraphParamDialog);
}

BEGIN_MESSAGE_MAP(CGraphParamDlg, CDialog)
ON_BN_CLICKED(CGraphParamDlg::IDC_GRID, OnGridClicked)
END_MESSAGE_MAP()

void CGraphParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_ZOOM, m_zoom);
    DDX_Control(dx, IDC_PICK_RADIUS, m_pickRadius);
    DDX_Control(dx, IDC_GRID_STEP, m_gridStep);
    DDX_Control(dx, IDC_GRID_SPACING, m_gridSpacing);
    DDX_Control(dx, IDC_AUTOSAVE, m_autoSave);
    DDX_Check(dx, IDC_END_SNAP, m_bEndSnap);
    DDX_Check(dx, IDC_NEAREST_SNAP, m_bNearestSnap);
    DDX_Check(dx, IDC_MID_SNAP, m_bMidSnap);
    DDX_Check(dx, IDC_FOOT_SNAP, m_bFootSnap);
    // The exchange starts at the button that carries WS_GROUP and counts the radio buttons from
    // there: 0 for the first, 1 for the second. The WS_GROUP on the check box that follows them in
    // the template ends the group.
    DDX_Radio(dx, IDC_THREE_POINT, m_nPointMode);
    DDX_Check(dx, IDC_BAR_OPERATION, m_bBarOperation);
    DDX_Check(dx, IDC_BAR_DRAW, m_bBarDraw);
    DDX_Check(dx, IDC_BAR_EDIT, m_bBarEdit);
    DDX_Check(dx, IDC_BAR_GPS, m_bBarGps);
    DDX_Check(dx, IDC_SCALE_BAR, m_bScaleBar);
    DDX_Check(dx, IDC_INFO_BAR, m_bInfoBar);
    DDX_Check(dx, IDC_CORNER, m_bCorner);
    DDX_Check(dx, IDC_TRACK, m_bTrack);
    DDX_Check(dx, IDC_CHECK_POWER, m_bCheckPower);
    DDX_CBIndex(dx, IDC_AUTOSAVE, m_nAutoSaveIndex);
}

BOOL CGraphParamDlg::OnInitDialog() {
    // The lists first, so that the exchange of the base initialisation finds its entries.
    CWnd *autoSave = GetDlgItem(IDC_AUTOSAVE);
    // m_autoSave is bound only by the exchange inside the base initialisation, so the list is
    // reached through its window here. Entry i lands at position i - 1, so index 4 means 5
    // minutes.
    if (auto *combo = static_cast<CComboBox *>(autoSave)) {
        for (int i = 1; i <= kAutoSaveEntries; ++i) {
            CString text;
            text.Format(L"%2d", i);
            combo->AddString(text);
        }
    }
    CDialog::OnInitDialog();
    for (int i = 0; i < kZoomEntries; ++i) {
        CString text;
        text.Format(L"%.1f倍", 1.5 + 0.1 * i);
        m_zoom.AddString(text);
    }
    for (int i = 0; i < kPickRadiusEntries; ++i) {
        CString text;
        text.Format(L"%d像素", i);
        m_pickRadius.AddString(text);
    }
    for (const wchar_t *s : kGridSteps)
        m_gridStep.AddString(s);
    for (const wchar_t *s : kGridSpacings)
        m_gridSpacing.AddString(s);
    // The positions are set only now because a selection needs its entry to be in the list
    // already.
    m_pickRadius.SetCurSel(m_nPickRadius);
    m_zoom.SetCurSel(m_nZoomIndex);
    // Codes from 100 up mean that the grid is on. The box is set by hand because it is one digit
    // of the code and has no field of its own.
    const bool grid = m_nGridMode >= 100;
    CheckDlgButton(IDC_GRID, grid ? BST_CHECKED : BST_UNCHECKED);
    ShowGridCombos(grid);
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CGraphParamDlg::ShowGridCombos(bool show) {
    m_gridStep.ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_gridSpacing.ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (!show)
        return;
    // For code 121 the step is (121 - 100) / 10 = 2, which selects 1:2500, and the rest, 121 - 100
    // - 20 = 1, selects 5×4.
    const int step = (m_nGridMode - 100) / 10;
    m_gridStep.SetCurSel(step);
    m_gridSpacing.SetCurSel(m_nGridMode - 100 - 10 * step);
}

// The check box has already changed its own state when the click arrives, so the state read here
// is the new one.
void CGraphParamDlg::OnGridClicked() {
    ShowGridCombos(IsDlgButtonChecked(IDC_GRID) == BST_CHECKED);
}

// A failed exchange leaves the dialog open. EndDialog is called directly because the base OnOK
// would only run the same exchange again.
void CGraphParamDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    m_nPickRadius = m_pickRadius.GetCurSel();
    m_nZoomIndex = m_zoom.GetCurSel();
    // The reverse of ShowGridCombos: spacing 1, step 2 and a ticked box give 1 + 20 + 100 = 121.
    // The step has only the tens digit, so an eleventh grid step would run into the digit of the
    // grid switch.
    m_nGridMode = m_gridSpacing.GetCurSel() + 10 * m_gridStep.GetCurSel() +
                  100 * (IsDlgButtonChecked(IDC_GRID) == BST_CHECKED ? 1 : 0);
    EndDialog(IDOK);
}
