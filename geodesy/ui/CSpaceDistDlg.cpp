/*
 * Computes the straight-line distance between two points, typed or picked from a library, given as
 * latitude and longitude or as grid coordinates. TakeInput fills the text fields and a checked
 * numeric copy. OnCompute turns that copy into a distance and remembers both; OnSave takes the
 * input again and appends a report only if it still matches what was remembered. Geodetic points
 * pass through the host's transform, whose ellipsoid is switched for the calculation and then set
 * from the project's record.
 */
#include "geodesy/ui/CSpaceDistDlg.h"

#include "common/SettingsRanges.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "geodesy/ui/CoordToolFiles.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"

#include <cmath>

namespace {

namespace space_dist_dlg {

// Labels by kind: first coordinate, second coordinate, start height, end height.
struct LabelSet {
    const wchar_t *first, *second, *startHeight, *endHeight;
};
constexpr LabelSet kLabels[] = {
    {L"纬度:", L"经度:", L"高程:", L"高程:"}, // geodetic
    {L"x:", L"y:", L"H:", L"h:"},             // grid
};

// Nine texts: name, first, second and height of each point, then the distance; OnSave must pass
// them in this order. With kReportEnd, two empty lines follow each report.
constexpr const wchar_t *kReportFormat = L"start: %s,%s,%s,%s\r\nEnd: %s,%s,%s,%s\r\nDistance: %s\r\n\r\n";
constexpr const wchar_t *kReportEnd = L"\r\n";

// Holds grid x, y and height, or latitude, longitude and height until OnCompute overwrites them
// with X, Y, Z.
struct Point3 {
    double a = 0.0, b = 0.0, c = 0.0;
};

// Straight line through space, not along the ellipsoid: (0, 0, 0) to (3, 4, 12) gives the root of
// 9 + 16 + 144, which is 13.
double Chord(const Point3 &p, const Point3 &q) {
    return std::sqrt((q.a - p.a) * (q.a - p.a) + (q.b - p.b) * (q.b - p.b) + (q.c - p.c) * (q.c - p.c));
}

} // namespace space_dist_dlg

} // namespace

BEGIN_MESSAGE_MAP(CSpaceDistDlg, CDialog)
ON_BN_CLICKED(CSpaceDistDlg::IDC_GEODETIC, OnGeodetic)
ON_BN_CLICKED(CSpaceDistDlg::IDC_GRID, OnGrid)
ON_BN_CLICKED(CSpaceDistDlg::IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(CSpaceDistDlg::IDC_SAVE, OnSave)
ON_BN_CLICKED(CSpaceDistDlg::IDC_PICK_START, OnPickStart)
ON_BN_CLICKED(CSpaceDistDlg::IDC_PICK_END, OnPickEnd)
END_MESSAGE_MAP()

CSpaceDistDlg::CSpaceDistDlg(ICoordToolHost &host, CWnd *parent) : CDialog(IDD, parent), m_host(host) {}

CSpaceDistDlg::~CSpaceDistDlg() = default;

// The fields are exchanged as text, so the report repeats them as typed; ReadPoint reads the
// numbers separately. Without m_bKindChoice the radio group is left alone and m_nKind keeps its
// value.
void CSpaceDistDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, m_nPickStartId, m_btnPickStart);
    DDX_Control(dx, m_nPickEndId, m_btnPickEnd);
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    DDX_Text(dx, IDC_START_FIRST, m_strStartFirst);
    DDX_Text(dx, IDC_START_SECOND, m_strStartSecond);
    DDX_Text(dx, IDC_START_HEIGHT, m_strStartHeight);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    DDX_Text(dx, IDC_END_FIRST, m_strEndFirst);
    DDX_Text(dx, IDC_END_SECOND, m_strEndSecond);
    DDX_Text(dx, IDC_END_HEIGHT, m_strEndHeight);
    DDX_Text(dx, IDC_DISTANCE, m_strDistance);
    if (m_bKindChoice)
        DDX_Radio(dx, IDC_GEODETIC, m_nKind);
}

BOOL CSpaceDistDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool libraries = m_host.HasPointLibraries();
    for (CFlatButton *button : {&m_btnPickStart, &m_btnPickEnd}) {
        coordtool::StylePickButton(*button, *this);
        button->EnableWindow(libraries);
    }
    SetLabels(m_nKind);
    return TRUE;
}

void CSpaceDistDlg::SetLabels(int kind) {
    // A kind other than kGrid gets the geodetic labels.
    const space_dist_dlg::LabelSet &labels = space_dist_dlg::kLabels[kind == kGrid ? 1 : 0];
    SetDlgItemText(IDC_START_FIRST_LABEL, labels.first);
    SetDlgItemText(IDC_END_FIRST_LABEL, labels.first);
    SetDlgItemText(IDC_START_SECOND_LABEL, labels.second);
    SetDlgItemText(IDC_END_SECOND_LABEL, labels.second);
    SetDlgItemText(IDC_START_HEIGHT_LABEL, labels.startHeight);
    SetDlgItemText(IDC_END_HEIGHT_LABEL, labels.endHeight);
}

// Only the labels change here. m_nKind follows at the next UpdateData(TRUE), and the typed values
// stay, to be checked under the new kind.
void CSpaceDistDlg::OnGeodetic() {
    SetLabels(kGeodetic);
}
void CSpaceDistDlg::OnGrid() {
    SetLabels(kGrid);
}

// The checks depend on m_nKind, so UpdateData must have run before. Angles are typed as dd.mmss:
// 30.3000 means 30 degrees 30 minutes, or 30.5 degrees. The height is held to the grid range for
// both kinds.
void CSpaceDistDlg::ReadPoint(CDataExchange *dx, const PointIds &ids, double (&point)[3]) const {
    DDX_Text(dx, ids.first, point[0]);
    if (m_nKind == kGeodetic)
        DDV_PackedDegrees(dx, point[0], geodesy::kMaxLatitudeDeg);
    else
        DDV_MinMaxDouble(dx, point[0], kGridRange.low, kGridRange.high);
    DDX_Text(dx, ids.second, point[1]);
    if (m_nKind == kGeodetic)
        DDV_PackedDegrees(dx, point[1], geodesy::kMaxLongitudeDeg);
    else
        DDV_MinMaxDouble(dx, point[1], kGridRange.low, kGridRange.high);
    DDX_Text(dx, ids.height, point[2]);
    DDV_MinMaxDouble(dx, point[2], kGridRange.low, kGridRange.high);
}

bool CSpaceDistDlg::TakeInput(ComputedFrom &input) {
    if (!UpdateData(TRUE))
        return false;
    input.kind = m_nKind;
    // This exchange runs outside UpdateData, so the exception of a refused value has to be caught
    // here and becomes false.
    CDataExchange dx(this, TRUE);
    try {
        ReadPoint(&dx, {IDC_START_FIRST, IDC_START_SECOND, IDC_START_HEIGHT}, input.start);
        ReadPoint(&dx, {IDC_END_FIRST, IDC_END_SECOND, IDC_END_HEIGHT}, input.end);
    } catch (const platform::DataExchangeFailure &) {
        return false;
    }
    return true;
}

void CSpaceDistDlg::OnCompute() {
    ComputedFrom input;
    if (!TakeInput(input)) {
        // Refused input gives no distance: the distance of the earlier points leaves the screen.
        m_bComputed = false;
        m_strDistance.Empty();
        SetDlgItemText(IDC_DISTANCE, m_strDistance);
        return;
    }
    // Copies, because the conversion overwrites them while input must keep the typed numbers for
    // m_computedFrom.
    space_dist_dlg::Point3 start{input.start[0], input.start[1], input.start[2]};
    space_dist_dlg::Point3 end{input.end[0], input.end[1], input.end[2]};
    if (m_nKind == kGeodetic) {
        // Geodetic input is WGS84: both points to earth-centred X, Y, Z on that ellipsoid, then the
        // project's ellipsoid goes back into the transform object.
        CCoordTransform &transform = m_host.GetTransform();
        transform.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
        for (space_dist_dlg::Point3 *p : {&start, &end}) {
            // Both angles go into locals first, since BlhToXyz writes X, Y, Z into the members
            // they come from.
            const double B = geodesy::PackedToDegrees(p->a);
            const double L = geodesy::PackedToDegrees(p->b);
            transform.BlhToXyz(B, L, p->c, p->a, p->b, p->c);
        }
        const CCoordSysParam record = m_host.GetCoordSysParam();
        transform.SetEllipsoid(record.szdDa, record.szdDf);
    }
    m_strDistance = FormatString(L"%.4f", space_dist_dlg::Chord(start, end));
    // OnSave compares against these three, so they are set together with the distance.
    m_bComputed = true;
    m_computedFrom = input;
    m_strComputedDistance = m_strDistance;
    UpdateData(FALSE);
}

void CSpaceDistDlg::OnSave() {
    // TakeInput puts no names into input, so a changed name alone does not block the save; the
    // report takes the names now on screen.
    ComputedFrom input;
    if (!TakeInput(input))
        return;
    // The report states a distance with the points it was computed from: after a point was changed (or
    // the distance typed over) nothing is saved until "计算" again.
    if (!m_bComputed || !(input == m_computedFrom) || m_strDistance != m_strComputedDistance) {
        AfxMessageBox(coordtool::kComputeFirstText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const CString report = FormatString(space_dist_dlg::kReportFormat, m_strStartName, m_strStartFirst,
                                        m_strStartSecond, m_strStartHeight, m_strEndName, m_strEndFirst,
                                        m_strEndSecond, m_strEndHeight, m_strDistance) +
                           space_dist_dlg::kReportEnd;
    // Folder and file name are joined as they are, so the separator must already be in one of
    // them.
    if (!platform::AppendToFile(m_host.GetResultFolder() + coordtool::kDistanceReportFile,
                                platform::ToGbk(report))) {
        AfxMessageBox(coordtool::kOpenFailedText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    AfxMessageBox(coordtool::kSavedText);
}

// The first UpdateData fetches the kind, which selects the library, and the other typed fields,
// which UpdateData(FALSE) would otherwise overwrite with old values. The distance shown stays
// after a pick; OnSave refuses it when the coordinates differ.
void CSpaceDistDlg::PickInto(const PointFields &fields) {
    if (!UpdateData(TRUE))
        return;
    const PointLibrary library = m_nKind == kGrid ? PointLibrary::Grid : PointLibrary::Geodetic;
    LibraryPointPick point;
    if (!m_host.PickLibraryPoint(library, this, point))
        return;
    *fields.name = point.name;
    *fields.first = point.first;
    *fields.second = point.second;
    *fields.height = point.height;
    UpdateData(FALSE);
}

void CSpaceDistDlg::OnPickStart() {
    PickInto({&m_strStartName, &m_strStartFirst, &m_strStartSecond, &m_strStartHeight});
}
void CSpaceDistDlg::OnPickEnd() {
    PickInto({&m_strEndName, &m_strEndFirst, &m_strEndSecond, &m_strEndHeight});
}
