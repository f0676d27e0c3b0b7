/*
 * Does the plane calculations behind the calculators: inverse and forward problems, intersections,
 * offsets, angles and midpoints. Here x points north and y east, so atan2(dy, dx) is an azimuth
 * and adding a quarter turn leads to the right. Most functions first refuse degenerate input, such
 * as two equal points, and write their outputs only once a result exists. Several reduce the
 * problem to a triangle and take its height from TriangleHeight. The functions keep no state
 * between calls.
 */
#include "calc/CogoMath.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// One threshold serves lengths and coordinates as well as angles, whether these are in radians or
// degrees.
constexpr double kTolerance = 1e-6;
using geodesy::kDeflectionRadToDeg;
using geodesy::kHalfPi;
using geodesy::kRadToDeg;

bool SamePoint(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < kTolerance && std::fabs(y1 - y2) < kTolerance;
}

// Square root of a quantity that is geometrically non-negative but may come out slightly below 0 by
// rounding.
double RootOfNonNegative(double v) {
    // Without the clamp, a flat triangle or touching circles could yield a tiny negative value and
    // the root would be NaN.
    return std::sqrt(std::max(v, 0.0));
}

// The height of the triangle with base c over the other two sides a and b (Heron), 0 for a flat one.
double TriangleHeight(double c, double a, double b) {
    // The base c must not be 0, so callers rule out equal end points first. Base 5 with sides 3
    // and 4 gives s = 6, area 6 and height 2.4.
    const double s = (c + a + b) * 0.5;
    const double area = RootOfNonNegative(s * (s - c) * (s - a) * (s - b));
    return area / c * 2.0;
}

} // namespace

InverseResult InverseCalc(double xS, double yS, double hS, double xE, double yE, double hE) {
    InverseResult r;
    const double dx = xE - xS;
    const double dy = yE - yS;
    // The azimuth is returned in degrees, whereas ForwardCalc expects radians; a value passed from
    // one to the other must be converted. Distance is horizontal, since the heights enter only
    // heightDiff, which is positive when the end is higher.
    r.azimuth = geodesy::WrapDegrees(std::atan2(dy, dx) * kRadToDeg, 0.0, geodesy::FullTurn::Kept);
    r.distance = std::sqrt(dx * dx + dy * dy);
    r.heightDiff = hE - hS;
    return r;
}

void ForwardCalc(double xS, double yS, double azimuthRad, double distance, double &x, double &y) {
    // An azimuth of a quarter turn and a distance of 5 add 5 to y and leave x practically
    // unchanged.
    x = distance * std::cos(azimuthRad) + xS;
    y = distance * std::sin(azimuthRad) + yS;
}

int LineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double &x, double &y) {
    const double a1 = x1 - x2, b1 = y1 - y2, a2 = x3 - x4, b2 = y3 - y4;
    // The four tests refuse, in order, two lines of constant x, a first line without length, two
    // lines of constant y, and a second line without length. The lines are unbounded, so a
    // crossing outside both segments counts.
    if (std::fabs(a1) < kTolerance && std::fabs(a2) < kTolerance)
        return 0;
    if (std::fabs(a1) < kTolerance && std::fabs(b1) < kTolerance)
        return 0;
    if (std::fabs(b2) < kTolerance && std::fabs(b1) < kTolerance)
        return 0;
    if (std::fabs(b2) < kTolerance && std::fabs(a2) < kTolerance)
        return 0;
    const double den = b2 * a1 - b1 * a2;
    // Parallel lines of any direction: the cross product of the two directions vanishes against their
    // lengths.
    if (std::fabs(den) <= 1e-12 * std::hypot(a1, b1) * std::hypot(a2, b2))
        return 0;
    const double ry = (b2 * a1 * y1 - b2 * b1 * x1 - b1 * a2 * y3 + b1 * b2 * x3) / den;
    // Solving for x divides by a y difference, so the line that has one is used. If b1 is near 0,
    // b2 cannot be, because that pair was refused above. For (0, 0)-(10, 0) and (4, -2)-(6, 2), ry
    // is 0 and rx comes from the second line as 5.
    const double rx = std::fabs(b1) < kTolerance ? (ry - y3) * a2 / b2 + x3 : (ry - y1) * a1 / b1 + x1;
    if (!std::isfinite(rx) || !std::isfinite(ry))
        return 0;
    x = rx;
    y = ry;
    return 1;
}

int DistanceIntersection(double xA, double yA, double xB, double yB, double dA, double dB, double &x,
                         double &y, int side) {
    if (SamePoint(xA, yA, xB, yB))
        return 0;
    if (dA < 0.0 || dB < 0.0)
        return 0;
    const double dx = xB - xA, dy = yB - yA;
    const double D = std::sqrt(dx * dx + dy * dy);
    // Circles that do not meet: the triangle A, B, P cannot be closed.
    if (dA + dB < D - kTolerance || std::fabs(dA - dB) > D + kTolerance)
        return 0;
    const double h = TriangleHeight(D, dA, dB);
    double t = RootOfNonNegative(dA * dA - h * h);
    // By the law of cosines a negative value means an obtuse angle at A, so the foot lies behind A
    // as seen from B. With dA = 13, dB = 15 and D = 4, h is 12 and t becomes -5.
    if (dA * dA + D * D - dB * dB < 0.0)
        t = -t;
    const double theta = std::atan2(dy, dx);
    const double footX = xA + t * std::cos(theta);
    const double footY = yA + t * std::sin(theta);
    // For A (0, 0), B (8, 0) and both distances 5, the foot is (4, 0) and h is 3, so the right
    // side gives (4, 3) and the left (4, -3).
    const double phi = side == SideRight ? theta + kHalfPi : theta - kHalfPi;
    x = footX + h * std::cos(phi);
    y = footY + h * std::sin(phi);
    return 1;
}

int CircleDistanceIntersection(double xA, double yA, double xB, double yB, double dA, double dB, double &x,
                               double &y, int side, DistIntersectError &error) {
    const double D = std::sqrt((xB - xA) * (xB - xA) + (yB - yA) * (yB - yA));
    error = DistIntersectError::None;
    // The first failing test decides the error. The distances come before the equal points, and
    // circles touching from outside are refused: distances 4 and 6 over D = 10 report SumTooShort.
    if (dA < kTolerance)
        error = DistIntersectError::StartDistance;
    else if (dB < kTolerance)
        error = DistIntersectError::EndDistance;
    else if (SamePoint(xA, yA, xB, yB))
        error = DistIntersectError::SamePoint;
    else if (dA + dB - D < kTolerance)
        error = DistIntersectError::SumTooShort;
    else if (std::fabs(dA - dB) - D > kTolerance)
        error = DistIntersectError::DifferenceTooLong;
    if (error != DistIntersectError::None)
        return 0;

    // The chord through both crossings, y = k x + c; with A and B level in y it runs at constant x, so the
    // roles of x and y are swapped for the solution and back for the result.
    const bool swapped = std::fabs(yA - yB) < kTolerance;
    // Subtracting the two circle equations leaves the chord, and putting it into A's circle gives
    // the quadratic a p^2 + b p + c0 = 0. For A (0, 0), B (8, 0) and both distances 5 the axes are
    // swapped, k is 0, c is 4, c0 is -9 and the roots are 3 and -3, giving (4, 3) and (4, -3).
    const double pA = swapped ? yA : xA, qA = swapped ? xA : yA;
    const double pB = swapped ? yB : xB, qB = swapped ? xB : yB;
    const double k = (pB - pA) / (qA - qB);
    const double c = ((dB * dB - dA * dA) - (pB * pB - pA * pA + qB * qB - qA * qA)) / (2.0 * (qA - qB));
    const double a = k * k + 1.0;
    const double b = 2.0 * ((c - qA) * k - pA);
    const double c0 = (c - qA) * (c - qA) + pA * pA - dA * dA;
    const double root = RootOfNonNegative(b * b - 4.0 * a * c0);
    const double p1 = (-b + root) / (2.0 * a), p2 = (-b - root) / (2.0 * a);
    const double q1 = k * p1 + c, q2 = k * p2 + c;
    const double x1 = swapped ? q1 : p1, y1 = swapped ? p1 : q1;
    const double x2 = swapped ? q2 : p2, y2 = swapped ? p2 : q2;

    // The side of the crossing is decided with the handheld's pi, to the thirteenth decimal.
    double theta = std::atan2(yB - yA, xB - xA);
    double theta1 = std::atan2(y1 - yA, x1 - xA);
    // Angles at or below zero are lifted by a full turn so that both directions can be compared on
    // one range.
    if (theta < kTolerance)
        theta += geodesy::kKorvelTwoPi;
    if (theta1 < kTolerance)
        theta1 += geodesy::kKorvelTwoPi;
    bool firstOnRight;
    // The first crossing is on the right when its direction lies less than half a turn clockwise
    // of A to B. Beyond half a turn that range would wrap past north, so the left half is tested
    // instead and the answer negated.
    if (theta - geodesy::kKorvelPi < kTolerance)
        firstOnRight = theta1 - theta > kTolerance && theta1 - theta - geodesy::kKorvelPi < kTolerance;
    else
        firstOnRight = !(theta1 - theta < kTolerance && theta1 + geodesy::kKorvelPi - theta > kTolerance);
    const bool takeFirst = (side == SideRight) == firstOnRight;
    x = takeFirst ? x1 : x2;
    y = takeFirst ? y1 : y2;
    return 1;
}

int OffsetPoint(double xS, double yS, double xE, double yE, double p, double v, double &x, double &y,
                int side, int mode) {
    if (SamePoint(xS, yS, xE, yE))
        return 0;
    if (p < 0.0 || v < 0.0)
        return 0;
    const double dx = xE - xS, dy = yE - yS;
    // In mode 0, p runs along the line from the start and v is the distance square to it: from (0,
    // 0) to (10, 0), p = 4 and v = 3 on the right give (4, 3).
    if (mode == 0) {
        const double r = 1.0 / std::sqrt(dx * dx + dy * dy);
        const double footX = xS + r * dx * p, footY = yS + r * dy * p;
        const double theta = std::atan2(dy, dx);
        const double phi = side == SideRight ? theta + kHalfPi : theta - kHalfPi;
        x = footX + v * std::cos(phi);
        y = footY + v * std::sin(phi);
    } else {
        // In any other mode, v is an angle in radians by which the ray turns off the line's
        // extension at the end point, and p is the length along that ray. Here beta is measured
        // from the y axis, against the sense of an azimuth, so adding v turns left: p = 3 and a
        // quarter turn to the left at (10, 0) lead to (10, -3).
        const double beta = std::atan2(dx, dy);
        const double gamma = side == SideLeft ? beta + v : beta - v;
        x = xE + p * std::sin(gamma);
        y = yE + p * std::cos(gamma);
    }
    return 1;
}

int DeflectionOffset(double xS, double yS, double xE, double yE, double xP, double yP, double &startDist,
                     double &endDist, double &offset, double &deflection, CString &dmsText,
                     CString &decimalText, const DeflectionWords &words) {
    if (SamePoint(xS, yS, xE, yE))
        return 0;
    const double dEP = std::sqrt((xP - xE) * (xP - xE) + (yP - yE) * (yP - yE));
    const double dSP = std::sqrt((xP - xS) * (xP - xS) + (yP - yS) * (yP - yS));
    const double dSE = std::sqrt((xE - xS) * (xE - xS) + (yE - yS) * (yE - yS));
    const double h = TriangleHeight(dSE, dSP, dEP);
    offset = h;
    // All three lengths are unsigned, so they do not tell whether the foot lies between the end
    // points. For a line (0, 0)-(10, 0) and P (4, 3) they are offset 3, start 4 and end 6.
    startDist = RootOfNonNegative(dSP * dSP - h * h);
    endDist = RootOfNonNegative(dEP * dEP - h * h);

    const double a = geodesy::DeflectionDegrees(xS, yS, xE, yE, xP, yP, kDeflectionRadToDeg);
    deflection = a;

    // The side is carried by the word and the figures are printed without a sign; an angle of 0
    // takes the left word.
    const double magnitude = std::fabs(a);
    const geodesy::DmsParts dms = geodesy::SplitDegrees(magnitude);
    const wchar_t *sideWord = a < kTolerance ? words.left : words.right;
    dmsText.Format(L"%s: %d%s%d%s%.4f%s", sideWord, int(dms.degrees), words.degree, int(dms.minutes),
                   words.minute, dms.seconds, words.second);
    decimalText.Format(L"%s:%.6f%s", sideWord, magnitude, words.degree);
    return 1;
}

bool OffsetFromLine(double x1, double y1, double x2, double y2, double xV, double yV, double &offset) {
    if (SamePoint(x1, y1, x2, y2))
        return false;
    const double c = std::hypot(x1 - x2, y1 - y2);
    const double a = std::hypot(x1 - xV, y1 - yV);
    const double b = std::hypot(x2 - xV, y2 - yV);
    // Measured to the unbounded line and without a sign, so the side of V is lost.
    offset = TriangleHeight(c, a, b);
    return true;
}

bool VertexAngle(double x1, double y1, double h1, double x2, double y2, double h2, double xV, double yV,
                 double hV, bool withHeights, double &radians) {
    // Without heights the three differences are 0 and the angle is the horizontal one; with them
    // it is measured between the sloping sides.
    const double dh1 = withHeights ? h1 - hV : 0.0;
    const double dh2 = withHeights ? h2 - hV : 0.0;
    const double dh12 = withHeights ? h1 - h2 : 0.0;
    const double a2 = std::pow(x1 - xV, 2) + std::pow(y1 - yV, 2) + dh1 * dh1;
    const double b2 = std::pow(x2 - xV, 2) + std::pow(y2 - yV, 2) + dh2 * dh2;
    const double c2 = std::pow(x1 - x2, 2) + std::pow(y1 - y2, 2) + dh12 * dh12;
    const double a = std::sqrt(a2), b = std::sqrt(b2);
    if (a < kTolerance || b < kTolerance)
        return false;
    // Law of cosines: sides 3 and 4 opposite 5 give 0, a right angle. Rounding can push the
    // quotient just past 1 for points in line, where acos would return NaN, hence the clamp. The
    // result lies between 0 and pi and does not show the turning sense.
    const double cosine = (b2 + a2 - c2) / (b * a * 2.0);
    radians = std::acos(std::clamp(cosine, -1.0, 1.0));
    return true;
}

void LineMidpoint(double xS, double yS, double xE, double yE, double &x, double &y) {
    // Rounding through the printed text makes the stored value agree with what three decimals
    // show: the middle of 10 and 20.0005 is 15.00025 and becomes 15.
    const auto millimetres = [](double v) {
        double rounded = v;
        platform::ParseDouble(FormatString(L"%.3f", v).str(), rounded);
        return rounded;
    };
    x = millimetres((xE + xS) * 0.5);
    y = millimetres((yE + yS) * 0.5);
}

DmsParts SplitAzimuth(double degrees) {
    DmsParts parts;
    parts.degrees = std::floor(degrees);
    const double m = (degrees - parts.degrees) * 60.0;
    parts.minutes = std::floor(m);
    parts.seconds = (m - parts.minutes) * 60.0;
    // Tests the seconds as four decimals would print them, so that 60.0000 never appears.
    // 29.99999999 degrees splits into 29, 59 and 59.999964, which rounds up and carries to 30, 0,
    // 0; just below 360 the carry ends at 0 degrees.
    if (std::round(parts.seconds * 10000.0) >= 600000.0) {
        parts.seconds = 0.0;
        parts.minutes += 1.0;
        if (parts.minutes >= 60.0) {
            parts.minutes = 0.0;
            parts.degrees += 1.0;
            if (parts.degrees >= 360.0)
                parts.degrees -= 360.0;
        }
    }
    return parts;
}
