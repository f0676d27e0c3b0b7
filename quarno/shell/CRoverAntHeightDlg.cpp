/*
 * Lays out and runs the small form where the rover's antenna height, its kind and the
 * ground-height option are entered. The caller fills the public members before showing it and
 * reads them back after OK. The three antenna constants have no control here; they only serve the
 * height check.
 */
#include "quarno/shell/CRoverAntHeightDlg.h"

#include "common/ui/DialogPlacement.h"
#include "common/ui/StoredValueEntry.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using AntD = CRoverAntHeightDlg;

// clang-format off
const platform::DialogTemplate kRoverAntHeightDialog[] = {
    {AntD::IDD, L"输入移动站天线高", 0, 0, 136, 112, WS_POPUP | WS_CAPTION, L"System", 9,
     {
         {WC_STATIC, L"天线高:", IDC_LABEL, 4, 7, 32, 10, SS_LEFT},
         {WC_EDIT, L"", AntD::IDC_HEIGHT, 38, 5, 50, 12, platform::kEditStyle},
         {WC_STATIC, L"米", IDC_LABEL, 92, 7, 12, 10, SS_LEFT},
         {WC_BUTTON, L"直高", AntD::IDC_VERTICAL, 4, 22, 36, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"斜高", AntD::IDC_SLANT, 48, 22, 36, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"杆高", AntD::IDC_POLE, 92, 22, 36, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"直接显示实际高程", AntD::IDC_SHOW_GROUND, 4, 36, 100, 10, BS_AUTOCHECKBOX | WS_GROUP},
         {WC_STATIC, L"直高: 天线相位中心到地面测量点的距离.\r\n斜高: 地面测量点到橡胶圈中部的距离.\r\n杆高: 对中杆、碳纤杆等的长度",
          IDC_LABEL, 4, 50, 128, 36, SS_LEFT},
         {WC_BUTTON, L"确定", IDOK, 18, 92, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 74, 92, 44, 14, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

void RegisterRoverAntHeightDialog() {
    platform::DialogResources::Register(kRoverAntHeightDialog);
}

BOOL CRoverAntHeightDlg::OnInitDialog() {
    // The base call fills the controls from the members through DoDataExchange, so values set
    // later would not show.
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CRoverAntHeightDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_HEIGHT, m_dHeight);
    // The value is the button's position in the group that WS_GROUP opens at IDC_VERTICAL:
    // choosing 斜高, the second, gives 1. Reordering the template's buttons would change the kinds.
    // It is exchanged before the height check, which needs the kind just chosen.
    DDX_Radio(dx, IDC_VERTICAL, m_nType);
    // As the job's ".ini" reads the height and the vertical height of its kind back at the next start
    // (beyond, they would be read as missing).
    DDV_AntennaHeightOfKind(dx, IDC_HEIGHT, m_dHeight, m_nType, m_dPhaseOffset, m_dPoleOffset, m_dRadius);
    DDX_Check(dx, IDC_SHOW_GROUND, m_bShowGround);
}
