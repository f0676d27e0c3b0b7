/*
 * Lets the user choose between two parameter sources, and leaves the choice in m_nChoice for the
 * caller to read once the dialog is confirmed. The constructor and the registered template share
 * one dialog id, which ties the class to its layout.
 */
#include "korvel/frame/CParamSourceDlg.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace korvel {

CParamSourceDlg::CParamSourceDlg(CWnd *parent) : CDialog(IDD_PARAM_SOURCE, parent) {}

void CParamSourceDlg::DoDataExchange(CDataExchange *dx) {
    // The value is the button's position in its group, counted from the one with WS_GROUP: the
    // .cot button gives 0, the project button 1. Reordering the template's radio buttons would
    // change what a choice means.
    DDX_Radio(dx, IDC_PARAM_SOURCE_COT, m_nChoice);
}

} // namespace korvel

void RegisterParamSourceDialog() {
    const platform::DialogTemplate dialogs[] = {
        {IDD_PARAM_SOURCE,
         L"数据后处理--参数选择",
         0,
         0,
         150,
         74,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_BUTTON, L"选择后处理的文件类型", IDC_LABEL, 4, 4, 142, 42, BS_GROUPBOX},
             {WC_BUTTON, L"使用控制点文件(*.cot)", IDC_PARAM_SOURCE_COT, 12, 16, 128, 10,
              BS_AUTORADIOBUTTON | WS_GROUP},
             {WC_BUTTON, L"使用当前工程中的参数", IDC_PARAM_SOURCE_PROJECT, 12, 30, 128, 10,
              BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"确定", IDOK, 30, 54, 40, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 54, 40, 14, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
