// Templates of the post-processing choices, in dialog units of the handheld's 240 x 320 screen.
#include "geodesy/ui/CPostProcDlgs.h"
#include "platform/ui/DialogTemplate.h"

namespace {

namespace post_proc_dialogs {

// Shared by the three dialogs here. The style has no WS_SYSMENU, so the caption offers no close
// box and the two buttons are the visible way out.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION;
// WS_GROUP starts a radio group, which runs until the next control with that style. It therefore
// belongs on the first radio button alone, and the control after the last one carries it again to
// end the group: the explanation text in the mode dialog, the OK button in the parameter dialogs.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

using M = CPostProcModeDlg;
using S = CParamSourceDlg;

// clang-format off
const platform::DialogTemplate kPostProcDialogs[] = {
    {M::IDD, L"数据后处理模式", 0, 0, 131, 172, kDialog, L"System", 9,
     {
         {WC_BUTTON, L"模式选择", IDC_LABEL, 2, 2, 127, 56, BS_GROUPBOX},
         {WC_BUTTON, L"成果文件格式转换输出", M::IDC_CONVERT, 8, 13, 115, 12, kFirstRadio},
         {WC_BUTTON, L"生成成果文件(RTK->dat)", M::IDC_TO_PLANE, 8, 27, 115, 12, kRadio},
         {WC_BUTTON, L"生成原始文件(dat->RTK)", M::IDC_TO_RAW, 8, 41, 115, 12, kRadio},
         {WC_STATIC,
          L"生成成果文件,就是将经纬度数据文件*.RTK转换为用户需要的平面坐标成果文件*.dat。\r\n\r\n"
          L"生成原始文件,就是从成果文件反推出经纬度坐标文件*.RTK ,一般在需要上交经纬度成果时使用。",
          IDC_LABEL, 4, 62, 123, 80, SS_LEFT | WS_GROUP},
         {WC_BUTTON, L"确定", IDOK, 14, 150, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 150, 44, 14, BS_PUSHBUTTON},
     }},
    {S::IDD, L"参数选择", 0, 0, 131, 100, kDialog, L"System", 9,
     {
         {WC_BUTTON, L"使用参数方式", IDC_LABEL, 2, 2, 127, 44, BS_GROUPBOX},
         {WC_BUTTON, L"使用控制点文件(*.cot)", S::IDC_CONTROL_FILE, 8, 13, 115, 12, kFirstRadio},
         {WC_BUTTON, L"使用当前工程中的参数", S::IDC_PROJECT, 8, 29, 115, 12, kRadio},
         {WC_BUTTON, L"确定", IDOK, 14, 60, 44, 14, BS_DEFPUSHBUTTON | WS_GROUP},
         {WC_BUTTON, L"退出", IDCANCEL, 72, 60, 44, 14, BS_PUSHBUTTON},
     }},
};
// A wider form of the parameter choice under its own dialog id. Its radio buttons keep the control
// ids of the narrow form, so code that reads them by id works with either template.
const platform::DialogTemplate kKorvelPostProcDialogs[] = {
    {S::IDD_KORVEL, L"数据后处理--参数选择", 0, 0, 200, 110, kDialog, L"System", 9,
     {
         {WC_BUTTON, L"选择后处理的文件类型", IDC_LABEL, 4, 4, 192, 50, BS_GROUPBOX},
         {WC_BUTTON, L"使用控制点文件(*.cot)", S::IDC_CONTROL_FILE, 12, 17, 170, 12, kFirstRadio},
         {WC_BUTTON, L"使用当前工程中的参数", S::IDC_PROJECT, 12, 35, 170, 12, kRadio},
         {WC_BUTTON, L"确定", IDOK, 40, 76, 50, 16, BS_DEFPUSHBUTTON | WS_GROUP},
         {WC_BUTTON, L"取消", IDCANCEL, 110, 76, 50, 16, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace post_proc_dialogs

} // namespace

// Registers the mode choice and the narrow parameter choice. Call it before either dialog is
// opened.
void RegisterPostProcDialogs() {
    platform::DialogResources::Register(post_proc_dialogs::kPostProcDialogs);
}

// Registers the wide parameter choice alone; the mode choice is in the other table.
void RegisterKorvelPostProcDialogs() {
    platform::DialogResources::Register(post_proc_dialogs::kKorvelPostProcDialogs);
}
