// CArc (type 5): the arc that starts at its first point, passes the second and ends at the third. A
// polyline draws and tests its bulged segments as temporary arcs.
#pragma once

#include "mapmodel/CMapEntity.h"
#include "mapmodel/MapGeometry.h"

#include <vector>

struct ScreenPoint {
    int x;
    int y;
};

class CArc : public CMapEntity {
public:
    const MapEntityClass *GetRuntimeClass() const override;
    void SerializeRecord(CArchive &ar, WORD fileVersion) override;
    void Transform(int mode, double dx, double dy, double angle, double scale) override;
    void Draw(CDC *dc, int mode);
    void EditProperties(CDC *dc);
    // The dialog's values; the kind follows the new code; a paired arc (kind -12 before the edit) keeps
    // its pair number whatever the dialog's reverse flag.
    ArcProperties GetProperties() const;
    void ApplyProperties(const ArcProperties &values);
    // A hit when the pixel lies within g_nPickRadius of the circle in pixels and its angle about the
    // centre lies strictly between the start and end angles (also shifted by 360 either way). Three points
    // on one line have no arc and are never hit.
    BOOL HitTest(int x, int y) override;
    // The box of the end points, widened by each extreme point of the circle that lies on p2's side of
    // the chord; the box of the three points when they have no arc.
    void GetBounds(double &minE, double &minN, double &maxE, double &maxN) override;
    bool LiesOffAnyMap() const override;

    // Centre, radius (metres) and start and end angles (degrees); false for points with no arc.
    bool GetArc(double &cE, double &cN, double &radius, double &start, double &end) const;
    // The arc's pixels as its drawing strokes them: the start point, the start point again, one point every
    // 0.1 rad, and the end point. Empty for points with no arc.
    void GetScreenOutline(std::vector<ScreenPoint> &points) const;

    MapPoint3 m_p1, m_p2, m_p3; // start, a point on the arc, end
    SHORT m_nKind = 0;          // line kind of the code, LineSymbolKind; not stored
    WORD m_nReverse = 0;        // reverse flag; for kind -12 the pair number
};
