/*
 * Holds a segment as its two end points and nothing derived, so loading, transforming and editing
 * simply replace the points.
 */
#include "mapmodel/CLine.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/MapRecordIO.h"
#include "mapmodel/PlaneTransform.h"

#include <algorithm>

const MapEntityClass *CLine::GetRuntimeClass() const {
    return MapEntityClassOf(MapEntityLine);
}

void CLine::SerializeRecord(CArchive &ar, WORD) {
    // The header, start and end are written and read by the same calls, so their order here is the
    // record layout in both directions.
    SerializeHeader(ar);
    SerializeMapPoint(ar, m_start);
    SerializeMapPoint(ar, m_end);
}

void CLine::Transform(int mode, double dx, double dy, double angle, double scale) {
    TransformMapPoint(mode, dx, dy, angle, scale, m_start.x, m_start.y);
    TransformMapPoint(mode, dx, dy, angle, scale, m_end.x, m_end.y);
}

// Both ends are turned into pixels first, which keeps the pick distance the same on screen at any
// zoom.
BOOL CLine::HitTest(int x, int y) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    MapToScreen(m_start.x, m_start.y, x1, y1);
    MapToScreen(m_end.x, m_end.y, x2, y2);
    return PixelNearSegment(x1, y1, x2, y2, x, y, g_nPickRadius);
}

bool CLine::LiesOffAnyMap() const {
    return OffAnyMap(m_start.x, m_start.y, m_start.height) || OffAnyMap(m_end.x, m_end.y, m_end.height);
}

void CLine::GetBounds(double &minE, double &minN, double &maxE, double &maxN) {
    // The end may lie west or south of the start: from (10, 5) to (4, 9) the box is 4 to 10 east
    // and 5 to 9 north.
    minE = std::min(m_start.x, m_end.x);
    maxE = std::max(m_start.x, m_end.x);
    minN = std::min(m_start.y, m_end.y);
    maxN = std::max(m_start.y, m_end.y);
}

LineProperties CLine::GetProperties() const {
    return LineProperties{m_nLayer, m_dCode, m_start, m_end};
}

void CLine::ApplyProperties(const LineProperties &values) {
    m_nLayer = values.layer;
    m_dCode = values.code;
    m_start = values.start;
    m_end = values.end;
}
