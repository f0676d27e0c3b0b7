/*
 * Lets the user edit the job's projection and its seven datum parameters in two dialogs, each
 * started from a record passed in by its opener. The projection dialog fills its lists, copies the
 * record into its members and lets the base class show them. A new ellipsoid or kind then goes
 * through the two free functions, which update figures, edits and enabled state together. OK reads
 * the edits back through DoDataExchange. The dialogs don't write to the record themselves, so the
 * results stay in public members in the units shown on screen.
 */
#include "korvel/coordsys/CCoordSysDlgs.h"

#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "korvel/job/EllipsoidTable.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

// Whether the row of the ellipsoid table is the user-defined one, the only row whose figures are typed.
bool IsUserRow(int row) {
    // The user-defined row is recognised by its name, not by its position, so the table can be
    // reordered. The bounds test makes -1, a list without a choice, count as not user-defined.
    const auto &table = korvel::BuildEllipsoidTable();
    return row >= 0 && row < int(table.size()) &&
           CString(table[std::size_t(row)].name) == korvel::UserEllipsoid;
}

// The choice of combo box id: its row, -1 for none.
int ChosenRow(CWnd &page, int id) {
    // A missing control, or one that is not a combo box, gives the same -1 as an empty choice, so
    // callers have one case to reject.
    auto *list = dynamic_cast<CComboBox *>(page.GetDlgItem(id));
    return list ? list->GetCurSel() : -1;
}

} // namespace

// The row is checked before anything is written: on false, axis, flattening and the edits keep
// their old values.
bool ShowEllipsoidRow(CWnd &page, int row, int axisId, int flatteningId, double &axis, double &flattening) {
    const auto &table = korvel::BuildEllipsoidTable();
    if (row < 0 || row >= int(table.size()))
        return false;
    axis = table[std::size_t(row)].a;
    flattening = table[std::size_t(row)].invFlat;
    // Only the user-defined row passes true here. Choosing that row also replaces the figures
    // shown with the ones the table holds for it.
    ShowEllipsoidFigures(page, axisId, flatteningId, axis, flattening, IsUserRow(row));
    return true;
}

bool ShowProjectionKind(CWnd &page, int kind, int scaleId, int latitudeId, int heightId, double &scale) {
    if (kind < 0 || kind >= korvel::ProjectionKindCount)
        return false;
    scale = korvel::ProjectionKindScale(kind);
    // Only the scale is sent to the page. A full UpdateData(TRUE) would validate the other fields
    // as well and could stop on a half-typed one, leaving the new kind with the old scale.
    CDataExchange dx(&page, FALSE);
    DDX_Text(&dx, scaleId, scale);
    // A page without this edit is accepted: the null test skips it and the rest of the choice
    // still takes effect.
    if (CWnd *edit = page.GetDlgItem(latitudeId))
        edit->EnableWindow(korvel::ProjectionKindHasOriginLatitude(kind));
    if (CWnd *edit = page.GetDlgItem(heightId))
        edit->EnableWindow(korvel::ProjectionKindHasHeight(kind));
    return true;
}

// Windows sends CBN_SELCHANGE for a choice by the user, not for a selection set by the program.
// Filling the dialog therefore doesn't run these handlers, and the record's own figures are not
// replaced by the table's.
BEGIN_MESSAGE_MAP(CProjectionSetupDlg, CDialog)
ON_CBN_SELCHANGE(IDC_PS_ELLIPSOID, OnEllipsoidChange)
ON_CBN_SELCHANGE(IDC_PS_KIND, OnKindChange)
END_MESSAGE_MAP()

CProjectionSetupDlg::CProjectionSetupDlg(const korvel::CCoordSysParam &record, CWnd *parent)
    : CDialog(IDD_PROJECTION_SETUP, parent), m_record(record) {}

void CProjectionSetupDlg::DoDataExchange(CDataExchange *dx) {
    // The row comes first because the checks of the axis and the flattening below depend on it.
    DDX_CBIndex(dx, IDC_PS_ELLIPSOID, m_nEllipsoid);
    // Only the user-defined row's figures are typed; the table's rows stand as they are.
    const bool typed = IsUserRow(m_nEllipsoid);
    DDX_Text(dx, IDC_PS_AXIS, m_dAxis);
    // Each check stands directly after the exchange of its own field: a failed check returns the
    // focus to the control exchanged last.
    DDV_TypedSemiMajorAxis(dx, typed, m_dAxis);
    DDX_Text(dx, IDC_PS_FLATTENING, m_dInvFlattening);
    DDV_TypedInverseFlattening(dx, typed, m_dInvFlattening);
    DDX_CBIndex(dx, IDC_PS_KIND, m_nKind);
    DDX_Text(dx, IDC_PS_SCALE, m_dScale);
    DDV_ProjectionScale(dx, m_dScale);
    DDX_Text(dx, IDC_PS_MERIDIAN, m_dMeridian);
    DDV_CentralMeridian(dx, m_dMeridian);
    DDX_Text(dx, IDC_PS_TX, m_nTx);
    DDV_GridMetres(dx, m_nTx);
    DDX_Text(dx, IDC_PS_TY, m_nTy);
    DDV_GridMetres(dx, m_nTy);
    // Height and latitude are exchanged and checked for every kind, even while their edits are
    // disabled, since disabling stops typing but not reading.
    DDX_Text(dx, IDC_PS_HEIGHT, m_dHeight);
    DDV_ProjectionHeight(dx, m_dHeight);
    DDX_Text(dx, IDC_PS_LATITUDE, m_dLatitude);
    DDV_OriginLatitude(dx, m_dLatitude);
}

BOOL CProjectionSetupDlg::OnInitDialog() {
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_PS_ELLIPSOID))) {
        list->ResetContent();
        // The rows are added in table order, so the list index is the table row. The lists must be
        // filled before CDialog::OnInitDialog, which sets the selections from the members.
        for (const korvel::CEllipsoidDef &row : korvel::BuildEllipsoidTable())
            list->AddString(row.name);
    }
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_PS_KIND))) {
        list->ResetContent();
        for (int kind = 0; kind < korvel::ProjectionKindCount; ++kind)
            list->AddString(korvel::ProjectionKindText(kind));
    }
    const korvel::CCoordSysParam &r = m_record;
    // A name the table does not hold shows the first row with the record's own figures.
    const int row = korvel::FindEllipsoid(r.szDatum);
    m_nEllipsoid = row < 0 ? 0 : row;
    m_dAxis = r.szdDa;
    m_dInvFlattening = r.szdDf;
    m_nKind = r.nTouYin;
    m_nTx = r.szlTx;
    m_nTy = r.szlTy;
    m_dScale = r.szdTk;
    m_dHeight = r.szdTHigh;
    // (+ 0.0: a zero angle shows as 0, not -0.)
    m_dMeridian = geodesy::DegreesToPacked(r.szdCenter, geodesy::PiValue::Korvel);
    // Packed form puts minutes and seconds after the point: 36.5 degrees shows as 36.30. The
    // member stays packed after OK, so the opener has to convert it back.
    m_dLatitude = geodesy::DegreesToPacked(r.szdProjectLat, geodesy::PiValue::Korvel);
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    // The record's name decides here, not the row selected. With a name the table lacks, the first
    // row is shown and the figures stay closed to typing.
    EnableFields(r.szDatum == korvel::UserEllipsoid);
    return TRUE;
}

void CProjectionSetupDlg::EnableFields(bool userEllipsoid) {
    for (UINT id : {IDC_PS_AXIS, IDC_PS_FLATTENING})
        if (CWnd *w = GetDlgItem(int(id)))
            w->EnableWindow(userEllipsoid);
    if (CWnd *w = GetDlgItem(IDC_PS_LATITUDE))
        w->EnableWindow(korvel::ProjectionKindHasOriginLatitude(m_nKind));
    if (CWnd *w = GetDlgItem(IDC_PS_HEIGHT))
        w->EnableWindow(korvel::ProjectionKindHasHeight(m_nKind));
}

// m_nEllipsoid changes only when the figures were replaced too, so row and figures stay a pair.
void CProjectionSetupDlg::OnEllipsoidChange() {
    const int row = ChosenRow(*this, IDC_PS_ELLIPSOID);
    if (ShowEllipsoidRow(*this, row, IDC_PS_AXIS, IDC_PS_FLATTENING, m_dAxis, m_dInvFlattening))
        m_nEllipsoid = row;
}

// A scale typed earlier is overwritten by the new kind's scale, while the texts of latitude and
// height are kept.
void CProjectionSetupDlg::OnKindChange() {
    const int kind = ChosenRow(*this, IDC_PS_KIND);
    if (ShowProjectionKind(*this, kind, IDC_PS_SCALE, IDC_PS_LATITUDE, IDC_PS_HEIGHT, m_dScale))
        m_nKind = kind;
}

void CProjectionSetupDlg::OnOK() {
    // A field that fails its check keeps the dialog open, and m_strDatum is not touched.
    if (!UpdateData(TRUE))
        return;
    const auto &table = korvel::BuildEllipsoidTable();
    // With no row chosen (-1) the name falls back to row 0, so the table must hold at least one
    // row.
    m_strDatum =
        table[std::size_t(m_nEllipsoid >= 0 && m_nEllipsoid < int(table.size()) ? m_nEllipsoid : 0)].name;
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSevenParamDlg, CDialog)
ON_BN_CLICKED(IDC_SP_ENABLE, OnEnable)
END_MESSAGE_MAP()

CSevenParamDlg::CSevenParamDlg(const korvel::CCoordSysParam &record, CWnd *parent)
    : CDialog(IDD_SEVEN_PARAM, parent), m_nEnable(record.nSevenPar), m_dDx(record.szddx), m_dDy(record.szddy),
      m_dDz(record.szddz), m_dWx(record.szdWx * geodesy::kKorvelArcSecPerRad),
      m_dWy(record.szdWy * geodesy::kKorvelArcSecPerRad), m_dWz(record.szdWz * geodesy::kKorvelArcSecPerRad),
      m_dK(record.szddK * geodesy::kPpmPer) {}

void CSevenParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_SP_ENABLE, m_nEnable);
    DDX_Text(dx, IDC_SP_DX, m_dDx);
    DDV_GridMetres(dx, m_dDx);
    DDX_Text(dx, IDC_SP_DY, m_dDy);
    DDV_GridMetres(dx, m_dDy);
    DDX_Text(dx, IDC_SP_DZ, m_dDz);
    DDV_GridMetres(dx, m_dDz);
    // Rotations are edited in seconds of arc, scaled up from the record by the constructor. Code
    // storing them must divide by the same constant, and likewise for the ppm value.
    DDX_Text(dx, IDC_SP_WX, m_dWx);
    DDV_RotationArcSeconds(dx, m_dWx);
    DDX_Text(dx, IDC_SP_WY, m_dWy);
    DDV_RotationArcSeconds(dx, m_dWy);
    DDX_Text(dx, IDC_SP_WZ, m_dWz);
    DDV_RotationArcSeconds(dx, m_dWz);
    DDX_Text(dx, IDC_SP_DK, m_dK);
}

BOOL CSevenParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    EnableFields();
    return TRUE;
}

void CSevenParamDlg::EnableFields() {
    for (UINT id : {IDC_SP_DX, IDC_SP_DY, IDC_SP_DZ, IDC_SP_WX, IDC_SP_WY, IDC_SP_WZ, IDC_SP_DK})
        if (CWnd *w = GetDlgItem(int(id)))
            w->EnableWindow(m_nEnable == 1);
}

void CSevenParamDlg::OnEnable() {
    // An auto check box has already toggled when the click arrives, so this reads the new state.
    // Reading it directly leaves half-typed numbers unchecked.
    if (CWnd *check = GetDlgItem(IDC_SP_ENABLE))
        m_nEnable = check->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    EnableFields();
}

// The constructors pass only a template id, so this has to run before either dialog is opened.
void RegisterCoordSysDialogs() {
    using platform::kEditStyle;
    constexpr DWORD Dialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // CBS_SORT must stay out of this style: a sorted list would break the match between list index
    // and table row or projection kind.
    constexpr DWORD DropList = CBS_DROPDOWNLIST | WS_VSCROLL;
    const platform::DialogTemplate dialogs[] = {
        {IDD_PROJECTION_SETUP,
         L"投影参数设置",
         0,
         0,
         180,
         122,
         Dialog,
         L"System",
         9,
         {
             {WC_STATIC, L"椭球系名称:", IDC_LABEL, 4, 4, 44, 9, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_PS_ELLIPSOID, 50, 2, 90, 100, DropList},
             {WC_STATIC, L"椭球系长轴:", IDC_LABEL, 4, 18, 44, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_PS_AXIS, 50, 16, 40, 12, kEditStyle},
             {WC_STATIC, L"扁率:", IDC_LABEL, 94, 18, 22, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_PS_FLATTENING, 118, 16, 58, 12, kEditStyle},
             {WC_STATIC, L"投影方式:", IDC_LABEL, 4, 32, 44, 9, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_PS_KIND, 50, 30, 90, 80, DropList},
             {WC_STATIC, L"中央子午线:", IDC_LABEL, 4, 46, 44, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_PS_MERIDIAN, 50, 44, 50, 12, kEditStyle},
             {WC_STATIC, L"输入格式:dd.mmssssss", IDC_LABEL, 104, 46, 74, 9, SS_LEFT},
             {WC_STATIC, L"X常数:", IDC_LABEL, 4, 60, 44, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_PS_TX, 50, 58, 40, 12, kEditStyle},
             {WC_STATIC, L"Y常数:", IDC_LABEL, 94, 60, 22, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_PS_TY, 118, 58, 58, 12, kEditStyle},
             {WC_STATIC, L"尺度:", IDC_LABEL, 4, 74, 44, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_PS_SCALE, 50, 72, 40, 12, kEditStyle},
             {WC_STATIC, L"投影高:", IDC_LABEL, 94, 74, 27, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_PS_HEIGHT, 122, 72, 54, 12, kEditStyle},
             {WC_STATIC, L"基准纬度:", IDC_LABEL, 4, 88, 44, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_PS_LATITUDE, 50, 86, 50, 12, kEditStyle},
             {WC_BUTTON, L"确定", IDOK, 40, 104, 44, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 104, 44, 14, BS_PUSHBUTTON},
         }},
        {IDD_SEVEN_PARAM,
         L"设置七参数",
         0,
         0,
         180,
         110,
         Dialog,
         L"System",
         9,
         {
             {WC_BUTTON, L"启用七参数", IDC_SP_ENABLE, 4, 4, 80, 10, BS_AUTOCHECKBOX},
             {WC_STATIC, L"ΔX(米):", IDC_LABEL, 4, 20, 34, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_SP_DX, 40, 18, 50, 12, kEditStyle},
             {WC_STATIC, L"ΔY(米):", IDC_LABEL, 4, 34, 34, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_SP_DY, 40, 32, 50, 12, kEditStyle},
             {WC_STATIC, L"ΔZ(米):", IDC_LABEL, 4, 48, 34, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_SP_DZ, 40, 46, 50, 12, kEditStyle},
             {WC_STATIC, L"Δα(″):", IDC_LABEL, 94, 20, 30, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_SP_WX, 126, 18, 50, 12, kEditStyle},
             {WC_STATIC, L"Δβ(″):", IDC_LABEL, 94, 34, 30, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_SP_WY, 126, 32, 50, 12, kEditStyle},
             {WC_STATIC, L"Δγ(″):", IDC_LABEL, 94, 48, 30, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_SP_WZ, 126, 46, 50, 12, kEditStyle},
             {WC_STATIC, L"ΔK(ppm):", IDC_LABEL, 4, 62, 34, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_SP_DK, 40, 60, 50, 12, kEditStyle},
             {WC_BUTTON, L"确定", IDOK, 40, 90, 44, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 90, 44, 14, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
