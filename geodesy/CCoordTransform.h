// CCoordTransform: the one object through which coordinates are converted.
//
// It carries the current ellipsoid, Gauss-Krueger projection, seven-parameter datum shift, four-parameter
// plane transform and height-fitting surface, the point arrays the parameter solutions read, and the
// entry points that take a whole point between the receiver's WGS84 geodetic coordinates and the
// project's local grid, loading every member they use from the project's CCoordSysParam on each call.
//
// Conventions, everywhere in this class:
//   - grid coordinates: x northing, y easting, h height, metres;
//   - earth-centred Cartesian coordinates X, Y, Z in metres;
//   - B latitude (north positive), L longitude (east positive), H ellipsoidal height in metres;
//     "deg" in a name means decimal degrees, "rad" radians;
//   - rotations are radians, the seven-parameter scale is the m of the factor 1 + m;
//   - the member functions use whatever ellipsoid and projection were set last: set both first.
// Accuracy: the projection series agree with PROJ's transverse Mercator to 0.05 mm up to 3 degrees from the
// central meridian, and the inverse returns the forward's input to 1e-9 degrees within 4 degrees of it; the
// inverse seven-parameter transform is first-order (millimetres for the usual sets). Not for the poles.
#pragma once

#include "common/CCoordSysParam.h"
#include "geodesy/CMapProjection.h"
#include "platform/CString.h"
#include "platform/Types.h"

#include <vector>

// One pair of the four-parameter solution. The caller fills the first four values; the solution writes the
// centred values.
struct FourParamPair {
    double dSrcX, dSrcY;   // source grid x, y (the side the transform is applied to), metres
    double dDstX, dDstY;   // target (known local) grid x, y, metres
    double dSrcCX, dSrcCY; // out: source x, y minus the source mean
    double dDstCX, dDstCY; // out: target x, y minus the target mean
};

// One pair of the seven-parameter solution: the same point in both earth-centred frames, metres.
struct SevenParamPair {
    double dSrcX, dSrcY, dSrcZ; // source frame (WGS84)
    double dDstX, dDstY, dDstZ; // target frame (local datum)
};

// One point of the height-surface solution.
struct HeightFitPoint {
    double dAux0, dAux1; // kept for the caller; no solution reads them
    double dMeasuredH;   // measured (ellipsoidal) height, metres
    double dKnownH;      // known local height, metres
    double dX, dY;       // grid x, y, metres; the solution replaces them by x - X0, y - Y0 (3 points or more)
};

// What the projection kinds (nTouYin) mean: Quarno's kinds 0 to 4 are all Gauss-Krueger; Korvel's kinds 3
// and 4 are its stereographic projections (CMapProjection), the others Gauss-Krueger.
enum class ProjectionFlavour { Quarno, Korvel };

// Text style of FormatDms: Quarno's 028°38' 52.4031" or Korvel's 028:38:52.4031.
enum class DmsStyle { Symbols, Colons };

class CCoordTransform {
public:
    CCoordTransform();
    virtual ~CCoordTransform();

    // ---- Projection kinds ----

    // The flavour objects made from now on take (the program sets its own at start; Quarno's by default).
    static void SetProgramFlavour(ProjectionFlavour flavour);
    static ProjectionFlavour GetProgramFlavour();
    void SetProjectionFlavour(ProjectionFlavour flavour) { m_flavour = flavour; }
    ProjectionFlavour GetProjectionFlavour() const { return m_flavour; }
    // The projection of kind nTouYin on the current ellipsoid and projection: Bdeg, Ldeg decimal degrees in,
    // the two plane coordinates out (metres), for every kind x the northing and y the easting, as every
    // reader of a grid position takes them. Gauss-Krueger: x = northing + X constant, y = easting + Y
    // constant. Korvel's kinds 3 and 4 keep their constants on the axes their jobs were made with: x =
    // northing
    // + Y constant, y = easting + X constant (degrees converted with pi taken as 3.1415926535897).
    void ProjectForward(int nTouYin, double Bdeg, double Ldeg, double &x, double &y);
    // The inverse: x northing and y easting in as ProjectForward gives them, B and L in radians out. FALSE,
    // outputs untouched, when the Gauss-Krueger scale factor is 0.
    BOOL ProjectInverse(int nTouYin, double x, double y, double &Brad, double &Lrad);
    // TRUE when nTouYin is one of Korvel's stereographic kinds under this object's flavour.
    bool IsStereographicKind(int nTouYin) const;

    // ---- Whole-point conversions between WGS84 and the project's grid ----

    // WGS84 geodetic (Bdeg, Ldeg decimal degrees, H metres) to the project's grid x, y and height h, through
    // the seven parameters (when nSevenPar), the projection (nTouYin 0 .. 4) and the four parameters (when
    // nDifang and szdCk1 != 0). h is the WGS84 height, or the local-datum ellipsoidal height after the seven
    // parameters; the height surface and the calibration shift are not applied. For a projection kind
    // outside 0 .. 4, x and y keep what the caller passed. Returns FALSE, outputs untouched, when the
    // record's ellipsoid or scale factor is unusable (a <= 0, 1/f <= 1, k0 == 0).
    BOOL BlhToXyh(double Bdeg, double Ldeg, double H, const CCoordSysParam &record, double &x, double &y,
                  double &h);
    // BlhToXyh of a point whose Gauss-Krueger projection under the record's ellipsoid and projection,
    // GaussForward(Bdeg, Ldeg), is known already (gaussX north, gaussY east): where the record's grid is
    // that projection (no datum shift, a projection kind 0 .. 4 that is not stereographic) it is taken
    // instead of projecting again. The figures are BlhToXyh's, bit for bit, in every case.
    BOOL BlhToXyhProjected(double Bdeg, double Ldeg, double H, const CCoordSysParam &record, double gaussX,
                           double gaussY, double &x, double &y, double &h);
    // The project's grid x, y, h back to WGS84: B and L out in radians, H in metres. The four and the seven
    // parameters are undone exactly: PROJ's forward chain of the result gives x, y, h back to 0.1 mm
    // (tests/data/geodesy/helmert7-reference.tsv). For a projection kind outside 0 .. 4 there is no
    // grid-to-geodetic step: outputs untouched, FALSE. FALSE as well for an unusable record.
    BOOL XyhToBlh(double x, double y, double h, const CCoordSysParam &record, double &Brad, double &Lrad,
                  double &H);
    // The project's grid x, y, h to the geodetic coordinates of its own datum (the record's ellipsoid,
    // before any seven parameters): the four parameters and the projection undone, h kept as the datum's
    // ellipsoidal height. Radians and metres out; FALSE, outputs untouched, as for XyhToBlh.
    BOOL XyhToLocalBlh(double x, double y, double h, const CCoordSysParam &record, double &Brad, double &Lrad,
                       double &H);
    // WGS84 to the grid as the receiver's position is shown and stored: BlhToXyh, then the calibration shift
    // szdCorrectionX/Y/H added and, when nNiheMode is 1, the height surface at the shifted x, y taken off.
    BOOL SurveyedBlhToXyh(double Bdeg, double Ldeg, double H, const CCoordSysParam &record, double &x,
                          double &y, double &h);
    // A surveyed grid position (as the receiver's position is shown and stored: after the calibration shift
    // szdCorrectionX/Y/H and, when nNiheMode is 1 and heightFit asks, less the height surface at x, y) back
    // to WGS84 as XyhToBlh gives it: the surface added back at x, y, the shift taken off, then XyhToBlh.
    BOOL SurveyedXyhToBlh(double x, double y, double h, const CCoordSysParam &record, double &Brad,
                          double &Lrad, double &H, bool heightFit = true);
    // A surveyed grid position to the geodetic coordinates of the project's datum: the surface added back
    // at x, y and the shift taken off as SurveyedXyhToBlh does, then XyhToLocalBlh.
    BOOL SurveyedXyhToLocalBlh(double x, double y, double h, const CCoordSysParam &record, double &Brad,
                               double &Lrad, double &H);
    // WGS84 geodetic to local-datum geodetic through the record's seven parameters, whatever nSevenPar
    // says (callers test the switch). Decimal degrees and metres, in and out.
    BOOL Wgs84ToLocalBlh(double &Bdeg, double &Ldeg, double &H, const CCoordSysParam &record);
    // The way back: local-datum geodetic to WGS84 through the record's seven parameters undone, whatever
    // nSevenPar says. FALSE, values untouched, for an unusable ellipsoid.
    BOOL LocalBlhToWgs84(double &Bdeg, double &Ldeg, double &H, const CCoordSysParam &record);

    // ---- Ellipsoid and projection ----

    // a in metres, 1/f dimensionless.
    void SetEllipsoid(double semiMajor, double inverseFlattening);
    // False northing and easting in metres (added to x and y), central meridian in decimal degrees, scale
    // factor on the central meridian, origin latitude in decimal degrees (x counts from its meridian arc),
    // projection height in metres (the surface is raised by it above the ellipsoid).
    void SetProjection(double falseNorthing, double falseEasting, double centralMeridianDeg, double scale,
                       double originLatitudeDeg, double projectionHeight);

    // Geodetic (decimal degrees, metres) to earth-centred X, Y, Z in metres on the current ellipsoid.
    void BlhToXyz(double Bdeg, double Ldeg, double H, double &X, double &Y, double &Z) const;
    // Earth-centred X, Y, Z (metres) to B, L in radians and H in metres on the current ellipsoid; iterates
    // (Bowring) to 1e-11 rad within a bounded number of passes, two for any terrestrial point. Works on the
    // equatorial plane and at the poles; the earth's centre gives not-a-number.
    void XyzToBlh(double X, double Y, double Z, double &Brad, double &Lrad, double &H) const;

    // Meridian arc from the equator to latitude Brad (radians) on the ellipsoid enlarged for the projection
    // height at that latitude; f is the flattening itself (1 / inverse flattening). Metres.
    double MeridianArc(double f, double Brad) const;
    // Footpoint latitude (radians) of the meridian arc length X (metres); f as above; Bcorr (radians) is the
    // latitude at which the projection-height enlargement is evaluated.
    double FootpointLatitude(double f, double X, double Bcorr) const;

    // Gauss-Krueger forward: Bdeg, Ldeg decimal degrees in; x northing, y easting in metres out (false
    // northing and easting included). Redfearn's series to the eighth order in longitude difference.
    void GaussForward(double Bdeg, double Ldeg, double &x, double &y) const;
    // Gauss-Krueger inverse: x northing, y easting in metres in; B, L in radians out. One pass with no
    // projection height, five with one. Returns FALSE, outputs untouched, when the scale factor is 0.
    BOOL GaussInverse(double x, double y, double &Brad, double &Lrad) const;

    // ---- Datum and plane transformations, height surface ----

    // Four-parameter plane similarity, source grid to local grid: shifts in metres, rotation in radians,
    // scale as a factor.
    void SetFourParams(double dx, double dy, double rotation, double scale);
    // x' = k (x cos a - y sin a) + dx;  y' = k (y cos a + x sin a) + dy.
    void ApplyFourParam(double &x, double &y) const;
    // The exact inverse. Returns FALSE and leaves x, y as they were when the scale is 0.
    BOOL ApplyFourParamInverse(double &x, double &y) const;

    // Seven parameters, WGS84 to local: shifts in metres, rotations in radians (coordinate-frame
    // convention), scale difference m (factor 1 + m).
    void SetSevenParams(double dX, double dY, double dZ, double ex, double ey, double ez, double m);
    // Bursa-Wolf with the rotation matrix linearised, coordinate-frame rotations, WGS84 to local:
    // X' = D + (1 + m) (I + R) X, R = [0 ez -ey; -ez 0 ex; ey -ex 0]. This is PROJ's helmert with
    // +convention=coordinate_frame (rotations in arc seconds there, scale in ppm).
    void ApplySevenParam(double &X, double &Y, double &Z) const;
    // Its exact inverse, local to WGS84: X = (I + R)^-1 (X' - D) / (1 + m). Agrees with PROJ's inverse
    // helmert to far below 0.1 mm for rotations up to several hundred arc seconds.
    void ApplySevenParamInverse(double &X, double &Y, double &Z) const;

    // Height surface: coefficients A0 (m), A1, A2 (m/m), A3, A4, A5 (m/m^2); origin X0, Y0 in metres.
    void SetHeightFitParams(double A0, double A1, double A2, double A3, double A4, double A5, double X0,
                            double Y0);
    // The modelled measured-minus-known height at grid x, y (metres):
    // A0 + A1 dx + A2 dy + A3 dx^2 + A4 dy^2 + A5 dx dy with dx = x - X0, dy = y - Y0.
    // The local height is the measured height minus this value.
    double EvalHeightFit(double x, double y) const;
    double EvalHeightFit(double x, double y, double &correction) const;

    // ---- Parameter solutions from the point arrays ----

    // The arrays the solutions read; the caller sizes and fills them (and may empty them).
    std::vector<FourParamPair> &FourParamPairs() { return m_fourPairs; }
    std::vector<SevenParamPair> &SevenParamPairs() { return m_sevenPairs; }
    std::vector<HeightFitPoint> &HeightFitPoints() { return m_heightPoints; }

    // Least-squares four parameters (closed form) from the four-parameter pairs; the result goes into the
    // four-parameter members. One point, or all source points equal: the identity set (0, 0, 0, 1).
    // Returns FALSE, nothing changed, for an empty array.
    BOOL SolveFourParams();
    // Seven parameters from the seven-parameter pairs: one pair the shift, two the mean shift, three or more
    // least squares. Returns FALSE and keeps the previous parameters for an empty array or a normal matrix
    // that is singular (collinear or repeated points).
    BOOL SolveSevenParams();
    // The model choice of the height solution by point count n: n >= upper a quadratic surface, lower <= n <
    // upper a plane (the control-point solution uses lower >= 3, upper >= 6).
    void SetHeightFitLimits(int lower, int upper);
    // Height surface from the height points, fitted to measured - known height: 1 point a constant, 2 their
    // mean, a plane or a quadratic surface by the limits (X0, Y0 the centroid; the points' x, y are centred
    // on it). Counts from 3 below the lower limit keep the previous surface. Returns FALSE and keeps the
    // previous surface for an empty array or a singular normal matrix.
    BOOL SolveHeightFit();

    // ---- Reading the parameters back ----

    void GetEllipsoid(double &semiMajor, double &inverseFlattening) const;
    void GetProjection(double &falseNorthing, double &falseEasting, double &centralMeridianDeg, double &scale,
                       double &originLatitudeDeg, double &projectionHeight) const;
    void GetFourParams(double &dx, double &dy, double &rotation, double &scale) const;
    void GetSevenParams(double &dX, double &dY, double &dZ, double &ex, double &ey, double &ez,
                        double &m) const;
    void GetHeightFitParams(double &A0, double &A1, double &A2, double &A3, double &A4, double &A5,
                            double &X0, double &Y0) const;
    void GetHeightFitLimits(int &lower, int &upper) const;

    // ---- Object-free helpers ----

    // Plane inverse problem: distance (metres) and azimuth (decimal degrees, from north towards east, in
    // (0, 360]; due north is 360) of the direction from the second point to the first.
    static void AzimuthDistance(double x1, double y1, double x2, double y2, double &azimuthDeg,
                                double &distance);

    // Packed degrees dd.mmss <-> radians. toRadians non-zero: packed in, radians out; 0: radians in, packed
    // out (rounded to 10 decimals, a millionth of an arc-second). Values below 1e-10 convert by their
    // magnitude and come out negated; magnitudes up to 1e-9 give 0 (so 0 gives -0.0). Seconds within 1e-4
    // of the next whole second carry into seconds, minutes and degrees.
    static double ConvertAngle(double value, int toRadians);
    // Degree-minute-second text of an angle in radians, truncated to 1e-4 arc-second: "-028°38' 52.4031\""
    // (Symbols) or "-028:38:52.4031" (Colons). Writes text and returns it.
    static CString FormatDms(CString &text, double radians, DmsStyle style = DmsStyle::Symbols);
    static CString FormatDms(double radians, DmsStyle style = DmsStyle::Symbols);

private:
    // BlhToXyh, with the Gauss-Krueger projection of the point (north, east) when the caller knows it.
    BOOL Grid(double Bdeg, double Ldeg, double H, const CCoordSysParam &record, const double *gaussProjected,
              double &x, double &y, double &h);
    // The squared eccentricity and the coefficients of the meridian-arc and footpoint series, which
    // depend on the ellipsoid only.
    struct Series {
        double e2 = 0.0;
        double sqrt1me2 = 1.0;                              // square root of 1 - e2
        double inv1me2 = 1.0;                               // 1 / (1 - e2)
        double A = 0.0, B = 0.0, C = 0.0, D = 0.0, E = 0.0; // meridian arc
        double DSixth = 0.0;                                // D / 6
        double K2Third = 0.0, K3Third = 0.0, K4Third = 0.0; // footpoint latitude: K2 / 3, K3 / 3, K4 / 3
    };
    static Series SeriesFor(double e2);
    // Semi-major axis enlarged by the projection height at latitude Brad (a itself when the height is at or
    // below the threshold), for the squared eccentricity e2.
    double EnlargedSemiMajor(double e2, double Brad) const;
    // The same from the sine of the latitude.
    double EnlargedSemiMajorAt(double e2, double sinB) const;
    // The quantities of the projection series at one latitude, on the ellipsoid enlarged there.
    struct LatitudeTerms {
        double sinB, cosB, t; // sine, cosine and tangent of B
        double N, M;          // prime-vertical and meridian radii of curvature, metres
        double psi;           // N / M
    };
    LatitudeTerms TermsAt(double e2, double Brad) const;
    LatitudeTerms TermsAt(double e2, double Brad, double sinB, double cosB) const;
    // FootpointLatitude for the squared eccentricity e2, giving the sine and cosine of the result too.
    double Footpoint(const Series &s, double X, double Bcorr, double &sinBf, double &cosBf) const;
    // MeridianArc for the series of an ellipsoid, with the sine and cosine of Brad already at hand.
    double MeridianArc(const Series &s, double Brad, double sinB, double cosB) const;
    // The normal-equation solution x = -(B^T B)^-1 B^T l. FALSE when the normal matrix is singular.
    static BOOL SolveNormalEquations(const class CMatrix &design, const class CMatrix &observations,
                                     class CMatrix &solution);
    // The same from the normal matrix B^T B and the vector B^T l already formed.
    static BOOL SolveNormalMatrix(const class CMatrix &normal, const class CMatrix &rhs,
                                  class CMatrix &solution);
    // Loads the ellipsoid and projection of a record.
    void LoadProjection(const CCoordSysParam &record);
    void LoadSevenParams(const CCoordSysParam &record);
    void LoadHeightFit(const CCoordSysParam &record);
    // WGS84 geodetic to local geodetic through the record's seven parameters (decimal degrees, metres);
    // also the local latitude in radians with its sine and cosine.
    void Wgs84ToLocal(double &Bdeg, double &Ldeg, double &H, const CCoordSysParam &record, double &B,
                      double &sinB, double &cosB);
    // Local geodetic (radians, metres) to WGS84 through the record's seven parameters undone, in place.
    void LocalToWgs84(double &Brad, double &Lrad, double &H, const CCoordSysParam &record);
    // A surveyed grid position back to the plain grid: the height surface added back (when heightFit asks
    // and nNiheMode is 1), then the calibration shift taken off.
    void UnsurveyGrid(double &x, double &y, double &h, const CCoordSysParam &record, bool heightFit);
    // XyzToBlh giving the sine and cosine of the latitude too.
    void XyzToBlh(double X, double Y, double Z, double &Brad, double &Lrad, double &H, double &sinB,
                  double &cosB) const;
    // GaussForward from the latitude in radians with its sine and cosine.
    void GaussForward(double B, double sinB, double cosB, double Ldeg, double &x, double &y) const;

    // The stereographic projection inputs of the current ellipsoid and projection.
    CProjParams StereographicParams() const;

    ProjectionFlavour m_flavour;
    CMapProjection m_mapProjection;
    // Four parameters.
    double m_dFourScale = 0.0;                 // factor
    double m_dFourRotation = 0.0;              // radians
    double m_dFourDx = 0.0;                    // metres
    double m_dFourDy = 0.0;                    // metres
    double m_dFourCos = 1.0, m_dFourSin = 0.0; // cosine and sine of the rotation, kept with it
    // Seven parameters.
    double m_dSevenDX = 0.0, m_dSevenDY = 0.0, m_dSevenDZ = 0.0; // metres
    double m_dSevenEx = 0.0, m_dSevenEy = 0.0, m_dSevenEz = 0.0; // radians
    double m_dSevenM = 0.0;                                      // dimensionless
    // Height surface.
    double m_dFitA[6] = {};                // A0 .. A5
    double m_dFitX0 = 0.0, m_dFitY0 = 0.0; // metres
    // Ellipsoid.
    double m_dSemiMajor = 0.0;         // metres
    double m_dInverseFlattening = 0.0; // dimensionless
    bool m_bSeriesSet = false;
    Series m_series; // of the ellipsoid above, kept with it
    // Projection.
    double m_dProjHeight = 0.0;      // metres
    double m_dFalseNorthing = 0.0;   // metres
    double m_dFalseEasting = 0.0;    // metres
    double m_dCentralMeridian = 0.0; // decimal degrees
    double m_dScale = 0.0;           // factor
    double m_dOriginLatitude = 0.0;  // decimal degrees
    // Height-model limits.
    int m_nFitLower = 0;
    int m_nFitUpper = 0;
    // Point arrays of the solutions.
    std::vector<FourParamPair> m_fourPairs;
    std::vector<SevenParamPair> m_sevenPairs;
    std::vector<HeightFitPoint> m_heightPoints;
};
