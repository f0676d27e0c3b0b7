/*
 * Lets the user edit a line segment's layer and end points in a modal dialog. RunLineAttrDialog
 * copies the values in, runs the dialog and copies them back only after OK. The six coordinates
 * pass through DoDataExchange, while the layer is stored as soon as the selection changes. The
 * code has no control and comes back unchanged.
 */
#include "mapmodel/ui/CLineAttrDlg.h"
#include "mapmodel/ui/MapModelResource.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/ui/MapPlaceEntry.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

// The layer list has no CBS_SORT: entries must keep the order in which they are added, because an
// entry's index is its layer number.
const platform::DialogTemplate kLineAttrDialogs[] = {
    {IDD_LINE_ATTR,
     L"线属性",
     0,
     0,
     135,
     80,
     WS_POPUP | WS_CAPTION,
     L"System",
     8,
     {
         {WC_STATIC, L"图层", IDC_LINE_LAYER_LABEL, 2, 4, 24, 10, SS_LEFT},
         {WC_COMBOBOX, L"", IDC_LINE_LAYER, 28, 2, 104, 100, CBS_DROPDOWNLIST | WS_VSCROLL},
         {WC_STATIC, L"起点:", IDC_LINE_START_LABEL, 2, 22, 24, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_LINE_START_X, 28, 20, 34, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_EDIT, L"", IDC_LINE_START_Y, 63, 20, 34, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_EDIT, L"", IDC_LINE_START_H, 98, 20, 34, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_STATIC, L"终点:", IDC_LINE_END_LABEL, 2, 38, 24, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_LINE_END_X, 28, 36, 34, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_EDIT, L"", IDC_LINE_END_Y, 63, 36, 34, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_EDIT, L"", IDC_LINE_END_H, 98, 36, 34, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_BUTTON, L"OK", IDOK, 28, 60, 40, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 72, 60, 40, 14, BS_PUSHBUTTON},
     }},
};

} // namespace

BEGIN_MESSAGE_MAP(CLineAttrDlg, CDialog)
ON_CBN_SELCHANGE(IDC_LINE_LAYER, OnLayerChange)
END_MESSAGE_MAP()

CLineAttrDlg::CLineAttrDlg(CWnd *parent) : CDialog(IDD_LINE_ATTR, parent) {}

// Points hold east in x and north in y, but the first box of each row shows north: a start of x =
// 500, y = 3000 reads 3000, then 500.
void CLineAttrDlg::SetValues(const LineProperties &values) {
    m_nLayer = values.layer;
    m_dCode = values.code;
    m_dStartNorth = values.start.y;
    m_dStartEast = values.start.x;
    m_dStartHeight = values.start.height;
    m_dEndNorth = values.end.y;
    m_dEndEast = values.end.x;
    m_dEndHeight = values.end.height;
}

LineProperties CLineAttrDlg::GetValues() const {
    return LineProperties{m_nLayer, m_dCode, MapPoint3{m_dStartEast, m_dStartNorth, m_dStartHeight},
                          MapPoint3{m_dEndEast, m_dEndNorth, m_dEndHeight}};
}

BOOL CLineAttrDlg::OnInitDialog() {
    auto *layers = static_cast<CComboBox *>(GetDlgItem(IDC_LINE_LAYER));
    if (layers) {
        for (const wchar_t *name : g_layerNames)
            layers->AddString(name);
        // The list must be filled first, since only an existing entry can be selected.
        layers->SetCurSel(m_nLayer);
    }
    return CDialog::OnInitDialog();
}

// Each check directly follows the exchange of its own field, because a failed MFC check refers to
// the control exchanged last; keep the pairs together.
void CLineAttrDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_LINE_START_X, m_dStartNorth);
    DDV_MapPlace(dx, m_dStartNorth);
    DDX_Text(dx, IDC_LINE_START_Y, m_dStartEast);
    DDV_MapPlace(dx, m_dStartEast);
    DDX_Text(dx, IDC_LINE_START_H, m_dStartHeight);
    DDV_MapPlace(dx, m_dStartHeight);
    DDX_Text(dx, IDC_LINE_END_X, m_dEndNorth);
    DDV_MapPlace(dx, m_dEndNorth);
    DDX_Text(dx, IDC_LINE_END_Y, m_dEndEast);
    DDV_MapPlace(dx, m_dEndEast);
    DDX_Text(dx, IDC_LINE_END_H, m_dEndHeight);
    DDV_MapPlace(dx, m_dEndHeight);
}

void CLineAttrDlg::OnLayerChange() {
    auto *layers = static_cast<CComboBox *>(GetDlgItem(IDC_LINE_LAYER));
    const int index = layers ? layers->GetCurSel() : -1;
    // GetCurSel gives -1 when nothing is selected, and the layer then stays as it was. Choosing
    // the third entry stores 2.
    if (index >= 0)
        m_nLayer = SHORT(index);
}

void RegisterLineAttrDialog() {
    platform::DialogResources::Register(kLineAttrDialogs);
}

bool RunLineAttrDialog(LineProperties &values, CWnd *parent) {
    CLineAttrDlg dlg(parent);
    dlg.SetValues(values);
    if (dlg.DoModal() != IDOK)
        return false;
    values = dlg.GetValues();
    return true;
}
