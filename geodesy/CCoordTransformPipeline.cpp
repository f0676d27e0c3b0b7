// The whole-point conversions between the receiver's WGS84 geodetic coordinates and the project's grid.
// Each loads what it uses from the project's record on every call, so it always follows the settings.
#include "geodesy/CCoordTransform.h"

#include "geodesy/GeodesyConstants.h"

using namespace geodesy;

namespace {

// The projection kinds a record may name (what each means is the object's flavour).
bool IsProjectionKind(int nTouYin) {
    // Kinds 0 to 4 pass; both ends are included.
    return nTouYin >= 0 && nTouYin <= 4;
}

// The four parameters apply only when switched on with a usable scale; a stored scale of 0 means unset.
bool UsesFourParams(const CCoordSysParam &r) {
    return r.nDifang != 0 && r.szdCk1 != 0.0;
}

// An inverse flattening of 1 or less has no meaningful eccentricity, and a scale factor of 0 collapses the
// grid: such a record converts nothing rather than giving meaningless coordinates.
bool HasUsableEllipsoid(const CCoordSysParam &r) {
    // Both comparisons are false for NaN, so a record holding one is refused as well.
    return r.szdDa > 0.0 && r.szdDf > 1.0;
}
bool HasUsableProjection(const CCoordSysParam &r) {
    return HasUsableEllipsoid(r) && r.szdTk != 0.0;
}

} // namespace

void CCoordTransform::LoadProjection(const CCoordSysParam &record) {
    SetProjection(double(record.szlTx), double(record.szlTy), record.szdCenter, record.szdTk, record.szdTlon,
                  record.szdTHigh);
    SetEllipsoid(record.szdDa, record.szdDf);
}

// The coefficients hold only about their own origin X0, Y0 (the centroid in SolveHeightFit), so
// the two are loaded together.
void CCoordTransform::LoadHeightFit(const CCoordSysParam &record) {
    SetHeightFitParams(record.szdNiheA0, record.szdNiheA1, record.szdNiheA2, record.szdNiheA3,
                       record.szdNiheA4, record.szdNiheA5, record.szdNiheX0, record.szdNiheY0);
}

// One set serves both directions: Wgs84ToLocal applies it, LocalToWgs84 applies its inverse.
void CCoordTransform::LoadSevenParams(const CCoordSysParam &record) {
    SetSevenParams(record.szddx, record.szddy, record.szddz, record.szdWx, record.szdWy, record.szdWz,
                   record.szddK);
}

BOOL CCoordTransform::BlhToXyh(double Bdeg, double Ldeg, double H, const CCoordSysParam &record, double &x,
                               double &y, double &h) {
    return Grid(Bdeg, Ldeg, H, record, nullptr, x, y, h);
}

// The supplied pair replaces the projection only when no datum shift is on and the kind is not
// stereographic; otherwise Grid computes x and y from the angles.
BOOL CCoordTransform::BlhToXyhProjected(double Bdeg, double Ldeg, double H, const CCoordSysParam &record,
                                        double gaussX, double gaussY, double &x, double &y, double &h) {
    const double projected[2] = {gaussX, gaussY};
    return Grid(Bdeg, Ldeg, H, record, projected, x, y, h);
}

BOOL CCoordTransform::Grid(double Bdeg, double Ldeg, double H, const CCoordSysParam &record,
                           const double *gaussProjected, double &x, double &y, double &h) {
    if (!HasUsableProjection(record))
        return FALSE;
    // The datum shift ends with the latitude's sine and cosine, which the Gauss-Krueger projection needs
    // again.
    const bool shifted = record.nSevenPar != 0;
    // Set only when shifted, and read only in the branch that tests it.
    double B = 0, sinB = 0, cosB = 0;
    // Bdeg, Ldeg and H are this call's own copies and are overwritten with local values, so the
    // steps below work on the record's datum.
    if (shifted)
        Wgs84ToLocal(Bdeg, Ldeg, H, record, B, sinB, cosB);
    // Without a shift this is the only step that loads the record's ellipsoid, so it must precede
    // any projecting.
    LoadProjection(record);
    if (IsProjectionKind(record.nTouYin)) {
        if (shifted && !IsStereographicKind(record.nTouYin)) {
            GaussForward(B, sinB, cosB, Ldeg, x, y);
        } else if (gaussProjected && !IsStereographicKind(record.nTouYin)) {
            x = gaussProjected[0];
            y = gaussProjected[1];
        } else {
            ProjectForward(record.nTouYin, Bdeg, Ldeg, x, y);
        }
    }
    // After a shift H is already the height on the record's ellipsoid. The four parameters below
    // touch x and y alone.
    h = H;
    if (UsesFourParams(record)) {
        SetFourParams(record.szdCx1, record.szdCy1, record.szdCa1, record.szdCk1);
        ApplyFourParam(x, y);
    }
    return TRUE;
}

// Takes grid metres and returns radians, while the forward conversions take degrees. Results are
// gathered in locals, so on FALSE the caller's outputs keep their values.
BOOL CCoordTransform::XyhToBlh(double x, double y, double h, const CCoordSysParam &record, double &Brad,
                               double &Lrad, double &H) {
    double B = 0, L = 0, height = h;
    if (!XyhToLocalBlh(x, y, h, record, B, L, height))
        return FALSE;
    // With the seven parameters off, the local coordinates are returned as the WGS84 ones.
    if (record.nSevenPar != 0)
        LocalToWgs84(B, L, height, record);
    Brad = B;
    Lrad = L;
    H = height;
    return TRUE;
}

BOOL CCoordTransform::XyhToLocalBlh(double x, double y, double h, const CCoordSysParam &record, double &Brad,
                                    double &Lrad, double &H) {
    if (!IsProjectionKind(record.nTouYin) || !HasUsableProjection(record))
        return FALSE;
    LoadProjection(record);
    // Grid applies the four parameters last, so they are undone first, before unprojecting.
    if (UsesFourParams(record)) {
        SetFourParams(record.szdCx1, record.szdCy1, record.szdCa1, record.szdCk1);
        ApplyFourParamInverse(x, y);
    }
    double B = 0, L = 0;
    ProjectInverse(record.nTouYin, x, y, B, L);
    Brad = B;
    Lrad = L;
    H = h;
    return TRUE;
}

// Converts in place, in radians. BlhToXyz takes degrees, hence the factors, while XyzToBlh returns
// radians.
void CCoordTransform::LocalToWgs84(double &Brad, double &Lrad, double &H, const CCoordSysParam &record) {
    double X = 0, Y = 0, Z = 0;
    SetEllipsoid(record.szdDa, record.szdDf);
    BlhToXyz(Brad * kRadToDeg, Lrad * kRadToDeg, H, X, Y, Z);
    LoadSevenParams(record);
    ApplySevenParamInverse(X, Y, Z);
    // The ellipsoid is shared state of the object: the record's served to reach X, Y, Z, and WGS84
    // must be in place before going back to angles. It stays loaded afterwards.
    SetEllipsoid(kWgs84SemiMajor, kWgs84InvFlattening);
    XyzToBlh(X, Y, Z, Brad, Lrad, H);
}

BOOL CCoordTransform::LocalBlhToWgs84(double &Bdeg, double &Ldeg, double &H, const CCoordSysParam &record) {
    // No grid is involved, so a zero scale factor does not matter here.
    if (!HasUsableEllipsoid(record))
        return FALSE;
    double B = Bdeg * kDegToRad, L = Ldeg * kDegToRad;
    LocalToWgs84(B, L, H, record);
    Bdeg = B * kRadToDeg;
    Ldeg = L * kRadToDeg;
    return TRUE;
}

// Adds the survey corrections to the grid point first, then removes the height surface.
// UnsurveyGrid mirrors these steps in reverse.
BOOL CCoordTransform::SurveyedBlhToXyh(double Bdeg, double Ldeg, double H, const CCoordSysParam &record,
                                       double &x, double &y, double &h) {
    if (!BlhToXyh(Bdeg, Ldeg, H, record, x, y, h))
        return FALSE;
    x += record.szdCorrectionX;
    y += record.szdCorrectionY;
    h += record.szdCorrectionH;
    // SolveHeightFit models measured minus known height, so the surface is subtracted: measured
    // 50.3 against known 50.0 gives 0.3, and 50.3 - 0.3 returns 50.0. It is evaluated at the
    // corrected x and y.
    if (record.nNiheMode == 1) {
        LoadHeightFit(record);
        h -= EvalHeightFit(x, y);
    }
    return TRUE;
}

// With heightFit false the surface is not added back, whatever the record's mode; the corrections
// are still removed.
BOOL CCoordTransform::SurveyedXyhToBlh(double x, double y, double h, const CCoordSysParam &record,
                                       double &Brad, double &Lrad, double &H, bool heightFit) {
    UnsurveyGrid(x, y, h, record, heightFit);
    return XyhToBlh(x, y, h, record, Brad, Lrad, H);
}

// Stops before the datum shift, so the angles, in radians, stay on the record's ellipsoid.
BOOL CCoordTransform::SurveyedXyhToLocalBlh(double x, double y, double h, const CCoordSysParam &record,
                                            double &Brad, double &Lrad, double &H) {
    UnsurveyGrid(x, y, h, record, true);
    return XyhToLocalBlh(x, y, h, record, Brad, Lrad, H);
}

void CCoordTransform::UnsurveyGrid(double &x, double &y, double &h, const CCoordSysParam &record,
                                   bool heightFit) {
    // This must come before the corrections are removed, because the forward path evaluated the
    // surface at the corrected x and y; shifted coordinates would give another height.
    if (heightFit && record.nNiheMode == 1) {
        LoadHeightFit(record);
        h += EvalHeightFit(x, y);
    }
    x -= record.szdCorrectionX;
    y -= record.szdCorrectionY;
    h -= record.szdCorrectionH;
}

// Converts degrees and height in place; on FALSE they are unchanged. The radian latitude with its
// sine and cosine is dropped, as only Grid uses it.
BOOL CCoordTransform::Wgs84ToLocalBlh(double &Bdeg, double &Ldeg, double &H, const CCoordSysParam &record) {
    if (!HasUsableEllipsoid(record))
        return FALSE;
    double B, sinB, cosB;
    Wgs84ToLocal(Bdeg, Ldeg, H, record, B, sinB, cosB);
    return TRUE;
}

void CCoordTransform::Wgs84ToLocal(double &Bdeg, double &Ldeg, double &H, const CCoordSysParam &record,
                                   double &B, double &sinB, double &cosB) {
    double X = 0, Y = 0, Z = 0, L = 0;
    SetEllipsoid(kWgs84SemiMajor, kWgs84InvFlattening);
    BlhToXyz(Bdeg, Ldeg, H, X, Y, Z);
    LoadSevenParams(record);
    ApplySevenParam(X, Y, Z);
    // Switch ellipsoids only after X, Y, Z are formed on WGS84; the angles and height that follow
    // then refer to the record's ellipsoid.
    SetEllipsoid(record.szdDa, record.szdDf);
    XyzToBlh(X, Y, Z, B, L, H, sinB, cosB);
    Bdeg = B * kRadToDeg;
    Ldeg = L * kRadToDeg;
}
