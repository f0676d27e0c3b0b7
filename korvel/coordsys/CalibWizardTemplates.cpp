/*
 * Builds the dialog templates of the calibration wizard: the mode choice, four entry steps and the
 * confirmation prompt. The steps share one layout function, fed from a table that holds their
 * captions, hints and button ids, and the whole set is registered in a single call. Only the
 * layout is decided here; the ids come from the dialog classes that use the templates, so a
 * control must keep the id its class looks for.
 */
#include "korvel/coordsys/CalibWizardTemplates.h"

#include "geodesy/ui/CCalibWizardDlgs.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using platform::kEditStyle;
using S = CCalibStepDlg;
using B = KorvelBaseKnownStepDlgIds;

constexpr DWORD Dialog = WS_POPUP | WS_CAPTION;
// WS_GROUP opens a radio group that lasts until the next control with that style, so only the
// first button carries it and the control meant to end the group must have it again.
constexpr DWORD FirstRadio = BS_AUTORADIOBUTTON | WS_GROUP;
constexpr DWORD Radio = BS_AUTORADIOBUTTON;
// The buttons are 14 high and end at 116, just inside the height of 120.
constexpr int Width = 180, Height = 120, ButtonTop = 102;

// What differs between the steps; the coordinate and antenna fields are the same in all of them.
struct StepLayout {
    UINT id;
    const wchar_t *caption;
    const wchar_t *first;
    const wchar_t *hint;
    UINT calibrate;
    UINT next; // 0: the step has no further step
    // The id of the group's first radio button, which is not the same in each step; the other two
    // buttons have fixed ids.
    UINT antennaGroup;
    bool baseStep = false; // the library pick alone and the receiver-type box
};

// Lays out one step: the common controls first, then either the receiver-type row or the map pick,
// then the next button if there is one. The order is also the tab order and sets the extent of the
// radio group.
platform::DialogTemplate Step(const StepLayout &s) {
    platform::DialogTemplate t{s.id, s.caption, 0, 0, Width, Height, Dialog, L"System", 9, {}};
    // Where a map pick follows, the library button stands at 118 and ends at 146, leaving 150 free
    // for it; the base step puts it at 150 itself. The hint ends at 98 in the normal case, above
    // the buttons at 102, and at 84 in the base step, above the receiver list at 86. WS_GROUP on
    // the calibrate button closes the antenna radio group.
    t.controls = {
        {WC_STATIC, s.first, IDC_LABEL, 4, 5, 110, 10, SS_LEFT},
        {WC_BUTTON, L"", S::IDC_PICK_LIBRARY, s.baseStep ? 150 : 118, 2, 28, 14, BS_PUSHBUTTON},
        {WC_STATIC, L"坐标X:", IDC_LABEL, 4, 22, 26, 10, SS_LEFT},
        {WC_EDIT, L"", S::IDC_X, 32, 20, 56, 12, kEditStyle},
        {WC_STATIC, L"坐标Y:", IDC_LABEL, 94, 22, 26, 10, SS_LEFT},
        {WC_EDIT, L"", S::IDC_Y, 122, 20, 56, 12, kEditStyle},
        {WC_STATIC, L"高 程:", IDC_LABEL, 4, 37, 26, 10, SS_LEFT},
        {WC_EDIT, L"", S::IDC_HEIGHT, 32, 35, 56, 12, kEditStyle},
        {WC_STATIC, L"天线高:", IDC_LABEL, 94, 37, 26, 10, SS_LEFT},
        {WC_EDIT, L"", S::IDC_ANTENNA, 122, 35, 56, 12, kEditStyle},
        {WC_BUTTON, L"直高", s.antennaGroup, 6, 51, 36, 10, FirstRadio},
        {WC_BUTTON, L"斜高", S::IDC_SLANT, 46, 51, 36, 10, Radio},
        {WC_BUTTON, L"杆高", S::IDC_POLE, 86, 51, 36, 10, Radio},
        {WC_STATIC, s.hint, IDC_LABEL, 4, 64, 174, s.baseStep ? 20 : 34, SS_LEFT},
        {WC_BUTTON, L"校正", s.calibrate, 40, ButtonTop, 44, 14, BS_PUSHBUTTON | WS_GROUP},
    };
    if (s.baseStep) {
        t.controls.push_back({WC_STATIC, L"主机类型:", IDC_LABEL, 4, 88, 36, 10, SS_LEFT});
        // The height of 60 covers the opened list as well as the closed box.
        t.controls.push_back({WC_COMBOBOX, L"", B::IDC_RECEIVER_MODEL, 42, 86, 60, 60,
                              CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP});
        // Starts empty but has its own id, unlike the fixed labels, so that its text can be set
        // while the dialog runs.
        t.controls.push_back({WC_STATIC, L"", B::IDC_MODEL_CONSTANTS, 106, 88, 72, 10, SS_LEFT});
    } else {
        t.controls.push_back({WC_BUTTON, L"", S::IDC_PICK_MAP, 150, 2, 28, 14, BS_PUSHBUTTON});
    }
    // A last step has 0 here and gets no button, not one with the id 0.
    if (s.next)
        t.controls.push_back({WC_BUTTON, L"下一步", s.next, 96, ButtonTop, 44, 14, BS_PUSHBUTTON});
    return t;
}

constexpr const wchar_t *BaseFirst = L"请输入基准站的已知坐标:";
constexpr const wchar_t *RoverFirst = L"请输入当前移动站的坐标:";
constexpr const wchar_t *UnknownFirst = L"请输入当前移动站的已知坐标:";

// Two steps each: the second is the last.
const StepLayout Steps[] = {
    {B::IDD, L"基准站架设在已知点(向导1)", BaseFirst,
     L"使用单点校正,请选择校正\r\n使用多点校正,请选择下一步\r\n", S::IDC_KNOWN_1_CALIBRATE,
     S::IDC_KNOWN_1_NEXT, S::IDC_VERTICAL, true},
    {CBaseKnownStep2Dlg::IDD, L"基准站架设在已知点(向导2)", RoverFirst,
     L"使用两点校正,请先在当前移动站对中整平后选择校正", S::IDC_KNOWN_2_CALIBRATE, 0, S::IDC_VERTICAL},
    {CBaseUnknownStep1Dlg::IDD, L"基准站架设在未知点(向导1)", UnknownFirst,
     L"使用单点校正,请先在当前移动站对中整平后选择校正\r\n使用两点校正,"
     L"请确定已经在上一个移动站完成单点校正后,"
     L"选择下一步\r\n",
     S::IDC_UNKNOWN_1_CALIBRATE, S::IDC_UNKNOWN_1_NEXT, S::IDC_VERTICAL_UNKNOWN_1},
    {CBaseUnknownStep2Dlg::IDD, L"基准站架设在未知点(向导2)", UnknownFirst,
     L"使用两点校正,请先在当前移动站对中整平后选择校正", S::IDC_UNKNOWN_2_CALIBRATE, 0, S::IDC_VERTICAL},
};

} // namespace

// Uses the M and P classes for the ids of the two dialogs that do not fit the step layout. In the
// mode choice, WS_GROUP on the explanatory text ends the pair of radio buttons.
void RegisterKorvelCalibDialogs() {
    using M = CCalibModeDlg;
    using P = CCalibPromptDlg;
    std::vector<platform::DialogTemplate> dialogs;
    dialogs.push_back({M::IDD,
                       L"校正模式选择",
                       0,
                       0,
                       Width,
                       Height,
                       Dialog,
                       L"System",
                       9,
                       {
                           {WC_BUTTON, L"校正模式", IDC_LABEL, 2, 2, 176, 40, BS_GROUPBOX},
                           {WC_BUTTON, L"基准站架设在已知点", M::IDC_KNOWN, 8, 13, 110, 12, FirstRadio},
                           {WC_BUTTON, L"基准站架设在未知点", M::IDC_UNKNOWN, 8, 27, 110, 12, Radio},
                           {WC_STATIC,
                            L"如果当前没有收到有效的基准站坐标，则基准站架设在已知点模式不可用，此时建议使用"
                            L"基准站架设在未知点模式。或者退出程序重启主机重新连接。",
                            IDC_LABEL, 4, 46, 174, 50, SS_LEFT | WS_GROUP},
                           {WC_BUTTON, L"下一步", IDOK, 40, ButtonTop, 44, 14, BS_DEFPUSHBUTTON},
                           {WC_BUTTON, L"退出", IDCANCEL, 96, ButtonTop, 44, 14, BS_PUSHBUTTON},
                       }});
    // A row added to Steps is registered by this loop without further change here.
    for (const StepLayout &step : Steps)
        dialogs.push_back(Step(step));
    // The first line is left empty under its own id for text set at run time; the question and the
    // instructions below it are fixed.
    dialogs.push_back({P::IDD,
                       L"校正向导提示",
                       0,
                       0,
                       Width,
                       Height,
                       Dialog,
                       L"System",
                       9,
                       {
                           {WC_STATIC, L"", P::IDC_FIRST_LINE, 4, 4, 172, 10, SS_LEFT},
                           {WC_STATIC, L"是否校正?", IDC_LABEL, 4, 17, 172, 10, SS_LEFT},
                           {WC_STATIC,
                            L"如果确定要校正,请务必现在首先在\r\n当前移动站对中整平后，按确定键\r\n("
                            L"已知基站单点校正不用对中整平)\r\n\r\n按取消键取消校正",
                            IDC_LABEL, 4, 30, 172, 66, SS_LEFT},
                           {WC_BUTTON, L"确定", IDOK, 40, ButtonTop, 44, 14, BS_DEFPUSHBUTTON},
                           {WC_BUTTON, L"取消", IDCANCEL, 96, ButtonTop, 44, 14, BS_PUSHBUTTON},
                       }});
    platform::DialogResources::Register(dialogs);
}
