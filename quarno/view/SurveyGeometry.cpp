#include "quarno/view/SurveyGeometry.h"

#include "geodesy/GeodesyConstants.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTangentPointDistance = 10.0; // metres behind the arc's end

// Which side of the travel from a to b the point p lies on: > 0 left, < 0 right, 0 on the line.
double Side(const MapPoint3 &a, const MapPoint3 &b, const MapPoint3 &p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

std::optional<MapPoint3> SkippedCorner(const MapPoint3 &b, const MapPoint3 &a, const MapPoint3 &m) {
    // Azimuths from north, clockwise: north is the first coordinate of PolarAngle.
    const double l = std::hypot(m.x - a.x, m.y - a.y);
    const double alpha = PolarAngle(b.y, b.x, a.y, a.x);
    const double beta = PolarAngle(a.y, a.x, m.y, m.x);
    const double gamma = beta + geodesy::kPi - alpha;
    if (std::fmod(gamma, geodesy::kHalfPi) == 0.0)
        return std::nullopt;
    const double d = l * std::cos(gamma - geodesy::kHalfPi);
    return MapPoint3{a.x + d * std::sin(alpha - geodesy::kHalfPi),
                     a.y + d * std::cos(alpha - geodesy::kHalfPi), m.height};
}

MapPoint3 OffsetPoint(const MapPoint3 &p1, const MapPoint3 &p2, double angleDeg, double distance) {
    const double alpha = PolarAngle(p1.y, p1.x, p2.y, p2.x);
    const double delta = alpha + ConvertAngleDms(angleDeg, 0) * geodesy::kPi / 180 - geodesy::kPi;
    return MapPoint3{p2.x + distance * std::sin(delta), p2.y + distance * std::cos(delta), 0.0};
}

std::optional<MapPoint3> IntersectLines(const MapPoint3 &a1, const MapPoint3 &a2, const MapPoint3 &b1,
                                        const MapPoint3 &b2) {
    // Each line as p x + q y + r = 0.
    const double p1 = a2.y - a1.y, q1 = a1.x - a2.x, r1 = a2.x * a1.y - a1.x * a2.y;
    const double p2 = b2.y - b1.y, q2 = b1.x - b2.x, r2 = b2.x * b1.y - b1.x * b2.y;
    const double det = p1 * q2 - p2 * q1;
    if (det == 0.0)
        return std::nullopt;
    return MapPoint3{(q1 * r2 - q2 * r1) / det, (p2 * r1 - p1 * r2) / det, 0.0};
}

MapPoint3 TangentPointOfArc(const MapPoint3 &p, const MapPoint3 &b, double bulge) {
    // The arc leaves the chord by psi at its start (to the bulge's side) and meets it by psi at its end,
    // tan(psi / 2) = 2 |bulge|: the travel direction at B is the chord's turned by psi away from the bulge.
    const double psi = 2 * std::atan(2 * std::fabs(bulge));
    const double chord = std::atan2(b.y - p.y, b.x - p.x);
    const double travel = bulge >= 0 ? chord - psi : chord + psi;
    return MapPoint3{b.x - kTangentPointDistance * std::cos(travel),
                     b.y - kTangentPointDistance * std::sin(travel), 0.0};
}

std::optional<double> TangentArcBulge(const MapPoint3 &t, const MapPoint3 &b, const MapPoint3 &s) {
    const double ux = b.x - t.x, uy = b.y - t.y;
    const double wx = s.x - b.x, wy = s.y - b.y;
    const double u = std::hypot(ux, uy), w = std::hypot(wx, wy);
    // S on the tangent line (or on B, or no direction): no arc.
    const double cross = wx * uy - wy * ux; // > 0: the tangent points left of the chord B -> S
    if (u == 0.0 || w == 0.0 || cross == 0.0)
        return std::nullopt;
    // The angle psi between the tangent and the chord: the arc's sagitta over its chord is tan(psi / 2) / 2.
    const double cosPsi = std::clamp((ux * wx + uy * wy) / (u * w), -1.0, 1.0);
    const double magnitude = std::tan(std::acos(cosPsi) / 2) / 2;
    return cross > 0 ? magnitude : -magnitude;
}

std::optional<double> ThreePointArcBulge(const MapPoint3 &a, const MapPoint3 &m, const MapPoint3 &c) {
    double cx = 0.0, cy = 0.0, r = 0.0;
    if (!ArcFromThreePoints(a, m, c, cx, cy, r))
        return std::nullopt;
    const double chord = std::hypot(c.x - a.x, c.y - a.y);
    if (chord == 0.0)
        return std::nullopt;
    const MapPoint3 centre{cx, cy, 0.0};
    const double d = std::hypot(cx - (a.x + c.x) / 2, cy - (a.y + c.y) / 2);
    const double middleSide = Side(a, c, m);
    // The arc bulges to M's side; past a half circle when the centre lies on that side too.
    const double sagitta = Side(a, c, centre) * middleSide > 0 ? r + d : r - d;
    return middleSide > 0 ? sagitta / chord : -sagitta / chord;
}
