/*
 * Computes new points from existing ones by plane geometry and turns them into numbered survey
 * points. The bare constructions take coordinates and report by bool whether a result exists. The
 * Run... forms resolve the point fields through LookUp, run one construction and leave the
 * numbering and the search for a coinciding point to Finish. They share the global point list,
 * which is only read here, and the last point number, which Finish advances for a new point.
 */
#include "calc/CogoConstructions.h"
#include "geodesy/GeodesyConstants.h"

#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/MapPlace.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"

#include <cmath>
#include <cstdint>
#include <optional>

// In metres, and compared with a strict less-than for each axis, so the region is a square: a
// point 0.04 off in both east and north still counts as the existing one.
const double g_dSamePointTolerance = 0.05;

namespace {

using geodesy::kDegToRad;
using geodesy::kRadToDeg;

// The line through p1 and p2 as a E + b N + c = 0.
struct LineCoefficients {
    // Not normalised: (a, b) is the line's normal, pointing right of the direction p1 to p2, with
    // the length of the segment. Q is that length squared and is 0 for equal points, so callers
    // test it before dividing. F / sqrt(Q) is the signed distance of p, positive on the right. For
    // a line from (0, 0) to E 0, N 10 and p at E 3, F is 30, Q is 100 and the distance is 3.
    double a, b, c;
    double Q() const { return a * a + b * b; }
    double F(CogoEN p) const { return (p.N * b + p.E * a) + c; }
};
LineCoefficients LineThrough(CogoEN p1, CogoEN p2) {
    return {p2.N - p1.N, p1.E - p2.E, p2.E * p1.N - p1.E * p2.N};
}

// Azimuth from p to q in radians (0, 2pi], clockwise from north.
double Azimuth(CogoEN p, CogoEN q) {
    // PolarAngle gets north as its first axis and east as its second, which makes the angle an
    // azimuth; swapping them would measure from east.
    return PolarAngle(p.N, p.E, q.N, q.E);
}

} // namespace

bool CogoOffsetPoint(CogoEN p1, CogoEN p2, double d1, double d2, CogoEN &r) {
    const double L = std::sqrt((p2.E - p1.E) * (p2.E - p1.E) + (p2.N - p1.N) * (p2.N - p1.N));
    if (L == 0.0)
        return false;
    const double k = 1.0 / L;
    const double uE = k * (p2.E - p1.E), uN = k * (p2.N - p1.N);
    // The left normal of (uE, uN) is (-uN, uE). With point 1 at the origin, point 2 at N 10, d1 =
    // 2 and d2 = 3, the result is E -2, N 7.
    r = {p2.E - d2 * uE - d1 * uN, p2.N - d2 * uN + d1 * uE};
    return true;
}

bool CogoPerpendicularFoot(CogoEN p1, CogoEN p2, CogoEN p3, CogoEN &r) {
    const LineCoefficients line = LineThrough(p1, p2);
    const double Q = line.Q();
    if (Q == 0.0)
        return false;
    const double F = line.F(p3);
    // F / Q times the normal is the whole vector from the line to point 3, so no square root is
    // needed.
    r = {p3.E - F * line.a / Q, p3.N - F * line.b / Q};
    return true;
}

bool CogoMirrorPoint(CogoEN p1, CogoEN p2, CogoEN p3, CogoEN &r) {
    const LineCoefficients line = LineThrough(p1, p2);
    const double Q = line.Q();
    if (Q == 0.0)
        return false;
    const double F = line.F(p3);
    // Twice the step to the foot lands equally far on the other side; a point on the line has F =
    // 0 and maps onto itself.
    r = {p3.E - (F * line.a * 2.0) / Q, p3.N - (F * line.b * 2.0) / Q};
    return true;
}

bool CogoDistanceOnLine(CogoEN p1, CogoEN p2, CogoEN p3, double d, CogoEN &r) {
    const LineCoefficients line = LineThrough(p1, p2);
    const double Q = line.Q();
    if (Q == 0.0)
        return false;
    const double F = line.F(p3);
    const double h = std::fabs(F) / std::sqrt(Q);
    // A circle of radius d that does not reach the line has no crossing. Point 3 within a
    // centimetre of the line is refused as well, whatever d is.
    if (d - h < 0.0 || h <= 0.01)
        return false;
    const CogoEN foot{p3.E - F * line.a / Q, p3.N - F * line.b / Q};
    const double gap = std::fabs(h - d);
    // When d exceeds h by 0.01 to 0.05 the foot itself is the answer: h = 10 and d = 10.03 give
    // the foot.
    if (gap >= 0.01 && gap <= 0.05) {
        r = foot;
        return true;
    }
    // Half the chord that the circle around point 3 cuts from the line: h = 3 and d = 5 give t =
    // 4. The azimuth runs from point 2 to point 1, which selects the crossing on that side of the
    // foot.
    const double t = std::sqrt(std::fabs(d * d - h * h));
    const double alpha = Azimuth(p2, p1);
    r = {foot.E + t * std::sin(alpha), foot.N + t * std::cos(alpha)};
    return true;
}

bool CogoLineIntersection(CogoEN p1, CogoEN p2, CogoEN p3, CogoEN p4, CogoEN &r) {
    const LineCoefficients l1 = LineThrough(p1, p2), l2 = LineThrough(p3, p4);
    // D relative to the two lengths is the sine of the angle between the lines, so the test below
    // does not depend on how long the segments are. Its <= matters: two equal points make both
    // sides 0 and must be refused before the division.
    const double D = l2.a * l1.b - l2.b * l1.a;
    // Parallel lines (and a line of two equal points) of any direction: the cross product of the two
    // directions vanishes against their lengths.
    if (std::fabs(D) <= 1e-12 * std::sqrt(l1.Q() * l2.Q()))
        return false;
    r = {(l2.b * l1.c - l2.c * l1.b) / D, (l2.c * l1.a - l2.a * l1.c) / D};
    return true;
}

bool CogoDivisionPoint(CogoEN p1, CogoEN p2, double d, CogoEN &r) {
    const double L = std::sqrt((p2.E - p1.E) * (p2.E - p1.E) + (p2.N - p1.N) * (p2.N - p1.N));
    if (L == 0.0)
        return false;
    const double k = 1.0 / L;
    // A positive d runs on beyond point 2 and a negative one back towards point 1; d = -L gives
    // point 1.
    r = {k * (p2.E - p1.E) * d + p2.E, k * (p2.N - p1.N) * d + p2.N};
    return true;
}

bool CogoPerpendicularSide(CogoEN p1, CogoEN p2, CogoEN t, double d, CogoEN &r) {
    const double a21 = Azimuth(p2, p1) * kRadToDeg;
    const double aT = Azimuth(p2, t) * kRadToDeg;
    // K compares the directions from point 2 to point 1 and to the tap. The branches allow for the
    // jump at north: with a21 = 350 and aT = 20, K is 330, yet the tap lies 30 degrees clockwise,
    // so theta becomes 440 and then 80. K of 0 or 180 either way means the tap is on the line.
    const double K = a21 - aT;
    double theta;
    if (K > 180.0 || (K > -180.0 && K < 0.0))
        theta = a21 + 90.0;
    else if ((K > 0.0 && K < 180.0) || K < -180.0)
        theta = a21 + 270.0;
    else
        return false;
    if (theta >= 360.0)
        theta -= 360.0;
    r = {p2.E + d * std::sin(theta * kDegToRad), p2.N + d * std::cos(theta * kDegToRad)};
    return true;
}

int CogoFieldNumber(const CString &text) {
    double v = std::trunc(platform::LeadingDouble(text.str()));
    // Written as a negated range test so that NaN also ends up as 0; the conversion to an integer
    // below would be undefined for it.
    if (!(v > -2147483648.0 && v < 2147483648.0))
        v = 0.0;
    // Keeps the low 16 bits and reads them as signed, so "40000" becomes -25536.
    return std::int16_t(std::uint16_t(std::int64_t(v) & 0xFFFF));
}

bool IsCogoPointNumber(const CString &text) {
    int number = 0;
    // LookUp does not make this test, so a caller that must reject such texts has to call it
    // before a Run... form.
    return platform::ParseInt(text.str(), number) && number >= INT16_MIN && number <= INT16_MAX;
}

double CogoFieldDistance(const CString &text) {
    return platform::LeadingDouble(text.str());
}

namespace {

// The points of the fields in order; the first that no survey point has decides the missing code.
struct Lookup {
    CogoEN points[4];
    std::optional<CogoResult> missing;
};
Lookup LookUp(std::initializer_list<const CString *> fields) {
    // The codes for points 3 and 4 do not follow those for 1 and 2, so the position is mapped by
    // table. Both this table and Lookup::points hold four entries, the most fields a call may
    // pass.
    static constexpr CogoResult kMissing[] = {CogoPoint1Missing, CogoPoint2Missing, CogoPoint3Missing,
                                              CogoPoint4Missing};
    Lookup lookup;
    int i = 0;
    for (const CString *field : fields) {
        const int index = FindSurveyPointIndex(CogoFieldNumber(*field));
        if (index < 0) {
            lookup.missing = kMissing[i];
            return lookup;
        }
        const CSurveyPoint &p = g_surveyPoints[index];
        lookup.points[i++] = {p.east, p.north};
    }
    return lookup;
}

// Numbers the computed point, or finds the existing point it lies on.
CogoResult Finish(bool computed, CogoEN r, CSurveyPoint &result) {
    // Runs first so that infinities and NaN never reach the map test or the comparisons below.
    if (!computed || !std::isfinite(r.E) || !std::isfinite(r.N))
        return CogoNoResult;
    if (OffAnyMap(r.E) || OffAnyMap(r.N))
        return CogoOffMap;
    result.number = g_nLastPointNumber + 1;
    result.attribute = kConstructedPointAttribute;
    result.east = r.E;
    result.north = r.N;
    // The first match in list order wins and replaces the provisional number and coordinates. This
    // comes before the check for free numbers, so an existing point is still found when the
    // numbers are used up.
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        if (std::fabs(r.E - g_surveyPoints.GetEast(i)) < g_dSamePointTolerance &&
            std::fabs(r.N - g_surveyPoints.GetNorth(i)) < g_dSamePointTolerance) {
            result.number = g_surveyPoints.GetNumber(i);
            result.attribute = g_surveyPoints.GetAttribute(i);
            result.east = g_surveyPoints.GetEast(i);
            result.north = g_surveyPoints.GetNorth(i);
            return CogoExistingPoint;
        }
    }
    // The map file numbers points in 16 bits: no number beyond them is handed out.
    if (!SurveyPointNumberLeft()) {
        platform::ShowMessageBox(kSurveyPointNumbersUsedUp, L"提示", MB_OK | MB_ICONINFORMATION);
        return CogoNoResult;
    }
    // Advanced only for a new point, to the number already placed in result. The point itself is
    // not added to the list here.
    ++g_nLastPointNumber;
    return CogoNewPoint;
}

} // namespace

CogoResult RunCogoOffsetPoint(CString p1, CString p2, CString d1, CString d2, CSurveyPoint &result) {
    const Lookup l = LookUp({&p1, &p2});
    if (l.missing)
        return *l.missing;
    CogoEN r;
    // The construction has its own statement because Finish takes r by value: r must be written
    // before it is copied, and the evaluation order of arguments is unspecified.
    const bool ok =
        CogoOffsetPoint(l.points[0], l.points[1], CogoFieldDistance(d1), CogoFieldDistance(d2), r);
    return Finish(ok, r, result);
}

CogoResult RunCogoPerpendicularFoot(CString p1, CString p2, CString p3, CSurveyPoint &result) {
    const Lookup l = LookUp({&p1, &p2, &p3});
    if (l.missing)
        return *l.missing;
    CogoEN r;
    return Finish(CogoPerpendicularFoot(l.points[0], l.points[1], l.points[2], r), r, result);
}

CogoResult RunCogoDistanceOnLine(CString p1, CString p2, CString p3, CString d1, CSurveyPoint &result) {
    const Lookup l = LookUp({&p1, &p2, &p3});
    if (l.missing)
        return *l.missing;
    CogoEN r;
    return Finish(CogoDistanceOnLine(l.points[0], l.points[1], l.points[2], CogoFieldDistance(d1), r), r,
                  result);
}

CogoResult RunCogoLineIntersection(CString p1, CString p2, CString p3, CString p4, CSurveyPoint &result) {
    // This form fills all four places of Lookup; a construction on five points would need larger
    // arrays.
    const Lookup l = LookUp({&p1, &p2, &p3, &p4});
    if (l.missing)
        return *l.missing;
    CogoEN r;
    return Finish(CogoLineIntersection(l.points[0], l.points[1], l.points[2], l.points[3], r), r, result);
}

CogoResult RunCogoDivisionPoint(CString p1, CString p2, CString d1, CSurveyPoint &result) {
    const Lookup l = LookUp({&p1, &p2});
    if (l.missing)
        return *l.missing;
    CogoEN r;
    return Finish(CogoDivisionPoint(l.points[0], l.points[1], CogoFieldDistance(d1), r), r, result);
}

CogoResult RunCogoMirrorPoint(CString p1, CString p2, CString p3, CSurveyPoint &result) {
    const Lookup l = LookUp({&p1, &p2, &p3});
    if (l.missing)
        return *l.missing;
    CogoEN r;
    return Finish(CogoMirrorPoint(l.points[0], l.points[1], l.points[2], r), r, result);
}
