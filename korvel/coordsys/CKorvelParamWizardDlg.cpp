/*
 * Carries a coordinate system record through five wizard pages and back. The pages copy their
 * share of the template record into their own members, turning angles, rotations and the scale
 * correction into the units shown on screen, and DoDataExchange moves those members to and from
 * the controls, with a range check after most numbers. The wizard object owns the pages and closes
 * with IDOK once TakeAllPages succeeds; StoreInto then converts the members back into a record.
 * The templates in the second half lay the pages out from the same control ids, so an id, its
 * exchange line and its template row belong together.
 */
#include "korvel/coordsys/CKorvelParamWizardDlg.h"

#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "korvel/coordsys/CCoordSysDlgs.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Also the length of m_dA in the header, which is written there as a plain 6; the loops below
// index that array up to this count, so the two must change together.
constexpr int HeightTerms = 6;

// The ids of A0 to A4 must be consecutive, while A5 has an id of its own: term 3 gives IDC_KW_A0 +
// 3, term 5 gives IDC_KW_A5.
UINT HeightTermId(int term) {
    return term < HeightTerms - 1 ? IDC_KW_A0 + UINT(term) : IDC_KW_A5;
}

// Packed dd.mmss as decimal degrees (a zero angle as 0, not -0).
double DegreesOf(double packed) {
    // In IEEE arithmetic -0.0 + 0.0 is +0.0 and other values pass unchanged, so the addition
    // removes only the sign of a zero.
    return geodesy::PackedToDegrees(packed) + 0.0;
}

// Where the pages stand in the wizard, pixels.
const CRect PagePlacePixels(5, 2, 315, 176);

} // namespace

// ---- Ellipsoid ----

BEGIN_MESSAGE_MAP(CKorvelWizEllipsoidPage, CDialog)
ON_CBN_SELCHANGE(IDC_KW_ELLIPSOID, OnEllipsoidChange)
END_MESSAGE_MAP()

CKorvelWizEllipsoidPage::CKorvelWizEllipsoidPage(const korvel::CCoordSysParam &record)
    : CDialog(IDD_KW_ELLIPSOID), m_table(korvel::BuildEllipsoidTable()), m_record(record) {}

// The range checks are told whether the figures were typed, judged by the name and not by the
// combo index, because a name missing from the table also shows index 0. Each check directly
// follows the exchange of its own field, the MFC convention by which a refused value is tied to
// the control last exchanged.
void CKorvelWizEllipsoidPage::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_KW_ELLIPSOID, m_nEllipsoid);
    DDX_Text(dx, IDC_KW_AXIS, m_dAxis);
    DDV_TypedSemiMajorAxis(dx, m_strDatum == korvel::UserEllipsoid, m_dAxis);
    DDX_Text(dx, IDC_KW_FLATTENING, m_dFlattening);
    DDV_TypedInverseFlattening(dx, m_strDatum == korvel::UserEllipsoid, m_dFlattening);
}

// Fills the axis, flattening and name here and not in the constructor as the other pages do; until
// this has run they hold zeros and an empty name, and StoreInto would write those.
BOOL CKorvelWizEllipsoidPage::OnInitDialog() {
    // The rows must be in the list before the base class call further down, whose data exchange
    // selects m_nEllipsoid. They are added in table order to a list without a sort style, so the
    // combo index is also the table row.
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_KW_ELLIPSOID))) {
        list->ResetContent();
        for (const korvel::CEllipsoidDef &row : m_table)
            list->AddString(row.name);
    }
    // A name the table does not hold shows the first row with the template's own figures and name.
    const int row = korvel::FindEllipsoid(m_record.szDatum);
    m_nEllipsoid = row < 0 ? 0 : row;
    m_nLastRow = m_nEllipsoid;
    m_dAxis = m_record.szdDa;
    m_dFlattening = m_record.szdDf;
    // The name stays the record's even when the index fell back to 0, so StoreInto hands the
    // template's ellipsoid back unless the user picks a row.
    m_strDatum = m_record.szDatum;
    CDialog::OnInitDialog();
    EnableFigures();
    return TRUE;
}

// The figures can be edited only under the name UserEllipsoid; a table ellipsoid, or an unknown
// name from the template, shows them disabled.
void CKorvelWizEllipsoidPage::EnableFigures() {
    const BOOL typed = m_strDatum == korvel::UserEllipsoid;
    for (UINT id : {IDC_KW_AXIS, IDC_KW_FLATTENING})
        if (CWnd *edit = GetDlgItem(int(id)))
            edit->EnableWindow(typed);
}

// A missing list or an empty selection gives row -1. When ShowEllipsoidRow refuses the row, the
// handler returns before the index and the name change, so these two still describe the same
// ellipsoid.
void CKorvelWizEllipsoidPage::OnEllipsoidChange() {
    auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_KW_ELLIPSOID));
    const int row = list ? list->GetCurSel() : -1;
    // The row's figures, the typed row's too (6378245 m and 298.3 to start from).
    if (!ShowEllipsoidRow(*this, row, IDC_KW_AXIS, IDC_KW_FLATTENING, m_dAxis, m_dFlattening))
        return;
    m_nEllipsoid = m_nLastRow = row;
    // Indexing relies on the accepted row above; -1 cast to size_t would become a huge index. The
    // name set here decides whether the next exchange treats the figures as typed.
    m_strDatum = m_table[std::size_t(row)].name;
}

// ---- Projection ----

BEGIN_MESSAGE_MAP(CKorvelWizProjectionPage, CDialog)
ON_CBN_SELCHANGE(IDC_KW_KIND, OnKindChange)
END_MESSAGE_MAP()

CKorvelWizProjectionPage::CKorvelWizProjectionPage(const korvel::CCoordSysParam &r)
    : CDialog(IDD_KW_PROJECTION),
      m_nKind(r.nTouYin >= 0 && r.nTouYin < korvel::ProjectionKindCount ? r.nTouYin : 0),
      m_dMeridian(geodesy::DegreesToPacked(r.szdCenter, geodesy::PiValue::Korvel)), m_nTx(r.szlTx),
      m_nTy(r.szlTy), m_dHeight(r.szdTHigh), m_dScale(r.szdTk),
      m_dLatitude(geodesy::DegreesToPacked(r.szdProjectLat, geodesy::PiValue::Korvel)) {}

// The meridian and the latitude pass through in packed form, where 114.30 means 114 degrees 30
// minutes, and the checks receive that packed value. Height and latitude are exchanged and checked
// for each kind, even while their edits are disabled, so a disabled field must still hold an
// acceptable number.
void CKorvelWizProjectionPage::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_KW_KIND, m_nKind);
    DDX_Text(dx, IDC_KW_MERIDIAN, m_dMeridian);
    DDV_CentralMeridian(dx, m_dMeridian);
    DDX_Text(dx, IDC_KW_TX, m_nTx);
    DDV_GridMetres(dx, m_nTx);
    DDX_Text(dx, IDC_KW_TY, m_nTy);
    DDV_GridMetres(dx, m_nTy);
    DDX_Text(dx, IDC_KW_HEIGHT, m_dHeight);
    DDV_ProjectionHeight(dx, m_dHeight);
    DDX_Text(dx, IDC_KW_SCALE, m_dScale);
    DDV_ProjectionScale(dx, m_dScale);
    DDX_Text(dx, IDC_KW_LATITUDE, m_dLatitude);
    DDV_OriginLatitude(dx, m_dLatitude);
}

// Kinds are added in numeric order, so the combo index equals the kind stored in the record. The
// constructor has already replaced a kind outside 0 to ProjectionKindCount - 1 by 0, so the base
// class call finds a row to select.
BOOL CKorvelWizProjectionPage::OnInitDialog() {
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_KW_KIND))) {
        list->ResetContent();
        for (int kind = 0; kind < korvel::ProjectionKindCount; ++kind)
            list->AddString(korvel::ProjectionKindText(kind));
    }
    CDialog::OnInitDialog();
    EnableKindFields();
    return TRUE;
}

// Works from m_nKind and not from the list, so the member must be current when this is called.
void CKorvelWizProjectionPage::EnableKindFields() {
    if (CWnd *edit = GetDlgItem(IDC_KW_LATITUDE))
        edit->EnableWindow(korvel::ProjectionKindHasOriginLatitude(m_nKind));
    if (CWnd *edit = GetDlgItem(IDC_KW_HEIGHT))
        edit->EnableWindow(korvel::ProjectionKindHasHeight(m_nKind));
}

// The kind moves on only when ShowProjectionKind accepts it; with no list or no selection it is
// offered -1. m_dScale goes along because the scale field belongs to what is shown for a kind.
void CKorvelWizProjectionPage::OnKindChange() {
    auto *list = dynamic_cast<CComboBox *>(GetDlgItem(IDC_KW_KIND));
    const int kind = list ? list->GetCurSel() : -1;
    if (ShowProjectionKind(*this, kind, IDC_KW_SCALE, IDC_KW_LATITUDE, IDC_KW_HEIGHT, m_dScale))
        m_nKind = kind;
}

// ---- Pages behind a switch ----

BEGIN_MESSAGE_MAP(CKorvelWizSwitchPage, CDialog)
ON_BN_CLICKED(IDC_KW_SWITCH, OnSwitch)
END_MESSAGE_MAP()

BOOL CKorvelWizSwitchPage::OnInitDialog() {
    // The base class call comes first: it runs the derived page's DoDataExchange, which sets the
    // check box from m_nSwitch, and the edits are then enabled to match.
    CDialog::OnInitDialog();
    ApplySwitch();
    return TRUE;
}

// The switch comes from the record unaltered, so it may be something other than 0 or 1; such a
// value leaves the edits in the state they are in.
void CKorvelWizSwitchPage::ApplySwitch() {
    if (m_nSwitch != 0 && m_nSwitch != 1)
        return;
    for (UINT id : m_fields)
        if (CWnd *edit = GetDlgItem(int(id)))
            edit->EnableWindow(m_nSwitch == 1);
}

// Reads the box directly and exchanges no other field, so a half-typed number elsewhere on the
// page cannot block the click. An automatic check box has already flipped when BN_CLICKED arrives,
// so this is the new state, and m_nSwitch is 0 or 1 from here on.
void CKorvelWizSwitchPage::OnSwitch() {
    if (CWnd *check = GetDlgItem(IDC_KW_SWITCH))
        m_nSwitch = check->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    ApplySwitch();
}

// ConvertAngle with 0 gives the packed angle for the edit, and StoreInto calls it with 1 for the
// way back. The id list names the edits the switch governs; the switch itself stays out, or
// turning it off would disable the means to turn it on again.
CKorvelWizFourPage::CKorvelWizFourPage(const korvel::CCoordSysParam &r)
    : CKorvelWizSwitchPage(IDD_KW_FOUR, r.nDifang,
                           {IDC_KW_ROTATION, IDC_KW_FOUR_SCALE, IDC_KW_DX, IDC_KW_DY}),
      m_dRotation(CCoordTransform::ConvertAngle(r.szdCa1, 0) + 0.0), m_dScale(r.szdCk1), m_dDx(r.szdCx1),
      m_dDy(r.szdCy1) {}

// The scale has no range check here, since TakePage passes it to AcceptFourParamScale once the
// exchange has succeeded. The other checks apply whether the switch is on or off.
void CKorvelWizFourPage::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_KW_SWITCH, m_nSwitch);
    DDX_Text(dx, IDC_KW_ROTATION, m_dRotation);
    DDV_PackedDegrees(dx, m_dRotation, kMaxTurnDegrees);
    DDX_Text(dx, IDC_KW_FOUR_SCALE, m_dScale);
    DDX_Text(dx, IDC_KW_DX, m_dDx);
    DDV_GridMetres(dx, m_dDx);
    DDX_Text(dx, IDC_KW_DY, m_dDy);
    DDV_GridMetres(dx, m_dDy);
}

// The record keeps rotations in radians and the scale as a ratio, the page shows seconds and ppm:
// 0.00001 rad appears as about 2.06 seconds, a ratio of 0.000002 as 2 ppm. StoreInto reverses
// both, so units must be changed in the two places together.
CKorvelWizSevenPage::CKorvelWizSevenPage(const korvel::CCoordSysParam &r)
    : CKorvelWizSwitchPage(IDD_KW_SEVEN, r.nSevenPar,
                           {IDC_KW_DK, IDC_KW_DX, IDC_KW_DY, IDC_KW_DZ, IDC_KW_WX, IDC_KW_WY, IDC_KW_WZ}),
      m_dDx(r.szddx), m_dDy(r.szddy), m_dDz(r.szddz), m_dWx(r.szdWx * geodesy::kKorvelArcSecPerRad),
      m_dWy(r.szdWy * geodesy::kKorvelArcSecPerRad), m_dWz(r.szdWz * geodesy::kKorvelArcSecPerRad),
      m_dK(r.szddK * geodesy::kPpmPer) {}

// Fields are exchanged in the order the template lays them out. The scale correction m_dK is the
// one number here without a range check.
void CKorvelWizSevenPage::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_KW_SWITCH, m_nSwitch);
    DDX_Text(dx, IDC_KW_WX, m_dWx);
    DDV_RotationArcSeconds(dx, m_dWx);
    DDX_Text(dx, IDC_KW_WY, m_dWy);
    DDV_RotationArcSeconds(dx, m_dWy);
    DDX_Text(dx, IDC_KW_WZ, m_dWz);
    DDV_RotationArcSeconds(dx, m_dWz);
    DDX_Text(dx, IDC_KW_DK, m_dK);
    DDX_Text(dx, IDC_KW_DX, m_dDx);
    DDV_GridMetres(dx, m_dDx);
    DDX_Text(dx, IDC_KW_DY, m_dDy);
    DDV_GridMetres(dx, m_dDy);
    DDX_Text(dx, IDC_KW_DZ, m_dDz);
    DDV_GridMetres(dx, m_dDz);
}

// Position links everything: element n of m_dA, HeightTermId(n) and the record's term n are the
// same coefficient, and StoreInto repeats this order.
CKorvelWizHeightPage::CKorvelWizHeightPage(const korvel::CCoordSysParam &r)
    : CKorvelWizSwitchPage(IDD_KW_HEIGHT, r.nNiheMode,
                           {HeightTermId(0), HeightTermId(1), HeightTermId(2), HeightTermId(3),
                            HeightTermId(4), HeightTermId(5)}),
      m_dA{r.szdNiheA0, r.szdNiheA1, r.szdNiheA2, r.szdNiheA3, r.szdNiheA4, r.szdNiheA5} {}

void CKorvelWizHeightPage::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_KW_SWITCH, m_nSwitch);
    for (int term = 0; term < HeightTerms; ++term) {
        DDX_Text(dx, int(HeightTermId(term)), m_dA[term]);
        DDV_HeightFitTerm(dx, term, m_dA[term]);
    }
}

// ---- The wizard ----

BEGIN_MESSAGE_MAP(CKorvelParamWizardDlg, CWizardPagesDlg)
ON_BN_CLICKED(IDC_KW_PREVIOUS, OnPrevious)
ON_BN_CLICKED(IDC_KW_NEXT, OnNext)
END_MESSAGE_MAP()

CKorvelParamWizardDlg::CKorvelParamWizardDlg(const korvel::CCoordSysParam &record, CWnd *parent)
    : CWizardPagesDlg(IDD_KORVEL_WIZARD, parent, IDC_KW_PREVIOUS, IDC_KW_NEXT), m_ellipsoidPage(record),
      m_projectionPage(record), m_fourPage(record), m_sevenPage(record), m_heightPage(record) {
    // The order of these calls is the order of the wizard's steps. The pages are members, so they
    // live as long as the wizard.
    AddPage(m_ellipsoidPage, IDD_KW_ELLIPSOID);
    AddPage(m_projectionPage, IDD_KW_PROJECTION);
    AddPage(m_fourPage, IDD_KW_FOUR);
    AddPage(m_sevenPage, IDD_KW_SEVEN);
    AddPage(m_heightPage, IDD_KW_HEIGHT);
}

// These are pixels, unlike the dialog units of the templates: 5 to 315 across and 2 to 176 down
// give a page 310 wide and 174 high.
CRect CKorvelParamWizardDlg::PagePlace() const {
    return PagePlacePixels;
}

// The base class goes first, so that m_dScale holds the number just typed when the scale is
// judged.
bool CKorvelParamWizardDlg::TakePage(int index) {
    if (!CWizardPagesDlg::TakePage(index))
        return false;
    // The page is recognised by its address and not by its index, so reordering the AddPage calls
    // does not move the scale check to another page. For the others the left side is true and
    // nothing is asked.
    return Page(index) != &m_fourPage ||
           AcceptFourParamScale(m_fourPage, IDC_KW_FOUR_SCALE, m_fourPage.m_nSwitch, m_fourPage.m_dScale);
}

void CKorvelParamWizardDlg::OnOK() {
    // Every page's values, in wizard order; a page that refuses a value keeps the wizard open on it.
    if (TakeAllPages())
        EndDialog(IDOK);
}

// Reads only page members, no controls, so it can run after the windows are gone. Fields of the
// record not assigned here keep their values, so the caller should pass a record already filled
// with whatever must survive.
void CKorvelParamWizardDlg::StoreInto(korvel::CCoordSysParam &r) const {
    r.szDatum = m_ellipsoidPage.m_strDatum;
    r.szdDa = m_ellipsoidPage.m_dAxis;
    r.szdDf = m_ellipsoidPage.m_dFlattening;
    const CKorvelWizProjectionPage &p = m_projectionPage;
    r.nTouYin = p.m_nKind;
    // A packed 114.30 is stored as 114.5 degrees.
    r.szdCenter = DegreesOf(p.m_dMeridian);
    r.szlTx = p.m_nTx;
    r.szlTy = p.m_nTy;
    r.szdTk = p.m_dScale;
    r.szdTHigh = p.m_dHeight;
    r.szdProjectLat = DegreesOf(p.m_dLatitude);
    const CKorvelWizFourPage &f = m_fourPage;
    r.nDifang = f.m_nSwitch;
    r.szdCx1 = f.m_dDx;
    r.szdCy1 = f.m_dDy;
    r.szdCa1 = CCoordTransform::ConvertAngle(f.m_dRotation, 1) + 0.0;
    r.szdCk1 = f.m_dScale;
    const CKorvelWizSevenPage &s = m_sevenPage;
    r.nSevenPar = s.m_nSwitch;
    r.szddx = s.m_dDx;
    r.szddy = s.m_dDy;
    r.szddz = s.m_dDz;
    r.szdWx = s.m_dWx * geodesy::kRadPerArcSec;
    r.szdWy = s.m_dWy * geodesy::kRadPerArcSec;
    r.szdWz = s.m_dWz * geodesy::kRadPerArcSec;
    // Back from ppm to a ratio: 5 becomes 0.000005.
    r.szddK = s.m_dK / geodesy::kPpmPer;
    const CKorvelWizHeightPage &h = m_heightPage;
    r.nNiheMode = h.m_nSwitch;
    // The record has six separately named fields, so their addresses are gathered in term order
    // for the loop.
    double *terms[HeightTerms] = {&r.szdNiheA0, &r.szdNiheA1, &r.szdNiheA2,
                                  &r.szdNiheA3, &r.szdNiheA4, &r.szdNiheA5};
    for (int term = 0; term < HeightTerms; ++term)
        *terms[term] = h.m_dA[term];
}

// ---- Templates (dialog units; the pages two columns wide on the 320 x 240 screen) ----

namespace {

using platform::kEditStyle;

constexpr DWORD PageStyle = WS_CHILD;
constexpr DWORD DropList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr int PageWidth = 177, PageHeight = 99;
// The sixth row starts at 12 + 5 * 13 = 77 and ends at 89, inside the page height of 99; a seventh
// would not fit above the frame.
constexpr int RowsPerColumn = 6, RowPitch = 13, FirstRow = 12;
// A label and an edit take 84 units, less than the 88 between the columns. A label and a list take
// 124 and run into the second column.
constexpr int LabelWidth = 44, EditWidth = 40, ListWidth = 80;

struct Field {
    const wchar_t *label;
    UINT id;
    const wchar_t *className = WC_EDIT;
};

// A page: its group box, an optional switch on top, then one labelled control per row, in two columns (a
// field without a label leaves its row free).
platform::DialogTemplate PageTemplate(UINT idd, const wchar_t *group, const wchar_t *check,
                                      std::initializer_list<Field> fields) {
    platform::DialogTemplate t{idd, L"", 0, 0, PageWidth, PageHeight, PageStyle, L"System", 9, {}};
    t.controls.push_back({WC_BUTTON, group, IDC_LABEL, 0, 0, PageWidth, PageHeight, BS_GROUPBOX});
    int item = 0;
    // Slots run down the first column and then the second: slot 7 is column 1, row 1, at x = 4 +
    // 88 = 92 and y = 12 + 13 = 25.
    auto place = [&](int n) {
        return CPoint(4 + n / RowsPerColumn * (PageWidth / 2), FirstRow + n % RowsPerColumn * RowPitch);
    };
    if (check) {
        // The switch uses up slot 0, so the fields of such a page start one row lower.
        const CPoint at = place(item++);
        t.controls.push_back(
            {WC_BUTTON, check, IDC_KW_SWITCH, at.x, at.y, LabelWidth + EditWidth, 12, BS_AUTOCHECKBOX});
    }
    for (const Field &f : fields) {
        // The slot is counted before the label is tested; that is how an entry without a label
        // leaves a gap.
        const CPoint at = place(item++);
        if (!f.label)
            continue; // a row left free
        // Wrapping in CString compares the text of the class names, not their pointers.
        const bool list = CString(f.className) == WC_COMBOBOX;
        t.controls.push_back({WC_STATIC, f.label, IDC_LABEL, at.x, at.y + 2, LabelWidth, 10, SS_LEFT});
        // For a drop-down list the height of 100 includes the opened list, not just the closed
        // box.
        t.controls.push_back({f.className, L"", f.id, at.x + LabelWidth, at.y, list ? ListWidth : EditWidth,
                              list ? 100 : 12, list ? DropList : kEditStyle});
    }
    return t;
}

} // namespace

void RegisterKorvelWizardDialogs() {
    std::vector<platform::DialogTemplate> dialogs;
    dialogs.push_back({IDD_KORVEL_WIZARD,
                       L"参数设置向导",
                       0,
                       0,
                       182,
                       120,
                       WS_POPUP | WS_CAPTION,
                       L"System",
                       9,
                       {
                           {WC_BUTTON, L"上一步", IDC_KW_PREVIOUS, 1, 103, 32, 14, BS_PUSHBUTTON},
                           {WC_BUTTON, L"下一步", IDC_KW_NEXT, 35, 103, 32, 14, BS_PUSHBUTTON},
                           {WC_BUTTON, L"确定", IDOK, 69, 103, 32, 14, BS_DEFPUSHBUTTON},
                           {WC_BUTTON, L"取消", IDCANCEL, 103, 103, 31, 14, BS_PUSHBUTTON},
                       }});
    // The ellipsoid's name list spans both columns.
    platform::DialogTemplate ellipsoid = PageTemplate(IDD_KW_ELLIPSOID, L"椭球设置", nullptr,
                                                      {{L"椭球系名称:", IDC_KW_ELLIPSOID, WC_COMBOBOX},
                                                       {L"椭球系长轴:", IDC_KW_AXIS},
                                                       {L"椭球系扁率:", IDC_KW_FLATTENING}});
    // The edits are widened from 40 to 80 to line up with the name list; with three rows on this
    // page the second column is empty and gives the room.
    for (auto &control : ellipsoid.controls)
        if (control.id == IDC_KW_AXIS || control.id == IDC_KW_FLATTENING)
            control.cx = ListWidth;
    dialogs.push_back(ellipsoid);
    // The empty entry must stay seventh: slot 6 is at the top of the second column, x = 92, where
    // the kind's list reaches from 48 to 128. The latitude then lands in slot 7 below it.
    dialogs.push_back(PageTemplate(IDD_KW_PROJECTION, L"投影参数设置", nullptr,
                                   {{L"投影方式:", IDC_KW_KIND, WC_COMBOBOX},
                                    {L"中央子午线:", IDC_KW_MERIDIAN},
                                    {L"X坐标加常数:", IDC_KW_TX},
                                    {L"Y坐标加常数:", IDC_KW_TY},
                                    {L"投影高:", IDC_KW_HEIGHT},
                                    {L"投影比例尺:", IDC_KW_SCALE},
                                    {nullptr, 0}, // beside the kind's wide list
                                    {L"基准纬度:", IDC_KW_LATITUDE}}));
    dialogs.push_back(PageTemplate(IDD_KW_FOUR, L"四参数设置", L"启用四参数",
                                   {{L"旋转角:", IDC_KW_ROTATION},
                                    {L"比  例:", IDC_KW_FOUR_SCALE},
                                    {L"ΔX(米):", IDC_KW_DX},
                                    {L"ΔY(米):", IDC_KW_DY}}));
    // With the switch in slot 0 the seven fields fill slots 1 to 7, so ΔY and ΔZ stand in the
    // second column.
    dialogs.push_back(PageTemplate(IDD_KW_SEVEN, L"七参数设置", L"使用",
                                   {{L"Δα(″):", IDC_KW_WX},
                                    {L"Δβ(″):", IDC_KW_WY},
                                    {L"Δγ(″):", IDC_KW_WZ},
                                    {L"ΔK(ppm):", IDC_KW_DK},
                                    {L"ΔX(米):", IDC_KW_DX},
                                    {L"ΔY(米):", IDC_KW_DY},
                                    {L"ΔZ(米):", IDC_KW_DZ}}));
    platform::DialogTemplate height = PageTemplate(IDD_KW_HEIGHT, L"高程拟合参数设置", L"启用高程拟合参数",
                                                   {{L"A0:", HeightTermId(0)},
                                                    {L"A1:", HeightTermId(1)},
                                                    {L"A2:", HeightTermId(2)},
                                                    {L"A3:", HeightTermId(3)},
                                                    {L"A4:", HeightTermId(4)},
                                                    {L"A5:", HeightTermId(5)}});
    dialogs.push_back(height);
    platform::DialogResources::Register(dialogs);
}
