/*
 * Runs the field survey bar and its offset point window, both modeless and both deleting
 * themselves after closing. The current slot, g_featureSlots[m_nSlot], is the shared state:
 * LoadSlot copies it into the combos, while CodeChosen, CheckCodeEntry, OnSinglePoint and
 * OnNewLine write it and then pass an operation code to the view's FeatureSurveyStep. A slot has
 * to be written before the step that works on it. The offset window collects two map points and a
 * distance, checks them in OnOK and hands the result to the view.
 */
#include "quarno/view/CFeatureSurveyBar.h"

#include "common/ui/DialogPlacement.h"
#include "mapmodel/CMapEntity.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapPlace.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/RunLater.h"
#include "points/PointStoreTexts.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/MapEditDialogs.h"
#include "quarno/view/SurveyGeometry.h"

#include <algorithm>
#include <cmath>

// Indexed by the bar's m_nSlot. The slots sit outside the bar object, so closing the bar and
// opening it again brings back the codes and the lines being built.
FeatureSlot g_featureSlots[kFeatureSlotCount];
CFeatureSurveyBar *g_pFeatureBar = nullptr;
// OnCancel of the bar and Close of the offset window both clear this pointer when the window goes,
// so whichever runs first keeps the other from deleting the object a second time.
CFeatureOffsetDlg *g_pOffsetPointDlg = nullptr;

namespace {

// 测新线 without a layer and a line code to start the line with.
constexpr const wchar_t *kNoFeatureKind = L"请选择正确的地物类别！";

using platform::kEditStyle;
using B = CFeatureSurveyBar;
using O = CFeatureOffsetDlg;

constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
// BS_CHECKBOX does not toggle itself on a press. OnPan and OnZoomWindow set the check marks, which
// lets them keep the two buttons exclusive.
constexpr DWORD kCheckPicture = BS_CHECKBOX;

// clang-format off
const platform::DialogTemplate kFeatureDialogs[] = {
    {B::IDD, L"", 0, 0, 137, 74, WS_POPUP | WS_BORDER, L"System", 9,
     {
         // The layer list wide enough for its longest name ("基本实体层").
         {WC_COMBOBOX, L"", B::IDC_LAYER, 1, 1, 49, 100, kDropList},
         {WC_COMBOBOX, L"", B::IDC_CODE, 51, 1, 35, 100, kDropList},
         {WC_EDIT, L"", B::IDC_CODE_KEY, 87, 1, 27, 11, kEditStyle},
         {WC_BUTTON, L"修改", B::IDC_UNLOCK, 115, 1, 21, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"测量", B::IDC_MEASURE, 1, 13, 22, 11, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"微导", B::IDC_OFFSET, 23, 13, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"闭合", B::IDC_CLOSE_LINE, 45, 13, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"隔点", B::IDC_SKIP_CORNER, 67, 13, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"隔合", B::IDC_CLOSE_SKIPPED, 89, 13, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"回退", B::IDC_BACK, 111, 13, 25, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"换向", B::IDC_OTHER_END, 1, 25, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"切换", B::IDC_TAKE_FEATURE, 23, 25, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"单点", B::IDC_SINGLE_POINT, 45, 25, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"测新线", B::IDC_NEW_LINE, 67, 25, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"选点", B::IDC_TAKE_POINT, 89, 25, 22, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"节点", B::IDC_NODE, 111, 25, 25, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"1", B::IDC_SLOT1, 1, 38, 16, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"2", B::IDC_SLOT2, 17, 38, 16, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"3", B::IDC_SLOT3, 33, 38, 16, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"4", B::IDC_SLOT4, 49, 38, 16, 10, BS_AUTORADIOBUTTON},
         {WC_COMBOBOX, L"", B::IDC_SEGMENT, 66, 37, 36, 60, kDropList | WS_GROUP},
         {WC_BUTTON, L"", B::IDC_REVERSE_STYLE, 104, 37, 16, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"", B::IDC_FIT_CURVE, 120, 37, 16, 11, BS_PUSHBUTTON},
         
         {WC_BUTTON, L"", B::IDC_PAN, 1, 49, 15, 12, kCheckPicture},
         {WC_BUTTON, L"", B::IDC_ZOOM_WINDOW, 16, 49, 15, 12, kCheckPicture},
         {WC_BUTTON, L"", B::IDC_ZOOM_IN, 31, 49, 15, 12, BS_PUSHBUTTON},
         {WC_BUTTON, L"", B::IDC_ZOOM_OUT, 46, 49, 15, 12, BS_PUSHBUTTON},
         {WC_BUTTON, L"", B::IDC_WHOLE_MAP, 61, 49, 15, 12, BS_PUSHBUTTON},
         {WC_BUTTON, L"", B::IDC_CENTRE, 76, 49, 15, 12, BS_PUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 116, 49, 20, 12, BS_PUSHBUTTON},
         {WC_STATIC, L"", B::IDC_PROMPT, 1, 62, 135, 10, SS_LEFT},
     }},
    // Each point's X and Y on rows of their own below its name: a northing of seven digits and three
    // decimals takes most of the dialog's width.
    {O::IDD, L"微导", 0, 0, 137, 100, WS_POPUP | WS_BORDER | WS_CAPTION, L"System", 9,
     {
         {WC_STATIC, L"第一点", IDC_LABEL, 2, 3, 26, 9, SS_LEFT},
         {WC_EDIT, L"", O::IDC_NAME1, 28, 1, 40, 11, kEditStyle},
         {WC_STATIC, L"X:", IDC_LABEL, 4, 14, 8, 9, SS_LEFT},
         {WC_STATIC, L"", O::IDC_X1, 12, 14, 100, 9, SS_LEFT},
         {WC_STATIC, L"Y:", IDC_LABEL, 4, 24, 8, 9, SS_LEFT},
         {WC_STATIC, L"", O::IDC_Y1, 12, 24, 100, 9, SS_LEFT},
         {WC_STATIC, L"第二点", IDC_LABEL, 2, 38, 26, 9, SS_LEFT},
         {WC_EDIT, L"", O::IDC_NAME2, 28, 36, 40, 11, kEditStyle},
         {WC_STATIC, L"X:", IDC_LABEL, 4, 49, 8, 9, SS_LEFT},
         {WC_STATIC, L"", O::IDC_X2, 12, 49, 100, 9, SS_LEFT},
         {WC_STATIC, L"Y:", IDC_LABEL, 4, 59, 8, 9, SS_LEFT},
         {WC_STATIC, L"", O::IDC_Y2, 12, 59, 100, 9, SS_LEFT},
         {WC_STATIC, L"距离", IDC_LABEL, 2, 74, 26, 9, SS_LEFT},
         {WC_EDIT, L"", O::IDC_DISTANCE, 28, 72, 40, 11, kEditStyle},
         {WC_BUTTON, L"左", O::IDC_LEFT, 71, 73, 21, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"前", O::IDC_AHEAD, 93, 73, 21, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"右", O::IDC_RIGHT, 115, 73, 21, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"确定", IDOK, 70, 86, 30, 12, BS_DEFPUSHBUTTON | WS_GROUP},
         {WC_BUTTON, L"X", IDCANCEL, 104, 86, 30, 12, BS_PUSHBUTTON},
     }},
};
// clang-format on

// The picture buttons: control, first icon, second icon.
struct PictureButton {
    int id;
    UINT icon1;
    UINT icon2;
};
// The order matters: entry i belongs to m_iconButtons[i], and kPanButton and kZoomWindowButton are
// positions in this table. A new row needs a larger m_iconButtons array, and a row put in before
// the pan button shifts both constants.
constexpr PictureButton kPictureButtons[] = {
    {B::IDC_REVERSE_STYLE, B::IDI_REVERSE_STYLE, B::IDI_REVERSE_STYLE_2},
    {B::IDC_FIT_CURVE, B::IDI_FIT_CURVE, B::IDI_FIT_CURVE_2},
    {B::IDC_PAN, B::IDI_PAN, B::IDI_PAN_2},
    {B::IDC_ZOOM_WINDOW, B::IDI_ZOOM_WINDOW, B::IDI_ZOOM_WINDOW_2},
    {B::IDC_ZOOM_IN, B::IDI_ZOOM_IN, B::IDI_ZOOM_IN_2},
    {B::IDC_ZOOM_OUT, B::IDI_ZOOM_OUT, B::IDI_ZOOM_OUT_2},
    {B::IDC_WHOLE_MAP, B::IDI_WHOLE_MAP, B::IDI_WHOLE_MAP_2},
    {B::IDC_CENTRE, B::IDI_CENTRE, B::IDI_CENTRE_2},
};
constexpr int kPanButton = 2;
constexpr int kZoomWindowButton = 3;
constexpr int kPictureSize = 16;
// Added to the button-face colour for the pan button's face (30 more in each of red, green and blue).
constexpr COLORREF kPanFaceLift = 0x1E1E1E;

// The buttons that hand their operation to the view as they are.
struct StepButton {
    int id;
    int op;
};
// OnStepButton looks its button up here. 单点, 测新线, 切换 and the slot buttons are left out because
// their handlers do more than pass on an operation, such as reading the controls, rewriting the
// slot or changing the view's tool.
constexpr StepButton kStepButtons[] = {
    {B::IDC_MEASURE, FeatureOpMeasure},
    {B::IDC_OFFSET, FeatureOpOffset},
    {B::IDC_CLOSE_LINE, FeatureOpClose},
    {B::IDC_SKIP_CORNER, FeatureOpSkipCorner},
    {B::IDC_CLOSE_SKIPPED, FeatureOpCloseSkipped},
    {B::IDC_BACK, FeatureOpBack},
    {B::IDC_OTHER_END, FeatureOpOtherEnd},
    {B::IDC_REVERSE_STYLE, FeatureOpReverseStyle},
    {B::IDC_FIT_CURVE, FeatureOpFitCurve},
    {B::IDC_TAKE_POINT, FeatureOpTakePoint},
    {B::IDC_NODE, FeatureOpNode},
};

// Buttons that work on the slot's open line.
constexpr int kLineButtons[] = {B::IDC_CLOSE_LINE, B::IDC_SKIP_CORNER, B::IDC_CLOSE_SKIPPED,
                                B::IDC_BACK,       B::IDC_OTHER_END,   B::IDC_NODE};

struct Prompt {
    // A FeatureSurveyOp value written as a number: 1 is FeatureOpMeasure, 19 is FeatureOpNode.
    // Changing the enum means changing this table as well.
    int op;
    const wchar_t *text;
};
constexpr Prompt kPrompts[] = {
    {1, L"当前功能：GPS测点"},    {2, L"当前功能：微导功能"},
    {3, L"当前功能：闭合"},       {4, L"当前功能：隔一点"},
    {5, L"当前功能：隔一点闭合"}, {6, L"当前功能：回退"},
    {7, L"当前功能：换向"},       {8, L"功能提示：选择图上地物，将地物赋于测尺"},
    {9, L"当前功能：测单点"},     {10, L"当前功能：测新线"},
    {11, L"当前功能：线型反向"},  {12, L"当前功能：修改地物属性"},
    {13, L"当前功能：换测尺"},    {14, L"当前功能：线型切换"},
    {18, L"功能提示：选点测量"},  {19, L"功能提示：节点测量"},
};

// The contour layer is offered for line codes alone. When the bar turns to point codes while on
// layer 2, layer 5 takes its place, both in FeatureLayerIndex and in FillLayerCombo.
constexpr int kContourLayer = 2;
constexpr int kPointOnContourLayer = 5;

// Compares the doubles exactly, which works because slot codes are copied from records or are
// whole numbers such as 101000, not results of arithmetic. The pointer leads into the table, so it
// must not be kept across CodeChosen, which reorders the records. Returns null for a code the
// table lacks.
const FeatureCodeRecord *FindCodeRecord(const FeatureCodeTable &table, double code) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [code](const FeatureCodeRecord &r) { return r.code == code; });
    return it == table.end() ? nullptr : &*it;
}

void ShowMessage(CWnd *parent, const wchar_t *line1, const wchar_t *line2) {
    CMessageDlg dlg(parent);
    dlg.m_strLine1 = line1;
    dlg.m_strLine2 = line2;
    dlg.DoModal();
}

} // namespace

// Returns a string literal that the caller must not free. The empty string for an unlisted code
// lets ShowPrompt pass the result straight on, which clears the prompt.
const wchar_t *FeatureSurveyPrompt(int op) {
    for (const Prompt &p : kPrompts)
        if (p.op == op)
            return p.text;
    return L"";
}

// Both lists hold layer 0 and layers 4 to 11, which makes 9; lines add the contour layer 2 for 10.
// The two index functions below depend on these counts.
int FeatureLayerCount(bool line) {
    return line ? 10 : 9;
}

// Layers 1 and 3 have no entry, hence the different shifts. Layer 5 is entry 5 - 2 = 3 for lines
// and 5 - 3 = 2 for points; layer 11 is entry 9 or 8, the last one in each list.
int FeatureLayerIndex(int layer, bool line) {
    if (layer == 0)
        return 0;
    // The contour layer has a fixed entry in the line list because it lies outside the regular
    // shift. For points the function calls itself with layer 5 and so yields entry 2.
    if (layer == kContourLayer)
        return line ? 1 : FeatureLayerIndex(kPointOnContourLayer, false);
    const int index = line ? layer - 2 : layer - 3;
    // The clamp keeps a layer outside the list from giving an index the combo does not have: layer
    // 1 would otherwise come out as -1 for lines and -2 for points.
    return std::clamp(index, 0, FeatureLayerCount(line) - 1);
}

// The inverse of FeatureLayerIndex for layers that are in the list. Line entry 3 gives layer 5 and
// point entry 2 gives layer 5 too; a combo's -1 for no selection falls to layer 0.
int FeatureLayerOfIndex(int index, bool line) {
    if (index <= 0)
        return 0;
    if (line)
        return index == 1 ? kContourLayer : index + 2;
    return index + 3;
}

// Has to run before either window's Open, since Create finds the template by its IDD.
void RegisterFeatureSurveyDialogs() {
    platform::DialogResources::Register(kFeatureDialogs);
}

// ---- The bar -------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFeatureSurveyBar, CDialog)
ON_CBN_SELCHANGE(CFeatureSurveyBar::IDC_LAYER, OnLayerChange)
ON_CBN_SELCHANGE(CFeatureSurveyBar::IDC_CODE, OnCodeChange)
ON_EN_SETFOCUS(CFeatureSurveyBar::IDC_CODE_KEY, OnCodeKeyFocus)
ON_BN_CLICKED(CFeatureSurveyBar::IDC_SINGLE_POINT, OnSinglePoint)
ON_BN_CLICKED(CFeatureSurveyBar::IDC_NEW_LINE, OnNewLine)
ON_BN_CLICKED(CFeatureSurveyBar::IDC_UNLOCK, OnUnlock)
ON_BN_CLICKED(CFeatureSurveyBar::IDC_PAN, OnPan)
ON_BN_CLICKED(CFeatureSurveyBar::IDC_ZOOM_WINDOW, OnZoomWindow)
ON_BN_CLICKED(CFeatureSurveyBar::IDC_TAKE_FEATURE, OnTakeFeature)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_MEASURE, CFeatureSurveyBar::IDC_MEASURE, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_OFFSET, CFeatureSurveyBar::IDC_OFFSET, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_CLOSE_LINE, CFeatureSurveyBar::IDC_SKIP_CORNER, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_CLOSE_SKIPPED, CFeatureSurveyBar::IDC_CLOSE_SKIPPED, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_BACK, CFeatureSurveyBar::IDC_BACK, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_OTHER_END, CFeatureSurveyBar::IDC_OTHER_END, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_REVERSE_STYLE, CFeatureSurveyBar::IDC_REVERSE_STYLE, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_FIT_CURVE, CFeatureSurveyBar::IDC_FIT_CURVE, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_TAKE_POINT, CFeatureSurveyBar::IDC_TAKE_POINT, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_NODE, CFeatureSurveyBar::IDC_NODE, OnStepButton)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_SLOT1, CFeatureSurveyBar::IDC_SLOT1, OnSlot)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_SLOT2, CFeatureSurveyBar::IDC_SLOT2, OnSlot)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_SLOT3, CFeatureSurveyBar::IDC_SLOT3, OnSlot)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_SLOT4, CFeatureSurveyBar::IDC_SLOT4, OnSlot)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_ZOOM_IN, CFeatureSurveyBar::IDC_ZOOM_IN, OnViewCommand)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_ZOOM_OUT, CFeatureSurveyBar::IDC_ZOOM_OUT, OnViewCommand)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_WHOLE_MAP, CFeatureSurveyBar::IDC_WHOLE_MAP, OnViewCommand)
ON_COMMAND_RANGE(CFeatureSurveyBar::IDC_CENTRE, CFeatureSurveyBar::IDC_CENTRE, OnViewCommand)
END_MESSAGE_MAP()

CFeatureSurveyBar::CFeatureSurveyBar(CQuarnoView &view) : CDialog(IDD, nullptr), m_view(view) {}

// The bar must be allocated with new, because OnCancel ends by deleting it. After a false return
// no window exists to do that and the object is still the caller's. g_pFeatureBar is not set here,
// although OnCancel clears it.
bool CFeatureSurveyBar::Open() {
    if (!Create(IDD, &m_view))
        return false;
    ShowWindow(SW_SHOW);
    return true;
}

BOOL CFeatureSurveyBar::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    // The segment names have to be in the combo before the UpdateData(FALSE) below, which selects
    // one of them by index from m_nSegmentKind. Their order is that index: 0 straight, 1 two-point
    // arc, 2 three-point arc.
    m_segmentCombo.ResetContent();
    for (const wchar_t *kind : {L"直线", L"2点弧", L"3点弧"})
        m_segmentCombo.AddString(kind);
    // Comes before UpdateData(FALSE) because it fills m_strCodeKey, which the exchange then writes
    // to the edit. The current slot may hold a code and a line from an earlier opening of the bar.
    LoadSlot();
    UpdateData(FALSE);
    for (std::size_t i = 0; i < std::size(kPictureButtons); ++i) {
        CFlatButton &button = m_iconButtons[i];
        if (CFont *font = GetFont())
            button.SetFont(font);
        button.SetDrawBorder(TRUE);
        button.SetFlat(FALSE);
        button.SetIcon(kPictureButtons[i].icon1, kPictureSize, kPictureSize, kPictureButtons[i].icon2,
                       kPictureSize, kPictureSize);
    }
    m_iconButtons[kPanButton].SetColor(CFlatButton::ColourBkIn, GetSysColor(COLOR_BTNFACE) + kPanFaceLift);
    // The bar starts with neither map mode on, and the view's measure mode is reset to match.
    m_bZoomWindow = 0;
    m_bPan = 0;
    m_view.SetMeasureMode(CQuarnoView::kMeasureNone);
    m_prompt.SetTextColour(RGB(255, 0, 0));
    m_prompt.SetBkColour(RGB(192, 192, 192));
    return TRUE;
}

void CFeatureSurveyBar::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LAYER, m_layerCombo);
    DDX_Control(dx, IDC_CODE, m_codeCombo);
    DDX_Control(dx, IDC_SEGMENT, m_segmentCombo);
    DDX_Control(dx, IDC_PROMPT, m_prompt);
    for (std::size_t i = 0; i < std::size(kPictureButtons); ++i)
        DDX_Control(dx, kPictureButtons[i].id, m_iconButtons[i]);
    DDX_Text(dx, IDC_CODE_KEY, m_strCodeKey);
    // The group runs from IDC_SLOT1, which has WS_GROUP, to the segment combo, whose own WS_GROUP
    // ends it. m_nSlot therefore becomes 0 to 3 for buttons 1 to 4 and can index g_featureSlots
    // directly.
    DDX_Radio(dx, IDC_SLOT1, m_nSlot);
    DDX_CBIndex(dx, IDC_SEGMENT, m_nSegmentKind);
}

// Closes the offset window first, as it reports to the same view and needs the bar for its result.
// That window can be deleted at once because none of its handlers is running here, whereas the bar
// is inside its own handler and puts its deletion off. Until then m_view may still be used, even
// after DestroyWindow.
void CFeatureSurveyBar::OnCancel() {
    if (g_pOffsetPointDlg) {
        CFeatureOffsetDlg *offset = g_pOffsetPointDlg;
        g_pOffsetPointDlg = nullptr;
        offset->DestroyWindow();
        delete offset;
    }
    DestroyWindow();
    if (g_pFeatureBar == this)
        g_pFeatureBar = nullptr;
    m_view.SetMeasureMode(CQuarnoView::kMeasureNone);
    m_view.InvalidateView();
    platform::RunLater([this] { delete this; });
}

// Handles key presses alone and lets other messages through. Returning TRUE consumes the key. With
// the focus in the code key edit, keys other than Enter go to the edit, so digits can be typed
// there instead of working on the map.
BOOL CFeatureSurveyBar::PreTranslateMessage(MSG *msg) {
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    CWnd *keyEdit = GetDlgItem(IDC_CODE_KEY);
    const bool inKeyEdit = keyEdit && msg->hwnd == keyEdit->GetSafeHwnd();
    if (inKeyEdit) {
        if (msg->wParam != VK_RETURN)
            return FALSE;
        // A refused key is selected for typing again; an accepted one measures the first point at once,
        // as Enter presses the default button "测量".
        if (CheckCodeEntry())
            PressButton(IDC_MEASURE);
        return TRUE;
    }
    // The keypad keeps working on the map while the bar is open.
    if (msg->wParam > VK_HOME) {
        m_view.FeatureBarKey(msg);
        return TRUE;
    }
    return FALSE;
}

// Selects the whole key on entering the edit, so that typing replaces the old key instead of
// adding to it.
void CFeatureSurveyBar::OnCodeKeyFocus() {
    if (auto *edit = dynamic_cast<CEdit *>(GetDlgItem(IDC_CODE_KEY)))
        edit->SetSel(0, -1);
}

// SendMessage does not return until the handler has finished, so a caller can rely on its effects.
// The high word of WPARAM is 0, which is BN_CLICKED.
void CFeatureSurveyBar::PressButton(int id) {
    SendMessage(WM_COMMAND, WPARAM(id), 0);
}

void CFeatureSurveyBar::ShowPrompt(int op) {
    m_prompt.SetWindowText(FeatureSurveyPrompt(op));
    m_prompt.Invalidate();
}

// Switches the bar between line and point codes. m_bLine and m_nLayer have to be right before
// FillCodeCombo, which picks the table by the first and the records by the second.
void CFeatureSurveyBar::FillLayerCombo(bool line) {
    m_bLine = line ? 1 : 0;
    m_layerCombo.ResetContent();
    for (int i = 0; i < FeatureLayerCount(line); ++i)
        m_layerCombo.AddString(g_layerNames[FeatureLayerOfIndex(i, line)]);
    // FeatureLayerIndex would already select the entry of layer 5, but m_nLayer itself has to
    // change too: FillCodeCombo compares records with it and would otherwise list codes of layer
    // 2.
    if (!line && m_nLayer == kContourLayer)
        m_nLayer = kPointOnContourLayer;
    m_layerCombo.SetCurSel(FeatureLayerIndex(m_nLayer, line));
    FillCodeCombo();
}

// Lists the names in table order, so the code CodeChosen last moved to the front of the table is
// first for its layer and gets selected. For a layer without codes the list stays empty and
// nothing is selected, a case CodeChosen and OnNewLine test for.
void CFeatureSurveyBar::FillCodeCombo() {
    m_codeCombo.ResetContent();
    const FeatureCodeTable &table = m_bLine ? g_lineCodes : g_pointCodes;
    for (const FeatureCodeRecord &record : table)
        if (record.layer == m_nLayer)
            m_codeCombo.AddString(record.GetName());
    m_codeCombo.SetCurSel(0);
}

// The first mnemonic of the code is shown; a code without one leaves the edit empty. The member
// and the control are set together, so a later UpdateData(FALSE) does not bring back an old key.
void CFeatureSurveyBar::ShowCodeKey() {
    m_strCodeKey.Empty();
    for (const CodeMnemonic &m : g_codeMnemonics)
        if (m.code == m_dCode) {
            m_strCodeKey = m.text;
            break;
        }
    SetDlgItemText(IDC_CODE_KEY, m_strCodeKey);
}

// A new layer means a new code as well: FillCodeCombo selects the layer's first code and
// CodeChosen takes it as if it had been picked by hand.
void CFeatureSurveyBar::OnLayerChange() {
    const int index = m_layerCombo.GetCurSel();
    if (index < 0)
        return;
    m_nLayer = SHORT(FeatureLayerOfIndex(index, m_bLine != 0));
    FillCodeCombo();
    CodeChosen();
}

void CFeatureSurveyBar::OnCodeChange() {
    CodeChosen();
}

// Takes the combo's selected code into m_dCode, g_curCode and the current slot. With an empty list
// m_dCode keeps its value, and the tables and g_curCode are left alone.
void CFeatureSurveyBar::CodeChosen() {
    const int selected = m_codeCombo.GetCurSel();
    if (selected >= 0) {
        CString name;
        m_codeCombo.GetLBText(selected, name);
        FeatureCodeTable &table = m_bLine ? g_lineCodes : g_pointCodes;
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&name](const FeatureCodeRecord &r) { return r.GetName() == name; });
        if (it != table.end()) {
            m_dCode = it->code;
            // Copied before the rotation, after which the iterator's place holds another record.
            g_curCode = *it;
            // The chosen code goes to the front of its table and of the list: offered first next time.
            std::rotate(table.begin(), it, it + 1);
            (m_bLine ? g_nLineCodeIndex : g_nPointCodeIndex) = 0;
            // Repeats the table's move in the list. Choosing C from A, B, C, D gives C, A, B, D in
            // both, and the selection is then entry 0.
            m_codeCombo.DeleteString(selected);
            m_codeCombo.InsertString(0, name);
            m_view.CodeTablesReordered();
        }
    }
    m_codeCombo.SetCurSel(0);
    ShowCodeKey();
    FeatureSlot &slot = g_featureSlots[m_nSlot];
    slot.code = m_dCode;
    // A slot with a line under construction has that line changed to the new code; slot.code is
    // set first so that the step finds it there.
    if (slot.lineIndex >= 0)
        m_view.FeatureSurveyStep(FeatureOpNewAttributes);
}

// Brings the current slot's kind, code and layer into the bar. m_nLayer is set before
// FillLayerCombo, which builds both lists from it. When the table is empty there is no record, and
// m_dCode and m_nLayer stay as they were.
void CFeatureSurveyBar::LoadSlot() {
    FeatureSlot &slot = g_featureSlots[m_nSlot];
    const FeatureCodeTable &table = slot.kind == 1 ? g_lineCodes : g_pointCodes;
    const FeatureCodeRecord *record = FindCodeRecord(table, slot.code);
    // A code missing from its table: the table's first code becomes the slot's.
    if (!record && !table.empty()) {
        record = &table.front();
        slot.code = record->code;
    }
    if (record) {
        m_dCode = record->code;
        m_nLayer = record->layer;
    }
    FillLayerCombo(slot.kind == 1);
    // FillCodeCombo has selected the first code of the layer; this moves the selection to the
    // slot's own code. The -1 starts the search at the top of the list.
    if (record)
        m_codeCombo.SelectString(-1, record->GetName());
    ShowCodeKey();
}

// Turns the typed key into the slot's code. A refused key changes neither slot nor combos, and the
// edit gets the focus with its text selected.
bool CFeatureSurveyBar::CheckCodeEntry() {
    GetDlgItemText(IDC_CODE_KEY, m_strCodeKey);
    FeatureCodeRecord record;
    int listKind = 0;
    const TypedCodeResult result = FindTypedCode(m_strCodeKey, record, listKind);
    if (result != TypedCodeResult::Found) {
        ShowMessage(this,
                    result == TypedCodeResult::UnknownKey ? L"JCODE.DEF文件没定义该编码！"
                                                          : L"符号定义文件没定义该编码！",
                    L"请重新输入正确的编码！");
        if (auto *edit = dynamic_cast<CEdit *>(GetDlgItem(IDC_CODE_KEY))) {
            GotoDlgCtrl(edit);
            edit->SetSel(0, -1);
        }
        return false;
    }
    m_dCode = record.code;
    m_bLine = listKind == kLineCodeList ? 1 : 0;
    // The -1 detaches the slot from the line it was building, so the typed code starts a new
    // feature instead of changing the old one. LoadSlot reads the slot and therefore comes after
    // this.
    g_featureSlots[m_nSlot] = FeatureSlot{m_bLine, -1, m_dCode};
    LoadSlot();
    m_view.FeatureSurveyStep(m_bLine ? FeatureOpNewLine : FeatureOpSinglePoint);
    return true;
}

// When the bar is on line codes it is first turned to points, and CodeChosen takes the first code
// of the refilled list. This must happen before the slot is written, as the slot stores m_dCode.
// The new slot has no line.
void CFeatureSurveyBar::OnSinglePoint() {
    UpdateData(TRUE);
    if (m_bLine) {
        FillLayerCombo(false);
        CodeChosen();
    }
    g_featureSlots[m_nSlot] = FeatureSlot{0, -1, m_dCode};
    m_view.SetToolState(CQuarnoView::kToolPoint);
    m_view.FeatureSurveyStep(FeatureOpSinglePoint);
}

// Checks the selection twice: once as the user left it, and again after a switch from points to
// lines, because the refilled list can be empty. On either refusal no line is started and the slot
// is not replaced.
void CFeatureSurveyBar::OnNewLine() {
    UpdateData(TRUE);
    if (m_layerCombo.GetCurSel() < 0 || m_codeCombo.GetCurSel() < 0) {
        platform::ShowMessageBox(kNoFeatureKind, platform::GetAppMessageCaption(),
                                 MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_bLine) {
        FillLayerCombo(true);
        CodeChosen();
        // A point code's layer may hold no line code: the bar then has none to start the line with.
        if (m_codeCombo.GetCurSel() < 0) {
            platform::ShowMessageBox(kNoFeatureKind, platform::GetAppMessageCaption(),
                                     MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    g_featureSlots[m_nSlot] = FeatureSlot{1, -1, m_dCode};
    m_view.SetToolState(CQuarnoView::kToolNone);
    m_view.FeatureSurveyStep(FeatureOpNewLine);
}

// A control that cannot be found is passed over, so callers need not check the id.
void CFeatureSurveyBar::EnableItem(int id, bool enable) {
    if (CWnd *w = GetDlgItem(id))
        w->EnableWindow(enable ? TRUE : FALSE);
}

void CFeatureSurveyBar::EnableCodeControls(bool enable) {
    EnableItem(IDC_LAYER, enable);
    EnableItem(IDC_CODE, enable);
    EnableItem(IDC_CODE_KEY, enable);
}

// The button names what its next press does: 锁定 while the code controls are open, 修改 while they
// are locked. UpdateButtons sets the state afresh from the slot, so an unlocking lasts until its
// next call.
void CFeatureSurveyBar::OnUnlock() {
    m_bUnlocked = !m_bUnlocked;
    EnableCodeControls(m_bUnlocked != 0);
    SetDlgItemText(IDC_UNLOCK, m_bUnlocked ? L"锁定" : L"修改");
}

// Pan and window zoom exclude each other, so turning one on or off also clears the other's flag
// and check. The flags are set before the command is sent, since SendMessage runs the view's
// handler at once. OnZoomWindow works the same way.
void CFeatureSurveyBar::OnPan() {
    m_bPan = !m_bPan;
    m_bZoomWindow = 0;
    m_iconButtons[kPanButton].SetCheck(m_bPan);
    m_iconButtons[kZoomWindowButton].SetCheck(0);
    m_view.SendMessage(WM_COMMAND, WPARAM(ID_PAN_MODE), 0);
}

void CFeatureSurveyBar::OnZoomWindow() {
    m_bZoomWindow = !m_bZoomWindow;
    m_bPan = 0;
    m_iconButtons[kZoomWindowButton].SetCheck(m_bZoomWindow);
    m_iconButtons[kPanButton].SetCheck(0);
    m_view.SendMessage(WM_COMMAND, WPARAM(ID_ZOOM_WINDOW_MODE), 0);
}

void CFeatureSurveyBar::OnStepButton(UINT id) {
    for (const StepButton &b : kStepButtons)
        if (b.id == int(id)) {
            m_view.FeatureSurveyStep(b.op);
            return;
        }
}

void CFeatureSurveyBar::OnTakeFeature() {
    m_view.FeatureSurveyStep(FeatureOpTakeFeature);
    m_view.SetToolState(CQuarnoView::kToolNone);
}

// The pressed button's id is not needed: UpdateData brings the radio group into m_nSlot. That has
// to come before the step, since LoadSlot and UpdateButtons find the slot by m_nSlot.
void CFeatureSurveyBar::OnSlot(UINT) {
    UpdateData(TRUE);
    m_view.FeatureSurveyStep(FeatureOpSlot);
}

// The control's id doubles as the view's command id, so it is passed on unchanged.
void CFeatureSurveyBar::OnViewCommand(UINT id) {
    m_view.SendMessage(WM_COMMAND, WPARAM(id), 0);
}

// Needs calling after a change of the slot or its line, as nothing here tracks the line by itself.
// A line counts as open when it is not closed and has at least two vertices: after the first
// measured point the line buttons are still off, after the second they come on.
void CFeatureSurveyBar::UpdateButtons() {
    const FeatureSlot &slot = g_featureSlots[m_nSlot];
    bool open = false;
    if (m_bLine && slot.lineIndex >= 0) {
        if (CQuarnoDoc *doc = m_view.GetDocument())
            if (auto *line = dynamic_cast<CPline *>(doc->GetEntity(MapEntityPline, slot.lineIndex)))
                open = line->m_nClosed != 1 && line->GetVertexCount() >= 2;
    }
    for (int id : kLineButtons)
        EnableItem(id, open);
    if (CWnd *segment = GetDlgItem(IDC_SEGMENT))
        segment->ShowWindow(open ? SW_SHOW : SW_HIDE);
    EnableItem(IDC_OFFSET, m_bLine != 0);
    // Without a line the code can be chosen freely and there is nothing to unlock, so 修改 is
    // disabled. With a line the code controls are locked, because choosing another code would
    // change that line through CodeChosen.
    m_bUnlocked = slot.lineIndex < 0 ? 1 : 0;
    EnableCodeControls(m_bUnlocked != 0);
    EnableItem(IDC_UNLOCK, !m_bUnlocked);
    SetDlgItemText(IDC_UNLOCK, L"修改");
}

// ---- The offset point ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFeatureOffsetDlg, CDialog)
ON_EN_SETFOCUS(CFeatureOffsetDlg::IDC_NAME1, OnFocusName1)
ON_EN_SETFOCUS(CFeatureOffsetDlg::IDC_NAME2, OnFocusName2)
END_MESSAGE_MAP()

CFeatureOffsetDlg::CFeatureOffsetDlg(CQuarnoView &view) : CDialog(IDD, nullptr), m_view(view) {}

// m_bHasLine, m_first and m_second have to be set before this call, since OnInitDialog fills the
// coordinate texts from them. The object deletes itself in Close, so it must come from new; after
// a false return it remains the caller's.
bool CFeatureOffsetDlg::Open() {
    if (!Create(IDD, &m_view))
        return false;
    ShowWindow(SW_SHOW);
    return true;
}

BOOL CFeatureOffsetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    if (m_bHasLine) {
        // The X label takes the point's y and the Y label its x, as survey coordinates put the
        // northing under X. A point with x 500.25 and y 3000.5 shows X 3000.500 and Y 500.250.
        m_strX1.Format(L"%.3f", m_first.y);
        m_strY1.Format(L"%.3f", m_first.x);
        m_strX2.Format(L"%.3f", m_second.y);
        m_strY2.Format(L"%.3f", m_second.x);
    }
    UpdateData(FALSE);
    // 0 means that no name field is active; TakeMapPoint ignores map presses until one gets the
    // focus.
    m_nActiveField = 0;
    return TRUE;
}

void CFeatureOffsetDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_DISTANCE, m_dDistance);
    DDX_Text(dx, IDC_NAME1, m_strName1);
    DDX_Text(dx, IDC_NAME2, m_strName2);
    DDX_Text(dx, IDC_X1, m_strX1);
    DDX_Text(dx, IDC_X2, m_strX2);
    DDX_Text(dx, IDC_Y1, m_strY1);
    DDX_Text(dx, IDC_Y2, m_strY2);
    DDX_Radio(dx, IDC_LEFT, m_nDirection);
}

void CFeatureOffsetDlg::TakeMapPoint(const MapPoint3 &point, int number) {
    // Reads the controls first so that the UpdateData(FALSE) below does not overwrite a distance
    // or direction entered since the last exchange. If the reading fails, the map press is
    // dropped.
    if (!UpdateData(TRUE))
        return;
    if (m_nActiveField != 1 && m_nActiveField != 2)
        return;
    CString name;
    // Number 0 is a valid point number; a negative one means that the place is not a survey point,
    // and the name becomes empty.
    if (number >= 0)
        name.Format(L"%d", number);
    CString x, y;
    x.Format(L"%.3f", point.y);
    y.Format(L"%.3f", point.x);
    if (m_nActiveField == 1) {
        // The point keeps its full precision for the calculation; the three-decimal texts are for
        // display and for the completeness test in OnOK.
        m_first = point;
        m_strName1 = name;
        m_strX1 = x;
        m_strY1 = y;
    } else {
        m_second = point;
        m_strName2 = name;
        m_strX2 = x;
        m_strY2 = y;
    }
    UpdateData(FALSE);
    const int next = m_nActiveField == 1 ? IDC_NAME2 : IDC_NAME1;
    if (CWnd *w = GetDlgItem(next))
        GotoDlgCtrl(w);
    m_nActiveField = m_nActiveField == 1 ? 2 : 1;
}

// Checks everything while the window is still open, so a refused entry can be corrected in place.
// The window closes once the checks are passed.
void CFeatureOffsetDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Compares the plan position alone: two points less than a millimetre apart give no direction,
    // even when their heights differ. Two points that were never set are both at their initial
    // position and can end here too.
    if (std::hypot(m_first.x - m_second.x, m_first.y - m_second.y) < 0.001) {
        CMessageDlg dlg(this);
        dlg.m_strLine1 = L"两点不可为同一点!";
        dlg.DoModal();
        return;
    }
    if (m_dDistance < 0.001) {
        CMessageDlg dlg(this);
        dlg.m_strLine1 = L"距离必须为正!";
        dlg.DoModal();
        return;
    }
    // Indexed by m_nDirection: left, ahead, right. The values fit a clockwise turn from the
    // direction back along the line: on a line running north, back is south, so 90 is west, 180
    // north and 270 east. The clamp covers -1, the value for no button chosen.
    static constexpr double kAngles[] = {90.0, 180.0, 270.0};
    // An empty coordinate text marks a point that was not given. The window then closes without
    // making a point.
    const bool complete =
        !m_strX1.IsEmpty() && !m_strX2.IsEmpty() && !m_strY1.IsEmpty() && !m_strY2.IsEmpty();
    // Everything needed after Close is copied to locals, the view reference included, because
    // Close destroys the window and arranges the deletion of this object.
    const MapPoint3 first = m_first, second = m_second;
    const double angle = kAngles[std::clamp(m_nDirection, 0, 2)], distance = m_dDistance;
    // A point the map could not read back (a distance typed a thousand times too long) is not made: the
    // map would leave it out at its next opening.
    if (complete) {
        const MapPoint3 p = OffsetPoint(first, second, angle, distance);
        if (OffAnyMap(p.x, p.y, p.height)) {
            CMessageDlg dlg(this);
            dlg.m_strLine1 = storetext::kPointOffAnyMap;
            dlg.DoModal();
            return;
        }
    }
    CQuarnoView &view = m_view;
    Close();
    // The bar must still be open for the point to be added. The measure mode is reset either way.
    if (complete && g_pFeatureBar)
        view.AddOffsetPoint(first, second, angle, distance);
    view.SetMeasureMode(CQuarnoView::kMeasureNone);
}

void CFeatureOffsetDlg::OnCancel() {
    Close();
}

// Called from the window's own handlers, so the deletion is put off until they have returned. The
// global is cleared at once, which keeps the bar's OnCancel from deleting the same object.
void CFeatureOffsetDlg::Close() {
    DestroyWindow();
    if (g_pOffsetPointDlg == this)
        g_pOffsetPointDlg = nullptr;
    platform::RunLater([this] { delete this; });
}
