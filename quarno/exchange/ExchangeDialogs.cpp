// Templates of the exchange commands' dialogs, in dialog units of the handheld's 240 x 320 screen.
#include "platform/ui/DialogTemplate.h"
#include "quarno/exchange/CFormatConvertDlg.h"

namespace {

using platform::kEditStyle;
using F = CFormatConvertDlg;

// Without WS_SYSMENU the caption has no close box, so the template supplies its own IDCANCEL
// button.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION;
// CBS_DROPDOWNLIST allows no typed text, so a choice is always a list entry and has an index.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

// clang-format off
const platform::DialogTemplate kExchangeDialogs[] = {
    {F::IDD, L"文件格式转换输出", 0, 0, 131, 150, kDialog, L"System", 9,
     {
         {WC_BUTTON, L"源 文 件:", F::IDC_BROWSE_SOURCE, 4, 6, 44, 14, BS_PUSHBUTTON},
         {WC_EDIT, L"", F::IDC_SOURCE, 4, 22, 123, 12, kEditStyle},
         {WC_BUTTON, L"目标文件:", F::IDC_BROWSE_TARGET, 4, 40, 44, 14, BS_PUSHBUTTON},
         {WC_EDIT, L"", F::IDC_TARGET, 4, 56, 123, 12, kEditStyle},
         {WC_STATIC, L"数据格式:", IDC_LABEL, 4, 76, 40, 10, SS_LEFT},
         {WC_COMBOBOX, L"", F::IDC_FORMAT, 46, 74, 81, 80, kList},
         {WC_BUTTON, L"转换", F::IDC_CONVERT, 14, 110, 44, 16, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"退出", IDCANCEL, 72, 110, 44, 16, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

// Must run before the first CFormatConvertDlg opens: its constructor passes only the IDD, and the
// layout is found by that number.
void RegisterExchangeDialogs() {
    platform::DialogResources::Register(kExchangeDialogs);
}
