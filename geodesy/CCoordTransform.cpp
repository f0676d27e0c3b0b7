#include "geodesy/CCoordTransform.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"

#include <cmath>

using namespace geodesy;

namespace {

// Squared first eccentricity from the flattening.
inline double EccentricitySquared(double f) {
    return 2.0 * f - f * f;
}

// Series divisors of the projection, written as the factors the series were tabulated with.
constexpr double kOver24 = 1.0 / 24.0;
constexpr double kOver720 = 0.001388888888888889;
constexpr double kOver40320 = 2.48015873015873e-05;
constexpr double kOver6 = 1.0 / 6.0;
constexpr double kOver120 = 0.008333333333333333;
constexpr double kOver5040 = 0.0001984126984126984;

} // namespace

namespace {
ProjectionFlavour g_programFlavour = ProjectionFlavour::Quarno;
constexpr int kStereographicKind = 3;       // "倾斜赤平投影"
constexpr int kDoubleStereographicKind = 4; // "双赤平投影"
} // namespace

CCoordTransform::CCoordTransform() : m_flavour(g_programFlavour) {
    SetEllipsoid(m_dSemiMajor, m_dInverseFlattening); // unset: the series are not-a-number, as the results
}
CCoordTransform::~CCoordTransform() = default;

// ---- Projection kinds ----

void CCoordTransform::SetProgramFlavour(ProjectionFlavour flavour) {
    g_programFlavour = flavour;
}

ProjectionFlavour CCoordTransform::GetProgramFlavour() {
    return g_programFlavour;
}

bool CCoordTransform::IsStereographicKind(int nTouYin) const {
    return m_flavour == ProjectionFlavour::Korvel &&
           (nTouYin == kStereographicKind || nTouYin == kDoubleStereographicKind);
}

CProjParams CCoordTransform::StereographicParams() const {
    CProjParams p;
    p.a = m_dSemiMajor;
    p.rf = m_dInverseFlattening;
    p.lam0 = m_dCentralMeridian * kKorvelDegToRad;
    p.phi0 = m_dOriginLatitude * kKorvelDegToRad;
    // The stereographic kinds add the X constant to the easting and the Y constant to the northing.
    p.x0 = m_dFalseNorthing; // the X constant
    p.y0 = m_dFalseEasting;  // the Y constant
    p.k0 = m_dScale;
    return p;
}

void CCoordTransform::ProjectForward(int nTouYin, double Bdeg, double Ldeg, double &x, double &y) {
    if (!IsStereographicKind(nTouYin)) {
        GaussForward(Bdeg, Ldeg, x, y);
        return;
    }
    const CProjPoint point = m_mapProjection.Forward(StereographicParams(), Ldeg * kKorvelDegToRad,
                                                     Bdeg * kKorvelDegToRad, nTouYin - kStereographicKind);
    // The projection's x is the easting: the northing goes out first, as from every other kind.
    x = point.y;
    y = point.x;
}

BOOL CCoordTransform::ProjectInverse(int nTouYin, double x, double y, double &Brad, double &Lrad) {
    if (!IsStereographicKind(nTouYin))
        return GaussInverse(x, y, Brad, Lrad);
    CProjPoint point;
    point.x = y; // easting
    point.y = x; // northing
    const auto [lambda, phi] =
        m_mapProjection.Inverse(StereographicParams(), point, nTouYin - kStereographicKind);
    Brad = phi;
    Lrad = lambda;
    return TRUE;
}

// ---- Ellipsoid and projection ----

void CCoordTransform::SetEllipsoid(double semiMajor, double inverseFlattening) {
    // The whole-point conversions set the same ellipsoids again and again: keep the series when unchanged.
    if (semiMajor == m_dSemiMajor && inverseFlattening == m_dInverseFlattening && m_bSeriesSet)
        return;
    m_dSemiMajor = semiMajor;
    m_dInverseFlattening = inverseFlattening;
    m_series = SeriesFor(EccentricitySquared(1.0 / inverseFlattening));
    m_bSeriesSet = true;
}

CCoordTransform::Series CCoordTransform::SeriesFor(double e2) {
    Series s;
    const double e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
    s.e2 = e2;
    s.sqrt1me2 = std::sqrt(1.0 - e2);
    s.inv1me2 = 1.0 / (1.0 - e2);
    s.A = 1.0 + 3.0 / 4.0 * e2 + 45.0 / 64.0 * e4 + 175.0 / 256.0 * e6 + 11025.0 / 16384.0 * e8;
    s.B = 3.0 / 4.0 * e2 + 15.0 / 16.0 * e4 + 525.0 / 512.0 * e6 + 2205.0 / 2048.0 * e8;
    s.C = 15.0 / 64.0 * e4 + 105.0 / 256.0 * e6 + 2205.0 / 4096.0 * e8;
    s.D = 35.0 / 512.0 * e6 + 315.0 / 2048.0 * e8;
    s.E = 315.0 / 16384.0 * e8;
    const double K2 = 63.0 / 64.0 * e4 + 277.0 / 128.0 * e6 + 58239.0 / 16384.0 * e8;
    const double K3 = 151.0 / 128.0 * e6 + 17121.0 / 4096.0 * e8;
    const double K4 = 3291.0 / 2048.0 * e8;
    s.K2Third = K2 / 3.0;
    s.K3Third = K3 / 3.0;
    s.K4Third = K4 / 3.0;
    s.DSixth = s.D / 6.0;
    return s;
}

void CCoordTransform::SetProjection(double falseNorthing, double falseEasting, double centralMeridianDeg,
                                    double scale, double originLatitudeDeg, double projectionHeight) {
    m_dFalseNorthing = falseNorthing;
    m_dFalseEasting = falseEasting;
    m_dCentralMeridian = centralMeridianDeg;
    m_dScale = scale;
    m_dOriginLatitude = originLatitudeDeg;
    m_dProjHeight = projectionHeight;
}

void CCoordTransform::BlhToXyz(double Bdeg, double Ldeg, double H, double &X, double &Y, double &Z) const {
    const double e2 = m_series.e2;
    const double B = Bdeg * kDegToRad, L = Ldeg * kDegToRad;
    const double sinB = std::sin(B), cosB = std::cos(B);
    const double N = m_dSemiMajor / std::sqrt(1.0 - e2 * sinB * sinB);
    X = (N + H) * cosB * std::cos(L);
    Y = (N + H) * cosB * std::sin(L);
    Z = (N * (1.0 - e2) + H) * sinB;
}

void CCoordTransform::XyzToBlh(double X, double Y, double Z, double &Brad, double &Lrad, double &H) const {
    double sinB, cosB;
    XyzToBlh(X, Y, Z, Brad, Lrad, H, sinB, cosB);
}

void CCoordTransform::XyzToBlh(double X, double Y, double Z, double &Brad, double &Lrad, double &H,
                               double &sinB, double &cosB) const {
    const double a = m_dSemiMajor;
    const double e2 = m_series.e2;
    const double b = a * m_series.sqrt1me2;  // semi-minor axis
    const double ep2b = e2 / (1.0 - e2) * b; // second eccentricity squared times b
    const double e2a = e2 * a;
    const double p = std::sqrt(X * X + Y * Y);
    Lrad = std::atan2(Y, X);
    if (p == 0.0 && Z != 0.0) {
        // On the polar axis: the latitude is a pole and the height counts from the semi-minor axis.
        Brad = std::copysign(kPi / 2.0, Z);
        H = std::fabs(Z) - b;
        sinB = std::sin(Brad);
        cosB = std::cos(Brad);
        return;
    }
    // Bowring's iteration: the surface point on the normal through (p, Z) has the reduced latitude u, and
    // tan B = (Z + e'2 b sin^3 u) / (p - e2 a cos^3 u), tan u = (b / a) tan B. Each angle is carried as a
    // (sine, cosine) pair, so a pass needs two square roots and no trigonometric function; from the first
    // guess u = atan(a Z / (b p)) one pass is already below a micrometre on the earth's surface, and the
    // second confirms it. On the equatorial plane Z = 0 gives B = 0 exactly.
    double su = a * Z, cu = b * p;
    double sB = 0.0, cB = 1.0;
    // The pass bound keeps a point that never settles (the earth's centre, not-a-number input) from looping.
    for (int pass = 0; pass < kXyzMaxPasses; ++pass) {
        const double ru = 1.0 / std::sqrt(su * su + cu * cu);
        su *= ru;
        cu *= ru;
        const double num = Z + ep2b * su * su * su;
        const double den = p - e2a * cu * cu * cu;
        const double rB = 1.0 / std::sqrt(num * num + den * den);
        const double sNext = num * rB, cNext = den * rB;
        const double dB = sNext * cB - cNext * sB; // sine of the latitude change
        sB = sNext;
        cB = cNext;
        if (pass > 0 && !(std::fabs(dB) > kXyzLatitudeTolerance))
            break;
        su = b * sB;
        cu = a * cB;
    }
    Brad = std::atan2(sB, cB);
    sinB = sB;
    cosB = cB;
    // The distance along the normal: exact for any latitude, the poles and the equator included, and
    // insensitive to a small latitude error (it is stationary in B at the true latitude).
    H = p * cB + Z * sB - a * std::sqrt(1.0 - e2 * sB * sB);
}

double CCoordTransform::EnlargedSemiMajor(double e2, double Brad) const {
    if (!(m_dProjHeight > kProjHeightThreshold))
        return m_dSemiMajor;
    return EnlargedSemiMajorAt(e2, std::sin(Brad));
}

double CCoordTransform::EnlargedSemiMajorAt(double e2, double sinB) const {
    if (!(m_dProjHeight > kProjHeightThreshold))
        return m_dSemiMajor;
    return m_dSemiMajor + m_dProjHeight * (1.0 - e2 * sinB * sinB) / std::sqrt(1.0 - e2);
}

double CCoordTransform::MeridianArc(double f, double Brad) const {
    return MeridianArc(SeriesFor(EccentricitySquared(f)), Brad, std::sin(Brad), std::cos(Brad));
}

double CCoordTransform::MeridianArc(const Series &s, double Brad, double sinB, double cosB) const {
    const double e2 = s.e2;
    const double a = EnlargedSemiMajor(e2, Brad);
    // sin 2B .. sin 8B from sin B and cos B by the double-angle and addition formulas.
    const double s2 = 2.0 * sinB * cosB, c2 = 1.0 - 2.0 * sinB * sinB;
    const double s4 = 2.0 * s2 * c2, c4 = 2.0 * c2 * c2 - 1.0;
    const double s6 = s4 * c2 + c4 * s2;
    const double s8 = 2.0 * s4 * c4;
    return a * (1.0 - e2) * (s.A * Brad - s.B / 2.0 * s2 + s.C / 4.0 * s4 - s.DSixth * s6 + s.E / 8.0 * s8);
}

double CCoordTransform::FootpointLatitude(double f, double X, double Bcorr) const {
    double sinBf, cosBf;
    return Footpoint(SeriesFor(EccentricitySquared(f)), X, Bcorr, sinBf, cosBf);
}

inline double CCoordTransform::Footpoint(const Series &s, double X, double Bcorr, double &sinBf,
                                         double &cosBf) const {
    const double e2 = s.e2;
    const double a = EnlargedSemiMajor(e2, Bcorr);
    const double toBeta = 1.0 / (a * (1.0 - e2) * s.A); // independent of X: off the chain of divisions
    const double beta = X * toBeta;
    const double sinBeta = std::sin(beta), cosBeta = std::cos(beta);
    const double s2 = sinBeta * sinBeta;
    const double d =
        2.0 * sinBeta * cosBeta * ((s.A - 1.0) / 2.0 + s2 * (-s.K2Third + s2 * (s.K3Third - s.K4Third * s2)));
    // The correction d is a few thousandths of a radian on any real ellipsoid: its sine and cosine to the
    // last bit from their series, so the footpoint needs only the one sine and cosine of beta.
    double sinD, cosD;
    if (std::fabs(d) < kSmallAngleSeriesLimit) {
        const double d2 = d * d;
        constexpr double k6 = 1.0 / 6.0, k20 = 1.0 / 20.0, k42 = 1.0 / 42.0, k12 = 1.0 / 12.0,
                         k30 = 1.0 / 30.0;
        sinD = d * (1.0 - d2 * k6 * (1.0 - d2 * k20 * (1.0 - d2 * k42)));
        cosD = 1.0 - d2 * 0.5 * (1.0 - d2 * k12 * (1.0 - d2 * k30));
    } else {
        sinD = std::sin(d);
        cosD = std::cos(d);
    }
    sinBf = sinBeta * cosD + cosBeta * sinD;
    cosBf = cosBeta * cosD - sinBeta * sinD;
    return beta + d;
}

CCoordTransform::LatitudeTerms CCoordTransform::TermsAt(double e2, double Brad) const {
    return TermsAt(e2, Brad, std::sin(Brad), std::cos(Brad));
}

CCoordTransform::LatitudeTerms CCoordTransform::TermsAt(double e2, double Brad, double sinB,
                                                        double cosB) const {
    LatitudeTerms lt;
    lt.sinB = sinB;
    lt.cosB = cosB;
    lt.t = lt.sinB / lt.cosB;
    const double a = EnlargedSemiMajor(e2, Brad);
    const double w2 = 1.0 - e2 * lt.sinB * lt.sinB;
    const double W = std::sqrt(w2);
    lt.N = a / W;
    lt.M = a * (1.0 - e2) / (w2 * W); // W cubed as (1 - e2 sin^2 B) to the power 1.5
    lt.psi = lt.N / lt.M;
    return lt;
}

void CCoordTransform::GaussForward(double Bdeg, double Ldeg, double &x, double &y) const {
    const double B = Bdeg * kDegToRad;
    GaussForward(B, std::sin(B), std::cos(B), Ldeg, x, y);
}

void CCoordTransform::GaussForward(double B, double sinB0, double cosB0, double Ldeg, double &x,
                                   double &y) const {
    const double f = 1.0 / m_dInverseFlattening;
    const double e2 = m_series.e2;
    // The longitude from the central meridian the short way round: a job whose meridian lies near 180°
    // has positions on both sides of it (178.75 and -179.5 are 1.75° apart, not 358.25°).
    // (remainder gives a difference within ±180° back as it is: it is called only for one beyond.)
    const double fromMeridian = Ldeg - m_dCentralMeridian;
    const double l =
        (std::fabs(fromMeridian) <= 180.0 ? fromMeridian : std::remainder(fromMeridian, 360.0)) * kDegToRad;
    const LatitudeTerms lt = TermsAt(e2, B, sinB0, cosB0);
    const double sinB = lt.sinB, t = lt.t, N = lt.N, psi = lt.psi;
    const double m = l * lt.cosB;
    const double X = MeridianArc(m_series, B, sinB, lt.cosB);
    const double X0 = m_dOriginLatitude == 0.0 ? 0.0 : MeridianArc(f, m_dOriginLatitude * kDegToRad);

    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi2 * psi2;
    const double m2 = m * m, m3 = m2 * m, m5 = m3 * m2, m7 = m5 * m2;

    const double xSeries = m / 2.0 + (4.0 * psi2 + psi - t2) * m3 * kOver24 +
                           (8.0 * psi4 * (11.0 - 24.0 * t2) - 28.0 * psi3 * (1.0 - 6.0 * t2) +
                            psi2 * (1.0 - 32.0 * t2) - 2.0 * psi * t2 + t4) *
                               m5 * kOver720 +
                           (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6) * m7 * kOver40320;
    x = m_dScale * (X - X0 + N * l * sinB * xSeries) + m_dFalseNorthing;

    const double ySeries =
        m + (psi - t2) * m3 * kOver6 +
        (4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (1.0 + 8.0 * t2) - 2.0 * psi * t2 + t4) * m5 * kOver120 +
        (61.0 - 479.0 * t2 + 179.0 * t4 - t6) * m7 * kOver5040;
    y = m_dScale * N * ySeries + m_dFalseEasting;
}

BOOL CCoordTransform::GaussInverse(double x, double y, double &Brad, double &Lrad) const {
    if (m_dScale == 0.0)
        return FALSE;
    const double f = 1.0 / m_dInverseFlattening;
    const double e2 = m_series.e2;
    const double invScale = 1.0 / m_dScale;
    const double xr = (x - m_dFalseNorthing) * invScale;
    const double E = (y - m_dFalseEasting) * invScale;
    const double X0 = m_dOriginLatitude == 0.0 ? 0.0 : MeridianArc(f, m_dOriginLatitude * kDegToRad);
    // The enlargement of a raised projection surface depends on the latitude being sought, so the inverse
    // repeats with the latitude of the previous pass; without a projection height one pass is exact.
    const int passes = m_dProjHeight == 0.0 ? 1 : kGaussInversePasses;
    double B = kFootpointFirstGuess, L = 0.0;
    for (int pass = 0; pass < passes; ++pass) {
        double sinBf, cosBf;
        const double Bf = Footpoint(m_series, X0 + xr, B, sinBf, cosBf);
        // The terms at the footpoint latitude as in TermsAt, arranged to need one division: N / M is
        // w2 / (1 - e2), E / N is E W / a, and E / M is their product.
        const double a = EnlargedSemiMajorAt(e2, sinBf);
        const double w2 = 1.0 - e2 * sinBf * sinBf;
        const double W = std::sqrt(w2);
        const double secBf = 1.0 / cosBf;
        const double t = sinBf * secBf;
        const double psi = w2 * m_series.inv1me2;
        const double invA = 1.0 / a; // a constant without a projection height: off the chain
        const double u = E * W * invA;
        const double EOverM = u * psi;

        const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
        const double psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi2 * psi2;
        const double u2 = u * u, u3 = u2 * u, u5 = u3 * u2, u7 = u5 * u2;

        B = Bf +
            (t * EOverM) * (-u / 2.0 + (-4.0 * psi2 + 9.0 * psi * (1.0 - t2) + 12.0 * t2) * u3 * kOver24 -
                            (8.0 * psi4 * (11.0 - 24.0 * t2) - 12.0 * psi3 * (21.0 - 71.0 * t2) +
                             15.0 * psi2 * (15.0 - 98.0 * t2 + 15.0 * t4) +
                             180.0 * psi * (5.0 * t2 - 3.0 * t4) + 360.0 * t4) *
                                u5 * kOver720 +
                            (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6) * u7 * kOver40320);
        L = m_dCentralMeridian * kDegToRad +
            (u - (psi + 2.0 * t2) * u3 * kOver6 +
             (-4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (9.0 - 68.0 * t2) + 72.0 * psi * t2 + 24.0 * t4) * u5 *
                 kOver120 -
             (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6) * u7 * kOver5040) *
                secBf;
    }
    Brad = B;
    // East of 180° is west of Greenwich: the longitude stays within half a turn.
    Lrad = std::fabs(L) > kPi ? std::remainder(L, kTwoPi) : L;
    return TRUE;
}

// ---- Datum and plane transformations, height surface ----

void CCoordTransform::SetFourParams(double dx, double dy, double rotation, double scale) {
    m_dFourDx = dx;
    m_dFourDy = dy;
    m_dFourRotation = rotation;
    m_dFourScale = scale;
    m_dFourCos = std::cos(rotation);
    m_dFourSin = std::sin(rotation);
}

void CCoordTransform::ApplyFourParam(double &x, double &y) const {
    const double c = m_dFourCos, s = m_dFourSin;
    const double x0 = x, y0 = y;
    x = m_dFourScale * (x0 * c - y0 * s) + m_dFourDx;
    y = m_dFourScale * (y0 * c + x0 * s) + m_dFourDy;
}

BOOL CCoordTransform::ApplyFourParamInverse(double &x, double &y) const {
    if (m_dFourScale == 0.0)
        return FALSE;
    const double c = m_dFourCos, s = m_dFourSin;
    const double u = x - m_dFourDx, v = y - m_dFourDy;
    x = (u * c + v * s) / m_dFourScale;
    y = (v * c - u * s) / m_dFourScale;
    return TRUE;
}

void CCoordTransform::SetSevenParams(double dX, double dY, double dZ, double ex, double ey, double ez,
                                     double m) {
    m_dSevenDX = dX;
    m_dSevenDY = dY;
    m_dSevenDZ = dZ;
    m_dSevenEx = ex;
    m_dSevenEy = ey;
    m_dSevenEz = ez;
    m_dSevenM = m;
}

void CCoordTransform::ApplySevenParam(double &X, double &Y, double &Z) const {
    const double k = 1.0 + m_dSevenM;
    const double X0 = X, Y0 = Y, Z0 = Z;
    X = m_dSevenDX + k * (X0 + m_dSevenEz * Y0 - m_dSevenEy * Z0);
    Y = m_dSevenDY + k * (-m_dSevenEz * X0 + Y0 + m_dSevenEx * Z0);
    Z = m_dSevenDZ + k * (m_dSevenEy * X0 - m_dSevenEx * Y0 + Z0);
}

void CCoordTransform::ApplySevenParamInverse(double &X, double &Y, double &Z) const {
    // v = (X' - D) / (1 + m) = (I + R) X, with R the skew matrix of the rotations: R v = -e x v for
    // e = (ex, ey, ez). For a skew matrix (I + R)^-1 = (I - R + e e^T) / (1 + |e|^2), so the exact
    // inverse is X = (v - R v + e (e . v)) / (1 + |e|^2).
    const double k = 1.0 + m_dSevenM;
    const double vx = (X - m_dSevenDX) / k, vy = (Y - m_dSevenDY) / k, vz = (Z - m_dSevenDZ) / k;
    const double ex = m_dSevenEx, ey = m_dSevenEy, ez = m_dSevenEz;
    const double dot = ex * vx + ey * vy + ez * vz;
    const double norm = 1.0 + ex * ex + ey * ey + ez * ez;
    X = (vx - (ez * vy - ey * vz) + ex * dot) / norm;
    Y = (vy - (-ez * vx + ex * vz) + ey * dot) / norm;
    Z = (vz - (ey * vx - ex * vy) + ez * dot) / norm;
}

void CCoordTransform::SetHeightFitParams(double A0, double A1, double A2, double A3, double A4, double A5,
                                         double X0, double Y0) {
    m_dFitA[0] = A0;
    m_dFitA[1] = A1;
    m_dFitA[2] = A2;
    m_dFitA[3] = A3;
    m_dFitA[4] = A4;
    m_dFitA[5] = A5;
    m_dFitX0 = X0;
    m_dFitY0 = Y0;
}

double CCoordTransform::EvalHeightFit(double x, double y) const {
    const double dx = x - m_dFitX0, dy = y - m_dFitY0;
    return m_dFitA[0] + m_dFitA[1] * dx + m_dFitA[2] * dy + m_dFitA[3] * dx * dx + m_dFitA[4] * dy * dy +
           m_dFitA[5] * dx * dy;
}

double CCoordTransform::EvalHeightFit(double x, double y, double &correction) const {
    correction = EvalHeightFit(x, y);
    return correction;
}

// ---- Reading the parameters back ----

void CCoordTransform::GetEllipsoid(double &semiMajor, double &inverseFlattening) const {
    semiMajor = m_dSemiMajor;
    inverseFlattening = m_dInverseFlattening;
}

void CCoordTransform::GetProjection(double &falseNorthing, double &falseEasting, double &centralMeridianDeg,
                                    double &scale, double &originLatitudeDeg,
                                    double &projectionHeight) const {
    falseNorthing = m_dFalseNorthing;
    falseEasting = m_dFalseEasting;
    centralMeridianDeg = m_dCentralMeridian;
    scale = m_dScale;
    originLatitudeDeg = m_dOriginLatitude;
    projectionHeight = m_dProjHeight;
}

void CCoordTransform::GetFourParams(double &dx, double &dy, double &rotation, double &scale) const {
    dx = m_dFourDx;
    dy = m_dFourDy;
    rotation = m_dFourRotation;
    scale = m_dFourScale;
}

void CCoordTransform::GetSevenParams(double &dX, double &dY, double &dZ, double &ex, double &ey, double &ez,
                                     double &m) const {
    dX = m_dSevenDX;
    dY = m_dSevenDY;
    dZ = m_dSevenDZ;
    ex = m_dSevenEx;
    ey = m_dSevenEy;
    ez = m_dSevenEz;
    m = m_dSevenM;
}

void CCoordTransform::GetHeightFitParams(double &A0, double &A1, double &A2, double &A3, double &A4,
                                         double &A5, double &X0, double &Y0) const {
    A0 = m_dFitA[0];
    A1 = m_dFitA[1];
    A2 = m_dFitA[2];
    A3 = m_dFitA[3];
    A4 = m_dFitA[4];
    A5 = m_dFitA[5];
    X0 = m_dFitX0;
    Y0 = m_dFitY0;
}

void CCoordTransform::SetHeightFitLimits(int lower, int upper) {
    m_nFitLower = lower;
    m_nFitUpper = upper;
}

void CCoordTransform::GetHeightFitLimits(int &lower, int &upper) const {
    lower = m_nFitLower;
    upper = m_nFitUpper;
}

void CCoordTransform::AzimuthDistance(double x1, double y1, double x2, double y2, double &azimuthDeg,
                                      double &distance) {
    const double dx = x1 - x2, dy = y1 - y2;
    distance = std::sqrt(dy * dy + dx * dx);
    // Directions are given in (0, 360]: due north reads 360.
    azimuthDeg = WrapDegrees(std::atan2(dy, dx) * kRadToDeg, 1e-9, FullTurn::Kept);
}
