/*
 * Keeps a circle as three points and derives centre and radius from them through GetCircle each
 * time they are needed. Hit testing and bounds share that result, and each has its own answer for
 * points without a circle: no hit, or the plain box of the points. The line kind follows the code,
 * so both loading and editing recompute it.
 */
#include "mapmodel/CCircle.h"

#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/MapRecordIO.h"
#include "mapmodel/PlaneTransform.h"

#include <algorithm>
#include <cmath>

void BoxOfPoints(const MapPoint3 &a, const MapPoint3 &b, const MapPoint3 &c, double &minE, double &minN,
                 double &maxE, double &maxN) {
    minE = std::min({a.x, b.x, c.x});
    maxE = std::max({a.x, b.x, c.x});
    minN = std::min({a.y, b.y, c.y});
    maxN = std::max({a.y, b.y, c.y});
}

const MapEntityClass *CCircle::GetRuntimeClass() const {
    return MapEntityClassOf(MapEntityCircle);
}

void CCircle::SerializeRecord(CArchive &ar, WORD) {
    SerializeHeader(ar);
    SerializeThreePointRecord(ar, m_p1, m_p2, m_p3, m_nReverse);
    // The kind is absent from the record; it can be rebuilt only after SerializeHeader has read
    // the code.
    if (ar.IsLoading())
        m_nKind = LineSymbolKind(m_dCode);
}

void CCircle::Transform(int mode, double dx, double dy, double angle, double scale) {
    for (MapPoint3 *p : {&m_p1, &m_p2, &m_p3})
        TransformMapPoint(mode, dx, dy, angle, scale, p->x, p->y);
}

bool CCircle::GetCircle(double &cE, double &cN, double &radius) const {
    return ArcFromThreePoints(m_p1, m_p2, m_p3, cE, cN, radius);
}

BOOL CCircle::HitTest(int x, int y) {
    double cE, cN, r;
    if (!GetCircle(cE, cN, r))
        return FALSE;
    int cx = 0, cy = 0;
    MapToScreen(cE, cN, cx, cy);
    const int R = TruncToPixel(r / g_dMapScale);
    const double dx = double(cx) - x;
    const double dy = double(cy) - y;
    // Only the rim counts, not the inside: with a radius of 50 pixels and a pick radius of 5,
    // distances from 45 to 55 hit and the centre does not.
    return std::fabs(std::sqrt(dx * dx + dy * dy) - R) <= PickRadius();
}

bool CCircle::LiesOffAnyMap() const {
    return OffAnyMap(m_p1.x, m_p1.y, m_p1.height) || OffAnyMap(m_p2.x, m_p2.y, m_p2.height) ||
           OffAnyMap(m_p3.x, m_p3.y, m_p3.height);
}

void CCircle::GetBounds(double &minE, double &minN, double &maxE, double &maxN) {
    double cE, cN, r;
    if (!GetCircle(cE, cN, r)) {
        BoxOfPoints(m_p1, m_p2, m_p3, minE, minN, maxE, maxN);
        return;
    }
    minE = cE - r;
    minN = cN - r;
    maxE = cE + r;
    maxN = cN + r;
}

ArcProperties CCircle::GetProperties() const {
    return ArcProperties{m_nReverse, m_dCode, m_nLayer, {m_p1, m_p2, m_p3}};
}

void CCircle::ApplyProperties(const ArcProperties &values) {
    m_nLayer = values.layer;
    m_dCode = values.code;
    // Must follow the assignment of m_dCode, or the kind would still belong to the old code.
    m_nKind = LineSymbolKind(m_dCode);
    m_p1 = values.points[0];
    m_p2 = values.points[1];
    m_p3 = values.points[2];
    m_nReverse = values.reverse;
}
