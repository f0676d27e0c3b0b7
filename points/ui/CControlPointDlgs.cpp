#include "points/ui/CControlPointDlgs.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "points/ui/PointLibraryPick.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr const wchar_t *kDataError = L"数据错误！";
constexpr int kSourcePointsOnly = 1;

void StyleButton(CFlatButton &button, CWnd &dialog, UINT icon) {
    coordtool::StylePickButton(button, dialog);
    button.SetIcon(icon, coordtool::kPickIconWidth, coordtool::kPickIconHeight);
}

// A value as printed with "%.3f" and read back: rounded to the millimetre.
double Millimetres(double value) {
    return _wtof(FormatString(L"%.3f", value));
}

bool AcceptZero() {
    return AfxMessageBox(kDataError, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

// ---- Known coordinates ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAddKnownPointDlg, CDialog)
ON_BN_CLICKED(IDC_CP_PICK_LIBRARY, OnPickLibrary)
ON_BN_CLICKED(IDC_CP_PICK_GRAPHIC, OnPickGraphic)
END_MESSAGE_MAP()

CAddKnownPointDlg::CAddKnownPointDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(IDD_ADD_KNOWN_POINT, parent), m_host(host) {}

void CAddKnownPointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_CP_PICK_GRAPHIC, m_btnGraphic);
    DDX_Control(dx, IDC_CP_PICK_LIBRARY, m_btnLibrary);
    DDX_Text(dx, IDC_CP_NAME, m_strName);
    DDX_Text(dx, IDC_CP_KNOWN_H, m_strH);
    DDX_Text(dx, IDC_CP_KNOWN_X, m_strX);
    DDX_Text(dx, IDC_CP_KNOWN_Y, m_strY);
}

BOOL CAddKnownPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    StyleButton(m_btnLibrary, *this, IDI_PICK_LIBRARY);
    StyleButton(m_btnGraphic, *this, IDI_PICK_GRAPHIC);
    m_btnGraphic.EnableWindow(m_host.HasGraphicPick() ? TRUE : FALSE);
    return TRUE;
}

void CAddKnownPointDlg::OnPickLibrary() {
    LibraryPickTexts pick;
    if (!PickFromCoordLibrary(m_host, this, 0, pick))
        return;
    m_strName = pick.name;
    m_strX = pick.first;
    m_strY = pick.second;
    m_strH = pick.height;
    UpdateData(FALSE);
}

void CAddKnownPointDlg::OnPickGraphic() {
    CCoordPoint point;
    if (!m_host.PickOnGraphic(this, point))
        return;
    m_strName = point.name;
    m_strX = FormatString(L"%.4f", point.x);
    m_strY = FormatString(L"%.4f", point.y);
    m_strH = FormatString(L"%.4f", point.h);
    UpdateData(FALSE);
}

// ---- Source coordinates --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAddSourcePointDlg, CDialog)
ON_BN_CLICKED(IDC_CP_PICK_LIBRARY, OnLibrary)
ON_BN_CLICKED(IDC_SOURCE_CURRENT, OnCurrent)
ON_BN_CLICKED(IDC_SOURCE_BASE, OnBase)
ON_BN_CLICKED(IDC_SOURCE_GEODETIC, OnGeodetic)
ON_BN_CLICKED(IDC_SOURCE_CARTESIAN, OnCartesian)
END_MESSAGE_MAP()

CAddSourcePointDlg::CAddSourcePointDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(IDD_ADD_SOURCE_POINT, parent), m_host(host) {}

BOOL CAddSourcePointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CAddSourcePointDlg::Take(double x, double y, double h, int kind) {
    m_dX = x;
    m_dY = y;
    m_dH = h;
    m_nSourceKind = kind;
    EndDialog(IDOK);
}

void CAddSourcePointDlg::Project(double Bdeg, double Ldeg, double &x, double &y) {
    const CCoordSysParam record = m_host.CoordSystem();
    CCoordTransform &transform = m_host.Transform();
    transform.SetEllipsoid(record.szdDa, record.szdDf);
    transform.SetProjection(double(record.szlTx), double(record.szlTy), record.szdCenter, record.szdTk,
                            record.szdTlon, record.szdTHigh);
    transform.GaussForward(Bdeg, Ldeg, x, y);
}

void CAddSourcePointDlg::OnLibrary() {
    LibraryPickTexts pick;
    if (PickFromCoordLibrary(m_host, this, kSourcePointsOnly, pick))
        Take(_wtof(pick.first), _wtof(pick.second), _wtof(pick.height), kSourceFromLibrary);
}

void CAddSourcePointDlg::OnCurrent() {
    const CGnssSolution solution = m_host.LatestSolution();
    Take(solution.dGaussX, solution.dGaussY, solution.dGaussH, kSourceFromCurrent);
}

void CAddSourcePointDlg::OnBase() {
    const CCoordSysParam record = m_host.CoordSystem();
    Take(record.szdBaseX, record.szdBaseY, record.szdBaseH, kSourceFromBase);
}

void CAddSourcePointDlg::OnGeodetic() {
    CGeodeticInputDlg input(m_host, this);
    if (input.DoModal() != IDOK)
        return;
    const double B = CCoordTransform::ConvertAngle(input.m_dB, 1) * kDegreesPerRadian;
    const double L = CCoordTransform::ConvertAngle(input.m_dL, 1) * kDegreesPerRadian;
    double x = 0.0, y = 0.0;
    Project(B, L, x, y);
    Take(Millimetres(x), Millimetres(y), input.m_dH, kSourceFromGeodetic);
}

void CAddSourcePointDlg::OnCartesian() {
    CCartesianInputDlg input(this);
    if (input.DoModal() != IDOK)
        return;
    CCoordTransform wgs84;
    wgs84.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
    double B = 0.0, L = 0.0, H = 0.0;
    wgs84.XyzToBlh(input.m_dX, input.m_dY, input.m_dZ, B, L, H);
    double x = 0.0, y = 0.0;
    Project(B * kDegreesPerRadian, L * kDegreesPerRadian, x, y);
    Take(Millimetres(x), Millimetres(y), Millimetres(H), kSourceFromCartesian);
}

// ---- Source coordinates with the antenna height ----------------------------------------------------------

CSourceCoordDlg::CSourceCoordDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(IDD_SOURCE_COORD, parent), m_host(host) {}

void CSourceCoordDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_SC_ANTENNA, m_dAntennaHeight);
    DDX_Text(dx, IDC_SC_X, m_strX);
    DDX_Text(dx, IDC_SC_Y, m_strY);
    DDX_Text(dx, IDC_SC_H, m_dH);
    DDX_Radio(dx, IDC_SC_VERTICAL, m_nAntennaHeightType);
}

BOOL CSourceCoordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    // A library point and typed coordinates carry no antenna: its height cannot be entered.
    const bool measured = m_nSourceKind == kSourceFromCurrent || m_nSourceKind == kSourceFromBase;
    for (UINT id : {IDC_SC_ANTENNA, IDC_SC_VERTICAL, IDC_SC_SLANT, IDC_SC_POLE})
        if (CWnd *control = GetDlgItem(int(id)))
            control->EnableWindow(measured ? TRUE : FALSE);
    return TRUE;
}

void CSourceCoordDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    const double c = m_host.PhaseCentreOffset();
    if (m_nAntennaHeightType == 1) {
        // A slant height is measured to the antenna's rim: it must be longer than the radius.
        const double r = m_host.AntennaRadius();
        if (m_dAntennaHeight <= r) {
            AfxMessageBox(kDataError, MB_OK | MB_ICONWARNING);
            return;
        }
        m_dAntennaHeight = Millimetres(std::sqrt(m_dAntennaHeight * m_dAntennaHeight - r * r) + c);
        UpdateData(FALSE);
    } else if (m_nAntennaHeightType == 2) {
        m_dAntennaHeight = Millimetres(m_dAntennaHeight + m_host.PoleOffset() + c);
        UpdateData(FALSE);
    }
    EndDialog(IDOK);
}

// ---- Editing one pair ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditControlPointDlg, CDialog)
ON_BN_CLICKED(IDC_CP_PICK_LIBRARY, OnPickSource)
ON_BN_CLICKED(IDC_CP_PICK_KNOWN, OnPickKnown)
END_MESSAGE_MAP()

CEditControlPointDlg::CEditControlPointDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(IDD_EDIT_CONTROL_POINT, parent), m_host(host) {}

void CEditControlPointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_CP_PICK_LIBRARY, m_btnSource);
    DDX_Control(dx, IDC_CP_PICK_KNOWN, m_btnKnown);
    DDX_Text(dx, IDC_CP_SOURCE_H, m_strSourceH);
    DDX_Text(dx, IDC_CP_SOURCE_X, m_strSourceX);
    DDX_Text(dx, IDC_CP_SOURCE_Y, m_strSourceY);
    DDX_Text(dx, IDC_CP_NAME, m_strName);
    DDX_Text(dx, IDC_CP_KNOWN_X, m_strKnownX);
    DDX_Text(dx, IDC_CP_KNOWN_Y, m_strKnownY);
    DDX_Text(dx, IDC_CP_KNOWN_H, m_strKnownH);
}

BOOL CEditControlPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    StyleButton(m_btnSource, *this, IDI_PICK_LIBRARY);
    StyleButton(m_btnKnown, *this, IDI_PICK_LIBRARY);
    return TRUE;
}

void CEditControlPointDlg::OnPickKnown() {
    LibraryPickTexts pick;
    if (!PickFromCoordLibrary(m_host, this, 0, pick))
        return;
    m_strName = pick.name;
    m_strKnownX = pick.first;
    m_strKnownY = pick.second;
    m_strKnownH = pick.height;
    UpdateData(FALSE);
}

void CEditControlPointDlg::OnPickSource() {
    LibraryPickTexts pick;
    if (!PickFromCoordLibrary(m_host, this, kSourcePointsOnly, pick))
        return;
    m_strSourceX = pick.first;
    m_strSourceY = pick.second;
    m_strSourceH = pick.height;
    UpdateData(FALSE);
}

// ---- Typed latitude and longitude ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGeodeticInputDlg, CDialog)
ON_BN_CLICKED(IDC_GEO_INPUT_PICK, OnPick)
END_MESSAGE_MAP()

CGeodeticInputDlg::CGeodeticInputDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(IDD_GEODETIC_INPUT, parent), m_host(host) {}

void CGeodeticInputDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_GEO_INPUT_PICK, m_btnPick);
    DDX_Text(dx, IDC_GEO_INPUT_H, m_dH);
    DDX_Text(dx, IDC_GEO_INPUT_B, m_dB);
    DDX_Text(dx, IDC_GEO_INPUT_L, m_dL);
}

BOOL CGeodeticInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    StyleButton(m_btnPick, *this, IDI_PICK_LIBRARY);
    return TRUE;
}

void CGeodeticInputDlg::OnPick() {
    LibraryPickTexts pick;
    if (!PickFromGeoLibrary(m_host, this, pick))
        return;
    m_dB = _wtof(pick.first);
    m_dL = _wtof(pick.second);
    m_dH = _wtof(pick.height);
    UpdateData(FALSE);
}

void CGeodeticInputDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if ((m_dB == 0.0 || m_dL == 0.0) && !AcceptZero())
        return;
    EndDialog(IDOK);
}

// ---- Typed earth-centred coordinates -------------------------------------------------------------------

CCartesianInputDlg::CCartesianInputDlg(CWnd *parent) : CDialog(IDD_CARTESIAN_INPUT, parent) {}

void CCartesianInputDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_XYZ_X, m_dX);
    DDX_Text(dx, IDC_XYZ_Y, m_dY);
    DDX_Text(dx, IDC_XYZ_Z, m_dZ);
}

BOOL CCartesianInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CCartesianInputDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if ((m_dX == 0.0 || m_dY == 0.0 || m_dZ == 0.0) && !AcceptZero())
        return;
    EndDialog(IDOK);
}

// ---- The solver's steps --------------------------------------------------------------------------------

bool AddControlPoint(IControlPointHost &host, CWnd *parent, ControlPointRow &row) {
    CAddKnownPointDlg known(host, parent);
    if (known.DoModal() != IDOK)
        return false;
    CAddSourcePointDlg source(host, parent);
    if (source.DoModal() != IDOK)
        return false;
    CSourceCoordDlg coords(host, parent);
    coords.SetInputKind(source.m_nSourceKind);
    coords.m_strX = FormatString(L"%.3f", source.m_dX);
    coords.m_strY = FormatString(L"%.3f", source.m_dY);
    coords.m_dH = source.m_dH;
    if (coords.DoModal() != IDOK)
        return false;
    row = {known.m_strName,
           known.m_strX,
           known.m_strY,
           known.m_strH,
           coords.m_strX,
           coords.m_strY,
           FormatString(L"%.3f", coords.m_dH - coords.m_dAntennaHeight)};
    return true;
}

bool EditControlPoint(IControlPointHost &host, CWnd *parent, ControlPointRow &row) {
    CEditControlPointDlg dlg(host, parent);
    dlg.m_strName = row.name;
    dlg.m_strKnownX = row.knownX;
    dlg.m_strKnownY = row.knownY;
    dlg.m_strKnownH = row.knownH;
    dlg.m_strSourceX = row.sourceX;
    dlg.m_strSourceY = row.sourceY;
    dlg.m_strSourceH = row.sourceH;
    if (dlg.DoModal() != IDOK)
        return false;
    row = {dlg.m_strName,    dlg.m_strKnownX,  dlg.m_strKnownY, dlg.m_strKnownH,
           dlg.m_strSourceX, dlg.m_strSourceY, dlg.m_strSourceH};
    return true;
}

namespace {

// The solver's row and the entry dialogs' row share the name and the six coordinates (columns 0 to 6).
bool EnterPair(IControlPointHost &host, CWnd *parent, geodesy::ControlRow &row,
               bool (*enter)(IControlPointHost &, CWnd *, ControlPointRow &)) {
    ControlPointRow entry{row[0], row[1], row[2], row[3], row[4], row[5], row[6]};
    if (!enter(host, parent, entry))
        return false;
    row[0] = entry.name;
    row[1] = entry.knownX;
    row[2] = entry.knownY;
    row[3] = entry.knownH;
    row[4] = entry.sourceX;
    row[5] = entry.sourceY;
    row[6] = entry.sourceH;
    return true;
}

} // namespace

bool AddControlPair(IControlPointHost &host, CWnd *parent, geodesy::ControlRow &row) {
    return EnterPair(host, parent, row, AddControlPoint);
}

bool EditControlPair(IControlPointHost &host, CWnd *parent, geodesy::ControlRow &row) {
    return EnterPair(host, parent, row, EditControlPoint);
}
