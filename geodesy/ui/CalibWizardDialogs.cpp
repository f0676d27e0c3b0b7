// Templates of the calibration wizard, in dialog units of the handheld's 240 x 320 screen.
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "platform/ui/DialogTemplate.h"

namespace {

namespace calib_wizard_dialogs {

using platform::kEditStyle;

// The variants add nothing to this style, so all the wizard's dialogs are placed at 0, 0.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION;
// WS_GROUP starts a radio group that runs up to the next control with WS_GROUP. Checking one
// automatic radio button clears the others of that group only, so the first button of a set needs
// this style and the rest must use kRadio.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

using M = CCalibModeDlg;
using S = CCalibStepDlg;
using P = CCalibPromptDlg;

// Holds what differs between the steps; Step supplies the rest. The rows are filled by position
// and the three ids at the end have the same type, so swapping two of them compiles without an
// error.
struct StepLayout {
    UINT id;
    const wchar_t *caption;
    const wchar_t *first; // the first static text
    const wchar_t *hint;
    UINT calibrate;
    UINT next; // 0: the last step has none
    // The id of the first antenna radio button, the one that starts the group.
    UINT antennaGroup;
};

// Builds one step's template from its row. The input controls have the same ids in each step,
// while the calibrate button, the next button and the first radio button take theirs from the row.
platform::DialogTemplate Step(const StepLayout &s) {
    platform::DialogTemplate t{s.id, s.caption, 0, 0, 131, 172, kDialog, L"System", 9, {}};
    // The edit rows are 15 units apart, at y 30, 45, 60 and 75, each label 2 units lower to line
    // up with the text. The hint ends at 150, above the buttons at 154. The calibrate button's
    // WS_GROUP closes the radio group.
    t.controls = {
        {WC_STATIC, s.first, IDC_LABEL, 4, 4, 123, 10,
         SS_LEFT}, // the whole width: the pick buttons lie below
        {WC_BUTTON, L"", S::IDC_PICK_LIBRARY, 66, 14, 28, 14, BS_PUSHBUTTON},
        {WC_BUTTON, L"", S::IDC_PICK_MAP, 98, 14, 28, 14, BS_PUSHBUTTON},
        {WC_STATIC, L"坐标X:", IDC_LABEL, 4, 32, 30, 10, SS_LEFT},
        {WC_EDIT, L"", S::IDC_X, 36, 30, 90, 12, kEditStyle},
        {WC_STATIC, L"坐标Y:", IDC_LABEL, 4, 47, 30, 10, SS_LEFT},
        {WC_EDIT, L"", S::IDC_Y, 36, 45, 90, 12, kEditStyle},
        {WC_STATIC, L"高 程:", IDC_LABEL, 4, 62, 30, 10, SS_LEFT},
        {WC_EDIT, L"", S::IDC_HEIGHT, 36, 60, 90, 12, kEditStyle},
        {WC_STATIC, L"天线高:", IDC_LABEL, 4, 77, 30, 10, SS_LEFT},
        {WC_EDIT, L"", S::IDC_ANTENNA, 36, 75, 90, 12, kEditStyle},
        {WC_BUTTON, L"直高", s.antennaGroup, 6, 91, 36, 10, kFirstRadio},
        {WC_BUTTON, L"斜高", S::IDC_SLANT, 46, 91, 36, 10, kRadio},
        {WC_BUTTON, L"杆高", S::IDC_POLE, 86, 91, 36, 10, kRadio},
        {WC_STATIC, s.hint, IDC_LABEL, 4, 104, 123, 46, SS_LEFT},
        {WC_BUTTON, L"校正", s.calibrate, 14, 154, 44, 14, BS_PUSHBUTTON | WS_GROUP},
    };
    // The button is appended last, so a step without it keeps the same layout and only leaves the
    // place at x 72 empty.
    if (s.next)
        t.controls.push_back({WC_BUTTON, L"下一步", s.next, 72, 154, 44, 14, BS_PUSHBUTTON});
    return t;
}

// The first line has a height of 10 units, one row of text, so a longer prompt would be cut off.
constexpr const wchar_t *kBaseFirst = L"请输入基准站的已知坐标:";
constexpr const wchar_t *kRoverFirst = L"请输入当前移动站的坐标:";
constexpr const wchar_t *kUnknownFirst = L"请输入当前移动站的已知坐标:";

// Steps 1 to 3 for a base on a known point, then 1 to 3 for an unknown point. The third row of
// each set has 0 for the next button, so Step gives it the calibrate button alone.
const StepLayout kSteps[] = {
    {CBaseKnownStep1Dlg::IDD, L"基准站架设在已知点(向导1)", kBaseFirst,
     L"使用单点校正,请选择校正\r\n使用多点校正,请选择下一步\r\n", S::IDC_KNOWN_1_CALIBRATE,
     S::IDC_KNOWN_1_NEXT, S::IDC_VERTICAL},
    {CBaseKnownStep2Dlg::IDD, L"基准站架设在已知点(向导2)", kRoverFirst,
     L"使用两点校正,请先在当前移动站对中整平后选择校正\r\n使用三点校正,"
     L"请确定已经在上一个移动站完成两点校正后,"
     L"选择下一步",
     S::IDC_KNOWN_2_CALIBRATE, S::IDC_KNOWN_2_NEXT, S::IDC_VERTICAL},
    {CBaseKnownStep3Dlg::IDD, L"基准站架设在已知点(向导3)", kRoverFirst,
     L"使用三点校正,请先在当前移动站对中整平后选择校正", S::IDC_KNOWN_3_CALIBRATE, 0, S::IDC_VERTICAL},
    {CBaseUnknownStep1Dlg::IDD, L"基准站架设在未知点(向导1)", kUnknownFirst,
     L"使用单点校正,请先在当前移动站对中整平后选择校正\r\n使用两点校正,"
     L"请确定已经在上一个移动站完成单点校正后,"
     L"选择下一步\r\n",
     S::IDC_UNKNOWN_1_CALIBRATE, S::IDC_UNKNOWN_1_NEXT, S::IDC_VERTICAL_UNKNOWN_1},
    {CBaseUnknownStep2Dlg::IDD, L"基准站架设在未知点(向导2)", kUnknownFirst,
     L"使用两点校正,请先在当前移动站对中整平后选择校正\r\n使用三点校正,"
     L"请确定已经在上一个移动站完成两点校正后,"
     L"选择下一步\r\n",
     S::IDC_UNKNOWN_2_CALIBRATE, S::IDC_UNKNOWN_2_NEXT, S::IDC_VERTICAL},
    {CBaseUnknownStep3Dlg::IDD, L"基准站架设在未知点(向导3)", kUnknownFirst,
     L"使用三点校正,请先在当前移动站对中整平后选择校正", S::IDC_UNKNOWN_3_CALIBRATE, 0, S::IDC_VERTICAL},
};

// Gives eight templates: the mode choice, the six steps and the prompt.
std::vector<platform::DialogTemplate> CalibWizardDialogs() {
    std::vector<platform::DialogTemplate> dialogs;
    // The explanation below the two radio buttons has WS_GROUP so that their group ends before it.
    dialogs.push_back({M::IDD,
                       L"校正模式选择",
                       0,
                       0,
                       131,
                       130,
                       kDialog,
                       L"System",
                       9,
                       {
                           {WC_BUTTON, L"校正模式", IDC_LABEL, 2, 2, 127, 40, BS_GROUPBOX},
                           {WC_BUTTON, L"基准站架设在已知点", M::IDC_KNOWN, 8, 13, 110, 12, kFirstRadio},
                           {WC_BUTTON, L"基准站架设在未知点", M::IDC_UNKNOWN, 8, 27, 110, 12, kRadio},
                           {WC_STATIC,
                            L"如果当前没有收到有效的基准站坐标，则基准站架设在已知点模式不可用，此时建议使用"
                            L"基准站架设在未知点模式。"
                            L"或者退出程序重启主机重新连接。",
                            IDC_LABEL, 4, 46, 123, 60, SS_LEFT | WS_GROUP},
                           {WC_BUTTON, L"下一步", IDOK, 14, 110, 44, 14, BS_DEFPUSHBUTTON},
                           {WC_BUTTON, L"退出", IDCANCEL, 72, 110, 44, 14, BS_PUSHBUTTON},
                       }});
    for (const StepLayout &step : kSteps)
        dialogs.push_back(Step(step));
    // The first line is empty in the template and has its own id, so its text can be set at run
    // time; the fixed texts share IDC_LABEL and cannot be told apart by id. IDOK is the default
    // button, so Enter confirms the calibration.
    dialogs.push_back({P::IDD,
                       L"校正向导提示",
                       0,
                       0,
                       131,
                       120,
                       kDialog,
                       L"System",
                       9,
                       {
                           {WC_STATIC, L"", P::IDC_FIRST_LINE, 4, 4, 123, 10, SS_LEFT},
                           {WC_STATIC, L"是否校正?", IDC_LABEL, 4, 18, 123, 10, SS_LEFT},
                           {WC_STATIC,
                            L"如果确定要校正,请务必现在首先在\r\n当前移动站对中整平后，按确定键\r\n("
                            L"已知基站单点校正不用对中整平)"
                            L"\r\n\r\n按取消键取消校正",
                            IDC_LABEL, 4, 32, 123, 62, SS_LEFT},
                           {WC_BUTTON, L"确定", IDOK, 14, 100, 44, 14, BS_DEFPUSHBUTTON},
                           {WC_BUTTON, L"取消", IDCANCEL, 72, 100, 44, 14, BS_PUSHBUTTON},
                       }});
    return dialogs;
}

} // namespace calib_wizard_dialogs

} // namespace

// Call it before the wizard's first dialog is opened. The list is built anew at each call.
void RegisterCalibWizardDialogs() {
    platform::DialogResources::Register(calib_wizard_dialogs::CalibWizardDialogs());
}
