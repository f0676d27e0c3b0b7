// Template of the connection settings dialog, in dialog units of the handheld's 240 x 320 screen.
#include "platform/ui/DialogTemplate.h"
#include "receiver/ui/CConnectSetupDlg.h"

namespace {

// Each control row gives class, text, id, x, y, width, height and style. WS_GROUP on the first
// radio button opens the group that the second one joins, so checking one clears the other. The
// connection kind can only be chosen from its list, whereas the baud rate box also accepts typed
// text. Combo box heights include the dropped-down list.
const platform::DialogTemplate kConnectSetupDialogs[] = {
    {IDD_CONNECT_SETUP,
     L"连接设置",
     0,
     0,
     137,
     176,
     WS_POPUP | WS_CAPTION,
     L"System",
     8,
     {
         {WC_BUTTON, L"连接方式", IDC_CONNECT_BY_KIND, 2, 4, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_COMBOBOX, L"", IDC_CONNECT_KIND, 56, 2, 78, 60, CBS_DROPDOWNLIST | WS_VSCROLL},
         {WC_BUTTON, L"输入串口", IDC_CONNECT_TYPED_PORT, 2, 19, 50, 10, BS_AUTORADIOBUTTON},
         {WC_EDIT, L"", IDC_CONNECT_PORT, 56, 17, 30, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_STATIC, L"波特率", IDC_LABEL, 2, 34, 50, 10, SS_LEFT},
         {WC_COMBOBOX, L"", IDC_CONNECT_BAUD, 56, 32, 60, 80, CBS_DROPDOWN | WS_VSCROLL},
         {WC_STATIC, L"电缆连接: R500用9600，R700N用57600，P300和P360用115200", IDC_CONNECT_CABLE_HINT, 2, 47,
          133, 18, SS_LEFT},
         {WC_LISTBOX, L"", IDC_CONNECT_HOSTS, 2, 67, 133, 44, LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
         {PROGRESS_CLASS, L"", IDC_CONNECT_PROGRESS, 2, 114, 133, 8, WS_BORDER},
         {WC_STATIC, L"", IDC_CONNECT_STATUS, 2, 125, 133, 10, SS_LEFT},
         {WC_BUTTON, L"扫描", IDC_CONNECT_SCAN, 20, 138, 44, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"停止", IDC_CONNECT_STOP, 72, 138, 44, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"连接", IDOK, 20, 157, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 157, 44, 16, BS_PUSHBUTTON},
     }},
};

} // namespace

// Call this before the dialog is created, so that its id can be found, and from running code
// rather than another file's static initialiser, which might run before the table is built.
void RegisterConnectSetupDialogs() {
    platform::DialogResources::Register(kConnectSetupDialogs);
}
