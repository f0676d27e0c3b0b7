/*
 * Links five check boxes to five int members and builds the small dialog that shows them; the
 * control ids tie the two halves together.
 */
#include "korvel/coordsys/CPointFilterDlg.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

CPointFilterDlg::CPointFilterDlg(CWnd *parent) : CDialog(IDD_POINT_FILTER, parent) {}

// One routine serves both directions, members to boxes and boxes to members, as the exchange
// object decides.
void CPointFilterDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_FILTER_TERRAIN, m_bTerrain);
    DDX_Check(dx, IDC_FILTER_INPUT, m_bInput);
    DDX_Check(dx, IDC_FILTER_VALID, m_bValid);
    DDX_Check(dx, IDC_FILTER_SIDE_STAKE, m_bSideStake);
    DDX_Check(dx, IDC_FILTER_REFERENCE, m_bReference);
}

// A further point kind needs a box here and an exchange line above with the same id. Boxes are 11
// units apart, the last at 56; another at 67 would cross the group box's lower edge at 68, so the
// frame, button and dialog must grow too.
void RegisterPointFilterDialog() {
    const platform::DialogTemplate dialogs[] = {
        {IDD_POINT_FILTER,
         L"过滤设置",
         0,
         0,
         110,
         90,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_BUTTON, L"", IDC_LABEL, 4, 2, 102, 66, BS_GROUPBOX},
             {WC_BUTTON, L"地形点", IDC_FILTER_TERRAIN, 10, 12, 60, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"输入点", IDC_FILTER_INPUT, 10, 23, 60, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"有效点", IDC_FILTER_VALID, 10, 34, 60, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"边桩点", IDC_FILTER_SIDE_STAKE, 10, 45, 60, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"参考点", IDC_FILTER_REFERENCE, 10, 56, 60, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"确定", IDOK, 33, 72, 44, 15, BS_DEFPUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
