/*
 * Moves transformation parameters between a coordinate system record and the dialogs in which they
 * are typed. Each dialog keeps its own copy of the record, fills its public fields from it when it
 * opens, exchanges the fields with the controls in DoDataExchange and leaves them for the caller;
 * nothing here writes a record. The four-parameter, seven-parameter, height-fit and projection
 * dialogs also pack their fields into an entry struct through Entry. An on/off check box decides
 * in the first three which edits take typing, and in the projection dialog the chosen ellipsoid
 * does. The free functions at the top hold the range checks and the ellipsoid display, which work
 * on any dialog or page passed to them.
 */
#include "geodesy/ui/CParamEntryDlgs.h"

#include "common/SettingsLayouts.h"
#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"
#include "geodesy/Ellipsoids.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ParamEntry.h"
#include "geodesy/ui/AngleEntry.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"

#include <initializer_list>

namespace {

// Enables or greys the controls of a dialog.
void EnableControls(CDialog &dlg, std::initializer_list<int> ids, BOOL enable) {
    // A control the template lacks is skipped, so one id list serves templates that leave some
    // out.
    for (int id : ids)
        if (CWnd *control = dlg.GetDlgItem(id))
            control->EnableWindow(enable);
}

// A form of a dialog shown on another template with the same controls (the new job wizard's pages).
template <class Form> Form OnTemplate(const Form &form, UINT templateId) {
    // Works on a copy: the form passed in is the shared static one, and changing its template
    // there would change it for every later dialog. The control ids stay as they are, so the other
    // template must use the same ones.
    Form on = form;
    on.dialog = templateId;
    return on;
}

// The question before a four-parameter scale outside the usual range is taken; %s is the scale.
constexpr const wchar_t *kUnusualScaleQuestion =
    L"四参数的比例参数应该在\r\n(0.95~1.05)之间,\r\n确定使用比例%s吗?";

// The ellipsoid entries of "投影参数设置", in the order of the record's choice.
constexpr const wchar_t *kProjectionEllipsoidNames[] = {L"北京54", L"国家80", L"WGS84", L"WGS72",
                                                        L"用户自定义"};

} // namespace

void DDV_ProjectionScale(CDataExchange *dx, double scale) {
    DDV_StoredRange(dx, scale, kProjectionScaleRange);
}

// The hard range comes first, so the question is put only for a scale that could be taken. A false
// result means the caller must keep the dialog open.
bool AcceptFourParamScale(CWnd &dialog, int id, int on, double scale) {
    if (!AcceptStoredRange(dialog, id, scale, on ? kFourParamScaleRange : kFourParamScaleFileRange))
        return false;
    // A set that is switched off has no effect on positions yet, so its scale is not asked about.
    if (!on || InRange(kUsualFourParamScale, scale))
        return true;
    // %.10g drops trailing zeros: a scale of 1.2 is asked about as 1.2, not as 1.2000000000.
    if (AfxMessageBox(FormatString(kUnusualScaleQuestion, FormatString(L"%.10g", scale)),
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        return true;
    if (CWnd *edit = dialog.GetDlgItem(id))
        edit->SetFocus();
    return false;
}

// The test on term keeps the index inside the six ranges; a term outside 0 to 5 is passed without
// any check.
void DDV_HeightFitTerm(CDataExchange *dx, int term, double value) {
    if (term >= 0 && term < 6)
        DDV_StoredRange(dx, value, kHeightFitTermRanges[term]);
}

// The value is packed, not decimal: 117.30 stands for 117°30′, so the limit in whole degrees is
// applied by the packed check and not by a plain comparison.
void DDV_CentralMeridian(CDataExchange *dx, double packed) {
    DDV_PackedDegrees(dx, packed, geodesy::kMaxLongitudeDeg);
}

void DDV_OriginLatitude(CDataExchange *dx, double packed) {
    DDV_PackedDegrees(dx, packed, geodesy::kMaxLatitudeDeg);
}

void DDV_GridMetres(CDataExchange *dx, double metres) {
    DDV_MinMaxDouble(dx, metres, kGridRange.low, kGridRange.high);
}

void DDV_ProjectionHeight(CDataExchange *dx, double metres) {
    DDV_MinMaxDouble(dx, metres, kHeightRange.low, kHeightRange.high);
}

// With typed false nothing is checked, since the figure then comes from the ellipsoid table and
// the surveyor cannot edit it.
void DDV_TypedSemiMajorAxis(CDataExchange *dx, bool typed, double semiMajor) {
    if (typed)
        DDV_MinMaxDouble(dx, semiMajor, kMinSemiMajorAxis, kMaxSemiMajorAxis);
}

void DDV_TypedInverseFlattening(CDataExchange *dx, bool typed, double inverseFlattening) {
    if (typed)
        DDV_MinMaxDouble(dx, inverseFlattening, kMinInverseFlattening, kMaxInverseFlattening);
}

void ShowEllipsoidFigures(CWnd &page, int axisId, int flatteningId, double axis, double flattening,
                          bool typed) {
    // A separate exchange in the showing direction writes just these two edits. UpdateData(FALSE)
    // on the page would rewrite its other controls too and lose what is half typed there.
    CDataExchange dx(&page, FALSE);
    DDX_Text(&dx, axisId, axis);
    DDX_Text(&dx, flatteningId, flattening);
    for (int id : {axisId, flatteningId})
        if (CWnd *edit = page.GetDlgItem(id))
            edit->EnableWindow(typed);
}

// The outputs are written only once a table row is found; without one, choice, axis and flattening
// keep their values. The list index is looked up directly as the ellipsoid number, so the list
// must be filled in the order of those numbers.
bool ShowChosenEllipsoid(CWnd &page, int comboId, int axisId, int flatteningId, double customAxis,
                         double customFlattening, int &choice, double &axis, double &flattening) {
    // A missing control, or one that is no combo box, gives null here and ends in the same false
    // as an empty selection.
    auto *list = dynamic_cast<CComboBox *>(page.GetDlgItem(comboId));
    const geodesy::EllipsoidRow *row = list ? geodesy::FindEllipsoid(list->GetCurSel()) : nullptr;
    if (!row)
        return false;
    const bool custom = row->nCoord == geodesy::kEllipsoidCustom;
    // The choice first: the edits' change notices read it.
    choice = row->nCoord;
    // A fixed row takes its figures from the table; the custom row brings back what the caller
    // remembered, so switching to a fixed ellipsoid and back loses no typing.
    axis = custom ? customAxis : row->semiMajor;
    flattening = custom ? customFlattening : row->inverseFlattening;
    ShowEllipsoidFigures(page, axisId, flatteningId, axis, flattening, custom);
    return true;
}

// ---- "设置四参数" ----

const FourParamDlgForm &SharedFourParamForm() {
    using F = CSetFourParamDlg;
    // The three zeros mean no correction edits, and the two false values mean ten-decimal texts
    // and a window that is not maximised.
    static const FourParamDlgForm form{
        F::IDD, F::IDC_ENABLE, F::IDC_DX, F::IDC_DY, F::IDC_ROTATION, F::IDC_SCALE, 0, 0, 0, false, false};
    return form;
}

CSetFourParamDlg::CSetFourParamDlg(const CCoordSysParam &record, CWnd *parent, UINT templateId)
    : CSetFourParamDlg(record, OnTemplate(SharedFourParamForm(), templateId), parent) {}

// Both the record and the form are copied, so the form may be a temporary, as it is when the
// constructor above passes the result of OnTemplate.
CSetFourParamDlg::CSetFourParamDlg(const CCoordSysParam &record, const FourParamDlgForm &form, CWnd *parent)
    : CDialog(form.dialog, parent), m_record(record), m_form(form) {}

// Built from the fields, not from the record, so it is current only after a successful
// CollectFields. The correction fields are not part of the entry; a caller whose form has them
// reads them directly.
geodesy::FourParamEntry CSetFourParamDlg::Entry() const {
    geodesy::FourParamEntry entry;
    entry.on = m_nEnable;
    entry.dx = m_dDx;
    entry.dy = m_dDy;
    entry.rotationPacked = m_dRotation;
    entry.scale = m_dScale;
    return entry;
}

// Runs in both directions. Each range check directly follows the exchange of its own field,
// because a refusal is reported against the control exchanged last.
void CSetFourParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, m_form.dx, m_dDx);
    DDV_GridMetres(dx, m_dDx);
    DDX_Text(dx, m_form.dy, m_dDy);
    DDV_GridMetres(dx, m_dDy);
    DDX_Check(dx, m_form.enable, m_nEnable);
    // The ten-decimal texts are read as numbers too: a rotation or scale that is no number is refused,
    // not taken as 0 (a scale of 0 switches the four parameters off unasked).
    if (m_form.plainNumbers || dx->m_bSaveAndValidate) {
        // In a form with texts this block runs only when saving, and the same control is then read
        // twice: here as a number, below as text.
        DDX_Text(dx, m_form.rotation, m_dRotation);
        DDV_PackedDegrees(dx, m_dRotation, kMaxTurnDegrees);
        // The scale is only parsed here. Its range waits for CollectFields, because OnEnable also
        // comes through this exchange while the scale may still be 0.
        DDX_Text(dx, m_form.scale, m_dScale);
    }
    // Keeps the texts in step with the controls, so the write-back in OnEnable returns what was
    // typed: 1.00002 stays 1.00002 and is not reformatted.
    if (!m_form.plainNumbers) {
        DDX_Text(dx, m_form.rotation, m_strRotation);
        DDX_Text(dx, m_form.scale, m_strScale);
    }
    // correctionX alone decides for all three edits, so a form that sets it must set correctionY
    // and correctionH as well. The limits are worked out from the record the dialog was opened
    // with.
    if (m_form.correctionX) {
        const geodesy::CalibShiftRanges shift = geodesy::CalibShiftRangesOf(m_record);
        DDX_Text(dx, m_form.correctionX, m_dCorrectionX);
        DDV_StoredRange(dx, m_dCorrectionX, shift.x);
        DDX_Text(dx, m_form.correctionY, m_dCorrectionY);
        DDV_StoredRange(dx, m_dCorrectionY, shift.y);
        DDX_Text(dx, m_form.correctionH, m_dCorrectionH);
        DDV_StoredRange(dx, m_dCorrectionH, shift.h);
    }
}

BOOL CSetFourParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_form.maximised)
        ShowWindow(SW_MAXIMIZE);
    const geodesy::FourParamEntry entry = geodesy::FourParamEntryOf(m_record);
    m_dRotation = entry.rotationPacked + 0.0; // no rotation reads 0, not -0
    m_dScale = entry.scale;
    m_dDx = entry.dx;
    m_dDy = entry.dy;
    m_nEnable = entry.on;
    // Formatted after the + 0.0 above, since a rotation of -0.0 would print as -0.0000000000.
    m_strRotation = FormatString(L"%.10f", m_dRotation);
    m_strScale = FormatString(L"%.10f", m_dScale);
    m_dCorrectionX = m_record.szdCorrectionX;
    m_dCorrectionY = m_record.szdCorrectionY;
    m_dCorrectionH = m_record.szdCorrectionH;
    // Centring is left out for a maximised form, which would otherwise be moved out of its
    // full-screen place.
    if (!m_form.maximised)
        CenterWindow();
    ApplyEnableRule();
    UpdateData(FALSE);
    return TRUE;
}

// Goes by m_nEnable, not by the check box itself, so the field must be up to date before the call.
// Any value other than 0 counts as on here.
void CSetFourParamDlg::ApplyEnableRule() {
    // The correction edits stay enabled.
    EnableControls(*this, {m_form.rotation, m_form.scale, m_form.dx, m_form.dy}, m_nEnable ? TRUE : FALSE);
}

// The check box id comes from the form at run time, so the click is picked out here rather than in
// a static message map. The low word of wParam is the control id, the high word the notification
// code.
BOOL CSetFourParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (int(LOWORD(wParam)) == m_form.enable && HIWORD(wParam) == BN_CLICKED) {
        OnEnable();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSetFourParamDlg::OnEnable() {
    UpdateData(TRUE);
    ApplyEnableRule();
    // Writes the fields back so that the check box agrees with the m_nEnable the edits were just
    // enabled by, also when a refused field stopped the exchange before the check box was read.
    UpdateData(FALSE);
}

// The scale is looked at only after the exchange succeeds; after a refused field m_dScale could
// still hold an earlier value.
bool CSetFourParamDlg::CollectFields() {
    // The scale is held to its range (and an unusual one asked about) only when the set is taken: the
    // switch turned on over a scale never set (0) is no mistake yet.
    return UpdateData(TRUE) != FALSE && AcceptFourParamScale(*this, m_form.scale, m_nEnable, m_dScale);
}

// Closes with EndDialog directly, as CollectFields has already done the exchange that the base
// class's OnOK would repeat. On refusal the dialog stays open.
void CSetFourParamDlg::OnOK() {
    if (CollectFields())
        EndDialog(IDOK);
}

// ---- "设置七参数" ----

BEGIN_MESSAGE_MAP(CSetSevenParamDlg, CDialog)
ON_BN_CLICKED(CSetSevenParamDlg::IDC_ENABLE, OnEnable)
ON_BN_CLICKED(CSetSevenParamDlg::IDC_PAGE_ENABLE, OnEnable)
END_MESSAGE_MAP()

CSetSevenParamDlg::CSetSevenParamDlg(const CCoordSysParam &record, CWnd *parent, UINT templateId,
                                     int enableId)
    : CDialog(templateId, parent), m_record(record), m_nEnableId(enableId) {}

// The figures go out as typed, rotations in arc seconds and scale in ppm; turning them into the
// record's units is left to whoever takes the entry.
geodesy::SevenParamEntry CSetSevenParamDlg::Entry() const {
    geodesy::SevenParamEntry entry;
    entry.on = m_nEnable;
    entry.dx = m_dDx;
    entry.dy = m_dDy;
    entry.dz = m_dDz;
    entry.wx = m_dWx;
    entry.wy = m_dWy;
    entry.wz = m_dWz;
    entry.ppm = m_dK;
    return entry;
}

void CSetSevenParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_WX, m_dWx);
    DDV_RotationArcSeconds(dx, m_dWx);
    DDX_Text(dx, IDC_WY, m_dWy);
    DDV_RotationArcSeconds(dx, m_dWy);
    DDX_Text(dx, IDC_WZ, m_dWz);
    DDV_RotationArcSeconds(dx, m_dWz);
    DDX_Text(dx, IDC_DK, m_dK);
    DDX_Text(dx, IDC_DX, m_dDx);
    DDV_GridMetres(dx, m_dDx);
    DDX_Text(dx, IDC_DY, m_dDy);
    DDV_GridMetres(dx, m_dDy);
    DDX_Text(dx, IDC_DZ, m_dDz);
    DDV_GridMetres(dx, m_dDz);
    // Uses the id given to the constructor, because the wizard's page has its own check box while
    // the edits have the same ids on both templates.
    DDX_Check(dx, m_nEnableId, m_nEnable);
}

BOOL CSetSevenParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const geodesy::SevenParamEntry e = geodesy::SevenParamEntryOf(m_record);
    m_dWx = e.wx;
    m_dWy = e.wy;
    m_dWz = e.wz;
    m_dK = e.ppm;
    m_dDx = e.dx;
    m_dDy = e.dy;
    m_dDz = e.dz;
    m_nEnable = e.on;
    CenterWindow();
    // Needs m_nEnable from the record, so it comes after the fields are filled.
    ApplyEnableRule();
    UpdateData(FALSE);
    return TRUE;
}

void CSetSevenParamDlg::ApplyEnableRule() {
    // A switch other than 0 or 1 leaves the edits as they are.
    if (m_nEnable == 0 || m_nEnable == 1)
        EnableControls(*this, {IDC_DK, IDC_DX, IDC_DY, IDC_DZ, IDC_WX, IDC_WY, IDC_WZ}, m_nEnable);
}

// Both check box ids in the message map lead here; which box is actually read depends on
// m_nEnableId.
void CSetSevenParamDlg::OnEnable() {
    UpdateData(TRUE);
    ApplyEnableRule();
}

// ---- "设置高程拟合参数" ----

const HeightFitDlgForm &SharedHeightFitForm() {
    using H = CHeightFitParamDlg;
    // The edits stand in the order A0 to A5, so a position in the array is also the term number
    // that DDV_HeightFitTerm expects.
    static const HeightFitDlgForm form{
        H::IDD,    H::IDC_ENABLE, {H::IDC_A0, H::IDC_A1, H::IDC_A2, H::IDC_A3, H::IDC_A4, H::IDC_A5},
        H::IDC_X0, H::IDC_Y0,     false};
    return form;
}

CHeightFitParamDlg::CHeightFitParamDlg(const CCoordSysParam &record, CWnd *parent, UINT templateId)
    : CHeightFitParamDlg(record, OnTemplate(SharedHeightFitForm(), templateId), parent) {}

CHeightFitParamDlg::CHeightFitParamDlg(const CCoordSysParam &record, const HeightFitDlgForm &form,
                                       CWnd *parent)
    : CDialog(form.dialog, parent), m_record(record), m_form(form) {}

geodesy::HeightFitEntry CHeightFitParamDlg::Entry() const {
    geodesy::HeightFitEntry entry;
    entry.on = m_nEnable;
    // Lines the separately named fields up by term number. The header declares m_dA5 before m_dA4,
    // so their order there must not be relied on.
    const double a[6] = {m_dA0, m_dA1, m_dA2, m_dA3, m_dA4, m_dA5};
    for (int i = 0; i < 6; ++i)
        entry.a[i] = a[i];
    entry.x0 = m_dX0;
    entry.y0 = m_dY0;
    return entry;
}

void CHeightFitParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, m_form.a[0], m_dA0);
    DDV_HeightFitTerm(dx, 0, m_dA0);
    DDX_Text(dx, m_form.a[1], m_dA1);
    DDV_HeightFitTerm(dx, 1, m_dA1);
    DDX_Text(dx, m_form.a[2], m_dA2);
    DDV_HeightFitTerm(dx, 2, m_dA2);
    DDX_Text(dx, m_form.a[3], m_dA3);
    DDV_HeightFitTerm(dx, 3, m_dA3);
    // A5 is exchanged before A4. What matters is that edit index, term number and field agree
    // within each pair: 5 with 5, then 4 with 4.
    DDX_Text(dx, m_form.a[5], m_dA5);
    DDV_HeightFitTerm(dx, 5, m_dA5);
    DDX_Text(dx, m_form.a[4], m_dA4);
    DDV_HeightFitTerm(dx, 4, m_dA4);
    DDX_Check(dx, m_form.enable, m_nEnable);
    DDX_Text(dx, m_form.x0, m_dX0);
    DDV_GridMetres(dx, m_dX0);
    DDX_Text(dx, m_form.y0, m_dY0);
    DDV_GridMetres(dx, m_dY0);
}

BOOL CHeightFitParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_form.maximised)
        ShowWindow(SW_MAXIMIZE);
    const geodesy::HeightFitEntry e = geodesy::HeightFitEntryOf(m_record);
    m_nEnable = e.on;
    m_dA0 = e.a[0];
    m_dA1 = e.a[1];
    m_dA2 = e.a[2];
    m_dA3 = e.a[3];
    m_dA4 = e.a[4];
    m_dA5 = e.a[5];
    m_dX0 = e.x0;
    m_dY0 = e.y0;
    ApplyEnableRule();
    UpdateData(FALSE);
    return TRUE;
}

// Only 0 and 1 act, and the value is passed straight on as the enable flag. The centre X0, Y0
// follows the switch together with the six terms.
void CHeightFitParamDlg::ApplyEnableRule() {
    if (m_nEnable == 0 || m_nEnable == 1)
        EnableControls(*this,
                       {m_form.a[0], m_form.a[1], m_form.a[2], m_form.a[3], m_form.a[4], m_form.a[5],
                        m_form.x0, m_form.y0},
                       m_nEnable);
}

// As in the four-parameter dialog, the check box id is known only from the form, so the click is
// matched here.
BOOL CHeightFitParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (int(LOWORD(wParam)) == m_form.enable && HIWORD(wParam) == BN_CLICKED) {
        OnEnable();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CHeightFitParamDlg::OnEnable() {
    UpdateData(TRUE);
    ApplyEnableRule();
}

// ---- "投影参数设置" ----

BEGIN_MESSAGE_MAP(CProjectionParamDlg, CDialog)
ON_CBN_SELCHANGE(CProjectionParamDlg::IDC_ELLIPSOID, OnEllipsoidChange)
ON_EN_CHANGE(CProjectionParamDlg::IDC_SEMI_MAJOR, OnSemiMajorChange)
ON_EN_CHANGE(CProjectionParamDlg::IDC_FLATTENING, OnFlatteningChange)
END_MESSAGE_MAP()

CProjectionParamDlg::CProjectionParamDlg(const CCoordSysParam &record, CWnd *parent)
    : CDialog(IDD, parent), m_record(record) {}

// m_nEllipsoid is a list index and the record's ellipsoid number at once, so it goes into nCoord
// without translation.
geodesy::ProjectionEntry CProjectionParamDlg::Entry() const {
    geodesy::ProjectionEntry entry;
    entry.nCoord = m_nEllipsoid;
    entry.semiMajor = m_dSemiMajor;
    entry.inverseFlattening = m_dFlattening;
    entry.meridianPacked = m_dMeridian;
    entry.tx = m_nTx;
    entry.ty = m_nTy;
    entry.scale = m_dScale;
    entry.height = m_dHeight;
    entry.originLatitudePacked = m_dOriginLatitude;
    return entry;
}

void CProjectionParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_TX, m_nTx);
    // The limits are looked up by the record member the value belongs to, so the field and its
    // stored counterpart share one range.
    DDV_StoredRange(dx, m_nTx, CoordParRange(&CCoordSysParam::szlTx));
    DDX_Text(dx, IDC_TY, m_nTy);
    DDV_StoredRange(dx, m_nTy, CoordParRange(&CCoordSysParam::szlTy));
    DDX_Text(dx, IDC_HEIGHT, m_dHeight);
    DDV_ProjectionHeight(dx, m_dHeight);
    DDX_Text(dx, IDC_SCALE, m_dScale);
    DDV_ProjectionScale(dx, m_dScale);
    // Must come before the axis and flattening: their checks below ask whether the custom entry is
    // chosen, and when saving they need the new choice, not the previous one.
    DDX_CBIndex(dx, IDC_ELLIPSOID, m_nEllipsoid);
    DDX_Text(dx, IDC_SEMI_MAJOR, m_dSemiMajor);
    DDV_TypedSemiMajorAxis(dx, m_nEllipsoid == geodesy::kEllipsoidCustom, m_dSemiMajor);
    DDX_Text(dx, IDC_FLATTENING, m_dFlattening);
    DDV_TypedInverseFlattening(dx, m_nEllipsoid == geodesy::kEllipsoidCustom, m_dFlattening);
    DDX_Text(dx, IDC_MERIDIAN, m_dMeridian);
    DDV_CentralMeridian(dx, m_dMeridian);
    DDX_Text(dx, IDC_ORIGIN_LATITUDE, m_dOriginLatitude);
    DDV_OriginLatitude(dx, m_dOriginLatitude);
}

// The base class call comes late on purpose. It shows the fields, so the list must already have
// its rows for the ellipsoid to be selected, and the fields must already hold the record's values.
BOOL CProjectionParamDlg::OnInitDialog() {
    if (auto *combo = static_cast<CComboBox *>(GetDlgItem(IDC_ELLIPSOID))) {
        // Clears rows the template may have brought, which would shift the indexes away from the
        // ellipsoid numbers.
        combo->ResetContent();
        for (const wchar_t *name : kProjectionEllipsoidNames)
            combo->AddString(name);
    }
    CenterWindow();
    const geodesy::ProjectionEntry e = geodesy::ProjectionEntryOf(m_record);
    // The remembered custom figures start from the record even when it names a fixed ellipsoid. If
    // the record carries 6378137 as its axis, the custom entry first offers 6378137.
    m_dCustomSemiMajor = e.semiMajor;
    m_dCustomFlattening = e.inverseFlattening;
    m_nTx = e.tx;
    m_nTy = e.ty;
    m_dHeight = e.height;
    m_dScale = e.scale;
    // Set before any edit is written, because the change handlers read it to tell typing under the
    // custom entry from the display of a fixed one.
    m_nEllipsoid = e.nCoord;
    m_dSemiMajor = e.semiMajor;
    m_dFlattening = e.inverseFlattening;
    m_dMeridian = e.meridianPacked;
    m_dOriginLatitude = e.originLatitudePacked;
    CDialog::OnInitDialog();
    EnableCustomEdits(m_nEllipsoid == geodesy::kEllipsoidCustom);
    return TRUE;
}

void CProjectionParamDlg::EnableCustomEdits(BOOL enable) {
    EnableControls(*this, {IDC_SEMI_MAJOR, IDC_FLATTENING}, enable);
}

void CProjectionParamDlg::OnEllipsoidChange() {
    // m_nEllipsoid is passed by reference, so the change notices raised while the edits are
    // written already see the new choice. With nothing selected the call changes nothing, and its
    // result needs no handling.
    ShowChosenEllipsoid(*this, IDC_ELLIPSOID, IDC_SEMI_MAJOR, IDC_FLATTENING, m_dCustomSemiMajor,
                        m_dCustomFlattening, m_nEllipsoid, m_dSemiMajor, m_dFlattening);
}

// Only typing under "用户自定义" changes the remembered values; showing a fixed entry does not.
void CProjectionParamDlg::OnSemiMajorChange() {
    if (m_nEllipsoid != geodesy::kEllipsoidCustom)
        return;
    CString text;
    // Reads this one edit instead of calling UpdateData, which would check the whole page at each
    // keystroke and complain about half-typed fields.
    GetDlgItemText(IDC_SEMI_MAJOR, text);
    // Text that does not start with a number, an emptied edit included, gives 0. Only the
    // remembered value changes here; m_dSemiMajor follows at the next exchange.
    m_dCustomSemiMajor = _wtof(text);
}

// Works as OnSemiMajorChange does, for the inverse flattening.
void CProjectionParamDlg::OnFlatteningChange() {
    if (m_nEllipsoid != geodesy::kEllipsoidCustom)
        return;
    CString text;
    GetDlgItemText(IDC_FLATTENING, text);
    m_dCustomFlattening = _wtof(text);
}

// ---- "校正参数" ----

CCalibParamDlg::CCalibParamDlg(const CCoordSysParam &record, CWnd *parent)
    : CDialog(IDD, parent), m_record(record) {}

void CCalibParamDlg::DoDataExchange(CDataExchange *dx) {
    // The limits depend on the record, so they are worked out at each exchange from the dialog's
    // copy.
    const geodesy::CalibShiftRanges shift = geodesy::CalibShiftRangesOf(m_record);
    DDX_Text(dx, IDC_DX, m_dDx);
    DDV_StoredRange(dx, m_dDx, shift.x);
    DDX_Text(dx, IDC_DY, m_dDy);
    DDV_StoredRange(dx, m_dDy, shift.y);
    DDX_Text(dx, IDC_DH, m_dDh);
    DDV_StoredRange(dx, m_dDh, shift.h);
}

BOOL CCalibParamDlg::OnInitDialog() {
    CenterWindow();
    // The fields take the shown value, not the record's own figure, so an OK without typing hands
    // on what was displayed. They are set before the base class call, which puts them into the
    // edits.
    m_dDx = geodesy::ShownCalibShift(m_record.szdCorrectionX);
    m_dDy = geodesy::ShownCalibShift(m_record.szdCorrectionY);
    m_dDh = geodesy::ShownCalibShift(m_record.szdCorrectionH);
    return CDialog::OnInitDialog();
}
