// Stereographic projections of Korvel's coordinate system, after Snyder ("Map Projections: A Working
// Manual", 1987, pp. 160-162) for kind 3 and the EPSG guidance note 7-2 (method 9809) for kind 4.
#include "geodesy/CMapProjection.h"

#include "geodesy/GeodesyConstants.h"

#include <cmath>

using geodesy::kHalfPi;
using geodesy::kInvTwoPi;
using geodesy::kLongitudeLimit;
using geodesy::kPi;
using geodesy::kQuarterPi;

namespace {

constexpr double kAspectEpsilon = 1e-10;   // radians: the origin counts as a pole or on the equator
constexpr double kStereoTolerance = 1e-10; // radians: latitude iteration of the kind 3 inverse
constexpr int kStereoIterations = 8;
constexpr double kSphereTolerance = 1e-14; // radians: latitude iteration of the Gauss sphere inverse
constexpr int kSphereIterations = 20;

// Kept in CProjParams::mode. The set-up's default branch is Equatorial, while those of the forward
// and inverse serve the poles.
enum Aspect { NegativePole = 0, PositivePole = 1, Oblique = 2, Equatorial = 3 };

} // namespace

// Gives tan(pi/4 + chi/2) for the conformal latitude chi, so callers get chi as 2 atan(result) -
// pi/2. With e = 0 the power is 1 and chi equals phi.
double CMapProjection::ConformalTan(double phi, double sinphi, double e) {
    const double es = e * sinphi;
    return std::tan(0.5 * (kHalfPi + phi)) * std::pow((1.0 - es) / (1.0 + es), 0.5 * e);
}

// The reciprocal of ConformalTan: 1 on the equator and falling to 0 at the north pole, which makes
// it a measure of distance from that pole.
double CMapProjection::IsometricTan(double phi, double sinphi, double e) {
    const double es = e * sinphi;
    return std::tan(0.5 * (kHalfPi - phi)) / std::pow((1.0 - es) / (1.0 + es), 0.5 * e);
}

double CMapProjection::EccentricityRatioPow(double x, double p) {
    return std::pow((1.0 - x) / (1.0 + x), p);
}

// Shifts by pi, removes whole turns and shifts back. 190° becomes 370°, loses one turn to give
// 10°, and returns as -170°.
double CMapProjection::NormalizeLongitude(double lambda) {
    if (std::fabs(lambda) <= kLongitudeLimit)
        return lambda;
    lambda += kPi;
    lambda -= 2.0 * kPi * std::floor(lambda * kInvTwoPi);
    return lambda - kPi;
}

// Must run before either projection set-up, which read e and es. rf is a divisor and must not be
// 0; rf = 2 would give b = a / 2 and es = 0.75.
void CMapProjection::SetupEllipsoid(CProjParams &p) {
    const double b = p.a * (p.rf - 1.0) / p.rf;
    const double a2 = std::pow(p.a, 2);
    const double b2 = std::pow(b, 2);
    p.e = std::sqrt((a2 - b2) / a2);
    p.es = std::pow(p.e, 2);
    p.ra = 1.0 / p.a;
    p.one_es = 1.0 - p.es;
    p.rone_es = 1.0 / p.one_es;
    // Unit factors that came with the record are overwritten, so plane coordinates share the unit
    // of a.
    p.to_meter = p.fr_meter = 1.0;
    p.flags[0] = p.flags[1] = 0;
}

void CMapProjection::SetupStereographic(CProjParams &p) {
    const double e = p.e;
    if (std::fabs(std::fabs(p.phi0) - kHalfPi) < kAspectEpsilon)
        p.mode = p.phi0 < 0.0 ? NegativePole : PositivePole;
    else
        p.mode = std::fabs(p.phi0) > kAspectEpsilon ? Oblique : Equatorial;
    // No record carries a latitude of true scale: the polar aspects take the pole.
    p.phits = kHalfPi;
    const double phits = std::fabs(p.phits);
    switch (p.mode) {
    case NegativePole:
    case PositivePole:
        if (std::fabs(phits - kHalfPi) < kAspectEpsilon) {
            // With e = 0 this is 2 k0. Multiplied by IsometricTan it gives the distance from the
            // pole in units of a.
            p.akm1 = 2.0 * p.k0 / std::sqrt(std::pow(1.0 + e, 1.0 + e) * std::pow(1.0 - e, 1.0 - e));
        } else {
            const double s = std::sin(phits);
            p.akm1 = std::cos(phits) / IsometricTan(phits, s, e);
            const double es = e * s;
            p.akm1 /= std::sqrt(1.0 - es * es);
        }
        break;
    case Oblique: {
        const double s = std::sin(p.phi0);
        // X1 is the conformal latitude of the origin; the oblique formulas work on the conformal
        // sphere, not with phi0 itself.
        const double X1 = 2.0 * std::atan(ConformalTan(p.phi0, s, e)) - kHalfPi;
        const double es = e * s;
        p.akm1 = 2.0 * p.k0 * std::cos(p.phi0) / std::sqrt(1.0 - es * es);
        p.sinX1 = std::sin(X1);
        p.cosX1 = std::cos(X1);
        break;
    }
    default:
        // An origin on the equator has X1 = 0, so these values let the forward and inverse share
        // the oblique formulas.
        p.sinX1 = 0.0;
        p.cosX1 = 1.0;
        p.akm1 = 2.0 * p.k0;
        break;
    }
}

// Works on the unit ellipsoid: the result is in units of a and without false offsets, which
// Forward applies.
std::pair<double, double> CMapProjection::StereographicForward(CProjParams p, double dLambda, double phi) {
    SetupStereographic(p);
    const double sinlam = std::sin(dLambda);
    const double coslam = std::cos(dLambda);
    const double sinphi = std::sin(phi);
    switch (p.mode) {
    case Oblique:
    case Equatorial: {
        const double X = 2.0 * std::atan(ConformalTan(phi, sinphi, p.e)) - kHalfPi;
        const double sinX = std::sin(X);
        const double cosX = std::cos(X);
        // The bracket is 1 + the cosine of the angular distance from the origin: 2 at the origin
        // and 0 at its antipode, where A has no finite value.
        const double A = p.akm1 / (p.cosX1 * (1.0 + p.sinX1 * sinX + p.cosX1 * cosX * coslam));
        return {A * cosX * sinlam, A * (p.cosX1 * sinX - p.sinX1 * cosX * coslam)};
    }
    case PositivePole: {
        // t is the distance from the pole. The minus on y makes the central meridian run down the
        // plane from the north pole.
        const double t = p.akm1 * IsometricTan(phi, sinphi, p.e);
        return {t * sinlam, -t * coslam};
    }
    default: {
        // The south pole is treated as a north pole by negating the latitude and its sine
        // together; here the central meridian runs up, so y keeps its sign.
        const double t = p.akm1 * IsometricTan(-phi, -sinphi, p.e);
        return {t * sinlam, t * coslam};
    }
    }
}

std::pair<double, double> CMapProjection::StereographicInverse(CProjParams p, double x, double y) {
    SetupStereographic(p);
    const double rho = std::sqrt(y * y + x * x);
    double phil = 0.0, tp = 0.0, xp = x, yp = y, halfPi = 0.0, halfE = 0.0;
    switch (p.mode) {
    case Oblique:
    case Equatorial: {
        // tau is the angular distance from the origin. The next two names hold its cosine and
        // sine, not those of a latitude.
        const double tau = 2.0 * std::atan2(rho * p.cosX1, p.akm1);
        const double cosphi = std::cos(tau);
        const double sinphi = std::sin(tau);
        // At the origin y / rho would be 0 / 0; with tau = 0 the short form gives X1 directly.
        phil = rho == 0.0 ? std::asin(cosphi * p.sinX1)
                          : std::asin(cosphi * p.sinX1 + y * sinphi * p.cosX1 / rho);
        tp = std::tan(0.5 * (kHalfPi + phil));
        // xp and yp are the sine and cosine parts of the longitude difference, both scaled by rho;
        // atan2 below needs only their ratio and signs.
        xp = x * sinphi;
        yp = rho * p.cosX1 * cosphi - y * p.sinX1 * sinphi;
        halfPi = kHalfPi;
        halfE = 0.5 * p.e;
        break;
    }
    default:
        // Undoes the minus that the forward puts on y for the north pole.
        if (p.mode == PositivePole)
            y = -y;
        yp = y;
        // Negative tp, halfPi and halfE let the polar case use the loop below unchanged: it then
        // yields pi/2 - 2 atan(rho / akm1 x the eccentricity factor).
        tp = -rho / p.akm1;
        // This start lies past the pole, but the loop uses only its sine. A start of 100°
        // therefore gives the same first step as 80°.
        phil = kHalfPi - 2.0 * std::atan(tp);
        halfPi = -kHalfPi;
        halfE = -0.5 * p.e;
        break;
    }
    double phi = phil;
    // Geodetic latitude has no closed form here, so each round recomputes it with the eccentricity
    // factor taken at the previous value.
    for (int i = 0; i < kStereoIterations; ++i) {
        const double s = p.e * std::sin(phil);
        phi = 2.0 * std::atan(tp * std::pow((1.0 + s) / (1.0 - s), halfE)) - halfPi;
        if (std::fabs(phil - phi) < kStereoTolerance) {
            // The southern case was solved as a northern one, so the latitude is mirrored back.
            if (p.mode == NegativePole)
                phi = -phi;
            const double lambda = (xp == 0.0 && yp == 0.0) ? 0.0 : std::atan2(xp, yp);
            return {lambda, phi};
        }
        phil = phi;
    }
    // Reached when eight rounds have not settled, or with NaN, which fails the tolerance test: the
    // longitude is 0 and the latitude is the last iterate.
    return {0.0, phi};
}

// Fits the sphere to the ellipsoid at phi0. C scales longitudes, K makes phi0 map to chi0, and rc
// is the sphere's radius in units of a, the geometric mean of the two principal radii there.
CGaussSphere CMapProjection::InitGaussSphere(double e, double phi0, double &chi0, double &rc) {
    CGaussSphere g;
    const double es = e * e;
    const double sinphi = std::sin(phi0);
    const double cosphi = std::cos(phi0);
    const double cos2 = cosphi * cosphi;
    rc = std::sqrt(1.0 - es) / (1.0 - es * sinphi * sinphi);
    g.C = std::sqrt(1.0 + es * cos2 * cos2 / (1.0 - es));
    chi0 = std::asin(sinphi / g.C);
    g.ratexp = 0.5 * g.C * e;
    g.e = e;
    // K = tan(chi0/2 + pi/4) / (tan(phi0/2 + pi/4)^C * ((1 - e sin phi0)/(1 + e sin phi0))^ratexp), with
    // tan(x/2 + pi/4) = sqrt((1 + sin x)/(1 - sin x)) and 1 -+ sin phi0 taken from cos^2 phi0 where it is
    // small: near a pole both tangents overflow together and their naive ratio loses every digit.
    const double onePlus = sinphi >= 0.0 ? 1.0 + sinphi : cos2 / (1.0 - sinphi);
    const double oneMinus = sinphi <= 0.0 ? 1.0 - sinphi : cos2 / (1.0 + sinphi);
    // C - 1 written as (C^2 - 1) / (C + 1), which avoids subtracting nearly equal numbers near a
    // pole, where C approaches 1.
    const double cMinus1 = es * cos2 * cos2 / (1.0 - es) / (g.C + 1.0);
    const double tanChi = std::sqrt((cMinus1 + onePlus) / (cMinus1 + oneMinus));
    const double tanPhi = std::sqrt(onePlus / oneMinus);
    g.K = tanChi / (std::pow(tanPhi, g.C) * EccentricityRatioPow(e * sinphi, g.ratexp));
    return g;
}

std::pair<double, double> CMapProjection::ToGaussSphere(const CGaussSphere &g, double phi, double lambda) {
    const double chi = 2.0 * std::atan(g.K * std::pow(std::tan(0.5 * phi + kQuarterPi), g.C) *
                                       EccentricityRatioPow(g.e * std::sin(phi), g.ratexp)) -
                       kHalfPi;
    return {chi, g.C * lambda};
}

// Reverses ToGaussSphere. Taking the 1 / C root turns the exponent ratexp into e / 2, which the
// loop cancels with -e / 2 at the previous latitude, starting from chi.
std::pair<double, double> CMapProjection::FromGaussSphere(const CGaussSphere &g, double chi, double Lambda) {
    const double lambda = Lambda / g.C;
    const double num = std::pow(std::tan(0.5 * chi + kQuarterPi) / g.K, 1.0 / g.C);
    double phiPrev = chi;
    double phi = chi;
    for (int i = 0; i < kSphereIterations; ++i) {
        phi = 2.0 * std::atan(num * EccentricityRatioPow(g.e * std::sin(phiPrev), -0.5 * g.e)) - kHalfPi;
        if (std::fabs(phi - phiPrev) < kSphereTolerance)
            break;
        phiPrev = phi;
    }
    return {phi, lambda};
}

void CMapProjection::SetupDoubleStereographic(CProjParams &p) {
    double rc = 0.0;
    p.sphere = InitGaussSphere(p.e, p.phi0, p.chi0, rc);
    // sin chi0 = sin phi0 / C; its cosine from (C - sin phi0)(C + sin phi0), exact near the poles.
    const double sinphi = std::sin(p.phi0);
    const double C = p.sphere.C;
    p.sinc0 = sinphi / C;
    const double cos2 = std::cos(p.phi0) * std::cos(p.phi0);
    const double cMinus1 = p.es * cos2 * cos2 / p.one_es / (C + 1.0);
    const double onePlus = sinphi >= 0.0 ? 1.0 + sinphi : cos2 / (1.0 - sinphi);
    const double oneMinus = sinphi <= 0.0 ? 1.0 - sinphi : cos2 / (1.0 + sinphi);
    p.cosc0 = std::sqrt((cMinus1 + onePlus) * (cMinus1 + oneMinus)) / C;
    // Twice the sphere's radius, without k0: the forward multiplies by k0 and the inverse divides
    // it out first.
    p.R2 = 2.0 * rc;
}

std::pair<double, double> CMapProjection::DoubleStereographicForward(CProjParams p, double dLambda,
                                                                     double phi) {
    SetupDoubleStereographic(p);
    const auto [chi, Lambda] = ToGaussSphere(p.sphere, phi, dLambda);
    const double sinc = std::sin(chi);
    const double cosc = std::cos(chi);
    const double cosl = std::cos(Lambda);
    // At the origin the divisor is 2, so k is k0 x rc.
    const double k = p.k0 * p.R2 / (1.0 + p.sinc0 * sinc + p.cosc0 * cosc * cosl);
    return {k * cosc * std::sin(Lambda), k * (p.cosc0 * sinc - p.sinc0 * cosc * cosl)};
}

std::pair<double, double> CMapProjection::DoubleStereographicInverse(CProjParams p, double x, double y) {
    SetupDoubleStereographic(p);
    x *= 1.0 / p.k0;
    y *= 1.0 / p.k0;
    const double rho = std::sqrt(y * y + x * x);
    double chi = p.chi0;
    double Lambda = 0.0;
    // At the origin the division by rho is skipped and the starting values, chi0 and 0, already
    // are the answer.
    if (rho != 0.0) {
        const double c = 2.0 * std::atan2(rho, p.R2);
        const double sinc = std::sin(c);
        const double cosc = std::cos(c);
        chi = std::asin(cosc * p.sinc0 + y * sinc * p.cosc0 / rho);
        Lambda = std::atan2(x * sinc, rho * p.cosc0 * cosc - y * p.sinc0 * sinc);
    }
    const auto [phi, lambda] = FromGaussSphere(p.sphere, chi, Lambda);
    // FromGaussSphere returns latitude first; the order is swapped to match StereographicInverse.
    return {lambda, phi};
}

CProjPoint CMapProjection::Forward(CProjParams p, double lambda, double phi, int variant) {
    SetupEllipsoid(p);
    // The short way round from the central meridian: the double stereographic scales the longitude on its
    // sphere, so a difference taken the long way round across 180° would land elsewhere.
    const double dLambda = NormalizeLongitude(lambda - p.lam0);
    const auto [x, y] =
        variant == 0 ? StereographicForward(p, dLambda, phi) : DoubleStereographicForward(p, dLambda, phi);
    CProjPoint point;
    // Scaling by a comes before the offset, because x0 is in metres while x is in units of a.
    // Inverse takes these steps in reverse.
    point.x = (x * p.a + p.x0) * p.fr_meter;
    point.y = (y * p.a + p.y0) * p.fr_meter;
    return point;
}

std::pair<double, double> CMapProjection::Inverse(CProjParams p, CProjPoint point, int variant) {
    SetupEllipsoid(p);
    const double x = (point.x * p.to_meter - p.x0) * p.ra;
    const double y = (point.y * p.to_meter - p.y0) * p.ra;
    const auto [lambda, phi] =
        variant == 0 ? StereographicInverse(p, x, y) : DoubleStereographicInverse(p, x, y);
    // The sum can pass the date line: 20° from a central meridian of 170° is 190°, returned as
    // -170°.
    return {NormalizeLongitude(lambda + p.lam0), phi};
}
