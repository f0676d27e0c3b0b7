/*
 * Lays out and runs four small modal dialogs of the map view: a message, an offset distance, text
 * properties and a coordinate editor. The caller sets the public members before opening a dialog
 * and reads them after OK. DoDataExchange carries the values both ways and checks what was typed,
 * so a refused value keeps the dialog open. Each OnInitDialog lets the base class fill the
 * controls first and then moves the window to the screen's corner.
 */
#include "quarno/view/MapEditDialogs.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapPlaceEntry.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "points/ui/PointNameEntry.h"

namespace {

using platform::kEditStyle;

// For the dialogs with a title bar; the offset dialog has no title and takes a plain border
// instead.
constexpr DWORD kEditDialogStyle = WS_POPUP | WS_CAPTION;

// clang-format off
const platform::DialogTemplate kMapEditDialogs[] = {
    {CMessageDlg::IDD, L"提示", 0, 0, 137, 70, kEditDialogStyle, L"System", 9,
     {
         {WC_STATIC, L"", CMessageDlg::IDC_LINE1, 5, 6, 125, 10, SS_LEFT},
         {WC_STATIC, L"", CMessageDlg::IDC_LINE2, 5, 18, 125, 10, SS_LEFT},
         {WC_STATIC, L"", CMessageDlg::IDC_LINE3, 5, 30, 125, 10, SS_LEFT},
         {WC_BUTTON, L"OK", IDOK, 27, 48, 36, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 73, 48, 36, 14, BS_PUSHBUTTON},
     }},
    {COffsetDistanceDlg::IDD, L"", 0, 0, 120, 54, WS_POPUP | WS_BORDER, L"System", 9,
     {
         {WC_STATIC, L"偏移距离:", IDC_LABEL, 4, 6, 40, 10, SS_LEFT},
         {WC_EDIT, L"", COffsetDistanceDlg::IDC_DISTANCE, 46, 4, 70, 12, kEditStyle},
         {WC_BUTTON, L"左偏移", COffsetDistanceDlg::IDC_LEFT, 4, 20, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"右偏移", COffsetDistanceDlg::IDC_RIGHT, 60, 20, 50, 10, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"OK", IDOK, 20, 36, 36, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 64, 36, 36, 14, BS_PUSHBUTTON},
     }},
    {CTextPropDlg::IDD, L"文字属性", 0, 0, 136, 90, kEditDialogStyle, L"System", 9,
     {
         {WC_STATIC, L"图层", IDC_LABEL, 4, 6, 30, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CTextPropDlg::IDC_LAYER, 36, 4, 96, 120, CBS_DROPDOWNLIST | WS_VSCROLL},
         {WC_STATIC, L"字高", IDC_LABEL, 4, 22, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CTextPropDlg::IDC_HEIGHT, 36, 20, 96, 12, kEditStyle},
         {WC_STATIC, L"角度", IDC_LABEL, 4, 38, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CTextPropDlg::IDC_ANGLE, 36, 36, 96, 12, kEditStyle},
         {WC_STATIC, L"文字", IDC_LABEL, 4, 54, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CTextPropDlg::IDC_TEXT, 36, 52, 96, 12, kEditStyle},
         {WC_BUTTON, L"OK", IDOK, 28, 70, 36, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 72, 70, 36, 14, BS_PUSHBUTTON},
     }},
    {CCoordEditDlg::IDD, L"坐标编辑", 0, 0, 120, 84, kEditDialogStyle, L"System", 9,
     {
         {WC_STATIC, L"X：", IDC_LABEL, 4, 6, 24, 10, SS_LEFT},
         {WC_EDIT, L"", CCoordEditDlg::IDC_NORTH, 30, 4, 86, 12, kEditStyle},
         {WC_STATIC, L"Y：", IDC_LABEL, 4, 20, 24, 10, SS_LEFT},
         {WC_EDIT, L"", CCoordEditDlg::IDC_EAST, 30, 18, 86, 12, kEditStyle},
         {WC_STATIC, L"Z：", IDC_LABEL, 4, 34, 24, 10, SS_LEFT},
         {WC_EDIT, L"", CCoordEditDlg::IDC_HEIGHT, 30, 32, 86, 12, kEditStyle},
         {WC_STATIC, L"代码：", CCoordEditDlg::IDC_CODE_LABEL, 4, 48, 24, 10, SS_LEFT},
         {WC_EDIT, L"", CCoordEditDlg::IDC_CODE, 30, 46, 86, 12, kEditStyle},
         {WC_BUTTON, L"OK", IDOK, 24, 64, 36, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 64, 64, 36, 14, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

void RegisterMapEditDialogs() {
    // The dialogs find their templates by IDD, so this has to run before the first of them is
    // opened.
    platform::DialogResources::Register(kMapEditDialogs);
}

BOOL CMessageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

// The lines are static controls, so the user cannot change them; the texts are those the caller
// set before opening.
void CMessageDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_LINE1, m_strLine1);
    DDX_Text(dx, IDC_LINE2, m_strLine2);
    DDX_Text(dx, IDC_LINE3, m_strLine3);
}

BOOL COffsetDistanceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void COffsetDistanceDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_DISTANCE, m_dDistance);
    DDV_MapPlace(dx, m_dDistance); // an offset copy beyond any map would be left out at the next opening
    // The value is the button's position in the group that starts at IDC_LEFT, the one with
    // WS_GROUP: 0 for left, 1 for right. Changing the order of the radio buttons in the template
    // would change what m_nSide means.
    DDX_Radio(dx, IDC_LEFT, m_nSide);
}

BOOL CTextPropDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CTextPropDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LAYER, m_layerCombo);
    // The names must be in the combo before DDX_CBIndex can select one. The exchange runs again
    // when the dialog is read, and without the count test the twelve names would then be listed
    // twice.
    if (m_layerCombo.GetCount() == 0) {
        for (const wchar_t *name : g_layerNames)
            m_layerCombo.AddString(name);
    }
    // The index is a position in g_layerNames: the combo has no sort style, so it keeps the order
    // in which the names were added. The default 1 is the second name.
    DDX_CBIndex(dx, IDC_LAYER, m_nLayer);
    DDX_Text(dx, IDC_HEIGHT, m_dHeight);
    DDV_TextHeight(dx, m_dHeight);
    DDX_Text(dx, IDC_ANGLE, m_dAngle);
    DDV_MapAngle(dx, m_dAngle);
    DDX_Text(dx, IDC_TEXT, m_strText);
    DDV_RowText(dx, m_strText);
}

BOOL CCoordEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Label and field are switched together. m_nShowCode goes to ShowWindow as it is, so it has to
    // be a show command such as SW_SHOW or SW_HIDE.
    for (int id : {IDC_CODE_LABEL, IDC_CODE})
        if (CWnd *w = GetDlgItem(id))
            w->ShowWindow(m_nShowCode);
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CCoordEditDlg::DoDataExchange(CDataExchange *dx) {
    // North is the field labelled X and east the one labelled Y, as in surveying, so the members
    // must not be matched to the labels by the mathematical habit.
    DDX_Text(dx, IDC_EAST, m_dEast);
    DDV_MapPlace(dx, m_dEast);
    DDX_Text(dx, IDC_NORTH, m_dNorth);
    DDV_MapPlace(dx, m_dNorth);
    DDX_Text(dx, IDC_HEIGHT, m_dHeight);
    DDV_MapPlace(dx, m_dHeight);
    // Runs for a hidden code row too: the caller's code passes through the control and is checked
    // like a typed one.
    DDX_Text(dx, IDC_CODE, m_strCode);
    // The survey point's code, as every other place that takes one: the coordinate file's row keeps it.
    DDV_PointCode(dx, m_strCode);
}
