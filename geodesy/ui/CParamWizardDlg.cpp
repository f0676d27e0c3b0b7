/*
 * Runs a set of entry pages over a template record and turns their fields into record values. The
 * ellipsoid and projection pages copy the template into their own fields when they open and check
 * typed values in DoDataExchange; the other three come from the parameter dialogs. OnOK closes the
 * wizard only after the input of the pages was taken. No record is written until the caller calls
 * StoreInto, which hands the page fields to the geodesy store functions.
 */
#include "geodesy/ui/CParamWizardDlg.h"

#include "common/SettingsLayouts.h"
#include "common/ui/StoredValueEntry.h"
#include "geodesy/Ellipsoids.h"
#include "geodesy/ParamEntry.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"

namespace {

// The ellipsoid entries of the wizard, in the order of the record's choice.
constexpr const wchar_t *kWizardEllipsoidNames[] = {L"北京54", L"西安80", L"WGS84", L"WGS72", L"自定义"};

// Where the pages stand in the wizard, pixels.
CRect g_pagePlace(5, 5, 225, 240);

} // namespace

// ---- Ellipsoid page ----

BEGIN_MESSAGE_MAP(CWizEllipsoidPage, CDialog)
ON_CBN_SELCHANGE(CProjectionParamDlg::IDC_ELLIPSOID, OnEllipsoidChange)
END_MESSAGE_MAP()

void CWizEllipsoidPage::DoDataExchange(CDataExchange *dx) {
    // The index is exchanged first because both checks below compare it with kEllipsoidCustom; on
    // reading they must see the entry now chosen, not the earlier one.
    DDX_CBIndex(dx, CProjectionParamDlg::IDC_ELLIPSOID, m_nEllipsoid);
    DDX_Text(dx, CProjectionParamDlg::IDC_SEMI_MAJOR, m_dSemiMajor);
    DDV_TypedSemiMajorAxis(dx, m_nEllipsoid == geodesy::kEllipsoidCustom, m_dSemiMajor);
    DDX_Text(dx, CProjectionParamDlg::IDC_FLATTENING, m_dFlattening);
    DDV_TypedInverseFlattening(dx, m_nEllipsoid == geodesy::kEllipsoidCustom, m_dFlattening);
}

BOOL CWizEllipsoidPage::OnInitDialog() {
    // The list is filled and the fields are loaded before the base call, whose first data exchange
    // selects the entry by index and shows the numbers.
    if (auto *combo = static_cast<CComboBox *>(GetDlgItem(CProjectionParamDlg::IDC_ELLIPSOID))) {
        combo->ResetContent();
        for (const wchar_t *name : kWizardEllipsoidNames)
            combo->AddString(name);
    }
    m_nEllipsoid = m_record.nCoord;
    m_dSemiMajor = m_record.szdDa;
    m_dFlattening = m_record.szdDf;
    CDialog::OnInitDialog();
    // Axis and flattening can be typed just for the custom entry; for the named ones EnableWindow
    // gets 0 and greys them.
    const BOOL custom = m_nEllipsoid == geodesy::kEllipsoidCustom;
    GetDlgItem(CProjectionParamDlg::IDC_SEMI_MAJOR)->EnableWindow(custom);
    GetDlgItem(CProjectionParamDlg::IDC_FLATTENING)->EnableWindow(custom);
    return TRUE;
}

void CWizEllipsoidPage::OnEllipsoidChange() {
    // The custom entry starts from nothing: 0 and 0.
    ShowChosenEllipsoid(*this, CProjectionParamDlg::IDC_ELLIPSOID, CProjectionParamDlg::IDC_SEMI_MAJOR,
                        CProjectionParamDlg::IDC_FLATTENING, 0.0, 0.0, m_nEllipsoid, m_dSemiMajor,
                        m_dFlattening);
}

// ---- Projection page ----

void CWizProjectionPage::DoDataExchange(CDataExchange *dx) {
    // Each check stands right after its own transfer, so that a refused value is tied to the
    // control just read.
    DDX_Text(dx, CProjectionParamDlg::IDC_MERIDIAN, m_dMeridian);
    DDV_CentralMeridian(dx, m_dMeridian);
    DDX_Text(dx, CProjectionParamDlg::IDC_TX, m_nTx);
    DDV_StoredRange(dx, m_nTx, CoordParRange(&CCoordSysParam::szlTx));
    DDX_Text(dx, CProjectionParamDlg::IDC_TY, m_nTy);
    DDV_StoredRange(dx, m_nTy, CoordParRange(&CCoordSysParam::szlTy));
    DDX_Text(dx, CProjectionParamDlg::IDC_HEIGHT, m_dHeight);
    DDV_ProjectionHeight(dx, m_dHeight);
    DDX_Text(dx, CProjectionParamDlg::IDC_SCALE, m_dScale);
    DDV_ProjectionScale(dx, m_dScale);
    DDX_Text(dx, CProjectionParamDlg::IDC_ORIGIN_LATITUDE, m_dOriginLatitude);
    DDV_OriginLatitude(dx, m_dOriginLatitude);
}

BOOL CWizProjectionPage::OnInitDialog() {
    // The template values must be in the fields before the base call, which shows them. StoreInto
    // goes the opposite way with StoreProjection.
    const geodesy::ProjectionEntry e = geodesy::ProjectionEntryOf(m_record);
    m_dMeridian = e.meridianPacked;
    m_nTx = e.tx;
    m_nTy = e.ty;
    m_dScale = e.scale;
    m_dHeight = e.height;
    m_dOriginLatitude = e.originLatitudePacked;
    return CDialog::OnInitDialog();
}

// ---- The wizard ----

BEGIN_MESSAGE_MAP(CParamWizardDlg, CWizardPagesDlg)
ON_BN_CLICKED(CParamWizardDlg::IDC_PREVIOUS, OnPrevious)
ON_BN_CLICKED(CParamWizardDlg::IDC_NEXT, OnNext)
END_MESSAGE_MAP()

CParamWizardDlg::CParamWizardDlg(const CCoordSysParam &record, CWnd *parent)
    : CWizardPagesDlg(IDD, parent, IDC_PREVIOUS, IDC_NEXT), m_ellipsoidPage(record), m_projectionPage(record),
      m_fourPage(record, nullptr, IDD_FOUR_PAGE),
      m_sevenPage(record, nullptr, IDD_SEVEN_PAGE, CSetSevenParamDlg::IDC_PAGE_ENABLE),
      m_heightPage(record, nullptr, IDD_HEIGHT_PAGE) {
    // The order of these calls fixes the page numbers from 0: ellipsoid 0, projection 1, four
    // parameters 2, seven 3, height 4. TakePage relies on number 2.
    AddPage(m_ellipsoidPage, CWizEllipsoidPage::IDD);
    AddPage(m_projectionPage, CWizProjectionPage::IDD);
    AddPage(m_fourPage, IDD_FOUR_PAGE);
    AddPage(m_sevenPage, IDD_SEVEN_PAGE);
    AddPage(m_heightPage, IDD_HEIGHT_PAGE);
}

// The place is one value for the whole program, so a SetPagePlace call also counts for wizards
// built later. The start value, corners (5, 5) and (225, 240), gives pages 220 wide and 235 high.
CRect CParamWizardDlg::PagePlace() const {
    return g_pagePlace;
}

void CParamWizardDlg::SetPagePlace(const CRect &place) {
    g_pagePlace = place;
}

bool CParamWizardDlg::TakePage(int index) {
    // The four-parameter page reads its rotation and scale texts its own way.
    return index == 2 ? m_fourPage.CollectFields() : CWizardPagesDlg::TakePage(index);
}

void CParamWizardDlg::OnOK() {
    // Every page's values, in wizard order; a page that refuses a value keeps the wizard open on it.
    if (TakeAllPages())
        EndDialog(IDOK);
}

// The ellipsoid and projection values come from the pages' fields, not from their controls, so
// they can be read after the windows are gone.
void CParamWizardDlg::StoreInto(CCoordSysParam &record) const {
    geodesy::ProjectionEntry projection;
    projection.nCoord = m_ellipsoidPage.m_nEllipsoid;
    projection.semiMajor = m_ellipsoidPage.m_dSemiMajor;
    projection.inverseFlattening = m_ellipsoidPage.m_dFlattening;
    projection.meridianPacked = m_projectionPage.m_dMeridian;
    projection.tx = m_projectionPage.m_nTx;
    projection.ty = m_projectionPage.m_nTy;
    projection.scale = m_projectionPage.m_dScale;
    projection.height = m_projectionPage.m_dHeight;
    projection.originLatitudePacked = m_projectionPage.m_dOriginLatitude;
    geodesy::StoreProjection(record, projection);
    geodesy::StoreFourParams(record, m_fourPage.Entry());
    geodesy::StoreSevenParams(record, m_sevenPage.Entry());
    geodesy::StoreHeightFit(record, m_heightPage.Entry());
}
