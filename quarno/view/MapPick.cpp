#include "quarno/view/MapPick.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CPline.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

double PixelDistanceSquared(int x, int y, double east, double north) {
    int px = 0, py = 0;
    MapToScreen(east, north, px, py);
    const double dx = double(px) - x;
    const double dy = double(py) - y;
    return dx * dx + dy * dy;
}

// An entity to snap to: not deleted, and on the screen (a hidden layer's entities draw nothing, and the
// tools' hit test passes them over too).
bool Live(const CMapEntity &e) {
    return e.m_nDeleted != 1 && IsLayerVisible(e.m_nLayer);
}

// The map box around a tap that holds whatever the tap can hit: the pixel tests reach 2r + 1 pixels from
// the tap, and the rounding of the entities' pixels one more.
struct TapBox {
    double minE, minN, maxE, maxN;
};

TapBox BoxAroundTap(int x, int y, const PickSettings &s) {
    double east = 0.0, north = 0.0;
    ScreenToMap(x, y, east, north);
    const double margin = (2.0 * std::max(s.radius, int(PickRadius())) + 4.0) * std::fabs(g_dMapScale);
    return {east - margin, north - margin, east + margin, north + margin};
}

// The entities of the type near the tap, in list order.
std::vector<int> NearTap(int type, const TapBox &box, const PickSettings &s) {
    return s.entities->EntitiesNear(type, box.minE, box.minN, box.maxE, box.maxN);
}

// The first shown survey point within the radius, in list order.
std::optional<PickResult> FirstPointWithin(int x, int y, const PickSettings &s) {
    if (s.labelMode <= 0 || !s.points)
        return std::nullopt;
    const double r2 = double(s.radius) * s.radius;
    const CSurveyPointArray &points = *s.points;
    for (int i = 0; i < points.GetSize(); ++i)
        if (PixelDistanceSquared(x, y, points.GetEast(i), points.GetNorth(i)) <= r2)
            return PickResult{points.GetEast(i), points.GetNorth(i), points.GetHeight(i),
                              points.GetNumber(i)};
    return std::nullopt;
}

// The nearest shown survey point strictly closer than the radius; with radius 0 the first point starts
// as the best, so the nearest point of the whole list is taken.
std::optional<PickResult> NearestPoint(int x, int y, const PickSettings &s) {
    if (!s.nearestSnap || s.labelMode <= 0 || !s.points || s.points->GetSize() == 0)
        return std::nullopt;
    const CSurveyPointArray &points = *s.points;
    int best = -1;
    double bestDistance = s.radius;
    if (s.radius == 0) {
        best = 0;
        bestDistance = std::sqrt(PixelDistanceSquared(x, y, points.GetEast(0), points.GetNorth(0)));
    }
    for (int i = 0; i < points.GetSize(); ++i) {
        const double d = std::sqrt(PixelDistanceSquared(x, y, points.GetEast(i), points.GetNorth(i)));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0)
        return std::nullopt;
    return PickResult{points.GetEast(best), points.GetNorth(best), points.GetHeight(best),
                      points.GetNumber(best)};
}

// The first live polyline under the pixel and its segment.
struct PlineHit {
    const CPline *line = nullptr;
    std::optional<int> segment;
};

PlineHit FirstPlineHit(int x, int y, const PickSettings &s) {
    for (int i : NearTap(MapEntityPline, BoxAroundTap(x, y, s), s)) {
        auto *line = static_cast<CPline *>(s.entities->GetEntity(MapEntityPline, i));
        if (!Live(*line) || !line->HitTest(x, y))
            continue;
        return {line, FindPlineSegment(*line, x, y, s)};
    }
    return {};
}

// The end snap and the segment snap both ask for the first polyline under the tap: it is looked for once.
class PlineUnderTap {
public:
    PlineUnderTap(int x, int y, const PickSettings &s) : m_x(x), m_y(y), m_settings(s) {}
    const PlineHit &Get() {
        if (!m_hit)
            m_hit = FirstPlineHit(m_x, m_y, m_settings);
        return *m_hit;
    }

private:
    int m_x, m_y;
    const PickSettings &m_settings;
    std::optional<PlineHit> m_hit;
};

std::optional<PickResult> EndSnap(int x, int y, const PickSettings &s, PlineUnderTap &under) {
    const TapBox box = BoxAroundTap(x, y, s);
    for (int i : NearTap(MapEntityDian, box, s)) {
        auto *dian = static_cast<CDian *>(s.entities->GetEntity(MapEntityDian, i));
        if (Live(*dian) && dian->HitTest(x, y))
            return PickResult{dian->m_dEast, dian->m_dNorth, dian->m_dHeight, kPickEntityPoint};
    }
    const PlineHit &hit = under.Get();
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
    for (int i : NearTap(MapEntityArc, box, s)) {
        auto *arc = static_cast<CArc *>(s.entities->GetEntity(MapEntityArc, i));
        if (!Live(*arc) || !arc->HitTest(x, y))
            continue;
        const bool third = PixelDistanceSquared(x, y, arc->m_p3.x, arc->m_p3.y) <
                           PixelDistanceSquared(x, y, arc->m_p1.x, arc->m_p1.y);
        const MapPoint3 &p = third ? arc->m_p3 : arc->m_p1;
        return PickResult{p.x, p.y, p.height, kPickEntityPoint};
    }
    return std::nullopt;
}

std::optional<PickResult> SegmentSnap(const PickSettings &s, PlineUnderTap &under) {
    const PlineHit &hit = under.Get();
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
        PlineUnderTap under(x, y, settings);
        if (settings.endSnap)
            if (auto p = EndSnap(x, y, settings, under))
                return *p;
        if (settings.footSnap || settings.midSnap)
            if (auto p = SegmentSnap(settings, under))
                return *p;
    }
    if (auto p = NearestPoint(x, y, settings))
        return *p;
    PickResult tap;
    ScreenToMap(x, y, tap.east, tap.north);
    tap.code = kPickTapItself;
    return tap;
}
