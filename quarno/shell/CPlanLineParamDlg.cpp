#include "quarno/shell/CPlanLineParamDlg.h"

#include "geodesy/GeodesyConstants.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

#include <cmath>

namespace {

// clang-format off
const platform::DialogTemplate kPlanLineParamDialog[] = {
    {CPlanLineParamDlg::IDD, L"计划线参数", 0, 0, 120, 66, WS_POPUP | WS_CAPTION | DS_CENTER, L"System", 9,
     {
         {WC_STATIC, L"方向角(-90,90]:", IDC_LABEL, 4, 6, 58, 10, SS_LEFT},
         {WC_EDIT, L"", CPlanLineParamDlg::IDC_ANGLE, 64, 4, 52, 12, platform::kEditStyle},
         {WC_STATIC, L"间距:", IDC_LABEL, 4, 21, 58, 10, SS_LEFT},
         {WC_EDIT, L"", CPlanLineParamDlg::IDC_SPACING, 64, 19, 52, 12, platform::kEditStyle},
         {WC_STATIC, L"偏移:", IDC_LABEL, 4, 36, 58, 10, SS_LEFT},
         {WC_EDIT, L"", CPlanLineParamDlg::IDC_OFFSET, 64, 34, 52, 12, platform::kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 30, 50, 38, 13, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 78, 50, 38, 13, BS_PUSHBUTTON},
     }},
};
// clang-format on

// How far, in degrees, the direction shown may lie from the one the lines take: a nanodegree moves a
// line's end a few micrometres over a kilometre.
constexpr double kShownDirectionTolerance = 1e-9;
constexpr int kLeastDirectionDecimals = 2;
constexpr int kMostDirectionDecimals = 10;

// The direction with two decimals, or with as many more as it needs to read back as the direction the
// lines take: confirming the dialog unchanged must not turn them by the decimals it did not show.
CString DirectionText(double degrees) {
    for (int decimals = kLeastDirectionDecimals; decimals < kMostDirectionDecimals; ++decimals) {
        const CString text = platform::FixedText(degrees, decimals);
        double shown = 0.0;
        if (platform::ParseDouble(std::wstring_view(text.GetString(), size_t(text.GetLength())), shown) &&
            std::fabs(shown - degrees) <= kShownDirectionTolerance)
            return text;
    }
    return platform::FixedText(degrees, kMostDirectionDecimals);
}

} // namespace

void RegisterPlanLineParamDialog() {
    platform::DialogResources::Register(kPlanLineParamDialog);
}

double FoldLineDirection(double v) {
    if (std::fabs(v) >= 360)
        v -= 360 * std::trunc(v / 360);
    if (v < 0)
        v += 360;
    if (v > 270)
        v -= 360;
    if (v > 90)
        v -= 180;
    return v;
}

BOOL CPlanLineParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Shown in the dialog's own range (-90, 90]: the lines of 90 degrees are kept as -90, which the dialog
    // would only fold back to 90 at the next OK.
    SetDlgItemText(IDC_ANGLE, DirectionText(FoldLineDirection(m_dAngle * geodesy::kRadToDeg)));
    return TRUE;
}

void CPlanLineParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_SPACING, m_dSpacing);
    DDX_Text(dx, IDC_OFFSET, m_dOffset);
}

void CPlanLineParamDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    CString text;
    GetDlgItemText(IDC_ANGLE, text);
    double v = 0.0;
    if (!platform::ParseDouble(std::wstring_view(text.GetString(), size_t(text.GetLength())), v) ||
        !std::isfinite(v)) {
        platform::ShowMessageBox(L"方向角不是数字,请重新输入!", L"提示", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!(m_dSpacing > 0.0)) {
        platform::ShowMessageBox(L"间距必须大于0,请重新输入!", L"提示", MB_OK | MB_ICONWARNING);
        return;
    }
    if (v > -90 && v <= 90) {
        m_dAngle = v * geodesy::kDegToRad;
        EndDialog(IDOK);
        return;
    }
    SetDlgItemText(IDC_ANGLE, DirectionText(FoldLineDirection(v)));
    UpdateData(FALSE);
}
