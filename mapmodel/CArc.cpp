/*
 * Keeps an arc as three points and works out its circle from them on demand. Hit testing, bounds
 * and the screen outline all start from GetArc, so a point moved by Transform or ApplyProperties
 * needs no cached geometry refreshed. Only the line kind is kept as a derived value, recomputed
 * from the code on load and on edit.
 */
#include "mapmodel/CArc.h"

#include "mapmodel/CCircle.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/LineKinds.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/MapRecordIO.h"
#include "mapmodel/PlaneTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Angle step of the chords that draw an arc, radians.
constexpr double kArcStep = 0.1;

} // namespace

const MapEntityClass *CArc::GetRuntimeClass() const {
    return MapEntityClassOf(MapEntityArc);
}

void CArc::SerializeRecord(CArchive &ar, WORD) {
    SerializeHeader(ar);
    SerializeThreePointRecord(ar, m_p1, m_p2, m_p3, m_nReverse);
    if (ar.IsLoading())
        m_nKind = LineSymbolKind(m_dCode);
}

void CArc::Transform(int mode, double dx, double dy, double angle, double scale) {
    for (MapPoint3 *p : {&m_p1, &m_p2, &m_p3})
        TransformMapPoint(mode, dx, dy, angle, scale, p->x, p->y);
}

bool CArc::GetArc(double &cE, double &cN, double &radius, double &start, double &end) const {
    return ArcFromThreePoints(m_p1, m_p2, m_p3, cE, cN, radius, &start, &end);
}

BOOL CArc::HitTest(int x, int y) {
    double cE, cN, r, start, end;
    if (!GetArc(cE, cN, r, start, end))
        return FALSE;
    int cx = 0, cy = 0;
    MapToScreen(cE, cN, cx, cy);
    const int R = TruncToPixel(r / g_dMapScale);
    const double dx = double(cx) - x;
    const double dy = double(cy) - y;
    if (std::fabs(std::sqrt(dx * dx + dy * dy) - R) > PickRadius())
        return FALSE;
    // Outside the circle straight above or below the centre the sine leaves its range: no hit.
    if (R <= 0 || std::abs(cy - y) > R)
        return FALSE;
    const double theta = DirectionFromSine(double(cy - y) / R, x < cx, cy < y);
    // The end angle may be the smaller one, so the pair is sorted. The shifts by a full turn match
    // angles counted on another turn: for 350 to 370, a theta of 5 hits as 365.
    const double lo = std::min(start, end);
    const double hi = std::max(start, end);
    const bool hit = (lo < theta && theta < hi) || (lo < theta + 360.0 && theta + 360.0 < hi) ||
                     (lo < theta - 360.0 && theta - 360.0 < hi);
    return hit ? TRUE : FALSE;
}

bool CArc::LiesOffAnyMap() const {
    return OffAnyMap(m_p1.x, m_p1.y, m_p1.height) || OffAnyMap(m_p2.x, m_p2.y, m_p2.height) ||
           OffAnyMap(m_p3.x, m_p3.y, m_p3.height);
}

void CArc::GetBounds(double &minE, double &minN, double &maxE, double &maxN) {
    double cE, cN, r, start, end;
    if (!GetArc(cE, cN, r, start, end)) {
        BoxOfPoints(m_p1, m_p2, m_p3, minE, minN, maxE, maxN);
        return;
    }
    minE = std::min(m_p1.x, m_p3.x);
    maxE = std::max(m_p1.x, m_p3.x);
    minN = std::min(m_p1.y, m_p3.y);
    maxN = std::max(m_p1.y, m_p3.y);
    // A vertical chord has no slope, so it is handled apart. p2 tells which way the arc bulges; a
    // centre on that side too means more than a half circle, which takes in the circle's top and
    // bottom.
    if (m_p1.x == m_p3.x) {
        if (m_p2.x > m_p1.x) {
            maxE = cE + r;
            if (cE > m_p1.x) {
                minN = cN - r;
                maxN = cN + r;
            }
        } else {
            minE = cE - r;
            if (cE < m_p1.x) {
                minN = cN - r;
                maxN = cN + r;
            }
        }
        return;
    }
    const double slope = (m_p3.y - m_p1.y) / (m_p3.x - m_p1.x);
    // Positive south of the chord, negative north of it, so a product above 0 means the same side
    // as p2. For (0,0), (1,1), (2,0) the circle's top gives -1 * -1 and maxN becomes 1; its bottom
    // gives 1 * -1 and minN stays 0.
    auto side = [&](double e, double n) { return (m_p1.y + (e - m_p1.x) * slope) - n; };
    const double p2Side = side(m_p2.x, m_p2.y);
    if (side(cE, cN + r) * p2Side > 0)
        maxN = cN + r;
    if (side(cE, cN - r) * p2Side > 0)
        minN = cN - r;
    if (side(cE + r, cN) * p2Side > 0)
        maxE = cE + r;
    if (side(cE - r, cN) * p2Side > 0)
        minE = cE - r;
}

void CArc::GetScreenOutline(std::vector<ScreenPoint> &points) const {
    points.clear();
    double cE, cN, r, start, end;
    if (!GetArc(cE, cN, r, start, end))
        return;
    int cx = 0, cy = 0;
    MapToScreen(cE, cN, cx, cy);
    const int R = TruncToPixel(r / g_dMapScale + 1.0);
    auto at = [&](double a) {
        return ScreenPoint{cx + TruncToPixel(R * std::cos(a)), cy - TruncToPixel(R * std::sin(a))};
    };
    const double s = start * kPi / 180.0;
    const double e = end * kPi / 180.0;
    const double step = s > e ? -kArcStep : kArcStep;
    points.push_back(at(s));
    // The product stays at or below 0 while a lies between s and e, whichever way the arc runs.
    // From 0 to 0.25 this adds 0, 0.1 and 0.2; the end follows separately because the steps need
    // not land on it.
    for (double a = s; (a - e) * (a - s) <= 0; a += step)
        points.push_back(at(a));
    points.push_back(at(e));
}

ArcProperties CArc::GetProperties() const {
    return ArcProperties{m_nReverse, m_dCode, m_nLayer, {m_p1, m_p2, m_p3}};
}

void CArc::ApplyProperties(const ArcProperties &values) {
    // Read before m_nKind is replaced below, since it is the old kind that tells whether
    // m_nReverse holds a pair number.
    const bool paired = m_nKind == kPairedLineKind;
    m_nLayer = values.layer;
    m_dCode = values.code;
    m_nKind = LineSymbolKind(m_dCode);
    m_p1 = values.points[0];
    m_p2 = values.points[1];
    m_p3 = values.points[2];
    if (!paired)
        m_nReverse = values.reverse;
}
