#include "mapmodel/CLine.h"

#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapRecordIO.h"
#include "mapmodel/PlaneTransform.h"

#include <algorithm>

const MapEntityClass *CLine::GetRuntimeClass() const { return MapEntityClassOf(MapEntityLine); }

void CLine::SerializeRecord(CArchive &ar, WORD)
{
    SerializeHeader(ar);
    for (MapPoint3 *p : {&m_start, &m_end}) {
        if (ar.IsStoring()) {
            ar << p->x << p->y;
            WriteMapFloat(ar, p->height);
        } else {
            ar >> p->x >> p->y;
            p->height = ReadMapFloat(ar);
        }
    }
}

void CLine::Transform(int mode, double dx, double dy, double angle, double scale)
{
    TransformMapPoint(mode, dx, dy, angle, scale, m_start.x, m_start.y);
    TransformMapPoint(mode, dx, dy, angle, scale, m_end.x, m_end.y);
}

BOOL CLine::HitTest(int x, int y)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    MapToScreen(m_start.x, m_start.y, x1, y1);
    MapToScreen(m_end.x, m_end.y, x2, y2);
    return PixelNearSegment(x1, y1, x2, y2, x, y, g_nPickRadius);
}

void CLine::GetBounds(double &minE, double &minN, double &maxE, double &maxN)
{
    minE = std::min(m_start.x, m_end.x);
    maxE = std::max(m_start.x, m_end.x);
    minN = std::min(m_start.y, m_end.y);
    maxN = std::max(m_start.y, m_end.y);
}
