/*
 * Collects one control point pair, a name with known and source coordinates, through modal
 * dialogs. Adding runs three in turn: the known point, the choice of a source, and the source
 * coordinates with their antenna height; editing shows the whole pair in one dialog. Picks fill a
 * dialog's members and push them to its controls, while OK pulls the controls back through the
 * checks in DoDataExchange. The caller's row is written only after the last dialog is accepted.
 * Control numbers come from the host's EntryIds, so the same classes serve forms with different
 * buttons.
 */
#include "points/ui/CControlPointDlgs.h"

#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "points/ui/PointLibraryPick.h"
#include "points/ui/PointNameEntry.h"

#include <cmath>

namespace {

constexpr const wchar_t *kDataError = L"数据错误！";
// Passed to PickFromCoordLibrary when source coordinates are picked; picks of known coordinates
// pass 0 instead.
constexpr int kSourcePointsOnly = 1;

void StyleButton(CFlatButton &button, CWnd &dialog, UINT icon) {
    coordtool::StylePickButton(button, dialog);
    button.SetIcon(icon, coordtool::kPickIconWidth, coordtool::kPickIconHeight);
}

// A value as printed with "%.3f" and read back: rounded to the millimetre.
double Millimetres(double value) {
    // Going through text gives the very number that the field's "%.3f" text reads back as:
    // 1234.56789 becomes "1234.568" and then 1234.568.
    return _wtof(FormatString(L"%.3f", value));
}

// Leaves the decision about a zero coordinate to the user: any answer but Yes sends the calling
// OnOK back to its open dialog.
bool AcceptZero() {
    return AfxMessageBox(kDataError, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A click on one of the buttons a dialog's form has (a button numbered 0 is not in the form).
template <class Dialog> struct ButtonAction {
    UINT id;
    void (Dialog::*handler)();
};
template <class Dialog>
bool Clicked(Dialog &dialog, WPARAM wParam, std::initializer_list<ButtonAction<Dialog>> actions) {
    if (HIWORD(wParam) != BN_CLICKED)
        return false;
    // BN_CLICKED is 0, which a menu command carries in its high word too, so the id alone tells
    // the buttons apart. Without the test for 0, a command numbered 0 would run the handler of a
    // button the form does not have.
    for (const ButtonAction<Dialog> &action : actions)
        if (action.id != 0 && action.id == LOWORD(wParam)) {
            (dialog.*action.handler)();
            return true;
        }
    return false;
}

// The project's plain Gauss-Krueger projection of a geodetic position in decimal degrees.
void Project(IPointLibraryHost &host, double Bdeg, double Ldeg, double &x, double &y) {
    // The transform comes by reference and keeps what is set here, so it is set up from the
    // current record on each call instead of relying on what an earlier user left in it. Only
    // latitude and longitude are projected; callers carry the height along themselves.
    const CCoordSysParam record = host.CoordSystem();
    CCoordTransform &transform = host.Transform();
    transform.SetEllipsoid(record.szdDa, record.szdDf);
    transform.SetProjection(double(record.szlTx), double(record.szlTy), record.szdCenter, record.szdTk,
                            record.szdTlon, record.szdTHigh);
    transform.GaussForward(Bdeg, Ldeg, x, y);
}

// A geodetic library point (packed latitude and longitude texts) as source grid coordinates, each rounded
// to the millimetre. (Only Korvel's form picks these, with its own degree factor.)
void GridOfGeoPick(IControlPointHost &host, const LibraryPickTexts &pick, double &x, double &y) {
    // The library's texts are packed degrees. Projected as they stand, their minutes and seconds
    // would be taken for decimal fractions of a degree.
    const double B = geodesy::PackedToDegrees(_wtof(pick.first), geodesy::PiValue::Korvel);
    const double L = geodesy::PackedToDegrees(_wtof(pick.second), geodesy::PiValue::Korvel);
    host.SourceGridOfGeodetic(B, L, x, y);
    x = Millimetres(x);
    y = Millimetres(y);
}

} // namespace

// The values are positional and must keep the order of the members of ControlPointIds. A 0 stands
// for a button this form lacks: here the geodetic library picks of the source and edit dialogs.
// Clicked and the DoDataExchange methods pass over such buttons.
const ControlPointIds &SharedControlPointIds() {
    static const ControlPointIds ids{
        {IDD_ADD_KNOWN_POINT, IDC_CP_NAME, IDC_CP_KNOWN_X, IDC_CP_KNOWN_Y, IDC_CP_KNOWN_H,
         IDC_CP_PICK_LIBRARY, IDC_CP_PICK_GRAPHIC},
        {IDD_ADD_SOURCE_POINT, IDC_CP_PICK_LIBRARY, 0, IDC_SOURCE_CURRENT, IDC_SOURCE_BASE,
         IDC_SOURCE_GEODETIC, IDC_SOURCE_CARTESIAN},
        {IDD_SOURCE_COORD, IDC_SC_X, IDC_SC_Y, IDC_SC_H, IDC_SC_ANTENNA, IDC_SC_VERTICAL, IDC_SC_SLANT,
         IDC_SC_POLE},
        {IDD_EDIT_CONTROL_POINT, IDC_CP_NAME, IDC_CP_KNOWN_X, IDC_CP_KNOWN_Y, IDC_CP_KNOWN_H, IDC_CP_SOURCE_X,
         IDC_CP_SOURCE_Y, IDC_CP_SOURCE_H, IDC_CP_PICK_KNOWN, IDC_CP_PICK_LIBRARY, 0},
        {IDD_GEODETIC_INPUT, IDC_GEO_INPUT_B, IDC_GEO_INPUT_L, IDC_GEO_INPUT_H, IDC_GEO_INPUT_PICK},
        {IDD_CARTESIAN_INPUT, IDC_XYZ_X, IDC_XYZ_Y, IDC_XYZ_Z},
    };
    return ids;
}

// Expects decimal degrees, so packed values must be converted first, as GridOfGeoPick does. The
// result is not rounded here.
void IControlPointHost::SourceGridOfGeodetic(double Bdeg, double Ldeg, double &x, double &y) {
    Project(*this, Bdeg, Ldeg, x, y);
}

// ---- Known coordinates ---------------------------------------------------------------------------------

CAddKnownPointDlg::CAddKnownPointDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(host.EntryIds().known.dialog, parent), m_host(host), m_ids(host.EntryIds().known) {}

// The name check gets no control number and so must directly follow the name's exchange: by the
// MFC convention a failed check returns the focus to the control exchanged last. The coordinate
// checks name their controls and can wait until the texts are read. The graphic button is attached
// only where the form has one.
void CAddKnownPointDlg::DoDataExchange(CDataExchange *dx) {
    if (m_ids.graphicPick)
        DDX_Control(dx, int(m_ids.graphicPick), m_btnGraphic);
    DDX_Control(dx, int(m_ids.libraryPick), m_btnLibrary);
    DDX_Text(dx, int(m_ids.name), m_strName);
    DDV_RequiredPointName(dx, m_strName);
    DDX_Text(dx, int(m_ids.h), m_strH);
    DDX_Text(dx, int(m_ids.x), m_strX);
    DDX_Text(dx, int(m_ids.y), m_strY);
    for (UINT id : {m_ids.x, m_ids.y, m_ids.h})
        DDV_CoordinateText(dx, int(id));
}

BOOL CAddKnownPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    StyleButton(m_btnLibrary, *this, IDI_PICK_LIBRARY);
    if (m_ids.graphicPick) {
        StyleButton(m_btnGraphic, *this, IDI_PICK_GRAPHIC);
        // The button stays in sight but greyed when the host offers no graphic pick, so
        // OnPickGraphic cannot be reached by a click.
        m_btnGraphic.EnableWindow(m_host.HasGraphicPick() ? TRUE : FALSE);
    }
    return TRUE;
}

BOOL CAddKnownPointDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    using D = CAddKnownPointDlg;
    if (Clicked<D>(*this, wParam,
                   {{m_ids.libraryPick, &D::OnPickLibrary}, {m_ids.graphicPick, &D::OnPickGraphic}}))
        return TRUE;
    // Other commands, OK and Cancel among them, must reach the base class or the dialog could not
    // be closed by them.
    return CDialog::OnCommand(wParam, lParam);
}

// Replaces the name and the three coordinates together, so no typed value is left beside those of
// the picked point. A cancelled pick changes nothing.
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
    // A graphic pick brings numbers where the library brings ready texts, so they are printed
    // here, with four decimals, for the text fields.
    m_strX = FormatString(L"%.4f", point.x);
    m_strY = FormatString(L"%.4f", point.y);
    m_strH = FormatString(L"%.4f", point.h);
    UpdateData(FALSE);
}

// ---- Source coordinates --------------------------------------------------------------------------------

CAddSourcePointDlg::CAddSourcePointDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(host.EntryIds().source.dialog, parent), m_host(host), m_ids(host.EntryIds().source) {}

BOOL CAddSourcePointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

BOOL CAddSourcePointDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    using D = CAddSourcePointDlg;
    if (Clicked<D>(*this, wParam,
                   {{m_ids.coordLibrary, &D::OnLibrary},
                    {m_ids.geoLibrary, &D::OnGeoLibrary},
                    {m_ids.current, &D::OnCurrent},
                    {m_ids.base, &D::OnBase},
                    {m_ids.geodetic, &D::OnGeodetic},
                    {m_ids.cartesian, &D::OnCartesian}}))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Each source button that succeeds ends here. The members are set before the dialog closes because
// AddControlPoint reads them after DoModal returns; the kind then decides whether an antenna
// height can be entered.
void CAddSourcePointDlg::Take(double x, double y, double h, int kind) {
    m_dX = x;
    m_dY = y;
    m_dH = h;
    m_nSourceKind = kind;
    EndDialog(IDOK);
}

void CAddSourcePointDlg::OnLibrary() {
    LibraryPickTexts pick;
    if (PickFromCoordLibrary(m_host, this, kSourcePointsOnly, pick))
        Take(_wtof(pick.first), _wtof(pick.second), _wtof(pick.height), kSourceFromLibrary);
}

// Latitude and longitude go through the projection, while the height is taken from the library
// text as it stands.
void CAddSourcePointDlg::OnGeoLibrary() {
    LibraryPickTexts pick;
    if (!PickFromGeoLibrary(m_host, this, pick))
        return;
    double x = 0.0, y = 0.0;
    GridOfGeoPick(m_host, pick, x, y);
    Take(x, y, _wtof(pick.height), kSourceFromLibrary);
}

void CAddSourcePointDlg::OnCurrent() {
    CGnssSolution solution;
    // Without a current solution the dialog stays open, and another source can be chosen.
    if (!m_host.CurrentSolution(solution))
        return;
    Take(solution.dGaussX, solution.dGaussY, solution.dGaussH, kSourceFromCurrent);
}

// The base's coordinates come from the job's coordinate system record, not from the receiver. Like
// a current position, they let an antenna height be entered in the next dialog.
void CAddSourcePointDlg::OnBase() {
    const CCoordSysParam record = m_host.CoordSystem();
    Take(record.szdBaseX, record.szdBaseY, record.szdBaseH, kSourceFromBase);
}

void CAddSourcePointDlg::OnGeodetic() {
    CGeodeticInputDlg input(m_host, this);
    // Cancelling the typed entry returns to the choice of source instead of ending the whole
    // addition.
    if (input.DoModal() != IDOK)
        return;
    const double B = geodesy::PackedToDegrees(input.m_dB);
    const double L = geodesy::PackedToDegrees(input.m_dL);
    double x = 0.0, y = 0.0;
    Project(m_host, B, L, x, y);
    // The plan coordinates are rounded after the projection; the typed height has no part in it
    // and is passed on unrounded.
    Take(Millimetres(x), Millimetres(y), input.m_dH, kSourceFromGeodetic);
}

void CAddSourcePointDlg::OnCartesian() {
    CCartesianInputDlg input(m_host.EntryIds().cartesian, this);
    if (input.DoModal() != IDOK)
        return;
    // A local transform holds the WGS-84 ellipsoid for this one step, so the settings of the
    // host's transform are not disturbed.
    CCoordTransform wgs84;
    wgs84.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
    double B = 0.0, L = 0.0, H = 0.0;
    wgs84.XyzToBlh(input.m_dX, input.m_dY, input.m_dZ, B, L, H);
    double x = 0.0, y = 0.0;
    // XyzToBlh returns radians and Project takes degrees, hence the factor on both angles. The
    // height comes from the same conversion and is metres already.
    Project(m_host, B * geodesy::kRadToDeg, L * geodesy::kRadToDeg, x, y);
    Take(Millimetres(x), Millimetres(y), Millimetres(H), kSourceFromCartesian);
}

// ---- Source coordinates with the antenna height ----------------------------------------------------------

CSourceCoordDlg::CSourceCoordDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(host.EntryIds().sourceCoord.dialog, parent), m_host(host), m_ids(host.EntryIds().sourceCoord) {}

void CSourceCoordDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, int(m_ids.antenna), m_dAntennaHeight);
    DDX_Text(dx, int(m_ids.x), m_strX);
    DDX_Text(dx, int(m_ids.y), m_strY);
    DDX_Text(dx, int(m_ids.h), m_dH);
    // Read before the check below, which judges the antenna height by this kind: 0 vertical, 1
    // slant, 2 pole.
    DDX_Radio(dx, int(m_ids.vertical), m_nAntennaHeightType);
    // The antenna height every other entry takes, by the kind chosen when OK reads it (a library point or
    // typed coordinates carry none: the field is greyed and stays 0).
    if (const CWnd *antenna = GetDlgItem(int(m_ids.antenna)); antenna && antenna->IsWindowEnabled())
        DDV_AntennaHeightOfKind(dx, int(m_ids.antenna), m_dAntennaHeight, m_nAntennaHeightType,
                                m_host.PhaseCentreOffset(), m_host.PoleOffset(), m_host.AntennaRadius());
}

// The source kind is looked at once, here, so SetInputKind must be called before DoModal, as
// AddControlPoint does.
BOOL CSourceCoordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    // A library point and typed coordinates carry no antenna: its height cannot be entered.
    const bool measured = m_nSourceKind == kSourceFromCurrent || m_nSourceKind == kSourceFromBase;
    for (UINT id : {m_ids.antenna, m_ids.vertical, m_ids.slant, m_ids.pole})
        if (CWnd *control = GetDlgItem(int(id)))
            control->EnableWindow(measured ? TRUE : FALSE);
    return TRUE;
}

// Replaces the entered antenna height by the vertical height of the phase centre, so that
// AddControlPoint can subtract one figure whatever the kind was. A vertical height (kind 0) passes
// through unchanged.
void CSourceCoordDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    const double c = m_host.PhaseCentreOffset();
    if (m_nAntennaHeightType == 1) {
        // A slant height is measured to the antenna's rim: it must be longer than the radius.
        const double r = m_host.AntennaRadius();
        // Keeps the value under the root below positive. A height equal to the radius is refused
        // too, and the dialog stays open with the entry as typed.
        if (m_dAntennaHeight <= r) {
            AfxMessageBox(kDataError, MB_OK | MB_ICONWARNING);
            return;
        }
        // The slant height is the long side of a right triangle with the radius as one short side.
        // With a slant height of 0.41, a radius of 0.09 and an offset of 0.06, the root of 0.1681
        // - 0.0081 is 0.40 and the result 0.46.
        m_dAntennaHeight = Millimetres(std::sqrt(m_dAntennaHeight * m_dAntennaHeight - r * r) + c);
        UpdateData(FALSE);
    } else if (m_nAntennaHeightType == 2) {
        // The pole offset is the phase centre's height above the pole top already.
        m_dAntennaHeight = Millimetres(m_dAntennaHeight + m_host.PoleOffset());
        UpdateData(FALSE);
    }
    // The dialog has to close once the height is converted: the kind still says slant or pole, and
    // a second OK would convert the converted figure again.
    EndDialog(IDOK);
}

// ---- Editing one pair ----------------------------------------------------------------------------------

CEditControlPointDlg::CEditControlPointDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(host.EntryIds().edit.dialog, parent), m_host(host), m_ids(host.EntryIds().edit) {}

// All six coordinates have to read as numbers. A refused entry has already overwritten the members
// with the typed texts, but the caller's row is safe from it, because EditControlPoint copies the
// members only after OK.
void CEditControlPointDlg::DoDataExchange(CDataExchange *dx) {
    if (m_ids.sourcePick)
        DDX_Control(dx, int(m_ids.sourcePick), m_btnSource);
    DDX_Control(dx, int(m_ids.knownPick), m_btnKnown);
    DDX_Text(dx, int(m_ids.sourceH), m_strSourceH);
    DDX_Text(dx, int(m_ids.sourceX), m_strSourceX);
    DDX_Text(dx, int(m_ids.sourceY), m_strSourceY);
    DDX_Text(dx, int(m_ids.name), m_strName);
    DDV_RequiredPointName(dx, m_strName);
    DDX_Text(dx, int(m_ids.knownX), m_strKnownX);
    DDX_Text(dx, int(m_ids.knownY), m_strKnownY);
    DDX_Text(dx, int(m_ids.knownH), m_strKnownH);
    for (UINT id : {m_ids.knownX, m_ids.knownY, m_ids.knownH, m_ids.sourceX, m_ids.sourceY, m_ids.sourceH})
        DDV_CoordinateText(dx, int(id));
}

BOOL CEditControlPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_ids.sourcePick)
        StyleButton(m_btnSource, *this, IDI_PICK_LIBRARY);
    StyleButton(m_btnKnown, *this, IDI_PICK_LIBRARY);
    return TRUE;
}

BOOL CEditControlPointDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    using D = CEditControlPointDlg;
    // The source side can be filled from the coordinate library or the geodetic library, depending
    // on which of the two buttons the form has; a form's missing button is numbered 0 and never
    // matches.
    if (Clicked<D>(*this, wParam,
                   {{m_ids.knownPick, &D::OnPickKnown},
                    {m_ids.sourcePick, &D::OnPickSource},
                    {m_ids.geoPick, &D::OnPickGeodetic}}))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// The name comes with the known point; the source coordinates stay, so one side of a pair can be
// replaced without the other.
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

// The picked point's name is dropped on purpose of the pairing: the pair goes by the name of its
// known point.
void CEditControlPointDlg::OnPickSource() {
    LibraryPickTexts pick;
    if (!PickFromCoordLibrary(m_host, this, kSourcePointsOnly, pick))
        return;
    m_strSourceX = pick.first;
    m_strSourceY = pick.second;
    m_strSourceH = pick.height;
    UpdateData(FALSE);
}

void CEditControlPointDlg::OnPickGeodetic() {
    LibraryPickTexts pick;
    if (!PickFromGeoLibrary(m_host, this, pick))
        return;
    double x = 0.0, y = 0.0;
    GridOfGeoPick(m_host, pick, x, y);
    // GridOfGeoPick has rounded to the millimetre already, so three decimals print the values
    // without further loss.
    m_strSourceX = FormatString(L"%.3f", x);
    m_strSourceY = FormatString(L"%.3f", y);
    m_strSourceH = pick.height;
    UpdateData(FALSE);
}

// ---- Typed latitude and longitude ----------------------------------------------------------------------

CGeodeticInputDlg::CGeodeticInputDlg(IControlPointHost &host, CWnd *parent)
    : CDialog(host.EntryIds().geodetic.dialog, parent), m_host(host), m_ids(host.EntryIds().geodetic) {}

// The angles stay packed in the members, both typed and picked; OnGeodetic converts them after OK.
// Each range check directly follows its own exchange, since it is given the value but no control
// number.
void CGeodeticInputDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, int(m_ids.pick), m_btnPick);
    // A point of the Earth: a latitude within 90 and a longitude within 180 degrees (packed, minutes and
    // seconds up to 60), a height within any map.
    DDX_Text(dx, int(m_ids.height), m_dH);
    DDV_MinMaxDouble(dx, m_dH, kGridRange.low, kGridRange.high);
    DDX_Text(dx, int(m_ids.latitude), m_dB);
    DDV_PackedDegrees(dx, m_dB, geodesy::kMaxLatitudeDeg);
    DDX_Text(dx, int(m_ids.longitude), m_dL);
    DDV_PackedDegrees(dx, m_dL, geodesy::kMaxLongitudeDeg);
}

BOOL CGeodeticInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    StyleButton(m_btnPick, *this, IDI_PICK_LIBRARY);
    return TRUE;
}

BOOL CGeodeticInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    using D = CGeodeticInputDlg;
    if (Clicked<D>(*this, wParam, {{m_ids.pick, &D::OnPick}}))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Only shows the picked values. They are checked when OK reads the fields back, in the same way as
// typed ones.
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
    // Zero is a real latitude or longitude, on the equator or the zero meridian, so it is asked
    // about and not refused. The question comes after the range checks, and a height of 0 raises
    // none.
    if ((m_dB == 0.0 || m_dL == 0.0) && !AcceptZero())
        return;
    EndDialog(IDOK);
}

// ---- Typed earth-centred coordinates -------------------------------------------------------------------

CCartesianInputDlg::CCartesianInputDlg(const ControlPointIds::Cartesian &ids, CWnd *parent)
    : CDialog(ids.dialog, parent), m_ids(ids) {}

// The three axes share the bounds that the geodetic entry uses for its height; each check belongs
// to the exchange just before it.
void CCartesianInputDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, int(m_ids.x), m_dX);
    DDV_MinMaxDouble(dx, m_dX, kGridRange.low, kGridRange.high);
    DDX_Text(dx, int(m_ids.y), m_dY);
    DDV_MinMaxDouble(dx, m_dY, kGridRange.low, kGridRange.high);
    DDX_Text(dx, int(m_ids.z), m_dZ);
    DDV_MinMaxDouble(dx, m_dZ, kGridRange.low, kGridRange.high);
}

BOOL CCartesianInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CCartesianInputDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // One zero among the three is enough for the question, since a point may truly lie in a plane
    // of the axes. Without a Yes the dialog stays open with its figures.
    if ((m_dX == 0.0 || m_dY == 0.0 || m_dZ == 0.0) && !AcceptZero())
        return;
    EndDialog(IDOK);
}

// ---- The solver's steps --------------------------------------------------------------------------------

bool AddControlPoint(IControlPointHost &host, CWnd *parent, ControlPointRow &row) {
    // The steps run in a fixed order, as the third dialog is filled from the second. Cancelling
    // any of them gives up the whole addition and leaves the row as it was.
    CAddKnownPointDlg known(host, parent);
    if (known.DoModal() != IDOK)
        return false;
    CAddSourcePointDlg source(host, parent);
    if (source.DoModal() != IDOK)
        return false;
    CSourceCoordDlg coords(host, parent);
    // Kind and coordinates are set before DoModal, because OnInitDialog greys the antenna fields
    // by the kind and shows the members in the controls.
    coords.SetInputKind(source.m_nSourceKind);
    coords.m_strX = FormatString(L"%.3f", source.m_dX);
    coords.m_strY = FormatString(L"%.3f", source.m_dY);
    coords.m_dH = source.m_dH;
    if (coords.DoModal() != IDOK)
        return false;
    // The order is name, known x, y, h, then source x, y, h. The source height is brought down
    // from the antenna to the point: 52.300 with a vertical antenna height of 1.800 gives
    // "50.500". For a library point or typed coordinates the antenna height stays 0 and the height
    // is unchanged.
    row = {known.m_strName,
           known.m_strX,
           known.m_strY,
           known.m_strH,
           coords.m_strX,
           coords.m_strY,
           FormatString(L"%.3f", coords.m_dH - coords.m_dAntennaHeight)};
    return true;
}

// The dialog works on copies of the row's texts, set before DoModal so that they show when it
// opens; after a cancel the row still holds its old values.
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
    // The dialogs work on this copy, and the solver's row is updated only on success. Any column
    // after the seventh keeps its value, so results held there are not renewed by an edit.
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

// AddControlPoint never reads the row it is given, so the dialogs start without the row's old
// texts.
bool AddControlPair(IControlPointHost &host, CWnd *parent, geodesy::ControlRow &row) {
    return EnterPair(host, parent, row, AddControlPoint);
}

// Here the row's texts are the starting values, so it must already hold the pair to be edited.
bool EditControlPair(IControlPointHost &host, CWnd *parent, geodesy::ControlRow &row) {
    return EnterPair(host, parent, row, EditControlPoint);
}
