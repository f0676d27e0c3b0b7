/*
 * Compares the rover's latest solution with two places: the base station it reports and an
 * optional reference point the user picks. The solution, the job's settings and the coordinate
 * transform are all reached through the host, and the point is kept both in page members and in
 * those settings. A new solution runs the full computation; losing the position blanks the figures
 * measured from the rover. A flag remembers which of the two came last, so that a change of the
 * check box can repeat the right one.
 */
#include "receiver/ui/CInfoRefPointPage.h"
#include "geodesy/GeodesyConstants.h"

#include "common/CCoordSysParam.h"
#include "common/CSystemParam.h"
#include "geodesy/CCoordTransform.h"
#include "platform/MessageBox.h"
#include "receiver/ui/CRefPointDlg.h"
#include "receiver/ui/IReceiverInfoHost.h"
#include "receiver/ui/ReceiverInfoTexts.h"

#include <cmath>

namespace {

using geodesy::kDegToRad;

CString RefPointDmsText(double degrees) {
    return CCoordTransform::FormatDms(degrees * kDegToRad);
}
CString Metres(double value) {
    return FormatString(L"%.3f", value);
}

} // namespace

BEGIN_MESSAGE_MAP(CInfoRefPointPage, CDialog)
ON_BN_CLICKED(IDC_REF_CHECK, OnRefPointCheck)
END_MESSAGE_MAP()

BOOL CInfoRefPointPage::OnInitDialog() {
    CDialog::OnInitDialog();
    const CSystemParam &param = m_host.SystemParam();
    m_bRefPoint = param.nBaseShowRef;
    m_dRefX = param.dBaseShowRefx;
    m_dRefY = param.dBaseShowRefy;
    m_dRefH = param.dBaseShowRefh;
    UpdateData(FALSE);
    return TRUE;
}

void CInfoRefPointPage::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_REF_CHECK, m_bRefPoint);
    DDX_Text(dx, IDC_REF_BASE_LAT, m_strBaseLat);
    DDX_Text(dx, IDC_REF_BASE_LON, m_strBaseLon);
    DDX_Text(dx, IDC_REF_BASE_HGT, m_strBaseHgt);
    DDX_Text(dx, IDC_REF_BASE_X, m_strBaseX);
    DDX_Text(dx, IDC_REF_BASE_Y, m_strBaseY);
    DDX_Text(dx, IDC_REF_BASE_H, m_strBaseH);
    DDX_Text(dx, IDC_REF_KNOWN_X, m_strKnownX);
    DDX_Text(dx, IDC_REF_KNOWN_Y, m_strKnownY);
    DDX_Text(dx, IDC_REF_KNOWN_H, m_strKnownH);
    DDX_Text(dx, IDC_REF_SPACE_DISTANCE, m_strSpaceDistance);
    DDX_Text(dx, IDC_REF_PLANE_DISTANCE, m_strPlaneDistance);
    DDX_Text(dx, IDC_REF_BASE_AZIMUTH, m_strBaseAzimuth);
    DDX_Text(dx, IDC_REF_DISTANCE, m_strRefDistance);
    DDX_Text(dx, IDC_REF_AZIMUTH, m_strRefAzimuth);
    DDX_Text(dx, IDC_REF_BASE_TYPE, m_strBaseType);
}

void CInfoRefPointPage::UpdateFromSolution() {
    // Set before the early return below, since the box handler relies on it even when the solution
    // has no base.
    m_bPositionCurrent = true;
    const CGnssSolution &s = m_host.LatestSolution();
    if (m_bRefPoint) {
        double azimuth = 0.0, distance = 0.0;
        CCoordTransform::AzimuthDistance(m_dRefX, m_dRefY, s.dX, s.dY, azimuth, distance);
        m_strRefDistance = Metres(distance);
        m_strRefAzimuth = RefPointDmsText(azimuth);
    } else {
        m_strRefDistance.Empty();
        m_strRefAzimuth.Empty();
    }

    const double B = s.dBaseLat, L = s.dBaseLon, H = s.dBaseHgt;
    if (IsNoBasePosition(B, L))
        return;
    m_strBaseLat = RefPointDmsText(B);
    m_strBaseLon = RefPointDmsText(L);
    m_strBaseHgt = Metres(H);
    double knownX = 0.0, knownY = 0.0, knownH = 0.0;
    m_host.KnownBaseGrid(knownX, knownY, knownH);
    m_strKnownX = Metres(knownX);
    m_strKnownY = Metres(knownY);
    m_strKnownH = Metres(knownH);

    const CCoordSysParam &system = m_host.CoordSystem();
    CCoordTransform &transform = m_host.Transform();
    // The ellipsoid is state of the host's transform and must be the job's before GaussForward
    // projects the base.
    transform.SetEllipsoid(system.szdDa, system.szdDf);
    // The datum conversion works in place, so it gets copies; B, L and H must stay on WGS84 for
    // the space distance below.
    double localB = B, localL = L, localH = H;
    if (system.nSevenPar != 0)
        transform.Wgs84ToLocalBlh(localB, localL, localH, system);
    double baseX = 0.0, baseY = 0.0;
    transform.GaussForward(localB, localL, baseX, baseY);
    m_strBaseX = Metres(baseX);
    m_strBaseY = Metres(baseY);
    m_strBaseH = Metres(localH);

    double azimuth = 0.0, planeDistance = 0.0;
    CCoordTransform::AzimuthDistance(s.dGaussX, s.dGaussY, baseX, baseY, azimuth, planeDistance);
    m_strPlaneDistance = Metres(planeDistance);
    m_strBaseAzimuth = RefPointDmsText(azimuth);

    // The space distance is taken between the two positions as the receiver reports them, on WGS84.
    transform.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
    // Both positions become earth-centred Cartesian coordinates, so the result is the straight
    // line through space: differences of 3, 4 and 12 m give 13 m.
    double bx = 0.0, by = 0.0, bz = 0.0, rx = 0.0, ry = 0.0, rz = 0.0;
    transform.BlhToXyz(B, L, H, bx, by, bz);
    transform.BlhToXyz(SignedLatitude(s), SignedLongitude(s), s.dHgt, rx, ry, rz); // the base is signed too
    m_strSpaceDistance =
        Metres(std::sqrt((bx - rx) * (bx - rx) + (by - ry) * (by - ry) + (bz - rz) * (bz - rz)));
    // Puts the job's ellipsoid back, as the host's transform outlives this call and would
    // otherwise go on computing on WGS84.
    transform.SetEllipsoid(system.szdDa, system.szdDf);

    // Without an id the text is empty even when a type is known; type "A" with id "12" gives
    // "A(12)".
    m_strBaseType = s.strBaseId.IsEmpty() ? CString() : s.strBaseType + L"(" + s.strBaseId + L")";
    UpdateData(FALSE);
}

void CInfoRefPointPage::ShowNoCurrentPosition() {
    m_bPositionCurrent = false;
    for (CString *figure :
         {&m_strRefDistance, &m_strRefAzimuth, &m_strSpaceDistance, &m_strPlaneDistance, &m_strBaseAzimuth})
        figure->Empty();
    UpdateData(FALSE);
}

void CInfoRefPointPage::ShowReferenceAnew() {
    // The figures follow the box and the point at once, not only with the next solution: from the current
    // position, or none while there is none.
    if (m_bPositionCurrent)
        UpdateFromSolution();
    else
        ShowNoCurrentPosition();
}

void CInfoRefPointPage::OnRefPointCheck() {
    // Brings the box's new state into m_bRefPoint; the click alone changes only the control.
    UpdateData(TRUE);
    if (!m_bRefPoint) {
        ShowReferenceAnew();
        return;
    }
    CRefPointDlg dlg(m_host, this);
    if (dlg.DoModal() != IDOK) {
        // No point chosen: the box shows the point the job keeps, when it keeps one, and otherwise clears
        // again, so that no distance to the grid's origin is shown as a reference.
        m_bRefPoint = m_host.SystemParam().nBaseShowRef != 0 ? 1 : 0;
        // Set directly, because UpdateFromSolution returns without UpdateData when the solution
        // has no base position.
        CheckDlgButton(IDC_REF_CHECK, m_bRefPoint);
        ShowReferenceAnew();
        return;
    }
    // Grid X is north and Y is east here, the reverse of the usual mathematical order.
    m_dRefX = dlg.m_dNorth;
    m_dRefY = dlg.m_dEast;
    m_dRefH = dlg.m_dHeight;
    CSystemParam &param = m_host.SystemParam();
    // The settings are changed in memory first, so when saving fails the message appears but the
    // point stays in use.
    param.nBaseShowRef = 1;
    param.dBaseShowRefx = m_dRefX;
    param.dBaseShowRefy = m_dRefY;
    param.dBaseShowRefh = m_dRefH;
    if (!m_host.SaveSystemParam())
        AfxMessageBox(infotext::kIniFileError, MB_ICONINFORMATION);
    ShowReferenceAnew();
}
