// Template of the antenna height tool, in dialog units of the handheld's 240 x 320 screen.
#include "platform/ui/DialogTemplate.h"
#include "receiver/ui/CAntennaHeightDlg.h"

namespace {

// Within a control the figures are left, top, width and height, so 退出 spans 72 to 116 of the 137
// units. The slant button carries WS_GROUP and the pole button follows it directly: the dialog's
// radio exchange starts at IDC_ANT_SLANT and numbers the buttons in this order, 0 for slant and 1
// for pole, so swapping them would swap the two reductions.
const platform::DialogTemplate kAntennaHeightDialogs[] = {
    {IDD_ANTENNA_HEIGHT,
     L"天线高计算工具",
     0,
     0,
     137,
     176,
     WS_POPUP | WS_CAPTION,
     L"System",
     8,
     {
         {WC_STATIC, L"输入(米):", IDC_LABEL, 4, 8, 40, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_ANT_INPUT, 46, 6, 60, 12, platform::kEditStyle},
         {WC_BUTTON, L"斜高", IDC_ANT_SLANT, 46, 24, 30, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"杆高", IDC_ANT_POLE, 80, 24, 30, 10, BS_AUTORADIOBUTTON},
         {WC_STATIC, L"直高(米):", IDC_LABEL, 4, 42, 40, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_ANT_VERTICAL, 46, 40, 60, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"主机类型:", IDC_LABEL, 4, 60, 40, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_ANT_RECEIVER_TYPE, 46, 58, 86, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"天线类型:", IDC_LABEL, 4, 76, 40, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_ANT_ANTENNA_TYPE, 46, 74, 86, 12, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"说明:输入斜高或杆高,计算直高。", IDC_LABEL, 4, 96, 128, 20, SS_LEFT},
         {WC_BUTTON, L"计算", IDC_ANT_CALCULATE, 20, 130, 44, 16, BS_PUSHBUTTON},
         {WC_BUTTON, L"退出", IDCANCEL, 72, 130, 44, 16, BS_PUSHBUTTON},
     }},
};

} // namespace

// Needed before the first CAntennaHeightDlg is opened, since that class hands its base only the
// number IDD_ANTENNA_HEIGHT.
void RegisterAntennaHeightDialogs() {
    platform::DialogResources::Register(kAntennaHeightDialogs);
}
