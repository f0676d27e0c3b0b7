#include "geodesy/CCoordTransform.h"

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

// Coefficients of the meridian-arc series in e^2 to the eighth order of e.
struct MeridianSeries {
    double A, B, C, D, E;
    explicit MeridianSeries(double e2) {
        const double e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
        A = 1.0 + 3.0 / 4.0 * e2 + 45.0 / 64.0 * e4 + 175.0 / 256.0 * e6 + 11025.0 / 16384.0 * e8;
        B = 3.0 / 4.0 * e2 + 15.0 / 16.0 * e4 + 525.0 / 512.0 * e6 + 2205.0 / 2048.0 * e8;
        C = 15.0 / 64.0 * e4 + 105.0 / 256.0 * e6 + 2205.0 / 4096.0 * e8;
        D = 35.0 / 512.0 * e6 + 315.0 / 2048.0 * e8;
        E = 315.0 / 16384.0 * e8;
    }
};

} // namespace

namespace {
ProjectionFlavour g_programFlavour = ProjectionFlavour::Quarno;
constexpr int kStereographicKind = 3;       // "倾斜赤平投影"
constexpr int kDoubleStereographicKind = 4; // "双赤平投影"
} // namespace

CCoordTransform::CCoordTransform() : m_flavour(g_programFlavour) {}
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
    x = point.x;
    y = point.y;
}

BOOL CCoordTransform::ProjectInverse(int nTouYin, double x, double y, double &Brad, double &Lrad) {
    if (!IsStereographicKind(nTouYin))
        return GaussInverse(x, y, Brad, Lrad);
    CProjPoint point;
    point.x = x;
    point.y = y;
    const auto [lambda, phi] =
        m_mapProjection.Inverse(StereographicParams(), point, nTouYin - kStereographicKind);
    Brad = phi;
    Lrad = lambda;
    return TRUE;
}

// ---- Ellipsoid and projection ----

void CCoordTransform::SetEllipsoid(double semiMajor, double inverseFlattening) {
    m_dSemiMajor = semiMajor;
    m_dInverseFlattening = inverseFlattening;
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
    const double e2 = EccentricitySquared(1.0 / m_dInverseFlattening);
    const double B = Bdeg * kDegToRad, L = Ldeg * kDegToRad;
    const double sinB = std::sin(B), cosB = std::cos(B);
    const double N = m_dSemiMajor / std::sqrt(1.0 - e2 * sinB * sinB);
    X = (N + H) * cosB * std::cos(L);
    Y = (N + H) * cosB * std::sin(L);
    Z = (N * (1.0 - e2) + H) * sinB;
}

void CCoordTransform::XyzToBlh(double X, double Y, double Z, double &Brad, double &Lrad, double &H) const {
    const double a = m_dSemiMajor;
    const double e2 = EccentricitySquared(1.0 / m_dInverseFlattening);
    const double p = std::sqrt(X * X + Y * Y);
    Lrad = std::atan2(Y, X);
    if (p == 0.0 && Z != 0.0) {
        // On the polar axis: the latitude is a pole and the height counts from the semi-minor axis.
        Brad = std::copysign(kPi / 2.0, Z);
        H = std::fabs(Z) - a * std::sqrt(1.0 - e2);
        return;
    }
    const double r = std::sqrt(X * X + Y * Y + Z * Z);
    const double h0 = r - a;
    const double zp = Z / p;
    // Fixed-point iteration of tan B = (Z / p) / (1 - e2 N / (N + h)), carried on the tangent so that a pass
    // needs no trigonometric function. The height from Z / sin B divides by zero on the equatorial plane;
    // there the horizontal distance gives it instead (the two agree wherever both are defined).
    auto height = [&](double t, double &N) {
        const double sec = std::sqrt(1.0 + t * t);
        const double sinB = t / sec;
        N = a / std::sqrt(1.0 - e2 * sinB * sinB);
        return sinB != 0.0 ? Z / sinB - N * (1.0 - e2) : p * sec - N;
    };
    double t = zp / (1.0 - e2 * a / (h0 + a));
    double hPrev = h0, N = a;
    // The pass bound keeps a point that never settles (the earth's centre, not-a-number input) from looping.
    for (int pass = 0; pass < kXyzMaxPasses; ++pass) {
        const double h = height(t, N);
        const double tNext = zp / (1.0 - e2 * N / (N + h));
        const double dB = (tNext - t) / (1.0 + t * t); // latitude change, to first order in the change
        t = tNext;
        const double dh = h - hPrev;
        hPrev = h;
        if (!(std::fabs(dB) > kXyzLatitudeTolerance) && !(std::fabs(dh) > kXyzHeightTolerance))
            break;
    }
    Brad = std::atan(t);
    H = height(t, N);
}

double CCoordTransform::EnlargedSemiMajor(double e2, double Brad) const {
    if (!(m_dProjHeight > kProjHeightThreshold))
        return m_dSemiMajor;
    const double sinB = std::sin(Brad);
    return m_dSemiMajor + m_dProjHeight * (1.0 - e2 * sinB * sinB) / std::sqrt(1.0 - e2);
}

double CCoordTransform::MeridianArc(double f, double Brad) const {
    return MeridianArc(EccentricitySquared(f), Brad, std::sin(Brad), std::cos(Brad));
}

double CCoordTransform::MeridianArc(double e2, double Brad, double sinB, double cosB) const {
    const MeridianSeries s(e2);
    const double a = EnlargedSemiMajor(e2, Brad);
    // sin 2B .. sin 8B from sin B and cos B by the double-angle and addition formulas.
    const double s2 = 2.0 * sinB * cosB, c2 = 1.0 - 2.0 * sinB * sinB;
    const double s4 = 2.0 * s2 * c2, c4 = 2.0 * c2 * c2 - 1.0;
    const double s6 = s4 * c2 + c4 * s2;
    const double s8 = 2.0 * s4 * c4;
    return a * (1.0 - e2) * (s.A * Brad - s.B / 2.0 * s2 + s.C / 4.0 * s4 - s.D / 6.0 * s6 + s.E / 8.0 * s8);
}

double CCoordTransform::FootpointLatitude(double f, double X, double Bcorr) const {
    const double e2 = EccentricitySquared(f);
    const double e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
    const MeridianSeries s(e2);
    const double a = EnlargedSemiMajor(e2, Bcorr);
    const double beta = X / (a * (1.0 - e2) * s.A);
    const double sinBeta = std::sin(beta);
    const double s2 = sinBeta * sinBeta;
    const double K2 = 63.0 / 64.0 * e4 + 277.0 / 128.0 * e6 + 58239.0 / 16384.0 * e8;
    const double K3 = 151.0 / 128.0 * e6 + 17121.0 / 4096.0 * e8;
    const double K4 = 3291.0 / 2048.0 * e8;
    return beta +
           std::sin(2.0 * beta) * ((s.A - 1.0) / 2.0 + s2 * (-K2 / 3.0 + s2 * (K3 / 3.0 - K4 / 3.0 * s2)));
}

CCoordTransform::LatitudeTerms CCoordTransform::TermsAt(double e2, double Brad) const {
    LatitudeTerms lt;
    lt.sinB = std::sin(Brad);
    lt.cosB = std::cos(Brad);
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
    const double f = 1.0 / m_dInverseFlattening;
    const double e2 = EccentricitySquared(f);
    const double B = Bdeg * kDegToRad;
    const double l = (Ldeg - m_dCentralMeridian) * kDegToRad;
    const LatitudeTerms lt = TermsAt(e2, B);
    const double sinB = lt.sinB, t = lt.t, N = lt.N, psi = lt.psi;
    const double m = l * lt.cosB;
    const double X = MeridianArc(e2, B, sinB, lt.cosB);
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
    const double e2 = EccentricitySquared(f);
    const double xr = (x - m_dFalseNorthing) / m_dScale;
    const double E = (y - m_dFalseEasting) / m_dScale;
    const double X0 = m_dOriginLatitude == 0.0 ? 0.0 : MeridianArc(f, m_dOriginLatitude * kDegToRad);
    // The enlargement of a raised projection surface depends on the latitude being sought, so the inverse
    // repeats with the latitude of the previous pass; without a projection height one pass is exact.
    const int passes = m_dProjHeight == 0.0 ? 1 : kGaussInversePasses;
    double B = kFootpointFirstGuess, L = 0.0;
    for (int pass = 0; pass < passes; ++pass) {
        const double Bf = FootpointLatitude(f, X0 + xr, B);
        const LatitudeTerms lt = TermsAt(e2, Bf);
        const double t = lt.t, N = lt.N, M = lt.M, psi = lt.psi, cosBf = lt.cosB;
        const double u = E / N;

        const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
        const double psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi2 * psi2;
        const double u2 = u * u, u3 = u2 * u, u5 = u3 * u2, u7 = u5 * u2;

        B = Bf + (t * E / M) * (-u / 2.0 + (-4.0 * psi2 + 9.0 * psi * (1.0 - t2) + 12.0 * t2) * u3 * kOver24 -
                                (8.0 * psi4 * (11.0 - 24.0 * t2) - 12.0 * psi3 * (21.0 - 71.0 * t2) +
                                 15.0 * psi2 * (15.0 - 98.0 * t2 + 15.0 * t4) +
                                 180.0 * psi * (5.0 * t2 - 3.0 * t4) + 360.0 * t4) *
                                    u5 * kOver720 +
                                (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6) * u7 * kOver40320);
        L = m_dCentralMeridian * kDegToRad +
            (u - (psi + 2.0 * t2) * u3 * kOver6 +
             (-4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (9.0 - 68.0 * t2) + 72.0 * psi * t2 + 24.0 * t4) * u5 *
                 kOver120 -
             (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6) * u7 * kOver5040) /
                cosBf;
    }
    Brad = B;
    Lrad = L;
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
    X = m_dSevenDX + k * X0 + m_dSevenEz * Y0 - m_dSevenEy * Z0;
    Y = m_dSevenDY - m_dSevenEz * X0 + k * Y0 + m_dSevenEx * Z0;
    Z = m_dSevenDZ + m_dSevenEy * X0 - m_dSevenEx * Y0 + k * Z0;
}

void CCoordTransform::ApplySevenParamInverse(double &X, double &Y, double &Z) const {
    const double k = 1.0 - m_dSevenM;
    const double X1 = X, Y1 = Y, Z1 = Z;
    X = k * X1 - m_dSevenEz * Y1 + m_dSevenEy * Z1 - m_dSevenDX;
    Y = k * Y1 + m_dSevenEz * X1 - m_dSevenEx * Z1 - m_dSevenDY;
    Z = k * Z1 - m_dSevenEy * X1 + m_dSevenEx * Y1 - m_dSevenDZ;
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
    azimuthDeg = std::atan2(dy, dx) * kRadToDeg;
    // Directions are given in (0, 360]: due north reads 360.
    if (azimuthDeg < 1e-9)
        azimuthDeg += 360.0;
}
