#include "quarno/view/MapPick.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CPline.h"
#include "mapmodel/MapGeometry.h"

#include <cmath>

namespace {

double PixelDistanceSquared(int x, int y, double east, double north) {
    int px = 0, py = 0;
    MapToScreen(east, north, px, py);
    const double dx = double(px) - x;
    const double dy = double(py) - y;
    return dx * dx + dy * dy;
}

bool Live(const CMapEntity &e) {
    return e.m_nDeleted != 1;
}

// The first shown survey point within the radius, in list order.
std::optional<PickResult> FirstPointWithin(int x, int y, const PickSettings &s) {
    if (s.labelMode <= 0 || !s.points)
        return std::nullopt;
    const double r2 = double(s.radius) * s.radius;
    for (int i = 0; i < s.points->GetSize(); ++i) {
        const CSurveyPoint &p = (*s.points)[i];
        if (PixelDistanceSquared(x, y, p.east, p.north) <= r2)
            return PickResult{p.east, p.north, p.height, p.number};
    }
    return std::nullopt;
}

// The nearest shown survey point strictly closer than the radius; with radius 0 the first point starts
// as the best, so the nearest point of the whole list is taken.
std::optional<PickResult> NearestPoint(int x, int y, const PickSettings &s) {
    if (!s.nearestSnap || s.labelMode <= 0 || !s.points || s.points->GetSize() == 0)
        return std::nullopt;
    int best = -1;
    double bestDistance = s.radius;
    if (s.radius == 0) {
        best = 0;
        const CSurveyPoint &p = (*s.points)[0];
        bestDistance = std::sqrt(PixelDistanceSquared(x, y, p.east, p.north));
    }
    for (int i = 0; i < s.points->GetSize(); ++i) {
        const CSurveyPoint &p = (*s.points)[i];
        const double d = std::sqrt(PixelDistanceSquared(x, y, p.east, p.north));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0)
        return std::nullopt;
    const CSurveyPoint &p = (*s.points)[best];
    return PickResult{p.east, p.north, p.height, p.number};
}

// The first live polyline under the pixel and its segment.
struct PlineHit {
    const CPline *line = nullptr;
    std::optional<int> segment;
};

PlineHit FirstPlineHit(int x, int y, const PickSettings &s) {
    for (const auto &e : s.entities->GetList(MapEntityPline)) {
        auto *line = static_cast<CPline *>(e.get());
        if (!Live(*line) || !line->HitTest(x, y))
            continue;
        return {line, FindPlineSegment(*line, x, y, s)};
    }
    return {};
}

std::optional<PickResult> EndSnap(int x, int y, const PickSettings &s) {
    for (const auto &e : s.entities->GetList(MapEntityDian)) {
        auto *dian = static_cast<CDian *>(e.get());
        if (Live(*dian) && dian->HitTest(x, y))
            return PickResult{dian->m_dEast, dian->m_dNorth, dian->m_dHeight, kPickEntityPoint};
    }
    const PlineHit hit = FirstPlineHit(x, y, s);
    if (hit.line) {
        // A polyline under the tap ends the end snap, whether or not one of its segments was found.
        if (!hit.segment)
            return std::nullopt;
        const int n = hit.line->GetVertexCount();
        const int k = *hit.segment;
        const PlineVertex a = hit.line->GetVertex(((k - 1) % n + n) % n);
        const PlineVertex b = hit.line->GetVertex(k % n);
        const bool takeB =
            PixelDistanceSquared(x, y, b.east, b.north) < PixelDistanceSquared(x, y, a.east, a.north);
        const PlineVertex &v = takeB ? b : a;
        return PickResult{v.east, v.north, v.height, kPickEntityPoint};
    }
    for (const auto &e : s.entities->GetList(MapEntityArc)) {
        auto *arc = static_cast<CArc *>(e.get());
        if (!Live(*arc) || !arc->HitTest(x, y))
            continue;
        const bool third = PixelDistanceSquared(x, y, arc->m_p3.x, arc->m_p3.y) <
                           PixelDistanceSquared(x, y, arc->m_p1.x, arc->m_p1.y);
        const MapPoint3 &p = third ? arc->m_p3 : arc->m_p1;
        return PickResult{p.x, p.y, p.height, kPickEntityPoint};
    }
    return std::nullopt;
}

std::optional<PickResult> SegmentSnap(int x, int y, const PickSettings &s) {
    const PlineHit hit = FirstPlineHit(x, y, s);
    if (!hit.line || !hit.segment)
        return std::nullopt;
    const int n = hit.line->GetVertexCount();
    const int k = *hit.segment;
    const PlineVertex a = hit.line->GetVertex(((k - 1) % n + n) % n);
    const PlineVertex b = hit.line->GetVertex(k % n);
    // Without a point to drop the perpendicular from there is no foot: the midpoint when that snap is on,
    // else the later steps decide.
    if (s.footSnap && s.footFrom) {
        const double la = b.north - a.north;
        const double lb = a.east - b.east;
        const double lc = b.east * a.north - b.north * a.east;
        const double d2 = la * la + lb * lb;
        if (d2 == 0.0)
            return std::nullopt;
        const double t = (la * s.footFrom->east + lb * s.footFrom->north + lc) / d2;
        return PickResult{s.footFrom->east - la * t, s.footFrom->north - lb * t, 0.0, kPickEntityPoint};
    }
    if (!s.midSnap)
        return std::nullopt;
    return PickResult{(a.east + b.east) * 0.5, (a.north + b.north) * 0.5, 0.0, kPickEntityPoint};
}

} // namespace

std::optional<int> FindPlineSegment(const CPline &line, int x, int y, const PickSettings &settings) {
    const int n = line.GetVertexCount();
    if (n < 2)
        return std::nullopt;
    if (line.m_nFit == kPlineFitCurve)
        return settings.fittedSegment ? settings.fittedSegment(line, x, y) : std::nullopt;
    const int closed = line.m_nClosed ? 1 : 0;
    for (int j = 1; j <= n - 1 + closed; ++j) {
        const PlineVertex &a = line.m_vertices[std::size_t(j - 1)];
        const PlineVertex &b = line.m_vertices[std::size_t(j % n)];
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        MapToScreen(a.east, a.north, x0, y0);
        MapToScreen(b.east, b.north, x1, y1);
        if (PixelNearSegment(x0, y0, x1, y1, x, y, settings.radius))
            return j;
    }
    return std::nullopt;
}

PickResult PickMapPoint(int x, int y, const PickSettings &settings) {
    if (auto p = FirstPointWithin(x, y, settings))
        return *p;
    if (settings.entities) {
        if (settings.endSnap)
            if (auto p = EndSnap(x, y, settings))
                return *p;
        if (settings.footSnap || settings.midSnap)
            if (auto p = SegmentSnap(x, y, settings))
                return *p;
    }
    if (auto p = NearestPoint(x, y, settings))
        return *p;
    PickResult tap;
    ScreenToMap(x, y, tap.east, tap.north);
    tap.code = kPickTapItself;
    return tap;
}
