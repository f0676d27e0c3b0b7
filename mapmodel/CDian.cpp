/*
 * Holds a point feature as one position with a height and a symbol rotation. Its hit test goes
 * through PointNearPixel, a free function that control points use as well, so a change to that
 * rule affects both.
 */
#include "mapmodel/CDian.h"

#include "mapmodel/MapGeometry.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/MapRecordIO.h"
#include "mapmodel/PlaneTransform.h"

#include <cmath>

const MapEntityClass *CDian::GetRuntimeClass() const {
    return MapEntityClassOf(MapEntityDian);
}

void CDian::SerializeRecord(CArchive &ar, WORD) {
    SerializeHeader(ar);
    if (ar.IsStoring()) {
        // East and north go out as doubles, the other two through WriteMapFloat. Loading must use
        // the matching readers in the same order, or every later value in the archive shifts.
        ar << m_dEast << m_dNorth;
        WriteMapFloat(ar, m_dHeight);
        WriteMapFloat(ar, m_dRotation);
    } else {
        ar >> m_dEast >> m_dNorth;
        m_dHeight = ReadMapFloat(ar);
        m_dRotation = ReadMapFloat(ar);
    }
}

void CDian::Transform(int mode, double dx, double dy, double angle, double scale) {
    TransformMapPoint(mode, dx, dy, angle, scale, m_dEast, m_dNorth);
}

BOOL CDian::HitTest(int x, int y) {
    return PointNearPixel(m_dEast, m_dNorth, x, y);
}

bool CDian::LiesOffAnyMap() const {
    return OffAnyMap(m_dEast, m_dNorth, m_dHeight) || !std::isfinite(m_dRotation);
}

void CDian::GetBounds(double &minE, double &minN, double &maxE, double &maxN) {
    minE = maxE = m_dEast;
    minN = maxN = m_dNorth;
}

// Compares in pixels, so the tolerance looks the same at any zoom. With a pick radius of 5, an
// offset of 3 and 4 pixels is exactly 5 away and hits.
BOOL PointNearPixel(double east, double north, int x, int y) {
    int px = 0, py = 0;
    MapToScreen(east, north, px, py);
    const double dx = double(x) - px;
    const double dy = double(y) - py;
    return std::sqrt(dx * dx + dy * dy) <= PickRadius();
}

DianProperties CDian::GetProperties() const {
    return DianProperties{m_nLayer, m_dCode, m_dRotation, m_dEast, m_dNorth, m_dHeight};
}

void CDian::ApplyProperties(const DianProperties &values) {
    m_nLayer = values.layer;
    m_dCode = values.code;
    m_dRotation = values.rotation;
    m_dEast = values.east;
    m_dNorth = values.north;
    m_dHeight = values.height;
}
