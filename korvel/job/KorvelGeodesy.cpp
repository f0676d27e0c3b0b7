/*
 * Chains the datum shift, projection, four parameters, calibration shift and height surface in
 * both directions. Each forward function builds on the one before it, and the inverse functions
 * undo the steps in reverse order. The caller's transform must already hold the job's parameters,
 * because only its ellipsoid is set here.
 */
#include "korvel/job/KorvelGeodesy.h"

#include "geodesy/GeodesyConstants.h"

#include <cmath>
#include <limits>

namespace korvel {

void LocalBlhFromWgs84(CCoordTransform &t, const CCoordSysParam &p, double &Bdeg, double &Ldeg, double &H) {
    // The WGS84 side on its own transform: the job's transform keeps the job's ellipsoid (and its series)
    // from epoch to epoch.
    static const CCoordTransform wgs84 = [] {
        CCoordTransform w;
        w.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
        return w;
    }();
    double X = 0, Y = 0, Z = 0, Brad = 0, Lrad = 0;
    wgs84.BlhToXyz(Bdeg, Ldeg, H, X, Y, Z);
    t.ApplySevenParam(X, Y, Z);
    t.SetEllipsoid(p.szdDa, p.szdDf);
    t.XyzToBlh(X, Y, Z, Brad, Lrad, H);
    Bdeg = Brad * geodesy::kRadToDeg;
    Ldeg = Lrad * geodesy::kRadToDeg;
}

void ProjectedFromWgs84(CCoordTransform &t, const CCoordSysParam &p, double Bdeg, double Ldeg, double &H,
                        double &x, double &y) {
    // With the switch off, the WGS84 angles are projected as they are and H stays unchanged.
    if (p.nSevenPar != 0)
        LocalBlhFromWgs84(t, p, Bdeg, Ldeg, H);
    t.ProjectForward(p.nTouYin, Bdeg, Ldeg, x, y);
}

void PlaneFromWgs84(CCoordTransform &t, const CCoordSysParam &p, double Bdeg, double Ldeg, double H,
                    double &x, double &y, double &h) {
    ProjectedFromWgs84(t, p, Bdeg, Ldeg, H, x, y);
    if (p.nDifang != 0 && p.szdCk1 != 0.0) // a scale of 0 would put every point on the shift
        t.ApplyFourParam(x, y);
    h = H;
}

void Wgs84FromPlane(CCoordTransform &t, const CCoordSysParam &p, double x, double y, double h, double &Brad,
                    double &Lrad, double &H) {
    if (p.nDifang != 0)
        t.ApplyFourParamInverse(x, y);
    t.ProjectInverse(p.nTouYin, x, y, Brad, Lrad);
    H = h;
    if (p.nSevenPar == 0)
        return;
    double X = 0, Y = 0, Z = 0;
    // These angles are on the job's datum, so this must run before the ellipsoid is switched to
    // WGS84.
    t.BlhToXyz(Brad * geodesy::kRadToDeg, Lrad * geodesy::kRadToDeg, H, X, Y, Z);
    t.ApplySevenParamInverse(X, Y, Z);
    t.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
    t.XyzToBlh(X, Y, Z, Brad, Lrad, H);
    // Puts the job's ellipsoid back, or the next projection through t would use WGS84's.
    t.SetEllipsoid(p.szdDa, p.szdDf);
}

void GridFromWgs84(CCoordTransform &t, const CCoordSysParam &p, double Bdeg, double Ldeg, double H, double &x,
                   double &y, double &h) {
    PlaneFromWgs84(t, p, Bdeg, Ldeg, H, x, y, h);
    x += p.szdAdjustX;
    y += p.szdAdjustY;
    h += p.szdAdjustH;
    // The surface is evaluated after the shift, matching the inverse. With a plane height of 50.0,
    // a shift of 0.1 and a surface of 0.3, h is 49.8; the way back gives 50.1, then 50.0.
    if (p.nNiheMode == 1)
        h -= t.EvalHeightFit(x, y);
}

bool Wgs84FromGrid(CCoordTransform &t, const CCoordSysParam &p, double x, double y, double h, double &Brad,
                   double &Lrad, double &H) {
    if (p.nNiheMode == 1)
        h += t.EvalHeightFit(x, y); // the surface is taken at the calibrated position
    // Set beforehand so that angles the inverse projection leaves unwritten fail the finite test
    // below.
    Brad = Lrad = std::numeric_limits<double>::quiet_NaN();
    Wgs84FromPlane(t, p, x - p.szdAdjustX, y - p.szdAdjustY, h - p.szdAdjustH, Brad, Lrad, H);
    return std::isfinite(Brad) && std::isfinite(Lrad) && std::isfinite(H);
}

} // namespace korvel
