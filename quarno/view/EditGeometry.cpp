/*
 * Does the coordinate work behind moving, turning, dragging and offsetting map entities; x is east
 * and y is north throughout. Translation and rotation share ForEachPoint, which hands out
 * references to the coordinates so that a callback changes the entity in place. MoveDefiningPoint
 * changes a single point and refuses some moves, whereas OffsetPolylineVertices leaves its source
 * alone and returns new vertices. Nothing here keeps state between calls.
 */
#include "quarno/view/EditGeometry.h"

#include "geodesy/GeodesyConstants.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerance per coordinate, not a distance: PointsDiffer compares east, north and height
// separately against it.
constexpr double kSamePoint = 1e-10;
// The sine of the angle below which two offset lines count as running on.
constexpr double kRunsOn = 1e-9;

// Calls f on every defining point of the entity as (east, north, height) references.
template <typename F> void ForEachPoint(CMapEntity &entity, F f) {
    // The cast in each case relies on GetEntityType telling the true class. A type without a case
    // gets no call, so translating or rotating it changes none of its points.
    switch (entity.GetEntityType()) {
    case MapEntityDian: {
        auto &e = static_cast<CDian &>(entity);
        f(e.m_dEast, e.m_dNorth, e.m_dHeight);
        break;
    }
    case MapEntityKzd: {
        auto &e = static_cast<CKzd &>(entity);
        f(e.m_dEast, e.m_dNorth, e.m_dHeight);
        break;
    }
    case MapEntityPline:
        for (PlineVertex &v : static_cast<CPline &>(entity).m_vertices)
            f(v.east, v.north, v.height);
        break;
    case MapEntityCircle: {
        auto &e = static_cast<CCircle &>(entity);
        for (MapPoint3 *p : {&e.m_p1, &e.m_p2, &e.m_p3})
            f(p->x, p->y, p->height);
        break;
    }
    case MapEntityArc: {
        auto &e = static_cast<CArc &>(entity);
        for (MapPoint3 *p : {&e.m_p1, &e.m_p2, &e.m_p3})
            f(p->x, p->y, p->height);
        break;
    }
    case MapEntityText: {
        auto &e = static_cast<CText &>(entity);
        // A text hands out no height, so the callback gets a throwaway variable and whatever it
        // writes there is lost.
        double height = 0.0;
        f(e.m_dEast, e.m_dNorth, height);
        break;
    }
    case MapEntityLine: {
        auto &e = static_cast<CLine &>(entity);
        f(e.m_start.x, e.m_start.y, e.m_start.height);
        f(e.m_end.x, e.m_end.y, e.m_end.height);
        break;
    }
    }
}

// The line a·E + b·N + c = 0 through two points.
struct LineEq {
    double a, b, c;
};

LineEq LineThrough(const PlineVertex &p, const PlineVertex &q) {
    // The pair (a, b) is normal to the line and as long as the distance between the points. b is 0
    // for a line running due north or south, a is 0 for one running due east or west; from (0, 0)
    // to (10, 0) the result is a = 0, b = -10, c = 0. Two equal points give a = b = 0, which is no
    // line.
    return {q.north - p.north, p.east - q.east, p.north * q.east - q.north * p.east};
}

struct Segment {
    PlineVertex a, b;
};

} // namespace

bool PointsDiffer(const MapPoint3 &a, const MapPoint3 &b) {
    // Points that share a place but not a height count as different. Written as a negation so that
    // a NaN coordinate also counts as different.
    return !(std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint &&
             std::fabs(a.height - b.height) < kSamePoint);
}

MapPoint3 RotatePoint(const MapPoint3 &p, double centreEast, double centreNorth, double angleDeg) {
    const double dE = p.x - centreEast;
    const double dN = p.y - centreNorth;
    const double r = std::sqrt(dN * dN + dE * dE);
    double t = 0.0;
    if (r != 0.0) {
        // The clamp keeps rounding from pushing the ratio past 1, where asin gives NaN. asin
        // covers only -90 to 90 degrees, the eastern half, so points west of the centre are
        // mirrored with 180 - t. For (-1, 0) about (0, 0), t is 0 and becomes 180; turned by 90
        // that is 270, which gives (0, -1).
        t = std::asin(std::clamp(dN / r, -1.0, 1.0)) * geodesy::kRadToDeg;
        if (p.x < centreEast)
            t = 180.0 - t;
    }
    const double f = (t + angleDeg) * geodesy::kDegToRad;
    return {std::cos(f) * r + centreEast, std::sin(f) * r + centreNorth, p.height};
}

double ScreenDirectionDeg(int sx, int sy, int x, int y) {
    // The distance is cut to a whole number, yet never falls below the whole number |sy - y|, so
    // the sine passed on stays within -1..1. For offsets of 1 across and 2 up, 2.236 becomes 2 and
    // the sine is 1. Two different pixels are at least 1 apart, so r is 0 only for the same pixel.
    const int r = int(std::sqrt(double(sy - y) * (sy - y) + double(sx - x) * (sx - x)));
    if (r == 0)
        return 0.0;
    // Screen y grows downwards, hence sy - y for the upward part. The two flags say that the pixel
    // lies left of and below the start, which the sine alone cannot settle.
    return DirectionFromSine(double(sy - y) / r, x<sx, y> sy);
}

void TranslateEntity(CMapEntity &entity, double dEast, double dNorth) {
    ForEachPoint(entity, [&](double &e, double &n, double &) {
        e += dEast;
        n += dNorth;
    });
}

void RotateEntity(CMapEntity &entity, double centreEast, double centreNorth, double angleDeg) {
    ForEachPoint(entity, [&](double &e, double &n, double &h) {
        const MapPoint3 r = RotatePoint({e, n, h}, centreEast, centreNorth, angleDeg);
        e = r.x;
        n = r.y;
    });
    // Points and texts have a direction of their own that must turn with their position. The angle
    // is rounded to single precision before it is added, while the coordinates turn by the full
    // double.
    if (entity.GetEntityType() == MapEntityDian) {
        static_cast<CDian &>(entity).m_dRotation += double(float(angleDeg));
    } else if (entity.GetEntityType() == MapEntityText) {
        double &angle = static_cast<CText &>(entity).m_dAngle;
        angle += double(float(angleDeg));
        // Only negative angles are brought back: 10 turned by -30 gives -20 and becomes 340, while
        // a sum above 360 stays as it is.
        while (angle < 0.0)
            angle += 360.0;
    }
}

bool MoveDefiningPoint(CMapEntity &entity, int index, const MapPoint3 &snapped, const MapPoint3 &raw) {
    switch (entity.GetEntityType()) {
    case MapEntityPline: {
        auto &line = static_cast<CPline &>(entity);
        if (index < 0 || index >= line.GetVertexCount())
            return false;
        PlineVertex &v = line.m_vertices[std::size_t(index)];
        v.east = snapped.x;
        v.north = snapped.y;
        v.height = snapped.height;
        return true;
    }
    case MapEntityCircle:
    case MapEntityArc: {
        // Pointers to the three points let circles and arcs share the checks below, and writing
        // through them changes the entity itself.
        MapPoint3 *points[3];
        if (entity.GetEntityType() == MapEntityCircle) {
            auto &c = static_cast<CCircle &>(entity);
            points[0] = &c.m_p1, points[1] = &c.m_p2, points[2] = &c.m_p3;
        } else {
            auto &c = static_cast<CArc &>(entity);
            points[0] = &c.m_p1, points[1] = &c.m_p2, points[2] = &c.m_p3;
        }
        if (index < 0 || index > 2)
            return false;
        // Compared against the two other points before anything is written, so a refused move
        // leaves the entity as it was. The comparison includes the height.
        for (int i = 0; i < 3; ++i)
            if (i != index && !PointsDiffer(snapped, *points[i]))
                return false;
        *points[index] = snapped;
        return true;
    }
    case MapEntityDian: {
        auto &e = static_cast<CDian &>(entity);
        e.m_dEast = snapped.x, e.m_dNorth = snapped.y, e.m_dHeight = snapped.height;
        return true;
    }
    case MapEntityKzd: {
        auto &e = static_cast<CKzd &>(entity);
        e.m_dEast = snapped.x, e.m_dNorth = snapped.y, e.m_dHeight = snapped.height;
        return true;
    }
    case MapEntityText: {
        auto &e = static_cast<CText &>(entity);
        // A text takes the unsnapped position and ignores the height; index plays no part for
        // texts, points and control points.
        e.m_dEast = raw.x, e.m_dNorth = raw.y;
        return true;
    }
    default:
        // Reached by a MapEntityLine too: TranslateEntity and RotateEntity move its ends, but they
        // cannot be dragged one at a time here.
        return false;
    }
}

std::optional<PlineVertexArray> OffsetPolylineVertices(const PlineVertexArray &source, bool closed,
                                                       bool reverse, double d, double height) {
    const int count = int(source.size());
    if (count < 2)
        return std::nullopt;
    // The corners are worked out about the first vertex: at map coordinates (millions of metres) the
    // products of the line equations lose the centimetres, and two offset lines that nearly run on would
    // cross anywhere along them. The crossing of two lines does not depend on where the origin lies.
    const double originEast = source[0].east, originNorth = source[0].north;
    PlineVertexArray v = source;
    for (PlineVertex &p : v)
        p.east -= originEast, p.north -= originNorth;
    // n is the index of the last vertex. An open line takes n + 1 rounds, one per vertex; a closed
    // one takes an extra round to settle its first corner.
    const int n = count - 1;
    const int c = closed ? 1 : 0;
    auto offsetSegment = [&](const PlineVertex &p, const PlineVertex &q) -> std::optional<Segment> {
        const double len =
            std::sqrt((p.east - q.east) * (p.east - q.east) + (p.north - q.north) * (p.north - q.north));
        // Written so that a NaN length is refused along with a zero one, before the division
        // below.
        if (!(len > 0.0))
            return std::nullopt;
        const double ux = (q.east - p.east) / len;
        const double uy = (q.north - p.north) / len;
        // (-uy, ux) is the direction turned a quarter to the left. A segment running east has ux =
        // 1 and uy = 0, so with d = 2 it moves 2 north, or 2 south with reverse set.
        const double oe = reverse ? uy * d : -uy * d;
        const double on = reverse ? -ux * d : ux * d;
        Segment s{p, q};
        s.a.east += oe, s.a.north += on;
        s.b.east += oe, s.b.north += on;
        return s;
    };
    PlineVertexArray out;
    Segment previous{};
    for (int i = 0; i <= n + c; ++i) {
        Segment current{};
        if (!closed && i == n) {
            // The last vertex of an open line has no following segment. Turning the previous one
            // round gives a parallel line that starts at its end, so the corner falls on the end
            // of the last offset segment.
            current = {previous.b, previous.a};
        } else if (closed && i == n + 1) {
            // The extra round meets the closing segment with the first one again. out[0] and
            // out[1] both lie on the first offset segment, so they stand in for it; with at least
            // two vertices, both exist by now.
            current = {out[0], out[1]};
        } else {
            auto s = offsetSegment(v[std::size_t(i % (n + 1))], v[std::size_t((i + 1) % (n + 1))]);
            if (!s)
                return std::nullopt;
            current = *s;
        }
        // The first segment is compared with itself, so the corner is simply its start. That is
        // final for an open line and provisional for a closed one.
        if (i == 0)
            previous = current;
        // The test below measures the cross product of the normals against the product of their
        // lengths, which is the sine of the angle between the lines. It is also near 0 when the
        // line doubles back, and then the start of the current segment is used as well.
        const LineEq p = LineThrough(previous.a, previous.b);
        const LineEq q = LineThrough(current.a, current.b);
        PlineVertex corner;
        // Lines that run on (also within a billionth of a radian, a straight-through vertex that rounding
        // put off the straight): the corner is where the current offset segment starts.
        if (std::fabs(q.b * p.a - q.a * p.b) <= kRunsOn * std::hypot(p.a, p.b) * std::hypot(q.a, q.b)) {
            corner.east = current.a.east;
            corner.north = current.a.north;
        } else {
            // East and north are solved separately, each by eliminating the other, which divides
            // by b or a; a zero there means that line already fixes the coordinate. Take (0, 0),
            // (10, 0), (10, 10) with d = 1: the offset lines are north = 1 and east = 9, so q.b =
            // 0 gives east 9, p.a = 0 gives north 1, and the corner is (9, 1).
            if (p.b == 0.0)
                corner.east = previous.b.east;
            else if (q.b == 0.0)
                corner.east = current.a.east;
            else
                corner.east = (q.c / q.b - p.c / p.b) / (p.a / p.b - q.a / q.b);
            if (p.a == 0.0)
                corner.north = previous.b.north;
            else if (q.a == 0.0)
                corner.north = current.a.north;
            else
                corner.north = (q.c / q.a - p.c / p.a) / (p.b / p.a - q.b / q.a);
        }
        // The modulo brings the extra round of a closed line back to vertex 0, whose bulge is
        // copied unchanged like the others.
        corner.bulge = v[std::size_t(i % (n + 1))].bulge;
        corner.second = 0.0;
        corner.height = height;
        // One corner that is not finite rejects the whole copy, so callers never get part of an
        // outline.
        if (!std::isfinite(corner.east) || !std::isfinite(corner.north))
            return std::nullopt;
        // The extra round replaces the provisional first corner instead of adding one, so the copy
        // has as many vertices as the source.
        if (closed && i == n + 1)
            out[0] = corner;
        else
            out.push_back(corner);
        previous = current;
    }
    // Only now do the corners return to map coordinates; up to here everything, out[0] and out[1]
    // included, is relative to the first vertex.
    for (PlineVertex &p : out)
        p.east += originEast, p.north += originNorth;
    return out;
}
