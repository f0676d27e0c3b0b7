/*
 * Runs the property dialogs of points, control points, polylines and arcs, each editing its own
 * m_values. Opening follows one order: the base OnInitDialog binds the controls, then CodeChoice
 * fills the layer and type lists, then the point list is filled where there is one. Layer and type
 * selections, the fit check and edited vertices go into m_values at once, while text fields and
 * the other checks are stored when the exchange saves. Because of that, m_values may have changed
 * even when the dialog is cancelled.
 */
#include "quarno/view/EntityPropDialogs.h"
#include "points/ui/PointNameEntry.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapPlaceEntry.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "quarno/view/MapEditDialogs.h"

namespace {

using platform::kEditStyle;

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION;
// There is no sort style here, so the layer list keeps the order of m_layers, which CodeChoice
// relies on to turn a list position into a layer. The heights of such combo boxes in the templates
// include the dropped-down list.
constexpr DWORD kPropDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
// LBS_NOTIFY is what makes the list box report double clicks to the dialog; without it
// OnPointDoubleClick would not run. The list is unsorted, so line i stays point i.
constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER;

// Line codes of these kinds have no fitted form.
bool KindWithoutFit(SHORT kind) {
    // ApplyKind uses this to choose between hiding the fit check and offering it.
    return kind == 4 || kind == 6 || kind == 7 || kind == 9;
}

// Entries are layer numbers that index g_layerNames, and their order here is the order in the
// combo box. The point list leaves out 1 and 2, the line list 1 and 3.
const std::vector<SHORT> kPointLayers = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const std::vector<SHORT> kLineLayers = {0, 2, 4, 5, 6, 7, 8, 9, 10, 11};
const std::vector<SHORT> kControlLayers = {3};

// clang-format off
const platform::DialogTemplate kEntityDialogs[] = {
    {CPointPropDlg::IDD, L"点属性", 0, 0, 136, 118, kDialogStyle, L"System", 9,
     {
         {WC_STATIC, L"图层", IDC_LABEL, 4, 6, 30, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CPointPropDlg::IDC_LAYER, 36, 4, 96, 120, kPropDropList},
         {WC_STATIC, L"类型", IDC_LABEL, 4, 22, 30, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CPointPropDlg::IDC_TYPE, 36, 20, 96, 120, kPropDropList},
         {WC_STATIC, L"旋转角：", IDC_LABEL, 4, 38, 32, 10, SS_LEFT},
         {WC_EDIT, L"", CPointPropDlg::IDC_ROTATION, 36, 36, 96, 12, kEditStyle},
         {WC_STATIC, L"X", IDC_LABEL, 4, 54, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CPointPropDlg::IDC_NORTH, 36, 52, 96, 12, kEditStyle},
         {WC_STATIC, L"Y", IDC_LABEL, 4, 68, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CPointPropDlg::IDC_EAST, 36, 66, 96, 12, kEditStyle},
         {WC_STATIC, L"高程", IDC_LABEL, 4, 82, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CPointPropDlg::IDC_HEIGHT, 36, 80, 96, 12, kEditStyle},
         {WC_BUTTON, L"OK", IDOK, 28, 98, 36, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 72, 98, 36, 14, BS_PUSHBUTTON},
     }},
    {CCtrlPointPropDlg::IDD, L"控制点属性", 0, 0, 136, 118, kDialogStyle, L"System", 9,
     {
         {WC_STATIC, L"图层", IDC_LABEL, 4, 6, 30, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CCtrlPointPropDlg::IDC_LAYER, 36, 4, 96, 60, kPropDropList},
         {WC_STATIC, L"类型", IDC_LABEL, 4, 22, 30, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CCtrlPointPropDlg::IDC_TYPE, 36, 20, 96, 120, kPropDropList},
         {WC_STATIC, L"点名：", IDC_LABEL, 4, 38, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CCtrlPointPropDlg::IDC_NAME, 36, 36, 96, 12, kEditStyle},
         {WC_STATIC, L"X", IDC_LABEL, 4, 54, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CCtrlPointPropDlg::IDC_NORTH, 36, 52, 96, 12, kEditStyle},
         {WC_STATIC, L"Y", IDC_LABEL, 4, 68, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CCtrlPointPropDlg::IDC_EAST, 36, 66, 96, 12, kEditStyle},
         {WC_STATIC, L"高程", IDC_LABEL, 4, 82, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CCtrlPointPropDlg::IDC_HEIGHT, 36, 80, 96, 12, kEditStyle},
         {WC_BUTTON, L"OK", IDOK, 28, 98, 36, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 72, 98, 36, 14, BS_PUSHBUTTON},
     }},
    {CPlinePropDlg::IDD, L"线属性", 0, 0, 137, 130, kDialogStyle, L"System", 9,
     {
         {WC_STATIC, L"图层", IDC_LABEL, 4, 6, 27, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CPlinePropDlg::IDC_LAYER, 33, 4, 100, 120, kPropDropList},
         {WC_STATIC, L"类型", IDC_LABEL, 4, 22, 27, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CPlinePropDlg::IDC_TYPE, 33, 20, 100, 120, kPropDropList},
         {WC_BUTTON, L"拟合", CPlinePropDlg::IDC_FIT, 4, 36, 36, 10, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"反向", CPlinePropDlg::IDC_REVERSE, 47, 36, 36, 10, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"闭合", CPlinePropDlg::IDC_CLOSED, 91, 36, 36, 10, BS_AUTOCHECKBOX},
         {WC_LISTBOX, L"", CPlinePropDlg::IDC_POINTS, 4, 50, 129, 58, kList},
         {WC_BUTTON, L"OK", IDOK, 31, 112, 33, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 73, 112, 33, 14, BS_PUSHBUTTON},
     }},
    {CArcPropDlg::IDD, L"圆弧属性", 0, 0, 137, 110, kDialogStyle, L"System", 9,
     {
         {WC_STATIC, L"图层", IDC_LABEL, 4, 6, 27, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CArcPropDlg::IDC_LAYER, 33, 4, 100, 120, kPropDropList},
         {WC_STATIC, L"类型", IDC_LABEL, 4, 22, 27, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CArcPropDlg::IDC_TYPE, 33, 20, 100, 120, kPropDropList},
         {WC_BUTTON, L"反向", CArcPropDlg::IDC_REVERSE, 4, 36, 36, 10, BS_AUTOCHECKBOX},
         {WC_LISTBOX, L"", CArcPropDlg::IDC_POINTS, 4, 50, 129, 38, kList},
         {WC_BUTTON, L"OK", IDOK, 31, 92, 33, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 73, 92, 33, 14, BS_PUSHBUTTON},
     }},
};
// clang-format on

void FillPointList(CListBox &list, const MapPoint3 *points, int count) {
    // Emptied first so that line numbers match point indexes from 0, as the double-click handlers
    // expect.
    list.ResetContent();
    for (int i = 0; i < count; ++i)
        list.AddString(PointListLine(i, points[i]));
}

} // namespace

void RegisterEntityPropDialogs() {
    platform::DialogResources::Register(kEntityDialogs);
}

CString PointListLine(int index, const MapPoint3 &p) {
    CString line;
    // North comes first, then east, then height, each with three decimals. Index 0 with x 500.5, y
    // 1200.25 and height 3 shows 1200.250, 500.500 and 3.000 after "0:".
    line.Format(L"%d:%11.3f  %11.3f  %11.3f", index, p.y, p.x, p.height);
    return line;
}

bool EditVertex(CWnd *parent, MapPoint3 &p) {
    CCoordEditDlg dlg(parent);
    // The dialog edits copies, so p keeps its old values unless OK is pressed.
    dlg.m_dEast = p.x;
    dlg.m_dNorth = p.y;
    dlg.m_dHeight = p.height;
    dlg.m_nShowCode = SW_HIDE;
    if (dlg.DoModal() != IDOK)
        return false;
    // The order matters: x takes the east value and y the north value.
    p = {dlg.m_dEast, dlg.m_dNorth, dlg.m_dHeight};
    return true;
}

// ---- CodeChoice ----------------------------------------------------------------------------------------

CodeChoice::CodeChoice(std::vector<SHORT> layers, const FeatureCodeTable &codes,
                       std::function<bool(const FeatureCodeRecord &)> acceptOnOpening)
    : m_layers(std::move(layers)), m_codes(codes), m_acceptOnOpening(std::move(acceptOnOpening)) {}

void CodeChoice::FillTypes(CComboBox &typeCombo, SHORT layer, bool opening) {
    typeCombo.ResetContent();
    // The extra condition applies only while opening; once the user picks a layer, every code of
    // that layer is listed. Without a condition nothing is filtered out, which is how the line
    // dialogs use it.
    for (const FeatureCodeRecord &r : m_codes)
        if (r.layer == layer && (!opening || !m_acceptOnOpening || m_acceptOnOpening(r)))
            typeCombo.AddString(r.GetName());
}

void CodeChoice::Open(CComboBox &layerCombo, CComboBox &typeCombo, SHORT layer, double code) {
    layerCombo.ResetContent();
    // Stays -1 when the entity's layer is not on offer, which leaves the combo box without a
    // selection. Open takes layer and code by value, so the entity's own values survive until the
    // user picks something.
    int selected = -1;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        layerCombo.AddString(g_layerNames[m_layers[i]]);
        if (m_layers[i] == layer)
            selected = int(i);
    }
    layerCombo.SetCurSel(selected);
    // With a single layer on offer, the types come from that layer whatever layer was passed in.
    FillTypes(typeCombo, m_layers.size() == 1 ? m_layers[0] : layer, true);
    for (const FeatureCodeRecord &r : m_codes) {
        // Codes are compared exactly, without a tolerance. If no record matches, or its name was
        // filtered out of the list, no type is selected.
        if (r.code == code) {
            typeCombo.SetCurSel(typeCombo.FindStringExact(-1, r.GetName()));
            break;
        }
    }
}

bool CodeChoice::OnLayerChange(CComboBox &layerCombo, CComboBox &typeCombo, SHORT &layer, double &code) {
    const int index = layerCombo.GetCurSel();
    // Guards the lookup below, since GetCurSel gives a negative index when nothing is selected.
    if (index < 0 || index >= int(m_layers.size()))
        return false;
    layer = m_layers[std::size_t(index)];
    FillTypes(typeCombo, layer, false);
    // Selecting from code sends no selection message, so OnTypeChange is called by hand to bring
    // the code in line with the first type. A layer without types leaves the code as it was, and
    // the result is still true.
    if (typeCombo.GetCount() > 0) {
        typeCombo.SetCurSel(0);
        OnTypeChange(typeCombo, code);
    }
    return true;
}

bool CodeChoice::OnTypeChange(CComboBox &typeCombo, double &code, const FeatureCodeRecord **record) {
    const int index = typeCombo.GetCurSel();
    if (index < 0)
        return false;
    CString name;
    // The list holds only names, so the record is found again by name. The search runs through the
    // whole table, not just the current layer, and the first record with that name supplies the
    // code.
    typeCombo.GetLBText(index, name);
    for (const FeatureCodeRecord &r : m_codes) {
        if (r.GetName() == name) {
            code = r.code;
            // record is optional. When given, it points into the code table and is set only on
            // success, so callers start it at null.
            if (record)
                *record = &r;
            return true;
        }
    }
    return false;
}

// ---- Point -----------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPointPropDlg, CDialog)
ON_CBN_SELCHANGE(CPointPropDlg::IDC_LAYER, OnLayerChange)
ON_CBN_SELCHANGE(CPointPropDlg::IDC_TYPE, OnTypeChange)
END_MESSAGE_MAP()

CPointPropDlg::CPointPropDlg(CWnd *parent)
    : CDialog(IDD, parent),
      m_choice(kPointLayers, g_pointCodes, [](const FeatureCodeRecord &r) { return r.kind <= 2; }) {}

BOOL CPointPropDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Needs the combo boxes already bound by the base call. At this point only codes of kind 2 or
    // lower are listed, by the condition given in the constructor.
    m_choice.Open(m_layerCombo, m_typeCombo, m_values.layer, m_values.code);
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CPointPropDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LAYER, m_layerCombo);
    DDX_Control(dx, IDC_TYPE, m_typeCombo);
    // Each check directly follows the exchange of its own field, so that a rejected value is tied
    // to the right control. Layer and type have no value exchange here because their handlers have
    // already stored them.
    DDX_Text(dx, IDC_ROTATION, m_values.rotation);
    DDV_MapAngle(dx, m_values.rotation);
    DDX_Text(dx, IDC_NORTH, m_values.north);
    DDV_MapPlace(dx, m_values.north);
    DDX_Text(dx, IDC_EAST, m_values.east);
    DDV_MapPlace(dx, m_values.east);
    DDX_Text(dx, IDC_HEIGHT, m_values.height);
    DDV_MapPlace(dx, m_values.height);
}

void CPointPropDlg::OnLayerChange() {
    m_choice.OnLayerChange(m_layerCombo, m_typeCombo, m_values.layer, m_values.code);
}

void CPointPropDlg::OnTypeChange() {
    m_choice.OnTypeChange(m_typeCombo, m_values.code);
}

// ---- Control point ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCtrlPointPropDlg, CDialog)
ON_CBN_SELCHANGE(CCtrlPointPropDlg::IDC_TYPE, OnTypeChange)
END_MESSAGE_MAP()

CCtrlPointPropDlg::CCtrlPointPropDlg(CWnd *parent)
    : CDialog(IDD, parent),
      m_choice(kControlLayers, g_pointCodes, [](const FeatureCodeRecord &r) { return r.kind == 3; }) {}

BOOL CCtrlPointPropDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Layer 3 is the only one in kControlLayers, so it is always the selected one and the dialog
    // needs no handler for layer changes.
    m_choice.Open(m_layerCombo, m_typeCombo, 3, m_values.code);
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CCtrlPointPropDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LAYER, m_layerCombo);
    DDX_Control(dx, IDC_TYPE, m_typeCombo);
    DDX_Text(dx, IDC_NAME, m_values.name);
    // The name is checked as text, unlike the three numbers below, which go through the map place
    // check.
    DDV_RowText(dx, m_values.name);
    DDX_Text(dx, IDC_NORTH, m_values.north);
    DDV_MapPlace(dx, m_values.north);
    DDX_Text(dx, IDC_EAST, m_values.east);
    DDV_MapPlace(dx, m_values.east);
    DDX_Text(dx, IDC_HEIGHT, m_values.height);
    DDV_MapPlace(dx, m_values.height);
}

void CCtrlPointPropDlg::OnTypeChange() {
    m_choice.OnTypeChange(m_typeCombo, m_values.code);
}

// ---- Polyline --------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlinePropDlg, CDialog)
ON_CBN_SELCHANGE(CPlinePropDlg::IDC_LAYER, OnLayerChange)
ON_CBN_SELCHANGE(CPlinePropDlg::IDC_TYPE, OnTypeChange)
ON_BN_CLICKED(CPlinePropDlg::IDC_FIT, OnFitClicked)
ON_LBN_DBLCLK(CPlinePropDlg::IDC_POINTS, OnPointDoubleClick)
END_MESSAGE_MAP()

CPlinePropDlg::CPlinePropDlg(CWnd *parent)
    : CDialog(IDD, parent), m_choice(kLineLayers, g_lineCodes, nullptr) {}

BOOL CPlinePropDlg::OnInitDialog() {
    // Set before the base call, whose exchange copies them into the check boxes. Comparing with 0
    // turns any other stored value into 1, as a check box would take 2 for its third state.
    m_bReverse = m_values.reverse != 0;
    m_bClosed = m_values.closed != 0;
    CDialog::OnInitDialog();
    m_choice.Open(m_layerCombo, m_typeCombo, m_values.layer, m_values.code);
    // Can only run after the base call has bound m_points to its window.
    FillPointList(m_points, m_values.points.data(), int(m_values.points.size()));
    ShowFit();
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CPlinePropDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LAYER, m_layerCombo);
    DDX_Control(dx, IDC_TYPE, m_typeCombo);
    DDX_Control(dx, IDC_POINTS, m_points);
    DDX_Check(dx, IDC_REVERSE, m_bReverse);
    DDX_Check(dx, IDC_CLOSED, m_bClosed);
    // The exchange runs both ways, so the narrower stored fields are written only when saving;
    // when showing, they are the source and stay untouched.
    if (dx->m_bSaveAndValidate) {
        m_values.reverse = SHORT(m_bReverse);
        m_values.closed = WORD(m_bClosed);
    }
}

void CPlinePropDlg::ShowFit() {
    // fit has three values: 0 when the line's kind has no fitted form and the check is hidden, 1
    // for offered but off, 2 for on.
    if (CWnd *fit = GetDlgItem(IDC_FIT))
        fit->ShowWindow(m_values.fit == 0 ? SW_HIDE : SW_SHOW);
    CheckDlgButton(IDC_FIT, m_values.fit == 2 ? BST_CHECKED : BST_UNCHECKED);
}

void CPlinePropDlg::OnFitClicked() {
    // The auto check box has already switched when the click arrives, so its state is the new one:
    // checked stores 2, unchecked stores 1. The exchange does not cover this check, so this is
    // where a click is kept.
    m_values.fit = WORD(1 + (IsDlgButtonChecked(IDC_FIT) == BST_CHECKED ? 1 : 0));
}

void CPlinePropDlg::ApplyKind(SHORT kind) {
    // Moving between kinds that can be fitted keeps the user's choice. Passing through kind 4, 6,
    // 7 or 9 drops it: 2 becomes 0, and the next kind that can be fitted starts at 1.
    if (KindWithoutFit(kind))
        m_values.fit = 0;
    else if (m_values.fit == 0)
        m_values.fit = 1;
    ShowFit();
}

void CPlinePropDlg::OnLayerChange() {
    // CodeChoice has selected the first type of the new layer, but the fit depends on that type's
    // kind, so the type step runs again to fetch the record. If the layer has no types, that step
    // finds no selection and leaves the fit alone.
    if (m_choice.OnLayerChange(m_layerCombo, m_typeCombo, m_values.layer, m_values.code))
        OnTypeChange();
}

void CPlinePropDlg::OnTypeChange() {
    const FeatureCodeRecord *record = nullptr;
    // A failed lookup leaves code and fit as they were.
    if (m_choice.OnTypeChange(m_typeCombo, m_values.code, &record) && record)
        ApplyKind(record->kind);
}

void CPlinePropDlg::OnPointDoubleClick() {
    const int i = m_points.GetCurSel();
    // Covers a double click with no line selected, where the index is negative.
    if (i < 0 || i >= int(m_values.points.size()))
        return;
    if (!EditVertex(this, m_values.points[std::size_t(i)]))
        return;
    // The line is replaced at the same position, so list lines and vertices stay matched.
    m_points.DeleteString(i);
    m_points.InsertString(i, PointListLine(i, m_values.points[std::size_t(i)]));
}

// ---- Circle and arc --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CArcPropDlg, CDialog)
ON_CBN_SELCHANGE(CArcPropDlg::IDC_LAYER, OnLayerChange)
ON_CBN_SELCHANGE(CArcPropDlg::IDC_TYPE, OnTypeChange)
ON_LBN_DBLCLK(CArcPropDlg::IDC_POINTS, OnPointDoubleClick)
END_MESSAGE_MAP()

CArcPropDlg::CArcPropDlg(CWnd *parent) : CDialog(IDD, parent), m_choice(kLineLayers, g_lineCodes, nullptr) {}

BOOL CArcPropDlg::OnInitDialog() {
    // Set ahead of the base call for the same reason as in the polyline dialog: the exchange there
    // shows it.
    m_bReverse = m_values.reverse != 0;
    CDialog::OnInitDialog();
    m_choice.Open(m_layerCombo, m_typeCombo, m_values.layer, m_values.code);
    // Always exactly three points, the ones that define the circle or arc.
    FillPointList(m_points, m_values.points, 3);
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CArcPropDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LAYER, m_layerCombo);
    DDX_Control(dx, IDC_TYPE, m_typeCombo);
    DDX_Control(dx, IDC_POINTS, m_points);
    DDX_Check(dx, IDC_REVERSE, m_bReverse);
    // Stored only when saving; the layer and type were stored by their handlers.
    if (dx->m_bSaveAndValidate)
        m_values.reverse = WORD(m_bReverse);
}

void CArcPropDlg::OnLayerChange() {
    // The result can be ignored because there is no fit to update here; CodeChoice has already
    // stored the layer and the code of the first type.
    m_choice.OnLayerChange(m_layerCombo, m_typeCombo, m_values.layer, m_values.code);
}

void CArcPropDlg::OnTypeChange() {
    m_choice.OnTypeChange(m_typeCombo, m_values.code);
}

void CArcPropDlg::OnPointDoubleClick() {
    const int i = m_points.GetCurSel();
    // The range is tested first, so EditVertex never gets a point outside 0..2; if it returns
    // false the list line stays as it is.
    if (i < 0 || i > 2 || !EditVertex(this, m_values.points[i]))
        return;
    m_points.DeleteString(i);
    m_points.InsertString(i, PointListLine(i, m_values.points[i]));
}
